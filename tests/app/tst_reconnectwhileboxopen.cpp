#include <QtTest>

#include <QApplication>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CDataLoggerSettings.h"
#include "CEventStatusHistoryDialogs.h"
#include "CEventStatusHistoryWidget.h"
#include "CFileChooserService.h"
#include "CFusorConfigStatusWidget.h"
#include "CFusorConfigWizard.h"
#include "CHedraConfigWidget.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CHedraWizardReviewSummaryPage.h"
#include "CIcomConfigFullViewPage.h"
#include "CIcomConfigModel.h"
#include "CIcomConfigTableView.h"
#include "CInterfaceModeDataHelper.h"
#include "CInterfaceModeFullViewPage.h"
#include "CInterfaceModeModel.h"
#include "CInterfacemodeTableView.h"
#include "CLibraryProfile.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageTreeWidget.h"
#include "CPortConfigWidget.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CPPPPages.h"
#include "CProfileComboBox.h"
#include "CSoftwareUpdateWidget.h"
#include "CStyleComboBox.h"
#include "CStyleLineEdit.h"
#include "CTimeScale.h"
#include "CUpdatePage.h"
#include "DataFolders.h"
#include "GridTypes.h"
#include "PrivateHome.h"
#include "ReconnectingLink.h"
#include "ShippedCatalogue.h"

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The import file's one command: the receiver hears it only if an import ran.
const QByteArray kImportedCommand = "LOG RETIREDIMPORTA ONCE";

// A tile's full view, as the window shows it when the tile is opened.
template <typename Tile>
Tile* openFullView(QObject* tile)
{
    auto* full = qobject_cast<Tile*>(tile);
    if (full)
        full->changeSize(eFullViewTile, QSize(1800, 1000), QString());
    return full;
}

// The wizard of a tile's full view, which the view lays out as its child.
template <typename Tile, typename Wizard>
Wizard* fullViewWizard(QObject* tile)
{
    Tile* full = openFullView<Tile>(tile);
    return full ? full->template findChild<Wizard*>() : nullptr;
}

// The position-mode wizard, which the full view's scene shows through a proxy.
CPositionModeWizard* positionModeWizard(QWidget* tile)
{
    for (QGraphicsView* graphics : tile->findChildren<QGraphicsView*>()) {
        for (QGraphicsItem* item : graphics->scene() ? graphics->scene()->items() : QList<QGraphicsItem*>()) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) {
                if (auto* wizard = qobject_cast<CPositionModeWizard*>(proxy->widget()))
                    return wizard;
            }
        }
    }
    return tile->findChild<CPositionModeWizard*>();
}

// What the old wizard does after the answer: it hands the tile commands to
// send, or takes the tile back from its full view.
template <typename Wizard>
void countWhatTheWizardDoes(Wizard* wizard, int& acts)
{
    QObject::connect(wizard, &CCustomWizard::sendCommandList, [&acts] { ++acts; });
    QObject::connect(wizard, &Wizard::enableTileView, [&acts] { ++acts; });
}

} // namespace

// Retry on "Connection Lost" while a tile's real box or file chooser is open
// (the widget-based Qt dialog, no handler), then the user's answer: the old
// tile, a child of which the dialog is, stays until the dialog has returned,
// its answer does nothing (nothing sent, nothing recorded, nothing written),
// and the tiles made after the reconnect work. Run under AddressSanitizer.
class TestReconnectWhileBoxOpen : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        ReconnectingLink link;
        QTemporaryDir folder;
        QPointer<QObject> oldTile;
        // What the test answers in the chooser: a file or a folder path.
        QString answerPath;
        QStringList boxTexts;
        // What the old tile took from the answer, read right after it.
        QString oldTileTook;
        // What the old tile did after the answer (commands handed on, views changed).
        int oldTileActs = 0;
        bool reconnected = false;
        // Looks for the open dialog; goes with the case.
        QTimer answering;
    };
    struct Case
    {
        const char* tileClass;
        // Before the connection is made.
        std::function<void(Fixture&)> before;
        // Brings the old tile to its box or chooser (the call returns once
        // the dialog was answered).
        std::function<void(Fixture&, QObject* tile)> ask;
        // After the answer: nothing of it happened.
        std::function<void(Fixture&)> nothingDone;
    };

    // The wizard's "cancel the configuration?" question: Yes in the retired
    // box neither takes the tile back from its full view nor hands on a command.
    template <typename Tile, typename Wizard>
    static Case wizardCancel(const char* tileClass)
    {
        return {tileClass, {},
                [](Fixture& f, QObject* tile) {
                    auto* wizard = fullViewWizard<Tile, Wizard>(tile);
                    QVERIFY2(wizard, "the wizard is in the full view");
                    countWhatTheWizardDoes(wizard, f.oldTileActs);
                    wizard->cancel();
                },
                [](Fixture& f) { QCOMPARE(f.oldTileActs, 0); }};
    }

    static QMap<QString, Case> cases()
    {
        QMap<QString, Case> table;
        table.insert(QStringLiteral("console import chooser"),
                     {"CConsoleSliderWidget", {},
                      [](Fixture& f, QObject* tile) {
                          f.answerPath = f.folder.filePath(QStringLiteral("import.txt"));
                          QVERIFY(writeFile(f.answerPath, kImportedCommand + "\r\n"));
                          qobject_cast<CConsoleSliderWidget*>(tile)->openFileDialogToSelectFile();
                      },
                      [](Fixture& f) {
                          QTest::qWait(200);
                          for (const QByteArray& line : f.link.receiver.lines())
                              QVERIFY2(!line.contains("RETIREDIMPORT"), "the old console imported the file");
                      }});
        table.insert(QStringLiteral("console export chooser"),
                     {"CConsoleSliderWidget", {},
                      [](Fixture& f, QObject* tile) {
                          f.answerPath = f.folder.filePath(QStringLiteral("export.txt"));
                          qobject_cast<CConsoleSliderWidget*>(tile)->exportToFile();
                      },
                      [](Fixture& f) { QVERIFY2(!QFileInfo::exists(f.answerPath), "the old console exported"); }});
        table.insert(QStringLiteral("console save-data chooser"),
                     {"CConsoleSliderWidget", {},
                      [](Fixture& f, QObject* tile) {
                          f.answerPath = f.folder.filePath(QStringLiteral("saved.gps"));
                          qobject_cast<CConsoleSliderWidget*>(tile)->chooseSaveDataFile();
                      },
                      [](Fixture& f) {
                          QVERIFY2(!QFileInfo::exists(f.answerPath), "the old console started saving");
                          QVERIFY(!f.link.connection->isConsoleSavingData());
                      }});
        table.insert(QStringLiteral("logging file already exists"),
                     {"CLoggingControlSliderWidget", {},
                      [](Fixture& f, QObject* tile) {
                          auto* panel = qobject_cast<CLoggingControlSliderWidget*>(tile);
                          f.answerPath = f.folder.filePath(QStringLiteral("kept.gps"));
                          QVERIFY(writeFile(f.answerPath, "recorded before"));
                          CLibraryProfile* profile = panel->currentProfile();
                          panel->tree()->clear();
                          for (CMessage* entry : profile->messages())
                              profile->removeMessage(entry);
                          panel->tree()->addCategoryRow(QStringLiteral("Position"));
                          panel->onAddLogs(QStringList{"LOG BESTPOSB ONTIME 1"});
                          CDataLoggerSettings* record = panel->settings();
                          record->setAutoFileName(false);
                          record->setSplitEnabled(false);
                          record->setFileName(QStringLiteral("kept.gps"));
                          record->setFolder(f.folder.path());
                          panel->recordButton()->click();
                      },
                      [](Fixture& f) {
                          QCOMPARE(readFile(f.answerPath), QByteArray("recorded before"));
                          // The Yes given in the retired box is not dropped silently.
                          QVERIFY2(f.boxTexts.size() == 2, qPrintable(f.boxTexts.join(QLatin1String(" | "))));
                          QVERIFY2(f.boxTexts.at(1).contains(QLatin1String("connection was made again")),
                                   qPrintable(f.boxTexts.at(1)));
                          auto* fresh = qobject_cast<CLoggingControlSliderWidget*>(
                              f.link.connection->findWidget(QStringLiteral("CLoggingControlSliderWidget")));
                          QVERIFY(fresh && !fresh->isRecording());
                      }});
        table.insert(QStringLiteral("logging delete profile"),
                     {"CLoggingControlSliderWidget",
                      [](Fixture& f) {
                          // The panel reads its profiles when made.
                          f.answerPath = userDataRootFolder() + QStringLiteral("/Rover.txt");
                          QVERIFY(writeFile(f.answerPath, "LOG RXSTATUSB ONCE\n"));
                      },
                      [](Fixture&, QObject* tile) {
                          auto* panel = qobject_cast<CLoggingControlSliderWidget*>(tile);
                          bool selected = false;
                          for (int i = 0; i < panel->profileCombo()->count(); ++i) {
                              if (panel->profileCombo()->itemText(i) == QLatin1String("Rover")) {
                                  panel->profileCombo()->setCurrentIndex(i);
                                  selected = true;
                              }
                          }
                          QVERIFY2(selected, "the user profile is listed");
                          panel->deleteButton()->click();
                      },
                      [](Fixture& f) { QVERIFY2(QFileInfo::exists(f.answerPath), "the old panel deleted"); }});
        table.insert(QStringLiteral("event history browse chooser"),
                     {"CEventStatusHistoryWidget", {},
                      [](Fixture& f, QObject* tile) {
                          auto* panel = qobject_cast<CEventStatusHistoryWidget*>(tile);
                          f.answerPath = f.folder.path();
                          panel->createNewFile(false);
                          auto* dialog = panel->findChild<CEventStatusHistoryNewFile*>("CEventStatusHistoryNewFile");
                          QVERIFY(dialog);
                          dialog->openFileBrowser();
                      },
                      [](Fixture& f) {
                          auto* fresh = qobject_cast<CEventStatusHistoryWidget*>(
                              f.link.connection->findWidget(QStringLiteral("CEventStatusHistoryWidget")));
                          QVERIFY(fresh);
                          QVERIFY(fresh->folder() != f.answerPath);
                      }});
        // The web content page shows only for a receiver model that has one:
        // the firmware page stands for both, through the same chooser line.
        {
            table.insert(QStringLiteral("update firmware chooser"),
                         {"CSoftwareUpdateWidget", {},
                          [](Fixture& f, QObject* tile) {
                              auto* panel = qobject_cast<CSoftwareUpdateWidget*>(tile);
                              CUpdatePage* page = panel->page(0);
                              QVERIFY(page);
                              f.answerPath = f.folder.filePath(QStringLiteral("load.hex"));
                              QVERIFY(writeFile(f.answerPath, "S00600004844521B\r\n"));
                              page->onChooseFirmwareFile();
                              f.oldTileTook = page->selectedFile();
                          },
                          [](Fixture& f) {
                              QVERIFY2(f.oldTileTook.isEmpty(), qPrintable(f.oldTileTook));
                              auto* fresh = qobject_cast<CSoftwareUpdateWidget*>(
                                  f.link.connection->findWidget(QStringLiteral("CSoftwareUpdateWidget")));
                              QVERIFY(fresh);
                          }});
        }
        table.insert(QStringLiteral("ins wizard cancel"),
                     wizardCancel<CFusorConfigStatusWidget, CFusorConfigWizard>("CFusorConfigStatusWidget"));
        table.insert(QStringLiteral("heading wizard cancel"),
                     wizardCancel<CHedraConfigWidget, CHedraConfigWizard>("CHedraConfigWidget"));
        // "Disable Master" on the heading review page, a master receiver
        // turned into a rover: Yes in the retired box submits nothing.
        table.insert(QStringLiteral("heading disable master"),
                     {"CHedraConfigWidget", {},
                      [](Fixture& f, QObject* tile) {
                          auto* wizard = fullViewWizard<CHedraConfigWidget, CHedraConfigWizard>(tile);
                          QVERIFY2(wizard, "the wizard is in the full view");
                          // A static master on COM2; the program is connected through COM1.
                          CHedraConfigWizardData record;
                          record.hedraHeadingSupported = true;
                          record.systemType = 1;
                          record.port = 2;
                          record.correctionsType = 35;
                          for (quint32 port : {1u, 2u, 3u}) {
                              CInterfaceModeInfo mode;
                              mode.port = port;
                              mode.receiveMode = 1;
                              mode.transmitMode = port == 2 ? 35 : 1;
                              record.interfaceModes << mode;
                              CSerialConfigInfo serial;
                              serial.port = port;
                              serial.baudRate = 115200;
                              serial.dataBits = 8;
                              serial.stopBits = 1;
                              record.serialConfigs << serial;
                          }
                          wizard->updateWizardData(QVariant::fromValue(record));
                          wizard->clearVisitedPages();
                          wizard->reloadFromReceiver();
                          auto* review = qobject_cast<CHedraWizardReviewSummaryPage*>(wizard->currentPage());
                          QVERIFY2(review, "the wizard opens on its review page");
                          review->findChild<QRadioButton*>(QStringLiteral("rb_rover"))->click();
                          auto* port = review->findChild<QComboBox*>(QStringLiteral("cb_port_im_rover"));
                          QVERIFY(port);
                          const int row = port->findText(QStringLiteral("COM3"));
                          QVERIFY(row >= 0);
                          port->setCurrentIndex(row);
                          emit port->activated(row);
                          QObject::connect(wizard, &CCustomWizard::sendCommandList, [&f] { ++f.oldTileActs; });
                          wizard->submit();
                      },
                      [](Fixture& f) {
                          QVERIFY2(f.boxTexts.value(0).contains(QLatin1String("disable HEDRA MASTER")),
                                   qPrintable(f.boxTexts.join(QLatin1String(" | "))));
                          QCOMPARE(f.oldTileActs, 0);
                      }});
        // Disable on the PPP summary: Yes would submit the disabling commands.
        table.insert(QStringLiteral("position mode disable"),
                     {"CPositionModeWidget", {},
                      [](Fixture& f, QObject* tile) {
                          auto* full = openFullView<CPositionModeWidget>(tile);
                          QVERIFY(full);
                          CPositionModeWizard* wizard = positionModeWizard(full);
                          QVERIFY2(wizard, "the wizard is in the full view");
                          auto* summary = wizard->findChild<CPPPSummaryScreen*>();
                          QVERIFY(summary);
                          QObject::connect(wizard, &CCustomWizard::sendCommandList, [&f] { ++f.oldTileActs; });
                          summary->disableConfiguration();
                      },
                      [](Fixture& f) { QCOMPARE(f.oldTileActs, 0); }});
        // "Change settings" on the PORT full view's Interface Mode tab, for
        // the receive type of the port the program is connected through: Yes
        // in the retired box does not put the connected port's command in.
        table.insert(QStringLiteral("port change settings"),
                     {"CPortConfigWidget", {},
                      [](Fixture& f, QObject* tile) {
                          auto* full = openFullView<CPortConfigWidget>(tile);
                          QVERIFY(full);
                          auto* page = full->findChild<CInterfaceModeFullViewPage*>();
                          QVERIFY2(page, "the Interface Mode tab is in the full view");
                          // The receiver's report of its ports, as the tile's agent fills it.
                          static CInterfaceModeRowList rows;
                          rows = {{QStringLiteral("COM1"), CInterfaceModeDataHelper::interfaceModeToText(1),
                                   CInterfaceModeDataHelper::interfaceModeToText(1), QStringLiteral("ON")}};
                          auto* model = new CInterfaceModeModel();
                          model->setParent(page);
                          model->setRowList(&rows);
                          // A generation-7 receiver with INS, connected through COM1.
                          page->setReceiverCapabilities(0, true);
                          page->setConnectedPortName(QStringLiteral("COM1"));
                          page->setModel(model);
                          QTableView* view = page->tableView();
                          auto* receive = qobject_cast<CStyleComboBox*>(
                              view->indexWidget(model->index(0, CInterfaceModeModel::kReceiveColumn)));
                          QVERIFY(receive);
                          receive->comboBox()->setCurrentText(QStringLiteral("RTCMV3"));
                          QCOMPARE(receive->comboBox()->currentText(), QStringLiteral("RTCMV3"));
                          QStringList commands;
                          page->buildCommands(commands, false);
                          if (page->hasConnectedPortCommand() || !commands.isEmpty())
                              f.oldTileTook = commands.join(QLatin1Char(' '));
                      },
                      [](Fixture& f) { QVERIFY2(f.oldTileTook.isEmpty(), "the old page built the command"); }});
        // The same question on the ICOM tab, for the network port the program
        // is connected through: "Submit and Close" in the retired box builds
        // no command for it.
        table.insert(QStringLiteral("port icom change settings"),
                     {"CPortConfigWidget", {},
                      [](Fixture& f, QObject* tile) {
                          auto* full = openFullView<CPortConfigWidget>(tile);
                          QVERIFY(full);
                          auto* page = full->findChild<CIcomConfigFullViewPage*>();
                          QVERIFY2(page, "the ICOM tab is in the full view");
                          static CIcomPortRowList rows;
                          rows = {{QStringLiteral("ICOM1"), QStringLiteral("TCP"), QStringLiteral("3001")},
                                  {QStringLiteral("ICOM2"), QStringLiteral("TCP"), QStringLiteral("3002")}};
                          auto* model = new CIcomConfigModel();
                          model->setParent(page);
                          model->setRowList(&rows);
                          page->setConnectedPortName(QStringLiteral("ICOM2"));
                          page->setModel(model);
                          auto* number = qobject_cast<CStyleLineEdit*>(page->tableView()->indexWidget(
                              model->index(1, CIcomConfigModel::kPortNumberColumn)));
                          QVERIFY(number);
                          number->lineEdit()->setText(QStringLiteral("3005"));
                          QCOMPARE(model->index(1, CIcomConfigModel::kPortNumberColumn).data(Qt::EditRole).toString(),
                                   QStringLiteral("3005"));
                          const QHash<QString, QString> commands = page->buildCommands(false);
                          f.oldTileTook = QStringList(commands.keys()).join(QLatin1Char(' '));
                      },
                      [](Fixture& f) {
                          QVERIFY2(f.boxTexts.size() == 1, "the connected port's question was asked");
                          QVERIFY2(f.oldTileTook.isEmpty(), qPrintable(f.oldTileTook));
                      }});
        return table;
    }

    // Once a modal dialog is up: the reconnect, then the answer a user
    // gives (Yes or OK in a box, the prepared path in a chooser). Boxes that
    // come after it are answered with their default.
    static void answerFromOutside(Fixture& f)
    {
        f.answering.setInterval(10);
        QObject::connect(&f.answering, &QTimer::timeout, [&f] {
            const QPointer<QWidget> dialog(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The reconnect turns the event loop: no second look meanwhile.
            f.answering.stop();
            if (!f.reconnected) {
                f.reconnected = true;
                f.link.reconnect();
                QVERIFY2(dialog, "the open dialog outlives the reconnect");
                QVERIFY2(f.oldTile, "the old tile outlives the reconnect while its dialog is open");
            }
            if (auto* box = qobject_cast<QMessageBox*>(dialog.data())) {
                f.boxTexts << box->text();
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                if (!yes)
                    yes = box->button(QMessageBox::Ok);
                // A box of the program's own buttons: its first Yes or accepting one.
                for (QAbstractButton* button : box->buttons()) {
                    const QMessageBox::ButtonRole role = box->buttonRole(button);
                    if (!yes && (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole))
                        yes = button;
                }
                if (f.boxTexts.size() > 1 || !yes)
                    yes = box->defaultButton();
                QVERIFY(yes);
                yes->click();
            } else if (auto* chooser = qobject_cast<QFileDialog*>(dialog.data())) {
                chooser->selectFile(f.answerPath);
                QMetaObject::invokeMethod(chooser, "accept");
                // The dialog's folder model may not have listed the file yet:
                // it is taken as the user typed it.
                if (dialog && dialog->isVisible())
                    QMetaObject::invokeMethod(chooser, "done", Q_ARG(int, QDialog::Accepted));
            } else {
                QFAIL(qPrintable(QStringLiteral("unexpected modal widget %1")
                                     .arg(QLatin1String(dialog->metaObject()->className()))));
            }
            f.answering.start();
        });
        f.answering.start();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        CTimeScale::setFactor(0.05);
        // The widget-based dialogs, as offscreen has no others.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        CMessageBoxService::setHandler({});
        CFileChooserService::setHandler({});
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_catalogue.clear();
    }

    void answerAfterAReconnectDoesNothing_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = cases().keys();
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void answerAfterAReconnectDoesNothing()
    {
        QFETCH(QString, name);
        const Case testCase = cases().value(name);
        Fixture f;
        QVERIFY(f.folder.isValid());
        if (testCase.before)
            testCase.before(f);
        QVERIFY(f.link.open());
        QObject* tile = f.link.connection->findWidget(QLatin1String(testCase.tileClass));
        QVERIFY2(tile, testCase.tileClass);
        if (auto* widget = qobject_cast<QWidget*>(tile))
            widget->show();
        f.oldTile = tile;
        answerFromOutside(f);
        testCase.ask(f, tile);
        QVERIFY2(f.reconnected, "the dialog was open");
        QTRY_VERIFY2(!f.oldTile, "the old tile goes once its dialog has returned");
        QObject* fresh = f.link.connection->findWidget(QLatin1String(testCase.tileClass));
        QVERIFY2(fresh, "the tile made after the reconnect is there");
        testCase.nothingDone(f);
        QVERIFY(!QApplication::activeModalWidget());
        // The new connection works: its console sends what is typed.
        f.link.receiver.answerEveryLine();
        auto* console = qobject_cast<CConsoleSliderWidget*>(
            f.link.connection->findWidget(QStringLiteral("CConsoleSliderWidget")));
        QVERIFY(console);
        QVERIFY(f.link.connected());
        console->lineEdit()->setText(QStringLiteral("LOG FRESHCONSOLEA ONCE"));
        QTest::keyClick(console->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                for (const QByteArray& line : f.link.receiver.lines()) {
                    if (line.contains("FRESHCONSOLEA"))
                        return true;
                }
                return false;
            }(),
            "the console made after the reconnect sends", ReconnectingLink::kTimeoutMs);
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestReconnectWhileBoxOpen)
#include "tst_reconnectwhileboxopen.moc"
