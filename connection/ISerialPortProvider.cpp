#include "ISerialPortProvider.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

class CSystemSerialPortProvider : public ISerialPortProvider
{
public:
    // Asking the system for its ports reads thousands of files; a port that
    // comes or goes adds or removes a device node, which changes the device
    // folder's time. So the list is asked for again only when that changed.
    QList<SerialPortDescription> availablePorts() const override
    {
        const QString stamp = deviceFolderStamp();
        if (m_listed && !stamp.isEmpty() && stamp == m_stamp)
            return m_ports;
        QList<SerialPortDescription> ports;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports.append({info.portName(), info.systemLocation(), info.description(), info.manufacturer()});
        m_ports = ports;
        m_stamp = stamp;
        m_listed = true;
        return ports;
    }

    bool setBreakEnabled(QSerialPort& port, bool enabled) override
    {
        return port.setBreakEnabled(enabled);
    }

private:
    // Empty where there is no such folder (the list is then always asked for).
    static QString deviceFolderStamp()
    {
#ifdef Q_OS_LINUX
        QString stamp;
        for (const char* folder : {"/dev", "/dev/serial/by-id"}) {
            const QFileInfo info(QString::fromLatin1(folder));
            if (info.exists())
                stamp += QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/');
        }
        return stamp;
#else
        return QString();
#endif
    }

    mutable QList<SerialPortDescription> m_ports;
    mutable QString m_stamp;
    mutable bool m_listed = false;
};

ISerialPortProvider* g_installed = nullptr;

} // namespace

QSerialPort::SerialPortError ISerialPortProvider::openPort(QSerialPort& port, QIODevice::OpenMode mode)
{
    if (port.open(mode))
        return QSerialPort::NoError;
    // A port that refuses without a reason still failed.
    return port.error() == QSerialPort::NoError ? QSerialPort::OpenError : port.error();
}

ISerialPortProvider* ISerialPortProvider::current()
{
    static CSystemSerialPortProvider system;
    return g_installed ? g_installed : &system;
}

void ISerialPortProvider::install(ISerialPortProvider* provider)
{
    g_installed = provider;
}
