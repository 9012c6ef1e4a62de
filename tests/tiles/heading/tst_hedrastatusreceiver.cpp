/*
 * Runs the heading status tile and the heading configuration tile over a real TCP connection to a
 * scripted receiver in the same process. Each test first scripts the receiver's answers, then
 * opens a connection to it, waits for the port name, creates the widgets and picks one tile.
 * Repeating logs and a timer that sends rising PORTSTATS counts then drive the tile, while the
 * test waits for its colour and texts to settle. Both tests stop the traffic before they delete
 * the widgets and close the connection.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CFooter.h"
#include "CFrameBuilder.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigViews.h"
#include "CHedraConfigWidget.h"
#include "CHedraStatusViewAgent.h"
#include "CHedraStatusViews.h"
#include "CHedraStatusWidget.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetNotices.h"
#include "IAbstractDevice.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace FrameBuilder;

namespace {

constexpr int kNetworkKind = 2;
// Used for the receiver's repeating logs, for the PORTSTATS timers and for the pause before a
// picture, so they stay in step.
constexpr int kLogPeriodMs = 100;
// An upper limit, not a delay: each wait ends as soon as its condition holds.
constexpr int kWaitMs = 8000;

// Builds a message as the receiver would send it on COM1, the port both tests wait for before they
// create widgets.
QByteArray onOurPort(quint16 id, const QByteArray& body)
{
    BinaryHeader header;
    header.messageId = id;
    header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
    return binary(header, body);
}

} // namespace

// The heading status tile on a live connection: a scripted rover receives
// RTCA corrections on COM2 and reports a computed heading.
class TestHedraStatusReceiver : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Loaded before any frame is built, because onOurPort() looks up its port address by name.
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Done first, so that what the later steps keep under the home folder goes to the
        // temporary one.
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_database));
        // The factor is set through a static call and outlives a single test, so cleanupTestCase
        // puts it back to 1.0.
        CTimeScale::setFactor(0.05);
        initWidgetResources();
        // The font is read from a Qt resource path, so the resources are initialised first. If
        // loading fails the id is -1, the family list is empty and the default font stays.
        const int roboto = QFontDatabase::addApplicationFont(QStringLiteral(":/new/prefix1/images/Roboto-Medium.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(roboto);
        if (!families.isEmpty())
            QApplication::setFont(QFont(families.first(), 9));
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    void roverReceivingCorrectionsShowsAGoodHeading()
    {
        // Declared before the connection, so it is destroyed after it, even when a failed check
        // returns early.
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // Answers are registered before the connection opens, so the first ping and the first log
        // request already find one.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        QByteArray mode;
        appendU32(mode, 2); // COM2
        appendU32(mode, 3); // receives RTCA
        appendU32(mode, 0);
        appendU32(mode, 1);
        receiver.answerLog(CHedraStatusViewAgent::kInterfaceModeId, {onOurPort(3, mode)});

        CConfig connection(receiver.networkName(), kNetworkKind);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        QVERIFY(connection.open());
        // The port name becomes known only after open() has returned, through traffic with the
        // receiver. Widgets are created once it is there.
        QVERIFY(QTest::qWaitFor([&] { return connection.brokerage()->portName() == "COM1"; }, kWaitMs));
        connection.createWidgets();
        auto* tile = qobject_cast<CHedraStatusWidget*>(connection.findWidget(QStringLiteral("CHedraStatusWidget")));
        QVERIFY(tile);
        tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        tile->show();

        QByteArray heading;
        appendI32(heading, 0);  // solution computed
        appendI32(heading, 50); // NARROW_INT
        appendFloat(heading, 1.25f);
        appendFloat(heading, 123.456f);
        appendFloat(heading, -1.5f);
        heading.append(QByteArray(48 - heading.size(), '\0'));
        receiver.emitEvery(onOurPort(1335, heading), kLogPeriodMs);
        // COM2's received characters grow with every PORTSTATS.
        quint32 received = 100;
        QTimer portStats;
        connect(&portStats, &QTimer::timeout, [&] {
            QByteArray body;
            appendU32(body, 1);
            appendU32(body, 2);
            appendU32(body, received += 50);
            for (int i = 0; i < 8; ++i)
                appendU32(body, 0);
            receiver.send(onOurPort(72, body));
        });
        portStats.start(kLogPeriodMs);

        // A good colour needs the interface mode, a computed heading and two rising counts, which
        // arrive in no fixed order. Other colours may show first, so the check is repeated until
        // it holds.
        QTRY_COMPARE_WITH_TIMEOUT(tile->agent()->statusInfo()->tileData().statusColor, CTheme::tileBackground(),
                                  kWaitMs);
        QVERIFY(tile->agent()->statusInfo()->tileData().configured);
        auto* large = qobject_cast<CHedraStatusSizeViewBase*>(tile->factory()->view(eMediumTile));
        // Looks at the label and not the status data, so it also covers the step from the agent to
        // the view.
        QTRY_COMPARE_WITH_TIMEOUT(large->label("m_lblHeadingValue")->text(), QString("123.46") + QChar(0x00B0),
                                  kWaitMs);
        QCOMPARE(tile->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        saveShot(tile, "hedra_status_4x4");

        // The spy has to exist before the size changes, or a colour announced during the change
        // would be missed.
        QSignalSpy colour(CWidgetNotices::of(tile), &CWidgetNotices::updateBackgroundColor);
        tile->changeSize(eFullViewTile, QSize(1200, 700), connectionContext());
        QTRY_VERIFY_WITH_TIMEOUT(!colour.isEmpty(), kWaitMs);
        QCOMPARE(colour.last().first().value<QColor>(), CTheme::tileBackground());
        saveShot(tile, "hedra_status_full");

        // Traffic stops first, so no new message is sent to tiles that are being deleted. The
        // widgets go before the connection closes.
        portStats.stop();
        receiver.stopLogs();
        connection.deleteWidgets();
        connection.close();
    }

    void rtcaMasterTurnsTheConfigurationTileGood()
    {
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        // The same record as for the rover, with the two mode fields swapped: nothing is received
        // and RTCA, 3, is transmitted.
        QByteArray mode;
        appendU32(mode, 2); // COM2
        appendU32(mode, 0);
        appendU32(mode, 3); // transmits RTCA
        appendU32(mode, 1);
        receiver.answerLog(CHedraConfigViewAgent::kInterfaceModeId, {onOurPort(3, mode)});
        QByteArray logs;
        appendU32(logs, 2);
        // Two log entries of 32 bytes each, both on COM2. The port here is the catalogue's value
        // for the name, not the plain 2 used in the INTERFACEMODE and PORTSTATS bodies.
        for (quint16 id : {quint16(1340), quint16(11)}) {
            appendU32(logs, quint32(CMessageDatabase::portValueByName(QStringLiteral("COM2"))));
            appendU16(logs, id);
            appendU8(logs, 0);
            appendU8(logs, 0);
            appendU32(logs, 2);
            appendDouble(logs, 1.0);
            appendDouble(logs, 0.0);
            appendU32(logs, 0);
        }
        QByteArray position(72, '\0');
        // Byte 4 is the low byte of the little-endian position type, which follows the 32-bit
        // solution status, so setting it to 1 makes the whole field 1.
        position[4] = 1; // FIXEDPOS
        receiver.emitEvery(onOurPort(5, logs), kLogPeriodMs);
        receiver.emitEvery(onOurPort(42, position), kLogPeriodMs);

        CConfig connection(receiver.networkName(), kNetworkKind);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        QVERIFY(connection.open());
        QVERIFY(QTest::qWaitFor([&] { return connection.brokerage()->portName() == "COM1"; }, kWaitMs));
        connection.createWidgets();
        auto* tile = qobject_cast<CHedraConfigWidget*>(connection.findWidget(QStringLiteral("CHedraConfigWidget")));
        QVERIFY(tile);
        // A configuration tile asks for its logs when it is opened.
        tile->requestLogs();
        tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        tile->show();
        // COM2's transmitted characters grow with every PORTSTATS.
        quint32 transmitted = 100;
        QTimer portStats;
        connect(&portStats, &QTimer::timeout, [&] {
            QByteArray body;
            appendU32(body, 1);
            appendU32(body, 2);
            appendU32(body, 0);
            appendU32(body, transmitted += 50);
            for (int i = 0; i < 7; ++i)
                appendU32(body, 0);
            receiver.send(onOurPort(72, body));
        });
        portStats.start(kLogPeriodMs);

        // System type 1 is what the view shows as MASTER below. Type and colour are waited for
        // separately, so a failure tells which of the two did not arrive.
        QTRY_COMPARE_WITH_TIMEOUT(tile->agent()->info()->tileData().systemType, 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(tile->agent()->info()->tileData().tileColor, CTheme::tileBackground(), kWaitMs);
        auto* large = qobject_cast<CHedraConfigSizeViewBase*>(tile->factory()->view(eMediumTile));
        QCOMPARE(large->label("systemValue")->text(), QString("MASTER"));
        QCOMPARE(large->label("portValue")->text(), QString("COM2"));
        QCOMPARE(large->label("typeValue")->text(), QString("RTCA"));
        saveShot(tile, "hedra_config_4x4");

        portStats.stop();
        receiver.stopLogs();
        connection.deleteWidgets();
        connection.close();
    }

private:
    // Into $TARVIK_HEDRA_SHOTS when it names a folder.
    void saveShot(QWidget* widget, const char* name)
    {
        const QString folder = qEnvironmentVariable("TARVIK_HEDRA_SHOTS");
        // For the picture, a few more of the receiver's records first.
        if (!folder.isEmpty())
            QTest::qWait(2 * kLogPeriodMs);
        const QImage image = widget->grab().toImage();
        QVERIFY(!image.isNull());
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
};

// Supplies main() with a QApplication for the widgets; the moc include after it is needed for the
// Q_OBJECT class defined above.
QTEST_MAIN(TestHedraStatusReceiver)
#include "tst_hedrastatusreceiver.moc"
