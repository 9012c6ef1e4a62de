/*
 * Supplies the fixed list of receiver status names and, for each list object, fills a map from
 * position to name.
 */
#include "CReceiverStatusList.h"

const QStringList& CReceiverStatusList::catalogue()
{
    // Built once, on the first call, and then shared: the returned reference stays valid after the
    // call. Positions count from 0, so "Tracking Satellites - GPS" is at 8.
    static const QStringList names = {
        QStringLiteral("Voltage Rail - 3V3"),
        QStringLiteral("Voltage Rail - 5V0"),
        QStringLiteral("Voltage Rail - 1V2"),
        QStringLiteral("Voltage Rail - 1V8"),
        QStringLiteral("Antenna Power - Voltage"),
        QStringLiteral("Antenna Power - Current"),
        QStringLiteral("TCXO Temperature"),
        QStringLiteral("DDR Temperature"),
        QStringLiteral("Tracking Satellites - GPS"),
        QStringLiteral("Tracking Satellites - GLO"),
        QStringLiteral("Tracking Satellites - GAL"),
        QStringLiteral("Tracking Satellites - BDS"),
        QStringLiteral("Tracking Satellites - NAVIC"),
        QStringLiteral("Tracking Satellites - SBAS"),
        QStringLiteral("Tracking Satellites - LBAND"),
        QStringLiteral("Position Std. Dev"),
        QStringLiteral("INS Std. Dev"),
        QStringLiteral("Position Type"),
        QStringLiteral("RTK Differential Age"),
        QStringLiteral("Idle Time"),
    };
    return names;
}

CReceiverStatusList::CReceiverStatusList(QObject* parent)
    : QObject(parent)
{
    // Keys run from 0 to the list's size minus one, so reordering m_allParameters changes which
    // name a key finds.
    for (int i = 0; i < m_allParameters.size(); ++i)
        m_indexMap.insert(i, m_allParameters.at(i));
}
