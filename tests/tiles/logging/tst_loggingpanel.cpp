/*
 * Drives the logging control panel through its slots and buttons and checks what reaches the tree,
 * the profile and settings files and the recording device. Rig wires a fresh panel to its own
 * configuration and device, while the temporary home, the message catalogue and the message box
 * handler from initTestCase() are shared. A panel's settings are on disk by the time it is
 * destroyed, so cases about a later session end one Rig before building the next on the same
 * connection name. init() removes that settings file before each case, which keeps one case's
 * choices out of the next.
 */
#include <QtTest>

#include <QDesktopServices>
#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ProfileFiles.h"

#include "CBrokerage.h"
#include "CConfig.h"
#include "CAddLogsWidget.h"
#include "CDataLoggerSettings.h"
#include "CDataLoggerSettingsWidget.h"
#include "CFrameBuilder.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderAgent.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessage.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageTreeWidget.h"
#include "CPlayBackWidget.h"
#include "FixedScreenDpi.h"
#include "CRecordingDevice.h"
#include "DataFolders.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

// Takes the URLs the desktop is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The logging control panel: its default profile, its settings file, the
// tree it shows and a recording start that cannot open its file.
class TestLoggingPanel : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // The declaration order matters: members are destroyed in reverse, so the panel goes
        // first, then the configuration it was given, then the device the brokerage was given.
        // Moving the device or the configuration below the panel could leave it pointing at
        // destroyed objects while it shuts down.
        CRecordingDevice device;
        CConfig config;
        std::unique_ptr<CLoggingControlSliderWidget> panel;
        explicit Rig(const QString& name = QStringLiteral("192.168.0.5:3001"))
            : config(name, 2)
        {
            config.brokerage()->setDevice(&device);
            config.brokerage()->setPortName(QStringLiteral("COM1"));
            panel = std::make_unique<CLoggingControlSliderWidget>();
            panel->setWidgetId(QStringLiteral("CLoggingControlSliderWidget"));
            panel->setConfiguration(&config);
        }
    };

private slots:
    void initTestCase()
    {
        // A failed check here skips the tests, because QtTest runs none after initTestCase()
        // fails. The home is set before ensureAppDataFolder() so that the folder is made for the
        // temporary home.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        // Answers each message box request at once with Yes and keeps it, so that no test waits
        // for a user.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request;
            return QMessageBox::Yes;
        });
    }
    void init()
    {
        m_boxes.clear();
        // QtTest calls init() before each data row too. Left in place, the file would hand the
        // next panel on the same connection name the file name, folder and split choices saved by
        // an earlier case.
        QFile::remove(loggingControlSliderSettingsFile());
    }
    void cleanupTestCase()
    {
        // The handler captures this, so it is taken out before the test object ends.
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    // The settings dialog is a window of its own over the panel: it goes when
    // the panel goes (its dock hidden, its title bar double-clicked), and the
    // Settings button opens it over the panel.
    void settingsDialogGoesWithItsPanel_data()
    {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("dock hidden") << false;
        QTest::newRow("title bar double-clicked") << true;
    }
    void settingsDialogGoesWithItsPanel()
    {
        QFETCH(bool, byDoubleClick);
        QWidget dock;
        dock.resize(1000, 600);
        // Built after the dock and so destroyed before it: the panel leaves its parent's child
        // list as it is deleted, and the dock does not delete it a second time.
        Rig rig;
        rig.panel->setParent(&dock);
        rig.panel->resize(dock.size());
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        rig.panel->onTitleBarButtonClicked(CCustomTitleBar::eSettings);
        CDataLoggerSettingsWidget* dialog = rig.panel->settingsDialog();
        QTRY_VERIFY(dialog->isVisible());
        // The dialog is a top-level window, so its geometry is in screen coordinates, and the
        // panel's centre has to be mapped to them before the two can be compared.
        QVERIFY2(dialog->geometry().contains(rig.panel->mapToGlobal(rig.panel->rect().center())),
                 "the dialog opens over the panel");
        // No mouse event is sent for the double click: the slot is called directly. The other row
        // hides only the parent, so the panel has to notice its own hiding. Neither is awaited:
        // the dialog must be gone when the call returns.
        if (byDoubleClick)
            rig.panel->onHideChildWidgets();
        else
            dock.hide();
        QVERIFY(!dialog->isVisible());
    }

    // One scale for the whole window: at 144 DPI the panel's profile row, its
    // tree (rows made later too) and the playback bar are half as large again
    // as at 96 DPI, as the scaled title bar and editors beside them are.
    void panelAndPlaybackBarTakeTheScreenScale()
    {
        auto measure = [](int dpi) {
            // Declared before the widgets so that they are built, measured and destroyed while the
            // given DPI holds.
            const FixedScreenDpi screen(dpi);
            Rig rig;
            CPlayBackWidget bar;
            QMap<QString, qreal> sizes;
            auto points = [](QWidget* widget) { return QFontInfo(widget->font()).pointSizeF(); };
            sizes["Open Profile"] = points(rig.panel->findChild<QWidget*>("labelOpenProfile"));
            sizes["New"] = points(rig.panel->newProfileButton());
            sizes["tree header"] = points(rig.panel->tree()->header());
            QTreeWidgetItem* row = rig.panel->tree()->topLevelItem(0);
            // A missing row, cell or editor is recorded as 0 instead of being dereferenced; the
            // check for values above 0 then fails with the name of the missing piece.
            QWidget* cell = row ? rig.panel->tree()->itemWidget(row, 0) : nullptr;
            sizes["category row"] = cell ? points(cell) : 0;
            sizes["category row width"] = cell ? cell->sizeHint().width() : 0;
            QTreeWidgetItem* entry = row ? row->child(0) : nullptr;
            for (int column = 0; entry && column < 4; ++column) {
                QWidget* editor = rig.panel->tree()->itemWidget(entry, column);
                QWidget* inner = editor ? editor->findChild<QWidget*>() : nullptr;
                sizes[QString("entry column %1").arg(column)] = inner ? points(inner) : 0;
            }
            sizes["elapsed time"] = points(bar.findChild<QWidget*>("m_lblTimeElapsedValue"));
            sizes["play button width"] = bar.findChild<QPushButton*>("m_btnPlayPause")->minimumWidth();
            sizes["play icon"] = bar.findChild<QPushButton*>("m_btnPlayPause")->iconSize().height();
            return sizes;
        };
        const QMap<QString, qreal> at96 = measure(96);
        const QMap<QString, qreal> at144 = measure(144);
        for (auto it = at96.constBegin(); it != at96.constEnd(); ++it) {
            QVERIFY2(it.value() > 0, qPrintable(it.key()));
            // 144 / 96 = 1.5, and the 0.1 leaves room for whole pixels: 15 px may become 22 (1.47)
            // or 23 (1.53). A name absent from the second map reads as 0, gives a ratio of 0 and
            // fails as well. The check above keeps the division off zero.
            const qreal ratio = at144.value(it.key()) / it.value();
            QVERIFY2(qAbs(ratio - 1.5) < 0.1, qPrintable(QString("%1: %2 at 96 DPI, %3 at 144 DPI")
                                                             .arg(it.key())
                                                             .arg(it.value())
                                                             .arg(at144.value(it.key()))));
        }
    }

    void defaultProfileIsNamedAfterTheConnectionAndWrittenWithTheBuiltInLines()
    {
        Rig rig;
        const QString name = QFileInfo(rig.panel->defaultProfilePath()).fileName();
        // Dots and the colon of the connection name turn into underscores, two underscores follow,
        // then a date as 2, 2 and 4 digits and a time as three pairs. The anchors refuse anything
        // before or after.
        QVERIFY2(QRegularExpression("^192_168_0_5_3001__\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d\\d\\.txt$")
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
        QCOMPARE(QFileInfo(rig.panel->defaultProfilePath()).absolutePath(), persistentLogFilesFolder());
        QVERIFY(QFileInfo::exists(rig.panel->defaultProfilePath()));
        QCOMPARE(rig.panel->currentProfile()->messages().size(), CLibraryProfile::defaultLines().size());
        QCOMPARE(rig.panel->tree()->topLevelItemCount(), 4);
    }

    void defaultProfileAndSettingsAreKeptAcrossSessions()
    {
        QString first;
        {
            Rig rig;
            first = rig.panel->defaultProfilePath();
            CDataLoggerSettings* record = rig.panel->settings();
            record->setAutoFileName(false);
            record->setFileName("track.gps");
            record->setSplitEnabled(true);
            record->setSplitKind(CDataLoggerSettings::eSplitByTime);
            record->setSplitTime(2.5);
            // Written with two decimals, as 12.35 below, so the file does not keep the third one;
            // the time 2.5 becomes 2.50 in the same way.
            record->setSplitSize(12.345);
            record->setHoldType(1);
            record->setFolder(m_home.path());
        }
        QFile file(loggingControlSliderSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        file.close();
        QDomDocument document;
        QVERIFY(document.setContent(text));
        const QDomElement connection = document.documentElement().firstChildElement("Connection");
        QCOMPARE(document.documentElement().tagName(), QString("LoggingControlSlider"));
        QCOMPARE(connection.attribute("Name"), QString("192.168.0.5:3001"));
        QCOMPARE(connection.attribute("Type"), QString("Network"));
        QStringList tags;
        for (QDomElement e = connection.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName() + "=" + e.text();
        // Tags are expected in alphabetical order. The hold type 1 is written as True, and the
        // split kind goes into SplitType apart from EnableSplitSize, which is True here although
        // the split is by time. With no other profile chosen, the selected profile is the default
        // one.
        QCOMPARE(tags, (QStringList{"EnableSplitSize=True", "HoldType=True", "LoggingFileConvention=track.gps",
                                    "LoggingFileDir=" + m_home.path(), "PersistanceFilePath=" + first,
                                    "SelectedProfile=" + first, "Size=12.35", "SplitType=Time", "Time=2.50",
                                    "Visibility=False"}));
        // Eight blanks put the setting two levels deep at four blanks a level, so the file's
        // layout is fixed as well as its content.
        QVERIFY(text.contains("\n        <EnableSplitSize>"));

        Rig again;
        // The path has to come from the settings file: a default made afresh would be named after
        // the second panel's own start time.
        QCOMPARE(again.panel->defaultProfilePath(), first);
        CDataLoggerSettings* record = again.panel->settings();
        QVERIFY(!record->isAutoFileName());
        QCOMPARE(record->getFileName(), QString("track.gps"));
        QVERIFY(record->isSplitEnabled());
        QCOMPARE(record->getSplitKind(), int(CDataLoggerSettings::eSplitByTime));
        QCOMPARE(record->getSplitTime(), 2.5);
        QCOMPARE(record->getHoldType(), 1);
        QCOMPARE(record->getFolder(), m_home.path());
    }

    void missingFolderReadsAsTheDataLoggerFolder()
    {
        {
            Rig rig;
            rig.panel->settings()->setFolder("/nonexistent-folder");
        }
        Rig again;
        QCOMPARE(again.panel->settings()->getFolder(), dataLoggerFolder());
    }

    void automaticNameShowsTheSerialPatternWhileNotRecording()
    {
        Rig rig;
        QCOMPARE(rig.panel->automaticFileText(), QString("File( + Timestamp.gps)"));
    }

    void profileOfCommandLinesOnlyShowsEmptyCategoriesAndNoRecording()
    {
        Rig rig;
        CLibraryProfile* profile = rig.panel->currentProfile();
        for (CMessage* entry : profile->messages())
            profile->removeMessage(entry);
        rig.panel->tree()->clear();
        rig.panel->onAddLogs(QStringList{"SAVECONFIG"});
        // The default profile's file now holds that one command line; the
        // next panel of the connection reads it from there.
        QVERIFY(writeProfileFile(*profile, rig.panel->defaultProfilePath()));
        Rig again;
        // The default profile's name carries the time to the second; a slow
        // build can see the clock pass a second between the two panels.
        if (again.panel->defaultProfilePath() != rig.panel->defaultProfilePath())
            QSKIP("a second passed between the two panels: their default profiles differ");
        // Blank lines are dropped, and the comparisons trim the line, because
        // CMessage::toCommand() writes a command without arguments with a trailing blank.
        QStringList written = readProfileFileLines(rig.panel->defaultProfilePath());
        written.removeAll(QString());
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().trimmed(), QString("SAVECONFIG"));
        // The profile holds the command, yet the tree shows only the four
        // empty categories and nothing can be recorded.
        const QList<CMessage*> loaded = again.panel->currentProfile()->messages();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(profileFileLine(loaded.first()).trimmed(), QString("SAVECONFIG"));
        QCOMPARE(again.panel->tree()->topLevelItemCount(), 4);
        QVERIFY(!again.panel->tree()->hasEntries());
        QVERIFY(!again.panel->recordButton()->isEnabled());
    }

    void recordingThatCannotOpenItsFileRequestsNothing()
    {
        Rig rig;
        rig.panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME"});
        // Forgets what was sent while the rig was set up, so that a write found later comes from
        // the click.
        rig.device.writes.clear();
        QVERIFY(rig.panel->recordButton()->isEnabled());
        // Automatic naming without a receiver serial number: no file can be named.
        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->recordButton()->isChecked());
        QCOMPARE(rig.panel->recordButton()->text(), QString("Start Recording"));
        // isVisible() would be false in either case, as the panel is never shown; isHidden() tells
        // whether the label itself is hidden.
        QVERIFY(!rig.panel->fileMissingLabel()->isHidden());
        QVERIFY2(rig.device.writes.isEmpty(), "no LOG went out");
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
    }

    void recordingStartsAndStopsWithANamedFile()
    {
        Rig rig;
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName("panel-track.gps");
        record->setFolder(m_home.path());
        rig.panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME"});
        rig.device.writes.clear();
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->recordButton()->isChecked());
        QCOMPARE(rig.panel->recordButton()->text(), QString("Stop Recording"));
        QVERIFY(rig.panel->isRecording());
        QVERIFY(!rig.device.writes.isEmpty());
        QVERIFY(!rig.panel->agent()->requestedEntries().isEmpty());
        rig.panel->recordButton()->click();
        QVERIFY(!rig.panel->isRecording());
        QCOMPARE(rig.panel->recordButton()->text(), QString("Start Recording"));
        QVERIFY(rig.panel->agent()->requestedEntries().isEmpty());
    }

    // The footer's link to the file being recorded opens a data file, and
    // only the folder of a file the desktop would run (a recording named
    // "run.bat" holds the receiver's text): no click starts a program.
    void fileLinkOpensTheRecordingOrOnlyItsFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("opensTheFile");
        QTest::newRow("recording") << QString("run.gps") << true;
        QTest::newRow("script") << QString("run.bat") << false;
        QTest::newRow("program") << QString("run.exe") << false;
    }
    void fileLinkOpensTheRecordingOrOnlyItsFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, opensTheFile);
        UrlCatcher catcher;
        // Qt calls the slot by its name with the URL, in place of handing file URLs to the
        // desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        Rig rig;
        CDataLoggerSettings* record = rig.panel->settings();
        record->setAutoFileName(false);
        record->setFileName(fileName);
        record->setFolder(m_home.path());
        rig.panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME"});
        rig.panel->resize(1000, 600);
        rig.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.panel.get()));
        rig.panel->recordButton()->click();
        QVERIFY(rig.panel->isRecording());
        const QString path = rig.panel->agent()->currentLogFileName();
        QLabel* link = rig.panel->fileLinkLabel();
        QTRY_VERIFY(link->isVisible() && link->text().contains(QStringLiteral("run")));
        // Clicks 4 px from the left edge at mid-height, where the link's text starts; the centre
        // of a wide label could lie beyond a short text.
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(4, link->height() / 2));
        // Removed before the comparisons: a failing one returns from the function, and the catcher
        // is a local object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.at(0).toLocalFile(),
                 opensTheFile ? QFileInfo(path).absoluteFilePath() : QFileInfo(path).absolutePath());
        rig.panel->recordButton()->click();
    }

    // The picker's lines ("LOG GPGGAA ONTIME": a format letter on an NMEA
    // sentence, no period) give the entries, the profile lines and the
    // receiver requests that the same logs give as edited rows.
    void pickedLogsAreStoredAndRequestedAsEditedRows()
    {
        struct Outcome
        {
            QStringList lines;
            QList<QByteArray> requests;
        };
        // Runs one short recording on a connection of its own, so that neither run reads the
        // profile or settings of the other. QVERIFY cannot be used inside, because it returns
        // without a value; the results are checked by the caller.
        auto record = [this](const QString& connection, const QStringList& added) {
            Outcome outcome;
            Rig rig(connection);
            CDataLoggerSettings* settings = rig.panel->settings();
            settings->setAutoFileName(false);
            // The colon becomes an underscore because Windows allows none in file names, and the
            // connection's name keeps the two recordings apart.
            settings->setFileName(QString(connection).replace(':', '_') + ".gps");
            settings->setFolder(m_home.path());
            rig.panel->onAddLogs(added);
            for (const CMessage* entry : rig.panel->currentProfile()->messages())
                outcome.lines << profileFileLine(entry);
            rig.device.writes.clear();
            rig.panel->recordButton()->click();
            // Copied between the two clicks, so it holds what starting sent and nothing of the
            // stop.
            outcome.requests = rig.device.writes;
            rig.panel->recordButton()->click();
            return outcome;
        };
        const Outcome picked = record("10.0.0.1:3001", {"LOG GPGGAA ONTIME", "LOG BESTSATSB ONTIME"});
        const Outcome edited = record("10.0.0.2:3001", {"LOG GPGGA ONTIME 1", "LOG BESTSATSB ONTIME 1"});
        // The built-in lines come first in the profile, so the added pair is the last two. GPGGAA
        // has lost its format letter, BESTSATSB has kept it, and both have gained the period 1.
        QCOMPARE(picked.lines.mid(picked.lines.size() - 2), (QStringList{"LOG GPGGA ONTIME 1", "LOG BESTSATSB ONTIME 1"}));
        QCOMPARE(picked.lines, edited.lines);
        // Without this, two empty lists would compare equal below.
        QVERIFY(!picked.requests.isEmpty());
        QCOMPARE(picked.requests, edited.requests);
    }

    void pickerIsGivenTheReceiversFeatureNames()
    {
        Rig rig;
        rig.panel->requestLogs();
        QByteArray body;
        // A count of 3 and then three pairs of status and feature number, 4 bytes each: 4 + 3 * 8
        // = 28 bytes.
        FrameBuilder::appendU32(body, 3);
        for (quint32 feature : {10u, 2u, 26u}) {
            FrameBuilder::appendU32(body, 1); // status
            FrameBuilder::appendU32(body, feature);
        }
        FrameBuilder::BinaryHeader header;
        header.messageId = CLoggingControlSliderAgent::kModelFeaturesId;
        header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
        // Hands the frame straight to the brokerage as if the receiver had sent it; the agent has
        // to hold the features before the picker is opened.
        rig.config.brokerage()->routeToBroker(FrameBuilder::binary(header, body),
                                              CLoggingControlSliderAgent::kModelFeaturesId, eBinaryMessage);
        QCOMPARE(rig.panel->agent()->modelFeatures().size(), 3);
        rig.panel->onAddLogs();
        QVERIFY(rig.panel->addLogsPicker());
        // A number without a keyword names no feature.
        QCOMPARE(rig.panel->addLogsPicker()->featureNames(),
                 (QStringList{"HEDRA_HEADING", "INTERFERENCE_MITIGATION"}));
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
    QList<CMessageBoxService::Request> m_boxes;
};

QTEST_MAIN(TestLoggingPanel)
#include "tst_loggingpanel.moc"
