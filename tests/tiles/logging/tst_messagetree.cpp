/*
 * Tests a tree of log entries grouped under category rows, where an entry's row carries editor
 * widgets in its columns. Rig supplies the settings, the row context and the entries, and add
 * turns a command line into an entry with a row. The tests then work the widgets found through
 * rowOfEntry and itemWidget, and call onSaveModifiedMessages before checking that edits have
 * reached the entry. The tree holds plain pointers to entries it does not own, so removal and
 * deletion of entries get tests of their own.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "CDataLoggerSettings.h"
#include "CLogDestinationWidget.h"
#include "CMessage.h"
#include "CMessageDatabase.h"
#include "CMessageFormatWidget.h"
#include "CMessageNameWidget.h"
#include "CMessageTreeWidget.h"
#include "CMessageTriggerWidget.h"
#include "LogPorts.h"
#include "ShippedCatalogue.h"

// The logging panel's message tree: rows, editors, lookups and stored edits.
class TestMessageTree : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Declared before the tree and so destroyed after it, because the row context given to the
        // tree points at these settings.
        CDataLoggerSettings settings;
        CMessageTreeWidget tree;
        // Owns the entries. As the last member it is destroyed first, so the tree is still alive
        // when its entries go and has to cope with that, as rowOfADeletedEntryLeavesTheTree
        // checks.
        std::vector<std::unique_ptr<CMessage>> entries;
        Rig()
        {
            CMessageTreeWidget::RowContext context;
            context.hasAgent = true;
            context.serialNumber = "X1234";
            context.settings = &settings;
            context.ports = {portIdByName("COM1"), portIdByName("COM2")};
            tree.setRowContext(context);
            // These rows must exist before add is called, since it looks up the parent row by the
            // category of the new entry.
            for (const char* category : {"Position", "Measurement", "Navigation", "Others"})
                tree.addCategoryRow(category);
        }
        // Parses the line, stores the entry and hangs its row under the matching category. The
        // returned pointer stays valid when the vector grows, because growth moves the unique_ptrs
        // and not the messages; it ends when entries is cleared.
        CMessage* add(const QString& line)
        {
            entries.emplace_back(CMessage::fromText(line));
            CMessage* entry = entries.back().get();
            tree.addEntryRow(tree.categoryRow(entry->getCategory()), entry);
            return entry;
        }
    };

private slots:
    // Runs once before the first test. If the catalogue fails to load, Qt Test runs none of the
    // test functions.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_catalogue)); }
    void cleanupTestCase() { m_catalogue.clear(); }

    void onBoardIsOfferedOnlyWhereTheReceiverLogsToItsOwnFile_data()
    {
        QTest::addColumn<bool>("onBoard");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("offered");
        QTest::newRow("receiver without its own file") << false << "LOG BESTPOSB ONTIME 1" << false;
        QTest::newRow("receiver with its own file") << true << "LOG BESTPOSB ONTIME 1" << true;
        // An entry that already logs there keeps showing where it logs.
        QTest::newRow("entry on the receiver's file") << false << "LOG FILE BESTPOSB ONTIME 1" << true;
    }
    void onBoardIsOfferedOnlyWhereTheReceiverLogsToItsOwnFile()
    {
        QFETCH(bool, onBoard);
        QFETCH(QString, line);
        QFETCH(bool, offered);
        Rig rig;
        CMessageTreeWidget::RowContext context;
        context.hasAgent = true;
        context.settings = &rig.settings;
        context.ports = {portIdByName("COM1")};
        context.onBoard = onBoard;
        // Replaces the context Rig has set, and does so before the entry is added, so that the row
        // is made under the onBoard value of this case.
        rig.tree.setRowContext(context);
        CMessage* entry = rig.add(line);
        auto* destination = qobject_cast<CLogDestinationWidget*>(rig.tree.itemWidget(rig.tree.rowOfEntry(entry), 3));
        QVERIFY(destination);
        QCOMPARE(destination->destinationCombo()->findText("OnBoard") >= 0, offered);
        // Saving without an edit must not move the entry. The line with FILE stays on kFile and
        // the others stay on kThisPort, whether or not OnBoard was offered.
        rig.tree.onSaveModifiedMessages();
        QCOMPARE(entry->getPortId(), line.contains("FILE") ? int(LogPort::kFile) : int(LogPort::kThisPort));
    }

    // After a recording the destination names where the next one goes, not
    // the file of the last (nor its path in the tool tip).
    void destinationShowsTheNextFileAfterARecording()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONTIME 2");
        QTreeWidgetItem* row = rig.tree.rowOfEntry(log);
        auto* destination = qobject_cast<CLogDestinationWidget*>(rig.tree.itemWidget(row, 3));
        QVERIFY(destination);
        rig.tree.setRowFileText(row, QDir::tempPath() + "/X1234_20260101_120000.gps");
        // The row is given a full path, but the combo shows just the file name.
        QCOMPARE(destination->destinationCombo()->itemText(0), QString("X1234_20260101_120000.gps"));
        // With automatic names the next file is described by the serial number from Rig's context,
        // X1234, and a time stamp to come, and the path of the finished file is dropped.
        rig.tree.showRowNextFile(row);
        QCOMPARE(destination->destinationCombo()->itemText(0), QString("File(X1234 + Timestamp.gps)"));
        QVERIFY(destination->localFilePath().isEmpty());

        // With automatic names off, the fixed name from the settings is shown. The recording went
        // to track_2.gps, yet the row goes back to track.gps rather than counting on.
        rig.settings.setAutoFileName(false);
        rig.settings.setFileName("track.gps");
        rig.tree.setRowFileText(row, QDir::tempPath() + "/track_2.gps");
        rig.tree.showRowNextFile(row);
        QCOMPARE(destination->destinationCombo()->itemText(0), QString("track.gps"));
    }

    // A name longer than its column has room for is cut with an ellipsis and
    // reads whole in its tool tip; once the column is wide enough it reads
    // whole in the cell. The tree itself never scrolls sideways for it.
    void longNameIsCutToItsColumnAndReadsWholeInItsToolTip()
    {
        Rig rig;
        CMessage* log = rig.add("LOG LBANDTRACKSTATB ONTIME 1");
        CMessage* shortLog = rig.add("LOG BESTPOSB ONTIME 1");
        rig.tree.resize(800, 400);
        rig.tree.show();
        // The cut depends on real pixel widths, so the window has to be on screen before the
        // columns are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&rig.tree));
        auto* name = qobject_cast<CMessageNameWidget*>(rig.tree.itemWidget(rig.tree.rowOfEntry(log), 0));
        auto* shortName = qobject_cast<CMessageNameWidget*>(rig.tree.itemWidget(rig.tree.rowOfEntry(shortLog), 0));
        QVERIFY(name && shortName);
        QLabel* label = name->findChild<QLabel*>();
        QVERIFY(label);
        // Measures the text the label holds at the time of the call, so one lambda serves both the
        // cut and the whole name.
        const auto fits = [label] {
            return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
        };

        rig.tree.setColumnWidth(0, 180);
        // Retries while events are processed, giving the new column width time to reach the name
        // widgets. BESTPOS is short enough to read whole at 180 pixels.
        QTRY_COMPARE(shortName->shownName(), QString("BESTPOS"));
        QVERIFY2(name->shownName().endsWith(QChar(0x2026)), qPrintable(name->shownName()));
        QVERIFY(fits());
        QCOMPARE(label->toolTip(), QString("LBANDTRACKSTAT"));
        // name() keeps giving the whole name while shownName() gives the cut text, so code that
        // needs the message name must use name().
        QCOMPARE(name->name(), QString("LBANDTRACKSTAT"));
        // A tool tip is set just where the cell hides something; the short name has none, and the
        // long one loses its own once the column is 400 wide.
        QVERIFY(shortName->findChild<QLabel*>()->toolTip().isEmpty());
        QCOMPARE(rig.tree.horizontalScrollBar()->maximum(), 0);

        rig.tree.setColumnWidth(0, 400);
        QTRY_COMPARE(name->shownName(), QString("LBANDTRACKSTAT"));
        QVERIFY(fits());
        QVERIFY(label->toolTip().isEmpty());
    }

    void logEntryRowHoldsItsEditorsAndACommandOnlyItsName()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONTIME 2");
        QTreeWidgetItem* row = rig.tree.rowOfEntry(log);
        QVERIFY(row);
        // The row was added as "Position" and is found as "position", so the category lookup must
        // ignore case.
        QCOMPARE(row->parent(), rig.tree.categoryRow("position"));
        auto* name = qobject_cast<CMessageNameWidget*>(rig.tree.itemWidget(row, 0));
        // The name is shown without the last letter of BESTPOSB; the format has its own editor in
        // column 1.
        QCOMPARE(name->name(), QString("BESTPOS"));
        auto* trigger = qobject_cast<CMessageTriggerWidget*>(rig.tree.itemWidget(row, 2));
        QVERIFY(trigger);
        QCOMPARE(trigger->triggerType(), int(eOnTime));
        QCOMPARE(trigger->periodText(), QString("2"));
        auto* destination = qobject_cast<CLogDestinationWidget*>(rig.tree.itemWidget(row, 3));
        QCOMPARE(destination->destinationCombo()->itemText(0), QString("File(X1234 + Timestamp.gps)"));
        QCOMPARE(rig.tree.entryOfTriggerWidget(trigger), log);
        QCOMPARE(rig.tree.entryOfFormatWidget(rig.tree.itemWidget(row, 1)), log);
        // Each lookup accepts its own kind of widget. The trigger widget belongs to the same row,
        // but as a format widget it is unknown and gives null.
        QCOMPARE(rig.tree.entryOfFormatWidget(trigger), nullptr);
        QVERIFY(rig.tree.hasEntries());

        // Added without Rig's add, because the checks need the returned row and the category is
        // chosen here.
        rig.entries.emplace_back(CMessage::fromText("SAVECONFIG"));
        CMessage* command = rig.entries.back().get();
        QTreeWidgetItem* commandRow = rig.tree.addEntryRow(rig.tree.categoryRow("Others"), command);
        QVERIFY(rig.tree.itemWidget(commandRow, 0));
        for (int column = 1; column < 5; ++column)
            QVERIFY(!rig.tree.itemWidget(commandRow, column));
    }

    void changingTriggerToOntimeWithANewPeriodReportsTheEntry()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONCE");
        QSignalSpy changed(&rig.tree, &CMessageTreeWidget::onMessageChanged);
        auto* trigger = qobject_cast<CMessageTriggerWidget*>(rig.tree.itemWidget(rig.tree.rowOfEntry(log), 2));
        trigger->selectTrigger(eOnTime);
        trigger->setPeriodText("5");
        // Carries both edits into the entry. By the end of this save the new trigger and the new
        // period have made two reports.
        rig.tree.onSaveModifiedMessages();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(log->getTrigger(), int(eOnTime));
        QCOMPARE(log->getPeriod(), 5.0);
        // Nothing was edited since the last save, so the count has to stay at 2.
        rig.tree.onSaveModifiedMessages();
        QCOMPARE(changed.count(), 2);
    }

    void destinationAndFormatEditsReachTheEntry()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONTIME 1");
        QTreeWidgetItem* row = rig.tree.rowOfEntry(log);
        qobject_cast<CMessageFormatWidget*>(rig.tree.itemWidget(row, 1))->selectFormat(eAsciiMessage);
        qobject_cast<CLogDestinationWidget*>(rig.tree.itemWidget(row, 3))->selectDestination(portIdByName("COM2"));
        // One save carries the edits of two different editors, and neither may overwrite the
        // other.
        rig.tree.onSaveModifiedMessages();
        QCOMPARE(log->getFormat(), int(eAsciiMessage));
        QCOMPARE(log->getPortId(), portIdByName("COM2"));
    }

    void removingTheLastRowKeepsTheEmptyCategoryRow()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONTIME 1");
        QSignalSpy removing(&rig.tree, &CMessageTreeWidget::aboutToDeleteMessage);
        auto* name = qobject_cast<CMessageNameWidget*>(rig.tree.itemWidget(rig.tree.rowOfEntry(log), 0));
        name->removeButton()->click();
        QCOMPARE(removing.count(), 1);
        // The signal hands out the entry itself. The tree drops just the row; the message remains
        // owned by rig.entries, so the pointer can still be compared here.
        QCOMPARE(removing.first().first().value<CMessage*>(), log);
        QVERIFY(!rig.tree.rowOfEntry(log));
        QVERIFY(rig.tree.categoryRow("Position"));
        QCOMPARE(rig.tree.categoryRow("Position")->childCount(), 0);
        QVERIFY(!rig.tree.hasEntries());
    }

    void rowOfADeletedEntryLeavesTheTree()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONTIME 1");
        QVERIFY(rig.tree.rowOfEntry(log));
        // Destroys the message while its row is still in the tree. The tree has to drop the row by
        // itself, or the save below would follow a dangling pointer.
        rig.entries.clear();
        QVERIFY(!rig.tree.hasEntries());
        rig.tree.onSaveModifiedMessages();   // touches no deleted entry
    }

    void lockedEntryCannotBeRemoved()
    {
        Rig rig;
        rig.entries.emplace_back(CMessage::fromText("LOG BESTPOSB ONTIME 1"));
        CMessage* log = rig.entries.back().get();
        // The lock is set before the row is made, which is why add cannot be used: it would create
        // the row for an unlocked entry.
        log->setLocked(true);
        QTreeWidgetItem* row = rig.tree.addEntryRow(rig.tree.categoryRow("Position"), log);
        QVERIFY(!rig.tree.itemWidget(row, 0)->isEnabled());
    }

    void thisPortRecordingIsFound()
    {
        Rig rig;
        CMessage* log = rig.add("LOG BESTPOSB ONTIME 1");
        QVERIFY(!rig.tree.isThisPortRecording());
        // Port and recording flag are set directly on the entry with no refresh of the row, so
        // isThisPortRecording has to answer from the entry's present state.
        log->setPortId(LogPort::kThisPort);
        log->setRecording(true);
        QVERIFY(rig.tree.isThisPortRecording());
    }

private:
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestMessageTree)
#include "tst_messagetree.moc"
