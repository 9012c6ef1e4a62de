#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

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
// the records for their order (header S0, data S3, an optional count S5, the
// termination S7, then only blank lines). A file that fails any check yields
// no blocks and no header entries, only the reason.
class CSRecordFile
{
public:
    static constexpr quint32 kMaxBlockBytes = 4088;
    // Setup types of the header entries (the first field of SOFTLOADSETUP).
    static constexpr int kPlatformSetup = 1;
    static constexpr int kVersionSetup = 2;
    static constexpr int kDataTypeSetup = 3;

    // Reads and checks the file; false with errorText() set when it is unusable.
    bool read(const QString& path);
    // Checks file content as read from disk (no event processing, no re-entry).
    bool parse(const QByteArray& content);
    void clear();

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_errorText; }
    // Header entries by setup type: 1 platform ("P"), 2 version ("V"), 3 data type ("T").
    QMap<int, QString> headerEntries() const { return m_header; }
    const QList<CSRecordBlock>& blocks() const { return m_blocks; }
    // The data fields of a block as hexadecimal texts, exactly as in the file.
    QStringList blockData(int index) const;
    // The S5 (when present) and S7 records, trimmed, in file order.
    QStringList terminationRecords() const { return m_termination; }
    quint64 totalDataBytes() const { return m_totalDataBytes; }
    int lineCount() const { return m_lineCount; }

private:
    bool fail(const QString& text);

    QByteArray m_content;
    bool m_valid = false;
    QString m_errorText;
    QMap<int, QString> m_header;
    QList<CSRecordBlock> m_blocks;
    QStringList m_termination;
    quint64 m_totalDataBytes = 0;
    int m_lineCount = 0;
};
