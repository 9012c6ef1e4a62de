#pragma once

#include <QByteArray>
#include <QtPlugin>

// One decoder per receiver message id. `parse` takes one whole framed binary
// message (header, body, CRC) and answers whether the decoder accepted it; the
// decoder then describes that message until the next accepted one.
// GUI thread only.
class IAbstractLogParser
{
public:
    virtual ~IAbstractLogParser() = default;
    virtual bool parse(const QByteArray& message) = 0;
};

#define IAbstractLogParser_iid "com.Orvane.Tarvik.IAbstractLogParser/1.0"
Q_DECLARE_INTERFACE(IAbstractLogParser, IAbstractLogParser_iid)
