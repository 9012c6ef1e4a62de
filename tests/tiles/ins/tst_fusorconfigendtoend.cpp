#include <QtTest>
#include <QThread>

#include <QCheckBox>
#include <QApplication>
#include <QScrollBar>
#include <QScrollArea>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>

#include <functional>

#include "../status/ReceiverInfoFrames.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CFusorConfigInfo.h"
#include "CFusorConfigStatusWidget.h"
#include "CFusorConfigViewAgent.h"
#include "CFusorConfigWidgetFactory.h"
#include "CFusorOptionWizardPages.h"
#include "CFusorReviewSummaryWizardPage.h"
#include "CConnectImuDataWidget.h"
#include "CFusorRotationWidgets.h"
#include "CSetInsTranslationWidget.h"
#include "CHeaveFilterWidget.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CWidgetNotices.h"
#include "IAbstractDevice.h"
#include "InsWizardFixture.h"
#include "LogRequests.h"
#include "HeardEverything.h"
#include "PrivateHome.h"
#include "RecordCounter.h"
#include "ShippedCatalogue.h"

using namespace ReceiverInfoFrames;

namespace {

constexpr double kTimeScale = 0.05;
constexpr int kCom1Code = 32;
constexpr quint32 kOk = 1;
constexpr quint16 kUnlogId = 36;
constexpr quint16 kPingId = CPingPong::kPingMessageId;

// The last four bytes of a binary frame, as they stand.
QByteArray crcOf(const QByteArray& frame)
{
    return frame.right(4);
}

// Saves the wizard a little taller than the tile gives it, every editor in view.
void grabWhole(QWidget* wizard, const QString& path)
{
    QWidget* tile = wizard->parentWidget() ? wizard->parentWidget() : wizard;
    const QSize size = tile->size();
    tile->resize(size.width(), 1300);
    wizard->grab().save(path);
    tile->resize(size);
}

QString failureHeader()
{
    return QStringLiteral("Fusor configuration is failed,due to failure in below commands.\n");
}

QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

QByteArray words(const QList<qint32>& values)
{
    QByteArray body;
    for (qint32 v : values)
        FrameBuilder::appendI32(body, v);
    return body;
}

// A generation-7 INS receiver on 127.0.0.1: it answers every LOG request
// with OK and, for the INS logs, the echo or log it holds: the hardware
// table's INS entry, CONNECTIMU type 31 on COM2, a type-1 SETINSTRANSLATION,
// the SETINSROTATION of an IMU mounted Z up, Y forward and INSPVAX with
// INS_SOLUTION_GOOD.
struct InsReceiver : QObject
{
    CTestReceiver receiver;
    QList<quint16> logged;
    QList<quint16> otherCommands;
    // The SETINSROTATION log body and the SETINSTRANSLATION log bodies, one
    // message each, as the receiver holds them.
    QByteArray rotation = rotationBody(11, {0.0f, 0.0f, -90.0f, 5.0f, 5.0f, 5.0f});
    QList<QByteArray> translations{rotationBody(1, {0.5f, 0.25f, 1.0f, 0.01f, 0.01f, 0.02f})};
    // The CONNECTIMU log body (port, IMU type) as the receiver holds it.
    QByteArray connectImu = words({2, 31});

    // Kind, six floats and a final word: the rotation and translation layout.
    static QByteArray rotationBody(qint32 kind, const QList<float>& values)
    {
        QByteArray body = words({kind});
        for (float v : values)
            FrameBuilder::appendFloat(body, v);
        return body + words({0});
    }

    InsReceiver()
    {
        receiver.listenTcp();
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            if (id == LogRequest::kLogMessageId && frame.size() >= 34)
                answerLog(qFromLittleEndian<quint16>(frame.constData() + 28 + 4));
            // The connection's interference tile sends its first spectral
            // analysis (1967) on attaching; that is no command of the wizard.
            else if (id != CPingPong::kPingMessageId && id != LogRequest::kUnlogMessageId && id != 1967)
                otherCommands << id;
        });
    }

    void answerLog(quint16 id)
    {
        logged << id;
        if (id == 5) {
            receiver.send(FrameBuilder::response(1, kOk) + logList({{kCom1Code, 1}}));
            return;
        }
        QByteArray reply = FrameBuilder::response(1, kOk);
        switch (id) {
        case 37:
            reply += version({{1, "FDxRYxCBNR0", "BFN12345678", "ZNR7KBC"}});
            break;
        case 1046:
            reply += hwConfigTable({{"0x78", "0xA700"}});
            break;
        case 1428:
            reply += onPort(1428, connectImu);
            break;
        case 1920:
            for (const QByteArray& body : qAsConst(translations))
                reply += onPort(1920, body);
            break;
        case 1921:
            // By default the rotation of the IMU mounted Z up, Y forward.
            reply += onPort(1921, rotation);
            break;
        case 1465: {
            QByteArray body = words({3, 56});
            body.append(QByteArray(126 - 8, '\0'));
            reply += onPort(1465, body);
            break;
        }
        default:
            break;
        }
        receiver.send(reply);
    }
};


// A connection to the rig with the INS tile in full view, the housekeeping
// of a save wired as the connection window wires it, and (openAndWalk) the
// wizard walked page by page to its review (every page visited, no option
// chosen).
struct WalkedWizard
{
    CConfig connection;
    QSignalSpy statuses;
    CFusorConfigStatusWidget* tile = nullptr;
    CFusorConfigWizard* wizard = nullptr;
    CFusorReviewSummaryWizardPage* page = nullptr;
    QPushButton* submit = nullptr;
    QDoubleSpinBox* ant1X = nullptr;

    explicit WalkedWizard(InsReceiver& rig)
        : connection(rig.receiver.networkName(), 2)
        , statuses(&connection, &CConfig::emitConnectionStatus)
    {
        rig.receiver.answer("unlog ", "<OK\r\n[COM1]");
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, rig.receiver.networkPort()}});
    }

    // Opens, shows the tile's wizard once the tile has read the receiver's
    // set-up (`reported`; by default once it knows the receiver configured).
    // Check QTest::currentTestFailed() after it.
    void open(const std::function<bool(const CFusorConfigWizardData&)>& reported = {})
    {
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
        connection.createWidgets();
        tile = qobject_cast<CFusorConfigStatusWidget*>(connection.findWidget("CFusorConfigStatusWidget"));
        QVERIFY(tile);
        tile->changeSize(eFullViewTile, QSize(1900, 800), connectionContext());
        tile->requestLogs();
        CFusorConfigStatusWidget* t = tile;
        CConfig* c = &connection;
        QObject::connect(c, &CConfig::unlogCurrentViewLogs, c, [c, t] {
            t->cancelLogs();
            c->onCancelLogsList({1920, 1921, 1046, 1465, 128, 1428, 1214, 1427, 1383, 1944, 863, 19});
        });
        QObject::connect(c, &CConfig::logCurrentViewLogs, t, [t] { t->requestLogs(); });
        auto hasReported = [t, &reported] {
            const CFusorConfigWizardData record = t->agent()->info()->wizardData();
            return reported ? reported(record) : record.configured;
        };
        QTRY_VERIFY_WITH_TIMEOUT(hasReported(), 5000);
        wizard = qobject_cast<CFusorConfigWizard*>(tile->factory()->view(eFullViewTile));
        QVERIFY(wizard);
        wizard->resize(1800, 1000);
        wizard->show();
        wizard->clearVisitedPages();
        wizard->reloadFromReceiver();
        submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QVERIFY(submit);
    }

    // Check QTest::currentTestFailed() after it.
    void openAndWalk()
    {
        open();
        if (QTest::currentTestFailed())
            return;
        QMetaObject::invokeMethod(wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false));
        auto* nextButton = wizard->findChild<QPushButton*>("m_btnNext");
        for (int i = 0; i < 10 && !qobject_cast<CFusorReviewSummaryWizardPage*>(wizard->currentPage()); ++i)
            nextButton->click();
        page = qobject_cast<CFusorReviewSummaryWizardPage*>(wizard->currentPage());
        QVERIFY(page);
        ant1X = page->insTranslationEditor()->findChild<QDoubleSpinBox*>("editAnt1XTranslation");
        QVERIFY(ant1X);
        QCOMPARE(ant1X->value(), 0.5);
    }
};

} // namespace

// The INS configuration tile and its wizard against the scripted receiver.
class TestFusorConfigEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "port codes and decoders need the shipped catalogue");
        CTimeScale::setFactor(kTimeScale);
    }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }

    void tileReadsTheReceiverAndTheWizardWalksWithoutSendingCommands()
    {
        InsReceiver rig;
        CConfig connection(rig.receiver.networkName(), 2);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged(
            {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, rig.receiver.networkPort()}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.brokerage()->portName(), QString("COM1"));
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
        QVERIFY(connection.receiverProperties());
        QCOMPARE(connection.receiverProperties()->getReceiverFamily(), 0);

        connection.createWidgets();
        auto* tile = qobject_cast<CFusorConfigStatusWidget*>(connection.findWidget("CFusorConfigStatusWidget"));
        QVERIFY2(tile, "an INS receiver gets the INS configuration tile");
        QCOMPARE(tile->widgetCategory(), 1);   // placed in the Config view

        rig.logged.clear();
        QSignalSpy status(CWidgetNotices::of(tile), &CWidgetNotices::updateStatus);
        tile->changeSize(eFullViewTile, QSize(1900, 800), connectionContext());
        tile->requestLogs();
        const QList<quint16> expected{1920, 1921, 1046, 1465, 128, 1428, 1214, 1427, 1383, 1944, 863, 19};
        // Other tiles of the connection ask for their own logs meanwhile, some
        // of them for the same ids: the tile's requests are the longest run of
        // the expected ids, in order, among everything requested.
        auto insLogs = [&rig, &expected] {
            QList<quint16> seen;
            for (quint16 id : qAsConst(rig.logged)) {
                if (seen.size() < expected.size() && id == expected.at(seen.size()))
                    seen << id;
            }
            return seen;
        };
        QTRY_COMPARE_WITH_TIMEOUT(insLogs(), expected, 5000);
        QTRY_VERIFY(rig.receiver.lines().join().contains("CONNECTIMUA"));
        QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toString() == "INS_SOLUTION_GOOD", 5000);
        QCOMPARE(tile->titleStatus(), QString("INS_SOLUTION_GOOD"));
        const CFusorConfigWizardData record = tile->agent()->info()->wizardData();
        QCOMPARE(record.imuType, 31);
        QCOMPARE(record.imuPort, 2);
        QCOMPARE(record.builtInImuConfiguration, 1);
        QVERIFY(record.configured);

        // A size view, then the wizard walked with the heave option.
        const QByteArray shots = qgetenv("TARVIK_SCREENSHOT_DIR");
        tile->changeSize(GRIDSquaredTileSize(2), QSize(440, 480), connectionContext());
        if (!shots.isEmpty())
            tile->grab().save(QString::fromLocal8Bit(shots) + "/ins_tile_large.png");
        tile->changeSize(eFullViewTile, QSize(1900, 800), connectionContext());
        auto* wizard = qobject_cast<CFusorConfigWizard*>(tile->factory()->view(eFullViewTile));
        QVERIFY(wizard);
        wizard->resize(1800, 800);
        // What showing the full view does (the tile stands in no window here).
        wizard->clearVisitedPages();
        wizard->reloadFromReceiver();
        if (!shots.isEmpty())
            wizard->grab().save(QString::fromLocal8Bit(shots) + "/ins_full_view.png");
        QCOMPARE(dynamic_cast<IAbstractWizardPage*>(wizard->currentPage())->pageId(), 10);
        // Configured: the summary view; walk the wizard view from its start.
        QMetaObject::invokeMethod(wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false));
        auto* nextButton = wizard->findChild<QPushButton*>("m_btnNext");
        auto* backButton = wizard->findChild<QPushButton*>("m_btnBack");
        auto pageId = [wizard] { return dynamic_cast<IAbstractWizardPage*>(wizard->currentPage())->pageId(); };
        QCOMPARE(pageId(), 0);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(nextButton->isEnabled());
            nextButton->click();
        }
        QCOMPARE(pageId(), 5);
        wizard->currentPage()->findChild<QCheckBox*>("checkBoxHeave")->setChecked(true);
        nextButton->click();
        QCOMPARE(pageId(), 9);
        nextButton->click();
        QCOMPARE(pageId(), 10);
        backButton->click();
        QCOMPARE(pageId(), 9);
        backButton->click();
        QCOMPARE(pageId(), 5);
        // The fields hold the choices. The review page was shown first (the
        // receiver is configured), so only the port page, on its first
        // showing, took the receiver's value.
        QCOMPARE(fusorFieldInt(wizard->field(FusorConfigKeys::kImuPort)), 2);
        QVERIFY(wizard->field(FusorConfigKeys::kImuType).isValid());
        QVERIFY(wizard->field(FusorConfigKeys::kAnt1LeverArmXOffset).isValid());
        QVERIFY(wizard->field(FusorConfigKeys::kHeaveFilterOption).isValid());
        QVERIFY(wizard->field(FusorConfigKeys::kAveragePeriodValue).isValid());
        QCOMPARE(wizard->field(FusorConfigKeys::kAdvConfigOption).value<FusorOptionMap>().value(9), true);
        QCOMPARE(fusorCommandIds(wizard->field(FusorConfigKeys::kSupportedPageCommand)),
                 (FusorCommandIds{1428, 567}));   // pages 3 and 4 publish only before the review
        QVERIFY(receiverHeardEverythingWritten(connection.brokerage(), rig.receiver));
        QCOMPARE(rig.otherCommands, QList<quint16>());
        connection.close();
    }

    // The wizard walked with "Heave" and Save Config against the receiver:
    // exactly the commands that differ leave, SAVECONFIG last after the log
    // housekeeping; a second submission is judged on its own late answers.
    void submittedHeaveConfigurationIsSentSavedAndReported()
    {
        // Real time: the save waits for answers that come two seconds late.
        CTimeScale::setFactor(1.0);
        InsReceiver rig;
        for (quint16 id : {quint16(1428), quint16(1427), quint16(1944), quint16(19)})
            rig.receiver.answerCommand(id, kOk);
        rig.receiver.answerCommand(1383, kOk);
        // The tile view's logs go before the save's housekeeping and come back after it.
        WalkedWizard w(rig);
        w.open();
        if (QTest::currentTestFailed())
            return;
        CConfig& connection = w.connection;
        CFusorConfigWizard* wizard = w.wizard;
        QMetaObject::invokeMethod(wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false));
        auto* nextButton = wizard->findChild<QPushButton*>("m_btnNext");
        for (int i = 0; i < 5; ++i)
            nextButton->click();
        wizard->currentPage()->findChild<QCheckBox*>("checkBoxHeave")->setChecked(true);
        nextButton->click();
        nextButton->click();
        auto* page = qobject_cast<CFusorReviewSummaryWizardPage*>(wizard->currentPage());
        QVERIFY(page);
        QSpinBox* period = page->heaveEditor()->findChild<QSpinBox*>("averagePeriodSpinBox");
        QCOMPARE(period->value(), 20);
        QVERIFY(page->heaveEditor()->heaveFilterMode() == eHeaveFilterEnabled);
        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            grabWhole(wizard, shots + "/insrev-review.png");

        QList<QByteArray> commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&commands](quint16 id, QByteArray frame) {
            if (id != LogRequest::kLogMessageId && id != kUnlogId && id != kPingId)
                commands << frame;
        });
        QSignalSpy complete(page, &CCustomWizardPage::configurationComplete);
        QPushButton* submit = w.submit;
        QVERIFY(submit->isEnabled());
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 15000);
        QCOMPARE(page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QList<quint16> ids;
        for (const QByteArray& frame : qAsConst(commands))
            ids << qFromLittleEndian<quint16>(frame.constData() + 4);
        // The receiver reported its IMU: CONNECTIMU does not go out again.
        QCOMPARE(ids, (QList<quint16>{1427, 1383, 1944, 19}));
        QCOMPARE(crcOf(commands.at(0)), QByteArray::fromHex("3aa37743"));
        QCOMPARE(crcOf(commands.at(1)), QByteArray::fromHex("534b06b8"));
        QCOMPARE(crcOf(commands.at(2)), QByteArray::fromHex("a77a9923"));
        // SAVECONFIG only after the program's logs were listed and removed.
        QVERIFY(rig.receiver.lines().join().contains("unlog THISPORT_30 LOGLIST"));
        if (!shots.isEmpty())
            grabWhole(wizard, shots + "/insrev-success.png");

        // Again with 25 s, the receiver answering two seconds late and
        // refusing the window.
        QTRY_COMPARE_WITH_TIMEOUT(wizard->submitState(), 2, 5000);
        for (quint16 id : {quint16(1427), quint16(1383), quint16(1944)})
            rig.receiver.setAnswerDelay(id, 2000);
        rig.receiver.answerCommand(1383, 11);
        commands.clear();
        period->setValue(25);
        QTRY_VERIFY(submit->isEnabled() && !submit->isHidden());
        QElapsedTimer sinceSubmit;
        sinceSubmit.start();
        submit->click();
        // Until the verdict, which waits for the answers 2 s late, no failure shows.
        bool failureBeforeVerdict = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                failureBeforeVerdict = failureBeforeVerdict
                                       || (complete.count() < 2 && page->statusLabel()->text().startsWith(failureHeader()));
                return complete.count() >= 2;
            },
            15000));
        QVERIFY(!failureBeforeVerdict);
        QVERIFY2(sinceSubmit.elapsed() >= 1800, qPrintable(QString::number(sinceSubmit.elapsed())));
        QCOMPARE(complete.count(), 2);
        QCOMPARE(page->statusLabel()->text(),
                 failureHeader() + "1 SETHEAVEWINDOW -- PARAMETER OUT OF RANGE\n2 SAVECONFIG -- Not sent\n");
        QCOMPARE(page->statusLabel()->styleSheet(), QString("color: rgb(228, 28, 69)"));
        // The receiver never echoed the heave filter, so it goes again.
        QCOMPARE(qFromLittleEndian<quint16>(commands.at(1).constData() + 4), quint16(1383));
        QCOMPARE(commands.at(1).mid(28, 4), QByteArray::fromHex("19000000"));
        // A refusal keeps the half-applied change from being saved.
        for (const QByteArray& command : qAsConst(commands))
            QVERIFY2(qFromLittleEndian<quint16>(command.constData() + 4) != 19, "SAVECONFIG sent after a refusal");
        if (!shots.isEmpty())
            grabWhole(wizard, shots + "/insrev-failure.png");
        connection.close();
        CTimeScale::setFactor(kTimeScale);
    }

    // A generation-7 receiver that reports a kind-4 rotation to the third
    // decimal and a kind-4 output translation: walking the wizard without an
    // edit offers no Submit; one lever arm edited sends that one command.
    void untouchedWizardOffersNothingAndOneEditSendsOnlyIt()
    {
        InsReceiver rig;
        rig.rotation = InsReceiver::rotationBody(4, {1.234f, -2.5f, 0.125f, 1.0f, 1.0f, 2.5f});
        rig.translations << InsReceiver::rotationBody(4, {1.5f, 0.0f, -0.75f, 0.0f, 0.0f, 0.0f});
        rig.receiver.answerCommand(1920, kOk);
        WalkedWizard w(rig);
        w.open([](const CFusorConfigWizardData& r) {
            return r.configured && r.insRotation.rotationType == 4 && r.insTranslations.size() == 2;
        });
        if (QTest::currentTestFailed())
            return;
        CConfig& connection = w.connection;
        CFusorConfigWizard* wizard = w.wizard;
        QPushButton* submit = w.submit;
        auto* page = qobject_cast<CFusorReviewSummaryWizardPage*>(wizard->currentPage());
        QVERIFY(page);
        QCOMPARE(wizard->displayMode(), CWizardOption::eSummaryConfigMode);
        QVERIFY2(!submit->isEnabled(), "the summary of an unchanged receiver offers no Submit");
        QCOMPARE(page->insRotationEditor()->findChild<QDoubleSpinBox*>("editXRotation")->text(), QString("1.234"));

        // The wizard walked with the output frame and no edit.
        QMetaObject::invokeMethod(wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false));
        auto* nextButton = wizard->findChild<QPushButton*>("m_btnNext");
        for (int i = 0; i < 5; ++i)
            nextButton->click();
        wizard->currentPage()->findChild<QCheckBox*>("checkBoxInsOffsets")->setChecked(true);
        nextButton->click();
        QCOMPARE(dynamic_cast<IAbstractWizardPage*>(wizard->currentPage())->pageId(), 7);
        QCOMPARE(wizard->currentPage()->findChild<QDoubleSpinBox*>("editInsXOffset")->value(), 1.5);
        nextButton->click();
        QCOMPARE(wizard->currentPage(), page);
        QVERIFY2(!submit->isEnabled(), "nothing changed, nothing to submit");

        QList<QByteArray> commands;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&commands](quint16 id, QByteArray frame) {
            if (id != LogRequest::kLogMessageId && id != kUnlogId && id != kPingId && id != 1967)
                commands << frame;
        });
        QSignalSpy complete(page, &CCustomWizardPage::configurationComplete);
        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        page->insTranslationEditor()->findChild<QDoubleSpinBox*>("editAnt1XTranslation")->setValue(0.75);
        QVERIFY(submit->isEnabled());
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QVERIFY(receiverHeardEverythingWritten(connection.brokerage(), rig.receiver));
        QCOMPARE(commands.size(), 1);
        const QByteArray frame = commands.first();
        QCOMPARE(qFromLittleEndian<quint16>(frame.constData() + 4), quint16(1920));
        // Antenna 1 with the new X, every other value as the receiver has it.
        QCOMPARE(frame.mid(28, frame.size() - 32),
                 InsReceiver::rotationBody(1, {0.75f, 0.25f, 1.0f, 0.01f, 0.01f, 0.02f}));
        QCOMPARE(rig.otherCommands, QList<quint16>{1920});
        connection.close();
    }

    // A refused lever arm: the failure stays, and the editor shows the
    // receiver's value again at once, not the refused one, until the user
    // edits it.
    void refusedValueShowsTheReceiversValueAgain()
    {
        InsReceiver rig;
        rig.receiver.answerCommand(1920, 11);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        w.ant1X->setValue(0.75);
        QVERIFY(w.submit->isEnabled());
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        const QString failure = w.page->statusLabel()->text();
        QVERIFY2(failure.startsWith(failureHeader()) && failure.contains("SETINSTRANSLATION"), qPrintable(failure));
        QCOMPARE(w.ant1X->value(), 0.5);
        QCOMPARE(w.wizard->field(QStringLiteral("ant1LeverArmXOffset")).toDouble(), 0.5);
        // After the reload and a later report of the receiver's: still its
        // value, and the failure still on show.
        QTRY_COMPARE_WITH_TIMEOUT(w.wizard->submitState(), 2, 3000);
        RecordCounter translations(w.connection.brokerage(), 1920);
        QVERIFY(translations.isListening());
        rig.answerLog(1920);
        QVERIFY(translations.waitForMore(1));
        QCOMPARE(w.ant1X->value(), 0.5);
        QVERIFY(!w.page->statusLabel()->isHidden());
        QCOMPARE(w.page->statusLabel()->text(), failure);
        // What the user enters next is theirs.
        w.ant1X->setValue(0.8);
        rig.answerLog(1920);
        QVERIFY(translations.waitForMore(1));
        QCOMPARE(w.ant1X->value(), 0.8);
        w.connection.close();
    }

    // A lever arm edited while its SETINSTRANSLATION runs (set back to the
    // value from before, or to a third one) shows, once the verdict is in,
    // what the receiver then reports: the submitted value it took, also
    // without a word, and its own after a refusal.
    void anEditDuringTheSubmissionGivesWayToTheReceiversReport_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("accepted late") << "accepted";
        QTest::newRow("refused late") << "refused";
        QTest::newRow("taken without an answer") << "silence";
    }
    void anEditDuringTheSubmissionGivesWayToTheReceiversReport()
    {
        QFETCH(QString, answer);
        InsReceiver rig;
        if (answer == QLatin1String("silence"))
            rig.receiver.ignoreCommand(1920);
        else
            rig.receiver.answerCommand(1920, answer == QLatin1String("refused") ? 11 : kOk);
        rig.receiver.setAnswerDelay(1920, 100);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        w.ant1X->setValue(0.75);
        QVERIFY(w.submit->isEnabled());
        // The receiver takes the value (and reports it from then on), or
        // refuses it; the user edits the field while the answer is out.
        const double typed = answer == QLatin1String("refused") ? 0.9 : 0.5;
        bool editedWhileRunning = false;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray) {
            if (id != 1920 || editedWhileRunning)
                return;
            if (answer != QLatin1String("refused"))
                rig.translations = {InsReceiver::rotationBody(1, {0.75f, 0.25f, 1.0f, 0.01f, 0.01f, 0.02f})};
            editedWhileRunning = w.wizard->isSubmissionRunning();
            w.ant1X->setValue(typed);
        });
        QSignalSpy verdicts(w.tile->submission(), &CSubmissionTracker::finished);
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, 5000);
        QVERIFY(editedWhileRunning);
        QCOMPARE(verdicts.first().at(0).toBool(), answer == QLatin1String("accepted"));
        const double reported = answer == QLatin1String("refused") ? 0.5 : 0.75;
        QTRY_COMPARE_WITH_TIMEOUT(w.ant1X->value(), reported, 5000);
        QTRY_VERIFY(!w.submit->isEnabled());
        w.connection.close();
    }

    // Two SETINSTRANSLATION, antenna 1 accepted and antenna 2 refused: only
    // the refused one is listed. The page then shows the receiver's set-up,
    // which has no second antenna, and an edit of the rotation alone sends
    // the rotation alone; the old failure goes as it is submitted.
    void eachTranslationIsJudgedByItsOwnAnswer()
    {
        InsReceiver rig;
        rig.receiver.queueResponseCodes(1920, {kOk, 11});
        rig.receiver.answerCommand(1921, kOk);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        CSetInsTranslationWidget* translation = w.page->insTranslationEditor();
        auto* dual = translation->findChild<QCheckBox*>("checkBoxInsTranslationDualAnt");
        auto* ant2X = translation->findChild<QDoubleSpinBox*>("editAnt2XTranslation");
        QVERIFY(dual && ant2X);
        QVERIFY2(!dual->isChecked(), "the receiver reports no second antenna");
        w.ant1X->setValue(0.75);
        dual->setChecked(true);
        ant2X->setValue(0.3);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        rig.otherCommands.clear();
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(rig.otherCommands, (QList<quint16>{1920, 1920}));
        QCOMPARE(w.page->statusLabel()->text(), failureHeader() + "1 SETINSTRANSLATION -- PARAMETER OUT OF RANGE\n");
        QVERIFY2(!dual->isChecked() && ant2X->value() == 0.0, "the refused antenna 2 is not offered again");

        QTRY_COMPARE_WITH_TIMEOUT(w.wizard->submitState(), 2, 3000);
        QVERIFY(!dual->isChecked());
        w.page->insRotationEditor()->findChild<QDoubleSpinBox*>("editXRotation")->setValue(10.0);
        rig.otherCommands.clear();
        w.submit->click();
        QVERIFY2(w.page->statusLabel()->isHidden(), "a new submission clears the old failure at once");
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 5000);
        QCOMPARE(w.page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QCOMPARE(rig.otherCommands, QList<quint16>{1921});
        w.connection.close();
    }

    // A refused IMU disconnection ends the Disable: the next edit and Submit
    // send the edit, not the disconnection again.
    void refusedDisconnectionIsNotSentAgain()
    {
        InsReceiver rig;
        rig.receiver.answerCommand(1428, 7);
        rig.receiver.answerCommand(1920, kOk);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        rig.otherCommands.clear();
        w.page->disableConfiguration();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(w.page->statusLabel()->text(), QString("Disconnect IMU failed"));
        QCOMPARE(rig.otherCommands, QList<quint16>{1428});
        QCOMPARE(w.wizard->isDisableRequested(), 0);
        w.ant1X->setValue(0.75);
        QVERIFY(w.submit->isEnabled());
        rig.otherCommands.clear();
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 5000);
        QCOMPARE(w.page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QCOMPARE(rig.otherCommands, QList<quint16>{1920});
        w.connection.close();
    }

    // An accepted IMU disconnection from the summary: the page then shows
    // the receiver without its IMU and offers nothing until the user picks
    // one; that pick and an edit are sent and judged by their own answers.
    void acceptedDisconnectionLeavesTheNextSubmitToTheUser()
    {
        InsReceiver rig;
        rig.receiver.answerCommand(1428, kOk);
        rig.receiver.answerCommand(1920, kOk);
        // The receiver reports the change of its IMU, as it does every change.
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&rig](quint16 id, QByteArray frame) {
            if (id == 1428 && frame.size() >= 36) {
                rig.connectImu = frame.mid(28, 8);
                rig.receiver.send(onPort(1428, rig.connectImu));
            }
        });
        WalkedWizard w(rig);
        w.open();
        if (QTest::currentTestFailed())
            return;
        auto* page = qobject_cast<CFusorReviewSummaryWizardPage*>(w.wizard->currentPage());
        QVERIFY(page);
        QCOMPARE(w.wizard->displayMode(), CWizardOption::eSummaryConfigMode);
        auto* disable = w.wizard->findChild<QPushButton*>("m_btnDisable");
        QVERIFY(disable && disable->isVisibleTo(w.wizard) && disable->isEnabled());
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        QSignalSpy complete(page, &CCustomWizardPage::configurationComplete);
        rig.otherCommands.clear();
        disable->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(page->statusLabel()->text(), QString("Disconnect IMU successfully"));
        QCOMPARE(rig.otherCommands, QList<quint16>{1428});
        QTRY_COMPARE_WITH_TIMEOUT(w.wizard->submitState(), 2, 3000);
        QVERIFY(!w.tile->agent()->info()->wizardData().imuConnected);
        // No IMU on show, and neither Submit nor Disable to press.
        auto* types = page->imuEditor()->findChild<QComboBox*>("comboBoxIMUType");
        QCOMPARE(types->currentText(), QString("Other"));
        QVERIFY2(!w.submit->isEnabled() && !disable->isVisibleTo(w.wizard), "nothing to send without an IMU");

        types->setCurrentIndex(types->findData(31));
        auto* ant1X = page->insTranslationEditor()->findChild<QDoubleSpinBox*>("editAnt1XTranslation");
        ant1X->setValue(0.75);
        QVERIFY(w.submit->isEnabled() && w.submit->isVisibleTo(w.wizard));
        rig.otherCommands.clear();
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 5000);
        QCOMPARE(page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QCOMPARE(rig.otherCommands, (QList<quint16>{1428, 1920}));
        QTRY_COMPARE_WITH_TIMEOUT(w.wizard->submitState(), 2, 3000);
        QVERIFY(w.tile->agent()->info()->wizardData().imuConnected);
        w.connection.close();
    }

    // A Disable the receiver refuses, never answers, answers after the
    // bound or loses the link over: the page says it failed, keeps to that
    // when a late answer comes, and ends the Disable, so that the next
    // Submit is the user's again.
    void disableEndsWithItsVerdictWhateverTheReceiverDoes_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::newRow("refusal") << "refuses";
        QTest::newRow("silence") << "silent";
        QTest::newRow("a late answer") << "late";
        QTest::newRow("a dropped link") << "drops";
    }
    void disableEndsWithItsVerdictWhateverTheReceiverDoes()
    {
        QFETCH(QString, receiver);
        InsReceiver rig;
        if (receiver == "refuses")
            rig.receiver.answerCommand(1428, 7);
        else if (receiver == "silent" || receiver == "drops")
            rig.receiver.ignoreCommand(1428);
        else
            rig.receiver.answerCommand(1428, kOk);
        if (receiver == "late")
            rig.receiver.setAnswerDelay(1428, 1500);
        WalkedWizard w(rig);
        w.open();
        if (QTest::currentTestFailed())
            return;
        auto* page = qobject_cast<CFusorReviewSummaryWizardPage*>(w.wizard->currentPage());
        QVERIFY(page);
        auto* disable = w.wizard->findChild<QPushButton*>("m_btnDisable");
        QVERIFY(disable->isVisibleTo(w.wizard));
        if (receiver == "drops") {
            connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&rig](quint16 id, QByteArray) {
                if (id == 1428)
                    rig.receiver.dropLink();
            });
        }
        QSignalSpy complete(page, &CCustomWizardPage::configurationComplete);
        rig.otherCommands.clear();
        disable->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(page->statusLabel()->text(), QString("Disconnect IMU failed"));
        QCOMPARE(rig.otherCommands, QList<quint16>{1428});
        QCOMPARE(w.wizard->isDisableRequested(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w.wizard->submitState(), 2, 3000);
        if (receiver == "late") {
            // The late answer comes, and answers nothing: no record takes it.
            CBrokerage* link = w.tile->agent()->brokerage();
            QTRY_COMPARE_WITH_TIMEOUT(link->lateBinaryAnswersTaken(1428), quint64(1), 3000);
            QApplication::processEvents();
            QCOMPARE(w.tile->agent()->info()->wizardData().commandResponses.value(1428), -1);
            QCOMPARE(page->statusLabel()->text(), QString("Disconnect IMU failed"));
            QCOMPARE(complete.count(), 1);
        }
        QCOMPARE(rig.otherCommands, QList<quint16>{1428});
        w.connection.close();
    }

    // The review page taller than the wizard: the result comes into view
    // once; after that the page stays where the user scrolled it, with the
    // focus where the user put it, while the result goes and the editors
    // reload from the receiver's reports.
    void pageStaysWhereTheUserIsAfterAResult()
    {
        InsReceiver rig;
        rig.receiver.answerCommand(1920, kOk);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        w.wizard->resize(1800, 420);
        QApplication::setActiveWindow(w.wizard);
        auto* area = w.wizard->findChild<QScrollArea*>("scrollArea");
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 40);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        w.ant1X->setValue(0.75);
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(w.page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QCOMPARE(bar->value(), bar->maximum());

        // The user goes back up to the translation and clicks into it.
        bar->setValue(20);
        w.ant1X->setFocus();
        QVERIFY(w.ant1X->hasFocus());
        QTRY_COMPARE_WITH_TIMEOUT(w.wizard->submitState(), 2, 3000);
        w.page->onHideMessageLabel();
        // The receiver reports its translation again.
        RecordCounter translations(w.connection.brokerage(), 1920);
        rig.answerLog(1920);
        QVERIFY(translations.waitForMore(1));
        QApplication::processEvents();
        QCOMPARE(bar->value(), 20);
        QVERIFY(w.ant1X->hasFocus());
        w.connection.close();
    }

    // A receiver that never answers SETINSTRANSLATION: at the answer bound
    // the page names the command without an answer and the save as not sent,
    // and SAVECONFIG never reaches the receiver.
    void unansweredCommandIsNamedAndNothingIsSaved()
    {
        InsReceiver rig;
        rig.receiver.ignoreCommand(1920);
        rig.receiver.answerCommand(19, kOk);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        w.ant1X->setValue(0.75);
        rig.otherCommands.clear();
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 10000);
        const QString text = w.page->statusLabel()->text();
        QVERIFY2(text.startsWith(failureHeader()), qPrintable(text));
        QVERIFY2(text.contains("SETINSTRANSLATION -- NO RESPONSE") && text.contains("SAVECONFIG -- Not sent"),
                 qPrintable(text));
        QVERIFY(receiverHeardEverythingWritten(w.connection.brokerage(), rig.receiver));
        QCOMPARE(rig.otherCommands, QList<quint16>{1920});
        w.connection.close();
    }

    // The link dropped once SETINSTRANSLATION was accepted, while the save's
    // housekeeping removes the program's logs (and a second Submit may wait
    // behind it): once the connection sees the loss the page says so within
    // a second, and nothing more goes out, neither SAVECONFIG nor the
    // waiting list.
    void lostLinkDuringSubmissionIsReportedAtOnce_data()
    {
        QTest::addColumn<bool>("secondSubmit");
        QTest::addColumn<QString>("lines");
        // The drop comes during the housekeeping: SAVECONFIG was never written.
        QTest::newRow("during the save") << false << "1 SAVECONFIG -- Not sent\n";
        QTest::newRow("a list waiting") << true << "1 SETINSTRANSLATION -- Not sent\n2 SAVECONFIG -- Not sent\n";
    }
    void lostLinkDuringSubmissionIsReportedAtOnce()
    {
        QFETCH(bool, secondSubmit);
        QFETCH(QString, lines);
        // The keep-alive sees the loss well within the housekeeping's bound.
        CTimeScale::setFactor(0.1);
        InsReceiver rig;
        rig.receiver.answerCommand(1920, kOk);
        rig.receiver.answerCommand(19, kOk);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        w.ant1X->setValue(0.75);
        rig.otherCommands.clear();
        bool dropped = false;
        bool queuedBehindTheSave = false;
        // The second Submit is made while the save's housekeeping runs, just
        // before the link drops: a dropped TCP link is seen at once.
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig,
                [&rig, &w, &dropped, &queuedBehindTheSave, secondSubmit](quint16 id, QByteArray) {
                    if (id != kUnlogId || !rig.otherCommands.contains(1920) || dropped)
                        return;
                    dropped = true;
                    if (secondSubmit && w.tile->submission()->isSaving()) {
                        w.ant1X->setValue(0.8);
                        w.submit->click();
                        queuedBehindTheSave = w.tile->submission()->hasQueued();
                    }
                    rig.receiver.dropLink();
                });
        w.submit->click();
        QTRY_VERIFY_WITH_TIMEOUT(dropped, 5000);
        QCOMPARE(queuedBehindTheSave, secondSubmit);
        auto lost = [&w] {
            const QList<int> seen = statusValues(w.statuses);
            return seen.contains(eConnectionLost) || seen.contains(eNotConnected) || seen.contains(eConnectionClosed);
        };
        QTRY_VERIFY_WITH_TIMEOUT(lost(), 5000);
        QElapsedTimer sinceSeen;
        sinceSeen.start();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 1000);
        QVERIFY(sinceSeen.elapsed() < 1000);
        const QString text = w.page->statusLabel()->text();
        QCOMPARE(text, "The connection to the receiver was lost\n" + lines);
        // The submission and the save are over: nothing is left to send.
        QTRY_VERIFY(!w.tile->submission()->isRunning());
        QTRY_VERIFY(!w.tile->saveConfigSequence()->isRunning());
        QCOMPARE(rig.otherCommands, QList<quint16>{1920});
        w.connection.close();
        CTimeScale::setFactor(kTimeScale);
    }

    // The receiver accepts SETINSTRANSLATION and the link drops 5 ms later
    // while the GUI thread is busy: the command reads accepted and the
    // SAVECONFIG that was never written reads not sent.
    void anAnswerJustBeforeTheLossIsHeard()
    {
        CTimeScale::setFactor(0.1);
        InsReceiver rig;
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&rig](quint16 id, QByteArray) {
            if (id != 1920)
                return;
            rig.receiver.send(FrameBuilder::response(1920, kOk));
            // Busy meanwhile, as a page that paints may be: the answer and
            // the loss then wait for the GUI thread together.
            QThread::msleep(5);
            rig.receiver.dropLink();
            QThread::msleep(300);
        });
        w.ant1X->setValue(0.75);
        w.submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(w.page->statusLabel()->text(),
                 QString("The connection to the receiver was lost\n1 SAVECONFIG -- Not sent\n"));
        QVERIFY(!rig.otherCommands.contains(19));
        w.connection.close();
        CTimeScale::setFactor(kTimeScale);
    }

    // A Submit while the previous submission's SAVECONFIG is on its way: the
    // page says the commands wait, the receiver hears them after the save,
    // and the page then reports their answers.
    void submissionDuringTheSaveWaitsAndIsSentAfterIt()
    {
        InsReceiver rig;
        rig.receiver.answerCommand(1920, kOk);
        rig.receiver.answerCommand(19, kOk);
        rig.receiver.setAnswerDelay(19, 300);
        WalkedWizard w(rig);
        w.openAndWalk();
        if (QTest::currentTestFailed())
            return;
        w.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        QSignalSpy complete(w.page, &CCustomWizardPage::configurationComplete);
        w.ant1X->setValue(0.75);
        rig.otherCommands.clear();
        w.submit->click();
        QTRY_VERIFY_WITH_TIMEOUT(rig.otherCommands.contains(19), 5000);
        QVERIFY(w.tile->submission()->isSaving());
        w.ant1X->setValue(0.8);
        QVERIFY(w.submit->isEnabled());
        w.submit->click();
        QCOMPARE(w.page->statusLabel()->text(),
                 QString("Waiting for the running save to finish; the commands are sent after it."));
        QVERIFY(!w.page->statusLabel()->isHidden());
        QCOMPARE(complete.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 5000);
        QCOMPARE(w.page->statusLabel()->text(), QString("Fusor configuration done successfully"));
        QCOMPARE(rig.otherCommands, (QList<quint16>{1920, 19, 1920, 19}));
        w.connection.close();
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestFusorConfigEndToEnd)
#include "tst_fusorconfigendtoend.moc"
