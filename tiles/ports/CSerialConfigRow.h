#pragma once

#include <QList>
#include <QString>

// One row of the serial port table: a receiver serial port's line settings
// and echo, or the row "ALL" through which a value goes to every port.
struct CSerialConfigRow
{
    QString port;
    qint32 baudRate = 0;
    char parity = ' ';
    quint8 dataBits = 0;
    quint8 stopBits = 0;
    QString handshake;
    bool echo = false;
    bool breakDetection = false;
    bool baudRateEditable = false;   // carried by role 258 of the Baud Rate cell
};

using CSerialConfigRowList = QList<CSerialConfigRow>;

// The text of the table's first row.
constexpr const char* kAllPortsRowText = "ALL";

// The list the tile starts with: only the ALL row, with values that no editor
// offers, so its combo boxes start without selection.
CSerialConfigRowList initialSerialRowList();

// Rows are identified by their port text, compared exactly.
int indexOfSerialPort(const CSerialConfigRowList& list, const CSerialConfigRow& row);
// Present: every field but echo is taken over; absent: the row is appended.
void upsertSerialRow(CSerialConfigRowList& list, const CSerialConfigRow& row);
// Present: only echo is taken over; absent: nothing changes.
void updateSerialRowEcho(CSerialConfigRowList& list, const CSerialConfigRow& row);
CSerialConfigRowList copySerialRowList(const CSerialConfigRowList& list);
