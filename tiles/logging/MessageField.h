#pragma once

#include <QByteArray>
#include <QVariant>

enum eMessageFieldKind {
    eMessageFieldText = 0,     // the bytes as UTF-8 text (QString)
    eMessageFieldNumber = 1    // the bytes as a number (quint64 or qint64)
};

// One field of a received message: `length` bytes from `offset`, reversed first
// when `reversed` is set (little-endian numbers are read that way). A number
// is read as a 32-bit value: unsigned gives a quint64, otherwise a qint64, and
// a value that does not fit 32 bits (above 0xFFFFFFFF unsigned, 0x80000000 or
// more signed) gives 0. Invalid when the message holds fewer than `length`
// bytes from `offset`, and for any other kind.
QVariant extractMessageField(const QByteArray& message, int offset, int length, int kind,
                             bool isUnsigned, bool reversed);
