#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include "CWidgetAgentBase.h"
#include "FullViewWizardInfo.h"

#include "CLogList.h"
class CPortStats;
class CSubmissionTracker;
class CReceiverProperties;
class CSerialConfig;

// The SBAS values the tile shows beside the SBAS mode.
struct CPositionModeSbasValues
{
    qint32 system = -1;
    qint32 satellitesUsed = 0;
    float elevationCutoff = 0.0f;
    qint32 testMode = 0;
    qint32 prn = 0;
};

// The position-mode tile's agent: subscribes the receiver's positioning
// configuration (34 logs), decodes it, and the receiver's stored
// configuration (RXCONFIG), into one FullViewWizardInfo; works out which RTK,
// PSRDIFF, PPP and SBAS roles are configured and which are in use; keeps the
// response code of every position-mode command; and writes the wizard's
// commands to the receiver. GUI thread only.
class CPositionModeWidgetViewAgent : public CWidgetAgentBase
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    // One subscription of the agent.
    struct LogSubscription
    {
        quint16 messageId;
        int trigger;      // TriggerType
        double period;    // seconds, ONTIME only
    };
    // The subscriptions in request order.
    static const QList<LogSubscription>& subscriptions();
    // The subscriptions that serve one positioning mode (released together
    // when the receiver model lacks it) and the base/rover and common ones.
    static const QList<quint16>& rtkLogIds();
    static const QList<quint16>& pppLogIds();
    static const QList<quint16>& sbasLogIds();
    static const QList<quint16>& psrdiffLogIds();
    static const QList<quint16>& baseRoverLogIds();
    static const QList<quint16>& commonLogIds();

    explicit CPositionModeWidgetViewAgent(QObject* parent = nullptr);
    ~CPositionModeWidgetViewAgent() override;

    // Reads the brokerage's port name into the agent and the record.
    void initPortName();
    // Applies the receiver model's capabilities; emits UpdateVersionData().
    void setReceiverProperties(const CReceiverProperties* properties);

    FullViewWizardInfo wizardInfo() const { return m_info; }
    QList<CGPSDataHelper::ePositionMode> supportedModes() const { return m_supportedModes; }
    QList<CGPSDataHelper::ePositionMode> configuredModes() const { return m_configuredModes; }
    QList<CGPSDataHelper::ePositionMode> activeModes() const { return m_activeModes; }
    QList<CPositionModeEntry> configuredRtkRoles() const { return m_configuredRtk; }
    QList<CPositionModeEntry> configuredPsrdiffRoles() const { return m_configuredPsrdiff; }
    QList<CPositionModeEntry> activeRtkRoles() const { return m_activeRtk; }
    QList<CPositionModeEntry> activePsrdiffRoles() const { return m_activePsrdiff; }
    qint32 networkRtkMode() const { return m_networkRtkMode; }
    CPositionModeSbasValues sbasValues() const { return m_sbas; }
    qint32 lbandAssignOption() const { return m_lbandOption; }
    bool isDualFrequency() const { return m_dualFrequency; }
    bool isZnr7kfdReceiver() const { return m_znr7kfd; }

signals:
    void UpdateData();
    void UpdateVersionData();

public slots:
    void notifyWidgets(QByteArray message) override;
    // A binary command first marks its verdict awaited (and its code -1) in
    // the record, field and map alike; then the text goes to the receiver.
    void sendCommand(const QString& command) override;
    // The answer to a command that went out on another path (the tile's
    // SAVECONFIG after the log housekeeping), or what became of one the
    // receiver did not answer: the tracker's verdict and the receiver's code
    // (-1 without one); for SAVECONFIG, text is what the save said. Emits
    // UpdateData().
    void setCommandResult(quint16 messageId, SubmissionOutcome verdict, qint32 responseCode = -1,
                          const QString& text = QString());
    // The tile's submission: answers to its commands fill its slots, and the
    // record holds an id's answer only once every send of it is answered.
    void setSubmissionTracker(CSubmissionTracker* tracker);
    // Whether the record keeps the answer to a command of `id`: only those
    // are awaited by a submission.
    static bool awaitsAnswerTo(quint16 id);

private:
    // Applies one decoded message; false when nothing was applied (the
    // decoder is not of the id's class).
    bool applyMessage(quint16 messageId, QObject* decoder);
    // RXCONFIG: true when its inner command was handled.
    bool applyRxConfig(const QByteArray& message);
    bool applyStoredCommand(quint16 messageId, QObject* decoder);
    void recordResponse(quint16 messageId, bool isResponse, qint32 responseCode);

    // Role detection.
    void recomputeRoles();
    void detectConfiguredRoles(const CLogList& logList);
    void detectActiveRoles();
    bool portLogsCover(const QList<CLogListInfo>& logs, const QMap<int, QList<int>>& table, int mode) const;
    bool isPortTransmitting(int port) const;
    bool isSurveyedOrFixedBase() const;
    void rebuildConfiguredModes();
    void rebuildActiveModes();
    void updatePppConfigured();
    void updateActivityFromPositionType();
    void activateIfInUse();

    CLogList* logList() const;
    CPortStats* portStats() const;

    FullViewWizardInfo m_info;
    QPointer<CSubmissionTracker> m_submission;

    bool m_pppConfigured = false;
    bool m_pppActive = false;
    qint32 m_lbandOption = -1;
    qint32 m_pppSource = -1;
    bool m_sbasConfigured = false;
    bool m_sbasActive = false;
    bool m_dualFrequency = false;
    QList<CGPSDataHelper::ePositionMode> m_supportedModes;
    QList<CGPSDataHelper::ePositionMode> m_configuredModes;
    QList<CGPSDataHelper::ePositionMode> m_activeModes;
    QList<CPositionModeEntry> m_configuredRtk;
    QList<CPositionModeEntry> m_configuredPsrdiff;
    QList<CPositionModeEntry> m_activeRtk;
    QList<CPositionModeEntry> m_activePsrdiff;
    CPositionModeSbasValues m_sbas;
    // LOGLIST and PORTSTATS decoders are the brokerage's, which may replace
    // them; they are fetched when used, once their first message arrived.
    bool m_logListSeen = false;
    bool m_portStatsSeen = false;
    QList<CInterfaceModeInfo> m_interfaceModes;
    QMap<int, QList<int>> m_psrdiffCorrections;
    QMap<int, QList<int>> m_rtkCorrections;
    qint32 m_lastPositionType = -1;
    bool m_movingBaseEnabled = false;
    qint32 m_rtkSourceType;
    qint32 m_psrdiffSourceType;
    qint32 m_networkRtkMode = 0;
    qint32 m_averagingStatus = -1;

    bool m_rtkBase = false;
    bool m_rtkRover = false;
    bool m_psrdiffBase = false;
    bool m_dgpsRover = false;
    bool m_pppOption = false;
    bool m_znr7kfd = false;

    QByteArray m_lastRxConfig;
    bool m_rxConfigHandled = false;
    // Accumulates the SERIALCONFIG entries of the stored configuration.
    CSerialConfig* m_serialConfigDecoder = nullptr;
};
