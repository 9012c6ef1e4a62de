/*
 * Holds the last accepted set of dilution values with its cutoff angle and satellites. Parsing
 * fills the state and the getters read it without a validity flag, so before the first accepted
 * message they give zeros and an empty list.
 */
#pragma once

#include <QList>
#include <QMap>
#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// PSRDOP (174): dilution of precision of the pseudorange solution.
class CPSRDOP : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 174;

    enum DOP_TYPE { GDOP = 0, PDOP = 1, HDOP = 2, VDOP = 3, TDOP = 4, HTDOP = 5 };

    explicit CPSRDOP(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // 0 for a kind never received; VDOP is derived from PDOP and HDOP.
    double getDop(DOP_TYPE type) const;
    float getCutoffAngle() const { return m_cutoffAngle; }   // degrees
    quint32 getSatelliteCount() const { return m_satelliteCount; }
    QList<quint32> getPrns() const { return m_prns; }

private:
    // Keyed by DOP_TYPE. VDOP is never stored, so getDop must handle it before looking here.
    QMap<int, double> m_dops;
    float m_cutoffAngle = 0.0f;
    quint32 m_satelliteCount = 0;
    QList<quint32> m_prns;
};

class CPSRDOPFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    // The id is read through messageId() during this call, so that override must not depend on
    // later setup.
    CPSRDOPFactory() { registerFactory(this); }
    QObject* create() override { return new CPSRDOP(); }
    quint16 messageId() override { return CPSRDOP::kMessageId; }
};
