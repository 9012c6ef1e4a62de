/*
 * Declares the decoder for the receiver's clock and UTC message, with the factory that registers
 * and creates it. The getters return what the last accepted message held, or the initial values
 * before one arrives.
 */
#pragma once

#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"
#include "ReceiverTexts.h"

// TIME (101): receiver clock model and UTC time.
class CTime : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 101;
    // Sum of the fields parse reads: 4 + 3 * 8 + 4 + 4 * 1 + 4 + 4 = 44. Change it together with
    // the offsets there.
    static constexpr int kBodyLength = 44;

    explicit CTime(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    double getClockOffset() const { return m_clockOffset; }   // seconds
    double getUtcOffset() const { return m_utcOffset; }       // seconds
    qint32 getClockModelStatus() const { return m_clockModelStatus; }
    qint32 getUtcStatus() const { return m_utcStatus; }
    // The time scale this TIME states: its UTC offset only while it calls it valid.
    ReceiverTimeScale timeScale() const
    {
        // The status goes along with the offsets, so callers get the validity decision made in one
        // place.
        return ReceiverTimeScale::fromTime(m_clockOffset, m_utcOffset, m_utcStatus);
    }
    quint32 getUtcYear() const { return m_utcYear; }
    quint8 getUtcMonth() const { return m_utcMonth; }
    quint8 getUtcDay() const { return m_utcDay; }
    quint8 getUtcHour() const { return m_utcHour; }
    quint8 getUtcMinute() const { return m_utcMinute; }
    // Carries the seconds too, as there is no separate field for them: 12500 means 12.5 seconds
    // into the minute.
    quint32 getUtcMilliseconds() const { return m_utcMilliseconds; }

private:
    // Both status fields start at -1 to mark that no message has been decoded.
    qint32 m_clockModelStatus = -1;
    double m_clockOffset = 0.0;
    double m_clockOffsetStdDev = 0.0;
    double m_utcOffset = 0.0;
    quint32 m_utcYear = 0;
    quint8 m_utcMonth = 0;
    quint8 m_utcDay = 0;
    quint8 m_utcHour = 0;
    quint8 m_utcMinute = 0;
    quint32 m_utcMilliseconds = 0;   // of the minute
    qint32 m_utcStatus = -1;
};

class CTimeFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CTimeFactory() { registerFactory(this); }
    QObject* create() override { return new CTime(); }
    quint16 messageId() override { return CTime::kMessageId; }
};
