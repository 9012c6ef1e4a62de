/*
 * Builds the connection manager panel: a title bar with a batch-file row over it, two pages side
 * by side (new connections and history), and a strip with size grips. The constructor wires the
 * signals of both pages to the panel and leaves it hidden; showing it starts a timer that polls
 * the serial ports, and hiding it stops the timer and saves the preferences. The panel does its
 * own moving and edge resizing, with hover events setting the state that the press and move
 * handlers then use. The small class at the end answers batch-file questions by asking the panel
 * and its pages.
 */
#include "CConnectionManagerWidget.h"

#include "CFileChooserService.h"

#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CCustomSizeGrip.h"
#include "CCustomToolButton.h"
#include "CHistoryConnectionContainerWidget.h"
#include "CNewConnectionContainerWidget.h"
#include "CTheme.h"
#include "DataFolders.h"
#include "ISerialPortProvider.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "XmlSettings.h"

namespace {

constexpr int kCloseButtonId = CCustomTitleBar::eClose;
constexpr int kManagerTitleBarKind = 1;
// Most of these pixel values are multiplied by the screen scale where they are used, so the title
// bar is 50 high at scale 1 and int(62.5) = 62 at 1.25. The initial size, the value label's growth
// and the main-window inset are used as they stand.
constexpr int kManagerTitleBarHeightPx = 50;
constexpr int kInitialWidthPx = 1196;
constexpr int kInitialHeightPx = 709;
constexpr int kMinimumHeightPx = 446;
constexpr int kMinimumWidthOrientedPx = 867;
constexpr int kMinimumWidthPx = 768;
constexpr int kPageMarginPx = 20;
constexpr int kBatchRowWidthPx = 350;
constexpr int kValueLabelMinimumWidthPx = 120;
constexpr int kValueLabelGrowthPx = 20;
constexpr int kImportIconWidthPx = 30;
constexpr int kImportIconHeightPx = 20;
// Divides the panel width to give the batch row's centre when the screen orientation is 0: a panel
// 1200 wide has it at 1200 / 1.5 = 800, two thirds of the way across.
constexpr double kUnorientedRowCentre = 1.5;
// Beyond this distance from the main window's right and bottom edges the
// pointer no longer moves or resizes the panel.
constexpr int kMainWindowInsetPx = 2;

// These names are the format of the preferences file. The size goes below kPanelTag and the three
// batch-file values below kSetupTag, both inside kRootTag. Correcting a spelling, even
// "ConnectionManger", would leave the stored element behind under its old name and add a second
// one beside it.
const char* const kRootTag = "TarvikGlobalPreferences";
const char* const kPanelTag = "ConnectionManger";
const char* const kSizeTag = "Size";
const char* const kSetupTag = "GlobalSetupFile";
const char* const kBatchPathTag = "BatchFilePath";
const char* const kNewStateTag = "NewConnectionCheckBoxState";
const char* const kHistoryStateTag = "HistoryConnectionCheckBoxState";

// Entries are separated by ";;" and the patterns stand in the parentheses; the text before them is
// only what the user reads.
const char* const kBatchFileFilter =
    "Text//ASCII//GPSFiles//Cmd(*.txt *.asc *.gps *.pdc *.cmd);;ASCII(*.asc);;GPSFiles(*.gps *.pdc);;AllFiles(*.*)";

// savePersistenceSettings compares this text with the stored one, so another spelling would make
// unchanged check boxes count as changes.
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

CConnectionManagerTitleBar::CConnectionManagerTitleBar(QWidget* parent)
    : CCustomTitleBar(QObject::tr("Connection Manager"), kCloseButtonId, parent, kManagerTitleBarKind, false, Qt::AlignLeft)
{
    titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumHeight(int(kManagerTitleBarHeightPx * screenScale()));
    setStyleSheet(scaledStyleSheetFonts(
        QStringLiteral("font-size:18pt;background-color:#4a4848;color:#ffffff;font-family:%1;").arg(defaultFontFamily()),
        screenScale()));
    if (CCustomToolButton* close = button(kCloseButtonId)) {
        close->setAutoRaise(true);
        close->setStyleSheet(QStringLiteral("border:0px;"));
        close->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/Close_UX.png")));
    }
}

// An ignored mouse event travels on to the parent widgets, which is how a press on the title bar
// reaches the panel's own mousePressEvent. Accepting it here would stop the panel from being
// dragged by its title bar.
void CConnectionManagerTitleBar::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

// Must be ignored like the press: the title bar under the pointer keeps receiving the moves during
// a drag, and the panel does the moving.
void CConnectionManagerTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

// The order matters: buildForm makes the frames the pages are put in, and the batch row's signals
// are connected to pages that must already exist. The panel has to stay hidden meanwhile, because
// Qt holds back resize and move events until a widget is shown, and the handlers for them use the
// batch row and both pages.
CConnectionManagerWidget::CConnectionManagerWidget(QWidget* parent, Qt::WindowFlags flags, CConnectionManager* registry)
    : QWidget(parent, flags)
    , m_registry(registry)
    , m_scale(screenScale())
{
    setStyleSheet(QStringLiteral("background-color:#6d6969;font-family:%1;").arg(defaultFontFamily()));
    buildForm();
    // Without hover events eventFilter would get no HoverMove, so the edges could neither show a
    // resize cursor nor be grabbed.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    installEventFilter(this);

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CConnectionManagerWidget::onTitleBarButtonClicked);

    // Created without a parent; adding the page to the frame's layout makes the frame its parent
    // and owner.
    m_newConnectionPage = new CNewConnectionContainerWidget(m_registry);
    m_newConnectionFrame->layout()->addWidget(m_newConnectionPage);
    m_historyPage = new CHistoryConnectionContainerWidget(m_registry);
    connect(m_historyPage, &CHistoryConnectionContainerWidget::addTileInNewConnection, this,
            &CConnectionManagerWidget::updateConnectionTiles);
    m_historyConnectionFrame->layout()->addWidget(m_historyPage);

    // The casts give both pages their common base type, which the braced list needs to have a
    // single element type.
    for (CConnectionPageWidget* page : {static_cast<CConnectionPageWidget*>(m_newConnectionPage),
                                        static_cast<CConnectionPageWidget*>(m_historyPage)}) {
        connect(page, &CConnectionPageWidget::openConnectionWindowRequested, this,
                &CConnectionManagerWidget::openConnectionWindowRequested);
        connect(page, &CConnectionPageWidget::hideConnectionManagerRequested, this, &QWidget::hide);
    }

    // Only set up here; showEvent starts it and hideEvent stops it, so a hidden panel does not
    // poll.
    m_portPollTimer = new QTimer(this);
    m_portPollTimer->setInterval(kPortPollIntervalMs);
    m_portPollTimer->setSingleShot(false);
    connect(m_portPollTimer, &QTimer::timeout, this, &CConnectionManagerWidget::checkPhysicalPortChanges);

    buildBatchRow();
    connect(this, &CConnectionManagerWidget::isGlobalFileSelected, m_historyPage,
            &CHistoryConnectionContainerWidget::enableOrDisableBatchFileCheckBox);
    connect(this, &CConnectionManagerWidget::isGlobalFileSelected, m_newConnectionPage,
            &CNewConnectionContainerWidget::enableOrDisableBatchFileCheckBox);
    layoutPages();
    // The pages were just built from the registry as it is now.
    rememberPortsAndConnections();
    hide();
}

// Saves here as well because a panel destroyed while visible no longer gets its own hideEvent: by
// the time the QWidget destructor runs, the override is gone. The pages are child widgets, deleted
// only after this body, so their check states can still be read.
CConnectionManagerWidget::~CConnectionManagerWidget()
{
    savePersistenceSettings();
    m_portPollTimer->stop();
}

void CConnectionManagerWidget::buildForm()
{
    setObjectName(QStringLiteral("CConnectionManagerWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(kInitialWidthPx, kInitialHeightPx);

    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    m_mainFrame = new QFrame(this);
    m_mainFrame->setObjectName(QStringLiteral("mainFrame"));
    m_mainFrame->setFrameShape(QFrame::StyledPanel);
    m_mainFrame->setFrameShadow(QFrame::Plain);
    outerLayout->addWidget(m_mainFrame);

    auto* mainLayout = new QVBoxLayout(m_mainFrame);
    mainLayout->setObjectName(QStringLiteral("verticalLayout"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CConnectionManagerTitleBar(m_mainFrame);
    m_titleBar->setObjectName(QStringLiteral("ConnectionManagerTitleBar"));
    mainLayout->addWidget(m_titleBar);
    m_pagesFrame = new QFrame(m_mainFrame);
    m_pagesFrame->setObjectName(QStringLiteral("frame"));
    m_pagesFrame->setFrameShape(QFrame::StyledPanel);
    m_pagesFrame->setFrameShadow(QFrame::Raised);
    m_pagesFrame->setStyleSheet(QStringLiteral("border:0px;"));
    mainLayout->addWidget(m_pagesFrame, 1);
    m_statusFrame = new QFrame(m_mainFrame);
    m_statusFrame->setObjectName(QStringLiteral("statusFrame"));
    m_statusFrame->setFrameShape(QFrame::StyledPanel);
    m_statusFrame->setFrameShadow(QFrame::Plain);
    m_statusFrame->setStyleSheet(QStringLiteral("border:0px;"));
    mainLayout->addWidget(m_statusFrame);

    auto* statusLayout = new QHBoxLayout(m_statusFrame);
    statusLayout->setObjectName(QStringLiteral("horizontalLayout"));
    statusLayout->setSpacing(0);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    // The grips act on the panel's own window.
    m_leftSizeGrip = new CCustomSizeGrip(nullptr);
    m_leftSizeGrip->setParent(m_statusFrame);
    m_leftSizeGrip->setStyleSheet(
        QStringLiteral("QSizeGrip {image: url(:/new/prefix1/images/sizegrip.png);width: 25px;height: 25px;}"));
    m_gripSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_rightSizeGrip = new CCustomSizeGrip(nullptr);
    m_rightSizeGrip->setParent(m_statusFrame);
    statusLayout->addWidget(m_leftSizeGrip);
    statusLayout->addItem(m_gripSpacer);
    statusLayout->addWidget(m_rightSizeGrip);

    // The frames get no place in a layout of m_pagesFrame; layoutPages sets their geometry by
    // hand. The layout made inside each one exists so that the page added to it fills the frame.
    auto makePageFrame = [this](const char* frameName, const char* layoutName) {
        auto* frame = new QFrame(m_pagesFrame);
        frame->setObjectName(QLatin1String(frameName));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Plain);
        auto* layout = new QVBoxLayout(frame);
        layout->setObjectName(QLatin1String(layoutName));
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        return frame;
    };
    m_newConnectionFrame = makePageFrame("newConnectionFrame", "newConnectionLayout");
    m_historyConnectionFrame = makePageFrame("historyConnectionFrame", "historyConenctionLayout");
}

// The row is a direct child of the panel and outside its layouts, so it can lie over the title
// bar. resizeEvent positions it, and raise() keeps it above the main frame. The file name and the
// remove button stay hidden until setGlobalBatchFile shows them.
void CConnectionManagerWidget::buildBatchRow()
{
    m_batchRowFrame = new QFrame(this);
    m_batchRowFrame->setObjectName(QStringLiteral("m_globalBatchFileContainerFrame"));
    m_batchRowFrame->setFrameShape(QFrame::StyledPanel);
    m_batchRowFrame->setFrameShadow(QFrame::Raised);
    m_batchRowFrame->setStyleSheet(
        QStringLiteral("background-color:#4a4848;font-family:%1;").arg(defaultFontFamily()));
    auto* rowLayout = new QHBoxLayout(m_batchRowFrame);
    rowLayout->setObjectName(QStringLiteral("m_containerFrameHorizontalLayout"));
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addItem(new QSpacerItem(32, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* elements = new QHBoxLayout;
    elements->setObjectName(QStringLiteral("m_globalFileElementsHorizontalLayout"));
    elements->setSpacing(0);
    rowLayout->addLayout(elements);
    rowLayout->addItem(new QSpacerItem(31, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_batchFileLabel = new QLabel(tr("Global Batch File: "), m_batchRowFrame);
    m_batchFileLabel->setObjectName(QStringLiteral("m_globalFileLabelElement_Qlabel"));
    m_batchFileLabel->setStyleSheet(QStringLiteral("font-size:13pt;color:#ffffff;"));
    elements->addWidget(m_batchFileLabel);

    m_batchFileValueLabel = new QLabel(m_batchRowFrame);
    m_batchFileValueLabel->setObjectName(QStringLiteral("m_globalFileValueElement_Qlabel"));
    m_batchFileValueLabel->setMinimumWidth(int(kValueLabelMinimumWidthPx * m_scale));
    QFont valueFont(defaultFontFamily());
    valueFont.setBold(true);
    valueFont.setPointSize(14);
    m_batchFileValueLabel->setFont(valueFont);
    m_batchFileValueLabel->setStyleSheet(QStringLiteral(
        "color:#c4d5ef;font-weight:bold;font-size:14pt;text-decoration:underline;background-color:transparent;"));
    m_batchFileValueLabel->hide();
    elements->addWidget(m_batchFileValueLabel);

    m_removeBatchFileButton = new QToolButton(m_batchRowFrame);
    m_removeBatchFileButton->setObjectName(QStringLiteral("m_removeGlobalFile_btn"));
    m_removeBatchFileButton->setText(QStringLiteral("x"));
    m_removeBatchFileButton->setAutoRaise(true);
    m_removeBatchFileButton->setStyleSheet(QStringLiteral("font-size:12pt;color:red;text-align:left;"));
    m_removeBatchFileButton->hide();
    elements->addWidget(m_removeBatchFileButton);

    m_importBatchFileButton = new QToolButton(m_batchRowFrame);
    m_importBatchFileButton->setObjectName(QStringLiteral("m_importGlobalFile_btn"));
    m_importBatchFileButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/import_white.png")));
    m_importBatchFileButton->setIconSize(QSize(int(kImportIconWidthPx * m_scale), int(kImportIconHeightPx * m_scale)));
    m_importBatchFileButton->setText(tr("Import"));
    m_importBatchFileButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_importBatchFileButton->setAutoRaise(true);
    m_importBatchFileButton->setStyleSheet(QStringLiteral("color:#ffffff;font-size:10pt;"));
    elements->addWidget(m_importBatchFileButton);

    // The row's texts are given at 96-DPI sizes, like the title bar's.
    scaleFormFonts(m_batchRowFrame, m_scale);
    // The title bar has not been laid out yet, so its minimum height serves until resizeEvent can
    // use the real one.
    m_batchRowFrame->resize(int(kBatchRowWidthPx * m_scale), m_titleBar->minimumHeight());
    m_batchRowFrame->raise();
    m_batchRowFrame->setVisible(CTheme::showGlobalBatchFileOption());

    connect(m_removeBatchFileButton, &QToolButton::clicked, this, &CConnectionManagerWidget::OnRemoveTheSelectedBatchFile);
    connect(m_importBatchFileButton, &QToolButton::clicked, this, &CConnectionManagerWidget::OnBrowseSetupFile);
}

// Sets the limits that mouseMoveEvent stops at when an edge is dragged. At scale 1.25 the height
// is int(557.5) = 557 and the width int(1083.75) = 1083 for a non-zero orientation, or 960 for
// orientation 0.
void CConnectionManagerWidget::applyMinimumSize()
{
    setMinimumHeight(int(kMinimumHeightPx * m_scale));
    setMinimumWidth(int((m_screenOrientation != 0 ? kMinimumWidthOrientedPx : kMinimumWidthPx) * m_scale));
}

// Splits the width into two equal pages with three margins: left, middle and right. For a width of
// 1196 and a margin of 20, each page is (1196 - 60) / 2 = 568 wide; the history page starts at 568
// + 40 = 608 and ends at 1176, which leaves the last 20. The positions are relative to
// m_pagesFrame, which already lies below the title bar, so the title height is taken only from the
// page height.
void CConnectionManagerWidget::layoutPages()
{
    const int margin = int(kPageMarginPx * m_scale);
    const int titleHeight = m_titleBar->height();
    const int pageWidth = (width() - 3 * margin) / 2;
    const int pageHeight = height() - 2 * margin - titleHeight;
    m_newConnectionFrame->setGeometry(margin, margin, pageWidth, pageHeight);
    m_historyConnectionFrame->setGeometry(pageWidth + 2 * margin, margin, pageWidth, pageHeight);
}

void CConnectionManagerWidget::resizeEvent(QResizeEvent* event)
{
    layoutPages();
    const int rowWidth = m_batchRowFrame->width();
    // Centres the row on the panel, or on the two-thirds point when the orientation is 0. With a
    // width of 1196 and a row of 350 the results are 598 - 175 = 423 and int(797.33 - 175) = 622.
    const int x = m_screenOrientation != 0 ? width() / 2 - rowWidth / 2
                                           : int(width() / kUnorientedRowCentre - rowWidth / 2);
    m_batchRowFrame->resize(rowWidth, m_titleBar->height());
    m_batchRowFrame->move(x, 1);
    QWidget::resizeEvent(event);
}

// The panel filters its own events to keep the cursor and m_hoverOnEdge in step with the pointer;
// mousePressEvent reads that flag to decide whether a press starts a resize. It returns false
// throughout, so each event still goes on to its normal handler.
bool CConnectionManagerWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::HoverMove) {
        const QPoint position = static_cast<QHoverEvent*>(event)->pos();
        const int x = position.x();
        const int y = position.y();
        const bool onSide = x < kEdgePx || x > width() - kEdgePx;
        const bool onTopOrBottom = y < kEdgePx || y > height() - kEdgePx;
        if (onSide) {
            if (y < kEdgePx && x < kEdgePx)
                setCursor(Qt::SizeFDiagCursor);
            else if (y < kEdgePx && x > width() - kEdgePx)
                setCursor(Qt::SizeBDiagCursor);
            else
                setCursor(Qt::SizeHorCursor);
            m_hoverOnEdge = true;
        } else if (onTopOrBottom) {
            setCursor(Qt::SizeVerCursor);
            m_hoverOnEdge = true;
        } else if (!m_resizing) {
            setCursor(Qt::ArrowCursor);
            m_hoverOnEdge = false;
        }
    } else if (watched == this && event->type() == QEvent::HoverLeave) {
        setCursor(Qt::ArrowCursor);
        m_hoverOnEdge = false;
        m_resizing = false;
    }
    return false;
}

// Decides what the following moves do. A press within the title bar's width and height stores its
// offset from the panel's corner, and the moves then drag the panel; elsewhere the offset is (0,
// 0), which mouseMoveEvent takes as "no drag". A press on an edge starts a resize instead.
void CConnectionManagerWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    if (position.x() <= m_titleBar->width() && position.y() <= m_titleBar->height()) {
        m_pressOffset = position;
        event->accept();
    } else {
        m_pressOffset = QPoint(0, 0);
        event->ignore();
    }
    if (m_hoverOnEdge) {
        m_resizing = true;
        m_lastMousePos = event->globalPos();
        // The edges grabbed decide which sides follow the pointer.
        m_grabbedLeft = position.x() < kEdgePx;
        // Left wins over right and top over bottom, so opposite sides are never grabbed together.
        // One horizontal and one vertical side can be, and then a corner is dragged.
        m_grabbedRight = !m_grabbedLeft && position.x() > width() - kEdgePx;
        m_grabbedTop = position.y() < kEdgePx;
        m_grabbedBottom = !m_grabbedTop && position.y() > height() - kEdgePx;
        // A press on the title bar's top edge resizes; it does not move the panel.
        if (m_grabbedLeft || m_grabbedRight || m_grabbedTop || m_grabbedBottom)
            m_pressOffset = QPoint(0, 0);
    }
    QWidget::mousePressEvent(event);
}

// m_pressOffset is left as it was; a drag ends because mouseMoveEvent also asks for the left
// button to be down.
void CConnectionManagerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    m_hoverOnEdge = false;
    m_resizing = false;
    QWidget::mouseReleaseEvent(event);
}

// Uses the window that holds the parent or, for a panel without a parent, the application's main
// window. With neither, the rectangle is invalid and mouseMoveEvent applies no limits.
QRect CConnectionManagerWidget::mainWindowGeometry() const
{
    QWidget* mainWindow = parentWidget() ? parentWidget()->window() : applicationMainWindow();
    return mainWindow ? mainWindow->geometry() : QRect();
}

void CConnectionManagerWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QRect bounds = mainWindowGeometry();
    const QPoint global = event->globalPos();
    if (bounds.isValid()) {
        // Main-window coordinates of the frame are its geometry's, so compare globally.
        if (global.x() < bounds.x() || global.y() < bounds.y()
            || global.x() > bounds.x() + bounds.width() - kMainWindowInsetPx
            || global.y() > bounds.y() + bounds.height() - kMainWindowInsetPx)
            return;
    }

    if (m_resizing) {
        QRect frame = geometry();
        // The distance since the previous move, not since the press, because the geometry it is
        // added to already contains the earlier steps.
        const int dx = global.x() - m_lastMousePos.x();
        const int dy = global.y() - m_lastMousePos.y();
        if (m_grabbedLeft) {
            const int newWidth = qMax(minimumWidth(), frame.width() - dx);
            // Keeps the right edge in place while the left one moves. QRect::right() is x + width
            // - 1, hence the + 1: a frame at x 100 and 900 wide has right() 999, and dragging by
            // dx = -30 gives a width of 930 and a left of 999 + 1 - 930 = 70. Clamping the width
            // first stops the panel from being pushed to the right at its minimum size. The top
            // edge below works the same way.
            frame.setLeft(frame.right() + 1 - newWidth);
        } else if (m_grabbedRight) {
            frame.setWidth(qMax(minimumWidth(), frame.width() + dx));
        }
        if (m_grabbedTop) {
            const int newHeight = qMax(minimumHeight(), frame.height() - dy);
            frame.setTop(frame.bottom() + 1 - newHeight);
        } else if (m_grabbedBottom) {
            frame.setHeight(qMax(minimumHeight(), frame.height() + dy));
        }
        m_lastMousePos = global;
        setGeometry(frame);
    } else if (m_pressOffset != QPoint(0, 0) && (event->buttons() & Qt::LeftButton)) {
        QPoint topLeft = global - m_pressOffset;
        if (bounds.isValid()) {
            if (topLeft.x() < bounds.x())
                topLeft.setX(bounds.x());
            if (topLeft.y() <= bounds.y())
                topLeft.setY(bounds.y());
            // Pulls the panel back so that its right edge stays within the main window: in a
            // window from 0 to 1920, a panel 1196 wide dragged to x 800 is put at 1920 - 1196 =
            // 724. If the panel is wider than the window, the difference falls left of it, and
            // qMax keeps the left edge at the window's own. The vertical limit follows the same
            // rule.
            if (topLeft.x() + width() >= bounds.x() + bounds.width())
                topLeft.setX(qMax(bounds.x(), bounds.x() + bounds.width() - width()));
            if (topLeft.y() + height() >= bounds.y() + bounds.height())
                topLeft.setY(qMax(bounds.y(), bounds.y() + bounds.height() - height()));
        }
        move(topLeft);
    }
    QWidget::mouseMoveEvent(event);
}

void CConnectionManagerWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_newConnectionPage->onConnectionManagerMoved();
    m_historyPage->onConnectionManagerMoved();
}

void CConnectionManagerWidget::onTitleBarButtonClicked(int id)
{
    if (id != kCloseButtonId)
        return;
    // close() leaves a widget visible when its close event is ignored; hide() covers that case and
    // does nothing otherwise. Hiding a visible panel runs hideEvent at once, so the polling has
    // stopped and the preferences have been saved before the signal goes out and the pages are
    // told.
    close();
    hide();
    emit connectionManagerClosed();
    m_newConnectionPage->onConnectionManagerClose();
    m_historyPage->onConnectionManagerClose();
}

void CConnectionManagerWidget::showEvent(QShowEvent* event)
{
    event->accept();
    m_portPollTimer->start();
    QWidget::showEvent(event);
}

void CConnectionManagerWidget::hideEvent(QHideEvent* event)
{
    event->accept();
    m_portPollTimer->stop();
    savePersistenceSettings();
    QWidget::hideEvent(event);
}

// Does not touch the remembered ports and connections, so a connection added since the last poll
// still counts as a change at the next one and refreshes the pages again.
void CConnectionManagerWidget::updateConnectionTiles()
{
    m_newConnectionPage->updateTileWidgets();
    m_historyPage->addMissingHistoryTiles();
}

void CConnectionManagerWidget::moveHistoryTileToFront(CConfig* connection)
{
    m_historyPage->moveTileToFront(connection);
}

void CConnectionManagerWidget::cancelPendingConnections()
{
    m_newConnectionPage->setStopFlag(true);
    m_historyPage->stopPendingConnections();
}

// Only the names are kept: another device that appears under the same port name is not seen as a
// change.
QSet<QString> CConnectionManagerWidget::presentPortNames() const
{
    QSet<QString> names;
    for (const SerialPortDescription& port : ISerialPortProvider::current()->availablePorts())
        names.insert(port.portName);
    return names;
}

void CConnectionManagerWidget::checkPhysicalPortChanges()
{
    if (!m_registry)
        return;
    // Only for a user who can see the panel: the poll stops while it is
    // hidden, and a tick while its window is minimized does nothing.
    if (window() && window()->isMinimized())
        return;
    // Must come before the new state is remembered, so that whatever the registry changes in this
    // call is part of the comparison below.
    m_registry->updatePhysicalPorts();
    // The registry answers "changed" on every call while a network or absent
    // history connection is registered; the pages only relayout when the
    // ports present or the registered connections really changed.
    const QSet<QString> ports = m_lastPortNames;
    // The lists hold pointers, so adding, removing or reordering connections counts as a change,
    // but editing the settings of one does not. The port names are a set, and their order plays no
    // part.
    const QList<CConfig*> connections = m_lastConnections;
    rememberPortsAndConnections();
    if (ports == m_lastPortNames && connections == m_lastConnections)
        return;
    m_newConnectionPage->updateTileWidgets();
    m_historyPage->refreshAvailability();
    emit connectionTilesRefreshed();
}

void CConnectionManagerWidget::rememberPortsAndConnections()
{
    m_lastPortNames = presentPortNames();
    m_lastConnections = m_registry ? m_registry->connections() : QList<CConfig*>();
}

void CConnectionManagerWidget::OnBrowseSetupFile()
{
    // Starts in the folder of the last file chosen, even if that file has since been removed from
    // the row: "C:/data/start.txt" gives "C:/data/". A path without a slash gives an empty folder,
    // since lastIndexOf returns -1 and left(0) is taken.
    const QString startFolder = m_lastBatchFilePath.isEmpty()
        ? QDir::currentPath()
        : m_lastBatchFilePath.left(m_lastBatchFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString path = CFileChooserService::getOpenFileName(this, tr("Select File"), startFolder,
                                                              QLatin1String(kBatchFileFilter));
    if (path.isNull())
        return;
    setGlobalBatchFile(path);
}

// Makes `path` the current batch file whether or not it exists: a missing file, or a folder, only
// adds a red note below the name, while the path is kept and both signals are sent as usual. A
// path with no name after its last slash gets no note.
void CConnectionManagerWidget::setGlobalBatchFile(const QString& path)
{
    m_batchFilePath = path;
    m_lastBatchFilePath = path;
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QFileInfo info(path);
    const QString elided = QFontMetrics(m_batchFileValueLabel->font())
                               .elidedText(info.fileName(), Qt::ElideRight, m_batchFileValueLabel->width());
    if (fileName.isEmpty() || (info.exists() && info.isFile())) {
        m_batchFileValueLabel->setText(elided);
    } else {
        // The name was shortened to the width before this growth; the extra room is for the note
        // on the second line.
        m_batchFileValueLabel->setFixedWidth(m_batchFileValueLabel->width() + kValueLabelGrowthPx);
        m_batchFileValueLabel->setText(
            elided + QStringLiteral("<br>")
            + QStringLiteral("<span style=\"color:red;font-size:8pt;font-weight:400; padding-top:15pt; "
                             "text-decoration:none\">")
            + tr("File doesn't exist in the drive") + QStringLiteral("</span>"));
    }
    m_batchFileValueLabel->setToolTip(fileName);
    m_batchFileValueLabel->show();
    m_removeBatchFileButton->show();
    emit globalBatchFileChanged(path);
    emit isGlobalFileSelected(true);
}

// m_lastBatchFilePath is kept on purpose of the next browse, which opens in its folder. The
// cleared m_batchFilePath is what the next save stores, as an empty text.
void CConnectionManagerWidget::OnRemoveTheSelectedBatchFile()
{
    m_batchFileValueLabel->clear();
    m_batchFileValueLabel->hide();
    m_removeBatchFileButton->hide();
    m_batchFilePath.clear();
    emit globalBatchFileChanged(QString());
    emit isGlobalFileSelected(false);
}

void CConnectionManagerWidget::updateNewBatchFileCheckBoxState(bool checked)
{
    if (m_newConnectionPage)
        m_newConnectionPage->updateBatchFileCheckBoxState(checked);
}

void CConnectionManagerWidget::updateHistoryBatchFileCheckBoxState(bool checked)
{
    if (m_historyPage)
        m_historyPage->updateBatchFileCheckBoxState(checked);
}

QString CConnectionManagerWidget::preferencesFilePath() const
{
    return m_preferencesFilePath.isEmpty() ? globalPreferencesFile() : m_preferencesFilePath;
}

// Merges four values into the preferences file and leaves its other contents alone. It runs at
// each hide and again on destruction; when the stored texts already match, nothing is written. If
// the file exists but cannot be read or parsed, it is not touched.
void CConnectionManagerWidget::savePersistenceSettings()
{
    const QString path = preferencesFilePath();
    // Read only: a file that cannot be written is the save's to report, so
    // that the user is told the preferences were not stored.
    QDomDocument document;
    if (!loadXmlDocumentToRewrite(path, document))
        return;

    // Elements are looked up by tag alone, in the whole document; `parent` matters only when a
    // missing one is created. A panel of 1196 by 709 is stored as "1196 709", in real pixels
    // without regard to the screen scale.
    const struct {
        const char* tag;
        const char* parent;
        QString text;
    } values[] = {
        {kSizeTag, kPanelTag, QStringLiteral("%1 %2").arg(width()).arg(height())},
        {kBatchPathTag, kSetupTag, m_batchFilePath},
        {kNewStateTag, kSetupTag, boolText(m_newConnectionPage->getBatchFileCheckState())},
        {kHistoryStateTag, kSetupTag, boolText(m_historyPage->getBatchFileCheckState())},
    };
    bool anyChanged = false;
    for (const auto& value : values) {
        const QString tag = QLatin1String(value.tag);
        if (!hasElement(document, tag)) {
            getOrCreateGrandChildElement(document, QLatin1String(kRootTag), QLatin1String(value.parent), tag);
            // Creating the element is a change in itself: with no batch file the text stays empty
            // and the comparison below skips the rest, yet the new element still has to be saved.
            anyChanged = true;
        }
        // An empty element already holds the empty text: nothing to add.
        if (elementText(document, tag) == value.text)
            continue;
        bool changed = false;
        setElementText(document, tag, value.text, changed);
        anyChanged = anyChanged || changed;
    }
    if (anyChanged)
        saveXmlDocument(document, path);
}

// Any section other than eNewConnection is answered by the history page. Without a panel or the
// page concerned the answer is false, so no commands are asked for.
bool CConnectionManagerBatchFileOptions::isBatchFileCommandsNeedTobeRun(int section) const
{
    if (!m_panel)
        return false;
    if (section == CConfig::eNewConnection)
        return m_panel->newConnectionPage() && m_panel->newConnectionPage()->isBatchFileCommandsNeedTobeRun();
    return m_panel->historyPage() && m_panel->historyPage()->isBatchFileCommandsNeedTobeRun();
}

QString CConnectionManagerBatchFileOptions::batchFilePath() const
{
    return m_panel ? m_panel->batchFilePath() : QString();
}
