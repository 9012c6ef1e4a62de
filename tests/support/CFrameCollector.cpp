/*
 * Merges the parser's two routeToBrokerage signals, one for binary and one for text frames, into a
 * single list in the order they were emitted.
 */
#include "CFrameCollector.h"

#include <QtTest>

#include "CGPSParser.h"

CFrameCollector::CFrameCollector(CGPSParser* parser) : QObject(parser)
{
    // QOverload picks one of the two signals of the same name. The direct connection records
    // during the emit itself, so no event loop has to run before frames is read.
    connect(parser, QOverload<const QByteArray&, int, MessageType>::of(&CGPSParser::routeToBrokerage),
            this, &CFrameCollector::onBinary, Qt::DirectConnection);
    connect(parser, QOverload<const QByteArray&, QString, MessageType>::of(&CGPSParser::routeToBrokerage),
            this, &CFrameCollector::onText, Qt::DirectConnection);
}

void CFrameCollector::onBinary(const QByteArray& packet, int messageId, MessageType type)
{
    frames.append({type, messageId, QString(), packet});
}

void CFrameCollector::onText(const QByteArray& packet, QString messageName, MessageType type)
{
    frames.append({type, -1, messageName, packet});
}

// Qt Test frees the returned text with delete[], which matches qstrdup. At most 48 bytes are
// shown, as 96 hex digits.
char* toString(const CFrameCollector::Frame& frame)
{
    const QByteArray text = "type " + QByteArray::number(int(frame.type)) + " id "
                            + QByteArray::number(frame.id) + " name '" + frame.name.toLatin1()
                            + "' bytes " + frame.bytes.left(48).toHex();
    return qstrdup(text.constData());
}
