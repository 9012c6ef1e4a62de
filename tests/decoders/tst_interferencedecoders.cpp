/*
 * Checks the decoders for the receiver's interference messages by building binary frames in memory
 * and reading the results back through the getters. The helpers at the top lay out message bodies
 * word by word, and binary, response and responseWithBody turn a body or a code into a frame. One
 * data-driven test feeds malformed frames to the decoder looked up by message id. The other tests
 * declare a decoder class locally and often parse several frames in a row, to show what a later
 * frame keeps, replaces or clears.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CInterferenceDecoders.h"
#include "DecoderFrames.h"

using namespace FrameBuilder;
using namespace DecoderFrames;

namespace {

// The entry count goes in front of the pairs because sets vary in length and follow each other
// without a separator. The set {14, 1}, {4, 8} becomes the words 2, 14, 1, 4, 8.
QByteArray chanSet(std::initializer_list<QPair<quint32, quint32>> entries)
{
    QByteArray s = u32s({quint32(entries.size())});
    for (const auto& e : entries)
        s += u32s({e.first, e.second});
    return s;
}

// inUse is written as given, without a check against the number of sets, so a test can point at a
// set that does not exist.
QByteArray chanConfig(quint32 inUse, const QList<QByteArray>& sets)
{
    QByteArray b = u32s({inUse, quint32(sets.size())});
    for (const QByteArray& s : sets)
        b += s;
    return binary(CChanConfigList::kMessageId, b);
}

// Holds just the first of a filter's three floats. filterEntry derives the others by adding 1 and
// 2, so 3.0 is sent as 3.0, 4.0, 5.0 and a value read from the wrong position shows up.
struct ProgFilter
{
    quint32 filterSwitch;
    quint32 id;
    quint32 mode;
    float first;
};

// The entry head takes 4 + 4 + 8 + 4 + 8 + 4 = 32 bytes and each filter adds 24. A non-negative
// announced replaces the real filter count, which lets a test claim more filters than the entry
// carries.
QByteArray filterEntry(quint32 frequency, quint32 bandPassSwitch, float bp1, float bp2,
                       const QList<ProgFilter>& filters, int announced = -1)
{
    QByteArray e = u32s({frequency, 0xABCD});
    e.append(QByteArray(8, '\0'));
    appendU32(e, bandPassSwitch);
    e += floats({bp1, bp2});
    appendU32(e, announced < 0 ? quint32(filters.size()) : quint32(announced));
    for (const ProgFilter& f : filters)
        e += u32s({f.filterSwitch, f.id, f.mode}) + floats({f.first, f.first + 1, f.first + 2});
    return e;
}

QByteArray filterTable(const QList<QByteArray>& entries)
{
    QByteArray b = u32s({quint32(entries.size())});
    for (const QByteArray& e : entries)
        b += e;
    return binary(CITFiltTable::kMessageId, b);
}

// The decoder keeps the words after the mode as the record's values, so marker comes back as
// values[0] and the closing 6 as values[5].
QByteArray bankRecord(quint32 mode, quint32 marker)
{
    return u32s({mode, marker, 2, 3, 4, 5, 6});
}

QByteArray bankEntry(quint32 frequency, const QList<QByteArray>& records)
{
    QByteArray e = u32s({frequency, quint32(records.size())});
    for (const QByteArray& r : records)
        e += r;
    return e;
}

// Nine words, 36 bytes. The marker comes back as words[1] and tells records with the same key
// apart.
QByteArray detectRecord(quint32 key, quint32 marker)
{
    return u32s({key, marker, 0, 0, 0, 0, 0, 0, 0});
}

} // namespace

class TestInterferenceDecoders : public QObject
{
    Q_OBJECT

private slots:
    void rejects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("CHANCONFIGLIST body 7") << 1148 << binary(1148, QByteArray(7, '\0'));
        // The second set announces 3 pairs, 24 bytes, but a single pair of 8 bytes follows.
        QTest::newRow("CHANCONFIGLIST second set past the body")
            << 1148 << binary(1148, u32s({1, 2}) + chanSet({{4, 0}}) + u32s({3, 4, 0}));
        QTest::newRow("CHANCONFIGLIST set count past the body") << 1148 << binary(1148, u32s({1, 0xFFFFFFFF}));
        // The accepted size is six words, 24 bytes. The next row has that size and is refused for
        // being a response.
        QTest::newRow("ITSPECTRALANALYSIS body 20") << 1967 << binary(1967, QByteArray(20, '\0'));
        QTest::newRow("ITSPECTRALANALYSIS response") << 1967 << responseWithBody(1967, QByteArray(24, '\0'));
        // A table without entries is refused when the body ends right after the count;
        // filterSwitchesDefaultToDisabled shows the same count accepted with a further word behind
        // it.
        QTest::newRow("ITFILTTABLE count only") << 1991 << binary(1991, u32s({0}));
        QTest::newRow("ITFILTTABLE entry head cut") << 1991 << binary(1991, u32s({1}) + QByteArray(31, '\0'));
        // The three filters are really present here, so the refusal comes from their number and
        // not from a short body.
        QTest::newRow("ITFILTTABLE 3 filters announced")
            << 1991 << filterTable({filterEntry(0, 0, 0, 0, {{1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}})});
        QTest::newRow("ITFILTTABLE filters past the body")
            << 1991 << filterTable({filterEntry(0, 0, 0, 0, {{1, 0, 0, 1}}, 2)});
        QTest::newRow("ITBANDPASSCONFIG response 3") << 1999 << responseWithBody(1999, QByteArray(3, '\0'));
        QTest::newRow("ITPROGFILTBANK count only") << 2023 << binary(2023, u32s({1}));
        QTest::newRow("ITPROGFILTBANK last entry ends with the body")
            << 2023 << binary(2023, u32s({1}) + bankEntry(0, {}));
        // The full body is 4 + 8 + 28 = 40 bytes; cutting it to 30 leaves 18 of the record's 28.
        QTest::newRow("ITPROGFILTBANK record cut")
            << 2023 << binary(2023, u32s({1}) + bankEntry(0, {bankRecord(0, 1)}).left(30));
        QTest::newRow("ITFRONTENDMODE body 12") << 2039 << binary(2039, QByteArray(12, '\0'));
        QTest::newRow("ITFRONTENDMODE response of the echo's size") << 2039 << responseWithBody(2039, u32s({1, 0}));
    }

    // Runs once per row of rejects_data. The pointer is checked first because QVERIFY leaves the
    // function on failure, so an id without a decoder fails its row instead of crashing the run.
    void rejects()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, frame);
        auto d = decoder(quint16(id));
        QVERIFY(d);
        QVERIFY2(!parseWith(d.get(), frame), "frame accepted");
    }

    // The set in use is counted from 1: value 2 selects the second of three sets, while 0 and 4
    // select none and give an empty set.
    void chanConfigCurrentSet_data()
    {
        QTest::addColumn<quint32>("inUse");
        QTest::addColumn<int>("entries");
        QTest::newRow("set 2 of 3") << 2u << 2;
        QTest::newRow("set 0") << 0u << 0;
        QTest::newRow("set 4 of 3") << 4u << 0;
    }

    void chanConfigCurrentSet()
    {
        QFETCH(quint32, inUse);
        QFETCH(int, entries);
        CChanConfigList list;
        QVERIFY(list.parse(chanConfig(inUse, {chanSet({{16, 0}}), chanSet({{14, 1}, {4, 8}}),
                                              chanSet({{20, 11}})})));
        const CChanConfigSet set = list.getCurrentSet();
        QCOMPARE(set.entryCount, entries);
        QCOMPARE(set.entries.size(), entries);
        // The rows without a current set have no entries, and QList::at must not be called with an
        // index outside the list.
        if (entries) {
            QCOMPARE(set.entries.at(1).channelCount, 4);
            QCOMPARE(set.entries.at(1).signalType, 8);
        }
    }

    // A refused frame leaves the stored sets alone, whereas a valid frame announcing no sets
    // replaces them with an empty list. In the second case the set in use is still 1, and the
    // current set comes back empty.
    void chanConfigKeepsItsSetsOnRefusalAndEmptiesOnNone()
    {
        CChanConfigList list;
        QVERIFY(list.parse(chanConfig(1, {chanSet({{16, 0}})})));
        QVERIFY(!list.parse(binary(CChanConfigList::kMessageId, u32s({1, 2}) + chanSet({{4, 0}}) + u32s({3}))));
        QCOMPARE(list.getCurrentSet().entryCount, 1);
        QVERIFY(list.parse(chanConfig(1, {})));
        QVERIFY(list.getSets().isEmpty());
        QCOMPARE(list.getCurrentSet().entryCount, 0);
    }

    void spectralAnalysisKeepsKnownValues()
    {
        ITSpectralAnalysis analysis;
        QCOMPARE(analysis.getFFTSize(), -1);
        QVERIFY(analysis.parse(binary(ITSpectralAnalysis::kMessageId, u32s({2, 7, 100, 3, 5, 6}))));
        QCOMPARE(analysis.getDataSource(), 2);
        QCOMPARE(analysis.getFrequency(), 7);
        QCOMPARE(analysis.getUpdateInterval(), 100);
        QCOMPARE(analysis.getFFTSize(), 3);
        QCOMPARE(analysis.getTimeAveraging(), 5);
        QCOMPARE(analysis.getSubCarrierAveraging(), 6);
        // The words 9, 21 and 9 for source, frequency and FFT size are not known values, so their
        // getters fall back to -1, the same result as before the first parse. The frame itself is
        // still accepted.
        QVERIFY(analysis.parse(binary(ITSpectralAnalysis::kMessageId, u32s({9, 21, 100, 9, 5, 6}))));
        QCOMPARE(analysis.getDataSource(), -1);
        QCOMPARE(analysis.getFrequency(), -1);
        QCOMPARE(analysis.getFFTSize(), -1);
        QCOMPARE(analysis.getFFTSizeWord(), 9);   // the receiver's word stays at hand
        QVERIFY(!analysis.parse(responseWithBody(ITSpectralAnalysis::kMessageId, u32s({1, 1, 1, 1, 1, 1}))));
        QCOMPARE(analysis.getDataSource(), -1);
    }

    // Filter id 0 occurs under frequencies 0 and 5. The filter list keeps the first occurrence,
    // with value 1.0, while the switch map ends up with the second one's switch, 0. The
    // per-frequency count still includes the repeated filter, so frequency 5 reports 2.
    void filterTableListsEachFilterIdOnce()
    {
        CITFiltTable table;
        QVERIFY(table.parse(filterTable({filterEntry(0, 1, 10.0f, 20.0f, {{1, 0, 0, 1.0f}}),
                                         filterEntry(5, 0, 0, 0, {{0, 0, 1, 7.0f}, {1, 1, 0, 3.0f}})})));
        const QList<Filter> filters = table.getFilters();
        QCOMPARE(filters.size(), 3);
        // The first entry's band-pass switch is 1, so its own pair 10.0 and 20.0 becomes a list
        // element of type 1, placed before the programmable filters and marked with filter id -1.
        QCOMPARE(filters.at(0).type, 1);
        QCOMPARE(filters.at(0).filterId, -1);
        QCOMPARE(filters.at(0).first, 10.0f);
        QCOMPARE(filters.at(1).filterId, 0);
        QCOMPARE(filters.at(1).frequency, 0);
        QCOMPARE(filters.at(1).first, 1.0f);
        QCOMPARE(filters.at(2).filterId, 1);
        QCOMPARE(filters.at(2).third, 5.0f);

        const auto switches = table.getFilterSwitches();
        QCOMPARE(switches.value(CGPSDataHelper::ePF0), CGPSDataHelper::eDisable);   // the second listing wins
        QCOMPARE(switches.value(CGPSDataHelper::ePF1), CGPSDataHelper::eEnable);
        QCOMPARE(table.getFilterCount(5), 2);
        QCOMPARE(table.getFilterCount(7), 0);
        QCOMPARE(table.getEntries().at(0).value, quint32(0xABCD));
    }

    void filterSwitchesDefaultToDisabled()
    {
        CITFiltTable table;
        QVERIFY(table.parse(filterTable({filterEntry(0, 0, 0, 0, {{1, 0, 0, 1.0f}})})));
        QCOMPARE(table.getFilterSwitches().value(CGPSDataHelper::ePF1), CGPSDataHelper::eDisable);
        // QMap::value also returns a default for a missing key, so the size is what proves that
        // the unlisted filter has an entry of its own.
        QCOMPARE(table.getFilterSwitches().size(), 2);
        // No entries: the body still holds more than the count.
        QVERIFY(table.parse(binary(CITFiltTable::kMessageId, u32s({0, 0}))));
        QVERIFY(table.getFilters().isEmpty());
        QVERIFY(table.getEntries().isEmpty());
    }

    // The pair can come from two places. For frequency 6 the entry's switch is 1 and its own 30.0
    // and 40.0 are returned. For frequency 3 both switches are 0, and the result is 8.0 and 9.0
    // from the mode 1 filter of the second entry, not the 1.0 and 2.0 in the first entry's head.
    void bandPassValuesOfAFrequency()
    {
        CITFiltTable table;
        QVERIFY(table.parse(filterTable({filterEntry(3, 0, 1.0f, 2.0f, {{0, 0, 1, 4.0f}}),
                                         filterEntry(3, 0, 0, 0, {{1, 1, 1, 8.0f}}),
                                         filterEntry(6, 1, 30.0f, 40.0f, {})})));
        float first = -1.0f;
        float second = -1.0f;
        QVERIFY(table.getBandPassValues(3, first, second));
        QCOMPARE(first, 8.0f);
        QCOMPARE(second, 9.0f);
        QVERIFY(table.getBandPassValues(6, first, second));
        QCOMPARE(first, 30.0f);
        // Resetting both variables makes the last check meaningful: a frequency without an entry
        // returns false and leaves the caller's value untouched.
        first = second = -1.0f;
        QVERIFY(!table.getBandPassValues(0, first, second));
        QCOMPARE(first, -1.0f);
    }

    void filterConfigResponses()
    {
        CITBandPassConfig bandPass;
        QVERIFY(bandPass.parse(response(CITBandPassConfig::kMessageId, 1)));
        QCOMPARE(bandPass.getResponseId(), 1);
        // A plain echo is accepted too, but its word 5 does not replace the response id 1 stored
        // by the frame before.
        QVERIFY(bandPass.parse(binary(CITBandPassConfig::kMessageId, u32s({5}))));
        QCOMPARE(bandPass.getResponseId(), 1);
        QCOMPARE(bandPass.getResponseText(), CGPSDataHelper::commandResponseText(1));

        CItProgFiltConfig prog;
        QVERIFY(prog.parse(response(CItProgFiltConfig::kMessageId, 0x7FFF)));
        QCOMPARE(prog.getResponseText(), QString("Unknown Response Message"));
    }

    void progFilterBankByFrequencyAndMode()
    {
        // The capture has to exist before parse runs, since the message about the unlisted mode 2
        // is printed during parsing.
        CDebugCapture debug;
        CITProgFiltBank bank;
        const QByteArray body = u32s({2}) + bankEntry(0, {bankRecord(0, 1), bankRecord(2, 9), bankRecord(1, 2)})
                              + bankEntry(5, {bankRecord(0, 3)});
        QVERIFY(bank.parse(binary(CITProgFiltBank::kMessageId, body)));
        QVERIFY(debug.contains("Unkown or wrongly parsed"));
        const CProgFilterBank filters = bank.getFilterBank();
        QCOMPARE(filters.size(), 2);
        const auto gpsL1 = filters.value(CGPSDataHelper::eGPSL1);
        QCOMPARE(gpsL1.value(CGPSDataHelper::eNotchFilter).size(), 1);
        QCOMPARE(gpsL1.value(CGPSDataHelper::eNotchFilter).at(0).values[0], quint32(1));
        QCOMPARE(gpsL1.value(CGPSDataHelper::eBandPassFilter).size(), 1);
        QCOMPARE(gpsL1.value(CGPSDataHelper::eBandPassFilter).at(0).values[5], quint32(6));
        QCOMPARE(filters.value(CGPSDataHelper::eGPSL5).value(CGPSDataHelper::eBandPassFilter).size(), 0);
        // Frequency 5 has no band-pass record, yet the mode is present as a key with an empty
        // list. The size check above could not tell this from a missing key.
        QVERIFY(filters.value(CGPSDataHelper::eGPSL5).contains(CGPSDataHelper::eBandPassFilter));
    }

    // An entry without records is accepted once the body holds one byte more.
    void progFilterBankEntryWithoutRecords()
    {
        CITProgFiltBank bank;
        QVERIFY(bank.parse(binary(CITProgFiltBank::kMessageId, u32s({1}) + bankEntry(7, {}) + "x")));
        QCOMPARE(bank.getFilterBank().size(), 1);
        QVERIFY(bank.getFilterBank().value(CGPSDataHelper::eGALILEOE1).isEmpty());
    }

    // Codes the enumerations do not list are kept as received.
    void unlistedCodesAreKeptAsReceived()
    {
        CITProgFiltBank bank;
        QVERIFY(bank.parse(binary(CITProgFiltBank::kMessageId, u32s({1}) + bankEntry(139, {bankRecord(1, 1)}))));
        QVERIFY(bank.getFilterBank().contains(CGPSDataHelper::eITBFrequencyType(139)));
        CITFrontEndMode mode;
        QVERIFY(mode.parse(binary(CITFrontEndMode::kMessageId, u32s({77, 9}))));
        QCOMPARE(int(mode.getFrontEndModes().value(CGPSDataHelper::eItFrontEndFreqBands(77))), 9);
        CITFiltTable table;
        QVERIFY(table.parse(filterTable({filterEntry(0, 0, 0, 0, {{5, 9, 0, 1.0f}})})));
        QCOMPARE(int(table.getFilterSwitches().value(CGPSDataHelper::eITBProgFilterID(9))), 5);
    }

    // Each frame carries one band and its mode, so the map is built up over several calls. A band
    // seen before, here 2, has its mode overwritten and the size stays 2.
    void frontEndModesAccumulateByBand()
    {
        CITFrontEndMode mode;
        QVERIFY(mode.parse(binary(CITFrontEndMode::kMessageId, u32s({2, 1}))));
        QVERIFY(mode.parse(binary(CITFrontEndMode::kMessageId, u32s({4, 0}))));
        QCOMPARE(mode.getFrontEndModes().size(), 2);
        QVERIFY(mode.parse(binary(CITFrontEndMode::kMessageId, u32s({2, 0}))));
        QCOMPARE(mode.getFrontEndModes().value(CGPSDataHelper::eL1), CGPSDataHelper::eCIC3);
        QCOMPARE(mode.getFrontEndModes().size(), 2);
        // An answer to the command, response code 1 (OK), names no band.
        QVERIFY(!mode.parse(responseWithBody(CITFrontEndMode::kMessageId, u32s({1, 0}))));
        QCOMPARE(mode.getFrontEndModes().size(), 2);
    }

    // A multimap is needed because two records share key 5. QMultiMap::values returns the most
    // recently inserted record first, which is why marker 2 comes before marker 1.
    void detectStatusKeepsRecordsThatShareAKey()
    {
        CItDetectStatus status;
        QVERIFY(status.parse(binary(CItDetectStatus::kMessageId,
                                    u32s({3}) + detectRecord(5, 1) + detectRecord(5, 2) + detectRecord(6, 3))));
        const QMultiMap<int, CItDetectRecord> records = status.getDetectStatus();
        QCOMPARE(records.size(), 3);
        const QList<CItDetectRecord> five = records.values(5);
        QCOMPARE(five.size(), 2);
        QCOMPARE(five.at(0).words[1], quint32(2));   // the later record first
        // A body that does not match its count is accepted and ignored.
        QVERIFY(status.parse(binary(CItDetectStatus::kMessageId, u32s({1}) + QByteArray(35, '\0'))));
        QCOMPARE(status.getDetectStatus().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestInterferenceDecoders)
#include "tst_interferencedecoders.moc"
