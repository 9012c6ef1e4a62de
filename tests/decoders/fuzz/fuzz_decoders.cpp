// Arbitrary bytes through the framer; every binary frame it emits goes to the
// decoder registered for its id, and an accepted RXCONFIG's embedded message
// to the decoder of the embedded id, as the configuration agents do. The input
// is also handed to its id's decoder unframed, so that mutated frames whose
// CRC no longer matches still reach the decoders. Any crash, sanitizer report
// or hang is a failure.
#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "CGPSParser.h"
#include "CParserFactory.h"
#include "IAbstractLogParser.h"

namespace {

constexpr quint16 kRxConfigId = 128;
constexpr int kHeaderLength = 28;
constexpr int kMessageIdOffset = 4;

class Decoders
{
public:
    IAbstractLogParser* forId(quint16 id)
    {
        auto it = m_decoders.find(id);
        if (it == m_decoders.end())
            it = m_decoders.emplace(id, std::unique_ptr<QObject>(CParserFactory::createParser(id))).first;
        return it->second ? qobject_cast<IAbstractLogParser*>(it->second.get()) : nullptr;
    }

    void decode(const QByteArray& message)
    {
        if (message.size() < kMessageIdOffset + 2)
            return;
        const quint16 id = quint16(quint8(message[kMessageIdOffset]))
                         | quint16(quint8(message[kMessageIdOffset + 1]) << 8);
        IAbstractLogParser* parser = forId(id);
        if (!parser || !parser->parse(message))
            return;
        if (id == kRxConfigId && message.size() > kHeaderLength)
            decodeEmbedded(message.mid(kHeaderLength));
    }

private:
    void decodeEmbedded(const QByteArray& inner)
    {
        if (inner.size() < kMessageIdOffset + 2)
            return;
        const quint16 id = quint16(quint8(inner[kMessageIdOffset]))
                         | quint16(quint8(inner[kMessageIdOffset + 1]) << 8);
        if (id == kRxConfigId)
            return;
        if (IAbstractLogParser* parser = forId(id))
            parser->parse(inner);
    }

    std::unordered_map<quint16, std::unique_ptr<QObject>> m_decoders;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that any read past the input is caught.
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    Decoders decoders;
    decoders.decode(input);

    CGPSParser framer;
    QObject::connect(&framer, qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage),
                     [&decoders](const QByteArray& packet, int, MessageType type) {
                         if (type == eBinaryMessage)
                             decoders.decode(QByteArray(packet.constData(), packet.size()));
                     });
    // Two chunks, so that frames split across reads are exercised too.
    const int half = input.size() / 2;
    framer.receivePacket(input.left(half));
    framer.receivePacket(input.mid(half));
    return 0;
}
