#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "CSerialConfigRow.h"

// The serial port table. Each cell holds the receiver's value (display role,
// from the tile's row list) and the user's choice (edit role, from the
// model's own copy). Values change only through the persistent editors.
// GUI thread only.
class CSerialConfigModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        kPortColumn = 0,
        kBaudRateColumn = 1,
        kParityColumn = 2,
        kDataBitsColumn = 3,
        kStopBitsColumn = 4,
        kHandshakeColumn = 5,
        kEchoColumn = 6,
        kBreakColumn = 7,
    };

    CSerialConfigModel();
    ~CSerialConfigModel() override;

    // rows: the tile's list, not owned; it must outlive the model or the next
    // call. Takes a fresh copy for the edits, dropping pending ones; emits
    // nothing (the caller refreshes the views).
    void setRowList(CSerialConfigRowList* rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The edited copy of a row; a row the tile appended after the last
    // setRowList has no copy yet and reads as the receiver's values.
    const CSerialConfigRow& editedRow(int row) const;
    // Gives the edited list a copy of every current row up to row.
    void extendEditedRows(int row);

    QStringList m_headers;
    CSerialConfigRowList* m_currentRows = nullptr;
    CSerialConfigRowList m_editedRows;
};

// The value of one column of a row, typed as the table shows it.
QVariant serialCellValue(const CSerialConfigRow& row, int column);
