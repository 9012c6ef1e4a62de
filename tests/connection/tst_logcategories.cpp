/*
 * Checks the program's logging from two sides. One test scans the product's source text for debug
 * calls that name no category; the others run a product call and compare the type, category and
 * text of what it logged. For those, keepMessage is installed just around the call and fills a
 * shared list, which is read back once the previous handler is in place again. The list and the
 * filter rules outlive a test, so init() resets both before each one.
 */
#include <QtTest>

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CDeviceFactory.h"
#include "CMessageDatabase.h"
#include "DatabaseLocation.h"
#include "ProductSources.h"

namespace {
struct LoggedMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

QMutex g_loggedLock;   // guards g_logged
QList<LoggedMessage> g_logged;

// Runs in whichever thread logs, hence the lock. The category is copied into a QString because the
// context is only good for the duration of the call.
void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QMutexLocker lock(&g_loggedLock);
    g_logged.append({type, QString::fromLatin1(context.category), text});
}

// Hands out a copy made under the lock, so a test can walk it without holding the mutex.
QList<LoggedMessage> logged()
{
    QMutexLocker lock(&g_loggedLock);
    return g_logged;
}
} // namespace

// The program's messages carry a category per library ("tarvik.<folder>"):
// debug messages stay quiet until a rule (QT_LOGGING_RULES or
// QLoggingCategory::setFilterRules) turns their category on, warnings always
// show.
class TestLogCategories : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QLoggingCategory::setFilterRules(QString());
        QMutexLocker lock(&g_loggedLock);
        g_logged.clear();
    }

    void cleanup()
    {
        QLoggingCategory::setFilterRules(QString());
    }

    void productCodeHasNoDebugMessageWithoutACategory()
    {
        // Matches "qDebug(" and "qInfo (" but not "qCDebug(", where a C follows the q.
        const QRegularExpression bare(QStringLiteral("\\bq(Debug|Info)\\s*\\("));
        QStringList unreadable;
        const QList<ProductSources::File> files = ProductSources::read(ProductSources::folders(), &unreadable);
        // A file that could not be read would look like one with no finding, so it fails the test
        // first.
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char(' '))));
        QStringList found;
        for (const ProductSources::File& file : files) {
            ProductSources::forEachCodeLine(file.text, [&](int number, const QString& line) {
                if (bare.match(line).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(file.path).arg(number).arg(line);
            });
        }
        // With no files at all the scan would find nothing and pass; this count rules that out.
        QVERIFY2(files.size() > 100, "the product's sources are found");
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("debug messages without a category (qCDebug and the "
                                                            "library's category instead):\n")
                                             + found.join(QLatin1Char('\n'))));
    }

    void aConnectionsDebugMessageShowsOnlyOnceItsCategoryIsOn_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no rule") << QString() << false;
        QTest::newRow("its category on") << QStringLiteral("tarvik.connection.debug=true") << true;
        QTest::newRow("every program category on") << QStringLiteral("tarvik.*.debug=true") << true;
        QTest::newRow("another category on") << QStringLiteral("tarvik.protocol.debug=true") << false;
        // Among matching rules the last one wins, so the second line silences what the wildcard
        // turned on.
        QTest::newRow("on, then off again")
            << QStringLiteral("tarvik.*.debug=true\ntarvik.connection.debug=false") << false;
    }

    void aConnectionsDebugMessageShowsOnlyOnceItsCategoryIsOn()
    {
        QFETCH(QString, rules);
        QFETCH(bool, shown);
        // Rules from the environment take precedence over those set here.
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            QSKIP("QT_LOGGING_RULES is set");
        QLoggingCategory::setFilterRules(rules);
        // Nothing between the two installs can return early, so the previous handler is back
        // before any check can fail.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        QObject* device = CDeviceFactory::createDevice(QStringLiteral("x"), 99);
        qInstallMessageHandler(previous);
        QCOMPARE(device, static_cast<QObject*>(nullptr));

        const QList<LoggedMessage> messages = logged();
        QStringList texts;
        for (const LoggedMessage& message : messages)
            texts << message.category + QStringLiteral(": ") + message.text;
        if (!shown) {
            // With the category off the list must be empty; the joined texts show in the failure
            // what slipped through.
            QVERIFY2(messages.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
            return;
        }
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().type, QtDebugMsg);
        QCOMPARE(messages.first().category, QStringLiteral("tarvik.connection"));
        QCOMPARE(messages.first().text, QStringLiteral("Not a valid Device type!"));
    }

    void aMissingCatalogueIsAWarningWithoutAnyRule()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        CMessageDatabase database;
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        // The directory was just created and holds nothing, so the load has to fail and log its
        // one warning while no rule is set.
        const bool loaded = loadDatabaseFromDirectory(database, empty.path());
        qInstallMessageHandler(previous);
        QVERIFY(!loaded);

        const QList<LoggedMessage> messages = logged();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().type, QtWarningMsg);
        QCOMPARE(messages.first().category, QStringLiteral("tarvik.protocol"));
        QCOMPARE(messages.first().text, QStringLiteral("**********Database.xml************ NOT FOUND"));
    }
};

QTEST_GUILESS_MAIN(TestLogCategories)
#include "tst_logcategories.moc"
