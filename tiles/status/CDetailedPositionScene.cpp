/*
 * Holds the graphics scene and the text items that the position scenes of different sizes share. A
 * derived constructor must call addPositionBlock and set m_type before the first update, because
 * writePositionRow and colourBySolutionStatus use those items without a null check. After that,
 * updates change texts and brushes and create no items.
 */
#include "CDetailedPositionScene.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include "CTheme.h"
#include "PositionPanelLabels.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

CDetailedPositionScene::CDetailedPositionScene(int typeWidthPx)
    : m_scene(new QGraphicsScene())
    , m_scale(screenScale())
    , m_typeWidthPx(typeWidthPx)
{
}

CDetailedPositionScene::~CDetailedPositionScene()
{
    // The scene owns its items, so every pointer from addText ends here.
    delete m_scene;
}

QFont CDetailedPositionScene::pixelFont(int pixels, bool bold)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The caller must not delete the returned item, since the scene owns it. The position is the top
// left corner of the text.
QGraphicsSimpleTextItem* CDetailedPositionScene::addText(const QString& text, const QFont& font,
                                                         const QColor& colour, qreal x, qreal y)
{
    QGraphicsSimpleTextItem* item = m_scene->addSimpleText(text, font);
    item->setBrush(colour);
    item->setPos(x, y);
    return item;
}

void CDetailedPositionScene::addPositionBlock(int x, const int (&rowY)[6], const QFont& valueFont,
                                              const QFont& captionFont)
{
    const QColor caption = CTheme::labelBackgroundGreen();
    m_latitude = addText(QString(), valueFont, Qt::white, x, rowY[0]);
    m_latitudeCaption = addText(QStringLiteral("LATITUDE"), captionFont, caption, x, rowY[1]);
    m_longitude = addText(QString(), valueFont, Qt::white, x, rowY[2]);
    m_longitudeCaption = addText(QStringLiteral("LONGITUDE"), captionFont, caption, x, rowY[3]);
    m_height = addText(QString(), valueFont, Qt::white, x, rowY[4]);
    m_heightCaption = addText(QStringLiteral("HEIGHT"), captionFont, caption, x, rowY[5]);
}

bool CDetailedPositionScene::writePositionRow(const QString& label, const QString& value)
{
    if (label == QLatin1String("LATITUDE")) {
        m_latitude->setText(positionValueWithUnit(QStringLiteral("%1\u00B0"), value));
    } else if (label == QLatin1String("LONGITUDE")) {
        m_longitude->setText(positionValueWithUnit(QStringLiteral("%1\u00B0"), value));
    } else if (label == QLatin1String("HEIGHT")) {
        m_height->setText(positionValueWithUnit(QStringLiteral("%1 m"), value));
    } else if (label == QLatin1String("Solution Type")) {
        // The text is measured in the item's own font, so the cut fits whatever size the derived
        // scene chose. A width of 147 at a scale of 1.5 allows int(220.5), which is 220 pixels.
        const QFontMetrics metrics(m_type->font());
        m_type->setText(metrics.elidedText(value, Qt::ElideRight, int(m_typeWidthPx * m_scale)));
    } else {
        return false;
    }
    return true;
}

void CDetailedPositionScene::colourBySolutionStatus(const QString& solutionStatus)
{
    const QColor colour = solutionStatusColor(solutionStatus);
    // The background brush serves as the memory of the last colour. Captions change only along
    // with it, so both must be set in this one place to stay in step.
    if (colour == m_scene->backgroundBrush().color())
        return;
    m_scene->setBackgroundBrush(QBrush(colour));
    const QColor caption = colour == CTheme::tileBackground() ? CTheme::labelBackgroundGreen()
                                                              : CTheme::labelBackgroundRed();
    for (QGraphicsSimpleTextItem* item : captionItems())
        item->setBrush(caption);
}
