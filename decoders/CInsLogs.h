/*
 * Gives readers the latest INS solution, INS update status, dual-antenna heading and hardware
 * configuration. Every decoder takes a whole message in parse and keeps its result until a later
 * accepted message replaces it, so getters can be called at any time. Before the first message
 * they return defaults. Some classes store decoded fields and others the raw body, which is why
 * some getters are simple reads and others decode on each call.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include "CParserFactory.h"
#include "DecoderFactoryBody.h"
#include "IAbstractLogParser.h"
#include "ReceiverTexts.h"

// INSPVAX (1465): the INS solution with its standard deviations.
class CInsPvax : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1465;
    // The exact size parse demands. Its last field, two bytes at offset 124, ends here, so a new
    // field means changing both.
    static constexpr int kBodyLength = 126;

    explicit CInsPvax(QObject* parent = nullptr) : QObject(parent) {}

    // The header's GPS time is kept from every INSPVAX, also one whose body is refused.
    bool parse(const QByteArray& message) override;

    // This and the position type are -1 until a body is accepted, which a caller can use to spot a
    // missing solution; the numeric getters then return 0.
    int getInsStatus() const { return m_record.insStatus; }
    int getPositionType() const { return m_record.positionType; }
    double getLatitude() const { return m_record.latitude; }
    double getLongitude() const { return m_record.longitude; }
    double getHeight() const { return m_record.height; }
    double getNorthVelocity() const { return m_record.northVelocity; }
    double getEastVelocity() const { return m_record.eastVelocity; }
    double getUpVelocity() const { return m_record.upVelocity; }
    double getRoll() const { return m_record.roll; }
    double getPitch() const { return m_record.pitch; }
    double getAzimuth() const { return m_record.azimuth; }
    float getLatitudeSigma() const { return m_record.latitudeSigma; }
    float getLongitudeSigma() const { return m_record.longitudeSigma; }
    float getHeightSigma() const { return m_record.heightSigma; }
    float getNorthVelocitySigma() const { return m_record.northVelocitySigma; }
    float getEastVelocitySigma() const { return m_record.eastVelocitySigma; }
    float getUpVelocitySigma() const { return m_record.upVelocitySigma; }
    float getRollSigma() const { return m_record.rollSigma; }
    float getPitchSigma() const { return m_record.pitchSigma; }
    float getAzimuthSigma() const { return m_record.azimuthSigma; }
    quint16 getGpsWeek() const { return m_week; }
    quint32 getGpsMilliseconds() const { return m_milliseconds; }

    // The kept GPS time on the receiver's time scale (formatGpsTime).
    QString formatSolutionTime(const ReceiverTimeScale& scale, bool local) const;
    // "" for a status without text.
    static QString insStatusToText(int status);

private:
    // Grouping the body fields lets parse replace them together. The header time stays outside
    // because it is kept under a different rule.
    struct Record
    {
        // -1 also has a text of its own in insStatusToText, so the state before the first message
        // can be shown.
        qint32 insStatus = -1;
        qint32 positionType = -1;
        double latitude = 0.0;
        double longitude = 0.0;
        double height = 0.0;
        float undulation = 0.0f;
        double northVelocity = 0.0;
        double eastVelocity = 0.0;
        double upVelocity = 0.0;
        double roll = 0.0;
        double pitch = 0.0;
        double azimuth = 0.0;
        float latitudeSigma = 0.0f;
        float longitudeSigma = 0.0f;
        float heightSigma = 0.0f;
        float northVelocitySigma = 0.0f;
        float eastVelocitySigma = 0.0f;
        float upVelocitySigma = 0.0f;
        float rollSigma = 0.0f;
        float pitchSigma = 0.0f;
        float azimuthSigma = 0.0f;
        quint32 extendedStatus = 0;
        quint16 timeSinceUpdate = 0;
    };
    Record m_record;
    // Taken from the header of the last INSPVAX, so it need not belong to the same message as
    // m_record.
    quint16 m_week = 0;
    quint32 m_milliseconds = 0;
};

// INSUPDATE (757): the INS update status, kept whole.
class CInsUpdate : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 757;
    static constexpr int kBodyLength = 25;
    // A qint32 is read here, bytes 17 to 20, inside the 25-byte body.
    static constexpr int kHeadingUpdateOffset = 17;

    explicit CInsUpdate(QObject* parent = nullptr);

    bool parse(const QByteArray& message) override;

    int getHeadingUpdate() const;
    QString getHeadingUpdateText() const;
    // Always 25 bytes, zeros before the first message, so fixed offsets below that size are
    // present.
    QByteArray getBody() const { return m_body; }

private:
    // Its size must stay kBodyLength, since getHeadingUpdate does no length check of its own.
    QByteArray m_body;
};

// HEADING (971): the dual-antenna heading, kept whole.
class CHeading : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 971;
    // parse accepts exactly this size, so the reads at 0 and 12 lie inside the body.
    static constexpr int kBodyLength = 44;

    explicit CHeading(QObject* parent = nullptr);

    bool parse(const QByteArray& message) override;

    quint32 getSolutionStatus() const;
    float getHeading() const;
    // True once any heading message was accepted. It says nothing about the quality of the
    // solution; that is in getSolutionStatus.
    bool isValid() const { return m_valid; }

private:
    // The body without its header; the constructor and parse both give it kBodyLength bytes.
    QByteArray m_body;
    bool m_valid = false;
};

// Hardware configuration table (1046): key and value texts; tells whether the
// receiver is configured for the Fusor INS line.
class CHwConfigTable : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1046;

    explicit CHwConfigTable(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // Empty when no table was accepted or the index is out of range.
    QString getKey(int index) const;
    QString getValue(int index) const;
    // Equals the count stated in the last accepted message, even if its texts ran out early and
    // the remaining entries are empty.
    int getEntryCount() const { return m_entries.size(); }
    bool hasReceivedData() const { return m_received; }

    // Tells only that the key is present; its value may still be one that
    // getFusorConfigurationType answers with 0.
    bool hasFusorConfiguration() const { return fusorEntry() >= 0; }
    QString getFusorConfigurationValue() const;
    // 1 "0xA700", 2 "0xA501", 3 "0xA502" (ignoring case); 0 otherwise.
    int getFusorConfigurationType() const;

private:
    // Index of the Fusor entry or -1, searched anew on each call so that it cannot go stale when
    // parse replaces the table.
    int fusorEntry() const;

    // Key and value in message order. A list and not a map, because getKey and getValue go by
    // position and equal keys may occur.
    QList<QPair<QString, QString>> m_entries;
    // Set by the first accepted table. As a table without entries is refused, true also means that
    // m_entries is not empty.
    bool m_received = false;
};

// Registers itself on construction; the single file-scope instance in the .cpp is what makes the
// decoder available.
class CInsPvaxFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CInsPvaxFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CInsPvax)
};

class CInsUpdateFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CInsUpdateFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CInsUpdate)
};

class CHeadingFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CHeadingFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CHeading)
};

class CHwConfigTableFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CHwConfigTableFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CHwConfigTable)
};
