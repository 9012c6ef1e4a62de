/*
 * Provides the stages on which a channel tracking tile is drawn, and the view that shows them. The
 * view owns a factory, the factory owns one scene per supported tile size, and the tile picks a
 * scene by size. The medium and full-view scenes start empty and receive the tile's own container,
 * while the one-cell scene builds its labels and footer itself and updates them from the counts it
 * is given. System changes go to all the scenes at once, so a scene that is not on show is already
 * right when the tile switches to it.
 */
#include "CChannelTrackStatusScenes.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "CFooter.h"
#include "CGPSDataHelper.h"
#include "CTheme.h"
#include "GridTypes.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TrackingSystems.h"

namespace {
// One-cell scene geometry at scale 1, in pixels.
constexpr int kCellPx = 75;
constexpr int kInsetPx = 15;
constexpr int kCountFontPx = 13;
constexpr int kCaptionFontPx = 11;
constexpr int kCountY = 15;
constexpr int kCaptionY = 30;
constexpr int kLabelHeightPx = 20;
const QColor kErrorRed(228, 28, 69);

// Font sizes in pixels must be above zero, so a very small scale is held at 1. At scale 1.5 the
// count's 13 pixels become 19, the fraction being cut off.
QFont cellFont(int pixels)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(std::max(1, pixels));
    return font;
}
} // namespace

CChannelTrackStatusDetailedFullSizeScene::CChannelTrackStatusDetailedFullSizeScene(QObject* parent)
    : QGraphicsScene(parent)
{
    // Without an index Qt finds items by walking the list, which costs little here because the
    // tile adds a single proxy.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

CChannelTrackStatusDetailedLargeSizeScene::CChannelTrackStatusDetailedLargeSizeScene(QObject* parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

CChannelTrackStatusDetailedSmallSizeScene::CChannelTrackStatusDetailedSmallSizeScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    setItemIndexMethod(QGraphicsScene::NoIndex);
    initTrackingResources();
    // This palette serves both labels in turn: setPalette() stores a copy, so the count label
    // keeps white when the colour is changed for the caption below.
    m_palette.setColor(QPalette::WindowText, Qt::white);

    const QFont countFont = cellFont(int(kCountFontPx * m_scale));
    // Has no parent, because addWidget() at the end embeds only a top-level widget. The labels and
    // the footer are its children and are deleted with it.
    m_container = new QWidget();
    m_container->setAutoFillBackground(true);
    m_container->setAttribute(Qt::WA_TranslucentBackground);
    m_container->setGeometry(0, 0, int(kCellPx * m_scale), int(kCellPx * m_scale));
    const quint16 innerWidth = quint16((kCellPx - kInsetPx - kInsetPx) * m_scale);

    m_countLabel = new QLabel(m_container);
    m_countLabel->setWordWrap(true);
    m_countLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_countLabel->setFont(countFont);
    // Agrees with the zero start values of m_lastUsed and m_lastTracked, so a first update of 0
    // and 0 has nothing to rewrite.
    m_countLabel->setText(QStringLiteral("0/0"));
    m_countLabel->setGeometry(int(kInsetPx * m_scale), int(kCountY * m_scale), int(innerWidth * m_scale),
                              int(kLabelHeightPx * m_scale));
    m_countLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_countLabel->setPalette(m_palette);

    const QFont captionFont = cellFont(int(kCaptionFontPx * m_scale));
    // Caption, footer and background all start in the red look of a zero used count.
    // setTrackingCount() relies on this: it leaves them alone until the state differs from the
    // background.
    m_palette.setColor(QPalette::WindowText, CTheme::labelBackgroundRed());
    m_captionLabel = new QLabel(m_container);
    m_captionLabel->setWordWrap(true);
    m_captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_captionLabel->setFont(captionFont);
    m_captionLabel->setText(QStringLiteral("# of Sats."));
    m_captionLabel->setGeometry(int(kInsetPx * m_scale) - 1, int(kCaptionY * m_scale), innerWidth + 2,
                                int(kLabelHeightPx * m_scale));
    m_captionLabel->setAttribute(Qt::WA_TranslucentBackground);
    m_captionLabel->setPalette(m_palette);

    m_footer = new CFooter(m_container, eOneCellTile);
    // Text and icon stand only until setSatelliteSystem() replaces them.
    m_footer->setText(QStringLiteral("POSITION"));
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundRed());
    m_footer->setIcon(QPixmap(QStringLiteral(":/PositionWidget/images/PositionSmall.png")));

    setBackgroundBrush(kErrorRed);
    addWidget(m_container);
}

CChannelTrackStatusDetailedSmallSizeScene::~CChannelTrackStatusDetailedSmallSizeScene()
{
    // The proxy the scene made for the container deletes it with the scene's items.
    clear();
}

// Text and colours are checked separately. Going from 0/5 to 7/9 rewrites the text and turns the
// tile to its normal colours; going on to 8/9 rewrites the text alone.
void CChannelTrackStatusDetailedSmallSizeScene::setTrackingCount(quint8 used, quint8 tracked)
{
    if (used != m_lastUsed || tracked != m_lastTracked) {
        m_lastUsed = used;
        m_lastTracked = tracked;
        m_countLabel->setText(QStringLiteral("%1/%2").arg(used).arg(tracked));
    }
    // The background, footer and caption change together, and only with the state.
    const QColor state = used != 0 ? CTheme::tileBackground() : kErrorRed;
    // The background brush itself records the state last shown, so no extra flag has to be kept in
    // step with it.
    if (backgroundBrush().color() == state)
        return;
    const QColor text = used != 0 ? CTheme::labelBackgroundGreen() : CTheme::labelBackgroundRed();
    QPalette palette;
    palette.setColor(QPalette::WindowText, text);
    setBackgroundBrush(state);
    m_footer->setBackgroundColor(state == CTheme::tileBackground() ? CTheme::footerBackgroundGreen()
                                                                  : CTheme::footerBackgroundRed());
    m_captionLabel->setPalette(palette);
}

void CChannelTrackStatusDetailedSmallSizeScene::setSatelliteSystem(int system)
{
    m_satelliteSystem = system;
    const QString icon = trackingSystemIconPath(system);
    // A system without an icon path keeps the icon shown before, though its name still changes.
    if (!icon.isEmpty())
        m_footer->setIcon(QPixmap(icon));
    m_footer->setText(CGPSDataHelper::satelliteSystemName(system));
}

// ---------------------------------------------------------------------------

CChannelTrackStatusGraphicsSceneFactory::CChannelTrackStatusGraphicsSceneFactory(QObject* parent)
    : QObject(parent)
{
    // The scenes are made without a parent; the map is their only owner and the destructor deletes
    // them.
    m_scenes.insert(eMediumTile, new CChannelTrackStatusDetailedLargeSizeScene());
    m_scenes.insert(eOneCellTile, new CChannelTrackStatusDetailedSmallSizeScene());
    m_scenes.insert(eFullViewTile, new CChannelTrackStatusDetailedFullSizeScene());
}

CChannelTrackStatusGraphicsSceneFactory::~CChannelTrackStatusGraphicsSceneFactory()
{
    qDeleteAll(m_scenes);
    m_scenes.clear();
}

void CChannelTrackStatusGraphicsSceneFactory::setSatelliteSystem(int system)
{
    // qAsConst() keeps the loop from detaching the map, which would copy it if it were shared.
    for (QGraphicsScene* scene : qAsConst(m_scenes)) {
        // The map holds plain scenes, so the interface is asked for at run time; a scene that
        // lacks it would be passed over.
        if (auto* sizeScene = qobject_cast<IAbstractChannelTrackViewScene*>(scene))
            sizeScene->setSatelliteSystem(system);
    }
}

// ---------------------------------------------------------------------------

CChannelTrackStatusGraphicsView::CChannelTrackStatusGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_factory(new CChannelTrackStatusGraphicsSceneFactory())
{
    // The tile gives scene and view the same size, so there is nothing to scroll to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

CChannelTrackStatusGraphicsView::~CChannelTrackStatusGraphicsView()
{
    // The scenes go before the view is gone; the view shows none of them any more.
    setScene(nullptr);
    delete m_factory;
}

void CChannelTrackStatusGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // Marked as ignored beforehand; the base class then accepts the event if an item in the scene
    // takes it. Left ignored, it goes on to the parent widgets. The move and release handlers work
    // the same way.
    event->ignore();
    QGraphicsView::mousePressEvent(event);
}

void CChannelTrackStatusGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseMoveEvent(event);
}

void CChannelTrackStatusGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseReleaseEvent(event);
}
