/*
 * Reads an S-record file and turns it into address blocks ready to be sent. read() loads the text
 * in pieces and hands it to parse(), which walks it line by line, decodes and checks each record,
 * and joins neighbouring data records into blocks. A block stores only positions in the text,
 * which blockData() turns into strings later, so the text has to live as long as the blocks. Any
 * failed check goes through fail(), which empties the object and leaves only the reason.
 */
#include "CSRecordFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <map>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The phases follow the order of the records in a file; eCount is skipped when there is no S5 or
// S6 record.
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
// Index it with a quint8: a plain char may be signed, and a byte above 127 would then give a
// negative index.
const HexTable kHex;

// Of the progress of a read, the part for reading (the rest is the check).
constexpr int kReadShare = 30;
// The check reports its progress (and heeds a cancel) once per this many bytes.
constexpr int kReportBytes = 1024 * 1024;

// The count byte and the 255 bytes it can count.
constexpr int kMaxRecordBytes = 256;
// The longest line an S-record can be: its kind and every byte in hexadecimal.
constexpr int kMaxRecordCharacters = 2 + 2 * kMaxRecordBytes;

// A run of data records that continue each other's addresses, kept to find
// data that overlaps earlier data: [start, end) and where its first record is.
struct DataRun
{
    // The start of the run is its key in the map; this is the address just after its last byte.
    quint64 end = 0;
    int firstLine = 0;
    int firstOffset = 0;
};

bool isBlank(char c)
{
    // The carriage return counts as blank, so lines that end in CR LF are trimmed to the bare
    // record.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

QString tr(const char* text)
{
    return QCoreApplication::translate("CSRecordFile", text);
}

// Address field length in bytes of the record kinds the files use.
int addressLength(char kind)
{
    // In S5 and S6 records this field holds the number of data records instead of an address.
    switch (kind) {
    case '0':
    case '5':
        return 2;
    case '6':
        return 3;
    case '3':
    case '7':
        return 4;
    default:
        return -1;
    }
}

// The line of the first data record, from the one at `offset` (line
// `lineNumber`) on, whose bytes meet [start, end). The records there have been
// checked already.
int overlappedLine(const QByteArray& content, int offset, int lineNumber, quint64 start, quint64 end)
{
    // A run remembers only its first record, so the exact line is searched for again from there.
    // This second pass over the text happens once at most, because the file is refused right after
    // it.
    const char* text = content.constData();
    const int size = content.size();
    int position = offset;
    while (position < size) {
        int lineEnd = position;
        while (lineEnd < size && text[lineEnd] != '\n')
            ++lineEnd;
        int first = position;
        while (first < lineEnd && isBlank(text[first]))
            ++first;
        // Twelve characters are the kind, two count digits and eight address digits; the data
        // begins after them.
        if (lineEnd - first >= 12 && text[first] == 'S' && text[first + 1] == '3') {
            bool ok = false;
            const quint64 address = QByteArray(text + first + 4, 8).toULongLong(&ok, 16);
            const int byteCount = QByteArray(text + first + 2, 2).toInt(nullptr, 16);
            // The count byte covers four address bytes, the data and the checksum, so the data is
            // the count less 5: a count of 15 hexadecimal is 21, which leaves 16 data bytes.
            const quint64 recordEnd = address + quint64(qMax(0, byteCount - 5));
            // Both ranges exclude their end, so records that merely touch do not match.
            if (ok && address < end && start < recordEnd)
                return lineNumber;
        }
        position = lineEnd + 1;
        ++lineNumber;
    }
    return lineNumber;
}

} // namespace

QStringList CSRecordFile::blockData(int index) const
{
    QStringList texts;
    if (index < 0 || index >= m_blocks.size())
        return texts;
    // The positions index m_content; fromLatin1() copies the characters, so the texts stay good
    // after clear().
    for (const QPair<int, int>& field : m_blocks.at(index).fields)
        texts.append(QString::fromLatin1(m_content.constData() + field.first, field.second));
    return texts;
}

void CSRecordFile::clear()
{
    m_content.clear();
    m_path.clear();
    m_fileSize = -1;
    m_fileModified = QDateTime();
    m_valid = false;
    m_errorText.clear();
    m_header.clear();
    m_blocks.clear();
    m_termination.clear();
    m_totalDataBytes = 0;
    m_lineCount = 0;
}

void CSRecordFile::releaseMemory()
{
#ifdef Q_OS_LINUX
    // Only the last holder of the text may drop its pages.
    if (!m_content.isDetached()) {
        clear();
        return;
    }
    const quintptr pageBytes = quintptr(sysconf(_SC_PAGESIZE));
    constexpr quintptr kPieceBytes = 4 * 1024 * 1024;
    // Only whole pages inside the buffer may be dropped, because their content is lost and a
    // partial page can hold other data. The start is therefore rounded up and the end down: with
    // pages of 4096 bytes, a start of 0x1010 becomes 0x2000. This has to happen before clear(),
    // while the buffer still belongs to m_content.
    const quintptr begin = (quintptr(m_content.constData()) + pageBytes - 1) & ~(pageBytes - 1);
    const quintptr end = (quintptr(m_content.constData()) + quintptr(m_content.capacity())) & ~(pageBytes - 1);
    for (quintptr piece = begin; piece < end; piece += kPieceBytes)
        madvise(reinterpret_cast<void*>(piece), size_t(qMin(kPieceBytes, end - piece)), MADV_DONTNEED);
#endif
    clear();
}

bool CSRecordFile::fail(const QString& text)
{
    // Comes first because it empties the error text as well. The constant false lets a check end
    // with "return fail(...)".
    clear();
    m_errorText = text;
    return false;
}

bool CSRecordFile::read(const QString& path, const Progress& progress, const std::atomic_bool* cancelled)
{
    clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return fail(tr("The file does not exist"));
    // Size and time are taken before the file is opened, so a change made during the read shows up
    // in changedOnDisk() afterwards.
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    if (size > kMaxFileBytes) {
        return fail(tr("The file is %1 MB, larger than any firmware or web content a receiver takes (at most %2 MB)")
                        .arg(size / (1024 * 1024)).arg(kMaxFileBytes / (1024 * 1024)));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("The file cannot be opened"));
    // Read in pieces: progress is told and a cancel is heeded between them,
    // and a file that grows while it is read is still bounded.
    constexpr qint64 kPieceBytes = 4 * 1024 * 1024;
    QByteArray content;
    // The cast is exact, since the size was just limited to 256 MB.
    content.reserve(int(size));
    while (!file.atEnd()) {
        if (cancelled && cancelled->load())
            return fail(tr("Reading the file was cancelled"));
        const QByteArray piece = file.read(kPieceBytes);
        if (file.error() != QFileDevice::NoError)
            return fail(tr("The file cannot be read"));
        // Ends the loop if nothing more comes although atEnd() does not yet say so.
        if (piece.isEmpty())
            break;
        if (content.size() + qint64(piece.size()) > kMaxFileBytes) {
            return fail(tr("The file is larger than any firmware or web content a receiver takes (at most %1 MB)")
                            .arg(kMaxFileBytes / (1024 * 1024)));
        }
        content += piece;
        // With 40 of 100 MB read this reports 12. The minimum keeps a file that has grown from
        // passing 30, and the test of the size avoids dividing by zero.
        if (progress && size > 0)
            progress(int(qMin<qint64>(content.size(), size) * kReadShare / size));
    }
    // parse() starts by clearing everything, so path, size and time can be stored only after it. A
    // failed read thus leaves the path empty, and changedOnDisk() then answers true.
    if (!parse(content, progress, cancelled))
        return false;
    m_path = path;
    m_fileSize = size;
    m_fileModified = modified;
    return true;
}

bool CSRecordFile::changedOnDisk() const
{
    if (m_path.isEmpty())
        return true;
    const QFileInfo info(m_path);
    return !info.isFile() || info.size() != m_fileSize || info.lastModified() != m_fileModified;
}

// The results are gathered in local variables and stored in the members only after the last check.
// The exception is m_lineCount, which is counted up directly and reset by fail().
bool CSRecordFile::parse(const QByteArray& content, const Progress& progress, const std::atomic_bool* cancelled)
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
    quint64 dataRecords = 0;
    // Keyed by start address and kept free of overlaps, so only the neighbours of a new record
    // need a look. A file written in ascending order without gaps needs a single run, however many
    // records it has.
    std::map<quint64, DataRun> runs;
    // The run that took the latest data; inserting into a std::map does not invalidate it.
    auto currentRun = runs.end();
    quint8 buffer[kMaxRecordBytes];

    // Captures lineNumber by reference, so the message names the line being checked when it is
    // called.
    auto lineError = [&](const char* message) {
        return fail(tr("Line %1: %2").arg(lineNumber).arg(tr(message)));
    };

    // A text editor that saved the header by hand may have put a UTF-8
    // byte-order mark before the first record: it belongs to no record.
    int position = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int nextReport = 0;
    while (position < size) {
        if (position >= nextReport) {
            if (cancelled && cancelled->load())
                return fail(tr("Reading the file was cancelled"));
            // The check fills the range from 30 to 100: halfway through the text this gives 30 +
            // 35 = 65.
            if (progress)
                progress(kReadShare + int(qint64(position) * (100 - kReadShare) / size));
            nextReport = position + kReportBytes;
        }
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
            // A blank line is only remembered here. It becomes an error when text follows it, so
            // blank lines at the end of the file pass.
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
        // Tested before the unknown kinds, because addressLength() gives -1 for these as well and
        // the user would miss the advice.
        if (kind == '1' || kind == '2' || kind == '8' || kind == '9') {
            // Valid S-records of 16- or 24-bit addresses, which the receiver does not take.
            return fail(tr("Line %1: %2 record: the receiver takes S3 data records (32-bit addresses, ended by "
                           "S7) only; write the file again with S3 records (srec_cat "
                           "does it with -address-length=4)")
                            .arg(lineNumber)
                            .arg(QString::fromLatin1(line, 2)));
        }
        if (addressBytes < 0) {
            return fail(tr("Line %1: unexpected record type %2")
                            .arg(lineNumber).arg(QString::fromLatin1(line, 2)));
        }

        // The header entries of these files are text: "S0~<key>~<value>".
        if (kind == '0' && memchr(line, '~', size_t(length))) {
            if (phase != eHeader)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "header record after the data"));
            // Its value goes to the receiver in one command, which a value of
            // any length would overflow: no longer than any other record.
            if (length > kMaxRecordCharacters) {
                return fail(tr("Line %1: header record of %2 characters; a record has at most %3")
                                .arg(lineNumber).arg(length).arg(kMaxRecordCharacters));
            }
            const QStringList parts = QString::fromLatin1(line, length).split(QLatin1Char('~'));
            // "S0~V~1.2" splits into three parts and sets the version to "1.2". An entry with
            // another key, or with a further '~' in its value, is passed over without an error; a
            // repeated key keeps the last value.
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
        // A stray character is the likelier cause to name, so the digits are searched for one
        // before the odd number is reported.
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
            // -1 has all its bits set, so the combined value is negative as soon as one of the two
            // digits is invalid.
            if ((high | low) < 0)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "character that is not hexadecimal"));
            buffer[i] = quint8(high * 16 + low);
        }
        if (byteTotal > kMaxRecordBytes)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "byte count does not match the record length"));
        // The least a record holds is count, address and checksum, which is 1 + 4 + 1 = 6 bytes
        // for S3. The fixed indexes into raw below rely on this.
        if (byteTotal < 1 + addressBytes + 1)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "record too short"));
        const quint8* raw = buffer;
        // The count byte does not count itself.
        if (raw[0] != byteTotal - 1)
            return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "byte count does not match the record length"));
        unsigned sum = 0;
        for (int i = 0; i < byteTotal - 1; ++i)
            sum += raw[i];
        // The checksum is the complement of the low byte of the sum of everything before it. For
        // S5030001FB the sum is 03 + 00 + 01 = 04, and its complement is FB.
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
            ++dataRecords;
            const quint64 address = (quint64(raw[1]) << 24) | (quint64(raw[2]) << 16)
                                    | (quint64(raw[3]) << 8) | quint64(raw[4]);
            // Takes off the count byte, the four address bytes and the checksum.
            const quint32 count = quint32(byteTotal - 1 - 4 - 1);
            // Worked out in 64 bits, so the sum cannot wrap. 16 bytes at 0xFFFFFFF0 end exactly at
            // the limit and pass; 17 bytes do not.
            if (address + count > Q_UINT64_C(0x100000000))
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "data beyond the 32-bit address range"));
            // A data record without data has already been counted for the S5 or S6 comparison, but
            // adds neither a run nor a block.
            if (count == 0)
                break;
            const quint64 end = address + count;
            // Data written twice would leave the receiver's image to the order
            // of the blocks: a record may not touch the bytes of an earlier one.
            auto overlapped = runs.end();
            // The usual case: the record continues the current run, so only the next higher run
            // could be in its way.
            if (currentRun != runs.end() && currentRun->second.end == address) {
                auto next = std::next(currentRun);
                if (next != runs.end() && next->first < end)
                    overlapped = next;
                else
                    currentRun->second.end = end;
            } else {
                // This is the first run that starts above the address. The record can meet that
                // one, if it starts before the record's end, or the one below, if it reaches past
                // the address: a record at 0x110 meets an earlier run from 0x100 to 0x120.
                auto after = runs.upper_bound(address);
                if (after != runs.end() && after->first < end)
                    overlapped = after;
                else if (after != runs.begin() && std::prev(after)->second.end > address)
                    overlapped = std::prev(after);
                else
                    currentRun = runs.emplace_hint(after, address, DataRun{end, lineNumber, first});
            }
            if (overlapped != runs.end()) {
                const int earlier = overlappedLine(content, overlapped->second.firstOffset,
                                                   overlapped->second.firstLine, address, end);
                return fail(tr("Line %1: its data at 0x%2 overlaps the data of line %3")
                                .arg(lineNumber)
                                .arg(address, 8, 16, QLatin1Char('0'))
                                .arg(earlier));
            }
            // Records of 16 bytes fill a block with 255 of them, 4080 bytes; the next would make
            // 4096, above 4088, and opens a new block.
            const bool joins = block.byteCount > 0 && address == nextAddress
                               && block.byteCount + count <= kMaxBlockBytes;
            if (!joins) {
                if (block.byteCount > 0)
                    blocks.append(block);
                block = CSRecordBlock();
                block.address = quint32(address);
            }
            block.byteCount += count;
            // The data starts after 2 + 2 + 8 characters and takes two characters for each byte.
            block.fields.append({int(line + 12 - text), int(count * 2)});
            nextAddress = address + count;
            totalBytes += count;
            break;
        }
        case '5':
        case '6': {
            // Accepted only straight after data, which also rules out a second count record.
            if (phase != eData)
                return lineError(QT_TRANSLATE_NOOP("CSRecordFile", "count record out of place"));
            // S5 counts in 16 bits, S6 (written once a file has more than
            // 65,535 data records) in 24: a count that differs means records
            // were lost or added, and the image would have holes.
            quint64 counted = 0;
            // The most significant byte comes first: 01 00 is 256.
            for (int i = 1; i <= addressBytes; ++i)
                counted = (counted << 8) | raw[i];
            if (counted != dataRecords) {
                return fail(tr("Line %1: the count record says %2 data records, the file holds %3")
                                .arg(lineNumber).arg(counted).arg(dataRecords));
            }
            phase = eCount;
            termination.append(QString::fromLatin1(line, length));
            break;
        }
        case '7':
            // The count record is optional, so both eData and eCount may lead here.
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
    // Reached when the S7 record came but the S3 records before it were all empty.
    if (totalBytes == 0)
        return fail(tr("The file holds no data records"));
    // Inside the loop a block is stored only when the next one begins, so the last one is still
    // open here.
    if (block.byteCount > 0)
        blocks.append(block);

    m_valid = true;
    // Shares the text instead of copying it, and the stored positions fit because the bytes are
    // the same.
    m_content = content;
    m_header = header;
    m_blocks = blocks;
    m_termination = termination;
    m_totalDataBytes = totalBytes;
    m_lineCount = lineCount;
    if (progress)
        progress(100);
    return true;
}
