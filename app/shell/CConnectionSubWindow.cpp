/*
 * Runs the window of one connection: a title bar above a frame that shows a loader, an error page
 * or the content with the tiles. Status reports reach onConnectionStatusChanged, which picks the
 * page or starts the tile creation; after readyToCreateViews a timer places the tiles and brings
 * up the view buttons. While m_waitingForReset is set, a lost link or failed reconnect counts as
 * the receiver restarting, until it is back or the progress reaches its bound. Size, position and
 * view are read from an XML file at the first show and stored by the destructor.
 */
#include "CConnectionSubWindow.h"

#include <QFileInfo>

#include <algorithm>

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "AppLogCategory.h"
#include "CApplication.h"
#include "CConfig.h"
#include "CConnectionErrorWidget.h"
#include "CConnectionWindowContentWidget.h"
#include "CConnectionWindowErrorWidget.h"
#include "CConnectionWindowLoaderWidget.h"
#include "CConnectionWindowTitleBar.h"
#include "CLinkDevice.h"
#include "CCustomToolButton.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "CReceiverInfoWidget.h"
#include "CResetProgressDialog.h"
#include "CSoftwareUpdateWidget.h"
#include "CSerialDevice.h"
#include "CSerialDeviceSettings.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "ConnectionSettingsFile.h"
#include "ConnectionWindowFile.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include "ScreenDpi.h"
#include "TileLayoutFile.h"
#include "XmlSettings.h"
#include "ShellResources.h"

namespace {

// Connections of this kind get playback controls instead of the configuration button, and no
// loader over their tiles.
constexpr int kFileKind = 3;
constexpr double kResetDialogWidthRatio = 0.25;
constexpr double kResetDialogHeightRatio = 0.2;
// Between the reset progress and a kept load outcome beside it.
constexpr int kKeptOutcomeGap = 8;
constexpr double kReceiverInfoHeightRatio = 0.5;
constexpr int kReceiverInfoTopGapPx = 3;
const QString kReceiverInfoId = QStringLiteral("CReceiverInfoWidget");

const QString kWindowFileRoot = QStringLiteral("LoggingControlSlider");
const QString kConnectionTag = QStringLiteral("Connection");

QString sizeText(const QSize& size)
{
    // Width and height with one space between: 1200 by 800 becomes "1200 800". A default QSize,
    // which stands for no size, becomes "-1 -1".
    return QStringLiteral("%1 %2").arg(size.width()).arg(size.height());
}

QString pointText(const QPoint& point)
{
    return QStringLiteral("%1 %2").arg(point.x()).arg(point.y());
}

// Keeps a box centred on a window as it opens. A box sizes itself to its
// text while it is being shown; placing it afterwards would let the window
// system show it first elsewhere, which reads as a second, empty window for
// a moment. Its show and its resizes come before the window system maps it.
class CentreOnOpen : public QObject
{
public:
    // The box is the filter's parent, so the filter goes with it and needs no other owner. The
    // window is held by a QPointer because the box can outlive it.
    CentreOnOpen(QWidget* box, QWidget* over) : QObject(box), m_box(box), m_over(over)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Resizes count only while the box is visible; a hidden one is centred by its next show.
        const bool placing = event->type() == QEvent::Show
                             || (event->type() == QEvent::Resize && m_box->isVisible());
        if (watched == m_box && placing && m_over) {
            // A window of its own: screen coordinates.
            m_box->move(m_over->mapToGlobal(m_over->rect().center())
                        - QPoint(m_box->width() / 2, m_box->height() / 2));
        }
        // The event is only watched: false lets the box handle it as usual.
        return false;
    }

private:
    QWidget* m_box;
    QPointer<QWidget> m_over;
};

} // namespace

// An object that is not a CConfig leaves m_connection null. The window then stays on its loader
// page, closes without questions and stores nothing.
CConnectionSubWindow::CConnectionSubWindow(const QString& title, QObject* connection, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_connection(qobject_cast<CConfig*>(connection))
{
    initShellResources();
    // Without a system frame the window has no title bar or buttons but its own, so moving,
    // maximizing and closing are handled in this class.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    m_scale = screenScale();
    m_minimumWidth = int((kMinimumWidthPx + CTheme::logoOffset()) * m_scale);
    m_minimumHeight = int(kMinimumHeightPx * m_scale);
    setMinimumSize(m_minimumWidth, m_minimumHeight);

    m_progressTimer = new QTimer(this);
    connect(m_progressTimer, &QTimer::timeout, this, &CConnectionSubWindow::onProgressbarTimerTimeout);
    m_resetDialog = new CResetProgressDialog(this);
    m_resetDialog->hide();
    connect(m_resetDialog, &CResetProgressDialog::closeResetProgress, this, &CConnectionSubWindow::closeResetProgressDialog);

    m_mainFrame = new QFrame(this);
    m_mainFrame->setObjectName(QStringLiteral("mainFrame"));
    // QMdiSubWindow normally brings a layout of its own, and Qt refuses a second one on the same
    // widget, so the existing one is used where it fits.
    m_windowLayout = qobject_cast<QVBoxLayout*>(layout());
    if (!m_windowLayout) {
        m_windowLayout = new QVBoxLayout;
        setLayout(m_windowLayout);
    }
    m_windowLayout->addWidget(m_mainFrame);
    m_windowLayout->setContentsMargins(1, 1, 1, 1);
    m_mainFrame->setFrameShape(QFrame::StyledPanel);
    m_mainFrame->setFrameShadow(QFrame::Raised);
    m_mainFrame->setGeometry(x() + 1, y() + 1, width() - 2, height() - 2);
    m_frameLayout = new QVBoxLayout(m_mainFrame);
    m_frameLayout->setObjectName(QStringLiteral("m_pFrameLayout"));
    m_frameLayout->setSpacing(0);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);

    m_titleBar = new CConnectionWindowTitleBar(title, m_mainFrame);
    m_frameLayout->addWidget(m_titleBar);
    // Made without a parent and kept out of the frame until setDisplayPage first shows it. Until
    // then m_contentAdded is false and the destructor has to delete it.
    m_content = new CConnectionWindowContentWidget(nullptr);
    connect(m_content, &CConnectionWindowContentWidget::receiverResetStarted, this,
            &CConnectionSubWindow::showResetProgressDialog);
    m_loader = new CConnectionWindowLoaderWidget(m_mainFrame);
    m_frameLayout->addWidget(m_loader);
    // Index 0 is the title bar and index 1 the page below it; the stretch gives the page the spare
    // height. showInFrame keeps this arrangement.
    m_frameLayout->setStretch(1, 1);
    connect(m_titleBar, &CConnectionWindowTitleBar::buttonClicked, this, &CConnectionSubWindow::onTitleBarButtonClicked);

    if (m_connection) {
        CConfig* config = m_connection;
        connect(config, &CConfig::emitConnectionStatus, this, &CConnectionSubWindow::onConnectionStatusChanged);
        connect(config, &CConfig::portNameChanged, this, &CConnectionSubWindow::onPortNameChanged);
        connect(config, &CConfig::readyToCreateViews, this, &CConnectionSubWindow::onReadyToCreateViews);
        // A reconnect refused for a taken name leaves the connection as it
        // was; the user learns why nothing happened. Queued: the refusal comes
        // from inside the tile that asked for the reconnect.
        connect(
            config, &CConfig::reconnectRefused, this,
            [this](const QString& reason) {
                CMessageBoxService::warning(this, QStringLiteral("Reconnect"),
                                            reason + QStringLiteral(". The connection was not changed."));
            },
            Qt::QueuedConnection);
        // Batch-file lines the lost link kept from the receiver are named, so
        // the user can send them again. Queued: it comes from a link's status.
        connect(config, &CConfig::batchFileLinesNotSent, this, &CConnectionSubWindow::showBatchLinesNotSent,
                Qt::QueuedConnection);
        connect(
            config, &CConfig::batchFileNotOpened, this,
            [this](const QString& path, const QString& reason) {
                CMessageBoxService::warning(this, QStringLiteral("Warning"),
                                            QStringLiteral("The batch file \"%1\" could not be opened (%2), so none "
                                                           "of its commands were sent.")
                                                .arg(QDir::toNativeSeparators(path), reason));
            },
            Qt::QueuedConnection);
        connectLogLimit();
        if (auto* device = qobject_cast<IAbstractDevice*>(config->device()))
            connect(device, &IAbstractDevice::esConnectionStatusString, m_loader,
                    &CConnectionWindowLoaderWidget::updateConnectionStatus, Qt::UniqueConnection);
        connect(config, &CConfig::esConnectionStatusString, m_loader,
                &CConnectionWindowLoaderWidget::updateConnectionStatus, Qt::UniqueConnection);
        // Goes through closeEvent like a click on the close button, so a running update or
        // recording is still asked about.
        connect(config, &CConfig::closeConnectionWindow, this, &QWidget::close);
        connect(config, &CConfig::removeTiles, this, &CConnectionSubWindow::removeAllTiles);
        m_content->attachConnection(config);
        if (config->connectionType() == kFileKind) {
            m_titleBar->removeViewButton(CCustomTitleBarMain::eConfigurationButton);
            m_content->showPlaybackControls();
        }
    }

    // Must be set before any status arrives: setDisplayPage ignores requests for the loader or the
    // content while there is no current page.
    m_currentPage = m_loader;
    setFocusPolicy(Qt::StrongFocus);
    connect(m_titleBar, &CCustomTitleBarMain::showDropDown, this, &CConnectionSubWindow::showDropDownWidget);

    // One box serves every loss of the link. showConnectionLostBox renews its text and size, and
    // each new status withdraws it.
    m_lostBox = new QMessageBox(this);
    m_lostBox->setText(QStringLiteral("Connection Lost with Receiver ") + (m_connection ? m_connection->name() : QString()));
    m_lostBox->setIcon(QMessageBox::Critical);
    m_lostBox->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    m_lostBox->setStandardButtons(QMessageBox::Retry | QMessageBox::Close);
    m_lostBox->setDefaultButton(QMessageBox::Close);
    m_lostBox->setWindowModality(Qt::ApplicationModal);
    scaleFormFonts(m_lostBox, m_scale);
    new CentreOnOpen(m_lostBox, this);

    m_restoreWidth = width();
    m_restoreHeight = height();
    m_dataReadyTimer = new QTimer(this);
    // Only the interval is set here; onReadyToCreateViews starts the timer.
    m_dataReadyTimer->setInterval(CTimeScale::scaled(m_dataReadyIntervalMs));
    connect(m_dataReadyTimer, &QTimer::timeout, this, &CConnectionSubWindow::dataReadyTimerTimedOut, Qt::UniqueConnection);
    // Queued, so the loader changes once control is back in the event loop and not in the middle
    // of the method that emits the signal.
    connect(this, &CConnectionSubWindow::emitSignalToShowLoader, m_content, &CConnectionWindowContentWidget::showLoader,
            Qt::QueuedConnection);
    connect(this, &CConnectionSubWindow::emitSignalToHideLoader, m_content, &CConnectionWindowContentWidget::hideLoader,
            Qt::QueuedConnection);
}

CConnectionSubWindow::~CConnectionSubWindow()
{
    // deleteWidgets or the end of the base class can delete the drop-down. Its destroyed signal
    // would then call a slot that uses the title bar of a window already coming apart.
    if (m_receiverInfo)
        disconnect(m_receiverInfo.data(), &QObject::destroyed, this, nullptr);
    if (m_connection) {
        m_dataReadyTimer->stop();
        // Comes before teardownViews, because the grid sizes and the current view are read from
        // the content.
        savePersistenceSettings();
        // The connection's close writes out what is queued for the receiver,
        // the unlogall included, before the link goes: nothing waits here.
        m_connection->unlogAllOwnLogs();
        // The views are taken down before the connection deletes the tiles shown in them, and the
        // link is closed last.
        m_content->teardownViews();
        m_connection->deleteWidgets();
        m_connection->close();
    }
    // Has to happen in this body: the box is a child of the window and would be deleted with it by
    // the base class.
    handOverKeptOutcome();
    // Content that was shown belongs to the frame and is deleted with it; content never shown has
    // no parent.
    if (!m_contentAdded)
        delete m_content;
}

void CConnectionSubWindow::handOverKeptOutcome()
{
    // A load's outcome on show outlives the window: the receiver may still
    // be writing its flash, and the user is told so until the box is dismissed.
    if (!m_outcomeBox || !m_outcomeBox->isVisible())
        return;
    QMessageBox* box = m_outcomeBox;
    m_outcomeBox = nullptr;
    // Changing the parent hides the box and can lose its place, so the position is noted first,
    // given back afterwards, and the box opened again.
    const QPoint position = box->pos();
    box->setParent(owningMainWindow(), box->windowFlags());
    // The box no longer has this window to delete it, so closing it or answering it does. With no
    // main window it has no parent at all.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->move(position);
    CMessageBoxService::open(box, {});
    box->raise();
}

CMainWindow* CConnectionSubWindow::owningMainWindow() const
{
    // Looks up the chain of parents first. The application's main window is the fallback for a
    // window that stands outside one; the result can be null.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<CMainWindow*>(widget))
            return window;
    }
    CApplication* app = tarvikApp();
    return app ? app->mainWindow() : nullptr;
}

void CConnectionSubWindow::connectLogLimit()
{
    // Queued, so the message or error page is not brought up from inside the connection's own
    // code. Unique, so that calling this again does not make one report arrive twice.
    connect(m_connection.data(), &CConfig::maxLogCountReached, this, &CConnectionSubWindow::onMaxLogCountReached,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

// Adds the new page behind the old one, then takes the old one out, so the new page moves up under
// the title bar: title, loader becomes title, loader, content and then title, content. The old
// page is hidden, not deleted, so the loader and the content can come back.
void CConnectionSubWindow::showInFrame(QWidget* page)
{
    m_frameLayout->addWidget(page);
    if (m_currentPage && m_currentPage != page && m_frameLayout->indexOf(m_currentPage) >= 0) {
        m_frameLayout->removeWidget(m_currentPage);
        m_currentPage->hide();
    }
    m_frameLayout->setStretch(0, 0);
    m_frameLayout->setStretch(1, 1);
    m_currentPage = page;
    page->show();
    page->raise();
    setFocus();
}

void CConnectionSubWindow::setDisplayPage(int page)
{
    if (page == eContentPage || page == eLoaderPage) {
        QWidget* target = page == eContentPage ? static_cast<QWidget*>(m_content) : m_loader;
        // Asking for the page already shown changes nothing, so repeated statuses do not rebuild
        // the layout.
        if (!target || !m_currentPage || m_currentPage == target)
            return;
        if (target == m_content) {
            // From here the frame owns the content; the flag tells the destructor not to delete it
            // as well.
            m_content->setParent(m_mainFrame);
            m_contentAdded = true;
        }
        showInFrame(target);
        return;
    }
    if (page != eErrorPage)
        return;

    if (m_errorHolder && m_currentPage == m_errorHolder)
        m_errorHolder->setErrorPage(-1);
    // The holder is deleted next. Were it still the current page, showInFrame would search for and
    // hide a deleted widget.
    if (m_currentPage == m_errorHolder)
        m_currentPage = nullptr;
    delete m_errorHolder;
    // Made anew for each error, so no details of an earlier failure remain and the retry and close
    // signals are connected once per page.
    m_errorHolder = new CConnectionWindowErrorWidget(m_mainFrame);
    m_titleBar->hideViewButtons();
    // Without a connection the kind is -1, and the details below are left out.
    const int kind = m_connection ? m_connection->errorPageKind() : -1;
    if (kind == CConnectionWindowErrorWidget::kLogLimitPage && m_connection)
        m_errorHolder->setLogList(m_connection->activeLogList());
    m_errorHolder->setPassiveBaudRate(passiveBaudRate());
    // The casts give null for any other device, so the open error comes only from a serial device
    // and the refused command only from a link device.
    if (auto* serial = m_connection ? qobject_cast<CSerialDevice*>(m_connection->device()) : nullptr)
        m_errorHolder->setOpenError(serial->openError());
    if (auto* link = m_connection ? qobject_cast<CLinkDevice*>(m_connection->device()) : nullptr) {
        const CLinkDevice::Refusal refusal = link->handshakeRefusal();
        m_errorHolder->setRefusal(refusal.command, refusal.answer);
    }
    // The kind is set after the details, so they are already in the holder when it chooses its
    // page.
    m_errorHolder->setErrorPage(kind);
    if (CConnectionErrorWidget* errorPage = m_errorHolder->currentErrorPage()) {
        connect(errorPage, &CConnectionErrorWidget::esRetry, this, &CConnectionSubWindow::onRetryConnection);
        connect(errorPage, &CConnectionErrorWidget::esClose, this, &QWidget::close);
    }
    showInFrame(m_errorHolder);
}

// Gives 0 when the connection has no serial device or that device has no serial settings.
int CConnectionSubWindow::passiveBaudRate() const
{
    auto* serial = m_connection ? qobject_cast<CSerialDevice*>(m_connection->device()) : nullptr;
    auto* settings = serial ? qobject_cast<CSerialDeviceSettings*>(serial->deviceSettings()) : nullptr;
    return settings ? settings->baudRate() : 0;
}

void CConnectionSubWindow::onConnectionStatusChanged(PortConnectionStatus status)
{
    // Stored before anything else: withdrawing the box must not count as an answer, and
    // onConnectionLostAnswer tells the two apart by this value.
    m_lastStatus = status;
    CMessageBoxService::withdraw(m_lostBox);
    // During a reset most failures end here, so neither the error page nor the lost-connection
    // question appears.
    if (m_waitingForReset && takeStatusDuringReset(status))
        return;
    switch (status) {
    case eNotConnected:
    case eConnectionFailed:
    // onMaxLogCountReached puts this same value in m_lastStatus when it brings up the error page
    // itself.
    case 5:
        setDisplayPage(eErrorPage);
        break;
    case eConnecting:
        setDisplayPage(eLoaderPage);
        break;
    case eConnectionLost:
        // A receiver that drops the link at once for a reset the user just
        // asked for: the loss is that reset, shown as such, never a question.
        if (m_connection && m_connection->isConsoleAwaitingReset())
            showResetProgressDialog();
        else
            showConnectionLostBox();
        break;
    case eConnected:
        showKeptOutcomeOnceBack();
        // The two views are made here, still without tiles. loadViews fills them later, at once
        // for a read-only connection and otherwise after the timer.
        m_content->createStatusTileView();
        m_content->createConfigTileView();
        // A read-only connection is not asked for receiver information, so its tiles are made now.
        // For the others the information is requested, and the tiles wait for readyToCreateViews.
        if (m_connection && m_connection->isReadOnly())
            createViewsWithoutReceiverInfo();
        else if (m_connection)
            m_connection->requestReceiverInfo();
        break;
    default:
        break;
    }
}

// Does in one pass what other connections spread over onReadyToCreateViews and the data timer:
// make the tiles, place them, show the content. keepLoadOutcomes follows createWidgets because it
// looks for one of the new widgets.
void CConnectionSubWindow::createViewsWithoutReceiverInfo()
{
    m_connection->createWidgets();
    keepLoadOutcomes();
    m_content->loadViews();
    // When the played file holds no message with this id, the title bar's showDropDown signal no
    // longer reaches this window.
    if (m_connection->connectionType() == kFileKind && !m_connection->availableBinaryLogs().contains(kVersionMessageId))
        disconnect(m_titleBar, &CCustomTitleBarMain::showDropDown, this, &CConnectionSubWindow::showDropDownWidget);
    setDisplayPage(eContentPage);
}

void CConnectionSubWindow::showConnectionLostBox()
{
    // Named as the connection is now: a reconnect to another port renames it.
    if (m_connection)
        m_lostBox->setText(QStringLiteral("Connection Lost with Receiver ") + m_connection->name());
    // A third of the window each way, so 1200 by 900 gives 400 by 300. The size is fixed before
    // the box opens, and CentreOnOpen then centres it.
    m_lostBox->setFixedSize(width() / 3, height() / 3);
    // Answered without a nested event loop, so the window can go on reacting
    // (and be closed) while the question is up.
    CMessageBoxService::open(m_lostBox, [this](QMessageBox::StandardButton answer) { onConnectionLostAnswer(answer); });
}

void CConnectionSubWindow::onConnectionLostAnswer(int button)
{
    // A status change hides the box without an answer; only a real answer counts.
    if (m_lastStatus != eConnectionLost)
        return;
    if (button == QMessageBox::Retry) {
        if (m_connection)
            m_connection->doReconnect({});
        return;
    }
    // closeEvent sees the lost status and asks nothing more.
    close();
}

void CConnectionSubWindow::onReadyToCreateViews()
{
    if (!m_connection)
        return;
    // A repeated announcement before the tiles were placed only restarts the
    // placement: the tiles made by the first one are not made twice.
    if (m_connection->widgets().isEmpty())
        m_connection->createWidgets();
    // Needs the widgets to exist, and runs again after each announcement because the update widget
    // may be a new object.
    keepLoadOutcomes();
    setDisplayPage(eContentPage);
    if (!m_dataReadyTimer) {
        qCDebug(lcApp) << "Invalid Object";
        return;
    }
    // Starting a running timer begins its interval again, so quick repeats end in a single
    // placement after the last of them.
    m_dataReadyTimer->start();
    if (m_connection->connectionType() != kFileKind)
        emit emitSignalToShowLoader();
}

void CConnectionSubWindow::dataReadyTimerTimedOut()
{
    m_content->loadViews();
    m_content->redockPanelDock();
    // From now on a reached log limit is told in a message box over the tiles instead of replacing
    // them with the error page.
    m_viewsReady = true;
    if (m_dataReadyTimer->isActive()) {
        // The timer would otherwise fire again and again. Stopping it here gives one placement for
        // each start, after which the view buttons appear and the loader goes.
        m_dataReadyTimer->stop();
        m_content->setViewsLoaded(true);
        m_titleBar->showViewButtons();
        emit emitSignalToHideLoader();
    }
}

void CConnectionSubWindow::onMaxLogCountReached()
{
    if (!m_connection)
        return;
    // Disconnected while the limit is being reported, so that further reports do not pile up
    // messages; connectLogLimit listens again afterwards.
    disconnect(m_connection.data(), &CConfig::maxLogCountReached, nullptr, nullptr);
    if (m_viewsReady) {
        // The window can be deleted while the message waits for its answer. The guard is then null
        // and no member may be used.
        QPointer<CConnectionSubWindow> self(this);
        CMessageBoxService::information(
            this, QStringLiteral("Log Count"),
            QStringLiteral("All tiles may not have data as maximum log count for the receiver has been reached. Use "
                           "console to send commands to unlog the unwanted logs on the ports.After unlog close the "
                           "connection and re-open to view status in all tiles."),
            QMessageBox::Ok);
        if (self && m_connection)
            connectLogLimit();
        return;
    }
    // The status is set by hand because the limit arrives by its own signal and not as a status. A
    // lost-connection question still open is withdrawn, and its answer would no longer count.
    m_lastStatus = 5;
    CMessageBoxService::withdraw(m_lostBox);
    setDisplayPage(eErrorPage);
    connectLogLimit();
}

QString CConnectionSubWindow::batchLinesNotSentText(const QString& path, const QStringList& notSent,
                                                    const QString& lastSent)
{
    QString text = QStringLiteral("The connection to the receiver was lost while the batch file \"%1\" was being "
                                  "sent. %2 of its commands were not sent:")
                       .arg(QFileInfo(path).fileName())
                       .arg(notSent.size());
    // Lists the lines up to kBatchLinesShown and only counts the rest: with three more than that,
    // the text ends its list with "... and 3 more."
    for (int i = 0; i < qMin(notSent.size(), kBatchLinesShown); ++i)
        text += QLatin1Char('\n') + notSent.at(i);
    if (notSent.size() > kBatchLinesShown)
        text += QStringLiteral("\n... and %1 more.").arg(notSent.size() - kBatchLinesShown);
    if (!lastSent.isEmpty())
        text += QStringLiteral("\nThe command sent just before, \"%1\", may not have reached the receiver either.")
                    .arg(lastSent);
    return text;
}

void CConnectionSubWindow::showBatchLinesNotSent(const QString& path, const QStringList& notSent,
                                                 const QString& lastSent)
{
    CMessageBoxService::warning(this, QStringLiteral("Warning"), batchLinesNotSentText(path, notSent, lastSent));
}

void CConnectionSubWindow::keepLoadOutcomes()
{
    QObject* update = m_connection ? m_connection->findWidget(QStringLiteral("CSoftwareUpdateWidget")) : nullptr;
    // The cast gives null when the connection has no update widget, and nothing is connected.
    // Unique, because a repeated call can meet the same widget again.
    if (auto* updateWidget = qobject_cast<CSoftwareUpdateWidget*>(update))
        connect(updateWidget, &CSoftwareUpdateWidget::outcomeToKeep, this, &CConnectionSubWindow::showKeptOutcome,
                Qt::UniqueConnection);
}

void CConnectionSubWindow::showKeptOutcome(const QString& heading, const QString& text, const QString& textOnceBack)
{
    // Made at the first outcome and reused: a later one replaces the texts in the same box, even
    // while it is on show.
    if (!m_outcomeBox) {
        m_outcomeBox = new QMessageBox(this);
        m_outcomeBox->setObjectName(QStringLiteral("keptOutcomeBox"));
        m_outcomeBox->setIcon(QMessageBox::Information);
        m_outcomeBox->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        m_outcomeBox->setStandardButtons(QMessageBox::Ok);
        // Not modal: the window goes on with the reset and the reconnect beneath it.
        m_outcomeBox->setWindowModality(Qt::NonModal);
    }
    m_outcomeBox->setWindowTitle(heading);
    m_outcomeBox->setText(heading);
    m_outcomeBox->setInformativeText(text);
    // Shown by showKeptOutcomeOnceBack when the receiver is connected again. An empty text leaves
    // the box as it is.
    m_keptTextOnceBack = textOnceBack;
    if (!m_outcomeBox->isVisible()) {
        // Placed before it is shown: a window manager then keeps the place
        // given instead of choosing one, perhaps under the reset progress.
        m_outcomeBox->adjustSize();
        m_outcomeBox->move(mapToGlobal(rect().center())
                           - QPoint(m_outcomeBox->width() / 2, m_outcomeBox->height() / 2));
    }
    // Moves the box clear of the reset progress if that is already up; otherwise the centred place
    // stays.
    placeKeptOutcome();
    CMessageBoxService::open(m_outcomeBox, {});
    m_outcomeBox->raise();
}

void CConnectionSubWindow::placeKeptOutcome()
{
    if (!m_outcomeBox)
        return;
    // Beside the reset progress, never under it: below it where the screen
    // has room, else above it.
    if (m_resetDialog->isVisible()) {
        // The text may have changed since the box was last laid out, and the place below depends
        // on its size.
        m_outcomeBox->adjustSize();
        const QRect progress = m_resetDialog->frameGeometry();
        const QSize size = m_outcomeBox->frameGeometry().size();
        const QScreen* screen = m_resetDialog->screen();
        // Without a screen the rectangle is invalid, and the box simply goes below the progress.
        const QRect available = screen ? screen->availableGeometry() : QRect();
        // A box just shown has no window frame yet: the position given is
        // its contents', and the title bar the window manager adds above
        // them must not reach over the progress.
        const int titleBar = m_outcomeBox->frameGeometry() == m_outcomeBox->geometry()
                                 ? m_outcomeBox->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_outcomeBox)
                                 : 0;
        const int x = progress.center().x() - size.width() / 2;
        // QRect::bottom() is the last row inside, hence the added 1. With the progress ending at
        // row 400 and a title bar of 24, y is 400 + 1 + 8 + 24 = 433. A box 200 high would end at
        // 633; if the screen's last row is 600 it goes above instead, and with the progress
        // starting at 300 it lands at 300 - 8 - 200 = 92.
        int y = progress.bottom() + 1 + kKeptOutcomeGap + titleBar;
        if (available.isValid() && y + size.height() > available.bottom() + 1)
            y = progress.top() - kKeptOutcomeGap - size.height();
        m_outcomeBox->move(x, y);
    }
    m_outcomeBox->raise();
}

void CConnectionSubWindow::showKeptOutcomeOnceBack()
{
    // The receiver answers again: what the kept outcome said of the restart
    // to come is past.
    if (m_outcomeBox && m_outcomeBox->isVisible() && !m_keptTextOnceBack.isEmpty())
        m_outcomeBox->setInformativeText(m_keptTextOnceBack);
    // Cleared even when the box was already dismissed, so a later connect does not put an old text
    // into a newer outcome.
    m_keptTextOnceBack.clear();
}

void CConnectionSubWindow::onRetryConnection(QMap<eConnectionConfigurationType, QVariant> settings)
{
    // The loader comes first, so that a failure reported from within retryConnection can replace
    // it with the error page and not the other way round.
    setDisplayPage(eLoaderPage);
    if (m_connection)
        m_connection->retryConnection(settings);
}

// Starts the wait for a resetting receiver. It is reached from the content's receiverResetStarted
// signal, or from a lost link while the console awaits a reset. The wait ends in endResetProgress,
// or when the user closes the window.
void CConnectionSubWindow::showResetProgressDialog()
{
    m_content->setReopenFullViewAfterReset(true);
    const QRect g = geometry();
    // A quarter of the window's width and a fifth of its height: 1200 by 800 gives 300 by 160.
    const int w = int(g.width() * kResetDialogWidthRatio);
    const int h = int(g.height() * kResetDialogHeightRatio);
    m_resetDialog->setGeometry((g.width() + g.x() - w) / 2, (g.height() + g.y() - h) / 2, w, h);
    m_resetDialog->show();
    // Comes after show(), since placeKeptOutcome moves the box only when the progress is visible.
    if (m_outcomeBox && m_outcomeBox->isVisible())
        placeKeptOutcome();
    m_progressTimer->start(CTimeScale::scaled(kResetProgressIntervalMs));
    // From here takeStatusDuringReset sees each status first.
    m_waitingForReset = true;
    // A receiver that dropped the link before its reset was reported is
    // already away: the reconnect is tried now, not at the first tick. Queued:
    // the reconnect deletes the tile or panel that reported the reset.
    if (m_lastStatus == eConnectionLost) {
        CMessageBoxService::withdraw(m_lostBox);
        QTimer::singleShot(0, this, &CConnectionSubWindow::reconnectDuringReset);
    }
}

// What the connection reports while the receiver resets. True when the
// status is taken here: the link's loss is the reset itself, and a failed
// reconnect is the receiver still starting. Connected again ends the wait and
// goes on as any connect does.
bool CConnectionSubWindow::takeStatusDuringReset(PortConnectionStatus status)
{
    switch (status) {
    case eConnected:
        // Ends the wait before false sends the status on, so the connect is handled with the
        // progress already gone.
        endResetProgress();
        return false;
    case eConnectionLost:
        // Queued, because the loss is reported from within the connection that the reconnect acts
        // on. While a try is running, its own loss of the old link starts no second one.
        if (!m_resetReconnectRunning)
            QTimer::singleShot(0, this, &CConnectionSubWindow::reconnectDuringReset);
        return true;
    case eNotConnected:
    case eConnectionFailed:
        // The try is over; clearing the flag lets the next timer tick start another.
        m_resetReconnectRunning = false;
        return true;
    default:
        // A connecting status, for one, is handled as usual, so the loader page appears during a
        // try.
        return false;
    }
}

void CConnectionSubWindow::reconnectDuringReset()
{
    // Checked here and not only by the callers, because a queued call can arrive after the wait
    // has ended or once another try has begun.
    if (!m_waitingForReset || m_resetReconnectRunning || !m_connection)
        return;
    // Set before the call: doReconnect may report a failure before it returns, and that report has
    // to find the flag set in order to clear it.
    m_resetReconnectRunning = true;
    m_connection->doReconnect({});
}

void CConnectionSubWindow::endResetProgress()
{
    // Cleared first, so a reconnect still in the queue does nothing when its turn comes.
    m_waitingForReset = false;
    m_resetReconnectRunning = false;
    m_resetDialog->close();
    m_progressTimer->stop();
    m_resetDialog->setProgress(0);
    // Put back to 0 so that the next reset starts from an empty bar.
    m_resetProgress = 0;
}

void CConnectionSubWindow::onProgressbarTimerTimeout()
{
    // The value is tested before it is raised, so the last step may pass the limit. With a limit
    // of 100 and a step of 5, ticks 1 to 21 would raise it to 105 and tick 22 would end the wait.
    if (m_resetProgress <= kResetProgressLimit) {
        m_resetProgress += kResetProgressStep;
        m_resetDialog->setProgress(m_resetProgress);
        // From the first tick on, whether or not the link was seen to go (a
        // serial link stays open through a reset), the receiver is asked for
        // again whenever no reconnect is under way.
        reconnectDuringReset();
        return;
    }
    // At the bound the wait ends as it always did: one last reconnect, whose
    // outcome the window shows, replacing a try still under way.
    endResetProgress();
    if (m_connection)
        m_connection->doReconnect({});
}

void CConnectionSubWindow::closeResetProgressDialog()
{
    // Closing the window while the receiver resets leaves nothing to show
    // what the receiver does next: it is asked first.
    QPointer<CConnectionSubWindow> self(this);
    const QMessageBox::StandardButton answer = CMessageBoxService::question(
        this, QStringLiteral("Receiver is Resetting"),
        QStringLiteral("The receiver is resetting and the connection waits for it to come back. Are you sure you "
                       "want to close the connection window?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The receiver may have come back while the question was open. A Yes then no longer applies,
    // and the window stays.
    if (!self || answer != QMessageBox::Yes || !m_waitingForReset)
        return;
    // Ends the wait before the window closes, so neither a tick nor a queued call starts another
    // reconnect.
    m_waitingForReset = false;
    m_resetReconnectRunning = false;
    m_progressTimer->stop();
    m_resetDialog->close();
    close();
}

void CConnectionSubWindow::onTitleBarButtonClicked(int id)
{
    switch (id) {
    case CCustomTitleBarMain::eStatusButton:
    case CCustomTitleBarMain::eConfigurationButton: {
        const bool status = id == CCustomTitleBarMain::eStatusButton;
        m_titleBar->selectViewButton(id);
        // Remembered as the button to select again once the receiver information is put away.
        m_titleBar->setRecordedButton(id);
        // The other view is switched off first, then the chosen one on, so the two are not on
        // together.
        m_content->showView(status ? CConnectionWindowContentWidget::eConfigView
                                   : CConnectionWindowContentWidget::eStatusView,
                            false);
        m_content->showView(status ? CConnectionWindowContentWidget::eStatusView
                                   : CConnectionWindowContentWidget::eConfigView,
                            true);
        break;
    }
    case CCustomTitleBarMain::eMinimizeButton:
        if (m_connection)
            emit m_connection->subWindowStateChanged(Qt::WindowMinimized);
        // The window is hidden, not minimized by Qt. When it is shown again, showEvent reports the
        // opposite state.
        hide();
        break;
    case CCustomTitleBarMain::eMaximizeButton: {
        CCustomToolButton* button = m_titleBar->button(CCustomTitleBarMain::eMaximizeButton);
        if (m_maximized) {
            // Goes back to the place and size noted when the window was maximized. After a stored
            // maximized state these are the first size and whatever position the members began
            // with.
            setGeometry(m_restoreX, m_restoreY, m_restoreWidth, m_restoreHeight);
            m_maximized = false;
            button->setToolTip(QStringLiteral("Maximize"));
        } else {
            m_restoreX = x();
            m_restoreY = y();
            m_restoreWidth = width();
            m_restoreHeight = height();
            // Maximizing means filling the parent from its top left corner; a window without a
            // parent keeps its size.
            const QSize parentSize = parentWidget() ? parentWidget()->size() : size();
            setGeometry(0, 0, parentSize.width(), parentSize.height());
            m_maximized = true;
            button->setToolTip(QStringLiteral("Restore Down"));
        }
        m_titleBar->updateMaximizeIcon(CCustomTitleBarMain::eMaximizeButton);
        break;
    }
    case CCustomTitleBarMain::eCloseButton:
        close();
        break;
    case CCustomTitleBarMain::eReceiverInfoButton:
        m_titleBar->selectViewButton(id);
        // Disabled while the drop-down is open, so the button cannot open it twice.
        // onReceiverInfoButtonOutSideClicked enables it again.
        m_titleBar->setViewButtonEnabled(id, false);
        showDropDownWidget(true);
        break;
    default:
        break;
    }
}

void CConnectionSubWindow::showDropDownWidget(bool show)
{
    // The drop-down is one of the connection's widgets and is looked up on each call, because a
    // reconnect may have replaced it.
    auto* info = m_connection ? qobject_cast<QWidget*>(m_connection->findWidget(kReceiverInfoId)) : nullptr;
    if (!info)
        return;
    m_receiverInfo = info;
    if (show) {
        // Made a child of the window so that it lies over the page, just below the title bar. With
        // a bar of 40 and a window 600 high it starts at 43 and is 300 high.
        info->setParent(this);
        info->setGeometry(0, m_titleBar->height() + kReceiverInfoTopGapPx, width(), int(height() * kReceiverInfoHeightRatio));
        info->show();
        info->raise();
        info->setMinimumWidth(width());
        // Connected each time it opens; the unique connection keeps one click outside from being
        // handled several times.
        if (auto* receiverInfo = qobject_cast<CReceiverInfoWidget*>(info))
            connect(receiverInfo, &CReceiverInfoWidget::clickedOutSide, this,
                    &CConnectionSubWindow::onReceiverInfoButtonOutSideClicked, Qt::UniqueConnection);
        // A reconnect deletes the drop-down with the other tiles while it is
        // down: the title bar gets its button back, as after a click outside.
        connect(info, &QObject::destroyed, this, &CConnectionSubWindow::onReceiverInfoButtonOutSideClicked,
                Qt::UniqueConnection);
    } else {
        info->hide();
    }
}

void CConnectionSubWindow::onReceiverInfoButtonOutSideClicked()
{
    // This also runs on the widget's destroyed signal. The QPointer is already null by then, so
    // only the title bar is put back.
    if (m_receiverInfo)
        m_receiverInfo->hide();
    m_titleBar->selectViewButton(m_titleBar->recordedButton());
    m_titleBar->setViewButtonEnabled(CCustomTitleBarMain::eReceiverInfoButton, true);
}

void CConnectionSubWindow::onPortNameChanged(QString port)
{
    QString title = m_titleBar->titleText();
    const QStringList parts = title.split(QLatin1Char(':'));
    // All after the first colon is replaced: "Receiver:COM3" with port COM7 becomes
    // "Receiver:COM7". A title without a colon stays as it is but is still announced to the tab
    // bar.
    if (parts.size() >= 2)
        title = parts.first() + QLatin1Char(':') + port;
    m_titleBar->setTitleText(title);
    m_content->setStyleSheet(QStringLiteral("border:0px;background-color:") + QStringLiteral("#6d6969")
                             + QStringLiteral(";"));
    emit updatePortNameInConnectionTabBar(title);
}

void CConnectionSubWindow::mousePressEvent(QMouseEvent* event)
{
    emit hideConnectionMangerFromSubWindow();
    // resizeEvent sets this flag. The first press after a resize begins with a made-up release, so
    // no earlier drag runs on into it.
    if (m_syntheticRelease) {
        QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
        m_syntheticRelease = false;
    }
    const QPoint pos = event->pos();
    // Only a press over the title bar's area starts a drag.
    if (pos.x() <= m_titleBar->width() && pos.y() <= m_titleBar->height()) {
        m_dragging = true;
        // The offset is the global pointer position less the window's position in its parent. For
        // a window at (20, 30) pressed at (500, 300) it is (480, 270); a move to (510, 305) then
        // puts the window at (30, 35).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        event->accept();
    } else {
        m_dragOffset = QPoint(0, 0);
        event->ignore();
    }
    QMdiSubWindow::mousePressEvent(event);
}

void CConnectionSubWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A null offset is what a press outside the title bar leaves behind, so it does not move the
    // window.
    if (m_dragging && !m_dragOffset.isNull()) {
        move(event->globalPos() - m_dragOffset);
        event->accept();
    }
}

void CConnectionSubWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

void CConnectionSubWindow::resizeEvent(QResizeEvent* event)
{
    // A resize ends any drag, since the offset was taken for the old geometry.
    m_syntheticRelease = true;
    m_dragging = false;
    if (QWidget* parent = parentWidget()) {
        CCustomToolButton* button = m_titleBar->button(CCustomTitleBarMain::eMaximizeButton);
        // Width alone decides: narrower than the parent is restored, equal is maximized. Both
        // tooltip and icon follow, also when the size changed without the button.
        if (width() < parent->width()) {
            button->setToolTip(QStringLiteral("Maximize"));
            m_maximized = false;
        } else if (width() == parent->width()) {
            button->setToolTip(QStringLiteral("Restore Down"));
            m_maximized = true;
        }
        m_titleBar->updateMaximizeIcon(CCustomTitleBarMain::eMaximizeButton);
        // Follows the parent's present size, so the window cannot be made larger than its parent.
        setMaximumSize(parent->size());
    }
    // The first real size becomes the one to restore to, until the maximize button notes another.
    if (m_firstSize && width() > 0 && height() > 0) {
        m_restoreWidth = width();
        m_restoreHeight = height();
        m_firstSize = false;
        setMinimumSize(m_minimumWidth, m_minimumHeight);
    }
    QMdiSubWindow::resizeEvent(event);
}

void CConnectionSubWindow::showEvent(QShowEvent* event)
{
    if (m_connection)
        emit m_connection->subWindowStateChanged(Qt::WindowMaximized);
    // Stored settings are applied at the first show only; a window hidden and shown again keeps
    // the place the user gave it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        loadPersistenceSettings();
    }
    QMdiSubWindow::showEvent(event);
    update();
}

void CConnectionSubWindow::closeEvent(QCloseEvent* event)
{
    if (!m_connection) {
        event->accept();
        return;
    }
    CConfig* config = m_connection;
    // With the link already lost there is nothing to ask: the import, update and recording are
    // stopped directly.
    if (m_lastStatus == eConnectionLost) {
        config->stopConsoleImport();
        if (config->isUpdateInProgress())
            emit config->abortSoftwareUpdate();
        if (config->isConsoleSavingData())
            emit config->abortFileRecording();
    } else {
        QPointer<CConnectionSubWindow> self(this);
        // The answers are collected first and acted on after both questions. A No to the second
        // thus leaves the update running, even after a Yes to cancelling it.
        bool abortUpdate = false;
        bool abortRecording = false;
        if (config->isUpdateInProgress()) {
            if (CMessageBoxService::information(this, QStringLiteral("Update in progress"),
                                                QStringLiteral("Update is in progress. Are you sure you want to cancel it?"),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes) {
                // An ignored event keeps the window open, and the connection has not been touched
                // so far.
                event->ignore();
                return;
            }
            abortUpdate = true;
        }
        // Either object can be deleted while a question is open. The plain config pointer must not
        // be used after that, so the method ends here.
        if (!self || !m_connection)
            return;
        if (config->isConsoleSavingData()) {
            if (CMessageBoxService::information(this, QStringLiteral("Recording in progress"),
                                                QStringLiteral("Are you sure you want to stop recording and close the Window?"),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes) {
                event->ignore();
                return;
            }
            abortRecording = true;
        }
        if (!self || !m_connection)
            return;
        // Only a confirmed close touches the connection.
        config->stopConsoleImport();
        if (abortUpdate)
            emit config->abortSoftwareUpdate();
        if (abortRecording)
            emit config->abortFileRecording();
    }
    config->forgetIfStillConnecting();
    // The main window lets go of this window before the close is completed. WA_DeleteOnClose then
    // leads to the destructor, which stores the settings and closes the connection.
    if (CMainWindow* window = owningMainWindow())
        window->closeConnectionWindow(this);
    QMdiSubWindow::closeEvent(event);
}

void CConnectionSubWindow::savePersistenceSettings()
{
    // With any other last status nothing is stored, and an entry from an earlier session stays
    // unchanged.
    if (!m_connection || (m_connection->lastStatus() != eConnected && m_connection->lastStatus() != eConnectionLost))
        return;
    const QString path = connectionWindowSettingsFile();
    QDomDocument document;
    QFile file(path);
    if (file.exists()) {
        // A file that exists but cannot be opened ends the save. Going on would treat it as empty
        // and write a new file in its place.
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        file.close();
        // A file the program cannot read is the user's; it is never overwritten.
        if (!bytes.trimmed().isEmpty() && !document.setContent(bytes))
            return;
    }

    const QString name = m_connection->name();
    const QString type = connectionTypeToText(m_connection->connectionType());
    // Name and type together identify an entry, so connections of two types may share a name.
    QDomElement element = ConnectionWindowFile::connectionElement(document, name, type);
    if (element.isNull()) {
        QDomElement root = topLevelElement(document, kWindowFileRoot);
        element = document.createElement(kConnectionTag);
        element.setAttribute(QStringLiteral("Name"), name);
        element.setAttribute(QStringLiteral("Type"), type);
        root.appendChild(element);
    }
    // Status grid first, configuration grid second. A size missing from the list is stored as "-1
    // -1".
    const QList<QSize> grids = m_content->viewGridSizes();
    const QList<QPair<QString, QString>> values{
        {QStringLiteral("WidgetType"),
         m_content->currentView() == CConnectionWindowContentWidget::eConfigView ? m_configViewName : m_statusViewName},
        {QStringLiteral("Size"), sizeText(size())},
        {QStringLiteral("Position"), pointText(pos())},
        {QStringLiteral("RestoreFlagState"), m_maximized ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("statusGridSize"), sizeText(grids.value(0))},
        {QStringLiteral("configGridSize"), sizeText(grids.value(1))}};
    // Stays false when the stored values already match, and the file is then not written.
    bool changed = false;
    for (const auto& value : values) {
        QDomElement child = element.firstChildElement(value.first);
        if (child.isNull()) {
            child = document.createElement(value.first);
            element.appendChild(child);
            changed = true;
        }
        if (child.text() != value.second) {
            // An element's text can consist of several nodes, so all of them go before the new
            // text is added.
            while (child.hasChildNodes())
                child.removeChild(child.firstChild());
            child.appendChild(document.createTextNode(value.second));
            changed = true;
        }
    }
    if (changed)
        saveXmlDocument(document, path);
}

void CConnectionSubWindow::loadPersistenceSettings()
{
    if (!m_connection)
        return;
    const ConnectionWindowFile::Stored stored = ConnectionWindowFile::read(
        connectionWindowSettingsFile(), m_connection->name(), connectionTypeToText(m_connection->connectionType()));
    if (!stored.found)
        return;
    m_content->setSavedGridSizes(stored.statusGrid, stored.configGrid);

    // Any other stored text, an empty one included, selects the status view.
    const bool configView = stored.widgetType == m_configViewName;
    const int button = configView ? CCustomTitleBarMain::eConfigurationButton : CCustomTitleBarMain::eStatusButton;
    m_content->showView(configView ? CConnectionWindowContentWidget::eConfigView : CConnectionWindowContentWidget::eStatusView,
                        true);
    m_titleBar->selectViewButton(button);
    // Recorded as well as selected, so closing the receiver information returns to the stored
    // view's button.
    m_titleBar->setRecordedButton(button);

    // An empty rectangle means that no usable geometry was stored; the window keeps the one it
    // has.
    if (!stored.geometry.isEmpty())
        setGeometry(stored.geometry);
    // Follows setGeometry, because resizeEvent can set m_maximized from the width; the stored flag
    // has the last word here.
    if (!stored.restoreFlagState.isEmpty())
        m_maximized = stored.restoreFlagState == QLatin1String("1");
}

// Runs when the connection emits removeTiles. The views are taken down as in the destructor, but
// the content page itself stays and can be filled again by loadViews.
void CConnectionSubWindow::removeAllTiles()
{
    m_content->teardownViews();
}
