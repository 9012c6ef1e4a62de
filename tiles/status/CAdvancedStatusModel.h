#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include "CAdvancedStatusInfo.h"

// The advanced status table: one row per catalogue parameter (name, status,
// value, status colour, value tool tip), in display order. Rows move only by
// sort and by the full view's drag and drop; the names list always follows
// the rows, so readings find a moved row. GUI thread only.
class CAdvancedStatusModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kParameterColumn = 0;
    static constexpr int kStatusColumn = 1;
    static constexpr int kValueColumn = 2;
    static constexpr int kColumnCount = 3;

    explicit CAdvancedStatusModel(QObject* parent = nullptr);
    ~CAdvancedStatusModel() override;

    // One empty row per name, in list order; emits nothing (called before any view).
    void setParameterNames(const QStringList& names);
    // The row of the first entry named exactly `name`, -1 when none.
    int findRow(const QString& name) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    static QList<CAdvancedStatusInfo> copies(const QList<CAdvancedStatusInfo*>& rows);
    static void release(QList<CAdvancedStatusInfo*>& rows);

    CAdvancedStatusInfo m_scratch;
    // Owned.
    QList<CAdvancedStatusInfo*> m_rows;
    QList<CAdvancedStatusInfo*> m_backup;
    QStringList m_names;
};
