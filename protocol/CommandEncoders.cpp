/*
 * Turns the arguments of each receiver command into a complete message held in a QString. Most
 * builders wrap their arguments with field() in the order of the message body, and encode() hands
 * that list and the message id to a fresh CBinaryMessage. The order and type tags of the fields
 * are the wire format: a swap still compiles but sends a different message. Two builders leave
 * that path: buildConnectImuAsciiCommand goes through CAsciiMessage, and buildSoftloadDataCommand
 * assembles header, body and CRC itself. Null pointers and refused firmware data come back as an
 * empty string.
 */
#include "CommandEncoders.h"

#include <QDebug>
#include <QtEndian>

#include "CCRC32.h"
#include "COrvaneMessage.h"
#include "LogFrame.h"
#include "ProtocolLogCategory.h"

namespace {

// Message ids of the commands built here.
enum CommandId : quint16 {
    // Each value goes into the message's id and selects the command, so the numbers must stay as
    // they are; the order of the entries has no effect.
    kLogId = 1,
    kInterfaceModeId = 3,
    kResetId = 18,
    kSaveConfigId = 19,
    kUnlogId = 36,
    kFixId = 44,
    kPosaveId = 173,
    kMovingBaseStationId = 763,
    kRtkTimeoutId = 910,
    kGenerateRtkCorrectionsId = 1260,
    kGenerateDiffCorrectionsId = 1296,
    kPsrdiffSourceTimeoutId = 1449,
    kPsrdiffTimeoutId = 1450,
    kSetImuToAntOffsetId = 383,
    kSoftloadCommitId = 475,
    kSoftloadResetId = 476,
    kSoftloadSrecId = 477,
    kSetImuOrientationId = 567,
    kVehicleBodyRotationId = 642,
    kSbasControlId = 652,
    kSetInsOffsetId = 676,
    kSetInitAzimuthId = 863,
    kSbasECutoffId = 1000,
    kSbasTimeoutId = 1001,
    kApplyVehicleBodyRotationId = 1071,
    kSetImuToAntOffset2Id = 1205,
    kAlignmentModeId = 1214,
    kSoftloadDataId = 1218,
    kSoftloadSetupId = 1219,
    kSerialConfigId = 1246,
    kEchoId = 1247,
    kIcomConfigId = 1248,
    kSetHeaveWindowId = 1383,
    kHeaveFilterId = 1427,
    kConnectImuId = 1428,
    kDualCardConfigId = 1660,
    kElevationCutoffId = 1735,
    kDualAntennaHedraId = 1761,
    kSetInsTranslationId = 1920,
    kSetInsRotationId = 1921,
    kSetInsProfileId = 1944,
    kItSpectralAnalysisId = 1967,
    kItBandPassConfigId = 1999,
    kItProgFiltConfigId = 2000,
    kItFrontEndModeId = 2039,
    kPppSeedId = 1544,
    kPppTimeoutId = 1560,
    kPppConvergedCriteriaId = 1566,
    kPppSourceId = 1707,
    kAssignLbandBeamId = 1733,
    kPppBasicConvergedCriteriaId = 1949,
};

// The receiver takes beam names of at least four characters; a shorter one
// gets a "0" appended.
constexpr int kMinBeamNameLength = 4;

constexpr int kIcomBindInterface = 1;
constexpr int kSoftloadConfirm = 1;

// SOFTLOADDATA framing.
constexpr quint8 kThisPort30Address = 0xDE;
constexpr quint8 kLongHeaderLength = LogFrame::kHeaderLength;
// The header fields written before this tail take 3 + 1 + 2 + 1 + 1 + 2 = 10 bytes (sync, header
// length, id, type, port address, body length), and 10 + 18 gives the 28 of kLongHeaderLength. If
// a tail field is ever filled in, this count must shrink by its width.
constexpr int kZeroHeaderTailBytes = 18;
constexpr quint32 kSoftloadDataPrefixBytes = 8;   // address and byte count
// The header states the body length in 16 bits, so 65535 is the largest body it can describe.
constexpr quint32 kMaxMessageLength = 0xFFFF;

using Fields = QList<COrvaneMessage::Field>;

// One character per byte. The size is passed explicitly: Qt 5's
// QString::fromLatin1(QByteArray) stops at the first NUL, and commands are full
// of zero bytes.
QString latin1Command(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// The message object is local, so no field carries over from one command to the next. The field
// list may be empty, as for SAVECONFIG.
QString encode(quint16 id, const Fields& fields)
{
    CBinaryMessage message;
    return latin1Command(message.build(id, COrvaneMessage::kCommandKind, fields));
}

// The tag names the field type independently of the C++ type of the argument: kSoftloadConfirm is
// tagged eFieldEnum in the commit command and eFieldULong in the SREC command.
COrvaneMessage::Field field(const QVariant& value, eBinaryFieldType type)
{
    return {value, type};
}

// Reads `count` doubles in array order. The caller must have ruled out null and must pass an array
// at least that long, since the pointer carries no size.
Fields doubles(const double* values, int count)
{
    Fields fields;
    for (int i = 0; i < count; ++i)
        fields << field(values[i], eFieldDouble);
    return fields;
}

// Shared by rotation and translation, whose bodies differ only in the tag of the last field. The
// body has eight fields: the type, the six floats in array order, and the last value.
QString encodeInsFrame(quint16 id, const InsFrameValues* values, eBinaryFieldType lastType)
{
    if (!values)
        return {};
    Fields fields{field(values->type, eFieldEnum)};
    for (float value : values->values)
        fields << field(value, eFieldFloat);
    fields << field(values->last, lastType);
    return encode(id, fields);
}

// Compares code units, so only ASCII digits and letters count: '7' gives 7, 'c' and 'C' give 12.
// Digits of other scripts, which QChar::isDigit would accept, give -1.
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Appends the bytes of one data text; false at the first character that is not
// a hexadecimal digit.
bool appendHexBytes(QByteArray& out, const QString& text)
{
    // Steps through two characters at a time: "1A2" gives 0x1A, then 0x02 from the lone last
    // digit. An empty text adds nothing and succeeds.
    for (int i = 0; i < text.size(); i += 2) {
        // On failure the bytes of earlier pairs stay in `out`, so the caller has to discard the
        // buffer.
        const int high = hexDigit(text.at(i));
        if (high < 0)
            return false;
        // Has to come before the read of text.at(i + 1), which would be out of range at the end of
        // an odd-length text.
        if (i + 1 == text.size()) {
            out.append(char(high));
            break;
        }
        const int low = hexDigit(text.at(i + 1));
        if (low < 0)
            return false;
        // Both digits are at most 15, so the largest result is 15 * 16 + 15 = 255 and fits one
        // byte.
        out.append(char(high * 16 + low));
    }
    return true;
}

// Writes the low byte first on any host: 1218 (0x04C2) goes out as C2 04.
void appendU16(QByteArray& out, quint16 value)
{
    char bytes[sizeof(value)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(bytes));
}

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[sizeof(value)];
    qToLittleEndian(value, bytes);
    // The explicit size keeps zero bytes: a count of 8 is 08 00 00 00, and an append without a
    // length would stop after the first byte.
    out.append(bytes, sizeof(bytes));
}

} // namespace

QString buildAlignmentModeCommand(int alignmentMode)
{
    return encode(kAlignmentModeId, {field(alignmentMode, eFieldEnum)});
}

QString buildApplyVehicleBodyRotationCommand(int applySwitch)
{
    return encode(kApplyVehicleBodyRotationId, {field(applySwitch, eFieldEnum)});
}

// The array must hold both ints; null is answered before either is read.
QString buildConnectImuCommand(const int* imuPortAndType)
{
    if (!imuPortAndType)
        return {};
    return encode(kConnectImuId,
                  {field(imuPortAndType[0], eFieldEnum), field(imuPortAndType[1], eFieldEnum)});
}

// Uses the same message id and parameter order as buildConnectImuCommand, but the port and type
// travel as names, so the caller needs no numeric codes for them.
QString buildConnectImuAsciiCommand(const QString& imuPort, const QString& imuType)
{
    CAsciiMessage message;
    message.setMessageId(kConnectImuId);
    message.setKind(COrvaneMessage::kCommandKind);
    message.addParameter(imuPort, eFieldString);
    message.addParameter(imuType, eFieldString);
    const QByteArray bytes = message.build();
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QString buildDualAntennaHedraCommand(int headingSwitch, uint firstRate, uint secondRate)
{
    return encode(kDualAntennaHedraId, {field(headingSwitch, eFieldEnum),
                                        field(firstRate, eFieldULong),
                                        field(secondRate, eFieldULong)});
}

QString buildDualCardConfigCommand(int setting)
{
    return encode(kDualCardConfigId, {field(setting, eFieldEnum)});
}

QString buildEchoCommand(int port, int echoSwitch)
{
    return encode(kEchoId, {field(port, eFieldEnum), field(echoSwitch, eFieldEnum)});
}

QString buildHeaveFilterCommand(int heaveFilterMode)
{
    return encode(kHeaveFilterId, {field(heaveFilterMode, eFieldEnum)});
}

QString buildSetImuOrientationCommand(int orientation)
{
    return encode(kSetImuOrientationId, {field(orientation, eFieldEnum)});
}

// The last field is the fixed kIcomBindInterface, which callers cannot choose.
QString buildIcomConfigCommand(int port, int protocol, const QString& endpoint)
{
    return encode(kIcomConfigId, {field(port, eFieldEnum), field(protocol, eFieldEnum),
                                  field(endpoint, eFieldString),
                                  field(kIcomBindInterface, eFieldEnum)});
}

QString buildInterfaceModeCommand(int port, int receiveMode, int transmitMode, int responses)
{
    return encode(kInterfaceModeId, {field(port, eFieldEnum), field(receiveMode, eFieldEnum),
                                     field(transmitMode, eFieldEnum),
                                     field(responses, eFieldEnum)});
}

// The port is the last argument but the first field of the body. The two zero chars sit where
// encodeUnlogCommand sends its message type and reserved byte.
QString buildLogCommand(quint16 messageId, int trigger, double period, double offset, int hold,
                        int port)
{
    return encode(kLogId, {field(port, eFieldEnum), field(int(messageId), eFieldShort),
                           field(0, eFieldChar), field(0, eFieldChar),
                           field(trigger, eFieldEnum), field(period, eFieldDouble),
                           field(offset, eFieldDouble), field(hold, eFieldEnum)});
}

// The body is one fixed zero, so the caller has nothing to set.
QString buildResetCommand()
{
    return encode(kResetId, {field(0, eFieldULong)});
}

QString buildSbasControlCommand(int sbasSwitch, int sbasSystem, uint prn, int testMode)
{
    return encode(kSbasControlId, {field(sbasSwitch, eFieldEnum), field(sbasSystem, eFieldEnum),
                                   field(prn, eFieldULong), field(testMode, eFieldEnum)});
}

QString buildSbasECutoffCommand(float angle)
{
    return encode(kSbasECutoffId, {field(angle, eFieldFloat)});
}

// The third field is a fixed 0.0 that still has to be sent, because it is part of the body.
QString buildSbasTimeoutCommand(int timeoutMode, double timeout)
{
    return encode(kSbasTimeoutId, {field(timeoutMode, eFieldEnum), field(timeout, eFieldDouble),
                                   field(0.0, eFieldDouble)});
}

// An empty field list leaves only the 28-byte header and the 4-byte CRC, 32 bytes in all.
QString buildSaveConfigCommand()
{
    return encode(kSaveConfigId, {});
}

// Enum and ULong fields alternate here, so a moved argument changes both the value and the tag at
// its position.
QString buildSerialConfigCommand(int port, uint baudRate, int parity, uint dataBits, uint stopBits,
                                 int handshake, int breakSwitch)
{
    return encode(kSerialConfigId, {field(port, eFieldEnum), field(baudRate, eFieldULong),
                                    field(parity, eFieldEnum), field(dataBits, eFieldULong),
                                    field(stopBits, eFieldULong), field(handshake, eFieldEnum),
                                    field(breakSwitch, eFieldEnum)});
}

QString buildSetHeaveWindowCommand(int heaveWindow)
{
    return encode(kSetHeaveWindowId, {field(heaveWindow, eFieldLong)});
}

// Reads six doubles, so a shorter array would be read past its end. Null gives an empty string
// instead of a command with zero offsets.
QString buildSetImuToAntOffsetCommand(const double* offsets)
{
    return offsets ? encode(kSetImuToAntOffsetId, doubles(offsets, 6)) : QString();
}

// The body matches buildSetImuToAntOffsetCommand; only the message id tells the two commands
// apart.
QString buildSetImuToAntOffset2Command(const double* offsets)
{
    return offsets ? encode(kSetImuToAntOffset2Id, doubles(offsets, 6)) : QString();
}

// Takes three doubles, not six: this command carries no standard deviations.
QString buildSetInsOffsetCommand(const double* offsets)
{
    return offsets ? encode(kSetInsOffsetId, doubles(offsets, 3)) : QString();
}

QString buildSetInsProfileCommand(int profile)
{
    return encode(kSetInsProfileId, {field(profile, eFieldEnum)});
}

// The two fields differ in precision, a double for the azimuth and a float for its deviation, as
// in InitAzimuthValues.
QString buildSetInitAzimuthCommand(const InitAzimuthValues* values)
{
    if (!values)
        return {};
    return encode(kSetInitAzimuthId, {field(values->azimuth, eFieldDouble),
                                      field(values->standardDeviation, eFieldFloat)});
}

// The last value is tagged as a Long here and as an Enum in the translation command; the null
// check is in encodeInsFrame.
QString buildSetInsRotationCommand(const InsFrameValues* values)
{
    return encodeInsFrame(kSetInsRotationId, values, eFieldLong);
}

QString buildSetInsTranslationCommand(const InsFrameValues* values)
{
    return encodeInsFrame(kSetInsTranslationId, values, eFieldEnum);
}

// Commit and reset both carry the fixed kSoftloadConfirm as their whole body and differ only in
// message id.
QString buildSoftloadCommitCommand()
{
    return encode(kSoftloadCommitId, {field(kSoftloadConfirm, eFieldEnum)});
}

QString buildSoftloadResetCommand()
{
    return encode(kSoftloadResetId, {field(kSoftloadConfirm, eFieldEnum)});
}

QString buildSoftloadSetupCommand(int setupType, const QString& setupValue)
{
    return encode(kSoftloadSetupId,
                  {field(setupType, eFieldEnum), field(setupValue, eFieldString)});
}

// The record goes out as given, followed by the confirm value, here a ULong rather than the Enum
// of the commit and reset commands.
QString buildSoftloadSrecCommand(const QString& sRecord)
{
    return encode(kSoftloadSrecId,
                  {field(sRecord, eFieldString), field(kSoftloadConfirm, eFieldULong)});
}

// Needs an array of six doubles, the angles first and their uncertainties after them.
QString buildVehicleBodyRotationCommand(const double* angles)
{
    return angles ? encode(kVehicleBodyRotationId, doubles(angles, 6)) : QString();
}

// The closing zero is a fixed ULong field of the body, not a default the caller can override.
QString buildElevationCutoffCommand(int satelliteSystem, float angle)
{
    return encode(kElevationCutoffId, {field(satelliteSystem, eFieldEnum),
                                       field(angle, eFieldFloat), field(0, eFieldULong)});
}

QString buildSoftloadDataCommand(quint32 address, quint32 byteCount, const QStringList& data)
{
    QByteArray bytes;
    bool converted = true;
    // All texts are converted before any framing starts, so a bad character in a late text cannot
    // leave a partly built message.
    for (const QString& text : data) {
        if (!appendHexBytes(bytes, text)) {
            converted = false;
            break;
        }
    }
    if (!converted) {
        qCDebug(lcProtocol) << "CONVERSION ERROR SOFTLOADDATA COMMAND" << address;
        return {};
    }
    // The count is compared with the converted bytes, not with the characters: "0102" and "03"
    // give 3 bytes, so a byteCount of 3 passes and 4 is refused. An empty list passes with a count
    // of 0.
    if (quint32(bytes.size()) != byteCount) {
        qCDebug(lcProtocol) << "SOFTLOADDATA command refused: byte count" << byteCount << "but"
                 << bytes.size() << "data bytes at address" << address;
        return {};
    }
    // At most 65535 - 8 = 65527 data bytes fit. One more would make the body 65536 bytes, which
    // the quint16 cast below would turn into a length of 0.
    if (byteCount > kMaxMessageLength - kSoftloadDataPrefixBytes) {
        qCDebug(lcProtocol) << "SOFTLOADDATA command refused: too many data bytes" << byteCount
                 << "at address" << address;
        return {};
    }

    // The order of the appends is the header layout that LogFrame declares: sync at offset 0,
    // header length at 3, id at 4, type at 6, port address at 7, body length at 8. An added or
    // swapped append shifts every field after it.
    QByteArray message;
    message.append(LogFrame::sync());
    message.append(char(kLongHeaderLength));
    appendU16(message, kSoftloadDataId);
    message.append(char(0x00));   // message type: command
    message.append(char(kThisPort30Address));
    // Counts the address, the byte count and the data, but neither header nor CRC: 3 data bytes
    // give 11.
    appendU16(message, quint16(byteCount + kSoftloadDataPrefixBytes));
    // The fields from the sequence number to the software version are sent as zero.
    message.append(QByteArray(kZeroHeaderTailBytes, '\0'));
    appendU32(message, address);
    appendU32(message, byteCount);
    message.append(bytes);
    // The CRC is calculated before appendU32 changes the message, so it covers everything from the
    // sync to the last data byte and not itself. With 3 data bytes the frame is 28 + 8 + 3 + 4 =
    // 43 bytes.
    appendU32(message, CCRC32().calculate(message));
    return latin1Command(message);
}

QString buildFixCommand(int fixType, double latitude, double longitude, double height)
{
    return encode(kFixId, {field(fixType, eFieldEnum), field(latitude, eFieldDouble),
                           field(longitude, eFieldDouble), field(height, eFieldDouble)});
}

QString buildPosaveCommand(int state, float maxTimeHours, float maxHorizontalStdDev,
                           float maxVerticalStdDev)
{
    return encode(kPosaveId, {field(state, eFieldEnum), field(maxTimeHours, eFieldFloat),
                              field(maxHorizontalStdDev, eFieldFloat),
                              field(maxVerticalStdDev, eFieldFloat)});
}

// Delegates, so a change to buildSaveConfigCommand reaches the wizards too.
QString buildPageSaveConfigCommand()
{
    return buildSaveConfigCommand();
}

// Has the same two fields as encodeGenerateRtkCorrectionsCommand; the message id alone decides
// which kind of corrections is generated.
QString buildGenerateDiffCorrectionsCommand(int correctionsType, int port)
{
    return encode(kGenerateDiffCorrectionsId,
                  {field(correctionsType, eFieldEnum), field(port, eFieldEnum)});
}

QString buildPsrdiffSourceTimeoutCommand(int option, uint timeoutSeconds)
{
    return encode(kPsrdiffSourceTimeoutId,
                  {field(option, eFieldEnum), field(timeoutSeconds, eFieldULong)});
}

QString buildPsrdiffTimeoutCommand(uint timeoutSeconds)
{
    return encode(kPsrdiffTimeoutId, {field(timeoutSeconds, eFieldULong)});
}

// Forwards its arguments in the same order, so both names give identical bytes and the field list
// is kept in one place.
QString encodeInterfaceModeCommand(int port, int receiveMode, int transmitMode, int responses)
{
    return buildInterfaceModeCommand(port, receiveMode, transmitMode, responses);
}

QString encodeMovingBaseStationCommand(int movingBaseSwitch)
{
    return encode(kMovingBaseStationId, {field(movingBaseSwitch, eFieldEnum)});
}

QString encodeGenerateRtkCorrectionsCommand(int correctionsType, int port)
{
    return encode(kGenerateRtkCorrectionsId,
                  {field(correctionsType, eFieldEnum), field(port, eFieldEnum)});
}

QString encodeRtkTimeoutCommand(uint delaySeconds)
{
    return encode(kRtkTimeoutId, {field(delaySeconds, eFieldULong)});
}

// Unlike buildLogCommand, it takes the message type and reserved byte from the caller, so a log
// requested in another form can be named exactly.
QString encodeUnlogCommand(int port, quint16 messageId, quint8 messageType, quint8 reserved)
{
    return encode(kUnlogId, {field(port, eFieldEnum), field(messageId, eFieldUShort),
                             field(messageType, eFieldChar), field(reserved, eFieldChar)});
}

// The enum selectors and the ULong counts are interleaved: the FFT size stands between the update
// period and the two averaging values.
QString buildItSpectralAnalysisCommand(int dataSource, int frequency, uint updatePeriodMs, int fftSize,
                                       uint timeAveraging, uint subCarrierAveraging)
{
    return encode(kItSpectralAnalysisId,
                  {field(dataSource, eFieldEnum), field(frequency, eFieldEnum), field(updatePeriodMs, eFieldULong),
                   field(fftSize, eFieldEnum), field(timeAveraging, eFieldULong),
                   field(subCarrierAveraging, eFieldULong)});
}

QString buildItFrontEndModeCommand(int frontEndBand, int mode)
{
    return encode(kItFrontEndModeId, {field(frontEndBand, eFieldEnum), field(mode, eFieldEnum)});
}

// Four enums come first, then the two floats, both in MHz; swapping the floats would compile
// without a warning.
QString buildItProgFiltConfigCommand(int frequency, int filterId, int filterSwitch, int mode,
                                     float frequencyMHz, float bandWidthMHz)
{
    return encode(kItProgFiltConfigId,
                  {field(frequency, eFieldEnum), field(filterId, eFieldEnum), field(filterSwitch, eFieldEnum),
                   field(mode, eFieldEnum), field(frequencyMHz, eFieldFloat), field(bandWidthMHz, eFieldFloat)});
}

QString buildItBandPassConfigCommand(int frequency, int filterSwitch, float cutOffMHz)
{
    return encode(kItBandPassConfigId,
                  {field(frequency, eFieldEnum), field(filterSwitch, eFieldEnum), field(cutOffMHz, eFieldFloat)});
}

QString buildAssignLbandBeamCommand(int option, const QString& beamName, uint frequency, uint baudRate,
                                    uint reserved)
{
    QString name = beamName;
    // A three-character name such as "ABC" goes out as "ABC0", while "ABCD" is sent unchanged. The
    // copy is needed because the argument is const.
    if (name.size() < kMinBeamNameLength)
        name += QLatin1Char('0');
    return encode(kAssignLbandBeamId, {field(option, eFieldEnum), field(name, eFieldString),
                                       field(frequency, eFieldULong), field(baudRate, eFieldULong),
                                       field(reserved, eFieldULong)});
}

QString buildPppTimeoutCommand(uint timeoutSeconds)
{
    return encode(kPppTimeoutId, {field(timeoutSeconds, eFieldULong)});
}

QString buildPppSourceCommand(int source)
{
    return encode(kPppSourceId, {field(source, eFieldEnum)});
}

// The position is sent in doubles and the deviations in floats, in the order north, east, height.
QString buildPppSeedCommand(int option, double latitude, double longitude, double height,
                            float northStdDev, float eastStdDev, float heightStdDev)
{
    return encode(kPppSeedId, {field(option, eFieldEnum), field(latitude, eFieldDouble),
                               field(longitude, eFieldDouble), field(height, eFieldDouble),
                               field(northStdDev, eFieldFloat), field(eastStdDev, eFieldFloat),
                               field(heightStdDev, eFieldFloat), field(0.0f, eFieldFloat)});
}

QString buildPppConvergedCriteriaCommand(int criteriaType, float threshold)
{
    return encode(kPppConvergedCriteriaId, {field(criteriaType, eFieldEnum), field(threshold, eFieldFloat)});
}

// Has the same fields as buildPppConvergedCriteriaCommand under another message id, so the two
// thresholds are set by separate commands.
QString buildPppBasicConvergedCriteriaCommand(int criteriaType, float threshold)
{
    return encode(kPppBasicConvergedCriteriaId,
                  {field(criteriaType, eFieldEnum), field(threshold, eFieldFloat)});
}
