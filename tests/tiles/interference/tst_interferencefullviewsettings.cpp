#include "CInterferenceSettingsWidget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

class TestInterferenceSettings : public QObject
{
    Q_OBJECT

private slots:
    void intervalSetSilentlyThenUserChangeEmits();
    void intervalInitialTextDiffersFromFormatted();
    void fftSizeSetterSilentUserChoiceOnce();
    void averagingSetterSilentUserChangeEmits();
    void controlRanges();
    void currentFFTSizeTable_data();
    void currentFFTSizeTable();
    void graphOptionsEnableOnlyKnownIds();
    void popupCancelEmitsAndStaysOpen();
};

void TestInterferenceSettings::intervalSetSilentlyThenUserChangeEmits()
{
    CInterferenceSettingsWidget w;
    QSignalSpy spy(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
    w.setPSDUpdateInterval(0.5f);
    QCoreApplication::processEvents();
    QCOMPARE(w.lastIntervalText(), QStringLiteral("0.50"));
    QCOMPARE(w.psdSpinBox()->value(), 0.5);
    QCOMPARE(spy.count(), 0);
    w.psdSpinBox()->setValue(0.55);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), 0.55f);
}

void TestInterferenceSettings::intervalInitialTextDiffersFromFormatted()
{
    CInterferenceSettingsWidget w;
    QSignalSpy spy(&w, &CInterferenceSettingsWidget::esPSDUpdateValueChanged);
    w.setPSDUpdateInterval(0.2f);
    QCoreApplication::processEvents();
    QCOMPARE(w.lastIntervalText(), QStringLiteral("0.20"));
    QCOMPARE(spy.count(), 0);
}

void TestInterferenceSettings::fftSizeSetterSilentUserChoiceOnce()
{
    CInterferenceSettingsWidget w;
    QSignalSpy spy(&w, &CInterferenceSettingsWidget::esFFTSizeValueChanged);
    w.setFFTSize(1);
    w.setFFTSize(3);
    QCoreApplication::processEvents();
    QCOMPARE(w.fftComboBox()->currentIndex(), 3);
    QCOMPARE(spy.count(), 0);
    w.fftComboBox()->setCurrentText(QStringLiteral("64"));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    w.fftComboBox()->setCurrentText(QStringLiteral("64"));
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
}

void TestInterferenceSettings::averagingSetterSilentUserChangeEmits()
{
    CInterferenceSettingsWidget w;
    QSignalSpy time(&w, &CInterferenceSettingsWidget::esTimeAvgValueChanged);
    QSignalSpy sub(&w, &CInterferenceSettingsWidget::esSubCarrierAvgValueChanged);
    w.setTimeAveraging(10);
    w.setTimeAveraging(20);
    w.setSubCarrierAveraging(5);
    QCoreApplication::processEvents();
    QCOMPARE(w.timeAvgSpinBox()->value(), 20);
    QCOMPARE(w.subCarrierSpinBox()->value(), 5);
    QCOMPARE(time.count(), 0);
    QCOMPARE(sub.count(), 0);
    w.timeAvgSpinBox()->setValue(21);
    w.subCarrierSpinBox()->setValue(6);
    QTRY_COMPARE(time.count(), 1);
    QTRY_COMPARE(sub.count(), 1);
    QCOMPARE(time.at(0).at(0).toInt(), 21);
    QCOMPARE(sub.at(0).at(0).toInt(), 6);
}

void TestInterferenceSettings::controlRanges()
{
    CInterferenceSettingsWidget w;
    w.timeAvgSpinBox()->setValue(-3);
    QCOMPARE(w.timeAvgSpinBox()->value(), 0);
    w.timeAvgSpinBox()->setValue(51);
    QCOMPARE(w.timeAvgSpinBox()->value(), 50);
    w.subCarrierSpinBox()->setValue(31);
    QCOMPARE(w.subCarrierSpinBox()->value(), 30);
    w.psdSpinBox()->setValue(0.01);
    QCOMPARE(w.psdSpinBox()->value(), 0.05);
    w.psdSpinBox()->setValue(200);
    QCOMPARE(w.psdSpinBox()->value(), 100.0);
}

void TestInterferenceSettings::currentFFTSizeTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    for (int i = 0; i <= 6; ++i)
        QTest::newRow(qPrintable(QString::number(1 << i))) << i << i;
}

void TestInterferenceSettings::currentFFTSizeTable()
{
    QFETCH(int, index);
    QFETCH(int, size);
    CInterferenceSettingsWidget w;
    w.setFFTSize(index);
    QCOMPARE(int(w.currentFFTSize()), size);
}

void TestInterferenceSettings::graphOptionsEnableOnlyKnownIds()
{
    CCustomGraphOptionsBtnGroup g;
    QSignalSpy spy(&g, &CCustomGraphOptionsBtnGroup::buttonClicked);
    g.setButtonEnabled(CGPSDataHelper::eZoomClear, false);
    g.setButtonEnabled(CGPSDataHelper::eZoomPrevious, false);
    g.setButtonEnabled(CGPSDataHelper::eUnknownButton, false);
    for (int id = 0; id <= 2; ++id)
        QVERIFY(g.button(id)->isEnabled());
    QVERIFY(!g.button(3)->isEnabled());
    QCOMPARE(g.button(3)->toolTip(), QStringLiteral("Zoom Clear"));
    g.button(1)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
}

void TestInterferenceSettings::popupCancelEmitsAndStaysOpen()
{
    CInterferencePopUp popup;
    popup.setText(QStringLiteral("WARNING: Data Rate"));
    popup.setBodyWidget(nullptr);
    auto* body = new QWidget;
    popup.setBodyWidget(body);
    QCOMPARE(body->parentWidget(), popup.body());
    popup.show();
    QSignalSpy spy(&popup, &CInterferencePopUp::esButtonClicked);
    popup.button(1)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.text(), QStringLiteral("WARNING: Data Rate"));
}

QTEST_MAIN(TestInterferenceSettings)
#include "tst_interferencefullviewsettings.moc"
