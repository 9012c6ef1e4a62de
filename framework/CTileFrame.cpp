/*
 * Embeds one tile widget, or a tab widget of tiles, in a graphics proxy and turns hover, clicks
 * and drags on it into signals. setTileWidget() takes the names from the new widget, lets go of
 * the old one and passes on the frame's size; icons and full view then refer to the tile itself or
 * to the current tab. Icons are placed from the frame's geometry and rebuilt on hover, resize and
 * mouse release, and their clicks end in processIconClick(). The frame asks for moves, resizes and
 * removal by signal and leaves carrying them out to the receivers.
 */
#include "CTileFrame.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QWidget>

#include "CCustomTVArea.h"
#include "CTabbedTile.h"
#include "CTheme.h"
#include "FrameworkLogCategory.h"
#include "TileInterfaces.h"

namespace {

// Which icon offers which size. Six by four has no icon.
constexpr struct {
    GRIDSquaredTileSize size;
    ICONClass iClass;
} kSizeIcons[] = {
    {eLargeTile, eLargeIcon},
    {eMediumTile, eMediumIcon},
    {eSmallTile, eSmallIcon},
    {eOneCellTile, eOneCellIcon},
    {eFullViewTile, eFullViewIcon},
};

// The size each resize icon asks for.
constexpr struct {
    ICONClass iClass;
    GRIDSquaredTileSize size;
} kIconTargets[] = {
    {eLargeIcon, eLargeTile},
    {eMediumIcon, eMediumTile},
    {eOneCellIcon, eOneCellTile},
    {eSmallIcon, eSmallTile},
};

// The interference tile is the one tile whose close icon the theme may hide.
const char kInterferenceTileClass[] = "CInterferenceToolboxWidget";

} // namespace

IAbstractTile* tileInterface(QObject* object)
{
    return object ? qobject_cast<IAbstractTile*>(object) : nullptr;
}

IAbstractWidget* widgetInterface(QObject* object)
{
    return object ? qobject_cast<IAbstractWidget*>(object) : nullptr;
}

CTileFrame::CTileFrame(QObject* parent)
{
    initTileFrameResources();
    // The base class takes a graphics item as parent, so the QObject parent is set separately.
    // mouseMoveEvent() checks it: a frame whose parent is not a CCustomTVArea does not announce
    // mouse drags of the whole tile.
    QObject::setParent(parent);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setAcceptHoverEvents(true);
    for (const auto& entry : kSizeIcons)
        m_iconMap.insert(entry.size, entry.iClass);
}

CTileFrame::~CTileFrame()
{
    // The tile widget belongs to its connection, not to the frame; it is left
    // hidden so that it does not appear as a window of its own.
    releaseTileWidget();
    delete m_identifier;
}

int CTileFrame::contentKind() const
{
    QWidget* content = m_tileWidget.data();
    if (!content)
        return 0;
    if (qobject_cast<CTabbedTile*>(content))
        return kTabbedTileKind;
    if (IAbstractTile* tile = tileInterface(content))
        return tile->tileKind();
    return 0;
}

QWidget* CTileFrame::currentTileWidget() const
{
    if (auto* tabbed = qobject_cast<CTabbedTile*>(m_tileWidget.data()))
        return tabbed->currentWidget();
    return m_tileWidget.data();
}

QWidget* CTileFrame::tileWidget() const
{
    return m_tileWidget.data();
}

bool CTileFrame::setTileWidget(QWidget* newWidget)
{
    if (auto* tabbed = qobject_cast<CTabbedTile*>(m_tileWidget.data()))
        tabbed->clearTabs();

    if (!newWidget) {
        releaseTileWidget();
        return true;
    }

    auto* tabbed = qobject_cast<CTabbedTile*>(newWidget);
    IAbstractTile* tile = tileInterface(newWidget);
    const bool single = !tabbed && tile && tile->tileKind() == kSingleTileKind;
    if (!single && !tabbed)
        return false;

    TileIdentifier names;
    if (single) {
        if (IAbstractWidget* w = widgetInterface(newWidget))
            names << w->widgetId();
    } else {
        // A tab without the widget interface adds no name, so the identifier can be shorter than
        // the tab count.
        for (int i = 0; i < tabbed->count(); ++i) {
            if (IAbstractWidget* w = widgetInterface(tabbed->widget(i)))
                names << w->widgetId();
        }
    }
    setIdentifier(&names);

    // For a single tile that is already embedded, the call ends here and has only refreshed the
    // identifier.
    if (newWidget == m_tileWidget.data())
        return true;
    deleteIcons();
    if (m_tileWidget)
        releaseTileWidget();

    // A widget is embedded in one frame only, and only as a window of its own.
    if (QGraphicsProxyWidget* holder = newWidget->graphicsProxyWidget()) {
        // Going through the other frame's releaseTileWidget() also clears its tile pointer and
        // icons; emptying the proxy alone would leave that frame pointing at a widget it no longer
        // shows.
        if (auto* frame = dynamic_cast<CTileFrame*>(holder))
            frame->releaseTileWidget();
        else
            holder->setWidget(nullptr);
    }
    if (newWidget->parentWidget())
        newWidget->setParent(nullptr);

    // Embedding resizes the proxy to the widget; the widget takes the frame's
    // geometry instead.
    const QRectF frameGeometry = geometry();
    m_tileWidget = newWidget;
    QGraphicsProxyWidget::setWidget(newWidget);
    setAcceptHoverEvents(true);
    newWidget->setGeometry(frameGeometry.toRect());
    // The widget got a rounded rectangle, and embedding may have resized the proxy, so the exact
    // frame geometry is put back last.
    setGeometry(frameGeometry);
    // A frame that already has a size switches the new tile to it at once; with eNoTileSize the
    // tile is left as it is.
    if (m_size != eNoTileSize) {
        changeTileSize(m_size, QSize(int(frameGeometry.width()), int(frameGeometry.height())),
                       connectionContext());
    }
    return true;
}

void CTileFrame::releaseTileWidget()
{
    deleteIcons();
    QWidget* held = m_tileWidget.data();
    // The pointer is copied and cleared before the proxy lets go, so anything called meanwhile
    // already finds an empty frame. m_size stays, and the next widget set takes it over.
    m_tileWidget.clear();
    if (widget())
        QGraphicsProxyWidget::setWidget(nullptr);
    if (held) {
        held->hide();
        held->setParent(nullptr);
    }
}

void CTileFrame::setIdentifier(const TileIdentifier* identifier)
{
    if (!identifier) {
        delete m_identifier;
        m_identifier = nullptr;
        return;
    }
    // The list object is reused once it exists, so a pointer obtained from identifier() or a
    // signal sees the new names. It dangles after a null call or the frame's destruction.
    if (!m_identifier)
        m_identifier = new TileIdentifier(*identifier);
    else
        *m_identifier = *identifier;
}

void CTileFrame::changeTileSize(GRIDSquaredTileSize size, QSize pixels, QString context)
{
    m_size = size;
    IAbstractTile* tile = tileInterface(currentTileWidget());
    if (tile) {
        tile->changeSize(size, pixels, context);
        // The tile must know its new size before icons are made, because createIcons() leaves out
        // the size the tile reports.
        tile->setTileSize(size);
    }
    // A configuration tile at medium size keeps its icons without the mouse over it, except the
    // close icon. In other cases the icons go and come back with the next hover or release.
    if (isConfigurationTile() && size == eMediumTile) {
        if (m_icons.isEmpty())
            createIcons();
        hideCloseIcons();
    } else if (!m_icons.isEmpty()) {
        deleteIcons();
    }
}

void CTileFrame::computeIconMetrics()
{
    const double width = geometry().width();
    const unsigned int size = unsigned(int(width * kIconSizeFraction));
    m_iconSize = qBound(kMinimumIconSizePx, size, kMaximumIconSizePx);
    // The gap alone decides whether both values scale. Width 450 gives icon size 20 (67 capped),
    // margin 1 and gap 4; width 110 gives 16, 0 and 1; width 80 gives 14 (12 raised), 1 and 1.
    if (width * kIconGapFraction > kMinimumUnitPx) {
        m_iconMargin = unsigned(int(width * kIconMarginFraction));
        m_iconGap = unsigned(int(width * kIconGapFraction));
    } else {
        m_iconMargin = 1;
        m_iconGap = 1;
    }
}

void CTileFrame::createIcons()
{
    computeIconMetrics();
    deleteIcons();
    QWidget* holder = m_tileWidget.data();
    IAbstractTile* tile = tileInterface(currentTileWidget());
    // The old icons are already gone here, so a frame without a usable tile ends up with none.
    if (!holder || !tile)
        return;

    const int w = int(geometry().width());
    const int h = int(geometry().height());
    const int size = int(m_iconSize);
    const int margin = int(m_iconMargin);
    const int gap = int(m_iconGap);
    const bool configuration = isConfigurationTile();

    const GRIDSquaredTileSize current = tile->tileSize();
    QList<GRIDSquaredTileSize> offered = tile->supportedSizes();
    offered.removeAll(current);
    // Full view is added after the current size was removed, so it is on offer even if the tile
    // does not list it or is in full view now.
    if (!offered.contains(eFullViewTile))
        offered.append(eFullViewTile);

    int k = 0;
    for (GRIDSquaredTileSize offer : qAsConst(offered)) {
        // Counted before the icon lookup, so a size without an icon still uses up a slot and
        // leaves a hole in the column.
        ++k;
        const ICONClass iClass = m_iconMap.value(offer, eNoIcon);
        if (iClass == eNoIcon)
            continue;
        auto* icon = new CIcon(iClass, holder, configuration);
        m_icons.append(icon);
        if (iClass == eFullViewIcon && configuration) {
            icon->setGeometry(w - (2 * margin + kConfigFullViewIconPx), h - kConfigFullViewIconPx,
                              kConfigFullViewIconPx, kConfigFullViewIconPx);
        } else {
            // Icons stack upwards from the bottom right corner. In a 450 by 300 frame (size 20,
            // margin 1, gap 4) x is 428, and y is 276 for the first slot and 252 for the second.
            icon->setGeometry(w - (size + 2 * margin), h - (gap + size) * k, size, size);
        }
        connect(icon, &CIcon::iconClicked, this, &CTileFrame::processIconClick);
        icon->show();
    }

    auto* close = new CIcon(eCloseIcon, holder);
    m_icons.append(close);
    const int kind = contentKind();
    if (kind == kSingleTileKind || kind == kTabbedTileKind) {
        close->setGeometry(w - (size + 2 * margin),
                           kind == kSingleTileKind ? kCloseIconTopSingleTilePx
                                                   : kCloseIconTopTabbedTilePx,
                           size, size);
    }
    connect(close, &CIcon::iconClicked, this, &CTileFrame::processIconClick);
    // The close icon is created even when the theme hides it, so m_icons has the same entries
    // either way.
    close->setVisible(closeIconAllowed());
}

QList<CIcon*> CTileFrame::icons() const
{
    QList<CIcon*> shown;
    for (const QPointer<CIcon>& icon : m_icons) {
        // Only icons destroyed along with their tile widget are skipped; a hidden close icon is
        // still returned.
        if (icon)
            shown.append(icon.data());
    }
    return shown;
}

void CTileFrame::deleteIcons()
{
    for (const QPointer<CIcon>& icon : qAsConst(m_icons)) {
        if (!icon)
            continue;
        icon->hide();
        // Deletion is deferred because this can run inside the icon's own iconClicked signal, when
        // a receiver resizes or empties the frame. Until then the icon is only hidden.
        icon->deleteLater();
    }
    m_icons.clear();
}

void CTileFrame::hideCloseIcons()
{
    for (const QPointer<CIcon>& icon : qAsConst(m_icons)) {
        if (icon && icon->iconClass() == eCloseIcon)
            icon->hide();
    }
}

bool CTileFrame::isConfigurationTile() const
{
    IAbstractWidget* w = widgetInterface(currentTileWidget());
    return w && w->widgetCategory() == eConfigTileCategory;
}

bool CTileFrame::closeIconAllowed() const
{
    // The theme switch hides the close icon of the interference tile only;
    // every other tile can always be closed.
    QWidget* tile = currentTileWidget();
    if (!tile)
        return true;
    // The class is matched by name through the meta-object, which also covers subclasses and needs
    // no include. Renaming the class means changing the constant too.
    const bool interference = tile->inherits(kInterferenceTileClass);
    return !interference || CTheme::showItkTileCloseButton();
}

QRect CTileFrame::tileGeometry() const
{
    return m_tileWidget ? m_tileWidget->geometry() : QRect();
}

void CTileFrame::requestFullView()
{
    if (IAbstractWidget* w = widgetInterface(currentTileWidget()))
        emit setupFullView(w->widgetId());
}

void CTileFrame::processIconClick(ICONClass iClass)
{
    emit hoverLeave(true);
    for (const auto& target : kIconTargets) {
        if (target.iClass == iClass) {
            const TileSpan span = tileSpan(target.size);
            emit resizeTileTo(m_identifier, span.rowSpan, span.columnSpan);
            // Read after the resize request, so a receiver that resizes the frame directly gets
            // the new border drawn, not the old one.
            emit hoverEnter(tileGeometry());
            return;
        }
    }
    if (iClass == eCloseIcon) {
        // A receiver may drop the frame in response, so nothing of it is used after this signal.
        emit removeTile(m_identifier);
        return;
    }
    if (iClass == eFullViewIcon) {
        requestFullView();
        return;
    }
    qCDebug(lcFramework) << "PK Icon Clicked  " << int(iClass);
}

void CTileFrame::onDragTab(QString id, QPointF pos)
{
    setZValue(kDraggedZValue);
    // A tab drag carries the tab's id, while a drag of the whole frame sends an empty one;
    // receivers can tell them apart by that.
    emit updateDrag(this, pos, id);
}

void CTileFrame::onDragTabEnd(QString id)
{
    emit endDrag(this, id);
}

void CTileFrame::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsProxyWidget::resizeEvent(event);
    // Icons have fixed positions worked out from the frame size, so existing ones are rebuilt. A
    // frame showing none stays without.
    if (!m_icons.isEmpty())
        createIcons();
}

void CTileFrame::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsProxyWidget::hoverEnterEvent(event);
    createIcons();
    event->accept();
    emit hoverEnter(tileGeometry());
}

void CTileFrame::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    emit hoverLeave(true);
    if (isConfigurationTile())
        hideCloseIcons();
    else
        deleteIcons();
}

void CTileFrame::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    emit hoverLeave(true);
    if (m_forwardTarget) {
        m_forwardTarget->mousePressEvent(event);
        return;
    }
    // Ignored first, so that isAccepted() after the base call tells whether the embedded widget
    // took the press. The other mouse handlers use the same order, and the frame acts only on what
    // the widget left over.
    event->ignore();
    QGraphicsProxyWidget::mousePressEvent(event);
    if (event->isAccepted())
        return;
    IAbstractWidget* w = widgetInterface(currentTileWidget());
    if (w && w->widgetCategory() == eStatusTileCategory)
        deleteIcons();
    if (event->button() == Qt::LeftButton)
        setVisible(true);
    // Accepting makes the frame the mouse grabber; otherwise the scene would offer the press to
    // items below, and the moves and release of a drag would not arrive here.
    event->accept();
}

void CTileFrame::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_forwardTarget) {
        m_forwardTarget->mouseMoveEvent(event);
        return;
    }
    event->ignore();
    QGraphicsProxyWidget::mouseMoveEvent(event);
    if (event->isAccepted())
        return;
    if (qobject_cast<CCustomTVArea*>(QObject::parent()) && scene()) {
        const QPointF delta = event->scenePos() - event->lastScenePos();
        const QRectF r = geometry();
        const QRectF s = scene()->sceneRect();
        const qreal right = r.x() + r.width();
        const qreal bottom = r.y() + r.height();
        // A step that would cross a scene edge is dropped whole, not shortened: with the scene
        // starting at x 0, a frame at x 10 ignores a delta of -15, its vertical part included.
        const bool allowed = r.left() + delta.x() >= s.left() && right + delta.x() <= s.right()
                             && r.top() + delta.y() >= s.top() && bottom + delta.y() < s.bottom();
        if (allowed) {
            setZValue(kDraggedZValue);
            // Sends the step since the last event, not a position. The frame does not move itself
            // here.
            emit updateDrag(this, delta, QString());
        }
    }
    event->accept();
}

void CTileFrame::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_forwardTarget) {
        m_forwardTarget->mouseReleaseEvent(event);
        return;
    }
    event->ignore();
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    if (event->isAccepted())
        return;
    createIcons();
    setZValue(kRestingZValue);
    // This also follows a plain click, so receivers must cope with an end that had no updateDrag
    // before it.
    emit endDrag(this, QString());
    emit hoverEnter(tileGeometry());
    event->accept();
}

void CTileFrame::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_forwardTarget) {
        m_forwardTarget->mousePressEvent(event);
        return;
    }
    event->ignore();
    QGraphicsProxyWidget::mouseDoubleClickEvent(event);
    if (event->isAccepted())
        return;
    // Reached only when the embedded widget did not use the double click itself.
    requestFullView();
    event->accept();
}
