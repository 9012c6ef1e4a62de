/*
 * Runs the position tile end to end over a loopback TCP connection. A CTestReceiver repeats
 * scripted frames, a CConfig connection receives them, and the tile found in that connection shows
 * the outcome in its title, footer and notices. The steps depend on each other: the link must be
 * up before the widgets are created, and the tile's requests must have arrived before the logs
 * start. Because frames arrive through the event loop, the test waits for a title text before it
 * checks colours.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>

#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CFooter.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CPositionWidget.h"
#include "CTestReceiver.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetNotices.h"
#include "IAbstractDevice.h"
#include "PositionTestFixtures.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

using namespace PositionTest;

namespace {

constexpr double kTimeScale = 0.05;
constexpr int kNetworkKind = 2;
constexpr int kLogPeriodMs = 50;
// An upper limit, not a delay: qWaitFor returns as soon as its condition holds, so the full five
// seconds pass only on failure.
constexpr int kWaitMs = 5000;
const QColor kRed(228, 28, 69);

} // namespace

// The position tile on a live connection: a scripted receiver on 127.0.0.1
// sends TIME, BESTSATS and BESTPOS, and its solution is lost part-way.
class TestPositionLive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Filled once in initTestCase and emptied in cleanupTestCase. Declared after m_home, it is
    // destroyed before the temporary folder is removed.
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so none runs without a
        // home folder or a message catalogue.
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
        CTimeScale::setFactor(kTimeScale);
        initWidgetResources();
        // The id is -1 when the font can't be loaded. The family list is then empty and the
        // application keeps its default font.
        const int roboto = QFontDatabase::addApplicationFont(QStringLiteral(":/new/prefix1/images/Roboto-Medium.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(roboto);
        if (!families.isEmpty())
            QApplication::setFont(QFont(families.first(), 9));
    }
    void cleanupTestCase()
    {
        // The factor isn't held by this object, so it is put back explicitly.
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    void tileFollowsTheReceiversSolution()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // The reply is in place before the connection opens, so a ping sent during opening already
        // finds its answer.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CConfig connection(receiver.networkName(), kNetworkKind);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        QVERIFY(connection.open());
        QVERIFY(QTest::qWaitFor([&] { return connection.brokerage()->portName() == "COM1"; }, kWaitMs));
        // Frames from the opening phase are dropped here, so the count of three further down
        // covers what arrives from now on.
        receiver.clearRecord();

        connection.setSupportedConstellations({CGPSDataHelper::eGPSSystem, CGPSDataHelper::eGalileoSystem,
                                               CGPSDataHelper::eQZSSSystem});
        connection.createWidgets();
        auto* tile = qobject_cast<CPositionWidget*>(connection.findWidget(QStringLiteral("CPositionWidget")));
        QVERIFY(tile);
        // The receiver heard the tile's three log requests.
        QVERIFY(QTest::qWaitFor([&] { return receiver.binaryFrames().size() >= 3; }, kWaitMs));
        tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        tile->setTileSize(eMediumTile);
        tile->show();

        BestPos good = fixNearCalgary();
        good.gpsGlonassSignals = 0x05;
        // The frames are repeated instead of sent once, so the tile gets the solution even if it
        // misses the first of them.
        receiver.emitEvery(timeFrame(0.0, -18.0), kLogPeriodMs);
        receiver.emitEvery(bestSatsFrame({{0, 3}, {7, 5}}), kLogPeriodMs);
        receiver.emitEvery(bestPosFrame(good), kLogPeriodMs);
        QVERIFY(QTest::qWaitFor([&] { return tile->titleStatus() == "Solution : Computed"; }, kWaitMs));
        QCOMPARE(tile->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        saveShot(tile, "live_medium_good");

        tile->changeSize(eFullViewTile, QSize(1200, 700), connectionContext());
        tile->setTileSize(eFullViewTile);
        // The spies start while the good frames are still running and may record those too. That
        // is why the checks below look at the last signal and not at the first or at the count.
        QSignalSpy status(CWidgetNotices::of(tile), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(tile), &CWidgetNotices::updateBackgroundColor);
        // The good frames have to stop first; otherwise they would alternate with the lost ones
        // and keep turning the status back to Computed.
        receiver.stopLogs();
        BestPos lost = good;
        // The copy differs from the good fix in this field alone, and the value 1 reaches the
        // title as "Insufficient Obs".
        lost.solutionStatus = 1;
        receiver.emitEvery(bestPosFrame(lost), kLogPeriodMs);
        QVERIFY(QTest::qWaitFor([&] { return tile->titleStatus() == "Solution : Insufficient Obs"; }, kWaitMs));
        QVERIFY(!status.isEmpty());
        QCOMPARE(status.last().at(0).toString(), QString("Solution : Insufficient Obs"));
        QCOMPARE(colour.last().at(0).value<QColor>(), kRed);
        saveShot(tile, "live_full_red");
        tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        tile->setTileSize(eMediumTile);
        // The solution was lost while the full view was showing. The footer is compared without
        // waiting, so the medium view has to be red straight after the switch.
        QCOMPARE(tile->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundRed());
        // A shown window takes its new size from the window system.
        QTRY_COMPARE(tile->size(), QSize(315, 315));
        saveShot(tile, "live_medium_red");

        // The frames stop before the widgets go, and the widgets go before the connection closes.
        // The receiver, declared first, is destroyed last.
        receiver.stopLogs();
        connection.deleteWidgets();
        connection.close();
    }

private:
    // Into $TARVIK_POSITION_SHOTS when it names a folder.
    void saveShot(QWidget* tile, const char* name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_POSITION_SHOTS");
        // For the picture, a few more of the receiver's records first.
        if (!folder.isEmpty())
            QTest::qWait(2 * kLogPeriodMs);
        // The tile is grabbed whether or not a folder is named, so painting is exercised on every
        // run. QVERIFY returns only from this helper, and the calling test carries on after a
        // failure.
        const QImage image = tile->grab().toImage();
        QVERIFY(!image.isNull());
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
};

POSITION_TEST_MAIN(TestPositionLive)
#include "tst_positionlive.moc"
