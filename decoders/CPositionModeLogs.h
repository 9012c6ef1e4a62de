/*
 * Declares decoders for four binary receiver logs, and one factory for each of them. A message
 * goes in through a decoder's parse, which keeps bytes, words or records as members. The getters
 * read that kept state, so before the first message they work on the start values given here.
 * Constructing a factory object registers it, and that is what makes its decoder known to the rest
 * of the program.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "CParserFactory.h"
#include "DecoderFactoryBody.h"
#include "IAbstractLogParser.h"

// One 32-byte record of the L-band beam table.
struct CLBandBeamInfo
{
    // A text that fills all 8 bytes has no terminating zero, so these arrays must be read with
    // this length and not as C strings.
    static constexpr int kTextLength = 8;
    char beamName[kTextLength] = {};
    char secondText[kTextLength] = {};   // shown beside the name
    quint32 firstAssignmentValue = 0;    // carried by ASSIGNLBANDBEAM
    quint32 secondAssignmentValue = 0;   // carried by ASSIGNLBANDBEAM
    float floatValue = 0.0f;             // shown with 6 significant digits
    quint32 wordValue = 0;               // shown as a plain number

    QString name() const;
    QString text() const;
};

// AVEPOS (172): the averaged position; readers use the averaging status word.
// A response keeps only its response code.
class CAvepos : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 172;
    static constexpr int kBodyLength = 48;
    // As a 4-byte word the status covers body bytes 36 to 39, inside the 48 bytes of kBodyLength.
    static constexpr int kAveragingStatusOffset = 36;

    explicit CAvepos(QObject* parent = nullptr);

    bool parse(const QByteArray& message) override;

    quint32 getAveragingStatus() const;
    qint32 getResponseId() const { return m_responseId; }

private:
    QByteArray m_body;
    // -1 stands for no response code read yet.
    qint32 m_responseId = -1;
};

// LBANDBEAMTABLE (1718): the L-band beams, in message order. A message of
// this id empties the list even when its body is then refused.
class CLBandBeamTable : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1718;
    // Matches the fields of CLBandBeamInfo: two texts of 8 bytes and four 4-byte values, 8 + 8 +
    // 16 = 32.
    static constexpr int kRecordLength = 32;

    explicit CLBandBeamTable(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // Returns the list by value, so a list already handed out does not change when a later message
    // empties m_beams.
    QList<CLBandBeamInfo> getBeams() const { return m_beams; }

private:
    QList<CLBandBeamInfo> m_beams;
};

// MERIDEXINFO (1719): the correction-service subscription.
class CMeridexinfo : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1719;
    static constexpr int kKeptLength = 40;

    explicit CMeridexinfo(QObject* parent = nullptr);

    bool parse(const QByteArray& message) override;

    QString getSubscriptionTypeText() const;
    QString getRegionText() const;
    quint32 getSubscriptionDate() const;

    // Static, so a type number can be turned into text without a decoded message.
    static QString subscriptionTypeText(int type);   // "UNKNOWN" outside the table
    static QString regionText(int region);           // "UNKNOWN" outside the table

private:
    QByteArray m_kept;
};

// MERIDEXSTATUS (1729): the correction-service status, five words.
class CMeridexStatus : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    // The unknown value is -1, the same as the start value of the first word, so the status reads
    // as unknown before any message.
    enum eMeridexAccessStatus { AccessStatus_DISABLE = 0, AccessStatus_ENABLE = 1, AccessStatus_UNKNOWN = -1 };
    Q_ENUM(eMeridexAccessStatus)
    enum eMeridexDecoderData { NO_SIGNAL = 0, SEARCH = 1, LOCKED = 2, UNKNOWN = -1 };
    Q_ENUM(eMeridexDecoderData)
    enum eMeridexGeogatingStatus {
        DISABLED = 0,
        WAITING_FOR_POSITION = 1,
        ONSHORE = 129,
        OFFSHORE = 130,
        POSITION_TOO_OLD = 255,
        PROCESSING = 1000,
        UNKNOWN_GEOGATING = -1
    };
    Q_ENUM(eMeridexGeogatingStatus)
    enum eMeridexLocalAreaStatus {
        // These enums are unscoped and share the class scope, so the prefix is needed: a second
        // DISABLED or WAITING_FOR_POSITION would not compile.
        LOCALAREA_DISABLED = 0,
        LOCALAREA_WAITING_FOR_POSITION = 1,
        LOCALAREA_RANGE_CHECK = 16,
        LOCALAREA_IN_RANGE = 129,
        LOCALAREA_OUT_OF_RANGE = 130,
        LOCALAREA_POSITION_TOO_OLD = 255,
        LOCALAREA_UNKNOWN = -1
    };
    Q_ENUM(eMeridexLocalAreaStatus)

    static constexpr quint16 kMessageId = 1729;
    static constexpr int kBodyLength = 20;
    // Five 4-byte words make up the 20 bytes of kBodyLength; change the two together.
    static constexpr int kWordCount = 5;

    explicit CMeridexStatus(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // Hands out the word as a plain int, so callers must expect numbers that have no enumerator.
    int getAccessStatus() const { return m_words[0]; }   // eMeridexAccessStatus

private:
    qint32 m_words[kWordCount] = {-1, -1, 0, -1, -1};
};

// QObject has to stay the first base class, because moc requires it when a class has several
// bases.
class CAveposFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CAveposFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CAvepos)
};

class CLBandBeamTableFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CLBandBeamTableFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CLBandBeamTable)
};

// Builds CMeridexinfo; the status log has its own factory below.
class CMeridexFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CMeridexFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CMeridexinfo)
};

class CMeridexStatusFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CMeridexStatusFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CMeridexStatus)
};
