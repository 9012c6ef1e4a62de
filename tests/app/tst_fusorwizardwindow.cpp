/*
 * Plays a scripted receiver over loopback TCP and drives the real connection window with it, once
 * per DPI row. The receiver's answers are registered first, then the connection opens, its widgets
 * are created and handed to the window, and the wizard is clicked from page to page. Two lambdas
 * serve the whole walk: one reads the current page's id, the other checks geometry and takes the
 * optional screenshot. The message catalogue, time scale, font and port address are set once
 * beforehand, outside the per-row work.
 */
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "../tiles/ins/InsDialFrames.h"
#include "../tiles/status/ReceiverInfoFrames.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConnectionWindowContentWidget.h"
#include "CDeviceSettings.h"
#include "CFullViewDockWidget.h"
#include "CFusorConfigInfo.h"
#include "CFusorConfigStatusWidget.h"
#include "CFusorConfigViewAgent.h"
#include "CFusorConfigWidgetFactory.h"
#include "CFusorConfigWizard.h"
#include "CMessageDatabase.h"
#include "CPingPong.h"
#include "CReceiverProperties.h"
#include "CStateIndicator.h"
#include "CTestReceiver.h"
#include "CTileView.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include "IAbstractWizardPage.h"
#include "PrivateHome.h"
#include "FixedScreenDpi.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

namespace {

constexpr int kNetworkKind = 2;
// Upper limit for each polling wait; a wait ends as soon as its condition holds, so a larger value
// costs time only when something fails.
constexpr int kWaitMs = 8000;
// The connection window's content on a 1920 x 1080 desktop: the screen less
// the main window's title, logo row, connection tabs and bottom bar and the
// connection window's own title bar.
const QSize kContentSize(1920, 900);

// Packs the values back to back in list order, so the result can be extended with further fields,
// as the rotation log below does with its floats.
QByteArray words(const QList<qint32>& values)
{
    QByteArray body;
    for (qint32 v : values)
        FrameBuilder::appendI32(body, v);
    return body;
}

// Whether `widget` lies whole inside the visible part of `viewport`.
bool wholeInside(QWidget* widget, QWidget* viewport)
{
    // Both rectangles are expressed in the coordinates of the viewport's window, so the widget
    // must be a descendant of that same window for mapTo to work. In a viewport covering rows 0 to
    // 99, a button at row 80 that is 30 high ends at row 109 and is rejected.
    const QRect rect(widget->mapTo(viewport->window(), QPoint()), widget->size());
    const QRect visible(viewport->mapTo(viewport->window(), QPoint()), viewport->size());
    return visible.contains(rect);
}

int visibleVerticalScrollBars(QWidget* root)
{
    // The search goes through all depths, so a scroll area nested in another is counted
    // separately. That is how a bar inside a bar shows up as a count of 2.
    int count = 0;
    for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
        if (area->isVisible() && area->verticalScrollBar()->isVisible())
            ++count;
    }
    return count;
}

} // namespace

// The INS configuration wizard in a connection window's full view at
// 1920 x 1080 against a scripted generation-7 INS receiver, walked through
// every page: the buttons stand whole in view, the review page scrolls in one
// scroll area, and every step caption reads whole. With TARVIK_SCREENSHOT_DIR
// set it saves the screen at each page.
class TestFusorWizardWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_database;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        ensureAppDataFolder();
        QVERIFY(loadShippedCatalogue(m_database));
        CTimeScale::setFactor(0.05);
        initWidgetResources();
        // A font that cannot be loaded gives the id -1, for which the family list is empty; the
        // application font then stays as it was.
        const int roboto = QFontDatabase::addApplicationFont(QStringLiteral(":/new/prefix1/images/Roboto-Medium.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(roboto);
        if (!families.isEmpty())
            QApplication::setFont(QFont(families.first(), 9));
        // The function returns a reference, so this assignment changes the address used by the
        // frame builders afterwards. Only the low byte is kept: a value of 0x1A0 would be stored
        // as 0xA0.
        InsDialFrames::portAddress() =
            quint8(CMessageDatabase::portValueByName(QStringLiteral("COM1_30")) & 0xFF);
    }
    void cleanupTestCase()
    {
        CTimeScale::setFactor(1.0);
        m_database.clear();
    }

    // At 144 DPI the program takes the larger caption size; the screen's
    // fonts follow the platform's own DPI.
    void everyPageFitsTheFullView_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void everyPageFitsTheFullView()
    {
        QFETCH(int, dpi);
        // Declared ahead of the connection and the widgets, so it outlives them: locals are
        // destroyed in reverse order.
        const FixedScreenDpi fixedDpi(dpi);
        using namespace ReceiverInfoFrames;
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // The answers are registered before the connection opens, so that the first request
        // already finds its reply.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        receiver.answerLog(37, {version({{1, "FDxRYxCBNR0", "BFN12345678", "ZNR7KBC"}})});
        receiver.answerLog(1046, {hwConfigTable({{"0x78", "0xA700"}})});
        receiver.answerLog(1428, {InsDialFrames::connectImu(2, 31)});
        receiver.answerLog(1920, {InsDialFrames::insTranslation(1)});
        // The body is built in field order: one integer, six floats, then a closing integer.
        // Changing the order would shift every later field for the reader.
        QByteArray rotation = words({11});
        for (float v : {0.0f, 0.0f, -90.0f, 5.0f, 5.0f, 5.0f})
            FrameBuilder::appendFloat(rotation, v);
        rotation += words({0});
        receiver.answerLog(1921, {onPort(1921, rotation)});
        InsDialFrames::Pvax good;
        good.insStatus = 3;
        receiver.answerLog(1465, {InsDialFrames::insPvax(good)});

        CConfig connection(receiver.networkName(), kNetworkKind);
        qobject_cast<IAbstractDevice*>(connection.device())
            ->deviceSettings()
            ->onDeviceSettingsChanged(
                {{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, receiver.networkPort()}});
        // The spy is attached before open(), since a signal emitted earlier than that would not be
        // counted.
        QSignalSpy ready(&connection, &CConfig::readyToCreateViews);
        QVERIFY(connection.open());
        // Polling this way keeps the event loop turning, which queued signals and socket
        // notifications in this thread depend on.
        QVERIFY(QTest::qWaitFor([&] { return connection.brokerage()->portName() == "COM1"; }, kWaitMs));
        connection.requestReceiverInfo();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, kWaitMs);
        connection.createWidgets();
        auto* tile = qobject_cast<CFusorConfigStatusWidget*>(connection.findWidget("CFusorConfigStatusWidget"));
        QVERIFY(tile);

        // Constructed after the connection it is attached to, so it is destroyed first even when a
        // failed check returns early.
        CConnectionWindowContentWidget content;
        content.attachConnection(&connection);
        content.resize(kContentSize);
        content.show();
        content.loadViews();
        content.showView(CConnectionWindowContentWidget::eConfigView, true);
        content.configTileView()->openFullView("CFusorConfigStatusWidget");
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
        QCOMPARE(content.fullViewDock()->contentWidget(), static_cast<QWidget*>(tile));
        auto* wizard = qobject_cast<CFusorConfigWizard*>(tile->factory()->view(eFullViewTile));
        QVERIFY(wizard);
        QTRY_VERIFY_WITH_TIMEOUT(tile->agent()->info()->wizardData().configured, kWaitMs);
        QTest::qWait(200);
        // This area's viewport is what the page check treats as the visible region for the
        // buttons.
        QScrollArea* dock = content.fullViewDock()->findChild<QScrollArea*>();
        QVERIFY(dock);

        // The page interface is reached by a cross-cast from the widget. With no current page, or
        // one lacking the interface, the result is -2, which equals neither of the ids compared
        // below, 5 and 10.
        auto pageId = [wizard] {
            auto* page = dynamic_cast<IAbstractWizardPage*>(wizard->currentPage());
            return page ? page->pageId() : -2;
        };
        // A failed check returns from this lambda only: the walk goes on to the next page, while
        // the test is still recorded as failed.
        auto check = [&](const QString& name) {
            // Pending show and layout events must be handled before positions are read, or the
            // geometry of the previous page would be measured.
            QCoreApplication::processEvents();
            QTest::qWait(50);
            for (const char* button : {"m_btnNext", "m_btnBack", "m_btnSubmit"}) {
                auto* b = wizard->findChild<QPushButton*>(button);
                // A button that is absent or hidden on the current page is passed over; only those
                // on show have to fit.
                if (b && b->isVisible())
                    QVERIFY2(wholeInside(b, dock->viewport()), qPrintable(name + ": " + button + " is cut off"));
            }
            QVERIFY2(visibleVerticalScrollBars(&content) <= 1,
                     qPrintable(name + ": scroll bars inside scroll bars"));
            const QString shots = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
            if (!shots.isEmpty()) {
                // Some platforms cannot grab the screen and give a null or tiny pixmap, in which
                // case the window content is rendered instead. At 96 DPI the first file is
                // ins-wizard-96dpi-summary.png.
                QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
                if (shot.isNull() || shot.width() < 100)
                    shot = content.grab();
                shot.save(shots + QString("/ins-wizard-%1dpi-").arg(dpi) + name + ".png");
            }
        };

        // Configured: the summary display first.
        if (pageId() != 10) {
            // Needed only when the wizard opened on some other page; the comparison that follows
            // requires page 10 either way.
            wizard->clearVisitedPages();
            wizard->reloadFromReceiver();
        }
        QCOMPARE(pageId(), 10);
        check("summary");
        // Invoked by name through the meta-object, so the slot need not be accessible from here.
        QMetaObject::invokeMethod(wizard, "on_m_btnShowAsWizard_clicked", Q_ARG(bool, false));
        auto* next = wizard->findChild<QPushButton*>("m_btnNext");
        // These strings only label messages and screenshots. The position itself is verified after
        // the loop, where five clicks must have led to page 5.
        const char* names[] = {"0-imu-type", "1-imu-port", "2-orientation", "3-rotation", "4-translation"};
        for (const char* name : names) {
            check(QString::fromLatin1(name));
            // click() does nothing on a disabled button, so this stops the walk at the page that
            // blocks it.
            QVERIFY(next->isEnabled());
            next->click();
        }
        QCOMPARE(pageId(), 5);
        for (const char* box : {"checkBoxDualAntenna", "checkBoxInsOffsets", "checkBoxAlignmentMode", "checkBoxHeave"}) {
            auto* option = wizard->currentPage()->findChild<QCheckBox*>(box);
            if (option && option->isEnabled())
                option->setChecked(true);
        }
        check("5-choose");
        // The number of pages between here and the review is not fixed, so the loop runs until id
        // 10 or until Next can no longer be used. Page 10 itself is checked too, as the check
        // follows the click.
        while (pageId() != 10 && next->isVisible() && next->isEnabled()) {
            next->click();
            check(QString("%1-page").arg(pageId()));
        }
        QCOMPARE(pageId(), 10);
        // Every step caption reads whole.
        CStateIndicator* steps = wizard->stateIndicator();
        QVERIFY(steps);
        for (QLabel* caption : steps->labels()) {
            const QFontMetrics metrics = caption->fontMetrics();
            QVERIFY2(!caption->text().contains(QChar(0x2026)), qPrintable(caption->text() + " is elided"));
            // Lays the text out wrapped at the label's own width with 1000 pixels of height to
            // spare, giving the size it really wants. Two lines of 15 pixels need 30 and fail in a
            // label 20 high; a single word wider than the label fails on width.
            const QRect needed = metrics.boundingRect(QRect(0, 0, caption->width(), 1000),
                                                      Qt::AlignCenter | Qt::TextWordWrap, caption->text());
            QVERIFY2(needed.height() <= caption->height() && needed.width() <= caption->width(),
                     qPrintable(caption->text() + " does not fit its label"));
            // Nor is the label cut by the title row it stands in.
            QVERIFY2(wholeInside(caption, steps->parentWidget()), qPrintable(caption->text() + " is cut off"));
        }

        // A wheel turn over a deviation the user has not clicked into
        // scrolls the review page and leaves the value as it was.
        QDoubleSpinBox* deviation = nullptr;
        for (QDoubleSpinBox* box : wizard->currentPage()->findChildren<QDoubleSpinBox*>()) {
            // Both bounds are exclusive, so 0.05 qualifies while 0.0 and 1.0 do not. When several
            // boxes match, the last one found is used.
            if (box->isVisible() && box->isEnabled() && box->value() > 0.0 && box->value() < 1.0)
                deviation = box;
        }
        QVERIFY2(deviation, "the review page shows a lever-arm deviation");
        QScrollArea* pageScroll = wizard->findChild<QScrollArea*>("scrollArea");
        QVERIFY(pageScroll);
        // Starting from the top means that any position above 0 afterwards comes from the wheel
        // turn.
        pageScroll->verticalScrollBar()->setValue(0);
        const double before = deviation->value();
        const QPoint at = deviation->rect().center();
        // An angle delta of -120 is one notch towards the user, which scrolls down.
        QWheelEvent wheel(at, deviation->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(deviation, &wheel);
        QCOMPARE(deviation->value(), before);
        QVERIFY(!deviation->hasFocus());
        // A maximum of 0 means the whole page fits and there is nothing to scroll.
        if (pageScroll->verticalScrollBar()->maximum() > 0)
            QVERIFY2(pageScroll->verticalScrollBar()->value() > 0, "the review page did not scroll");

        // Teardown mirrors the set-up: the window lets go of its views, then the connection
        // deletes the widgets it created, and the link closes last.
        content.teardownViews();
        connection.deleteWidgets();
        connection.close();
    }
};

QTEST_MAIN(TestFusorWizardWindow)
#include "tst_fusorwizardwindow.moc"
