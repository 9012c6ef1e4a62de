#pragma once

#include <QMetaType>

// Classification that travels with every framed message.
enum MessageType {
    eBinaryMessage = 1,            // long or short binary header, CRC-32 verified
    eAsciiMessage = 2,             // '#', '%' or '$' text with a verified checksum
    eAbbreviatedAsciiMessage = 3   // '<' or '[' text; carries no checksum
};

Q_DECLARE_METATYPE(MessageType)
