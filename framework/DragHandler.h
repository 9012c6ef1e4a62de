#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <functional>

#include "GridTypes.h"

class CCustomTVArea;
class CGridLayoutManager;
class CGridUIManager;
class CTileFrame;

// Follows a tile frame dragged across a tile view's scene and, on release,
// asks the view to move the tile to the cell under the frame's top-left corner.
//
// While the dragged tile rests over another tile that could hold it, the
// handler counts the time as a merge candidate. A merge is never armed: it
// would take the dragged tile off the grid into a tabbed tile, and no tabbed
// tile is ever made, so the tile would vanish. A release over a candidate is a
// move like any other. Owned by its tile view; GUI thread only.
class DragHandler : public QObject
{
    Q_OBJECT

public:
    using FrameMap = QMap<TileIdentifier*, CTileFrame*>;
    using WidgetMap = QMap<QString, QWidget*>;

    static constexpr int kMergeTimerIntervalMs = 1000;
    // How long the dragged tile must rest over one candidate: 120 seconds.
    static constexpr qint64 kMergeHoverSeconds = 120;

    explicit DragHandler(QObject* parent = nullptr);
    ~DragHandler() override;

    // Each setter ignores null.
    void setFramesMap(FrameMap* frames);
    void setWidgetsMap(WidgetMap* widgets);
    void setLayoutManager(CGridLayoutManager* manager);
    void setUIManager(CGridUIManager* manager);
    void setTileArea(CCustomTVArea* area);

    // Milliseconds since the candidate arose; tests replace the clock.
    void setHoverClock(std::function<qint64()> elapsedMs);

    CTileFrame* draggedFrame() const { return m_draggedFrame.data(); }
    TileIdentifier* hoverTarget() const { return m_hoverTarget; }
    bool hasMergeCandidate() const { return m_mergeTimer.isActive(); }
    QPointF dragPosition() const { return m_dragPosition; }

signals:
    void moveTileTo(TileIdentifier* sourceTile, QPointF destinationPoint);
    // Declared for the tile view; a merge is never offered, so never emitted.
    void mergeTileTo(TileIdentifier* source, TileIdentifier* destination);
    void mergeTileTo(QString tab, TileIdentifier* tile);
    // Tab drags never start (no tabbed tile exists); never emitted.
    void unmergeTileTo(QString tab, QPointF position);
    void newFrameCreated(CTileFrame* frame);

public slots:
    void onDrag(CTileFrame* widget, QPointF moved, QString id);
    void onDrag(CTileFrame* widget, QPointF moved);
    void onDrag(CTileFrame* widget);
    void onDragEnd(CTileFrame* widget, QString id);
    void onDragEnd(CTileFrame* widget);
    void onDragEnd();
    void onMergeTimerRun();

private:
    void startDrag(CTileFrame* frame);
    TileIdentifier* findTarget(int x, int y);
    void onTargetChanged();
    void resetDragState();

    QPointer<CGridLayoutManager> m_layoutManager;
    QPointer<CGridUIManager> m_uiManager;
    QPointer<CCustomTVArea> m_area;
    QPointer<CTileFrame> m_sourceFrame;
    QPointer<CTileFrame> m_startFrame;
    QPointer<CTileFrame> m_draggedFrame;
    QString m_draggedTabId;
    FrameMap* m_frames = nullptr;
    WidgetMap* m_widgets = nullptr;
    TileIdentifier* m_hoverTarget = nullptr;
    TileIdentifier* m_cellIdentifier = nullptr;
    QTimer m_mergeTimer;
    QElapsedTimer m_hoverClock;
    std::function<qint64()> m_elapsedMs;
    QPointF m_dragPosition;
};
