#pragma once

#include <QButtonGroup>
#include <QGraphicsScene>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "CCustomTitleBar.h"
#include "ConnectionPageSupport.h"

class CConfig;
class CConnectionGraphicsProxyWidget;
class CConnectionManager;
class CConnectionTileWidget;
class QCheckBox;
class QFrame;
class QGraphicsRectItem;
class QPushButton;
class QVBoxLayout;

class CHistoryConnectionTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CHistoryConnectionTitleBar(QWidget* parent = nullptr);
};

class CHistoryConnectionGraphicsView : public CConnectionPageGraphicsView
{
    Q_OBJECT

public:
    using CConnectionPageGraphicsView::CConnectionPageGraphicsView;
};

// The tiles of the history page in display order: place k lies in column
// k mod columns and row k div columns. Every tile's check box is in the
// selection group with its place number as id; the selection itself is always
// read from the tiles' own check boxes, so nothing else in the scene (a hover
// frame, a removed tile) can stand for a tile.
class CHistoryConnectionGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CHistoryConnectionGraphicsScene(QObject* parent = nullptr);

    void addTile(CConnectionTileWidget* tile);
    void moveToFront(CConnectionTileWidget* tile);
    void setSceneWidth(int width);
    void relayout();
    void updateSceneRect();
    void scrollToFirst(QGraphicsView* view);
    void clearSelection();
    // The checked tiles' connections in place order, without connected or connecting ones.
    QList<CConfig*> selectedConfigs() const;
    bool isTileAvailable(CConfig* connection) const;

    QList<CConnectionTileWidget*> tilesInOrder() const;
    QRect placeRect(int place) const;
    int columns() const { return m_columns; }
    QList<int> selectedIds() const { return m_selectedIds; }
    QButtonGroup& selectionGroup() { return m_selectionGroup; }
    QGraphicsRectItem* hoverFrame() const { return m_hoverFrame; }

signals:
    void connectionTileChecked();

public slots:
    void selectButtonChecked(int id);
    void addRectangleOnHover(bool hovered);
    void removeTileFromScene(CConnectionTileWidget* tile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void rebuildSelection();
    void renumberButtons();

    QGraphicsRectItem* m_hoverFrame = nullptr;
    int m_sceneWidth = 0;
    int m_columns = ConnectionPage::kStartColumns;
    double m_scale = 1.0;
    QList<int> m_selectedIds;
    QButtonGroup m_selectionGroup;
    QList<CConnectionGraphicsProxyWidget*> m_proxies;   // display order
};

// The "History Connection" page of the connection manager: a tile for every
// remembered connection, most recently used first, opened by double click or
// by checking tiles and pressing Connect, deleted from the title bar.
class CHistoryConnectionContainerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CHistoryConnectionContainerWidget(CConnectionManager* registry, QWidget* parent = nullptr);
    ~CHistoryConnectionContainerWidget() override;

    void addHistoryTile(CConfig* connection);
    void loadHistoryTiles();
    void addMissingHistoryTiles();
    void moveTileToFront(CConfig* connection);
    void refreshAvailability();
    void stopPendingConnections() { m_stopFlag = true; }

    CHistoryConnectionGraphicsScene* scene() const { return m_scene; }
    CHistoryConnectionGraphicsView* view() const { return m_view; }
    CHistoryConnectionTitleBar* titleBar() const { return m_titleBar; }
    QList<CConnectionTileWidget*> tiles() const { return m_tiles; }
    QPushButton* connectButton() const { return m_connectButton; }
    QCheckBox* batchCheckBox() const { return m_batchCheckBox; }

public slots:
    void onTitleBarButtonClicked(int id);
    void restoreView();
    void onConnectionTileChecked();
    void establishConnection();
    void onConnectionManagerMoved();
    void onConnectionManagerClose();
    void moveTileToNewConnection();
    void removeTileFromScene(CConnectionTileWidget* tile);
    void deleteConfig(CConfig* connection);
    void enableOrDisableBatchFileCheckBox(bool enabled);
    void updateBatchFileCheckBoxState(bool checked);
    bool getBatchFileCheckState();
    bool isBatchFileCommandsNeedTobeRun();

signals:
    void addTileInNewConnection();
    // Asks the main window for the connection's window; `created` is set
    // true only when a new window was made (then the page opens the connection).
    void openConnectionWindowRequested(const QString& name, CConfig* connection, bool* created);
    void hideConnectionManagerRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onConnectionTileDoubleClick(CConfig* connection);

private:
    void placeConnectButton();
    void placeBatchCheckBox();
    void updateConnectButton();
    bool requestWindow(CConfig* connection);

    CConnectionManager* m_registry = nullptr;
    QVBoxLayout* m_containerLayout = nullptr;
    QFrame* m_containerFrame = nullptr;
    CHistoryConnectionTitleBar* m_titleBar = nullptr;
    CHistoryConnectionGraphicsScene* m_scene = nullptr;
    CHistoryConnectionGraphicsView* m_view = nullptr;
    QList<CConnectionTileWidget*> m_tiles;
    bool m_stopFlag = false;
    QFrame* m_connectButtonFrame = nullptr;
    QPushButton* m_connectButton = nullptr;
    QCheckBox* m_batchCheckBox = nullptr;
    double m_scale = 1.0;
};
