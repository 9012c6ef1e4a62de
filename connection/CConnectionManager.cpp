/*
 * Keeps the list of receiver connections, looked up by exact name, and matches it against the
 * serial ports present on the machine. The manager owns what it holds: both ways of adding refuse
 * a name already listed, and removal hands the object back to the caller. A connection the port
 * scan replaces or drops is retired, which takes it out of lookups but keeps the object alive
 * until the manager is destroyed.
 */
#include "CConnectionManager.h"

#include <QSet>

#include "CConfig.h"
#include "ISerialPortProvider.h"

namespace {

// The receivers' own USB-serial ports carry the maker's name.
const char* const kMakerManufacturerText = "Orvane Inc.";
const int kSerialPortKind = 0;
const int kUsbPortKind = 1;

// A lost link still counts as in use, so a port that vanishes under an open connection doesn't
// cost it its entry.
bool isInUse(const CConfig* connection)
{
    const int status = connection->lastStatus();
    return status == eConnected || status == eConnectionLost;
}

} // namespace

CConnectionManager::CConnectionManager(QObject* parent)
    : QObject(parent)
{
}

CConnectionManager::~CConnectionManager()
{
    deleteAllConnections();
    qDeleteAll(m_retiredConnections);
}

bool CConnectionManager::addConnection(const QString& name, int kind)
{
    if (hasConnection(name))
        return false;
    m_connections.append(new CConfig(name, kind));
    return true;
}

// Takes ownership only on true; after false the caller still owns the object.
bool CConnectionManager::appendConnection(CConfig* connection)
{
    if (!connection || hasConnection(connection->name()))
        return false;
    m_connections.append(connection);
    return true;
}

QList<CConfig*> CConnectionManager::connections() const
{
    return m_connections;
}

CConfig* CConnectionManager::findConnection(const QString& name) const
{
    for (CConfig* connection : m_connections) {
        if (connection->name() == name)
            return connection;
    }
    return nullptr;
}

bool CConnectionManager::hasConnection(const QString& name) const
{
    return findConnection(name) != nullptr;
}

bool CConnectionManager::hasNewConnectionNamed(const QString& name) const
{
    for (const CConfig* connection : m_connections) {
        if (connection->section() == CConfig::eNewConnection && connection->name() == name)
            return true;
    }
    return false;
}

bool CConnectionManager::removeConnection(CConfig* connection)
{
    return m_connections.removeOne(connection);
}

void CConnectionManager::deleteAllConnections()
{
    // The member list is emptied before the deletes, so a lookup made while a connection is being
    // destroyed can't return a dangling pointer.
    const QList<CConfig*> connections = m_connections;
    m_connections.clear();
    qDeleteAll(connections);
}

void CConnectionManager::retire(CConfig* connection)
{
    if (removeConnection(connection))
        m_retiredConnections.append(connection);
}

bool CConnectionManager::updatePhysicalPorts()
{
    // Names are copied up front because retiring changes the connection list, which must not
    // happen while iterating over it.
    QStringList knownNames;
    for (const CConfig* connection : m_connections)
        knownNames.append(connection->name());
    const QList<SerialPortDescription> ports = ISerialPortProvider::current()->availablePorts();

    bool changed = false;
    QSet<QString> presentNames;
    for (const SerialPortDescription& port : ports) {
        presentNames.insert(port.portName);
        const bool madeByTheMaker = port.manufacturer.contains(QLatin1String(kMakerManufacturerText));
        CConfig* connection = findConnection(port.portName);
        if (!connection) {
            addConnection(port.portName, madeByTheMaker ? kUsbPortKind : kSerialPortKind);
            changed = true;
        } else if (connection->connectionType() == kSerialPortKind && !isInUse(connection) && madeByTheMaker) {
            // A serial entry of one of the maker's ports becomes a USB entry while it is not in use.
            retire(connection);
            // The name is free again only after the retire above; in the other order addConnection
            // would refuse it as a duplicate.
            addConnection(port.portName, kUsbPortKind);
            changed = true;
        }
    }

    for (const QString& name : qAsConst(knownNames)) {
        if (presentNames.contains(name))
            continue;
        changed = true;
        CConfig* connection = findConnection(name);
        // Entries read from the settings file stay listed while unplugged: an absent COM5 made by
        // a scan is retired, one from history is kept.
        if (connection
            && (connection->connectionType() == kSerialPortKind || connection->connectionType() == kUsbPortKind)
            && connection->section() == CConfig::eNewConnection && !isInUse(connection))
            retire(connection);
    }
    return changed;
}
