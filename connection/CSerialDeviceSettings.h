/*
 * Holds the state of a serial link behind plain getters and setters, and exchanges it through two
 * slots and two XML methods. The line parameters are kept as int but carry QSerialPort enumerator
 * values.
 */
#pragma once

#include <QSerialPort>

#include "CDeviceSettings.h"

// Parameters of a serial or USB-serial link. Only the rate and the three flags
// are stored in the settings file; the line parameters live for the session.
class CSerialDeviceSettings : public CDeviceSettings
{
    Q_OBJECT

public:
    // Zero is also what QString::toInt gives for text that is no number, so such text selects the
    // automatic rate.
    static constexpr int kAutomaticBaudRate = 0;

    explicit CSerialDeviceSettings(QObject* parent = nullptr);

    int connectionType() const override;
    bool saveToXml(QDomNode& connectionElement) override;
    bool loadFromXml(const QDomNode& connectionElement) override;

    int baudRate() const { return m_baudRate; }
    void setBaudRate(int rate) { m_baudRate = rate; }
    int dataBits() const { return m_dataBits; }
    // Stores the value unchecked, unlike onDeviceSettingsChanged, which accepts only 7 or 8; the
    // caller must pass a suitable one.
    void setDataBits(int bits) { m_dataBits = bits; }
    int flowControl() const { return m_flowControl; }
    int parity() const { return m_parity; }
    int stopBits() const { return m_stopBits; }
    bool isPassive() const { return m_passive; }
    void setPassive(bool passive) { m_passive = passive; }
    bool isReadOnly() const { return m_readOnly; }
    bool hardwareHandshake() const { return m_hardwareHandshake; }
    void setHardwareHandshake(bool on) { m_hardwareHandshake = on; }
    QString unlogPort() const { return m_unlogPort; }
    void setUnlogPort(const QString& port) { m_unlogPort = port; }

public slots:
    void onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings) override;
    void onSettingsDataRequested() override;

private:
    // These defaults stay in force until a map, a setter or loadFromXml replaces them.
    int m_baudRate = kAutomaticBaudRate;
    int m_dataBits = QSerialPort::Data8;
    int m_flowControl = QSerialPort::NoFlowControl;
    int m_parity = QSerialPort::NoParity;
    bool m_passive = false;
    bool m_readOnly = false;
    bool m_hardwareHandshake = false;
    int m_stopBits = QSerialPort::OneStop;
    QString m_unlogPort;
};
