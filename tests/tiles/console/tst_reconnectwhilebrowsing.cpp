#include <QtTest>

#include <QTemporaryDir>

#include "CEventStatusHistoryDialogs.h"
#include "CEventStatusHistoryStorage.h"
#include "CEventStatusHistoryWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"
#include "ReconnectingLink.h"
#include "ShippedCatalogue.h"

// Browse in the event history's new-file dialog, and a reconnect (Retry on
// "Connection Lost") while the folder chooser is up: the dialog and its panel
// stay alive until the chooser returns, the chosen folder then goes nowhere,
// and the panel made after the reconnect keeps its folder. Run under
// AddressSanitizer.
class TestReconnectWhileBrowsing : public QObject
{
    Q_OBJECT

    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(loadShippedCatalogue(m_database));
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Ok; });
        CTimeScale::setFactor(0.05);
    }
    void cleanupTestCase()
    {
        EventStatusHistoryStorage::setFolderChooser({});
        CMessageBoxService::setHandler({});
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    void chosenFolderAfterAReconnectGoesNowhere()
    {
        QTemporaryDir chosen;
        ReconnectingLink link;
        QVERIFY(link.open());
        QPointer<CEventStatusHistoryWidget> panel = link.widget<CEventStatusHistoryWidget>("CEventStatusHistoryWidget");
        QVERIFY(panel);
        const QString folderBefore = panel->folder();
        panel->createNewFile(false);
        QPointer<CEventStatusHistoryNewFile> dialog =
            panel->findChild<CEventStatusHistoryNewFile*>("CEventStatusHistoryNewFile");
        QVERIFY(dialog);

        QPointer<CEventStatusHistoryWidget> fresh;
        int asked = 0;
        EventStatusHistoryStorage::setFolderChooser([&](QWidget*, const QString&, const QString&) {
            ++asked;
            link.reconnect();
            fresh = link.widget<CEventStatusHistoryWidget>("CEventStatusHistoryWidget");
            return chosen.path();
        });
        dialog->openFileBrowser();
        EventStatusHistoryStorage::setFolderChooser({});

        QCOMPARE(asked, 1);
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(!panel);
        QVERIFY(fresh);
        QCOMPARE(fresh->folder(), folderBefore);
        QVERIFY(!fresh->findChild<CEventStatusHistoryNewFile*>("CEventStatusHistoryNewFile"));
    }
};

QTEST_MAIN(TestReconnectWhileBrowsing)
#include "tst_reconnectwhilebrowsing.moc"
