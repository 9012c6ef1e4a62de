#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Values of the SETIMUORIENTATION command and the rotation that mounting an
// IMU with a given up axis and forward axis implies.
class CSetImuOrientationCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CSetImuOrientationCommandDataHelper() = delete;

    // Each "Automatic" outside its table.
    static QString toText(int orientation);       // 0 "Automatic", 1 "X Axis Up" ... 6 "Z Axis Down"
    static QString upAxisText(int upAxis);        // 0 "Automatic", 1 "+X", 2 "-X" ... 6 "-Z"
    static QString forwardAxisText(int forwardAxis); // 0 "+X", 1 "+Y", 2 "+Z", 3 "-X", 4 "-Y", 5 "-Z"

    // Up-axis text followed by forward-axis text ("+Z+Y") -> the X, Y, Z
    // rotation angles in degrees, for the 24 pairs of axes that are not parallel.
    static QMap<QString, QList<double>> rotationTable();
    // The angles for the two axes, or the empty list when they make no pair of the table.
    static QList<double> rotationFor(int upAxis, int forwardAxis);
};
