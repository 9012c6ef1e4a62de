/*
 * Shared groundwork for the connection pages: the Connect button's looks, a scene that lays tiles
 * out in a grid, and a page widget that opens connections. The scene turns a tile's place into a
 * rectangle and a check box id, while the page keeps its own list of tiles and derives the Connect
 * button's state from their check boxes. Opening takes two steps: a signal asks for a window, and
 * the connection is opened only if a receiver reports that one was made. The Connect frame and the
 * batch box lie outside the layout and are placed by hand on each resize.
 */
#include "ConnectionPageSupport.h"

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "CConfig.h"
#include "CConnectionSettingsUI.h"
#include "CConnectionTileWidget.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace ConnectionPage {

namespace {
// The button's face over a background colour; its text size is given at 96 DPI.
QString connectButtonStyle(const QString& background)
{
    // The border takes the page's background colour so that it blends in. The font size is scaled
    // here because the sheet names it in fixed points.
    return scaledStyleSheetFonts(QStringLiteral("background-color:%1;color:white;font-size: 18pt;font-weight: bold;"
                                                "border: 2px solid %2;border-radius:8px;")
                                     .arg(background, QLatin1String(kPageBackground)),
                                 screenScale());
}
} // namespace

void disableConnectButton(QPushButton* button)
{
    button->setEnabled(false);
    // The style sheet fixes the colours for both states, so the enabled flag alone would not
    // change the look; flag and sheet are set together.
    button->setStyleSheet(connectButtonStyle(QStringLiteral("rgba(0, 147, 143, 75)")));
}

void enableConnectButton(QPushButton* button)
{
    button->setEnabled(true);
    button->setStyleSheet(connectButtonStyle(QLatin1String(kTeal)));
}

QPushButton* makeConnectButton(QFrame* frame, double scale, const QString& buttonName)
{
    // Frame and button share these truncated sizes, so the button fills its frame exactly.
    const int width = int(kConnectButtonWidthPx * scale);
    const int height = int(kConnectButtonHeightPx * scale);
    frame->resize(width, height);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("border-radius:8px"));
    auto* button = new QPushButton(QObject::tr("Connect"), frame);
    button->setObjectName(buttonName);
    button->resize(width, height);
    // Nothing is checked yet, so the button starts disabled; updateConnectButton() enables it
    // later.
    disableConnectButton(button);
    return button;
}

bool isBusy(const CConfig* connection)
{
    // A connection still being set up counts as busy too. The pointer must not be null.
    return connection->lastStatus() == eConnected || connection->lastStatus() == eConnecting;
}

} // namespace ConnectionPage

using namespace ConnectionPage;

namespace {

constexpr int kLeaveTitleHeightPx = 40;
constexpr int kConnectRightMarginPx = 20;
constexpr int kConnectBottomMarginPx = 10;

} // namespace

CConnectionPageTitleBar::CConnectionPageTitleBar(const QString& title, int buttonMask, QWidget* parent)
    : CCustomTitleBar(title, buttonMask, parent, kTitleBarKind, false, Qt::AlignLeft)
{
    titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumHeight(int(kTitleBarMinimumHeightPx * screenScale()));
    setStyleSheet(QStringLiteral("background-color:%1;").arg(QLatin1String(kTitleBarBackground)));
}

CConnectionPageGraphicsView::CConnectionPageGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setStyleSheet(QStringLiteral("border-width: 0px; border-style: solid"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CConnectionPageGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // The base class delivers the press to the tiles first. Ignoring the event afterwards lets it
    // travel on to the parent widget, which would otherwise not see it.
    QGraphicsView::mousePressEvent(event);
    event->ignore();
}

void CConnectionPageGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    event->ignore();
}

CConnectionPageScene::CConnectionPageScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    // Several tiles can be checked at once.
    m_selectionGroup.setExclusive(false);
    // Fires on clicks by the user, not when code changes a check box. The slot is virtual, so a
    // derived scene's override is what runs.
    connect(&m_selectionGroup, &QButtonGroup::idClicked, this, &CConnectionPageScene::selectButtonChecked);
    // The scene filters its own events in order to see the Leave event that the view passes on to
    // it.
    installEventFilter(this);
}

QRect CConnectionPageScene::placeRect(int place) const
{
    // Places count from 0 along the rows: with 3 columns, place 4 is column 1 of row 1. The column
    // count must be at least 1, which setColumnsForWidth() keeps. Positions are cut to whole
    // pixels only after step and margin are added, so the loss does not grow from column to
    // column.
    const int column = place % m_columns;
    const int row = place / m_columns;
    return QRect(int(kColumnStepPx * m_scale * column + kFirstPlacePx * m_scale),
                 int(kRowStepPx * m_scale * row + kFirstPlacePx * m_scale), int(kTileWidthPx * m_scale),
                 int(kTileHeightPx * m_scale));
}

QList<CConnectionTileWidget*> CConnectionPageScene::tilesInOrder() const
{
    QList<CConnectionTileWidget*> tiles;
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        // A proxy may have no tile; it is left out, so an index in this list need not equal the
        // place in the grid.
        if (proxy->tile())
            tiles.append(proxy->tile());
    }
    return tiles;
}

void CConnectionPageScene::setColumnsForWidth(int width)
{
    // If tile and margin came to 200 pixels, a width of 650 would give 3 columns, and 150 would
    // give 0, which is raised to 1 because the column count is used as a divisor.
    const int columns = int(width / (kTileWidthPx * m_scale + kFirstPlacePx * m_scale));
    m_columns = qMax(1, columns);
}

void CConnectionPageScene::setGridSceneRect(int items)
{
    // The division is done in floating point so that a partly filled row counts: 7 items in 3
    // columns need 3 rows. With fewer items than columns, the width covers just the items.
    const int rows = int(std::ceil(double(items) / m_columns));
    setSceneRect(0, 0, int(qMin(m_columns, items) * kColumnStepPx * m_scale),
                 int(kRowHeightForSceneRectPx * m_scale * rows));
}

void CConnectionPageScene::renumberButtons(int firstId)
{
    // A button's id is its place plus firstId. A place without a tile still uses up its number:
    // with firstId 1 and the second place empty, the ids are 1 and 3. Call this after the display
    // order changes, or clicks report old places.
    for (int place = 0; place < m_proxies.size(); ++place) {
        CConnectionTileWidget* tile = m_proxies.at(place)->tile();
        if (!tile)
            continue;
        // A button already in the group only gets a new id; a new one is added with its id.
        if (m_selectionGroup.buttons().contains(tile->selectButton()))
            m_selectionGroup.setId(tile->selectButton(), firstId + place);
        else
            m_selectionGroup.addButton(tile->selectButton(), firstId + place);
    }
}

void CConnectionPageScene::uncheckButtons()
{
    for (QAbstractButton* button : m_selectionGroup.buttons()) {
        if (button->isChecked()) {
            // Changing the box from code does not emit idClicked, so selectButtonChecked() does
            // not run, and a scene that keeps its own list of checked tiles has to update it
            // itself.
            button->setChecked(false);
            button->hide();
        }
    }
}

void CConnectionPageScene::removeHoverFrame()
{
    if (!m_hoverFrame)
        return;
    // Taking the item out of the scene hands its ownership to the caller, hence the delete. The
    // pointer is cleared so that the next call finds no frame.
    removeItem(m_hoverFrame);
    delete m_hoverFrame;
    m_hoverFrame = nullptr;
}

void CConnectionPageScene::addRectangleOnHover(bool hovered)
{
    // The tile is known only as the sender of the signal, so this works as a connected slot; a
    // direct call finds no tile and returns.
    auto* tile = qobject_cast<CConnectionTileWidget*>(sender());
    if (!tile)
        return;
    // The old frame goes first in either case, so at most one exists, and the end of a hover needs
    // no further step.
    removeHoverFrame();
    if (hovered && tile->graphicsProxyWidget()) {
        const QRectF frame = tile->graphicsProxyWidget()->geometry().adjusted(
            -kHoverFrameMarginPx, -kHoverFrameMarginPx, kHoverFrameMarginPx, kHoverFrameMarginPx);
        m_hoverFrame = addRect(frame, QPen(), Qt::NoBrush);
    }
}

void CConnectionPageScene::closeSettingsPanels()
{
    for (CConnectionGraphicsProxyWidget* proxy : qAsConst(m_proxies)) {
        if (proxy->tile())
            proxy->tile()->onSettingsClicked(false);
    }
}

void CConnectionPageScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mousePressEvent(event);
    event->ignore();
}

void CConnectionPageScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    event->ignore();
    const QPointF position = event->scenePos();
    for (CConnectionGraphicsProxyWidget* proxy : qAsConst(m_proxies)) {
        // A panel stays open only if the button was released within its own tile; a release on
        // empty space closes them all.
        const QRectF rect(proxy->pos(), proxy->geometry().size());
        if (!rect.contains(position) && proxy->tile())
            proxy->tile()->onSettingsClicked(false);
    }
}

bool CConnectionPageScene::eventFilter(QObject* watched, QEvent* event)
{
    // A Leave event also comes when the cursor moves onto something lying over the view, so the
    // cursor's position decides whether it has really left.
    if (event->type() == QEvent::Leave && !views().isEmpty()) {
        QGraphicsView* view = views().constFirst();
        // The view is expected two levels below the page, inside the container frame. If either
        // parent is missing, the panels are left alone.
        QWidget* page = view->parentWidget() ? view->parentWidget()->parentWidget() : nullptr;
        if (page) {
            const QPoint cursor = page->mapFromGlobal(QCursor::pos());
            // The scroll bars count as outside, and so does the title strip at the top. With a
            // view 500 high and a bar height of 15, a cursor at y 525 is outside, as 525 - 40
            // reaches 485.
            const bool outside = cursor.x() <= 0
                || cursor.x() >= view->x() + view->width() - view->verticalScrollBar()->width()
                || cursor.y() <= kLeaveTitleHeightPx
                || cursor.y() - kLeaveTitleHeightPx >= view->height() - view->horizontalScrollBar()->height();
            if (outside)
                closeSettingsPanels();
        }
    }
    // The event is only observed; its normal handling goes on.
    return QGraphicsScene::eventFilter(watched, event);
}

CConnectionPageWidget::CConnectionPageWidget(CConnectionManager* registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_scale(screenScale())
{
}

void CConnectionPageWidget::makeContainerFrame(QVBoxLayout* layout)
{
    m_containerFrame = new QFrame(this);
    m_containerFrame->setObjectName(QStringLiteral("containerFrame"));
    m_containerFrame->setFrameShape(QFrame::StyledPanel);
    m_containerFrame->setFrameShadow(QFrame::Plain);
    m_containerLayout = new QVBoxLayout(m_containerFrame);
    m_containerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_containerLayout->setSpacing(0);
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the container the height that the layout's other entries leave over.
    layout->addWidget(m_containerFrame, 1);
}

void CConnectionPageWidget::makeConnectFrame(const QString& frameName, double scale, const QString& buttonName)
{
    // The frame joins no layout; placeConnectFrame() sets its position. It has to be made before
    // makeBatchCheckBox(), which raises it, and before the first resize.
    m_connectFrame = new QFrame(this);
    m_connectFrame->setObjectName(frameName);
    m_connectButton = makeConnectButton(m_connectFrame, scale, buttonName);
}

void CConnectionPageWidget::makeBatchCheckBox(int minimumWidthPx, int rightMarginPx, int topMarginPx)
{
    // Both margins are kept unscaled for later resizes and must be set before placeBatchCheckBox()
    // is called below.
    m_batchBoxRightMarginPx = rightMarginPx;
    m_batchBoxTopMarginPx = topMarginPx;
    m_batchCheckBox = new QCheckBox(tr("Run Global Batch File"), this);
    m_batchCheckBox->setObjectName(QStringLiteral("NewConnectionGlobalCheckBox"));
    m_batchCheckBox->setMinimumWidth(int(minimumWidthPx * m_scale));
    // Black on the title bar's grey, and a dark grey while no batch file is chosen: the
    // palette's disabled text is as light as the bar and the text would vanish into it.
    m_batchCheckBox->setStyleSheet(
        QStringLiteral("QCheckBox{background-color:%1;color:#000000;} QCheckBox:disabled{color:#4a4848;}")
            .arg(QLatin1String(kTitleBarBackground)));
    scaleFormFonts(m_batchCheckBox, m_scale);
    // Ticked but disabled: isBatchFileCommandsNeedTobeRun() stays false until the box is enabled,
    // and then the tick takes effect at once.
    m_batchCheckBox->setEnabled(false);
    m_batchCheckBox->setChecked(true);
    // The placement works from the box's width, so fonts and size must be final before it.
    m_batchCheckBox->adjustSize();
    placeBatchCheckBox();
    m_batchCheckBox->setVisible(CTheme::showGlobalBatchFileOption());
    // Raised in this order, the box lies above the Connect frame, and both lie above the tiles.
    m_connectFrame->raise();
    m_batchCheckBox->raise();
}

void CConnectionPageWidget::placeConnectFrame()
{
    // Keeps the frame a scaled margin away from the lower right corner: with the page at x 0 and
    // 800 wide, a frame of 200 and a scale of 1.5, the left edge is 800 - 200 - 30 = 570.
    m_connectFrame->move(x() + width() - m_connectFrame->width() - int(kConnectRightMarginPx * m_scale),
                         y() + height() - m_connectFrame->height() - int(kConnectBottomMarginPx * m_scale));
}

void CConnectionPageWidget::placeBatchCheckBox()
{
    m_batchCheckBox->move(x() + width() - m_batchCheckBox->width() - int(m_batchBoxRightMarginPx * m_scale),
                          y() + int(m_batchBoxTopMarginPx * m_scale));
}

void CConnectionPageWidget::resizeEvent(QResizeEvent* event)
{
    // Uses the Connect frame and the batch box without a null check, so a page has to make both
    // before it is first resized.
    placeConnectFrame();
    setTileAreaWidth(width());
    placeBatchCheckBox();
    QWidget::resizeEvent(event);
}

void CConnectionPageWidget::updateConnectButton()
{
    // Starts from disabled and enables at the first match, so an empty page or one with nothing
    // checked ends up disabled.
    disableConnectButton(m_connectButton);
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        // isHidden() tells whether the box itself was hidden, not whether it is on screen now, so
        // a checked tile still counts while the whole page is out of view.
        if (tile->isChecked() && !tile->selectButton()->isHidden()) {
            enableConnectButton(m_connectButton);
            return;
        }
    }
}

void CConnectionPageWidget::closeSettingsPanels()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->onSettingsClicked(false);
}

void CConnectionPageWidget::addPageTile(CConnectionTileWidget* tile, CConnectionPageScene* scene)
{
    // Call once per tile; a second call would list it twice and double its connections.
    m_tiles.append(tile);
    // Queued, so the page reacts after the tile has finished handling its own mouse event and may
    // then change the tiles freely.
    connect(tile, &CConnectionTileWidget::tileSelected, this, &CConnectionPageWidget::onConnectionTileDoubleClick,
            Qt::QueuedConnection);
    connect(tile, &CConnectionTileWidget::hoverSignalToscene, scene, &CConnectionPageScene::addRectangleOnHover);
}

bool CConnectionPageWidget::requestWindow(CConfig* connection)
{
    bool created = false;
    // The answer comes back through a pointer to a local variable, so a receiver must be connected
    // directly and write it before the emit returns. With no receiver it stays false and nothing
    // is opened.
    emit openConnectionWindowRequested(connection->name(), connection, &created);
    return created;
}

void CConnectionPageWidget::openRequested(const RequestedWindows& requested)
{
    for (const auto& entry : requested) {
        // Tested before each entry because the flag may be set while an earlier connection is
        // opening; the remaining ones then stay closed.
        if (m_stopFlag)
            break;
        // An entry whose connection is null or whose window was not created is skipped, and the
        // loop goes on.
        if (entry.first && entry.second)
            entry.first->open();
    }
}

void CConnectionPageWidget::openInNewWindow(CConfig* connection)
{
    // The slots run by requestWindow() could delete the connection; the guarded pointer then turns
    // null and open() is not called.
    QPointer<CConfig> guarded = connection;
    if (requestWindow(connection) && guarded)
        guarded->open();
}

void CConnectionPageWidget::restoreView()
{
    m_titleBar->setContentVisibility(CCustomTitleBar::eShowContent);
    m_containerFrame->show();
}

void CConnectionPageWidget::onConnectionManagerMoved()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        // Only panels now on screen are asked to open again; closed ones stay closed.
        if (tile->settingsPanel() && tile->settingsPanel()->isVisible())
            tile->onSettingsClicked(true);
    }
}

void CConnectionPageWidget::onConnectionManagerClose()
{
    closeSettingsPanels();
}

void CConnectionPageWidget::enableOrDisableBatchFileCheckBox(bool enabled)
{
    m_batchCheckBox->setEnabled(enabled);
}

void CConnectionPageWidget::updateBatchFileCheckBoxState(bool checked)
{
    // Sets the tick even while the box is disabled; it counts once the box is enabled.
    m_batchCheckBox->setChecked(checked);
}

bool CConnectionPageWidget::getBatchFileCheckState()
{
    // Reports the tick alone, so it can be true while the box is disabled. Whether the batch file
    // should run is answered by the next method.
    return m_batchCheckBox->isChecked();
}

bool CConnectionPageWidget::isBatchFileCommandsNeedTobeRun()
{
    return m_batchCheckBox->isEnabled() && m_batchCheckBox->isChecked();
}
