/*
 * Builds the interference tile, a band tab widget above a coloured footer, and connects it to an
 * agent and its adapter, which works in another thread. The constructor makes only the widgets;
 * setConfiguration then creates the agent, takes its adapter and makes the tile-level connections.
 * The adapter's first constellation report makes the tabs and wires the full views, and a report
 * with a non-empty system list fills the pages. m_bandsBuilt and m_pagesBuilt record these two
 * stages, and the status colouring waits for the second. The current band and tile size are kept
 * here and sent to the adapter by signals, while changeSize, resizeEvent and fitFullView decide
 * the geometry.
 */
#include "CInterferenceToolboxWidget.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "CBandFrequencyWidgets.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CInterferenceToolboxTabWidget.h"
#include "CInterferenceToolboxViewAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "InterferenceAdapter.h"
#include "InterferenceFullView.h"
#include "InterferenceSpectrumQueue.h"
#include "LogRequests.h"
#include "ScreenDpi.h"

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerInterferenceResources()
{
    Q_INIT_RESOURCE(itk);
}

void initInterferenceResources()
{
    // The comma expression calls the registration and yields true, so the initialiser of this
    // function-local static runs it on the first call only. Later tiles pass through without
    // registering again.
    static const bool registered = (registerInterferenceResources(), true);
    Q_UNUSED(registered)
}

namespace {

const CWidgetRegistration<CInterferenceToolboxWidget> s_registration("CInterferenceToolboxWidget");

const char kFullIcon[] = ":/ITK/images/InterferenceFull.png";
const char kLargeIcon[] = ":/ITK/images/InterferenceLarge.png";
const char kLargeBlackIcon[] = ":/ITK/images/InterferenceLarge_Black.png";
// Both colours are compared for exact equality with the colour in the adapter's status. A red of
// (228, 28, 70) would not match kDetectedRed, and updateFooterColor would then paint the footer
// yellow.
const QColor kDetectedRed(228, 28, 69);
const QColor kFilteredYellow(241, 195, 50);
constexpr int kHoldLog = 1;
constexpr double kNoOffset = 0.0;
constexpr double kNoPeriod = 0.0;
constexpr double kFilterTablePeriodSeconds = 1.0;
constexpr int kFooterHeightPx = 30;
constexpr int kFullViewTileMinimumHeightPx = 500;
constexpr int kMediumTabHeightPx = 23;
constexpr int kMediumTabFontSize = 10;
constexpr int kLargeTabHeightMaxPx = 58;
constexpr int kLargeTabFontSizeMax = 25;
constexpr double kLargeTabWidthMinDesignPx = 100.0;

// Combining the two flags yields a plain int in Qt 5, hence the cast. The unique flag makes a
// repeated connect of the same signal and slot do nothing; it works with member function pointers
// but not with lambdas.
const auto kQueuedUnique = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);

struct LogRow
{
    quint16 id;
    TriggerType trigger;
    double period;
};

// The tile's log requests, in order; the front-end mode is asked for twice.
const LogRow kLogs[] = {
    {CInterferenceToolboxViewAgent::kFrontEndModeId, eOnChanged, kNoPeriod},
    {CInterferenceToolboxViewAgent::kVersionId, eOnce, kNoPeriod},
    {CInterferenceToolboxViewAgent::kChanConfigListId, eOnce, kNoPeriod},
    {CInterferenceToolboxViewAgent::kPsdFinalId, eOnNew, kNoPeriod},
    {CInterferenceToolboxViewAgent::kFiltTableId, eOnTime, kFilterTablePeriodSeconds},
    {CInterferenceToolboxViewAgent::kProgFiltBankId, eOnce, kNoPeriod},
    {CInterferenceToolboxViewAgent::kSpectralAnalysisId, eOnChanged, kNoPeriod},
    {CInterferenceToolboxViewAgent::kFrontEndModeId, eOnChanged, kNoPeriod},
    {CInterferenceToolboxViewAgent::kProgFiltConfigId, eOnChanged, kNoPeriod},
    {CInterferenceToolboxViewAgent::kBandPassConfigId, eOnChanged, kNoPeriod},
    {CInterferenceToolboxViewAgent::kDetectStatusId, eOnChanged, kNoPeriod},
};

// Released once each.
const quint16 kCancelledLogs[] = {
    CInterferenceToolboxViewAgent::kVersionId,         CInterferenceToolboxViewAgent::kChanConfigListId,
    CInterferenceToolboxViewAgent::kPsdFinalId,        CInterferenceToolboxViewAgent::kFiltTableId,
    CInterferenceToolboxViewAgent::kProgFiltBankId,    CInterferenceToolboxViewAgent::kSpectralAnalysisId,
    CInterferenceToolboxViewAgent::kFrontEndModeId,    CInterferenceToolboxViewAgent::kProgFiltConfigId,
    CInterferenceToolboxViewAgent::kBandPassConfigId,  CInterferenceToolboxViewAgent::kDetectStatusId,
};

} // namespace

// No agent or adapter exists after construction. Slots and size changes that can come before
// setConfiguration therefore test m_adapter or m_agent first.
CInterferenceToolboxWidget::CInterferenceToolboxWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackgroundColor(CTheme::tileBackground())
{
    m_notices = new CWidgetNotices(this);
    // Must come before the first pixmap is loaded: QPixmap gives a null picture, not an error the
    // code would notice, for a resource path that is not registered.
    initInterferenceResources();
    // A queued signal stores copies of its arguments in an event, so Qt must know their types
    // before such a signal from the adapter can be delivered.
    registerInterferenceMetaTypes();
    m_titleIcon = QPixmap(QString::fromLatin1(kFullIcon));
    m_scale = screenScale();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CInterferenceToolboxWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_tabWidget = new CInterferenceToolboxTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The tile keeps the width of its cell: the tabs with their side margins
    // may ask a few pixels more, which come off the last tab's margin rather
    // than push the tile over its neighbour.
    m_tabWidget->setMinimumWidth(1);
    // Stretch 1 gives the tabs all the height the footer leaves, as the footer is added below with
    // no stretch.
    m_verticalLayout->addWidget(m_tabWidget, 1);
    m_footer = new CFooter(this, eMediumTile);
    m_footer->setText(CTheme::itkFooterTitle());
    m_footer->setIcon(QPixmap(QString::fromLatin1(kLargeIcon)));
    m_footer->setTextColor(QColor(255, 255, 255, 255));
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
    m_verticalLayout->addWidget(m_footer);

    // Queued, so onTabChanged runs after the tab widget has finished its switch and currentIndex()
    // gives the tab then shown.
    connect(m_tabWidget, &CInterferenceToolboxTabWidget::tabChanged, this, &CInterferenceToolboxWidget::onTabChanged,
            kQueuedUnique);
    connect(m_tabWidget, &CInterferenceToolboxTabWidget::esUpdateFooterColor, this,
            &CInterferenceToolboxWidget::updateFooterColor, Qt::UniqueConnection);
}

CInterferenceToolboxWidget::~CInterferenceToolboxWidget()
{
    // The agent ends the adapter's thread; nothing of the adapter is used after.
    m_adapter = nullptr;
    // Deleted here, before the base class destructor removes the tile's children. The adapter's
    // thread pushes spectra straight into m_spectrumQueue, so that thread has to end while the
    // queue still exists.
    delete m_agent;
    m_agent = nullptr;
}

QString CInterferenceToolboxWidget::titleText()
{
    return CTheme::itkFullviewTitle();
}

QString CInterferenceToolboxWidget::tileName()
{
    return CTheme::itkTileDisplayName();
}

void CInterferenceToolboxWidget::setWidgetId(QString id)
{
    if (id != m_widgetId)
        m_widgetId = id;
}

// Narrower than what requestLogs asks for: only the spectrum log is named here, out of the ten
// different logs in kLogs.
QList<quint16> CInterferenceToolboxWidget::requiredLogs()
{
    return {CInterferenceToolboxViewAgent::kPsdFinalId};
}

// Takes effect once. A null config or a second call returns at the top, so the tile stays with the
// agent and connection of its first configuration.
void CInterferenceToolboxWidget::setConfiguration(CConfig* config)
{
    if (!config || m_agent)
        return;
    // Held in a QPointer, which turns null if the configuration is destroyed first; wireFullView
    // tests it before connecting.
    m_config = config;
    m_agent = new CInterferenceToolboxViewAgent(this);
    m_agent->setBrokerage(config->brokerage());
    m_agent->setConnection(config);
    m_agent->sendInitialSpectralAnalysis();
    m_adapter = m_agent->adapter();
    // Spectra wait for the views in a bounded queue, so a lagging GUI thread
    // skips to the newest instead of piling them up.
    m_spectrumQueue = new InterferenceSpectrumQueue(this);
    // The direct connection runs push in the thread that emits, so the queue sees each spectrum at
    // once and can drop old ones. A queued connection would pile the spectra up as events before
    // the queue could bound them. In return, push has to cope with calls from outside the GUI
    // thread.
    connect(m_adapter, &InterferenceAdapter::esupdateFVPSDData, m_spectrumQueue, &InterferenceSpectrumQueue::push,
            Qt::DirectConnection);
    if (m_tabWidget)
        m_tabWidget->setConnectionType(m_agent->connectionInfo().first);

    connect(this, &CInterferenceToolboxWidget::esBandChanged, m_adapter, &InterferenceAdapter::setCurrentTab,
            Qt::QueuedConnection);
    connect(this, &CInterferenceToolboxWidget::esViewChanged, m_adapter, &InterferenceAdapter::setCurrentView,
            Qt::QueuedConnection);
    connect(m_adapter, &InterferenceAdapter::esSAFFTSizeChange, this, &CInterferenceToolboxWidget::onSAFFTSizeChanged,
            Qt::QueuedConnection);
    // A signal sent before its connection exists is lost, so the present band and size are
    // repeated now that the adapter is listening. They can still be eUnknownBand and eNoTileSize
    // if no tab or size has been chosen yet.
    emit esBandChanged(m_currentBand);
    emit esViewChanged(m_tileSize);
    // The slot needs no data from the signal; it reads the adapter's getters when it runs, and so
    // sees the newest state even if several reports are waiting.
    connect(m_adapter, &InterferenceAdapter::esConstellationInfo, this,
            &CInterferenceToolboxWidget::updateLVConstellationsData, Qt::QueuedConnection);
    connect(m_adapter, &InterferenceAdapter::esInterferenceInfoLV, this,
            &CInterferenceToolboxWidget::updateLVInterferenceData, Qt::QueuedConnection);
    // A filter command's answer goes to the one band view that sent it.
    connect(m_adapter, &InterferenceAdapter::esItProgFiltConfigCommandResponse, this,
            &CInterferenceToolboxWidget::onProgFiltConfigAnswer, Qt::QueuedConnection);
    connect(m_adapter, &InterferenceAdapter::esItBandpassConfigCommandResponse, this,
            &CInterferenceToolboxWidget::onBandPassConfigAnswer, Qt::QueuedConnection);
    // The constructor already made this connection. The unique flag keeps this call from adding a
    // second one, which would run onTabChanged twice for one change.
    connect(m_tabWidget, &CInterferenceToolboxTabWidget::tabChanged, this, &CInterferenceToolboxWidget::onTabChanged,
            kQueuedUnique);
    connect(m_tabWidget, &CInterferenceToolboxTabWidget::processTabBarClick, this,
            &CInterferenceToolboxWidget::reLoadTabToDefaultState, kQueuedUnique);
}

QVariantMap CInterferenceToolboxWidget::keptState()
{
    return m_keptTab.state(m_tabWidget);
}

void CInterferenceToolboxWidget::restoreKeptState(const QVariantMap& state)
{
    // The state is stored in either case. Without tabs there is nothing to select yet, and
    // updateLVConstellationsData applies it right after it creates them.
    m_keptTab.restore(state);
    if (m_bandsBuilt)
        m_keptTab.applyTo(m_tabWidget);
}

void CInterferenceToolboxWidget::requestLogs()
{
    // qobject_cast returns null for a null pointer as well as for an object without the interface,
    // so the one test below also covers a tile that has no agent yet.
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->requestLog(log.id, eBinaryMessage, log.trigger, log.period, kNoOffset, kHoldLog, thisPort30());
}

void CInterferenceToolboxWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (quint16 id : kCancelledLogs)
        agent->cancelLog(id, eBinaryMessage, thisPort30());
}

void CInterferenceToolboxWidget::onSAFFTSizeChanged(CGPSDataHelper::eITBFFTSize)
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    // Asks for the spectrum log again with the same trigger, period and hold as its row in kLogs.
    // The new size itself is not used, which is why the parameter has no name.
    agent->requestLog(CInterferenceToolboxViewAgent::kPsdFinalId, eBinaryMessage, eOnNew, kNoPeriod, kNoOffset,
                      kHoldLog, thisPort30());
}

QSize CInterferenceToolboxWidget::screenSize() const
{
    // A default QSize is (-1, -1) and therefore invalid, so the primary screen is used until
    // setScreenSize gives a valid size. 1920 x 1080 serves when there is no screen at all.
    if (m_screenSize.isValid())
        return m_screenSize;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

// The bands are tested from narrow to wide, so the order of the tests matters. A 1366 x 768 screen
// falls under 1450 and gives 1434 x 806, larger than the screen itself; 1920 x 1080 gives 1920 x
// 864. Fractions are cut off, and fitFullView later limits the result to the area available.
QSize CInterferenceToolboxWidget::fullViewSizeFor(const QSize& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    if (w < 800)
        return QSize(int(w * 1.5), int(h * 0.75));
    if (w < 1100)
        return QSize(int(w * 1.3), int(h * 0.8));
    if (w < 1450)
        return QSize(int(w * 1.05), int(h * 1.05));
    if (w <= 2000)
        return QSize(w, int(h * 0.8));
    return QSize(w, int(h * 0.85));
}

int CInterferenceToolboxWidget::mediumTabWidth(int capability, bool hasLBand)
{
    // The widths share 272 between the tabs: divided by capability plus one with the L band, by
    // capability alone without it. Capability 2 gives 90 with the L band (272 / 3, cut down) and
    // 136 without. The first entry of the second table is 0, as there is no tab to share it.
    static const int kWithLBand[] = {272, 136, 90, 68};
    static const int kWithoutLBand[] = {0, 272, 136, 90};
    // Keeps the index inside the four-entry tables; a capability outside 0 to 3 gets width 0.
    if (capability < 0 || capability > 3)
        return 0;
    return hasLBand ? kWithLBand[capability] : kWithoutLBand[capability];
}

void CInterferenceToolboxWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    m_pixels = pixels;
    // Set before the size calls below, because layoutTabMetrics, resizeEvent and eventFilter all
    // choose their rules by m_tileSize.
    m_tileSize = size;
    // Leaving the full view releases its fixed size.
    setMinimumSize(0, 0);
    // fitFullView fixes the size through both limits, so the maximum has to be lifted as well as
    // the minimum; otherwise resize(pixels) below would be held at the old full-view size.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumWidth(size == eFullViewTile && screenSize().width() <= kFullViewMinimumWidthPx
                        ? kFullViewMinimumWidthPx
                        : 0);
    if (m_tabWidget)
        m_tabWidget->setTileSize(size);
    // Without an adapter the size is only remembered; setConfiguration sends it on when it emits
    // esViewChanged.
    if (m_adapter) {
        emit esViewChanged(size);
        layoutTabMetrics(m_adapter->frequencyCapability(), m_adapter->hasLBand());
    }
    if (size == eFullViewTile) {
        fitFullView();
    } else {
        resize(pixels);
        m_tabWidget->resize(pixels);
    }
    if (size == eMediumTile || size == eLargeTile) {
        m_footer->setTileSize(size);
        m_footer->setMinimumHeight(int(m_scale * kFooterHeightPx));
        m_footer->show();
        // Redoes the layout at once instead of on a later event, so the footer just shown gets its
        // place now.
        m_verticalLayout->activate();
        m_footer->setText(CTheme::itkFooterTitle());
        setMinimumHeight(0);
        if (size == eLargeTile) {
            m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
            m_footer->setTextColor(QColor(255, 255, 255));
        }
    } else {
        setMinimumHeight(kFullViewTileMinimumHeightPx);
        m_footer->hide();
    }
    if (size == eLargeTile)
        if (InterferenceFullView* view = fullViewOfTab(m_tabWidget->currentIndex()))
            view->refreshView();
    // The adapter hands its detection status only to the size current when it
    // lands; the new size shows the last one at once, as a paused playback
    // brings no spectrum to hand it again.
    if (size == eMediumTile)
        updateLVInterferenceData();
    else if (size == eFullViewTile)
        updateBannerColor();
}

void CInterferenceToolboxWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In the medium size the vertical layout places the tabs, and their width comes from a table,
    // so nothing here depends on the new size.
    if (!m_tabWidget || (m_tileSize != eLargeTile && m_tileSize != eFullViewTile))
        return;
    if (m_tileSize == eFullViewTile)
        fitFullView();
    else
        m_tabWidget->setGeometry(0, 0, width(), height());
    // Large and full-view tabs take their height, font and width from the tile's own size, so they
    // are worked out again after each resize once an adapter can give the capability.
    if (m_agent && m_adapter)
        layoutTabMetrics(m_adapter->frequencyCapability(), m_adapter->hasLBand());
}

void CInterferenceToolboxWidget::layoutTabMetrics(int capability, bool hasLBand)
{
    if (!m_tabWidget)
        return;
    int tabHeight = kMediumTabHeightPx;
    int fontSize = kMediumTabFontSize;
    int tabWidth = mediumTabWidth(capability, hasLBand);
    // A tile of 1920 x 864 at scale 1 gets a tab height of 43 (864 * 0.05, cut), a font size of 18
    // (43 / 2.3, cut) and a width of 100, since 1920 * 0.04 gives only 76. The height stops
    // growing at 58, where the font reaches its own limit of 25.
    if (m_tileSize == eLargeTile || m_tileSize == eFullViewTile) {
        tabHeight = std::min(int(height() * m_tabHeightFactor), kLargeTabHeightMaxPx);
        fontSize = std::min(int(tabHeight / m_tabFontDivisor), kLargeTabFontSizeMax);
        tabWidth = int(std::max(double(int(width() * m_tabWidthFactor)), m_scale * kLargeTabWidthMinDesignPx));
    }
    // The scale is applied after the cap and after the font size was derived, so both work on the
    // unscaled height. At scale 1.5 the capped 58 becomes 87.
    m_tabWidget->setTabHeight(int(tabHeight * m_scale));
    m_tabWidget->setTabWidth(tabWidth);
    m_tabWidget->setTabFontSize(fontSize);
    m_tabWidget->rebuildStyleSheet();
}

void CInterferenceToolboxWidget::fitFullView()
{
    // m_fullViewSize keeps the size wanted for the screen; the limits set by the holder go into
    // the local copy only, so each call starts again from the full size.
    m_fullViewSize = fullViewSizeFor(screenSize());
    // The tile is held at the full-view size, in one step (a resize event of
    // a shown tile comes back here), but never wider than the area that
    // holds it, so that its window needs no horizontal scroll bar. That area
    // is watched: when it changes size the tile fits it again.
    QWidget* holder = parentWidget();
    // The tile can be given a new parent, so the event filter moves along with it. m_fitHolder is
    // a QPointer: if the old holder has been destroyed it is null, and no filter is removed from a
    // dead object.
    if (holder != m_fitHolder) {
        if (m_fitHolder)
            m_fitHolder->removeEventFilter(this);
        m_fitHolder = holder;
        if (holder)
            holder->installEventFilter(this);
    }
    // With a wanted size of 1434 x 806 and a holder of 1350 x 700 the tile becomes 1350 x 700. A
    // holder only 400 high gives 500, the least height. A holder dimension of 0 is ignored, as it
    // would shrink the tile to nothing.
    QSize fitted = m_fullViewSize;
    if (holder && holder->width() > 0)
        fitted.setWidth(std::min(fitted.width(), holder->width()));
    // Nor higher than the area, down to the tile's least height: a view a
    // few pixels higher than its area had a vertical scroll bar whose handle
    // filled nearly all of it and which scrolled by those few pixels only.
    if (holder && holder->height() > 0)
        fitted.setHeight(std::min(fitted.height(), std::max(holder->height(), kFullViewTileMinimumHeightPx)));
    // The resize event this causes calls fitFullView again, but the size depends only on the
    // screen and the holder, not on the tile. The second pass asks for the same size, causes no
    // further event, and the recursion ends.
    setFixedSize(fitted);
    m_tabWidget->setGeometry(0, 0, fitted.width(), fitted.height());
}

bool CInterferenceToolboxWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The filter stays on the holder after the tile leaves the full view, so the size has to be
    // tested here. Without that test a resized holder would force a medium or large tile back to
    // the fixed full-view size.
    if (watched == m_fitHolder && event->type() == QEvent::Resize && m_tileSize == eFullViewTile && m_tabWidget)
        fitFullView();
    return QWidget::eventFilter(watched, event);
}

// Returns null for a negative index, for a tab without a page and for a page whose view is of
// another type, so callers test the result before using it.
InterferenceFullView* CInterferenceToolboxWidget::fullViewOfTab(int index) const
{
    if (!m_tabWidget || index < 0)
        return nullptr;
    CFrequencyWidget* page = m_tabWidget->page(index);
    return page ? qobject_cast<InterferenceFullView*>(page->viewForSize(eFullViewTile)) : nullptr;
}

void CInterferenceToolboxWidget::updateLVConstellationsData()
{
    if (!m_agent || !m_adapter || !m_tabWidget)
        return;
    // This slot runs for each constellation report, but tabs are made and wired on the first one
    // only. Many connections in wireFullView are not unique, and a second wiring would deliver
    // their signals twice.
    if (!m_bandsBuilt) {
        const quint8 capability = m_adapter->frequencyCapability();
        const bool hasLBand = m_adapter->hasLBand();
        layoutTabMetrics(capability, hasLBand);
        m_tabWidget->createTabs(capability, hasLBand);
        wireBandPages();
        // Chosen before the pages are wired to the adapter's publication
        // below, so the kept band's page is the one it fills.
        m_keptTab.applyTo(m_tabWidget);
        // The adapter publishes from its own thread, to the views just wired.
        InterferenceAdapter* adapter = m_adapter;
        // publishAll is posted to the adapter's event loop after the wiring, so the views also get
        // what the adapter sent before they were connected. The local pointer is captured instead
        // of this, so the lambda does not read the tile's members from the other thread; with the
        // adapter as context, the call is dropped if the adapter is gone.
        QMetaObject::invokeMethod(adapter, [adapter] { adapter->publishAll(); }, Qt::QueuedConnection);
        m_bandsBuilt = true;
        if (m_tileSize == eLargeTile || m_tileSize == eFullViewTile)
            m_tabWidget->setGeometry(0, 0, width() - 1, height());
    }
    const SupportedSystemsMap systems = m_adapter->supportedSystems();
    // An empty system list leaves the pages for a later report. Unlike the tabs, the pages are
    // given their systems and signals again on each report that has them.
    if (m_bandsBuilt && !systems.isEmpty()) {
        m_tabWidget->setSupportedSystems(systems);
        m_tabWidget->setSignalLists(m_adapter->signalListsByBand());
        m_tabWidget->buildPages();
        m_pagesBuilt = true;
    }
}

void CInterferenceToolboxWidget::wireBandPages()
{
    if (!m_tabWidget || !m_adapter)
        return;
    // Needs the tabs from createTabs, so it must run after that call.
    for (int i = 0; i < m_tabWidget->count(); ++i)
        if (InterferenceFullView* view = fullViewOfTab(i))
            wireFullView(view);
}

// Needs the agent, adapter and spectrum queue in place. Requests from a view are queued to run in
// the adapter's thread, and the adapter's reports are queued back to the GUI thread. Each full
// view is connected to the same adapter signals, so a report reaches the views of all bands, not
// just the one shown.
void CInterferenceToolboxWidget::wireFullView(InterferenceFullView* view)
{
    using A = InterferenceAdapter;
    using V = InterferenceFullView;
    const QPair<int, int> info = m_agent->connectionInfo();
    view->setDeviceInfo(info.first, info.second);
    connect(this, &CInterferenceToolboxWidget::esBandChanged, view, &V::onActiveBandChanged, Qt::UniqueConnection);

    connect(view, &V::esDataSourceChange, m_adapter, &A::setCurrentDataSource, Qt::QueuedConnection);
    connect(view, &V::esConstellationChange, m_adapter, &A::setCurrentConstellation, Qt::QueuedConnection);
    connect(view, &V::esFrequencyChange, m_adapter, &A::setCurrentFrequency, Qt::QueuedConnection);
    connect(view, &V::esRefreshData, m_adapter, &A::onRefreshData, Qt::QueuedConnection);
    connect(view, &V::esHdrModeChanged, m_adapter, &A::enableHDRMode, Qt::QueuedConnection);
    connect(view, &V::esRetryCommands, m_adapter, &A::onRetryCommands, Qt::QueuedConnection);
    connect(view, &V::esPSDUpdateValueChanged, m_adapter, &A::setSAUpdateInterval, kQueuedUnique);
    connect(view, &V::esFFTSizeValueChanged, m_adapter, &A::setSAFFTSize, kQueuedUnique);
    connect(view, &V::esTimeAvgValueChanged, m_adapter, &A::setSATimeAveraging, kQueuedUnique);
    connect(view, &V::esSubCarrierAvgValueChanged, m_adapter, &A::setSASubCarrierAveraging, kQueuedUnique);

    connect(view, &V::sendFilterCommand, m_agent, &CInterferenceToolboxViewAgent::sendCommand, Qt::UniqueConnection);
    connect(view, &V::esAnswerGivenUp, m_agent, &CInterferenceToolboxViewAgent::giveUpAnswer,
            Qt::UniqueConnection);
    // Read while wiring: a view wired with the option off has no recording connections, and a
    // later change of the option does not add them.
    if (CTheme::showItkRecordOption()) {
        connect(view, &V::esRecordingToggled, m_agent, &CInterferenceToolboxViewAgent::onRecordingToggled,
                Qt::UniqueConnection);
        connect(m_agent, &CInterferenceToolboxViewAgent::esUpdateRecordFileName, view, &V::onUpdateRecordingFileName,
                Qt::UniqueConnection);
        connect(m_agent, &CInterferenceToolboxViewAgent::esRecordingError, view, &V::onRecordingError,
                Qt::UniqueConnection);
    }
    if (m_config)
        connect(m_config.data(), &CConfig::subWindowStateChanged, view, &V::setSubWindowState);

    // Plots are fed from the bounded queue rather than from the adapter's own spectrum signal,
    // which would bypass the skipping of old spectra.
    connect(m_spectrumQueue, &InterferenceSpectrumQueue::spectrumReady, view, &V::updatePlot, Qt::UniqueConnection);
    connect(m_adapter, &A::onFilterData, view, &V::updateFilterStatus, Qt::QueuedConnection);
    connect(m_adapter, &A::onProgFiltBankData, view, &V::updateProgFiltBankData, Qt::QueuedConnection);
    connect(m_adapter, &A::esUpdateFilterStatus, view, &V::onFilterStatus, Qt::QueuedConnection);
    connect(m_adapter, &A::esSupportedSystems, view, &V::onSupportedSystemsInfo, Qt::QueuedConnection);
    connect(m_adapter, &A::esSACommandsSent, view, &V::onSACommandsSent, Qt::QueuedConnection);
    connect(m_adapter, &A::esDetailFilterData, view, &V::onDetailedFilterData, Qt::QueuedConnection);
    connect(m_adapter, &A::esDigitalPaths, view, &V::onDigitalPaths, Qt::QueuedConnection);
    connect(m_adapter, &A::esSAFFTSizeChange, view, &V::onSAFFTSizeChange, Qt::QueuedConnection);
    connect(m_adapter, &A::esSASubCarrierAveragingChange, view, &V::onSASubCarrierAveragingChange,
            Qt::QueuedConnection);
    connect(m_adapter, &A::esSATimeAveragingChange, view, &V::onSATimeAveragingChange, Qt::QueuedConnection);
    connect(m_adapter, &A::esSAUpdateIntervalChange, view, &V::onSAUpdateIntervalChange, Qt::QueuedConnection);
    connect(m_adapter, &A::esHdrStatusData, view, &V::onHdrStatusData, Qt::QueuedConnection);
    connect(m_adapter, &A::esHdrModeRefused, view, &V::onHdrModeRefused, Qt::QueuedConnection);
    connect(m_adapter, &A::esHdrModeAccepted, view, &V::onHdrModeAccepted, Qt::QueuedConnection);
    connect(m_adapter, &A::esSpectralAnalysisRefused, view, &V::onCommandRefused, Qt::QueuedConnection);
    connect(m_adapter, &A::esSpectralAnalysisAccepted, view, &V::onSettingsAccepted, Qt::QueuedConnection);
    // One connection for all views: the title bar is coloured once per report.
    connect(m_adapter, &A::esUpdateBannerColor, this, &CInterferenceToolboxWidget::updateBannerColor, kQueuedUnique);
}

// Every band has a view, and each view waits for the answers to the filter
// commands it sent; the receiver answers in order, so the answer is the one
// of the view whose command is the oldest still waiting.
InterferenceFullView* CInterferenceToolboxWidget::viewAwaitingAnswer(int commandId) const
{
    InterferenceFullView* owner = nullptr;
    quint64 oldest = 0;
    for (int i = 0; m_tabWidget && i < m_tabWidget->count(); ++i) {
        InterferenceFullView* view = fullViewOfTab(i);
        // Zero means that the view waits for no such answer. The other numbers are compared
        // between views, so they must come from one common sequence. With 0, 7 and 5 in three
        // tabs, the second is taken first and then replaced by the third, which owns the answer.
        const quint64 order = view ? view->oldestAwaitedAnswer(commandId) : 0;
        if (order != 0 && (oldest == 0 || order < oldest)) {
            oldest = order;
            owner = view;
        }
    }
    return owner;
}

void CInterferenceToolboxWidget::onProgFiltConfigAnswer(QString answer)
{
    // An answer for which no view is waiting is dropped without a message.
    if (InterferenceFullView* view = viewAwaitingAnswer(CInterferenceToolboxViewAgent::kProgFiltConfigId))
        emit view->esFilterErrorMessage(answer);
}

void CInterferenceToolboxWidget::onBandPassConfigAnswer(QString answer)
{
    if (InterferenceFullView* view = viewAwaitingAnswer(CInterferenceToolboxViewAgent::kBandPassConfigId))
        emit view->esBandpassFilterErrorMessage(answer);
}

void CInterferenceToolboxWidget::updateLVInterferenceData()
{
    if (!m_agent || !m_adapter || !m_pagesBuilt)
        return;
    const BandInterferenceStatus status = m_adapter->interferenceStatus();
    // The band change travels to the adapter through a queue, so a status can still belong to the
    // band just left. It is dropped, as is one without detections or with a frequency outside its
    // band, and the earlier colours stay.
    if (status.detections.isEmpty() || status.band != m_currentBand
        || !CGPSDataHelper::frequenciesOfBand(status.band).contains(status.frequencyType))
        return;
    m_tabWidget->updateBandData(status);
    updateFooterColor(status.color);
}

void CInterferenceToolboxWidget::updateBannerColor()
{
    if (!m_agent || !m_adapter || !m_pagesBuilt)
        return;
    const BandInterferenceStatus status = m_adapter->interferenceStatus();
    if (status.detections.isEmpty())
        return;
    const QColor c = status.color;
    // The plain tile background stands for no special state and is replaced by the full-view
    // title's own background; other colours are used as they come. Each member is set before its
    // notice is sent, so a listener that calls the matching getter reads the new value.
    m_titleBackgroundColor = c == CTheme::tileBackground() ? CTheme::itkFullviewTitleBackground() : c;
    emit m_notices->updateBackgroundColor(m_titleBackgroundColor);
    // The yellow state takes black text and the black icon; every other colour takes white text
    // and the normal icon.
    const bool yellow = c == kFilteredYellow;
    m_titleTextColor = yellow ? QColor(0, 0, 0) : QColor(255, 255, 255);
    emit m_notices->updateTitleTextColor(m_titleTextColor);
    m_titleIcon = QPixmap(QString::fromLatin1(yellow ? kLargeBlackIcon : kFullIcon));
    emit m_notices->setTitleIcon(m_titleIcon);
}

void CInterferenceToolboxWidget::updateFooterColor(QColor color)
{
    // Yellow with black text is the fallback for every colour that is neither the tile background
    // nor kDetectedRed. The tile background gives the green footer and kDetectedRed the red one,
    // both with white text.
    QColor background = CTheme::footerBackgroundYellow();
    QColor text(0, 0, 0);
    const char* icon = kLargeBlackIcon;
    if (color == CTheme::tileBackground() || color == kDetectedRed) {
        background = color == kDetectedRed ? CTheme::footerBackgroundRed() : CTheme::footerBackgroundGreen();
        text = QColor(255, 255, 255);
        icon = kLargeIcon;
    }
    m_footer->setBackgroundColor(background);
    m_footer->setTextColor(text);
    m_footer->setIcon(QPixmap(QString::fromLatin1(icon)));
}

void CInterferenceToolboxWidget::onTabChanged(int band)
{
    // The number is taken as a band value, not as a tab index; the view below is found through
    // currentIndex() instead.
    m_currentBand = CGPSDataHelper::eGNSSFrequencyBand(band);
    if (m_adapter)
        emit esBandChanged(m_currentBand);
    if (m_tileSize != eLargeTile && m_tileSize != eFullViewTile)
        return;
    if (InterferenceFullView* view = fullViewOfTab(m_tabWidget->currentIndex())) {
        view->refreshView();
        // Recording belongs to the agent and not to a band's view, so the view coming into sight
        // is told whether one is running and under which file name.
        if (m_agent)
            view->updateRecordButtonState(m_agent->isRecording(), m_agent->recordFileName());
        view->show();
    }
}

// The wideband source comes back after a wait without holding the GUI
// thread: a single-shot timer in the view's context never fires once the
// view (and with it the tile) is gone.
void CInterferenceToolboxWidget::reLoadTabToDefaultState(int)
{
    if (m_tileSize != eLargeTile && m_tileSize != eFullViewTile)
        return;
    InterferenceFullView* view = fullViewOfTab(m_tabWidget->currentIndex());
    if (!view)
        return;
    view->resetConstellationButtonsBackground();
    view->setViewInitialised(false);
    view->refreshView();
    QPointer<InterferenceFullView> guard(view);
    // The wait is read at the click, so a later setReloadWait affects only later clicks.
    QTimer::singleShot(m_reloadWaitMs, view, [guard] {
        if (guard)
            guard->onResetRefreshWideBand();
    });
}

void CInterferenceToolboxWidget::forwardMouseEvent(QMouseEvent* event)
{
    // sendEvent delivers at once and does not take ownership of the event, whose local position
    // stays in this tile's coordinates. The placeholder is a plain pointer owned elsewhere, so it
    // has to be replaced or cleared through setDragPlaceholder before it is destroyed.
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CInterferenceToolboxWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CInterferenceToolboxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CInterferenceToolboxWidget::mouseMoveEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}
