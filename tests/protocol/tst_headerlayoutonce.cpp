#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "LogFrame.h"

// The long binary header's sync, length, field offsets and response bit are
// declared in LogFrame.h alone. A second declaration of one of them in
// product code is a copy that can drift from the first: a constant named for
// a header field and holding that field's value, or the sync bytes written
// out, anywhere but there.
class TestHeaderLayoutOnce : public QObject
{
    Q_OBJECT

private slots:
    void headerFieldsAreDeclaredOnlyInTheFrameHeader()
    {
        struct Field
        {
            const char* name;   // how a constant for the field is named
            qint64 value;       // the field's value in the one declaration
        };
        const Field fields[] = {
            {"\\w*Header\\w*", LogFrame::kHeaderLength},
            {"\\w*(MessageId|CommandId)(Offset|Byte|At)", LogFrame::kMessageIdOffset},
            {"\\w*(MessageType|ResponseType|Type)(Offset|Byte|At)", LogFrame::kMessageTypeOffset},
            {"\\w*PortAddress(Offset|Byte|At)", LogFrame::kPortAddressOffset},
            {"\\w*Response(Flag)?(Bit)?", LogFrame::kResponseBit},
        };
        const QRegularExpression declaration(QStringLiteral(
            "^(?:static\\s+)?(?:inline\\s+)?(?:constexpr|const)\\s+[\\w:]+\\s+(k\\w+)\\s*=\\s*(0x[0-9A-Fa-f]+|\\d+)\\s*;"));
        // The sync as an array, an escaped string or hex text.
        const QRegularExpression sync(
            QStringLiteral("0xAA\\s*,\\s*0x44\\s*,\\s*0x12|\\\\xAA\\\\x44\\\\x12|\"aa4412\""),
            QRegularExpression::CaseInsensitiveOption);
        const QString home = QStringLiteral("protocol/LogFrame.h");
        const QStringList folders = {QStringLiteral("app"),       QStringLiteral("connection"),
                                     QStringLiteral("connections_ui"), QStringLiteral("decoders"),
                                     QStringLiteral("framework"), QStringLiteral("protocol"),
                                     QStringLiteral("tiles"),     QStringLiteral("update"),
                                     QStringLiteral("widgets"),   QStringLiteral("tools")};
        const QDir root(QStringLiteral(TARVIK_SOURCE_DIR));
        QVERIFY2(QFile::exists(root.filePath(home)), "the one home of the header is where this check looks");
        QStringList found;
        int files = 0;
        for (const QString& folder : folders) {
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = root.relativeFilePath(path);
                if (relative == home)
                    continue;
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
                ++files;
                int lineNumber = 0;
                for (const QByteArray& raw : file.readAll().split('\n')) {
                    ++lineNumber;
                    const QString line = QString::fromUtf8(raw).trimmed();
                    if (line.startsWith(QLatin1String("//")))
                        continue;
                    if (sync.match(line).hasMatch()) {
                        found << QStringLiteral("%1:%2: %3").arg(relative).arg(lineNumber).arg(line);
                        continue;
                    }
                    const QRegularExpressionMatch match = declaration.match(line);
                    if (!match.hasMatch())
                        continue;
                    bool ok = false;
                    const qint64 value = match.captured(2).toLongLong(&ok, 0);
                    for (const Field& field : fields) {
                        const QRegularExpression name(QStringLiteral("^k%1$").arg(QLatin1String(field.name)));
                        if (ok && value == field.value && name.match(match.captured(1)).hasMatch()) {
                            found << QStringLiteral("%1:%2: %3").arg(relative).arg(lineNumber).arg(line);
                            break;
                        }
                    }
                }
            }
        }
        QVERIFY2(files > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("the binary header declared again:\n")
                                             + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestHeaderLayoutOnce)
#include "tst_headerlayoutonce.moc"
