#pragma once

#include <QMetaType>
#include <QtGlobal>

// The 4-byte enumerations the position-mode wizard's fields carry in
// QVariants. Each is registered by name and converts to int by its value
// (QVariant::toInt); a page reads a field with toInt.

// A receiver port code (COM1 1, COM2 2, COM3 3 ...).
enum SERIAL_PORT : qint32 { eNoSerialPort = 0 };
// An interface-mode value (RTCM 2, RTCA 3, CMR 4, RTCMV3 14, ORVANEX 35 ...).
enum INTERFACE_MODE_TYPE : qint32 { eNoInterfaceMode = 0 };
// The role chosen for a mode: base, rover, or not chosen.
enum eSelectedPosModeType : qint32 {
    eNotChosenPosModeType = -1,
    eBasePosModeType = 0,
    eRoverPosModeType = 1
};

Q_DECLARE_METATYPE(SERIAL_PORT)
Q_DECLARE_METATYPE(INTERFACE_MODE_TYPE)
Q_DECLARE_METATYPE(eSelectedPosModeType)

namespace PositionModeWizardTypes {
// Registers the three by name; safe to call more than once.
void registerMetaTypes();
}
