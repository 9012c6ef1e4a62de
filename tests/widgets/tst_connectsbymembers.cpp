#include <QtTest>

#include <QRegularExpression>

#include "ProductSources.h"

// Product code connects signals and slots, and invokes methods, through
// member-function pointers (or lambdas) only: a renamed or retyped signal,
// slot or method then fails to compile, where a connection made from its
// name (SIGNAL()/SLOT(), or the same coded string written by hand) or a
// method invoked by its name only warns at run time and does nothing.
namespace {

// What names a signal or slot by a string: the macros, and the strings they
// expand to ("2signal(...)", "1slot(...)"); and a method invoked by its name,
// with the argument macros such a call takes.
const QList<QRegularExpression>& waysByName()
{
    static const QList<QRegularExpression> ways = {
        QRegularExpression(QStringLiteral("\\b(SIGNAL|SLOT|METHOD)\\s*\\(")),
        QRegularExpression(QStringLiteral("\"[0-2][A-Za-z_]\\w*\\(")),
        QRegularExpression(QStringLiteral("\\binvokeMethod\\s*\\([^,]*,\\s*\"")),
        QRegularExpression(QStringLiteral("\\bQ_(RETURN_)?ARG\\s*\\(")),
    };
    return ways;
}

// The lines of `text` that name a signal or slot by a string, as
// "file:line: text"; comments are skipped.
QStringList wiringByName(const QString& relative, const QByteArray& text)
{
    QStringList found;
    ProductSources::forEachCodeLine(text, [&](int number, const QString& line) {
        for (const QRegularExpression& way : waysByName()) {
            if (way.match(line).hasMatch()) {
                found << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line);
                return;
            }
        }
    });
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
        QTest::newRow("method invoked by name")
            << "QMetaObject::invokeMethod(configuration.data(), \"closeConnectionWindow\", Qt::QueuedConnection);" << true;
        QTest::newRow("argument of a call by name")
            << "                          Q_RETURN_ARG(bool, logging));" << true;
        QTest::newRow("member invoked") << "QMetaObject::invokeMethod(this, &CConfig::frameNextSlice, Qt::QueuedConnection);"
                                        << false;
        QTest::newRow("lambda invoked") << "QMetaObject::invokeMethod(adapter, [adapter] { adapter->publishAll(); });"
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
        QStringList unreadable;
        const QList<ProductSources::File> files = ProductSources::read(ProductSources::folders(), &unreadable);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char(' '))));
        QStringList found;
        for (const ProductSources::File& file : files)
            found << wiringByName(file.path, file.text);
        QVERIFY2(files.size() > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("signals, slots or methods named by a string:\n")
                                             + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestConnectsByMembers)
#include "tst_connectsbymembers.moc"
