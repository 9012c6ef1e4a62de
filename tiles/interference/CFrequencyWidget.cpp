/*
 * Switches a band page between its own content and the views stored per tile size. setTileSize
 * only records the size; applyTileSize turns it into a view key, and showOnlyView shows that view
 * and hides the others.
 */
#include "CFrequencyWidget.h"

#include "InterferenceFullView.h"

CFrequencyWidget::CFrequencyWidget(QWidget* parent) : QWidget(parent) {}

void CFrequencyWidget::setTileSize(const GRIDSquaredTileSize& size)
{
    m_tileSize = size;
}

void CFrequencyWidget::createFullView(QWidget* parent)
{
    if (hasViewForSize(eFullViewTile))
        return;
    auto* view = new InterferenceFullView(parent);
    // The band is read once, here, so m_band must be set before the view is created.
    view->setBand(m_band);
    m_viewsBySize.insert(eFullViewTile, view);
    view->hide();
}

void CFrequencyWidget::applyTileSize()
{
    switch (m_tileSize) {
    case eMediumTile: showOnlyView(eMediumTile); break;
    case eLargeTile:
    case eFullViewTile: showOnlyView(eFullViewTile); break;
    // Nothing in this class is stored under this key, so the full view is hidden.
    default: showOnlyView(eNoTileSize); break;
    }
}

void CFrequencyWidget::showOnlyView(int key)
{
    for (auto it = m_viewsBySize.cbegin(); it != m_viewsBySize.cend(); ++it) {
        QWidget* view = it.value();
        if (!view)
            continue;
        if (it.key() != key) {
            view->hide();
            continue;
        }
        if (auto* fullView = qobject_cast<InterferenceFullView*>(view)) {
            fullView->setTileSize(m_tileSize);
            fullView->setFullViewMode(m_tileSize == eFullViewTile);
        }
        view->show();
    }
}
