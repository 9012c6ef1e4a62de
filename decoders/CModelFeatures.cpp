#include "CModelFeatures.h"

#include "LogFrame.h"

namespace {
constexpr int kCountLength = 4;
constexpr int kEntryLength = 8;
constexpr int kEntriesOffset = 32;

CModelFeaturesFactory s_modelFeaturesFactory;
} // namespace

bool CModelFeatures::parse(const QByteArray& message)
{
    using namespace LogFrame;
    m_valid = false;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (count == 0 || !hasCountedBody(message, kCountLength, count, kEntryLength))
        return false;

    m_valid = true;
    m_features.clear();
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kEntriesOffset + int(i) * kEntryLength;
        m_features.append({read<quint32>(message, offset), read<quint32>(message, offset + 4)});
    }
    return true;
}

QList<CModelFeatureInfo> CModelFeatures::getFeatures() const
{
    return m_valid ? m_features : QList<CModelFeatureInfo>();
}
