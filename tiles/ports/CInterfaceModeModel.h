#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "CInterfaceModeRow.h"

// The interface-mode table: port, receive mode, transmit mode, responses.
// Display role: the receiver's value (the tile's rows); edit role: the
// user's choice (the model's copy). GUI thread only.
class CInterfaceModeModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { kPortColumn = 0, kReceiveColumn = 1, kTransmitColumn = 2, kResponsesColumn = 3 };

    CInterfaceModeModel();
    ~CInterfaceModeModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Rows come only from the tile's list: both report success and do nothing.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // rows: the tile's list, not owned. Drops pending edits; emits nothing.
    void setRowList(CInterfaceModeRowList* rows);

private:
    const CInterfaceModeRow& editedRow(int row) const;

    CInterfaceModeRowList* m_currentRows = nullptr;
    CInterfaceModeRowList m_editedRows;
    QStringList m_headers;
};
