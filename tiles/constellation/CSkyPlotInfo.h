#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One satellite of the sky plot, merged from TRACKSTAT and SATVIS2.
struct CSkyPlotInfo
{
    bool tracking = false;   // set by every TRACKSTAT that lists the satellite
    bool spare = false;      // never set; copied with the record
    double azimuth = 0.0;    // degrees, from SATVIS2
    double elevation = 0.0;  // degrees, from SATVIS2
    double cno = -9999.0;    // dB-Hz, from TRACKSTAT; -9999 without a channel
    qint32 system = -1;      // CGPSDataHelper::eSatSystem (7: other)
    qint32 rejectCode = 99;  // of the satellite's first channel; 99 without one
    quint16 prn = 0;         // GLONASS: slot + 37, in both logs
    QStringList signalNames; // distinct signal names, in channel order
};

// Satellite key -> record.
using CSkyPlotInfoMap = QMap<QString, CSkyPlotInfo>;

Q_DECLARE_METATYPE(CSkyPlotInfo)
