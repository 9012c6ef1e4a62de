/*
 * Remembers the text of the dragged tab, so that moves with a negative index and the end signal
 * still name it, and empties itself from the front.
 */
#include "CTabbedTile.h"

CTabbedTile::CTabbedTile(QWidget* parent)
    : QTabWidget(parent)
{
}

void CTabbedTile::clearTabs()
{
    m_draggedTab.clear();
    while (count() > 0) {
        QWidget* tab = widget(0);
        removeTab(0);
        if (tab)
            tab->setParent(nullptr);
    }
}

void CTabbedTile::onDrag(int index, QPointF pos)
{
    if (index >= 0)
        m_draggedTab = tabText(index);
    emit tabDrag(m_draggedTab, pos);
}

void CTabbedTile::onDragEnd()
{
    if (m_draggedTab.isEmpty())
        return;
    emit tabDragEnd(m_draggedTab);
    m_draggedTab.clear();
}
