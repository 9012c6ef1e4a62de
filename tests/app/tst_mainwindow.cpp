#include <QtTest>

#include <QLabel>
#include <QScreen>
#include <QSettings>

#include "CConnectionManagerWidget.h"
#include "CMainWindow.h"
#include "CMainWindowUi.h"
#include "CTheme.h"
#include "FixedScreenDpi.h"
#include "SharedWidgets.h"

// The offscreen platform's primary screen is 800 x 600.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // Has to come before the first QSettings object, because on Linux Qt finds the folder for
        // user settings through this variable. The organization and application names then choose
        // the file in it.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QCoreApplication::setOrganizationName(QStringLiteral("Orvane Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneTarvik 2.3"));
        initWidgetResources();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
    }
    // Runs before each test function and each data row, so a case that stores nothing sees a first
    // run.
    void init() { QSettings().clear(); }

    void titleNamesProductAndVersion()
    {
        CMainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvane Tarvik 2.3.2"));
        QCOMPARE(mainWindowTitle(QStringLiteral("DEV")), QStringLiteral("Orvane Tarvik 2.3.2.R12"));
        QCOMPARE(mainWindowTitle(QStringLiteral("BETA")), QStringLiteral("Orvane Tarvik 2.3.2.R0"));
    }

    void firstRunTakesNinetyPercentAndMaximizes()
    {
        CMainWindow window;
        // Nine tenths of 800 x 600 is 720 x 540, centred: (800 - 720) / 2 = 40 and (600 - 540) / 2
        // = 30.
        QCOMPARE(window.geometry(), QRect(40, 30, 720, 540));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.screenOrientation(), 2);
    }

    void storedGeometryIsShrunkToTheScreen()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("mainwindow/position"), QPoint(10, 20));
            settings.setValue(QStringLiteral("mainwindow/size"), QSize(1000, 500));
            settings.setValue(QStringLiteral("mainwindow/fullscreen"), false);
        }
        CMainWindow window;
        // Width and height are capped separately: 1000 drops to 720, while 500 is under 540 and
        // stays. The minimum is four fifths of the result, 576 x 400.
        QCOMPARE(window.size(), QSize(720, 500));
        QCOMPARE(window.minimumSize(), QSize(576, 400));
        QCOMPARE(window.pos(), QPoint(10, 20));
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    }

    // Stored where no screen is now (a screen since unplugged), or with no
    // size at all: the window opens whole on the screen.
    void storedGeometryOffTheScreensOpensOnThem_data()
    {
        QTest::addColumn<QPoint>("storedPosition");
        QTest::addColumn<QSize>("storedSize");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        // Each coordinate is pulled back just far enough for the window to fit: 800 - 600 = 200
        // across here, and 600 - 400 = 200 down in the next row. A coordinate that already fits is
        // kept.
        QTest::newRow("right of the screen") << QPoint(5000, 20) << QSize(600, 400) << QPoint(200, 20) << QSize(600, 400);
        QTest::newRow("below the screen") << QPoint(10, 3000) << QSize(600, 400) << QPoint(10, 200) << QSize(600, 400);
        QTest::newRow("above and left") << QPoint(-3000, -2000) << QSize(600, 400) << QPoint(0, 0) << QSize(600, 400);
        // An empty size falls back to 720 x 540; at (10, 20) that reaches to 730 and 560, inside
        // the screen, so the position stays.
        QTest::newRow("no size") << QPoint(10, 20) << QSize(0, 0) << QPoint(10, 20) << QSize(720, 540);
    }
    void storedGeometryOffTheScreensOpensOnThem()
    {
        QFETCH(QPoint, storedPosition);
        QFETCH(QSize, storedSize);
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        {
            QSettings settings;
            settings.setValue(QStringLiteral("mainwindow/position"), storedPosition);
            settings.setValue(QStringLiteral("mainwindow/size"), storedSize);
            settings.setValue(QStringLiteral("mainwindow/fullscreen"), false);
        }
        CMainWindow window;
        QCOMPARE(window.size(), size);
        QCOMPARE(window.pos(), position);
    }

    // The window always opens maximized; the connection manager, placed on
    // the stored geometry first, comes over the window as it then is, not
    // where the stored position left it.
    void connectionManagerFollowsTheMaximizedWindow()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("mainwindow/position"), QPoint(5000, 3000));
            settings.setValue(QStringLiteral("mainwindow/size"), QSize(780, 500));
            settings.setValue(QStringLiteral("mainwindow/fullscreen"), false);
        }
        // At this scale the panel fits inside the screen, and inside the
        // maximized window wherever it was first placed.
        const FixedScreenDpi smallerPanel(72);
        // Declared after smallerPanel, so the window is built under that scale and destroyed
        // before the scale object goes.
        CMainWindow window;
        window.showConnectionManager();
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.geometry().width() > 700);
        const QRect panel = window.connectionManagerWidget()->geometry();
        // QRect::center() rounds to whole pixels, so an odd and an even width can differ by one:
        // 720 wide from 0 centres on 359.
        QVERIFY2(qAbs(panel.center().x() - window.geometry().center().x()) <= 1,
                 qPrintable(QStringLiteral("panel at %1..%2 over a window at %3..%4")
                                .arg(panel.left())
                                .arg(panel.right())
                                .arg(window.geometry().left())
                                .arg(window.geometry().right())));
        QVERIFY(panel.top() >= window.geometry().top());
    }

    void storedFullScreenMaximizes()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("mainwindow/position"), QPoint(10, 20));
            settings.setValue(QStringLiteral("mainwindow/size"), QSize(600, 400));
            settings.setValue(QStringLiteral("mainwindow/fullscreen"), true);
        }
        CMainWindow window;
        QVERIFY(window.restoredMaximized());
        QVERIFY(window.windowState() & Qt::WindowMaximized);
    }

    void closeStoresGeometry()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("mainwindow/position"), QPoint(30, 40));
            settings.setValue(QStringLiteral("mainwindow/size"), QSize(640, 480));
        }
        auto* window = new CMainWindow;
        // The window deletes itself once closed, so it has to live on the heap and the pointer
        // must not be used after close().
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(700, 500);
        const QPoint position = window->pos();
        QVERIFY(window->close());
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("mainwindow/size")).toSize(), QSize(700, 500));
        QCOMPARE(settings.value(QStringLiteral("mainwindow/position")).toPoint(), position);
        QCOMPARE(settings.value(QStringLiteral("mainwindow/fullscreen")).toBool(), false);
    }

    void altTabReportsHiding_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expectedSignals");
        QTest::newRow("Alt+Tab") << int(Qt::Key_Tab) << int(Qt::AltModifier) << 1;
        // A press of Alt itself reads as Alt held (Qt folds the key into its modifiers).
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 0;
        // Alt has to be the only modifier held; Alt together with Shift does not count.
        QTest::newRow("Alt+Shift+Tab") << int(Qt::Key_Tab) << int(Qt::AltModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
    }
    void altTabReportsHiding()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expectedSignals);
        CMainWindow window;
        // The window is not shown in this case, so the key press alone can cause the signal.
        // sendEvent delivers it before returning, so the count needs no wait.
        QSignalSpy hidden(&window, &CMainWindow::esMainWindowHidden);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(&window, &press);
        QCOMPARE(hidden.count(), expectedSignals);
    }

    void hidingReportsIt()
    {
        CMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Attached after the window is up, so only the hide() below is counted.
        QSignalSpy hidden(&window, &CMainWindow::esMainWindowHidden);
        window.hide();
        QCOMPARE(hidden.count(), 1);
    }

    void formAndBottomBar()
    {
        CMainWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("CMainWindow"));
        QCOMPARE(window.form().lblConnectionsOnClick->text(), QStringLiteral("Connections"));
        QCOMPARE(window.form().frame_2->minimumHeight(), 30);
        QVERIFY(window.form().frame_2->styleSheet().contains(QStringLiteral("#4a4848")));
        QVERIFY(window.form().tabBarConnections->styleSheet().contains(QStringLiteral("lightblue")));
        // This cast works only while CMainWindow lists the interface in Q_INTERFACES; Qt matches
        // it by the identifier string compared next.
        QVERIFY(qobject_cast<IPersistenceSettings*>(&window));
        QCOMPARE(QByteArray(qobject_interface_iid<IPersistenceSettings*>()),
                 QByteArray("com.Orvane.Tarvik.IPersistenceSettings/1.0"));
    }

    void logoOnlyWithThemeSwitch()
    {
        {
            CMainWindow window;
            QVERIFY(!window.logo());
            QVERIFY(!window.findChild<QLabel*>(QStringLiteral("lblLogo")));
        }
        QTemporaryDir dir;
        QFile theme(dir.filePath(QStringLiteral("t.json")));
        QVERIFY(theme.open(QIODevice::WriteOnly));
        theme.write(R"({"ShowLogo":"Yes"})");
        theme.close();
        // Zero means the theme was loaded. The file is closed first so that its text is on disk
        // when loadTheme opens it by name.
        QCOMPARE(CTheme::loadTheme(theme.fileName()), 0);
        CMainWindow window;
        QVERIFY(window.logo());
        QVERIFY(!window.logo()->pixmap(Qt::ReturnByValue).isNull());
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The logo keeps a fixed offset from the bottom right corner: (700 - 350, 500 - 120) is
        // (350, 380). The check is retried because the move may come with a later event.
        QTRY_COMPARE(window.logo()->pos(), QPoint(window.width() - 350, window.height() - 120));
        // The theme is static state of CTheme, so it would otherwise carry over into windows made
        // later.
        CTheme::restoreDefaults();
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
