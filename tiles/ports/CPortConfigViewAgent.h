/*
 * Declares the link between the receiver's message stream and the port tile. Requests and commands
 * go out through the brokerage, and notifyWidgets() brings messages back in, ending in one of the
 * signals below. The owner connects the signals and calls setBrokerage() and setRowLists() before
 * it requests logs. From then on the agent and the tile share the row lists, so a slot finds the
 * new values already in them when a signal arrives.
 */
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "AgentInterfaces.h"
#include "CGPSDataHelper.h"
#include "CIcomPortRow.h"
#include "CInterfaceModeRow.h"
#include "CSerialConfigRow.h"

class CBrokerage;

// The agent of the port configuration tile: subscribes SERIALCONFIG,
// INTERFACEMODE, SAVECONFIG, ECHO and ICOMCONFIG, turns each complete log set
// (read at its last message, sequence 0) into the tile's rows, and forwards
// command responses by id. The row lists belong to the tile. GUI thread only.
class CPortConfigViewAgent : public QObject, public IWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    // These ids serve both for subscribing and for choosing the handler in notifyWidgets(), so a
    // new log needs a change in both places.
    static constexpr quint16 kInterfaceModeId = 3;
    static constexpr quint16 kSaveConfigId = 19;
    static constexpr quint16 kSerialConfigId = 1246;
    static constexpr quint16 kEchoId = 1247;
    static constexpr quint16 kIcomConfigId = 1248;

    explicit CPortConfigViewAgent(QObject* parent = nullptr);

    void requestLog(quint16 messageId, MessageType format, int trigger, double period, double offset, int hold,
                    QString port) override;
    void cancelLog(quint16 messageId, MessageType format, QString port) override;
    CBrokerage* brokerage() override;
    void setBrokerage(CBrokerage* brokerage) override;

    void setRowLists(CSerialConfigRowList* serialRows, CInterfaceModeRowList* interfaceRows,
                     CIcomPortRowList* icomRows);

public slots:
    void notifyWidgets(QByteArray message = QByteArray()) override;
    void sendCommand(const QString& command) override;

signals:
    void UpdateSerialConfigData();
    void UpdateInterfaceModeData();
    void UpdateTableViewData();
    void UpdateIcomConfigData();
    void UpdateSerialCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateInterfaceModeCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateIcomConfigCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateSaveConfigCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateEchoCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    // Passes a reference to a short-lived list, so it suits direct connections and no queued ones.
    void UpdateInterfaceModePortList(QStringList& ports);

private:
    QString ownPort() const;
    void takeEcho(QObject* decoder);
    void takeSaveConfig(QObject* decoder);
    void takeSerialConfig(QObject* decoder);
    void takeInterfaceMode(QObject* decoder);
    void takeIcomConfig(QObject* decoder);

    // Becomes null by itself when the brokerage is destroyed, which is why the methods test it
    // before use.
    QPointer<CBrokerage> m_brokerage;
    QMutex m_mutex;
    CSerialConfigRowList* m_serialRows = nullptr;
    CInterfaceModeRowList* m_interfaceRows = nullptr;
    CIcomPortRowList* m_icomRows = nullptr;
    // This flag and the next hold back UpdateSerialConfigData() until both logs have arrived. They
    // are not reset, so a fresh start needs a new agent.
    bool m_serialConfigReceived = false;
    bool m_echoReceived = false;
    bool m_portListReported = false;
};
