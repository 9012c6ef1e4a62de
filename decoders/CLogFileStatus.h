#pragma once

#include <QByteArray>
#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// LOGFILESTATUS (1146): the receiver's internal logging medium. The body is
// kept as received; the file state (its first word) and the free space are read.
class CLogFileStatus : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1146;
    static constexpr int kBodyLength = 148;

    explicit CLogFileStatus(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    // Kilobytes; 0 after a rejected message until the next good one.
    quint32 getFreeSpace() const;
    // The receiver's log-file state, the body's first word (0 while its file
    // is open); -1 before a good message and after a rejected one.
    qint64 getFileState() const;

private:
    bool m_valid = false;
    QByteArray m_body = QByteArray(kBodyLength, '\0');
};

class CLogFileStatusFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CLogFileStatusFactory() { registerFactory(this); }
    QObject* create() override { return new CLogFileStatus(); }
    quint16 messageId() override { return CLogFileStatus::kMessageId; }
};
