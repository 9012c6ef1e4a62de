#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "CCustomLoader.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CTheme.h"

namespace {

template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

QByteArray body(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    const int headerLength = quint8(bytes.at(3));
    return bytes.mid(headerLength, bytes.size() - headerLength - 4);
}

quint16 messageId(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return quint16(quint8(bytes.at(4)) | (quint8(bytes.at(5)) << 8));
}

QString styleOf(const QColor& colour)
{
    return QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

class TestHedraWizardFullView : public QObject
{
    Q_OBJECT

private slots:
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

    void dualAntennaSubmitAndResult_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("antennaResponse");
        QTest::addColumn<int>("saveResponse");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("both OK") << true << 1 << 1 << "Dual Antenna configuration done successfully" << false;
        QTest::newRow("save rejected") << true << 1 << 2 << "Configuration failed on the receiver" << true;
        QTest::newRow("antenna rejected") << true << 4 << 1 << "Configuration failed on the receiver" << true;
        QTest::newRow("unticked, save ignored") << false << 1 << 2 << "Dual Antenna configuration done successfully"
                                                << false;
        QTest::newRow("no answer yet") << true << 1 << -1 << "" << false;
    }

    void dualAntennaSubmitAndResult()
    {
        QFETCH(bool, save);
        QFETCH(int, antennaResponse);
        QFETCH(int, saveResponse);
        QFETCH(QString, text);
        QFETCH(bool, red);
        CHedraConfigFullViewWidget view;
        CHedraConfigWizardData record;
        record.dualAntennaSupported = true;
        view.updateData(record);
        CDualAntennaConfiguration* panel = view.dualAntennaPanel();
        QList<QStringList> sent;
        connect(&view, &CHedraConfigFullViewWidget::sendCommandList, this,
                [&sent](QStringList& commands) { sent << commands; });
        child<QComboBox>(panel, "cb_heading")->setCurrentText("10");
        child<QComboBox>(panel, "cb_position")->setCurrentText("5");
        child<QCheckBox>(panel, "checkBox_saveConfig")->setChecked(save);
        child<QPushButton>(panel, "m_btnSubmitDAA")->click();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().size(), save ? 2 : 1);
        QCOMPARE(messageId(sent.first().at(0)), quint16(1761));
        QCOMPARE(body(sent.first().at(0)),
                 QByteArray::fromHex("010000000a00000005000000"));
        QCOMPARE(sent.first().at(0).size(), 44);
        if (save) {
            QCOMPARE(messageId(sent.first().at(1)), quint16(19));
            QCOMPARE(sent.first().at(1).size(), 32);
        }
        record.dualAntennaResponse = antennaResponse;
        record.saveConfigResponse = saveResponse;
        view.updateData(record);
        panel->updateData();
        auto* status = child<QLabel>(panel, "label_status");
        if (text.isEmpty()) {
            QVERIFY(!status->isVisibleTo(panel));
            return;
        }
        QVERIFY(status->isVisibleTo(panel));
        QCOMPARE(status->text(), text);
        QCOMPARE(status->styleSheet(), styleOf(red ? QColor(228, 28, 69) : CTheme::tileBackground()));
    }

    void dualAntennaAnswerAfterTheResultTimerIsShown()
    {
        CHedraConfigFullViewWidget view;
        CHedraConfigWizardData record;
        record.dualAntennaSupported = true;
        view.updateData(record);
        CDualAntennaConfiguration* panel = view.dualAntennaPanel();
        child<QPushButton>(panel, "m_btnSubmitDAA")->click();
        record.dualAntennaResponse = 1;   // SAVECONFIG still waits for the housekeeping
        view.updateData(record);
        panel->updateData();              // the result timer
        auto* status = child<QLabel>(panel, "label_status");
        QVERIFY(!status->isVisibleTo(panel));
        record.saveConfigResponse = 0;    // a failed housekeeping
        view.updateData(record);
        QVERIFY(status->isVisibleTo(panel));
        QCOMPARE(status->text(), QStringLiteral("Configuration failed on the receiver"));
        // Once shown, later records do not show it again.
        status->hide();
        view.updateData(record);
        QVERIFY(!status->isVisibleTo(panel));
    }

    // The spinner turns from Submit until the result shows. A SAVECONFIG
    // still on its way at the first look is waited for up to the save's
    // bound; without Save Config the first look ends the wait. Answers of an
    // earlier submit never count.
    void dualAntennaSpinnerTurnsUntilTheResult_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("answeredByFirstLook");
        QTest::addColumn<bool>("turnsAfterFirstLook");
        QTest::newRow("answered") << true << true << false;
        QTest::newRow("save on its way") << true << false << true;
        QTest::newRow("unticked, no answer") << false << false << false;
    }

    void dualAntennaSpinnerTurnsUntilTheResult()
    {
        QFETCH(bool, save);
        QFETCH(bool, answeredByFirstLook);
        QFETCH(bool, turnsAfterFirstLook);
        CHedraConfigFullViewWidget view;
        view.resize(900, 700);
        CHedraConfigWizardData record;
        record.dualAntennaSupported = true;
        record.dualAntennaResponse = 1;   // answers of an earlier submit
        record.saveConfigResponse = 1;
        view.updateData(record);
        view.show();
        CDualAntennaConfiguration* panel = view.dualAntennaPanel();
        CCustomLoader* spinner = panel->spinner();
        QCOMPARE(spinner->size(), QSize(100, 100));
        QCOMPARE(spinner->barCount(), 10);
        QCOMPARE(spinner->animationDelay(), 100);
        QVERIFY(!spinner->isVisible());
        child<QCheckBox>(panel, "checkBox_saveConfig")->setChecked(save);
        auto* submit = child<QPushButton>(panel, "m_btnSubmitDAA");
        submit->click();
        QVERIFY(spinner->isVisible());
        QVERIFY(spinner->isAnimated());
        QVERIFY(spinner->geometry().bottom() < submit->mapTo(panel, QPoint(0, 0)).y());
        QVERIFY(!submit->isEnabled());
        auto* status = child<QLabel>(panel, "label_status");
        if (answeredByFirstLook) {
            record.dualAntennaResponse = 1;
            record.saveConfigResponse = 1;
            view.updateData(record);
        }
        panel->updateData();   // the result timer
        QCOMPARE(spinner->isVisible(), turnsAfterFirstLook);
        QCOMPARE(status->isVisibleTo(panel), answeredByFirstLook);
        QCOMPARE(submit->isEnabled(), !turnsAfterFirstLook);
        if (!turnsAfterFirstLook)
            return;
        panel->updateData();   // the save's bound
        QVERIFY(!spinner->isVisible());
        QVERIFY(!spinner->isAnimated());
        QVERIFY(!status->isVisibleTo(panel));
        QVERIFY(submit->isEnabled());
    }

    void dualCardSubmitAndResult_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<int>("response");
        QTest::addColumn<QString>("text");
        QTest::newRow("disable OK") << false << 1 << "Dual Card configuration disabled successfully";
        QTest::newRow("enable OK") << true << 1 << "Dual Card configuration done successfully";
        QTest::newRow("rejected") << true << 3 << "Configuration failed on the receiver";
        QTest::newRow("no answer") << true << -1 << "";
    }

    void dualCardSubmitAndResult()
    {
        QFETCH(bool, enable);
        QFETCH(int, response);
        QFETCH(QString, text);
        CHedraConfigFullViewWidget view;
        CHedraConfigWizardData record;
        record.dualCardSystem = true;
        record.dualCardResponse = 1;   // an earlier answer: never shown
        view.updateData(record);
        CDualCardConfiguration* panel = view.dualCardPanel();
        auto* status = child<QLabel>(panel, "label_status");
        QVERIFY(!status->isVisibleTo(panel));
        QList<QStringList> sent;
        connect(&view, &CHedraConfigFullViewWidget::sendCommandList, this,
                [&sent](QStringList& commands) { sent << commands; });
        child<QRadioButton>(panel, enable ? "rb_enable" : "rb_disable")->click();
        child<QPushButton>(panel, "m_btnSubmit")->click();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().size(), 1);
        QCOMPARE(messageId(sent.first().at(0)), quint16(1660));
        QCOMPARE(body(sent.first().at(0)), QByteArray::fromHex(enable ? "01000000" : "00000000"));
        record.dualCardResponse = response;
        view.updateData(record);
        if (text.isEmpty()) {
            QVERIFY(!status->isVisibleTo(panel));
            return;
        }
        QCOMPARE(status->text(), text);
        QVERIFY(status->isVisibleTo(panel));
    }
};

QTEST_MAIN(TestHedraWizardFullView)
#include "tst_hedrawizardfullview.moc"
