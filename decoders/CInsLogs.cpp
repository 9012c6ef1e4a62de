/*
 * Decodes the INS solution, INS update, heading and hardware configuration messages. Each parse
 * first checks the frame's id and the body size, and a refused body leaves the previously kept
 * data in place. CInsPvax copies its fields into a record, CInsUpdate and CHeading keep the raw
 * body and read from it on demand, and CHwConfigTable walks a list of padded texts. The text
 * helpers translate status codes, and the Fusor queries search the kept table.
 */
#include "CInsLogs.h"

#include <QMap>

#include "LogFrame.h"
#include "ReceiverTexts.h"

namespace {
// Constructing these objects registers the decoders; nothing else here refers to them.
CInsPvaxFactory s_insPvaxFactory;
CInsUpdateFactory s_insUpdateFactory;
CHeadingFactory s_headingFactory;
CHwConfigTableFactory s_hwConfigTableFactory;

constexpr int kBody = LogFrame::kHeaderLength;

// Offsets count from the start of the body, so they can be compared directly with a body length.
// No bounds are checked here; the caller tests the length first.
template <typename T>
T bodyField(const QByteArray& message, int offset)
{
    return LogFrame::read<T>(message, kBody + offset);
}
} // namespace

bool CInsPvax::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    // Stored before the length test on purpose: the time then advances even when the body is
    // refused, and may be newer than m_record.
    m_week = week(message);
    m_milliseconds = milliseconds(message);
    if (bodyLength(message) != kBodyLength)
        return false;

    // Filled as a local and assigned in one step at the end, so fields not read below would fall
    // back to their defaults and not to older values.
    Record r;
    r.insStatus = bodyField<qint32>(message, 0);
    r.positionType = bodyField<qint32>(message, 4);
    r.latitude = bodyField<double>(message, 8);
    r.longitude = bodyField<double>(message, 16);
    r.height = bodyField<double>(message, 24);
    r.undulation = bodyField<float>(message, 32);
    // The undulation is a 4-byte float, so the doubles from here on start at 36, 44 and so on, not
    // at multiples of 8. A plain struct laid over the body would not line up.
    r.northVelocity = bodyField<double>(message, 36);
    r.eastVelocity = bodyField<double>(message, 44);
    r.upVelocity = bodyField<double>(message, 52);
    r.roll = bodyField<double>(message, 60);
    r.pitch = bodyField<double>(message, 68);
    r.azimuth = bodyField<double>(message, 76);
    // The order of these pointers is the wire order of the nine deviations; moving one assigns
    // values to the wrong field.
    float* sigmas[] = {&r.latitudeSigma, &r.longitudeSigma, &r.heightSigma,
                       &r.northVelocitySigma, &r.eastVelocitySigma, &r.upVelocitySigma,
                       &r.rollSigma, &r.pitchSigma, &r.azimuthSigma};
    // Runs from offset 84 to 116, so the last float ends at 120, where the extended status begins.
    for (int i = 0; i < 9; ++i)
        *sigmas[i] = bodyField<float>(message, 84 + 4 * i);
    r.extendedStatus = bodyField<quint32>(message, 120);
    // Two bytes at 124 complete the 126-byte body.
    r.timeSinceUpdate = bodyField<quint16>(message, 124);
    m_record = r;
    return true;
}

QString CInsPvax::formatSolutionTime(const ReceiverTimeScale& scale, bool local) const
{
    return formatGpsTime(m_week, m_milliseconds, scale, local);
}

QString CInsPvax::insStatusToText(int status)
{
    // The codes have gaps: 4, 5 and 13 have no entry and give an empty text, while -1, the value
    // before the first message, gives "Unknown".
    static const QMap<int, QString> texts = {
        {-1, QStringLiteral("Unknown")},
        {0, QStringLiteral("INACTIVE")},
        {1, QStringLiteral("ALIGNING")},
        {2, QStringLiteral("HIGH_VARIANCE")},
        {3, QStringLiteral("GOOD")},
        {6, QStringLiteral("SOLUTION_FREE")},
        {7, QStringLiteral("ALIGNMENT_COMPLETE")},
        {8, QStringLiteral("DETERMINING_ORIENTATION")},
        {9, QStringLiteral("WAITING_INITIALPOS")},
        {10, QStringLiteral("WAITING_AZIMUTH")},
        {11, QStringLiteral("INITIALIZING_BIASES")},
        {12, QStringLiteral("MOTION_DETECT")},
        {14, QStringLiteral("WAITING_ALIGNMENTORIENTATION")},
    };
    return texts.value(status);
}

// The body starts as 25 zero bytes so that getHeadingUpdate can read at its offset before any
// message. Until then it returns 0, shown as "INACTIVE".
CInsUpdate::CInsUpdate(QObject* parent) : QObject(parent), m_body(kBodyLength, '\0') {}

bool CInsUpdate::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    // Drops the header, so the getters use plain body offsets without kHeaderLength.
    m_body = message.mid(kHeaderLength, kBodyLength);
    return true;
}

int CInsUpdate::getHeadingUpdate() const
{
    return LogFrame::read<qint32>(m_body, kHeadingUpdateOffset);
}

QString CInsUpdate::getHeadingUpdateText() const
{
    static const QMap<int, QString> texts = {
        {-1, QStringLiteral("UNKNOWN")},
        {0, QStringLiteral("INACTIVE")},
        {1, QStringLiteral("ACTIVE")},
        {2, QStringLiteral("USED")},
        {3, QStringLiteral("UNSYNCED")},
        {4, QStringLiteral("BAD_MISC")},
        {5, QStringLiteral("HIGH_ROTATION")},
    };
    // The fallback "Unknown" is for codes outside the table and differs in case from "UNKNOWN",
    // the text of code -1.
    return texts.value(getHeadingUpdate(), QStringLiteral("Unknown"));
}

// Zero-filled so that the getters have bytes to read before the first message; isValid tells that
// state from a received heading of 0.
CHeading::CHeading(QObject* parent) : QObject(parent), m_body(kBodyLength, '\0') {}

bool CHeading::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    m_body = message.mid(kHeaderLength, kBodyLength);
    // Stays true from here on; a later refused message changes neither the flag nor the body.
    m_valid = true;
    return true;
}

quint32 CHeading::getSolutionStatus() const
{
    return LogFrame::read<quint32>(m_body, 0);
}

float CHeading::getHeading() const
{
    return LogFrame::read<float>(m_body, 12);
}

namespace {
constexpr int kHwCountOffset = 8;      // body offset of the entry count
constexpr int kHwTextsOffset = 12;     // body offset of the first key
constexpr int kHwMinimumTextBytes = 8; // a key and a value, each with NUL, padded to 4
constexpr int kTextAlignment = 4;

// The NUL-terminated text at `offset` of `body`, ending at the body's end when
// it has no NUL; `offset` advances past the text, its NUL and the padding.
QString paddedText(const QByteArray& body, int& offset)
{
    // Reached when earlier texts used up the body. The offset stays put, so all further calls
    // return empty texts too.
    if (offset >= body.size())
        return QString();
    int end = body.indexOf('\0', offset);
    if (end < 0)
        end = body.size();
    const QString text = QString::fromLatin1(body.constData() + offset, end - offset);
    // Counts the NUL. At offset 12, "0x78" uses 5 bytes, rounded up to 8, so the next text starts
    // at 20. Without a NUL the offset may pass the body's end, which the first test catches.
    const int used = end - offset + 1;
    offset += (used + kTextAlignment - 1) / kTextAlignment * kTextAlignment;
    return text;
}
} // namespace

bool CHwConfigTable::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    // The count itself must lie inside the body before it is read.
    const int length = bodyLength(message);
    if (length < kHwTextsOffset)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength + kHwCountOffset);
    // The 64-bit product matters: a count of 536870912 times 8 is 2^32 and would wrap to 0 in 32
    // bits. Two entries need at least 28 bytes. This also limits the loop below by the body size.
    if (count == 0 || qint64(length) < qint64(count) * kHwMinimumTextBytes + kHwTextsOffset)
        return false;

    const QByteArray body = message.mid(kHeaderLength, length);
    // Cleared only after all checks, so a refused message keeps the old table.
    m_entries.clear();
    int offset = kHwTextsOffset;
    for (quint32 i = 0; i < count; ++i) {
        // Key and value must be read in separate statements, as each call moves the shared offset.
        const QString key = paddedText(body, offset);
        const QString value = paddedText(body, offset);
        m_entries.append({key, value});
    }
    m_received = true;
    return true;
}

QString CHwConfigTable::getKey(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).first : QString();
}

QString CHwConfigTable::getValue(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).second : QString();
}

int CHwConfigTable::fusorEntry() const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // The first match wins, whether the table names the entry by number or by text.
        const QString& key = m_entries.at(i).first;
        if (key.compare(QLatin1String("0x78"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("CONFIGURE_FUSOR"), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CHwConfigTable::getFusorConfigurationValue() const
{
    const int entry = fusorEntry();
    return entry >= 0 ? m_entries.at(entry).second : QString();
}

int CHwConfigTable::getFusorConfigurationType() const
{
    static const QList<QPair<QString, int>> types = {
        {QStringLiteral("0xA700"), 1}, {QStringLiteral("0xA501"), 2}, {QStringLiteral("0xA502"), 3}};
    const QString value = getFusorConfigurationValue();
    for (const auto& type : types)
        if (value.compare(type.first, Qt::CaseInsensitive) == 0)
            return type.second;
    // Reached both without a Fusor entry and with an unlisted value; hasFusorConfiguration tells
    // the two apart.
    return 0;
}
