/*
 * Holds two plain values that the setters, the settings slot and loadFromXml overwrite, and that
 * saveToXml and the reply to a data request read back.
 */
#pragma once

#include "CDeviceSettings.h"

// Parameters of a playback connection: the rate in percent and the repeat flag.
class CFileDeviceSettings : public CDeviceSettings
{
    Q_OBJECT

public:
    explicit CFileDeviceSettings(QObject* parent = nullptr);

    int connectionType() const override;
    bool saveToXml(QDomNode& connectionElement) override;
    bool loadFromXml(const QDomNode& connectionElement) override;

    bool repeat() const { return m_repeat; }
    void setRepeat(bool repeat) { m_repeat = repeat; }
    quint16 rate() const { return m_rate; }
    void setRate(quint16 percent) { m_rate = percent; }

public slots:
    void onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings) override;
    void onSettingsDataRequested() override;

private:
    bool m_repeat = false;
    // Stored with no range check here; stays 0 until a setter, the slot or a load replaces it.
    quint16 m_rate = 0;   // percent
};
