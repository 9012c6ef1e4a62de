/*
 * Reads the dilution values, cutoff angle and satellite list of one message, and derives the
 * vertical value on request. All checks come before the first write, so a rejected message leaves
 * the previous values readable.
 */
#include "CPSRDOP.h"

#include <QtMath>

#include "LogFrame.h"

namespace {
constexpr int kFixedLength = 28;
constexpr int kPrnLength = 4;
constexpr int kCutoffOffset = 48;
constexpr int kCountOffset = 52;
constexpr int kPrnsOffset = 56;

// The received kinds at their message offsets.
struct DopField { CPSRDOP::DOP_TYPE type; int offset; };
// VDOP has no entry because it is not received. Each offset is paired with its kind, since HTDOP
// precedes TDOP in the message but follows it in the enum.
constexpr DopField kDopFields[] = {
    {CPSRDOP::GDOP, 28}, {CPSRDOP::PDOP, 32}, {CPSRDOP::HDOP, 36},
    {CPSRDOP::HTDOP, 40}, {CPSRDOP::TDOP, 44},
};

CPSRDOPFactory s_psrdopFactory;
} // namespace

bool CPSRDOP::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) < kFixedLength)
        return false;
    const quint32 count = read<quint32>(message, kCountOffset);
    if (!hasCountedBody(message, kFixedLength, count, kPrnLength))
        return false;

    for (const DopField& dop : kDopFields)
        m_dops.insert(dop.type, read<float>(message, dop.offset));
    m_cutoffAngle = read<float>(message, kCutoffOffset);
    m_satelliteCount = count;
    m_prns.clear();
    for (quint32 i = 0; i < count; ++i)
        m_prns.append(read<quint32>(message, kPrnsOffset + int(i) * kPrnLength));
    return true;
}

double CPSRDOP::getDop(DOP_TYPE type) const
{
    if (type != VDOP)
        return m_dops.value(type, 0.0);
    // PDOP^2 = HDOP^2 + VDOP^2; rounding can make the difference slightly
    // negative, which must not turn into NaN.
    const double pdop = m_dops.value(PDOP, 0.0);
    const double hdop = m_dops.value(HDOP, 0.0);
    // With PDOP 2.0 and HDOP 1.2 this is the root of 4.00 - 1.44 = 2.56, so VDOP is 1.6.
    return qSqrt(qMax(0.0, pdop * pdop - hdop * hdop));
}
