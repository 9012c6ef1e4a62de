#pragma once

#include <QHash>
#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One satellite of SATVIS2, in the record's order (40 bytes).
struct CSatVis2Info
{
    // Low 16 bits: PRN or slot (GLONASS slots raised by 37); high 16 bits:
    // GLONASS frequency channel (signed), 0 for the other systems.
    quint32 satelliteId = 0;
    quint32 health = 0;
    double elevation = 0.0;       // degrees
    double azimuth = 0.0;         // degrees
    double trueDoppler = 0.0;     // Hz
    double apparentDoppler = 0.0; // Hz
};

// SATVIS2 (1043): the satellites expected in view, one log per system. Tables
// accumulate per system; each log replaces its system's table.
class CSatVis2 : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1043;
    using SatelliteTable = QHash<quint16, CSatVis2Info>;

    explicit CSatVis2(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // Keyed by CGPSDataHelper::eSatSystem value, then by the low 16 bits of the satellite id.
    const QHash<int, SatelliteTable>& getSatellitesBySystem() const { return m_satellites; }

private:
    QHash<int, SatelliteTable> m_satellites;
};

class CSatvis2Factory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSatvis2Factory() { registerFactory(this); }
    QObject* create() override { return new CSatVis2(); }
    quint16 messageId() override { return CSatVis2::kMessageId; }
};
