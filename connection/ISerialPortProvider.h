#pragma once

#include <QList>
#include <QSerialPort>
#include <QString>

struct SerialPortDescription
{
    QString portName;         // what a serial device is created with
    QString systemLocation;
    QString description;
    QString manufacturer;
};

// Where serial ports come from and how a break reaches a port's line. The
// system's provider asks Qt; tests install their own to present
// pseudo-terminals, which the system does not list and whose line carries no
// break. Install and read it on the GUI thread only.
class ISerialPortProvider
{
public:
    virtual ~ISerialPortProvider() = default;

    virtual QList<SerialPortDescription> availablePorts() const = 0;
    // Turns the break condition on `port`'s line on or off.
    virtual bool setBreakEnabled(QSerialPort& port, bool enabled) = 0;
    // Opens `port`; NoError when it opened, else the port's reason (a
    // PermissionError where the user may not open it).
    virtual QSerialPort::SerialPortError openPort(QSerialPort& port, QIODevice::OpenMode mode);

    // The provider in use: the installed one, else the system's.
    static ISerialPortProvider* current();
    // Not owned; null restores the system's provider.
    static void install(ISerialPortProvider* provider);
};
