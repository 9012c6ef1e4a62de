/*
 * Turns interference log messages into lists, maps and plain fields that another thread can read.
 * Each parse first checks that the frame carries its own message id, then reads the body through
 * Body, whose offsets start after the header. Counts in the message drive the loops, so sizes are
 * tested before the bytes are read. Kept values are written and copied out under m_valuesMutex.
 * Some decoders build the result locally and replace the old one only on success, while the filter
 * table and filter bank are rebuilt in place.
 */
#include "CInterferenceDecoders.h"

#include <QDebug>
#include <QMutexLocker>

#include "DecodersLogCategory.h"
#include "LogFrame.h"

namespace {
// Constructing these objects registers the factories, one for each message id handled here.
CChanConfigListFactory s_chanConfigListFactory;
CITSpectralAnalysisFactory s_spectralAnalysisFactory;
CITFiltTableFactory s_filtTableFactory;
CITBandPassConfigFactory s_bandPassConfigFactory;
CITProgFiltConfigFactory s_progFiltConfigFactory;
CITProgFiltBankFactory s_progFiltBankFactory;
CItFrontEndModefactory s_frontEndModeFactory;
CItDetectStatusFactory s_detectStatusFactory;

constexpr int kInterferenceBody = LogFrame::kHeaderLength;
constexpr int kWord = 4;

// Reads little-endian fields by body offset; every offset is checked against
// the body length before it is read.
struct Body
{
    // A reference, so a Body must not outlive the message it was made from.
    const QByteArray& message;
    qint64 length = LogFrame::bodyLength(message);

    // The sum is done in 64 bits because sizes come from 32-bit counts: 4294967295 entries of 8
    // bytes are 34359738360, which would wrap in 32 bits and pass as a small size.
    bool holds(qint64 offset, qint64 size) const { return offset >= 0 && size >= 0 && offset + size <= length; }
    // Does no bounds check of its own; the caller must have tested the range first.
    template <typename T>
    T at(qint64 offset) const { return LogFrame::read<T>(message, kInterferenceBody + int(offset)); }
};

constexpr int kChanSetsOffset = 8;
constexpr int kChanEntryLength = 8;

constexpr int kFilterEntryHeadLength = 32;
constexpr int kProgFilterLength = 24;

constexpr int kBankEntryHeadLength = 8;
constexpr int kBankRecordLength = 28;
} // namespace

// CHANCONFIGLIST ----------------------------------------------------------

bool CChanConfigList::parse(const QByteArray& message)
{
    if (!LogFrame::isFrameOf(message, kMessageId))
        return false;
    const Body body{message};
    if (!body.holds(0, kChanSetsOffset))
        return false;
    const qint32 setInUse = body.at<qint32>(0);
    const quint32 setCount = body.at<quint32>(4);

    QList<CChanConfigSet> sets;
    // The offset walks sets of varying length. With 3 entries in the first set, its count is at 8,
    // its entries run from 12 to 35, and the next set's count is at 36.
    qint64 offset = kChanSetsOffset;
    for (quint32 s = 0; s < setCount; ++s) {
        if (!body.holds(offset, kWord))
            return false;
        const quint32 entries = body.at<quint32>(offset);
        offset += kWord;
        // Testing the whole set before the loop keeps a huge count from growing the list beyond
        // what the message holds.
        if (!body.holds(offset, qint64(entries) * kChanEntryLength))
            return false;
        CChanConfigSet set;
        set.entryCount = qint32(entries);
        for (quint32 e = 0; e < entries; ++e, offset += kChanEntryLength)
            set.entries.append({body.at<qint32>(offset), body.at<qint32>(offset + kWord)});
        sets.append(set);
    }

    // Locked only once the whole message has been decoded, so a refusal above leaves the previous
    // sets in place and readers do not wait for the decoding.
    QMutexLocker lock(&m_valuesMutex);
    m_setInUse = setInUse;
    m_setCount = qint32(setCount);
    m_sets = sets;
    m_setsByNumber.clear();
    // Set numbers start at 1 while list positions start at 0, so sets.at(0) is stored under 1.
    for (int i = 0; i < sets.size(); ++i)
        m_setsByNumber.insert(i + 1, sets.at(i));
    return true;
}

CChanConfigSet CChanConfigList::getCurrentSet() const
{
    QMutexLocker lock(&m_valuesMutex);
    // For a number that is not in the map, value() returns a default-constructed set with no
    // entries.
    return m_setsByNumber.value(m_setInUse);
}

int CChanConfigList::getSetInUse() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_setInUse;
}

QList<CChanConfigSet> CChanConfigList::getSets() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_sets;
}

// ITSPECTRALANALYSIS ------------------------------------------------------

bool ITSpectralAnalysis::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // The exact length covers the six words read below, at offsets 0 to 20, so they need no
    // further checks.
    if (!isFrameOf(message, kMessageId) || messageType(message) != 0
        || bodyLength(message) != kBodyLength)
        return false;
    const Body body{message};
    QMutexLocker lock(&m_valuesMutex);
    m_dataSource = CGPSDataHelper::toDataSource(body.at<qint32>(0));
    m_frequency = CGPSDataHelper::toFrequencyType(body.at<qint32>(4));
    m_updateInterval = body.at<qint32>(8);
    // The raw word is kept beside the converted size because the conversion loses a value that is
    // not in the enumeration.
    m_fftSizeWord = body.at<qint32>(12);
    m_fftSize = CGPSDataHelper::toFFTSize(m_fftSizeWord);
    m_timeAveraging = body.at<qint32>(16);
    m_subCarrierAveraging = body.at<qint32>(20);
    return true;
}

int ITSpectralAnalysis::getDataSource() const { QMutexLocker lock(&m_valuesMutex); return m_dataSource; }
int ITSpectralAnalysis::getFrequency() const { QMutexLocker lock(&m_valuesMutex); return m_frequency; }
int ITSpectralAnalysis::getUpdateInterval() const { QMutexLocker lock(&m_valuesMutex); return m_updateInterval; }
int ITSpectralAnalysis::getFFTSize() const { QMutexLocker lock(&m_valuesMutex); return m_fftSize; }
qint32 ITSpectralAnalysis::getFFTSizeWord() const { QMutexLocker lock(&m_valuesMutex); return m_fftSizeWord; }
int ITSpectralAnalysis::getTimeAveraging() const { QMutexLocker lock(&m_valuesMutex); return m_timeAveraging; }
int ITSpectralAnalysis::getSubCarrierAveraging() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_subCarrierAveraging;
}

// ITFILTTABLE -------------------------------------------------------------

bool CITFiltTable::parse(const QByteArray& message)
{
    if (!LogFrame::isFrameOf(message, kMessageId))
        return false;
    const Body body{message};
    // At least one byte must follow the count. This return comes before the lock and the clear, so
    // the earlier table survives a body this short.
    if (body.length <= kWord)
        return false;
    const quint32 count = body.at<quint32>(0);

    QMutexLocker lock(&m_valuesMutex);
    // This is the announced count; after a refusal midway it can be larger than the number of
    // entries kept.
    m_entryCount = qint32(count);
    m_entries.clear();
    qint64 offset = kWord;
    for (quint32 i = 0; i < count; ++i) {
        if (!body.holds(offset, kFilterEntryHeadLength))
            return false;
        CITFilterEntry entry;
        entry.frequency = body.at<qint32>(offset);
        entry.value = body.at<quint32>(offset + 4);
        // Bytes 8 to 15 of the entry head are not read.
        entry.bandPassSwitch = body.at<qint32>(offset + 16);
        entry.bandPassFirst = body.at<float>(offset + 20);
        entry.bandPassSecond = body.at<float>(offset + 24);
        const quint32 filters = body.at<quint32>(offset + 28);
        offset += kFilterEntryHeadLength;
        // The limit protects the fixed array filters, which has room for two. An entry with both
        // takes 32 + 2 * 24 = 80 bytes, so if the first entry starts at 4 the second starts at 84.
        if (filters > quint32(CITFilterEntry::kMaximumFilters)
            || !body.holds(offset, qint64(filters) * kProgFilterLength))
            return false;
        entry.filterCount = qint32(filters);
        for (quint32 f = 0; f < filters; ++f, offset += kProgFilterLength) {
            CITProgFilter& filter = entry.filters[f];
            filter.filterSwitch = body.at<qint32>(offset);
            filter.filterId = body.at<qint32>(offset + 4);
            filter.mode = body.at<qint32>(offset + 8);
            filter.first = body.at<float>(offset + 12);
            filter.second = body.at<float>(offset + 16);
            filter.third = body.at<float>(offset + 20);
        }
        // Appended only when all its filters have been read, so a cut-off entry is not kept.
        m_entries.append(entry);
    }
    return true;
}

QList<CITFilterEntry> CITFiltTable::getEntries() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_entries;
}

QList<Filter> CITFiltTable::getFilters() const
{
    QMutexLocker lock(&m_valuesMutex);
    QList<Filter> filters;
    // Looks through everything collected so far, across entries: if two frequencies both list
    // filter id 0, only the one from the earlier entry is returned.
    auto listed = [&filters](qint32 id) {
        for (const Filter& f : filters)
            if (f.filterId == id)
                return true;
        return false;
    };
    for (const CITFilterEntry& entry : m_entries) {
        // A disabled band-pass filter is left out, whereas programmable filters below are added
        // whatever their switch says and carry it along.
        if (entry.bandPassSwitch == CGPSDataHelper::eEnable)
            filters.append({CGPSDataHelper::eBandPassFilter, entry.frequency, -1, CGPSDataHelper::eEnable,
                            entry.bandPassFirst, entry.bandPassSecond, 0.0f});
        for (int i = 0; i < entry.filterCount; ++i) {
            const CITProgFilter& p = entry.filters[i];
            if (!listed(p.filterId))
                filters.append({p.mode, entry.frequency, p.filterId, p.filterSwitch, p.first, p.second, p.third});
        }
    }
    return filters;
}

QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> CITFiltTable::getFilterSwitches() const
{
    QMutexLocker lock(&m_valuesMutex);
    QMap<CGPSDataHelper::eITBProgFilterID, CGPSDataHelper::eITBFilterSwitch> switches = {
        {CGPSDataHelper::ePF0, CGPSDataHelper::eDisable}, {CGPSDataHelper::ePF1, CGPSDataHelper::eDisable}};
    // Assigning through operator[] overwrites the default or an earlier listing, and adds a key
    // for an id that is neither PF0 nor PF1.
    for (const CITFilterEntry& entry : m_entries)
        for (int i = 0; i < entry.filterCount; ++i)
            switches[CGPSDataHelper::eITBProgFilterID(entry.filters[i].filterId)] =
                CGPSDataHelper::eITBFilterSwitch(entry.filters[i].filterSwitch);
    return switches;
}

bool CITFiltTable::getBandPassValues(int frequency, float& first, float& second) const
{
    QMutexLocker lock(&m_valuesMutex);
    for (const CITFilterEntry& entry : m_entries) {
        if (entry.frequency != frequency)
            continue;
        // Within an entry the band-pass filter takes precedence over the programmable ones. If
        // nothing in it is enabled, the search goes on to later entries of the same frequency.
        if (entry.bandPassSwitch == CGPSDataHelper::eEnable) {
            first = entry.bandPassFirst;
            second = entry.bandPassSecond;
            return true;
        }
        for (int i = 0; i < entry.filterCount; ++i) {
            if (entry.filters[i].filterSwitch == CGPSDataHelper::eEnable) {
                first = entry.filters[i].first;
                second = entry.filters[i].second;
                return true;
            }
        }
    }
    return false;
}

// Takes the first entry of the frequency; 0 can mean either no such entry or an entry without
// filters.
int CITFiltTable::getFilterCount(int frequency) const
{
    QMutexLocker lock(&m_valuesMutex);
    for (const CITFilterEntry& entry : m_entries)
        if (entry.frequency == frequency)
            return entry.filterCount;
    return 0;
}

// ITBANDPASSCONFIG, ITPROGFILTCONFIG --------------------------------------

bool CITFilterConfigResponse::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // The id comes from the derived class through the constructor, so this one parse serves both
    // commands.
    if (!isFrameOf(message, m_messageId))
        return false;
    if (!LogFrame::isResponse(message))
        return true;
    // Held across readResponse because that call is handed m_responseId itself.
    QMutexLocker lock(&m_valuesMutex);
    return readResponse(message, m_responseId);
}

qint32 CITFilterConfigResponse::getResponseId() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_responseId;
}

QString CITFilterConfigResponse::getResponseText() const
{
    // Takes no lock here: getResponseId locks the mutex itself, and QMutex is not recursive by
    // default, so locking it twice in one thread would deadlock.
    return CGPSDataHelper::commandResponseText(getResponseId());
}

// ITPROGFILTBANK ----------------------------------------------------------

bool CITProgFiltBank::parse(const QByteArray& message)
{
    if (!LogFrame::isFrameOf(message, kMessageId))
        return false;
    const Body body{message};
    if (body.length <= kWord)
        return false;
    const quint32 count = body.at<quint32>(0);

    QMutexLocker lock(&m_valuesMutex);
    m_entryCount = qint32(count);
    // Cleared before the entries are read, so a refusal midway does not bring the former bank
    // back.
    m_bank.clear();
    qint64 offset = kWord;
    for (quint32 i = 0; i < count; ++i) {
        // The head and at least one byte more must be in the body.
        if (body.length <= offset + kBankEntryHeadLength)
            return false;
        const auto frequency = CGPSDataHelper::eITBFrequencyType(body.at<qint32>(offset));
        const quint32 records = body.at<quint32>(offset + 4);
        offset += kBankEntryHeadLength;
        QList<CProgrammableFilter> notch;
        QList<CProgrammableFilter> bandPass;
        for (quint32 r = 0; r < records; ++r, offset += kBankRecordLength) {
            // Checked record by record, so an oversized count ends at the first record that does
            // not fit.
            if (!body.holds(offset, kBankRecordLength))
                return false;
            CProgrammableFilter filter;
            filter.mode = body.at<qint32>(offset);
            // The mode fills the first word and the six values the next ones, at 4 to 24 within
            // the record: 7 * 4 = 28 bytes.
            for (int v = 0; v < CProgrammableFilter::kValueCount; ++v)
                filter.values[v] = body.at<quint32>(offset + kWord * (v + 1));
            // A record with another mode is logged and dropped, but its 28 bytes are still stepped
            // over, so the following records stay aligned.
            if (filter.mode == CGPSDataHelper::eNotchFilter)
                notch.append(filter);
            else if (filter.mode == CGPSDataHelper::eBandPassFilter)
                bandPass.append(filter);
            else
                qCDebug(lcDecoders) << "Unkown or wrongly parsed";
        }
        QMap<CGPSDataHelper::eITBProgFilterMode, QList<CProgrammableFilter>> byMode;
        // With records present both modes get a key, even if one list is empty; without records
        // the frequency maps to an empty map.
        if (records > 0) {
            byMode.insert(CGPSDataHelper::eNotchFilter, notch);
            byMode.insert(CGPSDataHelper::eBandPassFilter, bandPass);
        }
        // A frequency that appears again in the message replaces its earlier entry.
        m_bank.insert(frequency, byMode);
    }
    return true;
}

CProgFilterBank CITProgFiltBank::getFilterBank() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_bank;
}

// ITFRONTENDMODE ----------------------------------------------------------

bool CITFrontEndMode::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // Only the receiver's echo names a band's mode; the answer to the command,
    // whatever its size, is left to the command's sender.
    if (!isFrameOf(message, kMessageId) || LogFrame::isResponse(message) || bodyLength(message) != kBodyLength)
        return false;
    const Body body{message};
    QMutexLocker lock(&m_valuesMutex);
    // Replaces the mode of this band only; bands from earlier messages stay, so the map builds up
    // over several echoes.
    m_modes.insert(CGPSDataHelper::eItFrontEndFreqBands(body.at<qint32>(0)),
                   CGPSDataHelper::eItFrontMode(body.at<qint32>(4)));
    return true;
}

QMap<CGPSDataHelper::eItFrontEndFreqBands, CGPSDataHelper::eItFrontMode> CITFrontEndMode::getFrontEndModes() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_modes;
}

// ITDETECTSTATUS ----------------------------------------------------------

bool CItDetectStatus::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    const Body body{message};
    // Too short to hold a count: the message counts as handled and the earlier records stay.
    if (body.length < kWord)
        return true;
    const quint32 count = body.at<quint32>(0);
    if (!hasCountedBody(message, kWord, count, kRecordLength))
        return true;

    QMultiMap<int, CItDetectRecord> records;
    for (quint32 i = 0; i < count; ++i) {
        // Records follow the count word, so record 0 starts at 4, record 1 at 40 and record 2 at
        // 76.
        const qint64 offset = kWord + qint64(i) * kRecordLength;
        CItDetectRecord record;
        for (int w = 0; w < CItDetectRecord::kWordCount; ++w)
            record.words[w] = body.at<quint32>(offset + kWord * w);
        records.insert(int(record.words[0]), record);
    }
    // The map is complete by now, so a reader gets either the old records or the new ones, not a
    // mixture.
    QMutexLocker lock(&m_valuesMutex);
    m_records = records;
    return true;
}

QMultiMap<int, CItDetectRecord> CItDetectStatus::getDetectStatus() const
{
    QMutexLocker lock(&m_valuesMutex);
    return m_records;
}
