/*
 * Drives the band-pass and notch filter wizards as a user would, typing into page fields and
 * clicking buttons, and checks which pages open, when Apply is enabled and which bytes go out.
 * Some tests work on a wizard directly. The others go through Host, which places a
 * CApplyFilterWizard in a view, feeds it testBank() and collects what sendCommand emits; body()
 * and messageId() then take a collected command apart. After Apply the host stays pending until an
 * answer comes in: "OK" ends it, while a text such as "ok" reopens the summary. The host can
 * therefore vanish during a test.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <limits>

#include "CAcceptableFilterRanges.h"
#include "CApplyFilterWizard.h"
#include "CInterferenceFilterWizards.h"
#include "InterferenceConstants.h"

using H = CGPSDataHelper;

namespace {
// Drops 28 bytes at the front and 4 at the end, hence the 32: a command of 56 bytes leaves a body
// of 24. Latin-1 maps each character up to 255 to one byte, so zero bytes and values above 127
// survive the way through QString.
QByteArray body(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return bytes.mid(28, bytes.size() - 32);
}
// Joins bytes 4 and 5, low byte first: D0 07 gives 0x07D0, which is 2000. The casts to quint8 keep
// a byte above 127 from being sign-extended, which would overwrite the upper half.
quint16 messageId(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    return quint16(quint8(bytes[4]) | (quint8(bytes[5]) << 8));
}
// QStandardItem keeps its flags under the role Qt::UserRole - 1, and 33 is ItemIsSelectable (1)
// plus ItemIsEnabled (32). The comparison is exact: a row whose flags were never set reads as 0
// and counts as disabled, as does one with further flags.
bool itemEnabled(QComboBox* box, int row)
{
    return box->model()->data(box->model()->index(row, 0), Qt::UserRole - 1).toInt() == 33;
}
// The gaps between the two ranges of a filter matter as much as the ranges. For the notches, 1580
// falls in the gap of the 0.15 entry (1570 to 1590) but inside 1560 to 1585 of the other two,
// while 1587 falls in the gap of all three. Tests below rely on exactly these numbers.
ProgFilterBank testBank()
{
    ProgFilterBank bank;
    bank[H::eGPSL1][H::eBandPassFilter] << makeProgrammableFilter(1, 1560, 1570, 1580, 1590);
    bank[H::eGPSL5][H::eBandPassFilter] << makeProgrammableFilter(1, 1160, 1170, 1180, 1190);
    bank[H::eGALILEOE1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1570, 1590, 1600, 0.15f)
                                         << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 0.5f)
                                         << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 1.0f);
    return bank;
}
}

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestInterferenceFilterWizard : public QObject
{
    Q_OBJECT

private:
    // The lambda captures this, so a Host must stay where it was built. The QPointer turns null
    // when the wizard host deletes itself, which is how tests observe its end.
    struct Host
    {
        QWidget view;
        QPointer<CApplyFilterWizard> host;
        QStringList sent;
        Host(int filterType, const QList<H::eITBFrequencyType>& signalTypes)
        {
            view.resize(1500, 900);
            host = new CApplyFilterWizard(&view);
            QObject::connect(host.data(), &CApplyFilterWizard::sendCommand, [this](QString& c) { sent << c; });
            host->setFilterType(filterType);
            host->setSignalTypes(signalTypes);
            host->setBandWidths({0.15f, 0.5f, 1.0f});
            host->setProgFiltBankData(testBank());
        }
        // Runs before the members are destroyed, so the host goes while sent and view still exist.
        // If the host has already deleted itself, the pointer is null and the delete does nothing.
        ~Host() { delete host.data(); }
    };

private slots:
    void bandPassPagesAndAcceptance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("complete");
        // The range 1161.3 to 1176.45 MHz, bounds a float holds only nearly
        // (the first just above, the second just below): a bound typed as
        // the receiver reports it is inside, as the float the command sends.
        QTest::addColumn<bool>("fractional");
        // With the plain bank the ranges are 1160 to 1170 and 1180 to 1190: 1170 is accepted
        // because bounds count as inside, 1175 lies between the ranges, and 1.17e3 is 1170 in
        // another notation.
        QTest::newRow("upper bound") << "1170" << true << false;
        QTest::newRow("gap") << "1175" << false << false;
        QTest::newRow("exponent") << "1.17e3" << true << false;
        QTest::newRow("not a number") << "abc" << false << false;
        QTest::newRow("fractional lower bound") << "1161.3" << true << true;
        QTest::newRow("just below the fractional lower bound") << "1161.29" << false << true;
        QTest::newRow("fractional upper bound") << "1176.45" << true << true;
        QTest::newRow("just past the fractional upper bound") << "1176.46" << false << true;
        // 1e300 is a valid double but far above the largest float, about 3.4e38, so it must be
        // refused although it parses as a number.
        QTest::newRow("beyond any float") << "1e300" << false << true;
    }
    void bandPassPagesAndAcceptance()
    {
        QFETCH(QString, text);
        QFETCH(bool, complete);
        QFETCH(bool, fractional);
        CBandPassFilterWizard wizard;
        // The band-pass wizard has no page 2, the id the notch wizard uses for the bandwidth, so
        // next() on page 1 leads straight to 3.
        QCOMPARE(wizard.pageIds(), QList<int>({0, 1, 3}));
        wizard.setSignalNames({"GPSL5"});
        ProgFilterBank bank = testBank();
        if (fractional)
            bank[H::eGPSL5][H::eBandPassFilter] = {makeProgrammableFilter(1, 1161.3f, 1176.45f, 1180, 1190)};
        wizard.setProgFiltBankData(bank);
        // QWizard enters its start page when first shown; before that currentId() is -1 and next()
        // has no page to leave.
        wizard.show();
        QVERIFY(wizard.signalPage()->isComplete());
        wizard.next();
        QCOMPARE(wizard.currentId(), 1);
        wizard.cutOffPage()->lineEdit()->setText(text);
        QCOMPARE(wizard.cutOffPage()->isComplete(), complete);
        if (!complete)
            return;
        wizard.next();
        QCOMPARE(wizard.currentId(), 3);
        QCOMPARE(wizard.summaryPage()->commandLabel()->text(), QString("Fixed band-pass filter"));
        QCOMPARE(wizard.summaryPage()->lineEdit()->text(), text);
        QVERIFY(wizard.summaryPage()->isComplete());
        QVERIFY(!wizard.button(QWizard::BackButton)->isVisible());
        QCOMPARE(wizard.button(QWizard::FinishButton)->text(), QString("Apply"));
    }

    // No bank is set here. 1565 would be accepted for GPSL1 with testBank(), so only the missing
    // ranges can make the pages incomplete.
    void emptyBankKeepsPagesIncomplete()
    {
        CBandPassFilterWizard wizard;
        wizard.setSignalNames({"GPSL1"});
        wizard.show();
        wizard.next();
        wizard.cutOffPage()->lineEdit()->setText("1565");
        QVERIFY(!wizard.cutOffPage()->isComplete());
        // The summary is filled directly, without going to it, to show that it checks the
        // frequency itself and does not lean on the cut-off page.
        wizard.summaryPage()->lineEdit()->setText("1565");
        QVERIFY(!wizard.summaryPage()->isComplete());
    }

    void notchWizardPages()
    {
        CNotchFilterWizard wizard;
        QCOMPARE(wizard.pageIds(), QList<int>({0, 1, 2, 3}));
        wizard.setSignalNames({"GALILEOE1"});
        wizard.setProgFiltBankData(testBank());
        wizard.setBandWidths({0.15f, 0.5f, 1.0f});
        wizard.show();
        QCOMPARE(wizard.bandWidthPage()->combo()->itemText(2), QString("1MHz"));
        wizard.next();
        wizard.centrePage()->lineEdit()->setText("1580");
        QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
        QCOMPARE(wizard.centrePage()->titleLabel()->text(), QString("<u>Center Frequency </u>"));
        QComboBox* widths = wizard.bandWidthPage()->combo();
        // Typing 1580 has already filtered the list on the later page: 0.15 is disabled, and the
        // selection has moved to 0.5, the first width still allowed.
        QVERIFY(!itemEnabled(widths, 0));
        QVERIFY(itemEnabled(widths, 1));
        QVERIFY(itemEnabled(widths, 2));
        QCOMPARE(widths->currentText(), QString("0.5MHz"));
        // A frequency no notch accepts sends nothing: the list stays.
        wizard.centrePage()->lineEdit()->setText("1587");
        QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());
        QVERIFY(itemEnabled(widths, 1));
        wizard.centrePage()->lineEdit()->setText("1580");
        wizard.next();
        QCOMPARE(wizard.currentId(), 2);
        QVERIFY(wizard.bandWidthPage()->isComplete());
        wizard.next();
        QCOMPARE(wizard.currentId(), 3);
        QCOMPARE(wizard.summaryPage()->bandWidthCombo()->currentText(), QString("0.5MHz"));
        QCOMPARE(wizard.summaryPage()->lineEdit()->text(), QString("1580"));
        QVERIFY(wizard.summaryPage()->isComplete());
    }

    // Follows a new filter from the first page to the sent command, with a summary edit that first
    // breaks the range and then mends it.
    void newBandPassSendsProgFiltConfig()
    {
        Host h(InterferenceConstants::eFilterBandPass, {H::eGPSL1});
        h.host->setFilterId(0);
        h.host->showWizard();
        CBandPassFilterWizard* wizard = h.host->bandPassWizard();
        QVERIFY(wizard && wizard->isVisible());
        wizard->next();
        wizard->cutOffPage()->lineEdit()->setText("1565");
        wizard->next();
        wizard->summaryPage()->lineEdit()->setText("1575.42");   // bank: [1560,1570],[1580,1590]
        QVERIFY(!wizard->button(QWizard::FinishButton)->isEnabled());
        // A disabled Apply says why.
        QVERIFY(wizard->summaryPage()->hintLabel()->isVisibleTo(wizard));
        QCOMPARE(wizard->summaryPage()->hintLabel()->text(),
                 QString("Filter Cut-Off Frequency is outside the acceptable range for the selected signal."));
        QCOMPARE(wizard->summaryPage()->commandLabel()->text(), QString("Programmable band-pass filter"));
        wizard->summaryPage()->lineEdit()->setText("1585");
        QVERIFY(!wizard->summaryPage()->hintLabel()->isVisibleTo(wizard));
        wizard->button(QWizard::FinishButton)->click();
        QCOMPARE(h.sent.size(), 1);
        QCOMPARE(messageId(h.sent[0]), quint16(2000));
        // Four little-endian 32-bit values: 0, 0, 1, 1. The frequency behind them is left out
        // here; editBandPassOpensSummary compares it bit by bit.
        QCOMPARE(body(h.sent[0]).left(16).toHex(' '), QByteArray("00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00"));
        QVERIFY(h.host->isCommandPending());
    }

    void newNotchAndAnswers()
    {
        Host h(InterferenceConstants::eFilterNotch, {H::eGALILEOE1});
        h.host->setFilterId(1);
        h.host->showWizard();
        CNotchFilterWizard* wizard = h.host->notchWizard();
        QVERIFY(wizard);
        // Stale answer before anything was sent: nothing happens.
        h.host->showErrorMessage("OK");
        QVERIFY(h.host);
        wizard->next();
        wizard->centrePage()->lineEdit()->setText("1580");
        wizard->next();
        wizard->next();
        QCOMPARE(wizard->currentId(), 3);
        wizard->button(QWizard::FinishButton)->click();
        QCOMPARE(h.sent.size(), 1);
        // The last eight bytes are two little-endian floats: 00 80 c5 44 is 0x44c58000, or 1580,
        // and 00 00 00 3f is 0x3f000000, or 0.5.
        QCOMPARE(body(h.sent[0]).toHex(' '),
                 QByteArray("07 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 80 c5 44 00 00 00 3f"));
        // An error re-opens the summary with the values sent and the error text.
        h.host->showErrorMessage("ok");
        // The answer is compared with case, so "ok" counts as an error text. The wizard is fetched
        // again because a new object has replaced the first one; the old pointer is not used after
        // this.
        CNotchFilterWizard* again = h.host->notchWizard();
        QVERIFY(again && again != wizard && again->isVisible());
        QCOMPARE(again->currentId(), 3);
        QCOMPARE(again->summaryPage()->lineEdit()->text(), QString("1580"));
        QCOMPARE(again->summaryPage()->bandWidthCombo()->currentText(), QString("0.5MHz"));
        QVERIFY(again->summaryPage()->errorLabel()->isVisibleTo(again));
        QCOMPARE(again->summaryPage()->errorLabel()->text(), QString("ok"));
        again->button(QWizard::FinishButton)->click();
        QCOMPARE(h.sent.size(), 2);
        QCOMPARE(h.sent[1], h.sent[0]);   // same filter id and values
        // The answer to a fixed band-pass command is not this notch's answer.
        h.host->showBandPassErrorMessage("OK");
        QVERIFY(h.host && h.host->isCommandPending());
        h.host->showErrorMessage("OK");
        // The host may go later through the event loop, so the null pointer is waited for instead
        // of being checked at once.
        QTRY_VERIFY(h.host.isNull());
    }

    // A filter the receiver lists with a frequency that is no number (a
    // corrupt table) opens with the field empty, never "nan" or "inf". Any
    // other opens as the receiver holds it, to the last digit its float
    // keeps, and an Apply without an edit sends it back unchanged, also at
    // the bound of its acceptable range.
    void editBandPassOpensSummary_data()
    {
        QTest::addColumn<float>("frequency");
        QTest::addColumn<float>("rangeHigh");   // of the range [1580, ...]
        QTest::addColumn<QString>("shown");
        QTest::newRow("1585 MHz") << 1585.0f << 1590.0f << "1585";
        // Six digits would show 1585.42. At the bound in the next row they would even round
        // 1589.9999 up to 1590, outside the range, and Apply would be disabled.
        QTest::newRow("more digits than six") << 1585.4213f << 1590.0f << "1585.4213";
        QTest::newRow("at a bound of more digits") << 1589.9999f << 1589.9999f << "1589.9999";
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 1590.0f << "";
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 1590.0f << "";
        // This value is finite, yet the field must open empty as well, so a check for NaN and
        // infinity alone would not do.
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << 1590.0f << "";
    }
    void editBandPassOpensSummary()
    {
        QFETCH(float, frequency);
        QFETCH(float, rangeHigh);
        QFETCH(QString, shown);
        Host h(InterferenceConstants::eFilterBandPass, {H::eGPSL1});
        ProgFilterBank bank = testBank();
        bank[H::eGPSL1][H::eBandPassFilter] = {makeProgrammableFilter(1, 1560, 1570, 1580, rangeHigh)};
        h.host->setProgFiltBankData(bank);
        h.host->setFilterId(0);
        h.host->setFilterFrequency(frequency);
        // Type, id and frequency are set before reopenWizard(), which fills the summary and opens
        // it directly as page 3.
        h.host->setWizardType(InterferenceConstants::eEditFilter);
        h.host->reopenWizard();
        CBandPassFilterWizard* wizard = h.host->bandPassWizard();
        QVERIFY(wizard && wizard->isVisible());
        QCOMPARE(wizard->currentId(), 3);
        QCOMPARE(wizard->titleBar()->findChildren<QLabel*>().isEmpty(), false);
        bool titled = false;
        for (QLabel* label : wizard->titleBar()->findChildren<QLabel*>())
            titled = titled || label->text() == QLatin1String("Edit Band-Pass Filter");
        QVERIFY(titled);
        QCOMPARE(wizard->summaryPage()->combo()->count(), 1);
        QCOMPARE(wizard->summaryPage()->lineEdit()->text(), shown);
        QCOMPARE(wizard->button(QWizard::FinishButton)->isEnabled(), !shown.isEmpty());
        if (shown.isEmpty())
            return;
        wizard->button(QWizard::FinishButton)->click();
        QCOMPARE(h.sent.size(), 1);
        const QByteArray sent = body(h.sent[0]);
        // Compares the raw 32 bits, since QCOMPARE on floats is fuzzy: near 1585 it would let a
        // change of about 0.01 pass.
        QCOMPARE(qFromLittleEndian<quint32>(sent.constData() + 16),
                 qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(&frequency)));
    }

    void cancelDeletesHost()
    {
        Host h(InterferenceConstants::eFilterBandPass, {H::eGPSL1});
        h.host->showWizard();
        h.host->bandPassWizard()->button(QWizard::CancelButton)->click();
        QTRY_VERIFY(h.host.isNull());
        QVERIFY(h.sent.isEmpty());
    }

    // QDialog turns the Escape key into reject(), so calling it takes the same way out as the key.
    void escapeDeletesHost()
    {
        Host h(InterferenceConstants::eFilterNotch, {H::eGALILEOE1});
        h.host->showWizard();
        h.host->notchWizard()->reject();
        QTRY_VERIFY(h.host.isNull());
    }

    // The frequency suits two of the notches in the bank, so the empty width list alone keeps
    // Apply disabled.
    void emptyBandWidthListKeepsApplyDisabled()
    {
        Host h(InterferenceConstants::eFilterNotch, {H::eGALILEOE1});
        h.host->setBandWidths({});
        h.host->setFilterFrequency(1580.0f);
        h.host->reopenWizard();
        CNotchFilterWizard* wizard = h.host->notchWizard();
        QCOMPARE(wizard->currentId(), 3);
        QVERIFY(!wizard->button(QWizard::FinishButton)->isEnabled());
    }
};

// The Q_OBJECT class is defined in this source, so its moc output has to be included below;
// without it the program does not link.
QTEST_MAIN(TestInterferenceFilterWizard)
#include "tst_interferencefilterwizard.moc"
