#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// One channel of one TRACKSTAT log, as the channel tracking tile shows it.
struct CSVChannelInfo
{
    float carrierToNoise = 0.0f;   // dB-Hz
    float doppler = 0.0f;          // Hz, signed
    int satelliteSystem = -1;      // CGPSDataHelper::eSatSystem (status bits 16-18)
    float lockTime = 0.0f;         // seconds
    double pseudorange = 0.0;      // metres
    float pseudorangeWeight = 0.0f;
    quint32 rejectCode = 0;        // 0: used in the solution
    float residual = 0.0f;         // metres, signed
    QString signalName;            // signal type name, empty when unknown
    quint32 prn = 0;               // PRN or slot
    quint16 channelNumber = 0;     // absolute channel number over the whole log
    bool active = false;           // tracking state is not 0
};

// The channels of one system from the latest TRACKSTAT, keyed by absolute
// channel number; one record per signal, several under one key, visited in
// ascending channel number.
using ChannelInfoMap = QMultiMap<quint32, CSVChannelInfo>;

// The records of one channel in the order they were inserted (the order of
// the TRACKSTAT log); QMultiMap::values lists the latest insertion first.
QList<CSVChannelInfo> channelRecords(const ChannelInfoMap& map, quint32 channelNumber);

// The value range of each displayed quantity, in the units the views show.
struct CChannelTrackRanges
{
    float carrierToNoiseMinimum = 0.0f;   // dB-Hz
    float carrierToNoiseMaximum = 60.0f;
    double pseudorangeMinimum = 0.0;      // thousands of km
    double pseudorangeMaximum = 0.0;
    float residualMinimum = -9.0f;        // metres
    float residualMaximum = 9.0f;
    float dopplerMinimum = 0.0f;          // kHz
    float dopplerMaximum = 0.0f;
    float lockTimeMinimum = 0.0f;         // hours
    float lockTimeMaximum = 0.0f;
};

Q_DECLARE_METATYPE(CSVChannelInfo)
Q_DECLARE_METATYPE(QList<CSVChannelInfo>)
