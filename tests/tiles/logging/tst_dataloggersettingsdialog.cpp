/*
 * Operates CDataLoggerSettingsWidget through its own fields and buttons and checks what reaches
 * its settings record and when. Edits live in the form until onSave stores them, with two
 * exceptions tested here: a completed file name and a browsed folder go into the record at once.
 * Message boxes and file dialogs are answered by handlers installed in the tests, so nothing waits
 * for a user. The later tests cover how the dialog closes on presses outside it and stays open for
 * windows it owns.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "CDataLoggerSettings.h"
#include "CDataLoggerSettingsWidget.h"
#include "CLoggingFileDialogs.h"
#include "CMessageBoxService.h"
#include "DataFolders.h"

// The data logger settings dialog over its record.
class TestDataLoggerSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // The home variables are replaced before any dialog exists, because a new record takes its
    // default folder from them.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/.local/share").toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        // Records the request and answers Ok at once, since a real modal box would block the test
        // run.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request;
            return QMessageBox::Ok;
        });
    }
    void init() { m_boxes.clear(); }
    // The message box handler captures this, so it has to be removed before the fixture goes away.
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        CLoggingFileDialogs::setHandler({});
    }

    void nameWithoutExtensionBecomesGpsAtOnce()
    {
        CDataLoggerSettingsWidget dialog;
        dialog.autoFileNameBox()->setChecked(false);
        dialog.fileNameField()->setText("track");
        // QLineEdit emits editingFinished on Return or loss of focus, not on setText, so the tests
        // send it themselves.
        emit dialog.fileNameField()->editingFinished();
        QCOMPARE(dialog.fileNameField()->text(), QString("track.gps"));
        QCOMPARE(dialog.settings()->getFileName(), QString("track.gps"));
    }

    // Counterpart of the previous test: a name that already has an extension needs no correction,
    // so finishing the edit leaves the record alone and only onSave stores it.
    void nameWithExtensionReachesTheRecordOnlyOnSave()
    {
        CDataLoggerSettingsWidget dialog;
        QSignalSpy newFile(&dialog, &CDataLoggerSettingsWidget::generateNewFile);
        dialog.autoFileNameBox()->setChecked(false);
        dialog.fileNameField()->setText("track.bin");
        emit dialog.fileNameField()->editingFinished();
        QCOMPARE(dialog.fileNameField()->text(), QString("track.bin"));
        QVERIFY(dialog.settings()->getFileName() != "track.bin");
        dialog.onSave();
        QCOMPARE(dialog.settings()->getFileName(), QString("track.bin"));
        QVERIFY(!dialog.settings()->isAutoFileName());
        QCOMPARE(newFile.count(), 1);
    }

    // Both fields share one rule: the value is raised to at least 0.01 and shown with two
    // decimals. An empty text counts as zero, so "" becomes 0.01, while 2.5 is only rewritten as
    // 2.50.
    void sizeAndTimeBelowTheMinimumBecomeTheMinimum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0" << "0.01";
        QTest::newRow("empty") << "" << "0.01";
        QTest::newRow("two decimals") << "2.5" << "2.50";
    }
    void sizeAndTimeBelowTheMinimumBecomeTheMinimum()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        CDataLoggerSettingsWidget dialog;
        dialog.sizeField()->setText(text);
        emit dialog.sizeField()->editingFinished();
        QCOMPARE(dialog.sizeField()->text(), shown);
        dialog.timeField()->setText(text);
        emit dialog.timeField()->editingFinished();
        QCOMPARE(dialog.timeField()->text(), shown);
    }

    void emptyNameWithoutAutoIsRefusedAndNothingStored()
    {
        CDataLoggerSettingsWidget dialog;
        QSignalSpy newFile(&dialog, &CDataLoggerSettingsWidget::generateNewFile);
        // Shown first, because the later check that the dialog is still visible would otherwise
        // fail for the wrong reason.
        dialog.show();
        dialog.autoFileNameBox()->setChecked(false);
        // Spaces alone count as an empty name.
        dialog.fileNameField()->setText("   ");
        // A second change beside the bad name: the hold type still being 0 at the end shows that
        // the name is checked before anything is stored.
        dialog.holdYesButton()->click();
        dialog.onSave();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().title, QString("User Log File"));
        QCOMPARE(m_boxes.first().text, QString("Please provide a file name."));
        QVERIFY(dialog.isVisible());
        QCOMPARE(newFile.count(), 0);
        QVERIFY(dialog.settings()->isAutoFileName());
        QCOMPARE(dialog.settings()->getHoldType(), 0);
    }

    // Turning the split on also picks size as its kind, so a saved record does not keep the split
    // enabled with kind -1. Both fields become editable, whichever kind is selected.
    void enablingTheSplitChecksSizeAndEnablesTheFields()
    {
        CDataLoggerSettingsWidget dialog;
        QVERIFY(!dialog.sizeField()->isEnabled());
        dialog.splitBox()->setChecked(true);
        QVERIFY(dialog.sizeButton()->isChecked());
        QVERIFY(dialog.sizeField()->isEnabled());
        QVERIFY(dialog.timeField()->isEnabled());
        QVERIFY(dialog.saveButton()->isEnabled());
        dialog.onSave();
        QVERIFY(dialog.settings()->isSplitEnabled());
        QCOMPARE(dialog.settings()->getSplitKind(), int(CDataLoggerSettings::eSplitBySize));
    }

    void browsedFolderStaysInTheRecordAfterCancel()
    {
        QTemporaryDir folder;
        // The caption decides the answer, and any other dialog gets an empty path. The handler
        // refers to the local folder, so it is removed before the function ends.
        CLoggingFileDialogs::setHandler([&folder](const CLoggingFileDialogs::Request& request) {
            return request.caption == "Open Log File Directory" ? folder.path() : QString();
        });
        CDataLoggerSettingsWidget dialog;
        dialog.browseButton()->click();
        QCOMPARE(dialog.filePathField()->text(), folder.path());
        // Browsing has already written the folder to the record, and Cancel does not take it back.
        dialog.cancelButton()->click();
        QCOMPARE(dialog.settings()->getFolder(), folder.path());
        CLoggingFileDialogs::setHandler({});
    }

    void missingFolderIsStoredAsTheDataLoggerFolder()
    {
        CDataLoggerSettingsWidget dialog;
        dialog.settings()->setFolder("/nonexistent-folder");
        // The record was changed behind the form, so the form has to be reloaded before onSave can
        // act on the missing folder.
        dialog.loadFromSettings();
        dialog.onSave();
        QCOMPARE(dialog.settings()->getFolder(), dataLoggerFolder());
    }

    void automaticNameShowsThePatternAndSaveStartsDisabled()
    {
        CDataLoggerSettingsWidget dialog;
        dialog.show();
        QVERIFY(dialog.autoFileNameBox()->isChecked());
        QCOMPARE(dialog.fileNameField()->text(), CDataLoggerSettings::defaultFileNamePattern());
        QVERIFY(dialog.fileNameField()->isReadOnly());
        // Save is disabled until something in the form changes.
        QVERIFY(!dialog.saveButton()->isEnabled());
    }

    // Like the other pop-ups, the dialog goes away, leaving the record as it
    // was, on Escape and on a press anywhere else; a press inside it or in a
    // message box it opened does not close it.
    void closesLikeAPopUpAndKeepsTheRecord_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << "escape";
        QTest::newRow("press elsewhere") << "elsewhere";
        // Kept apart from the plain outside press, because here the same press could also click
        // the button and open the dialog again.
        QTest::newRow("press on its opener") << "opener";
    }
    void closesLikeAPopUpAndKeepsTheRecord()
    {
        QFETCH(QString, how);
        QWidget elsewhere;
        elsewhere.resize(200, 100);
        auto* opener = new QPushButton("Settings", &elsewhere);
        QSignalSpy opened(opener, &QPushButton::clicked);
        elsewhere.show();
        CDataLoggerSettingsWidget dialog;
        dialog.setOpener(opener);
        QSignalSpy newFile(&dialog, &CDataLoggerSettingsWidget::generateNewFile);
        // Remembered instead of assumed, so the test compares with the state before the dialog was
        // shown.
        const bool held = dialog.settings()->getHoldType() == 1;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Inside: the dialog stays and the change is only in the form.
        QTest::mouseClick(dialog.holdYesButton(), Qt::LeftButton, {}, QPoint(4, dialog.holdYesButton()->height() / 2));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.saveButton()->isEnabled());

        if (how == "escape") {
            QTest::keyClick(dialog.fileNameField(), Qt::Key_Escape);
        } else if (how == "elsewhere") {
            // Inside the 200 by 100 window but away from the opener, which sits in the top left
            // corner.
            QTest::mouseClick(&elsewhere, Qt::LeftButton, {}, QPoint(150, 80));
        } else {
            QTest::mouseClick(opener, Qt::LeftButton);
            // The press that closes the dialog does not open it again.
            QCOMPARE(opened.count(), 0);
        }
        QVERIFY2(!dialog.isVisible(), qPrintable(how));
        QCOMPARE(dialog.settings()->getHoldType() == 1, held);
        QCOMPARE(newFile.count(), 0);
        // Shown again, it shows the record, not the abandoned change.
        dialog.show();
        QCOMPARE(dialog.holdYesButton()->isChecked(), held);
        dialog.close();
        // Closed, it watches no presses: the opener works again.
        QTest::mouseClick(opener, Qt::LeftButton);
        QCOMPARE(opened.count(), 1);
    }

    // A press in a window whose parent is the dialog counts as a press inside it, unlike one in an
    // unrelated window.
    void warningItOpensDoesNotCloseIt()
    {
        CDataLoggerSettingsWidget dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        bool pressedInside = false;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            // A window the dialog owns, pressed while it is open.
            QWidget own(&dialog, Qt::Dialog);
            own.show();
            QTest::mouseClick(&own, Qt::LeftButton);
            pressedInside = true;
            m_boxes << request;
            return QMessageBox::Ok;
        });
        dialog.autoFileNameBox()->setChecked(false);
        dialog.onSave();   // no name: the warning
        // The handler above refers to the local pressedInside, so the recording one is put back
        // before this function returns.
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            m_boxes << request;
            return QMessageBox::Ok;
        });
        // Without this check the test would also pass if the warning had not appeared and no press
        // had been made.
        QVERIFY(pressedInside);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(dialog.isVisible());
    }

private:
    QTemporaryDir m_home;
    QList<CMessageBoxService::Request> m_boxes;
};

// The dialog consists of widgets, so this test needs a full application object, not the GUI-less
// one.
QTEST_MAIN(TestDataLoggerSettingsDialog)
#include "tst_dataloggersettingsdialog.moc"
