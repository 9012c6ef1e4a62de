#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The product's own source files, for the tests that hold a rule over every
// one of them. The test target defines TARVIK_SOURCE_DIR as the source root.
namespace ProductSources {

// The folders that hold product code.
inline QStringList folders()
{
    return {QStringLiteral("app"),       QStringLiteral("connection"), QStringLiteral("connections_ui"),
            QStringLiteral("decoders"),  QStringLiteral("framework"),  QStringLiteral("protocol"),
            QStringLiteral("tiles"),     QStringLiteral("update"),     QStringLiteral("widgets")};
}

struct File
{
    QString path;   // relative to the source root, e.g. "connection/CConfig.cpp"
    QByteArray text;
};

// Every .cpp and .h file below `from`. A file that cannot be read is named in
// `unreadable`; a caller checks that enough files were found, so that a moved
// source root fails the check instead of passing it.
inline QList<File> read(const QStringList& from, QStringList* unreadable)
{
    const QDir root(QStringLiteral(TARVIK_SOURCE_DIR));
    QList<File> files;
    for (const QString& folder : from) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                unreadable->append(root.relativeFilePath(path));
                continue;
            }
            files.append({root.relativeFilePath(path), file.readAll()});
        }
    }
    return files;
}

// Calls `take(number, line)` for each line of `text` that is not a comment
// line, trimmed; numbers count from 1.
template <typename Take>
void forEachCodeLine(const QByteArray& text, Take take)
{
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('*')))
            continue;
        take(number, line);
    }
}

} // namespace ProductSources
