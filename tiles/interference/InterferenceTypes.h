#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMultiMap>
#include <QString>
#include <QVector>

#include "CGPSDataHelper.h"
#include "CInterferenceDecoders.h"

// The interference status of one band, as the adapter last committed it.
struct BandInterferenceStatus
{
    CGPSDataHelper::eGNSSFrequencyBand band = CGPSDataHelper::eGNSSFrequencyBand(0);
    QMap<QString, QString> detections;       // band label to "@<f> MHz,..." or empty
    QMap<QString, QString> filteredSignals;  // short signal name to "<f> MHz" or empty
    QColor color;
    float lowFrequency = 0.0f;               // MHz
    float highFrequency = 0.0f;              // MHz
    int detectionSupported = 0;
    int filteredSignalCount = 0;
    CGPSDataHelper::eITBFrequencyType frequencyType = CGPSDataHelper::eUnknownITBFrequencyType;
};

// The containers that travel in the adapter's queued signals, by one name each.
using FilterStatusMap = QMap<CGPSDataHelper::eITBFrequencyType, bool>;
using FilterSwitchMap = QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch>;
using SupportedSystemsMap = QMultiMap<CGPSDataHelper::eSatSystem, QString>;
using SentCommandsMap = QMultiMap<CGPSDataHelper::eITBDataSource, CGPSDataHelper::eITBFrequencyType>;
using FilterList = QList<Filter>;
using DigitalPathMap = QMap<CGPSDataHelper::eITBFrequencyType, qint32>;
using HdrStatusMap = QMap<CGPSDataHelper::eItFrontEndFreqBands, CGPSDataHelper::eItFrontMode>;
using DataSourceList = QList<CGPSDataHelper::eITBDataSource>;
using SignalListsByBand = QMap<CGPSDataHelper::eGNSSFrequencyBand, QStringList>;

Q_DECLARE_METATYPE(BandInterferenceStatus)
Q_DECLARE_METATYPE(SupportedSystemsMap)
Q_DECLARE_METATYPE(SentCommandsMap)

// Registers every type above (and the enumerations they use) under the names
// the interference signals spell them with. Safe to call repeatedly.
void registerInterferenceMetaTypes();
