#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "CReceiverInfoNotices.h"
#include "CVersion.h"
#include "ConnectionWidgetInterfaces.h"

// A VERSION component as a receiver reports it.
CVersionComponent versionComponent(quint32 type, const char* model, const char* serial, const char* hardware,
                                   const char* software);

// Stands in for the connection's hidden receiver-information widget: it
// announces its components at once after every connect, as a finished
// handshake would, so that the connection goes on to its tiles.
class ImmediateReceiverInfo : public QObject, public IConnectionWidget, public IConnectedReceiverInfo
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConnectedReceiverInfo)

public:
    ImmediateReceiverInfo()
    {
        connect(this, &ImmediateReceiverInfo::ReceiverInfoReceived, &m_notices, &CReceiverInfoNotices::received);
        connect(this, &ImmediateReceiverInfo::maxLogCountReached, &m_notices,
                &CReceiverInfoNotices::maxLogCountReached);
    }

    // Registered under the receiver information's name: the connections made
    // from then on announce `components` (none: a receiver that reports no
    // component). uninstall() takes the registration back.
    static void install(const QMap<int, CVersionComponent>& components = {});
    static void uninstall();

    void requestLogs() override;
    void cancelLogs() override {}
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }
    QMap<int, CVersionComponent> versionComponents() override { return m_components; }
    int fusorConfigurationType() override { return 0; }
    CReceiverInfoNotices* receiverInfoNotices() override { return &m_notices; }

signals:
    void ReceiverInfoReceived();
    void maxLogCountReached();

protected:
    void setComponents(const QMap<int, CVersionComponent>& components) { m_components = components; }

private:
    static QObject* make();

    QString m_id;
    QMap<int, CVersionComponent> m_components;
    CReceiverInfoNotices m_notices;
};
