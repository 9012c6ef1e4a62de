/*
 * Turns one command with its typed fields into the bytes sent to the receiver, in a binary or an
 * ASCII form. Callers either pass everything to the three-argument build or use the setters first
 * and then the form's own build(); both routes fill the same parameter list, in sending order. The
 * binary form encodes each field by its type code, while the ASCII form sends the value's text and
 * does not look at the code. Both end with a CRC-32, calculated once the content before it is
 * complete.
 */
#include "COrvaneMessage.h"

#include <QtEndian>
#include <QDebug>
#include <iterator>

#include "CCRC32.h"
#include "CMessageDatabase.h"
#include "LogFrame.h"
#include "ProtocolLogCategory.h"

namespace {

using LogFrame::kSync;
constexpr quint8 kLongHeaderLength = LogFrame::kHeaderLength;
constexpr quint8 kCommandMessageType = 0x00;
constexpr quint8 kThisPortAddress = 0xC0;
// Sync, length byte, id, type, port and body length take the first 10 bytes; these 18 bring the
// header to the 28 its length byte announces.
constexpr int kZeroHeaderTailBytes = 18;   // sequence .. software version
constexpr int kTextFieldAlignment = 4;

const char* const kAsciiCommandHeaderTail = ",THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;";

// Width in bytes of the integer type codes, indexed by code; 0 for the codes
// that are not integers (double and float).
constexpr int kIntegerWidthByCode[] = {
    1,   // eFieldChar
    1,   // eFieldUChar
    2,   // eFieldShort
    2,   // eFieldUShort
    4,   // eFieldLong
    4,   // eFieldULong
    0,   // eFieldDouble
    0,   // eFieldFloat
    4,   // eFieldEnum
};

// A width of 0 means "not an integer", for codes outside the table as well, so eFieldString (11)
// passes on to the later branches of encodeField.
int integerWidth(int typeCode)
{
    if (typeCode < 0 || typeCode >= int(std::size(kIntegerWidthByCode)))
        return 0;
    return kIntegerWidthByCode[typeCode];
}

// The value as a 64-bit two's-complement pattern, converted numerically from
// whatever the variant holds (unsigned values above the signed range included).
quint64 integerBits(const QVariant& value)
{
    const int type = value.userType();
    if (type == QMetaType::ULongLong || type == QMetaType::UInt || type == QMetaType::ULong
        || type == QMetaType::UShort || type == QMetaType::UChar)
        return value.toULongLong();
    bool ok = false;
    // A negative value keeps its sign pattern: -1 becomes 64 one bits, so its low two bytes, FF
    // FF, are also the correct 2-byte form.
    const qint64 signedValue = value.toLongLong(&ok);
    if (ok)
        return quint64(signedValue);
    // Reached when the signed conversion fails, for example for decimal text above the signed
    // 64-bit range; text that is no number ends up as 0.
    return value.toULongLong();
}

} // namespace

// Fields are added behind those the object already holds, so use a fresh object for each command.
// The last call dispatches to the derived form.
QByteArray COrvaneMessage::build(quint16 id, int kind, const QList<Field>& fields)
{
    setMessageId(id);
    setKind(kind);
    for (const Field& field : fields)
        addParameter(field.first, field.second);
    return build();
}

void COrvaneMessage::setMessageId(quint16 id)
{
    m_messageId = id;
    // The name is looked up now and not at build time, so the catalogue has to be loaded before
    // this call. The ASCII form sends the name, the binary form the id.
    m_messageName = CMessageDatabase::messageNameById(id);
}

void COrvaneMessage::setKind(int kind)
{
    m_kind = kind;
}

void COrvaneMessage::addParameter(const QVariant& value, int typeCode)
{
    m_parameters.append(Parameter{typeCode, value});
}

QByteArray CBinaryMessage::encodeField(const QVariant& value, int typeCode)
{
    if (const int width = integerWidth(typeCode)) {
        // In little-endian order the low bytes come first, so copying the first `width` bytes cuts
        // off the high ones: 0x12345 as eFieldUShort gives 45 23.
        const quint64 bits = qToLittleEndian(integerBits(value));
        return QByteArray(reinterpret_cast<const char*>(&bits), width);
    }
    if (typeCode == eFieldDouble) {
        const double number = value.toDouble();
        char bytes[sizeof(double)];
        qToLittleEndian(number, bytes);
        return QByteArray(bytes, sizeof(bytes));
    }
    if (typeCode == eFieldFloat) {
        const float number = value.toFloat();
        char bytes[sizeof(float)];
        qToLittleEndian(number, bytes);
        return QByteArray(bytes, sizeof(bytes));
    }
    if (typeCode == eFieldString) {
        // Padded by bytes after the conversion, so the body length is right for
        // any text; a length already aligned (0 included) gets a full NUL word.
        QByteArray text = value.toString().toLatin1();
        // "ABCDE" gets 4 - 5 % 4 = 3 NULs and "ABCD" gets 4, so both take 8 bytes.
        const int padding = kTextFieldAlignment - text.size() % kTextFieldAlignment;
        text.append(QByteArray(padding, '\0'));
        return text;
    }
    return {};
}

QByteArray CBinaryMessage::build() const
{
    // The body is encoded first because the header carries its length.
    QByteArray body;
    for (const Parameter& parameter : m_parameters)
        body.append(encodeField(parameter.value, parameter.typeCode));

    QByteArray message;
    message.reserve(kLongHeaderLength + body.size() + int(sizeof(quint32)));
    message.append(reinterpret_cast<const char*>(kSync), sizeof(kSync));
    message.append(char(kLongHeaderLength));
    char word[sizeof(quint32)];
    qToLittleEndian(m_messageId, word);
    message.append(word, sizeof(quint16));
    message.append(char(kCommandMessageType));
    message.append(char(kThisPortAddress));
    // Counts the body alone, string padding included, without header or CRC.
    qToLittleEndian(quint16(body.size()), word);
    message.append(word, sizeof(quint16));
    message.append(QByteArray(kZeroHeaderTailBytes, '\0'));
    message.append(body);

    // The CRC covers sync, header and body, so it must be taken after the last of them is appended
    // and before its own four bytes are.
    qToLittleEndian(CCRC32().calculate(message), word);
    message.append(word, sizeof(quint32));
    return message;
}

bool CAsciiMessage::isSafeFieldText(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char(',')
            || c == QLatin1Char(';') || c == QLatin1Char('*'))
            return false;
    }
    return true;
}

QByteArray CAsciiMessage::build() const
{
    QStringList fieldTexts;
    for (const Parameter& parameter : m_parameters) {
        const QString text = parameter.value.toString();
        if (!isSafeFieldText(text)) {
            qCDebug(lcProtocol) << "ASCII command" << m_messageName
                     << "refused: a field holds a separator or line break:" << text;
            // One refused field drops the whole command, so callers must take an empty result as
            // nothing to send.
            return {};
        }
        fieldTexts.append(text);
    }

    // The header tail already ends in ';', so the first field follows it directly, and commas
    // stand only between fields.
    const QString content = m_messageName.toUpper() + QLatin1String(kAsciiCommandHeaderTail)
                            + fieldTexts.join(QLatin1Char(','));
    // The sum runs over the text between '#' and '*', both excluded, in the same 8-bit encoding as
    // the line that is sent.
    const quint32 checksum = CCRC32().calculate(content.toLocal8Bit());
    const QString line = QStringLiteral("\r\n#") + content + QLatin1Char('*')
                         + QString::number(checksum, 16) + QStringLiteral("\r\n");
    return line.toLocal8Bit();
}
