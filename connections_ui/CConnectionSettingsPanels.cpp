/*
 * Sets up the settings panels for serial, USB, network and file connections. Each constructor
 * fills the list of kinds for which the base class creates units, and defaultSettings() rebuilds
 * the settings map from empty. The serial panel also overrides adjustUnits(), which the base class
 * calls at the start of each layout, to keep read only and the baud rate choices in step with the
 * passive setting.
 */
#include "CConnectionSettingsPanels.h"

#include <QSettings>

#include "CConnectionSettingsUnits.h"

namespace {

const QString kSettingsGroup = QStringLiteral("settings");
const QString kAdvancedModeKey = QStringLiteral("advancedmode");
constexpr int kDefaultPlaybackRate = 100;

// Read afresh on each call, so a changed mode takes effect at the next layout; a missing key
// counts as false.
bool isAdvancedMode()
{
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    const bool advanced = settings.value(kAdvancedModeKey, false).toBool();
    settings.endGroup();
    return advanced;
}

// One panel class per connection kind, registered before main.
const CConnectionSettingsUIRegistration<CConnectionSettingsUISerial> g_serialPanel("0");
// The strings here match the numbers that the panels' connectionType() returns.
const CConnectionSettingsUIRegistration<CConnectionSettingsUIUSB> g_usbPanel("1");
const CConnectionSettingsUIRegistration<CConnectionSettingsUINetwork> g_networkPanel("2");
const CConnectionSettingsUIRegistration<CConnectionSettingsUIFile> g_filePanel("3");

} // namespace

CConnectionSettingsUISerial::CConnectionSettingsUISerial(QWidget* parent)
    : CConnectionSettingsUI(parent)
{
    m_kinds = {eBaudRate, ePassive, eReadOnly, eHardwareHandshake};
}

void CConnectionSettingsUISerial::defaultSettings()
{
    m_settingsMap.clear();
    m_settingsMap.insert(eBaudRate, autoBaudRateText());
    m_settingsMap.insert(ePassive, false);
    m_settingsMap.insert(eReadOnly, false);
    // Data bits are not in m_kinds, so no unit shows them, yet they travel with the map whenever
    // it is sent.
    m_settingsMap.insert(eDataBits, QStringLiteral("8"));
    m_settingsMap.insert(eHardwareHandshake, false);
}

void CConnectionSettingsUISerial::adjustUnits()
{
    const bool passive = m_settingsMap.value(ePassive, false).toBool();
    if (passive) {
        if (isAdvancedMode())
            m_withheldKinds.removeOne(eReadOnly);
    } else {
        // Listed at most once, so that a single removeOne() is enough to show the kind again.
        if (!m_withheldKinds.contains(eReadOnly))
            m_withheldKinds.append(eReadOnly);
        // collectUnitData() has just copied the unit's value into the map, even from a hidden
        // unit, so a tick left over from passive mode is cleared here.
        m_settingsMap.insert(eReadOnly, false);
    }

    QStringList choices = serialBaudRates();
    if (!passive)
        choices.append(autoBaudRateText());
    auto* dropDown = dynamic_cast<CConnectionSettingsUnitDropDown*>(unitFor(eBaudRate));
    if (!dropDown)
        return;
    // Muted so that refilling the list does not count as a change of the setting and lead back
    // here through collectUnitData() and layoutUnits().
    dropDown->setMuted(true);
    dropDown->setItems(choices);
    dropDown->setMuted(false);
    if (passive != m_lastPassive) {
        // Stored before the unmuted setValue() below: if that call leads back into this method,
        // the branch is not entered twice.
        m_lastPassive = passive;
        if (!passive)
            dropDown->setValue(autoBaudRateText());
    }
    // The map carries the rate shown: a passive link, which listens at a
    // fixed rate, never sends "AUTO".
    m_settingsMap.insert(eBaudRate, dropDown->value());
}

CConnectionSettingsUIUSB::CConnectionSettingsUIUSB(QWidget* parent)
    : CConnectionSettingsUI(parent)
{
}

void CConnectionSettingsUIUSB::defaultSettings()
{
    m_settingsMap.clear();
}

CConnectionSettingsUINetwork::CConnectionSettingsUINetwork(QWidget* parent)
    : CConnectionSettingsUI(parent)
{
    m_kinds = {eProtocol};
    m_connectionOpen = true;
}

void CConnectionSettingsUINetwork::defaultSettings()
{
    m_settingsMap.clear();
    m_settingsMap.insert(eProtocol, QStringLiteral("TCP"));
}

CConnectionSettingsUIFile::CConnectionSettingsUIFile(QWidget* parent)
    : CConnectionSettingsUI(parent)
{
    m_kinds = {ePlaybackRate, ePlaybackRepeat};
    m_connectionOpen = true;
}

void CConnectionSettingsUIFile::defaultSettings()
{
    m_settingsMap.clear();
    m_settingsMap.insert(ePlaybackRate, kDefaultPlaybackRate);
    m_settingsMap.insert(ePlaybackRepeat, tr("No"));
}
