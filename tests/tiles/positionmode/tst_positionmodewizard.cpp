/*
 * Drives the position-mode wizard through its buttons, its receiver data and its settings file,
 * and reads back pages, fields, tabs and sent commands. The record given to setWizardData and the
 * list given to setAvailableModes together decide which modes are offered, while the choice pages
 * share the fields selectedPositionMode and helpMeChooseSelected. Submitting takes the commands of
 * the page shown, if that page confirms. The settings live in a temporary home and the file is
 * removed before each test, so no case sees what another one stored.
 */
#include <QtTest>

#include <QButtonGroup>
#include <QDomDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "CConfig.h"
#include "CCustomWizardPage.h"
#include "CMessageBoxService.h"
#include "CPositionModeWizard.h"
#include "CSelectPositionModePages.h"
#include "CSummaryTabBar.h"
#include "DataFolders.h"
#include "FullViewWizardInfo.h"
#include "PrivateHome.h"

namespace {

// A last page whose confirmation and commands the test decides.
class CScriptedFinalPage : public CCustomWizardPage
{
public:
    // Takes id 30 and the final-page type, so that the wizard can submit from it.
    explicit CScriptedFinalPage(QWidget* wizard)
        : CCustomWizardPage(wizard)
    {
        setPageId(30);
        setPageType(CWizardOption::eFinalPage);
    }
    // -1 means that no page follows.
    int nextId() const override { return -1; }
    int previousId() const override { return 0; }
    bool isComplete() const override { return true; }
    bool confirmSubmit() override { return m_confirm; }
    // Clears first, so that framing again after a refused or repeated submission still leaves
    // exactly one command. 44 is the key under which the test later looks up the answer to it.
    void frameCommand() override
    {
        clearCommands();
        appendCommand(QStringLiteral("fix none\r\n"), 44);
    }
    // Keeps each record handed over, so a test can count how often the wizard updated the page.
    void updatePage(const QVariant& data) override { m_updates << data; }

    // Asked anew at each submission, so a test can switch between refusing and confirming on the
    // same page.
    bool m_confirm = true;
    QList<QVariant> m_updates;
};

// Finds the button by its object name. The result is null if there is none, and callers click it
// without checking, so the names must match the wizard's.
QPushButton* button(QWidget* wizard, const char* name)
{
    return wizard->findChild<QPushButton*>(QString::fromLatin1(name));
}

QStringList tabTexts(CPositionModeWizard& wizard)
{
    QStringList texts;
    for (int i = 0; i < wizard.summaryTabBar()->count(); ++i)
        texts << wizard.summaryTabBar()->tabText(i);
    return texts;
}

// Creates the folder first because opening a QFile does not create missing directories. The helper
// has to return void, as QVERIFY leaves it with a bare return. The file is closed when the
// function ends, so the wizard then finds the full content.
void writeFile(const QString& path, const QByteArray& content)
{
    ensureAppDataFolder();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Gives an empty array both for an empty file and for one that cannot be opened.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a file with one connection. The values go in unescaped, so they must not contain XML's
// special characters. readsShowAsWizardPerConnection recognises these files by their first line,
// including its line break.
QByteArray settingsFor(const QByteArray& name, const QByteArray& type, const QByteArray& text)
{
    return "<PositionModeWindow>\n <Connection Name=\"" + name + "\" Type=\"" + type
           + "\">\n  <ShowAsWizardNextTime>" + text + "</ShowAsWizardNextTime>\n </Connection>\n"
             "</PositionModeWindow>\n";
}

} // namespace

class TestPositionModeWizard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    // Asks for the path on each call instead of storing it, so that it is not fixed before
    // initTestCase has moved the home folder.
    QString settingsFile() const { return positionModeWindowSettingsFile(); }

private slots:
    // Has to run before anything touches the settings, which QTest ensures by calling it ahead of
    // all tests. The temporary folder is deleted along with the test object.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
    }
    // Runs before each test function and before each data row, so every case begins without a
    // settings file.
    void init() { QFile::remove(settingsFile()); }
    // Runs after a failed test as well. The handler set in the cancel test refers to that test's
    // local variables and must not outlive them.
    void cleanup() { CMessageBoxService::setHandler({}); }

    // Pins the starting values. The submission test shows the state moving from 2 to 1 once
    // commands are sent.
    void opensOnTheModeChoice()
    {
        CPositionModeWizard wizard;
        QVERIFY(!wizard.styleSheet().isEmpty());
        QCOMPARE(wizard.currentPage(), wizard.page(0));
        QVERIFY(qobject_cast<CSelectPositionModeBasedOnAccPage*>(wizard.page(1)));
        QCOMPARE(wizard.submitState(), 2);
        QCOMPARE(wizard.getWizardConfigMode(), 1);
    }

    void rtkHidesPsrdiffOnBothChoicePages()
    {
        CPositionModeWizard wizard;
        // Modes 2 and 4 are hidden because they are not in the list; 3 is in it and is hidden
        // because RTK is there too.
        wizard.setAvailableModes({1, 3});
        auto* first = qobject_cast<CPositionModeChoicePage*>(wizard.page(0));
        auto* accuracy = qobject_cast<CPositionModeChoicePage*>(wizard.page(1));
        for (CPositionModeChoicePage* page : {first, accuracy}) {
            QVERIFY(!page->modeButton(1)->isHidden());
            QVERIFY(page->modeButton(3)->isHidden());
            QVERIFY(page->modeButton(2)->isHidden());
            QVERIFY(page->modeButton(4)->isHidden());
        }
        // The new list replaces the old one: without RTK the PSRDIFF button has to come back.
        wizard.setAvailableModes({3, 4});
        QVERIFY(!first->modeButton(3)->isHidden());
        // Without RTK the accuracy page checks and records the first offered mode.
        QVERIFY(accuracy->modeButton(3)->isChecked());
        QCOMPARE(accuracy->field("selectedPositionMode").toInt(), 3);
        // Page 13 is the one a click on PSRDiff leads to as well, so the preset choice behaves
        // like a chosen one.
        QCOMPARE(accuracy->nextId(), 13);
    }

    void nextOnTheUntouchedFirstPageHelpsChoose()
    {
        CPositionModeWizard wizard;
        wizard.setAvailableModes({1, 2, 3, 4});
        // Building the tabs brings the summary forward; entering the wizard
        // view shows the first page.
        wizard.setShowAsWizardNextTime(true);
        wizard.reloadFromReceiver();
        QCOMPARE(wizard.currentPage(), wizard.page(0));
        // No mode was clicked, so Next goes to the accuracy page. The mode field then holds -1 for
        // no choice, and the help field holds the text "true", not a bool.
        button(&wizard, "m_btnNext")->click();
        QCOMPARE(wizard.currentPage(), wizard.page(1));
        QCOMPARE(wizard.field("selectedPositionMode").toInt(), -1);
        QCOMPARE(wizard.field("helpMeChooseSelected").toString(), QStringLiteral("true"));
        button(&wizard, "m_btnBack")->click();
        QCOMPARE(wizard.currentPage(), wizard.page(0));
    }

    // MERIDEX and SBAS both lead to page 21, so only the selectedPositionMode field tells them
    // apart there.
    void modeButtonsLeadToTheirPages_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("next");
        QTest::newRow("RTK") << 1 << 6;
        QTest::newRow("MERIDEX") << 2 << 21;
        QTest::newRow("PSRDiff") << 3 << 13;
        QTest::newRow("SBAS") << 4 << 21;
    }

    void modeButtonsLeadToTheirPages()
    {
        QFETCH(int, mode);
        QFETCH(int, next);
        CPositionModeWizard wizard;
        // RTK is left out because it would hide PSRDiff. Its own row therefore clicks a hidden
        // button, which works since click() asks only whether the button is enabled.
        wizard.setAvailableModes({2, 3, 4});
        // Both pages write the same field, so the second pass checks that the accuracy page
        // records the mode just as the first page does.
        for (int id : {0, 1}) {
            auto* page = qobject_cast<CPositionModeChoicePage*>(wizard.page(id));
            QVERIFY2(page, qPrintable(QString::number(id)));
            QVERIFY(page->modeButton(mode));
            page->modeButton(mode)->click();
            QCOMPARE(page->nextId(), next);
            QCOMPARE(page->field("selectedPositionMode").toInt(), mode);
        }
        auto* first = qobject_cast<CPositionModeChoicePage*>(wizard.page(0));
        QCOMPARE(first->field("helpMeChooseSelected").toString(), QStringLiteral("false"));
        // Hidden by a new mode list, the checked button still decides Next.
        wizard.setAvailableModes({});
        QCOMPARE(first->nextId(), next);
        // "Help Me Choose" again resets the choice.
        first->helpButton()->click();
        QCOMPARE(first->field("selectedPositionMode").toInt(), -1);
        QCOMPARE(first->field("helpMeChooseSelected").toString(), QStringLiteral("true"));
        QCOMPARE(first->nextId(), 1);
    }

    // Each row gives the offered modes, two receiver flags and the tabs expected from them.
    // PSRDIFF keeps its tab beside RTK in the "all" row and loses it only in the row with the
    // rover flag, so here it is the flag that counts, not the presence of RTK.
    void summaryTabsFollowTheOfferedModes_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("znr7kfd");
        QTest::addColumn<bool>("rtkRover");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("RTK and SBAS") << QList<int>{1, 4} << false << false << QStringList{"RTK", "SBAS"};
        QTest::newRow("all") << QList<int>{1, 2, 3, 4} << false << false
                             << QStringList{"RTK", "MERIDEX", "PSRDIFF", "SBAS"};
        QTest::newRow("ZNR7KFD has no MERIDEX") << QList<int>{2, 4} << true << false << QStringList{"SBAS"};
        QTest::newRow("RTK rover has no PSRDIFF") << QList<int>{1, 3} << false << true << QStringList{"RTK"};
    }

    void summaryTabsFollowTheOfferedModes()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, znr7kfd);
        QFETCH(bool, rtkRover);
        QFETCH(QStringList, tabs);
        CPositionModeWizard wizard;
        FullViewWizardInfo record;
        record.isZnr7kfdReceiver = znr7kfd;
        record.rtkRoverSupported = rtkRover;
        // The record has to come before the mode list: its flags filter the tabs, and those are
        // built only once, on the first list.
        wizard.setWizardData(record.toVariant());
        wizard.setAvailableModes(modes);
        QCOMPARE(tabTexts(wizard), tabs);
        QCOMPARE(wizard.summaryTabBar()->currentIndex(), 0);
        // The first page still gets the whole list.
        auto* first = qobject_cast<CPositionModeChoicePage*>(wizard.page(0));
        // The flags filter the tabs only. In the ZNR7KFD row MERIDEX has no tab, but its button on
        // the first page is still shown.
        QCOMPARE(first->modeButton(2)->isHidden(), !modes.contains(2));
        // Built once: a later list only re-selects.
        wizard.setAvailableModes({1, 2, 3, 4});
        QCOMPARE(tabTexts(wizard), tabs);
    }

    void summaryOpensOnTheFirstConfiguredMode()
    {
        CPositionModeWizard wizard;
        FullViewWizardInfo record;
        record.modeStatus.configuredModes = {CGPSDataHelper::ePositionMode_SBAS};
        wizard.setWizardData(record.toVariant());
        // SBAS comes last in this list, so finding its tab selected cannot be mistaken for the
        // default first tab.
        wizard.setAvailableModes({1, 2, 4});
        QCOMPARE(wizard.summaryTabBar()->tabText(wizard.summaryTabBar()->currentIndex()),
                 QStringLiteral("SBAS"));
        // SBAS chosen in the wizard is configured; RTK has no system page to ask.
        wizard.setField("selectedPositionMode", 4);
        // The record stays the same and only the chosen mode changes: 4 is among the configured
        // modes and 2 is not.
        QVERIFY(wizard.isConfigured());
        wizard.setField("selectedPositionMode", 2);
        QVERIFY(!wizard.isConfigured());
    }

    void cancelAsksAndOnYesReturnsToTheStart()
    {
        CPositionModeWizard wizard;
        QSignalSpy cancelled(&wizard, &CCustomWizard::cancelWizard);
        QList<CMessageBoxService::Request> asked;
        QMessageBox::StandardButton answer = QMessageBox::No;
        // Stands in for the message box, so that no dialog blocks the test. It captures by
        // reference, so changing the answer further down affects the next question.
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request;
            return answer;
        });
        // Moves off the first page, since otherwise staying put after No and returning to the
        // start after Yes would look the same.
        button(&wizard, "m_btnNext")->click();
        QCOMPARE(wizard.currentPage(), wizard.page(1));

        wizard.cancel();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Info"));
        QCOMPARE(asked.first().text, QStringLiteral("Do you want to cancel the configuration?"));
        QCOMPARE(cancelled.count(), 0);
        QCOMPARE(wizard.currentPage(), wizard.page(1));
        QCOMPARE(wizard.field("helpMeChooseSelected").toString(), QStringLiteral("true"));

        // Cancelling is announced only after Yes: the count was 0 after the first question and is
        // 1 now.
        answer = QMessageBox::Yes;
        wizard.cancel();
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(wizard.currentPage(), wizard.page(0));
        QCOMPARE(wizard.field("helpMeChooseSelected").toString(), QStringLiteral("true"));
    }

    // Goes through one page's submissions in order: refused by call, refused by button, then
    // confirmed. Each step relies on the state left by the one before.
    void submitSendsOnlyWhatThePageConfirms()
    {
        CPositionModeWizard wizard;
        auto* page = new CScriptedFinalPage(&wizard);
        wizard.addPage(page);
        wizard.showPage(page);
        page->m_updates.clear();   // showing the page hands it the record
        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);

        // A refusal must leave no trace: nothing is sent and the state stays at 2.
        page->m_confirm = false;
        wizard.submit();
        QCOMPARE(sent.count(), 0);
        QCOMPARE(wizard.submitState(), 2);
        // A refused Submit click leaves the other summary tabs usable.
        wizard.setAvailableModes({1, 4});
        wizard.showPage(page);
        button(&wizard, "m_btnSubmit")->click();
        QCOMPARE(sent.count(), 0);
        for (int i = 0; i < wizard.summaryTabBar()->count(); ++i)
            QVERIFY2(wizard.summaryTabBar()->isTabEnabled(i), qPrintable(wizard.summaryTabBar()->tabText(i)));
        // Showing the page again handed it the record once more, so the list is emptied before
        // updates are counted.
        page->m_updates.clear();

        // An answer to command 44 that arrives before anything was submitted.
        FullViewWizardInfo record;
        record.setCommandResponse(44, 1);
        wizard.setWizardData(record.toVariant());
        QVERIFY(page->m_updates.isEmpty());   // no submission pending: the page keeps what it shows

        page->m_confirm = true;
        wizard.submit();
        QCOMPARE(sent.count(), 1);
        // One command, although the same page has been through several submission attempts.
        QCOMPARE(sent.first().first().toStringList(), QStringList{"fix none\r\n"});
        QCOMPARE(wizard.submitState(), 1);
        // The earlier answer to FIX no longer counts for this submission.
        QCOMPARE(FullViewWizardInfo::fromVariant(wizard.wizardData()).commandResponses.value(44), -1);

        // The same answer as before, but now a submission is pending, so it has to reach the page
        // exactly once.
        record.setCommandResponse(44, 1);
        wizard.setWizardData(record.toVariant());
        QCOMPARE(page->m_updates.size(), 1);
    }

    // The flag is expected to be true for any text other than "False" or nothing at all, which is
    // why "false" in lower case counts as true. A connection of another type or a file that cannot
    // be parsed gives false.
    void readsShowAsWizardPerConnection_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << settingsFor("Rover", "Serial", "True") << true;
        QTest::newRow("lower-case false reads as true") << settingsFor("Rover", "Serial", "false") << true;
        QTest::newRow("False") << settingsFor("Rover", "Serial", "False") << false;
        QTest::newRow("empty") << settingsFor("Rover", "Serial", "") << false;
        QTest::newRow("other type") << settingsFor("Rover", "USB", "True") << false;
        QTest::newRow("not XML") << QByteArray("<PositionModeWindow><Connection") << false;
    }

    void readsShowAsWizardPerConnection()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, expected);
        // Must be written before setConnection, which is when the wizard reads the file.
        writeFile(settingsFile(), content);
        // Type 0 is the connection stored as "Serial", so the "USB" row finds no entry of its own.
        CConfig config(QStringLiteral("Rover"), 0);
        {
            // The wizard is destroyed before the file is compared below, so a write made while it
            // closes would be noticed too.
            CPositionModeWizard wizard;
            wizard.setConnection(&config);
            QCOMPARE(wizard.showAsWizardNextTime(), expected);
        }
        // Picks out the "not XML" row: the others come from settingsFor and start with this line.
        if (!content.startsWith("<PositionModeWindow>\n"))
            QCOMPARE(readFile(settingsFile()), content);   // a damaged file is never overwritten
    }

    // Two connections share the name "Rover" and differ in type only, so the name alone must not
    // identify an entry.
    void keepsOneEntryPerNameAndType()
    {
        CConfig serial(QStringLiteral("Rover"), 0);
        CConfig usb(QStringLiteral("Rover"), 1);
        {
            CPositionModeWizard wizard;
            wizard.setConnection(&serial);
            wizard.setShowAsWizardNextTime(true);
        }
        {
            CPositionModeWizard wizard;
            // Nothing is set here: connecting alone has to add the entry, with "False", and leave
            // the first one as it was.
            wizard.setConnection(&usb);
        }
        QDomDocument document;
        QVERIFY(document.setContent(readFile(settingsFile())));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("PositionModeWindow"));
        const QDomNodeList connections = document.elementsByTagName("Connection");
        QCOMPARE(connections.size(), 2);
        QCOMPARE(connections.at(0).toElement().attribute("Type"), QStringLiteral("Serial"));
        QCOMPARE(connections.at(0).firstChildElement("ShowAsWizardNextTime").text(), QStringLiteral("True"));
        QCOMPARE(connections.at(1).toElement().attribute("Type"), QStringLiteral("USB"));
        QCOMPARE(connections.at(1).firstChildElement("ShowAsWizardNextTime").text(), QStringLiteral("False"));
        // Looks at the raw text because the parsed document would not show the indentation: the
        // file is written with four spaces per level.
        QVERIFY(readFile(settingsFile()).contains("\n    <Connection"));

        // The flag read back, and only the first setConnection reads the file.
        CPositionModeWizard wizard;
        wizard.setConnection(&serial);
        QVERIFY(wizard.showAsWizardNextTime());
        // The file holds "False" for USB, so the flag staying true shows that this second call did
        // not read it.
        wizard.setConnection(&usb);
        QVERIFY(wizard.showAsWizardNextTime());
    }
};

// Supplies main() with an application object, without which no wizard could be created.
QTEST_MAIN(TestPositionModeWizard)
#include "tst_positionmodewizard.moc"
