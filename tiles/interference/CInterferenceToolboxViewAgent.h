#pragma once

#include <QByteArray>
#include <QPair>
#include <QPointer>
#include <QString>

#include "AgentInterfaces.h"
#include "CWidgetAgentBase.h"

#include "CConfig.h"
class CITKFileDataLogger;
class InterferenceAdapter;
class QThread;

// The agent of the interference toolkit tile. Holds the tile's log
// subscriptions, hands a copy of every routed interference frame to the
// adapter in the adapter's own thread (never a decoder, which the brokerage
// may replace or delete meanwhile), and sends the commands the adapter and
// the views build. With the theme's record option on, it records every frame
// it receives to a time-stamped file. GUI thread; the adapter's thread ends
// and the adapter is deleted in it when the agent goes.
//
// The answer to an HDR switch (an ITFRONTENDMODE response) is no log the
// brokerage decodes and routes: the agent takes it from the connection's
// binary frames as a listener and hands it to the adapter like a routed frame.
class CInterferenceToolboxViewAgent : public CWidgetAgentBase, public IBinaryListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IBinaryListenerWidgetAgent)

public:
    static constexpr quint16 kVersionId = 37;
    static constexpr quint16 kChanConfigListId = 1148;
    static constexpr quint16 kSpectralAnalysisId = 1967;
    static constexpr quint16 kPsdFinalId = 1968;
    static constexpr quint16 kFiltTableId = 1991;
    static constexpr quint16 kBandPassConfigId = 1999;
    static constexpr quint16 kProgFiltConfigId = 2000;
    static constexpr quint16 kProgFiltBankId = 2023;
    static constexpr quint16 kFrontEndModeId = 2039;
    static constexpr quint16 kDetectStatusId = 2065;

    // recordOption: the theme's ShowITKRecordOption; recordFolder empty means
    // the user's DataLogger folder.
    explicit CInterferenceToolboxViewAgent(QObject* parent = nullptr);
    CInterferenceToolboxViewAgent(bool recordOption, const QString& recordFolder, QObject* parent = nullptr);
    ~CInterferenceToolboxViewAgent() override;

    void setBrokerage(CBrokerage* brokerage) override;

    void setConnection(CConfig* config) { m_config = config; }
    InterferenceAdapter* adapter() const { return m_adapter; }
    QThread* adapterThread() const { return m_adapterThread; }
    // The device kind (0 serial ... 3 playback, -1 unknown) and the serial rate.
    QPair<int, int> connectionInfo() const { return {m_deviceKind, m_baudRate}; }
    bool isRecording() const;
    QString recordFileName() const { return m_recordFileName; }
    CITKFileDataLogger* recorder() const { return m_recorder; }
    // The first ITSPECTRALANALYSIS command, sent while the tile attaches.
    void sendInitialSpectralAnalysis();

    // IBinaryListenerWidgetAgent: every binary frame of the connection; only
    // the answers to ITFRONTENDMODE are taken.
    void notifyBinaryMessage(QByteArray message, quint16 messageId) override;

public slots:
    void notifyWidgets(QByteArray message) override;
    void onABBRequestAdapter(QString command);
    // A view stopped waiting for the answer to a command of this id: the
    // connection keeps its late answer from the answers of later commands.
    void giveUpAnswer(int commandId);
    void onRecordingToggled(bool on);
    void onUpdateRecordFileName(QString name);

signals:
    void esRXDataObtained(QByteArray message);
    void esChanConfigDataObtained(QByteArray message);
    void esPSDDataObtained(QByteArray message);
    void esFilterDataObtained(QByteArray message);
    void esProgFiltBankDataObtained(QByteArray message);
    void esItProgFiltConfigDataObtained(QByteArray message);
    void esItDetectStatusDataObtained(QByteArray message);
    void esItbandpassConfigDataObtained(QByteArray message);
    void esSpectralAnalysisData(QByteArray message);
    void esFrontEndModeDataObtained(QByteArray message);
    void esUpdateRecordFileName(QString name);
    // A recording could not be started or went wrong; no recording runs.
    void esRecordingError(QString message);

private:
    void construct(bool recordOption, const QString& recordFolder);
    // One of the ids whose logs and answers the tile takes.
    static bool isToolkitMessage(quint16 messageId);

    InterferenceAdapter* m_adapter = nullptr;
    QThread* m_adapterThread = nullptr;
    int m_deviceKind = -1;
    int m_baudRate = 0;
    QPointer<CConfig> m_config;
    QPointer<CBrokerage> m_listenedBrokerage;
    CITKFileDataLogger* m_recorder = nullptr;
    QString m_recordFileName;
};
