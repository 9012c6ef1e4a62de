#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

#include "AgentInterfaces.h"
#include "CWidgetAgentBase.h"

class CFusorConfigInfo;
class CSubmissionTracker;

// The INS configuration tile's agent: reads the INS command echoes and
// responses, the hardware configuration table, INSPVAX, RXCONFIG and the text
// CONNECTIMU log into its CFusorConfigInfo, and after every handled message
// emits updateData(). Sending a command marks its response code -1 first, so
// that a submission is judged on its own answers. GUI thread only.
class CFusorConfigViewAgent : public CWidgetAgentBase, public IAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent IAsciiListenerWidgetAgent)

public:
    explicit CFusorConfigViewAgent(QObject* parent = nullptr);

    CFusorConfigInfo* info() const { return m_info; }
    // The tile's submission: answers fill its slots, and the record holds a
    // key's answer only once every send of it is answered.
    void setSubmissionTracker(CSubmissionTracker* tracker);

    void requestLog(quint16 messageId, MessageType format, int trigger, double period, double offset, int hold,
                    QString port) override;
    void notifyAsciiMessage(QByteArray message, QString messageName) override;

signals:
    void updateData();

public slots:
    void notifyWidgets(QByteArray message) override;
    void sendCommand(const QString& command) override;

private:
    // Handles one decoded message of `id`; false when there was nothing to do.
    void handleMessage(quint16 id, QObject* decoder, const QByteArray& message);
    void handleRxConfig(const QByteArray& message);
    void finishMessage();
    void recordAnswer(quint16 key, int code);

    CFusorConfigInfo* m_info = nullptr;
    QPointer<CSubmissionTracker> m_submission;
    bool m_rxConfigHandled = false;
    QByteArray m_lastRxConfig;
    // Inner message ids of RXCONFIG that have a handler.
    QList<quint16> m_innerHandlerIds;
};
