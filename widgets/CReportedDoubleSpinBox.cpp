#include "CReportedDoubleSpinBox.h"

#include <limits>

namespace {

const QString kNotAvailable = QStringLiteral("NA");

} // namespace

CReportedDoubleSpinBox::CReportedDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    connect(this, &QAbstractSpinBox::editingFinished, this, &CReportedDoubleSpinBox::keepToRange);
}

void CReportedDoubleSpinBox::showReported(double value, bool known)
{
    const double lowest = lowestValue();
    setSpecialValueText(known ? QString() : kNotAvailable);
    setMinimum(known ? lowest : lowest - 1.0);
    setValue(known ? value : lowest - 1.0);
}

bool CReportedDoubleSpinBox::showsNoValue() const
{
    return !specialValueText().isEmpty() && value() == minimum();
}

double CReportedDoubleSpinBox::shownValue() const
{
    return showsNoValue() ? std::numeric_limits<double>::quiet_NaN() : value();
}

QValidator::State CReportedDoubleSpinBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    if (state != QValidator::Acceptable || specialValueText().isEmpty() || input == specialValueText())
        return state;
    return valueFromText(input) < lowestValue() ? QValidator::Intermediate : state;
}

void CReportedDoubleSpinBox::stepBy(int steps)
{
    keepToRange();
    if (steps > 0 && showsNoValue()) {
        // "NA" stands one step below the range, whatever the step: the first
        // step up lands on the range's lowest value, not on the placeholder
        // plus a step.
        setValue(qMin(maximum(), lowestValue() + (steps - 1) * singleStep()));
        keepToRange();
        selectAll();
        return;
    }
    QDoubleSpinBox::stepBy(steps);
    keepToRange();
}

double CReportedDoubleSpinBox::lowestValue() const
{
    return specialValueText().isEmpty() ? minimum() : minimum() + 1.0;
}

void CReportedDoubleSpinBox::keepToRange()
{
    // Not while the user types: the box would rewrite the text under the
    // cursor. Until then the validator keeps typed values out of the unit.
    if (!specialValueText().isEmpty() && value() != minimum()) {
        setSpecialValueText(QString());
        setMinimum(minimum() + 1.0);
    }
}
