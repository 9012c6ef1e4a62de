#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <QtEndian>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CCustomLoader.h"
#include "CFrameBuilder.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigViewAgent.h"
#include "CHedraConfigViews.h"
#include "CHedraConfigWidget.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CMessageDatabase.h"
#include "CRecordingDevice.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "PortConnectionStatus.h"
#include "ShippedCatalogue.h"

namespace {

template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// The fields of a long binary command, between header and CRC.
QByteArray body(const QByteArray& frame)
{
    const int headerLength = quint8(frame.at(3));
    return frame.mid(headerLength, frame.size() - headerLength - 4);
}

QString styleOf(const QColor& colour)
{
    return QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// The receiver's DUALCARDCONFIG log, from the port the tile asks it on.
QByteArray dualCardEcho(qint32 setting)
{
    FrameBuilder::BinaryHeader header;
    header.messageId = 1660;
    header.portAddress = quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
    QByteArray body(4, '\0');
    qToLittleEndian<qint32>(setting, body.data());
    return FrameBuilder::binary(header, body);
}

constexpr int kNoDeviceKind = 99;
constexpr int kNoAnswer = -1;
constexpr int kLinkLost = -2;
constexpr double kTimeScale = 0.05;

// A heading tile in full view on a recording device: what a panel hands up
// goes out through the tile's submission as the program sends it, and the
// receiver's answers are routed back through the tile's agent.
struct PanelFixture
{
    CRecordingDevice device;
    CConfig config{QStringLiteral("hedrapanels"), kNoDeviceKind};
    CHedraConfigWidget tile;
    CHedraConfigFullViewWidget* view = nullptr;

    explicit PanelFixture(bool dualCard)
    {
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        tile.setWidgetId(QStringLiteral("CHedraConfigWidget"));
        tile.setConfiguration(&config);
        tile.requestLogs();
        tile.agent()->info()->setDualCardSystem(dualCard);
        tile.agent()->info()->setDualAntennaSupported(!dualCard);
        tile.changeSize(eFullViewTile, QSize(900, 700), QString());
        tile.UpdateData();
        view = qobject_cast<CHedraConfigFullViewWidget*>(tile.factory()->view(eFullViewTile));
        tile.show();
        device.writes.clear();
    }
    void route(const QByteArray& message)
    {
        config.brokerage()->routeToBroker(message, qFromLittleEndian<quint16>(message.constData() + 4),
                                          eBinaryMessage);
        QCoreApplication::processEvents();
    }
    // The receiver's answer to `id`: a response code, no answer at all, or the link dropping.
    void answer(quint16 id, int code)
    {
        if (code == kLinkLost)
            emit config.emitConnectionStatus(eConnectionLost);
        else if (code != kNoAnswer)
            route(FrameBuilder::response(id, quint32(code)));
    }
    // The commands written, LOG requests left out.
    QList<quint16> sentIds() const
    {
        QList<quint16> ids;
        for (const QByteArray& write : device.writes) {
            const quint16 id = qFromLittleEndian<quint16>(write.constData() + 4);
            if (id != kLogId)
                ids << id;
        }
        return ids;
    }
    // The logs asked for by LOG requests since the tile was set up.
    QList<quint16> askedLogs() const
    {
        QList<quint16> ids;
        for (const QByteArray& write : device.writes) {
            if (qFromLittleEndian<quint16>(write.constData() + 4) == kLogId)
                ids << qFromLittleEndian<quint16>(body(write).constData() + 4);
        }
        return ids;
    }
    static constexpr quint16 kLogId = 1;
};

} // namespace

class TestHedraWizardFullView : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase() { QVERIFY(loadShippedCatalogue(m_database)); }
    void init() { CTimeScale::setFactor(kTimeScale); }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    void firstRecordChoosesTheAlternative_data()
    {
        QTest::addColumn<bool>("dualCard");
        QTest::addColumn<bool>("dualAntenna");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dual card and antenna") << true << true << "CDualCardConfiguration";
        QTest::newRow("dual antenna") << false << true << "CDualAntennaConfiguration";
        QTest::newRow("master or rover") << false << false << "wizard";
    }

    void firstRecordChoosesTheAlternative()
    {
        QFETCH(bool, dualCard);
        QFETCH(bool, dualAntenna);
        QFETCH(QString, shown);
        CHedraConfigFullViewWidget view;
        CHedraConfigWizardData record;
        record.dualCardSystem = dualCard;
        record.dualAntennaSupported = dualAntenna;
        view.updateData(record);
        view.show();
        QWidget* expected = shown == "wizard" ? static_cast<QWidget*>(view.wizard())
                            : shown == "CDualCardConfiguration" ? static_cast<QWidget*>(view.dualCardPanel())
                                                                : static_cast<QWidget*>(view.dualAntennaPanel());
        for (QWidget* alternative : {static_cast<QWidget*>(view.wizard()), static_cast<QWidget*>(view.dualCardPanel()),
                                     static_cast<QWidget*>(view.dualAntennaPanel())})
            QCOMPARE(alternative->isVisibleTo(&view), alternative == expected);
        // Later records never change the choice.
        CHedraConfigWizardData other;
        other.dualCardSystem = !dualCard;
        other.dualAntennaSupported = !dualAntenna;
        view.updateData(other);
        QVERIFY(expected->isVisibleTo(&view));
    }

    // The dual-antenna panel's result is the tile's verdict on the
    // submission: success, the refused command with the receiver's answer,
    // "no answer" at the submission's bound, or the lost link. The spinner
    // turns and Submit stays greyed until then; a failure stays on screen
    // when the receiver reports its rates again.
    void dualAntennaResultIsTheSubmissionsVerdict_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("accepted") << false << 1 << "Dual Antenna configuration done successfully";
        QTest::newRow("refused") << true << 11
                                 << "Configuration failed on the receiver\n"
                                    "DUALANTENNAHEDRA -- PARAMETER OUT OF RANGE\n"
                                    "SAVECONFIG -- Not sent";
        QTest::newRow("no answer") << false << kNoAnswer
                                   << "No answer from the receiver\nDUALANTENNAHEDRA -- No answer from the receiver";
        QTest::newRow("link lost") << false << kLinkLost
                                   << "The connection to the receiver was lost\n"
                                      "DUALANTENNAHEDRA -- No answer before the connection was lost";
        // Accepted, but the program's logs are not cleared from the receiver in time for the save.
        QTest::newRow("save held back") << true << 1
                                        << "Configuration failed on the receiver\n"
                                           "SAVECONFIG was not sent: the logs of this program could not be "
                                           "removed from the receiver in time.";
    }

    void dualAntennaResultIsTheSubmissionsVerdict()
    {
        QFETCH(bool, save);
        QFETCH(int, answer);
        QFETCH(QString, text);
        PanelFixture f(false);
        CDualAntennaConfiguration* panel = f.view->dualAntennaPanel();
        QVERIFY(panel->isVisible());
        // An answer from before the submit is never taken for its result.
        f.route(FrameBuilder::response(1761, 1));
        child<QComboBox>(panel, "cb_heading")->setCurrentText("10");
        child<QComboBox>(panel, "cb_position")->setCurrentText("5");
        child<QCheckBox>(panel, "checkBox_saveConfig")->setChecked(save);
        auto* submit = child<QPushButton>(panel, "m_btnSubmitDAA");
        auto* status = child<QLabel>(panel, "label_status");
        QElapsedTimer clock;
        clock.start();
        submit->click();
        QCOMPARE(f.sentIds(), QList<quint16>{1761});
        QCOMPARE(f.device.writes.first().size(), 44);
        QCOMPARE(body(f.device.writes.first()), QByteArray::fromHex("010000000a00000005000000"));
        CCustomLoader* spinner = panel->spinner();
        QVERIFY(spinner->isVisible() && spinner->isAnimated());
        QVERIFY(spinner->geometry().bottom() < submit->mapTo(panel, QPoint(0, 0)).y());
        QVERIFY(!submit->isEnabled());
        submit->click();   // greyed: nothing more goes out
        QCOMPARE(f.device.writes.size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!status->isVisible());

        f.answer(1761, answer);
        const int bound = CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), 10000);
        // Not before the bound (a coarse timer may fire up to 5 % early).
        if (answer == kNoAnswer)
            QVERIFY2(clock.elapsed() >= bound * 0.94, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(status->text(), text);
        const bool ok = text.startsWith(QLatin1String("Dual"));
        QCOMPARE(status->styleSheet(), styleOf(ok ? CTheme::tileBackground() : QColor(228, 28, 69)));
        QVERIFY(!spinner->isVisible() && !spinner->isAnimated());
        QVERIFY(submit->isEnabled());
        QVERIFY(!panel->isWaitingForResult());
        // The held SAVECONFIG never went out.
        QCOMPARE(f.sentIds(), QList<quint16>{1761});
        // After the verdict the receiver is asked for its settings again
        // (not over a lost link), so the panel shows what it now has.
        const QList<quint16> asked = f.askedLogs();
        QCOMPARE(asked.contains(1761), answer != kLinkLost);
        QCOMPARE(asked.contains(3), answer != kLinkLost);
        QVERIFY(!asked.contains(5));   // the log list comes by itself
        if (!ok) {
            f.tile.UpdateDualantennaData();
            QVERIFY(status->isVisible());
        }
    }

    // Rates the panel's list lacks are shown as the receiver reports them:
    // nothing is offered while the boxes show the receiver's rates, and a
    // change of one rate sends the other as the receiver has it.
    void dualAntennaPanelShowsRatesItsListLacks()
    {
        PanelFixture f(false);
        CDualAntennaConfiguration* panel = f.view->dualAntennaPanel();
        auto* heading = child<QComboBox>(panel, "cb_heading");
        auto* position = child<QComboBox>(panel, "cb_position");
        auto* submit = child<QPushButton>(panel, "m_btnSubmitDAA");
        f.tile.agent()->info()->setDualAntennaSettings(1, 50, 3);
        f.tile.UpdateDualantennaData();
        QCOMPARE(heading->currentText(), QString("50"));
        QCOMPARE(position->currentText(), QString("3"));
        QVERIFY(!submit->isEnabled());
        child<QCheckBox>(panel, "checkBox_saveConfig")->setChecked(false);
        position->setCurrentText("5");
        QVERIFY(submit->isEnabled());
        submit->click();
        QCOMPARE(f.sentIds(), QList<quint16>{1761});
        QCOMPARE(body(f.device.writes.first()), QByteArray::fromHex("010000003200000005000000"));
        // The receiver's rates change: the earlier unlisted rate goes from the list.
        f.answer(1761, 1);
        f.tile.agent()->info()->setDualAntennaSettings(1, 10, 5);
        f.tile.UpdateDualantennaData();
        QCOMPARE(heading->currentText(), QString("10"));
        QCOMPARE(heading->findText("50"), -1);
    }

    // The dual-card panel opens on the receiver's switch and offers Submit
    // only for another one; an accepted submit becomes the receiver's.
    void dualCardPanelSendsOnlyAChangedSwitch()
    {
        PanelFixture f(true);
        CDualCardConfiguration* panel = f.view->dualCardPanel();
        f.route(dualCardEcho(0));
        auto* enable = child<QRadioButton>(panel, "rb_enable");
        auto* disable = child<QRadioButton>(panel, "rb_disable");
        auto* submit = child<QPushButton>(panel, "m_btnSubmit");
        QVERIFY(disable->isChecked());
        QVERIFY(!enable->isChecked());
        QVERIFY(!submit->isEnabled());
        disable->click();
        QVERIFY(!submit->isEnabled());
        submit->click();
        QVERIFY(f.device.writes.isEmpty());

        enable->click();
        QVERIFY(submit->isEnabled());
        submit->click();
        QCOMPARE(f.sentIds(), QList<quint16>{1660});
        QCOMPARE(body(f.device.writes.first()), QByteArray::fromHex("01000000"));
        f.answer(1660, 1);
        auto* status = child<QLabel>(panel, "label_status");
        QTRY_VERIFY(status->isVisible());
        QCOMPARE(status->text(), QString("Dual Card configuration done successfully"));
        QVERIFY(enable->isChecked());
        QVERIFY(!submit->isEnabled());
        submit->click();
        QCOMPARE(f.sentIds().size(), 1);
    }

    // Reports move a choice the user has not touched; a pick of the user's
    // stays until the receiver reports that same switch.
    void dualCardReportsMoveAnUntouchedChoice()
    {
        PanelFixture f(true);
        CDualCardConfiguration* panel = f.view->dualCardPanel();
        auto* enable = child<QRadioButton>(panel, "rb_enable");
        auto* disable = child<QRadioButton>(panel, "rb_disable");
        auto* submit = child<QPushButton>(panel, "m_btnSubmit");
        // Not known yet: no choice is the receiver's.
        QVERIFY(!enable->isChecked() && !disable->isChecked());
        QVERIFY(!submit->isEnabled());
        f.route(dualCardEcho(1));
        QVERIFY(enable->isChecked());
        QVERIFY(!submit->isEnabled());
        f.route(dualCardEcho(0));
        QVERIFY(disable->isChecked());
        QVERIFY(!submit->isEnabled());

        enable->click();
        QVERIFY(submit->isEnabled());
        f.route(dualCardEcho(1));
        QVERIFY(enable->isChecked());
        QVERIFY(!submit->isEnabled());
        f.route(dualCardEcho(0));
        QVERIFY(disable->isChecked());

        // Picked before the receiver said anything: kept, and Submit offered.
        PanelFixture g(true);
        CDualCardConfiguration* fresh = g.view->dualCardPanel();
        child<QRadioButton>(fresh, "rb_enable")->click();
        QVERIFY(child<QPushButton>(fresh, "m_btnSubmit")->isEnabled());
        g.route(dualCardEcho(0));
        QVERIFY(child<QRadioButton>(fresh, "rb_enable")->isChecked());
        QVERIFY(child<QPushButton>(fresh, "m_btnSubmit")->isEnabled());
        QVERIFY(g.device.writes.isEmpty());
    }

    // The dual-card panel's result is the verdict too, with the choice made
    // at Submit; it waits no longer than the submission's bound.
    void dualCardResultIsTheSubmissionsVerdict_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("disable OK") << false << 1 << "Dual Card configuration disabled successfully";
        QTest::newRow("enable OK") << true << 1 << "Dual Card configuration done successfully";
        QTest::newRow("refused") << true << 3
                                 << "Configuration failed on the receiver\n"
                                    "DUALCARDCONFIG -- NOT ENOUGH RESOURCES SYSTEM";
        QTest::newRow("no answer") << true << kNoAnswer
                                   << "No answer from the receiver\nDUALCARDCONFIG -- No answer from the receiver";
    }

    void dualCardResultIsTheSubmissionsVerdict()
    {
        QFETCH(bool, enable);
        QFETCH(int, answer);
        QFETCH(QString, text);
        PanelFixture f(true);
        CDualCardConfiguration* panel = f.view->dualCardPanel();
        QVERIFY(panel->isVisible());
        f.route(FrameBuilder::response(1660, 1));   // an earlier answer: never shown
        auto* status = child<QLabel>(panel, "label_status");
        QVERIFY(!status->isVisible());
        child<QRadioButton>(panel, enable ? "rb_enable" : "rb_disable")->click();
        auto* submit = child<QPushButton>(panel, "m_btnSubmit");
        submit->click();
        QCOMPARE(f.sentIds(), QList<quint16>{1660});
        QCOMPARE(body(f.device.writes.first()), QByteArray::fromHex(enable ? "01000000" : "00000000"));
        QVERIFY(!submit->isEnabled());
        QVERIFY(panel->spinner()->isVisible());
        // Choosing again while the answer is awaited neither sends nor changes what the result says.
        child<QRadioButton>(panel, enable ? "rb_disable" : "rb_enable")->click();
        QVERIFY(!submit->isEnabled());
        submit->click();
        QCOMPARE(f.device.writes.size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!status->isVisible());

        f.answer(1660, answer);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), 4 * CTimeScale::scaled(CSubmissionTracker::kAnswerBoundMs));
        QCOMPARE(status->text(), text);
        QCOMPARE(status->styleSheet(), styleOf(answer == 1 ? CTheme::tileBackground() : QColor(228, 28, 69)));
        QVERIFY(!panel->spinner()->isVisible());
        QVERIFY(submit->isEnabled());
    }
};

QTEST_MAIN(TestHedraWizardFullView)
#include "tst_hedrawizardfullview.moc"
