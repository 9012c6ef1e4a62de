#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "CFileChooserService.h"
#include "CMessageBoxService.h"
#include "CRetirement.h"

// The retirement of a connection's tiles on a reconnect: a tile goes at once
// when nothing is nested, and only after the nested loop of a box, chooser or
// anything else has ended otherwise; the services then answer a box or a
// chooser of a retired tile as if the user had cancelled.
class TestRetirement : public QObject
{
    Q_OBJECT

    // Runs `during` inside a nested event loop and leaves that loop after it.
    static void inNestedLoop(const std::function<void()>& during)
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            during();
            loop.quit();
        });
        loop.exec();
    }

    // Waits in the nested loop (well past the re-check of the retirement)
    // while the tile is checked to be still there.
    static void spinNested(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

private slots:
    void init()
    {
        CMessageBoxService::setHandler({});
        CFileChooserService::setHandler({});
    }

    void deletesAtOnceWhenNoLoopIsNested()
    {
        QPointer<QWidget> tile = new QWidget;
        CRetirement::adopt(tile);
        CRetirement::retire(tile);
        QVERIFY2(tile.isNull(), "a tile retired with no nested loop goes at once");
        QCOMPARE(CRetirement::waitingCount(), 0);
    }

    void deletesAtOnceInTheLoopItWasMadeIn()
    {
        QPointer<QWidget> tile;
        inNestedLoop([&] {
            tile = new QWidget;
            CRetirement::adopt(tile);
            CRetirement::retire(tile);
            QVERIFY(tile.isNull());
        });
    }

    void waitsUntilTheNestedLoopEnds()
    {
        QPointer<QWidget> tile = new QWidget;
        QPointer<QWidget> child = new QWidget(tile);
        tile->show();
        CRetirement::adopt(tile);
        bool aliveInTheLoop = false;
        inNestedLoop([&] {
            CRetirement::retire(tile);
            QVERIFY(CRetirement::isRetired(child));
            // Deferred deletes posted here would be carried out by this loop.
            spinNested(100);
            aliveInTheLoop = !tile.isNull() && !tile->isVisible();
        });
        QVERIFY2(aliveInTheLoop, "the tile is hidden but kept while the nested loop runs");
        QTRY_VERIFY2(tile.isNull(), "the tile goes once the loop it lived in is back");
        QVERIFY(child.isNull());
        QCOMPARE(CRetirement::waitingCount(), 0);
    }

    void aBoxOpenedFromTheTilesLoopKeepsItAlive()
    {
        // The tile is made inside one loop (a wait, a connection made
        // meanwhile) and asks its box from an outer one: the box's loop is
        // one above the loop the box was opened from.
        QPointer<QWidget> tile;
        inNestedLoop([&] {
            tile = new QWidget;
            CRetirement::adopt(tile);
        });
        auto* view = new QWidget(tile);
        bool aliveAfterRetire = false;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request&) {
            inNestedLoop([&] { CRetirement::retire(tile); });
            aliveAfterRetire = !tile.isNull();
            return QMessageBox::Yes;
        });
        const CMessageBoxService::Outcome outcome = CMessageBoxService::ask(
            {QMessageBox::Question, view, QStringLiteral("Info"), QStringLiteral("Sure?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, nullptr});
        QVERIFY(aliveAfterRetire);
        QVERIFY(outcome.ownerRetired);
        QCOMPARE(outcome.given, QMessageBox::Yes);
        QCOMPARE(outcome.answer, QMessageBox::No);
        QTRY_VERIFY(tile.isNull());
    }

    void servicesCancelForARetiredOwner_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("child widget") << false;
        QTest::newRow("widget in a graphics scene") << true;
    }
    void servicesCancelForARetiredOwner()
    {
        QFETCH(bool, embedded);
        QPointer<QWidget> tile = new QWidget;
        CRetirement::adopt(tile);
        QWidget* asker = nullptr;
        if (embedded) {
            auto* view = new QGraphicsView(tile);
            auto* scene = new QGraphicsScene;
            connect(view, &QObject::destroyed, scene, &QObject::deleteLater);
            view->setScene(scene);
            asker = new QWidget;
            scene->addWidget(asker);
        } else {
            asker = new QWidget(tile);
        }
        // The box's question and the chooser's answer come while the
        // reconnect retires the tile.
        int asked = 0;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request&) {
            ++asked;
            inNestedLoop([&] { CRetirement::retire(tile); });
            return QMessageBox::Yes;
        });
        QCOMPARE(CMessageBoxService::question(nullptr, QStringLiteral("Info"), QStringLiteral("Sure?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, asker),
                 QMessageBox::No);
        QVERIFY(CRetirement::isRetired(asker));
        // Asked again for the retired tile: nothing is shown, the answer
        // cancels.
        QCOMPARE(CMessageBoxService::question(nullptr, QStringLiteral("Info"), QStringLiteral("Again?"),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, asker),
                 QMessageBox::Cancel);
        CMessageBoxService::ChoiceRequest choice;
        choice.owner = asker;
        choice.buttons << CMessageBoxService::CustomButton{QStringLiteral("Submit"), QMessageBox::AcceptRole}
                       << CMessageBoxService::CustomButton{QStringLiteral("Cancel"), QMessageBox::RejectRole};
        QCOMPARE(CMessageBoxService::choose(choice), 1);
        CFileChooserService::setHandler([&](const CFileChooserService::Request&) {
            ++asked;
            return QStringLiteral("/tmp/chosen.txt");
        });
        QVERIFY(CFileChooserService::getOpenFileName(nullptr, QStringLiteral("Select File"), QString(), QString(),
                                                     asker)
                    .isEmpty());
        QCOMPARE(asked, 1);
        QTRY_VERIFY(tile.isNull());
    }

    // The real, widget-based dialogs (no handler): a reconnect while each is
    // open, then the user's answer. Deleting the tile at the reconnect would
    // free the dialog under its own exec().
    void realDialogsOutliveTheReconnect_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::newRow("message box") << false;
        QTest::newRow("file chooser") << true;
    }
    void realDialogsOutliveTheReconnect()
    {
        QFETCH(bool, chooser);
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QPointer<QWidget> tile = new QWidget;
        tile->show();
        CRetirement::adopt(tile);
        QTimer::singleShot(0, tile, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget(), 10000);
            QPointer<QWidget> dialog = QApplication::activeModalWidget();
            CRetirement::retire(tile);
            QVERIFY(!tile.isNull());
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->button(QMessageBox::Yes)->click();
            else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                files->selectFile(QStringLiteral("/tmp/anything.txt"));
                QMetaObject::invokeMethod(files, "accept");
            }
        });
        if (chooser) {
            QVERIFY(CFileChooserService::getSaveFileName(tile, QStringLiteral("Save File"),
                                                         QStringLiteral("/tmp/anything.txt"), QString())
                        .isEmpty());
        } else {
            QCOMPARE(CMessageBoxService::question(tile, QStringLiteral("Info"), QStringLiteral("Sure?")),
                     QMessageBox::No);
        }
        QTRY_VERIFY(tile.isNull());
    }
};

QTEST_MAIN(TestRetirement)
#include "tst_retirement.moc"
