/*
 * Builds the page of earlier connections: a title bar with a delete button, a scene of tiles and a
 * Connect button. Each history connection in the registry that is not a file playback gets a tile,
 * and the scene keeps the tiles' proxies in display order, the latest added first. Selection is
 * read from the tiles' check boxes whenever it is needed, both for opening and for deleting.
 * Deleting goes through the tile itself, whose signals come back here to drop it from the page and
 * then to retire its connection or offer it as new.
 */
#include "CHistoryConnectionContainerWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionTileWidget.h"
#include "CCustomToolButton.h"
#include "CMessageBoxService.h"
#include "ScreenDpi.h"

using namespace ConnectionPage;

namespace {

constexpr int kDeleteButtonId = CCustomTitleBar::eDelete;
constexpr int kPageMinimumWidthPx = 334;
constexpr int kPageMinimumHeightPx = 300;
constexpr int kBatchBoxRightMarginPx = 28;
constexpr int kBatchBoxTopMarginPx = 2;

} // namespace

// The delete button starts disabled because there is nothing to delete yet; addHistoryTile()
// enables it with the first tile.
CHistoryConnectionTitleBar::CHistoryConnectionTitleBar(QWidget* parent)
    : CConnectionPageTitleBar(QObject::tr("History Connection"), kDeleteButtonId, parent)
{
    setButtonState(kDeleteButtonId, eDisable);
    setButtonToolTip(kDeleteButtonId, tr("Delete All History Connections"));
    if (CCustomToolButton* deleteButton = button(kDeleteButtonId)) {
        deleteButton->setAutoRaise(true);
        deleteButton->setStyleSheet(QStringLiteral("border:0px;"));
    }
}

CHistoryConnectionGraphicsScene::CHistoryConnectionGraphicsScene(QObject* parent)
    : CConnectionPageScene(parent)
{
}

// The new proxy is appended and given place 0 only for the moment. moveToFront() then puts it
// first in the list and lays out all the others one place further on.
void CHistoryConnectionGraphicsScene::addTile(CConnectionTileWidget* tile)
{
    auto* proxy = new CConnectionGraphicsProxyWidget;
    proxy->setTile(tile);
    // Joins signal to signal: when a tile loses its selection or its availability changes, the
    // page hears connectionTileChecked and sets its buttons anew.
    connect(tile, &CConnectionTileWidget::unselectAndSelect, this, &CHistoryConnectionGraphicsScene::connectionTileChecked);
    proxy->setGeometry(placeRect(0));
    addItem(proxy);
    m_proxies.append(proxy);
    moveToFront(tile);
    updateSceneRect();
}

// Stored selections are place numbers, so they must be rebuilt after any reordering. Moving C to
// the front of A, B, C gives C, A, B, and a selected A changes from 0 to 1. A tile that is not
// found leaves the order as it was.
void CHistoryConnectionGraphicsScene::moveToFront(CConnectionTileWidget* tile)
{
    for (int index = 0; index < m_proxies.size(); ++index) {
        if (m_proxies.at(index)->tile() == tile) {
            m_proxies.move(index, 0);
            break;
        }
    }
    // Places are computed from their numbers, so no step can drift a pixel.
    relayout();
    renumberButtons(0);
    rebuildSelection();
}

// The column count must be set first, since relayout() computes each tile's place from it.
void CHistoryConnectionGraphicsScene::setSceneWidth(int width)
{
    m_sceneWidth = width;
    setColumnsForWidth(width);
    relayout();
}

void CHistoryConnectionGraphicsScene::relayout()
{
    for (int place = 0; place < m_proxies.size(); ++place)
        m_proxies.at(place)->setGeometry(placeRect(place));
    updateSceneRect();
}

void CHistoryConnectionGraphicsScene::updateSceneRect()
{
    setGridSceneRect(m_proxies.size());
}

void CHistoryConnectionGraphicsScene::scrollToFirst(QGraphicsView* view)
{
    if (m_proxies.isEmpty() || !view)
        return;
    view->ensureVisible(m_proxies.constFirst()->mapRectToScene(QRectF(0, 0, kTileWidthPx * m_scale,
                                                                       kTileHeightPx * m_scale)),
                        kScrollMarginPx, kScrollMarginPx);
}

// The remaining tiles close the gap and get new numbers, so an id or place remembered from before
// the call is no longer valid.
void CHistoryConnectionGraphicsScene::removeTileFromScene(CConnectionTileWidget* tile)
{
    removeHoverFrame();
    for (int index = 0; index < m_proxies.size(); ++index) {
        CConnectionGraphicsProxyWidget* proxy = m_proxies.at(index);
        if (proxy->tile() != tile)
            continue;
        m_proxies.removeAt(index);
        // The check box leaves the group while its tile still exists. removeItem() then hands the
        // proxy back to the caller, which makes the deletion below this method's duty.
        m_selectionGroup.removeButton(tile->selectButton());
        removeItem(proxy);
        // The tile is still emitting its signals: it goes with its proxy later.
        proxy->deleteLater();
        break;
    }
    for (int place = 0; place < m_proxies.size(); ++place)
        m_proxies.at(place)->setGeometry(placeRect(place));
    renumberButtons(0);
    rebuildSelection();
    // The cast keeps the fraction so that a part-filled row counts: 7 tiles in 3 columns give
    // 2.33, rounded up to 3 rows, where whole-number division would give 2. With no tiles left the
    // height is 0.
    const int rows = int(std::ceil(double(m_proxies.size()) / m_columns));
    setSceneRect(0, 0, m_sceneWidth, int(kRowHeightForSceneRectPx * m_scale * rows));
}

// The id passed in is not used: reading all the boxes again gives the right list whichever one
// changed.
void CHistoryConnectionGraphicsScene::selectButtonChecked(int)
{
    rebuildSelection();
    emit connectionTileChecked();
}

void CHistoryConnectionGraphicsScene::rebuildSelection()
{
    m_selectedIds.clear();
    for (int place = 0; place < m_proxies.size(); ++place) {
        CConnectionTileWidget* tile = m_proxies.at(place)->tile();
        if (tile && tile->selectButton()->isChecked())
            m_selectedIds.append(place);
    }
}

void CHistoryConnectionGraphicsScene::clearSelection()
{
    uncheckButtons();
    m_selectedIds.clear();
}

// A checked tile whose connection is busy is left out, so the result can be empty although a box
// is checked. The order is that of the places, front tile first.
QList<CConfig*> CHistoryConnectionGraphicsScene::selectedConfigs() const
{
    // Read from the tiles' own boxes at this moment, so a stale id can never
    // stand for another tile.
    QList<CConfig*> selected;
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        CConnectionTileWidget* tile = proxy->tile();
        if (!tile || !tile->selectButton()->isChecked())
            continue;
        CConfig* connection = tile->config();
        if (connection && !isBusy(connection))
            selected.append(connection);
    }
    return selected;
}

// Only eUnavailable counts against a tile, so a network connection, whose state is not tested
// beforehand, may be tried. A connection without a tile here is not available.
bool CHistoryConnectionGraphicsScene::isTileAvailable(CConfig* connection) const
{
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        if (proxy->tile() && proxy->tile()->config() == connection)
            return proxy->tile()->availability() != CConnectionTileWidget::eUnavailable;
    }
    return false;
}

CHistoryConnectionContainerWidget::CHistoryConnectionContainerWidget(CConnectionManager* registry, QWidget* parent)
    : CConnectionPageWidget(registry, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(585, 274);
    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto* innerLayout = new QVBoxLayout;
    innerLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    innerLayout->setSpacing(5);
    outerLayout->addLayout(innerLayout);
    m_titleBar = new CHistoryConnectionTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("historyConnTitleBar"));
    innerLayout->addWidget(m_titleBar);
    makeContainerFrame(innerLayout);

    setMinimumSize(int(kPageMinimumWidthPx * m_scale), int(kPageMinimumHeightPx * m_scale));
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CHistoryConnectionContainerWidget::onTitleBarButtonClicked);
    setStyleSheet(QStringLiteral("border:0px;background-color:%1;").arg(QLatin1String(kPageBackground)));

    makeConnectFrame(QStringLiteral("connectButtonFrame"), m_scale, QStringLiteral("connectButton"));

    m_view = new CHistoryConnectionGraphicsView;
    m_scene = new CHistoryConnectionGraphicsScene(this);
    m_scene->setSceneWidth(width());
    // The scene and the title bar must exist by now, since addHistoryTile() uses both, and the
    // scene already has its width so that tiles land in the right columns.
    loadHistoryTiles();
    m_view->setScene(m_scene);
    connect(m_scene, &CHistoryConnectionGraphicsScene::connectionTileChecked, this,
            &CHistoryConnectionContainerWidget::onConnectionTileChecked);
    connect(m_connectButton, &QPushButton::clicked, this, &CHistoryConnectionContainerWidget::establishConnection);
    m_containerLayout->addWidget(m_view);
    placeConnectFrame();

    makeBatchCheckBox(kBatchBoxMinimumWidthPx, kBatchBoxRightMarginPx, kBatchBoxTopMarginPx);
}

// The view lets go of the scene before the base class deletes the page's children, so the order in
// which they are deleted does not matter.
CHistoryConnectionContainerWidget::~CHistoryConnectionContainerWidget()
{
    // The tiles belong to their proxies in the scene, a child of the page.
    m_view->setScene(nullptr);
}

void CHistoryConnectionContainerWidget::setTileAreaWidth(int width)
{
    m_scene->setSceneWidth(width);
}

// The scroll position is not kept between visits: each showing starts again at the first tile, and
// the Connect button is brought up to date.
void CHistoryConnectionContainerWidget::showEvent(QShowEvent* event)
{
    m_scene->scrollToFirst(m_view);
    updateConnectButton();
    QWidget::showEvent(event);
}

// Each tile added goes to the front, so the registry's order is reversed on the page: A, B, C are
// shown as C, B, A. There is no test for tiles already present; addMissingHistoryTiles() is for
// later calls.
void CHistoryConnectionContainerWidget::loadHistoryTiles()
{
    if (!m_registry)
        return;
    for (CConfig* connection : m_registry->connections()) {
        if (connection->section() == CConfig::eHistoryConnection)
            addHistoryTile(connection);
    }
}

// Compares connections by pointer with those of the present tiles, so it can be called repeatedly
// without showing one twice.
void CHistoryConnectionContainerWidget::addMissingHistoryTiles()
{
    if (!m_registry)
        return;
    for (CConfig* connection : m_registry->connections()) {
        if (connection->section() != CConfig::eHistoryConnection)
            continue;
        bool shown = false;
        for (CConnectionTileWidget* tile : qAsConst(m_tiles))
            shown = shown || tile->config() == connection;
        if (!shown)
            addHistoryTile(connection);
    }
}

void CHistoryConnectionContainerWidget::addHistoryTile(CConfig* connection)
{
    // File playbacks get no tile on this page, even when the registry lists them as history.
    if (!connection || connection->connectionType() == kFileKind)
        return;
    auto* tile = new CConnectionTileWidget(connection);
    addPageTile(tile, m_scene);
    // A tile sends deleteTile first and then either moveTileToNewConnection or deleteConfig, so
    // the last two slots find the tile already gone from m_tiles.
    connect(tile, &CConnectionTileWidget::deleteTile, this, &CHistoryConnectionContainerWidget::removeTileFromScene);
    connect(tile, &CConnectionTileWidget::moveTileToNewConnection, this,
            &CHistoryConnectionContainerWidget::moveTileToNewConnection);
    connect(tile, &CConnectionTileWidget::deleteConfig, this, &CHistoryConnectionContainerWidget::deleteConfig);
    m_scene->addTile(tile);
    if (!m_titleBar->isButtonEnabled(kDeleteButtonId))
        m_titleBar->setButtonState(kDeleteButtonId, CCustomTitleBar::eEnable);
}

void CHistoryConnectionContainerWidget::moveTileToFront(CConfig* connection)
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        if (tile->config() == connection) {
            m_scene->moveToFront(tile);
            return;
        }
    }
}

// A tile may answer with unselectAndSelect, which runs onConnectionTileChecked() during the loop.
// That is harmless because it changes only buttons and not m_tiles.
void CHistoryConnectionContainerWidget::refreshAvailability()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->refreshAvailability();
}

// With nothing selected the delete button applies to all tiles, and its tooltip says so. The
// Connect button is enabled as soon as one selected tile is available, even if others are not;
// establishConnection() passes over those.
void CHistoryConnectionContainerWidget::onConnectionTileChecked()
{
    const QList<CConfig*> selected = m_scene->selectedConfigs();
    if (selected.isEmpty()) {
        m_titleBar->setButtonToolTip(kDeleteButtonId, tr("Delete All History Connections"));
        disableConnectButton(m_connectButton);
        return;
    }
    m_titleBar->setButtonToolTip(kDeleteButtonId, tr("Delete Selected History Connections"));
    disableConnectButton(m_connectButton);
    for (CConfig* connection : selected) {
        if (m_scene->isTileAvailable(connection)) {
            enableConnectButton(m_connectButton);
            return;
        }
    }
}

void CHistoryConnectionContainerWidget::establishConnection()
{
    m_stopFlag = false;
    closeSettingsPanels();
    disableConnectButton(m_connectButton);

    // The selection has to be copied out before clearSelection() unchecks the boxes from which it
    // is read.
    const QList<CConfig*> selected = m_scene->selectedConfigs();
    if (selected.isEmpty())
        return;
    m_scene->clearSelection();

    RequestedWindows requested;
    // All windows are requested before any connection is opened. Each connection is kept in a
    // guarded pointer, which becomes null if the connection is deleted before its turn.
    for (CConfig* connection : selected) {
        if (m_scene->isTileAvailable(connection))
            requested.append(qMakePair(QPointer<CConfig>(connection), requestWindow(connection)));
    }
    // The manager stays visible when no selected connection was available, as there would be no
    // window to take its place.
    if (!requested.isEmpty())
        emit hideConnectionManagerRequested();
    openRequested(requested);
}

// Makes no availability test of its own, unlike establishConnection(), because the tile makes that
// test before it sends tileSelected.
void CHistoryConnectionContainerWidget::onConnectionTileDoubleClick(CConfig* connection)
{
    if (!connection)
        return;
    emit hideConnectionManagerRequested();
    openInNewWindow(connection);
}

void CHistoryConnectionContainerWidget::onTitleBarButtonClicked(int id)
{
    if (id != kDeleteButtonId)
        return;
    m_titleBar->setButtonToolTip(kDeleteButtonId, tr("Delete All History Connections"));
    // Read before the question is asked, so what gets deleted is what was selected when the user
    // was asked. Further down these pointers are only compared with the tiles' own.
    const QList<CConfig*> selected = m_scene->selectedConfigs();

    // Deleting cannot be undone: ask first.
    const QString question = selected.isEmpty()
        ? tr("Do you want to delete all history connections?")
        : tr("Do you want to delete the selected history connections?");
    if (CMessageBoxService::question(this, QStringLiteral("Warning"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
        != QMessageBox::Yes) {
        // Declining leaves the selection in place, so the tooltip changed above is worked out from
        // it again.
        onConnectionTileChecked();
        return;
    }

    // The loops need a copy, because each deletion comes back through removeTileFromScene() and
    // takes the tile out of m_tiles.
    const QList<CConnectionTileWidget*> tiles = m_tiles;
    if (selected.isEmpty()) {
        for (CConnectionTileWidget* tile : tiles) {
            if (tile->config() && !isBusy(tile->config()))
                tile->on_deleteButton_clicked();
        }
    } else {
        disableConnectButton(m_connectButton);
        for (CConnectionTileWidget* tile : tiles) {
            if (selected.contains(tile->config()))
                tile->on_deleteButton_clicked();
        }
    }
    m_scene->clearSelection();
    // Busy connections keep their tiles, so the page may not be empty even after deleting all; the
    // button then stays enabled.
    if (m_tiles.isEmpty())
        m_titleBar->setButtonState(kDeleteButtonId, CCustomTitleBar::eDisable);
}

// Takes the tile out of both lists together. The object lives until control returns to the event
// loop, so the tile can finish its own delete method.
void CHistoryConnectionContainerWidget::removeTileFromScene(CConnectionTileWidget* tile)
{
    m_tiles.removeOne(tile);
    m_scene->removeTileFromScene(tile);
}

// Runs after the tile has left m_tiles, so an empty list here means that the last one was moved.
void CHistoryConnectionContainerWidget::moveTileToNewConnection()
{
    emit addTileInNewConnection();
    if (m_tiles.isEmpty())
        m_titleBar->setButtonState(kDeleteButtonId, CCustomTitleBar::eDisable);
}

void CHistoryConnectionContainerWidget::deleteConfig(CConfig* connection)
{
    // Out of the registry at once; the object itself lives until the registry
    // goes, since a tile or window may still hold it.
    if (m_registry)
        m_registry->retire(connection);
}

