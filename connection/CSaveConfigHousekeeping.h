#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <type_traits>

#include "AgentInterfaces.h"
#include "ConnectionWidgetInterfaces.h"

class CConfig;
class QTimer;

// The connection's side of saving a receiver's configuration: one save at a
// time, answered to the widget that asked; before its SAVECONFIG leaves, the
// program's own logs (the views', the panels', the program's LOG and AVEPOS)
// are removed from the receiver by the hidden response handler, bounded by
// CConfig::kHousekeepingMaxRounds log lists. The panels whose logs go too are
// the connection's widgets that implement IHousekeepingPanel. Owned by its
// connection, whose signals it speaks through. GUI thread only.
class CSaveConfigHousekeeping : public QObject
{
    Q_OBJECT

public:
    explicit CSaveConfigHousekeeping(CConfig* connection);
    ~CSaveConfigHousekeeping() override;

    // The class of the hidden response handler, registered once before main
    // by a static object beside it:
    //   CSaveConfigHousekeeping::registerResponseHandler<CResponseHanlder>();
    // The first save that needs one makes it; its requiredLogsRemoved() and
    // requiredLogsRemovalFailed(QString) are connected by type, so a handler
    // class without them does not build. A later registration replaces it.
    template <typename Handler>
    static void registerResponseHandler();
    // No handler: every save fails at once.
    static void unregisterResponseHandler();

    // A widget asks for SAVECONFIG: refused while another save runs,
    // otherwise the views are asked to give up their logs.
    void request(QObject* requester);
    // The widget's save is over (sent, failed or given up).
    void complete(QObject* requester);
    // The views gave up `messageIds`: these, the panels' logs and the
    // program's own are removed from the receiver.
    void removeOwnLogs(const QList<quint16>& messageIds);

    // The widget whose SAVECONFIG runs; null when none.
    QObject* requester() const { return m_requester.data(); }
    // Why the last removal failed, as the response handler said it (the
    // receiver's refusal, for one); empty when it ran out of rounds.
    QString failure() const { return m_failure; }
    bool isRemovingOwnLogs() const;
    // Stops the removal and deletes the response handler (the connection's
    // destructor calls this while the connection is still whole).
    void shutDown();

private slots:
    void onRequiredLogsRemoved();
    void onRequiredLogsRemovalFailed(QString reason);
    void onRemovalTimedOut();

private:
    // Makes the handler, its signals connected to `housekeeping`; owned by the caller.
    using ResponseHandlerMaker = QObject* (*)(CSaveConfigHousekeeping* housekeeping);
    static void setResponseHandlerMaker(ResponseHandlerMaker maker);
    static ResponseHandlerMaker& responseHandlerMaker();

    void ensureResponseHandler();
    void fail(const QString& reason = QString());
    void end();

    CConfig* m_connection = nullptr;
    QObject* m_responseHandler = nullptr;
    QList<quint16> m_logsToRemove;
    QPointer<QObject> m_requester;
    QString m_failure;
    bool m_running = false;
    QTimer* m_timer = nullptr;   // bounds the log removal, child
};

template <typename Handler>
void CSaveConfigHousekeeping::registerResponseHandler()
{
    static_assert(std::is_base_of<QObject, Handler>::value && std::is_base_of<IConnectionWidget, Handler>::value
                      && std::is_base_of<ILogRemovalHandler, Handler>::value,
                  "a response handler is a QObject, a connection widget and a log-removal handler");
    setResponseHandlerMaker([](CSaveConfigHousekeeping* housekeeping) -> QObject* {
        auto* handler = new Handler();
        connect(handler, &Handler::requiredLogsRemoved, housekeeping, &CSaveConfigHousekeeping::onRequiredLogsRemoved);
        connect(handler, &Handler::requiredLogsRemovalFailed, housekeeping,
                &CSaveConfigHousekeeping::onRequiredLogsRemovalFailed);
        return handler;
    });
}
