/*
 * Drives the filter dialog as a user would and checks the commands it emits, the messages it shows
 * and how its range bar and texts are drawn. A Fixture fills a dialog with a small set of filters
 * and collects each sent command, which small helpers then take apart into message id and body.
 * Applying sends a command and leaves the dialog open; an answer passed to showErrorMessage or
 * showBandPassErrorMessage then closes it or shows a refusal. Drawing tests fix the screen's DPI
 * before building the dialog.
 */
#include "FixedScreenDpi.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <cstring>

#include "CAcceptableFilterRanges.h"
#include "CApplyFilterDialog.h"

using H = CGPSDataHelper;

namespace {
// Bytes of the message body of a sent command (28-byte header, 4-byte CRC).
QByteArray body(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    // The 32 bytes taken off are header and CRC together: a command of 56 bytes leaves a body of
    // 24.
    return bytes.mid(28, bytes.size() - 32);
}
quint16 messageId(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    // The id is stored low byte first at offsets 4 and 5: 0xD0 and 0x07 give 208 + 1792 = 2000.
    // The casts to quint8 matter where char is signed, since 0xD0 would otherwise become negative
    // and spoil the upper byte.
    return quint16(quint8(bytes[4]) | (quint8(bytes[5]) << 8));
}
bool selectable(QComboBox* box, int row)
{
    // QStandardItemModel keeps an item's flags under this role, and 33 is ItemIsSelectable (1)
    // plus ItemIsEnabled (32). A row whose flags were never written holds no value here and reads
    // as 0, so the helper suits only boxes in which the dialog sets the flags itself.
    return box->model()->data(box->model()->index(row, 0), Qt::UserRole - 1).toInt() == 33;
}
}

class TestInterferenceFilterDialog : public QObject
{
    Q_OBJECT

private:
    // A shown dialog that is ready for input, with its own list of sent commands. By default both
    // programmable filters are free and the band-pass form is chosen.
    struct Fixture
    {
        CApplyFilterDialog dialog;
        QStringList sent;
        explicit Fixture(int pf0 = H::eDisable, int pf1 = H::eDisable)
        {
            // The signal hands out a non-const reference, so the lambda has to take one too; the
            // list keeps a copy.
            QObject::connect(&dialog, &CApplyFilterDialog::sendCommand, [this](QString& c) { sent << c; });
            ProgFilterBank bank;
            // The four frequencies are the ends of two accepted ranges, here 1560 to 1590 and 1600
            // to 1610, with a gap between them that is refused.
            bank[H::eGPSL1][H::eBandPassFilter] << makeProgrammableFilter(1, 1560, 1590, 1600, 1610);
            bank[H::eGPSL5][H::eBandPassFilter] << makeProgrammableFilter(1, 1170, 1180, 1185, 1190);
            // One notch entry for each band width. The first has a lower range ending at 1570, the
            // other two at 1585, so 1580 is refused for 0.15 MHz and accepted for 0.5 and 1 MHz.
            // Several tests rely on this difference.
            bank[H::eGALILEOE1][H::eNotchFilter] << makeProgrammableFilter(0, 1560, 1570, 1590, 1600, 0.15f)
                                                 << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 0.5f)
                                                 << makeProgrammableFilter(0, 1560, 1585, 1590, 1600, 1.0f);
            dialog.selectFilterType(1);
            dialog.setBandWidths({0.15f, 0.5f, 1.0f});
            dialog.setSignalTypes({H::eGPSL1, H::eGPSL5, H::eGALILEOE1});
            dialog.setItProgFiltBankData(bank);
            QMap<H::eITBProgFilterID, H::eITBFilterSwitch> status;
            status[H::ePF0] = H::eITBFilterSwitch(pf0);
            status[H::ePF1] = H::eITBFilterSwitch(pf1);
            dialog.setFilterStatus(status);
            // A child widget's isVisible() is false until its window is shown, so without this the
            // visibility checks would fail or prove nothing.
            dialog.show();
        }
    };

private slots:
    void bandPassProgrammable()
    {
        Fixture fx;
        fx.dialog.bandPassCutoffFreq()->setText("1575.42");
        QVERIFY(fx.dialog.applyButton()->isEnabled());
        QTest::mouseClick(fx.dialog.applyButton(), Qt::LeftButton);
        QCOMPARE(fx.sent.size(), 1);
        QCOMPARE(messageId(fx.sent[0]), quint16(2000));
        // Uses the field order spelled out in notchBandWidths: signal, filter id, on, filter type,
        // frequency, band width. The type is 1 for band-pass, the frequency is 1575.42 as a
        // little-endian float, and the band width is 0 because a band-pass has none.
        QCOMPARE(body(fx.sent[0]).toHex(' '),
                 QByteArray("00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 71 ed c4 44 00 00 00 00"));
        QCOMPARE(fx.sent[0].toLatin1().right(4).toHex(' '), QByteArray("57 17 3b 10"));
        // Sending alone does not close the dialog; it waits for the answer, and "OK" closes it.
        QVERIFY(fx.dialog.isVisible());
        fx.dialog.showErrorMessage("OK");
        QVERIFY(!fx.dialog.isVisible());
    }

    void outsideRangeDisablesApply()
    {
        Fixture fx;
        // 1595 lies between the outer ends 1560 and 1610 but in the gap from 1590 to 1600, so
        // comparing with the outer ends alone would wrongly accept it.
        fx.dialog.bandPassCutoffFreq()->setText("1595");
        QVERIFY(!fx.dialog.applyButton()->isEnabled());
        QVERIFY(fx.dialog.bandpassErrorLabel()->isVisible());
        QCOMPARE(fx.dialog.bandpassErrorLabel()->text(),
                 QString("Filter Cut-Off Frequency is outside the acceptable range for the selected signal."));
    }

    // GPSL5 has a fixed band-pass filter here, so there is no programmable filter to choose, its
    // id box is hidden, and the command goes out as message 1999 instead of 2000.
    void bandPassFixedFilter()
    {
        Fixture fx;
        fx.dialog.bandPassSignalFreq()->setCurrentIndex(1);   // GPSL5
        QVERIFY(!fx.dialog.bandPassId()->isVisible());
        QVERIFY(!fx.dialog.bandPassIdLabel()->isVisible());
        fx.dialog.bandPassCutoffFreq()->setText("1176");
        QVERIFY(fx.dialog.applyButton()->isEnabled());
        fx.dialog.applyButton()->click();
        QCOMPARE(fx.sent.size(), 1);
        QCOMPARE(messageId(fx.sent[0]), quint16(1999));
        QCOMPARE(body(fx.sent[0]).left(8).toHex(' '), QByteArray("05 00 00 00 01 00 00 00"));
        float cutOff = 0;
        // The cut-off starts at byte 8, after two 4-byte fields, while message 2000 has it at byte
        // 16. The temporary returned by body() lives until the end of this statement, so the
        // pointer stays valid for the copy.
        std::memcpy(&cutOff, body(fx.sent[0]).constData() + 8, 4);
        QCOMPARE(cutOff, 1176.0f);
    }

    // The first free filter is offered: PF0 if it is free, else PF1, else nothing, in which case
    // the notch choice is disabled as well.
    void freeFilterIds_data()
    {
        QTest::addColumn<int>("pf0");
        QTest::addColumn<int>("pf1");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("notchEnabled");
        QTest::newRow("both free") << 0 << 0 << "PF0" << true;
        QTest::newRow("PF0 in use") << 1 << 0 << "PF1" << true;
        QTest::newRow("both in use") << 1 << 1 << "" << false;
    }
    void freeFilterIds()
    {
        QFETCH(int, pf0);
        QFETCH(int, pf1);
        QFETCH(QString, shown);
        QFETCH(bool, notchEnabled);
        Fixture fx(pf0, pf1);
        QCOMPARE(fx.dialog.notchId()->currentText(), shown);
        QCOMPARE(fx.dialog.bandPassId()->currentText(), shown);
        // Row 0 is PF0 and row 1 is PF1. A filter in use stays in the list but cannot be selected.
        QCOMPARE(selectable(fx.dialog.notchId(), 0), pf0 == 0);
        QCOMPARE(selectable(fx.dialog.bandPassId(), 1), pf1 == 0);
        QCOMPARE(fx.dialog.notchButton()->isEnabled(), notchEnabled);
        // This frequency is valid for GPSL1, so if Apply is disabled, the lack of a free filter is
        // the reason.
        fx.dialog.bandPassCutoffFreq()->setText("1575.42");
        QCOMPARE(fx.dialog.applyButton()->isEnabled(), notchEnabled);
        if (!notchEnabled)
            QVERIFY(fx.dialog.bandpassErrorLabel()->text().startsWith("All the Programmable filters are used."));
    }

    // Typing 1580 rules out the 0.15 MHz row, whose ranges are 1560 to 1570 and 1590 to 1600, and
    // the selection moves on to the next row that accepts the frequency, 0.5 MHz.
    void notchBandWidths()
    {
        Fixture fx;
        QStringList texts;
        for (int i = 0; i < fx.dialog.notchBandWidth()->count(); ++i)
            texts << fx.dialog.notchBandWidth()->itemText(i);
        QCOMPARE(texts, QStringList({"0.15MHz", "0.5MHz", "1MHz"}));
        fx.dialog.selectFilterType(0);
        fx.dialog.selectSignalType(H::eGALILEOE1);
        fx.dialog.notchCenterFreq()->setText("1580");
        QVERIFY(!selectable(fx.dialog.notchBandWidth(), 0));
        QVERIFY(selectable(fx.dialog.notchBandWidth(), 1));
        QVERIFY(selectable(fx.dialog.notchBandWidth(), 2));
        QCOMPARE(fx.dialog.notchBandWidth()->currentText(), QString("0.5MHz"));
        QVERIFY(fx.dialog.applyButton()->isEnabled());
        // The first (0.15 MHz) entry refuses 1580, the others take it: it is not outside the range.
        QVERIFY(!fx.dialog.notchErrorLabel()->isVisible());
        fx.dialog.applyButton()->click();
        QCOMPARE(fx.sent.size(), 1);
        // GALILEOE1, PF0, on, notch, 1580.0, 0.5
        QCOMPARE(body(fx.sent[0]).toHex(' '),
                 QByteArray("07 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 80 c5 44 00 00 00 3f"));
    }

    // Takes one dialog through an unasked answer, a refusal, an unknown answer and a success. A
    // refusal keeps the dialog open and disables Apply until the input is edited.
    void answers()
    {
        Fixture fx;
        fx.dialog.selectFilterType(0);
        fx.dialog.selectSignalType(H::eGALILEOE1);
        fx.dialog.notchCenterFreq()->setText("1580");
        // Nothing sent yet: an answer is someone else's and changes nothing.
        fx.dialog.showErrorMessage("OK");
        QVERIFY(fx.dialog.isVisible());
        fx.dialog.applyButton()->click();
        fx.dialog.showErrorMessage("Cascade Filters Cannot Be Applied.");
        QVERIFY(fx.dialog.isVisible());
        // For this refusal the dialog adds advice and the name of the chosen signal to the
        // receiver's text.
        QCOMPARE(fx.dialog.notchErrorLabel()->text(),
                 QString("Cascade Filters Cannot Be Applied. Please Edit or Remove the Existing Filter on GALILEOE1."));
        QVERIFY(!fx.dialog.applyButton()->isEnabled());
        // A new frequency enables Apply again. Clicking a disabled button does nothing, so the
        // three commands counted at the end also prove that each edit did so.
        fx.dialog.notchCenterFreq()->setText("1581");
        fx.dialog.applyButton()->click();
        // Only "OK" in capitals counts as success; "ok" is shown as an error text like other
        // unknown answers.
        fx.dialog.showErrorMessage("ok");
        QVERIFY(fx.dialog.isVisible());
        QCOMPARE(fx.dialog.notchErrorLabel()->text(), QString("ok"));
        fx.dialog.notchCenterFreq()->setText("1580");
        fx.dialog.applyButton()->click();
        fx.dialog.showErrorMessage("OK");
        QVERIFY(!fx.dialog.isVisible());
        QCOMPARE(fx.sent.size(), 3);
    }

    // ITPROGFILTCONFIG and ITBANDPASSCONFIG answers come by different ways;
    // each counts only for the command of its kind.
    void answersToTheOtherCommandChangeNothing()
    {
        Fixture fx;
        fx.dialog.bandPassSignalFreq()->setCurrentIndex(1);   // GPSL5: fixed band-pass filter
        fx.dialog.bandPassCutoffFreq()->setText("1176");
        fx.dialog.applyButton()->click();
        // The pending command is message 1999, whose answer comes through
        // showBandPassErrorMessage, so this "OK" must neither close the dialog nor end the wait.
        fx.dialog.showErrorMessage("OK");
        QVERIFY(fx.dialog.isVisible());
        QVERIFY(fx.dialog.isCommandPending());
        fx.dialog.showBandPassErrorMessage("Cascade Filters Cannot Be Applied.");
        QVERIFY(fx.dialog.bandpassErrorLabel()->isVisible());
        QVERIFY(!fx.dialog.isCommandPending());

        // The same the other way round: a notch command, message 2000, is pending, and a band-pass
        // "OK" must not close the dialog.
        fx.dialog.selectFilterType(0);
        fx.dialog.selectSignalType(H::eGALILEOE1);
        fx.dialog.notchCenterFreq()->setText("1580");
        fx.dialog.applyButton()->click();
        fx.dialog.showBandPassErrorMessage("OK");
        QVERIFY(fx.dialog.isVisible());
        fx.dialog.showErrorMessage("OK");
        QVERIFY(!fx.dialog.isVisible());
        QCOMPARE(fx.sent.size(), 2);
    }

    // A refusal's text takes room of its own: no box of the form is squeezed
    // below the height it needs to show its text.
    void refusalClipsNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("notch") << 0;
        QTest::newRow("band-pass") << 1;
    }
    void refusalClipsNothing()
    {
        QFETCH(int, kind);
        Fixture fx;
        fx.dialog.selectFilterType(kind);
        fx.dialog.selectSignalType(kind == 0 ? H::eGALILEOE1 : H::eGPSL1);
        (kind == 0 ? fx.dialog.notchCenterFreq() : fx.dialog.bandPassCutoffFreq())->setText("1580");
        QVERIFY(fx.dialog.applyButton()->isEnabled());
        fx.dialog.applyButton()->click();
        fx.dialog.showErrorMessage("Cascade Filters Cannot Be Applied.");
        QLabel* error = kind == 0 ? fx.dialog.notchErrorLabel() : fx.dialog.bandpassErrorLabel();
        QTRY_VERIFY(error->isVisible());
        // Showing the error text changes the layout; pending events are handled first so that the
        // sizes measured below are the settled ones.
        QCoreApplication::processEvents();
        // Pictures are saved only when this variable names a folder; the checks do not depend on
        // them.
        const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            fx.dialog.grab().save(dir + QStringLiteral("/filter_dialog_refusal_%1.png").arg(kind));
        QList<QWidget*> shown;
        for (QWidget* w : fx.dialog.findChildren<QWidget*>())
            if ((qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w))
                && w->isVisible())
                shown << w;
        shown << error;
        for (QWidget* w : shown) {
            // The error text may wrap, so the height it needs depends on its present width. The
            // boxes are held to their minimum size hint.
            const int needed = w == error ? error->heightForWidth(error->width()) : w->minimumSizeHint().height();
            QVERIFY2(w->height() >= needed, qPrintable(QStringLiteral("%1 is %2 high, needs %3")
                                                          .arg(w->objectName()).arg(w->height()).arg(needed)));
            // A widget's position is relative to its parent, so its origin is mapped to the dialog
            // before it is compared with the dialog's area.
            QVERIFY2(fx.dialog.rect().contains(QRect(w->mapTo(&fx.dialog, QPoint()), w->size())),
                     qPrintable(w->objectName() + QStringLiteral(" lies outside the dialog")));
        }
    }

    // Labels 0 and 1 show the ends of the lower range. After the switch to the notch, 1585 instead
    // of 1570 shows that the bar follows the band width chosen for 1580, not the first entry.
    void rangeWidgetFollowsChoice()
    {
        Fixture fx;
        fx.dialog.bandPassCutoffFreq()->setText("1575");
        QCOMPARE(fx.dialog.acceptableRangeWidget()->boundLabel(0)->text(), QString("1560"));
        QCOMPARE(fx.dialog.acceptableRangeWidget()->boundLabel(1)->text(), QString("1590"));
        fx.dialog.selectFilterType(0);
        fx.dialog.selectSignalType(H::eGALILEOE1);
        fx.dialog.notchCenterFreq()->setText("1580");
        // The entry of the chosen band width (0.5 MHz) is drawn.
        QCOMPARE(fx.dialog.acceptableRangeWidget()->boundLabel(1)->text(), QString("1585"));
    }

    // The range bar marks a notch once, on its centre, at every screen scale;
    // a band-pass cut-off shades both ends of the band, which it cuts alike.
    void rangeBarMarksTheChoice_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("bandWidthRow");
        for (int dpi : {96, 144}) {
            const QByteArray at = " at " + QByteArray::number(dpi);
            QTest::newRow("notch 0.15 in the lower range" + at) << dpi << 0 << "1562.5" << 0;
            QTest::newRow("notch 0.5 at the top of the lower range" + at) << dpi << 0 << "1585" << 1;
            QTest::newRow("notch 1.0 in the upper range" + at) << dpi << 0 << "1596" << 2;
            QTest::newRow("band-pass in the lower range" + at) << dpi << 1 << "1570" << 0;
            QTest::newRow("band-pass in the upper range" + at) << dpi << 1 << "1605" << 0;
        }
    }
    void rangeBarMarksTheChoice()
    {
        QFETCH(int, dpi);
        QFETCH(int, kind);
        QFETCH(QString, frequency);
        QFETCH(int, bandWidthRow);
        // Must come before the fixture, so that the dialog is built at this DPI and is gone before
        // the setting is released.
        const FixedScreenDpi fixed(dpi);
        Fixture fx;
        fx.dialog.selectFilterType(kind);
        if (kind == 0) {
            fx.dialog.selectSignalType(H::eGALILEOE1);
            fx.dialog.notchCenterFreq()->setText(frequency);
            // The user picks the band width once the centre is typed.
            fx.dialog.notchBandWidth()->setCurrentIndex(bandWidthRow);
            QCOMPARE(fx.dialog.notchBandWidth()->currentIndex(), bandWidthRow);
            QVERIFY(fx.dialog.applyButton()->isEnabled());
            QVERIFY2(!fx.dialog.notchErrorLabel()->isVisible(), "an accepted centre is not called outside the range");
        } else {
            fx.dialog.bandPassCutoffFreq()->setText(frequency);
        }
        // Positions and widths are meaningful only once the window has been laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&fx.dialog));
        CAcceptableFilterRanges* ranges = fx.dialog.acceptableRangeWidget();
        QFrame* low = ranges->lowMarker();
        QFrame* high = ranges->highMarker();
        const QRect bar = ranges->bar()->geometry();
        // The bounds are read from the labels, so the expected position follows the entry that is
        // actually drawn.
        float bounds[4];
        for (int i = 0; i < 4; ++i)
            bounds[i] = ranges->boundLabel(i)->text().toFloat();
        const float f = frequency.toFloat();
        QVERIFY2(bounds[0] <= f && f <= bounds[3], "the drawn entry holds the choice");
        const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            fx.dialog.grab().save(dir + QStringLiteral("/range_bar_%1_%2_%3.png").arg(dpi).arg(kind).arg(frequency));
        // Each range takes 40 percent of the bar's width, with the gap widget between them.
        const float d = bar.width() * 0.4f;
        const bool inLower = f <= bounds[1];
        if (kind == 0) {
            QVERIFY(low->isVisible());
            QVERIFY2(!high->isVisible(), "a notch has one marker");
            // The share of its range that lies below the notch: 1562.5 in 1560 to 1570 gives 0.25,
            // a centre one tenth along the bar, while 1596 in 1590 to 1600 gives 0.6 of the upper
            // part. 1585 gives 1.0, right at the edge of the gap, and still counts as the lower
            // range.
            const float into = inLower ? (f - bounds[0]) / (bounds[1] - bounds[0])
                                       : (f - bounds[2]) / (bounds[3] - bounds[2]);
            const float centre = bar.x() + (inLower ? 0.0f : d + ranges->gap()->width()) + into * d;
            const float shown = low->x() + low->width() / 2.0f;
            // Widgets sit on whole pixels, so the marker's centre may be off by up to one.
            QVERIFY2(qAbs(shown - centre) <= 1.0f,
                     qPrintable(QStringLiteral("marker centred at %1, the notch at %2").arg(shown).arg(centre)));
        } else {
            QVERIFY(low->isVisible() && high->isVisible());
            QCOMPARE(low->x(), bar.x());
            // QRect::right() is x + width - 1, so 1 is added to get the true edge. The low marker
            // starts at the bar's left end, the high one stops at its right end, and equal widths
            // show that both are cut alike.
            QVERIFY(qAbs(high->geometry().right() + 1 - (bar.x() + bar.width())) <= 1);
            QVERIFY(qAbs(low->width() - high->width()) <= 1);
        }
    }

    // The form's texts grow with the screen's scale as its boxes do: at 144
    // DPI every label and field text is half as large again as at 96.
    void textsGrowWithTheScreenScale()
    {
        // Builds a fresh dialog for each DPI and returns the pixel sizes of four sample texts; the
        // DPI setting lasts only for the call.
        const auto sizes = [](int dpi) {
            const FixedScreenDpi fixed(dpi);
            Fixture fx;
            fx.dialog.ensurePolished();
            QList<int> pixels;
            for (QWidget* w : {static_cast<QWidget*>(fx.dialog.bandPassIdLabel()),
                               static_cast<QWidget*>(fx.dialog.notchCenterFreq()),
                               static_cast<QWidget*>(fx.dialog.notchErrorLabel()),
                               static_cast<QWidget*>(fx.dialog.acceptableRangeWidget()->boundLabel(0))}) {
                w->ensurePolished();
                // QFontInfo gives the size of the font really used, whereas QFont::pixelSize() is
                // -1 for a font set in points. Polishing first makes sure that the style's font is
                // applied.
                pixels << QFontInfo(w->font()).pixelSize();
            }
            return pixels;
        };
        const QList<int> at96 = sizes(96);
        const QList<int> at144 = sizes(144);
        for (int i = 0; i < at96.size(); ++i)
            QVERIFY2(at144.at(i) * 10 >= at96.at(i) * 14,
                     qPrintable(QString("text %1: %2 px at 96 DPI, %3 px at 144").arg(i).arg(at96.at(i)).arg(at144.at(i))));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestInterferenceFilterDialog)
#include "tst_interferencefilterdialog.moc"
