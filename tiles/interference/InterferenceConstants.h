#pragma once

#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QString>

#include "CGPSDataHelper.h"

// Keys and names of the interference data. A trace key names one spectrum
// trace: "S" + data source + "_F" + frequency + "_", where the frequency of a
// wideband trace (source 1) is the band that holds the signal, since one
// wideband spectrum covers the whole band. A threshold key ("T" + line)
// names a threshold line of the spectrum plot. The readers report bad input
// only by their result. Stateless; callable from any thread.
class InterferenceConstants : public QObject
{
    Q_OBJECT

public:
    enum eITBThresholdLine {
        eITB_THRESHOLD_MAX_POWER = 0,
        eITB_THRESHOLD_TH_UNKNOWN = 1
    };
    Q_ENUM(eITBThresholdLine)

    enum eFilterType {
        eFilterBandPass = 1,
        eFilterNotch = 2,
        eFilterUnknown = -1
    };
    Q_ENUM(eFilterType)

    enum eWizardType {
        eApplyFilter = 1,
        eEditFilter = 2,
        eUnknownFilterWizardType = -1
    };
    Q_ENUM(eWizardType)

    InterferenceConstants() = delete;

    static const QString& sourceTag();      // "S"
    static const QString& frequencyTag();   // "F"
    static const QString& thresholdTag();   // "T"
    static const QString& separator();      // "_"

    // Shared texts of the interference views.
    static QString wideBandText();
    static QString passBandText();
    static QString postFilteredText();
    static QString showText();
    static QString dataPlotText();
    static QString frequencyText();
    static QString mhzText();
    static QString powerText();
    static QString dbText();
    // What a read-out shows for a value a corrupt message made absurd.
    static QString notAvailableText();
};

using SupportedSignals = QMultiMap<CGPSDataHelper::eSatSystem, QString>;

QString makeTraceKey(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency);
// The data source of a key, -1 when it names none.
int dataSourceFromKey(const QString& key);
// The frequency of a key, -1 when it names none; a wideband key reads as the
// first frequency type of its band.
int frequencyFromKey(const QString& key);
// The threshold line of a key, 1 (unknown) when it names none.
int thresholdLineFromKey(const QString& key);

QString frequencyTypeName(CGPSDataHelper::eITBFrequencyType frequency);
int frequencyTypeFromName(const QString& name);
QString bandShortName(CGPSDataHelper::eITBFrequencyType frequency);
int bandFromSignalName(const QString& signalName);
int validFrequencyBand(int band);
QString filterIdName(CGPSDataHelper::eITBProgFilterID filterId);
// Whether a band-pass filter on the signal is the receiver's fixed one
// (ITBANDPASSCONFIG) rather than a programmable filter.
bool isBandPassConfigFrequency(CGPSDataHelper::eITBFrequencyType frequency);

// A frequency in MHz as the receiver holds it (a float): the shortest text
// that reads back as that very float, so that a value shown, or sent back
// untouched, is the receiver's own ("1575.42", "1587.4999"); `unavailable`
// for a value no frequency can have (NaN, infinite, absurdly large).
QString receiverFloatText(float value, const QString& unavailable);

// The signals of the system in the band that the receiver tracks; the order
// of the result is not defined.
QList<CGPSDataHelper::eITBFrequencyType> frequencyTypesForSystemInBand(
    const SupportedSignals& signals_, CGPSDataHelper::eGNSSFrequencyBand band, CGPSDataHelper::eSatSystem system);
// The systems with a tracked signal in the band, ascending, each once.
QList<CGPSDataHelper::eSatSystem> systemsWithSignalInBand(const SupportedSignals& signals_,
                                                          CGPSDataHelper::eGNSSFrequencyBand band);
