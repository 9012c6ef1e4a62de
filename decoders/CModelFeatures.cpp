/*
 * Decodes a counted list of 8-byte status and feature pairs. The validity flag falls before the
 * checks and rises after them, so a rejected message hides the earlier list without clearing it.
 */
#include "CModelFeatures.h"

#include "LogFrame.h"

namespace {
constexpr int kFeatureCountLength = 4;
constexpr int kFeatureEntryLength = 8;
constexpr int kFeatureEntriesOffset = 32;

CModelFeaturesFactory s_modelFeaturesFactory;
} // namespace

bool CModelFeatures::parse(const QByteArray& message)
{
    using namespace LogFrame;
    m_valid = false;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kFeatureCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (count == 0 || !hasCountedBody(message, kFeatureCountLength, count, kFeatureEntryLength))
        return false;

    m_valid = true;
    m_features.clear();
    for (quint32 i = 0; i < count; ++i) {
        // The offset includes the message header: entry 1 starts at 32 + 8 = 40, with its feature
        // word at 44.
        const int offset = kFeatureEntriesOffset + int(i) * kFeatureEntryLength;
        m_features.append({read<quint32>(message, offset), read<quint32>(message, offset + 4)});
    }
    return true;
}

QList<CModelFeatureInfo> CModelFeatures::getFeatures() const
{
    return m_valid ? m_features : QList<CModelFeatureInfo>();
}
