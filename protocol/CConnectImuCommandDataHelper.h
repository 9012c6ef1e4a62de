#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Values of the CONNECTIMU command: the IMU's port and the IMU type.
class CConnectImuCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CConnectImuCommandDataHelper() = delete;

    static QString portToText(int port);           // empty text for an unknown port
    static QString imuTypeToText(int imuType);     // "Unknown" for an unknown type
    static int imuTypeFromText(const QString& text); // 0 when no keyword matches

    // Group number -> the IMU types the INS set-up offers for a receiver of
    // this grade (0 asks for every group); built anew on every call.
    static QMap<int, QList<int>> imuTypeGroups(int grade);
};
