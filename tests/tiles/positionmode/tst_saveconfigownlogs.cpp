#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPushButton>
#include <QRadioButton>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CMessageBoxService.h"
#include "CPingPong.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CRTKSummaryPage.h"
#include "CSaveConfigSequence.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PrivateHome.h"
#include "QuickReceiverInfo.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

constexpr quint16 kSaveConfigId = CSaveConfigSequence::kSaveConfigMessageId;
constexpr quint16 kBestPosId = 42;
constexpr quint32 kCom1Port = 32;
constexpr quint32 kCom2Port = 64;
constexpr quint32 kOnTime = 2;

// A generation-7 INS receiver that can be RTK base and rover, on a
// pseudo-terminal, connected through COM1, that keeps its log list from what
// it hears, as a receiver does. Its INS, heading and constellation tiles ask
// for logs on views that are not shown.
struct ListingRtkReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;
    // The log list as it stood when SAVECONFIG arrived; empty before.
    QList<CTestReceiver::ListedLog> atSaveConfig;
    int saveConfigs = 0;

    ListingRtkReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        receiver.keepLogList();
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(128, {rxConfig(serialConfig(kCom1, 9600)), rxConfig(serialConfig(kCom2, 115200)),
                                 rxConfig(movingBase(0))});
        receiver.answerLog(3, interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, kNone, kRtcmV3, 1}}));
        receiver.answerLog(kBestPosId, {bestPos(kFixedPos)});
        receiver.answerLog(910, {message(910, u32s({60}))});   // RTKTIMEOUT
        receiver.answerLog(72, {portStats({{kCom1, 10}, {kCom2, 500}}), portStats({{kCom1, 20}, {kCom2, 900}})});
        receiver.answerLog(37, {version()});
        for (quint16 id : {quint16(3), quint16(763), quint16(173), quint16(44), quint16(910), kSaveConfigId})
            receiver.answerCommand(id, 1);
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray) {
            if (id != kSaveConfigId)
                return;
            ++saveConfigs;
            atSaveConfig = receiver.listedLogs();
        });
    }

    // The user's own logs: RTCMV3 corrections on COM2 and BESTPOS on COM1.
    void addUserLogs()
    {
        for (quint16 id : {quint16(768), quint16(854), quint16(1097), quint16(770)})
            receiver.addListedLog({kCom2Port, id, CTestReceiver::kBinaryFormat, kOnTime, 1.0, 0.0, 1});
        receiver.addListedLog({kCom1Port, kBestPosId, CTestReceiver::kAsciiFormat, kOnTime, 1.0, 0.0, 0});
    }

    static QByteArray version()
    {
        QByteArray body;
        appendU32(body, 1);
        appendU32(body, 1);
        appendText(body, "FDxRYxCBNR0", 16);
        appendText(body, "TVK000001", 16);
        appendText(body, "ZNR7KBC", 16);
        appendText(body, "7.08.10", 16);
        appendText(body, "7.01.00", 16);
        appendText(body, "2026/Jan/01", 12);
        appendText(body, "12:00:00", 12);
        return message(37, body);
    }
};

QString ownPort() { return QStringLiteral("COM1_30"); }

QString names(const QList<quint16>& ids)
{
    QStringList list;
    for (quint16 id : ids)
        list << CMessageDatabase::messageNameById(id);
    return list.join(QLatin1Char(' '));
}

QList<quint16> idsOn(const QList<CTestReceiver::ListedLog>& logs, quint32 port)
{
    QList<quint16> ids;
    for (const CTestReceiver::ListedLog& log : logs) {
        if (log.port == port)
            ids << log.messageId;
    }
    return ids;
}

bool containsAll(const QList<quint16>& list, const QList<quint16>& wanted)
{
    for (quint16 id : wanted) {
        if (!list.contains(id))
            return false;
    }
    return true;
}

CPositionModeWizard* findWizard(CPositionModeWidget* tile)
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

} // namespace

// SAVECONFIG of a position-mode submission in a connection window whose
// every tile and panel is real, against a receiver that keeps its log list:
// none of the program's logs may be in effect when SAVECONFIG arrives,
// whichever tile asked for it and whether or not its view is shown.
class TestSaveConfigOwnLogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
        initWidgetResources();
    }

    void noOwnLogIsInEffectWhenSaveConfigArrivesAndAllComeBack()
    {
        ListingRtkReceiver rig;
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        rig.addUserLogs();
        QVERIFY(requestReceiverInfoQuickly(connection, 10000));
        connection.createWidgets();
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(1600, 1000);
        content.show();
        content.loadViews();
        // Only the Config view is shown; the Status view's tiles, the panels
        // and the hidden widgets hold logs all the same.
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        CTileView* view = content.configTileView();
        QTRY_VERIFY(view->frameFor("CPositionModeWidget"));
        auto* tile = qobject_cast<CPositionModeWidget*>(view->frameFor("CPositionModeWidget")->tileWidget());
        QVERIFY(tile);
        QTRY_COMPARE(tile->agent()->configuredRtkRoles(), (QList<CPositionModeEntry>{{1, 14, 2}}));
        view->openFullView("CPositionModeWidget");
        CPositionModeWizard* wizard = findWizard(tile);
        QVERIFY(wizard);
        QTRY_COMPARE(wizard->currentPage(), wizard->page(7));
        auto* page = qobject_cast<CRTKSummaryPage*>(wizard->page(7));
        QVERIFY(page);
        QTRY_VERIFY(page->baseButton()->isChecked());
        page->roverButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->roverPortBox()->currentText(), QString("COM2"), 8000);
        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        auto* submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_VERIFY(submit->isEnabled());

        const QList<quint16> ownBefore = rig.receiver.listedLogIds(ownPort());
        // Logs of tiles on no shown view, not only of the Config view's.
        QVERIFY2(ownBefore.size() >= 5, qPrintable(names(ownBefore)));
        const QList<quint16> userBefore = idsOn(rig.receiver.listedLogs(), kCom2Port)
                                          + idsOn(rig.receiver.listedLogs(), kCom1Port);
        QCOMPARE(userBefore.size(), 5);

        QSignalSpy saved(tile->saveConfigSequence(), &CSaveConfigSequence::finished);
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 30000);
        QVERIFY2(saved.first().at(0).toBool(), qPrintable(saved.first().at(2).toString()));
        QCOMPARE(rig.saveConfigs, 1);
        const QList<quint16> ownAtSave =
            idsOn(rig.atSaveConfig, quint32(CMessageDatabase::portValueByName(ownPort())));
        QVERIFY2(ownAtSave.isEmpty(), qPrintable("still in effect at SAVECONFIG: " + names(ownAtSave)));
        // The user's logs were saved with the configuration.
        QCOMPARE(idsOn(rig.atSaveConfig, kCom2Port) + idsOn(rig.atSaveConfig, kCom1Port), userBefore);

        // Every own log is asked for again once the save is over.
        QTRY_VERIFY2_WITH_TIMEOUT(containsAll(rig.receiver.listedLogIds(ownPort()), ownBefore),
                                  qPrintable("before: " + names(ownBefore)
                                             + "\nafter: " + names(rig.receiver.listedLogIds(ownPort()))),
                                  10000);
        QVERIFY(!connection.saveConfigRequester());

        CMessageBoxService::setHandler({});
        content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }


private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestSaveConfigOwnLogs)
#include "tst_saveconfigownlogs.moc"
