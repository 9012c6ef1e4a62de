#include "CSaveConfigHousekeeping.h"

#include <QDebug>
#include <QTimer>

#include "CConfig.h"
#include "CTimeScale.h"
#include "ConnectionLogCategory.h"
#include "ConnectionWidgetInterfaces.h"

using namespace ConnectionWidgets;

// Kept in a function so that the registration object of another library may
// set it before main in any order; the look-ups run on the GUI thread.
CSaveConfigHousekeeping::ResponseHandlerMaker& CSaveConfigHousekeeping::responseHandlerMaker()
{
    static ResponseHandlerMaker maker = nullptr;
    return maker;
}

void CSaveConfigHousekeeping::setResponseHandlerMaker(ResponseHandlerMaker maker)
{
    responseHandlerMaker() = maker;
}

void CSaveConfigHousekeeping::unregisterResponseHandler()
{
    setResponseHandlerMaker(nullptr);
}

CSaveConfigHousekeeping::CSaveConfigHousekeeping(CConfig* connection)
    : QObject(connection)
    , m_connection(connection)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CSaveConfigHousekeeping::onRemovalTimedOut);
}

CSaveConfigHousekeeping::~CSaveConfigHousekeeping()
{
    shutDown();
}

void CSaveConfigHousekeeping::shutDown()
{
    m_timer->stop();
    delete m_responseHandler;
    m_responseHandler = nullptr;
}

bool CSaveConfigHousekeeping::isRemovingOwnLogs() const
{
    return m_timer->isActive();
}

void CSaveConfigHousekeeping::ensureResponseHandler()
{
    if (m_responseHandler)
        return;
    const ResponseHandlerMaker maker = responseHandlerMaker();
    m_responseHandler = maker ? maker(this) : nullptr;
    if (!m_responseHandler)
        return;
    if (IConnectionWidget* handler = connectionWidget(m_responseHandler))
        handler->setConfiguration(m_connection);
}

void CSaveConfigHousekeeping::removeOwnLogs(const QList<quint16>& messageIds)
{
    QList<quint16> removal = messageIds;
    // The connection's own panels, in the order it made them; the panels are
    // made with the connection's other widgets whenever it connects.
    for (QObject* widget : m_connection->widgets()) {
        IConnectionWidget* panel = connectionWidget(widget);
        if (panel && housekeepingPanel(widget))
            removal += panel->requiredLogs();
    }
    removal << CConfig::kLogCommandId << CConfig::kAveposId;
    m_logsToRemove = removal;

    ensureResponseHandler();
    ILogRemovalHandler* remover = logRemovalHandler(m_responseHandler);
    IConnectionWidget* handler = connectionWidget(m_responseHandler);
    if (!remover || !handler) {
        qCDebug(lcConnection) << "No response handler can remove the own logs of" << m_connection->name()
                 << "; the receiver's configuration is not saved";
        fail();
        return;
    }
    remover->setLogsToRemove(removal);
    handler->requestLogs();
    // Bounded: a log that the receiver does not give up is reported, not waited for forever.
    m_timer->start(CTimeScale::scaled(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds));
}

void CSaveConfigHousekeeping::onRequiredLogsRemoved()
{
    m_timer->stop();
    if (m_running) {
        // Only the widget that asked sends its SAVECONFIG.
        if (auto* requester = qobject_cast<ISaveConfigRequester*>(m_requester.data())) {
            requester->onSendSaveConfig();
            return;
        }
        if (m_requester)
            qCDebug(lcConnection) << m_requester->metaObject()->className() << "asked for SAVECONFIG but cannot send it";
        end();
        return;
    }
    // A save started without a registered requester (a widget wired by hand).
    emit m_connection->sendSaveConfig();
}

void CSaveConfigHousekeeping::onRemovalTimedOut()
{
    const ILogRemovalHandler* remover = logRemovalHandler(m_responseHandler);
    const QString why = remover ? remover->unfinishedRemovalText() : QString();
    if (IConnectionWidget* handler = connectionWidget(m_responseHandler))
        handler->cancelLogs();
    qCDebug(lcConnection) << "The receiver still lists logs of this program after" << CConfig::kHousekeepingMaxRounds
             << "log lists; its configuration is not saved. Logs to remove:" << m_logsToRemove << why;
    fail(why);
}

void CSaveConfigHousekeeping::onRequiredLogsRemovalFailed(QString reason)
{
    m_timer->stop();
    if (IConnectionWidget* handler = connectionWidget(m_responseHandler))
        handler->cancelLogs();
    qCDebug(lcConnection) << "The own logs of" << m_connection->name() << "cannot be removed:" << reason
             << "; the receiver's configuration is not saved";
    fail(reason);
}

void CSaveConfigHousekeeping::fail(const QString& reason)
{
    m_failure = reason;
    // The requester is still known while the failure is reported, so that
    // it can tell the failure is its own.
    emit m_connection->ownLogsRemovalFailed(m_logsToRemove);
    // The views asked to give up their logs for the save; they get them back.
    emit m_connection->logCurrentViewLogs();
    m_requester.clear();
    m_running = false;
}

void CSaveConfigHousekeeping::end()
{
    m_requester.clear();
    m_running = false;
    emit m_connection->logCurrentViewLogs();
}

void CSaveConfigHousekeeping::request(QObject* requester)
{
    if (!requester)
        return;
    if (m_running) {
        const QString reason = requester == m_requester
                                   ? tr("The receiver's configuration is already being saved.")
                                   : tr("Another save of the receiver's configuration is in progress; "
                                        "this one was not started. Please try again when it has finished.");
        qCDebug(lcConnection) << "SAVECONFIG request of" << requester->metaObject()->className() << "refused:" << reason;
        emit m_connection->saveConfigRefused(requester, reason);
        return;
    }
    m_requester = requester;
    m_running = true;
    // The window takes the views' logs away and hands the list to removeOwnLogs.
    emit m_connection->unlogCurrentViewLogs();
}

void CSaveConfigHousekeeping::complete(QObject* requester)
{
    if (m_running && requester != m_requester) {
        // Another widget's save is running: its views stay without their logs.
        qCDebug(lcConnection) << "A save completion of a widget that is not saving was ignored";
        return;
    }
    if (m_running && m_timer->isActive()) {
        // The requester gave up before the housekeeping ended.
        m_timer->stop();
        if (IConnectionWidget* handler = connectionWidget(m_responseHandler))
            handler->cancelLogs();
    }
    end();
}

