#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

// S-record lines and files for the update tests.
namespace SRecordFixtures {

// One record of `kind` ('0', '3', '5', '6', '7') with its count and checksum.
inline QByteArray record(char kind, quint32 address, const QByteArray& data = {})
{
    const int addressBytes = (kind == '3' || kind == '7') ? 4 : kind == '6' ? 3 : 2;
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

// Random bytes, the same for the same seed.
inline QByteArray randomImage(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(generator.bounded(256));
    return image;
}

// A file laid out as srec_cat writes one from a binary image: `head` (the
// header entries the receivers need), its own S0, S3 records of
// `recordBytes`, the count record (S5, S6 above 65,535 records), then S7.
inline QByteArray srecCatFile(const QByteArray& image, quint32 start, const QByteArray& head = header(),
                              int recordBytes = 32)
{
    QByteArray text = head + record('0', 0, "http://srecord.sourceforge.net/") + "\n";
    text.reserve(text.size() + image.size() * 2 + image.size() / recordBytes * 16 + 64);
    int records = 0;
    for (int offset = 0; offset < image.size(); offset += recordBytes, ++records)
        text += s3(start + quint32(offset), image.mid(offset, recordBytes)) + "\n";
    text += record(records > 0xFFFF ? '6' : '5', quint32(records)) + "\n";
    text += s7(start) + "\n";
    return text;
}

// `content` without its line `number` (counted from 1).
inline QByteArray withoutLine(const QByteArray& content, int number)
{
    int begin = 0;
    for (int line = 1; line < number; ++line)
        begin = content.indexOf('\n', begin) + 1;
    const int end = content.indexOf('\n', begin) + 1;
    return content.left(begin) + content.mid(end);
}

// Where line `number` (counted from 1) of `content` begins.
inline int lineOffset(const QByteArray& content, int number)
{
    int begin = 0;
    for (int line = 1; line < number; ++line)
        begin = content.indexOf('\n', begin) + 1;
    return begin;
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
