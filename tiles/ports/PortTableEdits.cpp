/*
 * Compares and resets edits purely through a model's display and edit roles, so it works on
 * whatever table model keeps the two apart.
 */
#include "PortTableEdits.h"

#include <QAbstractItemModel>

std::optional<bool> PortTableEdits::pendingIgnoringCase(QAbstractItemModel* model, const QString& placeholder)
{
    if (!model)
        return std::nullopt;
    bool pending = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            const QString current = cell.data(Qt::DisplayRole).toString().toUpper();
            // The cell text is in capitals by now, so the placeholder must be passed in capitals
            // to match. Returning here also drops a difference found in an earlier cell.
            if (current == placeholder)
                return std::nullopt;
            if (current != cell.data(Qt::EditRole).toString().toUpper())
                pending = true;
            emit model->dataChanged(cell, cell, {Qt::EditRole});
        }
    }
    return pending;
}

void PortTableEdits::discard(QAbstractItemModel* model, int firstRow)
{
    // A null model ends the loop before its first pass.
    for (int row = firstRow; model && row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            model->setData(cell, cell.data(Qt::DisplayRole), Qt::EditRole);
        }
    }
}
