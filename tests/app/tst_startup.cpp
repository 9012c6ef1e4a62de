/*
 * Calls loadStartupResources() on temporary folders that play the application directory. Without
 * Database.xml it must return false and leave font and theme alone; with it, catalogue, theme and
 * font take effect. Font and theme belong to the whole process, so cleanup() resets both after
 * each test, using the font that initTestCase() saved.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CMessageDatabase.h"
#include "CTheme.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"
#include "StartupResources.h"

// What start-up loads from the application directory.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    QFont m_defaultFont;

    static void writeFile(const QString& path, const QByteArray& content)
    {
        // QFile::open() creates no folders, so the theme folder has to be made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase()
    {
        initWidgetResources();
        m_defaultFont = QApplication::font();
    }
    void cleanup()
    {
        CTheme::restoreDefaults();
        QApplication::setFont(m_defaultFont);
    }

    void withoutDatabaseNeitherFontNorTheme()
    {
        QTemporaryDir dir;
        // A valid theme file is present on purpose: its values differ from the defaults checked
        // below, so reading it would show.
        writeFile(dir.filePath(QStringLiteral("theme/Orvane.json")), R"({"ShowLogo":"Yes","TileBackground":"1,2,3"})");
        CMessageDatabase database;
        CDebugCapture capture;
        QVERIFY(!loadStartupResources(database, dir.path()));
        QVERIFY(capture.contains(QStringLiteral("**********Database.xml************ NOT FOUND")));
        QCOMPARE(QApplication::font(), m_defaultFont);
        QVERIFY(!CTheme::showLogo());
        QCOMPARE(CTheme::tileBackground(), QColor(0, 147, 143));
    }

    void withDatabaseFontAndThemeAreLoaded()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(shippedCataloguePath(), dir.filePath(QStringLiteral("Database.xml"))));
        writeFile(dir.filePath(QStringLiteral("theme/Orvane.json")), R"({"ShowLogo":"Yes","TileBackground":"1,2,3"})");
        CMessageDatabase database;
        QVERIFY(loadStartupResources(database, dir.path()));
        QVERIFY(CMessageDatabase::messageIdByName(QStringLiteral("LOG")) != 0);
        QVERIFY(CTheme::showLogo());
        QCOMPARE(CTheme::tileBackground(), QColor(1, 2, 3));
        // QSKIP leaves the test function, so the font checks come after those on catalogue and
        // theme.
        if (!hasEmbeddedFonts())
            QSKIP("built without the Roboto font: the default font stays");
        QVERIFY2(QApplication::font().family().startsWith(QStringLiteral("Roboto")), qPrintable(QApplication::font().family()));
        QCOMPARE(QApplication::font().pointSize(), 9);
        QVERIFY(!QApplication::font().bold());
        database.clear();
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
