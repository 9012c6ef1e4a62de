#pragma once

#include <QObject>
#include <QString>

// Values of the INTERFACEMODE command (port, receive and transmit mode,
// responses) and the receiver's port codes in general.
class CInterfaceModeDataHelper : public QObject
{
    Q_OBJECT

public:
    CInterfaceModeDataHelper() = delete;

    static QString interfaceModeToText(int mode);          // "UNKNOWN" outside the table
    static int interfaceModeFromText(const QString& text); // 0 ("None") when nothing matches

    static QString portToText(int portCode);               // "UNKNOWN" outside the table
    static int portFromText(const QString& text);          // -1 when nothing matches

    // The port's own identifier (a CGPSDataHelper::ePortIdentifier value) of a
    // port code, or -1 for a code whose port has no identifier of its own.
    static int portIdentifierOfCode(int portCode);

    static int onOffFromText(const QString& text);         // 0 OFF, 1 ON, else -1
};
