#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include "CInsCommands.h"
#include "CSubmissionTracker.h"

// The INS configuration of one receiver as the INS configuration tile knows
// it: capabilities from the receiver model, the last value the receiver echoed
// for every INS command, the response code of every INS command (the
// receiver's; -1 while none has arrived) with what became of it (verdictOf)
// and the derived `configured` flag. The tile's agent fills
// it; the wizard carries a copy in a QVariant to its pages. A value type.
class CFusorConfigWizardData
{
public:
    CFusorConfigWizardData();
    CFusorConfigWizardData(const CFusorConfigWizardData& other) = default;
    CFusorConfigWizardData& operator=(const CFusorConfigWizardData& other) = default;
    // Takes the two lists and the map; the source keeps empty ones.
    CFusorConfigWizardData(CFusorConfigWizardData&& other) noexcept;
    CFusorConfigWizardData& operator=(CFusorConfigWizardData&& other) noexcept;
    ~CFusorConfigWizardData() = default;

    // Every field back to its default, the response map to the preset keys.
    void initialize();
    // The record a QVariant holds; the default record when it holds none.
    static CFusorConfigWizardData fromVariant(const QVariant& variant);
    QVariant toVariant() const;
    // The ids preset in commandResponses, in their order.
    static QList<quint16> presetResponseIds();
    // What became of the command under `key` (SAVECONFIG under 19): the
    // submission tracker's verdict where it gave one, else the receiver's
    // code judged (none yet: awaited).
    SubmissionOutcome verdictOf(quint16 key) const;
    // Whether the receiver reports an IMU by a name of its own (CONNECTIMU
    // type 0, "Other", with its type text), not "no IMU".
    bool reportsOtherImu() const;

    qint32 insGradeCode = 0;
    qint32 builtInImuConfiguration = 0;
    bool enclosureProduct = false;
    bool builtInEpsonModel = false;
    qint32 receiverGeneration = -1;   // 1 generation-6 family, 0 generation-7 family
    qint32 insStatus = -1;
    bool insConfigOption = false;
    bool insOffsetReceived = false;
    bool dualAntennaSupported = false;
    QList<int> imuPorts;
    qint32 imuPort = 1;
    qint32 imuType = 0;
    qint32 imuOrientation = 5;
    qint32 alignmentMode = 3;
    qint32 applyVehicleBodyRotation = 1;
    bool imuConnected = false;
    CSetIMUToAntOffsetData antenna1LeverArm;
    CSetIMUToAntOffset2Data antenna2LeverArm;
    CSetInsOffsetData insOffset;
    CVehicleBodyRotationLogData vehicleBodyRotation;
    CSetInsRotationLogData insRotation;
    CSetInitAzimuthLogData initialAzimuth;
    QList<CSetInsTranslationLogData> insTranslations;
    qint32 heaveFilter = 1;
    QColor statusColor{241, 195, 50, 255};
    bool configured = false;
    bool translationAnt1Received = false;
    bool translationAnt2Received = false;
    bool antenna1LeverArmReceived = false;
    bool antenna2LeverArmReceived = false;
    QMap<quint16, int> commandResponses;
    qint32 saveConfigResponse = -1;
    // The tracker's verdicts by key, SAVECONFIG's under 19: every outcome it
    // gave a command (not sent, no answer, the link lost among them). A
    // command without an entry is judged by its code.
    QMap<quint16, SubmissionOutcome> commandVerdicts;
    // What the save said when SAVECONFIG was not accepted.
    QString saveConfigText;
    // One entry per command of the submission the page's list belongs to,
    // in the order sent, each with its own answer (a command id sent twice
    // has two). Empty until a list of the page's is under way.
    QList<CSubmissionTracker::Slot> commandOutcomes;
    // The submitted commands wait for a running save before they are sent.
    bool submissionWaiting = false;
    // The last submission ended because the link to the receiver was lost.
    bool linkLost = false;
    qint32 heaveWindow = 20;
    // Whether the receiver reported HEAVEFILTER and SETHEAVEWINDOW: until it
    // has, the two values above are only defaults.
    bool heaveFilterReceived = false;
    bool heaveWindowReceived = false;
    QString otherImuText;
    qint32 defaultImuType = 0;
};

Q_DECLARE_METATYPE(CFusorConfigWizardData)

// The registered type id of the record ("CFusorConfigWizardData").
int fusorConfigWizardDataTypeId();
