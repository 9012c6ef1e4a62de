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

        // The reconnect replaces the panel and ends the progress; the outcome stays.
        QTRY_VERIFY_WITH_TIMEOUT(!panel, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!sub->resetProgressDialog()->isVisible()
                                     && rig.tabStatus() == eConnected && findPanel(),
                                 kWaitMs);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->text(), QString("Firmware updated"));
        // Still there once the reconnect placed the new views, its last step;
        // until the user dismisses it.
        QTRY_VERIFY_WITH_TIMEOUT(!sub->dataReadyTimer()->isActive(), kWaitMs);
        QVERIFY(kept->isVisible());
        kept->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!kept->isVisible());

        sub->close();
        QTRY_VERIFY(!sub);
    }
};

QTEST_MAIN(TestSoftwareUpdateReset)
#include "tst_softwareupdatereset.moc"
