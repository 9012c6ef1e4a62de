/*
 * Supplies the ICOM details to the generic row model: the text of each cell, the effect of an edit
 * and where the edited row is kept. Edits go to a copy, so the tile's list stays as the reference
 * for comparison.
 */
#include "CIcomConfigModel.h"

CIcomConfigModel::CIcomConfigModel()
    : CPortRowTableModel({tr("Port"), tr("Port Number"), tr("Protocol")})
{
}

CIcomConfigModel::~CIcomConfigModel() = default;

void CIcomConfigModel::setRowList(CIcomPortRowList* rows)
{
    // A null list yields an empty copy instead of being dereferenced.
    setRows(rows, rows ? copyIcomRowList(*rows) : CIcomPortRowList());
}

QString CIcomConfigModel::cellText(const CIcomPortRow& row, int column) const
{
    switch (column) {
    case kPortColumn:
        return row.getPort();
    case kPortNumberColumn:
        return row.getPortNumber();
    case kProtocolColumn:
        return row.getProtocol();
    default:
        return {};
    }
}

bool CIcomConfigModel::applyEdit(CIcomPortRow& row, int column, const QString& value) const
{
    switch (column) {
    case kPortNumberColumn:
        row.setPortNumber(value);
        return true;
    case kProtocolColumn:
        row.setProtocol(value);
        return true;
    default:
        return column != kPortColumn;
    }
}

void CIcomConfigModel::storeEdit(CIcomPortRowList& edits, const CIcomPortRow& row) const
{
    // Replaces the row with the same port text, which is why that column is not written by
    // applyEdit.
    upsertIcomRow(edits, row);
}
