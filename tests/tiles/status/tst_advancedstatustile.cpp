/*
 * Drives the whole advanced status tile: the logs it requests, the rows it fills, the counts it
 * publishes, the choice of parameters, and the settings file that keeps this choice. Most tests
 * build an AdvancedStatusTileFixture, show it at some size, route logs into it and then look at
 * the table model, the filter, the view or the notices. The message catalogue is loaded once and
 * shared by all tests, while the settings file is deleted before each one. Tests of the file close
 * the tile first, by reset() or by leaving a scope, and then compare what is on disk.
 */
#include <QtTest>

#include "CRecordingDevice.h"

#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "AdvancedStatusTileFixture.h"
#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusModel.h"
#include "CAdvancedStatusTableView.h"
#include "CDebugCapture.h"
#include "CDetailedFullViewAdvancedStatusWidget.h"
#include "CReceiverStatusList.h"
#include "CWidgetNotices.h"
#include "DataFolders.h"
#include "LogRequests.h"
#include "PermissionsEnforced.h"
#include "ShippedCatalogue.h"

using namespace StatusLogFrames;

namespace {
// A file that is missing or cannot be opened gives empty bytes, the same as an empty file, so
// callers compare against content that is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folder, and init() may have left nothing
    // there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns from this helper alone. The calling test is marked as failed but goes on
    // running.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
// The same red as QColor(228, 28, 69): 228 is e4, 28 is 1c and 69 is 45. QColor::name() writes
// lower-case digits, so this text has to be lower case too.
const QString kWarningColourName = QStringLiteral("#e41c45");
} // namespace

// The advanced status tile: its requests, counts, selection and settings file.
class TestAdvancedStatusTile : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

    QString settingsFile() const { return advancedStatusWindowSettingsFile(); }

private slots:
    void initTestCase()
    {
        // Test mode moves the QStandardPaths locations away from the user's real ones, so it is
        // switched on before any test asks for a path.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(loadShippedCatalogue(m_database));
    }
    void cleanupTestCase() { m_database.clear(); }
    // Runs before every test and every data row. A selection saved by one test would otherwise
    // become the starting choice of the next. A file that does not exist is fine, as the result is
    // not used.
    void init() { QFile::remove(settingsFile()); }

    void requestsItsSixLogsOnTheConnectionsPort()
    {
        CConfig config("Rover", 0);
        CRecordingDevice device;
        // The device and port name are set before the logs are requested, since the requests are
        // written to this device and carry this port's value.
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName("COM1");
        CAdvancedStatusWidget tile;
        tile.setConfiguration(&config);
        tile.requestLogs();
        // The brokerage is given "COM1", but the requests address the port value of "COM1_30".
        const int port = CMessageDatabase::portValueByName("COM1_30");
        // QCOMPARE on the two lists checks the bytes, the number and the order of the requests.
        // The first five logs are asked for once a second, the last one whenever it changes.
        const QList<QByteArray> expected = {
            LogRequest::binaryLog(42, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(83, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(963, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(1201, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(1459, eOnTime, port, 1.0, 0.0, 1),
            LogRequest::binaryLog(1043, eOnChanged, port, 0.0, 0.0, 1),
        };
        QCOMPARE(device.writes, expected);
        QCOMPARE(tile.requiredLogs(), (QList<quint16>{42, 83, 963, 1201, 1459, 1043}));
        QCOMPARE(tile.widgetCategory(), 2);
        QCOMPARE(tile.supportedSizes(), (QList<GRIDSquaredTileSize>{eSmallTile, eMediumTile, eLargeTile}));
        tile.cancelLogs();
        // The record still holds the six requests, so six more writes make 12: one cancellation
        // per log. No broker may remain afterwards.
        QCOMPARE(device.writes.size(), 12);
        QCOMPARE(config.brokerage()->brokers().size(), 0);
    }

    void connectionHandsItsStatusListToTheTile()
    {
        AdvancedStatusTileFixture f;
        // Checked first, because two null lists would also pass the comparison below.
        QVERIFY(f.config->receiverStatusList());
        QCOMPARE(f.tile->receiverStatusList(), f.config->receiverStatusList());
        QCOMPARE(f.tile->filterModel()->rowCount(), 20);
        QCOMPARE(f.tile->unselectedParameters(), QStringList());
    }

    void readingsFillTheRowsAndColourWarnings()
    {
        AdvancedStatusTileFixture f;
        f.show(eLargeTile, QSize(635, 635));
        f.routeEveryLog();
        CAdvancedStatusModel* model = f.tile->tableModel();
        // The row is looked up by name once and reused, which works because routing logs does not
        // reorder the table.
        const int tcxo = model->findRow("TCXO Temperature");
        QCOMPARE(f.cell(tcxo, 1), QString("Warning"));
        QCOMPARE(f.cell(tcxo, 2), QString("71"));
        QCOMPARE(model->index(tcxo, 0).data(Qt::ForegroundRole).value<QColor>().name(), kWarningColourName);
        const int idle = model->findRow("Idle Time");
        QCOMPARE(f.cell(idle, 1), QString("Good"));
        QCOMPARE(f.cell(idle, 2), QString("50"));
        // A good row has no colour of its own, so the role gives an invalid value.
        QVERIFY(!model->index(idle, 0).data(Qt::ForegroundRole).isValid());
        // A SATVIS2 changes nothing.
        f.route(satVis2(f.port));
        QCOMPARE(f.cell(tcxo, 1), QString("Warning"));
    }

    void fullViewCountsGoodAndWarnings()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        // The spies are attached after show(), so they record what the routed logs cause and not
        // what opening the tile publishes.
        QSignalSpy status(CWidgetNotices::of(f.tile.get()), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(f.tile.get()), &CWidgetNotices::updateBackgroundColor);
        f.routeEveryLog();
        QVERIFY(!status.isEmpty());
        // The INS solution is held to its GNSS counterpart's limits: only TCXO warns.
        const QString expected = "Good : 19/20   Warnings : 1/20";
        // Several logs are routed and the count can change on the way, so the last notice is the
        // one compared. The title and the label in the view must show the same text.
        QCOMPARE(status.last().at(0).toString(), expected);
        QCOMPARE(colour.last().at(0).value<QColor>(), QColor(228, 28, 69));
        QCOMPARE(f.tile->titleStatus(), expected);
        QCOMPARE(f.tile->fullView()->statusLabel()->text(), expected);

        // The same readings again publish nothing new.
        const int published = status.size();
        for (int i = 0; i < 10; ++i)
            f.routeEveryLog();
        QCOMPARE(status.size(), published);

        // TCXO back within bounds: no warning left.
        QList<HwReading> readings = allReadingsGood();
        // This single log is enough to go from 19 to 20, since the other rows keep the status they
        // got from the earlier logs.
        f.route(hwMonitor(readings, f.port));
        QCOMPARE(status.last().at(0).toString(), QString("Good : 20/20   Warnings : 0/20"));
    }

    void tenIdenticalReadingsPublishOnce()
    {
        AdvancedStatusTileFixture f;
        f.show(eLargeTile, QSize(635, 635));
        QSignalSpy status(CWidgetNotices::of(f.tile.get()), &CWidgetNotices::updateStatus);
        for (int i = 0; i < 10; ++i)
            f.route(bestPos(BestPos(), f.port));
        // The first log changes the count from nothing to four good rows, and the nine repeats
        // leave the text as it was, so no further notice goes out. The 16 rows without a reading
        // count neither as good nor as warning, but they stay in the total of 20.
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().at(0).toString(), QString("Good : 4/20   Warnings : 0/20"));
    }

    void noWarningsGiveTheTileColour()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        QSignalSpy colour(CWidgetNotices::of(f.tile.get()), &CWidgetNotices::updateBackgroundColor);
        f.route(bestPos(BestPos(), f.port));
        QCOMPARE(colour.size(), 1);
        // Without warnings the notice carries the tile's own title colour, which is how an earlier
        // red would be taken back.
        QCOMPARE(colour.first().at(0).value<QColor>(), f.tile->titleBackgroundColor());
    }

    void pagedSizesCountNothing_data()
    {
        // The size travels as an int and is cast back to the enum in the test. The column name
        // must match the variable in QFETCH.
        QTest::addColumn<int>("size");
        QTest::newRow("size 1") << int(eSmallTile);
        QTest::newRow("size 2") << int(eMediumTile);
    }
    void pagedSizesCountNothing()
    {
        QFETCH(int, size);
        AdvancedStatusTileFixture f;
        f.show(GRIDSquaredTileSize(size), QSize(315, 315));
        QSignalSpy status(CWidgetNotices::of(f.tile.get()), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(f.tile.get()), &CWidgetNotices::updateBackgroundColor);
        f.routeEveryLog();
        QCOMPARE(status.size(), 0);
        QCOMPARE(colour.size(), 0);
        QCOMPARE(f.tile->titleStatus(), QString());
        // The rows are still filled at these sizes. Just the counting and its notices are left
        // out.
        QCOMPARE(f.cell(f.tile->tableModel()->findRow("TCXO Temperature"), 1), QString("Warning"));
    }

    void lowerCaseWarningIsCountedButNotRed()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        CAdvancedStatusModel* model = f.tile->tableModel();
        // Writes the status text directly, with no log involved, so updateCounts() has to be
        // called by hand. Counting ignores case, hence one warning. The colour is a separate entry
        // of the row that neither the text nor the count sets, so the row stays uncoloured.
        model->setData(model->index(0, 1), "warning", Qt::DisplayRole);
        f.tile->updateCounts();
        QCOMPARE(f.tile->titleStatus(), QString("Good : 0/20   Warnings : 1/20"));
        QVERIFY(!model->index(0, 1).data(Qt::ForegroundRole).isValid());
    }

    void wideSizeIsNotSupported()
    {
        AdvancedStatusTileFixture f;
        // The capture must exist before changeSize() is called, or the message would be missed. An
        // unsupported size reports itself and leaves the tile without any view.
        CDebugCapture debug;
        f.tile->changeSize(eSixByFourTile, QSize(475, 315), "connection");
        QVERIFY(debug.messages().join('\n').contains("CAdvancedStatusWidget::changeSize--UNKOWN SIZE FOUND"));
        QVERIFY(!f.tile->smallView() && !f.tile->mediumView() && !f.tile->fullView());
    }

    void sizeThreeSaysItWaitsForDataUntilFirstCount()
    {
        AdvancedStatusTileFixture f;
        f.show(eLargeTile, QSize(635, 635));
        // Size three uses the same view class as the full view, so its label is reached through
        // fullView() as well.
        QLabel* label = f.tile->fullView()->statusLabel();
        QCOMPARE(label->text(), QString("Waiting for data..."));
        QVERIFY(label->isVisible());
        f.route(bestPos(BestPos(), f.port));
        QCOMPARE(label->text(), QString("Good : 4/20   Warnings : 0/20"));
    }

    void removingAndAddingBackAParameter()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        CDetailedFullViewAdvancedStatusWidget* view = f.tile->fullView();
        QVERIFY(!view->addButton()->isEnabled());
        // Vertical sections are rows, so section 0 removes the first parameter shown.
        view->onSectionClicked(0);   // the "X" of "Voltage Rail - 3V3"
        // QTRY_COMPARE keeps processing events until the value arrives or its time runs out, so
        // the check also holds when the update comes through the event loop.
        QTRY_COMPARE(f.tile->filterModel()->rowCount(), 19);
        QCOMPARE(f.tile->unselectedParameters(), QStringList{"Voltage Rail - 3V3"});
        // The tile and the connection must agree on the choice, because they share one status
        // list.
        QCOMPARE(f.config->receiverStatusList()->unselectedParameters(), QStringList{"Voltage Rail - 3V3"});
        QTRY_VERIFY(view->addButton()->isEnabled());
        // The list of parameters to add back is filled when it is about to open, so this call has
        // to come before the items are counted or clicked.
        view->onListAboutToShow();
        QCOMPARE(view->parameterList()->count(), 1);

        view->onItemClicked(view->parameterList()->item(0));
        QTRY_COMPARE(f.tile->filterModel()->rowCount(), 20);
        // Back in its place in the table's order, but last in the selection.
        QCOMPARE(f.tile->filterModel()->index(0, 0).data().toString(), QString("Voltage Rail - 3V3"));
        // The two orders are independent: the filter follows the table, while a parameter added
        // back is appended to the selection.
        QCOMPARE(f.tile->selectedParameters().last(), QString("Voltage Rail - 3V3"));
        QTRY_VERIFY(!view->addButton()->isEnabled());

        // Closing the tile makes sure that the choice has been saved. The file keeps the order of
        // selection, so index 0, removed and added back, stands at the end after 1 to 19.
        f.tile.reset();
        QVERIFY(fileBytes(settingsFile()).contains("<SelectedList>1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 0</SelectedList>"));
    }

    void emptySelectionShowsTheHint()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        // Walks the full catalogue and not the tile's selection, which shrinks with each removal.
        for (const QString& name : CReceiverStatusList::catalogue())
            f.tile->updateParamaterListOnDelete(name);
        QCOMPARE(f.tile->filterModel()->rowCount(), 0);
        QVERIFY(f.tile->fullView()->emptyHint()->isVisible());
        CDebugCapture debug;
        // By now nothing is selected, so a known name is reported as not found. An empty name has
        // a message of its own. Both calls return without changing anything that the test would
        // have to undo.
        f.tile->updateParamaterListOnDelete("Idle Time");
        f.tile->updateParamaterListOnDelete("");
        QVERIFY(debug.messages().join('\n').contains("updateParamaterListOnDelete ::attribute not found----WRONG CASE"));
        QVERIFY(debug.messages().join('\n').contains("updateParamaterListOnDelete ::attribute not PASSEd----WRONG CASE"));
    }

    void selectionFileKeepsTheChoicePerConnection()
    {
        {
            AdvancedStatusTileFixture f;
            const QStringList all = CReceiverStatusList::catalogue();
            // Removes 0 to 14 and 16. What stays selected is 15, 17, 18 and 19, the four indices
            // expected in the file below.
            for (int i = 0; i < all.size(); ++i)
                if (i != 15 && i < 17)
                    f.tile->updateParamaterListOnDelete(all.at(i));
        }
        const QByteArray written = fileBytes(settingsFile());
        // The file starts directly with its root element, without an XML declaration.
        QVERIFY2(!written.startsWith("<?xml"), written.constData());
        QDomDocument document;
        QVERIFY(document.setContent(written));
        const QDomElement connection = document.documentElement().firstChildElement("Connection");
        QCOMPARE(document.documentElement().tagName(), QString("AdvancedStatusWindow"));
        QCOMPARE(connection.attribute("Name"), QString("Rover"));
        QCOMPARE(connection.attribute("Type"), QString("Serial"));
        QCOMPARE(connection.firstChildElement().tagName(), QString("UnSelectedList"));
        QVERIFY(written.contains("\n        <UnSelectedList>0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 16</UnSelectedList>\n"));
        QVERIFY(written.contains("\n        <SelectedList>15 17 18 19</SelectedList>\n"));

        // Reopened: the same four; closing unchanged leaves the bytes alone.
        const QByteArray reformatted = QByteArray(written).replace("    ", "  ");
        writeFile(settingsFile(), reformatted);
        {
            AdvancedStatusTileFixture f;
            QCOMPARE(f.tile->selectedParameters(),
                     (QStringList{"Position Std. Dev", "Position Type", "RTK Differential Age", "Idle Time"}));
            QCOMPARE(f.tile->filterModel()->rowCount(), 4);
        }
        QCOMPARE(fileBytes(settingsFile()), reformatted);

        // Same name, another kind: its own element, the defaults.
        {
            // The argument picks another kind of connection under the same name. Entries are
            // matched by name and type together, so this one does not pick up the four saved
            // parameters and starts with all 20.
            AdvancedStatusTileFixture network(2);
            QCOMPARE(network.tile->filterModel()->rowCount(), 20);
            network.tile->updateParamaterListOnDelete("Idle Time");
        }
        QDomDocument both;
        QVERIFY(both.setContent(fileBytes(settingsFile())));
        QCOMPARE(both.elementsByTagName("Connection").size(), 2);
        {
            // Saving the second connection must have left the entry of the first one as it was.
            AdvancedStatusTileFixture f;
            QCOMPARE(f.tile->filterModel()->rowCount(), 4);
        }
    }

    void selectionFileReadsOddIndices()
    {
        writeFile(settingsFile(), "<AdvancedStatusWindow><Connection Name=\"Rover\" Type=\"Serial\">"
                                  "<UnSelectedList></UnSelectedList><SelectedList>19 25  x</SelectedList>"
                                  "</Connection></AdvancedStatusWindow>");
        AdvancedStatusTileFixture f;
        // The text is split at every single space, giving "19", "25", "" and "x". 19 is "Idle
        // Time", 25 is past the end and gives an empty name, and the last two are not numbers and
        // count as index 0. An element with no text at all gives an empty list, not index 0.
        QCOMPARE(f.tile->selectedParameters(), (QStringList{"Idle Time", "", "Voltage Rail - 3V3", "Voltage Rail - 3V3"}));
        QCOMPARE(f.tile->unselectedParameters(), QStringList());
    }

    void malformedSelectionFileIsNeverOverwritten()
    {
        // The text breaks off inside a tag, so it cannot be parsed. The tile falls back to the
        // full selection, and the removal below gives it a change that it would normally save.
        const QByteArray broken = "<AdvancedStatusWindow><Connection Name=\"Rover\"";
        writeFile(settingsFile(), broken);
        {
            AdvancedStatusTileFixture f;
            QCOMPARE(f.tile->filterModel()->rowCount(), 20);
            f.tile->updateParamaterListOnDelete("Idle Time");
        }
        QCOMPARE(fileBytes(settingsFile()), broken);
    }

    // A file that is there but cannot be opened holds the other connections'
    // choices: it is kept, not replaced by this connection's alone.
    void unreadableSelectionFileIsNeverOverwritten()
    {
        const QByteArray other = "<AdvancedStatusWindow><Connection Name=\"Base\" Type=\"Serial\">"
                                 "<UnSelectedList>3</UnSelectedList><SelectedList>1 2</SelectedList>"
                                 "</Connection></AdvancedStatusWindow>";
        writeFile(settingsFile(), other);
        QVERIFY(QFile::setPermissions(settingsFile(), QFileDevice::Permissions()));
        {
            PermissionsEnforced enforced;
            QFile probe(settingsFile());
            // Some accounts, such as root, can open a file whatever its permissions say, and then
            // the test would prove nothing. QSKIP leaves the function at once, so the permissions
            // are put back before it.
            if (probe.open(QIODevice::ReadOnly)) {
                QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("file permissions are not enforced here");
            }
            AdvancedStatusTileFixture f;
            f.tile->updateParamaterListOnDelete("Idle Time");
            // Closes the tile while the file still cannot be read, so that any attempt to save
            // happens under that condition.
            f.tile.reset();
        }
        // Reading has to be allowed again first, because fileBytes() would otherwise return empty
        // bytes.
        QVERIFY(QFile::setPermissions(settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(fileBytes(settingsFile()), other);
    }

    void playbackLocksTheChoice_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("size 3") << int(eLargeTile);
        QTest::newRow("full view") << int(eFullViewTile);
    }
    void playbackLocksTheChoice()
    {
        QFETCH(int, size);
        // The argument 3 makes the fixture's connection a playback. The choice is then fixed:
        // there is no button to add parameters, and the "X" sections are grey and ignore clicks.
        AdvancedStatusTileFixture f(3);
        f.show(GRIDSquaredTileSize(size), QSize(900, 700));
        CDetailedFullViewAdvancedStatusWidget* view = f.tile->fullView();
        QVERIFY(view->addButton()->isHidden());
        QVERIFY(!view->tableView()->verticalHeader()->sectionsClickable());
        QCOMPARE(view->tableView()->verticalHeader()->styleSheet(), QString("color: gray"));
    }

    void draggedRowMovesInTheTableModel()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        // The 30 passed in appears as 15 in the row, half of it. The warning gives the row a
        // colour and values that can be recognised after the move.
        f.route(bestPos(BestPos{kSingle, 0.1f, 0.1f, 0.1f, 1.0f, 30}, f.port));   // idle 15 %: warning
        CAdvanceStatusWidgetCustomTableView* table = f.tile->fullView()->tableView();
        // The middle of the row at position 2, which is where the dragged row should land.
        const QPoint target = table->visualRect(table->model()->index(2, 1)).center();
        QMimeData mime;
        // The payload is the parameter's name under the tile's own MIME type, so the drop
        // identifies the row by name and not by its position.
        mime.setData("Tarvik/AdvancedStatus", QByteArray("Idle Time"));
        // A drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(target, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(target, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &drop);
        QVERIFY(drop.isAccepted());

        CAdvancedStatusModel* model = f.tile->tableModel();
        // Idle Time comes from below the target, so it takes position 2 and the row that was
        // there, "Voltage Rail - 1V2", moves down to 3. Status, value and colour have to travel
        // along with the name.
        QCOMPARE(model->findRow("Idle Time"), 2);
        QCOMPARE(f.cell(2, 0), QString("Idle Time"));
        QCOMPARE(f.cell(2, 1), QString("Warning"));
        QCOMPARE(f.cell(2, 2), QString("15"));
        QCOMPARE(model->index(2, 2).data(Qt::ForegroundRole).value<QColor>().name(), kWarningColourName);
        QCOMPARE(f.cell(3, 0), QString("Voltage Rail - 1V2"));
        // Still 20 rows: the move neither leaves a copy behind nor loses a parameter.
        QCOMPARE(f.tile->filterModel()->rowCount(), 20);

        // A later reading must find the row at its new position and not write to the old one.
        f.route(bestPos(BestPos(), f.port));
        QCOMPARE(f.cell(2, 1), QString("Good"));
        QCOMPARE(f.cell(2, 2), QString("50"));

        // A drop beside the rows is refused.
        const QPoint beside(5, table->viewport()->height() - 2);
        // Confirms that the chosen point really lies outside every row. In a taller table it could
        // hit one, and the refusal below would then mean something else.
        QVERIFY(!table->indexAt(beside).isValid());
        QDragEnterEvent enterBeside(beside, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &enterBeside);
        QDropEvent outside(beside, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &outside);
        QVERIFY(!outside.isAccepted());
    }

    void clickingTheParameterHeaderSortsBothWays()
    {
        AdvancedStatusTileFixture f;
        f.show(eFullViewTile, QSize(900, 700));
        QHeaderView* header = f.tile->fullView()->tableView()->horizontalHeader();
        // A point ten pixels inside the first column's header, in the coordinates of the header's
        // viewport, which is where the click is sent.
        const QPoint parameter(header->sectionViewportPosition(0) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, parameter);
        // The first click sorts upwards and the second downwards. "Current" comes before "Voltage"
        // among the antenna rows, and "5V0" is the highest of the voltage rails. The cells are
        // read from the table model, so the click reorders the table itself and not just the
        // filtered view.
        QCOMPARE(f.cell(0, 0), QString("Antenna Power - Current"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, parameter);
        QCOMPARE(f.cell(0, 0), QString("Voltage Rail - 5V0"));
    }
};

QTEST_MAIN(TestAdvancedStatusTile)
#include "tst_advancedstatustile.moc"
