#include "CSRecordFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

enum Phase { eHeader, eData, eCount, eTerminated };

// The value of each character as a hexadecimal digit; -1 for any other.
struct HexTable
{
    qint8 value[256];
    HexTable()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int c = '0'; c <= '9'; ++c)
            value[c] = qint8(c - '0');
        for (int c = 'A'; c <= 'F'; ++c)
            value[c] = qint8(c - 'A' + 10);
        for (int c = 'a'; c <= 'f'; ++c)
            value[c] = qint8(c - 'a' + 10);
    }
};
const HexTable kHex;

// The count byte and the 255 bytes it can count.
constexpr int kMaxRecordBytes = 256;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

QString tr(const char* text)
{
    return QCoreApplication::translate("CSRecordFile", text);
}

// Address field length in bytes of the record kinds the files use.
int addressLength(char kind)
{
    switch (kind) {
    case '0':
    case '5':
        return 2;
    case '3':
    case '7':
        return 4;
    default:
        return -1;
    }
}

} // namespace

QStringList CSRecordFile::blockData(int index) const
{
    QStringList texts;
    if (index < 0 || index >= m_blocks.size())
        return texts;
    for (const QPair<int, int>& field : m_blocks.at(index).fields)
        texts.append(QString::fromLatin1(m_content.constData() + field.first, field.second));
    return texts;
}

void CSRecordFile::clear()
{
    m_content.clear();
    m_valid = false;
    m_errorText.clear();
    m_header.clear();
    m_blocks.clear();
    m_termination.clear();
    m_totalDataBytes = 0;
    m_lineCount = 0;
}

bool CSRecordFile::fail(const QString& text)
{
    clear();
    m_errorText = text;
    return false;
}

bool CSRecordFile::read(const QString& path)
{
    clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return fail(tr("The file does not exist"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("The file cannot be opened"));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(tr("The file cannot be read"));
    return parse(content);
}

bool CSRecordFile::parse(const QByteArray& content)
{
    clear();
    const char* const text = content.constData();
    const int size = content.size();
    Phase phase = eHeader;
    int lineNumber = 0;
    int firstBlankLine = 0;
    quint64 nextAddress = 0;
    CSRecordBlock block;
    QList<CSRecordBlock> blocks;
    QMap<int, QString> header;
    QStringList termination;
    quint64 totalBytes = 0;
    quint8 buffer[kMaxRecordBytes];

    auto lineError = [&](const char* message) {
        return fail(tr("Line %1: %2").arg(lineNumber).arg(tr(message)));
    };

    int position = 0;
    while (position < size) {
        int end = position;
        while (end < size && text[end] != '\n')
            ++end;
        ++lineNumber;
        int first = position;
        int last = end;
        position = end + 1;
        while (first < last && isBlank(text[first]))
            ++first;
        while (last > first && isBlank(text[last - 1]))
            --last;
        const int length = last - first;
        if (length == 0) {
            if (!firstBlankLine)
                firstBlankLine = lineNumber;
            continue;
        }
        if (firstBlankLine)
            return fail(tr("Line %1: blank line inside the file").arg(firstBlankLine));
        const char* line = text + first;
        if (line[0] != 'S' || length < 2)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "not an S-record"));
        const char kind = line[1];
        const int addressBytes = addressLength(kind);
        if (addressBytes < 0) {
            return fail(tr("Line %1: unexpected record type %2")
                            .arg(lineNumber).arg(QString::fromLatin1(line, 2)));
        }

        // The header entries of these files are text: "S0~<key>~<value>".
        if (kind == '0' && memchr(line, '~', size_t(length))) {
            if (phase != eHeader)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "header record after the data"));
            const QStringList parts = QString::fromLatin1(line, length).split(QLatin1Char('~'));
            if (parts.size() == 3) {
                if (parts.at(1) == QLatin1String("P"))
                    header.insert(kPlatformSetup, parts.at(2));
                else if (parts.at(1) == QLatin1String("V"))
                    header.insert(kVersionSetup, parts.at(2));
                else if (parts.at(1) == QLatin1String("T"))
                    header.insert(kDataTypeSetup, parts.at(2));
            }
            continue;
        }

        const int digits = length - 2;
        if (digits % 2) {
            for (int i = 2; i < length; ++i) {
                if (kHex.value[quint8(line[i])] < 0)
                    return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "character that is not hexadecimal"));
            }
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "odd number of hexadecimal digits"));
        }
        const int byteTotal = digits / 2;
        // A count byte covers at most 255 bytes after it.
        const int decoded = qMin(byteTotal, kMaxRecordBytes);
        for (int i = 0; i < decoded; ++i) {
            const int high = kHex.value[quint8(line[2 + 2 * i])];
            const int low = kHex.value[quint8(line[3 + 2 * i])];
            if ((high | low) < 0)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "character that is not hexadecimal"));
            buffer[i] = quint8(high * 16 + low);
        }
        if (byteTotal > kMaxRecordBytes)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "byte count does not match the record length"));
        if (byteTotal < 1 + addressBytes + 1)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "record too short"));
        const quint8* raw = buffer;
        if (raw[0] != byteTotal - 1)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "byte count does not match the record length"));
        unsigned sum = 0;
        for (int i = 0; i < byteTotal - 1; ++i)
            sum += raw[i];
        if (quint8(~sum) != raw[byteTotal - 1])
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "checksum error"));

        switch (kind) {
        case '0':
            if (phase != eHeader)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "header record after the data"));
            break;
        case '3': {
            if (phase != eHeader && phase != eData)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "data record after the termination record"));
            phase = eData;
            const quint64 address = (quint64(raw[1]) << 24) | (quint64(raw[2]) << 16)
                                    | (quint64(raw[3]) << 8) | quint64(raw[4]);
            const quint32 count = quint32(byteTotal - 1 - 4 - 1);
            if (address + count > Q_UINT64_C(0x100000000))
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "data beyond the 32-bit address range"));
            if (count == 0)
                break;
            const bool joins = block.byteCount > 0 && address == nextAddress
                               && block.byteCount + count <= kMaxBlockBytes;
            if (!joins) {
                if (block.byteCount > 0)
                    blocks.append(block);
                block = CSRecordBlock();
                block.address = quint32(address);
            }
            block.byteCount += count;
            block.fields.append({int(line + 12 - text), int(count * 2)});
            nextAddress = address + count;
            totalBytes += count;
            break;
        }
        case '5':
            if (phase != eData)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "count record out of place"));
            phase = eCount;
            termination.append(QString::fromLatin1(line, length));
            break;
        case '7':
            if (phase == eHeader)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "termination record before any data"));
            if (phase == eTerminated)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "record after the termination record"));
            phase = eTerminated;
            termination.append(QString::fromLatin1(line, length));
            break;
        default:
            break;
        }
        if (phase == eTerminated && kind != '7')
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "record after the termination record"));
        ++m_lineCount;
    }
    const int lineCount = m_lineCount;
    if (phase != eTerminated) {
        if (totalBytes == 0)
            return fail(tr("The file holds no data records"));
        return fail(tr("The file ends before its S7 termination record"));
    }
    if (totalBytes == 0)
        return fail(tr("The file holds no data records"));
    if (block.byteCount > 0)
        blocks.append(block);

    m_valid = true;
    m_content = content;
    m_header = header;
    m_blocks = blocks;
    m_termination = termination;
    m_totalDataBytes = totalBytes;
    m_lineCount = lineCount;
    return true;
}
