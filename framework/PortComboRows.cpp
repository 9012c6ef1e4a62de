/*
 * Clears a row's item flags in the combo box's model and reads the same role back to judge rows.
 * Moving a box off a row so marked is a separate call, made after the marking.
 */
#include "PortComboRows.h"

#include <QAbstractItemModel>
#include <QComboBox>

namespace {

// A combo box's item flags are kept under this role; 0 makes a row one that
// cannot be chosen.
constexpr int kItemFlagsRole = Qt::UserRole - 1;

} // namespace

namespace PortComboRows {

void disableConnectedPortItem(const QMap<int, QString>& portMap, QComboBox* portCombo,
                              const QString& portName)
{
    if (!portCombo || !portCombo->model())
        return;
    // values() runs in ascending key order, so keys 2 and 5 stand at rows 0 and 1.
    const int row = portMap.values().indexOf(portName);
    if (row < 0 || row >= portCombo->count())
        return;
    QAbstractItemModel* model = portCombo->model();
    model->setData(model->index(row, 0), 0, kItemFlagsRole);
}

bool isComboRowSelectable(const QComboBox* box, int row)
{
    // A row with no stored flags counts as selectable, and so does index -1.
    const QVariant flags = box->itemData(row, kItemFlagsRole);
    return !flags.isValid() || flags.toInt() != 0;
}

void leaveUnselectableRow(QComboBox* box)
{
    if (box->currentIndex() < 0 || isComboRowSelectable(box, box->currentIndex()))
        return;
    // Cleared first, so that a box without a selectable row ends on none.
    box->setCurrentIndex(-1);
    for (int row = 0; row < box->count(); ++row) {
        if (isComboRowSelectable(box, row)) {
            box->setCurrentIndex(row);
            return;
        }
    }
}

} // namespace PortComboRows
