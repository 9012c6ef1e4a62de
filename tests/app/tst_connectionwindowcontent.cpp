/*
 * Drives a connection window's content widget against temporary settings files and checks tile
 * placement, side panels, full view and the saved layout. A typical test registers tile makers,
 * lets a CConfig create its widgets, attaches it to the content widget, shows it and loads the
 * views. Tearing down the views writes the layout, which later windows of the same connection read
 * back. Teardown therefore comes before the connection deletes its widgets. The last tests cover
 * the title strip, the button bar and the font fitting on their own.
 */
#include <QtTest>

#include "CTheme.h"

#include <QDockWidget>
#include <QDomDocument>
#include <QLabel>

#include "AppTestTiles.h"
#include "CConfig.h"
#include "CConsoleSliderWidget.h"
#include "CCustomTitleBar.h"
#include "CCustomToolButton.h"
#include "CEventStatusHistoryWidget.h"
#include "CLoggingControlSliderWidget.h"
#include "CConnectionWindowContentWidget.h"
#include "CCustomTVArea.h"
#include "CFullViewDockWidget.h"
#include "CGridUIManager.h"
#include "CSliderWidget.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CWidgetNotices.h"
#include "ConnectionWidgetInterfaces.h"
#include "DataFolders.h"
#include "FixedScreenDpi.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "TileLayoutFile.h"
#include "XmlSettings.h"

namespace {

// Q_INTERFACES lets qobject_cast find the tracking interface on this tile. The stored system stays
// -1 until somebody sets one.
class TrackingTile : public AppTestTile, public IAbstractTrackingStatus
{
    Q_OBJECT
    Q_INTERFACES(IAbstractTrackingStatus)
public:
    explicit TrackingTile(QWidget* parent = nullptr) : AppTestTile(parent) {}
    void setSatelliteSystem(int system) override { satelliteSystem = system; }
    int satelliteSystem = -1;
};

// A registered console panel, closed by its own signal. It names itself
// nothing: the registry gives it its class name.
class ConsolePanel : public AppTestTile
{
    Q_OBJECT
public:
    explicit ConsolePanel(QWidget* parent = nullptr) : AppTestTile(parent)
    {
        // The category marks the widget as a panel, as opposed to a tile for the Status or Config
        // view.
        category = ePanelCategory;
        m_notices = new CWidgetNotices(this);
    }
    // Emits the closing signal directly, so a test can close the panel without a title bar or a
    // click.
    void askToClose() { emit m_notices->sliderAboutToClose(); }

private:
    CWidgetNotices* m_notices = nullptr;
};

QWidget* makeStatus() { return new AppTestTile; }
// The category alone sends a tile to the Config view; makeStatus keeps the default one and lands
// in the Status view.
QWidget* makeConfig()
{
    auto* tile = new AppTestTile;
    tile->category = eConfigTileCategory;
    return tile;
}
QWidget* makeTracking() { return new TrackingTile; }

// The three side panels as the program makes them.
void addRealPanels(TestMakers& makers)
{
    // The cast gives the lambda the return type QWidget*, the same as the make functions above;
    // without it the lambda would return a pointer to the panel's own class.
    makers.add("CConsoleSliderWidget", [] { return static_cast<QWidget*>(new CConsoleSliderWidget); });
    makers.add("CLoggingControlSliderWidget", [] { return static_cast<QWidget*>(new CLoggingControlSliderWidget); });
    makers.add("CEventStatusHistoryWidget", [] { return static_cast<QWidget*>(new CEventStatusHistoryWidget); });
}

// Lists the first identifier of each frame that really holds a tile, skipping empty keys and empty
// frames. The map is keyed by pointers, so the result is sorted to make comparisons independent of
// its order.
QStringList framedIds(CTileView* view)
{
    QStringList ids;
    const CTileView::FrameMap frames = view->tileFrames();
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (it.key() && !it.key()->isEmpty() && it.value()->tileWidget())
            ids << it.key()->first();
    }
    ids.sort();
    return ids;
}

// Looks only inside the first Connection entry. A missing step gives a null element instead of an
// error, so callers can test the result with isNull().
QDomElement tileElement(const QDomDocument& document, const QString& id)
{
    return document.documentElement().firstChildElement("Connection").firstChildElement(id);
}

// Keeps the order of the document, so a comparison with this list checks the order of the written
// elements as well as their names.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// A file that can't be opened gives a null document, and the checks that follow then fail on empty
// names.
QDomDocument readFile(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

} // namespace

// All tests share one private home folder, so settings files could carry over from one to the
// next; init() removes the two that most tests depend on.
class TestConnectionWindowContent : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // The private home has to be set first, because the data folder created below and the
        // settings paths are meant to lie inside it.
        usePrivateHome(m_home.path());
        initWidgetResources();
        ensureAppDataFolder();
    }
    void init()
    {
        // Qt runs this before each test function and each data row. The logging and event history
        // files are not removed here; the test that depends on them does so itself.
        QFile::remove(tileViewSettingsFile());
        QFile::remove(consoleSliderSettingsFile());
    }

    void withoutLayoutOnlyTwoTrackingTilesAndConfigTilesGoToConfig()
    {
        TestMakers makers;
        // One maker is registered, but the connection creates one tracking tile per supported
        // constellation and adds a suffix such as _GPS to its name.
        makers.add("CChannelTrackStatusWidget", &makeTracking);
        makers.add("CPositionWidget", &makeStatus);
        makers.add("CPositionModeWidget", &makeConfig);
        CConfig connection("127.0.0.1:3001", 2);
        // Set before createWidgets(), which needs the list to know which tracking tiles to make.
        connection.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGLONASSSystem,
                                               CGPSDataHelper::eGalileoSystem, CGPSDataHelper::eBeiDouSystem});
        connection.createWidgets();
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1200, 800);
        content.show();
        content.loadViews();

        // Of the four tracking tiles only GPS and BDS are placed by default. The frames are listed
        // in sorted order, not in the order on screen.
        QCOMPARE(framedIds(content.statusTileView()),
                 (QStringList{"CChannelTrackStatusWidget_BDS", "CChannelTrackStatusWidget_GPS", "CPositionWidget"}));
        QCOMPARE(framedIds(content.configTileView()), QStringList{"CPositionModeWidget"});
        const QStringList menu = content.statusTileArea()->tileWidgets().keys();
        QVERIFY2(menu.contains("CChannelTrackStatusWidget_GLO") && menu.contains("CChannelTrackStatusWidget_GAL"),
                 "the tracking tiles not placed are offered in the Add Tile menu");

        // The views come up again after a reconnect: the default tracking tiles too.
        content.teardownViews();
        // Teardown removes both views, so they have to be created again before loadViews() can
        // fill them.
        content.createStatusTileView();
        content.createConfigTileView();
        content.loadViews();
        QCOMPARE(framedIds(content.statusTileView()),
                 (QStringList{"CChannelTrackStatusWidget_BDS", "CChannelTrackStatusWidget_GPS", "CPositionWidget"}));
        connection.deleteWidgets();
    }

    void layoutIsWrittenAtTeardownAndRestoredOnReopen()
    {
        TestMakers makers;
        makers.add("CPositionWidget", &makeStatus);
        makers.add("CConstellationWidget", &makeStatus);
        makers.add("CPortConfigWidget", &makeConfig);
        CConfig connection("Rover1", 0);
        connection.createWidgets();
        // The connection is reported as connected before the window opens, and the same connection
        // object then serves both windows below.
        connection.onConnectionStatusChange(eConnected);
        {
            // The inner block destroys the first window before the file is checked and a second
            // window opens on the same connection.
            CConnectionWindowContentWidget content;
            content.attachConnection(&connection);
            content.resize(1200, 800);
            content.show();
            content.loadViews();
            CTileView* status = content.statusTileView();
            QCOMPARE(framedIds(status), (QStringList{"CConstellationWidget", "CPositionWidget"}));
            const TilePlacement* constellation = status->tileIdentifierFor({"CConstellationWidget"});
            // A tile that isn't placed has no identifier, so the pointer is checked before it is
            // used to close the tile.
            QVERIFY(constellation);
            status->onTileCloseEvent(constellation->identifier);
            QCOMPARE(framedIds(status), QStringList{"CPositionWidget"});
            // This call writes the layout file that the rest of the test reads.
            content.teardownViews();
        }

        const QDomDocument document = readFile(tileViewSettingsFile());
        const QDomElement root = document.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("TileViewSettings"));
        const QDomElement entry = root.firstChildElement("Connection");
        QCOMPARE(entry.attribute("Name"), QStringLiteral("Rover1"));
        QCOMPARE(entry.attribute("Type"), QStringLiteral("Serial"));
        const QDomElement position = tileElement(document, "CPositionWidget");
        QCOMPARE(childTags(position),
                 (QStringList{"Size", "Position", "ROWCOL", "ROWCOLSPAN", "Visibility", "FullView"}));
        QCOMPARE(position.firstChildElement("Visibility").text(), QStringLiteral("True"));
        QCOMPARE(position.firstChildElement("FullView").text(), QStringLiteral("False"));
        QCOMPARE(position.firstChildElement("ROWCOLSPAN").text(), QStringLiteral("4 4"));
        // Sizes are stored as whole pixels, without a decimal point.
        QVERIFY(!position.firstChildElement("Size").text().contains('.'));
        const QDomElement closed = tileElement(document, "CConstellationWidget");
        // A closed tile keeps only its visibility and its span. It has no size, position or cell,
        // since it no longer occupies a place in the grid.
        QCOMPARE(childTags(closed), (QStringList{"Visibility", "ROWCOLSPAN"}));
        QCOMPARE(closed.firstChildElement("Visibility").text(), QStringLiteral("False"));
        QCOMPARE(closed.firstChildElement("ROWCOLSPAN").text(), QStringLiteral("4 4"));
        QVERIFY2(!tileElement(document, "CPortConfigWidget").isNull(), "the Config view adds to the same entry");
        // The stored text is "row column", so a tile in row 0 and column 4 gives "0 4". The
        // reopened window has to place the tile in this same cell.
        const QString storedCell = position.firstChildElement("ROWCOL").text();

        CConnectionWindowContentWidget reopened;
        reopened.attachConnection(&connection);
        reopened.resize(1200, 800);
        reopened.show();
        reopened.loadViews();
        // The closed tile stays out of the view after reopening, but is still offered among the
        // tile area's widgets, as checked below.
        QCOMPARE(framedIds(reopened.statusTileView()), QStringList{"CPositionWidget"});
        const TilePlacement* placed = reopened.statusTileView()->tileIdentifierFor({"CPositionWidget"});
        QVERIFY(placed);
        QCOMPARE(QStringLiteral("%1 %2").arg(placed->row).arg(placed->column), storedCell);
        QVERIFY(reopened.statusTileArea()->tileWidgets().contains("CConstellationWidget"));
        connection.deleteWidgets();
    }

    // The layout file is the user's: a damaged one is never overwritten, and a
    // save that fails on a full disk leaves the old bytes.
    void layoutFileIsKeptWhenDamagedOrTheDiskIsFull_data()
    {
        QTest::addColumn<QByteArray>("before");
        // The write limit for the save; -1 means that there is none.
        QTest::addColumn<qint64>("room");
        // The text breaks off inside a tag, so it can't be parsed and nothing in it can be merged
        // with a new layout.
        QTest::newRow("cut") << QByteArray("<TileViewSettings><Connection Name=\"Rover1\" Type=\"Serial\"><CPos")
                             << qint64(-1);
        // This file is valid and belongs to another connection. Its text is longer than the limit
        // of 40, so the save has to fail part of the way through.
        QTest::newRow("full disk") << QByteArray("<TileViewSettings><Connection Name=\"Other\" Type=\"Serial\">"
                                                 "<CPositionWidget><Visibility>False</Visibility></CPositionWidget>"
                                                 "</Connection></TileViewSettings>\n")
                                   << qint64(40);
    }
    void layoutFileIsKeptWhenDamagedOrTheDiskIsFull()
    {
        QFETCH(QByteArray, before);
        QFETCH(qint64, room);
        {
            // The block closes the file, which flushes it to disk before the window reads it.
            QFile file(tileViewSettingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        TestMakers makers;
        makers.add("CPositionWidget", &makeStatus);
        CConfig connection("Rover1", 0);
        connection.createWidgets();
        connection.onConnectionStatusChange(eConnected);
        {
            CConnectionWindowContentWidget content;
            content.attachConnection(&connection);
            content.resize(1200, 800);
            content.show();
            content.loadViews();
            // In both cases the tile is placed by default: one file can't be read and the other
            // has no entry for Rover1.
            QCOMPARE(framedIds(content.statusTileView()), QStringList{"CPositionWidget"});
            // The handler and the write limit are global. They are set only after the last check
            // in this block, because a failing check returns at once and would leave them set for
            // the following tests.
            setSettingsFileProblemHandler([](const QString&) {});
            setSaveWriteLimitForTesting(room);
            content.teardownViews();
            setSaveWriteLimitForTesting(-1);
            setSettingsFileProblemHandler({});
        }
        connection.deleteWidgets();
        QFile file(tileViewSettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the raw bytes, so even a rewrite with the same meaning but other spacing would
        // fail.
        QCOMPARE(file.readAll(), before);
    }

    // A layout file whose root has another name (an older version's, say)
    // keeps what it holds, takes the layout inside that root and gives it back.
    void layoutFileOfAnotherRootKeepsWorking()
    {
        {
            QFile file(tileViewSettingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<OldTileSettings><Kept>1</Kept></OldTileSettings>\n");
        }
        TestMakers makers;
        makers.add("CPositionWidget", &makeStatus);
        makers.add("CConstellationWidget", &makeStatus);
        CConfig connection("Rover1", 0);
        connection.createWidgets();
        connection.onConnectionStatusChange(eConnected);
        // The first session closes a tile and saves; the second doesn't touch it and must still
        // find it closed, which shows that the layout was read back from inside the foreign root.
        for (int session = 0; session < 2; ++session) {
            CConnectionWindowContentWidget content;
            content.attachConnection(&connection);
            content.resize(1200, 800);
            content.show();
            content.loadViews();
            CTileView* status = content.statusTileView();
            if (session == 0) {
                const TilePlacement* constellation = status->tileIdentifierFor({"CConstellationWidget"});
                QVERIFY(constellation);
                status->onTileCloseEvent(constellation->identifier);
            }
            QCOMPARE(framedIds(status), QStringList{"CPositionWidget"});
            content.teardownViews();
            QFile file(tileViewSettingsFile());
            QDomDocument document;
            QVERIFY2(file.open(QIODevice::ReadOnly) && document.setContent(&file), "the saved file parses");
            // Checked after each session, so neither the first save nor the one on top of it may
            // drop the foreign element.
            QCOMPARE(document.documentElement().firstChildElement("Kept").text(), QStringLiteral("1"));
        }
        connection.deleteWidgets();
    }

    void storedCellsUseTheGridArithmeticAtAnyScale()
    {
        // Created before any widget, so that the grid is laid out at 144 dpi from the start, and
        // kept until the test ends.
        const FixedScreenDpi fixedDpi(144);
        {
            QFile file(tileViewSettingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // ROWCOL "0 4" means row 0, column 4. The stored pixel position is 487 7.
            file.write("<TileViewSettings><Connection Name=\"127.0.0.1:3002\" Type=\"Network\">"
                       "<CPositionWidget><Size>472 472</Size><Position>487 7</Position><ROWCOL>0 4</ROWCOL>"
                       "<ROWCOLSPAN>4 4</ROWCOLSPAN><Visibility>True</Visibility><FullView>False</FullView>"
                       "</CPositionWidget></Connection></TileViewSettings>");
        }
        TestMakers makers;
        makers.add("CPositionWidget", &makeStatus);
        CConfig connection("127.0.0.1:3002", 2);
        connection.createWidgets();
        {
            CConnectionWindowContentWidget content;
            content.attachConnection(&connection);
            content.resize(1800, 1000);
            content.show();
            content.loadViews();
            CTileView* view = content.statusTileView();
            const TilePlacement* placed = view->tileIdentifierFor({"CPositionWidget"});
            QVERIFY(placed);
            QCOMPARE(placed->row, 0);
            QCOMPARE(placed->column, 4);
            CTileFrame* frame = view->frameFor("CPositionWidget");
            QVERIFY(frame);
            // The expected corner comes from the grid's own cell arithmetic, not from the stored
            // pixels. toPoint() rounds the frame's fractional coordinates to whole pixels.
            QCOMPARE(frame->geometry().topLeft().toPoint(),
                     QPoint(view->uiManager()->cellX(4), view->uiManager()->cellY(0)));
        }
        connection.deleteWidgets();
    }

    void layoutReadKeepsOtherConnectionsApart()
    {
        {
            QFile file(tileViewSettingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Both entries are named COM1 and differ only in their type, so a reader that matched
            // by name alone would mix them up.
            file.write("<TileViewSettings>"
                       "<Connection Name=\"COM1\" Type=\"Serial\"><CPositionWidget><Visibility>False</Visibility>"
                       "<ROWCOLSPAN>8 8</ROWCOLSPAN></CPositionWidget><CConsoleSliderWidget><Visibility>True</Visibility>"
                       "</CConsoleSliderWidget></Connection>"
                       "<Connection Name=\"COM1\" Type=\"USB\"><CPositionWidget><Size>10 3</Size><ROWCOL>1 2</ROWCOL>"
                       "<ROWCOLSPAN>2 2</ROWCOLSPAN></CPositionWidget></Connection></TileViewSettings>");
        }
        // Only these identifiers are read. The console entry stored under the serial connection is
        // therefore left out of the result.
        const QStringList ids{"CPositionWidget", "CConstellationWidget"};
        const TileLayoutFile::Layout serial = TileLayoutFile::read(tileViewSettingsFile(), "COM1", "Serial", ids);
        QCOMPARE(serial.visibility.value("CPositionWidget"), false);
        QCOMPARE(serial.spans.value("CPositionWidget"), (TileSpan{8, 8}));
        QVERIFY(!serial.visibility.contains("CConsoleSliderWidget"));
        const TileLayoutFile::Layout usb = TileLayoutFile::read(tileViewSettingsFile(), "COM1", "USB", ids);
        // The USB entry has no Visibility element; a tile that is listed without one counts as
        // visible.
        QCOMPARE(usb.visibility.value("CPositionWidget"), true);
        QCOMPARE(usb.cells.value("CPositionWidget"), (GridCell{1, 2}));
        QCOMPARE(usb.sizes.value("CPositionWidget"), QSize(10, 3));
        // A connection without an entry gives an empty layout rather than that of another one.
        QVERIFY(TileLayoutFile::read(tileViewSettingsFile(), "COM2", "Serial", ids).isEmpty());
    }

    void fetchingDataLastsLongerOnSerialLinks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("timeout");
        // The kinds are 0 for serial, 1 for USB and 2 for network. Only the serial link gets the
        // longer wait of 8000 ms.
        QTest::newRow("serial") << 0 << 8000;
        QTest::newRow("usb") << 1 << 2000;
        QTest::newRow("network") << 2 << 2000;
    }
    void fetchingDataLastsLongerOnSerialLinks()
    {
        QFETCH(int, kind);
        QFETCH(int, timeout);
        CConfig connection("link", kind);
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        // The content has to be shown first, since isVisible() is false for a child of a hidden
        // window.
        content.show();
        content.showLoader();
        content.loaderTimer()->start(content.loaderTimeoutMs());
        QVERIFY(content.loaderFrame()->isVisible());
        QCOMPARE(content.loaderTimer()->interval(), timeout);
        // Called directly instead of waiting for the timer, so the serial row doesn't take eight
        // seconds. It must hide the loader and also stop the timer that is still running.
        content.onLoaderTimedOut();
        QVERIFY(!content.loaderFrame()->isVisible());
        QVERIFY(!content.loaderTimer()->isActive());
    }

    void panelsSlideInOneAtATime()
    {
        TestMakers makers;
        // Registered under the real panel's class name, so the content widget finds this simple
        // panel when the console button is pressed.
        makers.add("CConsoleSliderWidget", [] { return static_cast<QWidget*>(new ConsolePanel); });
        CConfig connection("127.0.0.1:3003", 2);
        connection.createWidgets();
        auto* console = qobject_cast<ConsolePanel*>(connection.findWidget("CConsoleSliderWidget"));
        QVERIFY(console);
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1000, 700);
        content.show();

        content.onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);
        QCOMPARE(content.panelWidget(), static_cast<QWidget*>(console));
        QVERIFY(content.panelDock()->isVisible());
        // openPanel() returns the identifier of the open panel: 1 for the console, 8 for the
        // events and 0 when none is open.
        QCOMPARE(content.openPanel(), 1);

        // No event-history panel is registered: its button shows an empty panel with its title.
        content.onButtonClicked(CConnectionWindowContentWidget::eEventsPanel);
        QCOMPARE(content.openPanel(), 8);
        QWidget* empty = content.panelWidget();
        QVERIFY(empty && empty != console);
        QCOMPARE(empty->findChild<QLabel*>("emptyPanelTitle")->text(), QStringLiteral("Events"));
        // Opening another panel hides the previous one but doesn't delete it; the same console
        // object comes back below.
        QVERIFY(!console->isVisible());

        content.onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);
        QCOMPARE(content.panelWidget(), static_cast<QWidget*>(console));
        // The panel closes through its own signal, not through the button, and the content widget
        // has to reset its state and hide the dock all the same.
        console->askToClose();
        QCOMPARE(content.openPanel(), 0);
        QVERIFY(!content.panelDock()->isVisible());

        // No logging panel is registered either, so this opens an empty one, which is enough to
        // check that adding a tile closes it.
        content.onButtonClicked(CConnectionWindowContentWidget::eLoggingPanel);
        content.onButtonToAddTileClicked();
        QVERIFY2(!content.panelDock()->isVisible(), "Add Tile closes an open panel first");
        content.teardownViews();
        connection.deleteWidgets();
    }

    void everyPanelClosesByItsOwnCloseMark_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("className");
        // The cast matches the int column; test data has to be streamed with exactly the type of
        // its column.
        QTest::newRow("console") << int(CConnectionWindowContentWidget::eConsolePanel) << "CConsoleSliderWidget";
        QTest::newRow("logging") << int(CConnectionWindowContentWidget::eLoggingPanel) << "CLoggingControlSliderWidget";
        QTest::newRow("events") << int(CConnectionWindowContentWidget::eEventsPanel) << "CEventStatusHistoryWidget";
    }
    void everyPanelClosesByItsOwnCloseMark()
    {
        QFETCH(int, panel);
        QFETCH(QString, className);
        TestMakers makers;
        addRealPanels(makers);
        CConfig connection("127.0.0.1:3005", 2);
        connection.createWidgets();
        auto* widget = qobject_cast<QWidget*>(connection.findWidget(className));
        QVERIFY(widget);
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1000, 700);
        content.show();
        content.onButtonClicked(panel);
        QCOMPARE(content.panelWidget(), widget);
        // Uses the real panels and their own title bars, so the whole path from the click on the
        // close mark to the hidden dock is covered.
        auto* titleBar = widget->findChild<CCustomTitleBar*>();
        QVERIFY(titleBar && titleBar->button(CCustomTitleBar::eClose));
        titleBar->button(CCustomTitleBar::eClose)->click();
        QCOMPARE(content.openPanel(), 0);
        QVERIFY2(!content.panelDock()->isVisible(), "the close mark closes the panel");
        content.teardownViews();
        connection.deleteWidgets();
    }

    // What the user left open when the window closed opens again with the
    // next window of that connection; the window's own close hides every
    // panel and does not count.
    void panelLeftOpenAtExitOpensAgain_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("closedByUser");
        const QList<QPair<const char*, int>> panels = {{"console", CConnectionWindowContentWidget::eConsolePanel},
                                                       {"logging", CConnectionWindowContentWidget::eLoggingPanel},
                                                       {"events", CConnectionWindowContentWidget::eEventsPanel}};
        // Gives six rows: each of the three panels once left open and once closed before the exit.
        for (const auto& entry : panels) {
            // The row name is built in a temporary that lives until the end of the statement, long
            // enough for newRow() to copy it.
            QTest::newRow(QByteArray(entry.first).append(" open at exit").constData()) << entry.second << false;
            QTest::newRow(QByteArray(entry.first).append(" closed before exit").constData()) << entry.second << true;
        }
    }
    void panelLeftOpenAtExitOpensAgain()
    {
        QFETCH(int, panel);
        QFETCH(bool, closedByUser);
        // init() leaves these two files alone, so an earlier row could otherwise decide which
        // panel opens here.
        QFile::remove(loggingControlSliderSettingsFile());
        QFile::remove(eventHistorySliderSettingsFile());
        TestMakers makers;
        addRealPanels(makers);
        {
            CConfig connection("127.0.0.1:3006", 2);
            connection.createWidgets();
            {
                CConnectionWindowContentWidget content;
                content.attachConnection(&connection);
                content.resize(1000, 700);
                content.show();
                // Nothing is stored yet, so the first window has to start without a panel.
                QCOMPARE(content.openPanel(), 0);
                content.onButtonClicked(panel);
                // A second press on the same button closes the panel again, which counts as the
                // user's own choice.
                if (closedByUser)
                    content.onButtonClicked(panel);
                // The window closes as at exit: views and panels torn down,
                // then the connection's widgets deleted, which store their settings.
                content.teardownViews();
            }
            // Has to come before the second connection is created, because the panels store their
            // settings here and the new ones read them.
            connection.deleteWidgets();
        }
        // A new object with the same name and kind, so it matches the entry stored by the first
        // one.
        CConfig connection("127.0.0.1:3006", 2);
        connection.createWidgets();
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1000, 700);
        content.show();
        // For the console row, for example, 1 is expected if it was left open and 0 if the user
        // closed it.
        QCOMPARE(content.openPanel(), closedByUser ? 0 : panel);
        content.teardownViews();
        connection.deleteWidgets();
    }

    void storedPanelVisibilityReopensThePanel()
    {
        {
            QFile file(consoleSliderSettingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Only the Visibility element is stored, and no widgets are created, so the panel that
            // reopens is the empty one with its title.
            file.write("<ConsoleSlider><Connection Name=\"COM4\" Type=\"Serial\"><Visibility>True</Visibility>"
                       "</Connection></ConsoleSlider>");
        }
        CConfig connection("COM4", 0);
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        // The stored state is known as soon as the connection is attached; the panel itself is
        // checked after the window is shown.
        QVERIFY(content.isPanelVisible(1));
        QVERIFY(!content.isPanelVisible(8));
        content.show();
        QCOMPARE(content.openPanel(), 1);
        QCOMPARE(content.panelWidget()->findChild<QLabel*>("emptyPanelTitle")->text(), QStringLiteral("Console"));
    }

    void playbackDropsLoggingAndFirmwareUpdate()
    {
        // Kind 3 is a playback connection, named by the path of the file it plays.
        CConfig connection(m_home.path() + "/b.gps", 3);
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.showPlaybackControls();
        content.show();
        QVERIFY(content.playbackFrame()->isVisible());
        CSliderWidget* bar = content.panelButtonBar();
        QVERIFY(bar->button(1) && bar->button(8));
        // Logging (2) and the firmware update (16) have no button here, while the console (1) and
        // the events (8) keep theirs.
        QVERIFY(!bar->button(2) && !bar->button(16));
        // The row shrinks to the two buttons left: 2 * 72 = 144 pixels at a scale of 1.
        QCOMPARE(bar->buttonRow()->width(), int(2 * 72 * screenScale()));

        // A full view clears the window's background; the playback bar keeps its own.
        content.resize(1000, 700);
        QWidget* frame = content.playbackFrame();
        // The probe is a point in the middle, just above the bottom edge. The same pixel is read
        // before and after the switch to full view.
        const QPoint probe(frame->width() / 2, frame->height() - 2);
        const QColor before = frame->grab().toImage().pixelColor(probe);
        QCOMPARE(before, CTheme::connectionWindowBackground());
        content.enableFullView(QStringLiteral("CPositionWidget"));
        QCOMPARE(frame->grab().toImage().pixelColor(probe), before);
    }

    void fullViewShowsOneTileAndGoesBack()
    {
        TestMakers makers;
        makers.add("CPositionWidget", &makeStatus);
        CConfig connection("127.0.0.1:3004", 2);
        connection.createWidgets();
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1200, 800);
        content.show();
        content.loadViews();
        QWidget* tile = qobject_cast<QWidget*>(connection.findWidget("CPositionWidget"));
        content.statusTileView()->openFullView("CPositionWidget");
        // The full view shows the connection's own widget, not a copy. The tile is moved out of
        // its frame and has to be put back later.
        QCOMPARE(content.fullViewDock()->contentWidget(), tile);
        QVERIFY(content.centralWidget()->isVisible());
        QVERIFY(!content.viewsDock()->isVisible());
        QCOMPARE(content.fullViewDock()->titleStrip()->viewTitle()->text(), QStringLiteral("CPositionWidget"));

        // The spy has to exist before the click, as it records only signals sent after its
        // creation.
        QSignalSpy back(content.fullViewDock(), &CFullViewDockWidget::enableTileView);
        content.fullViewDock()->titleStrip()->backButton()->click();
        QCOMPARE(back.count(), 1);
        QCOMPARE(back.at(0).at(0).toString(), QStringLiteral("CPositionWidget"));
        QVERIFY(!content.fullViewDock()->contentWidget());
        QVERIFY(content.viewsDock()->isVisible());
        // Going back returns the tile to its frame in the grid.
        QVERIFY(content.statusTileView()->frameFor("CPositionWidget")->tileWidget());
        // With no tile in full view, a second press sends nothing, so the count stays at 1.
        content.fullViewDock()->titleStrip()->backButton()->click();
        QCOMPARE(back.count(), 1);
        content.teardownViews();
        connection.deleteWidgets();
    }

    void fullViewTitleIgnoresInvalidColoursAndElidesStatus()
    {
        CFullViewDockWidget dock;
        dock.resize(700, 400);
        dock.show();
        dock.setTitleBackgroundColor(QColor(200, 0, 0));
        const QString style = dock.titleStrip()->styleSheet();
        // A default QColor is invalid, and the strip keeps the style it had before.
        dock.setTitleBackgroundColor(QColor());
        QCOMPARE(dock.titleStrip()->styleSheet(), style);
        // 300 wide letters can't fit in a dock of 700 pixels, so the label shows a shortened text
        // while the tooltip keeps it whole.
        const QString status(300, QLatin1Char('w'));
        dock.setTitleStatus(status);
        QCOMPARE(dock.titleStrip()->viewStatus()->toolTip(), status);
        QVERIFY(dock.titleStrip()->viewStatus()->text().size() < status.size());
    }

    void fullViewTitleRestylesOnlyOnAChange()
    {
        // A full-view tile sends its state colour with every message.
        CFullViewDockWidget dock;
        dock.resize(700, 400);
        dock.show();
        dock.setTitleBackgroundColor(QColor(200, 0, 0));
        // Counts the style changes that reach the title strip. It only overrides a virtual
        // function, so it needs no Q_OBJECT, which a local class couldn't have anyway.
        struct StyleChanges : QObject
        {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::StyleChange ? 1 : 0;
                // Returning false lets the event go on to the title strip as usual.
                return false;
            }
        } changes;
        // Installed after the first colour was set, so that first restyling isn't counted.
        dock.titleStrip()->installEventFilter(&changes);
        // The colour is already set, so this loop may cause one change at most, for the first
        // status text colour.
        for (int i = 0; i < 20; ++i) {
            dock.setTitleBackgroundColor(QColor(200, 0, 0));
            dock.setTitleStatusTextColor(Qt::white);
        }
        const int settled = changes.count;
        for (int i = 0; i < 20; ++i) {
            dock.setTitleBackgroundColor(QColor(200, 0, 0));
            dock.setTitleStatusTextColor(Qt::white);
        }
        // Twenty more rounds with the same values must not restyle the strip at all.
        QCOMPARE(changes.count, settled);
        QVERIFY(settled <= 1);
        dock.setTitleBackgroundColor(QColor(0, 147, 143));
        // A really new colour still has to come through, so the saving can't work by ignoring
        // later calls. In hex, 147 is 93 and 143 is 8f, which gives #00938f.
        QVERIFY(changes.count > settled);
        QVERIFY(dock.titleStrip()->styleSheet().contains(QStringLiteral("#00938f")));
    }

    void panelButtonBar()
    {
        CSliderWidget bar(CSliderWidget::kContentMask);
        QSignalSpy clicks(&bar, &CSliderWidget::buttonClicked);
        for (int id : {1, 2, 8, 16})
            QVERIFY(bar.button(id));
        // The signal carries the identifier of the button, not its position in the row.
        bar.button(8)->click();
        QCOMPARE(clicks.at(0).at(0).toInt(), 8);
        bar.resize(int(800 * screenScale()), 52);
        // Qt holds back the resize event of a hidden widget until it is shown, so the row's
        // position is read only after this.
        bar.show();
        // The left margin is a share of the bar's width that grows with it. At a scale of 1, a
        // width of 800 gives int(202.16) = 202, and 1200 below gives int(483.24) = 483.
        QCOMPARE(bar.buttonRow()->x(), int(bar.width() * 0.2527));
        bar.resize(int(1200 * screenScale()), 52);
        QCOMPARE(bar.buttonRow()->x(), int(bar.width() * 0.4027));
    }

    void fontFitting_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("split");
        QTest::addColumn<int>("expected");   // -1: the text fits the box, above the minimum
        QTest::newRow("wide box") << 1000.0 << 20.0 << "ab" << 4 << false << -1;
        // The text doesn't fit even at the minimum of 6; the minimum is returned anyway instead of
        // something smaller.
        QTest::newRow("too wide at the minimum") << 5.0 << 20.0 << "a long line of text" << 6 << false << 6;
        // Even with a minimum of 0 and a height of half a pixel the result is 1, as a font can't
        // have a pixel size of zero.
        QTest::newRow("never below one") << 1.0 << 0.5 << "text" << 0 << false << 1;
        QTest::newRow("narrow box shrinks") << 60.0 << 40.0 << "a long line of text" << 2 << false << -1;
    }
    void fontFitting()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QString, text);
        QFETCH(int, minimum);
        QFETCH(bool, split);
        QFETCH(int, expected);
        const int size = fitFontPixelSize(QFont(), width, height, text, minimum, QString(), split);
        QVERIFY(size >= 1);
        if (expected >= 0) {
            QCOMPARE(size, expected);
        } else {
            QFont font;
            font.setPixelSize(size);
            // Measures the text again at the returned size, so the result is checked against the
            // real box and not against a fixed number that would depend on the installed font.
            const QRect box = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
            QVERIFY(size <= int(height) && size > minimum);
            QVERIFY(box.width() <= width && box.height() <= height);
        }
    }

    void fontFittingSplitsLinesAtTheSeparator()
    {
        // Not const, because the function replaces the separators in the caller's string with line
        // breaks.
        QString text = QStringLiteral("A|B|C");
        const int size = fitFontPixelSize(QFont(), 1000, 90, text, 1, QStringLiteral("|"), true);
        QCOMPARE(text, QStringLiteral("A\r\nB\r\nC"));
        // Three lines share a height of 90, so each has at most 90 / 3 = 30 pixels.
        QVERIFY(size <= 30);
    }
};

// The moc file is included below because the classes with Q_OBJECT are declared in this source
// file and not in a header.
QTEST_MAIN(TestConnectionWindowContent)
#include "tst_connectionwindowcontent.moc"
