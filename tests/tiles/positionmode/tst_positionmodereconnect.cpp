#include <QtTest>

#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CCustomWizard.h"
#include "CFullViewDockWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CPositionModeWidget.h"
#include "CPositionModeWizard.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "CWidgetNotices.h"
#include "PositionModeRigs.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

using namespace PositionModeRigs;

// A reconnect while the position-mode wizard in the tile's full view waits on
// its own question, against the scripted receiver. Run under AddressSanitizer.
class TestPositionModeReconnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY2(loadShippedCatalogue(m_catalogue), "decoders need the shipped catalogue");
    }

    // A reconnect (Retry on "Connection Lost", the window taking its tiles
    // out first) while "Do you want to cancel the configuration?" is up: the
    // tile and its wizard stay until the question returns and go after it;
    // the Yes then takes the old wizard back to no page and the window back
    // from no full view, and the tile made after the reconnect keeps its
    // place in the view.
    void reconnectWhileAskingToCancelDoesNothing_data()
    {
        QTest::addColumn<bool>("realBox");
        QTest::newRow("answered by a handler") << false;
        // The widget-based box itself, closed from outside: the box is a
        // top-level window of its own, its code on the stack in exec().
        QTest::newRow("real box") << true;
    }
    void reconnectWhileAskingToCancelDoesNothing()
    {
        QFETCH(bool, realBox);
        initWidgetResources();
        RtkBaseReceiver rig;
        FullViewWindow window(rig.receiver);
        window.open();
        QVERIFY(window.wizard);
        connect(&window.connection, &CConfig::removeTiles, &window.content,
                &CConnectionWindowContentWidget::teardownViews);
        QPointer<CPositionModeWidget> tile = window.tile;
        QPointer<CPositionModeWizard> wizard = window.wizard;
        QSignalSpy cancels(wizard.data(), &CCustomWizard::cancelWizard);
        QSignalSpy restores(CWidgetNotices::of(tile.data()), &CWidgetNotices::enableTileView);
        QPointer<CPositionModeWidget> fresh;
        int asked = 0;
        const auto reconnect = [&] {
            ++asked;
            window.connection.doReconnect({});
            QTest::qWait(20);
            // The window places the new tiles once the link is back.
            if (QTest::qWaitFor([&] { return window.connection.lastStatus() == eConnected; }, 10000)) {
                window.connection.createWidgets();
                window.content.loadViews();
                fresh = qobject_cast<CPositionModeWidget*>(window.connection.findWidget("CPositionModeWidget"));
            }
        };
        if (realBox) {
            CMessageBoxService::setHandler({});
            QTimer answer;
            answer.setInterval(10);
            connect(&answer, &QTimer::timeout, this, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                answer.stop();
                reconnect();
                QVERIFY(tile && wizard);
                box->button(QMessageBox::Yes)->click();
            });
            answer.start();
            wizard->cancel();
        } else {
            CMessageBoxService::setHandler([&](const CMessageBoxService::Request&) {
                reconnect();
                return QMessageBox::Yes;
            });
            wizard->cancel();
        }
        CMessageBoxService::setHandler({});
        QCOMPARE(asked, 1);
        QCOMPARE(cancels.count(), 0);
        QCOMPARE(restores.count(), 0);
        QTRY_VERIFY(!tile);
        QVERIFY(!wizard);
        window.tile = nullptr;
        window.wizard = nullptr;
        QVERIFY(fresh);
        CTileFrame* frame = window.content.configTileView()->frameFor("CPositionModeWidget");
        QVERIFY(frame);
        QCOMPARE(frame->tileWidget(), static_cast<QWidget*>(fresh.data()));
        QVERIFY(!window.content.fullViewDock()->contentWidget());
    }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

QTEST_MAIN(TestPositionModeReconnect)
#include "tst_positionmodereconnect.moc"
