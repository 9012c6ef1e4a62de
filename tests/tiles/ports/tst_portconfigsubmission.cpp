#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "CConfig.h"
#include "CDeviceSettings.h"
#include "CIcomConfigFullViewPage.h"
#include "CIcomConfigModel.h"
#include "CInterfaceModeFullViewPage.h"
#include "CInterfaceModeModel.h"
#include "CPortConfigFullViewWidget.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigTableView.h"
#include "CIcomConfigTableView.h"
#include "CInterfacemodeTableView.h"
#include "CSerialDeviceSettings.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "PortTestFixtures.h"

namespace {

// 3000 ms wait -> 30 ms, 8000 ms result -> 80 ms, reconnect pause 1500 -> 15 ms.
constexpr double kTimeScale = 0.01;
const int kBaud = CSerialConfigModel::kBaudRateColumn;
const int kParity = CSerialConfigModel::kParityColumn;
const char kSuccess[] = "Port Configuration done Successfully";
const char kFailure[] = "Port Configuration failed";

CSerialConfigRow port(const QString& name)
{
    CSerialConfigRow row;
    row.port = name;
    row.baudRate = 9600;
    row.parity = 'N';
    row.dataBits = 8;
    row.stopBits = 1;
    row.handshake = QStringLiteral("N");
    return row;
}

// The full view on a serial connection through COM1 with four ports.
struct FullView
{
    FullView()
    {
        connection.readCurrentPort(QStringLiteral("COM1"));
        rows << port("COM1") << port("COM2") << port("COM3") << port("COM4");
        serialModel.setRowList(&rows);
        view.setSerialConfigModel(&serialModel);
        view.setConfiguration(&connection);
        view.saveConfigBox()->setChecked(true);
    }
    QComboBox* combo(int row, int column) const { return comboAt(view.serialPage()->tableView(), row, column); }
    // The commands of each emission, in order.
    QList<QStringList> sent() const
    {
        QList<QStringList> lists;
        for (const QList<QVariant>& call : emissions)
            lists << call.at(0).toStringList();
        return lists;
    }

    CConfig connection{QStringLiteral("COM1"), 0};
    CSerialConfigRowList rows = initialSerialRowList();
    CSerialConfigModel serialModel;
    CPortConfigFullViewWidget view;
    QSignalSpy emissions{&view, &CPortConfigFullViewWidget::SendCommandsList};
    // SAVECONFIG goes to the tile's save sequence, never in a list.
    QSignalSpy saves{&view, &CPortConfigFullViewWidget::SaveConfigCommand};
};

} // namespace

// Paced submission of the port tile's full view.
class TestPortConfigSubmission : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        initWidgetResources();
    }
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase() { CTimeScale::setFactor(1.0); }

    void serialCommandsLeaveOnePerResponseWithTheConnectedPortLast()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        FullView rig;
        QSignalSpy removed(&rig.connection, &CConfig::removeTiles);
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        // The same edits on a second view give the commands to expect.
        FullView twin;
        twin.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        twin.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        const QHash<QString, QString> expected = twin.view.serialPage()->buildCommands(true);
        QCOMPARE(expected.size(), 3);

        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QCOMPARE(rig.sent().at(0).size(), 1);
        QCOMPARE(expected.key(rig.sent().at(0).at(0)), QString("COM2"));
        QCOMPARE(rig.view.pendingResponses(), 3);
        QVERIFY(!rig.view.submitButton()->isEnabled());
        QVERIFY(!rig.view.isWaitingForConnectedPort());

        rig.view.submitSerialConfig(1);
        QCOMPARE(rig.sent().size(), 1);
        QCOMPARE(rig.saves.size(), 1);
        QCOMPARE(expected.key(rig.saves.first().at(0).toString()), QString("Saveconfig"));
        QVERIFY(rig.view.isSavingConfig());
        QVERIFY(!rig.view.isWaitingForConnectedPort());
        // A SAVECONFIG answer in the log stream is not the sequence's result.
        rig.view.submitCurrentTab(1);
        QCOMPARE(rig.sent().size(), 1);
        rig.view.onSaveConfigFinished(1);
        QCOMPARE(expected.key(rig.sent().last().value(0)), QString("COM1"));
        QVERIFY2(rig.view.isWaitingForConnectedPort(), "the connected port's answer is awaited once it left");
        QCOMPARE(rig.sent().size(), 2);

        // Its OK: the result shows and the reconnect follows, from the event loop.
        rig.view.submitSerialConfig(1);
        QCOMPARE(rig.view.messageLabel()->text(), QString(kSuccess));
        QCOMPARE(rig.view.messageLabel()->styleSheet(), QString("color:rgb(0, 147, 143)"));
        QVERIFY(!rig.view.isWaitingForConnectedPort());
        QCOMPARE(removed.count(), 0);
        QTRY_COMPARE(removed.count(), 1);
        auto* settings = qobject_cast<CSerialDeviceSettings*>(
            qobject_cast<IAbstractDevice*>(rig.connection.device())->deviceSettings());
        QVERIFY(settings);
        QCOMPARE(settings->baudRate(), 115200);
        QVERIFY2(settings->isPassive(), "the reconnect is passive");
    }

    void unansweredConnectedPortCommandEndsInTheChosenCloseAfterTheWait()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit");
        FullView rig;
        QSignalSpy closes(&rig.connection, &CConfig::closeConnectionWindow);
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("O"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        rig.view.submitSerialConfig(1);     // COM3
        rig.view.onSaveConfigFinished(1);   // SAVECONFIG; COM1 leaves
        QVERIFY(rig.view.isWaitingForConnectedPort());
        QCOMPARE(closes.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 1, 1000);
        QVERIFY(rig.view.messageLabel()->isHidden() || rig.view.messageLabel()->text().isEmpty());
        // An answer after the wait ended does not close a second time.
        rig.view.submitSerialConfig(1);
        QTest::qWait(20);
        QCOMPARE(closes.count(), 1);
    }

    void onlyTheConnectedPortPendingStillEndsInTheReconnectWithoutAnswer()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit and Reconnect");
        FullView rig;
        rig.view.saveConfigBox()->setChecked(false);
        QSignalSpy removed(&rig.connection, &CConfig::removeTiles);
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("57600"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QVERIFY2(rig.view.isWaitingForConnectedPort(), "sent as the first command, it is awaited all the same");
        QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 1000);
    }

    void failedSecondCommandShowsTheFailureAndTheRestStillLeaves()
    {
        QuestionScript script;
        FullView rig;
        rig.view.saveConfigBox()->setChecked(false);
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("E"));
        rig.combo(4, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        rig.view.submitSerialConfig(1);
        QCOMPARE(rig.sent().size(), 2);
        rig.view.submitSerialConfig(31);
        QCOMPARE(rig.view.messageLabel()->text(), QString(kFailure));
        QCOMPARE(rig.view.messageLabel()->styleSheet(), QString("color:rgb(255, 101, 96)"));
        QCOMPARE(rig.sent().size(), 3);
        rig.view.submitSerialConfig(1);
        QCOMPARE(rig.view.messageLabel()->text(), QString(kFailure));
        QCOMPARE(rig.sent().size(), 3);
        // The text hides after its time.
        QTRY_VERIFY(rig.view.messageLabel()->isHidden());
    }

    // A refused command before SAVECONFIG: the half-applied change is not
    // saved; the connected port's command still leaves, as after any failure.
    void refusedCommandBeforeSaveConfigSavesNothing()
    {
        QuestionScript script;
        script.answer = QStringLiteral("Submit");
        FullView rig;
        rig.combo(1, kBaud)->setCurrentText(QStringLiteral("115200"));
        rig.combo(3, kParity)->setCurrentText(QStringLiteral("O"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        rig.view.submitSerialConfig(31);   // COM3 refused
        QCOMPARE(rig.view.messageLabel()->text(), QString(kFailure));
        QCOMPARE(rig.saves.size(), 0);
        QVERIFY(!rig.view.isSavingConfig());
        QCOMPARE(rig.sent().size(), 2);   // COM3, then COM1
    }

    // While the save runs no second submission starts; a failed save is a
    // failed submission.
    void submitStaysOffWhileTheSaveRunsAndAFailedSaveFails()
    {
        QuestionScript script;
        FullView rig;
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        rig.view.submitSerialConfig(1);
        QVERIFY(rig.view.isSavingConfig());
        rig.view.enableCancelAndSubmitButton(true);   // a page reports edits
        QVERIFY(!rig.view.submitButton()->isEnabled());
        rig.view.onSaveConfigFinished(-2);   // not sent
        QVERIFY(!rig.view.isSavingConfig());
        QCOMPARE(rig.view.messageLabel()->text(), QString(kFailure));
        QCOMPARE(rig.sent().size(), 1);
    }

    void emptyInterfaceModeListStartsNoSubmission()
    {
        FullView rig;
        CInterfaceModeRowList modes{CInterfaceModeRow("COM1", "ORVANE", "ORVANE", "ON")};
        CInterfaceModeModel model;
        model.setRowList(&modes);
        rig.view.setInterfaceModeModel(&model);
        rig.view.setCurrentTabIndex(1);
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 0);
        QVERIFY(!rig.view.isAwaitingResponses());
        rig.view.submitInterfaceMode(1);
        QVERIFY2(rig.view.messageLabel()->text().isEmpty(), "no success text for nothing");
    }

    void responsesReachTheHandlerOfTheirTab()
    {
        QuestionScript script;
        FullView rig;
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        // An ECHO answer while another tab is current is not taken.
        rig.view.setCurrentTabIndex(1);
        rig.view.submitSerialConfigIfCurrent(1);
        QCOMPARE(rig.sent().size(), 1);
        rig.view.setCurrentTabIndex(0);
        rig.view.submitSerialConfigIfCurrent(1);
        QCOMPARE(rig.saves.size(), 1);   // the next is SAVECONFIG
    }

    void resultTextsOfTheTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::newRow("interface mode") << 1 << "Interface Configuration done Successfully"
                                        << "Interface Configuration failed";
        QTest::newRow("ICOM") << 2 << "ICOM Configuration done Successfully" << "ICOM Configuration failed";
    }

    void resultTextsOfTheTabs()
    {
        QFETCH(int, tab);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        QuestionScript script;
        FullView rig;
        rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        rig.view.setIcomConfigEnabled(true);
        rig.view.setCurrentTabIndex(tab);
        rig.view.submitCurrentTab(31);
        QCOMPARE(rig.view.messageLabel()->text(), failure);
        Q_UNUSED(success)
    }

    void saveResultOnTheIcomTabCountsForTheIcomSubmission()
    {
        QuestionScript script;
        FullView rig;
        CIcomPortRowList icomRows{CIcomPortRow("ICOM1", "TCP", "3001"), CIcomPortRow("ICOM2", "TCP", "3002")};
        CIcomConfigModel icomModel;
        icomModel.setRowList(&icomRows);
        rig.view.setIcomConfigModel(&icomModel);
        rig.view.setIcomConfigEnabled(true);
        QVERIFY(rig.view.tabWidget()->isTabEnabled(2));
        rig.view.setCurrentTabIndex(2);
        lineEditAt(rig.view.icomPage()->tableView(), 1, CIcomConfigModel::kPortNumberColumn)->setText("3005");
        rig.view.saveConfigBox()->setChecked(true);
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QCOMPARE(rig.view.pendingResponses(), 2);
        rig.view.submitIcomConfig(1);
        QCOMPARE(rig.saves.size(), 1);
        rig.view.onSaveConfigFinished(1);
        QCOMPARE(rig.view.messageLabel()->text(), QString("ICOM Configuration done Successfully"));
        QCOMPARE(rig.sent().size(), 1);
    }

    void interfaceModeListLeavesAtOnceAndSucceedsAfterEveryAnswer()
    {
        QuestionScript script;
        FullView rig;
        CInterfaceModeRowList modes{CInterfaceModeRow("COM1", "ORVANE", "ORVANE", "ON"),
                                    CInterfaceModeRow("COM2", "ORVANE", "ORVANE", "ON")};
        CInterfaceModeModel model;
        model.setRowList(&modes);
        // A generation-7 receiver with INS, as the receiver model would say.
        rig.view.interfacePage()->setReceiverCapabilities(0, true);
        rig.view.setInterfaceModeModel(&model);
        rig.view.setCurrentTabIndex(1);
        QComboBox* receive = comboAt(rig.view.interfacePage()->tableView(), 1, 1);
        QVERIFY(receive && receive->count() > 1);
        receive->setCurrentIndex((receive->currentIndex() + 1) % receive->count());
        rig.view.saveConfigBox()->setChecked(true);
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QCOMPARE(rig.sent().at(0).size(), 1);   // COM2; SAVECONFIG once it is answered
        QCOMPARE(rig.view.pendingResponses(), 2);
        QCOMPARE(rig.saves.size(), 0);
        rig.view.submitInterfaceMode(1);
        QCOMPARE(rig.saves.size(), 1);
        QVERIFY(rig.view.messageLabel()->text().isEmpty());
        rig.view.onSaveConfigFinished(1);
        QCOMPARE(rig.view.messageLabel()->text(), QString("Interface Configuration done Successfully"));
        QCOMPARE(rig.sent().size(), 1);
    }

    // A command the receiver never answers (not the connected port's, which
    // has its own wait): at the bound the submission fails, its buttons come
    // back and SAVECONFIG is not asked for.
    void unansweredCommandEndsTheSubmissionAtTheBound_data()
    {
        QTest::addColumn<bool>("interfaceMode");
        QTest::newRow("serial") << false;
        QTest::newRow("interface mode") << true;
    }
    void unansweredCommandEndsTheSubmissionAtTheBound()
    {
        QFETCH(bool, interfaceMode);
        QuestionScript script;
        FullView rig;
        CInterfaceModeRowList modes{CInterfaceModeRow("COM1", "ORVANE", "ORVANE", "ON"),
                                    CInterfaceModeRow("COM2", "ORVANE", "ORVANE", "ON")};
        CInterfaceModeModel model;
        QString failure = QString(kFailure);
        if (interfaceMode) {
            model.setRowList(&modes);
            rig.view.interfacePage()->setReceiverCapabilities(0, true);
            rig.view.setInterfaceModeModel(&model);
            rig.view.setCurrentTabIndex(1);
            QComboBox* receive = comboAt(rig.view.interfacePage()->tableView(), 1, 1);
            QVERIFY(receive && receive->count() > 1);
            receive->setCurrentIndex((receive->currentIndex() + 1) % receive->count());
            rig.view.enableCancelAndSubmitButton(true);
            failure = QStringLiteral("Interface Configuration failed");
        } else {
            rig.combo(2, kParity)->setCurrentText(QStringLiteral("E"));
        }
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(rig.sent().size(), 1);
        QVERIFY(!rig.view.submitButton()->isEnabled());
        // 10 s scaled to 100 ms.
        QTRY_COMPARE_WITH_TIMEOUT(rig.view.messageLabel()->text(), failure, 2000);
        QCOMPARE(rig.saves.size(), 0);
        QVERIFY(rig.view.submitButton()->isEnabled());
        // A late answer is not taken for another result.
        rig.view.submitCurrentTab(1);
        QCOMPARE(rig.saves.size(), 0);
    }

    // A changed mode on the connected port may never be answered: the wait for
    // it is bounded, the buttons come back and the chosen close happens.
    void unansweredConnectedPortInterfaceModeEndsAfterTheWait_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("closes");
        QTest::newRow("transmit changed: the connection closes") << int(CInterfaceModeModel::kTransmitColumn) << 1;
        QTest::newRow("responses off: the connection stays") << int(CInterfaceModeModel::kResponsesColumn) << 0;
    }
    void unansweredConnectedPortInterfaceModeEndsAfterTheWait()
    {
        QFETCH(int, column);
        QFETCH(int, closes);
        QuestionScript script;
        script.answer = QStringLiteral("Yes");
        FullView rig;
        QSignalSpy closed(&rig.connection, &CConfig::closeConnectionWindow);
        CInterfaceModeRowList modes{CInterfaceModeRow("COM1", "ORVANE", "ORVANE", "ON"),
                                    CInterfaceModeRow("COM2", "ORVANE", "ORVANE", "ON")};
        CInterfaceModeModel model;
        model.setRowList(&modes);
        rig.view.interfacePage()->setReceiverCapabilities(0, true);
        rig.view.setInterfaceModeModel(&model);
        rig.view.setCurrentTabIndex(1);
        if (column == CInterfaceModeModel::kResponsesColumn) {
            QCheckBox* responses = checkAt(rig.view.interfacePage()->tableView(), 0, column);
            QVERIFY(responses && responses->isChecked());
            responses->click();
        } else {
            QComboBox* combo = comboAt(rig.view.interfacePage()->tableView(), 0, column);
            QVERIFY(combo && combo->count() > 1);
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
        }
        rig.view.saveConfigBox()->setChecked(true);
        rig.view.enableCancelAndSubmitButton(true);
        QTest::mouseClick(rig.view.submitButton(), Qt::LeftButton);
        QCOMPARE(script.questions.size(), 1);
        // SAVECONFIG first, COM1 once the save is over.
        QCOMPARE(rig.sent().size(), 0);
        QCOMPARE(rig.saves.size(), 1);
        QVERIFY(!rig.view.submitButton()->isEnabled());

        rig.view.onSaveConfigFinished(1);   // saved; COM1 leaves and is never answered
        QCOMPARE(rig.sent().size(), 1);
        QCOMPARE(rig.sent().at(0).size(), 1);
        QVERIFY2(rig.view.isWaitingForConnectedPort(), "only the connected port's answer is left");
        QTRY_VERIFY_WITH_TIMEOUT(!rig.view.isAwaitingResponses(), 2000);
        QCOMPARE(rig.view.pendingResponses(), 0);
        // The edit is still shown, unconfirmed: it can be sent again or cancelled.
        QVERIFY(rig.view.submitButton()->isEnabled());
        QVERIFY(rig.view.cancelButton()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), closes, 1000);
        // A late answer neither closes again nor shows a result.
        rig.view.submitInterfaceMode(1);
        QTest::qWait(20);
        QCOMPARE(closed.count(), closes);
    }

    void tabsAndLook()
    {
        FullView rig;
        QCOMPARE(rig.view.tabWidget()->tabText(0), QString("COM Config"));
        QCOMPARE(rig.view.tabWidget()->tabText(1), QString("Interface Mode"));
        QCOMPARE(rig.view.tabWidget()->tabText(2), QString("ICOM Config"));
        QVERIFY(!rig.view.tabWidget()->isTabEnabled(2));
        QVERIFY(rig.view.tabWidget()->styleSheet().contains("width:130px"));
        // Every tab text is whole in its tab.
        rig.view.resize(1000, 600);
        rig.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.view));
        QTabBar* tabs = rig.view.tabWidget()->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) <= tabs->tabRect(i).width(),
                     qPrintable(tabs->tabText(i)));
        QVERIFY(!rig.view.submitButton()->isEnabled());
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestPortConfigSubmission)
#include "tst_portconfigsubmission.moc"
