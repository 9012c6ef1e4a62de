#pragma once

#include <QMap>
#include <QMetaType>
#include <QVariant>

// Key of the settings map that the settings forms, the device settings and the
// port tile exchange (QMap<eConnectionConfigurationType, QVariant>).
// 5 to 8 and 16 carry no setting.
enum eConnectionConfigurationType {
    eBaudRate = 0,            // int, or text; non-numeric text ("AUTO") is 0, the automatic rate
    ePassive = 1,             // bool
    eReadOnly = 2,            // bool
    eDataBits = 3,            // 7 or 8
    eHardwareHandshake = 4,   // bool
    ePlaybackRate = 9,        // int, percent
    ePlaybackRepeat = 10,     // bool, or "Yes"/"No"
    eProtocol = 11,           // "TCP" or "UDP", any case
    eNetworkAddress = 12,     // text
    eNetworkPort = 13,        // int
    eParity = 14,             // "N", "E" or "O"
    eStopBits = 15,           // 1 or 2
    eFlowControl = 17,        // "N", "CTS" or "XON"
    eUnlogPort = 18           // a receiver port name, or "ALL_PORTS"
};

Q_DECLARE_METATYPE(eConnectionConfigurationType)
