#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

// Values of the SERIALCONFIG command: port, parity, handshake and break.
class CSerialConfigDataHelper : public QObject
{
    Q_OBJECT

public:
    CSerialConfigDataHelper() = delete;

    static QString portToText(int port);           // "UNKNOWN" outside the table
    static int portFromText(const QString& text);  // -1 when nothing matches
    static QList<int> serialPorts();               // the port values, ascending

    static QString handshakeToText(int handshake); // "UNKNOWN" outside the table
    static int handshakeFromText(const QString& text); // 0 (N) when nothing matches

    // 'N', 'E', 'O' for 0, 1, 2 and 'N' otherwise; back from the upper-case
    // character only ('e' reads as 0).
    static QChar parityToChar(int parity);
    static int parityFromChar(QChar parity);

    // The break field: true (ON, 1) when break detection is wanted.
    static bool breakValue(bool enabled);
};
