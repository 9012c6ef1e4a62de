/*
 * Holds one port's settings as text, with list helpers that use the port text as key.
 */
#include "CIcomPortRow.h"

CIcomPortRow::CIcomPortRow(const QString& port, const QString& protocol, const QString& portNumber)
    : m_port(port)
    , m_protocol(protocol)
    , m_portNumber(portNumber)
{
}

int indexOfIcomPort(const CIcomPortRowList& list, const CIcomPortRow& row)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).getPort() == row.getPort())
            return i;
    }
    return -1;
}

void upsertIcomRow(CIcomPortRowList& list, const CIcomPortRow& row)
{
    // With ICOM1 and ICOM2 listed, a row for ICOM2 overwrites index 1, while one for ICOM3 gets -1
    // and is appended.
    const int index = indexOfIcomPort(list, row);
    if (index < 0)
        list.append(row);
    else
        list[index] = row;
}

CIcomPortRowList copyIcomRowList(const CIcomPortRowList& list)
{
    return CIcomPortRowList(list);
}
