/*
 * Drives one tile end to end: a scripted TCP receiver answers the connection's requests and
 * streams solution records, and the checks read the texts the tile's scenes show. The connection
 * makes the tile; the content window only frames that same widget, first at tile size and then in
 * the full-view dock. Answers are scripted before the connection opens, widgets are made before
 * the receiver information is handled, and streaming starts after the placement checks. Catalogue,
 * time scale and port address are set once for the whole run.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QTemporaryDir>

#include "../tiles/ins/InsDialFrames.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CCustomTVArea.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CINSDialScenes.h"
#include "CINSDialWidget.h"
#include "CINSDialWidgetViewAgent.h"
#include "CINSInfoWidget.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CTestReceiver.h"
#include "CTheme.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace InsDialFrames;

namespace {

constexpr int kNetworkKind = 2;
constexpr int kLogPeriodMs = 100;
constexpr int kWaitMs = 8000;

// A frame without a tile widget in it counts as not framed, and so does an id the view has no
// frame for.
bool isFramed(CTileView* view, const QString& id)
{
    CTileFrame* frame = view->frameFor(id);
    return frame && frame->tileWidget();
}

} // namespace

// The INS dial tile in a connection window against a scripted INS receiver:
// the window does not place it while the receiver model says no INS data is
// available, lists it in the Add Tile menu, and once added it shows the INS
// solution the receiver reports.
class TestInsDialWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        ensureAppDataFolder();
        QVERIFY(loadShippedCatalogue(m_database));
        CTimeScale::setFactor(0.05);
        initWidgetResources();
        // A font that fails to load gives the id -1, for which Qt lists no families, so the
        // default application font stays.
        const int roboto = QFontDatabase::addApplicationFont(QStringLiteral(":/new/prefix1/images/Roboto-Medium.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(roboto);
        if (!families.isEmpty())
            QApplication::setFont(QFont(families.first(), 9));
        // portAddress() yields a reference, so this sets the shared value. Only the low byte is
        // kept: 0x1A0 would become 0xA0.
        portAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    void addedFromTheMenuTheTileShowsTheReceiversInsSolution()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        // An INS receiver: an IMU of type 31 on port 2 with its lever arm set.
        receiver.answerLog(1428, {connectImu(2, 31)});
        receiver.answerLog(1920, {insTranslation()});
        CConfig connection(receiver.networkName(), kNetworkKind);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        QVERIFY(connection.open());
        // A successful open() does not mean the port is known yet; qWaitFor keeps the event loop
        // turning until the name arrives.
        QVERIFY(QTest::qWaitFor([&] { return connection.brokerage()->portName() == "COM1"; }, kWaitMs));
        // Made while the model is not known yet, the tile asks for its logs at once.
        connection.createWidgets();
        auto* tile = qobject_cast<CINSDialWidget*>(connection.findWidget(QStringLiteral("CINSDialWidget")));
        QVERIFY(tile);
        // Then the receiver information comes in: a model without INS data yet.
        connection.onReceiverInfoReceive();
        QVERIFY(connection.receiverProperties());
        QVERIFY(!connection.receiverProperties()->isInsStatusAvailable());

        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1400, 900);
        content.show();
        content.loadViews();
        QVERIFY(!isFramed(content.statusTileView(), "CINSDialWidget"));
        const QMap<QString, QWidget*> menu = content.statusTileArea()->tileWidgets();
        QVERIFY(menu.contains("INS Dial Tile"));
        QCOMPARE(menu.value("INS Dial Tile"), static_cast<QWidget*>(tile));

        Pvax good;
        // Only the status is set; the angles and position stay at the Pvax defaults, which the
        // expected texts 1.5000 and 51.00000000 rest on. The title strip shows status 3 as GOOD.
        good.insStatus = 3;
        receiver.emitEvery(insPvax(good), kLogPeriodMs);
        // Stands in for picking the menu entry. The frame is checked with no wait, so the area has
        // to place the tile during the emit.
        emit content.statusTileArea()->addTileToTileView(tile, eMediumTile, -1);
        QVERIFY(isFramed(content.statusTileView(), "CINSDialWidget"));
        QTRY_VERIFY_WITH_TIMEOUT(connection.receiverProperties()->isInsStatusAvailable(), kWaitMs);
        auto* large = qobject_cast<CDetailedLargeSizeINSDialScene*>(
            tile->graphicsView()->sceneFactory()->sceneFor(eMediumTile));
        QVERIFY(large);
        QTRY_COMPARE_WITH_TIMEOUT(large->rollValue()->text(), QString("1.5000"), kWaitMs);
        QCOMPARE(tile->currentScene(), static_cast<QGraphicsScene*>(large));
        QCOMPARE(large->backgroundBrush().color(), CTheme::tileBackground());
        saveShot(tile, "insdial_4x4");

        // The dock takes over the same widget, so the tile's current scene has to be looked up
        // again afterwards.
        content.statusTileView()->openFullView("CINSDialWidget");
        QCOMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        QTRY_COMPARE_WITH_TIMEOUT(content.fullViewDock()->titleStrip()->fullStatus(), QString("GOOD"), kWaitMs);
        QVERIFY(content.fullViewDock()->titleStrip()->styleSheet().contains(CTheme::tileBackground().name()));
        auto* full = qobject_cast<CFullSizeINSWidgtetScene*>(tile->currentScene());
        QVERIFY(full);
        QTRY_COMPARE_WITH_TIMEOUT(full->infoWidget()->label("latitudeVal")->text(),
                                  QString("51.00000000 +/- 0.50m"), kWaitMs);
        saveShot(tile, "insdial_full");

        // The stream ends first so that no new record reaches widgets being taken down; the views
        // let go of the tile before deleteWidgets() destroys it.
        receiver.stopLogs();
        content.teardownViews();
        connection.deleteWidgets();
        connection.close();
    }

private:
    // Into $TARVIK_INS_SHOTS when it names a folder.
    void saveShot(QWidget* widget, const char* name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_INS_SHOTS");
        // For the picture, a few more of the receiver's records first.
        if (!folder.isEmpty())
            QTest::qWait(2 * kLogPeriodMs);
        // Grabbed even with no folder set, so painting the tile is exercised on every run.
        const QImage image = widget->grab().toImage();
        // A failure here returns from saveShot only: the case is marked failed, but its caller
        // goes on.
        QVERIFY(!image.isNull());
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
};

QTEST_MAIN(TestInsDialWindow)
#include "tst_insdialwindow.moc"
