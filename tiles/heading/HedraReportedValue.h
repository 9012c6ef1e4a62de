#pragma once

#include <QString>

class QComboBox;

// The heading pages' lists of rates and periods are the usual choices, not
// every value a receiver can run at: a value the receiver reports that the
// list lacks is shown as reported, in a row of its own, so that what the box
// shows is what the receiver has and nothing is offered or sent that the
// user did not choose. GUI thread only.
namespace HedraReportedValue {

// Selects `text` in `box`. A number the box lacks gets a row at its place in
// ascending numeric order; such a row goes again once the box shows another
// reported value (the user's own choice among the rows leaves it). An empty
// text changes nothing.
void show(QComboBox* box, const QString& text);

} // namespace HedraReportedValue
