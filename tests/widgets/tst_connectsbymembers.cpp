#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

// Product code connects signals and slots through member-function pointers
// only: a renamed or retyped signal or slot then fails to compile, where a
// connection made from its name (SIGNAL()/SLOT(), or the same coded string
// written by hand) only warns at run time and leaves the link dead.
namespace {

// What names a signal or slot by a string: the macros, and the strings they
// expand to ("2signal(...)", "1slot(...)").
const QList<QRegularExpression>& waysByName()
{
    static const QList<QRegularExpression> ways = {
        QRegularExpression(QStringLiteral("\\b(SIGNAL|SLOT|METHOD)\\s*\\(")),
        QRegularExpression(QStringLiteral("\"[0-2][A-Za-z_]\\w*\\(")),
    };
    return ways;
}

// The lines of `text` that name a signal or slot by a string, as
// "file:line: text"; comments are skipped.
QStringList wiringByName(const QString& relative, const QByteArray& text)
{
    QStringList found;
    int lineNumber = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char('*')))
            continue;
        for (const QRegularExpression& way : waysByName()) {
            if (way.match(line).hasMatch()) {
                found << QStringLiteral("%1:%2: %3").arg(relative).arg(lineNumber).arg(line);
                break;
            }
        }
    }
    return found;
}

} // namespace

class TestConnectsByMembers : public QObject
{
    Q_OBJECT

private slots:
    void namedWiringIsFound_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("byName");
        QTest::newRow("macros") << "connect(device, SIGNAL(sendDataToMainThread(QByteArray)), this, SLOT(readData(QByteArray)));"
                                << true;
        QTest::newRow("signal to signal") << "connect(panel, SIGNAL(reset()), this, SIGNAL(reset()));" << true;
        QTest::newRow("coded strings") << "QObject::connect(sender, \"2esUnitValueChanged()\", receiver, \"1collect()\");"
                                       << true;
        QTest::newRow("disconnect") << "disconnect(this, SIGNAL(closePort()), nullptr, nullptr);" << true;
        QTest::newRow("member pointers")
            << "connect(device, &IAbstractDevice::sendDataToMainThread, this, &CConfig::readData, kQueuedUnique);"
            << false;
        QTest::newRow("overloaded member") << "connect(cell, &CCategoryItemWidget::addLogs, panel, qOverload<>(&X::onAddLogs));"
                                           << false;
        QTest::newRow("comment") << "// connect(a, SIGNAL(x()), b, SLOT(y()));" << false;
        QTest::newRow("ordinary string") << "QStringLiteral(\"1st attempt (of 3)\")" << false;
    }

    void namedWiringIsFound()
    {
        QFETCH(QString, line);
        QFETCH(bool, byName);
        QCOMPARE(!wiringByName(QStringLiteral("sample.cpp"), line.toUtf8()).isEmpty(), byName);
    }

    void productConnectsByMembers()
    {
        const QDir root(QStringLiteral(TARVIK_SOURCE_DIR));
        const QStringList folders = {QStringLiteral("app"),       QStringLiteral("connection"),
                                     QStringLiteral("connections_ui"), QStringLiteral("decoders"),
                                     QStringLiteral("framework"), QStringLiteral("protocol"),
                                     QStringLiteral("tiles"),     QStringLiteral("update"),
                                     QStringLiteral("widgets"),   QStringLiteral("tools")};
        QStringList found;
        int files = 0;
        for (const QString& folder : folders) {
            QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = root.relativeFilePath(path);
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
                ++files;
                found << wiringByName(relative, file.readAll());
            }
        }
        QVERIFY2(files > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("signals or slots named by a string:\n")
                                             + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestConnectsByMembers)
#include "tst_connectsbymembers.moc"
