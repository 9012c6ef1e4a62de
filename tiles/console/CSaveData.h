#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>

// The capture file of all incoming data: every saved message is written as it
// arrived, back to back, the layout of a recorded data file. GUI thread only.
class CSaveData : public QObject
{
    Q_OBJECT

public:
    explicit CSaveData(QObject* parent = nullptr) : QObject(parent) {}

    // Opens `path` for reading and writing, emptied; false when it does not open.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString fileName() const { return m_file.fileName(); }

public slots:
    // Written and flushed only while the file is open. A write that fails
    // closes the file, cut back to the messages written whole.
    void onUpdateData(const QByteArray& data);

signals:
    // A write failed (a full disk, a removed drive): the capture has ended.
    void writeFailed(QString reason);

private:
    QFile m_file;
    qint64 m_written = 0; // bytes of whole messages in the file
};
