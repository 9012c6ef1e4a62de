#include <QtTest>
#include <QThread>
#include <QTimer>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CPingPong.h"
#include "CInterfaceModeFullViewPage.h"
#include "CInterfaceModeModel.h"
#include "CInterfacemodeTableView.h"
#include "CPortConfigFullViewWidget.h"
#include "CPortConfigWidget.h"
#include "CPortConfigWidgetFactory.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigTableView.h"
#include "CSerialDeviceSettings.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTimeScale.h"
#include "HeardEverything.h"
#include "IAbstractDevice.h"
#include "LogRequests.h"
#include "PortTestFixtures.h"
#include "PortTileFrames.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

using namespace PortTileFrames;

namespace {

// 3000 ms wait -> 600 ms; reconnect pause 1500 ms -> 300 ms; the log
// housekeeping before SAVECONFIG gets 3 s, which a sanitized run on a busy
// machine needs.
constexpr double kTimeScale = 0.2;
constexpr quint32 kOk = 1;

QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

quint32 bodyWord(const QByteArray& frame, int offset)
{
    return qFromLittleEndian<quint32>(frame.constData() + 28 + offset);
}

// A receiver on a pseudo-terminal, connected through COM1 at 9600 with COM2
// beside it: it reports its ports in multi-message sets, answers the port
// commands with OK, and takes a new rate of its own port without answering.
struct PortReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;
    QList<quint16> commands;   // binary commands heard, by id
    quint32 com2Baud = 9600;
    // Commands of these ids are refused with this code.
    QList<quint16> refused;
    // The link drops when a command of this id arrives (0: never).
    quint16 dropsAt = 0;
    // The link drops 5 ms after the OK to a command of this id (0: never).
    quint16 dropsAfterAnswering = 0;
    // Commands of these ids are taken without an answer; the others are
    // answered after this delay.
    QList<quint16> unanswered;
    int answerDelayMs = 0;
    // COM2's INTERFACEMODE responses flag as the receiver holds it.
    quint32 com2Responses = 1;
    static constexpr quint32 kRefusal = 31;

    // Commands heard in order: "b<id>" for a binary command other than LOG,
    // UNLOG and the keep-alive, the text lines as they came.
    QStringList events;
    // The receiver's own-port logs when SAVECONFIG arrived.
    QList<quint16> ownLogsAtSaveConfig;

    PortReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.keepLogList();
        receiver.answer("unlog ", "<OK\r\n[COM1]");
        connect(&receiver, &CTestReceiver::lineReceived, this,
                [this](QByteArray line) { events << QString::fromLatin1(line); });
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            onBinary(id, frame);
        });
    }

    QList<QByteArray> serialConfig() const
    {
        return serialConfigSet({{1, quint32(receiver.baudRate()), 0, 8, 1, 0, 0}, {2, com2Baud, 0, 8, 1, 0, 0}});
    }

    void onBinary(quint16 id, const QByteArray& frame)
    {
        if (id == LogRequest::kLogMessageId && frame.size() >= 34) {
            QByteArray reply = response(1, kOk);
            switch (qFromLittleEndian<quint16>(frame.constData() + 28 + 4)) {
            case 1246:
                for (const QByteArray& log : serialConfig())
                    reply += log;
                break;
            case 1247:
                for (const QByteArray& log : echoSet({{1, 0}, {2, 0}}))
                    reply += log;
                break;
            case 3:
                for (const QByteArray& log : interfaceModeSet({{1, 1, 1, 1}, {2, 1, 1, com2Responses}}))
                    reply += log;
                break;
            default:
                break;
            }
            receiver.send(reply);
            return;
        }
        if (id != CTestReceiver::kUnlogCommandId && id != CPingPong::kPingMessageId)
            events << QStringLiteral("b%1").arg(id);
        if (id == 19)
            ownLogsAtSaveConfig = receiver.listedLogIds("COM1_30");
        if (id == 1246 || id == 19 || id == 1247 || id == 3) {
            commands << id;
            if (id == dropsAt) {
                receiver.dropLink();
                return;
            }
            if (refused.contains(id)) {
                receiver.send(response(id, kRefusal));
                return;
            }
            if (id == 1246 && bodyWord(frame, 0) == 1) {
                // Its own port: the new rate, no answer at the old one.
                receiver.setBaudRate(qint32(bodyWord(frame, 4)));
                return;
            }
            if (id == 3 && bodyWord(frame, 0) == 2)
                com2Responses = bodyWord(frame, 12);
            if (unanswered.contains(id))
                return;
            QByteArray reply = response(id, kOk);
            if (answerDelayMs > 0 && id == 3) {
                QTimer::singleShot(answerDelayMs, this, [this, reply] { receiver.send(reply); });
                return;
            }
            if (id == 1246 && bodyWord(frame, 0) == 2) {
                com2Baud = bodyWord(frame, 4);
                // The changed settings, as the ONCHANGED log reports them.
                for (const QByteArray& log : serialConfig())
                    reply += log;
            }
            receiver.send(reply);
            if (id == dropsAfterAnswering) {
                // The GUI thread busy meanwhile, as a page that paints may
                // be: the answer and the loss then wait for it together.
                QThread::msleep(5);
                receiver.dropLink();
                QThread::msleep(50);
            }
        }
    }
};

} // namespace

// The PORT tile against the scripted receiver on a pseudo-terminal.
class TestPortConfigEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        initWidgetResources();
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
        CTimeScale::setFactor(kTimeScale);
    }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }

    void showsThePortsSubmitsThroughSaveConfigAndReconnectsWithTheNewRate()
    {
        PortReceiver rig;
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        CPortConfigWidget* tile = openTile(connection);
        QVERIFY(tile);
        QCOMPARE(tile->serialRows().at(2).port, QString("COM2"));

        // Another port: SERIALCONFIG, then SAVECONFIG, both answered.
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        QTableView* table = full->serialPage()->tableView();
        comboAt(table, 2, CSerialConfigModel::kBaudRateColumn)->setCurrentText("57600");
        full->saveConfigBox()->setChecked(true);
        QVERIFY(full->submitButton()->isEnabled());
        rig.events.clear();
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(full->messageLabel()->text(), QString("Port Configuration done Successfully"), 10000);
        QCOMPARE(rig.commands, (QList<quint16>{1246, 19}));
        QCOMPARE(rig.com2Baud, 57600u);
        // SAVECONFIG left through the housekeeping, with none of the
        // program's logs left on its port.
        const int sent = rig.events.indexOf("b1246");
        const int housekept = rig.events.indexOf("unlog THISPORT_30 LOGLISTb");
        const int saved = rig.events.indexOf("b19");
        QVERIFY2(sent >= 0 && housekept > sent && saved > housekept, qPrintable(rig.events.join(" | ")));
        QVERIFY2(rig.ownLogsAtSaveConfig.isEmpty(), qPrintable(QString::number(rig.ownLogsAtSaveConfig.size())));
        QVERIFY(!connection.saveConfigRequester());

        // The connected port: the view reconnects with the new rate once the
        // wait for an answer that never comes is over.
        QSignalSpy removed(&connection, &CConfig::removeTiles);
        rig.commands.clear();
        full->saveConfigBox()->setChecked(false);
        comboAt(table, 1, CSerialConfigModel::kBaudRateColumn)->setCurrentText("115200");
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(rig.commands, QList<quint16>{1246});
        QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 3000);
        auto* settings = qobject_cast<CSerialDeviceSettings*>(device->deviceSettings());
        QCOMPARE(settings->baudRate(), 115200);
        statuses.clear();
        QTRY_VERIFY_WITH_TIMEOUT(statusValues(statuses).contains(eConnected), 5000);
        QCOMPARE(rig.receiver.baudRate(), 115200);
        connection.deleteWidgets();
        connection.close();
    }

    // The receiver refuses an untick of COM2's responses: the page names the
    // command, SAVECONFIG never leaves and the box shows ticked again.
    void refusedInterfaceModeIsNamedAndNothingIsSaved()
    {
        PortReceiver rig;
        rig.refused = {3};
        CConfig connection(rig.receiver.portPath(), 0);
        CPortConfigWidget* tile = openTile(connection);
        QVERIFY(tile);
        QuestionScript script;
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        full->setCurrentTabIndex(1);
        QTableView* table = full->interfacePage()->tableView();
        QCheckBox* responses = checkAt(table, 1, CInterfaceModeModel::kResponsesColumn);
        QVERIFY(responses && responses->isChecked());
        responses->click();
        full->saveConfigBox()->setChecked(true);
        QVERIFY(full->submitButton()->isEnabled());
        rig.events.clear();
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!full->messageLabel()->text().isEmpty(), 10000);
        QCOMPARE(full->messageLabel()->text(),
                 QString("Interface Configuration failed\n"
                         "INTERFACEMODE COM2: refused by the receiver (response code 31)\n"
                         "SAVECONFIG: not sent"));
        QVERIFY(receiverHeardEverythingWritten(connection.brokerage(), rig.receiver));
        QVERIFY2(!rig.events.contains("b19"), qPrintable(rig.events.join(" | ")));
        QCOMPARE(rig.commands, QList<quint16>{3});
        QVERIFY2(checkAt(table, 1, CInterfaceModeModel::kResponsesColumn)->isChecked(),
                 "the receiver kept responses on");
        QVERIFY(!full->submitButton()->isEnabled());
        connection.deleteWidgets();
        connection.close();
    }

    // COM2's responses unticked, and ticked again while the INTERFACEMODE is
    // out: once the verdict is in, the box shows what the receiver then
    // reports, the untick it took, with or without its answer.
    void anEditDuringTheSubmissionGivesWayToTheReceiversReport_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("accepted late") << true;
        QTest::newRow("taken without an answer") << false;
    }
    void anEditDuringTheSubmissionGivesWayToTheReceiversReport()
    {
        QFETCH(bool, answered);
        PortReceiver rig;
        rig.answerDelayMs = 300;
        if (!answered)
            rig.unanswered = {3};
        CConfig connection(rig.receiver.portPath(), 0);
        CPortConfigWidget* tile = openTile(connection);
        QVERIFY(tile);
        QuestionScript script;
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        full->setCurrentTabIndex(1);
        QTableView* table = full->interfacePage()->tableView();
        QCheckBox* responses = checkAt(table, 1, CInterfaceModeModel::kResponsesColumn);
        QVERIFY(responses && responses->isChecked());
        responses->click();
        full->saveConfigBox()->setChecked(false);
        QVERIFY(full->submitButton()->isEnabled());
        bool editedWhileRunning = false;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            if (id != 3 || editedWhileRunning)
                return;
            editedWhileRunning = full->submissionTracker()->isRunning();
            checkAt(table, 1, CInterfaceModeModel::kResponsesColumn)->click();
        });
        QSignalSpy verdicts(full->submissionTracker(), &CSubmissionTracker::finished);
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, 10000);
        QVERIFY(editedWhileRunning);
        QCOMPARE(rig.com2Responses, 0u);
        QTRY_VERIFY2(!checkAt(table, 1, CInterfaceModeModel::kResponsesColumn)->isChecked(),
                     "the receiver took the untick");
        QTRY_VERIFY(!full->submitButton()->isEnabled());
        connection.deleteWidgets();
        connection.close();
    }

    // The receiver accepts INTERFACEMODE and the link drops 5 ms later: the
    // command reads accepted, the page keeps the untick the receiver took,
    // and SAVECONFIG, never written, reads not sent.
    void anAnswerJustBeforeTheLossIsHeard()
    {
        PortReceiver rig;
        rig.dropsAfterAnswering = 3;
        CConfig connection(rig.receiver.portPath(), 0);
        CPortConfigWidget* tile = openTile(connection);
        QVERIFY(tile);
        QuestionScript script;
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        full->setCurrentTabIndex(1);
        QTableView* table = full->interfacePage()->tableView();
        QCheckBox* responses = checkAt(table, 1, CInterfaceModeModel::kResponsesColumn);
        QVERIFY(responses && responses->isChecked());
        responses->click();
        full->saveConfigBox()->setChecked(true);
        rig.events.clear();
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!full->messageLabel()->text().isEmpty(), 10000);
        const QString text = full->messageLabel()->text();
        QVERIFY2(text.contains(CSubmissionTracker::linkLostText()), qPrintable(text));
        QVERIFY2(!text.contains("INTERFACEMODE"), qPrintable(text));
        QVERIFY2(text.contains("SAVECONFIG: not sent"), qPrintable(text));
        QVERIFY(!rig.events.contains("b19"));
        QVERIFY2(!checkAt(table, 1, CInterfaceModeModel::kResponsesColumn)->isChecked(),
                 "the receiver took the untick");
        connection.deleteWidgets();
        connection.close();
    }

    // The link drops at the receiver while COM2's SERIALCONFIG is out: the
    // page says so and names it, and nothing more leaves.
    void lostLinkIsNamed()
    {
        PortReceiver rig;
        CConfig connection(rig.receiver.portPath(), 0);
        CPortConfigWidget* tile = openTile(connection);
        QVERIFY(tile);
        QuestionScript script;
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        comboAt(full->serialPage()->tableView(), 2, CSerialConfigModel::kBaudRateColumn)->setCurrentText("57600");
        full->saveConfigBox()->setChecked(true);
        rig.dropsAt = 1246;
        rig.events.clear();
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!full->messageLabel()->text().isEmpty(), 10000);
        const QString text = full->messageLabel()->text();
        QVERIFY2(text.startsWith("Port Configuration failed\n"), qPrintable(text));
        QVERIFY2(text.contains(CSubmissionTracker::linkLostText()), qPrintable(text));
        QVERIFY2(text.contains("SERIALCONFIG COM2"), qPrintable(text));
        QVERIFY(!rig.events.contains("b19"));
        connection.deleteWidgets();
        connection.close();
    }

    // A reconnect (Retry on "Connection Lost") while "Change settings" asks
    // about the connected port: the tile and its views stay alive until the
    // question returns, and whatever the answer, the old view then sends
    // nothing, starts no reconnect or close of its own, and leaves the tile
    // made after the reconnect as it was.
    void reconnectWhileAskingAboutTheConnectedPortSendsNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveConfig");
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << true;
        QTest::newRow("Submit") << QStringLiteral("Submit") << true;
        QTest::newRow("Submit and Reconnect") << QStringLiteral("Submit and Reconnect") << true;
        // Without the save the connected port's command would leave at once.
        QTest::newRow("Submit, no Save Config") << QStringLiteral("Submit") << false;
    }
    void reconnectWhileAskingAboutTheConnectedPortSendsNothing()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saveConfig);
        PortReceiver rig;
        CConfig connection(rig.receiver.portPath(), 0);
        QPointer<CPortConfigWidget> tile = openTile(connection);
        QVERIFY(tile);
        QPointer<CPortConfigFullViewWidget> full =
            qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        QVERIFY(full);

        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy closes(&connection, &CConfig::closeConnectionWindow);
        QSignalSpy removals(&connection, &CConfig::removeTiles);
        QPointer<CPortConfigWidget> fresh;
        QString freshMessage;
        int asked = 0;
        CMessageBoxService::setChoiceHandler([&](const CMessageBoxService::ChoiceRequest& request) {
            ++asked;
            connection.doReconnect({});
            QTest::qWait(20);
            QTest::qWaitFor([&] { return statusValues(statuses).contains(eConnected); }, 5000);
            // The window makes the new tiles once the link is back.
            connection.createWidgets();
            fresh = qobject_cast<CPortConfigWidget*>(connection.findWidget("CPortConfigWidget"));
            if (fresh) {
                fresh->requestLogs();
                fresh->changeSize(eFullViewTile, QSize(1000, 650), connectionContext());
                QTest::qWaitFor([&] { return fresh->serialModel()->rowCount() == 3; }, 5000);
                freshMessage = qobject_cast<CPortConfigFullViewWidget*>(fresh->factory()->view(eFullViewTile))
                                   ->messageLabel()->text();
            }
            rig.commands.clear();
            statuses.clear();
            for (int i = 0; i < request.buttons.size(); ++i) {
                if (request.buttons.at(i).text.startsWith(answer) && request.buttons.at(i).text.size() == answer.size())
                    return i;
            }
            return -1;
        });
        comboAt(full->serialPage()->tableView(), 1, CSerialConfigModel::kBaudRateColumn)->setCurrentText("115200");
        full->saveConfigBox()->setChecked(saveConfig);
        QSignalSpy oldViewSends(full.data(), SIGNAL(SendCommandsList(QStringList)));
        QTest::mouseClick(full->submitButton(), Qt::LeftButton);
        CMessageBoxService::setChoiceHandler({});
        QCOMPARE(oldViewSends.count(), 0);
        QCOMPARE(asked, 1);
        QTRY_VERIFY(!tile);
        QVERIFY(!full);
        QVERIFY(fresh);
        QCOMPARE(connection.findWidget("CPortConfigWidget"), static_cast<QObject*>(fresh.data()));
        // Past the connected port's wait, within which a submission of the
        // old view would have sent, reconnected or closed.
        QTest::qWait(CTimeScale::scaled(CPortConfigFullViewWidget::kConnectedPortWaitMs + 500));
        QVERIFY(receiverHeardEverythingWritten(connection.brokerage(), rig.receiver));
        QVERIFY2(!rig.commands.contains(1246), qPrintable(QString::number(rig.commands.size())));
        QCOMPARE(removals.count(), 1);
        QCOMPARE(closes.count(), 0);
        QVERIFY2(!statusValues(statuses).contains(eConnectionClosed), "no second reconnect");
        auto* freshFull = qobject_cast<CPortConfigFullViewWidget*>(fresh->factory()->view(eFullViewTile));
        QVERIFY(freshFull);
        QCOMPARE(freshFull->messageLabel()->text(), freshMessage);
        QCOMPARE(freshFull->serialPage()->tableView()->model()->index(1, CSerialConfigModel::kBaudRateColumn)
                     .data(Qt::EditRole).toInt(),
                 9600);
        QVERIFY(!freshFull->isSavingConfig());
        connection.deleteWidgets();
        connection.close();
    }

private:
    // The tile as the connection makes it, wired for the log housekeeping
    // (the window's part of it done by hand), in its full view with the
    // receiver's ports shown; null when that fails.
    CPortConfigWidget* openTile(CConfig& connection)
    {
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        if (!connection.open())
            return nullptr;
        if (!QTest::qWaitFor([&] { return statusValues(statuses).contains(eConnected); }, 5000)
            || !QTest::qWaitFor([&] { return connection.receiverPortName() == QLatin1String("COM1"); }, 5000))
            return nullptr;
        connection.createWidgets();
        auto* tile = qobject_cast<CPortConfigWidget*>(connection.findWidget("CPortConfigWidget"));
        if (!tile)
            return nullptr;
        connect(&connection, &CConfig::unlogCurrentViewLogs, &connection, [&connection, tile] {
            tile->cancelLogs();
            connection.onCancelLogsList(tile->requiredLogs());
        });
        connect(&connection, &CConfig::logCurrentViewLogs, tile, [tile] { tile->requestLogs(); });
        tile->requestLogs();
        tile->changeSize(eFullViewTile, QSize(1000, 650), connectionContext());
        // Shown once the full view's table has its editors too: a loaded
        // machine makes them a little after the rows.
        auto* full = qobject_cast<CPortConfigFullViewWidget*>(tile->factory()->view(eFullViewTile));
        const bool shown = QTest::qWaitFor([&] {
            return tile->serialRows().size() == 3 && tile->serialModel()->rowCount() == 3
                   && tile->interfaceRows().size() == 2 && full
                   && comboAt(full->serialPage()->tableView(), 2, CSerialConfigModel::kBaudRateColumn)
                   && comboAt(full->serialPage()->tableView(), 1, CSerialConfigModel::kBaudRateColumn);
        }, 10000);
        return shown ? tile : nullptr;
    }

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestPortConfigEndToEnd)
#include "tst_portconfigendtoend.moc"
