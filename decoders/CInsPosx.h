/*
 * Holds the latest accepted inertial position and makes decoders for it. The factory creates a
 * decoder, parse fills its fields from a message, and the getters return them. There is no lock,
 * so parsing and reading must share one thread or be serialised by the caller.
 */
#pragma once

#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// INSPOSX (1459): the INS position with its standard deviations.
class CInsPosx : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1459;
    // Two 4-byte words, three doubles, four floats, a 4-byte word and a 2-byte word: 8 + 24 + 16 +
    // 4 + 2 = 54.
    static constexpr int kBodyLength = 54;

    explicit CInsPosx(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // True once an INSPOSX has been accepted.
    bool isValid() const { return m_valid; }
    qint32 getInsStatus() const { return m_insStatus; }
    qint32 getPositionType() const { return m_positionType; }
    double getLatitude() const { return m_latitude; }
    double getLongitude() const { return m_longitude; }
    double getHeight() const { return m_height; }
    float getUndulation() const { return m_undulation; }
    float getLatitudeStdDev() const { return m_latitudeStdDev; }
    float getLongitudeStdDev() const { return m_longitudeStdDev; }
    float getHeightStdDev() const { return m_heightStdDev; }
    quint32 getExtendedStatus() const { return m_extendedStatus; }
    quint16 getTimeSinceUpdate() const { return m_timeSinceUpdate; }
    quint16 getGpsWeek() const { return m_gpsWeek; }
    quint32 getGpsMilliseconds() const { return m_gpsMilliseconds; }

private:
    // Set by the first accepted message and not cleared by a later refusal.
    bool m_valid = false;
    qint32 m_insStatus = -1;
    qint32 m_positionType = -1;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_height = 0.0;
    float m_undulation = 0.0f;
    float m_latitudeStdDev = 0.0f;
    float m_longitudeStdDev = 0.0f;
    float m_heightStdDev = 0.0f;
    quint32 m_extendedStatus = 0;
    quint16 m_timeSinceUpdate = 0;
    quint16 m_gpsWeek = 0;
    quint32 m_gpsMilliseconds = 0;
};

class CInsPosxFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CInsPosxFactory() { registerFactory(this); }
    // The new decoder has no QObject parent, so no parent will delete it.
    QObject* create() override { return new CInsPosx(); }
    quint16 messageId() override { return CInsPosx::kMessageId; }
};
