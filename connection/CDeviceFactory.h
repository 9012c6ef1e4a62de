#pragma once

#include <QObject>

// Creates the device for a connection kind: 0 serial and 1 USB (both a
// CSerialDevice), 2 network, 3 file playback. Sets no kind and applies no
// settings; the connection hands the settings over afterwards.
class CDeviceFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A new device without a parent, owned by the caller; null (and a debug
    // line) for any other kind.
    static QObject* createDevice(const QString& name, const int& kind);
};
