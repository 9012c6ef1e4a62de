#pragma once

#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include "GridTypes.h"

class QMenu;
class QSignalMapper;

// One visible tile's rectangle in scene coordinates.
struct TileRect
{
    QWidget* widget = nullptr;
    QRect rect;
    bool operator==(const TileRect& other) const
    {
        return widget == other.widget && rect == other.rect;
    }
};

// The view in which a tile view's scene is shown. It carries the Add Tile
// menu: the tiles that can be put back after they were closed or hidden,
// opened by a right click on free space or from the window's add-tile button.
// GUI thread only.
class CCustomTVArea : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CCustomTVArea(QWidget* parent = nullptr);

    // An entry under the tile name; checked and disabled while `widget` is shown.
    void addTileEntry(QWidget* widget, const QString& name, GRIDSquaredTileSize size);
    // Enables and unchecks the entries with these texts (letter case ignored).
    void enableTileEntries(const QStringList& names);
    void rememberTileSize(const QString& name, GRIDSquaredTileSize size);
    void setTileRects(const QList<TileRect>& rects) { m_tileRects = rects; }
    QList<TileRect> tileRects() const { return m_tileRects; }
    // Removes every entry, the title included.
    void clearAddTileMenu();

    QMenu* addTileMenu() const { return m_menu; }
    QMap<QString, QWidget*> tileWidgets() const;
    QMap<QString, GRIDSquaredTileSize> tileSizes() const { return m_tileSizes; }
    QRect lastGeometry() const { return m_geometry; }

signals:
    void newGeometryObtained(QRect geo);
    // `order` is always -1.
    void addTileToTileView(QWidget* widget, GRIDSquaredTileSize size, int order);

public slots:
    void onContextMenuTriggered(QWidget* view);
    // Shows the menu with its bottom right corner at the mouse cursor.
    void showAddTileList();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    void addTitleEntry();
    void reportGeometry();

    QRect m_geometry;
    QMenu* m_menu = nullptr;
    QSignalMapper* m_mapper = nullptr;
    QMap<QString, QPointer<QWidget>> m_tileWidgets;
    QMap<QString, GRIDSquaredTileSize> m_tileSizes;
    QList<TileRect> m_tileRects;
};
