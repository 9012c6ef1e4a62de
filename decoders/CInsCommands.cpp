/*
 * Turns the body of each INS command echo into values that the getters hand out. Most classes pass
 * their id, echo length and size rule to CCommandDecoder and implement readEcho, which copies
 * fields from fixed byte offsets; CINSCommand makes its own frame, response and length checks in
 * parse. Rotation and translation echoes go through one shared reader. The factory objects
 * register the decoders during static initialisation.
 */
#include "CInsCommands.h"

namespace {

// These objects exist for their constructors, which call registerFactory; a factory class without
// an object here registers nothing.
CConnectImuFactory s_connectImuFactory;
CINSCommandFactory s_insCommandFactory;
CSetIMUToAntOffsetFactory s_imuToAntOffsetFactory;
CSetIMUToAntOffset2Factory s_imuToAntOffset2Factory;
CSetInsOffsetFactory s_insOffsetFactory;
CVehicleBodyRotationFactory s_vehicleBodyRotationFactory;
CSetInitAzimuthFactory s_initAzimuthFactory;
CAlignmentModeFactory s_alignmentModeFactory;
CSetIMUOrientationFactory s_imuOrientationFactory;
CHeaveFilterFactory s_heaveFilterFactory;
CApplyVehicleBodyRotationFactory s_applyVehicleBodyRotationFactory;
CSetHeaveWindowFactory s_heaveWindowFactory;
CSetINSRotationFactory s_insRotationFactory;
CSetINSTranslationFactory s_insTranslationFactory;
CSetInsProfileFactory s_insProfileFactory;
} // namespace

// Works only in the initialiser list of a constructor whose class has kMessageId and whose
// parameter is called parent, since both names are picked up where the macro expands.
#define INS_COMMAND(length, size) \
    CCommandDecoder(kMessageId, length, eEchoSize::size, eFlagRule::eAfterHeaderCheck, parent)

CConnectImu::CConnectImu(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CConnectImu::readEcho(const QByteArray& message)
{
    m_imuPort = field<qint32>(message, 0);
    m_imuType = field<qint32>(message, 4);
}

bool CINSCommand::parse(const QByteArray& message)
{
    using namespace LogFrame;
    if (!isFrameOf(message, kMessageId))
        return false;
    // Must come before the length test and the read below: a response body is not an echo, and its
    // bytes would end up in m_command.
    if (LogFrame::isResponse(message))
        return readResponse(message, m_responseId);
    // A lower bound is enough because one word is read; a longer echo passes and its rest is
    // ignored.
    if (bodyLength(message) < kMinimumEchoLength)
        return false;
    m_command = read<qint32>(message, kHeaderLength);
    return true;
}

CSetIMUToAntOffset::CSetIMUToAntOffset(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CSetIMUToAntOffset::readEcho(const QByteArray& message)
{
    // Six doubles, 8 bytes apart, fill the 48 bytes. The list fills the struct by position, so its
    // members must keep this order.
    m_offset = {field<double>(message, 0),  field<double>(message, 8),  field<double>(message, 16),
                field<double>(message, 24), field<double>(message, 32), field<double>(message, 40)};
}

CSetIMUToAntOffset2::CSetIMUToAntOffset2(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CSetIMUToAntOffset2::readEcho(const QByteArray& message)
{
    m_offset = {field<double>(message, 0),  field<double>(message, 8),  field<double>(message, 16),
                field<double>(message, 24), field<double>(message, 32), field<double>(message, 40)};
}

CSetInsOffset::CSetInsOffset(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CSetInsOffset::readEcho(const QByteArray& message)
{
    m_offset = {field<double>(message, 0), field<double>(message, 8), field<double>(message, 16)};
}

CVehicleToBodyRotation::CVehicleToBodyRotation(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CVehicleToBodyRotation::readEcho(const QByteArray& message)
{
    m_rotation = {field<double>(message, 0),  field<double>(message, 8),  field<double>(message, 16),
                  field<double>(message, 24), field<double>(message, 32), field<double>(message, 40)};
}

CSetInitAzimuth::CSetInitAzimuth(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CSetInitAzimuth::readEcho(const QByteArray& message)
{
    // The deviation is a float, unlike the azimuth: 8 + 4 gives the 12-byte echo.
    m_azimuth = {field<double>(message, 0), field<float>(message, 8)};
}

// INS_COMMAND does not fit here, because the id comes from the derived class as an argument.
CInsWordCommand::CInsWordCommand(quint16 messageId, qint32 initialValue, QObject* parent)
    : CCommandDecoder(messageId, kEchoLength, eEchoSize::eExactly, eFlagRule::eAfterHeaderCheck, parent)
    , m_value(initialValue)
{
}

void CInsWordCommand::readEcho(const QByteArray& message)
{
    m_value = field<qint32>(message, 0);
}

namespace {
// Reads type at 0, six floats at 4 to 24 and the last word at 28, 32 bytes in all. It checks no
// length itself, so callers must have a full echo.
CSetInsRotationLogData rotationRecord(const QByteArray& message, int bodyOffset)
{
    auto f = [&](int offset) { return LogFrame::read<float>(message, LogFrame::kHeaderLength + bodyOffset + offset); };
    CSetInsRotationLogData r;
    r.rotationType = LogFrame::read<qint32>(message, LogFrame::kHeaderLength + bodyOffset);
    r.x = f(4);
    r.y = f(8);
    r.z = f(12);
    r.xStdDev = f(16);
    r.yStdDev = f(20);
    r.zStdDev = f(24);
    r.lastField = LogFrame::read<quint32>(message, LogFrame::kHeaderLength + bodyOffset + 28);
    return r;
}
} // namespace

CSetINSRotation::CSetINSRotation(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CSetINSRotation::readEcho(const QByteArray& message)
{
    m_last = rotationRecord(message, 0);
    // Other types reach only m_last, so the map never holds more than two records.
    if (m_last.rotationType == kPreferredType || m_last.rotationType == kFallbackType)
        m_byType.insert(m_last.rotationType, m_last);
}

CSetInsRotationLogData CSetINSRotation::getRotation(int type) const
{
    return m_byType.value(type, CSetInsRotationLogData());
}

CSetINSTranslation::CSetINSTranslation(QObject* parent) : INS_COMMAND(kEchoLength, eExactly) {}

void CSetINSTranslation::readEcho(const QByteArray& message)
{
    // Same wire layout as the rotation echo: type, six floats, a final word.
    const CSetInsRotationLogData r = rotationRecord(message, 0);
    // The last word is read unsigned and becomes signed here, so 0xFFFFFFFF turns into -1.
    const CSetInsTranslationLogData t{r.rotationType, r.x, r.y, r.z, r.xStdDev, r.yStdDev, r.zStdDev,
                                      qint32(r.lastField)};
    // Replacing in place keeps the order: echoes of types 1, 2, 1 leave two records, with type 1
    // still first and holding the newest values.
    for (CSetInsTranslationLogData& kept : m_translations) {
        if (kept.translationType == t.translationType) {
            kept = t;
            return;
        }
    }
    m_translations.append(t);
}

bool CSetINSTranslation::hasType(qint32 type) const
{
    for (const CSetInsTranslationLogData& kept : m_translations)
        if (kept.translationType == type)
            return true;
    return false;
}

// With a minimum of 0 no echo is too short, which suits a readEcho that reads nothing.
CSetInsProfile::CSetInsProfile(QObject* parent) : INS_COMMAND(0, eAtLeast) {}
