#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "ISerialPortProvider.h"

class CTestReceiver;

// Presents test receivers' pseudo-terminals as the machine's serial ports and
// hands the break condition that a serial device signals on one to its
// receiver. Installs itself while it lives; GUI thread only.
class CTestSerialPorts : public ISerialPortProvider
{
public:
    CTestSerialPorts();
    ~CTestSerialPorts() override;
    CTestSerialPorts(const CTestSerialPorts&) = delete;
    CTestSerialPorts& operator=(const CTestSerialPorts&) = delete;

    // `receiver` must have opened its pseudo-terminal.
    void add(CTestReceiver* receiver, const QString& description = QStringLiteral("Scripted test receiver"),
             const QString& manufacturer = QStringLiteral("Orvane"));

    QList<SerialPortDescription> availablePorts() const override;
    bool setBreakEnabled(QSerialPort& port, bool enabled) override;
    QSerialPort::SerialPortError openPort(QSerialPort& port, QIODevice::OpenMode mode) override;

    // Every port then fails to open with `error` (NoError opens them again),
    // as a port the user may not open does even where the tests run as root.
    void refuseOpening(QSerialPort::SerialPortError error) { m_refusal = error; }

    // Break transitions seen, for receivers and ports alike.
    int breakSignals() const { return m_breakSignals; }

private:
    struct Entry
    {
        QPointer<CTestReceiver> receiver;
        QString description;
        QString manufacturer;
    };
    QList<Entry> m_entries;
    int m_breakSignals = 0;
    QSerialPort::SerialPortError m_refusal = QSerialPort::NoError;
};
