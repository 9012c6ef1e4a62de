#include "CFusorExactSpinBox.h"

CFusorExactSpinBox::CFusorExactSpinBox(QWidget* parent)
    : CLeverArmSpinBox(parent)
{
}

void CFusorExactSpinBox::setExactValue(double value)
{
    m_exact = value;
    m_hasExact = true;
    // valueChanged fires inside setValue; its listeners read the new value.
    // One that is no number reads "NA" and answers as no number until the
    // user sets one.
    m_setting = true;
    setReportedValue(value);
    m_setting = false;
    m_shown = this->value();
}

double CFusorExactSpinBox::exactValue() const
{
    if (m_setting || (m_hasExact && value() == m_shown))
        return m_exact;
    return value();
}
