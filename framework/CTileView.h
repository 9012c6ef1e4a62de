#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include "CCustomTVArea.h"
#include "GridTypes.h"

class CGridLayoutManager;
class CGridUIManager;
class CTileFrame;
class DragHandler;
class QGraphicsRectItem;
class QGraphicsScene;

// The tile currently taken out of its frame into the full view.
struct FullViewTileInfo
{
    enum eState : int
    {
        eSingleTileInFullView = 1,
        eTabInFullView = 2,
        eNothingInFullView = 3
    };

    QString name;
    QRectF geometry;
    GRIDSquaredTileSize previousSize = eNoTileSize;
    TileIdentifier* identifier = nullptr; // the frame's own identifier
    int state = eNothingInFullView;
    int row = -1;
    int column = -1;
};

// The controller of one tile area: owns the area's scene, the grid model, the
// drag handler and one frame per placed tile, turns window requests and frame
// signals into grid operations and the grid's cell rectangles into frame
// geometry and tile sizes. Tiles are found by matching their names, never by
// identifier pointer. The view never owns a tile widget: it keeps every widget
// it has framed (closed ones too) so they can be added again. GUI thread only.
class CTileView : public QObject
{
    Q_OBJECT

public:
    using FrameMap = QMap<TileIdentifier*, CTileFrame*>;
    using WidgetMap = QMap<QString, QWidget*>;

    static constexpr int kHighlightMarginPx = 2;
    static constexpr int kHighlightGrowthPx = 3;
    static constexpr int kHighlightPenWidthPx = 3;

    explicit CTileView(QObject* parent = nullptr);
    ~CTileView() override;

    void setTileArea(CCustomTVArea* area);
    // `flag` is always false from the connection window.
    void resizeTileView(QSize size, bool flag = false);
    // An invalid rect and -1 for row and column: no saved position.
    void addTile(QWidget* widget, GRIDSquaredTileSize size, QRect rect = QRect(), int row = -1,
                 int column = -1);
    void addToAddTileMenu(QWidget* widget, QString name, GRIDSquaredTileSize size);
    void closeAllTiles();
    void openFullView(QString name);
    void restoreFromFullView(QString name);
    void setTilesActive(bool active);
    void setTileLogsEnabled(bool enabled);

    FullViewTileInfo fullViewTileInfo() const { return m_fullView; }
    FrameMap tileFrames() const { return m_frames; }
    // The grid's record of the tile with these names, or null.
    const TilePlacement* tileIdentifierFor(QStringList names) const;

    CCustomTVArea* tileArea() const { return m_area.data(); }
    QGraphicsScene* scene() const { return m_scene; }
    CGridUIManager* uiManager() const { return m_uiManager; }
    DragHandler* dragHandler() const { return m_dragHandler; }
    WidgetMap tileWidgets() const { return m_widgets; }
    QStringList closedTiles() const { return m_closedTiles; }
    QList<quint16> cancelledLogIds() const { return m_cancelledLogIds; }
    QList<TileRect> tileRects() const { return m_tileRects; }
    // The frame holding the tile with this widget id, or null.
    CTileFrame* frameFor(const QString& widgetId) const;

signals:
    void enableFullView(QString view);
    void cancelLogsListFromTileView(QList<quint16> ids);

public slots:
    CGridLayoutManager* getGridLayoutManager() const { return m_layoutManager; }
    QSize getGridUIManagerSize() const;

    void onTileData(TileIdentifier* identifier, uint row, uint column, uint rowSpan,
                    uint columnSpan, QRect rect);
    void onTileData(TileIdentifier* identifier, uint row, uint column, uint rowSpan,
                    uint columnSpan);
    void onTileResizeAction(TileIdentifier* identifier, uint rowSpan, uint columnSpan);
    void onTileMoveTo(TileIdentifier* identifier, QPointF point);
    void onTileCloseEvent(TileIdentifier* identifier);
    void onTileMerge(TileIdentifier* source, TileIdentifier* destination);
    void onTileMerge(QString tab, TileIdentifier* tile);
    void onTileUnmerge(QString tab, QPointF position);
    void onTileUnmerge(TileIdentifier* tile);
    void onGRIDGeometry(uint rows, uint columns);
    void onGRIDRCCountFromManager(uint rows, uint columns);
    void onNewFrameObtained(CTileFrame* frame);
    void onTileDBClick(QString name);
    void hoverEnterEvent(QRect border);
    void hoverLeaveEvent(bool hover);
    void addTileFromContextMenu(QWidget* widget, GRIDSquaredTileSize size, int order);

protected:
    // Follows the tile area's own resizes (a side panel opening or closing).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFrame(QWidget* widget, const TileIdentifier& identifier, GRIDSquaredTileSize size,
                     const QRect& rect, int row, int column);
    void connectFrame(CTileFrame* frame);
    TileIdentifier* frameKeyMatching(const TileIdentifier& names) const;
    void rememberWidget(const QString& id, QWidget* widget);
    void forgetFrame(QObject* frame);
    void forgetWidget(QObject* widget);
    void removeHighlight();
    void resetFullViewRecord();
    bool isOpenTile(QWidget* widget) const;

    QList<quint16> m_cancelledLogIds;
    QGraphicsRectItem* m_hoverHighlight = nullptr;
    QPointer<CCustomTVArea> m_area;
    QGraphicsScene* m_scene = nullptr;
    CGridLayoutManager* m_layoutManager = nullptr;
    CGridUIManager* m_uiManager = nullptr;
    FullViewTileInfo m_fullView;
    FrameMap m_frames;
    WidgetMap m_widgets;
    QSize m_viewSize;
    DragHandler* m_dragHandler = nullptr;
    QList<TileRect> m_tileRects;
    QStringList m_closedTiles;
};
