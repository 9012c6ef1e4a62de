#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// The shared vocabulary of the INS configuration wizard: its page ids, the
// enumerations its pages store in the wizard's fields, and the field keys.
// Every enumeration is int-sized, registered with Qt under its own name and
// converts to and from int through its value (registerFusorConfigTypes, run
// before main and again harmlessly on demand).

enum FUSOR_CONFIG_WIZARD_PAGE : int
{
    eUnknownWizardPage = -1,
    eIMUTypeSelectionWizardPage = 0,
    eIMUPortSelectionWizardPage = 1,
    eIMUOrientationWizardPage = 2,
    eVehicleBodyRotationWizardPage = 3,
    eLeverArmAnt1WizardPage = 4,
    eConfigurationSelectionPage = 5,
    eDualAntennaLeverArmWizardPage = 6,
    eINSOffsetsWizardPage = 7,
    eAlignmentModeWizardPage = 8,
    eHeaveFilterWizardPage = 9,
    eReviewSummaryWizardPage = 10
};

// CONNECTIMU values: the receiver's own codes.
enum IMU_TYPE : int
{
    eImuTypeNone = 0
};
enum IMU_PORT : int
{
    eImuPortNone = 0
};

// SETIMUORIENTATION up axis: 0 automatic, 1 +X, 2 -X, 3 +Y, 4 -Y, 5 +Z, 6 -Z.
enum IMU_ORIENTATION_SWITCH : int
{
    eImuUpAutomatic = 0,
    eImuUpPosX = 1,
    eImuUpNegX = 2,
    eImuUpPosY = 3,
    eImuUpNegY = 4,
    eImuUpPosZ = 5,
    eImuUpNegZ = 6
};

// Forward axis: 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z.
enum IMU_FORWARD_ORIENTATION_SWITCH : int
{
    eImuForwardPosX = 0,
    eImuForwardPosY = 1,
    eImuForwardPosZ = 2,
    eImuForwardNegX = 3,
    eImuForwardNegY = 4,
    eImuForwardNegZ = 5
};

enum FUSOR_ALIGNMENT_MODE : int
{
    eAlignmentUnaided = 0,
    eAlignmentAidedStatic = 1,
    eAlignmentAidedTransfer = 2,
    eAlignmentAutomatic = 3,
    eAlignmentStatic = 4,
    eAlignmentKinematic = 5,
    eAlignmentInitialAzimuth = 6
};

enum HEAVE_FILTER_MODE : int
{
    eHeaveFilterDisabled = 0,
    eHeaveFilterEnabled = 1
};

// SETINSROTATION rotation kind.
enum INS_ROTATION_OFFSET_TYPE : int
{
    eInsRotationOutputFrame = 4,
    eInsRotationVehicleFrame = 11
};

// SETINSTRANSLATION translation kind.
enum INS_TRANSLATION_OFFSET_TYPE : int
{
    eInsTranslationAntenna1 = 1,
    eInsTranslationAntenna2 = 2,
    eInsTranslationOutput = 4
};

enum APPLY_VEHICLE_BODY_ROTATION_STATE : int
{
    eVehicleBodyRotationOff = 0,
    eVehicleBodyRotationOn = 1
};

using FusorPageFlags = QMap<FUSOR_CONFIG_WIZARD_PAGE, bool>;
// "advConfigOption": optional page id (6 to 9) -> chosen.
using FusorOptionMap = QMap<int, bool>;
// "fusorConfigstateIndicator": step number (from 1) -> step caption.
using FusorStepMap = QMap<int, QString>;
// The command ids a page publishes for the review page.
using FusorCommandIds = QList<quint16>;

Q_DECLARE_METATYPE(FUSOR_CONFIG_WIZARD_PAGE)
Q_DECLARE_METATYPE(IMU_TYPE)
Q_DECLARE_METATYPE(IMU_PORT)
Q_DECLARE_METATYPE(IMU_ORIENTATION_SWITCH)
Q_DECLARE_METATYPE(IMU_FORWARD_ORIENTATION_SWITCH)
Q_DECLARE_METATYPE(FUSOR_ALIGNMENT_MODE)
Q_DECLARE_METATYPE(HEAVE_FILTER_MODE)
Q_DECLARE_METATYPE(INS_ROTATION_OFFSET_TYPE)
Q_DECLARE_METATYPE(INS_TRANSLATION_OFFSET_TYPE)
Q_DECLARE_METATYPE(APPLY_VEHICLE_BODY_ROTATION_STATE)
Q_DECLARE_METATYPE(FusorPageFlags)
Q_DECLARE_METATYPE(FusorCommandIds)
Q_DECLARE_METATYPE(FusorOptionMap)
Q_DECLARE_METATYPE(FusorStepMap)

// Registers the types above with their int conversions; safe to call often.
void registerFusorConfigTypes();

// An int read from a field that may hold one of the enumerations above, an
// int or a number text; `fallback` when it holds none.
int fusorFieldInt(const QVariant& value, int fallback = 0);
// Whether a reported IMU type or port code can be one of the receiver's
// (its enumerations are small); a larger one is a corrupt value, shown as
// nothing rather than as a number.
constexpr int kLargestReportedImuCode = 255;
inline bool isPlausibleImuCode(int code) { return code > 0 && code <= kLargestReportedImuCode; }

// The step caption of a page id (translated in the wizard's context); empty
// for an id that is no page.
QString fusorStepName(int pageId);
// The fixed step map of pages 0 to 5: 1 "IMU Type" ... 6 "Choose
// Configuration", 7 "Review Summary".
FusorStepMap fusorFixedStepMap();
// The command ids a field holds; empty when it holds none.
FusorCommandIds fusorCommandIds(const QVariant& value);

// The initial-azimuth entry as typed, judged for the initial-azimuth method:
// both texts must be numbers, the azimuth within ±360 degrees and the
// uncertainty within the generation's range [minimum, maximum] (degrees). An
// empty or unfinished text ("", "-", ".") is no number.
struct FusorAzimuthEntry
{
    bool azimuthValid = false;
    bool uncertaintyOutside = true;   // the range text is due
    bool isValid() const { return azimuthValid && !uncertaintyOutside; }
};
FusorAzimuthEntry checkFusorAzimuthEntry(const QString& azimuth, const QString& uncertainty, double minimum,
                                         double maximum);

// The wizard's field keys.
namespace FusorConfigKeys {
const QString kImuType = QStringLiteral("imuType");
const QString kImuTypeOther = QStringLiteral("imuTypeOther");
const QString kImuPort = QStringLiteral("imuPort");
const QString kUpwardImuOrientation = QStringLiteral("upwardImuOrientation");
const QString kForwardImuOrientation = QStringLiteral("forwardImuOrientation");
const QString kVbrState = QStringLiteral("vbrState");
const QString kVbrXRotation = QStringLiteral("vbrXRotation");
const QString kVbrYRotation = QStringLiteral("vbrYRotation");
const QString kVbrZRotation = QStringLiteral("vbrZRotation");
const QString kVbrXRotationUncert = QStringLiteral("vbrXRotationUncert");
const QString kVbrYRotationUncert = QStringLiteral("vbrYRotationUncert");
const QString kVbrZRotationUncert = QStringLiteral("vbrZRotationUncert");
const QString kAnt1LeverArmXOffset = QStringLiteral("ant1LeverArmXOffset");
const QString kAnt1LeverArmYOffset = QStringLiteral("ant1LeverArmYOffset");
const QString kAnt1LeverArmZOffset = QStringLiteral("ant1LeverArmZOffset");
const QString kAnt1LeverArmXOffsetUncert = QStringLiteral("ant1LeverArmXOffsetUncert");
const QString kAnt1LeverArmYOffsetUncert = QStringLiteral("ant1LeverArmYOffsetUncert");
const QString kAnt1LeverArmZOffsetUncert = QStringLiteral("ant1LeverArmZOffsetUncert");
const QString kAnt1OffsetType = QStringLiteral("ant1OffsetType");
const QString kAdvConfigOption = QStringLiteral("advConfigOption");
const QString kAnt2LeverArmXOffset = QStringLiteral("ant2LeverArmXOffset");
const QString kAnt2LeverArmYOffset = QStringLiteral("ant2LeverArmYOffset");
const QString kAnt2LeverArmZOffset = QStringLiteral("ant2LeverArmZOffset");
const QString kAnt2LeverArmXOffsetUncert = QStringLiteral("ant2LeverArmXOffsetUncert");
const QString kAnt2LeverArmYOffsetUncert = QStringLiteral("ant2LeverArmYOffsetUncert");
const QString kAnt2LeverArmZOffsetUncert = QStringLiteral("ant2LeverArmZOffsetUncert");
const QString kAnt2OffsetType = QStringLiteral("ant2OffsetType");
const QString kInsXOffset = QStringLiteral("insXOffset");
const QString kInsYOffset = QStringLiteral("insYOffset");
const QString kInsZOffset = QStringLiteral("insZOffset");
const QString kAlignmentModeOption = QStringLiteral("alignmentModeOption");
const QString kInitAzimuthValue = QStringLiteral("initAzimuthValue");
const QString kInitAzimuthUncertainityValue = QStringLiteral("initAzimuthUncertainityValue");
const QString kHeaveFilterOption = QStringLiteral("heaveFilterOption");
const QString kAveragePeriodValue = QStringLiteral("averagePeriodValue");
const QString kSupportedPageCommand = QStringLiteral("supportedPageCommand");
const QString kFusorConfigStateIndicator = QStringLiteral("fusorConfigstateIndicator");

// All 37, in the order above.
QStringList allKeys();
} // namespace FusorConfigKeys

// The message ids of the INS commands; SETINSROTATION is tracked under key 3.
namespace FusorCommandId {
constexpr quint16 kConnectImu = 1428;
constexpr quint16 kSetImuOrientation = 567;
constexpr quint16 kSetImuToAntOffset = 383;
constexpr quint16 kSetImuToAntOffset2 = 1205;
constexpr quint16 kSetInsOffset = 676;
constexpr quint16 kAlignmentMode = 1214;
constexpr quint16 kHeaveFilter = 1427;
constexpr quint16 kVehicleBodyRotation = 642;
constexpr quint16 kApplyVehicleBodyRotation = 1071;
constexpr quint16 kSetInsTranslation = 1920;
constexpr quint16 kSetInsRotation = 1921;
constexpr quint16 kSetInsRotationKey = 3;
constexpr quint16 kSetInitAzimuth = 863;
constexpr quint16 kSetInsProfile = 1944;
constexpr quint16 kSetHeaveWindow = 1383;
constexpr quint16 kSaveConfig = 19;
constexpr quint16 kHwConfigTable = 1046;
constexpr quint16 kInsPvax = 1465;
constexpr quint16 kRxConfig = 128;
// The receiver's name of the command whose answer is kept under `key`.
QString commandName(quint16 key);
} // namespace FusorCommandId
