/*
 * Drives the INS configuration tile from end to end, with a recording device in place of a
 * receiver. Frames enter through route(), go through the brokerage to the tile, and are checked in
 * the record of the tile's agent, in the size views and in the title. In the other direction, log
 * requests and commands are read back from the bytes the device recorded. init() builds a new
 * connection, device and tile for each test, and every test but answersTheFramework() first
 * applies receiver properties and calls requestLogs(). Results that depend on the event loop are
 * awaited with the QTRY_ macros.
 */
#include <QtTest>

#include "CSaveConfigSequence.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"

#include <QLabel>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CFooter.h"
#include "CFusorConfigInfo.h"
#include "CFusorConfigStatusWidget.h"
#include "CFusorConfigViewAgent.h"
#include "CFusorConfigViews.h"
#include "CFusorConfigWidgetFactory.h"
#include "CFusorConfigWizard.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "FusorTestFixtures.h"
#include "LogRequests.h"
#include "PrivateHome.h"
#include "ScreenDpi.h"
#include "ShippedCatalogue.h"

using namespace FusorFixtures;

namespace {

// One LOG request cut down to the fields the tests compare. The equality operator lets whole lists
// be compared, so the order of the requests counts too.
struct Request
{
    quint16 id;
    int format;   // 1 binary, 2 text
    int trigger;
    bool operator==(const Request& o) const { return id == o.id && format == o.format && trigger == o.trigger; }
};

// Writes the requests as id/format/trigger for a failure message, for example 1428/2/1 for the
// text request made on change.
QString describe(const QList<Request>& requests)
{
    QStringList parts;
    for (const Request& r : requests)
        parts << QStringLiteral("%1/%2/%3").arg(r.id).arg(r.format).arg(r.trigger);
    return parts.join(' ');
}

// The LOG requests written to the device: binary LOGs by id and trigger,
// text LOGs by the log name they carry.
QList<Request> logRequests(const QList<QByteArray>& writes)
{
    QList<Request> requests;
    for (const QByteArray& w : writes) {
        // A binary frame starts with the sync bytes AA 44 12 and has its own message id at offset
        // 4, where 1 means LOG. The requested id is at offset 32 and the trigger at 36, all little
        // endian.
        if (w.startsWith("\xAA\x44\x12") && qFromLittleEndian<quint16>(w.constData() + 4) == 1) {
            requests << Request{qFromLittleEndian<quint16>(w.constData() + 32), 1,
                                int(qFromLittleEndian<quint32>(w.constData() + 36))};
        } else if (w.contains("CONNECTIMUA")) {
            // Text requests are not parsed field by field: CONNECTIMUA stands for id 1428. Without
            // ONCHANGED the trigger becomes -1, which matches no expected request and so fails the
            // comparison.
            requests << Request{1428, 2, w.contains("ONCHANGED") ? 1 : -1};
        }
    }
    return requests;
}

// Lists the released logs as pairs of id and format, in the order written. For a binary UNLOG, id
// 36, the format is the raw byte at offset 34; a text one gets the fixed value 2, by which the
// caller tells them apart.
QList<QPair<quint16, int>> unlogs(const QList<QByteArray>& writes)
{
    QList<QPair<quint16, int>> released;
    for (const QByteArray& w : writes) {
        if (w.startsWith("\xAA\x44\x12") && qFromLittleEndian<quint16>(w.constData() + 4) == 36)
            released << qMakePair(qFromLittleEndian<quint16>(w.constData() + 32), int(quint8(w.at(34))));
        else if (w.contains("UNLOG") && w.contains("CONNECTIMUA"))
            released << qMakePair(quint16(1428), 2);
    }
    return released;
}

// A binary command as it travels in command lists: every byte, NULs included.
QString latin1(const QByteArray& bytes)
{
    // Latin-1 maps each byte to the character of the same value, so the frame can be restored
    // without loss; decoding as UTF-8 would spoil bytes such as 0xAA. The explicit size keeps what
    // follows a NUL.
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

} // namespace

// The INS configuration tile, its agent and its size views.
class TestFusorConfigTile : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The home directory is redirected before the catalogue is loaded,
    // and a failed check here makes Qt skip the tests, since without decoders they would only fail
    // one by one.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void init()
    {
        m_connection.reset(new CConfig(QStringLiteral("COM1"), 0));
        m_device.reset(new CRecordingDevice);
        // Device and port name are in place before the tile gets the connection, so whatever it
        // sends from then on is recorded.
        m_connection->brokerage()->setDevice(m_device.get());
        m_connection->brokerage()->setPortName(QStringLiteral("COM1"));
        m_connection->readCurrentPort(QStringLiteral("COM1"));
        // The tile is made by its registered name, as the application's own tiles are looked up.
        // An unknown name or another class gives null, which the next check reports before the
        // pointer is used.
        m_tile.reset(qobject_cast<CFusorConfigStatusWidget*>(createRegisteredWidget("CFusorConfigStatusWidget")));
        QVERIFY2(m_tile, "the tile registers as CFusorConfigStatusWidget");
        m_tile->setWidgetId(QStringLiteral("CFusorConfigStatusWidget"));
        m_tile->setConfiguration(m_connection.get());
    }

    // Qt calls this after a failed test too. The tile was given a plain pointer to the connection,
    // and the brokerage one to the device, so each user is destroyed before what it points to.
    void cleanup()
    {
        m_tile.reset();
        m_connection.reset();
        m_device.reset();
    }

    void answersTheFramework()
    {
        QCOMPARE(m_tile->titleText(), QString("Fusor Configuration"));
        QCOMPARE(m_tile->tileName(), QString("Fusor Tile"));
        QCOMPARE(m_tile->widgetCategory(), 1);
        QCOMPARE(m_tile->supportedSizes(), QList<GRIDSquaredTileSize>{eFullViewTile});
        QCOMPARE(m_tile->footer()->textLabel()->text(), QString("Fusor"));
        QVERIFY2(!m_tile->titleIcon().isNull(), "the title icon is compiled in");
        // The full view sets a minimum of 1800 x 680. Leaving it must lift that limit again, or
        // the tile could not shrink to 300 x 200.
        m_tile->changeSize(eFullViewTile, QSize(1900, 700), connectionContext());
        QCOMPARE(m_tile->minimumSize(), QSize(1800, 680));
        m_tile->changeSize(eMediumTile, QSize(300, 200), connectionContext());
        QCOMPARE(m_tile->minimumSize(), QSize(0, 0));
    }

    // family and triggers run in parallel and must stay equal in length: for generation 7, 1920 is
    // expected with trigger 1 and 1921 with trigger 4.
    void requestsTheLogsOfTheGeneration_data()
    {
        QTest::addColumn<bool>("generation7");
        QTest::addColumn<QList<quint16>>("family");
        QTest::addColumn<QList<int>>("triggers");
        QTest::newRow("generation 7") << true << QList<quint16>{1920, 1921} << QList<int>{1, 4};
        QTest::newRow("generation 6") << false << QList<quint16>{567, 383, 1205, 676, 1071, 642}
                                      << QList<int>{4, 4, 4, 1, 4, 4};
    }
    void requestsTheLogsOfTheGeneration()
    {
        QFETCH(bool, generation7);
        QFETCH(QList<quint16>, family);
        QFETCH(QList<int>, triggers);
        const CReceiverProperties model(generation7 ? generation7Model() : generation6Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        QList<Request> expected;
        for (int i = 0; i < family.size(); ++i)
            expected << Request{family.at(i), 1, triggers.at(i)};
        // These requests follow for both generations. 1428 is asked for twice, once in binary with
        // trigger 4 and once as text with trigger 1.
        expected << Request{1046, 1, 4} << Request{1465, 1, 2} << Request{128, 1, 1} << Request{1428, 1, 4}
                 << Request{1428, 2, 1} << Request{1214, 1, 4} << Request{1427, 1, 4} << Request{1383, 1, 1}
                 << Request{1944, 1, 1} << Request{863, 1, 1} << Request{19, 1, 1};
        const QList<Request> written = logRequests(m_device->writes);
        // The lists are compared in order, so a missing, extra or moved request fails, and the
        // message shows what was really written.
        QVERIFY2(written == expected, qPrintable(describe(written)));
        // INSPVAX once a second.
        for (const QByteArray& w : m_device->writes) {
            if (w.startsWith("\xAA\x44\x12") && qFromLittleEndian<quint16>(w.constData() + 32) == 1465) {
                double period = 0;
                // The period is a double of 8 bytes at offset 40. It is copied out because that
                // address need not be aligned for a double.
                memcpy(&period, w.constData() + 40, 8);
                QCOMPARE(period, 1.0);
            }
        }

        // The requests are dropped from the recording so that only what cancelLogs() writes is
        // examined below.
        m_device->writes.clear();
        m_tile->cancelLogs();
        QList<quint16> releasedIds;
        int textReleases = 0;
        for (const auto& r : unlogs(m_device->writes)) {
            if (r.second == 2)
                ++textReleases;
            else if (!releasedIds.contains(r.first))
                releasedIds << r.first;
        }
        // Releases do not simply repeat the order of the requests: generation 7 lets go of 1921
        // before 1920, while generation 6 keeps its order. The shared ids follow as they were
        // requested, with 1428 listed once.
        QList<quint16> expectedIds =
            generation7 ? QList<quint16>{1921, 1920} : QList<quint16>{567, 383, 1205, 676, 1071, 642};
        expectedIds << 1046 << 1465 << 128 << 1428 << 1214 << 1427 << 1383 << 1944 << 863 << 19;
        QCOMPARE(releasedIds, expectedIds);
        QCOMPARE(textReleases, 1);
    }

    // Follows the flag through three reports: type 31 on port 2 alone leaves it false, a
    // translation for antenna 1 turns it true, and type 0 turns it false again.
    void configuredNeedsAnImuAndAnAntenna1LeverArm()
    {
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        CFusorConfigInfo* info = m_tile->agent()->info();
        route(connectImu(2, 31), 1428);
        QCOMPARE(info->wizardData().configured, false);
        route(translation(1, 0.5f, 0.25f, 1.0f, 0.01f, 0.01f, 0.02f), 1920);
        QCOMPARE(info->wizardData().configured, true);
        QCOMPARE(info->wizardData().insTranslations.size(), 1);
        QCOMPARE(info->wizardData().imuPort, 2);
        QCOMPARE(info->tileData().imuType, 31);
        // No IMU any more: not configured, whatever lever arm was echoed.
        route(connectImu(2, 0), 1428);
        QCOMPARE(info->wizardData().imuConnected, false);
        QCOMPARE(info->wizardData().configured, false);
    }

    void generation6LeverArmCountsAndHwTableGivesTheBuiltInType()
    {
        const CReceiverProperties model(generation6Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        CFusorConfigInfo* info = m_tile->agent()->info();
        route(connectImu(1, 13), 1428);
        // Generation 6 reports this lever arm in message 383 where generation 7 uses 1920, and it
        // has to count towards the flag just the same.
        route(leverArm(383, -0.256, 0.1, 0.2, 0.0125, 0.01, 0.01), 383);
        QCOMPARE(info->wizardData().configured, true);
        QCOMPARE(info->wizardData().antenna1LeverArm.x, -0.256);
        // The field holds a code, not the generation's number: 1 for this model, and -1 in a
        // record that knows no receiver yet.
        QCOMPARE(info->wizardData().receiverGeneration, 1);
    }

    void responsesAreFiledUnderTheKeysTheReviewAwaits()
    {
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        CFusorConfigInfo* info = m_tile->agent()->info();
        QSignalSpy updates(m_tile->agent(), &CFusorConfigViewAgent::updateData);

        // An answer to 1921 must land under key 3, the one preset in the record, and raise a
        // single update.
        route(response(1921, 1), 1921);
        QCOMPARE(info->wizardData().commandResponses.value(3), 1);
        QVERIFY(!info->wizardData().commandResponses.contains(1921));
        QCOMPARE(updates.count(), 1);

        // Sending SETINSROTATION clears key 3, SAVECONFIG its own field, and
        // nothing adds a key 1921 or 19.
        route(response(19, 1), 19);
        QCOMPARE(info->wizardData().saveConfigResponse, 1);
        // Sending puts the fields back to -1, so the earlier answer 1 cannot be taken for an
        // answer to the new commands.
        m_tile->sendCommandList({latin1(FrameBuilder::binary(1921, QByteArray(32, '\0'))),
                                 latin1(FrameBuilder::binary(19)),
                                 latin1(FrameBuilder::binary(1214, QByteArray(4, '\0')))});
        QCOMPARE(info->wizardData().commandResponses.value(3), -1);
        QCOMPARE(info->wizardData().saveConfigResponse, -1);
        QVERIFY(!info->wizardData().commandResponses.contains(1921));
        QVERIFY(!info->wizardData().commandResponses.contains(19));
        // This answer belongs to the last command of the list yet is stored at once: filing goes
        // by id, not by place in the list.
        route(response(1214, 1), 1214);
        QCOMPARE(info->wizardData().commandResponses.value(1214), 1);
        // A list submitted while one is still answered waits for it.
        m_tile->sendCommandList({latin1(FrameBuilder::binary(1214, QByteArray(4, '\0')))});
        // Still 1 and not -1: a response is cleared when its list starts, not when the list is put
        // in the queue.
        QCOMPARE(info->wizardData().commandResponses.value(1214), 1);
        // Once every command of the running list is answered, the waiting list goes out.
        route(response(1921, 6), 1921);
        route(response(19, 1), 19);
        // The next list starts through the event loop. The return to -1 is the sign that it did.
        QTRY_COMPARE(info->wizardData().commandResponses.value(1214), -1);
        // The commands went out as written.
        QCOMPARE(m_device->writes.last(), FrameBuilder::binary(1214, QByteArray(4, '\0')));
        route(response(1214, 1), 1214);
        // The submission has to end before the next part; otherwise the text command below would
        // wait in the queue and 1428 would not be cleared at once.
        QTRY_VERIFY(!m_tile->submission()->isRunning());

        // A text CONNECTIMU clears 1428; its text answers fill it.
        route(response(1428, 1), 1428);
        m_tile->sendCommandList({QStringLiteral("CONNECTIMU COM2 IMU_X")});
        QCOMPARE(info->wizardData().commandResponses.value(1428), -1);
        // A text answer carries a word instead of a code. OK is stored as 1 and ERROR as 7, so
        // later readers need not know in which format the answer came.
        m_tile->agent()->notifyAsciiMessage("#CONNECTIMUR,COM1,0;OK*1234", QStringLiteral("CONNECTIMUR"));
        QCOMPARE(info->wizardData().commandResponses.value(1428), 1);
        m_tile->agent()->notifyAsciiMessage("#CONNECTIMUR,COM1,0;ERROR*1234", QStringLiteral("CONNECTIMUR"));
        QCOMPARE(info->wizardData().commandResponses.value(1428), 7);
        m_tile->agent()->notifyAsciiMessage("#CONNECTIMUA,COM1,0;COM2,MY_IMU*abcd", QStringLiteral("CONNECTIMUA"));
        QCOMPARE(info->wizardData().otherImuText, QString("MY_IMU"));
        // This line ends after the port and names no IMU, so the name stored from the line before
        // must stay.
        m_tile->agent()->notifyAsciiMessage("#CONNECTIMUA,COM1,0;COM2*abcd", QStringLiteral("CONNECTIMUA"));
        QCOMPARE(info->wizardData().otherImuText, QString("MY_IMU"));
    }

    // Generation 7 sends SETINSTRANSLATION once per translation: each send is
    // awaited, and a refusal of any keeps the configuration from being saved.
    void everySendOfOneIdIsAwaitedBeforeTheVerdict()
    {
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        CFusorConfigInfo* info = m_tile->agent()->info();
        // This variable hides the fixture function translation() for the rest of the method.
        const QString translation = latin1(FrameBuilder::binary(1920, QByteArray(40, '\0')));
        m_device->writes.clear();
        m_tile->sendCommandList({translation, translation, latin1(FrameBuilder::binary(19))});
        // Two of the three commands are written: the SAVECONFIG is held back until both
        // translations have been answered.
        QCOMPARE(m_device->writes.size(), 2);
        route(response(1920, 1), 1920);
        // Running the event loop gives a verdict reached too early the chance to show up before
        // the next check.
        QCoreApplication::processEvents();
        QCOMPARE(info->wizardData().commandResponses.value(1920), -1);   // no success on one answer
        // The second send is refused with code 11. That code becomes the response for the id,
        // although the first send succeeded.
        route(response(1920, 11), 1920);
        QCOMPARE(info->wizardData().commandResponses.value(1920), 11);
        // The verdict on 19 tells a command that was held back from one that was sent and got no
        // answer.
        QTRY_COMPARE(info->wizardData().verdictOf(19), SubmissionOutcome::NotSent);
        QVERIFY(CSubmissionOutcomeList().addSubmission(*m_tile->submission()).lines().contains(
            QStringLiteral("SETINSTRANSLATION: refused by the receiver (response code 11)")));
        // qAsConst() keeps the loop from detaching the shared list. The id at offset 4 of each
        // written frame shows that 19 is not among them.
        for (const QByteArray& write : qAsConst(m_device->writes))
            QVERIFY2(qFromLittleEndian<quint16>(write.constData() + 4) != 19, "SAVECONFIG sent after a refusal");
    }

    void rxConfigRunsOnlyTheInnerHandlers()
    {
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        CFusorConfigInfo* info = m_tile->agent()->info();
        QSignalSpy updates(m_tile->agent(), &CFusorConfigViewAgent::updateData);

        // SETINSTRANSLATION inside RXCONFIG has no handler: nothing stored, no update.
        route(rxConfig(translation(1, 1, 2, 3, 0.1f, 0.1f, 0.1f)), 128);
        QCOMPARE(updates.count(), 0);
        QVERIFY(info->wizardData().insTranslations.isEmpty());
        QCOMPARE(info->wizardData().translationAnt1Received, false);

        // A truncated RXCONFIG never reaches the agent.
        QByteArray inner = connectImu(3, 16);
        // The outer frame is built around the first 20 bytes of the inner one, so the embedded
        // message is what breaks off, and imuType keeps its default 0.
        QByteArray cut = FrameBuilder::binary(128, inner.left(20));
        route(cut, 128);
        QCOMPARE(updates.count(), 0);
        QCOMPARE(info->wizardData().imuType, 0);

        // CONNECTIMU inside RXCONFIG is read.
        route(rxConfig(connectImu(3, 16)), 128);
        // At least one update is asked for, because one wrapped message may raise more than one.
        QVERIFY(updates.count() >= 1);
        QCOMPARE(info->wizardData().imuType, 16);
        QCOMPARE(info->wizardData().imuPort, 3);
    }

    void sizeViewsAndFooterFollowTheState()
    {
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        m_tile->changeSize(GRIDSquaredTileSize(1), QSize(300, 200), connectionContext());
        auto* medium = qobject_cast<CDetailedMediumSizeFusorConfigStatusWidget*>(m_tile->factory()->view(1));
        QVERIFY(medium);
        // Both reports are needed first: only a configured tile colours itself by the INS status.
        // Then 3 gives the normal background, 0 gives (228, 28, 69) and 1 gives (255, 102, 0).
        route(connectImu(2, 31), 1428);
        route(translation(1, 0.1f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f), 1920);
        route(insPvax(3), 1465);
        QTRY_COMPARE(medium->currentColor(), CTheme::tileBackground());
        // The status name, whole: the tile has room for it.
        QLabel* status = medium->findChild<QLabel*>("insStatusValue");
        QCOMPARE(status->text(), QStringLiteral("INS_SOLUTION_GOOD"));
        route(insPvax(0), 1465);
        QTRY_COMPARE(medium->currentColor(), QColor(228, 28, 69));
        route(insPvax(1), 1465);
        QTRY_COMPARE(medium->currentColor(), QColor(255, 102, 0));
    }

    // Once the receiver reports a configuration the size views show more and
    // longer texts; the tile keeps the height of its grid cells, like its
    // neighbours, and the texts still show their letters whole.
    void configuredTileKeepsItsGridHeight_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("side");
        // The sides fit cells of 75 px with gaps of 5 px: 2 x 75 + 5 = 155, and 4 x 75 + 3 x 5 =
        // 315.
        QTest::newRow("one cell") << 0 << 75;
        QTest::newRow("2 x 2") << 1 << 155;
        QTest::newRow("4 x 4") << 2 << 315;
    }
    void configuredTileKeepsItsGridHeight()
    {
        QFETCH(int, size);
        QFETCH(int, side);
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        const QSize cell(side, side);
        m_tile->changeSize(GRIDSquaredTileSize(size), cell, connectionContext());
        // The tile must really be shown: isVisible() stays false for the children of a hidden
        // widget, so the panel check below would time out and the label loop would skip
        // everything.
        m_tile->show();
        QCoreApplication::processEvents();
        QCOMPARE(m_tile->size(), cell);
        route(connectImu(2, 31), 1428);
        route(translation(1, 0.256f, -1.5f, 1.0f, 0.01f, 0.01f, 0.02f), 1920);
        // A translation for a second antenna gives the panel more to lay out than the flag itself
        // needs.
        route(translation(2, 1.256f, -1.5f, 1.0f, 0.01f, 0.01f, 0.02f), 1920);
        route(insPvax(3), 1465);
        QTRY_VERIFY(m_tile->agent()->info()->wizardData().configured);
        auto* view = qobject_cast<CFusorConfigSizeView*>(m_tile->factory()->view(size));
        QVERIFY(view);
        QTRY_VERIFY(view->configuredPanel()->isVisible());
        // Asks for the cell's size once more after the panel has filled. If the new texts had
        // raised the minimum size, the tile could end up larger and the size check below would
        // fail.
        m_tile->resize(cell);
        QCoreApplication::processEvents();
        QVERIFY2(m_tile->minimumSizeHint().height() <= side,
                 qPrintable(QString("the configured tile asks for %1 px of %2").arg(m_tile->minimumSizeHint().height()).arg(side)));
        QCOMPARE(m_tile->size(), cell);
        // When this variable names a folder, a picture of each size is saved there. The result of
        // save() is not checked, so a folder that cannot be written does not fail the test.
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            m_tile->grab().save(shots + QString("/ins_config_tile_%1.png").arg(size));
        for (QLabel* label : view->configuredPanel()->findChildren<QLabel*>()) {
            // A hidden or empty label has no letters to cut, and its height says nothing.
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QFontMetrics metrics(label->font());
            // Ascent plus descent is the height the letters need, and 2 px less is tolerated: with
            // 9 + 3 = 12, a label of 10 px passes and one of 9 px fails.
            QVERIFY2(label->height() >= metrics.ascent() + metrics.descent() - 2,
                     qPrintable(QString("%1 is %2 px high for a %3 px text")
                                    .arg(label->objectName())
                                    .arg(label->height())
                                    .arg(metrics.ascent() + metrics.descent())));
            // Lever-arm lines are not elided: they must fit whole.
            if (label->objectName().contains("Offset"))
                QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()),
                         qPrintable(QString("%1 \"%2\" is cut: %3 of %4 px").arg(label->objectName(), label->text()).arg(label->width()).arg(metrics.horizontalAdvance(label->text()))));
        }
    }

    void fullViewTitleFollowsTheState()
    {
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        m_tile->changeSize(eFullViewTile, QSize(1900, 700), connectionContext());
        // The spies start after the change of size, so they count what the reports cause and not
        // what opening the view sent.
        QSignalSpy status(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateStatus);
        QSignalSpy background(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateBackgroundColor);
        QSignalSpy titleText(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateTitleTextColor);
        route(insPvax(3), 1465);
        QTRY_COMPARE(status.count(), 1);
        // The report carries a good solution, status 3, but without an IMU and a lever arm the
        // missing configuration takes precedence in the title.
        QCOMPARE(status.last().at(0).toString(), QString("Not Configured"));
        QCOMPARE(background.last().at(0).value<QColor>(), QColor(241, 195, 50));
        QCOMPARE(titleText.last().at(0).value<QColor>(), QColor(Qt::black));
        route(connectImu(2, 31), 1428);
        route(translation(1, 0.1f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f), 1920);
        // No new INSPVAX has come in: the status received before the configuration was kept and is
        // shown as soon as the tile counts as configured.
        QTRY_COMPARE(status.last().at(0).toString(), QString("INS_SOLUTION_GOOD"));
        QCOMPARE(background.last().at(0).value<QColor>(), CTheme::tileBackground());
        QCOMPARE(titleText.last().at(0).value<QColor>(), QColor(Qt::white));
        // The wizard holds the record.
        auto* wizard = qobject_cast<CFusorConfigWizard*>(m_tile->factory()->view(eFullViewTile));
        QVERIFY(wizard->isConfigured());
    }

    // The full view opened after the receiver reported (the tile 2 x 2
    // meanwhile, or not yet placed: a tile made anew on a reconnect) titles
    // its state at once, and again after it changed while the full view was
    // closed: INSPVAX may pause, the rest comes on a change.
    void fullViewOpenedAfterTheReportsTitlesThem_data()
    {
        QTest::addColumn<bool>("placed");
        QTest::newRow("2 x 2 meanwhile") << true;
        QTest::newRow("not yet placed") << false;
    }
    void fullViewOpenedAfterTheReportsTitlesThem()
    {
        QFETCH(bool, placed);
        const CReceiverProperties model(generation7Model());
        m_tile->applyReceiverProperties(&model);
        m_tile->requestLogs();
        if (placed) {
            // Before any report the full view keeps its first look.
            m_tile->changeSize(eFullViewTile, QSize(1900, 700), connectionContext());
            QCOMPARE(m_tile->titleStatus(), QString());
            m_tile->changeSize(eSmallTile, QSize(155, 155), connectionContext());
        }
        route(connectImu(2, 31), 1428);
        route(translation(1, 0.1f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f), 1920);
        route(insPvax(3), 1465);
        QTRY_VERIFY(m_tile->agent()->info()->wizardData().configured);
        // Lets pending updates reach the views before the spy below exists, so that its count
        // covers only the opening of the full view.
        QCoreApplication::processEvents();
        // The factory hands out this view even when the tile was never given a size, so the second
        // row can use it too.
        auto* medium = qobject_cast<CDetailedMediumSizeFusorConfigStatusWidget*>(m_tile->factory()->view(1));
        QVERIFY(medium);
        if (placed)
            QTRY_COMPARE(medium->currentColor(), CTheme::tileBackground());

        QSignalSpy status(CWidgetNotices::of(m_tile.get()), &CWidgetNotices::updateStatus);
        m_tile->changeSize(eFullViewTile, QSize(1900, 700), connectionContext());
        // Plain comparisons, not QTRY_ ones: the title has to be complete when changeSize()
        // returns, without waiting for the event loop or another report.
        QCOMPARE(m_tile->titleStatus(), QString("INS_SOLUTION_GOOD"));
        QCOMPARE(m_tile->titleBackgroundColor(), CTheme::tileBackground());
        QCOMPARE(m_tile->titleTextColor(), QColor(Qt::white));
        QCOMPARE(m_tile->titleStatusTextColor(), QColor(Qt::white));
        // Opening the view must announce the status once, neither leaving it out nor repeating it.
        QCOMPARE(status.count(), 1);

        m_tile->changeSize(eSmallTile, QSize(155, 155), connectionContext());
        route(insPvax(0), 1465);
        // The small view's colour shows that the new status has arrived, so the full view is
        // reopened only after the state has changed.
        QTRY_COMPARE(medium->currentColor(), QColor(228, 28, 69));
        m_tile->changeSize(eFullViewTile, QSize(1900, 700), connectionContext());
        QCOMPARE(m_tile->titleStatus(), QString("INS_INACTIVE"));
        QCOMPARE(m_tile->titleBackgroundColor(), QColor(228, 28, 69));
        QCOMPARE(m_tile->titleTextColor(), QColor(Qt::white));
    }

private:
    // Hands a frame to the brokerage as if the receiver had sent it. The id is given beside the
    // frame and not read from it here, so callers pass that of the outer message: 128 for a
    // CONNECTIMU wrapped in RXCONFIG.
    void route(const QByteArray& frame, quint16 id)
    {
        m_connection->brokerage()->routeToBroker(frame, id, eBinaryMessage);
    }

    // Lives as long as the test object, so the redirected home stays valid for every test; Qt
    // removes the folder when the object is destroyed.
    QTemporaryDir m_home;
    // Loaded once in initTestCase() and kept for all tests, unlike the three objects below, which
    // are replaced for each one.
    CMessageDatabase m_catalogue;
    std::unique_ptr<CConfig> m_connection;
    std::unique_ptr<CRecordingDevice> m_device;
    std::unique_ptr<CFusorConfigStatusWidget> m_tile;
};

// Widgets need a QApplication, which this macro creates when the widgets module is in use; the
// variant without a GUI would not do here.
QTEST_MAIN(TestFusorConfigTile)
#include "tst_fusorconfigtile.moc"
