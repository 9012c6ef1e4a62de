/*
 * Asks a connected receiver for four logs and passes the answers on to its connection.
 * setConfiguration() creates the agent and has to come before requestLogs(), which does nothing
 * without one. From then on the agent's three signals drive the slots: data leads to a single
 * report, which needs VERSION and waits a limited time for the hardware table; log counts go into
 * the configuration; limit responses become maxLogCountReached(). The slots share flags that
 * decide whether a signal is still due, so the order in which they set them matters.
 */
#include "CConnectedReceiverInfo.h"

#include <QTimer>

#include "CConfig.h"
#include "CConnectedReceiverInfoViewAgent.h"
#include "CReceiverProperties.h"
#include "CTimeScale.h"
#include "CTheme.h"
#include "ConnectionWidgetRegistry.h"
#include "ReceiverTexts.h"

namespace {

// The registry key is this literal and not derived from the class, so renaming the class does not
// change it.
const char kClassName[] = "CConnectedReceiverInfo";
constexpr int kOnChangedTrigger = 1;
constexpr int kOnceTrigger = 4;

QObject* makeConnectedReceiverInfo()
{
    return new CConnectedReceiverInfo(nullptr);
}

// The connection makes its collector through the hidden-widget makers.
struct Registration
{
    Registration() { ConnectionWidgets::registerHiddenWidgetMaker(QLatin1String(kClassName), &makeConnectedReceiverInfo); }
};
// Its constructor registers the maker during static initialization. In a static library the linker
// may drop an object file that nothing refers to, and the registration would go with it.
const Registration registration;

} // namespace

bool CConnectedReceiverInfo::isLogLimitCode(int responseCode)
{
    return responseCode == kNotEnoughResources || responseCode == kMaxNumberOfLogsExceeded
           || responseCode == kFinalLogRequestMustUseOnce;
}

CConnectedReceiverInfo::CConnectedReceiverInfo(QWidget* parent)
    : QWidget(parent)
    , m_titleBackgroundColor(CTheme::tileBackground())
{
    setObjectName(tr("Dummy Widget"));
    // Relays signal to signal, so a holder of the plain IConnectedReceiverInfo interface can
    // listen through receiverInfoNotices() without knowing this class.
    connect(this, &CConnectedReceiverInfo::ReceiverInfoReceived, &m_notices, &CReceiverInfoNotices::received);
    connect(this, &CConnectedReceiverInfo::maxLogCountReached, &m_notices, &CReceiverInfoNotices::maxLogCountReached);
    m_tableWaitTimer = new QTimer(this);
    m_tableWaitTimer->setSingleShot(true);
    connect(m_tableWaitTimer, &QTimer::timeout, this, [this] {
        // Must be set before the call; otherwise onUpdateData() would find the table still absent
        // and start the wait again.
        m_tableWaitOver = true;
        onUpdateData();
    });
}

CConnectedReceiverInfo::~CConnectedReceiverInfo()
{
    // cancelLogs() leaves LOG subscribed, so it is released here, while the agent that carries the
    // request still exists.
    if (IWidgetAgent* agent = agentInterface())
        agent->cancelLog(CConnectedReceiverInfoViewAgent::kLogMessageId, eBinaryMessage, thisPort30());
    delete m_agent;
}

IWidgetAgent* CConnectedReceiverInfo::agentInterface() const
{
    return m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
}

void CConnectedReceiverInfo::setConfiguration(CConfig* configuration)
{
    if (!configuration)
        return;
    m_configuration = configuration;
    // Deleting the old agent also drops its connections, so the slots hear one agent at a time. On
    // the first call the pointer is null and delete does nothing.
    delete m_agent;
    m_agent = new CConnectedReceiverInfoViewAgent();
    connect(m_agent, &CConnectedReceiverInfoViewAgent::notifyData, this, &CConnectedReceiverInfo::onUpdateData,
            Qt::UniqueConnection);
    connect(m_agent, &CConnectedReceiverInfoViewAgent::notifyLogResponse, this,
            &CConnectedReceiverInfo::onUpdateLogResponse, Qt::UniqueConnection);
    connect(m_agent, &CConnectedReceiverInfoViewAgent::notifyLogCount, this,
            &CConnectedReceiverInfo::onNotifyLogCount, Qt::UniqueConnection);
    // The agent ignores broker messages until it has a brokerage, so setting it after the connects
    // leaves no notification unheard.
    m_agent->setBrokerage(configuration->brokerage());
}

void CConnectedReceiverInfo::requestLogs()
{
    IWidgetAgent* agent = agentInterface();
    if (!agent)
        return;
    // The per-port log counts name the ports through these tables.
    ensurePortNameTables();
    const QString port = thisPort30();
    agent->requestLog(CConnectedReceiverInfoViewAgent::kLogListMessageId, eBinaryMessage, kOnceTrigger, 0.0, 0.0, 0,
                      port);
    // The only request with the on-changed trigger, because a limit response can come at any later
    // time; the other three logs are asked for once.
    agent->requestLog(CConnectedReceiverInfoViewAgent::kLogMessageId, eBinaryMessage, kOnChangedTrigger, 0.0, 0.0,
                      0, port);
    agent->requestLog(CConnectedReceiverInfoViewAgent::kVersionMessageId, eBinaryMessage, kOnceTrigger, 0.0, 0.0, 0,
                      port);
    agent->requestLog(CConnectedReceiverInfoViewAgent::kHwConfigTableMessageId, eBinaryMessage, kOnceTrigger, 0.0,
                      0.0, 0, port);
}

void CConnectedReceiverInfo::cancelLogs()
{
    IWidgetAgent* agent = agentInterface();
    if (!agent)
        return;
    // LOGLIST and LOG stay: the log-limit rule watches every later LOG response.
    agent->cancelLog(CConnectedReceiverInfoViewAgent::kVersionMessageId, eBinaryMessage, thisPort30());
    agent->cancelLog(CConnectedReceiverInfoViewAgent::kHwConfigTableMessageId, eBinaryMessage, thisPort30());
}

QList<quint16> CConnectedReceiverInfo::requiredLogs()
{
    // Of the four logs requested, this is the one without which onUpdateData() never gets to the
    // report.
    return {CConnectedReceiverInfoViewAgent::kVersionMessageId};
}

void CConnectedReceiverInfo::onUpdateData()
{
    if (!m_agent)
        return;
    m_fusorConfigurationType = m_agent->fusorConfigurationType();
    if (m_infoReported) {
        // A table after the report still gives the receiver model its INS code.
        if (m_agent->hasHwConfigTable() && !m_tableReleased) {
            // Runs once, guarded by m_tableReleased. The report is not repeated for a late table,
            // so its code goes straight into the receiver properties.
            releaseTable();
            if (m_configuration && m_configuration->receiverProperties())
                m_configuration->receiverProperties()->setFusorConfigurationType(m_fusorConfigurationType);
        }
        return;
    }
    // The connection builds its receiver model from the VERSION components,
    // so the report waits for them; a VERSION that comes first waits a little
    // for the table (the receiver answers in the order of the requests), so
    // that the model has the INS code when the tiles are made.
    if (!m_agent->hasVersion())
        return;
    // For example, VERSION alone starts the 2000 ms wait (scaled); a table after 300 ms leads to
    // the report at once, and with no table the timeout reports without it. The isActive() test
    // keeps a further call from prolonging the wait.
    if (!m_agent->hasHwConfigTable() && !m_tableWaitOver) {
        if (!m_tableWaitTimer->isActive())
            m_tableWaitTimer->start(CTimeScale::scaled(kHwConfigTableWaitMs));
        return;
    }
    reportInfo();
}

void CConnectedReceiverInfo::reportInfo()
{
    m_tableWaitTimer->stop();
    if (IWidgetAgent* agent = agentInterface())
        agent->cancelLog(CConnectedReceiverInfoViewAgent::kVersionMessageId, eBinaryMessage, thisPort30());
    // Without a table yet its subscription stays until the table comes.
    if (m_agent->hasHwConfigTable())
        releaseTable();
    // Components and flag are set before the emit: listeners read versionComponents() from inside
    // the signal, and a nested onUpdateData() must not report twice.
    m_versionComponents = m_agent->versionComponents();
    m_infoReported = true;
    emit ReceiverInfoReceived();
}

void CConnectedReceiverInfo::releaseTable()
{
    m_tableReleased = true;
    if (IWidgetAgent* agent = agentInterface())
        agent->cancelLog(CConnectedReceiverInfoViewAgent::kHwConfigTableMessageId, eBinaryMessage, thisPort30());
}

void CConnectedReceiverInfo::onNotifyLogCount()
{
    if (!m_agent)
        return;
    if (m_configuration)
        m_configuration->setActiveLogList(m_agent->portLogCounts());
    m_countSeen = true;
    // m_limitSeen is never cleared, so after the first limit code each change of the log count
    // reports the limit again.
    if (m_limitSeen) {
        emit maxLogCountReached();
        m_reported = true;
    } else {
        m_reported = false;
    }
}

void CConnectedReceiverInfo::onUpdateLogResponse()
{
    if (!m_agent || !isLogLimitCode(m_agent->logResponse()))
        return;
    m_limitSeen = true;
    if (m_countSeen) {
        if (!m_reported)
            emit maxLogCountReached();
        m_countSeen = false;
    } else if (!m_reported) {
        // Limit codes with no count change between them are reported once. Example: a first code
        // with no count yet emits, a second stays silent, a count change then emits from
        // onNotifyLogCount(), and the next code is silent again.
        emit maxLogCountReached();
        m_reported = true;
    }
}
