/*
 * Exercises the event history panel from the receiver's frames to the table and the event files on
 * disk. attach() builds a connection and a panel over a fresh temporary folder before each test,
 * and events come in either as ready JSON through updateData or as binary frames routed through
 * the brokerage. An event file starts once a serial number is known, and later batches are
 * appended to it or moved on to the next numbered file. Free disk space is a number the tests set,
 * and the settings are checked by closing the panel and attaching a new one.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include <QAction>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CCustomTitleBar.h"
#include "CEventStatusHistoryDialogs.h"
#include "CEventStatusHistoryStorage.h"
#include "CEventStatusHistoryWidget.h"
#include "CEventStatusHistoryWidgetAgent.h"
#include "CMessageDatabase.h"
#include "CReceiverStatusList.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "DataFolders.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"
#include "StatusLogFrames.h"

using namespace StatusLogFrames;

namespace {
// 500 MiB, well above the 100 MiB below which no event file is started.
constexpr qint64 kPlentyBytes = qint64(500) * 1048576;

// A "Good" event has an empty description and the other kinds have one. This decides the line in
// the file: "a" for a good event, "b  -   Description" for an error.
QJsonObject makeEvent(const QString& status, const QString& type)
{
    QJsonObject e;
    e.insert("attr", "Idle Time");
    e.insert("status", status);
    e.insert("description", type == "Good" ? QString() : QString("Description"));
    e.insert("statusType", type);
    return e;
}

// A missing file and an empty one both give an empty array, so an empty result alone does not
// prove that the file exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<int> visibleRows(QTableWidget* table)
{
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row))
            rows << row;
    return rows;
}
} // namespace

// The event history panel: requests, rows, filter, search, event files and settings.
class TestEventHistoryPanel : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The free space source reads this member at each call, so a test can change the disk's state
    // between two steps.
    qint64 m_freeBytes = kPlentyBytes;
    std::unique_ptr<CConfig> m_config;
    // Declared after the configuration it points to, so it is destroyed first.
    std::unique_ptr<CEventStatusHistoryWidget> m_panel;

    // Also serves to reopen the panel within a test, which then loads the saved settings. The old
    // panel goes before its configuration. A failed QVERIFY in here returns from attach() only,
    // not from the test that called it.
    void attach(int kind = 0)
    {
        m_panel.reset();
        m_config.reset(new CConfig("Rover", kind));
        m_config->brokerage()->setPortName("COM1");
        m_panel.reset(qobject_cast<CEventStatusHistoryWidget*>(createRegisteredWidget("CEventStatusHistoryWidget")));
        QVERIFY(m_panel);
        m_panel->setWidgetId("CEventStatusHistoryWidget");
        m_panel->setConfiguration(m_config.get());
        m_panel->requestLogs();
        m_panel->setReceiverStatusList(m_config->receiverStatusList());
        // Set after the configuration, so events go to the temporary folder whatever folder the
        // panel started with.
        m_panel->setFolder(m_folder->path());
    }
    // The panel writes its settings by the time it is gone, so the settings file can be read as
    // soon as this returns.
    void closePanel()
    {
        m_panel.reset();
        m_config.reset();
    }
    QString settingsFile() const { return eventHistorySliderSettingsFile(); }

private slots:
    void initTestCase()
    {
        // Qt's test mode redirects the writable standard paths to test locations, away from the
        // user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(loadShippedCatalogue(m_database));
        EventStatusHistoryStorage::setFreeSpaceSource([this](const QString&) { return m_freeBytes; });
    }
    void cleanupTestCase()
    {
        EventStatusHistoryStorage::setFreeSpaceSource({});
        EventStatusHistoryStorage::setFolderChooser({});
        m_database.clear();
    }
    void init()
    {
        m_freeBytes = kPlentyBytes;
        m_folder.reset(new QTemporaryDir);
        // The file has to go before attach(), or the panel would start with the filter and
        // template that the previous test left behind.
        QFile::remove(settingsFile());
        attach();
    }
    void cleanup() { closePanel(); }

    void requestsItsSevenLogs()
    {
        CRecordingDevice device;
        m_config->brokerage()->setDevice(&device);
        // attach() has already requested the logs once. Cancelling and then clearing the record
        // leaves just the writes of the request below.
        m_panel->cancelLogs();
        device.writes.clear();
        m_panel->requestLogs();
        const int port = CMessageDatabase::portValueByName("COM1_30");
        // The lists are compared in order: 37 is requested once and comes first, the six others
        // are requested on time with 1.0 as their period. The port is COM1_30 although the
        // connection is on COM1.
        const QList<QByteArray> expected = {
            LogRequest::binaryLog(37, eOnce, port, 0.0, 0.0, 1),     LogRequest::binaryLog(42, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(83, eOnTime, port, 1.0, 0.0, 1),   LogRequest::binaryLog(963, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(1201, eOnTime, port, 1.0, 0.0, 1), LogRequest::binaryLog(1459, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(101, eOnTime, port, 1.0, 0.0, 1)};
        QCOMPARE(device.writes, expected);
        QCOMPARE(m_panel->widgetCategory(), 3);
        QCOMPARE(m_panel->requiredLogs(), (QList<quint16>{37, 42, 83, 963, 1201, 1459, 101}));
    }

    void fileNamesFromTemplates_data()
    {
        QTest::addColumn<QString>("fileNameTemplate");
        QTest::addColumn<QString>("psn");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        const QString defaultTemplate = QString::fromLatin1(CEventStatusHistoryWidget::kDefaultTemplate);
        // The default template takes the date and time given below, 15 December 2024 at 10:20:30,
        // and gets no number. Without a serial number the leading underscore stays.
        QTest::newRow("default") << defaultTemplate << "X1234" << QStringList() << "X1234_15-12-24_10-20-30.esl";
        QTest::newRow("default, no serial") << defaultTemplate << "" << QStringList() << "_15-12-24_10-20-30.esl";
        QTest::newRow("numbered first") << "Events" << "X1234" << QStringList() << "Events_1.esl";
        QTest::newRow("numbered next") << "Events" << "X1234" << QStringList{"Events_1.esl"} << "Events_2.esl";
        QTest::newRow("after _4") << "Events" << "X1234" << QStringList{"Events_3.esl", "Events_4.esl"} << "Events_5.esl";
        // The placeholder is recognised in lower case too, and an underscore is put between the
        // serial number and the text that follows it.
        QTest::newRow("lower-case psn, no dot") << "%psn%abc" << "X1234" << QStringList() << "X1234_abc_1.esl";
        QTest::newRow("after _9") << "Events" << "X1234" << QStringList{"Events_9.esl"} << "Events_10.esl";
        // By name "Events_10" sorts before "Events_9", so taking the last name in the list would
        // give 10 again. The numbers must be compared as numbers: the highest is 10, the next 11.
        QTest::newRow("after _10, sorted before _9")
            << "Events" << "X1234" << QStringList{"Events_1.esl", "Events_10.esl", "Events_9.esl"} << "Events_11.esl";
        // Only Events_3.esl counts here. The others differ in extension, in the text before the
        // number, or have no number at all, so the next is 4 and not 8 or 9.
        QTest::newRow("other names do not count")
            << "Events" << "X1234" << QStringList{"Events_3.esl", "Events_7.txt", "EventsOld_8.esl", "Events_x.esl"}
            << "Events_4.esl";
        QTest::newRow("serial numbered on") << "%PSN%Log" << "X1234" << QStringList{"X1234_Log_1.esl", "X1234_Log_2.esl"}
                                            << "X1234_Log_3.esl";
    }
    void fileNamesFromTemplates()
    {
        QFETCH(QString, fileNameTemplate);
        QFETCH(QString, psn);
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        // The files are left empty because their names alone decide the next number.
        for (const QString& file : existing) {
            QFile f(m_folder->filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A fixed moment makes the expected names of the default template exact.
        const QDateTime at(QDate(2024, 12, 15), QTime(10, 20, 30));
        QCOMPARE(CEventStatusHistoryWidget::expandFileNameTemplate(fileNameTemplate, psn, at, m_folder->path()), name);
    }

    void serialNumberStartsTheFirstFileAndLinesAreWritten()
    {
        m_panel->setFileNameTemplate("Events");
        m_panel->updateData({makeEvent("early", "Good")});
        QCOMPARE(m_panel->table()->rowCount(), 1);   // shown, no file yet
        m_panel->createFirstFile("X1234");
        QCOMPARE(m_panel->eventFilePath(), m_folder->path() + QDir::separator() + "Events_1.esl");
        QVERIFY(QFile::exists(m_panel->eventFilePath()));
        // The name may stand in the label's text or in its tool tip, and either one satisfies the
        // check.
        QVERIFY(m_panel->titleBar()->secondaryLabel()->text().contains("Events_1.esl")
                || m_panel->titleBar()->secondaryLabel()->toolTip().contains("Events_1.esl"));
        m_panel->updateData({makeEvent("03-01-24 23:59:42(UTC) - Idle Time is Good", "Good"),
                             makeEvent("03-01-24 23:59:42(UTC) - Idle Time is Bad", "Error")});
        // "early" came before there was a file and is not written afterwards, so the file holds
        // two lines while the table holds three rows.
        QCOMPARE(fileBytes(m_panel->eventFilePath()),
                 QByteArray("03-01-24 23:59:42(UTC) - Idle Time is Good\n"
                            "03-01-24 23:59:42(UTC) - Idle Time is Bad  -   Description\n"));
        QCOMPARE(m_panel->table()->rowCount(), 3);
        QVERIFY(m_panel->titleBar()->isButtonEnabled(CCustomTitleBar::eClear));
    }

    void eventsFromTheReceiverReachTheFile()
    {
        m_panel->setFileNameTemplate("Events");
        auto route = [this](const QByteArray& frame) {
            // The message id is stored low byte first in bytes 4 and 5. For 1201 these are 0xB1
            // and 0x04: 177 + 4 * 256 = 1201.
            const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
            m_config->brokerage()->routeToBroker(frame, id, eBinaryMessage);
        };
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        // The version frame brings the serial number that starts the file, so it goes ahead of the
        // frames that produce events. Otherwise their lines would miss the file.
        route(version("X1234", port));
        route(time(0.0, -18.0, port));
        route(bestPos(BestPos(), port));
        // The rows do not have to be there when the routing returns, so the check lets the event
        // loop run until they are.
        QTRY_COMPARE(m_panel->table()->rowCount(), 4);
        QVERIFY(fileBytes(m_panel->eventFilePath()).startsWith("03-01-24 23:59:42(UTC) - Position Type is NARROW_INT\n"));
    }

    // The serial number is the receiver's text: it names a file in the
    // panel's folder and nowhere else.
    void serialNumberNamesAFileInTheFolderOnly_data()
    {
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<QString>("shownAs");
        // Separators, the dots of parent folders and the drive's colon are dropped and the
        // remaining characters are joined, so "X12/34" becomes "X1234".
        QTest::newRow("parent folders") << QByteArray("../../X1234") << "X1234";
        QTest::newRow("separator") << QByteArray("X12/34") << "X1234";
        QTest::newRow("drive and backslash") << QByteArray("C:\\X1234") << "CX1234";
    }
    void serialNumberNamesAFileInTheFolderOnly()
    {
        QFETCH(QByteArray, serial);
        QFETCH(QString, shownAs);
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        const QByteArray frame = version(serial, port);
        m_config->brokerage()->routeToBroker(frame, 37, eBinaryMessage);
        QTRY_VERIFY(!m_panel->eventFilePath().isEmpty());
        const QFileInfo file(m_panel->eventFilePath());
        // The file's directory must equal the panel's folder exactly, so a file in a subfolder
        // fails as well as one outside.
        QCOMPARE(file.absolutePath(), QFileInfo(m_folder->path()).absoluteFilePath());
        QVERIFY2(file.fileName().startsWith(shownAs + "_"), qPrintable(file.fileName()));
        QVERIFY(file.exists());
    }

    void fullFileSendsTheBatchToANewFile_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("newFile");
        // The limit is 100 * 1048576 = 104857600 bytes. The size is judged before the batch is
        // written, so a file one byte short still takes the whole batch and ends up over the
        // limit.
        QTest::newRow("one byte short") << qint64(104857599) << false;
        QTest::newRow("at the limit") << qint64(104857600) << true;
    }
    void fullFileSendsTheBatchToANewFile()
    {
        QFETCH(qint64, size);
        QFETCH(bool, newFile);
        m_panel->setFileNameTemplate("Events");
        m_panel->createFirstFile("X1234");
        const QString first = m_panel->eventFilePath();
        {
            // resize() gives the file its length without writing the content. The block closes it
            // before the panel appends to the same file.
            QFile sparse(first);
            QVERIFY(sparse.open(QIODevice::ReadWrite));
            QVERIFY(sparse.resize(size));
        }
        m_panel->updateData({makeEvent("a", "Good"), makeEvent("b", "Error")});
        if (newFile) {
            // The batch is not split: both lines go to the new file and the full one keeps its
            // size.
            QCOMPARE(QFileInfo(m_panel->eventFilePath()).fileName(), QString("Events_2.esl"));
            QCOMPARE(fileBytes(m_panel->eventFilePath()), QByteArray("a\nb  -   Description\n"));
            QCOMPARE(QFileInfo(first).size(), size);
        } else {
            QCOMPARE(m_panel->eventFilePath(), first);
            // sizeof counts the terminating zero of the literal, hence the -1. The batch is 21
            // bytes, so the file grows from 104857599 to 104857620.
            QCOMPARE(QFileInfo(first).size(), size + qint64(sizeof("a\nb  -   Description\n") - 1));
        }
    }

    // A small bound: every batch that meets a full file starts the next number,
    // and every event lands in exactly one file.
    void numberedFilesFollowOneAnotherAndKeepEveryEvent_data()
    {
        QTest::addColumn<QString>("fileNameTemplate");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("plain") << "Events" << QStringList()
                               << QStringList{"Events_1.esl", "Events_2.esl", "Events_3.esl"};
        // Numbering goes on from the existing file and does not fill it, although it is empty and
        // has room.
        QTest::newRow("past _9") << "Events" << QStringList{"Events_9.esl"}
                                 << QStringList{"Events_10.esl", "Events_11.esl", "Events_12.esl"};
        QTest::newRow("serial number") << "%PSN%Events" << QStringList()
                                       << QStringList{"X1234_Events_1.esl", "X1234_Events_2.esl", "X1234_Events_3.esl"};
    }
    void numberedFilesFollowOneAnotherAndKeepEveryEvent()
    {
        QFETCH(QString, fileNameTemplate);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, files);
        for (const QString& file : existing) {
            QFile f(m_folder->filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        m_panel->setFileNameTemplate(fileNameTemplate);
        // A line such as "e0\n" is 3 bytes, so two events fill a file to the bound of 6 and the
        // third meets a full one. Six events thus make three files, the last holding e4 and e5.
        m_panel->setMaxFileBytes(6);
        m_panel->createFirstFile("X1234");
        QStringList written;
        for (int i = 0; i < 6; ++i) {
            const QString status = QString("e%1").arg(i);
            m_panel->updateData({makeEvent(status, "Good")});
            written << status;
        }
        QByteArray all;
        for (const QString& file : files)
            all += fileBytes(m_folder->filePath(file));
        QStringList onDisk = QDir(m_folder->path()).entryList(QDir::Files);
        for (const QString& file : existing)
            onDisk.removeOne(file);
        // Both lists are sorted the same way, so the comparison depends on the names and not on
        // the order of the directory listing.
        std::sort(onDisk.begin(), onDisk.end());
        QStringList expected = files;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(onDisk, expected);
        // Joining the files in number order must give back the events as sent, which shows up a
        // lost, doubled or misplaced line.
        QCOMPARE(QString::fromLatin1(all), written.join('\n') + '\n');
        QCOMPARE(fileBytes(m_folder->filePath(files.last())), QByteArray("e4\ne5\n"));
        QCOMPARE(m_panel->eventFilePath(), m_folder->path() + QDir::separator() + files.last());
        QVERIFY(m_panel->fileStatusLabel()->isHidden());
    }

    void fullFileWithoutSpaceTakesTheBatchAllTheSameAndSaysSo()
    {
        m_panel->setFileNameTemplate("Events");
        m_panel->createFirstFile("X1234");
        const QString first = m_panel->eventFilePath();
        {
            QFile sparse(first);
            QVERIFY(sparse.open(QIODevice::ReadWrite));
            QVERIFY(sparse.resize(CEventStatusHistoryWidget::kMaxFileBytes));
        }
        // One byte less than 100 MiB: 103809024 + 1048575 = 104857599.
        m_freeBytes = qint64(99) * 1048576 + 1048575;   // 99 whole MiB
        m_panel->updateData({makeEvent("a", "Good")});
        QCOMPARE(m_panel->eventFilePath(), first);
        // The two bytes are "a\n". With no room for a new file the event is kept by letting the
        // full file grow beyond its bound.
        QCOMPARE(QFileInfo(first).size(), CEventStatusHistoryWidget::kMaxFileBytes + 2);
        QCOMPARE(m_panel->table()->rowCount(), 1);
        QVERIFY(!m_panel->fileStatusLabel()->isHidden());
        QVERIFY(m_panel->fileStatusLabel()->text().contains("no new event file"));
        // An explicit request for a new file is refused as well while space is short.
        QVERIFY(!m_panel->startNewEventFile());
    }

    void unwritableFileIsReportedAndRowsStayShown()
    {
        // An ordinary file takes the name that the folder path below needs for a directory, so
        // creating the folder fails.
        QFile blocker(m_folder->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_panel->setFolder(m_folder->filePath("blocker/events"));   // a folder below a file cannot exist
        m_panel->createFirstFile("X1234");
        m_panel->updateData({makeEvent("a", "Good")});
        QCOMPARE(m_panel->table()->rowCount(), 1);
        QVERIFY(!m_panel->fileStatusLabel()->isHidden());
        QVERIFY(m_panel->fileStatusLabel()->text().startsWith("Events could not be written"));
    }

    // With no folder (no user data root) an event file is refused rather
    // than written at the top of the file system.
    void withoutAFolderNoEventFileIsStarted()
    {
        m_panel->setFolder(QString());
        m_panel->setFileNameTemplate("Events");
        m_panel->createFirstFile("X1234");
        QCOMPARE(m_panel->eventFilePath(), QString());
        // An empty folder joined to a separator and a file name would be a path in the root
        // directory. It is looked for after starting the file and once more after an event, since
        // either step could create it.
        QVERIFY(!QFile::exists(QDir::rootPath() + "Events_1.esl"));
        m_panel->updateData({makeEvent("a", "Good")});
        QCOMPARE(m_panel->table()->rowCount(), 1);
        QVERIFY(!m_panel->fileStatusLabel()->isHidden());
        QVERIFY2(m_panel->fileStatusLabel()->text().contains("no folder"), qPrintable(m_panel->fileStatusLabel()->text()));
        QVERIFY(!QFile::exists(QDir::rootPath() + "Events_1.esl"));
    }

    void noFileIsStartedBelow100MiB()
    {
        // The boundary is inclusive: 99 MiB is refused and exactly 100 MiB is enough. A refused
        // attempt does not prevent a later one with the same serial number.
        m_freeBytes = qint64(99) * 1048576;
        m_panel->createFirstFile("X1234");
        QVERIFY(m_panel->eventFilePath().isEmpty());
        m_freeBytes = qint64(100) * 1048576;
        m_panel->createFirstFile("X1234");
        QVERIFY(!m_panel->eventFilePath().isEmpty());
    }

    void filterByKind()
    {
        CEventStatusHistoryTitleBar* bar = m_panel->titleBar();
        m_panel->updateData({makeEvent("g", "Good"), makeEvent("w", "Warning"), makeEvent("e", "Error")});
        QAction* all = bar->filterAction(eAllStatus);
        // trigger() toggles the action as a click would, and a fresh panel starts with all of them
        // checked.
        all->trigger();   // unchecks All and the three others
        QVERIFY(!bar->filterAction(eGoodStatus)->isChecked());
        QCOMPARE(m_panel->filter(), QList<filterStatusType>());
        QCOMPARE(visibleRows(m_panel->table()), QList<int>());
        // The filter applies to rows that arrive later too: "g2" becomes row 3 and is hidden at
        // once.
        m_panel->updateData({makeEvent("g2", "Good")});
        QCOMPARE(visibleRows(m_panel->table()), QList<int>());

        // The rows are 0 good, 1 warning, 2 error and 3 good. Warning shows row 1, Good adds 0 and
        // 3, and Error adds 2, which completes the set and checks All again.
        bar->filterAction(eWarningStatus)->trigger();
        QCOMPARE(visibleRows(m_panel->table()), QList<int>{1});
        bar->filterAction(eGoodStatus)->trigger();
        QCOMPARE(visibleRows(m_panel->table()), (QList<int>{0, 1, 3}));
        QVERIFY(!all->isChecked());
        bar->filterAction(eErrorStatus)->trigger();
        QVERIFY(all->isChecked());
        // The kinds come back as good, error, warning and not in the order they were clicked.
        QCOMPARE(m_panel->filter(), (QList<filterStatusType>{eGoodStatus, eErrorStatus, eWarningStatus}));
        QCOMPARE(visibleRows(m_panel->table()), (QList<int>{0, 1, 2, 3}));
        // Filtering goes by the rows' colours, so two kinds with the same colour could not be told
        // apart.
        QVERIFY(m_panel->colourOf(eWarningStatus) != m_panel->colourOf(eGoodStatus));
    }

    void searchHighlightsEveryCaseAndEscapesMarkup()
    {
        m_panel->updateData({makeEvent("OK then ok", "Good"), makeEvent("a <b>&amp; b", "Error"), makeEvent("none", "Good")});
        m_panel->searchAllStatusMessages("ok");
        auto* overlay = qobject_cast<QTextEdit*>(m_panel->table()->cellWidget(0, 0));
        QVERIFY(overlay);
        QCOMPARE(overlay->toPlainText(), QString("OK then ok"));
        const QString html = overlay->toHtml();
        // The tags on both sides show that each match is a marked piece of its own and keeps its
        // own case.
        QVERIFY(html.contains(">OK<"));
        QVERIFY(html.contains(">ok<"));
        // A row without a match gets no overlay and keeps its plain table item.
        QVERIFY(!m_panel->table()->cellWidget(2, 0));

        // The searched text itself looks like markup. If it were not escaped, the overlay would
        // swallow "<b>" as a tag and turn "&amp;" into "&", and the plain text below would differ
        // from the event.
        m_panel->searchAllStatusMessages("<b>&");
        auto* escaped = qobject_cast<QTextEdit*>(m_panel->table()->cellWidget(1, 0));
        QVERIFY(escaped);
        QCOMPARE(escaped->toPlainText(), QString("a <b>&amp; b"));

        // An empty search removes the overlays of the search before it.
        m_panel->searchAllStatusMessages("");
        for (int row = 0; row < 3; ++row)
            QVERIFY(!m_panel->table()->cellWidget(row, 0));
    }

    void clearEmptiesTheTableAndStartsANewFile()
    {
        m_panel->setFileNameTemplate("Events");
        m_panel->createFirstFile("X1234");
        m_panel->updateData({makeEvent("a", "Good")});
        QSignalSpy closing(CWidgetNotices::of(m_panel.get()), &CWidgetNotices::sliderAboutToClose);
        m_panel->onTitleBarButtonClicked(CCustomTitleBar::eClear);
        QCOMPARE(m_panel->table()->rowCount(), 0);
        QVERIFY(!m_panel->titleBar()->isButtonEnabled(CCustomTitleBar::eClear));
        // Clearing moves on to the next number although the first file is far from full.
        QCOMPARE(QFileInfo(m_panel->eventFilePath()).fileName(), QString("Events_2.esl"));
        m_panel->onTitleBarButtonClicked(CCustomTitleBar::eClose);
        QCOMPARE(closing.size(), 1);
    }

    // Hours of events: the table keeps the newest ones up to its bound and
    // says how many older ones it dropped; the event file keeps them all.
    void tableKeepsItsBoundAndSaysWhatItDropped()
    {
        m_panel->setFileNameTemplate("Events");
        m_panel->createFirstFile("X1234");
        // 150 events more than the table holds, sent in batches of 100. A batch may thus cross the
        // bound part-way, and qMin cuts the last one short if the total is no multiple of 100.
        const int total = CEventStatusHistoryWidget::kMaxTableRows + 150;
        constexpr int kBatch = 100;
        for (int first = 0; first < total; first += kBatch) {
            QList<QJsonObject> batch;
            // Even numbers are errors and odd ones good, so among the rows that are kept exactly
            // half are errors.
            for (int i = first; i < qMin(total, first + kBatch); ++i)
                batch << makeEvent(QStringLiteral("event %1").arg(i), i % 2 ? "Good" : "Error");
            m_panel->updateData(batch);
        }
        QTableWidget* table = m_panel->table();
        QCOMPARE(table->rowCount(), CEventStatusHistoryWidget::kMaxTableRows);
        // Events 0 to 149 are the ones dropped, which leaves 150 in the first row.
        QCOMPARE(table->item(0, 0)->text(), QString("event 150"));
        QCOMPARE(table->item(table->rowCount() - 1, 0)->text(), QString("event %1").arg(total - 1));
        QCOMPARE(m_panel->droppedRowCount(), qint64(150));
        // The panel is not shown here, so isVisible() would be false in any case. isVisibleTo asks
        // whether the label would appear if the panel did.
        QVERIFY(m_panel->droppedRowsLabel()->isVisibleTo(m_panel.get()));
        QVERIFY2(m_panel->droppedRowsLabel()->text().contains("150"), qPrintable(m_panel->droppedRowsLabel()->text()));
        // Filtering still goes by the rows' colours after the drop.
        m_panel->filterStatus({eErrorStatus});
        QCOMPARE(visibleRows(table).size(), CEventStatusHistoryWidget::kMaxTableRows / 2);
        const QList<QByteArray> lines = fileBytes(m_panel->eventFilePath()).split('\n');
        // The file ends with a line end, so split() yields one empty piece after the last event.
        // The count leaves it out.
        QCOMPARE(lines.size() - 1, total);
        QVERIFY(lines.first().startsWith("event 0"));

        m_panel->onTitleBarButtonClicked(CCustomTitleBar::eClear);
        QCOMPARE(m_panel->droppedRowCount(), qint64(0));
        QVERIFY(!m_panel->droppedRowsLabel()->isVisibleTo(m_panel.get()));
    }

    void settingsAreKeptPerConnection()
    {
        m_panel->setFileNameTemplate("Events");
        // All kinds start checked, so this click removes Warning and leaves the other two.
        m_panel->titleBar()->filterAction(eWarningStatus)->trigger();   // Good Error
        closePanel();
        QDomDocument document;
        QVERIFY(document.setContent(fileBytes(settingsFile())));
        QCOMPARE(document.documentElement().tagName(), QString("EventHistorySlider"));
        const QDomElement connection = document.documentElement().firstChildElement("Connection");
        QCOMPARE(connection.attribute("Name"), QString("Rover"));
        QCOMPARE(connection.attribute("Type"), QString("Serial"));
        QStringList children;
        for (QDomElement child = connection.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            children << child.tagName();
        // The order of the elements is part of what is checked, not just their presence.
        QCOMPARE(children, (QStringList{"NewFileNameDir", "ChangeFileName", "FilterStatus", "Visibility"}));
        QCOMPARE(connection.firstChildElement("FilterStatus").text(), QString("Good Error"));
        QCOMPARE(connection.firstChildElement("ChangeFileName").text(), QString("Events"));
        QCOMPARE(connection.firstChildElement("NewFileNameDir").text(), m_folder->path());

        attach();
        QCOMPARE(m_panel->filter(), (QList<filterStatusType>{eGoodStatus, eErrorStatus}));
        // With Warning missing from the restored filter, All must come back unchecked while the
        // kinds that were saved are checked.
        QVERIFY(!m_panel->titleBar()->filterAction(eAllStatus)->isChecked());
        QVERIFY(m_panel->titleBar()->filterAction(eErrorStatus)->isChecked());
        QCOMPARE(m_panel->fileNameTemplate(), QString("Events"));
    }

    void emptyFilterIsSavedAndRestoredEmpty()
    {
        m_panel->titleBar()->filterAction(eAllStatus)->trigger();
        closePanel();
        // Both spellings of an empty element mean the same in XML, so either is accepted.
        QVERIFY(fileBytes(settingsFile()).contains("<FilterStatus></FilterStatus>")
                || fileBytes(settingsFile()).contains("<FilterStatus/>"));
        attach();
        // An empty saved filter means that no kind is shown. It must not be taken for a missing
        // setting, with which the panel starts with every kind checked.
        QCOMPARE(m_panel->filter(), QList<filterStatusType>());
        m_panel->updateData({makeEvent("a", "Good")});
        QCOMPARE(visibleRows(m_panel->table()), QList<int>());
    }

    void malformedSettingsAreNeverOverwritten()
    {
        // The panel is closed first because it saves on closing and would otherwise replace the
        // broken file written below.
        closePanel();
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        {
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<EventHistorySlider><Connection");
        }
        attach();
        // Changes a setting so that the panel has something new to save, which makes the untouched
        // file a real result.
        m_panel->titleBar()->filterAction(eAllStatus)->trigger();
        closePanel();
        QCOMPARE(fileBytes(settingsFile()), QByteArray("<EventHistorySlider><Connection"));
    }

    void playbackDisablesTheFileMenu()
    {
        // Kind 3 makes the connection a playback, unlike the default 0, which the settings file
        // calls "Serial".
        attach(3);
        QVERIFY(!m_panel->titleBar()->isButtonEnabled(CCustomTitleBar::eMenu));
    }

    void newFileDialogWarnsAtOneHundredMiB()
    {
        // The dialog is stricter than the first file: exactly 100 MiB is too little here, although
        // createFirstFile accepts it. A negative amount also counts as too little.
        m_freeBytes = qint64(100) * 1048576;
        QVERIFY(!CEventStatusHistoryNewFile::hasEnoughSpace(m_folder->path()));
        m_freeBytes = qint64(101) * 1048576;
        QVERIFY(CEventStatusHistoryNewFile::hasEnoughSpace(m_folder->path()));
        m_freeBytes = -1;
        QVERIFY(!CEventStatusHistoryNewFile::hasEnoughSpace(m_folder->path()));
    }

    void newFileDialogChoosesTheFolder()
    {
        QTemporaryDir chosen;
        // Stands in for the system's folder dialog. It gives a path only for the title "Open
        // Directory", so a different title would leave the path field unchanged or empty and fail
        // the test.
        EventStatusHistoryStorage::setFolderChooser(
            [&chosen](QWidget*, const QString& title, const QString&) { return title == "Open Directory" ? chosen.path() : QString(); });
        m_panel->createNewFile(false);
        auto* dialog = m_panel->findChild<CEventStatusHistoryNewFile*>("CEventStatusHistoryNewFile");
        QVERIFY(dialog);
        QCOMPARE(dialog->pathField()->text(), m_folder->path());
        dialog->openFileBrowser();
        QCOMPARE(dialog->pathField()->text(), chosen.path());
        // Takes over the folder that the dialog shows and starts an event file in it.
        m_panel->createNewFileFromDialogSlot();
        QCOMPARE(m_panel->folder(), chosen.path());
        QVERIFY(m_panel->eventFilePath().startsWith(chosen.path()));

        // A typed folder that does not exist gives way to the event folder.
        dialog->pathField()->setText(m_folder->filePath("missing"));
        // folderPath() does more than read: it also puts the replacement into the path field, as
        // the next check shows.
        QCOMPARE(dialog->folderPath(), eventFolder());
        QCOMPARE(dialog->pathField()->text(), eventFolder());
        // The chooser refers to the local folder, so it is removed before that goes out of scope.
        EventStatusHistoryStorage::setFolderChooser({});
    }

    // A played recording whose values change part-way, with a filter and a
    // search applied, rendered to a PNG in the temporary folder for a look by eye.
    void rendersFilteredAndSearchedEvents()
    {
        m_panel->setFileNameTemplate("Events");
        const quint8 port = quint8(CMessageDatabase::portValueByName("COM1_30"));
        auto route = [this](const QByteArray& frame) {
            const quint16 id = quint16(quint8(frame.at(4)) | (quint8(frame.at(5)) << 8));
            m_config->brokerage()->routeToBroker(frame, id, eBinaryMessage);
        };
        route(version("X1234", port));
        route(time(0.0, -18.0, port));
        route(bestPos(BestPos(), port));
        route(trackStat({{0, 1}, {0, 2}, {0, 3}, {2, 131}}, port));
        route(hwMonitor(allReadingsGood(), port));
        // A second best position one minute later (60000 ms) with a changed idle value and a
        // differential age of 15, so that the values change and new events appear.
        BestPos worse;
        worse.idleByte = 20;
        worse.differentialAge = 15.0f;
        worse.milliseconds += 60000;
        route(bestPos(worse, port));
        QList<HwReading> hot = allReadingsGood();
        // Replaces the seventh of the otherwise good readings with a TCXO temperature of 71.0. Its
        // warning text is looked for in the file at the end.
        hot[6] = {kTcxoTemperature, 71.0f, 3};
        route(hwMonitor(hot, port));
        // Lets the event loop run until the rows from the routed frames are there. A lower bound
        // is enough, as the picture does not depend on the exact number.
        QTRY_VERIFY(m_panel->table()->rowCount() >= 15);
        m_panel->resize(555, 600);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_panel->titleBar()->filterAction(eGoodStatus)->trigger();   // Warning and Error rows
        m_panel->searchAllStatusMessages("bad");
        // Gives the pending layout and paint events their turn, so that the grab includes the
        // filter and the search marks.
        QCoreApplication::processEvents();
        QVERIFY(!visibleRows(m_panel->table()).isEmpty());
        const QImage image = m_panel->grab().toImage();
        QVERIFY(!image.isNull());
        image.save(QDir::temp().filePath("tarvik-eventhistory.png"));
        QVERIFY(fileBytes(m_panel->eventFilePath()).contains("TCXO Temperature value is over the upper warning limit  -   Description"));
    }

    void changeNameDialogCancelRestoresTheTemplate()
    {
        m_panel->changeFileName(false);
        auto* dialog = m_panel->findChild<CEventStatusHistoryChangeFileName*>("CEventStatusHistoryChangeFileName");
        QVERIFY(dialog);
        QCOMPARE(dialog->fileName(), QString::fromLatin1(CEventStatusHistoryWidget::kDefaultTemplate));
        dialog->setFileName("Typed");
        // Closing the dialog keeps the typed text for the next opening, while Cancel puts back the
        // template in force. The same dialog object is used each time, so the pointer stays valid.
        dialog->onTitleBarButtonClicked(CCustomTitleBar::eClose);
        m_panel->changeFileName(false);
        QCOMPARE(dialog->fileName(), QString("Typed"));
        dialog->cancelButton()->click();
        QCOMPARE(dialog->fileName(), QString::fromLatin1(CEventStatusHistoryWidget::kDefaultTemplate));

        // Save renames the current file; an empty text falls back to the default.
        m_panel->setFileNameTemplate("Events");
        m_panel->createFirstFile("X1234");
        dialog->setFileName("Renamed");
        dialog->saveButton()->click();
        // No other file has the new name, so the number starts again at 1.
        QCOMPARE(QFileInfo(m_panel->eventFilePath()).fileName(), QString("Renamed_1.esl"));
        dialog->setFileName("");
        dialog->saveButton()->click();
        QCOMPARE(m_panel->fileNameTemplate(), QString::fromLatin1(CEventStatusHistoryWidget::kDefaultTemplate));
    }
};

QTEST_MAIN(TestEventHistoryPanel)
#include "tst_eventhistorypanel.moc"
