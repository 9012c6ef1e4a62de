/*
 * Holds the row data of the interface-mode table and the list operations that find, replace and
 * copy rows by port. Modes pass through tableKeyword on their way in, so a stored row has the
 * table's spelling of the binary mode.
 */
#include "CInterfaceModeRow.h"

namespace {

const char* const kRowDictionaryBinaryKeyword = "ORVANE_BINARY";
const char* const kRowTableBinaryKeyword = "ORVANEBINARY";

// Matches the exact letter case only; a lower-case spelling is stored as it came.
QString tableKeyword(const QString& mode)
{
    return mode == QLatin1String(kRowDictionaryBinaryKeyword) ? QString::fromLatin1(kRowTableBinaryKeyword) : mode;
}

} // namespace

CInterfaceModeRow::CInterfaceModeRow(const QString& port, const QString& receive, const QString& transmit,
                                     const QString& responses)
    : m_port(port)
    , m_receive(tableKeyword(receive))
    , m_transmit(tableKeyword(transmit))
    , m_responses(responses)
{
}

void CInterfaceModeRow::setReceive(const QString& receive)
{
    m_receive = tableKeyword(receive);
}

void CInterfaceModeRow::setTransmit(const QString& transmit)
{
    m_transmit = tableKeyword(transmit);
}

int indexOfInterfaceModePort(const CInterfaceModeRowList& list, const CInterfaceModeRow& row)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).getPort() == row.getPort())
            return i;
    }
    return -1;
}

// Replaces the whole row, not single fields, so the caller must pass a complete one. Should a port
// occur twice, only its first row is replaced.
void upsertInterfaceModeRow(CInterfaceModeRowList& list, const CInterfaceModeRow& row)
{
    const int index = indexOfInterfaceModePort(list, row);
    if (index < 0)
        list.append(row);
    else
        list[index] = row;
}

CInterfaceModeRowList copyInterfaceModeRowList(const CInterfaceModeRowList& list)
{
    return CInterfaceModeRowList(list);
}
