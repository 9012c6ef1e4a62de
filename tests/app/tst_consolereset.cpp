#include <QtTest>

#include <QMessageBox>

#include "AppTestTiles.h"
#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CConnectionsTabBar.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CDeviceSettings.h"
#include "CEventStatusHistoryWidget.h"
#include "CFrameBuilder.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CResetProgressDialog.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "CTileView.h"
#include "ConnectionWidgetRegistry.h"
#include "DeviceMetaTypes.h"
#include "IAbstractDevice.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

namespace {

constexpr double kTimeScale = 0.02;
constexpr int kResets = 20;

// The hidden receiver-information widget: announces an (empty) receiver at
// once, so that the connection goes on to its tiles after every reconnect.
class ImmediateReceiverInfo : public QObject, public IConnectionWidget, public IConnectedReceiverInfo
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConnectedReceiverInfo)
public:
    static QObject* make() { return new ImmediateReceiverInfo; }
    void requestLogs() override { QTimer::singleShot(0, this, &ImmediateReceiverInfo::ReceiverInfoReceived); }
    void cancelLogs() override {}
    void setConfiguration(CConfig*) override {}
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }
    QMap<int, CVersionComponent> versionComponents() override { return {}; }
    int fusorConfigurationType() override { return 0; }
signals:
    void ReceiverInfoReceived();
    void maxLogCountReached();
private:
    QString m_id;
};

} // namespace

// The receiver reset from the console, over and over, against the scripted
// receiver on 127.0.0.1: the console's reset watch, the reset progress, the
// receiver dropping the link, the reconnect that deletes and makes every tile
// and panel again. Run under the sanitizers, an event or queued call that
// reaches a deleted object shows here.
class TestConsoleReset : public QObject
{
    Q_OBJECT

private:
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
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", &ImmediateReceiverInfo::make);
        CTimeScale::setFactor(kTimeScale);
    }
    void cleanupTestCase()
    {
        ConnectionWidgets::registerHiddenWidgetMaker("CConnectedReceiverInfo", nullptr);
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    // With the program's own tiles and panels, as registered, or with the
    // console and the event history beside a plain test tile.
    void consoleResetsReconnectTwentyTimes_data()
    {
        QTest::addColumn<bool>("everyTile");
        QTest::newRow("every registered tile") << true;
        QTest::newRow("panels and a test tile") << false;
    }
    void consoleResetsReconnectTwentyTimes()
    {
        QFETCH(bool, everyTile);
        // The connection-lost question is answered by the reconnect itself.
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::No; });
        std::unique_ptr<TestMakers> makers;
        if (!everyTile) {
            makers = std::make_unique<TestMakers>();
            makers->add(QStringLiteral("CConsoleSliderWidget"),
                        [] { return static_cast<QWidget*>(new CConsoleSliderWidget); });
            makers->add(QStringLiteral("CEventStatusHistoryWidget"),
                        [] { return static_cast<QWidget*>(new CEventStatusHistoryWidget); });
            makers->add(QStringLiteral("CPositionWidget"), [] { return static_cast<QWidget*>(new AppTestTile); });
        }

        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answer("freset", "\r\n<OK\r\n[COM1]");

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

        const auto findConsole = [connection] {
            return qobject_cast<CConsoleSliderWidget*>(connection->findWidget(QStringLiteral("CConsoleSliderWidget")));
        };
        QTRY_VERIFY_WITH_TIMEOUT(sub->viewsReady() && findConsole(), 8000);
        sub->content()->onButtonClicked(CConnectionWindowContentWidget::eConsolePanel);

        for (int reset = 1; reset <= kResets; ++reset) {
            const QByteArray round = "reset " + QByteArray::number(reset);
            // Connected, with the console open again in the window.
            QPointer<CConsoleSliderWidget> console;
            QTRY_VERIFY2_WITH_TIMEOUT(sub && window.tabBar()->tabStatuses().value(0) == eConnected
                                          && (console = findConsole()) && console->isVisible()
                                          && sub->content()->panelWidget() == console.data(),
                                      round, 8000);

            receiver.clearRecord();
            console->lineEdit()->setText(QStringLiteral("freset"));
            QTest::keyClick(console->lineEdit(), Qt::Key_Return);
            QTRY_VERIFY2(receiver.lines().contains("freset"), round);
            // The watch finds no error: the window shows the reset progress.
            QTRY_VERIFY2_WITH_TIMEOUT(sub->resetProgressDialog()->isVisible(), round, 3000);
            // The receiver restarts: it drops the link while the progress runs.
            receiver.dropLink();

            // At the end of the progress the connection reconnects, deleting
            // the console and making a new one.
            QTRY_VERIFY2_WITH_TIMEOUT(!console, round, 8000);
            QVERIFY2(sub, round);
            QTRY_VERIFY2_WITH_TIMEOUT(!sub->resetProgressDialog()->isVisible(), round, 8000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.tabBar()->tabStatuses().value(0) == eConnected && findConsole()
                                     && findConsole()->isVisible(),
                                 8000);

        sub->close();
        QTRY_VERIFY(!sub);
        CMessageBoxService::setHandler({});
    }
};

QTEST_MAIN(TestConsoleReset)
#include "tst_consolereset.moc"
