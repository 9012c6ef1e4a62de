#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "CCommandDecoder.h"
#include "CParserFactory.h"
#include "DecoderFactoryBody.h"

// The commands that configure one receiver port each. The receiver answers a
// log request for such a command with one echo per port; each decoder keeps at
// most one record per port, in the order the ports were first seen, and the
// sequence number of the last message (0 marks the last echo of a set).

struct CInterfaceModeInfo
{
    quint32 port = 0;
    quint32 receiveMode = 0;
    quint32 transmitMode = 0;
    quint32 responses = 0;
};

struct CSerialConfigInfo
{
    quint32 port = 0;
    quint32 baudRate = 0;
    quint32 parity = 0;
    quint32 dataBits = 0;
    quint32 stopBits = 0;
    quint32 handshake = 0;
    quint32 breakDetection = 0;
};

struct CEchoInfo
{
    quint32 port = 0;
    quint32 echoSwitch = 0;
};

struct CIcomConfigInfo
{
    static constexpr int kMaximumEndpointLength = 80; // bytes
    quint32 port = 0;
    quint32 protocol = 0;
    QString endpoint;          // at most kMaximumEndpointLength Latin-1 characters
    quint32 bindInterface = 0;
};

// Shared part: sequence number and response flag of every message of the id,
// taken before any length test.
class CPortRecordDecoder : public CCommandDecoder
{
    Q_OBJECT
public:
    quint16 getSequence() const { return m_sequence; }
protected:
    CPortRecordDecoder(quint16 messageId, int echoLength, QObject* parent);
    void readHeader(const QByteArray& message) override { m_sequence = LogFrame::sequence(message); }

    // Replaces the kept record of the same port, or appends.
    template <typename Info>
    static void keep(QList<Info>& records, const Info& record)
    {
        for (Info& kept : records) {
            if (kept.port == record.port) {
                kept = record;
                return;
            }
        }
        records.append(record);
    }
private:
    quint16 m_sequence = 0;
};

// INTERFACEMODE (3).
class CInterfaceMode : public CPortRecordDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 3;
    static constexpr int kEchoLength = 16;
    explicit CInterfaceMode(QObject* parent = nullptr) : CPortRecordDecoder(kMessageId, kEchoLength, parent) {}
    QList<CInterfaceModeInfo> getInterfaceModes() const { return m_records; }
    // The port keyword of each kept record, in list order.
    QStringList getPortNames() const;
protected:
    void readEcho(const QByteArray& message) override;
private:
    QList<CInterfaceModeInfo> m_records;
};

// SERIALCONFIG (1246). An echo with data bits other than 7 or 8, or stop bits
// other than 1 or 2, is accepted and ignored.
class CSerialConfig : public CPortRecordDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1246;
    static constexpr int kEchoLength = 28;
    explicit CSerialConfig(QObject* parent = nullptr) : CPortRecordDecoder(kMessageId, kEchoLength, parent) {}
    QList<CSerialConfigInfo> getSerialConfigs() const { return m_records; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    QList<CSerialConfigInfo> m_records;
};

// ECHO (1247).
class CEcho : public CPortRecordDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1247;
    static constexpr int kEchoLength = 8;
    explicit CEcho(QObject* parent = nullptr) : CPortRecordDecoder(kMessageId, kEchoLength, parent) {}
    QList<CEchoInfo> getEchoSettings() const { return m_records; }

    static QString echoSwitchToText(int value);          // "Unknown" outside the table
    static int echoSwitchFromText(const QString& text);  // upper-cased; -1 when none
protected:
    void readEcho(const QByteArray& message) override;
private:
    QList<CEchoInfo> m_records;
};

// ICOMCONFIG (1248): the network endpoint behind one ICOM port. The echo is
// port, protocol, the NUL-terminated endpoint padded to a multiple of 4 bytes,
// then the bind interface.
class CIcomConfig : public CPortRecordDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1248;
    explicit CIcomConfig(QObject* parent = nullptr) : CPortRecordDecoder(kMessageId, 0, parent) {}
    QList<CIcomConfigInfo> getIcomConfigs() const { return m_records; }

    static QString icomPortToText(int value);              // "UNKNOWN" outside the table
    static int icomPortFromText(const QString& text);      // exact text; 0 when none
    static QString icomProtocolToText(int value);          // "" outside the table
    static int icomProtocolFromText(const QString& text);  // exact text; -1 when none
protected:
    bool echoFits(const QByteArray& message) const override;
    void readEcho(const QByteArray& message) override;
private:
    // Body offset of the bind interface, or -1 when the echo cannot hold it.
    static int bindInterfaceOffset(const QByteArray& message);
    QList<CIcomConfigInfo> m_records;
};

class CInterfaceModeFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CInterfaceModeFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CInterfaceMode)
};

class CSerialConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSerialConfigFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSerialConfig)
};

class CEchoFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CEchoFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CEcho)
};

class CIcomConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CIcomConfigFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CIcomConfig)
};
