/*
 * Drives the add-logs picker against a loaded message catalogue and checks its tabs, its LOG
 * lines, its search and its hidden messages. The catalogue is loaded once and queried through
 * static functions of CMessageDatabase, so the tests share it; the test that needs other content
 * empties it, loads its own and then restores the shipped one. The advanced-mode flag is shared as
 * well: the widget asks a lambda that reads a member, and init resets that member before each
 * test.
 */
#include <QtTest>

#include <QPushButton>
#include <QTabWidget>

#include "CAddLogsWidget.h"
#include "CMessageDatabase.h"
#include "DatabaseLocation.h"
#include "ShippedCatalogue.h"

// The add-logs picker: which logs each tab offers, the LOG lines of Add, the search.
class TestAddLogsPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(loadShippedCatalogue(m_catalogue));
        // The lambda reads m_advanced when it is called, so a test can change the mode by setting
        // the member.
        CAddLogsWidget::setAdvancedModeSource([this] { return m_advanced; });
    }
    void init() { m_advanced = false; }
    void cleanupTestCase()
    {
        // The installed lambda holds this test object's pointer, so it is dropped while the object
        // still exists.
        CAddLogsWidget::setAdvancedModeSource({});
        m_catalogue.clear();
    }

    void tabsFollowTheCataloguesCategoriesInFixedOrder()
    {
        CAddLogsWidget picker({});
        QStringList tabs;
        for (int i = 0; i < picker.tabWidget()->count(); ++i)
            tabs << picker.tabWidget()->tabText(i);
        const QStringList order{"Position", "Measurement", "Navigation", "Others"};
        int last = -1;
        for (const QString& tab : tabs) {
            // indexOf gives -1 for an unknown title, which can never exceed last, so strange,
            // repeated and misplaced tabs all fail here. A missing category is allowed: Position,
            // Navigation, Others gives 0, 2, 3 and passes.
            QVERIFY2(order.indexOf(tab) > last, qPrintable(tabs.join(',')));
            last = order.indexOf(tab);
        }
        QVERIFY(tabs.contains("Position"));
        picker.selectCategory("measurement");
        QCOMPARE(picker.tabWidget()->tabText(picker.tabWidget()->currentIndex()), QString("Measurement"));
        // An unknown category falls back to the last tab instead of keeping the current one.
        picker.selectCategory("no such category");
        QCOMPARE(picker.tabWidget()->currentIndex(), picker.tabWidget()->count() - 1);
    }

    void addTurnsCheckedLogsIntoLogLinesWithTheirDefaultTrigger()
    {
        CAddLogsWidget picker({});
        CCategorizedLogsWidget* position = picker.categoryTab("Position");
        QVERIFY(position);
        QVERIFY(position->setChecked("GPGGA", true));
        QVERIFY(position->setChecked("BESTPOS", true));
        QSignalSpy added(&picker, &CAddLogsWidget::addLogs);
        picker.addButton()->click();
        QCOMPARE(added.count(), 1);
        const QStringList lines = added.first().first().toStringList();
        const QStringList listed = CMessageDatabase::messageCategories().value("Position");
        const QString gga = "LOG GPGGAA " + CMessageDatabase::defaultTriggerFor("GPGGA");
        const QString bestPos = "LOG BESTPOSB ONTIME";
        // Lines come in the catalogue's order, not in the order the boxes were ticked, so the
        // expected list is built from the catalogue.
        QStringList expected = listed.indexOf("GPGGA") < listed.indexOf("BESTPOS") ? QStringList{gga, bestPos}
                                                                                   : QStringList{bestPos, gga};
        QCOMPARE(lines, expected);
        QVERIFY(position->checkedNames().isEmpty());
        QVERIFY(!picker.isVisible());
    }

    void addWithNothingCheckedEmitsAnEmptyList()
    {
        CAddLogsWidget picker({});
        QSignalSpy added(&picker, &CAddLogsWidget::addLogs);
        // Calls the slot directly because QAbstractButton::click does nothing while a button is
        // disabled.
        picker.onAdd();
        QCOMPARE(added.count(), 1);
        QVERIFY(added.first().first().toStringList().isEmpty());
    }

    void searchShowsOnlyNamesContainingTheTextInAnyCase()
    {
        CAddLogsWidget picker({});
        picker.titleBar()->searchEditTextChanged("pos");
        for (int i = 0; i < picker.tabWidget()->count(); ++i) {
            auto* tab = qobject_cast<CCategorizedLogsWidget*>(picker.tabWidget()->widget(i));
            for (const QString& name : tab->visibleNames())
                QVERIFY2(name.contains("POS", Qt::CaseInsensitive), qPrintable(name));
        }
        // The loop above would also pass with empty lists, so one match has to be seen.
        QVERIFY(picker.categoryTab("Position")->visibleNames().contains("BESTPOS"));
        picker.titleBar()->searchEditTextChanged("BEST*");
        QVERIFY(picker.categoryTab("Position")->visibleNames().contains("BESTPOS"));
    }

    void clickingANameTogglesItsBoxAndEnablesAdd()
    {
        CAddLogsWidget picker({});
        CCategorizedLogsWidget* position = picker.categoryTab("Position");
        QSignalSpy enable(position, &CCategorizedLogsWidget::enableAddLogs);
        const int row = position->visibleNames().indexOf("BESTPOS");
        QVERIFY(row >= 0);
        // The row was counted among the visible names, so the index must come from the proxy and
        // not its source model; column 1 holds the name.
        const QModelIndex name = position->proxy()->index(row, 1);
        position->onCheckBoxLabelClicked(name);
        QCOMPARE(position->checkedNames(), QStringList{"BESTPOS"});
        QCOMPARE(enable.last().first().toBool(), true);
        position->onCheckBoxLabelClicked(name);
        QVERIFY(position->checkedNames().isEmpty());
        QCOMPARE(enable.last().first().toBool(), false);
        QVERIFY(!picker.addButton()->isEnabled());
    }

    void hiddenMessagesAreOfferedOnlyInAdvancedMode()
    {
        // The shipped catalogue hides no public message: a small one that does.
        QTemporaryDir dir;
        QFile file(dir.filePath("Database.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0"?>
<Database>
  <Message><Id>42</Id><MsgName>BESTPOS</MsgName><Category>0</Category><AccessString>PUBLIC</AccessString></Message>
  <Message><Id>9001</Id><MsgName>SECRETPOS</MsgName><Category>0</Category><AccessString>PUBLIC</AccessString>
    <Hidden>TRUE</Hidden></Message>
</Database>
)");
        // Closing flushes the buffered text, so the loader finds the whole file.
        file.close();
        m_catalogue.clear();
        CMessageDatabase small;
        QVERIFY(loadDatabaseFromDirectory(small, dir.path()));
        QVERIFY(CMessageDatabase::isHiddenMessage("SECRETPOS"));

        CAddLogsWidget plain({});
        QVERIFY(plain.categoryTab("Position"));
        const QStringList offered = plain.categoryTab("Position")->visibleNames();
        // The first picker's names are already copied; the second picker is built after the switch
        // and sees advanced mode.
        m_advanced = true;
        CAddLogsWidget advanced({});
        const QStringList offeredInAdvancedMode = advanced.categoryTab("Position")->visibleNames();
        // The shipped catalogue goes back before the comparisons, because a failed QCOMPARE
        // returns at once and would leave the small one to later tests.
        small.clear();
        QVERIFY(loadShippedCatalogue(m_catalogue));

        QCOMPARE(offered, QStringList({"BESTPOS"}));
        QCOMPARE(offeredInAdvancedMode, QStringList({"BESTPOS", "SECRETPOS"}));
    }

private:
    CMessageDatabase m_catalogue;
    bool m_advanced = false;
};

QTEST_MAIN(TestAddLogsPicker)
#include "tst_addlogspicker.moc"
