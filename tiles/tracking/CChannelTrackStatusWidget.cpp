/*
 * Runs a tile that shows the tracked channels of one satellite system, as a counter in the
 * one-cell size and as tabbed pages in the medium and full-view sizes. The agent made by
 * setConfiguration() signals each update; UpdateData() then sets the axis ranges, fills the pages
 * and colours the tile by whether the used figure is zero. changeSize() chooses the scene and
 * moves one shared container with tabs, footer and waiting label into it. The system has to be set
 * before the configuration, because that is when the agent is given it.
 */
#include "CChannelTrackStatusWidget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QTabBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

#include "CChannelTrackStatusScenes.h"
#include "CChannelTrackStatusViewAgent.h"
#include "CChannelTrackViewTabWidget.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CGPSDataHelper.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TrackingSystems.h"

namespace {
const CWidgetRegistration<CChannelTrackStatusWidget> s_registration("CChannelTrackStatusWidget");

const QColor kTileErrorRed(228, 28, 69);
constexpr int kLogHold = 1;
constexpr double kLogOffset = 0.0;
constexpr int kFooterHeightPx = 35;
constexpr double kTileSecondsPerHour = 3600.0;
constexpr unsigned kLockTimeStepSeconds = 1000;
// Fits a 32-bit unsigned number with room for the step added in updateRanges(): 4000000000 is
// rounded up to 4000001000, still below 4294967296.
constexpr double kLargestLockTimeSeconds = 4.0e9;
constexpr double kDopplerHalfWidthStepKHz = 3.0;
constexpr double kRangeStart = 3.0;
constexpr double kTileHzPerKHz = 1000.0;
constexpr double kLongPseudorangeMaximum = 50.0;   // thousands of km
constexpr double kPseudorangeMaximum = 30.0;
constexpr double kPseudorangeMinimum = 10.0;
const QString kTabColour = QStringLiteral("#D3D3D3");
const QString kSelectedTabColour = QStringLiteral("#9BBDEF");
constexpr int kWaitingFontPx = 13;
constexpr int kTabTextPaddingPx = 16;

// Systems whose satellites are further away: SBAS, BeiDou, QZSS and NavIC.
bool hasLongPseudoranges(int system)
{
    return system == CGPSDataHelper::eSBASSystem || system == CGPSDataHelper::eBeiDouSystem
           || system == CGPSDataHelper::eQZSSSystem || system == CGPSDataHelper::eNavICSystem;
}

// Gives up to six significant digits and always a decimal point, whatever the locale, as style
// sheets need: 37.5 becomes "37.5" and 25.0 becomes "25".
QString general(double value)
{
    return QString::number(value, 'g', 6);
}
} // namespace

CChannelTrackStatusWidget::CChannelTrackStatusWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackground(CTheme::tileBackground())
    , m_stateColor(CTheme::tileBackground())
    , m_scale(screenScale())
{
    m_notices = new CWidgetNotices(this);
    initTrackingResources();
    m_fullViewTabWidth = int(150 * m_scale);

    setObjectName(QStringLiteral("CChannelTrackStatusWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    // No margins or spacing, so the view covers the whole tile.
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_graphicsView = new CChannelTrackStatusGraphicsView(this);
    m_graphicsView->setObjectName(QStringLiteral("graphicsView"));
    m_verticalLayout->addWidget(m_graphicsView);

    // Has no parent, since a proxy takes only a top-level widget. Until changeSize() first makes
    // the proxy, this object has to delete the container itself.
    m_container = new QWidget();
    m_container->setAutoFillBackground(true);
    m_container->setAttribute(Qt::WA_TranslucentBackground);
    m_tabWidget = new CChannelTrackViewTabWidget(m_container);
    m_footer = new CFooter(m_container, eMediumTile);
    m_footer->setText(QStringLiteral("GPS"));
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());

    m_waitingLabel = new QLabel(m_container);
    m_waitingLabel->setAlignment(Qt::AlignCenter);
    m_waitingLabel->setWordWrap(true);
    QFont waitingFont(defaultFontFamily());
    // A pixel size has to be above zero, however small the scale.
    waitingFont.setPixelSize(std::max(1, int(kWaitingFontPx * m_scale)));
    m_waitingLabel->setFont(waitingFont);
    // The label lies over the tab pages; mouse events on it go to what is beneath.
    m_waitingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    setWindowFlags(Qt::SubWindow);
}

CChannelTrackStatusWidget::~CChannelTrackStatusWidget()
{
    // Tabs and footer go before the container, their parent, which would otherwise delete them
    // first and leave these pointers dangling. The proxy has to go in this body too: the graphics
    // view is a child and is destroyed only afterwards, and its scenes would delete a proxy still
    // in them.
    delete m_tabWidget;
    delete m_footer;
    if (m_proxyWidget)
        delete m_proxyWidget;   // deletes the container it carries
    else
        delete m_container;
    delete m_agent;
}

// A system without a row in the table gives an empty title.
QString CChannelTrackStatusWidget::titleText()
{
    const TrackingSystemTexts* row = trackingSystemTexts(m_satelliteSystem);
    return row ? QString::fromLatin1(row->title) : QString();
}

QPixmap CChannelTrackStatusWidget::titleIcon()
{
    return QPixmap(trackingSystemIconPath(m_satelliteSystem));
}

// Translated on each call, so the name follows the language in use; a system without a row gives a
// single space.
QString CChannelTrackStatusWidget::tileName()
{
    const TrackingSystemTexts* row = trackingSystemTexts(m_satelliteSystem);
    return row ? tr(row->tileName) : QStringLiteral(" ");
}

QList<quint16> CChannelTrackStatusWidget::requiredLogs()
{
    return {CChannelTrackStatusViewAgent::kTrackStatId, CChannelTrackStatusViewAgent::kBestPosId};
}

// Does nothing before setConfiguration() has made the agent, because qobject_cast turns a null
// pointer into null.
void CChannelTrackStatusWidget::requestLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (quint16 id : requiredLogs())
        agent->requestLog(id, eBinaryMessage, eOnTime, kLogPeriodSeconds, kLogOffset, kLogHold, thisPort30());
}

void CChannelTrackStatusWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    // Uses the same list, format and port as requestLogs(), so a log added to requiredLogs() is
    // both requested and cancelled.
    for (quint16 id : requiredLogs())
        agent->cancelLog(id, eBinaryMessage, thisPort30());
}

// A null configuration leaves the present agent in place. Any other replaces it, and the new agent
// starts without channels and with zero counts.
void CChannelTrackStatusWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    // Deleting the old agent also ends its connection, so one agent at a time drives UpdateData().
    delete m_agent;
    m_agent = new CChannelTrackStatusViewAgent();
    connect(m_agent, &CChannelTrackStatusViewAgent::UpdateData, this, &CChannelTrackStatusWidget::UpdateData);
    m_agent->setBrokerage(config->brokerage());
    m_agent->setSatelliteSystem(m_satelliteSystem);
}

// Renames the scenes, footer and waiting text and chooses the pseudorange axis, 10 to 50 for the
// more distant systems and 10 to 30 for the others. The pages receive the axis with the next
// UpdateData() that has something new to show.
void CChannelTrackStatusWidget::setSatelliteSystem(int system)
{
    m_satelliteSystem = system;
    if (CChannelTrackStatusGraphicsSceneFactory* factory = m_graphicsView->sceneFactory())
        factory->setSatelliteSystem(system);
    m_ranges.pseudorangeMinimum = kPseudorangeMinimum;
    m_ranges.pseudorangeMaximum = hasLongPseudoranges(system) ? kLongPseudorangeMaximum : kPseudorangeMaximum;
    m_footer->setIcon(QPixmap(trackingSystemIconPath(system)));
    m_footer->setText(CGPSDataHelper::satelliteSystemName(system));
    m_waitingLabel->setText(tr("Waiting for %1 tracking data").arg(CGPSDataHelper::satelliteSystemName(system)));
}

QVariantMap CChannelTrackStatusWidget::keptState()
{
    return CKeptTab().state(m_tabWidget);
}

void CChannelTrackStatusWidget::restoreKeptState(const QVariantMap& state)
{
    // The tabs are there from the start and every size shows the same ones.
    CKeptTab kept;
    kept.restore(state);
    kept.applyTo(m_tabWidget);
}

void CChannelTrackStatusWidget::placeWaitingLabel()
{
    // Until the first channels of the system arrive the pages are empty: the
    // label fills the page area below the tabs and says so.
    if (m_tabWidget->isInitialised() || (m_tileSize != eMediumTile && m_tileSize != eFullViewTile)) {
        m_waitingLabel->hide();
        return;
    }
    const int tabsHeight = m_tabWidget->tabBar()->sizeHint().height();
    // Only the top edge moves: a tab widget of 400 by 265 with tabs 25 high leaves the label 400
    // by 240, starting at y 25.
    const QRect pages = m_tabWidget->geometry().adjusted(0, tabsHeight, 0, 0);
    m_waitingLabel->setGeometry(pages);
    QPalette palette = m_waitingLabel->palette();
    // Grey can be read on the white full view, white on the coloured medium tile.
    palette.setColor(QPalette::WindowText, m_tileSize == eFullViewTile ? QColor(Qt::darkGray) : QColor(Qt::white));
    m_waitingLabel->setPalette(palette);
    m_waitingLabel->show();
    // The tab widget is a sibling in the same container and would cover the label if it were above
    // it.
    m_waitingLabel->raise();
}

// Works in two stages. The counts go to the scene on every update, which is all that the one-cell
// tile needs; ranges, pages, colours and status follow only in the two tabbed sizes, and only if
// there are channels and something has changed.
void CChannelTrackStatusWidget::UpdateData()
{
    if (!m_agent)
        return;
    // Runs inside the agent's lock (a direct emission): reads without locking.
    const ChannelInfoMap channels = m_agent->channelInfoMap();
    const quint8 tracked = m_agent->trackedSatelliteCount();
    const quint8 used = m_agent->usedSatelliteCountOrFlag();
    if (m_sceneInterface)
        m_sceneInterface->setTrackingCount(used, tracked);
    if (channels.isEmpty() || (m_tileSize != eMediumTile && m_tileSize != eFullViewTile))
        return;
    // Every BESTPOS brings an update too, with the channels of the last
    // TRACKSTAT: the views already show them unless the counts, the tab or
    // the layout changed since.
    const int tab = m_tabWidget->currentIndex();
    // isSharedWith() compares the maps' storage and not their entries, so the test costs next to
    // nothing. It works because m_shownChannels keeps a copy: the agent's next TRACKSTAT then has
    // to fill new storage, even if the values come out equal.
    if (channels.isSharedWith(m_shownChannels) && used == m_shownUsed && tracked == m_shownTracked
        && tab == m_shownTab)
        return;
    m_shownChannels = channels;
    m_shownUsed = used;
    m_shownTracked = tracked;
    m_shownTab = tab;
    updateRanges(channels);
    m_tabWidget->setRanges(m_ranges);
    m_tabWidget->updateViews(channels, used, tracked);
    // isVisibleTo() asks whether the label would show together with its container, so it is found
    // and hidden even while the container itself is not on screen.
    if (m_waitingLabel->isVisibleTo(m_container))
        m_waitingLabel->hide();
    updateTileColors(used);
    if (m_tileSize == eFullViewTile)
        updateSatelliteCount();
}

// Fits the Doppler and lock time axes to the largest values among the channels; the pseudorange
// axis is left as setSatelliteSystem() chose it.
void CChannelTrackStatusWidget::updateRanges(const ChannelInfoMap& channels)
{
    double maxDoppler = kRangeStart;
    double maxLockTime = kRangeStart;
    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        // The axis is symmetric: a channel moving away widens it as one coming closer does.
        const double doppler = std::fabs(double(it->doppler));
        if (doppler > maxDoppler)
            maxDoppler = doppler;
        if (double(it->lockTime) > maxLockTime)
            maxLockTime = double(it->lockTime);
    }
    const double kiloHertz = maxDoppler / kTileHzPerKHz;
    // Rounds up to a multiple of 3 kHz with 3 as the least: 4500 Hz is 4.5 kHz, 4.5 / 3 rounds up
    // to 2, and the axis runs from -6 to 6. Exactly 3000 Hz stays at 3. The coarse steps keep the
    // scale from shifting with every small change.
    const double halfWidth = kiloHertz < kDopplerHalfWidthStepKHz
                                 ? kDopplerHalfWidthStepKHz
                                 : kDopplerHalfWidthStepKHz * std::ceil(kiloHertz / kDopplerHalfWidthStepKHz);
    m_ranges.dopplerMinimum = float(-halfWidth);
    m_ranges.dopplerMaximum = float(halfWidth);

    m_ranges.lockTimeMinimum = 0.0f;
    // Limited before the conversion, so that a corrupt lock time cannot overflow it.
    const double roundedSeconds = std::min(std::round(maxLockTime), kLargestLockTimeSeconds);
    const unsigned seconds = unsigned(roundedSeconds);
    // The next full thousand above the value, even when the value is itself a full thousand: 3600
    // s gives 4000 and 2000 s gives 3000. The longest bar thus stays below the end of the axis,
    // which is then given in hours, 4000 s being about 1.11.
    const unsigned ceiling = (seconds / kLockTimeStepSeconds + 1) * kLockTimeStepSeconds;
    m_ranges.lockTimeMaximum = float(ceiling) / float(kTileSecondsPerHour);
}

void CChannelTrackStatusWidget::updateTileColors(quint8 used)
{
    m_stateColor = used != 0 ? CTheme::tileBackground() : kTileErrorRed;
    // Each of these repaints the whole scene or restyles every page: only on a change.
    if (m_stateColor == m_appliedStateColor && m_tileSize == m_appliedStateSize)
        return;
    applyStateColours();
}

// Applies m_stateColor without asking whether it changed. updateTileColors() comes here after its
// check, changeSize() directly, because a new size needs its colours even when the state is the
// same.
void CChannelTrackStatusWidget::applyStateColours()
{
    // Colour and size are recorded together, since the same colour is applied differently in the
    // two tabbed sizes.
    m_appliedStateColor = m_stateColor;
    m_appliedStateSize = m_tileSize;
    m_footer->setBackgroundColor(m_stateColor == kTileErrorRed ? CTheme::footerBackgroundRed()
                                                              : CTheme::footerBackgroundGreen());
    if (m_tileSize == eMediumTile) {
        if (m_currentScene)
            m_currentScene->setBackgroundBrush(m_stateColor);
        // Every page, not only the current one: a page the user switches to
        // would otherwise show its white labels on the default background
        // until the next update, or for good once the data stops.
        for (int i = 0; i < m_tabWidget->count(); ++i) {
            QWidget* page = m_tabWidget->widget(i);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, m_stateColor);
            page->setPalette(palette);
        }
    } else if (m_currentScene) {
        // The full view's stage stays white; its state colour goes out through m_notices in
        // updateSatelliteCount().
        m_currentScene->setBackgroundBrush(QColor(Qt::white));
    }
}

// Reads the agent without a null check, because its one caller, UpdateData(), has already made it.
// With 8 used of 12 tracked the text is "Satellites 8/12".
void CChannelTrackStatusWidget::updateSatelliteCount()
{
    const quint8 used = m_agent->usedSatelliteCountOrFlag();
    m_statusText = QStringLiteral("Satellites %1/%2").arg(used).arg(m_agent->trackedSatelliteCount());
    emit m_notices->updateStatus(m_statusText);
    emit m_notices->updateBackgroundColor(used != 0 ? CTheme::tileBackground() : kTileErrorRed);
}

int CChannelTrackStatusWidget::fullViewTabWidth(double wanted, double fontPoints) const
{
    // Each tab as wide as its longest text ("Carrier/Noise Ratio") needs in
    // the tabs' bold font, and all five within the window: a wider tab would
    // push the last ones behind scroll arrows, a narrower one cut its text.
    QFont font = m_tabWidget->font();
    font.setBold(true);
    font.setPointSizeF(std::max(1.0, fontPoints));
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < m_tabWidget->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_tabWidget->tabText(i)));
    const int tabs = std::max(1, m_tabWidget->count());
    // One pixel less than an equal share of the window: five tabs in 1000 pixels may each take
    // 199.
    const int fitting = std::max(1, width() / tabs - 1);
    // The limit of the window wins over the text. With 150 wanted and a widest text of 140, the
    // text needs 156; a limit of 199 allows that, while a 600 pixel window cuts it to 119.
    return std::min(std::max(int(wanted), widest + kTabTextPaddingPx), fitting);
}

void CChannelTrackStatusWidget::setFullViewTabStyle(const QString& height, const QString& width,
                                                    const QString& fontPoints)
{
    // The last rule also reaches the widgets inside the tab widget. A style sheet outranks a
    // palette, so the state colour that applyStateColours() put into the page palettes for the
    // medium size does not carry over into the full view.
    m_tabWidget->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: 0; } QTabBar::tab{margin-left: 0.5px;height: ") + height
        + QStringLiteral("px;width: ") + width
        + QStringLiteral("px;alignment: center;border-bottom:1px; background-color: ") + kTabColour
        + QStringLiteral(";font: bold ") + fontPoints
        + QStringLiteral("pt;}QTabBar::tab:selected { background-color: ") + kSelectedTabColour
        + QStringLiteral("; } QTabBar::tab:first { margin-left: 0px; } QWidget { background: ")
        + QColor(Qt::white).name() + QStringLiteral("; } "));
}

// Switches the tile to another size. Size and minimum come first, then the scene, then the
// container and tab style, and last the colours and data, which depend on all of these.
void CChannelTrackStatusWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    CChannelTrackStatusGraphicsSceneFactory* factory = m_graphicsView->sceneFactory();
    if (!factory)
        return;
    const bool fullView = size == eFullViewTile;
    // The full view opens at its own fixed size and ignores the pixels passed in.
    const QSize pixelSize = fullView ? QSize(kFullViewWidthPx, kFullViewHeightPx) : pixels;
    // Set before the resize, which cannot go below the minimum: on leaving the full view, its old
    // minimum would keep the tile too large.
    setMinimumSize(fullView ? QSize(kFullViewMinimumWidthPx, kFullViewMinimumHeightPx) : QSize(0, 0));
    // Also set before the resize, because resizeEvent() decides by it whether to lay out the full
    // view.
    m_tileSize = size;
    resize(pixelSize);
    m_container->resize(pixelSize);

    QGraphicsScene* scene = factory->scene(size);
    m_currentScene = scene;
    // No tab has the index -1, so the next UpdateData() sees a difference and fills the pages for
    // the new size even if the channels are the same.
    m_shownTab = -1;
    if (!scene)
        return;

    if (size == eMediumTile || fullView) {
        // Leaves the footer's 35 pixels free: a tile 300 high gives the tabs 265.
        m_tabWidget->resize(pixelSize.width(), pixelSize.height() - kFooterHeightPx);
        m_tabWidget->setTileSize(size);
        // Made once and then reused, since a widget can be in only one proxy. addItem() takes the
        // proxy out of its former scene, so tabs and footer keep their state across sizes.
        if (!m_proxyCreated) {
            m_proxyWidget = new QGraphicsProxyWidget();
            m_proxyWidget->setWidget(m_container);
            m_proxyCreated = true;
        }
        scene->addItem(m_proxyWidget);
    }
    if (size == eMediumTile) {
        m_tabWidget->setStyleSheet(
            QStringLiteral("QTabWidget::pane { border: 0px; } QTabBar::tab { margin-left: 0.5px;height: ")
            + general(m_tabHeight * m_scale) + QStringLiteral("px;width: ")
            + QString::number(int(m_tabWidth * m_scale))
            + QStringLiteral("px;alignment: center;border-bottom:1px ;background-color: ") + kTabColour
            + QStringLiteral(";font:") + QString::number(m_fontPointSize)
            + QStringLiteral("pt } QTabBar::tab:selected { background-color: ") + kSelectedTabColour
            + QStringLiteral("; } QTabBar::tab:first { margin-left: ") + general(m_tabMargin * m_scale)
            + QStringLiteral("px; } QTabBar::tab:last { margin-right: ") + general(m_tabMargin * m_scale)
            + QStringLiteral("px; } "));
        scene->setBackgroundBrush(m_stateColor);
        m_footer->show();
    } else if (fullView) {
        m_proxyWidget->setPos(0, 0);
        setFullViewTabStyle(QStringLiteral("25"), general(fullViewTabWidth(m_fullViewTabWidth, m_fontPointSize)),
                            QString::number(m_fontPointSize));
        m_footer->hide();
        scene->setBackgroundBrush(QColor(Qt::white));
    }

    // Found through the interface id that the scenes declare. The agent's figures are handed over
    // at once, so that a one-cell tile need not wait for the next message to show them.
    m_sceneInterface = qobject_cast<IAbstractChannelTrackViewScene*>(scene);
    if (m_sceneInterface && m_agent)
        m_sceneInterface->setTrackingCount(m_agent->usedSatelliteCountOrFlag(), m_agent->trackedSatelliteCount());

    // Scene rectangle and view get the same size, so one scene unit is one pixel.
    scene->setSceneRect(0, 0, pixelSize.width(), pixelSize.height());
    m_graphicsView->resize(pixelSize);
    m_graphicsView->setScene(scene);
    // The colours follow the state, whether or not data arrives after this.
    if (size == eMediumTile || fullView)
        applyStateColours();
    placeWaitingLabel();
    // The pages show the channels the receiver has reported: a paused
    // playback reports no more.
    if (m_agent && (size == eMediumTile || fullView))
        UpdateData();
}

// Follows the window in the full view only; the other sizes are laid out completely by
// changeSize().
void CChannelTrackStatusWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_tileSize != eFullViewTile)
        return;
    m_tabWidget->resize(size());
    m_container->resize(size());
    if (m_currentScene)
        m_currentScene->setSceneRect(0, 0, width(), height());
    m_graphicsView->resize(size());
    setFullViewTabStyle(general(m_tabHeight * 2 * m_scale),
                        general(fullViewTabWidth(m_fullViewTabWidth * m_scale, m_fontPointSize * m_scale)),
                        general(m_fontPointSize * m_scale));
    placeWaitingLabel();
    // The same channels have to be drawn again for the new window size, so the check in
    // UpdateData() is made to fail.
    m_shownTab = -1;
    if (m_agent) {
        // The pages' own area, below the tabs: the tile's whole height would
        // put the channel rows below the window's edge.
        if (!m_agent->channelInfoMap().isEmpty())
            m_tabWidget->layoutViews(QRect(0, 0, width(), height() - m_tabWidget->tabBar()->sizeHint().height()));
        UpdateData();
    }
}

// Hands the event to the drag placeholder while there is one, at once and with its coordinates
// still relative to this tile. Without a placeholder the event is ignored, so that Qt offers it to
// the parent widget.
void CChannelTrackStatusWidget::passMouseEvent(QMouseEvent* event)
{
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CChannelTrackStatusWidget::mousePressEvent(QMouseEvent* event)
{
    passMouseEvent(event);
}

void CChannelTrackStatusWidget::mouseReleaseEvent(QMouseEvent* event)
{
    passMouseEvent(event);
}

void CChannelTrackStatusWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    passMouseEvent(event);
}

void CChannelTrackStatusWidget::mouseMoveEvent(QMouseEvent* event)
{
    passMouseEvent(event);
}
