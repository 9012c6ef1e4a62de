/*
 * Checks the shipped help from three sides: the copy found beside the binaries, the source
 * document in the tree, and the URL that the menu action hands over. The theme's file type and
 * name feed both path helpers, so the tests follow a change of theme defaults. The environment and
 * the application names are set before the first test, because the data folder paths compared at
 * the end depend on them. The link and file-name tests read the source document, which the first
 * test ties to the shipped copy.
 */
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include "CCustomFileMenuBar.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "CTheme.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "HelpFile.h"
#include "ProductInfo.h"

namespace {

// Where the program looks for its help, as Help > Contents does.
QString shippedHelpPath()
{
    return HelpFile::resolve(QCoreApplication::applicationDirPath(), CTheme::helpFileType(), CTheme::helpFileName());
}

QString helpSourcePath()
{
    // The source directory is a string literal supplied at compile time and joined to the pattern,
    // so the tree must still be at that place when the test runs.
    return QStringLiteral(TARVIK_SOURCE_DIR "/app/help/%1/%2").arg(CTheme::helpFileType(), CTheme::helpFileName());
}

QString readText(const QString& path)
{
    // A file that cannot be opened gives the same empty string as an empty file, so callers test
    // for emptiness before they search the text.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The help the program ships: the build places it where Help > Contents
// looks for it (the theme's defaults, beside the binaries, where the tests
// run too), the menu opens it, and the document holds together.
class TestHelpDocument : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Points the home and XDG folders into the temporary directory, so the main window works
        // with settings of its own instead of those of the user running the test. It has to happen
        // before any path is looked up.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
        // Qt builds the application data path from these two names, and the last test compares
        // that path's ending with them.
        QCoreApplication::setOrganizationName(ProductInfo::kOrganisationName);
        QCoreApplication::setApplicationName(ProductInfo::kApplicationName);
    }

    void buildPlacesTheHelpWhereTheProgramLooks()
    {
        const QString path = shippedHelpPath();
        QVERIFY2(!path.isEmpty(), qPrintable(QStringLiteral("no help at %1/help/%2/%3")
                                                 .arg(QCoreApplication::applicationDirPath(), CTheme::helpFileType(),
                                                      CTheme::helpFileName())));
        QFile shipped(path);
        QFile source(helpSourcePath());
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        // The comparison is byte for byte, so a stale copy left by an earlier build fails here.
        QVERIFY2(shipped.readAll() == source.readAll(), "the help beside the binaries is not the one in the tree");
    }

    void helpContentsOpensTheShippedDocument()
    {
        QList<CMessageBoxService::Request> boxes;
        // Answers at once instead of showing a modal box, which would hold up the test, and
        // records the request so that its absence can be verified.
        CMessageBoxService::setHandler([&boxes](const CMessageBoxService::Request& request) {
            boxes << request;
            return QMessageBox::Ok;
        });
        QList<QUrl> opened;
        // Takes the place of the desktop's own opener, so no viewer starts; the URL is kept for
        // the checks below.
        HelpFile::setOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        CMainWindow window;
        QMenu* help = window.fileMenuBar()->helpMenu();
        QVERIFY(help && !help->actions().isEmpty());
        QCOMPARE(help->actions().at(0)->text(), QStringLiteral("Contents"));
        help->actions().at(0)->trigger();
        // Both lambdas capture local lists by reference and must not be called once this function
        // has returned.
        HelpFile::setOpener({});
        CMessageBoxService::setHandler({});

        QCOMPARE(boxes.size(), 0);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.at(0).isLocalFile());
        // canonicalFilePath resolves symbolic links and is empty for a missing file, so equality
        // also shows that the opened file exists.
        QCOMPARE(QFileInfo(opened.at(0).toLocalFile()).canonicalFilePath(), shippedHelpPath());
    }

    // Every link inside the document reaches a section of it, and every file
    // it refers to lies beside it.
    void linksOfTheDocumentLeadSomewhere()
    {
        const QString path = helpSourcePath();
        const QString text = readText(path);
        QVERIFY(!text.isEmpty());
        QSet<QString> ids;
        // Collects every section name before any link is looked at, so a link may point forwards
        // as well as back.
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\\bid=\"([^\"]+)\"")).globalMatch(text);
        while (it.hasNext())
            ids << it.next().captured(1);
        int links = 0;
        it = QRegularExpression(QStringLiteral("\\b(?:href|src)=\"([^\"]+)\"")).globalMatch(text);
        while (it.hasNext()) {
            const QString target = it.next().captured(1);
            ++links;
            // A target of #ports needs an id of ports in this document; no file is involved, so
            // the file checks are skipped.
            if (target.startsWith(QLatin1Char('#'))) {
                QVERIFY2(ids.contains(target.mid(1)), qPrintable(target + " names no section"));
                continue;
            }
            QVERIFY2(!target.contains(QLatin1String("://")), qPrintable(target + " leaves the shipped help"));
            // The part from # onwards is cut off before the lookup: other.html#top is looked for
            // as other.html in the document's own folder.
            QVERIFY2(QFileInfo::exists(QFileInfo(path).path() + QLatin1Char('/') + target.section(QLatin1Char('#'), 0, 0)),
                     qPrintable(target + " is not shipped"));
        }
        // Without this, a document in which the pattern matched nothing would pass with an empty
        // loop.
        QVERIFY(links > 0);
    }

    // The section on the program's files names every settings file and data
    // folder the program keeps, and the application data folder by its real
    // organisation and application names.
    void documentNamesEveryFileTheProgramKeeps()
    {
        const QString text = readText(helpSourcePath());
        QVERIFY(!text.isEmpty());
        const QStringList paths{advancedStatusWindowSettingsFile(), positionModeWindowSettingsFile(),
                                tileViewSettingsFile(),             connectionWindowSettingsFile(),
                                consoleSliderSettingsFile(),        eventHistorySliderSettingsFile(),
                                loggingControlSliderSettingsFile(), globalPreferencesFile(),
                                globalDevicePreferencesFile(),      softloadUpdateSettingsFile(),
                                persistentLogFilesFolder(),         captureFolder(),
                                consoleFolder(),                    dataLoggerFolder(),
                                eventFolder(),                      saveDataFolder(),
                                userDataRootFolder()};
        for (const QString& path : paths) {
            // Takes the last path component, so a folder /data/events gives events. A path ending
            // in a slash would give an empty name, which the next check rejects.
            const QString name = QFileInfo(path).fileName();
            QVERIFY2(!name.isEmpty(), qPrintable(path));
            // The tags are part of the search text, so a longer name that merely contains this one
            // does not count.
            QVERIFY2(text.contains(QStringLiteral("<code>%1</code>").arg(name)), qPrintable(name + " is not named"));
        }
        QVERIFY(text.contains(QStringLiteral("<code>%1</code>").arg(QLatin1String(ConnectionSettingsFile::kFileName))));
        const QString appData = ProductInfo::kOrganisationName + QLatin1Char('/') + ProductInfo::kApplicationName;
        QVERIFY2(text.contains(appData), qPrintable(appData + " is not named"));
        // Ties the documented name to the folder the program really uses, not just to the two
        // constants.
        QVERIFY(appDataFolder().endsWith(appData));
    }
};

QTEST_MAIN(TestHelpDocument)
#include "tst_helpdocument.moc"
