#pragma once

// The two operations of a decoder factory whose decoder class declares its
// message id as `kMessageId`. Used inside each factory class, which keeps its
// own Q_OBJECT declaration and registering constructor.
#define TARVIK_DECODER_FACTORY_BODY(Decoder)                                \
    QObject* create() override { return new Decoder(); }                    \
    quint16 messageId() override { return Decoder::kMessageId; }
