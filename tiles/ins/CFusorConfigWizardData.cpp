/*
 * Sets the defaults of the INS configuration record and the rules for copying and judging it.
 * Construction registers the meta type and runs initialize(), which gives each preset command the
 * response code -1, meaning no answer yet. verdictOf() later turns these codes, or a verdict
 * stored beside them, into an outcome. fromVariant() and toVariant() carry the record by value, so
 * a reader works on its own copy.
 */
#include "CFusorConfigWizardData.h"

#include <utility>

#include "FusorConfigTypes.h"

namespace {

// SAVECONFIG (19) has no key: its code lives in saveConfigResponse. The
// SETINSROTATION (1921) responses are kept under key 3.
const QList<quint16> kPresetResponseIds = {
    FusorCommandId::kConnectImu,          FusorCommandId::kSetImuOrientation,
    FusorCommandId::kSetImuToAntOffset,   FusorCommandId::kSetImuToAntOffset2,
    FusorCommandId::kSetInsOffset,        FusorCommandId::kAlignmentMode,
    FusorCommandId::kHeaveFilter,         FusorCommandId::kVehicleBodyRotation,
    FusorCommandId::kApplyVehicleBodyRotation, FusorCommandId::kSetInsTranslation,
    FusorCommandId::kSetInsRotationKey,   FusorCommandId::kSetInitAzimuth,
    FusorCommandId::kSetInsProfile,       FusorCommandId::kSetHeaveWindow};

} // namespace

CFusorConfigWizardData::CFusorConfigWizardData()
{
    fusorConfigWizardDataTypeId();
    initialize();
}

// Delegates to the copy constructor, then empties the source's ports, translations and response
// map; its other fields keep their values.
CFusorConfigWizardData::CFusorConfigWizardData(CFusorConfigWizardData&& other) noexcept
    : CFusorConfigWizardData(static_cast<const CFusorConfigWizardData&>(other))
{
    other.imuPorts.clear();
    other.insTranslations.clear();
    other.commandResponses.clear();
}

CFusorConfigWizardData& CFusorConfigWizardData::operator=(CFusorConfigWizardData&& other) noexcept
{
    // Without this test a self-move would clear the very lists it should keep.
    if (this != &other) {
        *this = static_cast<const CFusorConfigWizardData&>(other);
        other.imuPorts.clear();
        other.insTranslations.clear();
        other.commandResponses.clear();
    }
    return *this;
}

void CFusorConfigWizardData::initialize()
{
    insGradeCode = 0;
    builtInImuConfiguration = 0;
    enclosureProduct = false;
    builtInEpsonModel = false;
    receiverGeneration = -1;
    insStatus = -1;
    insConfigOption = false;
    insOffsetReceived = false;
    dualAntennaSupported = false;
    imuPort = 1;
    imuType = 0;
    imuOrientation = 5;
    alignmentMode = 3;
    applyVehicleBodyRotation = 1;
    imuConnected = false;
    antenna1LeverArm = CSetIMUToAntOffsetData();
    antenna2LeverArm = CSetIMUToAntOffset2Data();
    insOffset = CSetInsOffsetData();
    vehicleBodyRotation = CVehicleBodyRotationLogData();
    insRotation = CSetInsRotationLogData();
    initialAzimuth = CSetInitAzimuthLogData();
    heaveFilter = 1;
    statusColor = QColor(241, 195, 50, 255);
    configured = false;
    translationAnt1Received = false;
    translationAnt2Received = false;
    antenna1LeverArmReceived = false;
    antenna2LeverArmReceived = false;
    heaveWindow = 20;
    heaveFilterReceived = false;
    heaveWindowReceived = false;
    otherImuText.clear();
    defaultImuType = 0;
    imuPorts.clear();
    insTranslations.clear();
    commandResponses.clear();
    // The preset puts a key in the map before its answer arrives. An id outside the list is absent
    // and reads as -1 only through the default in verdictOf().
    for (quint16 id : kPresetResponseIds)
        commandResponses.insert(id, -1);
    saveConfigResponse = -1;
    commandVerdicts.clear();
    saveConfigText.clear();
    commandOutcomes.clear();
}

SubmissionOutcome CFusorConfigWizardData::verdictOf(quint16 key) const
{
    const auto found = commandVerdicts.constFind(key);
    if (found != commandVerdicts.constEnd())
        return found.value();
    constexpr quint16 kSaveConfigKey = 19;
    // SAVECONFIG's code comes from its own field. With no verdict stored, key 19 and a
    // saveConfigResponse of -1 give Awaited; a code other than -1 goes to ofResponseCode().
    const qint32 code = key == kSaveConfigKey ? saveConfigResponse : commandResponses.value(key, -1);
    return code == -1 ? SubmissionOutcome::Awaited : SubmissionOutcomes::ofResponseCode(code);
}

QList<quint16> CFusorConfigWizardData::presetResponseIds() { return kPresetResponseIds; }

CFusorConfigWizardData CFusorConfigWizardData::fromVariant(const QVariant& variant)
{
    const int typeId = fusorConfigWizardDataTypeId();
    if (variant.userType() == typeId)
        return *static_cast<const CFusorConfigWizardData*>(variant.constData());
    // convert() works in place, so it runs on a copy and the caller's variant stays as it was. A
    // failed conversion falls through to the default record.
    QVariant copy(variant);
    if (copy.isValid() && copy.convert(typeId))
        return *static_cast<const CFusorConfigWizardData*>(copy.constData());
    return CFusorConfigWizardData();
}

QVariant CFusorConfigWizardData::toVariant() const
{
    return QVariant::fromValue(*this);
}

int fusorConfigWizardDataTypeId()
{
    // The static makes the registration run once; later calls return the stored id.
    static const int id = qRegisterMetaType<CFusorConfigWizardData>("CFusorConfigWizardData");
    return id;
}

bool CFusorConfigWizardData::reportsOtherImu() const
{
    // Type 0 alone does not prove an IMU: a text of " unknown " is trimmed, matches UNKNOWN in any
    // letter case and gives false, as an empty text does.
    const QString text = otherImuText.trimmed();
    return imuType == 0 && !text.isEmpty() && text.compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) != 0;
}
