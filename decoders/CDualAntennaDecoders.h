/*
 * Declares a decoder for the HEADING2 log and decoders for two dual-antenna commands, each with a
 * factory that registers itself on construction. CHeading2 implements parse() itself; the other
 * two inherit it from CCommandDecoder, which calls readEcho() only for an echo of a fitting size.
 * A response therefore updates the response code but leaves the last echoed settings as they were.
 */
#pragma once

#include <QByteArray>
#include <QObject>

#include "CCommandDecoder.h"
#include "CParserFactory.h"
#include "DecoderFactoryBody.h"
#include "IAbstractLogParser.h"

// HEADING2 (1335): the heading between the master and the rover antenna.
class CHeading2 : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1335;
    // The sum of the record's fields: 20 bytes of solution values, 12 reserved, 8 of text and 8 of
    // tail.
    static constexpr int kBodyLength = 48;

    explicit CHeading2(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    int getSolutionStatus() const { return m_record.solutionStatus; }
    int getPositionType() const { return m_record.positionType; }
    float getLength() const { return m_record.length; }
    float getHeading() const { return m_record.heading; }
    float getPitch() const { return m_record.pitch; }
    // Tells that a HEADING2 message has been accepted at some time, not that its solution status
    // is good.
    bool isValid() const { return m_valid; }

private:
    struct Record
    {
        // Status and type stay at -1 until the first accepted message.
        qint32 solutionStatus = -1;
        qint32 positionType = -1;
        float length = 0.0f;     // m
        float heading = 0.0f;    // degrees
        float pitch = 0.0f;      // degrees
        float reserved[3] = {};
        // Holds four raw bytes with no room for a terminator, so it must be read with its length,
        // not as a C string.
        char firstText[4] = {};
        char secondText[4] = {};
        char tail[8] = {};
    };
    Record m_record;
    bool m_valid = false;
};

// The DUALANTENNAHEDRA echo: heading switch and two output-rate values.
struct CDualAntennaHedraSettings
{
    // Stays at -1 until the first echo is accepted.
    qint32 headingSwitch = -1;
    qint32 firstRate = 0;
    qint32 secondRate = 0;
};

// DUALANTENNAHEDRA (1761): switching dual-antenna heading and its output rates.
class CDualAntennaHedra : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1761;
    // Three 4-byte words, matched exactly: a shorter or longer echo is refused.
    static constexpr int kEchoLength = 12;
    explicit CDualAntennaHedra(QObject* parent = nullptr);
    CDualAntennaHedraSettings getSettings() const { return m_settings; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CDualAntennaHedraSettings m_settings;
};

// DUALCARDCONFIG (1660): the dual-card setting, the echo's first word.
class CDualCardConfig : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1660;
    // A lower bound, unlike the exact length of CDualAntennaHedra, and just enough for the one
    // word that is read.
    static constexpr int kMinimumEchoLength = 4;
    explicit CDualCardConfig(QObject* parent = nullptr);
    int getSetting() const { return m_setting; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    // Stays at -1 until an echo arrives; responses do not change it.
    qint32 m_setting = -1;
};

class CHeading2Factory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    // Constructing the object is what registers it; the .cpp file holds one static instance of
    // each factory here.
    CHeading2Factory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CHeading2)
};

class CDualAntennaHedraFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CDualAntennaHedraFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CDualAntennaHedra)
};

class CDualCardConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CDualCardConfigFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CDualCardConfig)
};
