#include "CDetailedMediumSizePositionWidget.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include "CTheme.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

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

QFont pixelFont(int pixels, bool bold)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QGraphicsSimpleTextItem* addText(QGraphicsScene* scene, const QString& text, const QFont& font,
                                 const QColor& colour, qreal x, qreal y)
{
    QGraphicsSimpleTextItem* item = scene->addSimpleText(text, font);
    item->setBrush(colour);
    item->setPos(x, y);
    return item;
}

} // namespace

CDetailedMediumSizePositionWidget::CDetailedMediumSizePositionWidget()
    : m_scale(screenScale())
{
    const double s = m_scale;
    m_scene = new QGraphicsScene();
    const int x = int(kLeftPx * s);
    QFont valueFont = pixelFont(int(kValueFontPx * s), true);
    const QFont captionFont = pixelFont(int(kCaptionFontPx * s), false);
    const QColor caption = CTheme::labelBackgroundGreen();

    const int y0 = int(kFirstValueYPx * s);
    const int y1 = int(kCaptionBelowValuePx * s + y0);
    const int y2 = int(kValueBelowCaptionPx * s + y1);
    const int y3 = int(kCaptionBelowValuePx * s + y2);
    const int y4 = int(kValueBelowCaptionPx * s + y3);
    const int y5 = int(kCaptionBelowValuePx * s + y4);
    m_latitude = addText(m_scene, QString(), valueFont, Qt::white, x, y0);
    m_latitudeCaption = addText(m_scene, QStringLiteral("LATITUDE"), captionFont, caption, x, y1);
    m_longitude = addText(m_scene, QString(), valueFont, Qt::white, x, y2);
    m_longitudeCaption = addText(m_scene, QStringLiteral("LONGITUDE"), captionFont, caption, x, y3);
    m_height = addText(m_scene, QString(), valueFont, Qt::white, x, y4);
    m_heightCaption = addText(m_scene, QStringLiteral("HEIGHT"), captionFont, caption, x, y5);

    valueFont.setPixelSize(int(kTypeFontPx * s));
    const int typeY = y5 + int(kTypeBelowHeightPx * s);
    m_typeCaption = addText(m_scene, QStringLiteral("Type"), valueFont, Qt::white, x, typeY);
    m_type = addText(m_scene, QString(), valueFont, Qt::white, x + kTypeValueIndentPx * s, typeY);
}

CDetailedMediumSizePositionWidget::~CDetailedMediumSizePositionWidget()
{
    delete m_scene;
}

void CDetailedMediumSizePositionWidget::updatePositionData(const PositionRows& rows)
{
    const int count = qMin(rows.size(), kRowsRead);
    for (int i = 0; i < count; ++i) {
        const QString& label = rows.at(i).first;
        const QString& value = rows.at(i).second;
        if (label == QLatin1String("LATITUDE")) {
            m_latitude->setText(value + QChar(0x00B0));
        } else if (label == QLatin1String("LONGITUDE")) {
            m_longitude->setText(value + QChar(0x00B0));
        } else if (label == QLatin1String("HEIGHT")) {
            m_height->setText(value + QStringLiteral(" ") + QStringLiteral("m"));
        } else if (label == QLatin1String("Solution Type")) {
            const QFontMetrics metrics(m_type->font());
            m_type->setText(metrics.elidedText(value, Qt::ElideRight, int(kTypeWidthPx * m_scale)));
        } else if (label == QLatin1String("Solution Status")) {
            m_solutionStatus = value;
        }
    }
    if (count == 0)
        return;
    const QColor colour = solutionStatusColor(m_solutionStatus);
    if (colour == m_scene->backgroundBrush().color())
        return;
    m_scene->setBackgroundBrush(QBrush(colour));
    const QColor caption = colour == CTheme::tileBackground() ? CTheme::labelBackgroundGreen()
                                                              : CTheme::labelBackgroundRed();
    for (QGraphicsSimpleTextItem* item : captionItems())
        item->setBrush(caption);
}
