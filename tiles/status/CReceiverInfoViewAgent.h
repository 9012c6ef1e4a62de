#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "AgentInterfaces.h"
#include "CVersion.h"

class CBrokerage;
class CReceiverProperties;
class QTimer;

// What the receiver model says about the features the panel lists.
struct ReceiverFeatureFlags
{
    bool gps = false;
    bool glonass = false;
    bool galileo = false;
    bool beiDou = false;
    bool navic = false;
    bool qzss = false;
    bool sbas = false;
    bool lBand = false;
    bool rtkFixed = false;
    bool rtkFloat = false;
    bool baseStation = false;
    bool rtkRover = false;
    bool dgpsRover = false;
    // The generation-7 family lists its frequency options as they are.
    bool generation7 = false;
    QStringList frequencyOptions;
    unsigned maxPositionRateHz = 0;

    static ReceiverFeatureFlags fromModel(const CReceiverProperties& model);
};

// The agent of the receiver information panel: turns each VERSION log into
// per-component label texts and six feature texts, and collects the
// receiver's abbreviated-ASCII reply to "log version" up to its port prompt.
// Created and owned by the panel. GUI thread only.
class CReceiverInfoViewAgent : public QObject, public IWidgetAgent, public IAbbreviatedAsciiListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent IAbbreviatedAsciiListenerWidgetAgent)

public:
    static constexpr quint16 kVersionMessageId = 37;
    // How long COPY waits for the receiver's report (scaled by CTimeScale).
    static constexpr int kReportWaitMs = 5000;

    explicit CReceiverInfoViewAgent(QObject* parent = nullptr);
    ~CReceiverInfoViewAgent() override;

    void requestLog(quint16 messageId, MessageType format, int trigger, double period, double offset, int hold,
                    QString port) override;
    void cancelLog(quint16 messageId, MessageType format, QString port) override;
    CBrokerage* brokerage() override;
    void setBrokerage(CBrokerage* brokerage) override;

    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;

    // COPY's request: sends "log version" as sendCommand does. It ends with
    // versionData, or with versionReportFailed when the receiver refuses
    // the line or has not answered within kReportWaitMs.
    void requestVersionReport();

    // Component type -> (label -> text); only the component types the panel draws.
    QMap<int, QMap<QString, QString>> versionComponents() const { return m_components; }
    // Feature label -> text: "Constellations:", "Frequencies:", "Others:",
    // "RTK:", "Corrections:", "Position Rate:".
    QMap<QString, QString> features() const { return m_features; }

    // The label map of one VERSION component; empty for a type the panel does not show.
    static QMap<QString, QString> componentLabels(const CVersionComponent& component);
    static bool isShownComponentType(int type);
    // The six feature texts of a model.
    static QMap<QString, QString> featureTexts(const ReceiverFeatureFlags& flags);
    // The signals of the systems (eSatSystem numbers, in order) that the option
    // list holds, each once at its first place.
    static QStringList signalNames(const QList<int>& systems, const QStringList& options);

public slots:
    // Fed by the broker of VERSION (37).
    void notifyWidgets(QByteArray message) override;
    // Writes `text` and CR LF as plain text and listens for the reply.
    void sendCommand(const QString& text) override;

signals:
    void dataReceived();
    void versionData(QString text);
    // COPY's request ended without a report; `text` says what the receiver
    // answered, or that it did not answer.
    void versionReportFailed(QString text);

private:
    void updateFeatures(const QMap<int, CVersionComponent>& components);
    QString ownPort() const;

    QPointer<CBrokerage> m_brokerage;
    bool m_collecting = false;
    QTimer* m_reportTimer = nullptr;   // runs while a COPY request waits
    quint64 m_reportLine = 0;          // COPY's line, as the brokerage numbered it
    bool m_reportAccepted = false;     // the receiver answered it with "<OK"
    QString m_replyText;
    CReceiverProperties* m_receiverModel = nullptr;   // owned
    QMutex m_mutex;
    QMap<int, QMap<QString, QString>> m_components;
    QMap<QString, QString> m_features;
};
