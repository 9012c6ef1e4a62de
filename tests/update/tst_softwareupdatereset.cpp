#include <QtTest>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "AppTestRig.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CResetProgressDialog.h"
#include "CSoftloadResponder.h"
#include "CSoftwareUpdateFileDialogs.h"
#include "CSoftwareUpdateStatusWidget.h"
#include "CSoftwareUpdateWidget.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CUpdatePage.h"
#include "ImmediateReceiverInfo.h"
#include "SRecordFixtures.h"

using namespace SRecordFixtures;

namespace {

constexpr double kTimeScale = 0.05;
constexpr int kWaitMs = 15000;

} // namespace

// A whole load through the connection window against the scripted receiver,
// which writes its flash over seconds, reports Complete and restarts before
// it answers RESET: the success stays on show through the reset progress and
// the reconnect, which replaces the panel that reported it, until the user
// dismisses it.
class TestSoftwareUpdateReset : public QObject
{
    Q_OBJECT

    AppTestEnvironment m_environment;

private slots:
    // The receiver information names a ZNR7 receiver after every connect, as
    // the handshake would.
    void initTestCase()
    {
        QVERIFY(m_environment.setUp(
            1.0, {{1, versionComponent(1, "ZNR7KBA", "BFN11110001", "ZNR7-1.01", "OM7MR0810RN0000")}}));
    }
    void cleanupTestCase() { m_environment.tearDown(); }
    void cleanup()
    {
        CTimeScale::setFactor(1.0);
        CMessageBoxService::setHandler({});
        CSoftwareUpdateFileDialogs::setHandler({});
    }

    void successStaysOnShowThroughTheResetUntilDismissed()
    {
        QTemporaryDir dir;
        const QString file = writeFile(dir, "fw.hex", firmware(40, 250, 0x2000,
                                                             "S0~T~APP\r\nS0~P~ZNR7\r\nS0~V~OM7-2\r\n"));
        CSoftwareUpdateFileDialogs::setHandler([file](const CSoftwareUpdateFileDialogs::Request&) { return file; });
        // A connection-lost question, should one come, is answered by the reconnect itself.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::No; });
        // The update panel alone among the tiles.
        AppTestRig rig;
        rig.addTile(QStringLiteral("CSoftwareUpdateWidget"), [] { return static_cast<QWidget*>(new CSoftwareUpdateWidget); });
        CTimeScale::setFactor(kTimeScale);

        QVERIFY(rig.startReceiver());
        CSoftloadResponder responder(rig.receiver.get());
        // Writes its flash over 4 s, reports Complete and restarts before it answers RESET.
        responder.spreadFlashStatuses({5, 6}, 2000);
        responder.silentAt(CSoftloadResponder::kResetId, 1);
        responder.dropLinkAfterComplete();

        rig.openConnection();
        CConfig* connection = rig.connection;
        QPointer<CConnectionSubWindow> sub = rig.sub;
        QVERIFY(sub);
        const auto findPanel = [&rig] { return rig.widget<CSoftwareUpdateWidget>(QStringLiteral("CSoftwareUpdateWidget")); };
        QTRY_VERIFY_WITH_TIMEOUT(sub->viewsReady() && findPanel(), kWaitMs);
        QPointer<CSoftwareUpdateWidget> panel = findPanel();
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eFirmwareUpdatePanel);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), kWaitMs);
        // The receiver answers on the port the connection learned, as the panel asks ("THISPORT_30").
        const QString port = connection->brokerage()->portName().isEmpty() ? QStringLiteral("COM1")
                                                                             : connection->brokerage()->portName();
        responder.setPortAddress(quint8(CMessageDatabase::portValueByName(port + QStringLiteral("_30"))));

        CUpdatePage* page = panel->page(0);
        page->chooseButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->checkingLabel()->isHidden() && page->uploadButton()->isEnabled(), kWaitMs);
        page->uploadButton()->click();

        // The link goes right after Complete: the window shows the reset
        // progress with the outcome beside it.
        QTRY_VERIFY_WITH_TIMEOUT(sub->resetProgressDialog()->isVisible(), kWaitMs);
        QCOMPARE(responder.count(CSoftloadResponder::kCommitId), 1);
        QMessageBox* kept = sub->keptOutcomeBox();
        QVERIFY(kept);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->text(), QString("Firmware updated"));
        QCOMPARE(kept->informativeText(), QString("The receiver's software was updated. The receiver is restarting. "
                                                  "The file loaded holds version OM7-2."));
        // Readable at once: beside the progress, not under it (where a window
        // manager places windows, once it has taken the place asked for).
        QTRY_VERIFY(!kept->frameGeometry().intersects(sub->resetProgressDialog()->frameGeometry()));

        // The reconnect replaces the panel and ends the progress; the outcome stays.
        QTRY_VERIFY_WITH_TIMEOUT(!panel, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!sub->resetProgressDialog()->isVisible()
                                     && rig.tabStatus() == eConnected && findPanel(),
                                 kWaitMs);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->text(), QString("Firmware updated"));
        // The receiver is back: the box no longer says it is restarting.
        QCOMPARE(kept->informativeText(), QString("The receiver's software was updated. The receiver has restarted "
                                                  "and is connected again. The file loaded holds version OM7-2."));
        // Still there once the reconnect placed the new views, its last step;
        // until the user dismisses it.
        QTRY_VERIFY_WITH_TIMEOUT(!sub->dataReadyTimer()->isActive(), kWaitMs);
        QVERIFY(kept->isVisible());
        kept->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!kept->isVisible());

        sub->close();
        QTRY_VERIFY(!sub);
    }

    // The link drops while the receiver writes its flash: the outcome is not
    // known and the window waits for the receiver, which stays away. Nothing
    // pressed on the reset progress closes the window or takes the warning
    // away; a Cancel asks first, and the warning outlives the window it was
    // shown in until the user dismisses it.
    void resetDuringTheWriteKeepsTheWindowAndTheWarning()
    {
        QTemporaryDir dir;
        const QString file = writeFile(dir, "fw.hex", firmware(40, 250, 0x2000,
                                                             "S0~T~APP\r\nS0~P~ZNR7\r\nS0~V~OM7-2\r\n"));
        CSoftwareUpdateFileDialogs::setHandler([file](const CSoftwareUpdateFileDialogs::Request&) { return file; });
        QStringList questions;
        QMessageBox::StandardButton answer = QMessageBox::No;
        CMessageBoxService::setHandler([&questions, &answer](const CMessageBoxService::Request& request) {
            questions << request.title;
            return answer;
        });
        AppTestRig rig;
        rig.addTile(QStringLiteral("CSoftwareUpdateWidget"), [] { return static_cast<QWidget*>(new CSoftwareUpdateWidget); });
        CTimeScale::setFactor(kTimeScale);

        QVERIFY(rig.startReceiver());
        // Goes with the receiver.
        auto* responder = new CSoftloadResponder(rig.receiver.get(), rig.receiver.get());
        responder->spreadFlashStatuses({5, 6}, 2000);
        // At "Writing Flash" the receiver goes away, link and all; the reset
        // progress runs at its own pace from here, well beyond the test.
        QObject::connect(responder, &CSoftloadResponder::statusSent, &rig.window, [&rig](qint32 status) {
            if (status != 5)
                return;
            CTimeScale::setFactor(1.0);
            QTimer::singleShot(0, &rig.window, [&rig] { rig.stopReceiver(); });
        });

        rig.openConnection();
        CConfig* connection = rig.connection;
        QPointer<CConnectionSubWindow> sub = rig.sub;
        QVERIFY(sub);
        const auto findPanel = [&rig] { return rig.widget<CSoftwareUpdateWidget>(QStringLiteral("CSoftwareUpdateWidget")); };
        QTRY_VERIFY_WITH_TIMEOUT(sub->viewsReady() && findPanel(), kWaitMs);
        QPointer<CSoftwareUpdateWidget> panel = findPanel();
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eFirmwareUpdatePanel);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), kWaitMs);
        const QString port = connection->brokerage()->portName().isEmpty() ? QStringLiteral("COM1")
                                                                             : connection->brokerage()->portName();
        responder->setPortAddress(quint8(CMessageDatabase::portValueByName(port + QStringLiteral("_30"))));
        CUpdatePage* page = panel->page(0);
        page->chooseButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page->checkingLabel()->isHidden() && page->uploadButton()->isEnabled(), kWaitMs);
        page->uploadButton()->click();

        CResetProgressDialog* progress = sub->resetProgressDialog();
        QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible() && sub->keptOutcomeBox() && sub->keptOutcomeBox()->isVisible(),
                                 kWaitMs);
        QPointer<QMessageBox> kept = sub->keptOutcomeBox();
        QCOMPARE(kept->text(), QString("Firmware update: outcome not known yet"));
        QVERIFY(kept->informativeText().contains("DO NOT reset or, power off the device"));

        // Return and Escape on the progress, with its Cancel button focused
        // too, and a click on it: nothing closes.
        progress->activateWindow();
        QTest::keyClick(progress, Qt::Key_Return);
        QTest::keyClick(progress, Qt::Key_Enter);
        QTest::keyClick(progress, Qt::Key_Escape);
        progress->cancelButton()->setFocus();
        QTest::keyClick(progress->cancelButton(), Qt::Key_Return);
        QTest::mouseClick(progress, Qt::LeftButton, {}, progress->rect().center());
        QCoreApplication::processEvents();
        QVERIFY(sub);
        QVERIFY(progress->isVisible());
        QVERIFY(kept && kept->isVisible());
        QVERIFY(questions.isEmpty());

        // Cancel asks; No keeps everything as it was.
        progress->cancelButton()->click();
        QCOMPARE(questions, QStringList{"Receiver is Resetting"});
        QVERIFY(sub);
        QVERIFY(progress->isVisible());
        QVERIFY(kept->isVisible());

        // Yes closes the window; the warning stays on show.
        answer = QMessageBox::Yes;
        progress->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!sub, kWaitMs);
        QVERIFY(kept);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->text(), QString("Firmware update: outcome not known yet"));
        QVERIFY(kept->informativeText().contains("DO NOT reset or, power off the device"));
        kept->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!kept);
    }
};

QTEST_MAIN(TestSoftwareUpdateReset)
#include "tst_softwareupdatereset.moc"
