/*
 * Declares the soft-load decoders and a factory for each. A factory registers itself when
 * constructed, reports the message id of its decoder and creates new decoders on request. The
 * caller feeds a message to parse and, only when that returns true, reads the result through the
 * getter. Decoders share no state: each object keeps the result of its own messages.
 */
#pragma once

#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// The soft-load command responses. Each accepts only a response, so that the
// software update never files a stale code for a message that carried none.
class CSoftloadReset : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    // Used both by parse to check the frame and by the factory to announce the decoder, so the two
    // cannot disagree.
    static constexpr quint16 kMessageId = 476;
    explicit CSoftloadReset(QObject* parent = nullptr) : QObject(parent) {}
    bool parse(const QByteArray& message) override;
    // Keeps its value when a message of another kind is refused, so check the result of parse
    // before taking this as the answer to a new command.
    qint32 getResponseId() const { return m_responseId; }
private:
    // Stays -1 until a response has been read.
    qint32 m_responseId = -1;
};

// SOFTLOADCOMMIT (475): the answer to the commit that ends a soft-load transfer.
class CSoftloadCommit : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    static constexpr quint16 kMessageId = 475;
    explicit CSoftloadCommit(QObject* parent = nullptr) : QObject(parent) {}
    bool parse(const QByteArray& message) override;
    qint32 getResponseId() const { return m_responseId; }
private:
    qint32 m_responseId = -1;
};

// Same contract as the reset decoder, for message id 477: responses only, with the code kept for
// the getter.
class CSoftloadSrec : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    static constexpr quint16 kMessageId = 477;
    explicit CSoftloadSrec(QObject* parent = nullptr) : QObject(parent) {}
    bool parse(const QByteArray& message) override;
    qint32 getResponseId() const { return m_responseId; }
private:
    qint32 m_responseId = -1;
};

// Handles message id 1218, again accepting nothing but a response.
class CSoftloadData : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    static constexpr quint16 kMessageId = 1218;
    explicit CSoftloadData(QObject* parent = nullptr) : QObject(parent) {}
    bool parse(const QByteArray& message) override;
    qint32 getResponseId() const { return m_responseId; }
private:
    qint32 m_responseId = -1;
};

// Handles message id 1219 in the same way as the other command answers.
class CSoftloadSetup : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    static constexpr quint16 kMessageId = 1219;
    explicit CSoftloadSetup(QObject* parent = nullptr) : QObject(parent) {}
    bool parse(const QByteArray& message) override;
    qint32 getResponseId() const { return m_responseId; }
private:
    qint32 m_responseId = -1;
};

// SOFTLOADSTATUS (1235): the soft-load state; 1 reads as not started.
class CSoftloadStatus : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    static constexpr quint16 kMessageId = 1235;
    static constexpr qint32 kNotStarted = 1;
    explicit CSoftloadStatus(QObject* parent = nullptr) : QObject(parent) {}
    bool parse(const QByteArray& message) override;
    qint32 getStatus() const { return m_status; }
private:
    // Reads as not started before the first status message, so a new decoder never reports
    // progress.
    qint32 m_status = kNotStarted;
};

class CSoftloadResetFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    // Registration belongs in this constructor body: the overrides below are in place by now,
    // which they would not be in a base class constructor.
    CSoftloadResetFactory() { registerFactory(this); }
    // The decoder is created without a parent, so nothing here deletes it. Q_INTERFACES on the
    // decoder lets a holder of the QObject pointer reach parse through qobject_cast.
    QObject* create() override { return new CSoftloadReset(); }
    quint16 messageId() override { return CSoftloadReset::kMessageId; }
};

class CSoftloadCommitFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSoftloadCommitFactory() { registerFactory(this); }
    QObject* create() override { return new CSoftloadCommit(); }
    quint16 messageId() override { return CSoftloadCommit::kMessageId; }
};

class CSoftloadSrecFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSoftloadSrecFactory() { registerFactory(this); }
    QObject* create() override { return new CSoftloadSrec(); }
    quint16 messageId() override { return CSoftloadSrec::kMessageId; }
};

class CSoftloadDataFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSoftloadDataFactory() { registerFactory(this); }
    QObject* create() override { return new CSoftloadData(); }
    quint16 messageId() override { return CSoftloadData::kMessageId; }
};

class CSoftloadSetupFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSoftloadSetupFactory() { registerFactory(this); }
    QObject* create() override { return new CSoftloadSetup(); }
    quint16 messageId() override { return CSoftloadSetup::kMessageId; }
};

// Creates the one decoder here that yields a state rather than a response code.
class CSoftloadStatusFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSoftloadStatusFactory() { registerFactory(this); }
    QObject* create() override { return new CSoftloadStatus(); }
    quint16 messageId() override { return CSoftloadStatus::kMessageId; }
};
