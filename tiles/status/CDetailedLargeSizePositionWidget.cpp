/*
 * Places the position texts for the large tile and fills them from label and value rows. The
 * constructor works out a column of y positions from top to bottom, gives the first six to the
 * base class and adds the lower rows itself. updatePositionData offers each row to
 * writePositionRow first and handles what that refuses, then colours the scene.
 */
#include "CDetailedLargeSizePositionWidget.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include "PositionPanelLabels.h"

namespace {

constexpr int kLeftPx = 28;
constexpr int kValueStepPx = 19;
constexpr int kValueFontPx = 28;
constexpr int kCaptionFontPx = 14;
constexpr int kFirstValueYPx = 20;
constexpr int kCaptionBelowValuePx = 30;
constexpr int kLowerFontPx = 18;
constexpr int kLowerRowStepPx = 22;
constexpr int kLowerRowsGapPx = 2;
constexpr int kLowerValueIndentPx = 120;
constexpr int kGmtFontPx = 12;
constexpr int kGmtBelowLastRowPx = 25;
// Room of the type value: the tile less margins and the caption column.
constexpr int kTypeWidthPx = 315 - 20 - 148;

} // namespace

CDetailedLargeSizePositionWidget::CDetailedLargeSizePositionWidget()
    : CDetailedPositionScene(kTypeWidthPx)
{
    const double s = m_scale;
    const int x = int(kLeftPx * s);
    const int d = int(kValueStepPx * s);
    const QFont valueFont = pixelFont(int(kValueFontPx * s), true);
    QFont plainFont = pixelFont(int(kCaptionFontPx * s), false);

    // Each y builds on the one before, and each is cut to a whole pixel. At a scale of 1 the six
    // rows are 20, 49, 68, 97, 116 and 145.
    const int y0 = int(kFirstValueYPx * s);
    const int y1 = int(kCaptionBelowValuePx * s + y0 - 1);
    const int y2 = y1 + d;
    const int y3 = int(kCaptionBelowValuePx * s + y2 - 1);
    const int y4 = y3 + d;
    const int y5 = int(kCaptionBelowValuePx * s + y4 - 1);
    addPositionBlock(x, {y0, y1, y2, y3, y4, y5}, valueFont, plainFont);

    // Each item holds its own copy of the font, so a new size affects just the texts added from
    // here on.
    plainFont.setPixelSize(int(kLowerFontPx * s));
    const int r = int(kLowerRowStepPx * s);
    // At a scale of 1 this is 2 + 145 + 22 = 169, and the rows below it stand at 191, 213 and 235.
    const int y6 = int(kLowerRowsGapPx * s + y5) + r;
    const qreal valueX = x + kLowerValueIndentPx * s;
    addText(QStringLiteral("Type"), plainFont, Qt::white, x, y6);
    m_type = addText(QString(), plainFont, Qt::white, valueX, y6);
    addText(QStringLiteral("Solution Age"), plainFont, Qt::white, x, y6 + r);
    m_solutionAge = addText(QString(), plainFont, Qt::white, valueX, y6 + r);
    addText(QStringLiteral("Status"), plainFont, Qt::white, x, y6 + 2 * r);
    m_status = addText(QString(), plainFont, Qt::white, valueX, y6 + 2 * r);
    addText(QStringLiteral("# of Sats."), plainFont, Qt::white, x, y6 + 3 * r);
    m_satelliteCount = addText(QString(), plainFont, Qt::white, valueX, y6 + 3 * r);

    plainFont.setPixelSize(int(kGmtFontPx * s));
    m_gmtTime = addText(QString(), plainFont, Qt::white, x + kGmtTimeIndentPx,
                        y6 + 3 * r + int(kGmtBelowLastRowPx * s));
}

void CDetailedLargeSizePositionWidget::updatePositionData(const PositionRows& rows)
{
    // Rows past the limit are ignored even if their label is known. A label that does not occur
    // leaves its old text in place.
    const int count = qMin(rows.size(), kRowsRead);
    for (int i = 0; i < count; ++i) {
        const QString& label = rows.at(i).first;
        const QString& value = rows.at(i).second;
        if (writePositionRow(label, value))
            continue;
        if (label == QLatin1String("Solution Status")) {
            m_status->setText(value);
        } else if (label == QLatin1String("Solution Age")) {
            m_solutionAge->setText(positionValueWithUnit(QStringLiteral("%1 Seconds"), value));
        } else if (label == QLatin1String("# of Satellites Used in Solution")) {
            m_satelliteCount->setText(value);
        } else if (label == QLatin1String("GMT Time")) {
            m_gmtTime->setText(value);
        }
    }
    // The status is read back from its text item, so a batch without a status row keeps the last
    // known colour. An empty batch changes nothing.
    if (count > 0)
        colourBySolutionStatus(m_status->text());
}
