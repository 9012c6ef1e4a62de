#pragma once

#include "CPassOnGraphicsView.h"
#include "CPassOnProxyWidget.h"
#include <QFont>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "CPositionConfidenceTypes.h"
#include "GridTypes.h"

class QGraphicsItem;
class QGraphicsScene;

// The DOP bar chart of the position confidence tile: one bar per DOP kind on a
// logarithmic scale from 0 to 10, grid lines and tick labels at 1, 2, 5 and
// 10, a label under each bar and the colour-band legend. Nothing is drawn
// until the tile calls relayoutAndRedraw(); the tile embeds the plot in its
// size scenes through CPositionConfidenceProxy. GUI thread only.
class CPositionConfidencePlot : public CPassOnGraphicsView
{
    Q_OBJECT

public:
    // Every item of the plot belongs to one kind; items are rebuilt per kind.
    enum ePlotItemKind : int
    {
        Legend = 1,
        Axes = 2,
        GridLines = 3,
        TickLabels = 4,
        BarLabels = 5,
        Bars = 7,
        PlotBackground = 8
    };
    enum ePlotArea : int
    {
        PlotArea = 0,
        LegendArea = 1
    };

    // Item data keys: a bar's slot, an axis line's tag (1 horizontal, 2 vertical).
    static constexpr int kBarSlotKey = 7;
    static constexpr int kAxisTagKey = 11;
    static constexpr int kHorizontalAxisTag = 1;
    static constexpr int kVerticalAxisTag = 2;
    static constexpr double kMaximumValue = 10.0;

    explicit CPositionConfidencePlot(QWidget* parent = nullptr);
    ~CPositionConfidencePlot() override;

    void setPlotRect(const QRectF& rect);
    QRectF plotRect() const { return m_plotRect; }
    void addArea(ePlotArea area);
    void clearAreas();
    void setRedrawEnabled(bool enabled) { m_redrawEnabled = enabled; }
    bool isRedrawEnabled() const { return m_redrawEnabled; }
    void setLegendVertical(int vertical) { m_legendVertical = vertical; }
    int legendVertical() const { return m_legendVertical; }
    void relayoutAndRedraw();

    // What selects this plot's colours: the tile's DOP band and tile size.
    void setColorBand(eDopBand band) { m_colorBand = band; }
    eDopBand colorBand() const { return m_colorBand; }
    void setColorTileSize(GRIDSquaredTileSize size) { m_colorTileSize = size; }
    GRIDSquaredTileSize colorTileSize() const { return m_colorTileSize; }
    QColor elementColor(int kind, int state) const;

    // For the tile's tests and the full view: the items of one kind, the
    // computed areas and layout values.
    QList<QGraphicsItem*> itemsOf(ePlotItemKind kind) const { return m_items.value(kind); }
    QRectF areaRect(ePlotArea area) const { return m_areaRects.value(area); }
    QPointF origin() const { return m_origin; }
    QPointF corner() const { return m_corner; }
    double axisLength() const { return m_axisLength; }
    double barWidth() const { return m_barWidth; }
    // The legend's share of the width after the last layout (0.2 to 0.5).
    double legendShare() const { return m_legendShare; }
    QList<QPair<QString, QString>> legendRows() const { return m_legendRows; }

public slots:
    void updateDOPData(CPositionConfidenceDopMap data);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TextBlock
    {
        QSizeF size;
        double firstColumnWidth = 0.0;
    };

    void relayout();
    void redraw();
    void refreshBarNames();
    void removeItems(int kind);
    void addItem(int kind, QGraphicsItem* item);
    void drawAxes();
    void computeScale();
    void computeBarWidth();
    void drawGridLines();
    void drawTickLabels();
    void drawPlotBackground();
    void drawBars();
    void drawBarLabels();
    void drawLegend();
    double barLeft(int slot) const;
    double labelPixelSize() const;
    QFont legendFont(double width) const;
    TextBlock measureLegend(const QFont& font);
    void fillLegendRows();
    static QString valueText(double value);

    QGraphicsScene* m_scene = nullptr;
    bool m_redrawEnabled = false;
    int m_legendVertical = 1;
    double m_scale = 1.0;
    double m_logRange = 1.0;
    double m_axisLength = 0.0;
    double m_pixelsPerUnit = 0.0;
    double m_legendFirstColumnWidth = 0.0;
    double m_barWidth = 0.0;
    double m_legendShare = 0.2;
    // Slot (left to right) -> DOP kind.
    QMap<int, int> m_slots{{0, CPSRDOP::HDOP}, {1, CPSRDOP::PDOP}, {2, CPSRDOP::VDOP},
                           {3, CPSRDOP::TDOP}, {4, CPSRDOP::GDOP}};
    QMap<int, QList<QGraphicsItem*>> m_items;
    QRectF m_plotRect;
    QMap<int, QRectF> m_areaRects;
    QMap<int, QString> m_barNames;
    QList<QPair<QString, QString>> m_legendRows;
    QMap<int, double> m_values;
    QList<int> m_areas{PlotArea};
    QList<int> m_ticks{1, 2, 5, 10};
    QPointF m_origin;
    QPointF m_corner;
    eDopBand m_colorBand = eDopBandNoData;
    GRIDSquaredTileSize m_colorTileSize = eNoTileSize;

    // Layout constants, in pixels unless noted.
    static constexpr int kTopMargin = 33;
    static constexpr int kSideMargin = 13;
    static constexpr int kBarGap = 3;
    static constexpr int kHorizontalLegendStep = 100;
    static constexpr int kMinimumAxisMargin = 30;
    static constexpr double kAxisFraction = 0.9;
    static constexpr double kLegendFontMinimum = 12.0;
    static constexpr double kLegendFontDivisor = 15.0;
    static constexpr double kLegendRowSpacing = 3.0;
    static constexpr double kLegendColumnGap = 15.0;
    static constexpr int kLegendFontWeight = 5;
};

// Carries the plot (or the tile's container) into a size scene. Mouse events
// the plot did not take are passed on to the tile underneath.
class CPositionConfidenceProxy : public CPassOnProxyWidget
{
    Q_OBJECT

public:
    explicit CPositionConfidenceProxy(QGraphicsItem* parent = nullptr);

protected:
    bool widgetTookMouseEvent() const override;
};
