/*
 * Runs the heading status tile: it requests receiver logs, passes what they report to the view for
 * the current size and colours the footer or title to match. setConfiguration comes first, since
 * it creates the agent and takes m_info from it. From then on the agent's UpdateData signal drives
 * the slot of the same name, which reads m_info and updates the view from the factory. changeSize
 * swaps that view and calls UpdateData itself once there has been a report. Mouse events go to
 * m_dragPlaceholder when there is one.
 */
#include "CHedraStatusWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CFooter.h"
#include "CHedraStatusViewAgent.h"
#include "CHedraStatusViews.h"
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "ScreenDpi.h"

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerHedraResources()
{
    Q_INIT_RESOURCE(hedra);
}

void initHedraResources()
{
    // A function-level static is initialised once, so repeated calls register the resources a
    // single time. The comma operator runs the registration and yields true as the value.
    static const bool registered = (registerHedraResources(), true);
    Q_UNUSED(registered)
}

namespace {

const CWidgetRegistration<CHedraStatusWidget> s_registration("CHedraStatusWidget");

const char kIcon[] = ":/new/prefix1/images/Hedra.png";
const char kBlackIcon[] = ":/new/prefix1/images/HedraBlack.png";
constexpr int kHoldLog = 1;
constexpr double kNoOffset = 0.0;
constexpr double kNoPeriod = 0.0;
constexpr int kFooterHeightPx = 30;
constexpr int kOneCellFooterHeightPx = 20;

struct LogRow
{
    quint16 id;
    TriggerType trigger;
    // The rows with the eOnTime trigger give a period in seconds; the others hold kNoPeriod.
    double period;
};

// The tile's logs, in request (and release) order.
const LogRow kLogs[] = {
    {CHedraStatusViewAgent::kBestSatsId, eOnTime, CHedraStatusWidget::kLogPeriodSeconds},
    {CHedraStatusViewAgent::kBestPosId, eOnTime, CHedraStatusWidget::kLogPeriodSeconds},
    {CHedraStatusViewAgent::kHeading2Id, eOnChanged, kNoPeriod},
    {CHedraStatusViewAgent::kInterfaceModeId, eOnChanged, kNoPeriod},
    {CHedraStatusViewAgent::kAveposId, eOnce, kNoPeriod},
    {CHedraStatusViewAgent::kPortStatsId, eOnTime, CHedraStatusWidget::kLogPeriodSeconds},
    {CHedraStatusViewAgent::kDualAntennaHedraId, eOnce, kNoPeriod},
    {CHedraStatusViewAgent::kDualCardConfigId, eOnce, kNoPeriod},
    {CHedraStatusViewAgent::kRxConfigId, eOnChanged, kNoPeriod},
};

} // namespace

CHedraStatusWidget::CHedraStatusWidget(QWidget* parent)
    : QWidget(parent)
    , m_lastFooterColour(HedraStatusColour::notConfigured())
{
    m_notices = new CWidgetNotices(this);
    // The resources have to be registered before titleIcon below loads a pixmap from them.
    initHedraResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHedraStatusWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(407, 340);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout();
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    m_footerLayout = new QHBoxLayout();
    m_footerLayout->setObjectName(QStringLiteral("footerLayout"));
    m_verticalLayout->addLayout(m_contentLayout, 1);
    m_verticalLayout->addLayout(m_footerLayout);

    m_factory = new CHedraStatusWidgetFactory(this);
    m_footer = new CFooter(this, eOneCellTile);
    m_scale = screenScale();
    m_footer->setText(tr("HEDRA STATUS"));
    m_footer->setTextColor(Qt::black);
    m_footer->setBackgroundColor(m_lastFooterColour);
    m_footer->setMinimumHeight(int(m_scale * kFooterHeightPx));
    m_footer->setIcon(titleIcon());
    m_footerLayout->addWidget(m_footer);
}

CHedraStatusWidget::~CHedraStatusWidget()
{
    delete m_agent;
    // The views may be shown in the content layout: the factory deletes them first.
    delete m_factory;
}

// False while m_info is null, so the title then gets the normal icon and white text.
bool CHedraStatusWidget::isNotConfiguredColour() const
{
    return m_info && m_info->fullViewData().statusColor == HedraStatusColour::notConfigured();
}

QPixmap CHedraStatusWidget::titleIcon()
{
    return QPixmap(QString::fromLatin1(isNotConfiguredColour() ? kBlackIcon : kIcon));
}

QColor CHedraStatusWidget::titleBackgroundColor()
{
    return m_info ? m_info->fullViewData().statusColor : CTheme::tileBackground();
}

QColor CHedraStatusWidget::titleTextColor()
{
    return isNotConfiguredColour() ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QList<quint16> CHedraStatusWidget::requiredLogs()
{
    QList<quint16> ids;
    for (const LogRow& log : kLogs)
        ids << log.id;
    return ids;
}

void CHedraStatusWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    // Deleting the old agent also ends its signal connection, so configuring a second time does
    // not make UpdateData run twice per report. m_info came from that agent and is fetched anew
    // below.
    delete m_agent;
    m_agent = new CHedraStatusViewAgent();
    m_agent->setBrokerage(config->brokerage());
    m_info = m_agent->statusInfo();
    // What the receiver supports is put into m_info before the signal is connected, so the first
    // UpdateData already sees it.
    if (CReceiverProperties* receiver = config->receiverProperties()) {
        m_info->setBaselineAvailable(receiver->supportsHedraRelativePosition());
        m_info->setHeadingSupported(receiver->isHedraSupported());
        m_info->setDualCardSystem(receiver->isDualCardSystem());
    }
    connect(m_agent, &CHedraStatusViewAgent::UpdateData, this, &CHedraStatusWidget::UpdateData);
}

void CHedraStatusWidget::requestLogs()
{
    // qobject_cast returns null for a null agent, so without one the call does nothing.
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->requestLog(log.id, eBinaryMessage, log.trigger, log.period, kNoOffset, kHoldLog, thisPort30());
}

void CHedraStatusWidget::cancelLogs()
{
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRow& log : kLogs)
        agent->cancelLog(log.id, eBinaryMessage, thisPort30());
}

void CHedraStatusWidget::UpdateData()
{
    if (!m_factory)
        return;
    // Set before the checks below, so a report that arrives while the current size has no view is
    // still shown by a later changeSize.
    m_reportsShown = true;
    if (m_info && m_config && m_config->receiverProperties())
        m_config->receiverProperties()->setHedraStatusAvailable(m_info->tileData().configured);
    QWidget* view = m_factory->view(m_tileSize);
    if (!view || !m_info)
        return;
    if (m_tileSize == eOneCellTile || m_tileSize == eSmallTile || m_tileSize == eMediumTile) {
        const CHedraStatusTileData data = m_info->tileData();
        // Yellow with black text and icon is the default for states other than the two tested
        // below. Text and icon follow from the background, so comparing the background alone
        // decides whether the footer needs an update.
        QColor background = CTheme::footerBackgroundYellow();
        QColor text = Qt::black;
        const char* icon = kBlackIcon;
        if (data.statusColor == CTheme::tileBackground()) {
            background = CTheme::footerBackgroundGreen();
            text = Qt::white;
            icon = kIcon;
        } else if (data.statusColor == HedraStatusColour::error()) {
            background = CTheme::footerBackgroundRed();
            text = Qt::white;
            icon = kIcon;
        }
        if (background != m_lastFooterColour) {
            m_lastFooterColour = background;
            m_footer->setBackgroundColor(background);
            m_footer->setTextColor(text);
            m_footer->setIcon(QPixmap(QString::fromLatin1(icon)));
        }
        // The cast finds the interface through Q_INTERFACES in the view's class; without that
        // macro it would return null and the view would not be updated.
        if (auto* sizeView = qobject_cast<IAbstractHedraStatusTileWidget*>(view))
            sizeView->updateView(data);
    } else if (m_tileSize == eFullViewTile) {
        const CHedraStatusFullViewData data = m_info->fullViewData();
        // changeSize leaves the footer hidden in the full view, so the colours and the icon go out
        // as signals through m_notices instead.
        emit m_notices->updateBackgroundColor(data.statusColor);
        const bool notConfigured = data.statusColor == HedraStatusColour::notConfigured();
        const QColor text = notConfigured ? QColor(0, 0, 0) : QColor(255, 255, 255);
        emit m_notices->updateTitleTextColor(text);
        emit m_notices->updateStatusTextColor(text);
        emit m_notices->setTitleIcon(QPixmap(QString::fromLatin1(notConfigured ? kBlackIcon : kIcon)));
        if (auto* fullView = qobject_cast<IAbstractHedraStatusFullViewWidget*>(view))
            fullView->updateView(data);
    }
}

void CHedraStatusWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    setTileSize(size);
    // The minimum is set before resize, which Qt bounds by it. Resetting it to 0 lets a tile
    // shrink again after the full view.
    if (size == eFullViewTile)
        setMinimumSize(kFullViewMinimumWidthPx, kFullViewMinimumHeightPx);
    else
        setMinimumSize(0, 0);
    resize(pixels);
    m_footer->hide();
    m_footer->setText(tr("HEDRA STATUS"));
    if (size == eOneCellTile || size == eSmallTile || size == eMediumTile) {
        m_footer->show();
        m_footer->setTileSize(size);
        m_footer->setMinimumHeight(int(m_scale * (size == eOneCellTile ? kOneCellFooterHeightPx : kFooterHeightPx)));
        // The footer elides its text to its label's width: lay both out first.
        m_verticalLayout->activate();
        if (m_footer->layout())
            m_footer->layout()->activate();
        m_footer->setText(tr("HEDRA STATUS"));
    }
    // takeAt hands over the layout item, not the widget in it, so deleting the item leaves the
    // view alive for the factory. The old view stays a child of the tile and would remain visible
    // without the hide.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->hide();
        delete item;
    }
    // addWidget makes the view a child of this tile. show is needed because an earlier swap may
    // have hidden it; for a size without a view the content area stays empty.
    if (QWidget* view = m_factory->view(size)) {
        m_contentLayout->addWidget(view);
        view->show();
    }
    // The new size's view shows what the receiver has reported: HEADING2
    // comes again only when it changes, a paused playback sends nothing.
    if (m_reportsShown)
        UpdateData();
}

void CHedraStatusWidget::forwardMouseEvent(QMouseEvent* event)
{
    // Without a placeholder, ignore lets Qt offer the event to the parent widget.
    if (m_dragPlaceholder)
        QCoreApplication::sendEvent(m_dragPlaceholder, event);
    else
        event->ignore();
}

void CHedraStatusWidget::mousePressEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CHedraStatusWidget::mouseReleaseEvent(QMouseEvent* event)
{
    forwardMouseEvent(event);
}

void CHedraStatusWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Unless mouse tracking is on, Qt sends move events only while a button is held.
    forwardMouseEvent(event);
}
