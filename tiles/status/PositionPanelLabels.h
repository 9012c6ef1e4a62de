#pragma once

#include <QList>
#include <QPair>

#include "CGPSDataHelper.h"

class QGridLayout;
class QLabel;
class QString;
class QWidget;

// What the full-view panel and the extra-large widget share: labels found by
// their object names, the satellite systems' icon and name labels, and how the
// rows shown as text are written into them. GUI thread only.

// The rows' text for a value the receiver gave that cannot be shown.
const QString& positionValueNotAvailable();
// A row's value put into `pattern` ("%1 m") with its unit; a value that is not
// available stands alone, without a unit.
QString positionValueWithUnit(const QString& pattern, const QString& value);

// A label with the object name the views find it by.
QLabel* makePositionLabel(QWidget* parent, const char* objectName, const QString& text);

// Latitude, longitude and height, one row each of value, "+/-" and standard
// deviation, in columns 0 to 2 of rows 0 to 2 of `grid`; the values read
// "NA" until the first position.
void addPositionValueLabels(QGridLayout* grid, QWidget* parent);

// A satellite system's icon label (showing the system's image) and name label.
QList<QLabel*> makeSystemLabels(QWidget* parent, CGPSDataHelper::eSatSystem system);

// Each system's labels, in the grid's row order.
using SystemLabels = QList<QPair<CGPSDataHelper::eSatSystem, QList<QLabel*>>>;
// Shows the labels of the systems in `supported` and hides the others.
void showSupportedSystems(const SystemLabels& systems, const QList<CGPSDataHelper::eSatSystem>& supported);

// Writes a row shown as text (position, deviations, solution type, ages,
// corrections, satellites used, times) into the label of `panel` named for it;
// false for any other row. A panel without that label leaves the row out: the
// extra-large widget shows no times.
bool writePositionTextRow(QWidget* panel, const QString& label, const QString& value);
