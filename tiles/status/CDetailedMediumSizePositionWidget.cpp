#include "CDetailedMediumSizePositionWidget.h"

#include <QGraphicsSimpleTextItem>

namespace {

constexpr int kLeftPx = 15;
constexpr int kValueFontPx = 16;
constexpr int kCaptionFontPx = 12;
constexpr int kTypeFontPx = 11;
constexpr int kFirstValueYPx = 11;
constexpr int kCaptionBelowValuePx = 16;
constexpr int kValueBelowCaptionPx = 13;
constexpr int kTypeBelowHeightPx = 15;
constexpr int kTypeValueIndentPx = 50;
// Room of the type value: the tile less margins and the caption.
constexpr int kTypeWidthPx = 155 - 20 - 65;

} // namespace

CDetailedMediumSizePositionWidget::CDetailedMediumSizePositionWidget()
    : CDetailedPositionScene(kTypeWidthPx)
{
    const double s = m_scale;
    const int x = int(kLeftPx * s);
    QFont valueFont = pixelFont(int(kValueFontPx * s), true);
    const QFont captionFont = pixelFont(int(kCaptionFontPx * s), false);

    const int y0 = int(kFirstValueYPx * s);
    const int y1 = int(kCaptionBelowValuePx * s + y0);
    const int y2 = int(kValueBelowCaptionPx * s + y1);
    const int y3 = int(kCaptionBelowValuePx * s + y2);
    const int y4 = int(kValueBelowCaptionPx * s + y3);
    const int y5 = int(kCaptionBelowValuePx * s + y4);
    addPositionBlock(x, {y0, y1, y2, y3, y4, y5}, valueFont, captionFont);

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
        if (!writePositionRow(label, value) && label == QLatin1String("Solution Status"))
            m_solutionStatus = value;
    }
    if (count > 0)
        colourBySolutionStatus(m_solutionStatus);
}
