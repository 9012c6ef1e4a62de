#include "CHistoryConnectionContainerWidget.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QGraphicsSceneMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionTileWidget.h"
#include "CConnectionSettingsUI.h"
#include "CCustomToolButton.h"
#include "CMessageBoxService.h"
#include "CTheme.h"
#include "ScreenDpi.h"

using namespace ConnectionPage;

namespace {

constexpr int kDeleteButtonId = CCustomTitleBar::eDelete;
constexpr int kTitleBarKind = 3;
constexpr int kTitleBarMinimumHeightPx = 35;
constexpr int kPageMinimumWidthPx = 334;
constexpr int kPageMinimumHeightPx = 300;
constexpr int kBatchBoxMinimumWidthPx = 135;
constexpr int kConnectRightMarginPx = 20;
constexpr int kConnectBottomMarginPx = 10;
constexpr int kBatchBoxRightMarginPx = 28;
constexpr int kBatchBoxTopMarginPx = 2;
constexpr int kLeaveTitleHeightPx = 40;

bool isBusy(const CConfig* connection)
{
    return connection->lastStatus() == eConnected || connection->lastStatus() == eConnecting;
}

} // namespace

CHistoryConnectionTitleBar::CHistoryConnectionTitleBar(QWidget* parent)
    : CCustomTitleBar(QObject::tr("History Connection"), kDeleteButtonId, parent, kTitleBarKind, false, Qt::AlignLeft)
{
    titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const double scale = screenScale();
    setButtonState(kDeleteButtonId, eDisable);
    setButtonToolTip(kDeleteButtonId, tr("Delete All History Connections"));
    if (CCustomToolButton* deleteButton = button(kDeleteButtonId)) {
        deleteButton->setAutoRaise(true);
        deleteButton->setStyleSheet(QStringLiteral("border:0px;"));
    }
    setMinimumHeight(int(kTitleBarMinimumHeightPx * scale));
    setStyleSheet(QStringLiteral("background-color:#c0c0c0;"));
}

CHistoryConnectionGraphicsScene::CHistoryConnectionGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    m_selectionGroup.setExclusive(false);
    connect(&m_selectionGroup, &QButtonGroup::idClicked, this, &CHistoryConnectionGraphicsScene::selectButtonChecked);
    installEventFilter(this);
}

QRect CHistoryConnectionGraphicsScene::placeRect(int place) const
{
    const int column = place % m_columns;
    const int row = place / m_columns;
    return QRect(int(kColumnStepPx * m_scale * column + kFirstPlacePx * m_scale),
                 int(kRowStepPx * m_scale * row + kFirstPlacePx * m_scale), int(kTileWidthPx * m_scale),
                 int(kTileHeightPx * m_scale));
}

QList<CConnectionTileWidget*> CHistoryConnectionGraphicsScene::tilesInOrder() const
{
    QList<CConnectionTileWidget*> tiles;
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        if (proxy->tile())
            tiles.append(proxy->tile());
    }
    return tiles;
}

void CHistoryConnectionGraphicsScene::addTile(CConnectionTileWidget* tile)
{
    auto* proxy = new CConnectionGraphicsProxyWidget;
    proxy->setTile(tile);
    connect(tile, &CConnectionTileWidget::unselectAndSelect, this, &CHistoryConnectionGraphicsScene::connectionTileChecked);
    proxy->setGeometry(placeRect(0));
    addItem(proxy);
    m_proxies.append(proxy);
    moveToFront(tile);
    updateSceneRect();
}

void CHistoryConnectionGraphicsScene::renumberButtons()
{
    for (int place = 0; place < m_proxies.size(); ++place) {
        CConnectionTileWidget* tile = m_proxies.at(place)->tile();
        if (!tile)
            continue;
        if (m_selectionGroup.buttons().contains(tile->selectButton()))
            m_selectionGroup.setId(tile->selectButton(), place);
        else
            m_selectionGroup.addButton(tile->selectButton(), place);
    }
}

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
    renumberButtons();
    rebuildSelection();
}

void CHistoryConnectionGraphicsScene::setSceneWidth(int width)
{
    m_sceneWidth = width;
    const int columns = int(width / (kTileWidthPx * m_scale + kFirstPlacePx * m_scale));
    m_columns = qMax(1, columns);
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
    const int count = m_proxies.size();
    const int rows = int(std::ceil(double(count) / m_columns));
    setSceneRect(0, 0, int(qMin(m_columns, count) * kColumnStepPx * m_scale),
                 int(kRowHeightForSceneRectPx * m_scale * rows));
}

void CHistoryConnectionGraphicsScene::scrollToFirst(QGraphicsView* view)
{
    if (m_proxies.isEmpty() || !view)
        return;
    view->ensureVisible(m_proxies.constFirst()->mapRectToScene(QRectF(0, 0, kTileWidthPx * m_scale,
                                                                       kTileHeightPx * m_scale)),
                        kScrollMarginPx, kScrollMarginPx);
}

void CHistoryConnectionGraphicsScene::removeTileFromScene(CConnectionTileWidget* tile)
{
    if (m_hoverFrame) {
        removeItem(m_hoverFrame);
        delete m_hoverFrame;
        m_hoverFrame = nullptr;
    }
    for (int index = 0; index < m_proxies.size(); ++index) {
        CConnectionGraphicsProxyWidget* proxy = m_proxies.at(index);
        if (proxy->tile() != tile)
            continue;
        m_proxies.removeAt(index);
        m_selectionGroup.removeButton(tile->selectButton());
        removeItem(proxy);
        // The tile is still emitting its signals: it goes with its proxy later.
        proxy->deleteLater();
        break;
    }
    for (int place = 0; place < m_proxies.size(); ++place)
        m_proxies.at(place)->setGeometry(placeRect(place));
    renumberButtons();
    rebuildSelection();
    const int rows = int(std::ceil(double(m_proxies.size()) / m_columns));
    setSceneRect(0, 0, m_sceneWidth, int(kRowHeightForSceneRectPx * m_scale * rows));
}

void CHistoryConnectionGraphicsScene::addRectangleOnHover(bool hovered)
{
    auto* tile = qobject_cast<CConnectionTileWidget*>(sender());
    if (hovered && tile && tile->graphicsProxyWidget()) {
        if (m_hoverFrame) {
            removeItem(m_hoverFrame);
            delete m_hoverFrame;
        }
        const QRectF frame = tile->graphicsProxyWidget()->geometry().adjusted(
            -kHoverFrameMarginPx, -kHoverFrameMarginPx, kHoverFrameMarginPx, kHoverFrameMarginPx);
        m_hoverFrame = addRect(frame, QPen(), Qt::NoBrush);
        return;
    }
    if (!hovered && m_hoverFrame) {
        removeItem(m_hoverFrame);
        delete m_hoverFrame;
        m_hoverFrame = nullptr;
    }
}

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
    for (QAbstractButton* button : m_selectionGroup.buttons()) {
        if (button->isChecked()) {
            button->setChecked(false);
            button->hide();
        }
    }
    m_selectedIds.clear();
}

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

bool CHistoryConnectionGraphicsScene::isTileAvailable(CConfig* connection) const
{
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        if (proxy->tile() && proxy->tile()->config() == connection)
            return proxy->tile()->availability() != CConnectionTileWidget::eUnavailable;
    }
    return false;
}

void CHistoryConnectionGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mousePressEvent(event);
    event->ignore();
}

void CHistoryConnectionGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    event->ignore();
    const QPointF position = event->scenePos();
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        const QRectF rect(proxy->pos(), proxy->geometry().size());
        if (!rect.contains(position) && proxy->tile())
            proxy->tile()->onSettingsClicked(false);
    }
}

bool CHistoryConnectionGraphicsScene::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave && !views().isEmpty()) {
        QGraphicsView* view = views().constFirst();
        QWidget* page = view->parentWidget() ? view->parentWidget()->parentWidget() : nullptr;
        if (page) {
            const QPoint cursor = page->mapFromGlobal(QCursor::pos());
            const bool outside = cursor.x() <= 0
                || cursor.x() >= view->x() + view->width() - view->verticalScrollBar()->width()
                || cursor.y() <= kLeaveTitleHeightPx
                || cursor.y() - kLeaveTitleHeightPx >= view->height() - view->horizontalScrollBar()->height();
            if (outside) {
                for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
                    if (proxy->tile())
                        proxy->tile()->onSettingsClicked(false);
                }
            }
        }
    }
    return QGraphicsScene::eventFilter(watched, event);
}

CHistoryConnectionContainerWidget::CHistoryConnectionContainerWidget(CConnectionManager* registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_scale(screenScale())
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
    m_containerFrame = new QFrame(this);
    m_containerFrame->setObjectName(QStringLiteral("containerFrame"));
    m_containerFrame->setFrameShape(QFrame::StyledPanel);
    m_containerFrame->setFrameShadow(QFrame::Plain);
    m_containerLayout = new QVBoxLayout(m_containerFrame);
    m_containerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_containerLayout->setSpacing(0);
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(m_containerFrame, 1);

    setMinimumSize(int(kPageMinimumWidthPx * m_scale), int(kPageMinimumHeightPx * m_scale));
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CHistoryConnectionContainerWidget::onTitleBarButtonClicked);
    setStyleSheet(QStringLiteral("border:0px;background-color:%1;").arg(QLatin1String(kPageBackground)));

    m_connectButtonFrame = new QFrame(this);
    m_connectButtonFrame->setObjectName(QStringLiteral("connectButtonFrame"));
    m_connectButton = makeConnectButton(m_connectButtonFrame, m_scale, QStringLiteral("connectButton"));

    m_view = new CHistoryConnectionGraphicsView;
    m_scene = new CHistoryConnectionGraphicsScene(this);
    m_scene->setSceneWidth(width());
    loadHistoryTiles();
    m_view->setScene(m_scene);
    connect(m_scene, &CHistoryConnectionGraphicsScene::connectionTileChecked, this,
            &CHistoryConnectionContainerWidget::onConnectionTileChecked);
    connect(m_connectButton, &QPushButton::clicked, this, &CHistoryConnectionContainerWidget::establishConnection);
    m_containerLayout->addWidget(m_view);
    placeConnectButton();

    m_batchCheckBox = new QCheckBox(tr("Run Global Batch File"), this);
    m_batchCheckBox->setObjectName(QStringLiteral("NewConnectionGlobalCheckBox"));
    m_batchCheckBox->setMinimumWidth(int(kBatchBoxMinimumWidthPx * m_scale));
    m_batchCheckBox->setStyleSheet(QStringLiteral("background-color:%1;").arg(QLatin1String(kTitleBarBackground)));
    m_batchCheckBox->setEnabled(false);
    m_batchCheckBox->setChecked(true);
    m_batchCheckBox->adjustSize();
    placeBatchCheckBox();
    m_batchCheckBox->setVisible(CTheme::showGlobalBatchFileOption());
    m_connectButtonFrame->raise();
    m_batchCheckBox->raise();
}

CHistoryConnectionContainerWidget::~CHistoryConnectionContainerWidget()
{
    // The tiles belong to their proxies in the scene, a child of the page.
    m_view->setScene(nullptr);
}

void CHistoryConnectionContainerWidget::placeConnectButton()
{
    m_connectButtonFrame->move(x() + width() - m_connectButtonFrame->width() - int(kConnectRightMarginPx * m_scale),
                               y() + height() - m_connectButtonFrame->height() - int(kConnectBottomMarginPx * m_scale));
}

void CHistoryConnectionContainerWidget::placeBatchCheckBox()
{
    m_batchCheckBox->move(x() + width() - m_batchCheckBox->width() - int(kBatchBoxRightMarginPx * m_scale),
                          y() + int(kBatchBoxTopMarginPx * m_scale));
}

void CHistoryConnectionContainerWidget::resizeEvent(QResizeEvent* event)
{
    placeConnectButton();
    m_scene->setSceneWidth(width());
    placeBatchCheckBox();
    QWidget::resizeEvent(event);
}

void CHistoryConnectionContainerWidget::showEvent(QShowEvent* event)
{
    m_scene->scrollToFirst(m_view);
    updateConnectButton();
    QWidget::showEvent(event);
}

void CHistoryConnectionContainerWidget::updateConnectButton()
{
    disableConnectButton(m_connectButton);
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        if (tile->isChecked() && !tile->selectButton()->isHidden()) {
            enableConnectButton(m_connectButton);
            return;
        }
    }
}

void CHistoryConnectionContainerWidget::loadHistoryTiles()
{
    if (!m_registry)
        return;
    for (CConfig* connection : m_registry->connections()) {
        if (connection->section() == CConfig::eHistoryConnection)
            addHistoryTile(connection);
    }
}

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
    constexpr int kFileKind = 3;
    if (!connection || connection->connectionType() == kFileKind)
        return;
    auto* tile = new CConnectionTileWidget(connection);
    m_tiles.append(tile);
    connect(tile, &CConnectionTileWidget::tileSelected, this, &CHistoryConnectionContainerWidget::onConnectionTileDoubleClick,
            Qt::QueuedConnection);
    connect(tile, &CConnectionTileWidget::hoverSignalToscene, m_scene, &CHistoryConnectionGraphicsScene::addRectangleOnHover);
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

void CHistoryConnectionContainerWidget::refreshAvailability()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->refreshAvailability();
}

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

bool CHistoryConnectionContainerWidget::requestWindow(CConfig* connection)
{
    bool created = false;
    emit openConnectionWindowRequested(connection->name(), connection, &created);
    return created;
}

void CHistoryConnectionContainerWidget::establishConnection()
{
    m_stopFlag = false;
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->onSettingsClicked(false);
    disableConnectButton(m_connectButton);

    const QList<CConfig*> selected = m_scene->selectedConfigs();
    if (selected.isEmpty())
        return;
    m_scene->clearSelection();

    QList<QPair<QPointer<CConfig>, bool>> requested;
    for (CConfig* connection : selected) {
        if (m_scene->isTileAvailable(connection))
            requested.append(qMakePair(QPointer<CConfig>(connection), requestWindow(connection)));
    }
    if (!requested.isEmpty())
        emit hideConnectionManagerRequested();
    // Opening processes events: the stop flag may be set, and connections may
    // go, between two opens.
    for (const auto& entry : qAsConst(requested)) {
        if (m_stopFlag)
            break;
        if (entry.first && entry.second)
            entry.first->open();
    }
}

void CHistoryConnectionContainerWidget::onConnectionTileDoubleClick(CConfig* connection)
{
    if (!connection)
        return;
    emit hideConnectionManagerRequested();
    QPointer<CConfig> guarded = connection;
    if (requestWindow(connection) && guarded)
        guarded->open();
}

void CHistoryConnectionContainerWidget::onTitleBarButtonClicked(int id)
{
    if (id != kDeleteButtonId)
        return;
    m_titleBar->setButtonToolTip(kDeleteButtonId, tr("Delete All History Connections"));
    const QList<CConfig*> selected = m_scene->selectedConfigs();

    // Deleting cannot be undone: ask first.
    const QString question = selected.isEmpty()
        ? tr("Do you want to delete all history connections?")
        : tr("Do you want to delete the selected history connections?");
    if (CMessageBoxService::question(this, QStringLiteral("Warning"), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        onConnectionTileChecked();
        return;
    }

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
    if (m_tiles.isEmpty())
        m_titleBar->setButtonState(kDeleteButtonId, CCustomTitleBar::eDisable);
}

void CHistoryConnectionContainerWidget::removeTileFromScene(CConnectionTileWidget* tile)
{
    m_tiles.removeOne(tile);
    m_scene->removeTileFromScene(tile);
}

void CHistoryConnectionContainerWidget::moveTileToNewConnection()
{
    emit addTileInNewConnection();
    if (m_tiles.isEmpty())
        m_titleBar->setButtonState(kDeleteButtonId, CCustomTitleBar::eDisable);
}

void CHistoryConnectionContainerWidget::deleteConfig(CConfig* connection)
{
    if (m_registry)
        m_registry->removeConnection(connection);
}

void CHistoryConnectionContainerWidget::onConnectionManagerMoved()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        if (tile->settingsPanel() && tile->settingsPanel()->isVisible())
            tile->onSettingsClicked(true);
    }
}

void CHistoryConnectionContainerWidget::onConnectionManagerClose()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->onSettingsClicked(false);
}

void CHistoryConnectionContainerWidget::restoreView()
{
    m_titleBar->setContentVisibility(CCustomTitleBar::eShowContent);
    m_containerFrame->show();
}

void CHistoryConnectionContainerWidget::enableOrDisableBatchFileCheckBox(bool enabled)
{
    m_batchCheckBox->setEnabled(enabled);
}

void CHistoryConnectionContainerWidget::updateBatchFileCheckBoxState(bool checked)
{
    m_batchCheckBox->setChecked(checked);
}

bool CHistoryConnectionContainerWidget::getBatchFileCheckState()
{
    return m_batchCheckBox->isChecked();
}

bool CHistoryConnectionContainerWidget::isBatchFileCommandsNeedTobeRun()
{
    return m_batchCheckBox->isEnabled() && m_batchCheckBox->isChecked();
}
