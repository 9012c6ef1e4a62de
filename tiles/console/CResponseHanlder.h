#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "CBrokerage.h"
#include "CLogList.h"
#include "ConnectionWidgetInterfaces.h"
#include "LogRequests.h"
#include "TileInterfaces.h"

// The agent of the log-list housekeeping: on every LOGLIST it unlogs, by text
// command, each log that the receiver still lists on the program's own port
// and that is on the cancel list or was asked for there by any agent of the
// connection (CBrokerage::ownLogIds), and reports (notifyData) once none is
// left. It keeps what it removed, so that the same logs can be requested
// again after the save (restoreRemovedLogs). GUI thread only.
//
// The receiver answers the request for LOGLIST before it lists anything: a
// refusal ends the run at once (notifyFailed with the receiver's words). An
// unlog it refuses ends the run at the next list that still lists the log.
class CResponseHanlderViewAgent : public QObject,
                                  public IWidgetAgent,
                                  public IBinaryListenerWidgetAgent,
                                  public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent IBinaryListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    static constexpr quint16 kLogListId = 5;
    static constexpr quint16 kLogCommandId = 1;

    explicit CResponseHanlderViewAgent(QObject* parent = nullptr) : QObject(parent) {}

    // With a brokerage: the brokerage's request or release on "<port>_30".
    void requestLog(quint16 messageId, MessageType format, int trigger, double period, double offset,
                    int hold, QString port) override;
    void cancelLog(quint16 messageId, MessageType format, QString port) override;
    CBrokerage* brokerage() override { return m_brokerage; }
    void setBrokerage(CBrokerage* brokerage) override { m_brokerage = brokerage; }

    void setCancelList(const QList<quint16>& messageIds);
    QList<quint16> cancelList() const { return m_cancelList; }
    // The LOGLIST entries unlogged since the last restore.
    QList<CLogListInfo> removedLogs() const { return m_removed; }
    // Requests every removed log again with its listed port, trigger, period,
    // offset and hold, when it is on the cancel list or an agent still holds
    // it; forgets them. The requests go out a few per tick, in the listed order.
    void restoreRemovedLogs();
    // Requests of the last restore not yet made.
    int pendingRestores() const { return m_restores.pending(); }
    // Makes them now: a new removal run starts, which must find them listed.
    void finishRestore() { m_restores.flush(); }

    // The answer to the LOGLIST request, until the first list comes.
    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;
    // The answers to the unlogs of a run.
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;
    // What kept the run from ending: no list came, or the logs it still lists.
    QString unfinishedRunText() const;

public slots:
    void notifyWidgets(QByteArray message) override;
    void sendCommand(const QString&) override {}

    // The port code of the connection's own port ("<port>_30"): from the
    // receiver's port name, else from the port address learnt from its
    // responses; CBroker::kPortAddressUnknown when neither is known.
    int ownPortCode() const;

signals:
    void notifyData();
    // The run cannot tell the own logs apart; nothing was unlogged.
    void notifyFailed(QString reason);

private:
    void restoreLog(const CLogListInfo& entry);

    QPointer<CBrokerage> m_brokerage;
    // The brokerage's count of LOG commands when the LOGLIST request was
    // written: the LOG response that brings the heard count to it is its answer.
    quint64 m_logListAnswer = 0;
    bool m_awaitingLogListAnswer = false;
    // An unlog of the run, by the brokerage's number of its line.
    struct Unlog
    {
        CLogListInfo entry;
        QString command;
        QString refusal;   // the receiver's answer, once it refused
    };
    QHash<quint64, Unlog> m_unlogLines;
    QList<Unlog> m_refusedUnlogs;
    int m_listsOfRun = 0;
    QStringList m_stillListed;   // the logs the run's last list held, by unlog name
    QList<quint16> m_cancelList;
    QList<CLogListInfo> m_removed;
    CPacedLogRequests m_restores;
};

// The hidden widget that removes the program's own logs from the receiver
// before its configuration is saved (registered with the save housekeeping,
// CSaveConfigHousekeeping::registerResponseHandler). requestLogs starts a run
// by asking for LOGLIST every second; requiredLogsRemoved reports its end.
// Once the connection has its views' logs requested again
// (CConfig::logCurrentViewLogs), the logs the run removed are requested again
// too, the panels' included. Never shown.
class CResponseHanlder : public QWidget, public IAbstractWidget, public ILogRemovalHandler
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget ILogRemovalHandler)

public:
    explicit CResponseHanlder(QWidget* parent = nullptr) : QWidget(parent) {}
    ~CResponseHanlder() override;

    void setCancelList(const QList<quint16>& messageIds);
    void setLogsToRemove(QList<quint16> messageIds) override { setCancelList(messageIds); }
    QString unfinishedRemovalText() const override { return m_agent ? m_agent->unfinishedRunText() : QString(); }

    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return QColor(); }
    QColor titleTextColor() override { return QColor(); }
    QColor titleStatusTextColor() override { return QColor(); }
    void reserved8() override {}
    // Asks for LOGLIST once a second on the own port; releases it.
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return QString(); }
    void setWidgetId(QString) override {}
    QList<quint16> requiredLogs() override { return {CResponseHanlderViewAgent::kLogListId}; }
    int widgetCategory() override { return eHiddenWidgetCategory; }

    CResponseHanlderViewAgent* agent() const { return m_agent; }

public slots:
    void onUpdateData();
    void onViewLogsRequested();
    void onRemovalFailed(QString reason);

signals:
    void requiredLogsRemoved();
    // The own logs cannot be removed (the own port is unknown): no save.
    void requiredLogsRemovalFailed(QString reason);

private:
    CResponseHanlderViewAgent* m_agent = nullptr;
    QPointer<CConfig> m_config;
};
