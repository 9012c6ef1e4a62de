/*
 * Checks the connection windows of the main window piece by piece: tab bar, error pages, title
 * bar, menus, help, closing questions and the files that store window and tile layout. Most tests
 * need no receiver: they make a CConfig, open its window and feed it statuses or signals directly,
 * then look at the page, tab or box that results. Tiles and panels come from makers registered by
 * class name, and their behaviour is steered by static flags. Handlers, flags and the time scale
 * are process-wide, so a test that changes one puts it back. Settings files live in a private
 * home, and just the connection settings are removed before each test.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "About.h"
#include "AppTestTiles.h"
#include "CConfig.h"
#include "CConnectionErrorWidget.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "DataFolders.h"
#include <QDomDocument>
#include "CConnectionWindowErrorWidget.h"
#include "CConnectionWindowLoaderWidget.h"
#include "CConnectionWindowTitleBar.h"
#include "CConnectionsTabBar.h"
#include "CCustomFileMenuBar.h"
#include "CCustomToolButton.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "CResetProgressDialog.h"
#include "CSerialDevice.h"
#include "CSerialDeviceSettings.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "ConnectionErrorPages.h"
#include "ConnectionSettingsFile.h"
#include "ConnectionWindowFile.h"
#include "DeviceHandshake.h"
#include "DeviceMetaTypes.h"
#include "FixedScreenDpi.h"
#include "HelpFile.h"
#include "PrivateHome.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TileLayoutFile.h"
#include "XmlSettings.h"
#include "CGrid.h"
#include "CGridUIManager.h"
#include "CTileFrame.h"
#include "CTileView.h"

// Lets a message box button be a data column: addColumn and QFETCH store their values as QVariant,
// which needs the type declared.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

using Settings = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// Answers every message box with `answer` and records title and text;
// NoButton answers as Enter on the box would.
struct BoxRecorder
{
    // The requests in the order they were asked, kept even when the answer came from the default,
    // so tests can check both the number of boxes and their sequence.
    QList<CMessageBoxService::Request> asked;
    // Used once the list of prepared answers is empty. A test can change it between two steps
    // without making a new recorder.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Given first, one per question, before `answer`.
    QList<QMessageBox::StandardButton> answers;
    BoxRecorder()
    {
        // The handler holds the address of this object, so the recorder must stay where it was
        // made for as long as the handler is installed, and a test uses one recorder at a time.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            asked << request;
            // Prepared answers are used up from the front. With answers {Yes, No} the first box
            // gets Yes, the second No, and a third gets whatever `answer` then holds.
            const QMessageBox::StandardButton given = answers.isEmpty() ? answer : answers.takeFirst();
            return given == QMessageBox::NoButton ? CMessageBoxService::defaultAnswer(request) : given;
        });
    }
    // Runs also when a failed check leaves the test early, so no later box calls into a recorder
    // that is gone.
    ~BoxRecorder() { CMessageBoxService::setHandler({}); }
    QStringList titles() const
    {
        QStringList list;
        for (const auto& request : asked)
            list << request.title;
        return list;
    }
};

// The log-limit page as its own library would register it.
class TestLogLimitPage : public CConnectionErrorWidget
{
public:
    explicit TestLogLimitPage(QWidget* parent = nullptr) : CConnectionErrorWidget(parent) {}
    // Copies the text list at the moment of the refresh. A holder that refreshed the page before
    // handing over its list would leave the copy without those entries, and the test would notice.
    void refreshPage() override { refreshedWith = textList(); }
    QStringList refreshedWith;
};

// A logging panel that says whether it logs, and a console that imports.
class TestLoggingPanel : public AppTestTile, public IRecordingPanel
{
    Q_OBJECT
    Q_INTERFACES(IRecordingPanel)
public:
    // The panel category keeps it out of the two tile views. Declaring the interface to Qt is what
    // allows code that only has a QObject to find IRecordingPanel through qobject_cast.
    explicit TestLoggingPanel(QWidget* parent = nullptr) : AppTestTile(parent) { category = ePanelCategory; }
    bool isRecording() const override { return s_logging; }
    // Static because makers create the panels and the tests hold no pointer to them. The value
    // outlives a test, so whoever sets it to true has to reset it.
    static bool s_logging;
};
bool TestLoggingPanel::s_logging = false;

class TestConsolePanel : public AppTestTile, public IConsolePanel
{
    Q_OBJECT
    Q_INTERFACES(IConsolePanel)
public:
    explicit TestConsolePanel(QWidget* parent = nullptr) : AppTestTile(parent) { category = ePanelCategory; }
    bool isImporting() override { return s_importing; }
    // Stopping both ends the import and counts the call, so a test can tell an import that was
    // stopped from one that was not running.
    void stopImport() override { s_importing = false; ++s_stops; }
    bool isSavingData() override { return s_saving; }
    bool isAwaitingReset() override { return false; }
    static bool s_importing;
    static bool s_saving;
    static int s_stops;
};
bool TestConsolePanel::s_importing = false;
bool TestConsolePanel::s_saving = false;
int TestConsolePanel::s_stops = 0;

// A plain text search, not an XML lookup: a file that cannot be opened counts as having no entry,
// and a name that is part of another stored name would match as well. Callers therefore use names
// that stand alone.
bool hasConnectionEntry(const QString& name)
{
    QFile file(connectionSettingsFilePath());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(name.toUtf8());
}

} // namespace

class TestConnectionWindows : public QObject
{
    Q_OBJECT

private:
    // Holds the files the tests write and is removed together with the test object, after the last
    // test.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Done ahead of everything else in the set-up, so that nothing works out a path before the
        // private home is in place.
        usePrivateHome(m_home.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneTarvik 2.3"));
        initWidgetResources();
        registerDeviceMetaTypes();
        // Shortens the product's own timers a hundredfold: a wait of 2000 ms takes 20 ms. Waits
        // written in the tests with plain numbers are not affected.
        CTimeScale::setFactor(0.01);
    }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }
    // Qt Test calls this before every test function and data row. The window and tile layout files
    // are left alone, so tests that depend on those remove or write them first.
    void init() { QFile::remove(connectionSettingsFilePath()); }

    // ----- Tab bar

    void tabLabelsKeepFullNameInToolTip()
    {
        CConnectionsTabBar bar;
        // The first argument is an id and not a position: the tab with id 1 is found at index 0.
        bar.addConnectionTab(1, QStringLiteral("COM3"));
        QCOMPARE(bar.tabText(0), QStringLiteral("  COM3"));
        const QString longName = QString(80, QLatin1Char('x'));
        bar.addConnectionTab(2, longName);
        // A shortened label starts with six spaces instead of the two a short one gets. Just its
        // start and its being shorter are checked, because where it is cut depends on the bar; the
        // tool tip keeps all 80 characters.
        QVERIFY(bar.tabText(1).startsWith(QStringLiteral("      x")));
        QVERIFY(bar.tabText(1).size() < longName.size());
        QCOMPARE(bar.tabToolTip(1), longName);
        // Adding a tab also selects it, and a new tab begins as connecting before any status has
        // been set.
        QCOMPARE(bar.currentIndex(), 1);
        QCOMPARE(bar.tabStatuses(), (QList<PortConnectionStatus>{eConnecting, eConnecting}));
    }

    void tabStatusesFollowTheirTabs()
    {
        CConnectionsTabBar bar;
        for (int i = 1; i <= 3; ++i)
            bar.addConnectionTab(i, QString::number(i));
        bar.setTabStatus(0, eConnected);
        bar.setTabStatus(2, eConnectionLost);
        // Removes by position. The ids 1, 2 and 3 stand at 0, 1 and 2, so the middle tab goes and
        // the third moves to index 1 with its lost status; a status list kept in step with the
        // tabs gives connected, then lost.
        bar.removeConnectionTab(1);
        QCOMPARE(bar.tabStatuses(), (QList<PortConnectionStatus>{eConnected, eConnectionLost}));
        // Index 7 lies beyond the two tabs left. The status list grows by one entry, from two to
        // three, and is not filled up to index 7.
        bar.setTabStatus(7, eConnectionFailed);
        QCOMPARE(bar.tabStatuses().size(), 3);
    }

    // ----- Error pages

    void errorPagesByKind_data()
    {
        // The kind is the number handed to setErrorPage, the same that a connection reports as its
        // errorPageKind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("heading");
        // Counts the reason labels that are visible and not those the page has, since a page may
        // hold labels it keeps hidden.
        QTest::addColumn<int>("reasons");
        QTest::newRow("serial active") << 0 << "CSerialActiveConnectionErrorWidget" << "Unable to connect with the Receiver" << 5;
        QTest::newRow("automatic rate") << 1 << "CSerialActiveAutoBaudrateConnectionErrorWidget" << "Unable to connect to the Receiver" << 4;
        QTest::newRow("passive") << 2 << "CSerialPassiveConnectionErrorWidget" << "Unable to connect with the Receiver" << 5;
        QTest::newRow("network") << 3 << "CNetworkConnectionErrorWidget" << "Unable to connect with the Receiver" << 4;
        QTest::newRow("playback") << 4 << "CPlaybackConnectionErrorWidget" << "Unable to open Playback File" << 3;
    }
    void errorPagesByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, pageClass);
        QFETCH(QString, heading);
        QFETCH(int, reasons);
        CConnectionWindowErrorWidget holder;
        holder.setErrorPage(kind);
        auto* page = qobject_cast<CConnectionErrorPage*>(holder.currentErrorPage());
        QVERIFY(page);
        // Compared through the meta object, so the page class needs its own Q_OBJECT; without it
        // the name of its base class would be reported.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        QCOMPARE(page->heading()->text(), heading);
        // A child of a hidden widget is reported as not visible, so without this the count of
        // reasons would be 0 for every row.
        holder.show();
        int shown = 0;
        for (QLabel* label : page->reasonLabels())
            shown += label->isVisible() ? 1 : 0;
        QCOMPARE(shown, reasons);
        // A file that would not open is not tried again from its page: kind 4 is the one row
        // without a Retry button.
        QCOMPARE(page->retryButton() != nullptr, kind != 4);
        // A negative kind takes the page away and leaves none current.
        holder.setErrorPage(-1);
        QVERIFY(!holder.currentErrorPage());
    }

    void untouchedActiveSerialPageRetriesAutomaticRate()
    {
        CSerialActiveConnectionErrorWidget page;
        QSignalSpy retries(&page, &CConnectionErrorWidget::esRetry);
        QSignalSpy closes(&page, &CConnectionErrorWidget::esClose);
        page.retryButton()->click();
        QCOMPARE(retries.count(), 1);
        // Until the user touches the rate, Retry asks for automatic detection instead of the rate
        // on display.
        QCOMPARE(retries.at(0).at(0).value<Settings>(), (Settings{{eBaudRate, QStringLiteral("AUTO")}}));
        // Two different texts are set so that at least one of them changes the combo box, whatever
        // it showed at first. After that the choice counts, and Retry sends the rate shown.
        page.baudRateCombo()->setCurrentText(QStringLiteral("230400"));
        page.baudRateCombo()->setCurrentText(QStringLiteral("115200"));
        page.retryButton()->click();
        QCOMPARE(retries.at(1).at(0).value<Settings>(), (Settings{{eBaudRate, QStringLiteral("115200")}}));
        // Retry and Close are told apart: two retries have not emitted esClose, and the close that
        // follows adds no third retry.
        QCOMPARE(closes.count(), 0);
        page.closeButton()->click();
        QCOMPARE(closes.count(), 1);
        QCOMPARE(retries.count(), 2);
    }

    // An untouched Retry listens at the link's own rate, also one the list
    // does not offer (the ports page can set 4800), shown in its place.
    void passiveSerialPageOffersFixedRatesOnly_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("listed rate") << 115200 << serialBaudRateTexts();
        QStringList with4800 = serialBaudRateTexts();
        // Inserting at the index of 2400 puts 4800 directly in front of it, the place it has in a
        // list that runs downwards there. The comparison below covers the order of the entries as
        // well as their presence.
        with4800.insert(with4800.indexOf("2400"), "4800");
        QTest::newRow("rate the list does not offer") << 4800 << with4800;
    }
    void passiveSerialPageOffersFixedRatesOnly()
    {
        QFETCH(int, rate);
        QFETCH(QStringList, entries);
        CConnectionWindowErrorWidget holder;
        // The rate is given before the page is asked for, so it is known when the page fills its
        // list and picks the current entry.
        holder.setPassiveBaudRate(rate);
        holder.setErrorPage(2);
        auto* page = qobject_cast<CConnectionErrorPage*>(holder.currentErrorPage());
        QVERIFY(page);
        QStringList shown;
        for (int i = 0; i < page->baudRateCombo()->count(); ++i)
            shown << page->baudRateCombo()->itemText(i);
        QCOMPARE(shown, entries);
        QCOMPARE(page->baudRateCombo()->currentText(), QString::number(rate));
        QSignalSpy retries(page, &CConnectionErrorWidget::esRetry);
        page->retryButton()->click();
        // Unlike the active page, an untouched passive page sends the rate it shows and not AUTO.
        QCOMPARE(retries.at(0).at(0).value<Settings>(), (Settings{{eBaudRate, QString::number(rate)}}));
    }

    void networkAndAutomaticRatePagesRetryWithNoSetting()
    {
        CNetworkConnectionErrorWidget network;
        CSerialActiveAutoBaudrateConnectionErrorWidget automatic;
        // The casts give both elements one pointer type, which a braced list in a range-for needs
        // to deduce its own type.
        for (CConnectionErrorPage* page : {static_cast<CConnectionErrorPage*>(&network), static_cast<CConnectionErrorPage*>(&automatic)}) {
            QSignalSpy retries(page, &CConnectionErrorWidget::esRetry);
            page->retryButton()->click();
            QCOMPARE(retries.count(), 1);
            // An empty map means that nothing is to be changed, so the retry uses the settings the
            // connection already has.
            QVERIFY(retries.at(0).at(0).value<Settings>().isEmpty());
        }
    }

    void logLimitPageIsMadeByClassNameWhenRegistered()
    {
        CConnectionWindowErrorWidget plain;
        plain.setLogList({QStringLiteral("BESTPOS COM1")});
        // Asked for before any maker is registered, kind 5 must still yield some page, so the
        // window has something to show without the library that brings the real one.
        plain.setErrorPage(5);
        QVERIFY(plain.currentErrorPage());

        TestMakers makers;
        makers.add(QStringLiteral("CMaxLogCountReachedErrorWidget"), [] { return static_cast<QWidget*>(new TestLogLimitPage); });
        CConnectionWindowErrorWidget holder;
        // The list goes in before the page is requested. The page's copy is taken when it is
        // refreshed, so this order is what makes both entries arrive.
        holder.setLogList({QStringLiteral("BESTPOS COM1"), QStringLiteral("RANGE COM1")});
        holder.setErrorPage(5);
        // The test page has no Q_OBJECT, so qobject_cast cannot be used to recognise it;
        // dynamic_cast works on any class with virtual functions.
        auto* page = dynamic_cast<TestLogLimitPage*>(holder.currentErrorPage());
        QVERIFY(page);
        // Being a descendant also means that the holder deletes the page, although a maker created
        // it.
        QVERIFY(holder.isAncestorOf(page));
        QCOMPARE(page->refreshedWith, (QStringList{QStringLiteral("BESTPOS COM1"), QStringLiteral("RANGE COM1")}));
    }

    void resetDialogButtonsEachAskToCloseOnce()
    {
        CResetProgressDialog dialog;
        QSignalSpy closes(&dialog, &CResetProgressDialog::closeResetProgress);
        dialog.cancelButton()->click();
        // One signal for one click. A button connected twice, or connected to the other button's
        // handler as well, would raise the count by more than one.
        QCOMPARE(closes.count(), 1);
        dialog.closeButton()->click();
        QCOMPARE(closes.count(), 2);
    }

    // ----- Title bar and loader

    void titleBarOffersViewAndWindowButtons()
    {
        CConnectionWindowTitleBar bar(QStringLiteral("COM1"));
        // The ids are separate bits and not positions: 1, 2 and 8192 are the view buttons, while
        // 1024, 2048 and 4096 act on the window.
        QVERIFY(bar.button(1) && bar.button(2) && bar.button(8192));
        QVERIFY(bar.button(1024) && bar.button(2048) && bar.button(4096));
        QCOMPARE(bar.button(2048)->toolTip(), QStringLiteral("Restore Down"));
        QSignalSpy clicks(&bar, &CConnectionWindowTitleBar::buttonClicked);
        bar.button(4096)->click();
        bar.button(2)->click();
        QCOMPARE(clicks.count(), 2);
        // The signal carries the id of the button, so a receiver can tell them apart without
        // knowing the button objects.
        QCOMPARE(clicks.at(0).at(0).toInt(), 4096);
        QCOMPARE(clicks.at(1).at(0).toInt(), 2);
        bar.removeViewButton(2);
        QVERIFY(!bar.button(2));
        // Three view buttons less one leaves two of 72 pixels each: 144 at a scale of 1, and 216
        // at 1.5. The container has to shrink, or a gap would stay where the button was.
        QCOMPARE(bar.viewButtonContainer()->width(), int(2 * 72 * screenScale()));
    }

    void loaderShowsConnectingUntilTheFirstStatusText()
    {
        CConnectionWindowLoaderWidget loader;
        // The text stands there from construction, so the page is not blank before the device
        // reports its first step.
        QCOMPARE(loader.statusText(), QStringLiteral("Connecting..."));
        loader.updateConnectionStatus(QStringLiteral("Retrieving version and model..."));
        QCOMPARE(loader.statusText(), QStringLiteral("Retrieving version and model..."));
    }

    // ----- Menus and help

    void menusOfferTheirEntriesWithStatusTips()
    {
        CMainWindow window;
        CCustomFileMenuBar* bar = window.fileMenuBar();
        QVERIFY(bar);
        QStringList texts;
        QStringList tips;
        for (QAction* action : bar->connectionMenu()->actions()) {
            texts << action->text();
            tips << action->statusTip();
        }
        // The order and the exact texts are fixed, including the & that marks the shortcut letter
        // and the space at the end of the playback entry. The status tips are compared at the same
        // positions, so the empty one belongs to playback.
        QCOMPARE(texts, (QStringList{"&New", "&Open Playback ", "&Close", "&Close All"}));
        QCOMPARE(tips, (QStringList{"Create a new connection", "", "Closing an existing connection", "Closing all the connections"}));
        QCOMPARE(bar->viewMenu()->actions().size(), 2);
        // The theme can leave out the About entry. Contents comes first either way, which the next
        // line relies on.
        QCOMPARE(bar->helpMenu()->actions().size(), CTheme::showAboutDialog() ? 2 : 1);
        QCOMPARE(bar->helpMenu()->actions().at(0)->text(), QStringLiteral("Contents"));
    }

    // At 144 DPI the menus' entries are half as large again as at 96, as the bar is.
    void menuEntriesFollowTheScreenScale()
    {
        // Kept outside the block below so that the first bar and its fixed DPI are both gone
        // before the second DPI is set; just the measured font is carried over.
        QFont at96;
        {
            FixedScreenDpi fixed(96);
            CCustomFileMenuBar bar;
            // A widget takes on its style sheet's font when it is polished, which normally waits
            // until it is shown. Without this the default font would be measured.
            bar.connectionMenu()->ensurePolished();
            at96 = bar.connectionMenu()->font();
        }
        FixedScreenDpi fixed(144);
        CCustomFileMenuBar bar;
        for (QMenu* menu : {bar.connectionMenu(), bar.viewMenu(), bar.helpMenu()}) {
            menu->ensurePolished();
            // 144 / 96 is 1.5, so an entry of 8 points becomes 12. The fractional size is compared
            // because whole points would lose the half in cases such as 9 to 13.5.
            QCOMPARE(menu->font().pointSizeF(), at96.pointSizeF() * 1.5);
        }
    }

    void helpFileMustBeADocumentInsideTheHelpFolder()
    {
        QTemporaryDir app;
        // Builds a small installation: the help folder, a neighbour outside it, and real files in
        // both. Since the refused files exist, an empty result comes from the rule and not from a
        // missing file.
        QDir(app.path()).mkpath(QStringLiteral("help/HTML"));
        QDir(app.path()).mkpath(QStringLiteral("other"));
        auto touch = [&](const QString& relative) {
            QFile file(app.path() + QLatin1Char('/') + relative);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        touch(QStringLiteral("help/HTML/Default.htm"));
        touch(QStringLiteral("help/HTML/run.sh"));
        touch(QStringLiteral("other/secret.pdf"));
        // The temporary path can contain symbolic links, while resolve answers with the canonical
        // path, so the expected value is made canonical too.
        const QString canonicalHelp = QFileInfo(app.path() + "/help/HTML/Default.htm").canonicalFilePath();
        QCOMPARE(HelpFile::resolve(app.path(), "HTML", "Default.htm"), canonicalHelp);
        // Inside the right folder but of the wrong kind: the file name ending matters as well as
        // the place.
        QVERIFY(HelpFile::resolve(app.path(), "HTML", "run.sh").isEmpty());
        // Two ways out of the help folder: a folder argument that is itself the parent, and one
        // that starts at HTML and climbs twice to reach other. Both lead to the existing
        // secret.pdf and both have to give an empty path.
        QVERIFY(HelpFile::resolve(app.path(), "..", "other/secret.pdf").isEmpty());
        QVERIFY(HelpFile::resolve(app.path(), "HTML/../../other", "secret.pdf").isEmpty());
        QVERIFY(HelpFile::resolve(app.path(), "HTML", "Missing.htm").isEmpty());
    }

    // The shipped help is beside the binaries: a theme names one that is not.
    void missingHelpFileIsReported()
    {
        QTemporaryDir themeDir;
        QFile theme(themeDir.filePath(QStringLiteral("theme.json")));
        QVERIFY(theme.open(QIODevice::WriteOnly));
        theme.write(R"({"HelpFileName": "Missing.htm"})");
        theme.close();
        // Zero is the success value here, so the theme is really in force for the rest of the
        // test.
        QCOMPARE(CTheme::loadTheme(theme.fileName()), 0);
        BoxRecorder boxes;
        QList<QUrl> opened;
        // Would report success if it were called. The empty list further down shows that the
        // missing file is noticed before anything is handed to the opener.
        HelpFile::setOpener([&](const QUrl& url) { opened << url; return true; });
        CMainWindow window;
        window.onHelpButtonClick();
        // The opener and the theme are put back ahead of the checks, because a failing check
        // returns at once and would leave them to the tests that follow. The opener also refers to
        // the local list.
        HelpFile::setOpener({});
        CTheme::restoreDefaults();
        QVERIFY(opened.isEmpty());
        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked.at(0).title, QStringLiteral("Help File"));
        QCOMPARE(boxes.asked.at(0).text, QStringLiteral("Unable to find the help file."));
    }

    // The guide is there but nothing can open it: the box says so and names
    // the guide's path, not that the guide is missing.
    void helpWithoutOpenerNamesTheGuidesPath()
    {
        BoxRecorder boxes;
        QList<QUrl> opened;
        // Records the address and then reports failure, which stands for a system with no program
        // for such files.
        HelpFile::setOpener([&](const QUrl& url) { opened << url; return false; });
        CMainWindow window;
        window.onHelpButtonClick();
        HelpFile::setOpener({});
        // One attempt was made, so the guide was found; this separates the case from the one above
        // and makes entry 0 available below.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(boxes.asked.at(0).title, QStringLiteral("Help File"));
        // Brought to the same form as the path in the box: links resolved and the separators of
        // the platform.
        const QString guide = QDir::toNativeSeparators(QFileInfo(opened.at(0).toLocalFile()).canonicalFilePath());
        QVERIFY2(boxes.asked.at(0).text.contains(guide), qPrintable(boxes.asked.at(0).text));
        QVERIFY(boxes.asked.at(0).text != QStringLiteral("Unable to find the help file."));
    }

    // ----- Connection windows

    void sameConnectionTwiceGivesOneWindowAndTab()
    {
        CMainWindow window;
        window.connectTabBar();
        // The second argument is the kind of connection: in these tests 0 is serial, 2 a network
        // connection and 3 a playback. Declared after the window, the connection is also destroyed
        // before it.
        CConfig connection(QStringLiteral("127.0.0.1:3001"), 2);
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        // The name identifies a window, so the repeated call returns false and leaves the one
        // window and one tab in place.
        QVERIFY(!window.openConnectionWindow(connection.name(), &connection));
        QCOMPARE(window.connectionWindows().size(), 1);
        QCOMPARE(window.tabBar()->count(), 1);
        QCOMPARE(window.tabBar()->tabToolTip(0), connection.name());
    }

    void playbackWindowIsTitledWithTheFileName()
    {
        CMainWindow window;
        CConfig connection(QStringLiteral("/data/records/b.gps"), 3);
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        // The connection's name is the whole path /data/records/b.gps. Title, tab and tool tip
        // show the last part, b.gps, and the tab puts its two spaces in front.
        QCOMPARE(window.connectionWindows().at(0)->titleBar()->titleText(), QStringLiteral("b.gps"));
        QCOMPARE(window.tabBar()->tabText(0), QStringLiteral("  b.gps"));
        QCOMPARE(window.tabBar()->tabToolTip(0), QStringLiteral("b.gps"));
        QVERIFY2(!window.connectionWindows().at(0)->titleBar()->button(2), "a playback has no Configuration view");
    }

    void pagesFollowTheConnectionStatus()
    {
        CMainWindow window;
        CConfig connection(QStringLiteral("COM7"), 0);
        auto* device = qobject_cast<CSerialDevice*>(connection.device());
        // A fixed rate gives error page kind 0; a rate of 0 would lead to the page for automatic
        // detection, with another heading.
        qobject_cast<CSerialDeviceSettings*>(device->deviceSettings())->setBaudRate(115200);
        QCOMPARE(connection.errorPageKind(), 0);
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        QCOMPARE(sub->currentPage(), sub->loaderPage());
        QCOMPARE(sub->loaderPage()->statusText(), QStringLiteral("Connecting..."));

        // The error page is looked up after the failure, because it may not exist before one is
        // needed.
        sub->onConnectionStatusChanged(eConnectionFailed);
        QVERIFY(sub->errorPage());
        QCOMPARE(sub->currentPage(), sub->errorPage());
        auto* page = qobject_cast<CConnectionErrorPage*>(sub->errorPage()->currentErrorPage());
        QVERIFY(page);
        QCOMPARE(page->heading()->text(), QStringLiteral("Unable to connect with the Receiver"));

        // Being closed after a failure must not take the explanation away: the page stays until
        // the connection is tried again.
        sub->onConnectionStatusChanged(eConnectionClosed);
        QCOMPARE(sub->currentPage(), sub->errorPage());
        sub->onConnectionStatusChanged(eConnecting);
        QCOMPARE(sub->currentPage(), sub->loaderPage());
        // From the loader, a plain not-connected status also leads to the error page, so the user
        // is not left looking at a loader that has nothing to wait for.
        sub->onConnectionStatusChanged(eNotConnected);
        QCOMPARE(sub->currentPage(), sub->errorPage());

        // The loss is shown as a box over the window. Its text names the connection, and Retry and
        // Close are its two buttons.
        sub->onConnectionStatusChanged(eConnectionLost);
        QVERIFY(sub->connectionLostBox()->isVisible());
        QCOMPARE(sub->connectionLostBox()->text(), QStringLiteral("Connection Lost with Receiver COM7"));
        QCOMPARE(sub->connectionLostBox()->standardButtons(), QMessageBox::Retry | QMessageBox::Close);
        // Its centre, not its corner, on the window's centre.
        const QPoint offset = sub->connectionLostBox()->geometry().center() - sub->mapToGlobal(sub->rect().center());
        // Two pixels are allowed in each direction, since halving an odd width or height rounds.
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2, qPrintable(QString("%1, %2 px off").arg(offset.x()).arg(offset.y())));
        // A new attempt answers the question by itself, so the box is taken down without a click.
        sub->onConnectionStatusChanged(eConnecting);
        QVERIFY(!sub->connectionLostBox()->isVisible());
    }

    // The lost link's question goes through the box service, so a handler
    // answers it: Retry reconnects, Close closes the window, and a status
    // that changes before the answer leaves both undone.
    void connectionLostQuestionIsAnsweredThroughTheService_data()
    {
        // The rows pair the answer with its effect. In the third the answer is Close, yet the
        // window stays, because the status has moved on before the answer is carried out.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("statusChangesFirst");
        QTest::addColumn<int>("reconnects");
        QTest::addColumn<bool>("closed");
        QTest::newRow("retry") << QMessageBox::Retry << false << 1 << false;
        QTest::newRow("close") << QMessageBox::Close << false << 0 << true;
        QTest::newRow("connecting again before the answer") << QMessageBox::Close << true << 0 << false;
    }
    void connectionLostQuestionIsAnsweredThroughTheService()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, statusChangesFirst);
        QFETCH(int, reconnects);
        QFETCH(bool, closed);
        QList<CMessageBoxService::Request> asked;
        // This is the handler for boxes that are opened without blocking, a different one from
        // setHandler. It returns the answer at once, but the window acts on it later.
        CMessageBoxService::setOpenHandler([&asked, answer](const CMessageBoxService::Request& request) {
            asked << request;
            return answer;
        });
        CMainWindow window;
        CConfig connection(QStringLiteral("COM7"), 0);
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        QPointer<CConnectionSubWindow> sub = window.connectionWindows().at(0);
        // Removing the tiles is part of reconnecting, so counting this signal counts the
        // reconnects without needing a receiver.
        QSignalSpy reconnected(&connection, &CConfig::removeTiles);

        sub->onConnectionStatusChanged(eConnectionLost);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).text, QStringLiteral("Connection Lost with Receiver COM7"));
        QCOMPARE(asked.at(0).buttons, QMessageBox::Retry | QMessageBox::Close);
        QCOMPARE(asked.at(0).defaultButton, QMessageBox::Close);
        // The question has been answered by now but not yet acted on. Changing the status in this
        // gap is what makes the answer out of date.
        if (statusChangesFirst)
            sub->onConnectionStatusChanged(eConnecting);
        // Closing and reconnecting both happen by way of the event loop. In the third row there is
        // no event to wait for, so it goes straight to the fixed pause.
        if (closed)
            QTRY_VERIFY(!sub);
        else if (reconnects > 0)
            QTRY_COMPARE(reconnected.count(), reconnects);
        // Gives an unwanted late effect time to show, such as a second reconnect or a close that
        // should have been dropped, before the counts are compared.
        QTest::qWait(50);
        QCOMPARE(reconnected.count(), reconnects);
        QCOMPARE(window.connectionWindows().isEmpty(), closed);
        QCOMPARE(sub.isNull(), closed);
        CMessageBoxService::setOpenHandler({});
        // The retry row has started a real connection attempt; it is ended here, before the
        // connection and the window go out of scope.
        connection.close();
    }

    // A network connection moved to another port keeps its window; its
    // tab's tool tip and a later loss name the connection as it now is, as
    // its title does.
    void connectionMovedToAnotherPortIsNamedAsItNowIs()
    {
        CMainWindow window;
        CConfig connection(QStringLiteral("127.0.0.1:3001"), 2);
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        connection.doReconnect({{eNetworkPort, QStringLiteral("3002")}});
        connection.close();   // no reopen: nothing listens there
        QCOMPARE(connection.name(), QStringLiteral("127.0.0.1:3002"));
        QCOMPARE(sub->titleBar()->titleText(), QStringLiteral("127.0.0.1:3002"));
        // The renamed tab is compared without the two leading spaces that a newly added tab gets.
        QCOMPARE(window.tabBar()->tabText(0), QStringLiteral("127.0.0.1:3002"));
        QCOMPARE(window.tabBar()->tabToolTip(0), QStringLiteral("127.0.0.1:3002"));
        sub->onConnectionStatusChanged(eConnectionLost);
        QVERIFY(sub->connectionLostBox()->isVisible());
        QCOMPARE(sub->connectionLostBox()->text(), QStringLiteral("Connection Lost with Receiver 127.0.0.1:3002"));
        // Takes the box down again, so it is not left on screen when the window is destroyed.
        sub->onConnectionStatusChanged(eConnecting);
    }

    // The port's own refusal reaches the user, not only the debug output.
    void portTheUserMayNotOpenIsNamedOnTheErrorPage_data()
    {
        // A rate of 0 selects automatic detection and with it a different error page. That page
        // alone has the extra label about permissions, which is what the second column states.
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<bool>("permissionReasonShown");
        QTest::newRow("automatic rate") << 0 << true;
        QTest::newRow("fixed rate") << 115200 << false;
    }
    void portTheUserMayNotOpenIsNamedOnTheErrorPage()
    {
        QFETCH(int, baudRate);
        QFETCH(bool, permissionReasonShown);
        CTestSerialPorts ports;
        // Replaces the machine's ports, so the refusal is the same whether or not /dev/ttyS0
        // exists where the test runs.
        ports.refuseOpening(QSerialPort::PermissionError);
        CMainWindow window;
        CConfig connection(QStringLiteral("/dev/ttyS0"), 0);
        auto* device = qobject_cast<CSerialDevice*>(connection.device());
        qobject_cast<CSerialDeviceSettings*>(device->deviceSettings())->setBaudRate(baudRate);
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        // Shown because the checks below ask for visible labels, and labels in a hidden window
        // would not count as visible.
        window.show();
        QVERIFY(!device->connectToReceiver());
        // The connection passes its device's failure on to its window.
        sub->onConnectionStatusChanged(eConnectionFailed);
        QCOMPARE(sub->currentPage(), sub->errorPage());
        auto* page = qobject_cast<CConnectionErrorPage*>(sub->errorPage()->currentErrorPage());
        QVERIFY(page);
        QVERIFY(page->openErrorLabel());
        QCOMPARE(page->openErrorLabel()->text(), QStringLiteral("No Permission to open the device."));
        QVERIFY(page->openErrorLabel()->isVisible());
        // The page's class decides which check applies. The other branch ties the row to it: where
        // the label is expected, getting a page without one is a failure.
        if (auto* automatic = qobject_cast<CSerialActiveAutoBaudrateConnectionErrorWidget*>(page))
            QCOMPARE(automatic->linuxUsbErrorLabel()->isVisible(), permissionReasonShown);
        else
            QVERIFY(!permissionReasonShown);

        // A port that simply is not there names no permission.
        ports.refuseOpening(QSerialPort::DeviceNotFoundError);
        // Back to connecting first, so the second failure is a new one and builds its page from
        // the new error instead of keeping the old text.
        sub->onConnectionStatusChanged(eConnecting);
        QVERIFY(!device->connectToReceiver());
        // The connection passes its device's failure on to its window.
        sub->onConnectionStatusChanged(eConnectionFailed);
        QCOMPARE(sub->currentPage(), sub->errorPage());
        // Fetched again because the earlier pointer may refer to a page that has been replaced.
        page = qobject_cast<CConnectionErrorPage*>(sub->errorPage()->currentErrorPage());
        QVERIFY(page && page->openErrorLabel());
        QCOMPARE(page->openErrorLabel()->text(), QStringLiteral("Device Not Found."));
        if (auto* automatic = qobject_cast<CSerialActiveAutoBaudrateConnectionErrorWidget*>(page))
            QVERIFY(!automatic->linuxUsbErrorLabel()->isVisible());
    }

    // A receiver that refuses the identifier command is quoted on the error
    // page; a retry that the receiver answers says nothing of it any more.
    void refusedIdentifierIsQuotedOnTheErrorPage()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // Set before the connection opens, since the identifier command is part of the opening
        // exchange and is sent once the link is up.
        receiver.refuseLine("send", "Invalid Command");
        CMainWindow window;
        CConfig connection(receiver.networkName(), 2);
        // The receiver listens on a port of its own choosing, so address and port are copied into
        // the device settings before the connection is opened.
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        QVERIFY(window.openConnectionWindow(connection.name(), &connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        window.show();
        QVERIFY(connection.open());
        // There is no error page object at first; the first half of the condition keeps the second
        // from being read through a null pointer while waiting.
        QTRY_VERIFY(sub->errorPage() && sub->currentPage() == sub->errorPage());
        auto* page = qobject_cast<CConnectionErrorPage*>(sub->errorPage()->currentErrorPage());
        QVERIFY(qobject_cast<CNetworkConnectionErrorWidget*>(page));
        QVERIFY(page->refusalLabel());
        // The label quotes the command that was sent and the receiver's answer as it came, with
        // the identifier taken from the product's constant so that the two cannot drift apart.
        QCOMPARE(page->refusalLabel()->text(),
                 QStringLiteral("The receiver refused \"send %1\": <ERROR:Invalid Command")
                     .arg(QLatin1String(DeviceHandshake::kConnectionIdentifier)));
        QVERIFY(page->refusalLabel()->isVisible());

        // Silent on the retry: its failure is no refusal.
        receiver.setSilent(true);
        // The old error page is still current right after the click, so waiting for a page alone
        // would succeed too early. The spy, made before the click, shows that the retry itself has
        // failed.
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        page->retryButton()->click();
        QTRY_VERIFY(statuses.contains(QVariantList{QVariant::fromValue(eConnectionFailed)}));
        QTRY_VERIFY(sub->errorPage() && sub->currentPage() == sub->errorPage());
        page = qobject_cast<CConnectionErrorPage*>(sub->errorPage()->currentErrorPage());
        QVERIFY(page);
        // A page for a failure without a refusal has no such label at all, not merely an empty
        // one.
        QVERIFY(!page->refusalLabel());
    }

    void tabShowsTheStatusOfItsConnectionAndPortName()
    {
        CMainWindow window;
        window.connectTabBar();
        CConfig first(QStringLiteral("127.0.0.1:3001"), 2);
        CConfig second(QStringLiteral("127.0.0.1:3002"), 2);
        QVERIFY(window.openConnectionWindow(first.name(), &first));
        QVERIFY(window.openConnectionWindow(second.name(), &second));
        // The status is raised on the first connection while the second tab is current. It must
        // colour the tab of its own connection and leave the selection where it is.
        first.onConnectionStatusChange(eConnectionFailed);
        QCOMPARE(window.tabBar()->tabStatuses(), (QList<PortConnectionStatus>{eConnectionFailed, eConnecting}));
        QCOMPARE(window.tabBar()->currentIndex(), 1);
        window.connectionWindows().at(0)->onPortNameChanged(QStringLiteral("3005"));
        QCOMPARE(window.tabBar()->tabText(0), QStringLiteral("127.0.0.1:3005"));
        QCOMPARE(window.tabBar()->currentIndex(), 1);
    }

    void resetProgressIsCountedPerWindow()
    {
        CMainWindow window;
        CConfig first(QStringLiteral("A"), 2);
        CConfig second(QStringLiteral("B"), 2);
        window.openConnectionWindow(first.name(), &first);
        window.openConnectionWindow(second.name(), &second);
        CConnectionSubWindow* a = window.connectionWindows().at(0);
        CConnectionSubWindow* b = window.connectionWindows().at(1);
        a->showResetProgressDialog();
        // The interval goes through the time scale, so the expected value is computed in the same
        // way instead of being written as a number.
        QCOMPARE(a->resetProgressTimer()->interval(), CTimeScale::scaled(2250));
        // The timer's slot is called directly, with no event loop running in between, so the real
        // timer cannot add steps. Each call adds 5: four give the first window 20 and one gives
        // the second 5. A counter shared by both would reach 25.
        for (int i = 0; i < 4; ++i)
            a->onProgressbarTimerTimeout();
        b->onProgressbarTimerTimeout();
        QCOMPARE(a->resetProgress(), 20);
        QCOMPARE(a->resetProgressDialog()->progress(), 20);
        QCOMPARE(b->resetProgress(), 5);
        // Stops the timer that showing the dialog started, so it does not go on while the test
        // ends.
        a->resetProgressTimer()->stop();
    }

    void refusedCloseKeepsTheWindowAndTheStoredEntry()
    {
        BoxRecorder boxes;
        CMainWindow window;
        // Owned by the main window and not by its own sub window, so it can still be asked for its
        // name after the sub window has closed.
        auto* connection = new CConfig(QStringLiteral("127.0.0.1:3009"), 2, &window);
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        // Puts the entry into the settings file first; otherwise the later check that it is gone
        // would pass without proving anything.
        QVERIFY(connection->writeConnectionSettings());
        connection->onConnectionStatusChange(eConnecting);
        // A running update is what makes closing ask. The connecting status set above matters
        // later, when a confirmed close has to forget the stored entry.
        connection->setUpdateInProgress(true);

        boxes.answer = QMessageBox::No;
        // The QPointer shows the refused close leaving the window alive, and the confirmed one
        // deleting it in the end.
        QPointer<CConnectionSubWindow> sub = window.connectionWindows().at(0);
        window.onTabClose(0);
        QCOMPARE(boxes.titles(), QStringList{"Update in progress"});
        QVERIFY(sub);
        QCOMPARE(window.tabBar()->count(), 1);
        QVERIFY2(hasConnectionEntry(connection->name()), "a refused close forgets nothing");

        boxes.answer = QMessageBox::Yes;
        QSignalSpy aborts(connection, &CConfig::abortSoftwareUpdate);
        window.onTabClose(0);
        // The update is aborted once, after the Yes. Tab and window list are up to date as soon as
        // the call returns, while the window object itself is destroyed later by the event loop.
        QCOMPARE(aborts.count(), 1);
        QCOMPARE(window.tabBar()->count(), 0);
        QVERIFY(window.connectionWindows().isEmpty());
        QVERIFY2(!hasConnectionEntry(connection->name()), "a confirmed close of a connecting link forgets it");
        QTRY_VERIFY(!sub);
    }

    void refusedLoggingQuestionLeavesTheConsoleImportRunning()
    {
        TestMakers makers;
        makers.add(QStringLiteral("CLoggingControlSliderWidget"), [] { return static_cast<QWidget*>(new TestLoggingPanel); });
        makers.add(QStringLiteral("CConsoleSliderWidget"), [] { return static_cast<QWidget*>(new TestConsolePanel); });
        BoxRecorder boxes;
        CMainWindow window;
        auto* connection = new CConfig(QStringLiteral("127.0.0.1:3010"), 2, &window);
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        // Creates the two panels through the makers. Without them there would be no logging to ask
        // about and no import to stop.
        connection->createWidgets();
        // Closing works on the active sub window, so it is made active explicitly and does not
        // depend on how the platform hands out focus.
        window.mdiArea()->setActiveSubWindow(window.connectionWindows().at(0));
        TestLoggingPanel::s_logging = true;
        TestConsolePanel::s_importing = true;
        TestConsolePanel::s_stops = 0;

        // Enter answers No: nothing is closed.
        boxes.answer = QMessageBox::NoButton;
        window.closeActiveConnectionWindow();
        QCOMPARE(boxes.titles(), QStringList{"Warning"});
        // The question about logging comes before the import is stopped. In the other order a No
        // would keep the window but lose the import.
        QCOMPARE(TestConsolePanel::s_stops, 0);
        QCOMPARE(window.connectionWindows().size(), 1);

        boxes.answer = QMessageBox::Yes;
        // Made active again, since after the refused close the test does not assume that the
        // window still is.
        window.mdiArea()->setActiveSubWindow(window.connectionWindows().at(0));
        window.closeActiveConnectionWindow();
        QCOMPARE(TestConsolePanel::s_stops, 1);
        QVERIFY(window.connectionWindows().isEmpty());
        TestLoggingPanel::s_logging = false;
        // Lets pending deletions run while the makers and the main window still exist.
        QTest::qWait(10);
    }

    void mainWindowCloseAsksEachUpdateThenRecording()
    {
        TestMakers makers;
        makers.add(QStringLiteral("CConsoleSliderWidget"), [] { return static_cast<QWidget*>(new TestConsolePanel); });
        BoxRecorder boxes;
        auto* window = new CMainWindow;
        // The same window is closed several times and read afterwards, so closing must not delete
        // it; the test does that itself at its end.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* first = new CConfig(QStringLiteral("A1"), 2, window);
        auto* second = new CConfig(QStringLiteral("A2"), 2, window);
        window->openConnectionWindow(first->name(), first);
        window->openConnectionWindow(second->name(), second);
        // Just the second connection gets a console panel, so a recording can be reported by one
        // window and there is one recording question at most.
        second->createWidgets();
        first->setUpdateInProgress(true);
        second->setUpdateInProgress(true);
        QSignalSpy firstAborts(first, &CConfig::abortSoftwareUpdate);
        QSignalSpy secondAborts(second, &CConfig::abortSoftwareUpdate);

        // The first default answer is No and ends the closing there: one box, with the second
        // update not even asked about.
        boxes.answer = QMessageBox::NoButton;   // Enter keeps the update
        QVERIFY(!window->close());
        QCOMPARE(boxes.asked.size(), 1);
        QCOMPARE(firstAborts.count() + secondAborts.count(), 0);

        // A later No keeps the window open: no update was cancelled by the
        // Yes before it, whether the No is to an update or to the recording.
        boxes.asked.clear();
        // Yes to the first update and No to the second. Both updates must go on, so the aborts
        // have to wait until the last question is answered and cannot follow each Yes.
        boxes.answers = {QMessageBox::Yes, QMessageBox::No};
        QVERIFY(!window->close());
        QCOMPARE(boxes.titles(), (QStringList{"Update in progress", "Update in progress"}));
        QCOMPARE(firstAborts.count() + secondAborts.count(), 0);

        TestConsolePanel::s_saving = true;
        boxes.asked.clear();
        // The updates are asked about first and the recording last, so this No comes after two
        // times Yes and still must leave both updates running.
        boxes.answers = {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::No};
        QVERIFY(!window->close());
        QCOMPARE(boxes.titles(), (QStringList{"Update in progress", "Update in progress", "Recording in progress"}));
        QCOMPARE(firstAborts.count() + secondAborts.count(), 0);
        TestConsolePanel::s_saving = false;

        // The prepared answers are used up, so this one serves for both updates. With the
        // recording flag cleared nothing else is asked, and each update is aborted once.
        boxes.answer = QMessageBox::Yes;
        QVERIFY(window->close());
        QCOMPARE(firstAborts.count(), 1);
        QCOMPARE(secondAborts.count(), 1);
        delete window;
    }

    void windowGeometryAndViewAreKeptPerConnection()
    {
        // Other tests store a COM9 entry in the same file and init does not remove it, so the test
        // starts without one.
        QFile::remove(connectionWindowSettingsFile());
        CMainWindow window;
        window.resize(1000, 700);
        auto* connection = new CConfig(QStringLiteral("COM9"), 0, &window);
        connection->onConnectionStatusChange(eConnected);
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        // Switches to the configuration view, which is later stored as Config and restored as the
        // current view.
        sub->onTitleBarButtonClicked(CCustomTitleBarMain::eConfigurationButton);
        sub->setGeometry(10, 20, 700, 500);
        sub->savePersistenceSettings();

        QFile file(connectionWindowSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(&file));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("LoggingControlSlider"));
        const QDomElement entry = document.documentElement().firstChildElement("Connection");
        QCOMPARE(entry.attribute("Name"), QStringLiteral("COM9"));
        QCOMPARE(entry.attribute("Type"), QStringLiteral("Serial"));
        QStringList tags;
        for (QDomElement child = entry.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            tags << child.tagName();
        // The order of the elements is part of what is checked, not just their presence.
        QCOMPARE(tags, (QStringList{"WidgetType", "Size", "Position", "RestoreFlagState", "statusGridSize", "configGridSize"}));
        QCOMPARE(entry.firstChildElement("WidgetType").text(), QStringLiteral("Config"));
        // Pairs are stored as two numbers with a space between: 700 500 is width and height, and
        // 10 20 is the left and top edge.
        QCOMPARE(entry.firstChildElement("Size").text(), QStringLiteral("700 500"));
        QCOMPARE(entry.firstChildElement("Position").text(), QStringLiteral("10 20"));

        // Name and type together select the stored entry, so a second connection made with the
        // same two finds what the first one saved.
        CConfig again(QStringLiteral("COM9"), 0);
        // Made directly instead of through the main window, which already has a window for COM9
        // and would refuse a second of that name.
        CConnectionSubWindow reopened(QStringLiteral("COM9"), &again, &window);
        reopened.loadPersistenceSettings();
        QCOMPARE(reopened.geometry(), QRect(10, 20, 700, 500));
        QCOMPARE(reopened.content()->currentView(), int(CConnectionWindowContentWidget::eConfigView));
        QCOMPARE(reopened.titleBar()->recordedButton(), 2);
    }

    // A window file whose root has another name keeps what it holds and
    // takes the window's entry inside that root, so it still parses.
    // The window file holding `stored`, and the main window with the serial
    // connection COM9 open in a window of 700 x 500 (null if either fails).
    static CConnectionSubWindow* com9WindowOver(CMainWindow& window, const QByteArray& stored)
    {
        QFile file(connectionWindowSettingsFile());
        // A short write counts as a failure too; otherwise a test would go on with content it did
        // not ask for.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(stored) != stored.size())
            return nullptr;
        file.close();
        window.resize(1000, 700);
        auto* connection = new CConfig(QStringLiteral("COM9"), 0, &window);
        connection->onConnectionStatusChange(eConnected);
        if (!window.openConnectionWindow(connection->name(), connection))
            return nullptr;
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        // Set after opening, so it replaces any geometry the window took from the file and gives a
        // save something to store.
        sub->setGeometry(10, 20, 700, 500);
        return sub;
    }

    void windowFileOfAnotherRootKeepsWorking()
    {
        CMainWindow window;
        CConnectionSubWindow* sub = com9WindowOver(window, "<OldWindows><Kept>1</Kept></OldWindows>\n");
        QVERIFY(sub);
        sub->savePersistenceSettings();
        QFile file(connectionWindowSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY2(document.setContent(&file), "the saved file parses");
        // The foreign element survives the save, so the file was extended and not written anew
        // from the window's own data.
        QCOMPARE(document.documentElement().firstChildElement("Kept").text(), QStringLiteral("1"));
        // Read back through the product's reader, which shows that it accepts the foreign root as
        // well.
        const ConnectionWindowFile::Stored stored =
            ConnectionWindowFile::read(connectionWindowSettingsFile(), QStringLiteral("COM9"), QStringLiteral("Serial"));
        QVERIFY(stored.found);
        QCOMPARE(stored.geometry.size(), QSize(700, 500));
    }

    // The window file is the user's: a damaged one is never overwritten, and a
    // save that fails on a full disk leaves the old bytes.
    void windowFileIsKeptWhenDamagedOrTheDiskIsFull_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<qint64>("room");
        // A room of -1 sets no limit, so in this row the damaged content alone must stop the save.
        // The text breaks off inside a tag and cannot be parsed.
        QTest::newRow("damaged") << QByteArray("<LoggingControlSlider><Connection Name=\"COM1\"") << qint64(-1);
        QTest::newRow("full disk") << QByteArray("<LoggingControlSlider><Connection Name=\"COM1\" Type=\"Serial\">"
                                                 "<Size>1 2</Size></Connection></LoggingControlSlider>\n")
                                   << qint64(30);
    }
    void windowFileIsKeptWhenDamagedOrTheDiskIsFull()
    {
        QFETCH(QByteArray, before);
        QFETCH(qint64, room);
        CMainWindow window;
        CConnectionSubWindow* sub = com9WindowOver(window, before);
        QVERIFY(sub);
        // Takes the report of the problem, which is expected here, so that it goes nowhere else
        // during the save.
        setSettingsFileProblemHandler([](const QString&) {});
        // The limit is in force for the save alone and is lifted before the file is read back.
        setSaveWriteLimitForTesting(room);
        sub->savePersistenceSettings();
        setSaveWriteLimitForTesting(-1);
        setSettingsFileProblemHandler({});
        QFile file(connectionWindowSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: neither a repaired, a shortened nor an emptied file is accepted.
        QCOMPARE(file.readAll(), before);
    }

    // One bad number anywhere in the window or layout file, as the readers
    // see it: nothing out of range reaches the window or the grid.
    static void addBadStoredNumberColumns()
    {
        QTest::addColumn<bool>("inLayout");
        QTest::addColumn<QString>("tag");
        // Selects which of the two numbers in a pair is replaced: 0 for the first and 1 for the
        // second.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
    }
    static void addBadStoredNumberRow(bool inLayout, const QString& tag, int index, const QString& value)
    {
        // Builds a row name such as "window Size 0 2147483647", so a failing row says which file,
        // element and number it was about.
        const QString name =
            QStringLiteral("%1 %2 %3 %4").arg(inLayout ? "layout" : "window", tag).arg(index).arg(value);
        QTest::newRow(qPrintable(name)) << inLayout << tag << index << value;
    }
    // Writes both files for the connection `name` with the one bad number of
    // the current row.
    static void writeStoredNumbers(const QString& name)
    {
        // The columns are fetched here and not passed in; this works because QFETCH reads the data
        // row of the test that is running.
        QFETCH(bool, inLayout);
        QFETCH(QString, tag);
        QFETCH(int, index);
        QFETCH(QString, value);
        const auto numbers = [&](bool layout, const QString& element, const QString& pair) {
            // File and element must both match, because Size and Position occur in both files. For
            // a window row with Size, index 0 and 2147483647, the window's pair becomes
            // "2147483647 500" while the tile keeps "300 300".
            if (layout != inLayout || element != tag)
                return pair;
            QStringList parts = pair.split(' ');
            parts[index] = value;
            return parts.join(' ');
        };
        const auto write = [](const QString& path, const QString& text) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        };
        write(connectionWindowSettingsFile(),
              QStringLiteral("<LoggingControlSlider><Connection Name=\"%1\" Type=\"Network\">"
                             "<Size>%2</Size><Position>%3</Position><RestoreFlagState>0</RestoreFlagState>"
                             "<statusGridSize>%4</statusGridSize><configGridSize>%5</configGridSize>"
                             "</Connection></LoggingControlSlider>")
                  .arg(name, numbers(false, "Size", "700 500"), numbers(false, "Position", "10 20"),
                       numbers(false, "statusGridSize", "900 600"), numbers(false, "configGridSize", "900 600")));
        // The tile is stored as visible at row 0, column 4, covering four by four cells, so apart
        // from the one bad number it is a complete entry that would be placed.
        write(tileViewSettingsFile(),
              QStringLiteral("<TileViewSettings><Connection Name=\"%1\" Type=\"Network\"><CPositionWidget>"
                             "<Size>%2</Size><Position>%3</Position><ROWCOL>%4</ROWCOL><ROWCOLSPAN>%5</ROWCOLSPAN>"
                             "<Visibility>True</Visibility><FullView>False</FullView>"
                             "</CPositionWidget></Connection></TileViewSettings>")
                  .arg(name, numbers(true, "Size", "300 300"), numbers(true, "Position", "5 5"),
                       numbers(true, "ROWCOL", "0 4"), numbers(true, "ROWCOLSPAN", "4 4")));
    }

    void badStoredNumbersAreNotRead_data()
    {
        addBadStoredNumberColumns();
        // Eight pairs with two numbers each and three values give 48 rows, each with one number
        // bad and the rest sound.
        const QList<QPair<bool, QString>> fields{{false, "Size"},          {false, "Position"},
                                                 {false, "statusGridSize"}, {false, "configGridSize"},
                                                 {true, "Size"},           {true, "Position"},
                                                 {true, "ROWCOL"},         {true, "ROWCOLSPAN"}};
        for (const auto& field : fields) {
            for (int index = 0; index < 2; ++index) {
                // The largest and the smallest int provoke overflow in sums and differences. The
                // third value is well inside the type's range, so a check for overflow alone would
                // let it through.
                for (const QString value : {"2147483647", "-2147483648", "100000000"})
                    addBadStoredNumberRow(field.first, field.second, index, value);
            }
        }
    }
    void badStoredNumbersAreNotRead()
    {
        const QString name = QStringLiteral("127.0.0.1:3013");
        writeStoredNumbers(name);
        // Both sides must be above zero and no larger than the limit for stored pixels; a zero in
        // one direction is enough to fail.
        const auto inRange = [](const QSize& size) {
            return size.width() > 0 && size.height() > 0 && size.width() <= TileLayoutFile::kMaxStoredPixels
                && size.height() <= TileLayoutFile::kMaxStoredPixels;
        };

        const ConnectionWindowFile::Stored window =
            ConnectionWindowFile::read(connectionWindowSettingsFile(), name, QStringLiteral("Network"));
        QVERIFY(window.found);
        // A grid may be dropped, which reads as 0 x 0, or come back within the limits. A pair with
        // one good and one bad half is neither and fails.
        for (const QSize& grid : {window.statusGrid, window.configGrid})
            QVERIFY2(grid == QSize(0, 0) || inRange(grid),
                     qPrintable(QStringLiteral("grid %1x%2").arg(grid.width()).arg(grid.height())));
        // An empty geometry means that none was taken from the file, and then there is no position
        // to check.
        if (!window.geometry.isEmpty()) {
            QVERIFY(inRange(window.geometry.size()));
            const QScreen* screen = QGuiApplication::primaryScreen();
            // The screens are widened by a rectangle of the window's own size at the origin. On a
            // screen of 800 x 600 a window of 1000 x 500 at 0, 0 still passes, since the union is
            // 1000 x 600, while the same window at 50, 0 does not.
            QVERIFY2(!screen || screen->virtualGeometry().united(QRect(QPoint(0, 0), window.geometry.size()))
                                    .contains(window.geometry),
                     "the window is brought onto the screens");
        }

        const TileLayoutFile::Layout layout = TileLayoutFile::read(tileViewSettingsFile(), name, QStringLiteral("Network"),
                                                                   {QStringLiteral("CPositionWidget")});
        const QString id = QStringLiteral("CPositionWidget");
        // The two must agree in both directions. A tile whose size was rejected may not stay
        // marked as visible, and one that has a size is visible, as the file says.
        QVERIFY2(layout.visibility.value(id, false) == layout.sizes.contains(id), "an open tile has a size");
        if (layout.sizes.contains(id)) {
            QVERIFY(inRange(layout.sizes.value(id)));
            const GridCell cell = layout.cells.value(id);
            // Rows and columns count from zero, so the extent itself is already outside.
            QVERIFY(cell.row >= 0 && cell.column >= 0 && cell.row < CGrid::kMaxExtent
                    && cell.column < CGrid::kMaxExtent);
        }
    }

    // The same, through a whole window: the connection still opens, in
    // normal time, on a grid of normal size, and paints. A span is not
    // checked by the reader but by the tile's size, so one row stands here.
    void badStoredNumbersStillOpenTheConnection_data()
    {
        addBadStoredNumberColumns();
        addBadStoredNumberRow(false, QStringLiteral("Size"), 0, QStringLiteral("2147483647"));
        // The second number of the span pair, with the pair otherwise being 4 4, while the row
        // above spoils the window's width.
        addBadStoredNumberRow(true, QStringLiteral("ROWCOLSPAN"), 1, QStringLiteral("2147483647"));
    }
    void badStoredNumbersStillOpenTheConnection()
    {
        const QString name = QStringLiteral("127.0.0.1:3013");
        writeStoredNumbers(name);

        TestMakers makers;
        makers.add(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        CMainWindow window;
        window.resize(1000, 700);
        window.show();
        auto* connection = new CConfig(name, 2, &window);
        connection->onConnectionStatusChange(eConnected);
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        // The spy is made before the signal that starts the placing, so the one loading cannot be
        // missed.
        QSignalSpy loaded(sub->content(), &CConnectionWindowContentWidget::viewsLoaded);
        // Stands for the device reporting that it is ready; no receiver takes part in this test.
        emit connection->readyToCreateViews();
        // The time limit is a check in itself: laying out a grid of billions of cells would not
        // finish within it.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
        QCoreApplication::processEvents();

        CTileView* view = sub->content()->statusTileView();
        QVERIFY(view);
        CTileFrame* frame = view->frameFor(QStringLiteral("CPositionWidget"));
        QVERIFY2(frame, "the tile is placed, by its stored cell or automatically");
        const QRect placed = frame->geometry().toRect();
        QVERIFY2(placed.width() > 0 && placed.width() <= TileLayoutFile::kMaxStoredPixels
                     && placed.height() > 0 && placed.height() <= TileLayoutFile::kMaxStoredPixels,
                 qPrintable(QStringLiteral("tile frame %1x%2").arg(placed.width()).arg(placed.height())));
        const QSize grid = view->getGridUIManagerSize();
        // The pitch is the distance between the left edges of two neighbouring columns, so it
        // includes any gap between cells.
        const int pitch = view->uiManager()->cellX(1) - view->uiManager()->cellX(0);
        // The grid may be as large as the stored limit or as its greatest number of cells takes,
        // whichever is more, with two cells to spare. If the extent were 100 and the pitch 20, the
        // second figure would be 102 * 20 = 2040.
        const int largest = std::max(TileLayoutFile::kMaxStoredPixels, (CGrid::kMaxExtent + 2) * pitch);
        QVERIFY2(grid.width() <= largest && grid.height() <= largest,
                 qPrintable(QStringLiteral("grid %1x%2").arg(grid.width()).arg(grid.height())));
        QVERIFY2(sub->width() <= TileLayoutFile::kMaxStoredPixels && sub->height() <= TileLayoutFile::kMaxStoredPixels,
                 qPrintable(QStringLiteral("window %1x%2").arg(sub->width()).arg(sub->height())));
        // Grabbing forces both windows to paint, so an impossible size that got past the checks
        // would show up here.
        QVERIFY(!sub->grab().isNull());
        QVERIFY(!window.grab().isNull());
    }

    void repeatedReadyToCreateViewsPlacesTheTilesOnceAfterTheLast()
    {
        // The 2000 ms data-ready wait runs in 200 ms here.
        CTimeScale::setFactor(0.1);
        struct RestoreScale {
            // A destructor restores the factor even when a failed check returns early, so the
            // later tests run at their usual speed.
            ~RestoreScale() { CTimeScale::setFactor(0.01); }
        } restoreScale;
        TestMakers makers;
        makers.add(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        CMainWindow window;
        auto* connection = new CConfig(QStringLiteral("127.0.0.1:3012"), 2, &window);
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        QSignalSpy loaded(sub->content(), &CConnectionWindowContentWidget::viewsLoaded);
        QElapsedTimer clock;
        clock.start();
        emit connection->readyToCreateViews();
        QTest::qWait(50);
        emit connection->readyToCreateViews();
        QTest::qWait(50);
        // Taken just before the last signal, so the measured time can come out a little too long
        // but not too short. A timer left running since the first signal would end about 100 ms
        // after this point, well below the 190 ms required.
        const qint64 last = clock.elapsed();
        emit connection->readyToCreateViews();
        // Three signals, one tile: the widgets are created once and later signals add none. The
        // content page is shown already, before the tiles are placed.
        QCOMPARE(connection->widgets().size(), 1);
        QCOMPARE(sub->currentPage(), static_cast<QWidget*>(sub->content()));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 5000);
        // A coarse timer may fire up to 5 % early.
        QVERIFY(clock.elapsed() - last >= CTimeScale::scaled(CConnectionSubWindow::kDataReadyIntervalMs) * 95 / 100);
        // One more data-ready interval, the product's own bound: no second placing.
        QTest::qWait(CTimeScale::scaled(CConnectionSubWindow::kDataReadyIntervalMs));
        QCOMPARE(loaded.count(), 1);
        QVERIFY(sub->viewsReady());
    }

    void logLimitShowsItsPageBeforeTheViewsAndABoxAfter()
    {
        BoxRecorder boxes;
        CMainWindow window;
        auto* connection = new CConfig(QStringLiteral("127.0.0.1:3013"), 2, &window);
        // The list is set before the limit is reported, so the error page has its entries when it
        // is made.
        connection->setActiveLogList({QStringLiteral("BESTPOS COM1")});
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        connection->onMaxLogCountReached();
        QTRY_COMPARE(sub->currentPage(), static_cast<QWidget*>(sub->errorPage()));
        // The value 5 is also the error page kind for the log limit, as used in the test of that
        // page above.
        QCOMPARE(sub->lastConnectionStatus(), 5);
        QVERIFY(sub->errorPage()->currentErrorPage());
        QCOMPARE(sub->errorPage()->currentErrorPage()->textList(), QStringList{"BESTPOS COM1"});
        QVERIFY(boxes.asked.isEmpty());

        // Calls the slot of the data-ready timer directly, which puts the window into its finished
        // state without a wait.
        sub->dataReadyTimerTimedOut();
        QVERIFY(sub->viewsReady());
        // The same event now finds the views ready. It must not replace them with an error page,
        // so it is told in a box.
        emit connection->maxLogCountReached();
        QTRY_COMPARE(boxes.titles(), QStringList{"Log Count"});
    }

    void receiverInfoDropsDownAndMaximizeToggles()
    {
        TestMakers makers;
        makers.add(QStringLiteral("CReceiverInfoWidget"), [] {
            auto* info = new AppTestTile;
            // This category belongs to neither view, so the widget is kept by the connection until
            // the title bar's button asks for it.
            info->category = eHiddenWidgetCategory;
            return static_cast<QWidget*>(info);
        });
        CMainWindow window;
        window.resize(1000, 700);
        window.show();
        auto* connection = new CConfig(QStringLiteral("127.0.0.1:3014"), 2, &window);
        connection->createWidgets();
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        auto* info = qobject_cast<QWidget*>(connection->findWidget(QStringLiteral("CReceiverInfoWidget")));
        QVERIFY(info);
        sub->onTitleBarButtonClicked(CCustomTitleBarMain::eReceiverInfoButton);
        // Dropping down makes the widget a child of the connection window, so it lies over that
        // window's content.
        QCOMPARE(info->parentWidget(), static_cast<QWidget*>(sub));
        QVERIFY(info->isVisible());
        // The button is disabled while the information is down and comes back with the click
        // outside, so it cannot be dropped down a second time.
        QVERIFY(!sub->titleBar()->button(CCustomTitleBarMain::eReceiverInfoButton)->isEnabled());
        sub->onReceiverInfoButtonOutSideClicked();
        QVERIFY(!info->isVisible());
        QVERIFY(sub->titleBar()->button(CCustomTitleBarMain::eReceiverInfoButton)->isEnabled());

        // The starting state is not assumed. The tool tip has to change with the click and end as
        // one of the two known texts.
        const QString before = sub->titleBar()->button(CCustomTitleBarMain::eMaximizeButton)->toolTip();
        sub->onTitleBarButtonClicked(CCustomTitleBarMain::eMaximizeButton);
        const QString after = sub->titleBar()->button(CCustomTitleBarMain::eMaximizeButton)->toolTip();
        QVERIFY(before != after);
        QVERIFY(QStringList({"Maximize", "Restore Down"}).contains(after));
        // A widget is destroyed along with its Qt parent. Taking it out of the connection window
        // separates its end from that window's.
        info->setParent(nullptr);
    }

    // A reconnect deletes the tiles, the receiver information among them,
    // while it is dropped down: its title-bar button comes back, and the
    // next one made drops down.
    void receiverInfoDeletedWhileDownGivesItsButtonBack()
    {
        TestMakers makers;
        makers.add(QStringLiteral("CReceiverInfoWidget"), [] {
            auto* info = new AppTestTile;
            info->category = eHiddenWidgetCategory;
            return static_cast<QWidget*>(info);
        });
        CMainWindow window;
        window.show();
        auto* connection = new CConfig(QStringLiteral("127.0.0.1:3015"), 2, &window);
        connection->createWidgets();
        QVERIFY(window.openConnectionWindow(connection->name(), connection));
        CConnectionSubWindow* sub = window.connectionWindows().at(0);
        // The button belongs to the title bar and outlives the tiles, so this pointer stays usable
        // through the reconnect, unlike the one to the information widget.
        CCustomToolButton* button = sub->titleBar()->button(CCustomTitleBarMain::eReceiverInfoButton);
        QPointer<QWidget> info = qobject_cast<QWidget*>(connection->findWidget(QStringLiteral("CReceiverInfoWidget")));
        sub->onTitleBarButtonClicked(CCustomTitleBarMain::eReceiverInfoButton);
        QVERIFY(!button->isEnabled());

        connection->deleteWidgets();
        // The deletion may come by way of the event loop. The button is checked after it, since
        // losing the widget is what has to enable the button again.
        QTRY_VERIFY(!info);
        QVERIFY2(button->isEnabled(), "the receiver information can be dropped down again");
        connection->createWidgets();
        // Looked up again, because creating the widgets makes a new object and the QPointer to the
        // old one is null by now.
        info = qobject_cast<QWidget*>(connection->findWidget(QStringLiteral("CReceiverInfoWidget")));
        QVERIFY(info);
        sub->onTitleBarButtonClicked(CCustomTitleBarMain::eReceiverInfoButton);
        QVERIFY(info->isVisible());
        QCOMPARE(info->parentWidget(), static_cast<QWidget*>(sub));
    }

    void destroyingTheMainWindowClosesItsConnectionsSafely()
    {
        // Declared before the window and not owned by it, so the connection is still alive while
        // the window is being destroyed and can be examined afterwards.
        CConfig connection(QStringLiteral("127.0.0.1:3011"), 2);
        connection.onConnectionStatusChange(eConnected);
        auto* window = new CMainWindow;
        QVERIFY(window->openConnectionWindow(connection.name(), &connection));
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        delete window;
        // At least one status must come out during the destruction. The exact number is left open,
        // and the final one has to be not connected.
        QVERIFY(statuses.count() >= 1);
        QCOMPARE(connection.lastStatus(), eNotConnected);
    }

    void aboutShowsProductVersionAndRights()
    {
        About about;
        about.setAppName(QStringLiteral("Tarvik 2.3.2.R1"));
        about.setGuiVersion(QStringLiteral("2.3.2.R1"));
        about.setRightsNotice(QStringLiteral("Orvane"));
        QCOMPARE(about.form().label_2->text(), QStringLiteral("GUI Version 2.3.2.R1"));
        QVERIFY(about.form().label_3->text().contains(QChar(0x00A9)));
        QVERIFY(about.form().label_3->text().contains(QStringLiteral("Orvane")));
        // The cast cuts off fractions: at a scale of 1.5 the dialog is 510 by 244, from 244.5. The
        // expected size has to round in the same way as the dialog does.
        QCOMPARE(about.size(), QSize(int(340 * screenScale()), int(163 * screenScale())));
    }
};

// Supplies main with a QApplication. The moc output is included below it because the test class
// and the two panels with Q_OBJECT are declared in this source file.
QTEST_MAIN(TestConnectionWindows)
#include "tst_connectionwindows.moc"
