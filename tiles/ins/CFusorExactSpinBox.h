#pragma once

#include "CSetImuToAntOffsetWidget.h"

// A spin box for a receiver value: it shows the value to at least three
// decimals (six when they are needed) and, while the user leaves the shown
// value as it is, answers the value it was given at full precision, so a
// value nobody edited goes back to the receiver unchanged or not at all.
class CFusorExactSpinBox : public CLeverArmSpinBox
{
    Q_OBJECT

public:
    explicit CFusorExactSpinBox(QWidget* parent = nullptr);

    // Shows the value (rounded and clamped as the box does, "NA" for one
    // that is no number; see setReportedValue) and keeps it.
    void setExactValue(double value);
    // The kept value while the box shows what setExactValue put in it, and
    // during that call; otherwise the box's own value.
    double exactValue() const;

private:
    double m_exact = 0.0;
    double m_shown = 0.0;
    bool m_hasExact = false;
    bool m_setting = false;
};
