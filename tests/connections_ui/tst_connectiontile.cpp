/*
 * Drives a single connection tile through its public calls and mouse or key events, and checks the
 * colours, texts, signals and stored files that result. The tile tests build a CConfig first and
 * then the tile that points to it, so the tile is destroyed before the connection it uses.
 * Statuses are handed straight to the tile, so its reactions can be checked without opening a
 * link. Settings go to a temporary home prepared once, and the connection settings file is removed
 * before each test. The last test needs no tile and checks how the device port is stored.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "CConfig.h"
#include "CConnectionSettingsUI.h"
#include "CConnectionTileWidget.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "PageTestSupport.h"


namespace {

constexpr int kSerialKind = 0;
constexpr int kUsbKind = 1;
constexpr int kNetworkKind = 2;

} // namespace

class TestConnectionTile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs no test function when this check fails, so nothing is written outside the
        // temporary home.
        QVERIFY(PageTest::useTemporaryHome(m_home));
    }
    // Runs before each data row too, so a settings entry left by one row cannot reach the next.
    void init() { QFile::remove(connectionSettingsFilePath()); }

    // The section matters for the closed rows: the absent port is tested as a history entry, where
    // a missing port shows red, while a closed network link ends up grey.
    void statusColoursTheTile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        const int fresh = CConfig::eNewConnection;
        const int history = CConfig::eHistoryConnection;
        QTest::newRow("not connected") << "10.0.0.1:3001" << fresh << int(eNotConnected) << CConnectionTileWidget::red();
        QTest::newRow("failed") << "10.0.0.1:3001" << fresh << int(eConnectionFailed) << CConnectionTileWidget::red();
        QTest::newRow("connected") << "10.0.0.1:3001" << fresh << int(eConnected) << QColor("#00938f");
        // Closed: red, then the tile's refresh decides (a network link shows grey).
        QTest::newRow("closed network") << "10.0.0.1:3001" << fresh << int(eConnectionClosed)
                                        << CConnectionTileWidget::grey();
        QTest::newRow("closed absent port") << "/dev/ttyNOSUCH0" << history << int(eConnectionClosed)
                                            << CConnectionTileWidget::red();
    }
    void statusColoursTheTile()
    {
        QFETCH(QString, name);
        QFETCH(int, section);
        QFETCH(int, status);
        QFETCH(QColor, colour);
        CTestSerialPorts noPorts;
        CConfig connection(name, name.contains(':') ? kNetworkKind : kUsbKind);
        connection.setSection(section);
        CConnectionTileWidget tile(&connection);
        tile.getConnectionStatus(PortConnectionStatus(status));
        QCOMPARE(tile.tileColour(), colour);
        QCOMPARE(tile.shownColour(), colour);
        // Pins the red to fixed numbers. The rows above compare with red() itself and would still
        // pass if that colour were changed.
        QCOMPARE(CConnectionTileWidget::red(), QColor(228, 28, 69));
    }

    void connectedTileHasWhiteTextsAndTheYellowDot()
    {
        CConfig connection("10.0.0.1:3001", kNetworkKind);
        CConnectionTileWidget tile(&connection);
        tile.getConnectionStatus(eConnected);
        QCOMPARE(tile.deviceNameLabel()->styleSheet(), QString("color:white"));
        const QImage image = tile.grab().toImage();
        // The point is counted in image pixels from the top left of the grabbed tile, so a change
        // to the tile's size or layout means choosing a new point.
        QCOMPARE(image.pixelColor(90, 85), CConnectionTileWidget::connectedDot());
        // Leaving the connected state must bring the black text back, so the white is not a style
        // that sticks once set.
        tile.getConnectionStatus(eConnectionFailed);
        QCOMPARE(tile.deviceNameLabel()->styleSheet(), QString("color:black"));
    }

    void networkNameShowsAddressOverPort()
    {
        // The name is split at the colon: the part before it goes to the name label, "3001" to the
        // port label below.
        CConfig connection("10.0.0.1:3001", kNetworkKind);
        CConnectionTileWidget tile(&connection);
        QCOMPARE(tile.deviceTypeLabel()->text(), QString("Network"));
        QCOMPARE(tile.deviceNameLabel()->text(), QString("10.0.0.1"));
        QCOMPARE(tile.portNumberLabel()->text(), QString("3001"));
        QVERIFY(!tile.portNumberLabel()->isHidden());
        QVERIFY(tile.deviceNameLabel()->y() < tile.portNumberLabel()->y());
        QCOMPARE(tile.availability(), int(CConnectionTileWidget::eNetworkAvailability));
    }

    void longNameIsElidedWithTheFullNameAsTooltip()
    {
        // 18 characters of path and 60 of filler give 78, too long for the label. The shortened
        // text ends in the single ellipsis character U+2026, not in three dots.
        const QString name = QString("/dev/serial/by-id/") + QString(60, QChar('x'));
        CConfig connection(name, kSerialKind);
        CConnectionTileWidget tile(&connection);
        QVERIFY(tile.deviceNameLabel()->text().endsWith(QChar(0x2026)));
        QVERIFY(tile.deviceNameLabel()->toolTip().contains(name));
    }

    void historyUsbTileFollowsItsPort()
    {
        CTestSerialPorts ports;
        // Created on the heap because the test deletes it halfway through to play the unplugging;
        // the port has to vanish while the tile lives on.
        auto* receiver = new CTestReceiver;
        QVERIFY(receiver->openPseudoTerminal());
        ports.add(receiver);
        CConfig connection(receiver->portPath(), kUsbKind);
        connection.setSection(CConfig::eHistoryConnection);
        CConnectionTileWidget tile(&connection);
        QCOMPARE(tile.tileColour(), QColor("#00938f"));
        QCOMPARE(tile.availability(), int(CConnectionTileWidget::eAvailable));

        tile.setChecked(true);
        // Attached after setChecked(true), so it counts only what follows. The refresh and the
        // hover together must emit the signal once, not once each.
        QSignalSpy reselect(&tile, &CConnectionTileWidget::unselectAndSelect);
        delete receiver;   // unplugged
        tile.refreshAvailability();
        QCOMPARE(tile.tileColour(), CConnectionTileWidget::red());
        QCOMPARE(tile.availability(), int(CConnectionTileWidget::eUnavailable));
        tile.onHover(true);
        QCOMPARE(tile.toolTip(), QString("Port is Unavailable"));
        QCOMPARE(reselect.count(), 1);

        QSignalSpy opened(&tile, &CConnectionTileWidget::tileSelected);
        // A double click would normally ask to open the connection; with the port gone it must
        // stay without effect.
        QTest::mouseDClick(&tile, Qt::LeftButton);
        QCOMPARE(opened.count(), 0);
    }

    void deletingAHistorySerialTileWithItsPortPresentMovesItToNewConnections()
    {
        CTestSerialPorts ports;
        CTestReceiver receiver;
        QVERIFY(receiver.openPseudoTerminal());
        ports.add(&receiver);
        CConfig connection(receiver.portPath(), kSerialKind);
        // Puts the port path into the settings file first; without this entry the last check would
        // have nothing to see removed.
        QVERIFY(connection.writeConnectionSettings());
        connection.setSection(CConfig::eHistoryConnection);
        CConnectionTileWidget tile(&connection);
        QSignalSpy removed(&tile, &CConnectionTileWidget::deleteTile);
        QSignalSpy moved(&tile, &CConnectionTileWidget::moveTileToNewConnection);
        QSignalSpy forgotten(&tile, &CConnectionTileWidget::deleteConfig);
        tile.on_deleteButton_clicked();
        QCOMPARE(removed.count(), 1);
        // The port still exists, so the connection is offered again as a new one: the tile is
        // removed and moved, but its config must not be given up for deletion.
        QCOMPARE(moved.count(), 1);
        QCOMPARE(forgotten.count(), 0);
        QCOMPARE(connection.section(), int(CConfig::eNewConnection));
        QFile file(connectionSettingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(receiver.portPath().toUtf8()));
    }

    // Two separate reasons for refusal. The first connection is never put into the history
    // section; the second is, but its status counts as live.
    void deleteIsRefusedForNewAndLiveConnections()
    {
        CConfig fresh("10.0.0.2:3001", kNetworkKind);
        CConnectionTileWidget freshTile(&fresh);
        QSignalSpy freshRemoved(&freshTile, &CConnectionTileWidget::deleteTile);
        freshTile.on_deleteButton_clicked();
        QCOMPARE(freshRemoved.count(), 0);

        CConfig live("10.0.0.3:3001", kNetworkKind);
        live.setSection(CConfig::eHistoryConnection);
        CConnectionTileWidget liveTile(&live);
        // A lost connection counts as live here, so the refusal comes from the status and not from
        // the section.
        liveTile.getConnectionStatus(eConnectionLost);
        QSignalSpy liveRemoved(&liveTile, &CConnectionTileWidget::deleteTile);
        liveTile.on_deleteButton_clicked();
        QCOMPARE(liveRemoved.count(), 0);
    }

    // A status arriving for a tile that was never checked must not check it.
    void statusChangeLeavesTheTileUnselected()
    {
        CConfig connection("10.0.0.4:3001", kNetworkKind);
        CConnectionTileWidget tile(&connection);
        QVERIFY(!tile.isChecked());
        tile.getConnectionStatus(eConnectionFailed);
        QVERIFY(!tile.selectButton()->isChecked());
        QVERIFY(tile.selectButton()->isHidden());

        // The opposite case: a tile that is checked loses its check when the connected status
        // arrives.
        tile.setChecked(true);
        tile.getConnectionStatus(eConnected);
        QVERIFY(!tile.selectButton()->isChecked());
        QVERIFY(!tile.isChecked());
    }

    void pressOnTheAddEntryAsksForANewConnection()
    {
        // A tile without a config is the add entry: it has no name to show, and a click on it asks
        // for a new connection.
        CConnectionTileWidget add(nullptr);
        QSignalSpy asked(&add, &CConnectionTileWidget::addConnectionTileSelected);
        QTest::mouseClick(&add, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toBool(), false);
        QVERIFY(add.deviceNameLabel()->isHidden());
    }

    void altTabClosesOnlyWithAlt()
    {
        CConfig connection("10.0.0.5:3001", kNetworkKind);
        CConnectionTileWidget tile(&connection);
        QVERIFY(tile.settingsPanel());
        tile.show();
        tile.openSettings();
        QVERIFY(tile.settingsPanel()->isVisible());
        // Tab alone leaves the settings balloon open.
        QTest::keyClick(&tile, Qt::Key_Tab);
        QTest::keyClick(&tile, Qt::Key_A);
        QVERIFY(tile.settingsPanel()->isVisible());
        // Alt+Tab (the user leaving the window) closes it.
        QTest::keyClick(&tile, Qt::Key_Tab, Qt::AltModifier);
        QVERIFY(!tile.settingsPanel()->isVisible());
    }

    // A window shown without a position of its own is placed by the window
    // manager: the panel has its place beside the button before it first shows.
    void settingsPanelShowsBesideItsButtonTheFirstTime()
    {
        CConfig connection("10.0.0.6:3001", kNetworkKind);
        CConnectionTileWidget tile(&connection);
        // A place away from the screen origin keeps the panel's expected position clear of (0, 0),
        // which the watch below takes as "nothing recorded yet".
        tile.move(300, 200);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        struct ShowWatch : QObject {
            bool placed = false;
            QPoint at;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                // The filter sees the Show event before the panel handles it, so position and
                // WA_Moved are those the panel had on being shown. Once a position is recorded,
                // later Show events leave it alone. Returning false lets the event go on to the
                // panel.
                if (event->type() == QEvent::Show && at.isNull()) {
                    auto* panel = static_cast<QWidget*>(watched);
                    placed = panel->testAttribute(Qt::WA_Moved);
                    at = panel->pos();
                }
                return false;
            }
        } watch;
        tile.settingsPanel()->installEventFilter(&watch);
        tile.openSettings();
        QVERIFY(tile.settingsPanel()->isVisible());
        QVERIFY2(watch.placed, "the panel was shown before it had a position");
        const QPoint button = tile.settingsButton()->mapToGlobal(QPoint(0, 0));
        // The panel starts at the middle of the button's width and is centred on the button's top
        // edge. With a button at (400, 220), 30 wide, and a panel 100 high, that is x 415 and y
        // 170.
        QCOMPARE(watch.at.x(), button.x() + tile.settingsButton()->width() / 2);
        QCOMPARE(tile.settingsPanel()->pos().y(), button.y() - tile.settingsPanel()->height() / 2);
        tile.onSettingsClicked(false);
    }

    void newPortIsStoredInTheDevicePreferences()
    {
        const QString path = globalDevicePreferencesFile();
        // init() removes only the connection settings file, so this one is cleared here to start
        // from no file at all.
        QFile::remove(path);
        QVERIFY(storeGlobalDevicePort(path, "3002"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        file.close();
        QVERIFY(content.contains("<TarvikGlobalDevicePreferences>"));
        QVERIFY(content.contains("<Port>3002</Port>"));
        // The return value tells whether the file was written: true for the first call, false when
        // the same port is already stored.
        QVERIFY2(!storeGlobalDevicePort(path, "3002"), "an unchanged port is not written again");

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Content that cannot be parsed is refused and left byte for byte as it was, not replaced
        // by a new file.
        file.write("<broken");
        file.close();
        QVERIFY(!storeGlobalDevicePort(path, "3003"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("<broken"));
    }

private:
    // Lives as long as the test object, so the home exists for all tests; the directory is removed
    // when the object is destroyed.
    QTemporaryDir m_home;
};

// Supplies main() and the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestConnectionTile)
#include "tst_connectiontile.moc"
