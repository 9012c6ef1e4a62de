/*
 * Drives each widget on its own, without a panel or a receiver, and reads back through its
 * accessors what a selection left behind. Each test builds the widgets it needs, so no state
 * passes between tests and their order is free. A test with a _data partner runs once for each row
 * and fetches the columns by name. The text helpers are plain functions, checked at the counts
 * where their output changes form.
 */
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

#include "CLogDestinationWidget.h"
#include "CMessageFormatWidget.h"
#include "CMessageNameWidget.h"
#include "CMessageTriggerWidget.h"
#include "FixedScreenDpi.h"
#include "LogEntryDisplay.h"
#include "LogPorts.h"

// The small editors of a log entry row and the panel's text helpers.
class TestLogEntryEditors : public QObject
{
    Q_OBJECT

private slots:
    void ontimeTakesAPeriodAndOnceNone()
    {
        CMessageTriggerWidget editor;
        editor.setTriggers({"ONCE", "ONTIME", "ONCHANGED"});
        // Attached after the triggers are filled in, so signals from the filling are not counted.
        QSignalSpy changed(&editor, &CMessageTriggerWidget::dataChanged);
        editor.selectTrigger(eOnTime);
        QCOMPARE(editor.triggerType(), int(eOnTime));
        QCOMPARE(editor.periodText(), QString("1"));
        QVERIFY(editor.periodField()->isEnabled());
        editor.selectTrigger(eOnce);
        QVERIFY(editor.periodText().isEmpty());
        QVERIFY(!editor.periodField()->isEnabled());
        // A lower bound, one signal for each of the two selections, which leaves room for extra
        // ones when the period text changes too.
        QVERIFY(changed.count() >= 2);
        // A trigger the editor does not offer changes nothing.
        editor.selectTrigger(eOnMark);
        QCOMPARE(editor.triggerType(), int(eOnce));
    }

    void triggerOfAnEmptyEditorIsMinusOne()
    {
        CMessageTriggerWidget editor;
        QCOMPARE(editor.triggerType(), -1);
    }

    void periodFieldAcceptsWholeSecondsFromTen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("10") << "10" << int(QValidator::Acceptable);
        QTest::newRow("1000000") << "1000000" << int(QValidator::Acceptable);
        // Intermediate rather than Invalid, because a line edit refuses a key that makes its text
        // Invalid: without this state nobody could type the 1 of 10.
        QTest::newRow("single digit") << "5" << int(QValidator::Intermediate);
        QTest::newRow("0") << "0" << int(QValidator::Invalid);
        // A leading zero is refused at once, as no further digit can turn it into an accepted
        // number.
        QTest::newRow("05") << "05" << int(QValidator::Invalid);
        QTest::newRow("0.5") << "0.5" << int(QValidator::Invalid);
        QTest::newRow("eight digits") << "10000000" << int(QValidator::Invalid);
    }
    void periodFieldAcceptsWholeSecondsFromTen()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        CMessageTriggerWidget editor;
        // The validator takes the cursor position by reference, so it needs a variable and not a
        // literal.
        int position = 0;
        QCOMPARE(int(editor.periodField()->validator()->validate(text, position)), state);
    }

    void formatEditorOffersBinaryAndAsciiOrAsciiOnly()
    {
        CMessageFormatWidget both(false);
        QCOMPARE(both.formatCombo()->count(), 2);
        QCOMPARE(both.format(), int(eBinaryMessage));
        both.selectFormat(eAsciiMessage);
        QCOMPARE(both.format(), int(eAsciiMessage));

        CMessageFormatWidget asciiOnly(true);
        QCOMPARE(asciiOnly.formatCombo()->count(), 1);
        QCOMPARE(asciiOnly.formatCombo()->itemText(0), QString("Ascii"));
        // A format that is not on offer leaves the selection alone, so the editor still reports
        // ASCII.
        asciiOnly.selectFormat(eBinaryMessage);
        QCOMPARE(asciiOnly.format(), int(eAsciiMessage));
        // With no entry left to read, the editor reports kNoFormat instead of a format the user
        // never chose.
        asciiOnly.formatCombo()->clear();
        QCOMPARE(asciiOnly.format(), CMessageFormatWidget::kNoFormat);
    }

    // Every trigger reads whole in its box, beside the arrow, at any scale.
    void triggerBoxShowsItsLongestEntryWhole_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void triggerBoxShowsItsLongestEntryWhole()
    {
        QFETCH(int, dpi);
        // Stands before the editor so that the widget is built, filled and shown at this scale.
        FixedScreenDpi fixed(dpi);
        CMessageTriggerWidget editor;
        const QStringList texts{"OnNew", "OnChanged", "OnTime", "OnNext", "Once", "OnMark"};
        editor.setTriggers(texts);
        editor.show();
        // Only a shown window has its final layout; before that the box's rect could be a default
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QComboBox* box = editor.triggerCombo();
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            // The option is filled by hand because the combo box's own initStyleOption is
            // protected. The style then returns the text area alone, without frame and arrow,
            // which is the width the text really has.
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.rect = box->rect();
            option.currentText = box->currentText();
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
            QVERIFY2(field.width() >= needed, qPrintable(QString("\"%1\" needs %2 px, the box shows %3")
                                                             .arg(box->currentText()).arg(needed).arg(field.width())));
        }
    }

    void destinationOffersTheLocalFileOnBoardAndNamedPorts()
    {
        CLogDestinationWidget destination;
        // An empty text adds no entry, and an empty list reports destination 0.
        destination.setLocalFile(QString());
        QCOMPARE(destination.destinationCombo()->count(), 0);
        QCOMPARE(destination.destination(), 0);

        destination.setLocalFile("File(X1234 + Timestamp.gps)");
        destination.addOnBoard();
        // 9999 names no port and is dropped, so the count below is three: the local file, OnBoard
        // and COM1.
        destination.setPorts({portIdByName("COM1"), 9999});
        QCOMPARE(destination.destinationCombo()->count(), 3);
        // The local file was added first and is the current entry; it stands for kThisPort, while
        // kFile stands for OnBoard.
        QCOMPARE(destination.destination(), int(LogPort::kThisPort));
        destination.selectDestination(LogPort::kFile);
        QCOMPARE(destination.destinationCombo()->currentText(), QString("OnBoard"));
        destination.selectDestination(portIdByName("COM1"));
        QCOMPARE(destination.destinationCombo()->currentText(), QString("COM1"));
        destination.setLocked(true);
        QVERIFY(!destination.isEnabled());
    }

    void localFileShowsItsNameAndCanonicalPath()
    {
        QTemporaryDir folder;
        QDir().mkpath(folder.filePath("data"));
        // The file has to exist, since canonicalFilePath returns an empty string for a missing one
        // and the comparison would prove nothing.
        QFile file(folder.filePath("data/track.gps"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        CLogDestinationWidget destination;
        destination.setLocalFile("File");
        // The entry made by setLocalFile is relabelled with the bare file name, and the detour
        // through ".." must vanish from the stored path.
        destination.setLocalFileName(folder.path() + "/data/../data/track.gps");
        QCOMPARE(destination.destinationCombo()->itemText(0), QString("track.gps"));
        QCOMPARE(destination.localFilePath(), QFileInfo(folder.filePath("data/track.gps")).canonicalFilePath());
    }

    void nameCellReportsItsRemoveButton()
    {
        CMessageNameWidget cell;
        cell.setName("BESTPOS");
        QSignalSpy removed(&cell, &CMessageNameWidget::removeMessage);
        cell.removeButton()->click();
        QCOMPARE(removed.count(), 1);
        cell.onUpdateRemoveIconStatus(false);
        QVERIFY(!cell.removeButton()->isEnabled());
    }

    void byteSizeUnitPicksTheLargestUnitBelowTheCount_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<quint64>("divisor");
        // The casts are needed: QTest checks each value against the type of its column. A count of
        // 0 still gets KB, the smallest unit.
        QTest::newRow("0") << quint64(0) << "KB" << quint64(1024);
        QTest::newRow("1048575") << quint64(1048575) << "KB" << quint64(1024);
        // The limit belongs to the larger unit: 1048575 is still KB, 1048576 is already MB.
        QTest::newRow("1048576") << quint64(1048576) << "MB" << quint64(1048576);
        QTest::newRow("5 GiB") << quint64(5368709120ULL) << "GB" << quint64(1073741824ULL);
        QTest::newRow("1 TiB") << quint64(1099511627776ULL) << "TB" << quint64(1099511627776ULL);
    }
    void byteSizeUnitPicksTheLargestUnitBelowTheCount()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, unit);
        QFETCH(quint64, divisor);
        const auto result = byteSizeUnit(bytes);
        QCOMPARE(result.first, unit);
        QCOMPARE(result.second, divisor);
    }

    void elapsedTextShowsHoursMinutesSeconds_data()
    {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<QString>("text");
        // Zero gives no text at all, not "0s".
        QTest::newRow("0") << quint64(0) << QString();
        QTest::newRow("59") << quint64(59) << "59s";
        // Leading units that are zero are left out, but those after the first shown one stay,
        // hence "0s" here.
        QTest::newRow("60") << quint64(60) << "1m : 0s";
        QTest::newRow("3600") << quint64(3600) << "1h : 0m : 0s";
        QTest::newRow("3725") << quint64(3725) << "1h : 2m : 5s";
        // Hours do not roll over into days: 90061 = 25 * 3600 + 1 * 60 + 1.
        QTest::newRow("90061") << quint64(90061) << "25h : 1m : 1s";
    }
    void elapsedTextShowsHoursMinutesSeconds()
    {
        QFETCH(quint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(elapsedText(seconds), text);
    }
};

QTEST_MAIN(TestLogEntryEditors)
#include "tst_logentryeditors.moc"
