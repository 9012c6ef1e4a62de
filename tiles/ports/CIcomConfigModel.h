#pragma once

#include "CPortRowTableModel.h"

#include "CIcomPortRow.h"

// The ICOM table: port, port number, protocol. Display role: the receiver's
// value (the tile's rows); edit role: the user's choice (the model's copy).
// GUI thread only.
class CIcomConfigModel : public CPortRowTableModel<CIcomPortRow>
{
    Q_OBJECT

public:
    enum Column { kPortColumn = 0, kPortNumberColumn = 1, kProtocolColumn = 2 };

    CIcomConfigModel();
    ~CIcomConfigModel() override;

    // rows: the tile's list, not owned. Drops pending edits; emits nothing.
    void setRowList(CIcomPortRowList* rows);

private:
    QString cellText(const CIcomPortRow& row, int column) const override;
    bool applyEdit(CIcomPortRow& row, int column, const QString& value) const override;
    void storeEdit(CIcomPortRowList& edits, const CIcomPortRow& row) const override;
};
