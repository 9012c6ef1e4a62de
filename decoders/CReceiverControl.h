#pragma once

#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// The first 8 body bytes of a LOG request and the UNLOG command's body.
struct CLogEchoInfo
{
    qint32 port = -1;
    quint16 messageId = 0;
    quint8 messageType = 0;
    quint8 reserved = 0;
};

// LOG (1): the response code of a log request, or its echo.
class CLog : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1;

    explicit CLog(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    qint32 getResponseId() const { return m_responseId; }
    CLogEchoInfo getEcho() const { return m_echo; }

private:
    qint32 m_responseId = -1;
    CLogEchoInfo m_echo;
};

// UNLOG (36): the response code of a log cancellation, or its echo.
class CUnlog : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 36;

    explicit CUnlog(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    bool isResponse() const { return m_isResponse; }
    qint32 getResponseId() const { return m_responseId; }
    CLogEchoInfo getEcho() const { return m_echo; }

private:
    bool m_isResponse = false;
    qint32 m_responseId = -1;
    CLogEchoInfo m_echo;
};

// RESET (18): response only.
class CReset : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 18;

    explicit CReset(QObject* parent = nullptr) : QObject(parent) {}

    // Only a response is accepted, so readers never file a stale code.
    bool parse(const QByteArray& message) override;

    qint32 getResponseId() const { return m_responseId; }

private:
    qint32 m_responseId = -1;
};

// SAVECONFIG (19): response only; a message without the response bit is
// accepted and changes only the response flag (readers check `isResponse`).
class CSaveConfig : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 19;

    explicit CSaveConfig(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    bool isResponse() const { return m_isResponse; }
    qint32 getResponseId() const { return m_responseId; }

private:
    bool m_isResponse = false;
    qint32 m_responseId = -1;
};

// RXCONFIG (128): carries one configuration command echo as a whole binary
// message in its body (from message offset 28). Readers unpack it; this
// decoder only confirms that the body really holds the embedded header and
// the body that header claims.
class CRxConfig : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 128;

    explicit CRxConfig(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;
};

class CLogFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CLogFactory() { registerFactory(this); }
    QObject* create() override { return new CLog(); }
    quint16 messageId() override { return CLog::kMessageId; }
};

class CUnlogFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CUnlogFactory() { registerFactory(this); }
    QObject* create() override { return new CUnlog(); }
    quint16 messageId() override { return CUnlog::kMessageId; }
};

class CResetFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CResetFactory() { registerFactory(this); }
    QObject* create() override { return new CReset(); }
    quint16 messageId() override { return CReset::kMessageId; }
};

class CSaveConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSaveConfigFactory() { registerFactory(this); }
    QObject* create() override { return new CSaveConfig(); }
    quint16 messageId() override { return CSaveConfig::kMessageId; }
};

class CRxConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CRxConfigFactory() { registerFactory(this); }
    QObject* create() override { return new CRxConfig(); }
    quint16 messageId() override { return CRxConfig::kMessageId; }
};
