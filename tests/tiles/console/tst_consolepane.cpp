/*
 * Feeds a CConsoleSliderDataWidget by hand and checks what it shows and signals. Bytes enter
 * through putData and reach the document at a flush, which a test either waits for in the event
 * loop or forces with updateData. The scroll tests then move the bar and check that the held
 * position, the lock button and the bar's value change together.
 */
#include <QtTest>

#include <QPushButton>
#include <QTextBlock>
#include <QScrollBar>

#include "CConsoleSliderDataWidget.h"

// The console's output pane: buffered flushes, the paragraph cap, "<OK"
// detection and the scroll lock.
class TestConsolePane : public QObject
{
    Q_OBJECT

private slots:
    void answersWithinOneFlushPeriodAppearTogetherInArrivalOrder()
    {
        CConsoleSliderDataWidget pane;
        QSignalSpy first(&pane, &CConsoleSliderDataWidget::notifyFirstBlock);
        pane.putData("<OK\r\n[COM1]");
        pane.putData("<ERROR:Invalid Message ID\r\n[COM1]");
        // The event loop has not run since putData, so text found here would mean that putData
        // writes straight to the document instead of buffering.
        QCOMPARE(pane.toPlainText(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!pane.toPlainText().isEmpty(), 1000);
        // One flush: both texts in one append, in arrival order.
        const QString shown = pane.toPlainText();
        QVERIFY2(shown.indexOf("<OK") >= 0 && shown.indexOf("<OK") < shown.indexOf("<ERROR:"), qPrintable(shown));
        QCOMPARE(pane.document()->firstBlock().text(), QString("<OK"));
        QVERIFY(!first.isEmpty());
        QVERIFY(pane.pendingText().isEmpty());
    }

    void eachFlushBeyondTheCapDropsTheOldestParagraphs()
    {
        CConsoleSliderDataWidget pane;
        for (int i = 0; i < CConsoleSliderDataWidget::kMaximumParagraphs; ++i)
            pane.appendPlainText(QString("line %1").arg(i));
        QCOMPARE(pane.document()->blockCount(), CConsoleSliderDataWidget::kMaximumParagraphs);
        pane.putData("newest");
        pane.updateData();
        QCOMPARE(pane.document()->blockCount(), CConsoleSliderDataWidget::kMaximumParagraphs);
        QCOMPARE(pane.document()->firstBlock().text(), QString("line 1"));
        QCOMPARE(pane.document()->lastBlock().text(), QString("newest"));
    }

    void okAnswerIsReportedOnlyAtTheBeginning_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("reported");
        QTest::newRow("upper case") << QByteArray("<OK\r\n[COM1]") << true;
        QTest::newRow("lower case") << QByteArray("<ok\r\n[COM1]") << true;
        QTest::newRow("later in the text") << QByteArray("LOG VERSIONA\r\n<OK\r\n") << false;
        // Either case counts, but the text must begin with the marker and have a line end directly
        // after it, so a space there is not an answer.
        QTest::newRow("no line end") << QByteArray("<OK [COM1]") << false;
        QTest::newRow("error") << QByteArray("<ERROR:Invalid\r\n[COM1]") << false;
    }
    void okAnswerIsReportedOnlyAtTheBeginning()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, reported);
        CConsoleSliderDataWidget pane;
        QSignalSpy ok(&pane, &CConsoleSliderDataWidget::okResponseReceived);
        pane.putData(text);
        // No flush is forced or waited for, so the signal has to come from within putData itself.
        QCOMPARE(ok.count(), reported ? 1 : 0);
    }

    void heldViewStaysWhileTextArrivesAndLockButtonFollowsAgain()
    {
        QWidget console;
        console.resize(600, 300);
        auto* pane = new CConsoleSliderDataWidget(&console);
        pane->resize(600, 250);
        console.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console));
        for (int i = 0; i < 200; ++i)
            pane->putData(QByteArray("line ") + QByteArray::number(i) + "\r\n");
        pane->updateData();
        QScrollBar* bar = pane->verticalScrollBar();
        QVERIFY(bar->maximum() > 20);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(pane->lockButton()->isHidden());

        // The user drags the slider up to the middle.
        bar->setSliderPosition(10);
        // setSliderPosition emits sliderMoved only while the slider is held down, so the drag is
        // reported by calling the slot directly.
        pane->onSliderMoved(10);
        QCOMPARE(pane->heldPosition(), 10);
        QVERIFY(!pane->lockButton()->isHidden());
        pane->putData("more text");
        pane->updateData();
        QCOMPARE(bar->value(), 10);

        pane->lockButton()->click();
        // A held position of -1 means that nothing is held and the view follows new text again.
        QCOMPARE(pane->heldPosition(), -1);
        QVERIFY(pane->lockButton()->isHidden());
        QCOMPARE(bar->value(), bar->maximum());
    }

    void lockButtonNeverShowsAtTheTopOrBeforeText()
    {
        CConsoleSliderDataWidget pane;
        pane.enableScrollLock();
        // isHidden reads the button's own hidden state, so it is meaningful although this pane is
        // never shown on screen.
        QVERIFY(pane.lockButton()->isHidden());
        pane.putData("one");
        pane.updateData();
        pane.verticalScrollBar()->setValue(0);
        pane.enableScrollLock();
        QVERIFY(pane.lockButton()->isHidden());
    }
};

QTEST_MAIN(TestConsolePane)
#include "tst_consolepane.moc"
