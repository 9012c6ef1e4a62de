#pragma once

#include <QDoubleSpinBox>

// A double spin box for a value the receiver reports. One the receiver could
// not mean reads "NA", never a bound of the box passed off as the receiver's:
// the box's minimum goes one below its range to hold that text. No typed
// value is taken in that unit, and once the box leaves "NA" (the user's step,
// or the end of an edit) it has its range back, so a value below the range
// is never the box's to hand on. "NA" counts as one step below the range:
// the first step up from it gives the range's lowest value.
class CReportedDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CReportedDoubleSpinBox(QWidget* parent = nullptr);

    // Shows the value when known (clamped to the range, as setValue does),
    // "NA" when not.
    void showReported(double value, bool known);
    // Whether the box reads "NA" (see showReported).
    bool showsNoValue() const;
    // The value the box shows: no number (NaN) while it reads "NA", never
    // the placeholder below the range that holds that text.
    double shownValue() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

private:
    // The lowest value of the box's range, "NA" or not.
    double lowestValue() const;
    void keepToRange();
};
