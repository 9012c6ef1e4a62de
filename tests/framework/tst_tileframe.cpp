/*
 * Checks a single tile frame without a view: its hover icons, the signals its icon clicks and
 * drags send, and how the lifetimes of frame and tile depend on each other. Most tests build their
 * frame with frameTile(), which puts it in the shared scene, embeds the tile and sets identifier
 * and size, and then call createIcons() or an event handler directly. The scene deletes the
 * frames, while the tiles are tracked separately in m_tiles. cleanup() also restores the theme,
 * because that state is shared by all tests.
 */
#include <QtTest>

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTemporaryDir>

#include "CCustomTVArea.h"
#include "CDebugCapture.h"
#include "CInterferenceToolboxWidget.h"
#include "CTheme.h"
#include "CTileFrame.h"
#include "TileTestHelpers.h"

namespace {

// Makes the event handlers callable from the tests, so a hover or a mouse event can be handed to
// one frame without the scene choosing the receiver.
class ExposedFrame : public CTileFrame
{
public:
    using CTileFrame::CTileFrame;
    using CTileFrame::hoverLeaveEvent;
    using CTileFrame::mouseMoveEvent;
    using CTileFrame::mousePressEvent;
};

// The icons by class, in creation order.
QList<ICONClass> classesOf(const QList<CIcon*>& icons)
{
    QList<ICONClass> classes;
    for (CIcon* icon : icons)
        classes << icon->iconClass();
    return classes;
}

// Returns the first icon of the class, or null if there is none. Tests look an icon up again after
// a leave or another createIcons(), since the frame may have replaced its icons.
CIcon* iconOf(const CTileFrame& frame, ICONClass iClass)
{
    for (CIcon* icon : frame.icons())
        if (icon->iconClass() == iClass)
            return icon;
    return nullptr;
}

} // namespace

class TestTileFrame : public QObject
{
    Q_OBJECT

    QGraphicsScene m_scene;
    // The QPointers turn null when a test deletes a tile itself, so cleanup() does not delete it
    // twice.
    QList<QPointer<QWidget>> m_tiles; // frames never own their tiles

    // A framed tile at (5, 5) of the given width and height, at `size`.
    template <typename Tile>
    ExposedFrame* frameTile(Tile* tile, GRIDSquaredTileSize size, int w = 315, int h = 315,
                            QObject* parent = nullptr)
    {
        // Recorded before embedding, so that cleanup() deletes the tile even if the frame refuses
        // it.
        m_tiles << tile;
        auto* frame = new ExposedFrame(parent);
        m_scene.addItem(frame);
        frame->setGeometry(QRectF(5, 5, w, h));
        // A refused tile leaves the frame without identifier and size; the caller still gets the
        // frame.
        if (!frame->setTileWidget(tile))
            return frame;
        // Icon positions are computed from the frame's size, so a changed geometry would explain
        // later failures; this only warns and does not fail the test.
        if (frame->geometry() != QRectF(5, 5, w, h))
            qWarning() << "embedding changed the frame geometry" << frame->geometry();
        // id is a local variable, so the pointer passed on is valid only during the
        // setIdentifier() call.
        TileIdentifier id{tile->widgetId()};
        frame->setIdentifier(&id);
        // Frame and tile each have a size of their own, and both have to be set for them to agree.
        frame->setTileSize(size);
        tile->setTileSize(size);
        return frame;
    }

private slots:
    void cleanup()
    {
        CTheme::restoreDefaults();
        // Deletes the frames first; a destroyed frame lets go of its tile, which the loop below
        // then deletes.
        m_scene.clear();
        for (const QPointer<QWidget>& tile : qAsConst(m_tiles))
            delete tile.data();
        m_tiles.clear();
    }

    // The current size, medium, gets no icon and leaves no gap, and full view is added although
    // the tile does not list it. Each step up is icon plus gap, 20 + 3 = 23, so the three lower
    // icons sit at y = 292, 269 and 246.
    void mediumTileStacksResizeIconsBottomUpWithCloseIconAtTop()
    {
        auto* tile = new TestTile("CPositionWidget", "Position Tile", eStatusTileCategory,
                                  {eSmallTile, eMediumTile, eLargeTile});
        ExposedFrame* frame = frameTile(tile, eMediumTile);
        frame->createIcons();
        const QList<CIcon*> icons = frame->icons();
        QCOMPARE(classesOf(icons),
                 (QList<ICONClass>{eSmallIcon, eLargeIcon, eFullViewIcon, eCloseIcon}));
        // W = 315: icon size 20, margin 1, gap 3.
        QCOMPARE(icons[0]->geometry(), QRect(293, 315 - 23, 20, 20));
        QCOMPARE(icons[1]->geometry(), QRect(293, 315 - 46, 20, 20));
        QCOMPARE(icons[2]->geometry(), QRect(293, 315 - 69, 20, 20));
        QCOMPARE(icons[3]->geometry(), QRect(293, 5, 20, 20));
        // As children of the tile the icons use its coordinates, so the frame's offset of (5, 5)
        // does not show in the positions above.
        for (CIcon* icon : icons)
            QCOMPARE(icon->parentWidget(), static_cast<QWidget*>(tile));
    }

    void sixByFourSizeHasNoIconButTakesAStep()
    {
        auto* tile = new TestTile("CWide", "Wide Tile", eStatusTileCategory,
                                  {eSixByFourTile, eMediumTile, eLargeTile});
        ExposedFrame* frame = frameTile(tile, eMediumTile);
        frame->createIcons();
        const QList<CIcon*> icons = frame->icons();
        QCOMPARE(classesOf(icons), (QList<ICONClass>{eLargeIcon, eFullViewIcon, eCloseIcon}));
        // The lowest step, at 315 - 23 = 292, stays empty for the six-by-four size, so the large
        // icon starts on the second at 269 and full view follows at 246.
        QCOMPARE(icons[0]->y(), 315 - 2 * 23);
        QCOMPARE(icons[1]->y(), 315 - 3 * 23);
    }

    // A listed full view takes its place in the tile's own order, here first, and is not added a
    // second time after the other sizes.
    void listedFullViewGivesOneFullViewIcon()
    {
        auto* tile = new TestTile("CFull", "Full Tile", eStatusTileCategory,
                                  {eFullViewTile, eMediumTile, eSmallTile});
        ExposedFrame* frame = frameTile(tile, eMediumTile);
        frame->createIcons();
        QCOMPARE(classesOf(frame->icons()),
                 (QList<ICONClass>{eFullViewIcon, eSmallIcon, eCloseIcon}));
    }

    void iconMetricsFollowFrameWidth_data()
    {
        QTest::addColumn<int>("width");
        // The u suffixes in the rows are needed, because QtTest checks each value against the type
        // of its column.
        QTest::addColumn<uint>("size");
        QTest::addColumn<uint>("margin");
        QTest::addColumn<uint>("gap");
        // Icon sizes are held between 14 and 20. The gaps fit one percent of the width cut to
        // whole pixels, but at least 1: 635 gives 6, while 80 would give 0.8 and gets 1.
        QTest::newRow("300 clamps down to 20") << 300 << 20u << 1u << 3u;
        QTest::newRow("80 clamps up to 14, unit gap") << 80 << 14u << 1u << 1u;
        QTest::newRow("100 has unit gap (1.0 is not above 1)") << 100 << 15u << 1u << 1u;
        QTest::newRow("635 large") << 635 << 20u << 2u << 6u;
    }

    void iconMetricsFollowFrameWidth()
    {
        QFETCH(int, width);
        auto* tile = new TestTile("CMetric", "Metric Tile");
        ExposedFrame* frame = frameTile(tile, eMediumTile, width, width);
        frame->createIcons();
        QTEST(frame->iconSize(), "size");
        QTEST(frame->iconMargin(), "margin");
        QTEST(frame->iconGap(), "gap");
    }

    void configurationTileKeepsFullViewIconInCornerAfterLeave()
    {
        auto* tile = new TestTile("CPortConfigWidget", "Port Tile", eConfigTileCategory,
                                  {eMediumTile, eLargeTile});
        ExposedFrame* frame = frameTile(tile, eMediumTile);
        frame->createIcons();
        CIcon* full = iconOf(*frame, eFullViewIcon);
        QVERIFY(full);
        // Here the icon is 30 pixels instead of 20 and sits in the bottom corner, at x = 283 and y
        // = 285.
        QCOMPARE(full->geometry(), QRect(315 - 32, 315 - 30, 30, 30));
        QCOMPARE(full->imagePath(), QString(":/new/prefix1/images/ReceiverConfig_black.png"));
        // Comparing the path alone would pass even if the image were not built into the test's
        // resources.
        QVERIFY(!QPixmap(full->imagePath()).isNull());

        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        frame->hoverLeaveEvent(&leave);
        QVERIFY(iconOf(*frame, eFullViewIcon));
        // The close icon is still in the list after the leave and is only hidden, whereas a status
        // tile drops its icons altogether.
        QVERIFY(iconOf(*frame, eCloseIcon)->isHidden());
    }

    void statusTileLosesIconsOnLeaveAndOnPress()
    {
        auto* tile = new TestTile("CPositionWidget", "Position Tile");
        ExposedFrame* frame = frameTile(tile, eMediumTile);
        frame->createIcons();
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        frame->hoverLeaveEvent(&leave);
        QVERIFY(frame->icons().isEmpty());

        // The leave has emptied the list, so the icons are made again; otherwise the check after
        // the press would prove nothing.
        frame->createIcons();
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        frame->mousePressEvent(&press);
        // In Qt an item has to accept the press to receive the moves that follow, so a drag
        // depends on this.
        QVERIFY(press.isAccepted());
        QVERIFY(frame->icons().isEmpty());
    }

    void configurationTileAtMediumShowsIconsWithoutClose()
    {
        auto* tile = new TestTile("CPositionModeWidget", "Position Mode Tile",
                                  eConfigTileCategory, {eMediumTile});
        // Starts without a size, so the medium size checked below can only come from
        // changeTileSize(). createIcons() is not called either: the size change has to bring up
        // the icons by itself.
        ExposedFrame* frame = frameTile(tile, eNoTileSize);
        frame->changeTileSize(eMediumTile, QSize(315, 315), "connection");
        QCOMPARE(tile->tileSize(), eMediumTile);
        QCOMPARE(tile->changes.last().context, QString("connection"));
        QVERIFY(iconOf(*frame, eFullViewIcon));
        QVERIFY(iconOf(*frame, eCloseIcon)->isHidden());
    }

    // The theme switch is meant for the interference tile; it must not leave
    // any other tile without a way to close it.
    void themeSwitchHidesOnlyTheInterferenceTilesCloseIcon()
    {
        QTemporaryDir dir;
        QFile theme(dir.filePath("Orvane.json"));
        QVERIFY(theme.open(QIODevice::WriteOnly));
        theme.write(R"({"ShowITKTileCloseButton": "No"})");
        // Closing writes out the buffered text before loadTheme() opens the file by its name.
        theme.close();
        QCOMPARE(CTheme::loadTheme(theme.fileName()), 0);
        QVERIFY(!CTheme::showItkTileCloseButton());

        auto* interference = new CInterferenceToolboxWidget;
        // frameTile() builds the frame's identifier from the widget id, so the id has to be set
        // first.
        interference->setWidgetId(QStringLiteral("CInterferenceToolboxWidget"));
        ExposedFrame* itkFrame = frameTile(interference, eMediumTile);
        itkFrame->createIcons();
        CIcon* itkClose = iconOf(*itkFrame, eCloseIcon);
        QVERIFY2(itkClose, "the close icon is still created");
        // isHidden() reports the icon's own state, whether or not the widgets above it are on
        // screen.
        QVERIFY(itkClose->isHidden());

        auto* position = new TestTile("CPositionWidget", "Position Tile");
        ExposedFrame* frame = frameTile(position, eMediumTile);
        frame->createIcons();
        QVERIFY2(!iconOf(*frame, eCloseIcon)->isHidden(), "every other tile can be closed");

        CTheme::restoreDefaults();
        // The setting is applied when icons are created, so they are built again after the theme
        // is restored.
        itkFrame->createIcons();
        QVERIFY(!iconOf(*itkFrame, eCloseIcon)->isHidden());
    }

    // Calls processIconClick() directly, so no icons need to exist. Large asks for 8 by 8 cells,
    // one-cell for 1 and small for 2, and each request carries the tile's identifier.
    void iconClicksRequestResizeCloseAndFullView()
    {
        auto* tile = new TestTile("CPositionWidget", "Position Tile");
        ExposedFrame* frame = frameTile(tile, eMediumTile);
        QSignalSpy resize(frame, &CTileFrame::resizeTileTo);
        QSignalSpy remove(frame, &CTileFrame::removeTile);
        QSignalSpy full(frame, &CTileFrame::setupFullView);
        QSignalSpy leave(frame, &CTileFrame::hoverLeave);

        frame->processIconClick(eLargeIcon);
        QCOMPARE(resize.count(), 1);
        QCOMPARE(resize[0][1].toUInt(), 8u);
        QCOMPARE(resize[0][2].toUInt(), 8u);
        frame->processIconClick(eOneCellIcon);
        QCOMPARE(resize[1][1].toUInt(), 1u);
        frame->processIconClick(eSmallIcon);
        QCOMPARE(resize[2][2].toUInt(), 2u);
        QCOMPARE(*resize[0][0].value<TileIdentifier*>(), TileIdentifier{"CPositionWidget"});

        frame->processIconClick(eCloseIcon);
        QCOMPARE(remove.count(), 1);
        frame->processIconClick(eFullViewIcon);
        QCOMPARE(full.count(), 1);
        QCOMPARE(full[0][0].toString(), QString("CPositionWidget"));

        CDebugCapture debug;
        // The help icon only logs a message: it adds no resize request, but still counts as a
        // hover leave.
        frame->processIconClick(eHelpIcon);
        QVERIFY(debug.contains("PK Icon Clicked"));
        // Six clicks give six leaves: three resizes, close, full view and help.
        QCOMPARE(leave.count(), 6);
        QCOMPARE(resize.count(), 3);
    }

    void dragMoveStaysInsideTheScene_data()
    {
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<bool>("allowed");
        // Frame (5, 5, 100, 100) in a 400 x 400 scene.
        QTest::newRow("right edge onto the scene's right edge") << QPointF(295, 0) << true;
        QTest::newRow("bottom edge onto the scene's bottom edge") << QPointF(0, 295) << false;
        QTest::newRow("just above the bottom") << QPointF(0, 294) << true;
        QTest::newRow("past the left edge") << QPointF(-6, 0) << false;
        QTest::newRow("onto the top edge") << QPointF(0, -5) << true;
    }

    void dragMoveStaysInsideTheScene()
    {
        QFETCH(QPointF, delta);
        CCustomTVArea area;
        m_scene.setSceneRect(0, 0, 400, 400);
        auto* tile = new TestTile("CPositionWidget", "Position Tile");
        ExposedFrame* frame = frameTile(tile, eSmallTile, 100, 100, &area);
        QSignalSpy drag(frame, QOverload<CTileFrame*, QPointF, QString>::of(&CTileFrame::updateDrag));

        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setButtons(Qt::LeftButton);
        move.setLastScenePos(QPointF(50, 50));
        move.setScenePos(QPointF(50, 50) + delta);
        frame->mouseMoveEvent(&move);
        // The move is accepted even when the frame may not go there; only the updateDrag signal is
        // held back.
        QVERIFY(move.isAccepted());
        QFETCH(bool, allowed);
        QCOMPARE(drag.count() == 1, allowed);
        // In the refused rows the spy is empty, so its first entry must not be read.
        if (drag.count() == 1) {
            QCOMPARE(drag[0][1].toPointF(), delta);
            QCOMPARE(frame->zValue(), 100.0);
        }
        // Deleted while area, its parent argument, still exists. The item leaves the scene as it
        // is destroyed, so cleanup() does not meet it again.
        delete frame;
    }

    void refusesWidgetsThatAreNotTiles()
    {
        auto* frame = new CTileFrame;
        m_scene.addItem(frame);
        QWidget plain;
        QVERIFY(!frame->setTileWidget(&plain));
        QVERIFY(!frame->tileWidget());
    }

    // Both objects are made without frameTile(), so the tile is not in m_tiles and the test
    // deletes it itself.
    void frameLetsGoOfItsTileWhenDestroyed()
    {
        QPointer<TestTile> tile = new TestTile("CPositionWidget", "Position Tile");
        {
            CTileFrame frame;
            QVERIFY(frame.setTileWidget(tile));
        }
        QVERIFY2(tile, "the tile belongs to its connection, not to the frame");
        // Without a proxy the tile is an ordinary top-level widget again, which would open as a
        // window if it were not hidden.
        QVERIFY(!tile->graphicsProxyWidget());
        QVERIFY2(tile->isHidden(), "a let-go tile does not show up as a window");
        delete tile.data();
    }

    void frameDeletesItselfWhenItsTileIsDestroyed()
    {
        auto* tile = new TestTile("CPositionWidget", "Position Tile");
        QPointer<CTileFrame> frame = frameTile(tile, eMediumTile);
        frame->createIcons(); // the icons go with the tile
        delete tile;
        // Checked without running the event loop, so the frame has to be gone as soon as the tile
        // is; a deferred deletion would fail here. The tile's entry in m_tiles is null by now and
        // the scene no longer holds the frame.
        QVERIFY(!frame);
    }
};

QTEST_MAIN(TestTileFrame)
#include "moc_TileTestHelpers.cpp"
#include "tst_tileframe.moc"
