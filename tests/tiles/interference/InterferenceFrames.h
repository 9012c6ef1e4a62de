#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include "CFrameBuilder.h"

// Frames of the interference logs, as a receiver with an interference
// toolkit sends them.
namespace InterferenceFrames {

using namespace FrameBuilder;

// The port address in the headers of the frames below; a routed log carries
// the address of the port the connection asked on.
inline quint8& framePortAddress()
{
    static quint8 address = 0xC0;
    return address;
}

inline QByteArray log(quint16 id, const QByteArray& body)
{
    BinaryHeader header;
    header.messageId = id;
    header.portAddress = framePortAddress();
    return FrameBuilder::binary(header, body);
}

inline QByteArray versionFrame(const QByteArray& model, const QByteArray& serial = "SN1234")
{
    QByteArray body;
    appendU32(body, 1);
    appendU32(body, 1);
    appendText(body, model, 16);
    appendText(body, serial, 16);
    appendText(body, "ZNR6KA-1.00", 16);
    appendText(body, "7.08.10", 16);
    appendText(body, "7.01.00", 16);
    appendText(body, "2026/Jan/01", 12);
    appendText(body, "12:00:00", 12);
    return log(37, body);
}

// One channel set of the given signal types.
inline QByteArray chanConfigFrame(const QList<int>& signalTypes)
{
    QByteArray body;
    appendI32(body, 1);   // set in use
    appendU32(body, 1);   // sets
    appendU32(body, quint32(signalTypes.size()));
    for (int type : signalTypes) {
        appendI32(body, 4);
        appendI32(body, type);
    }
    return log(1148, body);
}

struct TableEntry
{
    int frequency;
    quint32 digitalPath;
    int bandPassSwitch = 0;
    float cutOff = 0.0f;
    // Programmable filters: switch, id, mode, first, second, third.
    QList<QList<float>> filters = {};
};

inline QByteArray filtTableFrame(const QList<TableEntry>& entries)
{
    QByteArray body;
    appendU32(body, quint32(entries.size()));
    for (const TableEntry& e : entries) {
        appendI32(body, e.frequency);
        appendU32(body, e.digitalPath);
        appendU32(body, 0);
        appendU32(body, 0);
        appendI32(body, e.bandPassSwitch);
        appendFloat(body, e.cutOff);
        appendFloat(body, 0.0f);
        appendU32(body, quint32(e.filters.size()));
        for (const QList<float>& f : e.filters) {
            appendI32(body, qint32(f.value(0)));
            appendI32(body, qint32(f.value(1)));
            appendI32(body, qint32(f.value(2)));
            appendFloat(body, f.value(3));
            appendFloat(body, f.value(4));
            appendFloat(body, f.value(5));
        }
    }
    return log(1991, body);
}

// Detections: (band code, type, frequency MHz) in message order.
inline QByteArray detectStatusFrame(const QList<QPair<QPair<int, int>, float>>& detections)
{
    QByteArray body;
    appendU32(body, quint32(detections.size()));
    for (const auto& d : detections) {
        appendU32(body, quint32(d.first.first));
        appendU32(body, quint32(d.first.second));
        appendFloat(body, d.second);
        for (int i = 0; i < 6; ++i)
            appendU32(body, 0);
    }
    return log(2065, body);
}

inline QByteArray spectralAnalysisFrame(int source, int frequency, int period, int fft, int time, int subCarrier)
{
    QByteArray body;
    for (int v : {source, frequency, period, fft, time, subCarrier})
        appendI32(body, v);
    return log(1967, body);
}

// A spectrum of `count` bins from `start` MHz, spaced `stepHz`, every bin at
// the given sample (dB = sample / 256 - 200).
inline QByteArray psdFrame(int frequency, int source, int fft, float start, float stepHz, int count,
                           quint16 sample = 256 * 120)
{
    QByteArray body;
    appendU32(body, quint32(frequency) | (quint32(source) << 5) | (quint32(fft) << 8));
    appendFloat(body, start);
    appendFloat(body, stepHz);
    appendU32(body, quint32(count));
    for (int i = 0; i < count; ++i)
        appendU16(body, quint16(sample + (i % 7) * 256));
    return log(1968, body);
}

inline QByteArray responseFrame(quint16 id, quint32 code)
{
    return response(id, code);
}

} // namespace InterferenceFrames
