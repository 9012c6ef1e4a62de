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

// The span a spectrum's points must lie in to be shown: frequencies above 0
// and below kSpectrumLimit MHz, powers within +-kSpectrumLimit dB, both
// finite. The plots' empty ranges are marked by these bounds, so a point
// beyond them would hold an axis there for every later spectrum.
constexpr double kSpectrumLimit = 9999.0;

// Drops the points of a spectrum that cannot be shown (above) and any
// frequency without a power; the vectors are left holding the rest, in
// order. Returns how many were dropped. Touches nothing when all are good.
int keepShowablePoints(QVector<qreal>& frequencies, QVector<qreal>& powers);

// Registers every type above (and the enumerations they use) under the names
// the interference signals spell them with. Safe to call repeatedly.
void registerInterferenceMetaTypes();
