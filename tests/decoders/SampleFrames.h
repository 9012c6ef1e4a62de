/*
 * Builds a list of complete binary messages, each paired with its id, from hand-made bodies that
 * are largely zero bytes. What matters in such a body is its length and its count words; the field
 * values seldom do. all() assembles the list, counted() and versionComponent() supply bodies made
 * of a count and records, and FrameBuilder wraps the bodies in a header and CRC.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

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

// A 32-bit count followed by that many copies of record. A count of 1 with a 40-byte record gives
// 44 bytes; a count of 0 gives the 4 count bytes alone.
inline QByteArray counted(quint32 count, const QByteArray& record)
{
    QByteArray body;
    FrameBuilder::appendU32(body, count);
    for (quint32 i = 0; i < count; ++i)
        body.append(record);
    return body;
}

// One component record: a 32-bit type, five 16-byte texts and two 12-byte texts, 4 + 80 + 24 = 108
// bytes. The order of the appends is the layout, so a field moved here shifts the ones after it.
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

// Each id appears once. The seed writer names its files by id, so a second sample of the same id
// would overwrite the first one's file.
inline QList<Sample> all()
{
    using namespace FrameBuilder;
    // The id lists below cast their numbers to quint16 because a braced Sample does not accept an
    // int variable as its id: that would be a narrowing conversion.
    QList<Sample> samples;
    const QByteArray zeros8(8, '\0');

    // Responses of the control and soft-load commands.
    for (quint16 id : {quint16(1), quint16(18), quint16(19), quint16(36), quint16(475), quint16(476),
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
        // The body of 128 is itself a whole message: a 28-byte header, 12 body bytes and a 4-byte
        // CRC. The chop drops that inner CRC, leaving 40 bytes, and the outer binary() adds its
        // own.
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

    // Configuration commands: a command echo of each one's parameter size.
    const QList<QPair<quint16, int>> echoes = {
        {3, 16},    {44, 28},   {173, 16},  {379, 4},   {383, 48},  {493, 12},  {494, 12},
        {567, 4},   {642, 48},  {652, 16},  {676, 24},  {763, 4},   {863, 12},  {910, 4},
        {951, 8},   {1000, 4},  {1001, 20}, {1071, 4},  {1205, 48}, {1214, 4},  {1246, 28},
        {1247, 8},  {1260, 8},  {1296, 8},  {1383, 4},  {1427, 4},  {1428, 8},  {1449, 8},
        {1450, 4},  {1544, 44}, {1560, 4},  {1566, 8},  {1660, 4},  {1707, 4},  {1733, 24},
        {1761, 12}, {1920, 32}, {1921, 32}, {1949, 8},  {1967, 24}, {2039, 8}};
    // Only the length differs between these samples: {383, 48} becomes a body of 48 zero bytes,
    // room for six doubles.
    for (const auto& echo : echoes)
        samples.append({echo.first, binary(echo.first, QByteArray(echo.second, '\0'))});
    {
        QByteArray icom;
        appendU32(icom, 23);
        appendU32(icom, 2);
        appendText(icom, "10.0.0.1:3000", 16);
        appendU32(icom, 0);
        samples.append({1248, binary(1248, icom)});
    }
    // Response-only commands.
    for (quint16 id : {quint16(1944), quint16(1999), quint16(2000)})
        samples.append({id, response(id, 1)});

    // Logs of fixed size.
    const QList<QPair<quint16, int>> fixed = {
        {172, 48}, {757, 25}, {971, 44}, {1335, 48}, {1465, 126}, {1719, 40}, {1729, 20}};
    for (const auto& log : fixed)
        samples.append({log.first, binary(log.first, QByteArray(log.second, '\0'))});
    {
        // 8 leading bytes, a count of 1, then a 4-byte key and a 4-byte value: 20 bytes, the least
        // that one entry may take (8n + 12).
        QByteArray table(8, '\0');
        appendU32(table, 1);
        appendText(table, "KEY", 4);
        appendText(table, "VAL", 4);
        samples.append({1046, binary(1046, table)});
    }
    samples.append({1148, binary(1148, QByteArray(4, '\0') + counted(1, QByteArray(4, '\0')))});
    samples.append({1718, binary(1718, counted(1, QByteArray(32, '\0')))});
    {
        QByteArray psd;
        appendU32(psd, 0);
        appendFloat(psd, 1575.0f);
        appendFloat(psd, 500000.0f);
        appendU32(psd, 2);
        appendU16(psd, 51200);
        appendU16(psd, 51456);
        samples.append({1968, binary(1968, psd)});
    }
    samples.append({1991, binary(1991, counted(1, QByteArray(32, '\0')))});
    {
        QByteArray bank;
        appendU32(bank, 1);
        appendU32(bank, 0);
        appendU32(bank, 1);
        bank.append(QByteArray(28, '\0'));
        samples.append({2023, binary(2023, bank)});
    }
    samples.append({2065, binary(2065, counted(1, QByteArray(36, '\0')))});
    return samples;
}

} // namespace SampleFrames
