#include "CConnectionWindowContentWidget.h"

#include <QDebug>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CCustomLoader.h"
#include "CCustomTVArea.h"
#include "CGridLayoutManager.h"
#include "CPlayBackWidget.h"
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CTileView.h"
#include "ConnectionWidgetInterfaces.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TileInterfaces.h"

namespace {

constexpr int kFileKind = 3;
constexpr int kSerialKind = 0;
constexpr int kAddTileIconWidthPx = 50;
constexpr int kAddTileIconHeightPx = 35;
constexpr int kAddTileWidthPx = 135;
constexpr int kAddTileHeightPx = 40;
constexpr int kAddTileRightPx = 150;
constexpr int kAddTileBottomPx = 45;
constexpr int kSpinnerMinimumPx = 200;
constexpr int kLabelMinimumHeightPx = 50;
constexpr double kSpinnerHeightRatio = 0.75;
constexpr double kLabelHeightRatio = 0.15;
const QColor kOverlayColour(109, 105, 105, 200);

const char* const kDefaultStatusTiles[] = {
    "CConstellationWidget", "CPositionWidget", "CAdvancedStatusWidget", "CPositionConfidenceWidget",
    "CChannelTrackStatusWidget_GPS", "CChannelTrackStatusWidget_BDS", "CChannelTrackStatusWidget_GLO",
    "CInterferenceToolboxWidget", "CINSDialWidget", "CHedraStatusWidget"};

const char* const kPlacementOrder[] = {
    "CConstellationWidget", "CPositionWidget", "CAdvancedStatusWidget", "CPositionConfidenceWidget",
    "CChannelTrackStatusWidget_GPS", "CChannelTrackStatusWidget_BDS", "CChannelTrackStatusWidget_GLO",
    "CChannelTrackStatusWidget_SBAS", "CChannelTrackStatusWidget_GAL", "CChannelTrackStatusWidget_QZSS",
    "CChannelTrackStatusWidget_NAVIC", "CChannelTrackStatusWidget_LBand", "CInterferenceToolboxWidget",
    "CINSPositionWidget", "CINSDialWidget", "CHedraStatusWidget", "CFusorConfigStatusWidget",
    "CPositionModeWidget", "CPortConfigWidget", "CHedraConfigWidget"};

template <std::size_t N>
QStringList toList(const char* const (&names)[N])
{
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}

QString backgroundStyle()
{
    return QStringLiteral("border:0px;background-color:") + CTheme::connectionWindowBackground().name()
           + QStringLiteral(";");
}

IAbstractWidget* widgetInterface(QObject* object)
{
    return qobject_cast<IAbstractWidget*>(object);
}

IAbstractTile* tileInterface(QObject* object)
{
    return qobject_cast<IAbstractTile*>(object);
}

} // namespace

CConnectionWindowContentWidget::CConnectionWindowContentWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    setObjectName(QStringLiteral("CConnectionWindowContentWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(740, 355);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dockFrame = new QFrame(this);
    m_dockFrame->setObjectName(QStringLiteral("dockFrame"));
    m_dockFrame->setFrameShape(QFrame::StyledPanel);
    m_dockFrame->setFrameShadow(QFrame::Plain);
    auto* dockLayout = new QVBoxLayout(m_dockFrame);
    dockLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    dockLayout->setContentsMargins(0, 0, 0, 0);
    m_sliderFrame = new QFrame(this);
    m_sliderFrame->setObjectName(QStringLiteral("sliderFrame"));
    m_sliderFrame->setFrameShape(QFrame::StyledPanel);
    m_sliderFrame->setFrameShadow(QFrame::Plain);
    auto* sliderLayout = new QHBoxLayout(m_sliderFrame);
    sliderLayout->setObjectName(QStringLiteral("horizontalLayout"));
    sliderLayout->setSpacing(0);
    sliderLayout->setContentsMargins(0, 0, 0, 0);
    m_playbackFrame = new QFrame(this);
    m_playbackFrame->setObjectName(QStringLiteral("playbackframe"));
    m_playbackFrame->setFrameShape(QFrame::StyledPanel);
    m_playbackFrame->setFrameShadow(QFrame::Raised);
    auto* playbackLayout = new QVBoxLayout(m_playbackFrame);
    playbackLayout->setObjectName(QStringLiteral("verticalLayout"));
    playbackLayout->setSpacing(0);
    playbackLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dockFrame, 1);
    layout->addWidget(m_sliderFrame);
    layout->addWidget(m_playbackFrame);

    m_statusArea = new CCustomTVArea(nullptr);
    m_configArea = new CCustomTVArea(nullptr);
    setStyleSheet(backgroundStyle());

    m_playback = new CPlayBackWidget(m_playbackFrame);
    playbackLayout->addWidget(m_playback);
    m_playbackFrame->hide();

    m_innerWindow = new QMainWindow(m_dockFrame);
    m_innerWindow->setWindowFlags(Qt::Widget);
    dockLayout->addWidget(m_innerWindow);
    m_centralWidget = new QWidget(m_innerWindow);
    m_centralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_centralWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* centralLayout = new QVBoxLayout(m_centralWidget);
    centralLayout->setObjectName(QStringLiteral("verticalLayout"));
    centralLayout->setSpacing(0);
    centralLayout->setContentsMargins(0, 0, 0, 0);

    m_placeholder = new QWidget;
    m_viewsDock = new QDockWidget(m_innerWindow);
    m_viewsDock->setTitleBarWidget(new QWidget(m_viewsDock));
    m_viewsDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_viewsDock->setContextMenuPolicy(Qt::PreventContextMenu);
    m_viewsDock->setStyleSheet(QStringLiteral("border: 0px;"));
    m_innerWindow->addDockWidget(Qt::TopDockWidgetArea, m_viewsDock);
    m_innerWindow->setCentralWidget(m_centralWidget);
    m_centralWidget->hide();

    createStatusTileView();
    createConfigTileView();
    m_sliderFrame->setMinimumHeight(28);

    m_defaultStatusTiles = toList(kDefaultStatusTiles);
    m_placementOrder = toList(kPlacementOrder);

    m_addTileButton = new QPushButton(QIcon(QStringLiteral(":/new/prefix1/images/add_white.png")),
                                      QStringLiteral("Add Tile"), this);
    m_addTileButton->setIconSize(QSize(int(kAddTileIconWidthPx * m_scale), int(kAddTileIconHeightPx * m_scale)));
    m_addTileButton->resize(int(kAddTileWidthPx * m_scale), int(kAddTileHeightPx * m_scale));
    m_addTileButton->setStyleSheet(
        QStringLiteral("background-color:#6d6969;color:#efeded;border-style:outset;border-width:%1px;"
                       "border-radius:%2px;border-color:beige;padding:%3px;font-size:10pt;font-weight:bold;"
                       "font-family:%4;")
            .arg(2 * m_scale)
            .arg(10 * m_scale)
            .arg(4 * m_scale)
            .arg(defaultFontFamily()));
    positionAddTileButton();
    m_addTileButton->setVisible(CTheme::showAddTileButton());
    connect(m_addTileButton, &QPushButton::clicked, this, &CConnectionWindowContentWidget::onButtonToAddTileClicked);

    m_loaderFrame = new QFrame(this);
    m_loaderFrame->setMinimumSize(size());
    m_loaderFrame->setStyleSheet(QStringLiteral("background-color: rgba(%1,%2,%3,%4);")
                                     .arg(kOverlayColour.red())
                                     .arg(kOverlayColour.green())
                                     .arg(kOverlayColour.blue())
                                     .arg(kOverlayColour.alpha()));
    m_loaderSpinner = new CCustomLoader(m_loaderFrame);
    m_loaderSpinner->setBackgroundColor(kOverlayColour);
    m_loaderSpinner->setColor(QColor(255, 255, 255, 255));
    m_loaderTimer = new QTimer(this);
    m_loaderTimer->setInterval(m_loaderTimeoutMs);
    connect(m_loaderTimer, &QTimer::timeout, this, &CConnectionWindowContentWidget::onLoaderTimedOut,
            Qt::UniqueConnection);
    m_fetchingLabel = new QLabel(QStringLiteral("Fetching Data..."), m_loaderFrame);
    m_fetchingLabel->setMinimumWidth(width());
    m_fetchingLabel->setAlignment(Qt::AlignCenter);
    m_fetchingLabel->setStyleSheet(QStringLiteral("color:white;font:bold 15pt;"));
    m_loaderSpinner->setMinimumSize(kSpinnerMinimumPx, kSpinnerMinimumPx);
    m_fetchingLabel->setMinimumSize(kSpinnerMinimumPx, kLabelMinimumHeightPx);
    setLoaderFrameSize();
    m_loaderFrame->hide();
}

CConnectionWindowContentWidget::~CConnectionWindowContentWidget()
{
    delete m_statusView;
    m_statusView = nullptr;
    delete m_configView;
    m_configView = nullptr;
    // The views dock may still hold an area; it is deleted below on its own.
    if (m_viewsDock)
        m_viewsDock->setWidget(nullptr);
    delete m_statusArea;
    delete m_configArea;
    delete m_placeholder;
}

void CConnectionWindowContentWidget::attachConnection(CConfig* connection)
{
    m_connection = connection;
    if (!connection)
        return;
    connect(connection, &CConfig::unlogCurrentViewLogs, this, &CConnectionWindowContentWidget::onUnlogCurrentViewLogs);
    connect(connection, &CConfig::logCurrentViewLogs, this, &CConnectionWindowContentWidget::onLogCurrentViewLogs);
    connect(this, &CConnectionWindowContentWidget::cancelLogsListFromContentWindow, connection,
            &CConfig::onCancelLogsList);
    connect(connection, &CConfig::startSaveData, this, &CConnectionWindowContentWidget::onStartSaveData);
    connect(connection, &CConfig::stopSaveData, this, &CConnectionWindowContentWidget::onStopSaveData);
    connect(this, &CConnectionWindowContentWidget::viewsLoaded, connection, &CConfig::onViewsloaded);
    positionAddTileButton();
}

CTileView* CConnectionWindowContentWidget::makeTileView(CTileView* previous, CCustomTVArea* area)
{
    if (previous)
        previous->deleteLater();
    auto* view = new CTileView(this);
    view->setTileArea(area);
    connect(view, &CTileView::cancelLogsListFromTileView, this,
            &CConnectionWindowContentWidget::cancelLogsListFromContentWindow, Qt::UniqueConnection);
    return view;
}

void CConnectionWindowContentWidget::createStatusTileView()
{
    m_statusView = makeTileView(m_statusView, m_statusArea);
}

void CConnectionWindowContentWidget::createConfigTileView()
{
    m_configView = makeTileView(m_configView, m_configArea);
}

bool CConnectionWindowContentWidget::offeredByPlayback(QObject* widget) const
{
    if (!m_connection || m_connection->connectionType() != kFileKind)
        return true;
    IAbstractWidget* w = widgetInterface(widget);
    if (!w)
        return false;
    const QList<quint16> available = m_connection->availableBinaryLogs();
    for (quint16 id : w->requiredLogs()) {
        if (available.contains(id))
            return true;
    }
    return false;
}

void CConnectionWindowContentWidget::placeTile(QObject* widget)
{
    if (!widgetInterface(widget) || !offeredByPlayback(widget) || !tileInterface(widget))
        return;
    m_unplacedTiles.append(widget);
}

void CConnectionWindowContentWidget::loadViews()
{
    if (!m_connection)
        return;
    m_unplacedTiles.clear();
    const QList<QObject*> widgets = m_connection->widgets();
    for (const QString& id : qAsConst(m_placementOrder)) {
        for (QObject* widget : widgets) {
            IAbstractWidget* w = widgetInterface(widget);
            if (w && w->widgetId() == id)
                placeTile(widget);
        }
    }
    if (m_statusView)
        m_statusView->getGridLayoutManager()->publishLayout();
    if (m_configView)
        m_configView->getGridLayoutManager()->publishLayout();
    placeRemainingTiles();
    showView(m_currentView, true);
    resizeViewsToDock();
    emit viewsLoaded();
    qDebug().noquote() << "\n==========\nViews loaded\n==========\n";
}

void CConnectionWindowContentWidget::placeRemainingTiles()
{
    for (QObject* object : qAsConst(m_unplacedTiles)) {
        if (!offeredByPlayback(object))
            continue;
        auto* widget = qobject_cast<QWidget*>(object);
        IAbstractWidget* w = widgetInterface(object);
        IAbstractTile* tile = tileInterface(object);
        if (!widget || !w || !tile)
            continue;
        if (w->widgetCategory() == eStatusTileCategory) {
            placeNewStatusTile(widget, tile->tileName(), w->widgetId());
        } else if (m_configView) {
            m_configView->addTile(widget, eMediumTile, QRect(), -1, -1);
            m_configView->addToAddTileMenu(widget, tile->tileName(), eMediumTile);
        }
    }
}

void CConnectionWindowContentWidget::placeNewStatusTile(QWidget* widget, const QString& tileName, const QString& id)
{
    if (!m_statusView)
        return;
    if (m_defaultStatusTiles.contains(id)) {
        bool place = true;
        if (qobject_cast<IAbstractTrackingStatus*>(widget)) {
            ++m_trackingStatusCount;
            place = m_trackingStatusCount <= kDefaultPlacedTrackingTiles;
        }
        if (CReceiverProperties* receiver = m_connection ? m_connection->receiverProperties() : nullptr) {
            if (id == QLatin1String("CHedraStatusWidget") && !receiver->isHedraStatusAvailable())
                place = false;
            if (id == QLatin1String("CINSDialWidget") && !receiver->isInsStatusAvailable())
                place = false;
        }
        if (place)
            m_statusView->addTile(widget, eMediumTile, QRect(), -1, -1);
    }
    m_statusView->addToAddTileMenu(widget, tileName, eMediumTile);
}

CTileView* CConnectionWindowContentWidget::currentTileView() const
{
    return m_currentView == eConfigView ? m_configView : m_statusView;
}

void CConnectionWindowContentWidget::showView(int view, bool show)
{
    setStyleSheet(backgroundStyle());
    CCustomTVArea* area = nullptr;
    if (view == eConfigView) {
        m_currentView = eConfigView;
        area = m_configArea;
        if (show) {
            if (m_statusView)
                m_statusView->setTilesActive(false);
            if (m_configView)
                m_configView->setTilesActive(true);
        }
    } else if (view == eStatusView) {
        m_currentView = eStatusView;
        area = m_statusArea;
        if (show) {
            if (m_configView)
                m_configView->setTilesActive(false);
            if (m_statusView)
                m_statusView->setTilesActive(true);
        }
    } else {
        return;
    }
    if (show) {
        if (m_viewsLoaded) {
            showLoader();
            m_loaderTimer->start(m_loaderTimeoutMs);
        }
        if (m_viewsDock->widget() != area) {
            m_viewsDock->setWidget(nullptr);
            m_viewsDock->setWidget(area);
        }
        area->show();
    } else {
        if (m_viewsDock->widget() == area)
            m_viewsDock->setWidget(m_placeholder);
        area->hide();
    }
}

void CConnectionWindowContentWidget::resizeViewsToDock()
{
    if (!m_viewsDock)
        return;
    const QSize dockSize = m_viewsDock->size();
    if (m_configView)
        m_configView->resizeTileView(dockSize);
    if (m_statusView)
        m_statusView->resizeTileView(dockSize);
}

void CConnectionWindowContentWidget::teardownViews()
{
    if (m_statusView)
        m_statusView->closeAllTiles();
    if (m_configView)
        m_configView->closeAllTiles();
    m_centralWidget->hide();
    m_viewsDock->show();
    m_statusArea->clearAddTileMenu();
    m_configArea->clearAddTileMenu();
}

void CConnectionWindowContentWidget::setSavedGridSizes(const QSize& status, const QSize& config)
{
    m_savedGridSizes = {status, config};
}

QList<QSize> CConnectionWindowContentWidget::viewGridSizes() const
{
    return {m_statusView ? m_statusView->getGridUIManagerSize() : QSize(),
            m_configView ? m_configView->getGridUIManagerSize() : QSize()};
}

void CConnectionWindowContentWidget::showPlaybackControls()
{
    m_playbackFrame->show();
    QObject* device = m_connection ? m_connection->device() : nullptr;
    if (!device)
        return;
    connect(m_playback, SIGNAL(playPauseButtonPressed()), device, SLOT(onPlayPause()));
    connect(m_playback, SIGNAL(rewindButtonPressed()), device, SLOT(onRewind()));
    connect(m_playback, SIGNAL(sliderReleased(int)), device, SLOT(onSliderReleased(int)));
    connect(m_playback, SIGNAL(sliderPressed()), device, SLOT(sliderPressed()));
    connect(m_playback, SIGNAL(onForward()), device, SLOT(onForward()));
    connect(device, SIGNAL(updateTimeAndProgressBar(qulonglong,qulonglong)), m_playback,
            SLOT(updateTimeAndProgressBar(qulonglong,qulonglong)));
    connect(device, SIGNAL(updateTotalRecordingTime(qulonglong)), m_playback, SLOT(updateTotalRecordingTime(qulonglong)));
    connect(device, SIGNAL(isPlayBackRepeat(bool)), m_playback, SLOT(setloopBack(bool)));
    connect(device, SIGNAL(updatePlayBackRate(int)), m_playback, SLOT(setPlayBackRate(int)));
    positionAddTileButton();
}

void CConnectionWindowContentWidget::onButtonToAddTileClicked()
{
    CTileView* view = currentTileView();
    if (view && view->tileArea())
        view->tileArea()->showAddTileList();
}

void CConnectionWindowContentWidget::showLoader()
{
    if (m_connection && m_connection->connectionType() == kSerialKind) {
        m_loaderTimeoutMs = kSerialLoaderTimeoutMs;
        m_loaderTimer->setInterval(m_loaderTimeoutMs);
    }
    m_loaderFrame->setGeometry(0, 0, width(), height());
    setLoaderFrameSize();
    m_loaderFrame->show();
    m_loaderFrame->raise();
    m_loaderSpinner->startAnimation();
}

void CConnectionWindowContentWidget::setLoaderFrameSize()
{
    const int w = m_loaderFrame->width();
    const int h = m_loaderFrame->height();
    m_loaderSpinner->setGeometry(0, 0, w, int(h * kSpinnerHeightRatio));
    m_fetchingLabel->setGeometry(0, m_loaderSpinner->height(), w, int(h * kLabelHeightRatio));
}

void CConnectionWindowContentWidget::hideLoader()
{
    m_loaderSpinner->stopAnimation();
    m_loaderFrame->hide();
    if (m_loaderTimer->isActive())
        m_loaderTimer->stop();
}

void CConnectionWindowContentWidget::onLoaderTimedOut()
{
    hideLoader();
}

void CConnectionWindowContentWidget::onUnlogCurrentViewLogs()
{
    showLoader();
    m_loaderTimer->start(m_loaderTimeoutMs);
    if (CTileView* view = currentTileView())
        view->setTileLogsEnabled(false);
}

void CConnectionWindowContentWidget::onLogCurrentViewLogs()
{
    if (CTileView* view = currentTileView())
        view->setTileLogsEnabled(true);
    hideLoader();
}

void CConnectionWindowContentWidget::onStartSaveData()
{
    if (IAbstractWidget* w = m_connection ? widgetInterface(m_connection->findWidget(QStringLiteral("CSaveDataWidget"))) : nullptr)
        w->requestLogs();
}

void CConnectionWindowContentWidget::onStopSaveData()
{
    if (IAbstractWidget* w = m_connection ? widgetInterface(m_connection->findWidget(QStringLiteral("CSaveDataWidget"))) : nullptr)
        w->cancelLogs();
}

void CConnectionWindowContentWidget::positionAddTileButton()
{
    const int x = width() - int(kAddTileRightPx * m_scale);
    const bool playback = !m_connection || m_connection->connectionType() == kFileKind;
    const int y = playback ? height() - (m_playbackFrame->height() + int(kAddTileBottomPx * m_scale))
                           : height() - int(kAddTileBottomPx * m_scale);
    m_addTileButton->move(x, y);
    m_addTileButton->raise();
}

void CConnectionWindowContentWidget::enterEvent(QEvent* event)
{
    event->accept();
    setCursor(Qt::ArrowCursor);
}

void CConnectionWindowContentWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    positionAddTileButton();
    m_loaderFrame->setGeometry(0, 0, width(), height());
    setLoaderFrameSize();
    resizeViewsToDock();
}

void CConnectionWindowContentWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QList<QSize> sizes{QSize(), QSize()};
    if (m_firstShow) {
        loadPersistenceSettings();
        sizes = m_savedGridSizes;
        m_firstShow = false;
    }
    const QSize dockSize = m_viewsDock->size();
    if (sizes.at(0).isEmpty())
        sizes[0] = dockSize;
    if (sizes.at(1).isEmpty())
        sizes[1] = dockSize;
    if (m_statusView)
        m_statusView->resizeTileView(sizes.at(0));
    if (m_configView)
        m_configView->resizeTileView(sizes.at(1));
}
