/*
 * Keeps the last BESTPOS body as raw bytes and reads a value out of it when asked, while idle time
 * and GPS time are held apart because they come from the header. The QZSS flags come from neither:
 * a caller has to supply their mask through setQzssSignalMask(). The factory at the end registers
 * itself on construction and creates decoders for this message id.
 */
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"
#include "ReceiverTexts.h"

// BESTPOS (42): the receiver's best position, body kept whole.
class CBestPos : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 42;
    // Spans message offsets 28 to 99; parse() refuses a body of any other length.
    static constexpr int kBodyLength = 72;

    explicit CBestPos(QObject* parent = nullptr);

    bool parse(const QByteArray& message) override;

    quint32 getSolutionStatus() const;
    quint32 getPositionType() const;
    double getLatitude() const;
    double getLongitude() const;
    double getHeight() const;
    float getLatitudeStdDev() const;
    float getLongitudeStdDev() const;
    float getHeightStdDev() const;
    float getDifferentialAge() const;
    float getSolutionAge() const;
    quint8 getSatellitesInSolution() const;
    int getIonoCorrectionType() const;
    // Integer division drops the half: a count of 151 gives 75.
    int getIdleTime() const { return m_idleTime / 2; }   // header counts half-percent
    quint16 getGpsWeek() const { return m_gpsWeek; }
    quint32 getGpsMilliseconds() const { return m_gpsMilliseconds; }

    bool isGpsL1Used() const;
    bool isGpsL2Used() const;
    bool isGpsL5Used() const;
    bool isGlonassL1Used() const;
    bool isGlonassL2Used() const;
    bool isGlonassL3Used() const;
    bool isGalileoE1Used() const;
    bool isGalileoE5aUsed() const;
    bool isGalileoE5bUsed() const;
    bool isGalileoAltBocUsed() const;
    bool isBeiDouB1Used() const;
    bool isBeiDouB2Used() const;
    bool isBeiDouB3Used() const;
    // BESTPOS carries no E6 flag; the advanced status shows both E6 rows as unused.
    bool isGalileoE6Used() const { return false; }
    bool isNavicL5Used() const;
    // The three QZSS flags are the mask's lowest bits: 0x5 means L1 and L5 used, L2 not.
    bool isQzssL1Used() const { return (m_qzssSignalMask & 0x1u) != 0; }
    bool isQzssL2Used() const { return (m_qzssSignalMask & 0x2u) != 0; }
    bool isQzssL5Used() const { return (m_qzssSignalMask & 0x4u) != 0; }

    // BESTPOS has no QZSS mask: readers store the one of the first QZSS entry of BESTSATS.
    void setQzssSignalMask(quint32 mask) { m_qzssSignalMask = mask; }

    QString getRtkVerificationText() const;
    // The solution's time on the receiver's time scale (formatGpsTime).
    QString formatSolutionTime(const ReceiverTimeScale& scale, bool local) const;

private:
    // The offset counts from the start of the message, header included, and T must have the
    // field's exact width and type. The definition is in the .cpp file, so only code there can
    // instantiate it.
    template <typename T> T field(int messageOffset) const;
    bool bit(int messageOffset, int bitIndex) const;

    // Starts as zero bytes at full length, so the getters can be called before the first message.
    QByteArray m_body = QByteArray(kBodyLength, '\0');
    quint8 m_idleTime = 0;
    quint16 m_gpsWeek = 0;
    quint32 m_gpsMilliseconds = 0;
    // parse() does not touch the mask, so it keeps its value from one position to the next until
    // the setter is called again.
    quint32 m_qzssSignalMask = 0;
    QSet<quint32> m_rtkPositionTypes;
    QStringList m_verificationTexts;
};

class CBestPosFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CBestPosFactory() { registerFactory(this); }
    // The new decoder has no parent, so deleting it falls to whoever receives it.
    QObject* create() override { return new CBestPos(); }
    quint16 messageId() override { return CBestPos::kMessageId; }
};
