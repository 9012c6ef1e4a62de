/*
 * Decodes the receiver's component list into a map by component type. The old map is cleared only
 * after the frame and count have been checked, so a refused message keeps the previous components.
 */
#include "CVersion.h"

#include "LogFrame.h"

namespace {
constexpr int kVersionCountLength = 4;
constexpr int kComponentLength = int(sizeof(CVersionComponent));

CVersionFactory s_versionFactory;
} // namespace

bool CVersion::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId) || bodyLength(message) <= kVersionCountLength)
        return false;
    const quint32 count = read<quint32>(message, kHeaderLength);
    if (!hasCountedBody(message, kVersionCountLength, count, kComponentLength))
        return false;

    m_componentCount = count;
    m_components.clear();
    for (quint32 i = 0; i < count; ++i) {
        const int offset = kHeaderLength + kVersionCountLength + int(i) * kComponentLength;
        CVersionComponent component;
        // Relies on the struct having exactly the layout of the record: 4 + 5 * 16 + 2 * 12 = 108
        // bytes.
        copyBytes(message, offset, reinterpret_cast<char*>(&component), kComponentLength);
        component.type = read<quint32>(message, offset);
        // A second component of the same type replaces the first.
        m_components.insert(int(component.type), component);
    }
    return true;
}

QString CVersion::getSerialNumber(int type) const
{
    if (!m_components.contains(type))
        return QString();
    const CVersionComponent component = m_components.value(type);
    // The field size is passed because a serial number of 16 characters leaves no room for a NUL.
    return LogFrame::text(component.serialNumber, int(sizeof(component.serialNumber)));
}
