#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

// Shows the advanced status rows whose parameter is selected, in the table
// model's own row order (no sorting of its own). GUI thread only.
class CAdvancedStatusFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CAdvancedStatusFilterModel(QObject* parent = nullptr);

    // The caller re-filters (invalidateFilter) after changing the names.
    void setAcceptedNames(const QStringList& names);
    QStringList acceptedNames() const { return m_acceptedNames; }
    // Re-filters with the current names.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QStringList m_acceptedNames;
};
