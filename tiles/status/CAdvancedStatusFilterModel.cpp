/*
 * Passes a source row when the text in its filter key column, read in the filter role, is among
 * the accepted names; a new list takes effect at the next re-filter.
 */
#include "CAdvancedStatusFilterModel.h"

CAdvancedStatusFilterModel::CAdvancedStatusFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void CAdvancedStatusFilterModel::setAcceptedNames(const QStringList& names)
{
    // Lists sharing one buffer are equal, so nothing needs assigning.
    if (m_acceptedNames.isSharedWith(names))
        return;
    m_acceptedNames = names;
}

bool CAdvancedStatusFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    const QVariant value = sourceModel()->data(index, filterRole());
    if (!value.isValid())
        return false;
    return m_acceptedNames.contains(value.toString(), Qt::CaseSensitive);
}
