#pragma once

#include <QByteArray>

#include <memory>

#include "CFrameBuilder.h"
#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// Frames and decoders for the decoder tests.
namespace DecoderFrames {

// A message of `id` with the response bit set and any body (also one too
// short for a response code).
inline QByteArray responseWithBody(quint16 id, const QByteArray& body)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = id;
    header.messageType = 0x80;
    return FrameBuilder::binary(header, body);
}

inline QByteArray withSequence(quint16 id, quint16 sequence, const QByteArray& body, bool response = false)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = id;
    header.sequence = sequence;
    header.messageType = response ? 0x80 : 0x00;
    return FrameBuilder::binary(header, body);
}

inline QByteArray u32s(std::initializer_list<quint32> values)
{
    QByteArray body;
    for (quint32 v : values)
        FrameBuilder::appendU32(body, v);
    return body;
}

inline QByteArray doubles(std::initializer_list<double> values)
{
    QByteArray body;
    for (double v : values)
        FrameBuilder::appendDouble(body, v);
    return body;
}

inline QByteArray floats(std::initializer_list<float> values)
{
    QByteArray body;
    for (float v : values)
        FrameBuilder::appendFloat(body, v);
    return body;
}

// A fresh decoder of `id` from the registry; the test owns it.
inline std::unique_ptr<QObject> decoder(quint16 id)
{
    return std::unique_ptr<QObject>(CParserFactory::createParser(id));
}

inline bool parseWith(QObject* decoder, const QByteArray& frame)
{
    auto* parser = qobject_cast<IAbstractLogParser*>(decoder);
    return parser && parser->parse(frame);
}

} // namespace DecoderFrames
