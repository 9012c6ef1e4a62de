/*
 * Moves a tab index from an old tab widget to a new one through a map; applyTo selects the tab and
 * then forgets it.
 */
#include "CKeptTab.h"

#include <QTabWidget>

namespace {
const char kTabKey[] = "tab";
} // namespace

QVariantMap CKeptTab::state(const QTabWidget* tabs) const
{
    const int tab = m_tab >= 0 ? m_tab : tabs ? tabs->currentIndex() : -1;
    if (tab < 0)
        return {};
    return {{QLatin1String(kTabKey), tab}};
}

void CKeptTab::restore(const QVariantMap& state)
{
    bool ok = false;
    const int tab = state.value(QLatin1String(kTabKey)).toInt(&ok);
    // A missing, non-numeric or negative entry becomes -1, meaning that no tab is waiting.
    m_tab = ok && tab >= 0 ? tab : -1;
}

bool CKeptTab::applyTo(QTabWidget* tabs)
{
    if (m_tab < 0)
        return true;
    if (!tabs || m_tab >= tabs->count())
        return false;
    tabs->setCurrentIndex(m_tab);
    m_tab = -1;
    return true;
}
