#pragma once

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "CReceiverInfoNotices.h"
#include "ConnectionWidgetInterfaces.h"
#include "TileInterfaces.h"

class CConnectedReceiverInfoViewAgent;
class QTimer;

// The hidden widget every connection that may send commands creates once its
// link is up (registered as the hidden maker "CConnectedReceiverInfo"). It
// asks for LOGLIST, LOG, VERSION and the hardware configuration table, and
// tells the connection:
//   - ReceiverInfoReceived(): the VERSION components (and the INS
//     configuration code of a table that came before or with them) are in;
//   - the receiver's log counts per port, whenever their number changes
//     (CConfig::setActiveLogList);
//   - maxLogCountReached(): a LOG response said the receiver takes no more logs.
// Never shown and never a tile (category -1). Created without a parent and
// owned by its connection. GUI thread only.
class CConnectedReceiverInfo : public QWidget, public IAbstractWidget, public IConnectedReceiverInfo
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IConnectedReceiverInfo)

public:
    // LOG response codes that mean the receiver refuses further logs.
    // How long a VERSION that came first waits for the hardware configuration table.
    static constexpr int kHwConfigTableWaitMs = 2000;
    static constexpr int kNotEnoughResources = 3;
    static constexpr int kMaxNumberOfLogsExceeded = 222;
    static constexpr int kFinalLogRequestMustUseOnce = 224;
    static bool isLogLimitCode(int responseCode);

    explicit CConnectedReceiverInfo(QWidget* parent = nullptr);
    ~CConnectedReceiverInfo() override;

    // IAbstractWidget
    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return m_titleStatus; }
    QColor titleBackgroundColor() override { return m_titleBackgroundColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColor; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* configuration) override;
    QString widgetId() override { return QString(); }
    void setWidgetId(QString) override {}
    QList<quint16> requiredLogs() override;
    int widgetCategory() override { return eHiddenWidgetCategory; }

    // IConnectedReceiverInfo
    QMap<int, CVersionComponent> versionComponents() override { return m_versionComponents; }
    int fusorConfigurationType() override { return m_fusorConfigurationType; }
    CReceiverInfoNotices* receiverInfoNotices() override { return &m_notices; }

    CConnectedReceiverInfoViewAgent* agent() const { return m_agent; }

public slots:
    void onUpdateData();
    void onUpdateLogResponse();
    void onNotifyLogCount();

signals:
    void ReceiverInfoReceived();
    void maxLogCountReached();

private:
    IWidgetAgent* agentInterface() const;
    void reportInfo();
    void releaseTable();

    CConnectedReceiverInfoViewAgent* m_agent = nullptr;   // owned
    QPointer<CConfig> m_configuration;
    QMap<int, CVersionComponent> m_versionComponents;
    int m_fusorConfigurationType = 0;
    // The log-limit rule: a limit code was seen, the log count changed since
    // the last limit code, and the limit was reported since the last count change.
    bool m_limitSeen = false;
    bool m_countSeen = false;
    bool m_reported = false;
    // The receiver information goes to the connection once.
    bool m_infoReported = false;
    // VERSION before the table: the report waits this long (scaled) for the
    // table, so that the receiver model gets its INS code.
    QTimer* m_tableWaitTimer = nullptr;   // child, single shot
    bool m_tableWaitOver = false;
    bool m_tableReleased = false;
    QString m_titleStatus;
    QColor m_titleBackgroundColor;
    QColor m_titleTextColor{255, 255, 255, 255};
    QColor m_titleStatusTextColor{255, 255, 255, 255};
    CReceiverInfoNotices m_notices;   // forwards ReceiverInfoReceived and maxLogCountReached
};
