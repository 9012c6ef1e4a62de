#include <QtTest>

#include <QFile>
#include <QRegularExpression>

#include "LogFrame.h"
#include "ProductSources.h"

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
        QVERIFY2(QFile::exists(QStringLiteral(TARVIK_SOURCE_DIR "/") + home),
                 "the one home of the header is where this check looks");
        QStringList unreadable;
        const QList<ProductSources::File> files = ProductSources::read(ProductSources::folders(), &unreadable);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char(' '))));
        QStringList found;
        for (const ProductSources::File& file : files) {
            if (file.path == home)
                continue;
            ProductSources::forEachCodeLine(file.text, [&](int number, const QString& line) {
                const QString place = QStringLiteral("%1:%2: %3").arg(file.path).arg(number).arg(line);
                if (sync.match(line).hasMatch()) {
                    found << place;
                    return;
                }
                const QRegularExpressionMatch match = declaration.match(line);
                if (!match.hasMatch())
                    return;
                bool ok = false;
                const qint64 value = match.captured(2).toLongLong(&ok, 0);
                for (const Field& field : fields) {
                    const QRegularExpression name(QStringLiteral("^k%1$").arg(QLatin1String(field.name)));
                    if (ok && value == field.value && name.match(match.captured(1)).hasMatch()) {
                        found << place;
                        return;
                    }
                }
            });
        }
        QVERIFY2(files.size() > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("the binary header declared again:\n")
                                             + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestHeaderLayoutOnce)
#include "tst_headerlayoutonce.moc"
