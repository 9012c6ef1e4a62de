#pragma once

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include "CGPSDataHelper.h"
#include "CParserFactory.h"
#include "DecoderFactoryBody.h"
#include "IAbstractLogParser.h"

// The interference toolkit's logs and filter-command responses. `parse` runs
// in the GUI thread; the toolkit's data adapter reads the getters from its own
// thread, so every decoder here guards its kept values with one mutex and its
// getters return copies taken under it.

struct CChanConfigEntry
{
    qint32 channelCount = 0;
    qint32 signalType = -1;     // CGPSDataHelper::eChanCongListSignalType
};

struct CChanConfigSet
{
    qint32 entryCount = 0;
    QList<CChanConfigEntry> entries;
};

// CHANCONFIGLIST (1148): the receiver's channel configuration sets.
class CChanConfigList : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1148;

    explicit CChanConfigList(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // The set whose number (from 1) is the set in use; an empty set when none is.
    CChanConfigSet getCurrentSet() const;
    int getSetInUse() const;
    QList<CChanConfigSet> getSets() const;

private:
    mutable QMutex m_valuesMutex;
    qint32 m_setInUse = 0;
    qint32 m_setCount = 0;
    QList<CChanConfigSet> m_sets;
    QMap<int, CChanConfigSet> m_setsByNumber;
};

// ITSPECTRALANALYSIS (1967): the spectral-analysis settings, from the command
// echo only (a message whose message-type byte is not 0 is refused).
class ITSpectralAnalysis : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1967;
    static constexpr int kBodyLength = 24;

    explicit ITSpectralAnalysis(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    int getDataSource() const;       // eITBDataSource, -1 when not one
    int getFrequency() const;        // eITBFrequencyType, -1 when not one
    int getUpdateInterval() const;
    int getFFTSize() const;          // eITBFFTSize, -1 when not one
    // The FFT size word as the receiver sent it, also one that is no
    // eITBFFTSize: a command that keeps the receiver's size sends this.
    qint32 getFFTSizeWord() const;
    int getTimeAveraging() const;
    int getSubCarrierAveraging() const;

private:
    mutable QMutex m_valuesMutex;
    qint32 m_dataSource = -1;
    qint32 m_frequency = -1;
    qint32 m_updateInterval = 0;
    qint32 m_fftSize = -1;
    qint32 m_fftSizeWord = -1;
    qint32 m_timeAveraging = 0;
    qint32 m_subCarrierAveraging = 0;
};

// One programmable filter of an ITFILTTABLE entry.
struct CITProgFilter
{
    qint32 filterSwitch = 0;    // eITBFilterSwitch
    qint32 filterId = 0;        // eITBProgFilterID
    qint32 mode = 0;            // eITBProgFilterMode
    float first = 0.0f;
    float second = 0.0f;
    float third = 0.0f;
};

struct CITFilterEntry
{
    static constexpr int kMaximumFilters = 2;
    qint32 frequency = -1;      // eITBFrequencyType
    quint32 value = 0;          // entry offset 4, passed on as received
    qint32 bandPassSwitch = 0;  // eITBFilterSwitch
    float bandPassFirst = 0.0f;
    float bandPassSecond = 0.0f;
    qint32 filterCount = 0;
    CITProgFilter filters[kMaximumFilters];
};

// One filter as the interference views use it.
struct Filter
{
    qint32 type = 0;            // 1 for the band-pass filter of an entry, else the filter mode
    qint32 frequency = -1;
    qint32 filterId = -1;       // -1 for the band-pass filter of an entry
    qint32 filterSwitch = 0;
    float first = 0.0f;
    float second = 0.0f;
    float third = 0.0f;
};

// ITFILTTABLE (1991): the band-pass and programmable filters per frequency.
// A message refused midway leaves the entries read before the fault.
class CITFiltTable : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1991;

    explicit CITFiltTable(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QList<CITFilterEntry> getEntries() const;
    // Each entry's enabled band-pass filter, then its programmable filters,
    // each filter id once (its first occurrence).
    QList<Filter> getFilters() const;
    // PF0 and PF1 disabled unless listed; the last listing of an id wins.
    QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> getFilterSwitches() const;
    // The first enabled band-pass (or else programmable) filter of `frequency`;
    // false and the arguments untouched when there is none.
    bool getBandPassValues(int frequency, float& first, float& second) const;
    int getFilterCount(int frequency) const;

private:
    mutable QMutex m_valuesMutex;
    qint32 m_entryCount = 0;
    QList<CITFilterEntry> m_entries;
};

// ITBANDPASSCONFIG (1999) and ITPROGFILTCONFIG (2000): response only; a
// message without the response bit is accepted and changes nothing.
class CITFilterConfigResponse : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    bool parse(const QByteArray& message) override;

    qint32 getResponseId() const;
    // "Unknown Response Message" for an unknown code.
    QString getResponseText() const;

protected:
    CITFilterConfigResponse(quint16 messageId, QObject* parent) : QObject(parent), m_messageId(messageId) {}

private:
    const quint16 m_messageId;
    mutable QMutex m_valuesMutex;
    qint32 m_responseId = -1;
};

class CITBandPassConfig : public CITFilterConfigResponse
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1999;
    explicit CITBandPassConfig(QObject* parent = nullptr) : CITFilterConfigResponse(kMessageId, parent) {}
};

class CItProgFiltConfig : public CITFilterConfigResponse
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 2000;
    explicit CItProgFiltConfig(QObject* parent = nullptr) : CITFilterConfigResponse(kMessageId, parent) {}
};

// One record of the programmable filter bank.
struct CProgrammableFilter
{
    static constexpr int kValueCount = 6;
    qint32 mode = 0;                   // 0 notch, 1 band-pass
    quint32 values[kValueCount] = {};  // passed on as received
};

using CProgFilterBank =
    QMap<CGPSDataHelper::eITBFrequencyType,
         QMap<CGPSDataHelper::eITBProgFilterMode, QList<CProgrammableFilter>>>;

// ITPROGFILTBANK (2023): programmable filters by frequency and mode. A message
// refused midway leaves the entries read before the fault.
class CITProgFiltBank : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 2023;

    explicit CITProgFiltBank(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    CProgFilterBank getFilterBank() const;

private:
    mutable QMutex m_valuesMutex;
    qint32 m_entryCount = 0;
    CProgFilterBank m_bank;
};

// ITFRONTENDMODE (2039): the front-end mode of each band reported so far.
class CITFrontEndMode : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 2039;
    static constexpr int kBodyLength = 8;

    explicit CITFrontEndMode(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QMap<CGPSDataHelper::eItFrontEndFreqBands, CGPSDataHelper::eItFrontMode> getFrontEndModes() const;

private:
    mutable QMutex m_valuesMutex;
    QMap<CGPSDataHelper::eItFrontEndFreqBands, CGPSDataHelper::eItFrontMode> m_modes;
};

// One ITDETECTSTATUS record, nine words as received; the first is its key.
struct CItDetectRecord
{
    static constexpr int kWordCount = 9;
    quint32 words[kWordCount] = {};
};

// ITDETECTSTATUS (2065): detection records by their first word; records that
// share a key are all kept, the later first. A body that does not match its
// count is accepted and ignored.
class CItDetectStatus : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 2065;
    static constexpr int kRecordLength = 36;

    explicit CItDetectStatus(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    QMultiMap<int, CItDetectRecord> getDetectStatus() const;

private:
    mutable QMutex m_valuesMutex;
    QMultiMap<int, CItDetectRecord> m_records;
};

// Decoded records can be handed to another thread as copies in queued signals.
Q_DECLARE_METATYPE(CChanConfigSet)
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(CProgFilterBank)
Q_DECLARE_METATYPE(CItDetectRecord)

class CChanConfigListFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CChanConfigListFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CChanConfigList)
};

class CITSpectralAnalysisFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CITSpectralAnalysisFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(ITSpectralAnalysis)
};

class CITFiltTableFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CITFiltTableFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CITFiltTable)
};

class CITBandPassConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CITBandPassConfigFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CITBandPassConfig)
};

class CITProgFiltConfigFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CITProgFiltConfigFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CItProgFiltConfig)
};

class CITProgFiltBankFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CITProgFiltBankFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CITProgFiltBank)
};

class CItFrontEndModefactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CItFrontEndModefactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CITFrontEndMode)
};

class CItDetectStatusFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CItDetectStatusFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CItDetectStatus)
};
