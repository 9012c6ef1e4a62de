#pragma once

#include <QList>
#include <QString>

// One row of the ICOM table: a network port ("ICOM1" to "ICOM7"), its
// protocol ("DISABLED", "TCP" or "UDP") and its IP port number in decimal.
class CIcomPortRow
{
public:
    CIcomPortRow() = default;
    CIcomPortRow(const QString& port, const QString& protocol, const QString& portNumber);

    void setPort(const QString& port) { m_port = port; }
    void setProtocol(const QString& protocol) { m_protocol = protocol; }
    void setPortNumber(const QString& portNumber) { m_portNumber = portNumber; }

    QString getPort() const { return m_port; }
    QString getProtocol() const { return m_protocol; }
    QString getPortNumber() const { return m_portNumber; }

private:
    QString m_port;
    QString m_protocol;
    QString m_portNumber;
};

using CIcomPortRowList = QList<CIcomPortRow>;

// Rows are identified by their port text, compared exactly.
int indexOfIcomPort(const CIcomPortRowList& list, const CIcomPortRow& row);
void upsertIcomRow(CIcomPortRowList& list, const CIcomPortRow& row);
CIcomPortRowList copyIcomRowList(const CIcomPortRowList& list);
