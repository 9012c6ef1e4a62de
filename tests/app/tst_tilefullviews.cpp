#include <QtTest>

#include <memory>

#include <QPushButton>
#include <QTemporaryDir>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CMessageDatabase.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "ConnectionWidgetInterfaces.h"
#include "DataFolders.h"
#include "GridTypes.h"
#include "IAbstractDevice.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"
#include "StatusLogFrames.h"
#include "TileInterfaces.h"

using namespace StatusLogFrames;

namespace {

constexpr int kEpochs = 30;
constexpr int kRealTimePlaybackPercent = 100;
constexpr int kFastPlaybackPercent = 1000;

} // namespace

// Every registered tile goes to its full view and back from every size it
// offers: unplayed, while a recording plays, and after the recording ended.
// Run in the sanitizer build, a tile that keeps a widget its container deleted
// shows here.
class TestTileFullViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_database;

    // Takes one tile, alone in its view, through every size it offers and from
    // each into the full view and back. With `tellStrip`, a status the tile
    // tells in its first full view is shown on the full view's title strip.
    void cycleTile(CConnectionWindowContentWidget& content, CTileView* view, QWidget* widget, QStringList& cycled,
                   bool tellStrip)
    {
        IAbstractWidget* w = qobject_cast<IAbstractWidget*>(widget);
        IAbstractTile* tile = qobject_cast<IAbstractTile*>(widget);
        const QString id = w->widgetId();
        view->closeAllTiles();
        QCoreApplication::processEvents();
        view->addTileFromContextMenu(widget, eMediumTile, 0);
        QCoreApplication::processEvents();
        QVERIFY2(view->frameFor(id) && view->frameFor(id)->tileWidget(), qPrintable(id + " is not framed"));
        for (GRIDSquaredTileSize size : tile->supportedSizes()) {
            const TileSpan span = tileSpan(size);
            view->onTileResizeAction(view->tileFrames().key(view->frameFor(id), nullptr), span.rowSpan,
                                     span.columnSpan);
            QCoreApplication::processEvents();
            view->openFullView(id);
            QCoreApplication::processEvents();
            QVERIFY2(content.fullViewDock()->contentWidget() == widget, qPrintable(id + " has no full view"));
            if (CWidgetNotices* notices = CWidgetNotices::of(widget); tellStrip && notices) {
                const QString told = id + QStringLiteral(" told");
                emit notices->updateStatus(told);
                QTRY_COMPARE(content.fullViewDock()->titleStrip()->fullStatus(), told);
                tellStrip = false;
            }
            content.fullViewDock()->titleStrip()->backButton()->click();
            QCoreApplication::processEvents();
            QVERIFY2(!content.fullViewDock()->contentWidget(), qPrintable(id + " stays in its full view"));
            QVERIFY2(view->frameFor(id) && view->frameFor(id)->tileWidget() == widget,
                     qPrintable(id + " is not framed again"));
            QCOMPARE(tile->tileSize(), view->frameFor(id)->tileSize());
        }
        cycled << id;
    }

    void cycleConnection(CConfig& connection, QStringList& cycled, bool tellStrip = false)
    {
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1920, 1080);
        content.show();
        content.loadViews();
        for (QObject* object : connection.widgets()) {
            auto* widget = qobject_cast<QWidget*>(object);
            IAbstractWidget* w = qobject_cast<IAbstractWidget*>(object);
            if (!widget || !w || !qobject_cast<IAbstractTile*>(object))
                continue;
            CTileView* view = w->widgetCategory() == eStatusTileCategory  ? content.statusTileView()
                              : w->widgetCategory() == eConfigTileCategory ? content.configTileView()
                                                                           : nullptr;
            if (!view)
                continue;
            cycleTile(content, view, widget, cycled, tellStrip);
            if (QTest::currentTestFailed())
                break;
        }
        content.teardownViews();
    }

    QString writeRecording()
    {
        const QString path = m_home.path() + "/fullviews.gps";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(statusRecording(kEpochs));
        return path;
    }

private slots:
    void initTestCase()
    {
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
        initWidgetResources();
        ensureAppDataFolder();
    }
    void cleanupTestCase() { m_database.clear(); }

    // A network connection that never opened offers every registered tile;
    // what a tile tells through its notices reaches its full view's title.
    void everyRegisteredTileLeavesItsFullViewUnplayed()
    {
        CConfig connection("127.0.0.1:3004", 2);
        connection.createWidgets();
        QStringList cycled;
        cycleConnection(connection, cycled, true);
        connection.deleteWidgets();
        if (QTest::currentTestFailed())
            return;
        // Tracking tiles are made per system and need a receiver's systems;
        // every other registered tile class must have had its turn.
        for (const QString& name : registeredWidgetClassNames()) {
            QObject* probe = createRegisteredWidget(name);
            const bool isTile = qobject_cast<IAbstractTile*>(probe) && !qobject_cast<IAbstractTrackingStatus*>(probe);
            delete probe;
            if (isTile)
                QVERIFY2(cycled.contains(name, Qt::CaseInsensitive), qPrintable(name + " was not cycled"));
        }
    }

    // What a registered tile or panel tells the window and the connection
    // goes through its notice object, where they listen: a signal of a
    // notice's name declared by the widget itself would be heard by nobody.
    void noRegisteredWidgetTellsThroughSignalsOfItsOwn()
    {
        const QMetaObject& noticesMeta = CWidgetNotices::staticMetaObject;
        QSet<QByteArray> noticeNames;
        for (int i = noticesMeta.methodOffset(); i < noticesMeta.methodCount(); ++i) {
            if (noticesMeta.method(i).methodType() == QMetaMethod::Signal)
                noticeNames.insert(noticesMeta.method(i).name());
        }
        QVERIFY(noticeNames.contains("updateStatus") && noticeNames.contains("sliderAboutToClose"));
        for (const QString& name : registeredWidgetClassNames()) {
            std::unique_ptr<QObject> widget(createRegisteredWidget(name));
            if (!widget)
                continue;
            const QMetaObject* meta = widget->metaObject();
            for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                QVERIFY2(method.methodType() != QMetaMethod::Signal || !noticeNames.contains(method.name()),
                         qPrintable(name + QStringLiteral(" declares ") + QString::fromLatin1(method.methodSignature())
                                    + QStringLiteral(": it must emit it on its CWidgetNotices")));
            }
        }
    }

    void playedTilesLeaveTheirFullView_data()
    {
        // While playing, the recording plays at its own pace, so that data
        // keeps arriving while the tiles change views; how much arrives grows
        // with how long the round trips take, so a faster pace would only make
        // a slow (sanitized or busy) run slower still. After the end, nothing
        // arrives any more: the recording is played at a fast pace to get there.
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("ratePercent");
        QTest::newRow("while playing") << true << kRealTimePlaybackPercent;
        QTest::newRow("after the end") << false << kFastPlaybackPercent;
    }
    void playedTilesLeaveTheirFullView()
    {
        QFETCH(bool, repeat);
        QFETCH(int, ratePercent);
        CConfig connection(writeRecording(), 3);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        QVERIFY(device);
        QSignalSpy progress(connection.device(), SIGNAL(updateTimeAndProgressBar(qulonglong, qulonglong)));
        device->deviceSettings()->onDeviceSettingsChanged(
            {{ePlaybackRate, ratePercent}, {ePlaybackRepeat, repeat}});
        QVERIFY(connection.open());
        QTRY_VERIFY_WITH_TIMEOUT(!connection.supportedConstellations().isEmpty(), 10000);
        connection.createWidgets();
        QTRY_VERIFY_WITH_TIMEOUT(progress.count() > 2, 20000);
        if (!repeat) {
            // The bar reports the whole recording once the last frame played.
            QTRY_VERIFY_WITH_TIMEOUT(progress.last().at(0).toULongLong() >= progress.last().at(1).toULongLong(),
                                     20000);
        }
        QStringList cycled;
        cycleConnection(connection, cycled);
        QVERIFY(cycled.contains(QStringLiteral("CConstellationWidget"), Qt::CaseInsensitive));
        QVERIFY(std::any_of(cycled.cbegin(), cycled.cend(),
                            [](const QString& id) { return id.startsWith("CChannelTrackStatusWidget_"); }));
        connection.close();
        connection.deleteWidgets();
    }
};

QTEST_MAIN(TestTileFullViews)
#include "tst_tilefullviews.moc"
