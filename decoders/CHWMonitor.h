#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <vector>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One HWMONITOR reading as kept.
struct CHWMonitorReading
{
    quint16 limitStatus = 5;   // bits 0..7 of the status word; 5 = no such reading
    float value = 0.0f;
};

// HWMONITOR (963): voltages, currents and temperatures with their limit status.
class CHWMonitor : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 963;

    explicit CHWMonitor(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // Limit status 5 and value 0 when the last HWMONITOR had no reading of that name.
    CHWMonitorReading getReading(const QString& name) const { return m_readings.value(name); }
    QMap<QString, CHWMonitorReading> getReadings() const { return m_readings; }
    static QString boundaryStatusText(quint16 status);
    static QString readingTypeName(int type);
    quint16 getGpsWeek() const { return m_gpsWeek; }
    quint32 getGpsMilliseconds() const { return m_gpsMilliseconds; }

private:
    QMap<QString, CHWMonitorReading> m_readings;
    std::vector<quint8> m_readingTypes;   // of the last accepted message, in order
    quint16 m_gpsWeek = 0;
    quint32 m_gpsMilliseconds = 0;
};

class CHWMonitorFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CHWMonitorFactory() { registerFactory(this); }
    QObject* create() override { return new CHWMonitor(); }
    quint16 messageId() override { return CHWMonitor::kMessageId; }
};
