#pragma once

#include <QByteArray>
#include <QtPlugin>

#define IAbstractDataLogger_iid "com.Orvane.Tarvik.IAbstractDataLogger/1.0"

// A recording sink: receives complete received messages and writes them,
// unchanged and back to back, to the current recorded file. GUI thread only.
class IAbstractDataLogger
{
public:
    virtual ~IAbstractDataLogger() = default;
    virtual void writeData(QByteArray data) = 0;
    virtual bool closeLog() = 0;
    virtual bool isOpen() = 0;
    // The pointer given at construction; not owned.
    virtual void* context() = 0;
};

Q_DECLARE_INTERFACE(IAbstractDataLogger, IAbstractDataLogger_iid)
