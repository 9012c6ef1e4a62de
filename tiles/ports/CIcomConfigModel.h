#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "CIcomPortRow.h"

// The ICOM table: port, port number, protocol. Display role: the receiver's
// value (the tile's rows); edit role: the user's choice (the model's copy).
// GUI thread only.
class CIcomConfigModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { kPortColumn = 0, kPortNumberColumn = 1, kProtocolColumn = 2 };

    CIcomConfigModel();
    ~CIcomConfigModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Rows come only from the tile's list: both report success and do nothing.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // rows: the tile's list, not owned. Drops pending edits; emits nothing.
    void setRowList(CIcomPortRowList* rows);

private:
    const CIcomPortRow& editedRow(int row) const;

    CIcomPortRowList* m_currentRows = nullptr;
    CIcomPortRowList m_editedRows;
    QStringList m_headers;
};
