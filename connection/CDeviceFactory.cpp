/*
 * Turns a connection kind into a device object by a plain switch, handing the name to its
 * constructor; for kind 3 that name is the file path to play.
 */
#include "CDeviceFactory.h"

#include <QDebug>

#include "CFileDevice.h"
#include "CNetworkDevice.h"
#include "CSerialDevice.h"
#include "ConnectionLogCategory.h"

QObject* CDeviceFactory::createDevice(const QString& name, const int& kind)
{
    switch (kind) {
    case 0:
    case 1:
        return new CSerialDevice(name);
    case 2:
        return new CNetworkDevice(name);
    case 3:
        return new CFileDevice(name);
    default:
        qCDebug(lcConnection) << "Not a valid Device type!";
        return nullptr;
    }
}
