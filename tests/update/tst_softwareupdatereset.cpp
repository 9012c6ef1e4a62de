#include <QtTest>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CConnectionsTabBar.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CResetProgressDialog.h"
#include "CSoftloadResponder.h"
#include "CSoftwareUpdateFileDialogs.h"
#include "CSoftwareUpdateStatusWidget.h"
#include "CSoftwareUpdateWidget.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CUpdatePage.h"
#include "CWidgetMaker.h"
#include "ConnectionWidgetInterfaces.h"
#include "ConnectionWidgetRegistry.h"
#include "DeviceMetaTypes.h"
#include "IAbstractDevice.h"
#include "SRecordFixtures.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace SRecordFixtures;

namespace {

constexpr double kTimeScale = 0.05;
constexpr int kWaitMs = 15000;

// The update panel alone in the tile registry, for one test.
class UpdatePanelOnly
{
public:
    UpdatePanelOnly() : m_saved(widgetMakerRegistry())
    {
        widgetMakerRegistry().clear();
        registerWidgetMaker(QStringLiteral("CSoftwareUpdateWidget"), &m_maker);
    }
    ~UpdatePanelOnly() { widgetMakerRegistry() = m_saved; }

private:
    struct Maker : IAbstractWidgetMaker
    {
        QWidget* create() override { return new CSoftwareUpdateWidget; }
    };
    QHash<QString, IAbstractWidgetMaker*> m_saved;
    Maker m_maker;
};

// The hidden receiver-information widget: announces a ZNR7 receiver at once
// after every connect, as the handshake would.
class Znr7ReceiverInfo : public QObject, public IConnectionWidget, public IConnectedReceiverInfo
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConnectedReceiverInfo)
public:
    static QObject* make() { return new Znr7ReceiverInfo; }
    void requestLogs() override { QTimer::singleShot(0, this, &Znr7ReceiverInfo::ReceiverInfoReceived); }
    void cancelLogs() override {}
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }
    QMap<int, CVersionComponent> versionComponents() override
    {
        CVersionComponent component;
        component.type = 1;
        qstrncpy(component.model, "ZNR7KBA", sizeof component.model);
        qstrncpy(component.serialNumber, "BFN11110001", sizeof component.serialNumber);
        qstrncpy(component.hardwareVersion, "ZNR7-1.01", sizeof component.hardwareVersion);
        qstrncpy(component.softwareVersion, "OM7MR0810RN0000", sizeof component.softwareVersion);
        return {{1, component}};
    }
    int fusorConfigurationType() override { return 0; }
signals:
    void ReceiverInfoReceived();
    void maxLogCountReached();
private:
    QString m_id;
};

} // namespace

// A whole load through the connection window against the scripted receiver,
// which writes its flash over seconds, reports Complete and restarts before
// it answers RESET: the success stays on show through the reset progress and
// the reconnect, which replaces the panel that reported it, until the user
// dismisses it.
class TestSoftwareUpdateReset : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;

private slots:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        initWidgetResources();
        registerDeviceMetaTypes();
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", &Znr7ReceiverInfo::make);
    }
    void cleanupTestCase()
    {
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", nullptr);
        m_catalogue.clear();
    }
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
        UpdatePanelOnly registry;
        CTimeScale::setFactor(kTimeScale);

        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CSoftloadResponder responder(&receiver);
        // Writes its flash over 4 s, reports Complete and restarts before it answers RESET.
        responder.spreadFlashStatuses({5, 6}, 2000);
        responder.silentAt(CSoftloadResponder::kResetId, 1);
        responder.dropLinkAfterComplete();

        CMainWindow window;
        window.connectTabBar();
        window.resize(1200, 800);
        window.show();
        auto* connection = new CConfig(receiver.networkName(), 2, &window);
        qobject_cast<IAbstractDevice*>(connection->device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        window.openConnection(connection);
        QPointer<CConnectionSubWindow> sub = window.connectionWindows().value(0);
        QVERIFY(sub);
        const auto findPanel = [connection] {
            return qobject_cast<CSoftwareUpdateWidget*>(connection->findWidget(QStringLiteral("CSoftwareUpdateWidget")));
        };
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
                                     && window.tabBar()->tabStatuses().value(0) == eConnected && findPanel(),
                                 kWaitMs);
        QVERIFY(kept->isVisible());
        QCOMPARE(kept->text(), QString("Firmware updated"));
        // Until the user dismisses it.
        QTest::qWait(200);
        QVERIFY(kept->isVisible());
        kept->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!kept->isVisible());

        sub->close();
        QTRY_VERIFY(!sub);
    }
};

QTEST_MAIN(TestSoftwareUpdateReset)
#include "tst_softwareupdatereset.moc"
