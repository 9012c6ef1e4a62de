#pragma once

#include <QMap>
#include <QString>

class QComboBox;

// Rows of a port combo box that cannot be chosen: the connection's own port
// is greyed out wherever a page offers ports for another role (a base's
// corrections, a rover's input, a heading master's output). GUI thread only.
namespace PortComboRows {

// Greys out the row of the connection's own port in a port combo box whose rows
// are the port map's names in ascending code order. The current row is left
// alone; a name not in the map changes nothing.
void disableConnectedPortItem(const QMap<int, QString>& portMap, QComboBox* portCombo,
                              const QString& portName);
// Whether a row of a port box can be chosen (the connection's own port cannot).
bool isComboRowSelectable(const QComboBox* box, int row);
// A box on a row that cannot be chosen moves to the first row that can, or to none.
void leaveUnselectableRow(QComboBox* box);

} // namespace PortComboRows
