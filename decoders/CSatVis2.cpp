/*
 * Decodes a message of expected satellites into one table per satellite system. parse checks the
 * frame, the record count and the system number before it builds anything, then fills a local
 * table and stores it under the system's shared key. A refused message therefore leaves the tables
 * already held untouched. Tables of other systems stay as they are, so the full view builds up
 * over several messages.
 */
#include "CSatVis2.h"

#include "CGPSDataHelper.h"
#include "LogFrame.h"

namespace {
constexpr int kSatVisFixedLength = 16;    // system, two flags, count
constexpr int kSatVisRecordLength = 40;
constexpr int kSystemOffset = 28;
constexpr int kSatVisCountOffset = 40;
constexpr int kSatVisRecordsOffset = 44;
constexpr quint32 kReceivedGlonass = 1;
constexpr quint16 kGlonassSlotOffset = 37;   // slots 1..24 become 38..61

// The receiver's system numbers as the system-wide satellite-system keys.
// Systems missing here are refused.
const QHash<quint32, int>& systemKeys()
{
    static const QHash<quint32, int> keys = {
        {0, CGPSDataHelper::eGPSSystem},
        {1, CGPSDataHelper::eGLONASSSystem},
        {2, CGPSDataHelper::eSBASSystem},
        {5, CGPSDataHelper::eGalileoSystem},
        {6, CGPSDataHelper::eBeiDouSystem},
        {7, CGPSDataHelper::eQZSSSystem},
        {9, CGPSDataHelper::eNavICSystem},
    };
    return keys;
}

CSatvis2Factory s_satvis2Factory;
} // namespace

bool CSatVis2::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // The body must be longer than its fixed part, which also refuses a message with no records;
    // it makes the count readable too.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kSatVisFixedLength)
        return false;
    const quint32 count = read<quint32>(message, kSatVisCountOffset);
    if (!hasCountedBody(message, kSatVisFixedLength, count, kSatVisRecordLength))
        return false;
    const quint32 receivedSystem = read<quint32>(message, kSystemOffset);
    const auto key = systemKeys().constFind(receivedSystem);
    if (key == systemKeys().constEnd())
        return false;

    SatelliteTable table;
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kSatVisRecordsOffset + int(i) * kSatVisRecordLength;
        CSatVis2Info info;
        info.satelliteId = read<quint32>(message, offset);
        info.health = read<quint32>(message, offset + 4);
        info.elevation = read<double>(message, offset + 8);
        info.azimuth = read<double>(message, offset + 16);
        info.trueDoppler = read<double>(message, offset + 24);
        info.apparentDoppler = read<double>(message, offset + 32);
        if (receivedSystem == kReceivedGlonass) {
            // Only the low half is raised; the channel in the high half must survive. For example
            // 0x00070003 (slot 3) becomes 0x00070028 (slot 40).
            const quint16 slot = quint16(quint16(info.satelliteId & 0xFFFFu) + kGlonassSlotOffset);
            info.satelliteId = (info.satelliteId & 0xFFFF0000u) | slot;
        }
        // A repeated low half replaces the earlier record.
        table.insert(quint16(info.satelliteId & 0xFFFFu), info);
    }
    m_satellites.insert(key.value(), table);
    return true;
}
