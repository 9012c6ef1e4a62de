#pragma once

#include <QMap>
#include <QSerialPort>

#include <atomic>

#include "CDeviceInput.h"
#include "CSerialDeviceSettings.h"
#include "CWriteQueue.h"
#include "CLinkDevice.h"
#include "PortConnectionStatus.h"

// The device of serial and USB-serial connections (kind 0 and 1 alike; a USB
// connection is simply always passive).
//
// Active mode: break, stop all logs, identifier exchange at 9600 baud, then
// "serialconfig" to the wanted rate, searching from 921600 down when the rate
// is automatic; a rate the receiver refuses is not tried, and a refusal of
// the identifier command ends the exchange at once. Passive mode changes
// nothing on the receiver: it opens the port
// with the configured parameters, sends a dummy line and runs the identifier
// exchange.
//
// The connection runs `connectToReceiver` in its worker thread, where reads and
// queued writes run afterwards. `writeData`, `isConnected`, `setConnected` and
// `setHandshakeAborted` may be called from any thread. Every wait of the
// handshake processes the thread's events and ends early when the handshake is
// aborted or the device is closed. The port itself is a child of the device,
// so that it follows the device from thread to thread.
class CSerialDevice : public CLinkDevice
{
    Q_OBJECT

public:
    // Handshake waits, before the time scale.
    static constexpr int kIdentifierWaitMs = 120000;
    static constexpr int kSerialConfigIdentifierWaitMs = 10000;
    static constexpr int kSerialConfigPauseMs = 1000;
    static constexpr int kBreakMs = 250;
    static constexpr int kAfterFirstBreakMs = 1500;
    static constexpr int kAfterSecondBreakMs = 300;
    static constexpr int kCommandPauseMs = 300;
    static constexpr qint32 kDefaultBaudRate = 9600;

    explicit CSerialDevice(const QString& portName, QObject* parent = nullptr);
    ~CSerialDevice() override;

    void setConnectionParameters(const QVariant& parameters) override;
    QString name() const override;
    void setConnectionType(const int& kind) override;
    int connectionType() const override;
    QList<QVariant> connectionParameters() const override;
    bool openDevice() override;
    bool connectToReceiver() override;
    bool isReadOnly() const override;
    CDeviceSettings* deviceSettings() override;
    void applySettings() override;
    void storeSettings() override;
    void acknowledgeData(qint64 bytes) override;

    // The rate the next serialconfig step applies; 0 is automatic.
    int baudRateToApply() const { return m_baudRate; }
    QString lastWriteError() const { return m_lastWriteError; }
    // The port the device reads and writes, a child of the device.
    QSerialPort* port() const { return m_port; }

    // Why the last open of the port failed (NoError once it opened); any thread.
    QSerialPort::SerialPortError openError() const { return m_openError; }

    // The debug text for a port error code; empty for codes without one.
    static QString errorText(QSerialPort::SerialPortError error);

public slots:
    void setName(QString name) override;
    void readData() override;
    void slotWriteToDevice();
    void writeData(QByteArray data) override;
    void handleError(QSerialPort::SerialPortError error);
    void closeConnection() override;
    void onConnect();

signals:
    void signalWriteToDevice();

private:
    void applyPortDefaults();
    bool applyLineParameters();
    bool runIdentifierExchange(int productTimeoutMs);
    void runBreakStep();
    void sendBreakPulse();
    void runUnlogAllStep();
    void runDummyStep();
    void runPortUnlogStep();
    bool runSerialConfigStep(const QByteArray& command);
    bool runRateSearch();
    QByteArray serialConfigCommand() const;
    bool failHandshake();
    bool runHandshake();
    bool handshakeEnding() const;
    // Waits `productMs` (scaled) processing events; false when the handshake
    // is ending instead.
    bool pause(int productMs);

    QSerialPort* m_port = nullptr;   // before the input, whose callbacks read it
    QString m_portName;
    int m_connectionType = 0;
    bool m_passive = false;
    bool m_identifierReceived = false;
    bool m_waitingForIdentifier = false;
    bool m_readOnly = false;
    bool m_hardwareHandshake = false;
    qint64 m_lastWriteResult = -1;
    QString m_lastWriteError;
    CWriteQueue m_writeQueue;
    CDeviceInput m_input;
    QList<QVariant> m_parameters;   // stays empty
    CSerialDeviceSettings m_settings;
    // Line parameters to apply; the rate 0 means automatic.
    int m_baudRate = kDefaultBaudRate;
    QSerialPort::DataBits m_dataBits = QSerialPort::Data8;
    QSerialPort::Parity m_parity = QSerialPort::NoParity;
    QSerialPort::FlowControl m_flowControl = QSerialPort::NoFlowControl;
    QSerialPort::StopBits m_stopBits = QSerialPort::OneStop;
    // A close was requested: ends a running identifier wait and the handshake.
    bool m_closing = false;
    bool m_inHandshake = false;
    int m_identifierWaitMs = kIdentifierWaitMs;
    // Set on the device's thread before the failure is reported; read by the window.
    std::atomic<QSerialPort::SerialPortError> m_openError{QSerialPort::NoError};
};
