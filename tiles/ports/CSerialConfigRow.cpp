/*
 * Builds and edits the port table's rows as plain operations on a list the caller owns. Both
 * update functions find their row through indexOfSerialPort and divide the fields between them:
 * one leaves a present row's echo alone, the other writes nothing else.
 */
#include "CSerialConfigRow.h"

namespace {
constexpr char kAllRowParity = 'C';
const char* const kAllRowHandshake = "J";
} // namespace

CSerialConfigRowList initialSerialRowList()
{
    CSerialConfigRow all;
    all.port = QLatin1String(kAllPortsRowText);
    all.parity = kAllRowParity;
    all.handshake = QLatin1String(kAllRowHandshake);
    return {all};
}

int indexOfSerialPort(const CSerialConfigRowList& list, const CSerialConfigRow& row)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).port == row.port)
            return i;
    }
    return -1;
}

void upsertSerialRow(CSerialConfigRowList& list, const CSerialConfigRow& row)
{
    const int index = indexOfSerialPort(list, row);
    if (index < 0) {
        list.append(row);
        return;
    }
    // Saved first because the assignment below replaces the whole row, echo included.
    const bool echo = list.at(index).echo;
    list[index] = row;
    list[index].echo = echo;
}

void updateSerialRowEcho(CSerialConfigRowList& list, const CSerialConfigRow& row)
{
    const int index = indexOfSerialPort(list, row);
    if (index >= 0)
        list[index].echo = row.echo;
}

CSerialConfigRowList copySerialRowList(const CSerialConfigRowList& list)
{
    return CSerialConfigRowList(list);
}
