#pragma once

#include <QString>

class QComboBox;
class QHBoxLayout;
class QWidget;

// The look shared by the log entry editors' combo boxes and their one-row layout.
namespace LogEntryEditorStyle {
constexpr int kComboMinimumHeight = 22;   // px at scale 1
constexpr int kLeftMargin = 5;            // px at scale 1

QString comboStyleSheet(double scale);
void styleCombo(QComboBox* combo, double scale);
// A row layout on `widget` with only the left margin.
QHBoxLayout* rowLayout(QWidget* widget, double scale);
} // namespace LogEntryEditorStyle
