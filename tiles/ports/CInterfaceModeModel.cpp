/*
 * Supplies the interface-mode specifics of a generic port table: which field of a row each column
 * shows, which one an edit changes, and how an edited row is stored.
 */
#include "CInterfaceModeModel.h"

// The titles follow the order of the Column enum, which cellText and applyEdit switch on.
CInterfaceModeModel::CInterfaceModeModel()
    : CPortRowTableModel({tr("Port"), tr("Receive"), tr("Transmit"), tr("Response")})
{
}

CInterfaceModeModel::~CInterfaceModeModel() = default;

// The base gets both the caller's list and a separate copy to edit; a null list gives an empty
// copy.
void CInterfaceModeModel::setRowList(CInterfaceModeRowList* rows)
{
    setRows(rows, rows ? copyInterfaceModeRowList(*rows) : CInterfaceModeRowList());
}

QString CInterfaceModeModel::cellText(const CInterfaceModeRow& row, int column) const
{
    switch (column) {
    case kPortColumn:
        return row.getPort();
    case kReceiveColumn:
        return row.getReceive();
    case kTransmitColumn:
        return row.getTransmit();
    case kResponsesColumn:
        return row.getResponse();
    default:
        return {};
    }
}

// The port identifies its row, so an edit of that column changes nothing and returns false.
bool CInterfaceModeModel::applyEdit(CInterfaceModeRow& row, int column, const QString& value) const
{
    switch (column) {
    case kReceiveColumn:
        row.setReceive(value);
        return true;
    case kTransmitColumn:
        row.setTransmit(value);
        return true;
    case kResponsesColumn:
        row.setResponses(value);
        return true;
    default:
        return column != kPortColumn;
    }
}

void CInterfaceModeModel::storeEdit(CInterfaceModeRowList& edits, const CInterfaceModeRow& row) const
{
    upsertInterfaceModeRow(edits, row);
}
