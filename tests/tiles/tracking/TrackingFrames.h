/*
 * Builds the binary frames that the channel tracking tests feed to a brokerage. channelsOf() makes
 * channels with plausible defaults that a test may alter, trackstat() packs them with
 * channelStatus() supplying the bit field, and FrameBuilder puts the header on. The order of the
 * append calls is the layout of the message, so it must not change.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include "CFrameBuilder.h"

// TRACKSTAT and BESTPOS frames for the channel tracking tests.
namespace TrackingFrames {

struct Channel
{
    quint16 prn = 1;
    int state = 4;          // tracking state (4: phase lock)
    int channel = 0;        // status bits 5-9
    int system = 0;         // status bits 16-18
    int signal = 0;         // status bits 21-25
    double pseudorange = 2.2e7;
    float doppler = -1200.0f;
    float cno = 45.0f;
    float lockTime = 100.0f;
    float residual = 0.5f;
    quint32 reject = 0;
};

// The values are shifted without masks, so a channel above 31 would spill into bit 10. State 4,
// channel 1 and system 3 give 4 + 32 + 196608 = 196644.
inline quint32 channelStatus(const Channel& c)
{
    return quint32(c.state) | (quint32(c.channel) << 5) | (quint32(c.system) << 16) | (quint32(c.signal) << 21);
}

inline QByteArray trackstat(const QList<Channel>& channels, quint8 portAddress = 0xC0)
{
    using namespace FrameBuilder;
    QByteArray body;
    appendU32(body, 0);
    appendU32(body, 16);
    appendFloat(body, 5.0f);
    appendU32(body, quint32(channels.size()));
    for (const Channel& c : channels) {
        appendU16(body, c.prn);
        appendU16(body, 0);
        appendU32(body, channelStatus(c));
        appendDouble(body, c.pseudorange);
        appendFloat(body, c.doppler);
        appendFloat(body, c.cno);
        appendFloat(body, c.lockTime);
        appendFloat(body, c.residual);
        appendU32(body, c.reject);
        appendFloat(body, 1.0f);
    }
    BinaryHeader header;
    header.messageId = 83;
    header.portAddress = portAddress;
    header.week = 2300;
    header.milliseconds = 5000;
    return binary(header, body);
}

inline QByteArray bestpos(quint32 positionType, quint8 portAddress = 0xC0)
{
    using namespace FrameBuilder;
    QByteArray body;
    appendU32(body, 0);             // solution status
    appendU32(body, positionType);
    // Fills the body with zeros to 72 bytes: 8 are written above, so 64 follow.
    body.append(QByteArray(72 - body.size(), '\0'));
    BinaryHeader header;
    header.messageId = 42;
    header.portAddress = portAddress;
    header.week = 2300;
    header.milliseconds = 5000;
    return binary(header, body);
}

// `count` channels of one system with `signals` records each, channel numbers from `firstChannel`.
inline QList<Channel> channelsOf(int system, int count, int signalCount = 1, int firstChannel = 0)
{
    QList<Channel> channels;
    for (int i = 0; i < count; ++i) {
        for (int s = 0; s < signalCount; ++s) {
            Channel c;
            c.prn = quint16(i + 1);
            c.system = system;
            // The status has five bits for the channel, so numbers wrap: from firstChannel 24, the
            // ninth satellite gets 0 again.
            c.channel = (firstChannel + i) % 32;
            c.signal = s == 0 ? 0 : 9;   // GPS L1 C/A, then L2 P(Y)
            channels << c;
        }
    }
    return channels;
}

} // namespace TrackingFrames
