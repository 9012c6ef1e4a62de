#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CMessageBoxService.h"
#include "CPSRDIFFSummaryPage.h"
#include "CPingPong.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CSaveConfigSequence.h"
#include "CSummaryTabBar.h"
#include "CTestReceiver.h"
#include "CTestSerialPorts.h"
#include "CTimeScale.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CommandEncoders.h"
#include "IAbstractDevice.h"
#include "PositionModeFrames.h"
#include "PositionModeRigs.h"
#include "PrivateHome.h"
#include "QuickReceiverInfo.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeFrames;

namespace {

using namespace PositionModeRigs;

quint16 messageIdOf(const QByteArray& frame)
{
    return quint16(quint8(frame[4]) | (quint8(frame[5]) << 8));
}

// Body and CRC of a binary frame, as hex.
QByteArray tail(const QByteArray& frame)
{
    return frame.mid(28).toHex(' ');
}

} // namespace

// The PSRDIFF summary page in the position-mode tile's full view, against the
// scripted receiver.
class TestPsrdiffEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    // A rover on COM2 receiving RTCM, saved: the receiver hears the rover's
    // commands in the page's order with the exact bytes, then the
    // housekeeping's removal of the program's logs, then SAVECONFIG; the
    // page reports success. A second submission whose last answer comes late
    // gets its verdict only once that answer is in.
    void roverSubmissionSavesAndAWaitsLateAnswers()
    {
        initWidgetResources();
        PsrdiffReceiver rig;
        // Commands heard, in order: "b<id>" for a binary command other than
        // LOG, UNLOG and the link check, the text lines as they came.
        QStringList events;
        connect(&rig.receiver, &CTestReceiver::binaryReceived, &rig, [&events](quint16 id, QByteArray) {
            if (id != CTestReceiver::kLogCommandId && id != 36 && id != CPingPong::kPingMessageId)
                events << QStringLiteral("b%1").arg(id);
        });
        connect(&rig.receiver, &CTestReceiver::lineReceived, &rig,
                [&events](QByteArray line) { events << QString::fromLatin1(line.trimmed()); });
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });

        CConfig connection(rig.receiver.portPath(), 0);
        auto* device = qobject_cast<IAbstractDevice*>(connection.device());
        device->deviceSettings()->onDeviceSettingsChanged({{ePassive, true}, {eBaudRate, 9600}});
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.receiverPortName(), QString("COM1"));
        QVERIFY(requestReceiverInfoQuickly(connection, 10000));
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
        QTRY_COMPARE(tile->wizardInfo().interfaceModes.size(), 3);
        QTRY_COMPARE(tile->wizardInfo().psrdiffTimeout, quint32(300));
        view->openFullView("CPositionModeWidget");
        QTRY_COMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        CPositionModeWizard* wizard = findWizard(tile);
        QVERIFY(wizard);
        CSummaryTabBar* tabs = wizard->summaryTabBar();
        QTRY_VERIFY(tabs->count() > 0);
        QStringList tabTexts;
        for (int i = 0; i < tabs->count(); ++i)
            tabTexts << tabs->tabText(i);
        QVERIFY2(!tabTexts.contains("RTK") && tabTexts.contains("PSRDIFF"), qPrintable(tabTexts.join(",")));
        tabs->setCurrentIndex(tabTexts.indexOf("PSRDIFF"));
        QTRY_COMPARE(wizard->currentPage(), wizard->page(CPSRDIFFSummaryPage::kPageId));
        auto* page = qobject_cast<CPSRDIFFSummaryPage*>(wizard->page(CPSRDIFFSummaryPage::kPageId));
        QVERIFY(page);
        QTRY_VERIFY(page->roverButton()->isChecked());
        QVERIFY(page->baseButton()->isHidden());
        QTRY_COMPARE(page->roverPortBox()->currentText(), QString("COM2"));
        QCOMPARE(page->roverTypeBox()->currentText(), QString("RTCM"));
        QCOMPARE(page->sourceBox()->currentText(), QString("AUTO"));
        QVERIFY(page->sourceTimeoutAutoBox()->isChecked());
        QCOMPARE(page->delayBox()->value(), 300);
        const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            content.grab().save(shots + "/psrdiff2-summary.png");

        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(true);
        auto* submit = wizard->findChild<QPushButton*>("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        events.clear();
        rig.receiver.clearRecord();
        QSignalSpy saved(tile->saveConfigSequence(), &CSaveConfigSequence::finished);
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 20000);
        QVERIFY(saved.first().at(0).toBool());
        QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), QString("PSRDIFF ROVER was successfully configured."),
                                  5000);
        QVERIFY(page->statusLabel()->isVisible());

        QStringList commands;
        for (const QString& event : events) {
            if (event.startsWith('b') || event.startsWith("psrdiffsource"))
                commands << event;
        }
        QCOMPARE(commands, (QStringList{"b3", "b173", "b763", "b44", "psrdiffsource AUTO any", "b1449", "b1450",
                                        "b19"}));
        const int housekept = events.indexOf("unlog THISPORT_30 LOGLISTb");
        QVERIFY2(housekept > events.indexOf("b1450") && events.indexOf("b19") > housekept,
                 qPrintable(events.join(" | ")));
        QMap<quint16, QByteArray> frames;
        for (const QByteArray& frame : rig.receiver.binaryFrames())
            frames.insert(messageIdOf(frame), frame);
        QCOMPARE(tail(frames.value(3)), QByteArray("02 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00 14 f2 38 9c"));
        QCOMPARE(tail(frames.value(173)),
                 QByteArray("00 00 00 00 0a d7 23 3c 00 00 00 00 00 00 00 00 f9 57 c0 f4"));
        QCOMPARE(tail(frames.value(763)), QByteArray("00 00 00 00 d1 8e 71 7f"));
        QCOMPARE(tail(frames.value(44)), QByteArray(QByteArray(28, '\0').toHex(' ') + " 59 95 35 32"));
        QCOMPARE(tail(frames.value(1449)), QByteArray("01 00 00 00 00 00 00 00 01 92 41 3c"));
        QCOMPARE(tail(frames.value(1450)), QByteArray("2c 01 00 00 6b d9 17 31"));
        QCOMPARE(latin1(frames.value(19)), buildPageSaveConfigCommand());
        QVERIFY(rig.receiver.lines().contains("psrdiffsource AUTO any"));
        if (!shots.isEmpty())
            content.grab().save(shots + "/psrdiff2-result.png");

        // Second submission: a longer Delay, no save, PSRDIFFTIMEOUT answered late.
        QTRY_COMPARE_WITH_TIMEOUT(wizard->submitState(), 2, 5000);
        wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        page->delayBox()->setValue(301);
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        // PSRDIFFTIMEOUT goes unanswered until the test answers it by hand.
        rig.receiver.ignoreCommand(1450);
        rig.receiver.clearRecord();
        events.clear();
        QSignalSpy verdicts(page, &CCustomWizardPage::configurationComplete);
        submit->click();
        // The commands leave after the click; the others are answered at once.
        QTRY_VERIFY_WITH_TIMEOUT(events.contains("b1450"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tile->wizardInfo().commandResponses.value(1449), qint32(1), 5000);
        QCOMPARE(tile->wizardInfo().commandResponses.value(1450), qint32(-1));
        // A verdict that did not wait for PSRDIFFTIMEOUT would have come with
        // the last other answer, taken in by now.
        QCOMPARE(verdicts.size(), 0);
        rig.receiver.ignoreCommand(1450, false);
        rig.receiver.send(rig.receiver.responseFrame(1450, 1));
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, 10000);
        QCOMPARE(page->statusLabel()->text(), QString("PSRDIFF ROVER was successfully configured."));
        QByteArray timeout;
        for (const QByteArray& frame : rig.receiver.binaryFrames())
            if (messageIdOf(frame) == 1450)
                timeout = frame;
        QCOMPARE(latin1(timeout), buildPsrdiffTimeoutCommand(301));

        CMessageBoxService::setHandler({});
        content.fullViewDock()->titleStrip()->backButton()->click();
        content.teardownViews();
        connection.close();
    }

    // The source line is text: refused or left unanswered, it is named on the
    // page, the held SAVECONFIG never leaves and no success is said at any
    // moment, exactly as for a binary command.
    void refusedOrUnansweredSourceLineStopsTheSave_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("save");
        QTest::newRow("refused, saving") << true << true;
        QTest::newRow("unanswered, saving") << false << true;
        QTest::newRow("refused, not saving") << true << false;
    }
    void refusedOrUnansweredSourceLineStopsTheSave()
    {
        QFETCH(bool, refused);
        QFETCH(bool, save);
        initWidgetResources();
        const double factor = CTimeScale::factor();
        CTimeScale::setFactor(0.2);   // the 10 s answer bound lasts 2 s
        PsrdiffReceiver rig;
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Yes; });
        FullViewWindow window(rig.receiver);
        window.open([](const FullViewWizardInfo& info) {
            return info.interfaceModes.size() == 3 && info.psrdiffTimeout == 300;
        });
        QVERIFY(window.wizard);
        QVERIFY(window.showTab("PSRDIFF"));
        auto* page = qobject_cast<CPSRDIFFSummaryPage*>(window.wizard->page(CPSRDIFFSummaryPage::kPageId));
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), window.wizard->page(CPSRDIFFSummaryPage::kPageId));
        QTRY_VERIFY(page->roverButton()->isChecked());
        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(save);
        if (!save)
            page->delayBox()->setValue(301);   // something to send
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        if (refused)
            rig.receiver.answer("psrdiffsource ", "\r\n<ERROR:Invalid parameter\r\n[COM1]");
        else
            rig.receiver.ignoreLine("psrdiffsource ");
        rig.receiver.clearRecord();
        // Every text the status line shows, sampled as the user would see it.
        QStringList shown;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            if (page->statusLabel()->isVisible())
                shown << page->statusLabel()->text();
        });
        sampler.start(5);
        submit->click();
        QTRY_VERIFY2_WITH_TIMEOUT(page->statusLabel()->isVisible()
                                      && page->statusLabel()->text().contains("psrdiffsource"),
                                  qPrintable(page->statusLabel()->text() + " | " + shown.join(" / ")), 15000);
        sampler.stop();
        const QString text = page->statusLabel()->text();
        QVERIFY2(text.contains(refused ? "refused by the receiver (ERROR:Invalid parameter)"
                                       : "no answer from the receiver"),
                 qPrintable(text));
        QCOMPARE(text.contains("SAVECONFIG -- "), save);
        for (const QString& seen : shown)
            QVERIFY2(!seen.contains("successfully"), qPrintable(seen));
        for (const QByteArray& frame : rig.receiver.binaryFrames())
            QVERIFY2(messageIdOf(frame) != CSaveConfigSequence::kSaveConfigMessageId, "SAVECONFIG left");
        CTimeScale::setFactor(factor);
    }

    // A rover turned into a base from the summary page, submitted at once
    // after the role switch: the base's commands get their verdict, which
    // says the rover's settings stay, and the page goes on showing the base
    // while the receiver's logs still report the rover.
    void roverThenBaseShowsTheBase()
    {
        initWidgetResources();
        PsrdiffReceiver rig;
        // A model that can be a base (with RTK) as well as a PSRDIFF rover.
        rig.receiver.answerLog(37, {PsrdiffReceiver::version("FDxLxxxB")});
        // A rover taking RTCM on COM2.
        rig.receiver.answerLog(3, interfaceModeSet({{kCom1, 1, 1, 1}, {kCom2, 2, 1, 1}, {kCom3, 1, 1, 1}}));
        rig.receiver.answerCommand(1296, 1);
        FullViewWindow window(rig.receiver);
        window.open([](const FullViewWizardInfo& info) {
            return info.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_PSRDiff)
                   && info.psrdiffTimeout == 300;
        });
        QVERIFY(window.wizard);
        QVERIFY(window.showTab("PSRDIFF"));
        auto* page = qobject_cast<CPSRDIFFSummaryPage*>(window.wizard->page(CPSRDIFFSummaryPage::kPageId));
        QVERIFY(page);
        QTRY_COMPARE(window.wizard->currentPage(), static_cast<QWidget*>(page));
        QTRY_VERIFY(page->roverButton()->isChecked());
        QVERIFY(page->baseButton()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(window.button("m_btnDisable")->isVisible(), 8000);

        window.wizard->findChild<QCheckBox*>("m_chkBoxSaveConfig")->setChecked(false);
        page->baseButton()->click();
        QVERIFY(page->baseButton()->isChecked());
        QPushButton* submit = window.button("m_btnSubmit");
        QTRY_VERIFY(submit->isVisible() && submit->isEnabled());
        rig.receiver.clearRecord();
        QSignalSpy verdicts(page, &CCustomWizardPage::configurationComplete);
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, 5000);
        QCOMPARE(page->statusLabel()->text(), QString("PSRDIFF BASE was successfully configured. The PSRDIFF ROVER "
                                                      "settings remain on the receiver."));
        QVERIFY(page->statusLabel()->isVisible());
        QList<quint16> heard;
        for (const QByteArray& frame : rig.receiver.binaryFrames())
            if (messageIdOf(frame) != CTestReceiver::kLogCommandId && messageIdOf(frame) != CPingPong::kPingMessageId)
                heard << messageIdOf(frame);
        QCOMPARE(heard, (QList<quint16>{1296, 763, 44}));

        // After the page's refresh from the record, still the base.
        QTRY_COMPARE_WITH_TIMEOUT(window.wizard->submitState(), 2, 5000);
        QTest::qWait(200);
        QVERIFY(page->baseButton()->isChecked());
        QVERIFY(!page->roverButton()->isChecked());
        QVERIFY(page->basePortBox()->isVisible());
        QVERIFY(!page->roverPortBox()->isVisible());
        window.screenshot(QStringLiteral("psrdiff-rover-to-base.png"));
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestPsrdiffEndToEnd)
#include "tst_psrdiffendtoend.moc"
