/*
 * Drives the HEDRA tile with hand-built receiver messages and checks the state it derives, the
 * views and footer that show it, and the commands it writes. Frames go through the brokerage to
 * the tile's agent, which keeps the tile data and the wizard record; the tests read both back.
 * Outgoing bytes end up in a recording device, so requests and submissions can be compared as
 * written. The message catalogue is shared by all tests and loaded once, while each fixture brings
 * its own device, configuration and tile.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtEndian>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CFrameBuilder.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigViews.h"
#include "CHedraConfigWidget.h"
#include "CHedraConfigWizardData.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "CommandEncoders.h"
#include "CSaveConfigSequence.h"
#include "LogRequests.h"
#include "ShippedCatalogue.h"

using namespace FrameBuilder;

namespace {

constexpr int kNoDeviceKind = 99;
const QColor kYellow(241, 195, 50);
const QColor kRed(228, 28, 69);
// Port and correction numbers as the interface mode message carries them; the views show them as
// COM2 and RTCA.
constexpr quint32 kCom2 = 2;
constexpr quint32 kRtca = 3;

QByteArray frame(quint16 id, const QByteArray& body)
{
    BinaryHeader header;
    header.messageId = id;
    // The header field holds one byte, so only the low byte of the port value is kept.
    header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
    return binary(header, body);
}

// Receive comes before transmit in the body. With kRtca as the transmit mode the port sends
// corrections, as a master does; with kRtca as the receive mode it takes them in, as a rover does.
QByteArray interfaceMode(quint32 port, quint32 receive, quint32 transmit)
{
    QByteArray body;
    appendU32(body, port);
    appendU32(body, receive);
    appendU32(body, transmit);
    appendU32(body, 1);
    return frame(3, body);
}

// The body is a count followed by 32 bytes per entry: 4 for the port, 2 for the message id, 1 and
// 1, 4, two doubles of 8, and 4. Two entries therefore give 4 + 64 = 68 bytes. A field added or
// dropped would shift every later entry.
QByteArray logList(const QList<QPair<quint32, quint16>>& entries)
{
    QByteArray body;
    appendU32(body, quint32(entries.size()));
    for (const auto& entry : entries) {
        appendU32(body, entry.first);
        appendU16(body, entry.second);
        appendU8(body, 0);
        appendU8(body, 0);
        appendU32(body, 2);
        appendDouble(body, 1.0);
        appendDouble(body, 0.0);
        appendU32(body, 0);
    }
    return frame(5, body);
}

// Reports a single port: the count 1, then the port, its received and transmitted totals and seven
// zero counters, 44 bytes in all. The totals are running values, so tests send two reports with a
// higher second total to imitate traffic.
QByteArray portStats(quint32 port, quint32 received, quint32 transmitted)
{
    QByteArray body;
    appendU32(body, 1);
    appendU32(body, port);
    appendU32(body, received);
    appendU32(body, transmitted);
    for (int i = 0; i < 7; ++i)
        appendU32(body, 0);
    return frame(72, body);
}

// All fields stay zero except the position type, which sits at offset 4 behind the first 32-bit
// field. Leaving that first field at zero gives the message a solution status of 0.
QByteArray bestPos(quint32 positionType)
{
    QByteArray body(72, '\0');
    qToLittleEndian<quint32>(positionType, body.data() + 4);
    return frame(42, body);
}

// The solution status is the first field of the body. Callers pass 0 for a computed heading; the
// other 40 bytes stay zero.
QByteArray heading(quint32 solutionStatus)
{
    QByteArray body(44, '\0');
    qToLittleEndian<quint32>(solutionStatus, body.data());
    return frame(971, body);
}

// The switch comes first, then the heading rate 10 and the position rate 5. The two rates differ
// so that a mix-up of the fields would show in the tests.
QByteArray dualAntennaHedra(qint32 headingSwitch)
{
    QByteArray body;
    appendI32(body, headingSwitch);
    appendI32(body, 10);
    appendI32(body, 5);
    return frame(1761, body);
}

// A tile wired to a device that records what is written to it. Members are destroyed in reverse
// order, so the tile goes first and the device outlives both the tile and the configuration that
// point to it. The device is set on the brokerage before requestLogs, so the opening requests are
// recorded too; tests that look only at later writes clear the list first.
struct TileFixture
{
    CRecordingDevice device;
    CConfig config{QStringLiteral("hedraconfig"), kNoDeviceKind};
    CHedraConfigWidget tile;

    TileFixture()
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        tile.setWidgetId(QStringLiteral("CHedraConfigWidget"));
        tile.setConfiguration(&config);
        tile.requestLogs();
    }
    void route(const QByteArray& message)
    {
        // The message id is read from bytes 4 and 5 of the header, so a frame is routed by its own
        // id and the caller can't pass a wrong one. Pending events are then processed, so work
        // queued by the message is done before the caller checks the result.
        config.brokerage()->routeToBroker(message, qFromLittleEndian<quint16>(message.constData() + 4),
                                          eBinaryMessage);
        QCoreApplication::processEvents();
    }
    CHedraConfigTileData data() { return tile.agent()->info()->tileData(); }
    CHedraConfigWizardData record() { return tile.agent()->info()->wizardData(); }
    // Plays the reports of a base station on COM2: corrections on transmit, the log list, a
    // position, and a transmitted total that rises from 100 to 200. Without the reference, message
    // 11 is missing from the log list and everything else stays the same.
    void routeMaster(bool withReference)
    {
        route(interfaceMode(kCom2, 0, kRtca));
        // The log list uses the catalogue's value for COM2, while the interface mode and port
        // statistics messages use the plain number 2. The tile has to bring both together.
        const quint32 logPort = quint32(CMessageDatabase::portValueByName(QStringLiteral("COM2")));
        QList<QPair<quint32, quint16>> logs{{logPort, 1340}};
        if (withReference)
            logs.append({logPort, 11});
        route(logList(logs));
        route(bestPos(1));
        route(portStats(kCom2, 0, 100));
        route(portStats(kCom2, 0, 200));
    }
};

} // namespace

class TestHedraConfig : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void cleanupTestCase() { m_database.clear(); }
    // Runs after each test, even a failed one, so a shortened time scale can't leak into the next.
    void cleanup() { CTimeScale::setFactor(1.0); }

    // In a fresh record -1 means that nothing is known yet, which differs from 0, the type of a
    // receiver that is not configured. Copies taken out of a variant are independent: removing a
    // mode from the copy leaves both in the original. A variant that holds something else yields a
    // fresh record, not an error.
    void recordStartsUndeterminedAndTravelsInAVariant()
    {
        CHedraConfigWizardData record;
        QCOMPARE(record.systemType, -1);
        QCOMPARE(record.serialConfigResponse, -1);
        QCOMPARE(record.dualCardResponse, -1);
        QCOMPARE(record.tileColor, CTheme::tileBackground());
        QVERIFY(record.interfaceModes.isEmpty() && record.logList.isEmpty() && record.serialConfigs.isEmpty());
        record.systemType = 2;
        record.interfaceModes = {CInterfaceModeInfo{1, 3, 0, 1}, CInterfaceModeInfo{2, 0, 3, 1}};
        CHedraConfigWizardData copy = hedraConfigWizardData(QVariant::fromValue(record));
        QCOMPARE(copy.systemType, 2);
        QCOMPARE(copy.interfaceModes.size(), 2);
        copy.interfaceModes.removeLast();
        QCOMPARE(record.interfaceModes.size(), 2);
        QCOMPARE(hedraConfigWizardData(QVariant(QStringLiteral("text"))).systemType, -1);
    }

    void registeredWithItsProperties()
    {
        // The tile is created by its class name, as a registered widget. The unique_ptr owns it,
        // and the cast pointer only gives access to the same object.
        std::unique_ptr<QWidget> widget(createRegisteredWidget(QStringLiteral("CHedraConfigWidget")));
        auto* tile = qobject_cast<CHedraConfigWidget*>(widget.get());
        QVERIFY(tile);
        QCOMPARE(tile->caption(), QString("HEDRA"));
        QCOMPARE(tile->titleText(), QString("HEDRA"));
        QCOMPARE(tile->tileName(), QString("HEDRA Tile"));
        QCOMPARE(tile->widgetCategory(), 1);
        QCOMPARE(tile->supportedSizes(), QList<GRIDSquaredTileSize>{eFullViewTile});
        QVERIFY(tile->requiredLogs().isEmpty());
        QVERIFY(tile->titleStatus().isEmpty());
        // Footer at construction: "HEDRA" on yellow, black text.
        QCOMPARE(tile->footer()->palette().color(QPalette::Window), kYellow);
        QCOMPARE(tile->footer()->textLabel()->text(), QString("HEDRA"));
        tile->changeSize(eFullViewTile, QSize(900, 700), connectionContext());
        QCOMPARE(tile->minimumSize(), QSize(830, 650));
        // Back in a tile size the full view's minimum is gone (the footer's own remains).
        tile->changeSize(eMediumTile, QSize(315, 315), connectionContext());
        QVERIFY2(tile->minimumWidth() < 315 && tile->minimumHeight() < 315,
                 qPrintable(QString("%1x%2").arg(tile->minimumWidth()).arg(tile->minimumHeight())));
    }

    void requestsAndReleasesTheFourteenLogs()
    {
        TileFixture f;
        QList<QPair<quint16, quint32>> logs;
        for (const QByteArray& write : qAsConst(f.device.writes)) {
            // The fixture may have written other commands as well, so only log requests are
            // collected. The id of the requested log is at offset 32 and the number paired with it
            // below is at offset 36.
            if (qFromLittleEndian<quint16>(write.constData() + 4) == LogRequest::kLogMessageId)
                logs.append({qFromLittleEndian<quint16>(write.constData() + 32),
                             qFromLittleEndian<quint32>(write.constData() + 36)});
        }
        const QList<QPair<quint16, quint32>> expected = {
            {1761, 4}, {1660, 4}, {3, 1},   {1246, 1}, {5, 2},  {763, 4}, {172, 4},
            {42, 2},   {72, 2},   {128, 1}, {971, 1},  {19, 1}, {173, 4}, {44, 4}};
        // Lists compare in order, so a reordered request fails just as a missing one does.
        QCOMPARE(logs, expected);
        f.device.writes.clear();
        f.tile.cancelLogs();
        QList<quint16> released;
        // Nothing is filtered here: a write of any other kind would add an entry and fail the
        // comparison. The release order is also its own, starting with 3 and ending with 1761 and
        // 1660, which were requested first.
        for (const QByteArray& write : qAsConst(f.device.writes))
            released.append(qFromLittleEndian<quint16>(write.constData() + 32));
        QCOMPARE(released, (QList<quint16>{3, 1246, 5, 172, 42, 72, 128, 763, 19, 971, 173, 44, 1761, 1660}));
    }

    // With both 1340 and 11 logged on COM2 the tile reports type 1, a master. Take 11 away and the
    // same port, still transmitting RTCA, counts as type 0 and turns yellow. The inner block
    // destroys the first fixture before the second is built, so no state carries over.
    void masterNeedsBothCorrectionLogsOnItsPort()
    {
        {
            TileFixture f;
            f.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
            f.routeMaster(true);
            QCOMPARE(f.data().systemType, 1);
            QCOMPARE(f.data().port, 2);
            QCOMPARE(f.data().correctionsType, 3);
            QCOMPARE(f.data().tileColor, CTheme::tileBackground());
            QCOMPARE(f.tile.titleStatus(), QString("MASTER"));
            auto* large = qobject_cast<CHedraConfigSizeViewBase*>(f.tile.factory()->view(eMediumTile));
            QCOMPARE(large->label("systemValue")->text(), QString("MASTER"));
            QCOMPARE(large->label("portValue")->text(), QString("COM2"));
            QCOMPARE(large->label("typeValue")->text(), QString("RTCA"));
            QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), QColor(164, 180, 185));
        }
        TileFixture f;
        f.routeMaster(false);
        QCOMPARE(f.data().systemType, 0);
        QCOMPARE(f.data().tileColor, kYellow);
        QCOMPARE(f.tile.titleStatus(), QString("Not Configured"));
    }

    // The type and the colour are decided separately. Receiving RTCA is enough for type 2, a
    // rover, but the tile stays red while the received total climbs from 100 to 300. Only the
    // heading message with status 0 clears it.
    void roverTurnsGoodOnceCorrectionsArriveAndHeadingIsComputed()
    {
        TileFixture f;
        f.tile.agent()->setRoverCapable(true);
        f.route(interfaceMode(kCom2, kRtca, 0));
        QCOMPARE(f.data().systemType, 2);
        QCOMPARE(f.data().tileColor, kRed);
        f.route(portStats(kCom2, 100, 0));
        f.route(portStats(kCom2, 300, 0));
        QCOMPARE(f.data().tileColor, kRed);
        f.route(heading(0));
        QCOMPARE(f.data().systemType, 2);
        QCOMPARE(f.data().tileColor, CTheme::tileBackground());
    }

    void dualCardAndDualAntennaReceivers()
    {
        {
            TileFixture f;
            // The receiver kind is set on the record by hand, before the first message, because
            // the state derived from the messages depends on it.
            f.tile.agent()->info()->setDualCardSystem(true);
            f.route(bestPos(16));
            QCOMPARE(f.data().systemType, 0);
            QCOMPARE(f.data().tileColor, kRed);
            f.route(heading(0));
            QCOMPARE(f.data().systemType, 4);
            QCOMPARE(f.data().tileColor, CTheme::tileBackground());
        }
        TileFixture f;
        f.tile.agent()->info()->setDualAntennaSupported(true);
        f.route(dualAntennaHedra(1));
        f.route(heading(0));
        QCOMPARE(f.data().systemType, 3);
        QCOMPARE(f.data().dualAntennaObsRate, 10);
        // Switching the heading off keeps type 3, since the receiver is still a dual-antenna one;
        // only the colour changes to yellow.
        f.route(dualAntennaHedra(0));
        QCOMPARE(f.data().tileColor, kYellow);
        QCOMPARE(f.data().systemType, 3);
    }

    // The dual-antenna panel shows the rates the receiver reports, whether
    // the report came before the full view opened or while it is open, and
    // offers Submit only for another rate; Cancel brings the reported rates
    // back.
    void dualAntennaCancelRestoresTheRecordsRates_data()
    {
        QTest::addColumn<bool>("reportedBeforeOpening");
        QTest::newRow("reported before opening") << true;
        QTest::newRow("reported while open") << false;
    }

    void dualAntennaCancelRestoresTheRecordsRates()
    {
        QFETCH(bool, reportedBeforeOpening);
        TileFixture f;
        f.tile.agent()->info()->setDualAntennaSupported(true);
        if (reportedBeforeOpening)
            f.route(dualAntennaHedra(1));
        f.tile.changeSize(eFullViewTile, QSize(900, 700), connectionContext());
        // The full view is already open here, so the panel has to take over the rates from the
        // message itself and can't rely on reading them at opening.
        if (!reportedBeforeOpening) {
            f.route(heading(0));
            f.route(dualAntennaHedra(1));
        }
        auto* fullView = qobject_cast<CHedraConfigFullViewWidget*>(f.tile.factory()->view(eFullViewTile));
        QVERIFY(fullView);
        CDualAntennaConfiguration* panel = fullView->dualAntennaPanel();
        // isVisible would need every parent to be shown, and this test never shows the tile.
        // isVisibleTo asks only whether the panel would appear along with the full view.
        QVERIFY(panel->isVisibleTo(fullView));
        // The controls are found by object name, so renaming one in the panel must be matched
        // here.
        auto* headingRate = panel->findChild<QComboBox*>(QStringLiteral("cb_heading"));
        auto* positionRate = panel->findChild<QComboBox*>(QStringLiteral("cb_position"));
        auto* submit = panel->findChild<QPushButton*>(QStringLiteral("m_btnSubmitDAA"));
        QCOMPARE(headingRate->currentText(), QStringLiteral("10"));
        QCOMPARE(positionRate->currentText(), QStringLiteral("5"));
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("label_headingUnit"))->text(), QStringLiteral("Hz"));
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("label_positionUnit"))->text(), QStringLiteral("Hz"));

        // Unchanged, Submit writes nothing over the receiver's rates.
        f.device.writes.clear();
        QVERIFY(!submit->isEnabled());
        // A click on a disabled button has no effect in Qt, so this shows that the disabled state
        // alone keeps the command back.
        submit->click();
        QVERIFY(f.device.writes.isEmpty());

        // If the box is not editable, setCurrentText picks a matching entry and ignores other
        // text. So 4 must be one of the offered rates, or Submit would stay disabled.
        headingRate->setCurrentText(QStringLiteral("4"));
        QVERIFY(submit->isEnabled());
        panel->findChild<QPushButton*>(QStringLiteral("m_btnCancelDAA"))->click();
        QCOMPARE(headingRate->currentText(), QStringLiteral("10"));
        QCOMPARE(positionRate->currentText(), QStringLiteral("5"));
        QVERIFY(!submit->isEnabled());

        // Heading switched off on the receiver: the same rates switch it on.
        f.route(dualAntennaHedra(0));
        QVERIFY(submit->isEnabled());
    }

    // A submission is judged on its own answers: sending a binary command
    // marks that command's response as pending again.
    void sendingACommandMarksItsResponsePending()
    {
        TileFixture f;
        // Both responses start out as accepted, so the checks below can tell a reset response from
        // one that was never set.
        f.route(response(1246, 1));
        f.route(response(19, 1));
        QCOMPARE(f.record().serialConfigResponse, 1);
        QCOMPARE(f.record().saveConfigResponse, 1);
        QStringList commands{QString::fromLatin1(binary(1246, QByteArray(20, '\0'))), QStringLiteral("log version\r\n")};
        f.device.writes.clear();
        f.tile.sendCommandList(commands);
        // Only 1246 was sent, so only its response returns to -1. The response for 19 keeps its
        // old value, and the text command is written without touching either of the two.
        QCOMPARE(f.record().serialConfigResponse, -1);
        QCOMPARE(f.record().saveConfigResponse, 1);
        QCOMPARE(f.device.writes.size(), 2);
    }

    // A SAVECONFIG at the end of a list is held until the receiver has
    // answered every command before it (however it answered), and only then
    // asks the connection for the log housekeeping; without the answers it is
    // not sent within the bound and counts as rejected.
    void saveConfigWaitsForTheAnswersBeforeIt_data()
    {
        QTest::addColumn<int>("commands");   // INTERFACEMODE commands before SAVECONFIG
        QTest::addColumn<QList<quint32>>("answers");
        QTest::addColumn<bool>("starts");
        QTest::newRow("answered") << 1 << QList<quint32>{1} << true;
        QTest::newRow("refused") << 1 << QList<quint32>{4} << false;   // a half-applied change is not saved
        QTest::newRow("both answered") << 2 << QList<quint32>{1, 1} << true;
        // The number of answers counts, not just the arrival of one: with two commands out, a
        // single acceptance leaves the save waiting until the time runs out.
        QTest::newRow("one of two answered") << 2 << QList<quint32>{1} << false;
        QTest::newRow("no answer") << 1 << QList<quint32>{} << false;
        QTest::newRow("nothing before it") << 0 << QList<quint32>{} << true;
    }

    // SAVECONFIG leaves only after every command before it was accepted.
    void saveConfigWaitsForTheAnswersBeforeIt()
    {
        QFETCH(int, commands);
        QFETCH(QList<quint32>, answers);
        QFETCH(bool, starts);
        // Waiting times shrink to a tenth, so the rows that get no full set of answers reach their
        // time limit within the default timeout of QTRY_COMPARE.
        CTimeScale::setFactor(0.1);
        TileFixture f;
        // The spy has to exist before the list is sent, because with no commands in front the
        // signal may follow soon after.
        QSignalSpy housekeeping(&f.config, &CConfig::unlogCurrentViewLogs);
        QStringList list;
        const QByteArray interfaceMode = binary(3, QByteArray(16, '\0'));
        for (int i = 0; i < commands; ++i)
            list << QString::fromLatin1(interfaceMode.constData(), interfaceMode.size());
        list << buildSaveConfigCommand();
        f.device.writes.clear();
        f.tile.sendCommandList(list);
        // The list holds one more entry than this: the commands are written at once and the save
        // is held back.
        QCOMPARE(f.device.writes.size(), commands);
        QCOMPARE(f.record().saveConfigResponse, -1);
        for (quint32 code : answers) {
            // Checked before each answer, so in the row with two commands the save must still be
            // waiting after the first one.
            QCoreApplication::processEvents();
            QCOMPARE(housekeeping.size(), 0);
            f.route(response(3, code));
        }
        if (starts) {
            QTRY_COMPARE(housekeeping.size(), 1);
            QVERIFY(f.tile.saveConfigSequence()->isRunning());
            // Nothing else goes out while the save is on its way.
            f.tile.sendCommandList(list);
            QCOMPARE(f.device.writes.size(), commands);
        } else {
            // This outcome is set only when the wait ends, so the check polls for it. Housekeeping
            // must not have begun by then, and no save may be left pending.
            QTRY_COMPARE(f.record().verdictOf(19), SubmissionOutcome::NotSent);
            QCOMPARE(housekeeping.size(), 0);
            QVERIFY(!f.tile.isSaveConfigPending());
        }
        // This holds for the rows that start as well: there the sequence has asked for the log
        // housekeeping, but the save command itself has not been written yet.
        for (const QByteArray& write : qAsConst(f.device.writes))
            QVERIFY(qFromLittleEndian<quint16>(write.constData() + 4) != 19);
    }

    void sizeViewsShowTheRecord()
    {
        CHedraConfigLargeTileWidget large;
        CHedraConfigMediumTileWidget medium;
        CHedraConfigTileData rover;
        rover.systemType = 2;
        rover.port = 2;
        rover.correctionsType = 35;
        rover.tileColor = CTheme::tileBackground();
        large.updateView(rover);
        medium.updateView(rover);
        QCOMPARE(large.label("systemValue")->text(), QString("ROVER"));
        QCOMPARE(large.label("portValue")->text(), QString("COM2"));
        QCOMPARE(large.label("typeValue")->text(), QString("ORVANEX"));
        QCOMPARE(medium.label("systemValue")->text(), QString("ROVER"));
        QCOMPARE(medium.label("portValue")->text(), QString("COM2"));
        QVERIFY(large.configuredPart()->isVisibleTo(&large));

        // A type of -1 must leave the view alone. The record brings a red colour, yet the style
        // sheet and the text ROVER from the previous update stay, so a view does not flicker
        // through a state nobody has determined.
        CHedraConfigTileData undetermined;
        undetermined.systemType = -1;
        undetermined.tileColor = kRed;
        const QString style = large.styleSheet();
        large.updateView(undetermined);
        QCOMPARE(large.styleSheet(), style);
        QCOMPARE(large.label("systemValue")->text(), QString("ROVER"));

        CHedraConfigTileData dualAntenna;
        dualAntenna.systemType = 3;
        dualAntenna.dualAntennaSupported = true;
        dualAntenna.dualAntennaSwitch = 1;
        dualAntenna.dualAntennaObsRate = 10;
        dualAntenna.dualAntennaPosRate = 5;
        dualAntenna.tileColor = CTheme::tileBackground();
        // A new view is used so that the texts can't be left over from the rover above. For a
        // dual-antenna receiver the port and type labels show the heading and position rates
        // instead.
        CHedraConfigLargeTileWidget dualAntennaView;
        dualAntennaView.updateView(dualAntenna);
        QCOMPARE(dualAntennaView.label("portValue")->text(), QString("10 Hz"));
        QCOMPARE(dualAntennaView.label("typeValue")->text(), QString("5 Hz"));

        CHedraConfigTileData dualCard;
        dualCard.systemType = 0;
        dualCard.dualCardSystem = true;
        dualCard.tileColor = kRed;
        // The same view showed a configured rover before, so this also checks the change to the
        // part for a receiver that is not configured.
        large.updateView(dualCard);
        QVERIFY(large.notConfiguredPart()->isVisibleTo(&large));
        QCOMPARE(large.label("systemLabel")->styleSheet(),
                 QString("color:%1;").arg(CTheme::labelBackgroundRed().name()));
    }

    // A size taken after the receiver's reports (the tile placed after a
    // reconnect, the full view closed) colours its footer by them at once:
    // the settings come again only when they change.
    void sizeTakenAfterTheReportsColoursTheFooter_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("not yet placed, then medium") << int(eNoTileSize) << int(eMediumTile);
        QTest::newRow("full view, then small") << int(eFullViewTile) << int(eSmallTile);
    }
    void sizeTakenAfterTheReportsColoursTheFooter()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        TileFixture f;
        // The row that starts without a size skips this, so its tile takes its first size only
        // after the reports have come in.
        if (before != eNoTileSize) {
            // Before any report a size keeps the tile's first look.
            f.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
            f.tile.changeSize(GRIDSquaredTileSize(before), QSize(1000, 700), connectionContext());
            f.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
            QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), kYellow);
            // Returns to the starting size so that the reports arrive while the full view is open,
            // not the medium tile.
            f.tile.changeSize(GRIDSquaredTileSize(before), QSize(1000, 700), connectionContext());
        }
        f.routeMaster(true);
        QCOMPARE(f.data().tileColor, CTheme::tileBackground());
        const QSize pixels = after == eSmallTile ? QSize(155, 155) : QSize(315, 315);
        // No message follows this call, so the footer colour and the MASTER text can only come
        // from what the tile already holds.
        f.tile.changeSize(GRIDSquaredTileSize(after), pixels, connectionContext());
        QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), QColor(164, 180, 185));
        QCOMPARE(f.tile.footer()->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        auto* view = qobject_cast<CHedraConfigSizeViewBase*>(f.tile.factory()->view(GRIDSquaredTileSize(after)));
        QVERIFY(view);
        QCOMPARE(view->label("systemValue")->text(), QString("MASTER"));
    }

    // The footer has its own shades and does not copy the colour in the record. A rover still
    // without corrections is kRed there, (228, 28, 69), while its footer is the paler (230, 134,
    // 163) with white text. Changing one palette therefore does not change the other.
    void footerFollowsTheStateColour()
    {
        TileFixture f;
        f.tile.changeSize(eMediumTile, QSize(315, 315), connectionContext());
        f.route(bestPos(16));
        QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), QColor(229, 213, 148));
        f.tile.agent()->setRoverCapable(true);
        f.route(interfaceMode(kCom2, kRtca, 0));
        QCOMPARE(f.tile.footer()->palette().color(QPalette::Window), QColor(230, 134, 163));
        QCOMPARE(f.tile.footer()->textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
};

// The test class is declared in this source file, so its moc output must be included here as well;
// without it the meta-object functions would be missing when linking.
QTEST_MAIN(TestHedraConfig)
#include "tst_hedraconfig.moc"
