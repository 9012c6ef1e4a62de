#pragma once

#include <QList>
#include <QString>

// One row of the interface-mode table: a port, the modes it receives and
// transmits in, and whether it answers commands ("ON" or "OFF"). The modes
// hold "ORVANEBINARY" where the receiver's keyword is "ORVANE_BINARY", as the
// editors list it.
class CInterfaceModeRow
{
public:
    CInterfaceModeRow() = default;
    CInterfaceModeRow(const QString& port, const QString& receive, const QString& transmit,
                      const QString& responses);

    void setPort(const QString& port) { m_port = port; }
    void setReceive(const QString& receive);
    void setTransmit(const QString& transmit);
    void setResponses(const QString& responses) { m_responses = responses; }

    QString getPort() const { return m_port; }
    QString getReceive() const { return m_receive; }
    QString getTransmit() const { return m_transmit; }
    QString getResponse() const { return m_responses; }

private:
    QString m_port;
    QString m_receive;
    QString m_transmit;
    QString m_responses = QStringLiteral("OFF");
};

using CInterfaceModeRowList = QList<CInterfaceModeRow>;

// Rows are identified by their port text, compared exactly.
int indexOfInterfaceModePort(const CInterfaceModeRowList& list, const CInterfaceModeRow& row);
void upsertInterfaceModeRow(CInterfaceModeRowList& list, const CInterfaceModeRow& row);
CInterfaceModeRowList copyInterfaceModeRowList(const CInterfaceModeRowList& list);
