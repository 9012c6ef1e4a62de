#include "ISerialPortProvider.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

class CSystemSerialPortProvider : public ISerialPortProvider
{
public:
    QList<SerialPortDescription> availablePorts() const override
    {
        QList<SerialPortDescription> ports;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports.append({info.portName(), info.systemLocation(), info.description(), info.manufacturer()});
        return ports;
    }

    bool setBreakEnabled(QSerialPort& port, bool enabled) override
    {
        return port.setBreakEnabled(enabled);
    }
};

ISerialPortProvider* g_installed = nullptr;

} // namespace

ISerialPortProvider* ISerialPortProvider::current()
{
    static CSystemSerialPortProvider system;
    return g_installed ? g_installed : &system;
}

void ISerialPortProvider::install(ISerialPortProvider* provider)
{
    g_installed = provider;
}
