#pragma once

#include <optional>

#include <QString>

class QAbstractItemModel;

// What the full view's port tables share about the user's edits: a cell's
// display role holds the receiver's value, its edit role the user's.
namespace PortTableEdits {

// Whether any cell's edit differs from the receiver's value, letter case
// aside; every cell is repainted. No answer while the table holds only its
// placeholder row (a cell reading `placeholder`): there is nothing to compare.
std::optional<bool> pendingIgnoringCase(QAbstractItemModel* model, const QString& placeholder);

// Puts the receiver's value back as every cell's edit, from `firstRow` on.
void discard(QAbstractItemModel* model, int firstRow = 0);

} // namespace PortTableEdits
