#pragma once

#include <QMetaType>

// The state of a link as devices and connections report it. 5 is never
// produced; windows treat it as a failure.
enum PortConnectionStatus {
    eNotConnected = 0,       // no usable link (playback file unusable, unknown port address)
    eConnectionClosed = 1,   // closed on request
    eConnecting = 2,         // opening the link or in its handshake
    eConnectionFailed = 3,   // opening or the handshake failed
    eConnectionLost = 4,     // marked disconnected after the link had been up
    eConnected = 6           // handshake complete, or playback running
};

Q_DECLARE_METATYPE(PortConnectionStatus)

// Kept status of a device before anything has been reported, so that the next
// status always goes out.
constexpr int kStatusNotReported = -1;
