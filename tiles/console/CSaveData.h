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
    ~CSaveData() override { close(); }

    // Opens `path` for reading and writing, emptied; false when it does not
    // open. A file another recording of the program writes, or a playback
    // reads, is never opened: emptying it would lose that data.
    bool open(const QString& path);
    // Whether the program records into the file `path` or plays it back.
    static bool isInUse(const QString& path);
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
    QString m_claimedPath;   // as the program's recordings know the open file
    qint64 m_written = 0; // bytes of whole messages in the file
};
