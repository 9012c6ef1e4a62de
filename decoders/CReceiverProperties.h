/*
 * Answers what the connected receiver supports, mostly by reading one array of flags indexed by
 * eFlag. Some answers need more than one source, such as two flags together or a flag and the
 * hardware text. After construction the flags no longer change; only the rates with their log
 * periods, the two status switches and the configuration code can be set from outside. With an
 * unknown family the flags are all false and the family is -1.
 */
#pragma once

#include <QChar>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "CVersion.h"

// What one connected receiver is and can do, derived once at construction from
// its VERSION components: the family from the receiver card's hardware
// version, the capabilities from its option code read letter by letter.
// GUI thread only; the caller owns the object.
class CReceiverProperties : public QObject
{
    Q_OBJECT

public:
    // Capability flags set by the option-code tables.
    enum eFlag {
        // The values index m_flags. The order may change, since the tables use names, but it must
        // not be mistaken for the numbering of the satellite systems.
        eGps, eGlonass, eGalileo, eBeiDou, eQzss, eSbas, eLband, eNavic,
        eRtkFixed, eRtkFloat, eOptionFlag3a, eRtkRover, eOptionFlag3b, eDgpsRover,
        eHeading, eHeadingRelativePosition, eNoPositioning, eHeadingOptionPresent,
        eOptionFlag4, eOptionFlag5a, eOptionFlag5b, eOptionFlag8,
        eInsLetterPresent, eInsDigitPresent, eInsConfigurationOption, eInsOptionFlag2,
        eSingleFrequency, eDualFrequency, eAllFrequencies,
        eRtk, ePpp, ePppOption, ePsrdiff, eSbasPositioning,
        eInterferenceMitigation, eInterferenceDetection,
        eBaseStationA, eBaseStationB,
        // Gives the size of m_flags and must stay last, or the flags behind it would lie outside
        // the array.
        eFlagCount
    };

    // Keys of the component map, which is sorted by component type.
    static constexpr int kReceiverCard = 1;
    static constexpr int kEnclosure = 3;
    static constexpr int kSecondReceiverCard = 13;

    explicit CReceiverProperties(const QMap<int, CVersionComponent>& components,
                                 QObject* parent = nullptr);

    // 0 for generation 7, 1 for generation 6 and -1 when the hardware text matched neither.
    int getReceiverFamily() const { return m_family; }
    // The receiver component's serial number; empty when the log had none.
    QString serialNumber() const { return m_serialNumber; }
    bool supportsGps() const { return flag(eGps); }
    bool supportsGlonass() const { return flag(eGlonass); }
    bool supportsGalileo() const { return flag(eGalileo); }
    bool supportsBeiDou() const { return flag(eBeiDou); }
    bool supportsQzss() const { return flag(eQzss); }
    bool supportsSbas() const { return flag(eSbas); }
    bool supportsLband() const { return flag(eLband); }
    bool supportsNavic() const { return flag(eNavic); }
    // In the order in which the option code and the constructor added them, not sorted.
    QList<int> getSupportedSystems() const { return m_supportedSystems; }
    QStringList getFrequencyOptions() const { return m_frequencyOptions; }
    // At most one of the three frequency flags is set, because they come only from position 1 and
    // one row applies there. With no matching letter all three are false.
    bool isSingleFrequency() const { return flag(eSingleFrequency); }
    bool isDualFrequency() const { return flag(eDualFrequency); }
    bool isAllFrequencies() const { return flag(eAllFrequencies); }
    bool supportsRtkFixed() const { return flag(eRtkFixed); }
    bool supportsRtkFloat() const { return flag(eRtkFloat); }
    bool supportsRtkRover() const { return flag(eRtkRover); }
    bool supportsDgpsRover() const { return flag(eDgpsRover); }
    // Needs both halves, which only the generation 7 table sets: A from position 3 (L, P, R, X or
    // B) and B from a B at position 7. Generation 6 therefore gives false.
    bool supportsBaseStation() const { return flag(eBaseStationA) && flag(eBaseStationB); }
    bool supportsRtk() const { return flag(eRtk); }
    bool supportsPpp() const { return flag(ePpp); }
    bool supportsPppOption() const { return flag(ePppOption); }
    bool supportsPsrdiff() const { return flag(ePsrdiff); }
    // Mode numbers of the position-mode wizard: 1 RTK, 2 PPP, 3 PSRDIFF, 4 SBAS.
    QList<int> getSupportedPositionModes() const;
    bool hasNoPositioning() const { return flag(eNoPositioning); }
    bool supportsHedraHeading() const { return flag(eHeading); }
    bool supportsHedraRelativePosition() const { return flag(eHeadingRelativePosition); }
    // The option alone is not enough: the hardware must also have two antennas or a second card.
    bool isHedraSupported() const { return flag(eHeadingOptionPresent) && m_dualAntennaHardware; }
    bool hasDualAntennaHardware() const { return m_dualAntennaHardware; }
    bool isDualCardSystem() const;
    // Needs a letter at position 9 and an accepted digit at position 10 of the option code.
    bool isFusorSupported() const { return flag(eInsLetterPresent) && flag(eInsDigitPresent); }
    int getInsGradeCode() const { return m_insGradeCode; }
    bool getInsConfigOption() const { return flag(eInsConfigurationOption); }
    bool hasInsCapabilityFlag() const;
    // IMU type codes of the CONNECTIMU command the receiver accepts.
    QList<int> getSupportedImuTypes() const;
    bool supportsInterferenceMitigation() const { return flag(eInterferenceMitigation); }
    bool supportsInterferenceDetection() const;
    // 0 when no option letter gave a rate and none was set since.
    int getMaxPositionRate() const { return m_maxPositionRate; }
    // The generation 7 table holds no measurement rate, so for that family this stays 0 until the
    // setter is called.
    int getMaxMeasurementRate() const { return m_maxMeasurementRate; }
    QStringList getPositionLogPeriods() const { return m_positionLogPeriods; }
    QStringList getMeasurementLogPeriods() const { return m_measurementLogPeriods; }
    bool isEnclosureProduct() const { return m_enclosureProduct; }
    bool isZnr6AOrEnclosureProduct() const { return m_znr6ka || m_enclosureProduct; }
    bool isZnr7B() const { return m_znr7kba; }
    bool isZnr7C() const { return m_znr7kbc; }
    bool isZnr7Fd() const { return m_znr7kfd; }
    bool hasComponent(int type) const { return m_components.contains(type); }
    // A type that is not in the map gives a default component; use hasComponent to tell the two
    // apart.
    CVersionComponent getComponent(int type) const { return m_components.value(type); }
    bool isHedraStatusAvailable() const { return m_hedraStatusAvailable; }
    bool isInsStatusAvailable() const { return m_insStatusAvailable; }

    // Not derived from the option code: it starts false and holds what the caller last reported.
    void setHedraStatusAvailable(bool available) { m_hedraStatusAvailable = available; }
    void setInsStatusAvailable(bool available) { m_insStatusAvailable = available; }
    // The INS configuration code of the hardware configuration table (0 none).
    void setFusorConfigurationType(int value) { m_hardwareConfigurationValue = value; }
    int fusorConfigurationType() const { return m_hardwareConfigurationValue; }
    // Store the rate (Hz) and rebuild the selectable log periods.
    void setMaxMeasurementRate(int rate);
    // The option code decoder uses this setter too, so a later call replaces the rate that the
    // option code gave.
    void setMaxPositionRate(int rate);

    // No range check; eFlagCount is not a valid argument, as it would read past the array.
    bool flag(eFlag which) const { return m_flags[which]; }

private:
    void decodeOptionCode(const QString& optionCode);
    void decodeGeneration6(int position, QChar c);
    void decodeGeneration7(int position, QChar c);
    void applyTableRow(int position, QChar c, bool generation7);
    void addSystem(int system);

    QMap<int, CVersionComponent> m_components;
    int m_family = -1;
    bool m_flags[eFlagCount] = {};
    int m_maxMeasurementRate = 0;
    int m_maxPositionRate = 0;
    // Digits 1 to 4 at position 10 replace this; 5 remains for anything else.
    int m_insGradeCode = 5;
    int m_position13Code = 2;
    int m_position14Code = 1;
    bool m_dualAntennaHardware = false;
    int m_hardwareConfigurationValue = 0;
    QStringList m_frequencyOptions;
    QList<int> m_supportedSystems;
    bool m_enclosureProduct = false;
    bool m_znr6ka = false;
    bool m_znr7kba = false;
    bool m_znr7kbc = false;
    bool m_znr7kfd = false;
    QStringList m_positionLogPeriods;
    QStringList m_measurementLogPeriods;
    QString m_serialNumber;
    bool m_hedraStatusAvailable = false;
    bool m_insStatusAvailable = false;
    // A null character until position 7 is read, so a shorter code never compares equal to B.
    QChar m_position7Letter;
};
