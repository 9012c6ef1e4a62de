#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVector>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <functional>

// One SOFTLOADDATA block: a run of S3 records whose addresses follow each
// other without a gap, at most kMaxBlockBytes data bytes in all.
struct CSRecordBlock
{
    quint32 address = 0;
    quint32 byteCount = 0;
    // Where the data field of each record lies in the file's text (offset,
    // number of characters), in file order: the text is taken only when the
    // block is sent, so a large file is not held twice.
    QVector<QPair<int, int>> fields;
};

// A firmware or web-content file in S-record form, read whole and checked
// before any of it is used. The file is outside input: every line is checked
// for its kind, its hexadecimal digits, its byte count and its checksum, and
// the records for their order (header S0, data S3, an optional count S5 or S6
// that must match the number of data records, the termination S7, then only
// blank lines), and no data record may overlap an earlier one. A file that
// fails any check yields no blocks and no header entries, only the reason.
// An object is used by one thread at a time; a finished one may be copied to
// another thread (its members are implicitly shared).
class CSRecordFile
{
public:
    static constexpr quint32 kMaxBlockBytes = 4088;
    // No firmware or web content the receivers take comes near this; a larger
    // file is refused before any of it is read.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
    // Gets 0 to 100 while a file is read and checked.
    using Progress = std::function<void(int percent)>;
    // Setup types of the header entries (the first field of SOFTLOADSETUP).
    static constexpr int kPlatformSetup = 1;
    static constexpr int kVersionSetup = 2;
    static constexpr int kDataTypeSetup = 3;

    // Reads and checks the file; false with errorText() set when it is
    // unusable. Any thread; `cancelled`, when given and set, ends the read
    // early as a failure.
    bool read(const QString& path, const Progress& progress = {},
              const std::atomic_bool* cancelled = nullptr);
    // Checks file content as read from disk (no event processing, no re-entry).
    bool parse(const QByteArray& content, const Progress& progress = {},
               const std::atomic_bool* cancelled = nullptr);
    void clear();
    // Empties the file like clear(), handing the text's memory back to the
    // system a few megabytes at a time where the system allows it: one
    // release of the whole text would keep the process's memory map locked,
    // and so every other thread that maps or frees memory waiting, until it
    // is done. Used by the thread that frees a checked file.
    void releaseMemory();
    // Whether the file holds any text or blocks to free.
    bool holdsData() const { return !m_content.isEmpty() || !m_blocks.isEmpty(); }

    // The file read last, and whether it differs on disk (size or time of its
    // last change) from what was read.
    QString path() const { return m_path; }
    bool changedOnDisk() const;

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_errorText; }
    // Header entries by setup type: 1 platform ("P"), 2 version ("V"), 3 data type ("T").
    QMap<int, QString> headerEntries() const { return m_header; }
    const QList<CSRecordBlock>& blocks() const { return m_blocks; }
    // The data fields of a block as hexadecimal texts, exactly as in the file.
    QStringList blockData(int index) const;
    // The S5 or S6 (when present) and S7 records, trimmed, in file order.
    QStringList terminationRecords() const { return m_termination; }
    quint64 totalDataBytes() const { return m_totalDataBytes; }
    int lineCount() const { return m_lineCount; }

private:
    bool fail(const QString& text);

    QByteArray m_content;
    QString m_path;
    qint64 m_fileSize = -1;
    QDateTime m_fileModified;
    bool m_valid = false;
    QString m_errorText;
    QMap<int, QString> m_header;
    QList<CSRecordBlock> m_blocks;
    QStringList m_termination;
    quint64 m_totalDataBytes = 0;
    int m_lineCount = 0;
};
