/*
 * Presents a list of scripted receivers as serial ports. Port listing reads each receiver's
 * pseudo-terminal path, and a break set on a port is also handed to the receiver with that path.
 */
#include "CTestSerialPorts.h"

#include <QSerialPort>

#include "CTestReceiver.h"

CTestSerialPorts::CTestSerialPorts()
{
    ISerialPortProvider::install(this);
}

CTestSerialPorts::~CTestSerialPorts()
{
    ISerialPortProvider::install(nullptr);
}

void CTestSerialPorts::add(CTestReceiver* receiver, const QString& description, const QString& manufacturer)
{
    m_entries.append({receiver, description, manufacturer});
}

QList<SerialPortDescription> CTestSerialPorts::availablePorts() const
{
    QList<SerialPortDescription> ports;
    for (const Entry& entry : m_entries) {
        // The QPointer turns null when its receiver is destroyed, so the entry stays in the list
        // but is no longer offered as a port.
        if (entry.receiver)
            ports.append({entry.receiver->portPath(), entry.receiver->portPath(), entry.description, entry.manufacturer});
    }
    return ports;
}

bool CTestSerialPorts::setBreakEnabled(QSerialPort& port, bool enabled)
{
    // Counts switching on and off separately, even when the port rejects the call or no receiver
    // matches.
    ++m_breakSignals;
    const bool accepted = port.setBreakEnabled(enabled);
    for (const Entry& entry : qAsConst(m_entries)) {
        // QSerialPort names a port under /dev by its name without the folder.
        if (entry.receiver
            && (entry.receiver->portPath() == port.portName()
                || entry.receiver->portPath() == QLatin1String("/dev/") + port.portName()))
            entry.receiver->lineBreak(enabled);
    }
    return accepted;
}

QSerialPort::SerialPortError CTestSerialPorts::openPort(QSerialPort& port, QIODevice::OpenMode mode)
{
    // A refusal returns before the port is touched.
    if (m_refusal != QSerialPort::NoError)
        return m_refusal;
    return ISerialPortProvider::openPort(port, mode);
}
