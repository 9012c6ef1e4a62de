/*
 * Drives the INS dial tile from the wire to the screen: hand-built binary frames go through the
 * brokerage of a connection, and the checks read the labels, colours and notices that come out.
 * TileFixture joins a recording device, a connection and a tile, and a test that needs them builds
 * its own, so only the catalogue, port address, time zone and locale set up at the start are
 * shared. For solution data to appear, the IMU type and a lever arm must be routed before INSPVAX,
 * and a size must be chosen before a scene is looked at. Requests travel the other way and are
 * read back from the bytes written to the device.
 */
#include <QtTest>

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QtEndian>

#include <cstdlib>
#include <memory>

#include "CAttitudeMeter.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectImuCommandDataHelper.h"
#include "CGPSDataHelper.h"
#include "CFooter.h"
#include "CINSAttitudeMeterWidget.h"
#include "CINSDialScenes.h"
#include "CINSDialWidget.h"
#include "CINSDialWidgetViewAgent.h"
#include "CINSInfoWidget.h"
#include "CMessageDatabase.h"
#include "CReceiverProperties.h"
#include "CRecordingDevice.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "InsDialFrames.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

using namespace InsDialFrames;

namespace {

constexpr int kNoDeviceKind = 99;
// The title bar and the scene turn two different yellows when no INS is configured, so each is
// compared with a constant of its own.
const QColor kNotConfiguredTitle(255, 242, 0);
const QColor kNotConfiguredScene(241, 195, 50);

// Reads without a bounds check, so the caller must leave two bytes after the offset. The bytes 25
// 00 (hex) give 37 on a host of either byte order, and the offset need not be aligned.
quint16 u16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
quint32 u32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}
double doubleAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<double>(bytes.constData() + offset);
}

// A tile attached to a connection whose brokerage writes to a recording
// device, as the connection attaches its status tiles.
struct TileFixture
{
    // The order of these members matters: C++ destroys them in reverse, so the tile goes before
    // the configuration it was given, and the configuration before the device its brokerage points
    // to.
    CRecordingDevice device;
    CConfig config{QStringLiteral("ins"), kNoDeviceKind};
    CINSDialWidget tile;

    // The device and the port name are in place before requestLogs(), so that its writes land in
    // the recording; a tile without a configuration would request nothing. No size is set here,
    // which lets a test route frames before the tile is placed.
    TileFixture()
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        tile.setWidgetId(QStringLiteral("CINSDialWidget"));
        tile.setConfiguration(&config);
        tile.requestLogs();
    }
    // Takes the message id from the frame's own header, at offset 4, so the id handed to the
    // brokerage cannot differ from the one in the frame. Events are processed before returning, so
    // updates that were queued have reached the tile when the caller checks it.
    void route(const QByteArray& frame)
    {
        config.brokerage()->routeToBroker(frame, u16At(frame, 4), eBinaryMessage);
        QCoreApplication::processEvents();
    }
    // Both frames are needed: the first reports IMU type 31 on port 2, the second a lever arm.
    // With the IMU alone the tile goes on saying that it is not configured and shows no INSPVAX.
    void configure()
    {
        route(connectImu(2, 31));
        route(insTranslation());
    }
    // Any size other than full view and medium gets the small pixel size.
    void resize(GRIDSquaredTileSize size)
    {
        const QSize pixels = size == eFullViewTile ? QSize(1000, 700)
                             : size == eMediumTile ? QSize(315, 315)
                                                   : QSize(155, 155);
        tile.changeSize(size, pixels, connectionContext());
    }
    // Asks the scene factory for the full view scene, not for the one on display. The result is
    // used without a null check, so the name has to be that of an existing label.
    QLabel* info(const char* name)
    {
        auto* scene = qobject_cast<CFullSizeINSWidgtetScene*>(tile.graphicsView()->sceneFactory()->sceneFor(eFullViewTile));
        return scene->infoWidget()->label(QString::fromLatin1(name));
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and calls a slot once for each
// row of the _data slot that bears its name. A failed check leaves the running function at once.
class TestInsDialTile : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        // The time texts are read in a fixed zone and language.
        qputenv("TZ", "UTC");
        // qputenv() changes only the environment; tzset() makes the C library read TZ again.
        tzset();
        // The expected texts hold English day names such as "Thu", which would otherwise follow
        // the language of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // When this fails, Qt Test runs none of the test functions, so a missing catalogue shows
        // up once here and not as a string of odd failures later.
        QVERIFY(loadShippedCatalogue(m_database));
        // The logs of the connection's own port: the brokerage drops those of another.
        portAddress() = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
    }
    void cleanupTestCase() { m_database.clear(); }

    void registeredByClassNameWithItsProperties()
    {
        // The widget comes without a parent, as checked below, so the unique_ptr is its only owner
        // and deletes it.
        std::unique_ptr<QWidget> widget(createRegisteredWidget(QStringLiteral("CINSDialWidget")));
        auto* tile = qobject_cast<CINSDialWidget*>(widget.get());
        QVERIFY(tile);
        QVERIFY(!tile->parent());
        QCOMPARE(tile->titleText(), QString("INSDial"));
        QCOMPARE(tile->tileName(), QString("INS Dial Tile"));
        QCOMPARE(tile->supportedSizes(), (QList<GRIDSquaredTileSize>{eSmallTile, eMediumTile, eFullViewTile}));
        // Only one log is named as required, although requestLogs() asks for nine, as the next
        // test shows.
        QCOMPARE(tile->requiredLogs(), (QList<quint16>{1465}));
        QCOMPARE(tile->widgetCategory(), 2);
        QCOMPARE(tile->titleStatus(), QString("Not Configured"));
        QCOMPARE(tile->titleBackgroundColor(), kNotConfiguredTitle);
        QCOMPARE(tile->titleTextColor(), QColor(0, 0, 0));
        QVERIFY(!tile->titleIcon().isNull());
        QVERIFY(tile->caption().isEmpty());
        // The tile has no size until changeSize() is called for the first time.
        QCOMPARE(tile->tileSize(), eNoTileSize);
    }

    void requestsAndReleasesTheNineLogsInOrder()
    {
        TileFixture f;
        // One LOG request as it should appear on the wire. The two entries with trigger 2 carry a
        // period of 1.0, the others a period of zero.
        struct Expected
        {
            quint16 id;
            quint32 trigger;
            double period;
        };
        const QList<Expected> expected = {{37, 4, 0.0},   {1428, 1, 0.0}, {383, 1, 0.0},
                                          {1920, 1, 0.0}, {676, 1, 0.0},  {971, 1, 0.0},
                                          {757, 1, 0.0},  {101, 2, 1.0},  {1465, 2, 1.0}};
        QList<QByteArray> logs;
        // Other messages may be written besides the LOG requests, so only these are picked out, in
        // the order of writing. qAsConst keeps the loop from detaching the shared list.
        for (const QByteArray& write : qAsConst(f.device.writes)) {
            if (u16At(write, 4) == LogRequest::kLogMessageId)
                logs.append(write);
        }
        // Compared before the loop: a mismatch ends the test here, so expected.at(i) stays in
        // range.
        QCOMPARE(logs.size(), expected.size());
        for (int i = 0; i < logs.size(); ++i) {
            const QByteArray& log = logs.at(i);
            // The offsets count from the start of the frame, header included: two bytes of id at
            // 32, one of format at 34, four of trigger at 36, eight each for period and offset at
            // 40 and 48, and four for hold at 56.
            QCOMPARE(u16At(log, 32), expected.at(i).id);
            QCOMPARE(log.at(34), char(0)); // binary
            QCOMPARE(u32At(log, 36), expected.at(i).trigger);
            QCOMPARE(doubleAt(log, 40), expected.at(i).period);
            QCOMPARE(doubleAt(log, 48), 0.0); // offset
            QCOMPARE(u32At(log, 56), 1u);     // hold
        }
        // Emptied so that the loop below sees only what cancelLogs() writes, and can insist that
        // each write is an UNLOG.
        f.device.writes.clear();
        f.tile.cancelLogs();
        QList<quint16> released;
        for (const QByteArray& write : qAsConst(f.device.writes)) {
            QCOMPARE(u16At(write, 4), LogRequest::kUnlogMessageId);
            released.append(u16At(write, 32));
        }
        // The logs are released in the order in which they were requested.
        QCOMPARE(released, (QList<quint16>{37, 1428, 383, 1920, 676, 971, 757, 101, 1465}));
    }

    // Requesting and cancelling must both pass quietly with a null configuration; no agent exists
    // then to do the work.
    void withoutConfigurationNothingIsRequested()
    {
        CINSDialWidget tile;
        tile.setConfiguration(nullptr);
        tile.requestLogs();
        tile.cancelLogs();
        QVERIFY(!tile.agent());
    }

    void imuTypeZeroShowsNotConfigured()
    {
        TileFixture f;
        f.resize(eMediumTile);
        f.route(connectImu(2, 31));
        f.route(insTranslation());
        // Good data comes first, so that the tile has to give up a normal look and does not merely
        // keep its initial one.
        f.route(insPvax());
        QCOMPARE(f.tile.currentScene()->backgroundBrush().color(), CTheme::tileBackground());
        // Attached only now, so that it counts the notices of the next CONNECTIMU alone: one for
        // the whole change.
        QSignalSpy status(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateStatus);
        f.route(connectImu(0, 0));
        QCOMPARE(f.tile.titleStatus(), QString("Not Configured"));
        QCOMPARE(f.tile.titleBackgroundColor(), kNotConfiguredTitle);
        QCOMPARE(f.tile.titleTextColor(), QColor(0, 0, 0));
        QCOMPARE(f.tile.titleStatusTextColor(), QColor(0, 0, 0));
        QCOMPARE(f.tile.currentScene()->backgroundBrush().color(), kNotConfiguredScene);
        QCOMPARE(status.count(), 1);
        auto* scene = qobject_cast<CDetailedLargeSizeINSDialScene*>(f.tile.currentScene());
        // isVisibleTo() asks whether the label would show if its host did, so the answer does not
        // depend on the tile being on a screen.
        QVERIFY(scene->notConfiguredLabel()->isVisibleTo(scene->host()));
        QVERIFY(!scene->rollValue()->isVisibleTo(scene->host()));
        QCOMPARE(scene->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundYellow());
        // A later INSPVAX is not shown: no IMU is connected.
        f.route(insPvax());
        QVERIFY(scene->notConfiguredLabel()->isVisibleTo(scene->host()));
    }

    // The agent and the receiver properties must agree at each stage, as both keep a note of
    // whether INS data can be had.
    void dataIsShownOnlyOnceTheLeverArmIsReported()
    {
        TileFixture f;
        f.config.onReceiverInfoReceive(); // an (empty) receiver model
        QVERIFY(f.config.receiverProperties());
        f.resize(eSmallTile);
        auto* scene = qobject_cast<CDetailedMediumSizeINSDialScene*>(f.tile.currentScene());
        QVERIFY(scene);
        f.route(connectImu(2, 31));
        // The IMU is known but its lever arm is not, so this record is held back: the roll text
        // stays empty and does not even read "N/A".
        f.route(insPvax());
        QVERIFY(!f.tile.agent()->isInsConfigured());
        QVERIFY(!f.config.receiverProperties()->isInsStatusAvailable());
        QVERIFY(scene->notItem()->isVisible());
        QCOMPARE(scene->rollValue()->text(), QString());

        // This message counts as a lever arm report just as insTranslation() in configure() does.
        // INSPVAX is sent again after it, and its attitude then appears with four decimals.
        f.route(imuToAntOffset());
        f.route(insPvax());
        QVERIFY(f.tile.agent()->isInsConfigured());
        QVERIFY(f.config.receiverProperties()->isInsStatusAvailable());
        QVERIFY(!scene->notItem()->isVisible());
        QCOMPARE(scene->rollValue()->text(), QString("1.5000"));
        QCOMPARE(scene->pitchValue()->text(), QString("-2.2500"));
        QCOMPARE(scene->azimuthValue()->text(), QString("123.0000"));
    }

    // The statuses fall into three groups: 0 is red, 1 and 10 are orange, and 2, 3, 6 and 7 keep
    // the plain tile background over a green footer. The column names and types must match the
    // QFETCH lines of the test.
    void statusColours_data()
    {
        QTest::addColumn<int>("insStatus");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("footer");
        QTest::newRow("inactive") << 0 << QColor(228, 28, 69) << CTheme::footerBackgroundRed();
        QTest::newRow("aligning") << 1 << QColor(255, 102, 0) << CTheme::footerBackgroundOrange();
        QTest::newRow("high variance") << 2 << CTheme::tileBackground() << CTheme::footerBackgroundGreen();
        QTest::newRow("good") << 3 << CTheme::tileBackground() << CTheme::footerBackgroundGreen();
        QTest::newRow("solution free") << 6 << CTheme::tileBackground() << CTheme::footerBackgroundGreen();
        QTest::newRow("alignment complete") << 7 << CTheme::tileBackground() << CTheme::footerBackgroundGreen();
        QTest::newRow("waiting azimuth") << 10 << QColor(255, 102, 0) << CTheme::footerBackgroundOrange();
    }
    void statusColours()
    {
        QFETCH(int, insStatus);
        QFETCH(QColor, colour);
        QFETCH(QColor, footer);
        // The mapping is checked by itself first, so that a failure below points to the path
        // through the tile.
        QCOMPARE(insStatusColor(insStatus), colour);
        TileFixture f;
        f.resize(eMediumTile);
        f.configure();
        // Only the status differs from the default record, so the attitude is expected in every
        // row, even for an inactive INS.
        Pvax p;
        p.insStatus = insStatus;
        f.route(insPvax(p));
        QCOMPARE(f.tile.currentScene()->backgroundBrush().color(), colour);
        auto* scene = qobject_cast<CDetailedLargeSizeINSDialScene*>(f.tile.currentScene());
        QCOMPARE(scene->footer()->palette().color(QPalette::Window), footer);
        QCOMPARE(scene->footer()->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(scene->rollValue()->text(), QString("1.5000"));
        // The meter is given the roll with its sign turned: 1.5 in the text is -1.5 on the dial.
        QCOMPARE(scene->meter()->roll(), -1.5f);
    }

    void footerKeepsTheNotConfiguredLookUntilTheColourChanges()
    {
        TileFixture f;
        f.resize(eSmallTile);
        f.configure();
        f.route(insPvax());
        auto* scene = qobject_cast<CDetailedMediumSizeINSDialScene*>(f.tile.currentScene());
        QCOMPARE(scene->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundGreen());
        // Called on the scene directly, so that the agent's record and its status stay as they
        // were. Showing that same record again brings no new status colour, and the footer stays
        // yellow.
        scene->showNotConfigured();
        scene->updateData(f.tile.agent()->insData());
        QCOMPARE(scene->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundYellow());
        Pvax aligning;
        // Status 1 moves the colour from the plain background to orange, and this change is what
        // repaints the footer.
        aligning.insStatus = 1;
        f.route(insPvax(aligning));
        QCOMPARE(scene->footer()->palette().color(QPalette::Window), CTheme::footerBackgroundOrange());
    }

    void fullViewTexts()
    {
        TileFixture f;
        f.resize(eFullViewTile);
        // Nothing has been received yet: the position type has a starting text of its own, while
        // the heading reads "N/A".
        QCOMPARE(f.info("positionType")->text(), QString("Sol. computed"));
        QCOMPARE(f.info("hedraVal")->text(), QString("N/A"));
        f.configure();
        f.route(insOffset(0.25, -1.5, 2.0));
        f.route(insUpdate(2));
        f.route(insPvax());
        QCOMPARE(f.info("latitudeVal")->text(), QString("51.00000000 +/- 0.50m"));
        QCOMPARE(f.info("longitudeVal")->text(), QString("-114.00000000 +/- 0.25m"));
        QCOMPARE(f.info("altitudeVal")->text(), QString("1048.250m +/- 0.75m"));
        QCOMPARE(f.info("velocityVal")->text(), QString("5.0000 +/- 0.0500m/s"));
        QCOMPARE(f.info("northVelVal")->text(), QString("3.0000 +/- 0.0300m/s"));
        // INSPVAX brings an azimuth but no heading, so this stays "N/A" until a HEADING arrives.
        // The values used differ, 123.0 and 123.5, so that a mix-up of the two would show.
        QCOMPARE(f.info("hedraVal")->text(), QString("N/A"));
        QCOMPARE(f.info("xOffsetVal")->text(), QString("0.250m"));
        QCOMPARE(f.info("yOffsetVal")->text(), QString("-1.500m"));
        QCOMPARE(f.info("imuType")->text(), CConnectImuCommandDataHelper::imuTypeToText(31));
        QVERIFY(!f.info("imuType")->text().isEmpty());
        QCOMPARE(f.info("port")->text(), CConnectImuCommandDataHelper::portToText(2));
        QCOMPARE(f.info("wheelSensor")->text(), QString("USED"));
        QCOMPARE(f.info("positionType")->text(), CGPSDataHelper::positionTypeText(56));
        // Week 2300, Thursday 00:00 GPS, no TIME yet: GPS time shown in the
        // local zone (here UTC), and said to be GPS time.
        QCOMPARE(f.info("label_2")->text(), QString("Thu 08/02/2024 00:00:00 Local (GPS)"));
        // A TIME whose UTC offset is not yet valid: its clock offset counts.
        f.route(time(-2.0, -18.0));
        f.route(insPvax());
        QCOMPARE(f.info("label_2")->text(), QString("Wed 07/02/2024 23:59:58 Local (GPS)"));
        // Now both offsets count: -2 - 18 = -20 s takes 00:00:00 to 23:59:40 of the day before,
        // and the GPS mark goes.
        f.route(time(-2.0, -18.0, 1));
        f.route(heading(123.5f));
        f.route(insPvax());
        QCOMPARE(f.info("hedraVal")->text(), QString("123.5000") + QChar(0x00B0));
        QCOMPARE(f.info("label_2")->text(), QString("Wed 07/02/2024 23:59:40 Local"));
        QVERIFY(QRegularExpression("^\\w{3} \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d Local$")
                    .match(f.info("label_2")->text()).hasMatch());
        auto* scene = qobject_cast<CFullSizeINSWidgtetScene*>(f.tile.currentScene());
        QCOMPARE(scene->attitudeWidget()->rollValue()->text(), QString("1.5000"));
        QCOMPARE(scene->attitudeWidget()->azimuthStdDev()->text(), QString("+/- 0.05"));
    }

    // Every number of the info panel in its fixed notation and precision;
    // tiny, huge and non-finite values included.
    void infoPanelShowsEveryValueFixed_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const QString degree(QChar(0x00B0));
        QTest::newRow("heading near zero") << "hedraVal" << 1.81137e-06 << "0.0000" + degree;
        // Rounded to four decimals this would read "-0.0000"; the panel must drop the sign of a
        // value that rounds to zero.
        QTest::newRow("heading just below zero") << "hedraVal" << -1.81137e-06 << "0.0000" + degree;
        QTest::newRow("heading") << "hedraVal" << 123.456789 << "123.4568" + degree;
        // Still a finite number as a float, so the "N/A" comes from a range check and not from an
        // overflow in the conversion.
        QTest::newRow("heading out of range") << "hedraVal" << 1.0e30 << "N/A";
        QTest::newRow("denormal Z offset") << "zOffsetVal" << 3.18092e-314 << "0.000m";
        QTest::newRow("X offset") << "xOffsetVal" << -0.0626 << "-0.063m";
        QTest::newRow("huge Y offset") << "yOffsetVal" << 1.0e300 << "N/A";
        QTest::newRow("NaN Z offset") << "zOffsetVal" << std::numeric_limits<double>::quiet_NaN() << "N/A";
        // The value and its deviation are judged apart: 91 degrees is refused, while the zero
        // deviation is still printed.
        QTest::newRow("latitude beyond a pole") << "latitudeVal" << 91.0 << "N/A +/- 0.00m";
        // The smallest negative double: neither its sign nor an exponent may reach the text.
        QTest::newRow("velocity near zero") << "upVelVal" << -4.9e-324 << "0.0000 +/- 0.0000m/s";
    }
    void infoPanelShowsEveryValueFixed()
    {
        QFETCH(QString, label);
        QFETCH(double, value);
        QFETCH(QString, text);
        // The panel is fed a bare record, without tile or frames, since a log could not easily
        // carry some of these values.
        CINSDialData data;
        // As an INSPVAX with zero deviations reports them.
        data.latitudeStdDev = 0.0f;
        data.upVelocityStdDev = 0.0f;
        // The heading is the one value here that is narrowed to float. 123.456789 keeps enough
        // digits for "123.4568", and the 1.0e300 row belongs to an offset, as a float could not
        // hold it.
        if (label == "hedraVal")
            data.heading = float(value);
        else if (label == "xOffsetVal")
            data.xOffset = value;
        else if (label == "yOffsetVal")
            data.yOffset = value;
        else if (label == "zOffsetVal")
            data.zOffset = value;
        else if (label == "latitudeVal")
            data.latitude = value;
        else if (label == "upVelVal")
            data.upVelocity = value;
        CINSInfoWidget widget;
        widget.updateData(data);
        QCOMPARE(widget.label(label)->text(), text);
    }

    // Configured, but no INSPVAX yet (or never, when the receiver refuses
    // it), nor SETINSOFFSET, when INSUPDATE has the tile show its record:
    // the solution's and the offset's numbers read
    // "N/A" in every size, never a zero position, speed or attitude passed
    // off as the receiver's; what the other logs reported is shown, and the
    // first INSPVAX fills the rest in.
    void valuesNoLogReportedReadNotAvailable()
    {
        TileFixture f;
        f.resize(eSmallTile);
        f.configure();
        // The tile's logs answer in their order: INSUPDATE after the IMU's.
        f.route(insUpdate(2));
        // INSUPDATE has made the tile show its record: the notice is gone, but the attitude has no
        // source yet.
        auto* medium = qobject_cast<CDetailedMediumSizeINSDialScene*>(f.tile.currentScene());
        QVERIFY(medium && !medium->notItem()->isVisible());
        for (QGraphicsSimpleTextItem* item : {medium->rollValue(), medium->pitchValue(), medium->azimuthValue()})
            QCOMPARE(item->text(), QString("N/A"));

        // No frame is sent between the sizes; each new scene has to take the "N/A" texts from the
        // record the agent holds.
        f.resize(eMediumTile);
        auto* large = qobject_cast<CDetailedLargeSizeINSDialScene*>(f.tile.currentScene());
        QVERIFY(large && !large->notConfiguredLabel()->isVisibleTo(large->host()));
        for (QLabel* label : {large->rollValue(), large->pitchValue(), large->azimuthValue()})
            QCOMPARE(label->text(), QString("N/A"));

        f.resize(eFullViewTile);
        // Only the start is compared, as the unit after it is metres for positions and metres per
        // second for speeds. The text found is printed on a failure.
        for (const char* name : {"latitudeVal", "longitudeVal", "altitudeVal", "velocityVal", "northVelVal",
                                 "eastVelVal", "upVelVal"})
            QVERIFY2(f.info(name)->text().startsWith("N/A +/- N/A"), qPrintable(f.info(name)->text()));
        for (const char* name : {"xOffsetVal", "yOffsetVal", "zOffsetVal", "hedraVal"})
            QCOMPARE(f.info(name)->text(), QString("N/A"));
        auto* full = qobject_cast<CFullSizeINSWidgtetScene*>(f.tile.currentScene());
        QCOMPARE(full->attitudeWidget()->rollValue()->text(), QString("N/A"));
        QCOMPARE(full->attitudeWidget()->azimuthValue()->text(), QString("N/A"));
        QCOMPARE(f.info("imuType")->text(), CConnectImuCommandDataHelper::imuTypeToText(31));
        QCOMPARE(f.info("port")->text(), CConnectImuCommandDataHelper::portToText(2));
        QCOMPARE(f.info("wheelSensor")->text(), QString("USED"));

        // Fills in the position, speed and attitude only. The X offset comes from another log and
        // stays "N/A" until that one arrives.
        f.route(insPvax());
        QCOMPARE(f.info("latitudeVal")->text(), QString("51.00000000 +/- 0.50m"));
        QCOMPARE(f.info("velocityVal")->text(), QString("5.0000 +/- 0.0500m/s"));
        QCOMPARE(full->attitudeWidget()->rollValue()->text(), QString("1.5000"));
        QCOMPARE(f.info("xOffsetVal")->text(), QString("N/A"));
        f.route(insOffset(0.25, -1.5, 2.0));
        QCOMPARE(f.info("xOffsetVal")->text(), QString("0.250m"));
    }

    void switchingToTheFullViewReplaysTheLastData()
    {
        TileFixture f;
        f.resize(eSmallTile);
        f.configure();
        f.route(insPvax());
        // In the small size the title keeps its first status even with good data on show; it is
        // the full view that puts the INS status there.
        QCOMPARE(f.tile.titleStatus(), QString("Not Configured"));
        QSignalSpy status(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateStatus);
        QSignalSpy colour(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateBackgroundColor);
        QSignalSpy text(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateTitleTextColor);
        // No frame follows the switch, so the notices and texts checked next can come only from
        // the stored record.
        f.resize(eFullViewTile);
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.first().first().toString(), QString("GOOD"));
        QCOMPARE(colour.first().first().value<QColor>(), CTheme::tileBackground());
        QCOMPARE(text.first().first().value<QColor>(), QColor(Qt::white));
        QCOMPARE(f.info("latitudeVal")->text(), QString("51.00000000 +/- 0.50m"));
        QCOMPARE(f.tile.minimumSize(), QSize(800, 650));
        // The full view sets a minimum of 800 x 650. It has to be lifted again, or the tile could
        // not shrink to its 155 pixels.
        f.resize(eSmallTile);
        QCOMPARE(f.tile.minimumSize(), QSize(0, 0));
    }

    // A tile made anew on a reconnect may hear the receiver before it is
    // placed: its first size shows what it heard, as the settings come again
    // only on a change and a paused playback sends nothing more.
    void placedAfterTheReportsShowsThem_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<int>("size");
        QTest::newRow("configured, 2 x 2") << true << int(eSmallTile);
        QTest::newRow("configured, full view") << true << int(eFullViewTile);
        QTest::newRow("no IMU, 4 x 4") << false << int(eMediumTile);
    }
    void placedAfterTheReportsShowsThem()
    {
        QFETCH(bool, configured);
        QFETCH(int, size);
        TileFixture f;
        f.configure();
        f.route(insPvax());
        // Sent after a good INSPVAX: the last report decides, so the stored solution must not hide
        // that the IMU is gone.
        if (!configured)
            f.route(connectImu(0, 0));
        // Attached before the first resize, as that call is what sends the status.
        QSignalSpy status(CWidgetNotices::of(&f.tile), &CWidgetNotices::updateStatus);
        f.resize(GRIDSquaredTileSize(size));
        if (!configured) {
            auto* scene = qobject_cast<CDetailedLargeSizeINSDialScene*>(f.tile.currentScene());
            QVERIFY(scene);
            QVERIFY(scene->notConfiguredLabel()->isVisibleTo(scene->host()));
            QCOMPARE(f.tile.currentScene()->backgroundBrush().color(), kNotConfiguredScene);
        } else if (size == eFullViewTile) {
            QCOMPARE(f.tile.titleStatus(), QString("GOOD"));
            QCOMPARE(f.tile.titleBackgroundColor(), CTheme::tileBackground());
            QCOMPARE(status.count(), 1);
            QCOMPARE(f.info("latitudeVal")->text(), QString("51.00000000 +/- 0.50m"));
        } else {
            auto* scene = qobject_cast<CDetailedMediumSizeINSDialScene*>(f.tile.currentScene());
            QVERIFY(scene);
            QVERIFY(!scene->notItem()->isVisible());
            QCOMPARE(scene->rollValue()->text(), QString("1.5000"));
            QCOMPARE(f.tile.currentScene()->backgroundBrush().color(), CTheme::tileBackground());
        }
    }

    void versionMakesAReceiverModelEachTime()
    {
        TileFixture f;
        f.resize(eSmallTile);
        QSignalSpy dual(f.tile.agent(), &CINSDialWidgetViewAgent::esDualAntennaSupportState);
        // One component record: a 32-bit component type, then seven texts padded to fixed widths,
        // five of 16 bytes and two of 12. The body puts a 32-bit count of records before it.
        QByteArray record;
        FrameBuilder::appendU32(record, 1);
        FrameBuilder::appendText(record, "OEM7720", 16);
        FrameBuilder::appendText(record, "SN1", 16);
        FrameBuilder::appendText(record, "OEM7720-1.00", 16);
        FrameBuilder::appendText(record, "7.08.10", 16);
        FrameBuilder::appendText(record, "7.01.00", 16);
        FrameBuilder::appendText(record, "2026/Jan/01", 12);
        FrameBuilder::appendText(record, "12:00:00", 12);
        QByteArray body;
        FrameBuilder::appendU32(body, 1);
        body.append(record);
        f.route(frame(37, body));
        QCOMPARE(dual.count(), 1);
        CReceiverProperties* first = f.tile.agent()->receiverModel();
        QVERIFY(first);
        // The very same VERSION is announced again; it is not compared with the one before. The
        // pointer taken above is therefore checked before this line and not used after it.
        f.route(frame(37, body));
        QCOMPARE(dual.count(), 2);
        // A VERSION without the receiver component changes nothing.
        QByteArray other;
        FrameBuilder::appendU32(other, 1);
        // Overwrites the low byte of the component type, making it 5 in place of 1. The body built
        // earlier has its own copy of the record and is not touched.
        record[0] = 5;
        other.append(record);
        f.route(frame(37, other));
        QCOMPARE(dual.count(), 2);
        QVERIFY(f.tile.agent()->receiverModel());
        auto* scene = qobject_cast<CDetailedMediumSizeINSDialScene*>(f.tile.currentScene());
        // Requires only that the scene and the agent agree, whichever answer the receiver model
        // leads to.
        QCOMPARE(scene->isDualAntenna(), f.tile.agent()->hasDualAntennaHardware());
    }
};

// Supplies main(). The moc output is included below it because a class with Q_OBJECT that is
// defined in a source file must be visible to that output.
QTEST_MAIN(TestInsDialTile)
#include "tst_insdialtile.moc"
