/*
 * Places the position texts for the small tile and fills them from label and value rows. The base
 * class draws and writes the coordinates and the type. This class adds the type line and remembers
 * the solution status, which has no text item here but decides the colours.
 */
#include "CDetailedMediumSizePositionWidget.h"

#include <QGraphicsSimpleTextItem>

namespace {

constexpr int kMediumLeftPx = 15;
constexpr int kMediumValueFontPx = 16;
constexpr int kMediumCaptionFontPx = 12;
constexpr int kTypeFontPx = 11;
constexpr int kMediumFirstValueYPx = 11;
constexpr int kMediumCaptionBelowValuePx = 16;
constexpr int kValueBelowCaptionPx = 13;
constexpr int kTypeBelowHeightPx = 15;
constexpr int kTypeValueIndentPx = 50;
// Room of the type value: the tile less margins and the caption.
constexpr int kMediumTypeWidthPx = 155 - 20 - 65;

} // namespace

CDetailedMediumSizePositionWidget::CDetailedMediumSizePositionWidget()
    : CDetailedPositionScene(kMediumTypeWidthPx)
{
    const double s = m_scale;
    const int x = int(kMediumLeftPx * s);
    QFont valueFont = pixelFont(int(kMediumValueFontPx * s), true);
    const QFont captionFont = pixelFont(int(kMediumCaptionFontPx * s), false);

    // At a scale of 1 the rows are 11, 27, 40, 56, 69 and 85, and the type line follows at 100.
    const int y0 = int(kMediumFirstValueYPx * s);
    const int y1 = int(kMediumCaptionBelowValuePx * s + y0);
    const int y2 = int(kValueBelowCaptionPx * s + y1);
    const int y3 = int(kMediumCaptionBelowValuePx * s + y2);
    const int y4 = int(kValueBelowCaptionPx * s + y3);
    const int y5 = int(kMediumCaptionBelowValuePx * s + y4);
    addPositionBlock(x, {y0, y1, y2, y3, y4, y5}, valueFont, captionFont);

    // Changes the size alone, so the type line stays bold like the values.
    valueFont.setPixelSize(int(kTypeFontPx * s));
    const int typeY = y5 + int(kTypeBelowHeightPx * s);
    m_typeCaption = addText(QStringLiteral("Type"), valueFont, Qt::white, x, typeY);
    m_type = addText(QString(), valueFont, Qt::white, x + kTypeValueIndentPx * s, typeY);
}

void CDetailedMediumSizePositionWidget::updatePositionData(const PositionRows& rows)
{
    const int count = qMin(rows.size(), kRowsRead);
    for (int i = 0; i < count; ++i) {
        const QString& label = rows.at(i).first;
        const QString& value = rows.at(i).second;
        // The row is written first, and the status is compared only when writePositionRow did not
        // know the label. The member keeps the last status for batches that lack one.
        if (!writePositionRow(label, value) && label == QLatin1String("Solution Status"))
            m_solutionStatus = value;
    }
    if (count > 0)
        colourBySolutionStatus(m_solutionStatus);
}
