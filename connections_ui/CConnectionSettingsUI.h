#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include "ConnectionConfigurationType.h"

// The floating settings panel of one connection, opened from its connection
// tile: it holds the connection's adjustable values in a settings map and
// exchanges that map with the connection's device-settings object by signals.
// There is one panel class per connection kind, made by the factory the
// warehouse holds for that kind.
class CConnectionSettingsUI : public QWidget
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUI(QWidget* parent = nullptr);
    ~CConnectionSettingsUI() override;

    // 0 serial, 1 USB, 2 network, 3 file.
    virtual int connectionType() const = 0;
    // Replaces the settings map by the kind's defaults.
    virtual void defaultSettings() = 0;
    // Hides the panel.
    virtual void closeSettings();
    // Shows and raises the panel.
    virtual void showSettings();

    QMap<eConnectionConfigurationType, QVariant> settingsMap() const { return m_settingsMap; }
    bool isConnectionOpen() const { return m_connectionOpen; }

signals:
    void esSettingsChangeFromUI(eConnectionConfigurationType kind, QVariant value);
    void esSettingsData(QMap<eConnectionConfigurationType, QVariant> settings);
    void esApplySettings();
    void esRequestDeviceData();
    void esHideSettingsWindow();

public slots:
    virtual void onSettingValueChangeToUI(eConnectionConfigurationType kind, QVariant value);
    virtual void onSettingValueChanged(eConnectionConfigurationType kind, QVariant value);
    virtual void onApplyClicked();
    virtual void collectUnitData();
    virtual void onSettingsDatafromDevice(QMap<eConnectionConfigurationType, QVariant> settings);
    void setConnectionStatus(bool open);

protected:
    QMap<eConnectionConfigurationType, QVariant> m_settingsMap;
    bool m_connectionOpen = false;
};

// Makes the settings panels of one connection kind.
class IAbstractConnectionSettingsUIFactory
{
public:
    virtual ~IAbstractConnectionSettingsUIFactory() = default;
    // A new panel without a parent, owned by the caller.
    virtual CConnectionSettingsUI* create() = 0;
    // Schedules the panel for deletion; null is ignored.
    virtual void release(QObject* panel)
    {
        if (panel)
            panel->deleteLater();
    }
};

template <typename Panel>
class CConnectionsSettingsUIFactory : public IAbstractConnectionSettingsUIFactory
{
public:
    CConnectionSettingsUI* create() override { return new Panel; }
};

// The process-wide registry of settings-panel factories by connection kind,
// filled by static registration objects before main. GUI thread only after
// start-up.
class CConnectionSettingsUIWareHouse : public QObject
{
    Q_OBJECT

public:
    static CConnectionSettingsUIWareHouse& instance();

    // Not owned; a null factory is ignored, a second one for a kind replaces the first.
    void registerFactory(int kind, IAbstractConnectionSettingsUIFactory* factory);
    // Removes the kind's factory (tests).
    void unregisterFactory(int kind);
    // A new panel of the kind, owned by the caller; null without a factory.
    CConnectionSettingsUI* create(int kind) const;
    bool hasFactory(int kind) const { return m_factories.value(kind) != nullptr; }

private:
    CConnectionSettingsUIWareHouse() = default;
    QMap<int, IAbstractConnectionSettingsUIFactory*> m_factories;
};

// A static object of this type registers its factory under the kind written
// as decimal text; a key that does not convert registers nothing.
template <typename Panel>
class CConnectionSettingsUIRegistration
{
public:
    explicit CConnectionSettingsUIRegistration(const char* kindText)
    {
        bool ok = false;
        const int kind = QString::fromLatin1(kindText).toInt(&ok);
        if (ok && kind != -1)
            CConnectionSettingsUIWareHouse::instance().registerFactory(kind, &m_factory);
    }

private:
    CConnectionsSettingsUIFactory<Panel> m_factory;
};
