#pragma once

#include "CPortRowTableModel.h"

#include "CInterfaceModeRow.h"

// The interface-mode table: port, receive mode, transmit mode, responses.
// Display role: the receiver's value (the tile's rows); edit role: the
// user's choice (the model's copy). GUI thread only.
class CInterfaceModeModel : public CPortRowTableModel<CInterfaceModeRow>
{
    Q_OBJECT

public:
    enum Column { kPortColumn = 0, kReceiveColumn = 1, kTransmitColumn = 2, kResponsesColumn = 3 };

    CInterfaceModeModel();
    ~CInterfaceModeModel() override;

    // rows: the tile's list, not owned. Drops pending edits; emits nothing.
    void setRowList(CInterfaceModeRowList* rows);

private:
    QString cellText(const CInterfaceModeRow& row, int column) const override;
    bool applyEdit(CInterfaceModeRow& row, int column, const QString& value) const override;
    void storeEdit(CInterfaceModeRowList& edits, const CInterfaceModeRow& row) const override;
};
