/*
 * Keeps the frames a parser emits as comparable values, so a test can check a whole parse against
 * an expected list.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "MessageType.h"

class CGPSParser;

// Records every frame a framing parser emits.
class CFrameCollector : public QObject
{
    Q_OBJECT

public:
    struct Frame
    {
        MessageType type;
        // Stays -1 for text frames, which are identified by name.
        int id = -1;          // binary frames
        QString name;         // text frames
        QByteArray bytes;
        // Needed to compare frames, or lists of them, with QCOMPARE.
        bool operator==(const Frame& o) const
        {
            return type == o.type && id == o.id && name == o.name && bytes == o.bytes;
        }
    };

    // The parser becomes the QObject parent and deletes the collector with itself.
    explicit CFrameCollector(CGPSParser* parser);

    QList<Frame> frames;

private slots:
    void onBinary(const QByteArray& packet, int messageId, MessageType type);
    void onText(const QByteArray& packet, QString messageName, MessageType type);
};

char* toString(const CFrameCollector::Frame& frame);
