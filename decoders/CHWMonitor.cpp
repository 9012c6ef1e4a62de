/*
 * Decodes hardware monitor frames, a counted list of value and status pairs, into readings keyed
 * by type name. parse() gathers the type bytes of all readings first, then either overwrites the
 * stored readings or rebuilds them, depending on whether the type sequence has changed. Type names
 * and boundary texts are looked up by numbers from the status word, so the order of both tables is
 * part of the decoding.
 */
#include "CHWMonitor.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

#include "LogFrame.h"

namespace {
constexpr int kReadingCountLength = 4;
constexpr int kReadingLength = 8;
constexpr int kReadingsOffset = 32;

// Stands for a type without a name; parse() compares with it to skip such readings.
const QString kInvalidReading = QStringLiteral("INVALID");

// Reading type (bits 8..15 of the status word) -> name, by index.
const QStringList& readingTypeNames()
{
    // The position is the type number, so type 6 is SUPPLY_VOLTAGE; inserting a name in the middle
    // would rename all later types.
    static const QStringList names = {
        "RESERVED", "TCXO_TEMPERATURE", "ANTENNA_CURRENT", "MID3V3_VOLTAGE",
        "VNIOL_VOLTAGE", "VNIOH_VOLTAGE", "SUPPLY_VOLTAGE", "ANTENNA_VOLTAGE",
        "KELVA_CORE_VOLTAGE", "VCC_CORE_VOLTAGE", "VCC_MEM_VOLTAGE", "BRIXA_VOLTAGE",
        "_3V3_IMON_NONE", "GPIA", "FPGA_VOLTAGE", "KELVA_IO", "VIOL", "_1V8",
        "VDD1", "VDD2", "LNA_IMON", "_5V", "SECONDARY_TEMPERATURE",
    };
    return names;
}

// Limit status -> boundary text, by index.
const QStringList& boundaryTexts()
{
    static const QStringList texts = {
        "Value falls within acceptable bounds",
        "Value is under the lower warning limit",
        "Value is under the lower error limit",
        "Value is over the upper warning limit",
        "Value is over the upper error limit",
    };
    return texts;
}

CHWMonitorFactory s_hwMonitorFactory;
} // namespace

QString CHWMonitor::readingTypeName(int type)
{
    // A number outside the table, such as 23 with its 23 names, gives the INVALID text instead of
    // failing.
    return readingTypeNames().value(type, kInvalidReading);
}

QString CHWMonitor::boundaryStatusText(quint16 status)
{
    // A status above 4 has no text and gives an empty string.
    return boundaryTexts().value(status);
}

bool CHWMonitor::parse(const QByteArray& message)
{
    using namespace LogFrame;
    takeHeaderTime(message, m_gpsWeek, m_gpsMilliseconds);
    // A body holding nothing but the count is refused too, so it does not clear the stored
    // readings.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kReadingCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (!hasCountedBody(message, kReadingCountLength, count, kReadingLength))
        return false;

    // The reading types in message order. The same sequence as in the last
    // message, the usual case, updates the readings in place without heap
    // work; any other sequence builds them anew.
    QVarLengthArray<quint8, 64> types;
    // The shift and the cut to 8 bits isolate the type: a status word of 0x0603 gives type 6, with
    // limit status 3 left in the low byte.
    for (quint32 i = 0; i < count; ++i)
        types.append(quint8(read<quint32>(message, kReadingsOffset + int(i) * kReadingLength + 4) >> 8));
    // The sizes must be compared first, since std::equal walks the stored types for as many steps
    // as there are new ones.
    const bool sameTypes = m_readingTypes.size() == size_t(types.size())
                           && std::equal(types.cbegin(), types.cend(), m_readingTypes.cbegin());
    if (!sameTypes) {
        m_readings.clear();
        // Types without a name are kept here as well, so a message containing them can still match
        // the next time.
        m_readingTypes.assign(types.cbegin(), types.cend());
    }
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kReadingsOffset + int(i) * kReadingLength;
        const float value = read<float>(message, offset);
        const quint32 status = read<quint32>(message, offset + 4);
        const QString name = readingTypeName(int((status >> 8) & 0xFFu));
        if (name == kInvalidReading)
            continue;
        CHWMonitorReading reading;
        reading.limitStatus = quint16(status & 0xFFu);
        reading.value = value;
        if (sameTypes) {
            auto it = m_readings.find(name);
            if (it != m_readings.end()) {
                *it = reading;
                continue;
            }
        }
        // Reached on a rebuild, and also when the sequence matches but the name is not found among
        // the readings.
        m_readings.insert(name, reading);
    }
    return true;
}
