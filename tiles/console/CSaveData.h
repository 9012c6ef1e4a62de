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
    // Written only while the file is open.
    void onUpdateData(const QByteArray& data);

private:
    QFile m_file;
};
