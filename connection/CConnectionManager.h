#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CConfig;

// The application-wide registry of known connections, one `CConfig` per
// receiver link, in the order they were added. Names are compared exactly
// (case-sensitive) and are unique in the registry. The registry owns its
// connections. GUI thread only.
class CConnectionManager : public QObject
{
    Q_OBJECT

public:
    explicit CConnectionManager(QObject* parent = nullptr);
    ~CConnectionManager() override;

    // Creates and appends a connection unless the name is taken.
    bool addConnection(const QString& name, int kind);
    // Appends (and takes ownership of) the connection unless its name is taken.
    bool appendConnection(CConfig* connection);

    QList<CConfig*> connections() const;
    CConfig* findConnection(const QString& name) const;
    bool hasConnection(const QString& name) const;
    bool hasNewConnectionNamed(const QString& name) const;

    // Takes the connection out without destroying it; the caller then owns it.
    bool removeConnection(CConfig* connection);
    // Takes the connection out; screens or windows may still hold it, so it
    // is kept alive until the registry goes.
    void retire(CConfig* connection);
    void deleteAllConnections();

    // Reconciles the registry with the serial ports present; true when the set
    // of connections may have changed and the screens should refresh.
    bool updatePhysicalPorts();

private:
    QList<CConfig*> m_connections;
    QList<CConfig*> m_retiredConnections;
};
