#include "CConnectionSettingsUI.h"

CConnectionSettingsUI::CConnectionSettingsUI(QWidget* parent)
    : QWidget(parent)
{
}

CConnectionSettingsUI::~CConnectionSettingsUI() = default;

void CConnectionSettingsUI::closeSettings()
{
    hide();
}

void CConnectionSettingsUI::showSettings()
{
    show();
    raise();
}

void CConnectionSettingsUI::onSettingValueChangeToUI(eConnectionConfigurationType kind, QVariant value)
{
    m_settingsMap.insert(kind, value);
}

void CConnectionSettingsUI::onSettingValueChanged(eConnectionConfigurationType kind, QVariant value)
{
    m_settingsMap.insert(kind, value);
    collectUnitData();
}

void CConnectionSettingsUI::onApplyClicked()
{
    collectUnitData();
    emit esApplySettings();
}

void CConnectionSettingsUI::collectUnitData()
{
    emit esSettingsData(m_settingsMap);
}

void CConnectionSettingsUI::onSettingsDatafromDevice(QMap<eConnectionConfigurationType, QVariant> settings)
{
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        m_settingsMap.insert(it.key(), it.value());
}

void CConnectionSettingsUI::setConnectionStatus(bool open)
{
    m_connectionOpen = open;
}

CConnectionSettingsUIWareHouse& CConnectionSettingsUIWareHouse::instance()
{
    // Created on first use, also from static registration objects before main.
    static CConnectionSettingsUIWareHouse* warehouse = new CConnectionSettingsUIWareHouse;
    return *warehouse;
}

void CConnectionSettingsUIWareHouse::registerFactory(int kind, IAbstractConnectionSettingsUIFactory* factory)
{
    if (factory)
        m_factories.insert(kind, factory);
}

void CConnectionSettingsUIWareHouse::unregisterFactory(int kind)
{
    m_factories.remove(kind);
}

CConnectionSettingsUI* CConnectionSettingsUIWareHouse::create(int kind) const
{
    IAbstractConnectionSettingsUIFactory* factory = m_factories.value(kind);
    return factory ? factory->create() : nullptr;
}
