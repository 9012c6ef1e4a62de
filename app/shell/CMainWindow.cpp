/*
 * Runs the main window: an MDI area of connection windows, a tab bar with one tab for each of
 * them, the menu bar and a floating connection manager panel. Windows and tabs are matched by
 * position, the creation order from connectionWindows() being the tab index, so both have to be
 * added and removed together. Opening a connection makes its window, then its tab, and then opens
 * it; when the last window has gone, the panel comes back. The panel is created on first use and
 * follows the main window as that moves or resizes. Geometry is restored in the constructor and
 * saved on a confirmed close.
 */
#include "CMainWindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStyleOption>
#include <QWindow>

#include "About.h"
#include "AppLogCategory.h"
#include "CApplication.h"
#include "CConfig.h"
#include "CConnectionManagerWidget.h"
#include "CNewConnectionConfigScreen.h"
#include "CNewConnectionContainerWidget.h"
#include "CConnectionSubWindow.h"
#include "CCustomFileMenuBar.h"
#include "CMainWindowNotices.h"
#include "CMainWindowUi.h"
#include "CMessageBoxService.h"
#include "ConnectionWidgetInterfaces.h"
#include "HelpFile.h"
#include "CTheme.h"
#include "DataFolders.h"
#include "ProductInfo.h"
#include "ReceiverTexts.h"
#include "ScreenDpi.h"
#include "ShellResources.h"
#include "SharedWidgets.h"

namespace {

const QString kGeometryGroup = QStringLiteral("mainwindow");
const QString kFullScreenKey = QStringLiteral("fullscreen");
const QString kPositionKey = QStringLiteral("position");
const QString kSizeKey = QStringLiteral("size");

constexpr double kFirstRunMarginRatio = 0.05;
constexpr double kFirstRunSizeRatio = 0.9;
constexpr double kMinimumSizeRatio = 0.8;
constexpr int kPortraitOrientation = 1;
constexpr int kLandscapeOrientation = 2;

constexpr int kPlaybackFileKind = 3;
constexpr int kBottomBarHeightPx = 30;
constexpr int kBottomBarFontPx = 20;
constexpr double kTabHeightRatio = 1.3;
constexpr int kTabRadiusPx = 4;
constexpr int kLogoWidthPx = 300;
constexpr int kLogoHeightPx = 60;
constexpr int kLogoRightOffsetPx = 350;
constexpr int kLogoBottomOffsetPx = 120;

// The connection manager panel takes 90 % of the main window's width and of
// the height between the menu bar and the tab bar.
constexpr double kPanelSizeRatio = 0.9;
constexpr int kPanelFirstTopOffsetPx = 22;
constexpr int kPanelLaterTopOffsetPx = -26;

// Where a window of this size stored at this position opens: on the screens
// there are now. A position on a screen since taken away would open the
// window where nobody sees it.
QPoint onTheScreens(const QPoint& stored, const QSize& size)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    if (desktop.isEmpty())
        return stored;
    // The last left position at which the window still fits. On a desktop 1920 wide starting at 0,
    // QRect::right() is 1919, so a window 1000 wide may start at 1919 - 1000 + 1 = 920, and a
    // stored x of 2500 becomes 920. For a window wider than the desktop the limit is the desktop's
    // left edge.
    const int right = std::max(desktop.left(), desktop.right() - size.width() + 1);
    const int bottom = std::max(desktop.top(), desktop.bottom() - size.height() + 1);
    // std::clamp requires a lower bound no greater than the upper one. The lower bound is at most
    // the desktop's edge and the upper at least that edge, so this holds for an oversized window
    // too.
    const int x = std::clamp(stored.x(), std::min(desktop.left(), 0), right);
    const int y = std::clamp(stored.y(), std::min(desktop.top(), 0), bottom);
    return QPoint(x, y);
}

} // namespace

// For the word REL and version 1.2.3 the title ends in "1.2.3"; another word adds a fourth part,
// "1.2.3.R" followed by the build type code. trimmed() drops the space left over when one of the
// two name words is empty.
QString mainWindowTitle(const QString& buildTypeWord)
{
    const QString name = QStringLiteral("%1 %2").arg(ProductInfo::kMakerWord, ProductInfo::kProductWord).trimmed();
    if (buildTypeWord == QLatin1String("REL")) {
        return QStringLiteral("%1 %2.%3.%4")
            .arg(name)
            .arg(ProductInfo::kVersionMajor)
            .arg(ProductInfo::kVersionMinor)
            .arg(ProductInfo::kVersionPatch);
    }
    return QStringLiteral("%1 %2.%3.%4.%5%6")
        .arg(name)
        .arg(ProductInfo::kVersionMajor)
        .arg(ProductInfo::kVersionMinor)
        .arg(ProductInfo::kVersionPatch)
        .arg(QStringLiteral("R"))
        .arg(buildTypeCode(buildTypeWord));
}

CMainWindow::CMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_scale(::screenScale())
{
    initShellResources();
    connect(this, &CMainWindow::esMainWindowHidden, CMainWindowNotices::instance(), &CMainWindowNotices::hidden);
    if (CTheme::showLogo()) {
        m_logo = new QLabel(this);
        m_logo->setObjectName(QStringLiteral("lblLogo"));
        m_logo->resize(kLogoWidthPx, kLogoHeightPx);
        m_logo->setPixmap(QPixmap(QStringLiteral(":/new/prefix1/images/Logo/%1/logo.png").arg(ProductInfo::kMakerWord)));
        m_logo->setScaledContents(true);
    }

    // The calls below reach into the form's widgets, and so does resizeEvent(), so the form has to
    // exist before the menu bar is made and the geometry is restored.
    m_ui = new Ui_CMainWindow;
    m_ui->setupUi(this);
    createFileMenuBar();
    setFocusPolicy(Qt::StrongFocus);
    restoreWindowSettings();
    updateWindowTitle();
    styleBottomBar();
    // The tab bar's request to hide the connection manager panel is wired with
    // the connection tab bar and the panel.
}

CMainWindow::~CMainWindow()
{
    // The connection windows close their connections while they go; they go
    // first, while the area and the tab bar they report to still exist.
    const QList<CConnectionSubWindow*> windows = connectionWindows();
    // While the windows are being deleted, their signals and those of their connections would
    // still call slots here that search the windows and tabs, so both are cut off first.
    for (CConnectionSubWindow* window : windows) {
        if (CConfig* connection = window->connection())
            disconnect(connection, nullptr, this, nullptr);
        disconnect(window, nullptr, this, nullptr);
    }
    qDeleteAll(windows);
    delete m_ui;
}

void CMainWindow::styleBottomBar()
{
    m_ui->frame_2->setMinimumHeight(int(m_scale * kBottomBarHeightPx));
    m_ui->frame_2->setStyleSheet(QStringLiteral("background-color:#4a4848;border:none;font-size:%1px;font-family:%2;")
                                     .arg(QString::number(m_scale * kBottomBarFontPx), defaultFontFamily()));
    m_ui->lblConnectionsOnClick->setStyleSheet(QStringLiteral("color:#ffffff;"));

    const int barHeight = m_ui->tabBarConnections->height();
    // The tab is made taller than the bar and a negative margin takes back about half of the
    // excess at each side. A bar of 30 pixels gives a tab of 39 and a margin of (30 - 39) / 2 =
    // -4, as integer division drops the fraction.
    const int tabHeight = int(barHeight * kTabHeightRatio);
    const int margin = (barHeight - tabHeight) / 2;
    const int radius = int(m_scale * kTabRadiusPx);
    m_ui->tabBarConnections->setStyleSheet(
        QStringLiteral("QTabBar::tab{text-align:left;background:#ffffff;border-radius:%1px;height:%2px;margin:%3px;}"
                       "QTabBar::tab:selected{background:lightblue;color:#000000;}"
                       "QTabBar::tab:!selected{background:#ffffff;color:#666666;font-weight:normal;}"
                       "QToolTip{background:none;}")
            .arg(radius)
            .arg(tabHeight)
            .arg(margin));
}

void CMainWindow::createFileMenuBar()
{
    m_menuBar = new CCustomFileMenuBar(m_ui->frame_3);
    m_ui->menuBar_Vbox->addWidget(m_menuBar);
    connect(m_menuBar, &CCustomFileMenuBar::hideConnectionMangerFromFileMenuBar, this,
            &CMainWindow::hideConnectionManagerWidget);
}

// Unique connections let this be called again without a slot running twice for one signal.
void CMainWindow::connectTabBar()
{
    CConnectionsTabBar* tabs = m_ui->tabBarConnections;
    connect(tabs, &QTabBar::tabBarClicked, this, &CMainWindow::showConnectionWindowonTabClick, Qt::UniqueConnection);
    connect(tabs, &QTabBar::tabCloseRequested, this, &CMainWindow::onTabClose, Qt::UniqueConnection);
    connect(tabs, &CConnectionsTabBar::hideConnectionMangerFromConnectionTabBar, this,
            &CMainWindow::hideConnectionManagerWidget, Qt::UniqueConnection);
    connect(m_ui->mdiArea, &QMdiArea::subWindowActivated, this, &CMainWindow::onMdiAreaChange, Qt::UniqueConnection);
}

CConnectionsTabBar* CMainWindow::tabBar() const
{
    return m_ui->tabBarConnections;
}

QMdiArea* CMainWindow::mdiArea() const
{
    return m_ui->mdiArea;
}

// The position in this list serves as the tab index throughout this class. Tabs are appended as
// windows are created, so a different order, such as stacking order, would pair tabs with the
// wrong windows.
QList<CConnectionSubWindow*> CMainWindow::connectionWindows() const
{
    QList<CConnectionSubWindow*> windows;
    for (QMdiSubWindow* window : m_ui->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* connectionWindow = qobject_cast<CConnectionSubWindow*>(window))
            windows << connectionWindow;
    }
    return windows;
}

void CMainWindow::openConnection(CConfig* connection)
{
    if (!connection)
        return;
    hideConnectionManagerWidget();
    // False means that the connection already had a window, which was brought forward, or that no
    // window could be made. In both cases the connection is not opened here, so choosing it twice
    // does not open it twice.
    if (openConnectionWindow(connection->name(), connection))
        connection->open();
}

// Returns true just when a new window was made. The connection itself is not opened here;
// openConnection() does that from the result, and the panel gets the result through its signal.
bool CMainWindow::openConnectionWindow(const QString& name, CConfig* connection)
{
    for (CConnectionSubWindow* window : connectionWindows()) {
        if (window->connection() == connection) {
            window->show();
            window->setFocus();
            m_ui->mdiArea->setActiveSubWindow(window);
            return false;
        }
    }
    // The name of a playback connection is a file path, of which the title shows the last part:
    // "/data/run1.bin" becomes "run1.bin".
    QString title = name;
    if (connection && connection->connectionType() == kPlaybackFileKind)
        title = QFileInfo(name).fileName();

    auto* window = new (std::nothrow) CConnectionSubWindow(title, connection, this);
    if (!window) {
        qCDebug(lcApp) << "Connection window is NULL";
        return false;
    }
    if (connection)
        connect(connection, &CConfig::emitConnectionStatus, this, &CMainWindow::onConnectionStatusChanged);
    connect(window, &CConnectionSubWindow::hideConnectionMangerFromSubWindow, this, &CMainWindow::hideConnectionManagerWidget);
    connect(window, &CConnectionSubWindow::updatePortNameInConnectionTabBar, this,
            &CMainWindow::onUpdatePortNameInConnectionTabBar);

    // The window joins the area first, so that the count passed to addConnectionTab() includes it.
    // For the second window the count is 2 and its tab gets index 1.
    m_ui->mdiArea->addSubWindow(window);
    m_ui->tabBarConnections->setFixedHeight(m_ui->lblConnectionsOnClick->sizeHint().height());
    m_ui->tabBarConnections->addConnectionTab(connectionWindows().size(), title);
    window->setGeometry(QRect(QPoint(0, 0), m_ui->mdiArea->viewport()->size()));
    window->show();
    return true;
}

void CMainWindow::showConnectionWindowonTabClick(int index)
{
    const QList<CConnectionSubWindow*> windows = connectionWindows();
    // tabBarClicked reports -1 for a click beside the tabs, so the index has to be checked before
    // use.
    if (index < 0 || index >= windows.size())
        return;
    windows.at(index)->show();
    windows.at(index)->setFocus();
    m_ui->mdiArea->setActiveSubWindow(windows.at(index));
}

// Closing goes through the window, and the tab stays until closeConnectionWindow() removes it. The
// check at the end reads the window list anew, so the panel appears just when no connection window
// is left.
void CMainWindow::onTabClose(int index)
{
    if (index >= 0) {
        const QList<CConnectionSubWindow*> windows = connectionWindows();
        if (index < windows.size())
            windows.at(index)->close();
    }
    afterConnectionWindowClosed();
}

void CMainWindow::onMdiAreaChange(QMdiSubWindow* window)
{
    // The area sends null when no window is active; the cast and the search then give -1 and the
    // current tab stays. setCurrentIndex() emits no tabBarClicked, so this does not loop back into
    // showConnectionWindowonTabClick().
    const int index = connectionWindows().indexOf(qobject_cast<CConnectionSubWindow*>(window));
    if (index >= 0 && window)
        m_ui->tabBarConnections->setCurrentIndex(index);
}

void CMainWindow::onConnectionStatusChanged(PortConnectionStatus status)
{
    // sender() is set just while a signal is being delivered, so a direct call of this slot finds
    // no connection and changes nothing.
    auto* connection = qobject_cast<CConfig*>(sender());
    const QList<CConnectionSubWindow*> windows = connectionWindows();
    for (int i = 0; i < windows.size(); ++i) {
        if (connection && windows.at(i)->connection() == connection) {
            m_ui->tabBarConnections->setTabStatus(i, status);
            // Shows the new status at once instead of at the next tick of the tab bar's 500 ms
            // timer.
            m_ui->tabBarConnections->update();
            return;
        }
    }
}

void CMainWindow::onUpdatePortNameInConnectionTabBar(QString text)
{
    const int index = connectionWindows().indexOf(qobject_cast<CConnectionSubWindow*>(sender()));
    if (index >= 0) {
        m_ui->tabBarConnections->setTabText(index, text);
        // The tool tip is the tab's full name: the new one, not the old.
        m_ui->tabBarConnections->setTabToolTip(index, text);
    }
}

// Takes the window out of the area and its tab off the bar; the window object is not deleted here.
// The loop runs over a copy of the list, so the removal does not shift the positions it is
// counting.
void CMainWindow::closeConnectionWindow(QMdiSubWindow* window)
{
    const QList<CConnectionSubWindow*> windows = connectionWindows();
    for (int i = 0; i < windows.size(); ++i) {
        CConnectionSubWindow* each = windows.at(i);
        if (each == window) {
            CConfig* connection = each->connection();
            // A connection with settings to save enters the history when its window closes: a new
            // one changes section and the panel's tiles are refreshed, while one already in the
            // history has its tile moved to the front.
            if (connection && connection->settingsNeedSaving()) {
                if (connection->section() == CConfig::eNewConnection) {
                    connection->setSection(CConfig::eHistoryConnection);
                    if (m_connectionManagerWidget)
                        m_connectionManagerWidget->updateConnectionTiles();
                } else if (connection->section() == CConfig::eHistoryConnection && m_connectionManagerWidget) {
                    m_connectionManagerWidget->moveHistoryTileToFront(connection);
                }
            }
            // The connection can outlive its window, and its later status changes have no tab to
            // go to.
            if (connection)
                disconnect(connection, &CConfig::emitConnectionStatus, this, &CMainWindow::onConnectionStatusChanged);
            // The tab goes before the window. Taking the window out can activate another one, and
            // onMdiAreaChange() then needs tabs that match the windows that remain.
            m_ui->tabBarConnections->removeConnectionTab(i);
            m_ui->mdiArea->removeSubWindow(each);
        }
        const QList<CConnectionSubWindow*> remaining = connectionWindows();
        // QTabBar picks a new current tab when one is removed, and the window at that position in
        // the freshly read list is brought up. On an empty bar the index is -1 and nothing is
        // shown.
        const int current = m_ui->tabBarConnections->currentIndex();
        if (current >= 0 && current < remaining.size()) {
            remaining.at(current)->show();
            remaining.at(current)->setFocus();
        }
    }
    afterConnectionWindowClosed();
}

void CMainWindow::afterConnectionWindowClosed()
{
    if (connectionWindows().isEmpty())
        showConnectionManager();
}

void CMainWindow::hideConnectionManagerWidget()
{
    if (m_connectionManagerWidget && m_connectionManagerWidget->isVisible())
        m_connectionManagerWidget->hide();
}

// Asks before stopping a running recording, then stops a console import and closes the window. A
// window without a connection is closed with no question.
void CMainWindow::closeActiveConnectionWindow()
{
    auto* window = qobject_cast<CConnectionSubWindow*>(m_ui->mdiArea->activeSubWindow());
    if (!window)
        return;
    if (CConfig* connection = window->connection()) {
        const IRecordingPanel* panel =
            ConnectionWidgets::recordingPanel(connection->findWidget(QStringLiteral("CLoggingControlSliderWidget")));
        if (panel && panel->isRecording()) {
            // The message box runs an event loop of its own, in which the window can be deleted.
            // The guard is null then, and the function returns without touching the window or its
            // connection again.
            QPointer<CConnectionSubWindow> guard(window);
            const auto answer = CMessageBoxService::question(
                this, QStringLiteral("Warning"),
                QStringLiteral("Logging is in progress through the logging control window. All the logging will be "
                               "stopped. Do you want to continue?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes || !guard)
                return;
        }
        // Only once the close is wanted: a No above leaves the import running.
        connection->stopConsoleImport();
    }
    window->close();
}

void CMainWindow::closeAllConnections()
{
    if (m_connectionManagerWidget)
        m_connectionManagerWidget->cancelPendingConnections();
    m_ui->mdiArea->closeAllSubWindows();
}

void CMainWindow::showMdiAreaWindowsInCascadeMode()
{
    m_ui->mdiArea->cascadeSubWindows();
}

void CMainWindow::showMdiAreaWindowsInSideBySideMode()
{
    m_ui->mdiArea->tileSubWindows();
}

void CMainWindow::openPlayBackWindow()
{
    emit esOpenPlayBackRequested();
    // The form is a window of its own: the panel is made when missing but not
    // brought up over it, and hiding the panel later leaves the form open.
    if (!m_connectionManagerWidget)
        createConnectionManager();
    CNewConnectionContainerWidget* page = m_connectionManagerWidget->newConnectionPage();
    if (!page)
        return;
    page->showConfigScreenOnItsOwn(kPlaybackFileKind);
    if (QWidget* form = page->configScreen()) {
        // Tied to the main window, the window manager keeps it above the main
        // window and its panel; the tie is learnt when the form is mapped.
        QWindow* formWindow = form->windowHandle();
        // windowHandle() is null for a widget that has no native window yet, so both sides are
        // checked. A form that is already tied to this window is not hidden and shown again.
        if (formWindow && windowHandle() && formWindow->transientParent() != windowHandle()) {
            form->hide();
            formWindow->setTransientParent(windowHandle());
            form->show();
        }
        form->raise();
        form->activateWindow();
    }
}

void CMainWindow::onHelpButtonClick()
{
    const QString path =
        HelpFile::resolve(QCoreApplication::applicationDirPath(), CTheme::helpFileType(), CTheme::helpFileName());
    if (path.isEmpty()) {
        CMessageBoxService::information(this, QStringLiteral("Help File"), QStringLiteral("Unable to find the help file."),
                                        QMessageBox::Ok);
        return;
    }
    // The guide is there but the desktop has no program for it: say where it
    // is, so that the user can open it some other way.
    if (!HelpFile::open(QUrl::fromLocalFile(QDir::toNativeSeparators(path)))) {
        CMessageBoxService::information(
            this, QStringLiteral("Help File"),
            QStringLiteral("No program to open the help file was found. The help file is at:\n%1")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Ok);
    }
}

void CMainWindow::onAboutClick()
{
    const QString product = QStringLiteral("%1").arg(ProductInfo::kProductWord);
    // The version reads "1.2.3.R" plus the build type code for every build type, whereas
    // mainWindowTitle() leaves the fourth part out for REL.
    const QString version = QStringLiteral("%1.%2.%3.%4%5")
                                .arg(ProductInfo::kVersionMajor)
                                .arg(ProductInfo::kVersionMinor)
                                .arg(ProductInfo::kVersionPatch)
                                .arg(QStringLiteral("R"))
                                .arg(buildTypeCode());
    About dialog(this);
    dialog.setWindowTitle(QStringLiteral("%1 %2").arg(ProductInfo::kMakerWord, ProductInfo::kProductWord));
    dialog.setAppName(QStringLiteral("%1 %2").arg(product, version));
    dialog.setImage(QStringLiteral(":/new/prefix1/images/AboutDialog/%1/aboutdialog.png").arg(ProductInfo::kMakerWord));
    dialog.setGuiVersion(version);
    dialog.setProductName(product);
    dialog.setRightsNotice(CTheme::copyRightMessage());
    CMessageBoxService::exec(&dialog);
}

// Returns true when the user refused, which means that the close has to be given up. One question
// covers all recording connections, and No is its default button. Without a recording there is no
// question and the result is false.
bool CMainWindow::confirmStopRecording()
{
    m_recordingRefused = false;
    QList<CConfig*> recording;
    for (CConnectionSubWindow* window : connectionWindows()) {
        CConfig* connection = window->connection();
        if (connection && connection->isConsoleSavingData())
            recording << connection;
    }
    if (recording.isEmpty())
        return m_recordingRefused;
    const auto answer = CMessageBoxService::information(
        nullptr, QStringLiteral("Recording in progress"),
        QStringLiteral("Are  you sure you want to stop recording and close the Window?"), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    if (answer == QMessageBox::Yes)
        stopRecordings(recording);
    else
        m_recordingRefused = true;
    return m_recordingRefused;
}

// Emits the signal of each connection on its behalf, so the stopping is done by whatever is
// connected to it. The list comes back unchanged.
QList<CConfig*> CMainWindow::stopRecordings(const QList<CConfig*>& recording)
{
    for (CConfig* connection : recording)
        emit connection->abortFileRecording();
    return recording;
}

// For a window at (100, 50) of 1000 x 800 with a menu frame and a tab bar of 30 each, 740 pixels
// are available. The panel gets 900 x 666 at x = 100 + 50 = 150 and, with the first offset of 22,
// y = 50 + 74 + 22 = 146. The spare width is halved, while the whole spare height goes above the
// panel.
QRect CMainWindow::connectionManagerRect(int topOffset) const
{
    const QRect window = geometry();
    const int available = window.height() - m_ui->frame_3->height() - m_ui->tabBarConnections->height();
    const int width = int(window.width() * kPanelSizeRatio);
    const int height = int(available * kPanelSizeRatio);
    const int x = window.x() + (window.width() - width) / 2;
    const int y = window.y() + int(available - available * kPanelSizeRatio) + topOffset;
    return QRect(x, y, width, height);
}

void CMainWindow::keepConnectionManagerOnTheWindow()
{
    if (!m_connectionManagerWidget || !m_connectionManagerWidget->isVisible())
        return;
    const QRect window = geometry();
    QRect panel = m_connectionManagerWidget->geometry();
    // A panel that was dragged to another place inside the window stays there. One that still has
    // its noted geometry, or that sticks out of the window, is centred across it again below.
    if (panel != m_placedPanel && window.contains(panel))
        return;
    // For a window at y 50 with height 800 and a panel 666 high, the top may lie between 50 and
    // 184. A panel taller than the window would turn that range round; qMax keeps its end at the
    // window's top, where the panel then starts.
    const int lowest = qMax(window.y(), window.y() + window.height() - panel.height());
    panel.moveTopLeft(QPoint(window.x() + (window.width() - panel.width()) / 2,
                             qBound(window.y(), panel.y(), lowest)));
    m_connectionManagerWidget->move(panel.topLeft());
    notePanelPlacement();
}

// Notes the geometry the panel really has after a placement, which can differ from the one asked
// for because of its minimum size. keepConnectionManagerOnTheWindow() compares against it to see
// whether the panel was moved since. The panel has to exist.
void CMainWindow::notePanelPlacement()
{
    m_placedPanel = m_connectionManagerWidget->geometry();
}

void CMainWindow::createConnectionManager()
{
    CApplication* application = tarvikApp();
    m_connectionManagerWidget = new CConnectionManagerWidget(
        this, Qt::WindowFlags(), application ? application->connectionManager() : nullptr);
    if (application) {
        connect(m_connectionManagerWidget, &CConnectionManagerWidget::globalBatchFileChanged, application,
                &CApplication::setGlobalBatchFilePath);
        application->batchFileOptions().setPanel(m_connectionManagerWidget);
    }
    // A connection chosen on either page opens in its own window here.
    connect(m_connectionManagerWidget, &CConnectionManagerWidget::openConnectionWindowRequested, this,
            [this](const QString& name, CConfig* connection, bool* created) {
                // The result goes back through the pointer, which the sender may leave null. This
                // relies on direct delivery: with a queued connection the sender would read its
                // flag before it was written.
                const bool made = openConnectionWindow(name, connection);
                if (created)
                    *created = made;
            });
    m_connectionManagerWidget->setGeometry(connectionManagerRect(kPanelFirstTopOffsetPx));
    m_connectionManagerWidget->setScreenOrientation(m_screenOrientation);
    m_connectionManagerWidget->applyMinimumSize();
    // Comes last, so that a panel geometry from the stored preferences replaces the one computed
    // above.
    restoreConnectionManagerSettings(true);
}

// Puts an existing panel back at its computed place before it is shown again, so a dragged
// position is dropped unless the preferences supply a geometry. The panel has to exist.
void CMainWindow::placeConnectionManager()
{
    m_connectionManagerWidget->setGeometry(connectionManagerRect(kPanelLaterTopOffsetPx));
    restoreConnectionManagerSettings(false);
}

void CMainWindow::showConnectionManager()
{
    if (m_connectionManagerWidget && m_connectionManagerWidget->isVisible())
        return;
    if (m_connectionManagerWidget)
        placeConnectionManager();
    else
        createConnectionManager();
    // A tool window of the main window: the window manager keeps it above the
    // main window (a click on the main window does not cover it), and its drag
    // clamp keeps it inside.
    m_connectionManagerWidget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // setWindowFlags() leaves a widget hidden, so show() has to follow it. The placement is noted
    // after that, from the geometry the shown panel reports.
    m_connectionManagerWidget->show();
    notePanelPlacement();
    raiseConnectionManager();
}

void CMainWindow::bringConnectionManagerToFront()
{
    if (!m_connectionManagerWidget || !m_connectionManagerWidget->isVisible())
        return;
    // The main window's native window may have been made anew since the panel
    // was shown (a change of its window flags), and the window manager learns
    // whose tool window the panel is only when it is mapped: map it again,
    // tied to the main window as it is now.
    m_connectionManagerWidget->hide();
    if (QWindow* panel = m_connectionManagerWidget->windowHandle())
        panel->setTransientParent(windowHandle());
    m_connectionManagerWidget->show();
    raiseConnectionManager();
}

void CMainWindow::raiseConnectionManager()
{
    m_connectionManagerWidget->raise();
    m_connectionManagerWidget->activateWindow();
    m_connectionManagerWidget->setFocus();
}

void CMainWindow::restoreWindowSettings()
{
    QSettings settings;
    settings.beginGroup(kGeometryGroup);
    // Kept beyond this function: restoreConnectionManagerSettings() passes it on for placing the
    // panel and clears it once it has been used.
    m_restoredMaximized = settings.value(kFullScreenKey, false).toBool();
    const QVariant position = settings.value(kPositionKey);
    const QVariant size = settings.value(kSizeKey);
    settings.endGroup();

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    // A square screen counts as landscape, and so does a missing one, whose width and height are
    // both 0.
    m_screenOrientation = screenWidth < screenHeight ? kPortraitOrientation : kLandscapeOrientation;

    // Position and size are used together or not at all. On a 1920 x 1080 screen the default is
    // 1728 x 972 at (96, 54), and the window is then maximized on top of that geometry.
    if (!position.isValid() || !size.isValid()) {
        setGeometry(int(screenWidth * kFirstRunMarginRatio), int(screenHeight * kFirstRunMarginRatio),
                    int(screenWidth * kFirstRunSizeRatio), int(screenHeight * kFirstRunSizeRatio));
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // A stored size of nothing counts as one too large.
        QSize restored = size.toSize();
        // On a screen 1920 wide a stored width of 1920 becomes 1728, while 1600 is kept.
        if (restored.width() >= screenWidth || restored.width() < 1)
            restored.setWidth(int(screenWidth * kFirstRunSizeRatio));
        if (restored.height() >= screenHeight || restored.height() < 1)
            restored.setHeight(int(screenHeight * kFirstRunSizeRatio));
        resize(restored);
        // The minimum follows the restored size and not the screen: a window restored at 1600 wide
        // cannot be made narrower than 1280.
        setMinimumWidth(int(width() * kMinimumSizeRatio));
        setMinimumHeight(int(height() * kMinimumSizeRatio));
        // Follows the resize, since the position is checked against the size the window has now.
        // The local variable named size hides the member function, hence the explicit this.
        move(onTheScreens(position.toPoint(), this->size()));
    }
    if (m_restoredMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Collects the present geometry, lets readConnectionManagerPreferences() work out the preferences
// from it and the global file, and applies them to the panel. Without a panel they are just
// returned.
ConnectionManagerPreferences CMainWindow::restoreConnectionManagerSettings(bool firstPlacement)
{
    PanelPlacementInput input;
    input.windowGeometry = geometry();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        input.screenRect = screen->geometry();
    input.restoredMaximized = m_restoredMaximized;
    input.firstPlacement = firstPlacement;
    input.menuBarHeight = m_ui->frame_3->height();
    input.tabBarHeight = m_ui->tabBarConnections->height();

    const ConnectionManagerPreferences preferences = readConnectionManagerPreferences(globalPreferencesFile(), input);
    // The restored maximized state counts until one placement has used it; later placements then
    // go by the window as it is.
    if (preferences.restoredMaximizedConsumed)
        m_restoredMaximized = false;
    if (m_connectionManagerWidget) {
        // A geometry or check state that is not set, and an empty batch file path, leave the panel
        // as it is.
        if (preferences.panelGeometry)
            m_connectionManagerWidget->setGeometry(*preferences.panelGeometry);
        if (!preferences.batchFilePath.isEmpty())
            m_connectionManagerWidget->setGlobalBatchFile(preferences.batchFilePath);
        if (preferences.newConnectionBatchChecked)
            m_connectionManagerWidget->updateNewBatchFileCheckBoxState(*preferences.newConnectionBatchChecked);
        if (preferences.historyConnectionBatchChecked)
            m_connectionManagerWidget->updateHistoryBatchFileCheckBoxState(*preferences.historyConnectionBatchChecked);
    }
    return preferences;
}

// Writes the keys that restoreWindowSettings() reads. For a maximized window size() is the
// maximized size; a width or height that reaches the screen's is cut to 90 % of it at the next
// start.
void CMainWindow::saveWindowSettings()
{
    QSettings settings;
    settings.beginGroup(kGeometryGroup);
    settings.setValue(kFullScreenKey, isMaximized());
    settings.setValue(kSizeKey, size());
    settings.setValue(kPositionKey, pos());
    settings.endGroup();
}

void CMainWindow::updateWindowTitle()
{
    setWindowTitle(mainWindowTitle(buildTypeWord()));
}

void CMainWindow::resizeEvent(QResizeEvent* event)
{
    m_ui->mdiArea->resize(m_ui->frame->size());
    // Keeps the windows in the area from growing beyond the main window; the limit is renewed at
    // each resize because it is a fixed size and not a rule.
    const QSize limit = geometry().size();
    for (QMdiSubWindow* window : m_ui->mdiArea->subWindowList())
        window->setMaximumSize(limit);
    if (m_logo) {
        m_logo->setVisible(CTheme::showLogo());
        // In a window of 1600 x 900 the logo goes to (1250, 780). It is 300 x 60, so 50 pixels
        // stay free on its right and 60 below it.
        m_logo->move(width() - kLogoRightOffsetPx, height() - kLogoBottomOffsetPx);
    }
    QWidget::resizeEvent(event);
    // Comes after the base class and reads the new geometry, so a panel left sticking out by a
    // smaller window is pulled back in.
    keepConnectionManagerOnTheWindow();
}

void CMainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepConnectionManagerOnTheWindow();
}

// Alt+Tab sends the hidden signal as well, because switching to another program need not hide this
// window and so need not cause a hideEvent(). Other keys end here: the base class is not called
// for them and the event stays accepted.
void CMainWindow::keyPressEvent(QKeyEvent* event)
{
    const bool altOnly = event->modifiers() == Qt::AltModifier;
    if (altOnly && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Alt)) {
        QWidget::keyPressEvent(event);
        emit esMainWindowHidden();
    }
}

void CMainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit esMainWindowHidden();
}

// A QWidget subclass does not draw a style sheet background by itself; drawing PE_Widget through
// the style does it.
void CMainWindow::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // Every question is answered before anything is cancelled: a No to a
    // later one keeps the window open, and with it every update still running.
    QList<QPointer<CConfig>> updating;
    const QList<CConnectionSubWindow*> windows = connectionWindows();
    for (CConnectionSubWindow* window : windows) {
        CConfig* connection = window->connection();
        if (!connection || !connection->isUpdateInProgress())
            continue;
        const auto answer = CMessageBoxService::information(
            nullptr, QStringLiteral("Update in progress"),
            QStringLiteral("Update is in progress. Are you sure you want to cancel it?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        // Held as QPointer because the questions still to come run event loops in which a
        // connection can be deleted; the loop that aborts the updates skips those that are gone.
        updating << connection;
    }
    // True means the user refused. When it returns false, the recordings the user agreed to end
    // have already been told to stop.
    if (confirmStopRecording()) {
        event->ignore();
        return;
    }
    for (const QPointer<CConfig>& connection : updating) {
        if (connection)
            emit connection->abortSoftwareUpdate();
    }
    // The close is confirmed: only now are unfinished connections forgotten
    // and running console imports stopped.
    for (CConnectionSubWindow* window : connectionWindows()) {
        // The windows are listed anew for this loop, since some may have gone while the questions
        // were open.
        if (CConfig* connection = window->connection()) {
            connection->forgetIfStillConnecting();
            connection->stopConsoleImport();
        }
    }
    // Reached just on a confirmed close, so a refused one leaves the stored geometry untouched.
    saveWindowSettings();
    event->accept();
}
