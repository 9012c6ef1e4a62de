/*
 * Exercises the page that lets a user free log slots on a port and try again. The page is made
 * once by class name and otherwise built directly. It is filled through setTextList and then
 * refreshPage, after which the tests click its buttons. The outcome is read from the esRetry and
 * esClose signals, with the chosen port travelling in the settings map of esRetry.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "CMaxLogCountReachedErrorWidget.h"
#include "CWidgetMaker.h"

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

// The receiver's log-limit page: the port to clear and the retry with it.
class TestMaxLogCountPage : public QObject
{
    Q_OBJECT

private slots:
    void isMadeByClassName()
    {
        // The unique_ptr owns the page, so it is deleted even when a failed QVERIFY returns early.
        std::unique_ptr<QWidget> page(createRegisteredWidget("CMaxLogCountReachedErrorWidget"));
        QVERIFY(qobject_cast<CMaxLogCountReachedErrorWidget*>(page.get()));
        QCOMPARE(page->findChild<QLabel*>("label_2")->text(), QString("Maximum log count limit is reached "));
        // A doubled ampersand is Qt's way to show one literal & on a button; a single one would
        // mark a shortcut letter.
        QCOMPARE(page->findChild<QPushButton*>("retryButton")->text(), QString("Unlog && Retry"));
        QCOMPARE(page->findChild<QPushButton*>("closeButton")->text(), QString("Close"));
    }

    void choosesThePortWhoseLogsAreCleared_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("choice");   // empty: untouched
        QTest::addColumn<QString>("expected");
        const QStringList counts{"COM1(5 Log(s) )", "COM2(3 Log(s) )"};
        QTest::newRow("untouched: the first port") << counts << QString() << "COM1";
        QTest::newRow("second port") << counts << "COM2(3 Log(s) )" << "COM2";
        QTest::newRow("all ports") << counts << "ALL" << "ALL_PORTS";
        QTest::newRow("an entry without counts is taken whole") << QStringList{"USB1"} << QString() << "USB1";
        QTest::newRow("empty list: ALL is current") << QStringList() << QString() << "ALL_PORTS";
    }

    void choosesThePortWhoseLogsAreCleared()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, choice);
        QFETCH(QString, expected);
        CMaxLogCountReachedErrorWidget page;
        page.setTextList(ports);
        page.refreshPage();
        // ALL comes after the given ports: two ports make 3 entries with ALL at index 2, and an
        // empty list leaves ALL alone at index 0.
        QCOMPARE(page.portCombo()->count(), ports.size() + 1);
        QCOMPARE(page.portCombo()->itemText(ports.size()), QString("ALL"));
        if (!choice.isEmpty())
            page.portCombo()->setCurrentText(choice);

        QSignalSpy retries(&page, &CConnectionErrorWidget::esRetry);
        QTest::mouseClick(page.retryButton(), Qt::LeftButton);
        QCOMPARE(retries.count(), 1);
        // The map may hold no key but eUnlogPort. "COM2(3 Log(s) )" comes back as "COM2", the text
        // before the first bracket, while ALL comes back as ALL_PORTS.
        const SettingsMap settings = retries.at(0).at(0).value<SettingsMap>();
        QCOMPARE(settings.keys(), QList<eConnectionConfigurationType>{eUnlogPort});
        QCOMPARE(settings.value(eUnlogPort).toString(), expected);
    }

    void closeAsksToCloseTheWindow()
    {
        CMaxLogCountReachedErrorWidget page;
        QSignalSpy closes(&page, &CConnectionErrorWidget::esClose);
        QSignalSpy retries(&page, &CConnectionErrorWidget::esRetry);
        QTest::mouseClick(page.closeButton(), Qt::LeftButton);
        QCOMPARE(closes.count(), 1);
        QCOMPARE(retries.count(), 0);
    }
};

QTEST_MAIN(TestMaxLogCountPage)
#include "tst_maxlogcountpage.moc"
