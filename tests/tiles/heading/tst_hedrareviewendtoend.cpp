#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigWidget.h"
#include "CHedraConfigWizard.h"
#include "CHedraWizardReviewSummaryPage.h"
#include "CMessageBoxService.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

constexpr quint32 kCom3 = 3;
constexpr quint32 kIcom1 = 23;
constexpr quint16 kSerialConfigId = 1246;
constexpr quint16 kMovingBaseId = 763;
constexpr quint16 kInterfaceModeId = 3;
constexpr quint16 kFixId = 44;
constexpr quint16 kSaveConfigId = 19;

// VERSION of a receiver model without a heading role of its own.
QByteArray version()
{
    QByteArray body;
    appendU32(body, 1);
    appendU32(body, 1);
    appendText(body, "FDxLxxxB", 16);
    appendText(body, "TVK000002", 16);
    appendText(body, "ZNQ7", 16);
    appendText(body, "7.08.10", 16);
    appendText(body, "7.01.00", 16);
    appendText(body, "2026/Jan/01", 12);
    appendText(body, "12:00:00", 12);
    return message(37, body);
}

QByteArray serialConfigBody(quint32 port, quint32 baud) { return u32s({port, baud, 0, 8, 1, 0, 0}); }

quint16 frameId(const QByteArray& frame) { return quint16(quint8(frame[4]) | (quint8(frame[5]) << 8)); }

// The log id a binary LOG command asks for (its body: port, then the id).
quint16 loggedId(const QByteArray& frame)
{
    const int header = quint8(frame[3]);
    return quint16(quint8(frame[header + 4]) | (quint8(frame[header + 5]) << 8));
}

// A receiver on a pseudo-terminal, connected through COM1, COM2 at 115200, no
// heading role, a single-point BESTPOS; it answers every heading command.
struct HeadingReceiver : QObject
{
    CTestReceiver receiver;
    CTestSerialPorts ports;

    HeadingReceiver()
    {
        receiver.openPseudoTerminal();
        ports.add(&receiver);
        receiver.setPortName("COM1");
        // The receiver answers on the port the commands came in on.
        receiver.setResponsePortAddress(ownPortAddress());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(37, {version()});
        receiver.answerLog(kInterfaceModeId,
                           interfaceModeSet({{kCom1, 6, 6, 1}, {kCom2, 1, 1, 0}, {kCom3, 1, 1, 0}, {kIcom1, 1, 1, 0}}));
        receiver.answerLog(kSerialConfigId,
                           CTestReceiver::messageSet(kSerialConfigId,
                                                     {serialConfigBody(kCom1, 9600), serialConfigBody(kCom2, 115200),
                                                      serialConfigBody(kCom3, 9600)},
                                                     ownPortAddress()));
        receiver.answerLog(kMovingBaseId, {movingBase(0)});
        receiver.answerLog(42, {bestPos(kSingle, 51.116341234567, -114.038543123456, 1048.1234)});
        receiver.emitEvery(logList({{32, 42}}), 400);
        for (quint16 id : {kSerialConfigId, kMovingBaseId, kInterfaceModeId, kFixId, kSaveConfigId})
            receiver.answerCommand(id, 1);
        receiver.answer("unlog ", "<OK\r\n[COM1]");
        // Once the reference log is asked for, the log list shows both correction logs on COM2.
        connect(&receiver, &CTestReceiver::binaryReceived, this, [this](quint16 id, QByteArray frame) {
            if (id == CTestReceiver::kLogCommandId && loggedId(frame) == 1620) {
                receiver.stopLogs();
                receiver.emitEvery(logList({{32, 42}, {64, 1618}, {64, 1620}}), 400);
            }
        });
    }
};

CHedraConfigWizard* findWizard(QWidget* tile)
{
    if (auto* wizard = tile->findChild<CHedraConfigWizard*>())
        return wizard;
    for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
        for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                if (auto* wizard = qobject_cast<CHedraConfigWizard*>(proxy->widget()))
                    return wizard;
        }
    }
    return nullptr;
}

void clickChoice(QWidget* page, const char* name)
{
    auto* button = page->findChild<QRadioButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

} // namespace

class TestHedraReviewEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    void guidedStaticMasterIsConfiguredSavedAndJudged()
    {
        initWidgetResources();
        HeadingReceiver rig;
        // Commands heard in order: "b<id>" for binary commands, "L<id>" for the
        // correction logs asked for; the frames of the commands kept whole.
        QStringList events;
        QList<QByteArray> frames;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&](quint16 id, QByteArray frame) {
            if (id == CTestReceiver::kLogCommandId) {
                const quint16 logged = loggedId(frame);
                if (logged == 1618 || logged == 1620) {
                    events << QStringLiteral("L%1").arg(logged);
                    frames << frame;
                }
                return;
            }
            if (id == 36 || id == CPingPong::kPingMessageId)
                return;
            events << QStringLiteral("b%1").arg(id);
            frames << frame;
        });
        // The text lines heard (the log housekeeping's removals among them).
        QStringList lines;
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig, [&](QByteArray line) {
            events << QStringLiteral("t:") + QString::fromLatin1(line.trimmed());
            lines << QString::fromLatin1(line.trimmed());
        });
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });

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
        QTRY_VERIFY(view->frameFor("CHedraConfigWidget"));
        auto* tile = qobject_cast<CHedraConfigWidget*>(view->frameFor("CHedraConfigWidget")->tileWidget());
        QVERIFY(tile);
        // The user opens the full view once the tile knows the receiver's ports and position.
        QTRY_VERIFY_WITH_TIMEOUT(tile->agent()->info()->wizardData().interfaceModes.size() == 4
                                     && tile->agent()->info()->wizardData().serialConfigs.size() == 3
                                     && tile->agent()->info()->wizardData().latitude != 0.0,
                                 10000);
        view->openFullView("CHedraConfigWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        CHedraConfigWizard* wizard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((wizard = findWizard(tile)) && wizard->pagesCreated(), 10000);
        auto* review = qobject_cast<CHedraWizardReviewSummaryPage*>(wizard->page(10));
        QVERIFY(review);
        // The receiver's ports are known once the review page lists them.
        QTRY_VERIFY_WITH_TIMEOUT(review->findChild<QComboBox*>("cb_port_imt")->count() == 4, 10000);
        // A generation-7 receiver (its VERSION names a ZNQ7) is offered 2400 to 460800 baud.
        auto* baud = review->findChild<QComboBox*>("cb_baudRate_serialConfig");
        QCOMPARE(baud->count(), 9);
        QCOMPARE(baud->itemText(0), QString("2400"));
        QCOMPARE(baud->itemText(8), QString("460800"));

        // The guided static-master path: COM2, ORVANEX, 115200.
        wizard->findChild<QPushButton*>("m_btnShowAsWizard")->click();
        QTRY_COMPARE(wizard->currentPage(), wizard->page(0));
        auto* next = wizard->findChild<QPushButton*>("m_btnNext");
        clickChoice(wizard->page(0), "rb_masterSystem");
        next->click();
        clickChoice(wizard->page(1), "rb_no");
        next->click();
        QCOMPARE(wizard->currentPage(), wizard->page(2));
        clickChoice(wizard->page(2), "rb_no");
        next->click();
        QCOMPARE(wizard->currentPage(), wizard->page(3));
        next->click();
        QCOMPARE(wizard->currentPage(), wizard->page(4));
        auto* port = wizard->page(4)->findChild<QComboBox*>("cb_masterPort");
        port->setCurrentText("COM2");
        next->click();
        clickChoice(wizard->page(5), "rb_orvanex");
        next->click();
        QCOMPARE(wizard->currentPage(), wizard->page(6));
        wizard->page(6)->findChild<QComboBox*>("cb_masterPortBaudrate")->setCurrentText("115200");
        next->click();
        QCOMPARE(wizard->currentPage(), static_cast<QWidget*>(review));
        QCOMPARE(review->findChild<QComboBox*>("cb_port_imt")->currentText(), QString("COM2"));
        QCOMPARE(review->findChild<QComboBox*>("cb_type_imt")->currentText(), QString("ORVANEX"));
        QVERIFY(review->findChild<QRadioButton*>("rb_disable")->isChecked());

        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + "/hedrev-review.png");

        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        auto* submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QVERIFY(submit->isEnabled());
        events.clear();
        frames.clear();
        submit->click();
        auto* status = review->findChild<QLabel*>("statusMessageLabel");
        QTRY_VERIFY_WITH_TIMEOUT(!status->text().isEmpty(), 60000);
        {
            const CHedraConfigWizardData record = tile->agent()->info()->wizardData();
            QVERIFY2(status->text() == QString("Hedra MASTER Configuration done Successfully"),
                     qPrintable(status->text() + " | " + events.join(' ')
                                + QString(" | codes %1 %2 %3 %4 %5 logs %6")
                                      .arg(record.serialConfigResponse)
                                      .arg(record.movingBaseStationResponse)
                                      .arg(record.interfaceModeResponse)
                                      .arg(record.fixResponse)
                                      .arg(record.saveConfigResponse)
                                      .arg(record.logList.size())));
        }
        QStringList commands;
        for (const QString& event : qAsConst(events))
            if (!event.startsWith("t:"))
                commands << event;
        QCOMPARE(commands, (QStringList{"b1246", "b763", "b3", "b44", "L1618", "L1620", "b19"}));
        // SAVECONFIG leaves after the housekeeping has removed the program's logs.
        int removal = -1;
        for (int i = 0; i < events.size(); ++i)
            if (events.at(i).startsWith("t:unlog", Qt::CaseInsensitive) && removal < 0)
                removal = i;
        QVERIFY2(removal > events.indexOf("L1620") && events.indexOf("b19") > removal, qPrintable(events.join(' ')));
        QCOMPARE(frames.at(0).size(), 60);
        QCOMPARE(frames.at(0).right(4), QByteArray::fromHex("ECFE4B3F"));
        QCOMPARE(frames.at(1).size(), 36);
        QCOMPARE(frames.at(1).right(4), QByteArray::fromHex("D18E717F"));
        QCOMPARE(frames.at(2).size(), 48);
        QCOMPARE(frames.at(2).right(4), QByteArray::fromHex("AA2249E8"));
        if (!shots.isEmpty())
            review->grab().save(shots + "/hedrev-success.png");

        // Again, with SERIALCONFIG rejected: the earlier OK counts for nothing.
        QTRY_COMPARE_WITH_TIMEOUT(wizard->submitState(), 2, 5000);
        rig.receiver.answerCommand(kSerialConfigId, 31);
        events.clear();
        wizard->submit();
        // The refusal is named, and the half-applied change is not saved.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                                  QString("Configuration failed on the Receiver\nSERIALCONFIG -- MESSAGE TIMED OUT"
                                          "\nSAVECONFIG -- Not sent or not answered"),
                                  30000);
        QCOMPARE(status->styleSheet(), QString("color: rgb(228, 28, 69)"));
        QVERIFY(events.contains("b1246"));
        QVERIFY2(!events.contains("b19"), qPrintable(events.join(' ')));
        if (!shots.isEmpty())
            review->grab().save(shots + "/hedrev-failure.png");

        CMessageBoxService::setHandler({});
        content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestHedraReviewEndToEnd)
#include "tst_hedrareviewendtoend.moc"
