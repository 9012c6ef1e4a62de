#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The shape shared by the per-port tables: the display role shows the
// receiver's value (the tile's rows, not owned), the edit role the user's
// choice (the model's own copy). Subclasses name the cells and apply edits.
// GUI thread only.
template <typename Row>
class CPortRowTableModel : public QAbstractTableModel
{
public:
    using RowList = QList<Row>;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return (parent.isValid() || !m_currentRows) ? 0 : m_currentRows->size();
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_headers.size();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || !m_currentRows || index.row() >= m_currentRows->size()
            || index.column() < 0 || index.column() >= m_headers.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return cellText(m_currentRows->at(index.row()), index.column());
        case Qt::EditRole:
            return cellText(editedRow(index.row()), index.column());
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole || !m_currentRows
            || index.row() >= m_currentRows->size())
            return false;
        const int row = index.row();
        // A row the tile appended after the last setRowList gets its copy first.
        while (m_editedRows.size() <= row)
            m_editedRows.append(m_currentRows->at(m_editedRows.size()));
        Row edited = m_editedRows.at(row);
        if (applyEdit(edited, index.column(), value.toString()))
            storeEdit(m_editedRows, edited);
        emit dataChanged(index, index, {Qt::EditRole});
        return true;
    }

    QVariant headerData(int section, Qt::Orientation, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
            return {};
        return m_headers.at(section);
    }

    // Rows come only from the tile's list: both report success and do nothing.
    bool insertRows(int, int, const QModelIndex& = QModelIndex()) override { return true; }
    bool removeRows(int, int, const QModelIndex& = QModelIndex()) override { return true; }

protected:
    explicit CPortRowTableModel(const QStringList& headers) : m_headers(headers) {}

    // rows: the tile's list, not owned; `edits` the model's fresh copy of it.
    void setRows(RowList* rows, const RowList& edits)
    {
        m_currentRows = rows;
        m_editedRows = edits;
    }

    const Row& editedRow(int row) const
    {
        return row < m_editedRows.size() ? m_editedRows.at(row) : m_currentRows->at(row);
    }

    virtual QString cellText(const Row& row, int column) const = 0;
    // Writes `value` into `row`'s cell; false when the column is not editable.
    virtual bool applyEdit(Row& row, int column, const QString& value) const = 0;
    virtual void storeEdit(RowList& edits, const Row& row) const = 0;

private:
    RowList* m_currentRows = nullptr;
    RowList m_editedRows;
    QStringList m_headers;
};
