#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Type code of one command field; decides how the field is written in a binary
// command. Codes 9, 10 and any code above 11 write nothing.
enum eBinaryFieldType {
    eFieldChar = 0,     // 1 byte
    eFieldUChar = 1,    // 1 byte
    eFieldShort = 2,    // 2 bytes
    eFieldUShort = 3,   // 2 bytes
    eFieldLong = 4,     // 4 bytes
    eFieldULong = 5,    // 4 bytes
    eFieldDouble = 6,   // 8 bytes, IEEE 754
    eFieldFloat = 7,    // 4 bytes, IEEE 754
    eFieldEnum = 8,     // 4 bytes
    eFieldString = 11   // Latin-1 text, NUL-padded to a multiple of 4 bytes, at least one NUL
};

// One receiver command (or log request) built from a message id and typed
// fields, rendered by one of the two forms below. Objects are short-lived,
// created on the stack of the GUI-thread call that sends the command.
class COrvaneMessage
{
public:
    using Field = QPair<QVariant, int>;   // value, eBinaryFieldType code

    static constexpr int kCommandKind = 2;

    COrvaneMessage() = default;
    virtual ~COrvaneMessage() = default;

    // Sets id and kind, appends the fields in order and renders the message.
    virtual QByteArray build(quint16 id, int kind, const QList<Field>& fields);
    // The form's rendering; does not change the message.
    virtual QByteArray build() const = 0;

    // Stores the id and takes the catalogue's name for it (empty when unknown).
    void setMessageId(quint16 id);
    void setKind(int kind);
    // Appends one field after those already present.
    void addParameter(const QVariant& value, int typeCode);

    quint16 messageId() const { return m_messageId; }
    QString messageName() const { return m_messageName; }
    int kind() const { return m_kind; }

protected:
    struct Parameter
    {
        int typeCode = 0;
        QVariant value;
    };

    int m_kind = 1;
    QList<Parameter> m_parameters;
    QString m_messageName;
    quint16 m_messageId = 0;
};

// Binary form: 28-byte command header (port 0xC0), little-endian body, CRC-32.
class CBinaryMessage : public COrvaneMessage
{
public:
    using COrvaneMessage::build;
    QByteArray build() const override;

    // The bytes of one field. Integer codes convert the value numerically and
    // keep the low bytes of the declared width; float and double convert to
    // that format; text is Latin-1, padded with NUL bytes.
    static QByteArray encodeField(const QVariant& value, int typeCode);
};

// ASCII form: "\r\n#NAME,THISPORT_30,0,0,UNKNOWN,0,0,0,0,0;f1,f2*crc\r\n" in
// the local 8-bit encoding, crc in lower-case hexadecimal.
class CAsciiMessage : public COrvaneMessage
{
public:
    using COrvaneMessage::build;
    // Empty when a field's text holds CR, LF, ',', ';' or '*': such a value
    // would add fields or lines to the command, so nothing is rendered.
    QByteArray build() const override;

    static bool isSafeFieldText(const QString& text);
};
