#pragma once

#include <QGraphicsProxyWidget>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include "CIcon.h"
#include "GridTypes.h"

class IAbstractTile;
class IAbstractWidget;

// Holds one tile (or a tabbed tile) in a tile view's scene: knows the tile's
// identifier and size, shows the corner icons that resize, open in full view
// and close the tile, and turns mouse gestures into drag signals.
// The frame never owns its tile widget: it lets go of it before it is
// destroyed, and it deletes itself when the widget is destroyed first.
// GUI thread only.
class CTileFrame : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    static constexpr unsigned int kInitialIconSizePx = 12;
    static constexpr unsigned int kMinimumIconSizePx = 14;
    static constexpr unsigned int kMaximumIconSizePx = 20;
    static constexpr double kIconSizeFraction = 0.15;   // of the frame width
    static constexpr double kIconMarginFraction = 0.0035;
    static constexpr double kIconGapFraction = 0.01;
    static constexpr int kMinimumUnitPx = 1;
    static constexpr int kConfigFullViewIconPx = 30;
    static constexpr int kCloseIconTopSingleTilePx = 5;
    static constexpr int kCloseIconTopTabbedTilePx = 25; // below the tab bar
    static constexpr qreal kDraggedZValue = 100;
    static constexpr qreal kRestingZValue = 0;

    // The tile view passes its tile area as parent.
    explicit CTileFrame(QObject* parent = nullptr);
    ~CTileFrame() override;

    // Embeds a tile of kind 1 or a tabbed tile (kind 2); any other widget is
    // refused (false). Null lets go of the current widget.
    virtual bool setTileWidget(QWidget* widget);
    virtual QWidget* tileWidget() const;
    // Lets go of the widget (hidden, without parent) and keeps the identifier.
    void releaseTileWidget();

    // Null clears the identifier; otherwise the frame keeps a copy.
    void setIdentifier(const TileIdentifier* identifier);
    // The frame's own list; null when it has none.
    TileIdentifier* identifier() const { return m_identifier; }

    void setTileSize(GRIDSquaredTileSize size) { m_size = size; }
    GRIDSquaredTileSize tileSize() const { return m_size; }

    // Has the tile switch to `size` at `pixels` for `context`.
    void changeTileSize(GRIDSquaredTileSize size, QSize pixels, QString context);

    void createIcons();
    void deleteIcons();
    void hideCloseIcons();
    // The icons shown, in creation order.
    QList<CIcon*> icons() const;

    void setForwardTarget(CTileFrame* frame) { m_forwardTarget = frame; }
    CTileFrame* forwardTarget() const { return m_forwardTarget; }

    unsigned int iconSize() const { return m_iconSize; }
    unsigned int iconGap() const { return m_iconGap; }
    unsigned int iconMargin() const { return m_iconMargin; }

    // Kind of the embedded content: 1 single tile, 2 tabbed tile, 0 none.
    int contentKind() const;
    // The tile the icons and the full view refer to (a tabbed tile's current tab).
    QWidget* currentTileWidget() const;

signals:
    void updateDrag(CTileFrame* frame, QPointF pos, QString id);
    void updateDrag(CTileFrame* frame, QPointF pos);
    void endDrag(CTileFrame* frame, QString id);
    void endDrag(CTileFrame* frame);
    // Declared for the frame's callers; never emitted.
    void resizeWidgetTo(GRIDSquaredTileSize size_, QString type);
    void resizeWidgetTo(GRIDSquaredTileSize size_);
    void resizeTileTo(TileIdentifier* identifier, uint rowSpan, uint columnSpan);
    // Declared; never emitted.
    void moveTileTo(TileIdentifier* identifier, uint x, uint y);
    void removeTile(TileIdentifier* identifier);
    void setupFullView(QString tab);
    void hoverEnter(QRect border);
    void hoverLeave(bool hover);

public slots:
    void processIconClick(ICONClass iClass);
    void onDragTab(QString id, QPointF pos);
    void onDragTabEnd(QString id);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void computeIconMetrics();
    void requestFullView();
    bool isConfigurationTile() const;
    bool closeIconAllowed() const;
    QRect tileGeometry() const;

    QPointer<QWidget> m_tileWidget;
    TileIdentifier* m_identifier = nullptr;
    GRIDSquaredTileSize m_size = eNoTileSize;
    unsigned int m_iconSize = kInitialIconSizePx;
    // The icons are children of the tile widget and go with it.
    QList<QPointer<CIcon>> m_icons;
    QPointer<CTileFrame> m_forwardTarget;
    QMap<GRIDSquaredTileSize, ICONClass> m_iconMap;
    unsigned int m_iconGap = 1;
    unsigned int m_iconMargin = 1;
};

// The interface of a widget, or null.
IAbstractTile* tileInterface(QObject* object);
IAbstractWidget* widgetInterface(QObject* object);
