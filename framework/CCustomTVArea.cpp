/*
 * Provides a tile view with a menu for adding tiles. Entries tie an action to a widget through a
 * signal mapper, and choosing one emits addTileToTileView with the widget and a grid size. An
 * entry is checked and disabled while its tile is shown, until enableTileEntries releases it. The
 * view also reports its geometry when shown or resized, and opens the menu itself only on space no
 * tile covers.
 */
#include "CCustomTVArea.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QSignalMapper>
#include <QWidgetAction>

#include "SharedWidgets.h"

namespace {
const char kAddTileTitle[] = "Add Tile";
const QColor kTitleBackground(0x4a, 0x48, 0x48);
const QColor kTitleText(0xef, 0xed, 0xed);

GRIDSquaredTileSize gridSizeForMenu(GRIDSquaredTileSize size)
{
    // Six by four, full view and none come back medium.
    return (size == eSixByFourTile || size == eFullViewTile || size == eNoTileSize) ? eMediumTile
                                                                                    : size;
}
} // namespace

CCustomTVArea::CCustomTVArea(QWidget* parent)
    : QGraphicsView(parent)
{
    // Ignored makes the layout disregard the height hint, so the view takes whatever height is
    // left.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAcceptDrops(true);

    m_menu = new QMenu(this);
    m_menu->setStyleSheet(QStringLiteral("background:none;font-family:") + defaultFontFamily()
                          + QStringLiteral(";"));
    // Needs m_menu to exist, and runs before any tile entry so that the title is on top.
    addTitleEntry();

    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedWidget, this,
            &CCustomTVArea::onContextMenuTriggered);
}

void CCustomTVArea::addTitleEntry()
{
    auto* title = new QLabel(tr(kAddTileTitle));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title->setStyleSheet(QStringLiteral("background-color:") + kTitleBackground.name()
                         + QStringLiteral(";color:") + kTitleText.name() + QStringLiteral(";"));
    auto* action = new QWidgetAction(m_menu);
    // The action takes ownership of the label, and the menu owns the action, so clearing the menu
    // removes both.
    action->setDefaultWidget(title);
    action->setEnabled(false);
    m_menu->addAction(action);
}

void CCustomTVArea::addTileEntry(QWidget* widget, const QString& name, GRIDSquaredTileSize size)
{
    QAction* action = m_menu->addAction(name);
    action->setCheckable(true);
    // isVisible is also false while a parent window is hidden, so such a tile gets a selectable
    // entry.
    const bool shown = widget && widget->isVisible();
    action->setChecked(shown);
    action->setEnabled(!shown);
    connect(action, &QAction::triggered, m_mapper, QOverload<>::of(&QSignalMapper::map));
    // The mapper turns the action's signal into one carrying the widget, and lets
    // onContextMenuTriggered look up the action from that widget.
    m_mapper->setMapping(action, widget);
    m_tileWidgets.insert(name, widget);
    m_tileSizes.insert(name, size);
}

void CCustomTVArea::onContextMenuTriggered(QWidget* view)
{
    auto* mapper = qobject_cast<QSignalMapper*>(sender());
    if (!mapper)
        mapper = m_mapper;
    auto* action = qobject_cast<QAction*>(mapper->mapping(view));
    if (!action)
        return;
    // Qt has already toggled the action by now: a click on a free entry leaves it checked, and
    // this disables it so the tile cannot be added twice.
    action->setEnabled(!action->isChecked());

    QString name;
    for (auto it = m_tileWidgets.constBegin(); it != m_tileWidgets.constEnd(); ++it) {
        if (it.value() == view) {
            name = it.key();
            break;
        }
    }
    // A widget without a name gets a medium tile; a name without a stored size gets one cell,
    // which gridSizeForMenu leaves unchanged.
    const GRIDSquaredTileSize size =
        name.isEmpty() ? eMediumTile : gridSizeForMenu(m_tileSizes.value(name, eOneCellTile));
    emit addTileToTileView(view, size, -1);
}

void CCustomTVArea::enableTileEntries(const QStringList& names)
{
    const QList<QAction*> actions = m_menu->actions();
    for (const QString& name : names) {
        for (QAction* action : actions) {
            // The title is the menu's only widget action here and must stay disabled.
            if (qobject_cast<QWidgetAction*>(action))
                continue;
            if (action->text().compare(name, Qt::CaseInsensitive) == 0) {
                action->setEnabled(true);
                // Unchecking in code does not emit triggered, so no tile is added by it.
                action->setChecked(false);
            }
        }
    }
}

// Replaces the size given with the entry, so the next add from the menu uses this one.
void CCustomTVArea::rememberTileSize(const QString& name, GRIDSquaredTileSize size)
{
    m_tileSizes.insert(name, size);
}

void CCustomTVArea::clearAddTileMenu()
{
    // The entries go; the title stays, since a reconnect fills the menu again.
    m_menu->clear();
    addTitleEntry();
}

QMap<QString, QWidget*> CCustomTVArea::tileWidgets() const
{
    QMap<QString, QWidget*> widgets;
    for (auto it = m_tileWidgets.constBegin(); it != m_tileWidgets.constEnd(); ++it)
        widgets.insert(it.key(), it.value().data());
    return widgets;
}

void CCustomTVArea::contextMenuEvent(QContextMenuEvent* event)
{
    // The event position is in view coordinates, while the tile rectangles are compared in scene
    // coordinates; without the mapping a scrolled view would test the wrong place.
    const QPointF scenePoint = mapToScene(event->pos());
    for (const TileRect& tile : qAsConst(m_tileRects)) {
        if (tile.rect.contains(scenePoint.toPoint())) {
            // Ignoring the event lets it travel on to the parent instead of opening this menu over
            // a tile.
            event->ignore();
            return;
        }
    }
    m_menu->popup(event->globalPos());
    event->accept();
}

void CCustomTVArea::showAddTileList()
{
    // Shown before it is moved, because its final size is needed to place its lower right corner
    // at the cursor. With the cursor at (500, 400) and a menu of 120 by 200 it goes to (380, 200).
    m_menu->show();
    const QPoint cursor = QCursor::pos();
    m_menu->move(cursor.x() - m_menu->width(), cursor.y() - m_menu->height());
}

void CCustomTVArea::reportGeometry()
{
    m_geometry = geometry();
    emit newGeometryObtained(m_geometry);
}

void CCustomTVArea::showEvent(QShowEvent* event)
{
    // The base class handles the event first, so receivers of the geometry signal find the view
    // already updated.
    QGraphicsView::showEvent(event);
    reportGeometry();
}

void CCustomTVArea::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    reportGeometry();
}

void CCustomTVArea::enterEvent(QEvent* event)
{
    QGraphicsView::enterEvent(event);
    setCursor(Qt::ArrowCursor);
}
