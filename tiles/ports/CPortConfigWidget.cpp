/*
 * Hosts the port views in a tile with a footer, showing one view at a time, chosen by
 * changeSize(). setConfiguration() creates the agent and requestLogs() subscribes through it; the
 * agent then fills this tile's row lists and signals, and the tile passes the lists to three
 * models shared by its views. Commands take the opposite way, from the full view through
 * sendCommandsList() to the agent, and the receiver's answers are handed back to the full view.
 * After a verdict on a submission the tile follows the receiver more closely for a short time, so
 * that the tables show what it really uses.
 */
#include "CPortConfigWidget.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CFooter.h"
#include "CIcomConfigModel.h"
#include "CInterfaceModeModel.h"
#include "CPortConfigFullViewWidget.h"
#include "CPortConfigViewAgent.h"
#include "CPortConfigWidgetFactory.h"
#include "CSaveConfigSequence.h"
#include "CSerialConfigModel.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "IAbstractPortConfigWidget.h"
#include "ScreenDpi.h"
#include "TilesPortsLogCategory.h"

namespace {

// The constructor of this static object runs during static initialisation. No other line here
// refers to it, yet it is not dead code.
const CWidgetRegistration<CPortConfigWidget> registration("CPortConfigWidget");

const char kTitleIcon[] = ":/new/prefix1/components/portconfigwidget/images/portconfig.png";
const char kIcomPrefix[] = "ICOM";
constexpr int kOnChangedTrigger = 1;
constexpr int kHold = 1;
constexpr double kFooterHeight = 30;
// Qt's default maximum widget size, so setting it removes an earlier limit.
constexpr int kUnlimited = 16777215;
// Subscribed in this order; only the first three are needed for playback.
const quint16 kSubscribedLogs[] = {CPortConfigViewAgent::kSerialConfigId, CPortConfigViewAgent::kInterfaceModeId,
                                   CPortConfigViewAgent::kSaveConfigId, CPortConfigViewAgent::kEchoId,
                                   CPortConfigViewAgent::kIcomConfigId};

// The cast finds the interface only on widgets that list it in Q_INTERFACES. For others the result
// is null, and the callers skip that view.
IAbstractPortConfigWidget* portView(QWidget* widget)
{
    return widget ? qobject_cast<IAbstractPortConfigWidget*>(widget) : nullptr;
}

} // namespace

CPortConfigWidget::CPortConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackgroundColor(CTheme::tileBackground())
{
    // Has to come first, because it creates the layouts, and the footer is added to one of them at
    // the end of this constructor.
    setupForm();
    // The full view's submissions save through this tile, which the
    // connection wires for the log housekeeping.
    m_factory = new CPortConfigWidgetFactory(this);
    // The serial list does not start empty: it holds the "ALL" row, which the agent subtracts when
    // it compares row counts.
    m_serialRows = initialSerialRowList();
    m_scale = screenScale();
    m_shownSize = eNoTileSize;
    m_supportedSizes = {eMediumTile, eFullViewTile};
    // The models get no parent, so the destructor has to delete them.
    m_serialModel = new CSerialConfigModel();
    m_interfaceModel = new CInterfaceModeModel();
    m_icomModel = new CIcomConfigModel();

    m_footer = new CFooter(this, eMediumTile);
    m_footer->setText(QStringLiteral("PORT"));
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
    m_footer->setMinimumHeight(int(kFooterHeight * m_scale));
    m_footer->setIcon(titleIcon());
    m_footerLayout->addWidget(m_footer);
}

// The order matters. The agent goes first, so no signal can arrive during the teardown; the
// factory and its views go before the models those views still point to.
CPortConfigWidget::~CPortConfigWidget()
{
    // The views sit in the content layout; the factory deletes them.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* view = item->widget())
            view->setParent(nullptr);
        delete item;
    }
    delete m_agent;
    delete m_factory;
    delete m_serialModel;
    delete m_interfaceModel;
    delete m_icomModel;
}

void CPortConfigWidget::setupForm()
{
    resize(350, 279);
    setWindowTitle(QStringLiteral("Form"));
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("m_pFrame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_outerLayout->addWidget(m_frame);
    m_frameLayout = new QVBoxLayout(m_frame);
    m_frameLayout->setSpacing(0);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout();
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    m_contentLayout->setSpacing(6);
    // The stretch of 1 gives spare height to the content, while the footer row keeps the height it
    // asks for.
    m_frameLayout->addLayout(m_contentLayout, 1);
    m_footerLayout = new QHBoxLayout();
    m_footerLayout->setObjectName(QStringLiteral("footerLayout"));
    m_footerLayout->setSpacing(6);
    m_frameLayout->addLayout(m_footerLayout);
}

QPixmap CPortConfigWidget::titleIcon()
{
    return QPixmap(QLatin1String(kTitleIcon));
}

// Gives null when the factory has no widget for the size or the widget lacks the interface, so
// each caller tests the result.
IAbstractPortConfigWidget* CPortConfigWidget::viewOf(int size) const
{
    return portView(m_factory->view(size));
}

IAbstractPortConfigWidget* CPortConfigWidget::fullView() const
{
    return viewOf(eFullViewTile);
}

namespace {
QString keptTabKey(int size)
{
    return QStringLiteral("tab%1").arg(size);
}
const int kViewSizes[] = {eMediumTile, eSmallTile, eFullViewTile};
} // namespace

// Saves the current tab of each existing view under a key made from its size number, so the size 2
// would be stored as "tab2". Changing the size numbers would make saved keys point to other views.
QVariantMap CPortConfigWidget::keptState()
{
    QVariantMap state;
    for (int size : kViewSizes) {
        if (IAbstractPortConfigWidget* view = viewOf(size))
            state.insert(keptTabKey(size), view->currentTabIndex());
    }
    return state;
}

void CPortConfigWidget::restoreKeptState(const QVariantMap& state)
{
    // Each view takes its tab when it is first shown: the tab a size change
    // carries over from the view shown before would replace it otherwise.
    m_keptTabs.clear();
    for (int size : kViewSizes) {
        if (state.contains(keptTabKey(size)))
            m_keptTabs.insert(size, state.value(keptTabKey(size)).toLongLong());
    }
}

QList<quint16> CPortConfigWidget::requiredLogs()
{
    return {CPortConfigViewAgent::kSerialConfigId, CPortConfigViewAgent::kInterfaceModeId,
            CPortConfigViewAgent::kIcomConfigId};
}

// Can be called again: the old agent is deleted, its connections go with it, and the new one
// starts with cleared flags. A null configuration is ignored and leaves the present agent in
// place.
void CPortConfigWidget::setConfiguration(CConfig* configuration)
{
    if (!configuration)
        return;
    m_configuration = configuration;
    delete m_agent;
    m_agent = new CPortConfigViewAgent();
    connect(m_agent, &CPortConfigViewAgent::UpdateSerialConfigData, this, &CPortConfigWidget::UpdateSerialConfigData);
    connect(m_agent, &CPortConfigViewAgent::UpdateInterfaceModeData, this,
            &CPortConfigWidget::UpdateInterfaceModeData);
    connect(m_agent, &CPortConfigViewAgent::UpdateTableViewData, this, &CPortConfigWidget::UpdateTableViewData);
    connect(m_agent, &CPortConfigViewAgent::UpdateIcomConfigData, this, &CPortConfigWidget::UpdateIcomConfigData);
    connect(m_agent, &CPortConfigViewAgent::UpdateSerialCommandResponse, this,
            &CPortConfigWidget::UpdateSerialCommandResponse);
    connect(m_agent, &CPortConfigViewAgent::UpdateInterfaceModeCommandResponse, this,
            &CPortConfigWidget::UpdateInterfaceModeCommandResponse);
    connect(m_agent, &CPortConfigViewAgent::UpdateSaveConfigCommandResponse, this,
            &CPortConfigWidget::UpdateSaveConfigCommandResponse);
    connect(m_agent, &CPortConfigViewAgent::UpdateIcomConfigCommandResponse, this,
            &CPortConfigWidget::UpdateIcomConfigCommandResponse);
    connect(m_agent, &CPortConfigViewAgent::UpdateEchoCommandResponse, this,
            &CPortConfigWidget::UpdateEchoCommandResponse);
    connect(m_agent, &CPortConfigViewAgent::UpdateInterfaceModePortList, this,
            &CPortConfigWidget::onUpdateInterfaceModePortList);
    // The agent gets its brokerage and lists here, before requestLogs() can use it. It writes
    // directly into the members of this tile, so it must not outlive them.
    m_agent->setBrokerage(configuration->brokerage());
    m_agent->setRowLists(&m_serialRows, &m_interfaceRows, &m_icomRows);
    if (IAbstractPortConfigWidget* view = fullView())
        view->setConfiguration(configuration);
}

void CPortConfigWidget::requestLogs()
{
    IWidgetAgent* agent = m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
    if (!agent)
        return;
    // The port passed here has no effect with this agent, which puts its own port name in its
    // place.
    for (quint16 id : kSubscribedLogs)
        agent->requestLog(id, eBinaryMessage, kOnChangedTrigger, 0.0, 0.0, kHold, thisPort30());
}

void CPortConfigWidget::cancelLogs()
{
    IWidgetAgent* agent = m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
    if (!agent)
        return;
    for (quint16 id : kSubscribedLogs)
        agent->cancelLog(id, eBinaryMessage, thisPort30());
}

// Switches the tile to another size: settles the tabs, sets the size limits, empties the content
// layout and puts the new view in. The tab steps must run while m_shownSize still names the old
// view.
void CPortConfigWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    const IAbstractPortConfigWidget* shown = viewOf(m_shownSize);
    const qint64 tab = shown ? const_cast<IAbstractPortConfigWidget*>(shown)->currentTabIndex() : 0;
    // The tab of a smaller view is carried over to the other views. When the full view is left,
    // the others keep their own tabs. A view without that tab ignores the call, as the medium view
    // does with tab 2.
    if (m_shownSize != eFullViewTile) {
        for (int other : {int(eMediumTile), int(eSmallTile), int(eFullViewTile)}) {
            if (IAbstractPortConfigWidget* view = viewOf(other))
                view->setCurrentTabIndex(tab);
        }
    }

    // A restored tab comes after the carried one and so wins. It is removed once used, so later
    // size changes carry tabs over as usual.
    if (m_keptTabs.contains(int(size))) {
        if (IAbstractPortConfigWidget* view = viewOf(size))
            view->setCurrentTabIndex(m_keptTabs.value(int(size)));
        m_keptTabs.remove(int(size));
    }

    m_shownSize = size;
    setTileSize(size);
    // The limit of a smaller size goes first, or it would cut the new size.
    if (size != eSmallTile && size != eMediumTile)
        setMaximumSize(kUnlimited, kUnlimited);
    resize(pixels);
    m_footer->hide();
    if (size == eSmallTile || size == eMediumTile) {
        m_footer->show();
        m_footer->setTileSize(size);
        m_frame->setStyleSheet(QStringLiteral("QFrame#m_pFrame{border:1px solid #828790;}"));
        setMaximumSize(pixels);
    } else {
        m_frame->setStyleSheet(QStringLiteral("QFrame#m_pFrame{border:none;}"));
    }

    // takeAt() gives up the layout item but does not delete its widget. The view is hidden and
    // detached so that it can be shown again later; just the item is deleted.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
        } else {
            qCDebug(lcTilesPorts) << "UNKNOWN ITEM--MAIN CONTAINER LAYOUT DOESN'T CONTAIN ANYTHING OR NOT CLEARD PROPERLY--";
        }
        delete item;
    }

    QWidget* view = m_factory->view(size);
    if (!view)
        return;
    // The limit keeps the view within the tile. For the full view it is lifted again below, so
    // that it can grow with its window.
    view->resize(pixels);
    view->setMaximumSize(pixels);
    m_contentLayout->addWidget(view);
    view->show();

    if (size != eFullViewTile)
        return;
    view->setMaximumSize(kUnlimited, kUnlimited);
    IAbstractPortConfigWidget* full = portView(view);
    if (!full)
        return;
    // The agent writes into the row lists without going through the models, so the models are
    // given the lists again before the view is refreshed.
    m_serialModel->setRowList(&m_serialRows);
    m_interfaceModel->setRowList(&m_interfaceRows);
    m_icomModel->setRowList(&m_icomRows);
    full->refreshViews();
    // This code runs each time the full view is shown. UniqueConnection keeps a second connection
    // from being made, which would send each command twice.
    if (auto* fullView = qobject_cast<CPortConfigFullViewWidget*>(view)) {
        connect(fullView, &CPortConfigFullViewWidget::SendCommandsList, this, &CPortConfigWidget::sendCommandsList,
                Qt::UniqueConnection);
        connect(fullView, &CPortConfigFullViewWidget::askForSettingsAgain, this,
                &CPortConfigWidget::followReceiverAfterVerdict, Qt::UniqueConnection);
    }
}

// Gives the model the current rows and then gives the model to the views of the supported sizes,
// hidden ones included. The interface mode and ICOM versions work the same way.
void CPortConfigWidget::UpdateSerialConfigData()
{
    m_serialModel->setRowList(&m_serialRows);
    for (GRIDSquaredTileSize size : qAsConst(m_supportedSizes)) {
        if (IAbstractPortConfigWidget* view = viewOf(size))
            view->setSerialConfigModel(m_serialModel);
    }
}

void CPortConfigWidget::UpdateInterfaceModeData()
{
    m_interfaceModel->setRowList(&m_interfaceRows);
    for (GRIDSquaredTileSize size : qAsConst(m_supportedSizes)) {
        if (IAbstractPortConfigWidget* view = viewOf(size))
            view->setInterfaceModeModel(m_interfaceModel);
    }
}

void CPortConfigWidget::UpdateIcomConfigData()
{
    m_icomModel->setRowList(&m_icomRows);
    for (GRIDSquaredTileSize size : qAsConst(m_supportedSizes)) {
        if (IAbstractPortConfigWidget* view = viewOf(size))
            view->setIcomConfigModel(m_icomModel);
    }
}

// Arrives when a log set brought the same number of rows, so normally a refresh of the shown view
// is enough. Within kFollowAfterVerdictMs of a verdict the rows are handed to the models again
// instead; once that time is over, the timer is made invalid and the light path is used until the
// next verdict.
void CPortConfigWidget::UpdateTableViewData()
{
    if (m_sinceVerdict.isValid() && m_sinceVerdict.elapsed() < kFollowAfterVerdictMs) {
        showReceiverRows();
        return;
    }
    m_sinceVerdict.invalidate();
    if (IAbstractPortConfigWidget* view = viewOf(m_tileSize))
        view->refreshViews();
}

// Asks for the logs again and starts the time window that UpdateTableViewData() checks. The rows
// already at hand are shown at once, without waiting for the new logs.
void CPortConfigWidget::followReceiverAfterVerdict()
{
    requestLogs();
    m_sinceVerdict.start();
    showReceiverRows();
}

void CPortConfigWidget::showReceiverRows()
{
    UpdateSerialConfigData();
    UpdateInterfaceModeData();
    UpdateIcomConfigData();
    if (IAbstractPortConfigWidget* view = viewOf(m_tileSize))
        view->refreshViews();
}

// Answers go to the full view whatever size is shown, because the other views do not send
// commands. Without a full view the answer is dropped.
void CPortConfigWidget::UpdateSerialCommandResponse(CGPSDataHelper::eCommandResponseMessage code)
{
    if (IAbstractPortConfigWidget* view = fullView())
        view->submitSerialConfig(code);
}

void CPortConfigWidget::UpdateInterfaceModeCommandResponse(CGPSDataHelper::eCommandResponseMessage code)
{
    if (IAbstractPortConfigWidget* view = fullView())
        view->submitInterfaceMode(code);
}

void CPortConfigWidget::UpdateSaveConfigCommandResponse(CGPSDataHelper::eCommandResponseMessage)
{
    // The full view's SAVECONFIG is answered through its save sequence; a
    // SAVECONFIG answer in the log stream is that same answer again or
    // another widget's, and counts for no submission.
}

// Echo values are part of the serial rows, so the answer goes to the serial side, but through a
// call of its own and not as a plain serial answer.
void CPortConfigWidget::UpdateEchoCommandResponse(CGPSDataHelper::eCommandResponseMessage code)
{
    if (IAbstractPortConfigWidget* view = fullView())
        view->submitSerialConfigIfCurrent(code);
}

void CPortConfigWidget::UpdateIcomConfigCommandResponse(CGPSDataHelper::eCommandResponseMessage code)
{
    if (IAbstractPortConfigWidget* view = fullView())
        view->submitIcomConfig(code);
}

// One port name starting with "ICOM" is enough to enable the ICOM tab: "ICOM1" counts, "COM1" and
// "icom1" do not. An empty list disables the tab. The list is only read here, and no reference to
// it is kept.
void CPortConfigWidget::onUpdateInterfaceModePortList(QStringList& ports)
{
    bool icom = false;
    for (const QString& port : qAsConst(ports)) {
        if (port.startsWith(QLatin1String(kIcomPrefix), Qt::CaseSensitive)) {
            icom = true;
            break;
        }
    }
    for (GRIDSquaredTileSize size : qAsConst(m_supportedSizes)) {
        if (IAbstractPortConfigWidget* view = viewOf(size))
            view->setIcomConfigEnabled(icom);
    }
}

// Null when there is no factory or no full view of the expected class; onSendSaveConfig() then
// sends nothing.
CSubmissionTracker* CPortConfigWidget::submissionTracker() const
{
    auto* full = qobject_cast<CPortConfigFullViewWidget*>(m_factory ? m_factory->view(eFullViewTile) : nullptr);
    return full ? full->submissionTracker() : nullptr;
}

void CPortConfigWidget::onSendSaveConfig()
{
    if (CSubmissionTracker* tracker = submissionTracker())
        tracker->saveConfig()->send();
}

// Sends the commands one by one in list order. Before setConfiguration() has created an agent, the
// whole list is dropped.
void CPortConfigWidget::sendCommandsList(QStringList commands)
{
    if (!m_agent)
        return;
    for (const QString& command : qAsConst(commands))
        m_agent->sendCommand(command);
}
