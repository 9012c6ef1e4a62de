#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QList>
#include <QObject>

#include "CHedraConfigWizardData.h"
#include "CWidgetAgentBase.h"

class CSubmissionTracker;
class CAvepos;
class CDualAntennaHedra;
class CFix;
class CMovingBaseStation;
class CPosave;

// What the size views of the heading configuration tile show.
struct CHedraConfigTileData
{
    // 0 not configured, 1 MASTER, 2 ROVER, 3 Dual Antenna, 4 Dual Card.
    qint32 systemType = 0;
    qint32 port = -1;
    qint32 correctionsType = -1;
    QColor tileColor{241, 195, 50};
    bool dualAntennaSupported = false;
    qint32 dualAntennaSwitch = -1;
    qint32 dualAntennaObsRate = -1;
    qint32 dualAntennaPosRate = -1;
    bool dualCardSystem = false;
    qint32 dualCardSwitch = -1;
};

// The heading configuration agent's data: the tile record and the wizard
// record, whose shared fields are always written together.
class CHedraConfigInfo : public QObject
{
    Q_OBJECT

public:
    explicit CHedraConfigInfo(QObject* parent = nullptr);

    CHedraConfigTileData tileData() const { return m_tile; }
    CHedraConfigWizardData wizardData() const { return m_wizard; }

    void setSystemType(qint32 type) { m_tile.systemType = m_wizard.systemType = type; }
    void setPort(qint32 port) { m_tile.port = m_wizard.port = port; }
    void setCorrectionsType(qint32 type) { m_tile.correctionsType = m_wizard.correctionsType = type; }
    void setTileColor(const QColor& colour) { m_tile.tileColor = m_wizard.tileColor = colour; }
    void setDualAntennaSupported(bool on) { m_tile.dualAntennaSupported = m_wizard.dualAntennaSupported = on; }
    void setDualAntennaSettings(qint32 headingSwitch, qint32 obsRate, qint32 posRate);
    void setDualCardSystem(bool on) { m_tile.dualCardSystem = m_wizard.dualCardSystem = on; }
    void setDualCardSwitch(qint32 value) { m_tile.dualCardSwitch = m_wizard.dualCardSwitch = value; }
    // The wizard record's own fields.
    CHedraConfigWizardData& wizard() { return m_wizard; }

private:
    CHedraConfigTileData m_tile;
    CHedraConfigWizardData m_wizard;
};

// The heading configuration agent's private decoders of echoes inside
// RXCONFIG, and the correction logs a master must output.
class CHedraConfigDataHelper : public QObject
{
    Q_OBJECT

public:
    explicit CHedraConfigDataHelper(QObject* parent = nullptr);

    static bool isReferenceSolution(int positionType, int averagingStatus);
    static bool isCorrectionsMode(quint32 mode);
    // Whether every correction log of `mode` is among `messageIds`.
    static bool hasCorrectionLogs(quint32 mode, const QList<quint16>& messageIds);

    CFix* fix();
    CPosave* posave();
    CMovingBaseStation* movingBaseStation();
    CAvepos* avepos();
    CDualAntennaHedra* dualAntennaHedra();
    bool hasAvepos() const { return m_avepos != nullptr; }
    int movingBaseStationSwitch() const { return m_movingBaseStationSwitch; }
    void setMovingBaseStationSwitch(int value) { m_movingBaseStationSwitch = value; }

private:
    CFix* m_fix = nullptr;
    CPosave* m_posave = nullptr;
    CMovingBaseStation* m_movingBaseStation = nullptr;
    CAvepos* m_avepos = nullptr;
    CDualAntennaHedra* m_dualAntennaHedra = nullptr;
    int m_movingBaseStationSwitch = -1;
};

// The heading configuration tile's agent: follows fourteen logs and echoes and
// decides after every message whether the receiver is a heading MASTER, a
// ROVER, a dual-antenna or dual-card receiver or not configured, with its
// state colour. Writes the tile's commands and marks each binary command's
// response pending. GUI thread only; its signals are emitted under its lock.
class CHedraConfigViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kInterfaceModeId = 3;
    static constexpr quint16 kLogListId = 5;
    static constexpr quint16 kSaveConfigId = 19;
    static constexpr quint16 kBestPosId = 42;
    static constexpr quint16 kFixId = 44;
    static constexpr quint16 kPortStatsId = 72;
    static constexpr quint16 kRxConfigId = 128;
    static constexpr quint16 kAveposId = 172;
    static constexpr quint16 kPosaveId = 173;
    static constexpr quint16 kMovingBaseStationId = 763;
    static constexpr quint16 kHeadingId = 971;
    static constexpr quint16 kSerialConfigId = 1246;
    static constexpr quint16 kDualCardConfigId = 1660;
    static constexpr quint16 kDualAntennaHedraId = 1761;

    explicit CHedraConfigViewAgent(QObject* parent = nullptr);

    CHedraConfigInfo* info() const { return m_info; }
    CHedraConfigDataHelper* helper() const { return m_helper; }
    void setRoverCapable(bool capable) { m_roverCapable = capable; }
    // Binary commands written since clearAwaitedAnswers whose response (of a
    // command the record tracks) has not arrived yet.
    int awaitedAnswers() const;
    void clearAwaitedAnswers() { m_awaitedAnswers.clear(); }
    // The tile's submission: answers fill its slots, and a field holds an
    // id's answer only once every send of it is answered.
    void setSubmissionTracker(CSubmissionTracker* tracker);
    // The record's response field of a command id, or null.
    qint32* responseField(quint16 id);
    // Whether the record keeps the answer to a command of `id`.
    static bool awaitsAnswerTo(quint16 id);

public slots:
    void notifyWidgets(QByteArray message = QByteArray()) override;
    // A binary command's response is pending from now on: its field reads -1
    // and its verdict awaited until the receiver answers this submission.
    void sendCommand(const QString& command) override;

signals:
    void updateData();
    void dualantennaDataReceived();

private:
    void handleMessage(quint16 id, QObject* decoder);
    void handleRxConfig(const QByteArray& message);
    void evaluate();

    CHedraConfigInfo* m_info = nullptr;
    CHedraConfigDataHelper* m_helper = nullptr;
    int m_averagingStatus = -1;
    int m_positionType = -1;
    int m_movingBaseStationSwitch = -1;
    QList<CInterfaceModeInfo> m_interfaceModes;
    // Whether LOGLIST and PORTSTATS have arrived; the decoders themselves are
    // fetched from the brokerage when read, since it may replace them.
    bool m_logListSeen = false;
    bool m_portStatsSeen = false;
    bool m_headingReceived = false;
    int m_headingSolutionStatus = -1;
    bool m_roverCapable = false;
    // Per command id, the responses still to come.
    QHash<quint16, int> m_awaitedAnswers;
    QPointer<CSubmissionTracker> m_submission;
};
