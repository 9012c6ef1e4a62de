/*
 * Builds the graphics scenes for the tile sizes and the view that shows them. The factory makes
 * its five scenes up front and owns them; the view owns the factory and lets go of its scene
 * before the factory deletes it. Counts reach a scene through setSatelliteCount, which turns the
 * used satellites into a background colour and sets it when it differs; the full-view scene
 * ignores them. The view sorts mouse presses by whether they land in a fixed strip.
 */
#include "CConstellationScenes.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QMouseEvent>

#include "CFooter.h"
#include "CTheme.h"
#include "GridTypes.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

void initConstellationResources();

namespace {
constexpr int kFewestGoodSatellites = 4;
const QColor kRed(228, 28, 69);
constexpr int kStripX = 165; // times the scale
constexpr int kStripY = 535; // times the scale
constexpr int kStripWidth = 330;
constexpr int kStripHeight = 24;
} // namespace

// The text must be the used count alone: "3" gives red and "4" the tile background, while "9/14"
// does not parse, counts as 0 and gives red.
QColor constellationStateColor(const QString& totalUsedText)
{
    bool ok = false;
    int used = totalUsedText.toInt(&ok, 10);
    if (!ok)
        used = 0;
    return used < kFewestGoodSatellites ? kRed : CTheme::tileBackground();
}

CDetailedSmallSizeConstellationScene::CDetailedSmallSizeConstellationScene(QObject* parent)
    : QGraphicsScene(parent)
{
    initConstellationResources();
    setBackgroundBrush(QBrush(CTheme::tileBackground(), Qt::SolidPattern));
    m_count = new QGraphicsSimpleTextItem(QStringLiteral("0/0"));
    QFont countFont(defaultFontFamily());
    countFont.setPointSize(8);
    countFont.setBold(true);
    m_count->setFont(countFont);
    m_count->setBrush(Qt::white);
    m_count->setPos(15, 15);
    addItem(m_count);
    m_label = new QGraphicsTextItem(QStringLiteral("# Sats"));
    QFont labelFont;
    labelFont.setPixelSize(10);
    m_label->setFont(labelFont);
    // Placed from the count's height, so the count needs its text and font first: a height of 13
    // puts the label at y 15 + 13 - 3 = 25.
    m_label->setPos(m_count->x(), m_count->y() + m_count->boundingRect().height() - 3);
    addItem(m_label);
    // Made without a parent because a proxy embeds top-level widgets; the proxy from addWidget
    // then owns the footer, and clear() in the destructor deletes both.
    m_footer = new CFooter(nullptr, eOneCellTile);
    m_footer->setTileSize(eOneCellTile);
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
    m_footer->setIcon(QPixmap(QStringLiteral(":/Constellation/images/ConstellationSmall.png")));
    addWidget(m_footer);
    m_footer->setText(QStringLiteral("CONSTELLATION"));
}

CDetailedSmallSizeConstellationScene::~CDetailedSmallSizeConstellationScene()
{
    clear();
}

QGraphicsProxyWidget* CDetailedSmallSizeConstellationScene::addWidget(QWidget* widget,
                                                                      Qt::WindowFlags flags)
{
    return QGraphicsScene::addWidget(widget, flags);
}

void CDetailedSmallSizeConstellationScene::setSatelliteCount(const CConstellationData& data)
{
    // Each message brings a count; the scene is redrawn only for what changed.
    if (m_count->text() != data.totalText)
        m_count->setText(data.totalText);
    const QColor colour = constellationStateColor(data.totalUsedText);
    // m_shownState starts invalid and equals no real colour, so the first count sets footer and
    // label even when the background stays as it was.
    if (colour == m_shownState)
        return;
    m_shownState = colour;
    setBackgroundBrush(QBrush(colour, Qt::SolidPattern));
    const bool good = colour == CTheme::tileBackground();
    m_footer->setBackgroundColor(good ? CTheme::footerBackgroundGreen() : CTheme::footerBackgroundRed());
    m_label->setDefaultTextColor(good ? CTheme::labelBackgroundGreen() : CTheme::labelBackgroundRed());
}

CConstellationSizeScene::CConstellationSizeScene(bool redRule, bool keepsSystems, QObject* parent)
    : QGraphicsScene(parent)
    , m_redRule(redRule)
    , m_keepsSystems(keepsSystems)
{
    if (m_redRule)
        setBackgroundBrush(QBrush(CTheme::tileBackground(), Qt::SolidPattern));
}

void CConstellationSizeScene::setSatelliteCount(const CConstellationData& data)
{
    if (!m_redRule)
        return;
    const QColor colour = constellationStateColor(data.totalUsedText);
    // The style is compared too, since a brush without a pattern can carry the same colour yet
    // paint nothing.
    if (backgroundBrush().color() != colour || backgroundBrush().style() != Qt::SolidPattern)
        setBackgroundBrush(QBrush(colour, Qt::SolidPattern));
}

QGraphicsProxyWidget* CConstellationSizeScene::addWidget(QWidget* widget, Qt::WindowFlags flags)
{
    return QGraphicsScene::addWidget(widget, flags);
}

void CConstellationSizeScene::setSystemData(const QMap<int, bool>& systems)
{
    // With m_keepsSystems false the map is dropped and systemData() stays empty, as for
    // CDetailedXLargeSizeConstellationScene.
    if (m_keepsSystems)
        m_systems = systems;
}

CDetailedFullSizeConstellationScene::CDetailedFullSizeConstellationScene(QObject* parent)
    : CConstellationSizeScene(false, true, parent)
{
}

CDetailedFullSizeConstellationScene::~CDetailedFullSizeConstellationScene()
{
    clear();
}

CConstellationGraphicsSceneFactory::CConstellationGraphicsSceneFactory(QObject* parent)
    : QObject(parent)
{
    // Three scene names run a size ahead of the tile names: eSmallTile gets the Medium scene,
    // eMediumTile the Large, eLargeTile the XLarge. The scenes get no parent, so the destructor
    // has to delete them.
    m_scenes.insert(eOneCellTile, new CDetailedSmallSizeConstellationScene());
    m_scenes.insert(eSmallTile, new CDetailedMediumSizeConstellationScene());
    m_scenes.insert(eMediumTile, new CDetailedLargeSizeConstellationScene());
    m_scenes.insert(eFullViewTile, new CDetailedFullSizeConstellationScene());
    m_scenes.insert(eLargeTile, new CDetailedXLargeSizeConstellationScene());
}

CConstellationGraphicsSceneFactory::~CConstellationGraphicsSceneFactory()
{
    qDeleteAll(m_scenes);
    m_scenes.clear();
}

CConstellationGraphicsView::CConstellationGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_factory(new CConstellationGraphicsSceneFactory())
    , m_scale(screenScale())
{
    // The origin follows the screen scale but the size stays 330 by 24: at 1.5 the corner is 247,
    // 802, cut down from 247.5, 802.5.
    m_editingStrip = QRect(int(kStripX * m_scale), int(kStripY * m_scale), kStripWidth, kStripHeight);
}

CConstellationGraphicsView::~CConstellationGraphicsView()
{
    setScene(nullptr);
    delete m_factory;
}

void CConstellationGraphicsView::enterEvent(QEvent* event)
{
    m_hovered = true;
    QGraphicsView::enterEvent(event);
}

void CConstellationGraphicsView::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QGraphicsView::leaveEvent(event);
}

void CConstellationGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (m_editingStrip.contains(event->pos())) {
        m_stripPressed = true;
        event->accept();
    } else {
        // The first press outside the strip after the pointer enters is preceded by a made-up left
        // release, which sendEvent delivers before the press goes on. Clearing m_hovered holds
        // this to one per entry.
        if (m_hovered) {
            QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport(), &release);
            m_hovered = false;
        }
        event->ignore();
    }
    QGraphicsView::mousePressEvent(event);
}

void CConstellationGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_stripPressed)
        event->accept();
    else
        event->ignore();
    QGraphicsView::mouseMoveEvent(event);
}

void CConstellationGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_stripPressed) {
        m_stripPressed = false;
        event->accept();
    } else {
        event->ignore();
    }
    QGraphicsView::mouseReleaseEvent(event);
}
