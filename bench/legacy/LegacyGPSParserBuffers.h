/*
 * Keeps the bytes of an unfinished frame together with what is known of it so far. The common base
 * holds the bytes, progress flag, id and name; the binary and text bases add their own counters
 * and clear both sets in reset(). The fields are public and are not checked against each other
 * here, so the code that fills a buffer must keep them in step.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "MessageType.h"

// Partial-frame storage of the framing parser, one object per frame kind, as
// the framer of commit 2c481a0 kept it; only the bench's copy of that framer
// uses it.
class CGPSParserMemStruct : public QObject
{
public:
    explicit CGPSParserMemStruct(MessageType type) : m_type(type) {}
    // The constructor hands QObject no parent, so the creator must delete the buffer or give it
    // one; a base pointer will do, as the destructor is virtual.
    ~CGPSParserMemStruct() override = default;

    virtual void reset() = 0;
    virtual QString messageName() const = 0;
    virtual int messageId() const = 0;
    // The returned QByteArray shares its bytes implicitly, so it stays intact when a later reset()
    // clears data.
    virtual QByteArray frameData() const = 0;

    MessageType messageType() const { return m_type; }

    QByteArray data;
    bool inProgress = false;
    int id = 0;
    QString name;

protected:
    // Leaves m_type alone, so one object can serve frame after frame of its kind.
    void resetCommon()
    {
        data.clear();
        inProgress = false;
        id = 0;
        name.clear();
    }

private:
    MessageType m_type;
};

class CGPSParserBinaryBufferBase : public CGPSParserMemStruct
{
public:
    CGPSParserBinaryBufferBase() : CGPSParserMemStruct(eBinaryMessage) {}
    void reset() override
    {
        resetCommon();
        missing = 0;
        totalLength = 0;
        headerIncomplete = false;
    }
    QString messageName() const override { return name; }
    int messageId() const override { return id; }
    QByteArray frameData() const override { return data; }

    int missing = 0;
    int totalLength = 0;
    bool headerIncomplete = false;   // fewer than 10 bytes held: length unknown
};

class CGPSParserBinaryBuffer : public CGPSParserBinaryBufferBase {};
class CGPSParserCompressedBinaryBuffer : public CGPSParserBinaryBufferBase {};

class CGPSParserTextBufferBase : public CGPSParserMemStruct
{
public:
    explicit CGPSParserTextBufferBase(MessageType type) : CGPSParserMemStruct(type) {}
    void reset() override
    {
        resetCommon();
        // Must return to 0 along with data, or the next frame's first bytes would count as
        // checked.
        scanPosition = 0;
    }
    QString messageName() const override { return name; }
    int messageId() const override { return id; }
    QByteArray frameData() const override { return data; }

    int scanPosition = 0;   // bytes that have passed the character check
};

class CGPSParserASCIIBuffer : public CGPSParserTextBufferBase
{
public:
    CGPSParserASCIIBuffer() : CGPSParserTextBufferBase(eAsciiMessage) {}
};

// Reports the same type as the ASCII and NMEA buffers, so messageType() cannot tell these three
// apart.
class CGPSParserCompressedASCIIBuffer : public CGPSParserTextBufferBase
{
public:
    CGPSParserCompressedASCIIBuffer() : CGPSParserTextBufferBase(eAsciiMessage) {}
};

class CGPSParserNMEAASCIIBuffer : public CGPSParserTextBufferBase
{
public:
    CGPSParserNMEAASCIIBuffer() : CGPSParserTextBufferBase(eAsciiMessage) {}
};

class CGPSParserABBASCIIBuffer : public CGPSParserTextBufferBase
{
public:
    CGPSParserABBASCIIBuffer() : CGPSParserTextBufferBase(eAbbreviatedAsciiMessage) {}
};
