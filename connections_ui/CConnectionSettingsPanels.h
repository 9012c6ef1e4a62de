#pragma once

#include "CConnectionSettingsUI.h"

// The settings panel of a serial link: baud rate, passive, read only (shown
// only for a passive link in advanced mode) and hardware handshake. A link
// that is not passive is offered the automatic baud rate "AUTO"; a passive
// one is not.
class CConnectionSettingsUISerial : public CConnectionSettingsUI
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUISerial(QWidget* parent = nullptr);
    int connectionType() const override { return 0; }
    void defaultSettings() override;
    void adjustUnits() override;
    QList<eConnectionConfigurationType> withheldKinds() const { return m_withheldKinds; }

private:
    bool m_lastPassive = false;
};

// A USB link has no adjustable settings.
class CConnectionSettingsUIUSB : public CConnectionSettingsUI
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUIUSB(QWidget* parent = nullptr);
    int connectionType() const override { return 1; }
    void defaultSettings() override;
};

class CConnectionSettingsUINetwork : public CConnectionSettingsUI
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUINetwork(QWidget* parent = nullptr);
    int connectionType() const override { return 2; }
    void defaultSettings() override;
};

class CConnectionSettingsUIFile : public CConnectionSettingsUI
{
    Q_OBJECT

public:
    explicit CConnectionSettingsUIFile(QWidget* parent = nullptr);
    int connectionType() const override { return 3; }
    void defaultSettings() override;
};
