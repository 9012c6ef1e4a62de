/*
 * Gives the wizard's data its common helpers: enums and containers are made known to Qt's
 * meta-type system, QVariant fields are turned into ints or command lists, steps get their names
 * and typed azimuths are checked. Registration starts by itself through a static object, and
 * fusorFieldInt() can use the converters it installs when a field holds one of the enums. Unusable
 * input is answered with a fallback, an empty result or a flag, not with an error.
 */
#include "FusorConfigTypes.h"

#include <QCoreApplication>
#include <QVariant>

#include <cmath>

#include "CMessageDatabase.h"

namespace {

// Makes one enum known by name and convertible to and from int inside a QVariant. The way from int
// is a plain cast, so a number without an enumerator passes through as it is.
template <typename Enum>
void registerEnum(const char* name)
{
    qRegisterMetaType<Enum>(name);
    // Qt warns about and refuses a second converter for the same pair of types, hence the test
    // first.
    if (!QMetaType::hasRegisteredConverterFunction<Enum, int>())
        QMetaType::registerConverter<Enum, int>([](Enum value) { return int(value); });
    if (!QMetaType::hasRegisteredConverterFunction<int, Enum>())
        QMetaType::registerConverter<int, Enum>([](int value) { return Enum(value); });
}

// Its constructor does the registration during static initialisation, so no start-up code has to
// call it.
struct TypeRegistration
{
    TypeRegistration() { registerFusorConfigTypes(); }
};
const TypeRegistration registration;

} // namespace

void registerFusorConfigTypes()
{
    // Constant-initialised, so it is already false when the static object above calls in; later
    // calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    registerEnum<FUSOR_CONFIG_WIZARD_PAGE>("FUSOR_CONFIG_WIZARD_PAGE");
    registerEnum<IMU_TYPE>("IMU_TYPE");
    registerEnum<IMU_PORT>("IMU_PORT");
    registerEnum<IMU_ORIENTATION_SWITCH>("IMU_ORIENTATION_SWITCH");
    registerEnum<IMU_FORWARD_ORIENTATION_SWITCH>("IMU_FORWARD_ORIENTATION_SWITCH");
    registerEnum<FUSOR_ALIGNMENT_MODE>("FUSOR_ALIGNMENT_MODE");
    registerEnum<HEAVE_FILTER_MODE>("HEAVE_FILTER_MODE");
    registerEnum<INS_ROTATION_OFFSET_TYPE>("INS_ROTATION_OFFSET_TYPE");
    registerEnum<INS_TRANSLATION_OFFSET_TYPE>("INS_TRANSLATION_OFFSET_TYPE");
    registerEnum<APPLY_VEHICLE_BODY_ROTATION_STATE>("APPLY_VEHICLE_BODY_ROTATION_STATE");
    // The names are the expanded container types without blanks, the normalised form in which Qt
    // looks up signal arguments.
    qRegisterMetaType<FusorPageFlags>("QMap<FUSOR_CONFIG_WIZARD_PAGE,bool>");
    qRegisterMetaType<FusorCommandIds>("QList<quint16>");
    qRegisterMetaType<FusorOptionMap>("QMap<int,bool>");
    qRegisterMetaType<FusorStepMap>("QMap<int,QString>");
}

int fusorFieldInt(const QVariant& value, int fallback)
{
    if (!value.isValid())
        return fallback;
    // convert() changes the variant in place, so it works on a copy. The string "12" gives 12,
    // while "abc" fails and gives the fallback.
    QVariant copy(value);
    if (copy.userType() != QMetaType::Int && !copy.convert(QMetaType::Int))
        return fallback;
    return copy.toInt();
}

QStringList FusorConfigKeys::allKeys()
{
    // Kept by hand: a newly added key does not appear here by itself.
    return {kImuType, kImuTypeOther, kImuPort, kUpwardImuOrientation, kForwardImuOrientation, kVbrState,
            kVbrXRotation, kVbrYRotation, kVbrZRotation, kVbrXRotationUncert, kVbrYRotationUncert,
            kVbrZRotationUncert, kAnt1LeverArmXOffset, kAnt1LeverArmYOffset, kAnt1LeverArmZOffset,
            kAnt1LeverArmXOffsetUncert, kAnt1LeverArmYOffsetUncert, kAnt1LeverArmZOffsetUncert,
            kAnt1OffsetType, kAdvConfigOption, kAnt2LeverArmXOffset, kAnt2LeverArmYOffset,
            kAnt2LeverArmZOffset, kAnt2LeverArmXOffsetUncert, kAnt2LeverArmYOffsetUncert,
            kAnt2LeverArmZOffsetUncert, kAnt2OffsetType, kInsXOffset, kInsYOffset, kInsZOffset,
            kAlignmentModeOption, kInitAzimuthValue, kInitAzimuthUncertainityValue, kHeaveFilterOption,
            kAveragePeriodValue, kSupportedPageCommand, kFusorConfigStateIndicator};
}

QString fusorStepName(int pageId)
{
    static const QMap<int, const char*> names = {
        {eIMUTypeSelectionWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "IMU Type")},
        {eIMUPortSelectionWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "IMU Port")},
        {eIMUOrientationWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "IMU Orientation")},
        {eVehicleBodyRotationWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "INS Rotation")},
        {eLeverArmAnt1WizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "INS Translation")},
        {eConfigurationSelectionPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "Choose Configuration")},
        {eDualAntennaLeverArmWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "Dual Antenna")},
        {eINSOffsetsWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "Output Frame Configuration")},
        {eAlignmentModeWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "Alignment Mode")},
        {eHeaveFilterWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "Heave Filter")},
        {eReviewSummaryWizardPage, QT_TRANSLATE_NOOP("CFusorConfigWizard", "Review Summary")}};
    const auto found = names.constFind(pageId);
    if (found == names.constEnd())
        return QString();
    // Translated on each call and not in the static map, so a translator installed later still
    // takes effect. The context has to match the one in the map's entries.
    return QCoreApplication::translate("CFusorConfigWizard", found.value());
}

FusorStepMap fusorFixedStepMap()
{
    FusorStepMap steps;
    // Counts through the page ids as numbers, so an id in between without a name would give an
    // empty step. Step numbers run one ahead of the page ids.
    for (int page = eIMUTypeSelectionWizardPage; page <= eConfigurationSelectionPage; ++page)
        steps.insert(page + 1, fusorStepName(page));
    // insert() replaces an existing entry, so 7 has to stay above the last number the loop makes.
    steps.insert(7, fusorStepName(eReviewSummaryWizardPage));
    return steps;
}

FusorCommandIds fusorCommandIds(const QVariant& value)
{
    // Anything that is not such a list gives an empty one, which a caller cannot tell from a list
    // without ids.
    if (value.canConvert<FusorCommandIds>())
        return value.value<FusorCommandIds>();
    return {};
}

FusorAzimuthEntry checkFusorAzimuthEntry(const QString& azimuth, const QString& uncertainty, double minimum,
                                         double maximum)
{
    constexpr double kAzimuthLimitDeg = 360.0;
    FusorAzimuthEntry entry;
    bool isNumber = false;
    const double value = azimuth.trimmed().toDouble(&isNumber);
    // Both ends count as valid, so -360 and 360 pass and 360.5 does not. This has to be settled
    // before isNumber is reused for the uncertainty.
    entry.azimuthValid = isNumber && std::abs(value) <= kAzimuthLimitDeg;
    const double deviation = uncertainty.trimmed().toDouble(&isNumber);
    // Written so that "nan", which reads as a number, lies outside too.
    entry.uncertaintyOutside = !isNumber || !(deviation >= minimum && deviation <= maximum);
    return entry;
}

QString FusorCommandId::commandName(quint16 key)
{
    // The rotation key is answered here and does not reach the database; other keys are looked up
    // as message ids.
    return key == kSetInsRotationKey ? QStringLiteral("SETINSROTATION") : CMessageDatabase::messageNameById(key);
}
