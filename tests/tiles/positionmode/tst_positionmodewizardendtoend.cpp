#include <QtTest>

#include <memory>

#include "CBrokerage.h"
#include "CConnectionWindowContentWidget.h"
#include "CFullViewDockWidget.h"
#include <QPushButton>
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CRTKSummaryPage.h"
#include "CSaveConfigSequence.h"
#include "CSubmissionTracker.h"
#include "CGPSDataHelper.h"
#include "CMessageBoxService.h"
#include "CommandEncoders.h"
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include "CSummaryTabBar.h"
#include <QPushButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "SharedWidgets.h"
#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CPingPong.h"
#include "CPositionModeWidgetViewAgent.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PositionModeRigs.h"
#include "PrivateHome.h"
#include "ReceiverModels.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

using namespace PositionModeRigs;

// The binary frames heard that are not LOG requests.
int commandFrameCount(const CTestReceiver& receiver)
{
    int count = 0;
    for (const QByteArray& frame : receiver.binaryFrames()) {
        if (frame.size() >= 6 && (quint8(frame[4]) | (quint8(frame[5]) << 8)) != CTestReceiver::kLogCommandId)
            ++count;
    }
    return count;
}

QList<int> statusValues(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).value<PortConnectionStatus>();
    return values;
}

} // namespace

// The wizard in the tile's full view, against the scripted receiver.
class TestPositionModeWizardEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    // First entry: the summary view on the first offered tab. With "show as
    // wizard next time" stored for the connection, the next entry opens the
    // page-by-page view, whose mode-choice pages are walked and left; nothing
    // but log requests reaches the receiver.
    void fullViewOpensSummaryThenTheStoredWizardView()
    {
        initWidgetResources();
        RtkBaseReceiver rig;
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        QVERIFY(connection.open());
        QTRY_VERIFY(statusValues(statuses).contains(eConnected));
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        connection.requestReceiverInfo();
        QTRY_VERIFY_WITH_TIMEOUT(connection.isReceiverInfoReceived(), 10000);
        connection.createWidgets();

        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY(view->frameFor("CPositionModeWidget"));
        auto* tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        QTRY_COMPARE(tile->agent()->configuredRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        const int commandsBefore = commandFrameCount(rig.receiver);

        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        CPositionModeWizard* wizard = tile->findChild<CPositionModeWizard*>();
        if (!wizard) {
            for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
                for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
                    if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                        wizard = wizard ? wizard : qobject_cast<CPositionModeWizard*>(proxy->widget());
                }
            }
        }
        QVERIFY(wizard);
        QTRY_VERIFY(wizard->summaryTabBar()->count() > 0);
        QTRY_COMPARE(wizard->displayMode(), CWizardOption::eSummaryConfigMode);
        QCOMPARE(wizard->summaryTabBar()->tabText(wizard->summaryTabBar()->currentIndex()), QString("RTK"));
        QTRY_COMPARE(wizard->currentPage(), wizard->page(7));
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + "/positionmode-wizard-summary.png");
        content.fullViewDock()->titleStrip()->backButton()->click();
        QTRY_VERIFY(!content.fullViewDock()->contentWidget());

        wizard->setShowAsWizardNextTime(true);
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        QTRY_COMPARE(wizard->displayMode(), CWizardOption::eWizardConfigMode);
        QTRY_COMPARE(wizard->currentPage(), wizard->page(0));
        if (!shots.isEmpty())
            content.grab().save(shots + "/positionmode-wizard-page0.png");
        wizard->findChild<QPushButton*>("m_btnNext")->click();
        QCOMPARE(wizard->currentPage(), wizard->page(1));
        wizard->findChild<QPushButton*>("m_btnBack")->click();
        QCOMPARE(wizard->currentPage(), wizard->page(0));
        QCOMPARE(commandFrameCount(rig.receiver), commandsBefore);

        content.fullViewDock()->titleStrip()->backButton()->click();
        QTRY_VERIFY(!content.fullViewDock()->contentWidget());
        content.teardownViews();
        connection.close();
    }

    // The RTK base turned into a rover from the summary page, with
    // SAVECONFIG: the rover's commands leave in the page's order, SAVECONFIG
    // only after their answers and the removal of the program's logs, and
    // the page judges every answer, SAVECONFIG's included.
    void rtkRoverSubmissionSavesLastAndShowsTheResult_data()
    {
        QTest::addColumn<quint32>("saveConfigCode");
        QTest::addColumn<quint32>("fixCode");   // 0: the receiver drops the link on hearing FIX
        QTest::newRow("saved") << quint32(1) << quint32(1);
        QTest::newRow("save refused") << quint32(31) << quint32(1);
        QTest::newRow("FIX refused") << quint32(1) << quint32(6);
        QTest::newRow("link lost") << quint32(1) << quint32(0);
    }

    void rtkRoverSubmissionSavesLastAndShowsTheResult()
    {
        QFETCH(quint32, saveConfigCode);
        QFETCH(quint32, fixCode);
        initWidgetResources();
        RtkBaseReceiver rig;
        // A model that can be base and rover.
        rig.receiver.answerLog(37, {RtkBaseReceiver::version("FDxRxxxB")});
        for (quint16 id : {quint16(3), quint16(763), quint16(173), quint16(910)})
            rig.receiver.answerCommand(id, 1);
        rig.receiver.answerCommand(44, fixCode);
        rig.receiver.answerCommand(CSaveConfigSequence::kSaveConfigMessageId, saveConfigCode);
        rig.receiver.answer("unlog ", "<OK\r\n[COM1]");
        // Commands heard, in order: "b<id>" for a binary command other than LOG
        // and UNLOG, the text lines as they came.
        QStringList events;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&events](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                events << QStringLiteral("b%1").arg(id);
        });
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig,
                [&events](QByteArray line) { events << QString::fromLatin1(line.trimmed()); });
        QList<CMessageBoxService::Request> asked;
        CMessageBoxService::setHandler([&asked](const CMessageBoxService::Request& request) {
            asked << request;
            return QMessageBox::Yes;
        });

        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        connection.requestReceiverInfo();
        QTRY_VERIFY_WITH_TIMEOUT(connection.isReceiverInfoReceived(), 10000);
        connection.createWidgets();
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY(view->frameFor("CPositionModeWidget"));
        auto* tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        QTRY_COMPARE(tile->agent()->configuredRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        CPositionModeWizard* wizard = findWizard(tile);
        QVERIFY(wizard);
        QTRY_COMPARE(wizard->currentPage(), wizard->page(7));
        auto* page = qobject_cast<CRTKSummaryPage*>(wizard->page(7));
        QVERIFY(page);
        QTRY_VERIFY(page->baseButton()->isChecked());

        page->roverButton()->click();
        // The rover fields fill at the next record from the receiver.
        QTRY_COMPARE_WITH_TIMEOUT(page->roverPortBox()->currentText(), QString("COM2"), 8000);
        QCOMPARE(page->roverTypeBox()->currentText(), QString("RTCMV3"));
        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        auto* submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_VERIFY(submit->isEnabled());
        events.clear();
        rig.receiver.clearRecord();
        QSignalSpy saved(tile->saveConfigSequence(), &CSaveConfigSequence::finished);
        QSignalSpy verdict(tile->submission(), &CSubmissionTracker::finished);
        QElapsedTimer sinceLoss;
        if (fixCode == 0) {
            rig.receiver.ignoreCommand(44);
            connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&rig](quint16 id, QByteArray) {
                if (id == 44)
                    QTimer::singleShot(0, &rig.receiver, [&rig] { rig.receiver.dropLink(); });
            });
            connect(&connection, &CConfig::emitConnectionStatus, &rig, [&sinceLoss](PortConnectionStatus status) {
                if (status == eConnectionLost && !sinceLoss.isValid())
                    sinceLoss.start();
            });
        }
        QElapsedTimer sinceSubmit;
        sinceSubmit.start();
        submit->click();
        QCOMPARE(asked.size(), 1);   // a rover over the configured base is confirmed first
        QVERIFY(wizard->loaderTimeoutMs() >= CSaveConfigSequence::sequenceTimeoutMs());
        if (fixCode != 1) {
            // Nothing refused or cut off is saved, and the record the page
            // reads says why for each command.
            // The page says so as soon as the verdict is in: within a second
            // of the drop being seen, or of the answers (all in at once).
            QLabel* status = page->statusLabel();
            QTRY_VERIFY_WITH_TIMEOUT(status->isVisible() && !status->text().isEmpty(), 15000);
            const qint64 shownAfterSubmit = sinceSubmit.elapsed();
            QCOMPARE(verdict.size(), 1);
            const QString lost = CSubmissionTracker::linkLostText();
            const QString fixLine = QStringLiteral(") FIX -- %1\n")
                                        .arg(fixCode == 0 ? lost : CGPSDataHelper::commandResponseText(6));
            QVERIFY2(status->text().startsWith(fixCode == 0 ? lost : QString("Configuration failed on the Receiver")),
                     qPrintable(status->text()));
            QVERIFY2(status->text().contains(fixLine), qPrintable(status->text()));
            QVERIFY2(status->text().contains(") SAVECONFIG -- Not sent\n"), qPrintable(status->text()));
            if (fixCode == 0) {
                QVERIFY(sinceLoss.isValid());
                QVERIFY2(sinceLoss.elapsed() < 1000, qPrintable(QString::number(sinceLoss.elapsed())));
            } else {
                QVERIFY2(shownAfterSubmit < 3000, qPrintable(QString::number(shownAfterSubmit)));
            }
            QCOMPARE(verdict.first().at(0).toBool(), false);
            QTRY_COMPARE(tile->wizardInfo().commandOutcomeText(44),
                         fixCode == 0 ? lost : CGPSDataHelper::commandResponseText(6));
            QCOMPARE(tile->wizardInfo().commandOutcomeText(19), QString("Not sent"));
            QCOMPARE(tile->wizardInfo().commandResponses.value(19), qint32(CSaveConfigSequence::kNotSent));
            QVERIFY2(!events.contains("b19"), qPrintable(events.join(" | ")));
            QTest::qWait(200);
            QVERIFY2(!events.contains("b19"), qPrintable(events.join(" | ")));
            QCOMPARE(saved.size(), 0);
            CMessageBoxService::setHandler({});
            content.teardownViews();
            connection.close();
            return;
        }

        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        QCOMPARE(saved.first().at(0).toBool(), saveConfigCode == 1);
        QCOMPARE(saved.first().at(1).toInt(), int(saveConfigCode));
        QTRY_COMPARE(tile->wizardInfo().commandResponses.value(19), qint32(saveConfigCode));
        // The page's result comes with SAVECONFIG's answer, not at the loader's time-out.
        QTRY_VERIFY_WITH_TIMEOUT(page->statusLabel()->isVisible(), 1000);
        if (saveConfigCode == 1)
            QCOMPARE(page->statusLabel()->text(), QString("RTK ROVER was successfully configured."));
        else
            QCOMPARE(page->statusLabel()->text(),
                     QString("Configuration is successful on the Receiver,but below advance configuration commands "
                             "are failed.\n 1) SAVECONFIG -- %1\n")
                         .arg(CGPSDataHelper::commandResponseText(qint32(saveConfigCode))));
        QStringList binary;
        for (const QString& event : events)
            if (event.startsWith('b'))
                binary << event;
        // The summary view shows the advanced fields: RTKTIMEOUT and the text RTKSOURCE follow FIX.
        QCOMPARE(binary, (QStringList{"b3", "b763", "b173", "b44", "b910", "b19"}));
        const int fixAt = events.indexOf("b44");
        const int housekept = events.indexOf("unlog THISPORT_30 LOGLISTb");
        QVERIFY2(fixAt >= 0 && housekept > fixAt && events.indexOf("b19") > housekept,
                 qPrintable(events.join(" | ")));
        // The frames are the rover's: COM2 receives RTCMV3, no moving base, no
        // position averaging, no fixed position.
        QList<QByteArray> frames;
        for (const QByteArray& frame : rig.receiver.binaryFrames()) {
            const quint16 id = quint16(quint8(frame[4]) | (quint8(frame[5]) << 8));
            if (id == 3 || id == 763 || id == 173 || id == 44)
                frames << frame;
        }
        QCOMPARE(frames.size(), 4);
        QCOMPARE(QString::fromLatin1(frames.at(1).constData(), frames.at(1).size()), encodeMovingBaseStationCommand(0));
        QCOMPARE(QString::fromLatin1(frames.at(3).constData(), frames.at(3).size()), buildFixCommand(0, 0, 0, 0));
        QVERIFY(!connection.saveConfigRequester());
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + QStringLiteral("/positionmode-rtk-rover-%1.png").arg(saveConfigCode));

        CMessageBoxService::setHandler({});
        content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }

private:
    static CPositionModeWizard* findWizard(CPositionModeWidget* tile)
    {
        CPositionModeWizard* wizard = tile->findChild<CPositionModeWizard*>();
        for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
            for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
                if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                    wizard = wizard ? wizard : qobject_cast<CPositionModeWizard*>(proxy->widget());
            }
        }
        return wizard;
    }

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestPositionModeWizardEndToEnd)
#include "tst_positionmodewizardendtoend.moc"
