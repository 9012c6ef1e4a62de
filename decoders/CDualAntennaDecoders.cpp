/*
 * Decodes the HEADING2 log and the echoes of two dual-antenna commands. CHeading2 checks id and
 * size itself and fills a complete record, while the command decoders leave those checks to
 * CCommandDecoder and only pick their parameters out of the body in readEcho().
 */
#include "CDualAntennaDecoders.h"

#include "LogFrame.h"

namespace {
CHeading2Factory s_heading2Factory;
CDualAntennaHedraFactory s_dualAntennaHedraFactory;
CDualCardConfigFactory s_dualCardConfigFactory;
} // namespace

bool CHeading2::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) != kBodyLength)
        return false;
    const int body = kHeaderLength;
    Record r;
    r.solutionStatus = read<qint32>(message, body);
    r.positionType = read<qint32>(message, body + 4);
    r.length = read<float>(message, body + 8);
    r.heading = read<float>(message, body + 12);
    r.pitch = read<float>(message, body + 16);
    // The three reserved words lie at body offsets 20, 24 and 28, just before the first text at
    // 32.
    for (int i = 0; i < 3; ++i)
        r.reserved[i] = read<float>(message, body + 20 + 4 * i);
    copyBytes(message, body + 32, r.firstText, 4);
    copyBytes(message, body + 36, r.secondText, 4);
    copyBytes(message, body + 40, r.tail, 8);
    m_record = r;
    // Nothing resets this flag: a later refused message keeps both it and the last record.
    m_valid = true;
    return true;
}

CDualAntennaHedra::CDualAntennaHedra(QObject* parent)
    : CCommandDecoder(kMessageId, kEchoLength, eEchoSize::eExactly, eFlagRule::eAfterHeaderCheck, parent)
{
}

void CDualAntennaHedra::readEcho(const QByteArray& message)
{
    m_settings = {field<qint32>(message, 0), field<qint32>(message, 4), field<qint32>(message, 8)};
}

CDualCardConfig::CDualCardConfig(QObject* parent)
    : CCommandDecoder(kMessageId, kMinimumEchoLength, eEchoSize::eAtLeast, eFlagRule::eAfterHeaderCheck,
                      parent)
{
}

void CDualCardConfig::readEcho(const QByteArray& message)
{
    // Only the first word is read; a longer echo passes the size test and its other bytes are
    // ignored.
    m_setting = field<qint32>(message, 0);
}
