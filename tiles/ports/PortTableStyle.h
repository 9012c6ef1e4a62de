#pragma once

#include <QColor>
#include <QString>

// Looks shared by the port tables and their editors.

// Dynamic properties that mark a changed editor; the style sheets draw the
// yellow frame from them once the widget is polished again.
constexpr const char* kIndexChangedProperty = "indexchanged";   // combo and check boxes
constexpr const char* kTextChangedProperty = "textchanged";     // line edits

// Role of the serial table's Baud Rate cell that carries its editable mark.
constexpr int kBaudRateEditableRole = 258;   // Qt::UserRole + 2
// Item data roles on a serial combo box's last item: the cell's column and
// whether the cell is in the ALL row.
constexpr int kEditorColumnRole = 259;       // Qt::UserRole + 3
constexpr int kEditorAllRowRole = 262;       // Qt::UserRole + 6

constexpr double kHeaderHeightPx = 35.0;     // at 96 DPI
constexpr double kRowHeightPx = 35.0;        // at 96 DPI

// The two row colours of the tables: white, and a light teal for odd rows
// and the header.
QColor portTableAlternateColour();
QString portTableStyleSheet();
QString portHeaderStyleSheet(double scale);

// The check box of a table cell: the row's background colour, a 25 px
// indicator (22 px inside the yellow frame when changed) and the ticked and
// empty pictures.
QString portCheckBoxStyleSheet(int row, double scale);

// Registers the compiled-in pictures of the port tables once; the style
// editors call it on construction, so any user of them has the pictures.
void ensurePortTileResources();

// Unpolishes and polishes a widget so that property-based style rules follow.
class QWidget;
void repolish(QWidget* widget);
