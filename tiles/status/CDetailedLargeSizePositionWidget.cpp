#include "CDetailedLargeSizePositionWidget.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include "CTheme.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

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

CDetailedLargeSizePositionWidget::CDetailedLargeSizePositionWidget()
    : m_scale(screenScale())
{
    const double s = m_scale;
    m_scene = new QGraphicsScene();
    const int x = int(kLeftPx * s);
    const int d = int(kValueStepPx * s);
    const QFont valueFont = pixelFont(int(kValueFontPx * s), true);
    QFont plainFont = pixelFont(int(kCaptionFontPx * s), false);
    const QColor caption = CTheme::labelBackgroundGreen();

    const int y0 = int(kFirstValueYPx * s);
    const int y1 = int(kCaptionBelowValuePx * s + y0 - 1);
    const int y2 = y1 + d;
    const int y3 = int(kCaptionBelowValuePx * s + y2 - 1);
    const int y4 = y3 + d;
    const int y5 = int(kCaptionBelowValuePx * s + y4 - 1);
    m_latitude = addText(m_scene, QString(), valueFont, Qt::white, x, y0);
    m_latitudeCaption = addText(m_scene, QStringLiteral("LATITUDE"), plainFont, caption, x, y1);
    m_longitude = addText(m_scene, QString(), valueFont, Qt::white, x, y2);
    m_longitudeCaption = addText(m_scene, QStringLiteral("LONGITUDE"), plainFont, caption, x, y3);
    m_height = addText(m_scene, QString(), valueFont, Qt::white, x, y4);
    m_heightCaption = addText(m_scene, QStringLiteral("HEIGHT"), plainFont, caption, x, y5);

    plainFont.setPixelSize(int(kLowerFontPx * s));
    const int r = int(kLowerRowStepPx * s);
    const int y6 = int(kLowerRowsGapPx * s + y5) + r;
    const qreal valueX = x + kLowerValueIndentPx * s;
    addText(m_scene, QStringLiteral("Type"), plainFont, Qt::white, x, y6);
    m_type = addText(m_scene, QString(), plainFont, Qt::white, valueX, y6);
    addText(m_scene, QStringLiteral("Solution Age"), plainFont, Qt::white, x, y6 + r);
    m_solutionAge = addText(m_scene, QString(), plainFont, Qt::white, valueX, y6 + r);
    addText(m_scene, QStringLiteral("Status"), plainFont, Qt::white, x, y6 + 2 * r);
    m_status = addText(m_scene, QString(), plainFont, Qt::white, valueX, y6 + 2 * r);
    addText(m_scene, QStringLiteral("# of Sats."), plainFont, Qt::white, x, y6 + 3 * r);
    m_satelliteCount = addText(m_scene, QString(), plainFont, Qt::white, valueX, y6 + 3 * r);

    plainFont.setPixelSize(int(kGmtFontPx * s));
    m_gmtTime = addText(m_scene, QString(), plainFont, Qt::white, x + kGmtTimeIndentPx,
                        y6 + 3 * r + int(kGmtBelowLastRowPx * s));
}

CDetailedLargeSizePositionWidget::~CDetailedLargeSizePositionWidget()
{
    delete m_scene;
}

void CDetailedLargeSizePositionWidget::updatePositionData(const PositionRows& rows)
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
            m_status->setText(value);
        } else if (label == QLatin1String("Solution Age")) {
            m_solutionAge->setText(value + QStringLiteral(" ") + QStringLiteral("Seconds"));
        } else if (label == QLatin1String("# of Satellites Used in Solution")) {
            m_satelliteCount->setText(value);
        } else if (label == QLatin1String("GMT Time")) {
            m_gmtTime->setText(value);
        }
    }
    if (count == 0)
        return;
    const QColor colour = solutionStatusColor(m_status->text());
    if (colour == m_scene->backgroundBrush().color())
        return;
    m_scene->setBackgroundBrush(QBrush(colour));
    const QColor caption = colour == CTheme::tileBackground() ? CTheme::labelBackgroundGreen()
                                                              : CTheme::labelBackgroundRed();
    for (QGraphicsSimpleTextItem* item : captionItems())
        item->setBrush(caption);
}
