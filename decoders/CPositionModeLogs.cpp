/*
 * Decodes the position-related logs in two ways. CAvepos and CMeridexinfo keep raw body bytes and
 * read a value from them when a getter asks, while CLBandBeamTable and CMeridexStatus unpack their
 * fields during parse(). File-scope factory objects register the decoders.
 */
#include "CPositionModeLogs.h"

#include <QMap>

#include "LogFrame.h"

namespace {
CAveposFactory s_aveposFactory;
CLBandBeamTableFactory s_lbandBeamTableFactory;
CMeridexFactory s_meridexFactory;
CMeridexStatusFactory s_meridexStatusFactory;

constexpr int kPositionLogBody = LogFrame::kHeaderLength;
constexpr int kPositionLogCountLength = 4;
// This offset and the next two count from the start of the kept body, which has no header, and not
// from the start of the message.
constexpr int kSubscriptionTypeOffset = 16;
constexpr int kSubscriptionDateOffset = 28;
constexpr int kRegionOffset = 36;
} // namespace

QString CLBandBeamInfo::name() const
{
    return LogFrame::text(beamName, kTextLength);
}

QString CLBandBeamInfo::text() const
{
    return LogFrame::text(secondText, kTextLength);
}

// The zero-filled body has its full length from the start, so the status getter can read it before
// any log is accepted and returns 0.
CAvepos::CAvepos(QObject* parent) : QObject(parent), m_body(kBodyLength, '\0') {}

bool CAvepos::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    // Tested before the body length, because a response need not have the log's size. The stored
    // body stays as it was.
    if (LogFrame::isResponse(message))
        return readResponse(message, m_responseId);
    if (bodyLength(message) != kBodyLength)
        return false;
    m_body = message.mid(kPositionLogBody, kBodyLength);
    return true;
}

quint32 CAvepos::getAveragingStatus() const
{
    return LogFrame::read<quint32>(m_body, kAveragingStatusOffset);
}

bool CLBandBeamTable::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    // Cleared before the remaining checks, so a malformed table leaves an empty list and not the
    // previous beams. A body with only the count word also ends up empty, and parse() returns
    // false.
    m_beams.clear();
    if (bodyLength(message) <= kPositionLogCountLength)
        return false;
    const quint32 count = read<quint32>(message, kPositionLogBody);
    // The count comes from the message, so it is checked against the body length before the loop
    // derives offsets from it.
    if (!hasCountedBody(message, kPositionLogCountLength, count, kRecordLength))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kPositionLogBody + kPositionLogCountLength + int(i) * kRecordLength;
        CLBandBeamInfo beam;
        copyBytes(message, offset, beam.beamName, CLBandBeamInfo::kTextLength);
        copyBytes(message, offset + 8, beam.secondText, CLBandBeamInfo::kTextLength);
        beam.firstAssignmentValue = read<quint32>(message, offset + 16);
        beam.secondAssignmentValue = read<quint32>(message, offset + 20);
        beam.floatValue = read<float>(message, offset + 24);
        beam.wordValue = read<quint32>(message, offset + 28);
        m_beams.append(beam);
    }
    return true;
}

CMeridexinfo::CMeridexinfo(QObject* parent) : QObject(parent), m_kept(kKeptLength, '\0') {}

bool CMeridexinfo::parse(const QByteArray& message)
{
    using namespace LogFrame;
    // A longer body is accepted, but only its first kKeptLength bytes are stored.
    if (!isFrameOf(message, kMessageId) || bodyLength(message) < kKeptLength)
        return false;
    m_kept = message.mid(kPositionLogBody, kKeptLength);
    return true;
}

QString CMeridexinfo::getSubscriptionTypeText() const
{
    return subscriptionTypeText(LogFrame::read<qint32>(m_kept, kSubscriptionTypeOffset));
}

QString CMeridexinfo::getRegionText() const
{
    return regionText(LogFrame::read<qint32>(m_kept, kRegionOffset));
}

quint32 CMeridexinfo::getSubscriptionDate() const
{
    return LogFrame::read<quint32>(m_kept, kSubscriptionDateOffset);
}

QString CMeridexinfo::subscriptionTypeText(int type)
{
    // Built once, on the first call. The codes have gaps: 102, for example, reads as UNKNOWN.
    // Before any log is accepted the kept zeros read as UNASSIGNED.
    static const QMap<int, QString> texts = {
        {0, QStringLiteral("UNASSIGNED")},          {1, QStringLiteral("TERM")},
        {100, QStringLiteral("BUBBLE")},            {101, QStringLiteral("MODEL_DENIED")},
        {103, QStringLiteral("SUBSCRIPTION_ERROR")}, {104, QStringLiteral("INCOMPATIBLE_SUBSCRIPTION")}};
    return texts.value(type, QStringLiteral("UNKNOWN"));
}

QString CMeridexinfo::regionText(int region)
{
    // A region code of 4 or more, or a negative one, reads as UNKNOWN.
    static const QMap<int, QString> texts = {{0, QStringLiteral("NONE")},
                                             {1, QStringLiteral("GEOGATED")},
                                             {2, QStringLiteral("LOCAL_AREA")},
                                             {3, QStringLiteral("MERIDEX_REGION_NEARSHORE")}};
    return texts.value(region, QStringLiteral("UNKNOWN"));
}

bool CMeridexStatus::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    // The size is already settled, so the words are replaced as a set; word 3 comes from body byte
    // 12.
    for (int i = 0; i < kWordCount; ++i)
        m_words[i] = read<qint32>(message, kPositionLogBody + 4 * i);
    return true;
}
