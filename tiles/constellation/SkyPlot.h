#pragma once

#include "CPassOnGraphicsView.h"
#include "CPassOnProxyWidget.h"
#include <QBrush>
#include <QColor>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>

#include "CGPSDataHelper.h"
#include "CSkyPlotInfo.h"

class CSatelliteShape;
class CSkyPlotDataPanel;

// The process-wide debug flag; it starts false and nothing sets it. The sky
// plot shows made-up satellites while it is on.
bool isDebugLoggingEnabled();

// One system's elevation mask: a translucent band from the horizon down to
// the mask elevation, with its edge in the system's colour.
class CConstellationMaskCircle : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    static constexpr int kPenWidth = 3;

    CConstellationMaskCircle();

    void setMaskAngle(double angle);
    double maskAngle() const { return m_maskAngle; }
    void setBrush(const QBrush& brush) { m_brush = brush; }
    QBrush brush() const { return m_brush; }
    void setPen(const QPen& pen);
    QPen pen() const { return m_pen; }
    void setCircleRect(double x, double y, double w, double h);
    // The circle of the mask elevation inside the outer rect.
    QRectF innerRect() const;

    QRectF boundingRect() const override { return m_outerRect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double m_maskAngle = 0.0;
    QBrush m_brush;
    QPen m_pen;
    QPainterPath m_path;
    QRectF m_outerRect;
};

// The sky plot's scene: in the full view a press and release on a symbol
// selects it (esSatelliteClicked with its key; empty ground gives an empty key).
class SkyPlotScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit SkyPlotScene(QObject* parent = nullptr);

    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isSelectable() const { return m_selectable; }
    void deselectCurrent();

signals:
    void esSatelliteClicked(QString key);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    CSatelliteShape* m_pressedSymbol = nullptr;
    CSatelliteShape* m_selectedSymbol = nullptr;
    bool m_pressPending = false;
    bool m_selectable = false;
};

// The polar sky plot: north up, azimuth clockwise, the horizon as the outer
// circle. One symbol per satellite of the agent's plot map, one mask ring per
// system, and in the full view the data panel of the selected satellite.
// The plot map stays the agent's: the plot reads it by address until
// clearPlotData(). GUI thread only.
class SkyPlot : public CPassOnGraphicsView
{
    Q_OBJECT

public:
    // Item kinds.
    enum eItemKind : int
    {
        eRingItems = 2,
        eAxisItems = 3,
        eDiscItems = 4,
        eMaskCircleItems = 5
    };
    enum eRect : int
    {
        ePlotRect = 0,
        ePanelRect = 1
    };
    static constexpr int kNameRole = 7;
    static constexpr int kMargin = 5;
    static constexpr int kCurrentSize = 6; // activate(): keep the tile size

    explicit SkyPlot(QWidget* parent = nullptr);
    ~SkyPlot() override;

    void setPlotArea(const QRectF& area);
    void setTileSize(int size);
    int tileSize() const { return m_tileSize; }
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    void activate(int size);
    void setPlotData(CSkyPlotInfoMap* data);
    // Forgets the agent's map (before the agent goes away); nothing is read
    // from it afterwards and the symbols are removed.
    void clearPlotData();
    void setMaskAngles(QMap<CGPSDataHelper::eSatSystem, qreal> angles);
    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const { return m_backgroundColor; }
    QPointF toScenePoint(double azimuth, double elevation) const;

    QRectF plotRect() const { return m_rects.value(ePlotRect); }
    QRectF panelRect() const { return m_rects.value(ePanelRect); }
    QString selectedKey() const { return m_selectedKey; }
    // The agent's map the plot draws from; null once forgotten.
    const CSkyPlotInfoMap* plotData() const { return m_plotData; }
    SkyPlotScene* plotScene() const { return m_scene; }
    CSkyPlotDataPanel* dataPanel() const { return m_dataPanel; }
    CSatelliteShape* symbol(const QString& key) const { return m_symbols.value(key); }
    QList<CSatelliteShape*> symbols() const { return m_symbols.values(); }
    QList<QGraphicsItem*> itemsOf(int kind) const { return m_items.value(kind); }
    CConstellationMaskCircle* maskCircle(int system) const;
    static QString maskCircleName(int system);

public slots:
    void onSatelliteClicked(QString key);
    void onSatelliteDataChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLayout();
    void redrawGrid();
    void drawDisc();
    void drawRings();
    void drawSpokes();
    void removeItems(int kind);
    void addItem(int kind, QGraphicsItem* item);
    void updateSatellites();
    void ensureSatellite(quint16 prn, int system);
    void updateSatellite(const QString& key, const QPointF& point);
    void hideSatellite(const QString& key);
    void removeSatellite(const QString& key);
    void updateMaskCircles();
    void setMaskCircle(CGPSDataHelper::eSatSystem system, qreal angle);
    QPen gridPen() const;
    void showDataPanel();
    void hideDataPanel();
    void startDemo();

    SkyPlotScene* m_scene = nullptr;
    CSkyPlotDataPanel* m_dataPanel = nullptr;
    QGraphicsProxyWidget* m_panelProxy = nullptr;
    CSkyPlotInfoMap* m_plotData = nullptr;
    CSkyPlotInfoMap* m_demoData = nullptr; // owned, demo mode only
    bool m_active = false;
    QRectF m_area;
    QMap<int, QRectF> m_rects;
    QMap<CGPSDataHelper::eSatSystem, qreal> m_maskAngles;
    QMap<QString, CSatelliteShape*> m_symbols;
    int m_tileSize = 0;
    QMap<int, QList<QGraphicsItem*>> m_items;
    QBrush m_brush;
    QPen m_pen;
    QString m_selectedKey;
    QColor m_backgroundColor{196, 222, 236};
};

// Carries the sky plot into the tile's size scenes; mouse events the plot did
// not take go on to the tile.
class SkyPlotProxy : public CPassOnProxyWidget
{
    Q_OBJECT

public:
    explicit SkyPlotProxy(QGraphicsItem* parent = nullptr);

protected:
    bool widgetTookMouseEvent() const override;
};
