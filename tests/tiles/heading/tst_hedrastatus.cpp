/*
 * Checks the heading status tile by feeding it hand-built binary receiver messages, with no
 * receiver attached. The helpers in the unnamed namespace pack message bodies. TileFixture joins a
 * recording device, a connection and a tile, and routes each frame through the brokerage as if it
 * had just arrived. The tests then read the outcome at three levels: the agent's status data, the
 * label texts of the view for each tile size, and the log requests written to the device. Frames
 * take their port address from the message catalogue, so initTestCase loads that first.
 */
#include <QtTest>

#include <QLabel>
#include <QtEndian>

#include <memory>

#include "CAttitudeMeter.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CFrameBuilder.h"
#include "CHedraStatusViewAgent.h"
#include "CHedraStatusViews.h"
#include "CHedraStatusWidget.h"
#include "CMessageDatabase.h"
#include "CReceiverProperties.h"
#include "CRecordingDevice.h"
#include "CTestReceiver.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

using namespace FrameBuilder;

namespace {

// The fixture installs its own recording device after construction, so the connection is built
// with this kind instead of a real one.
constexpr int kNoDeviceKind = 99;
// In these tests yellow goes with a tile that is not configured, and red with one that is
// configured but has no good heading. A good heading leaves the theme's tile background.
const QColor kYellow(241, 195, 50);
const QColor kRed(228, 28, 69);
// These port numbers are the ones used inside INTERFACEMODE and PORTSTATS bodies. They are not the
// port address in a frame's header, which ourPort() supplies.
constexpr quint32 kCom1 = 1;
constexpr quint32 kCom2 = 2;
constexpr quint32 kRtca = 3;
constexpr quint32 kOrvanex = 35;

// The header has a single byte for the port address, so only the low 8 bits of the catalogue value
// are kept. The mask makes that narrowing explicit.
quint8 ourPort()
{
    return quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
}

// Wraps a body as if the receiver had sent it on our own port. The sequence stays 0 for a message
// complete in itself; a set split over several messages counts down to 0.
QByteArray frame(quint16 id, const QByteArray& body, quint16 sequence = 0)
{
    BinaryHeader header;
    header.messageId = id;
    header.portAddress = ourPort();
    header.sequence = sequence;
    return binary(header, body);
}

// The order of the appends is the wire layout: status at offset 0, type at 4, length at 8, heading
// at 12, pitch at 16. The parameters are ordered differently, with length last, so that tests can
// leave it out.
QByteArray heading2(qint32 solutionStatus, qint32 positionType, float heading = 123.456f, float pitch = -1.5f,
                    float length = 1.25f)
{
    QByteArray body;
    appendI32(body, solutionStatus);
    appendI32(body, positionType);
    appendFloat(body, length);
    appendFloat(body, heading);
    appendFloat(body, pitch);
    // The five fields take 20 bytes, so 28 zero bytes are added to reach the 48-byte body. Adding
    // a field above shrinks the padding by itself.
    body.append(QByteArray(48 - body.size(), '\0'));
    return frame(1335, body);
}

// Each pair is a port number and its count of received characters. A record is ten 32-bit values,
// 40 bytes: the port, the received count and eight counters left at zero. A count means something
// only when compared with the one in an earlier message, so tests send this twice.
QByteArray portStats(const QList<QPair<quint32, quint32>>& received)
{
    QByteArray body;
    appendU32(body, quint32(received.size()));
    for (const auto& port : received) {
        appendU32(body, port.first);
        appendU32(body, port.second);
        for (int i = 0; i < 8; ++i)
            appendU32(body, 0);
    }
    return frame(72, body);
}

QByteArray avepos(quint32 status)
{
    QByteArray body(48, '\0');
    // The status is written in place at byte 36 of a zeroed body. qToLittleEndian fixes the byte
    // order whatever the host uses.
    qToLittleEndian<quint32>(status, body.data() + 36);
    return frame(172, body);
}

// The switch is the first field, 1 for on and 0 for off; the two values after it stay the same in
// all tests.
QByteArray dualAntennaHedra(qint32 headingSwitch)
{
    QByteArray body;
    appendI32(body, headingSwitch);
    appendI32(body, 1);
    appendI32(body, 1);
    return frame(1761, body);
}

// A tile attached to a connection whose brokerage writes to a recording device.
struct TileFixture
{
    // Members are destroyed in reverse order: the tile first, then the connection it points to,
    // then the device the brokerage writes to. Reordering them would leave a raw pointer to a
    // destroyed object during teardown.
    CRecordingDevice device;
    CConfig config{QStringLiteral("hedra"), kNoDeviceKind};
    CHedraStatusWidget tile;

    TileFixture()
    {
        // The device has to be in place before requestLogs(), because the requests made there are
        // what requestsAndReleasesTheNineLogs reads back from device.writes.
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        tile.setConfiguration(&config);
        tile.requestLogs();
    }
    // Takes a complete frame, header included, and reads the message id from its bytes 4 and 5, so
    // the id passed to the broker cannot differ from the one in the frame. Events are then
    // processed, so updates posted to the event loop have run before the caller checks anything.
    void route(const QByteArray& message)
    {
        config.brokerage()->routeToBroker(message, qFromLittleEndian<quint16>(message.constData() + 4),
                                          eBinaryMessage);
        QCoreApplication::processEvents();
    }
    // One INTERFACEMODE set, one record per message, the last with sequence 0.
    void routeInterfaceModes(const QList<QPair<quint32, quint32>>& portModes)
    {
        for (int i = 0; i < portModes.size(); ++i) {
            QByteArray body;
            appendU32(body, portModes.at(i).first);
            appendU32(body, portModes.at(i).second);
            appendU32(body, 0);
            appendU32(body, 1);
            // The sequence is the number of messages still to come. Two entries go out with 1 and
            // then 0, while a single entry goes out with 0 at once.
            route(frame(3, body, quint16(portModes.size() - 1 - i)));
        }
    }
    CHedraStatusTileData data() { return tile.agent()->statusInfo()->tileData(); }
};

} // namespace

// Each test builds its own TileFixture where it needs one, so no tile state passes from one test
// or data row to the next. The message catalogue is the one thing shared, loaded once and cleared
// at the end.
class TestHedraStatus : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    // If the catalogue fails to load, Qt Test skips all the test functions, so they do not go on
    // to fail for want of port values.
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }

    void registeredWithItsProperties()
    {
        // The widget is made by its registered name, with no connection, so these are the values
        // the tile has before any configuration or data. The unique_ptr owns it, since no parent
        // is given here.
        std::unique_ptr<QWidget> widget(createRegisteredWidget(QStringLiteral("CHedraStatusWidget")));
        auto* tile = qobject_cast<CHedraStatusWidget*>(widget.get());
        // The cast gives null if the name is registered for another class, so this check has to
        // come before the pointer is used.
        QVERIFY(tile);
        QCOMPARE(tile->caption(), QString("HEDRA STATUS"));
        QCOMPARE(tile->titleText(), QString("Hedra Status"));
        QCOMPARE(tile->tileName(), QString("Hedra Status Tile"));
        QCOMPARE(tile->widgetCategory(), 2);
        QCOMPARE(tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eSmallTile, eMediumTile, eFullViewTile}));
        // The order counts as well as the content, since QCOMPARE compares the lists element by
        // element. requestsAndReleasesTheNineLogs expects the same order on the wire.
        QCOMPARE(tile->requiredLogs(), (QList<quint16>{1194, 42, 1335, 3, 172, 72, 1761, 1660, 128}));
        QCOMPARE(tile->titleBackgroundColor(), CTheme::tileBackground());
        QCOMPARE(tile->footer()->palette().color(QPalette::Window), kYellow);
        QVERIFY(!tile->titleIcon().isNull());
    }

    void requestsAndReleasesTheNineLogs()
    {
        TileFixture f;
        QList<QPair<quint16, quint32>> logs;
        for (const QByteArray& write : qAsConst(f.device.writes)) {
            // The device records all writes, so other commands are passed over here by the message
            // id at offset 4 of the header. The fields of the request itself follow the 28-byte
            // header: the requested log at 32, its trigger at 36 and its hold flag at 56.
            if (qFromLittleEndian<quint16>(write.constData() + 4) == LogRequest::kLogMessageId) {
                logs.append({qFromLittleEndian<quint16>(write.constData() + 32),
                             qFromLittleEndian<quint32>(write.constData() + 36)});
                QCOMPARE(qFromLittleEndian<quint32>(write.constData() + 56), 1u);
            }
        }
        // Each pair is a log id and its trigger. HEADING2, id 1335, is asked for with trigger 1,
        // so a steady heading may not be repeated; sizeTakenAfterTheReportsShowsThem depends on
        // that.
        const QList<QPair<quint16, quint32>> expected = {{1194, 2}, {42, 2}, {1335, 1}, {3, 1},  {172, 4},
                                                         {72, 2},   {1761, 4}, {1660, 4}, {128, 1}};
        QCOMPARE(logs, expected);
        // With the requests cleared, what is recorded next comes from cancelLogs() alone. The loop
        // below has no filter, so an extra command written there would add an entry and fail the
        // comparison.
        f.device.writes.clear();
        f.tile.cancelLogs();
        QList<quint16> released;
        for (const QByteArray& write : qAsConst(f.device.writes))
            released.append(qFromLittleEndian<quint16>(write.constData() + 32));
        QCOMPARE(released, (QList<quint16>{1194, 42, 1335, 3, 172, 72, 1761, 1660, 128}));
    }

    // A row sets two receiver capabilities, then plays its script from left to right. In "RPH",
    // COM2 is set to receive RTCA, its count rises from 100 to 200 and a computed heading arrives,
    // so the tile is configured and good. "RQH" keeps the count at 100, which leaves it configured
    // but red.
    void statusRule_data()
    {
        QTest::addColumn<bool>("dualCard");
        QTest::addColumn<bool>("headingCapable");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QColor>("colour");
        // script letters: S0/S1 dual-antenna switch echo, H heading computed,
        // h heading not computed, F heading of a fixed position, A averaging,
        // a no averaging, R RTCA on COM2, O ORVANEX on COM1 (silent), P PORTSTATS twice with COM2 receiving,
        // Q PORTSTATS twice with COM2 silent, X RXCONFIG carrying switch 1.
        QTest::newRow("dual card without heading") << true << false << "a" << true << kRed;
        QTest::newRow("dual card with heading") << true << false << "H" << true << CTheme::tileBackground();
        QTest::newRow("capable, switch off") << false << true << "S0H" << false << kYellow;
        QTest::newRow("capable, switch off, RXCONFIG on") << false << true << "S0HX" << true
                                                          << CTheme::tileBackground();
        QTest::newRow("capable, switch on, not computed") << false << true << "S1h" << true << kRed;
        QTest::newRow("rover receiving") << false << false << "RPH" << true << CTheme::tileBackground();
        QTest::newRow("rover silent") << false << false << "RQH" << true << kRed;
        QTest::newRow("rover, silent COM1 and receiving COM2") << false << false << "ORPH" << true
                                                               << CTheme::tileBackground();
        // One step is missing compared with "RPH": with no pair of counts to compare, the port
        // cannot be seen to be receiving, so even a computed heading stays red.
        QTest::newRow("rover before two PORTSTATS") << false << false << "RH" << true << kRed;
        // The same rover as in "RPH", but its position type is 1, fixed, instead of 50. That takes
        // away the configured state, not just the good colour.
        QTest::newRow("fixed position") << false << false << "RPF" << false << kYellow;
        QTest::newRow("averaging") << false << false << "RPAH" << false << kYellow;
        QTest::newRow("nothing known") << false << false << "H" << false << kYellow;
    }
    void statusRule()
    {
        QFETCH(bool, dualCard);
        QFETCH(bool, headingCapable);
        QFETCH(QString, script);
        QFETCH(bool, configured);
        QFETCH(QColor, colour);
        TileFixture f;
        // Capabilities are set straight on the status info before the first message, so they
        // already hold when the script's frames are judged.
        f.tile.agent()->statusInfo()->setDualCardSystem(dualCard);
        f.tile.agent()->statusInfo()->setHeadingSupported(headingCapable);
        // Collects the interface modes seen so far in the script, because a set has to be sent as
        // a whole.
        QList<QPair<quint32, quint32>> modes;
        for (int i = 0; i < script.size(); ++i) {
            const QChar c = script.at(i);
            if (c == 'S')
                f.route(dualAntennaHedra(script.at(++i) == '1' ? 1 : 0));
            else if (c == 'H')
                f.route(heading2(0, 50));
            else if (c == 'h')
                f.route(heading2(1, 50));
            else if (c == 'F')
                f.route(heading2(0, 1));
            else if (c == 'A' || c == 'a')
                f.route(avepos(c == 'A' ? 1 : 0));
            else if (c == 'R' || c == 'O') {
                modes.append(c == 'R' ? qMakePair(kCom2, kRtca) : qMakePair(kCom1, kOrvanex));
                // O only adds its entry, and R sends the whole set, so O has to come before R in a
                // script. "OR" sends COM1 with sequence 1, then COM2 with sequence 0.
                if (c == 'R')
                    f.routeInterfaceModes(modes);
            } else if (c == 'P' || c == 'Q') {
                f.route(portStats({{kCom1, 10}, {kCom2, 100}}));
                // COM1 stays at 10 in both messages, so it never looks like a receiving port. Only
                // COM2 decides, rising to 200 for P and staying at 100 for Q.
                f.route(portStats({{kCom1, 10}, {kCom2, c == 'P' ? 200u : 100u}}));
            } else if (c == 'X') {
                // The echo is a complete frame with its own header, and it becomes the body of the
                // RXCONFIG message. The switch therefore has to be found behind two headers.
                QByteArray echo = dualAntennaHedra(1);
                f.route(frame(128, echo));
            }
        }
        QCOMPARE(f.data().configured, configured);
        QCOMPARE(f.data().statusColor, colour);
        // The tile data and the full view data are separate structures, so the colour is checked
        // in both.
        QCOMPARE(f.tile.agent()->statusInfo()->fullViewData().statusColor, colour);
    }

    void sizeViewTexts()
    {
        TileFixture f;
        f.tile.agent()->statusInfo()->setDualCardSystem(true);
        // The size is taken before the heading arrives, so the view is updated by the message
        // itself. The variable names run one step above the enum names: medium holds the
        // eSmallTile view, and large the eMediumTile one.
        f.tile.changeSize(eSmallTile, QSize(155, 155), connectionContext());
        f.route(heading2(0, 50, 123.456f, -1.5f));
        auto* medium = qobject_cast<CHedraStatusSizeViewBase*>(f.tile.factory()->view(eSmallTile));
        QCOMPARE(medium->label("m_lblHeadingValue")->text(), QString("123.46") + QChar(0x00B0));
        QCOMPARE(medium->label("m_lblPitchValue")->text(), QString("-1.50") + QChar(0x00B0));
        QVERIFY(medium->configuredFrame()->isVisibleTo(medium));
        // A good status shows in two ways: the panel takes the plain tile background while the
        // footer turns green.
        QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        QVERIFY(medium->styleSheet().contains(CTheme::tileBackground().name()));
        QCOMPARE(medium->label("m_lblHeading")->styleSheet(),
                 QString("color:%1;").arg(CTheme::labelBackgroundGreen().name()));

        auto* small = qobject_cast<CHedraStatusSizeViewBase*>(f.tile.factory()->view(eOneCellTile));
        // A local copy that the rest of the test edits and hands to the views directly. This
        // reaches states without routing messages, and updates views whose size the tile has not
        // taken.
        CHedraStatusTileData data = f.data();
        small->updateView(data);
        QCOMPARE(small->label("m_lblHeadingValue")->text(), QString("123.46") + QChar(0x00B0));

        // Not configured: the values stay, the frame changes.
        data.configured = false;
        data.statusColor = kYellow;
        medium->updateView(data);
        QVERIFY(!medium->configuredFrame()->isVisibleTo(medium));
        QVERIFY(medium->notConfiguredFrame()->isVisibleTo(medium));
        QCOMPARE(medium->label("m_lblHeadingValue")->text(), QString("123.46") + QChar(0x00B0));
        QCOMPARE(medium->label("m_lblHeading")->styleSheet(),
                 QString("color:%1;").arg(CTheme::labelBackgroundGreen().name()));

        auto* large = qobject_cast<CHedraStatusSizeViewBase*>(f.tile.factory()->view(eMediumTile));
        data.configured = true;
        data.baselineAvailable = false;
        // The marker text makes the check below meaningful: without it, a label that was empty
        // from the start would pass even if updateView() left it alone.
        large->label("m_lbBaseLineLengthValue")->setText("x");
        large->updateView(data);
        QVERIFY(large->label("m_lbBaseLineLength")->text().isEmpty());
        QVERIFY(large->label("m_lbBaseLineLengthValue")->text().isEmpty());
        data.baselineAvailable = true;
        large->updateView(data);
        // 1.25 is the default length of heading2(), carried in the data since the message above,
        // and shown to three decimals.
        QCOMPARE(large->label("m_lbBaseLineLengthValue")->text(), QString("1.250m"));
        // A corrupt length reads "NA", not "nan" or a forty-digit number.
        for (float corrupt : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max()}) {
            data.baselineLength = corrupt;
            large->updateView(data);
            QCOMPARE(large->label("m_lbBaseLineLengthValue")->text(), QString("NA"));
        }
    }

    void fullViewTextsAndSignals()
    {
        TileFixture f;
        f.tile.changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        QCOMPARE(f.tile.minimumSize(), QSize(830, 650));
        QVERIFY(f.tile.footer()->isHidden());
        auto* full = qobject_cast<CHedraStatusFullViewWidget*>(f.tile.factory()->view(eFullViewTile));
        // Attached after the size change, so signals sent by the change itself are not counted.
        // The spies then hold what the routed messages cause.
        QSignalSpy colour(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateBackgroundColor);
        QSignalSpy text(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateTitleTextColor);
        // BESTSATS: a GPS record, then QZSS with signal mask 5.
        QByteArray sats;
        appendU32(sats, 2);
        for (auto record : {qMakePair(0u, 3u), qMakePair(7u, 5u)}) {
            appendU32(sats, record.first);
            appendU32(sats, 1);
            appendU32(sats, 0);
            appendU32(sats, record.second);
        }
        f.route(frame(1194, sats));
        QCOMPARE(full->label("m_lblPositionStatusValue")->text(), QString("Unknown Solution"));
        QCOMPARE(full->label("m_lblPositionTypeValue")->text(), QString("UNKNOWN"));
        QCOMPARE(colour.last().first().value<QColor>(), kYellow);
        QCOMPARE(text.last().first().value<QColor>(), QColor(0, 0, 0));
        // The satellite records alone do not show the QZSS row yet. It appears below, once the
        // BESTPOS message has been routed.
        QVERIFY(full->label("m_lblQzss")->isHidden());

        QByteArray body(72, '\0');
        body[65] = char(12);  // satellites in solution
        body[71] = char(0x03); // GPS L1 and L2
        f.route(frame(42, body));
        QCOMPARE(full->label("m_lblSatUsedinSolutionValue")->text(), QString("12"));
        QVERIFY(!full->label("m_lblGps")->isHidden());
        QCOMPARE(full->label("m_lblGpsL1")->styleSheet(), QString("color:#00938f;"));
        QCOMPARE(full->label("m_lblGpsL5")->styleSheet(), QString("color:#000000;"));
        QVERIFY(!full->label("m_lblQzss")->isHidden());
        QCOMPARE(full->label("m_lblQzssL1")->styleSheet(), QString("color:#00938f;"));
        QCOMPARE(full->label("m_lblQzssL2")->styleSheet(), QString("color:#000000;"));
        QCOMPARE(full->label("m_lblQzssL5")->styleSheet(), QString("color:#00938f;"));
        // Neither message mentions Galileo, so its row stays hidden.
        QVERIFY(full->label("m_lblGal")->isHidden());

        f.route(heading2(0, 50, 90.0f, 2.0f));
        QCOMPARE(full->label("m_lblHeadingValue")->text(), QString("90.00") + QChar(0x00B0));
        QCOMPARE(full->meter()->azimuth(), 90.0f);
        // The meter takes pitch with the opposite sign to the message: a reported 2.0 is given to
        // it as -2.0. The pitch label keeps the receiver's sign.
        QCOMPARE(full->meter()->pitch(), -2.0f);
        QCOMPARE(full->meter()->roll(), 0.0f);
        // This test never marks the baseline as available, so the label is hidden although the
        // message carried a length of 1.25.
        QVERIFY(full->label("m_lblBaseLineLengthValue")->isHidden());
    }

    // Heading and pitch read to a hundredth of a degree in every view, rounded
    // as shown: never 360.00 for a heading, never a minus sign on a zero.
    void anglesReadToAHundredthOfADegree_data()
    {
        QTest::addColumn<float>("heading");
        QTest::addColumn<float>("pitch");
        QTest::addColumn<QString>("headingText");
        QTest::addColumn<QString>("pitchText");
        QTest::newRow("rounded") << 123.456f << -1.5f << "123.46" << "-1.50";
        // Rounding makes these awkward: 359.996 would print as 360.00 and has to wrap to 0.00, and
        // -0.004 would print as -0.00 and has to lose its sign.
        QTest::newRow("just below a full turn") << 359.996f << -0.004f << "0.00" << "0.00";
        QTest::newRow("rounded up to the next degree") << 0.0f << 89.999f << "0.00" << "90.00";
    }
    void anglesReadToAHundredthOfADegree()
    {
        QFETCH(float, heading);
        QFETCH(float, pitch);
        QFETCH(QString, headingText);
        QFETCH(QString, pitchText);
        const QString degree(QChar(0x00B0));
        TileFixture f;
        // Makes the tile configured without any port traffic, so a single HEADING2 is enough to
        // fill the views.
        f.tile.agent()->statusInfo()->setDualCardSystem(true);
        f.tile.agent()->statusInfo()->setBaselineAvailable(true);
        f.tile.changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        f.route(heading2(0, 50, heading, pitch, 1.23456f));
        auto* full = qobject_cast<CHedraStatusFullViewWidget*>(f.tile.factory()->view(eFullViewTile));
        QCOMPARE(full->label("m_lblHeadingValue")->text(), headingText + degree);
        QCOMPARE(full->label("m_lblPitchValue")->text(), pitchText + degree);
        // 1.23456 rounds to 1.235. The full view puts a space before the unit and the eMediumTile
        // view does not, so the two expected texts differ.
        QCOMPARE(full->label("m_lblBaseLineLengthValue")->text(), QString("1.235 m"));
        for (GRIDSquaredTileSize size : {eOneCellTile, eSmallTile, eMediumTile}) {
            f.tile.changeSize(size, size == eOneCellTile ? QSize(75, 75) : size == eSmallTile ? QSize(155, 155)
                                                                                             : QSize(315, 315),
                              connectionContext());
            f.route(heading2(0, 50, heading, pitch, 1.23456f));
            auto* view = qobject_cast<CHedraStatusSizeViewBase*>(f.tile.factory()->view(size));
            QCOMPARE(view->label("m_lblHeadingValue")->text(), headingText + degree);
            // Pitch is checked from eSmallTile upwards and the baseline in eMediumTile alone; for
            // the one-cell view the heading is the only text compared.
            if (size != eOneCellTile)
                QCOMPARE(view->label("m_lblPitchValue")->text(), pitchText + degree);
            if (size == eMediumTile)
                QCOMPARE(view->label("m_lbBaseLineLengthValue")->text(), QString("1.235m"));
        }
    }

    // A size taken after the receiver's HEADING2 (resized, the full view
    // opened, the tile placed after a reconnect) shows its angles at once:
    // HEADING2 is reported on a change only, a paused playback sends nothing.
    void sizeTakenAfterTheReportsShowsThem_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("small then medium") << int(eSmallTile) << int(eMediumTile);
        QTest::newRow("small then full view") << int(eSmallTile) << int(eFullViewTile);
        QTest::newRow("full view then small") << int(eFullViewTile) << int(eSmallTile);
        // Here no view has been chosen when the message arrives, so the values have to be kept
        // somewhere other than in a view.
        QTest::newRow("not yet placed, then medium") << int(eNoTileSize) << int(eMediumTile);
    }
    void sizeTakenAfterTheReportsShowsThem()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        const QString degree(QChar(0x00B0));
        const auto pixels = [](int size) {
            return size == eSmallTile ? QSize(155, 155) : size == eMediumTile ? QSize(315, 315) : QSize(1000, 700);
        };
        TileFixture f;
        f.tile.agent()->statusInfo()->setDualCardSystem(true);
        f.tile.agent()->statusInfo()->setBaselineAvailable(true);
        if (before != eNoTileSize)
            f.tile.changeSize(GRIDSquaredTileSize(before), pixels(before), connectionContext());
        // The only message in this test, sent before the second size is taken. What the new view
        // shows must therefore come from values already held.
        f.route(heading2(0, 50, 123.456f, -1.5f, 1.23456f));
        f.tile.changeSize(GRIDSquaredTileSize(after), pixels(after), connectionContext());
        QWidget* shown = f.tile.factory()->view(GRIDSquaredTileSize(after));
        if (after == eFullViewTile) {
            auto* full = qobject_cast<CHedraStatusFullViewWidget*>(shown);
            QVERIFY(full);
            QCOMPARE(full->label("m_lblHeadingValue")->text(), QString("123.46") + degree);
            QCOMPARE(full->label("m_lblPitchValue")->text(), QString("-1.50") + degree);
            QCOMPARE(full->label("m_lblBaseLineLengthValue")->text(), QString("1.235 m"));
        } else {
            auto* view = qobject_cast<CHedraStatusSizeViewBase*>(shown);
            QVERIFY(view);
            QVERIFY(view->configuredFrame()->isVisibleTo(view));
            QCOMPARE(view->label("m_lblHeadingValue")->text(), QString("123.46") + degree);
            QCOMPARE(view->label("m_lblPitchValue")->text(), QString("-1.50") + degree);
            if (after == eMediumTile)
                QCOMPARE(view->label("m_lbBaseLineLengthValue")->text(), QString("1.235m"));
            QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        }
    }

    // A dual-card receiver is configured before its first HEADING2 (red):
    // until one comes, heading, pitch and baseline read "NA" in every view,
    // never 0 passed off as the receiver's, and the first HEADING2 fills
    // them in.
    void anglesReadNotAvailableUntilTheFirstHeading2()
    {
        const QString degree(QChar(0x00B0));
        TileFixture f;
        f.tile.agent()->statusInfo()->setDualCardSystem(true);
        f.tile.agent()->statusInfo()->setBaselineAvailable(true);
        QByteArray bestPos(72, '\0');
        for (GRIDSquaredTileSize size : {eOneCellTile, eSmallTile, eMediumTile}) {
            f.tile.changeSize(size, size == eOneCellTile ? QSize(75, 75) : size == eSmallTile ? QSize(155, 155)
                                                                                             : QSize(315, 315),
                              connectionContext());
            // A BESTPOS message carries no heading, so it brings the view up to date without
            // supplying any angles. It is sent again after each size change.
            f.route(frame(42, bestPos));
            QVERIFY(f.data().configured);
            QCOMPARE(f.data().statusColor, kRed);
            auto* view = qobject_cast<CHedraStatusSizeViewBase*>(f.tile.factory()->view(size));
            QVERIFY(view->configuredFrame()->isVisibleTo(view));
            QCOMPARE(view->label("m_lblHeadingValue")->text(), QString("NA"));
            if (size != eOneCellTile)
                QCOMPARE(view->label("m_lblPitchValue")->text(), QString("NA"));
            if (size == eMediumTile)
                QCOMPARE(view->label("m_lbBaseLineLengthValue")->text(), QString("NA"));
        }
        f.tile.changeSize(eFullViewTile, QSize(1000, 700), connectionContext());
        f.route(frame(42, bestPos));
        auto* full = qobject_cast<CHedraStatusFullViewWidget*>(f.tile.factory()->view(eFullViewTile));
        QCOMPARE(full->label("m_lblHeadingValue")->text(), QString("NA"));
        QCOMPARE(full->label("m_lblPitchValue")->text(), QString("NA"));
        QCOMPARE(full->label("m_lblBaseLineLengthValue")->text(), QString("NA"));
        QCOMPARE(full->label("m_lblPositionStatusValue")->text(), QString("Unknown Solution"));

        // The full view is still the chosen size, so this also shows that "NA" gives way to real
        // values without another size change.
        f.route(heading2(0, 50, 90.0f, 2.0f, 1.25f));
        QCOMPARE(full->label("m_lblHeadingValue")->text(), QString("90.00") + degree);
        QCOMPARE(full->label("m_lblPitchValue")->text(), QString("2.00") + degree);
        QCOMPARE(full->label("m_lblBaseLineLengthValue")->text(), QString("1.250 m"));
    }

    void configuredFlagReachesTheReceiverModel()
    {
        TileFixture f;
        // Called before the tile gets any data; the next line confirms that the receiver model
        // exists, since the test reads the flag from it later.
        f.config.onReceiverInfoReceive();
        QVERIFY(f.config.receiverProperties());
        f.tile.changeSize(eSmallTile, QSize(155, 155), connectionContext());
        f.tile.agent()->statusInfo()->setDualCardSystem(true);
        // Status 1 means the heading is not computed, so the footer is red. The model's flag is
        // still set, because it follows the configured state and not the quality of the heading.
        f.route(heading2(1, 50));
        QVERIFY(f.config.receiverProperties()->isHedraStatusAvailable());
        QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), CTheme::footerBackgroundRed());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestHedraStatus)
#include "tst_hedrastatus.moc"
