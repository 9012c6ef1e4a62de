#pragma once

#include <QList>

#include "ConnectionPageSupport.h"

class CConfig;
class CConnectionManager;
class CConnectionTileWidget;

class CHistoryConnectionTitleBar : public CConnectionPageTitleBar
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

// The tiles of the history page in display order. Every tile's check box is
// in the selection group with its place number as id; the selection itself is
// always read from the tiles' own check boxes, so nothing else in the scene (a
// hover frame, a removed tile) can stand for a tile.
class CHistoryConnectionGraphicsScene : public CConnectionPageScene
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

    int columns() const { return m_columns; }
    QList<int> selectedIds() const { return m_selectedIds; }

public slots:
    void selectButtonChecked(int id) override;
    void removeTileFromScene(CConnectionTileWidget* tile);

private:
    void rebuildSelection();

    int m_sceneWidth = 0;
    QList<int> m_selectedIds;
};

// The "History Connection" page of the connection manager: a tile for every
// remembered connection, most recently used first, opened by double click or
// by checking tiles and pressing Connect, deleted from the title bar.
class CHistoryConnectionContainerWidget : public CConnectionPageWidget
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
    CHistoryConnectionTitleBar* titleBar() const { return static_cast<CHistoryConnectionTitleBar*>(m_titleBar); }

public slots:
    void onTitleBarButtonClicked(int id);
    void onConnectionTileChecked();
    void establishConnection();
    void moveTileToNewConnection();
    void removeTileFromScene(CConnectionTileWidget* tile);
    void deleteConfig(CConfig* connection);

signals:
    void addTileInNewConnection();

protected:
    void showEvent(QShowEvent* event) override;
    void onConnectionTileDoubleClick(CConfig* connection) override;
    void setTileAreaWidth(int width) override;

private:
    CHistoryConnectionGraphicsScene* m_scene = nullptr;
    CHistoryConnectionGraphicsView* m_view = nullptr;
};
