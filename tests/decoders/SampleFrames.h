#pragma once

#include <QByteArray>
#include <QList>

#include "CFrameBuilder.h"

// One valid frame of every message id whose decoder this library registers,
// accepted by a fresh decoder of that id. Used by the registry tests and as
// the seed corpus of the decoder fuzz target.
namespace SampleFrames {

struct Sample
{
    quint16 messageId;
    QByteArray frame;
};

inline QByteArray counted(quint32 count, const QByteArray& record)
{
    QByteArray body;
    FrameBuilder::appendU32(body, count);
    for (quint32 i = 0; i < count; ++i)
        body.append(record);
    return body;
}

inline QByteArray versionComponent(quint32 type, const QByteArray& model, const QByteArray& serial,
                                   const QByteArray& hardware)
{
    using namespace FrameBuilder;
    QByteArray record;
    appendU32(record, type);
    appendText(record, model, 16);
    appendText(record, serial, 16);
    appendText(record, hardware, 16);
    appendText(record, "7.08.10", 16);
    appendText(record, "7.01.00", 16);
    appendText(record, "2026/Jan/01", 12);
    appendText(record, "12:00:00", 12);
    return record;
}

inline QList<Sample> all()
{
    using namespace FrameBuilder;
    QList<Sample> samples;
    const QByteArray zeros8(8, '\0');

    // Responses of the control and soft-load commands.
    for (quint16 id : {quint16(1), quint16(18), quint16(19), quint16(36), quint16(476),
                       quint16(477), quint16(1218), quint16(1219), quint16(1735)})
        samples.append({id, response(id, 1)});

    samples.append({5, binary(5, counted(1, QByteArray(32, '\0')))});
    samples.append({37, binary(37, counted(1, versionComponent(1, "FFNRNNCBES1", "BFN12345678",
                                                               "ZNR7KBA-1.00")))});
    samples.append({42, binary(42, QByteArray(72, '\0'))});
    samples.append({72, binary(72, counted(1, QByteArray(40, '\0')))});
    samples.append({83, binary(83, QByteArray(12, '\0') + counted(1, QByteArray(40, '\0')))});
    samples.append({101, binary(101, QByteArray(44, '\0'))});
    {
        QByteArray rx = binary(1735, QByteArray(12, '\0'));
        rx.chop(4);
        samples.append({128, binary(128, rx)});
    }
    samples.append({174, binary(174, QByteArray(24, '\0') + counted(1, QByteArray(4, '\0')))});
    samples.append({963, binary(963, counted(1, QByteArray(8, '\0')))});
    samples.append({1043, binary(1043, QByteArray(12, '\0') + counted(1, QByteArray(40, '\0')))});
    samples.append({1146, binary(1146, QByteArray(148, '\0'))});
    samples.append({1194, binary(1194, counted(1, QByteArray(16, '\0')))});
    samples.append({1201, binary(1201, counted(1, QByteArray(60, '\0')))});
    samples.append({1235, binary(1235, QByteArray(4, '\0'))});
    samples.append({1329, binary(1329, counted(1, zeros8))});
    samples.append({1459, binary(1459, QByteArray(54, '\0'))});
    return samples;
}

} // namespace SampleFrames
