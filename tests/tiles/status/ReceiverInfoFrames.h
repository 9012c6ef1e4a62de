#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "CFrameBuilder.h"
#include "CMessageDatabase.h"

// Receiver logs of the receiver-information handshake, as the receiver sends
// them on the connection's own port.
namespace ReceiverInfoFrames {

inline QByteArray onPort(quint16 messageId, const QByteArray& body, const QString& port = QStringLiteral("COM1_30"))
{
    FrameBuilder::BinaryHeader header;
    header.messageId = messageId;
    header.portAddress = quint8(CMessageDatabase::portValueByName(port));
    return FrameBuilder::binary(header, body);
}

struct Component
{
    quint32 type;
    QByteArray model;
    QByteArray serial;
    QByteArray hardware;
    QByteArray software = "7.08.10";
    QByteArray boot = "7.01.00";
};

inline QByteArray componentRecord(const Component& component)
{
    using namespace FrameBuilder;
    QByteArray record;
    appendU32(record, component.type);
    appendText(record, component.model, 16);
    appendText(record, component.serial, 16);
    appendText(record, component.hardware, 16);
    appendText(record, component.software, 16);
    appendText(record, component.boot, 16);
    appendText(record, "2026/Jan/01", 12);
    appendText(record, "12:00:00", 12);
    return record;
}

inline QByteArray version(const QList<Component>& components)
{
    QByteArray body;
    FrameBuilder::appendU32(body, quint32(components.size()));
    for (const Component& component : components)
        body += componentRecord(component);
    return onPort(37, body);
}

// A dual-card receiver (receiver card and second card).
inline QByteArray dualCardVersion()
{
    return version({{1, "FAJWPRCXNW2xxAH", "BFN12345678", "ZNR6KAD-1"}, {13, "GGGY", "BFN87654321", "ZNR6"}});
}

// Hardware configuration table with the given key and value texts.
inline QByteArray hwConfigTable(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray body(8, '\0');
    FrameBuilder::appendU32(body, quint32(entries.size()));
    for (const auto& entry : entries) {
        FrameBuilder::appendText(body, entry.first, (entry.first.size() / 4 + 1) * 4);
        FrameBuilder::appendText(body, entry.second, (entry.second.size() / 4 + 1) * 4);
    }
    return onPort(1046, body);
}

// LOGLIST with `count` entries on each of the given port codes.
inline QByteArray logList(const QList<QPair<quint32, int>>& portCounts)
{
    QByteArray entries;
    quint32 total = 0;
    for (const auto& port : portCounts) {
        for (int i = 0; i < port.second; ++i) {
            FrameBuilder::appendU32(entries, port.first);
            FrameBuilder::appendU32(entries, 42);   // message id and type
            FrameBuilder::appendU32(entries, 2);    // trigger
            entries += QByteArray(20, '\0');        // period, offset, hold
            ++total;
        }
    }
    QByteArray body;
    FrameBuilder::appendU32(body, total);
    return onPort(5, body + entries);
}

} // namespace ReceiverInfoFrames
