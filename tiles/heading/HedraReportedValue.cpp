#include "HedraReportedValue.h"

#include <QComboBox>

namespace {

// Marks the rows a receiver's value added.
constexpr int kAddedRole = Qt::UserRole + 41;

} // namespace

namespace HedraReportedValue {

void show(QComboBox* box, const QString& text)
{
    if (!box || text.isEmpty())
        return;
    int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Earlier reported values the receiver no longer has.
    for (int i = box->count() - 1; i >= 0; --i) {
        if (i != row && box->itemData(i, kAddedRole).toBool()) {
            box->removeItem(i);
            if (row > i)
                --row;
        }
    }
    if (row < 0) {
        const double value = text.toDouble();
        row = 0;
        while (row < box->count() && box->itemText(row).toDouble() < value)
            ++row;
        box->insertItem(row, text);
        box->setItemData(row, true, kAddedRole);
    }
    box->setCurrentIndex(row);
}

} // namespace HedraReportedValue
