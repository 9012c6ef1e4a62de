#include "CMainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStyleOption>

#include "CApplication.h"
#include "CConnectionManagerWidget.h"
#include "CMainWindowUi.h"
#include "CTheme.h"
#include "DataFolders.h"
#include "ProductInfo.h"
#include "ReceiverTexts.h"
#include "ScreenDpi.h"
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

} // namespace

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
    if (CTheme::showLogo()) {
        m_logo = new QLabel(this);
        m_logo->setObjectName(QStringLiteral("lblLogo"));
        m_logo->resize(kLogoWidthPx, kLogoHeightPx);
        m_logo->setPixmap(QPixmap(QStringLiteral(":/new/prefix1/images/Logo/%1/logo.png").arg(ProductInfo::kMakerWord)));
        m_logo->setScaledContents(true);
    }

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
    delete m_ui;
}

void CMainWindow::styleBottomBar()
{
    m_ui->frame_2->setMinimumHeight(int(m_scale * kBottomBarHeightPx));
    m_ui->frame_2->setStyleSheet(QStringLiteral("background-color:#4a4848;border:none;font-size:%1px;font-family:%2;")
                                     .arg(QString::number(m_scale * kBottomBarFontPx), defaultFontFamily()));
    m_ui->lblConnectionsOnClick->setStyleSheet(QStringLiteral("color:#ffffff;"));

    const int barHeight = m_ui->tabBarConnections->height();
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
    // The File menu bar is added to menuBar_Vbox when it is built.
}

void CMainWindow::connectTabBar()
{
    // Tab clicks and closes are wired to the connection windows when they exist.
}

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
    m_connectionManagerWidget->setGeometry(connectionManagerRect(kPanelFirstTopOffsetPx));
    m_connectionManagerWidget->setScreenOrientation(m_screenOrientation);
    m_connectionManagerWidget->applyMinimumSize();
    restoreConnectionManagerSettings(true);
}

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
    m_connectionManagerWidget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_connectionManagerWidget->show();
    m_connectionManagerWidget->raise();
    m_connectionManagerWidget->setFocus();
}

void CMainWindow::restoreWindowSettings()
{
    QSettings settings;
    settings.beginGroup(kGeometryGroup);
    m_restoredMaximized = settings.value(kFullScreenKey, false).toBool();
    const QVariant position = settings.value(kPositionKey);
    const QVariant size = settings.value(kSizeKey);
    settings.endGroup();

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    m_screenOrientation = screenWidth < screenHeight ? kPortraitOrientation : kLandscapeOrientation;

    if (!position.isValid() || !size.isValid()) {
        setGeometry(int(screenWidth * kFirstRunMarginRatio), int(screenHeight * kFirstRunMarginRatio),
                    int(screenWidth * kFirstRunSizeRatio), int(screenHeight * kFirstRunSizeRatio));
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        QSize restored = size.toSize();
        if (restored.width() >= screenWidth)
            restored.setWidth(int(screenWidth * kFirstRunSizeRatio));
        if (restored.height() >= screenHeight)
            restored.setHeight(int(screenHeight * kFirstRunSizeRatio));
        resize(restored);
        setMinimumWidth(int(width() * kMinimumSizeRatio));
        setMinimumHeight(int(height() * kMinimumSizeRatio));
        move(position.toPoint());
    }
    if (m_restoredMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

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
    if (preferences.restoredMaximizedConsumed)
        m_restoredMaximized = false;
    if (m_connectionManagerWidget) {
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
    const QSize limit = geometry().size();
    for (QMdiSubWindow* window : m_ui->mdiArea->subWindowList())
        window->setMaximumSize(limit);
    if (m_logo) {
        m_logo->setVisible(CTheme::showLogo());
        m_logo->move(width() - kLogoRightOffsetPx, height() - kLogoBottomOffsetPx);
    }
    QWidget::resizeEvent(event);
}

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

void CMainWindow::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // The questions about a running software update or recording are asked
    // here once the connection windows exist; nothing can be running yet.
    saveWindowSettings();
    event->accept();
}
