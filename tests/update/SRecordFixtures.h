#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// S-record lines and files for the update tests.
namespace SRecordFixtures {

// One record of `kind` ('0', '3', '5', '7') with its count and checksum.
inline QByteArray record(char kind, quint32 address, const QByteArray& data = {})
{
    const int addressBytes = (kind == '3' || kind == '7') ? 4 : 2;
    QByteArray bytes;
    bytes.append(char(addressBytes + data.size() + 1));
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.append(char((address >> (8 * i)) & 0xFF));
    bytes += data;
    unsigned sum = 0;
    for (char byte : bytes)
        sum += quint8(byte);
    bytes.append(char(~sum & 0xFF));
    return QByteArray("S") + kind + bytes.toHex().toUpper();
}

inline QByteArray s3(quint32 address, const QByteArray& data) { return record('3', address, data); }
inline QByteArray s7(quint32 start = 0) { return record('7', start); }

// Data bytes that differ from record to record.
inline QByteArray pattern(int size, int seed)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((seed * 31 + i * 7) & 0xFF);
    return data;
}

inline QByteArray header(const QByteArray& platform = "ZNR7", const QByteArray& version = "OM7MR0810RN0000",
                         const QByteArray& type = "APP")
{
    return "S0~P~" + platform + "\r\nS0~V~" + version + "\r\nS0~T~" + type + "\r\n";
}

// A file of `records` consecutive S3 records of `recordBytes` each from `start`.
inline QByteArray firmware(int records, int recordBytes = 250, quint32 start = 0x1000,
                           const QByteArray& head = header())
{
    QByteArray text = head;
    for (int i = 0; i < records; ++i)
        text += s3(start + quint32(i * recordBytes), pattern(recordBytes, i)) + "\r\n";
    text += s7() + "\r\n";
    return text;
}

// The data bytes of firmware() in address order.
inline QByteArray firmwareImage(int records, int recordBytes = 250)
{
    QByteArray image;
    for (int i = 0; i < records; ++i)
        image += pattern(recordBytes, i);
    return image;
}

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

} // namespace SRecordFixtures
