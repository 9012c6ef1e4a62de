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
    m_setting = true;
    setValue(value);
    m_setting = false;
    m_shown = this->value();
}

double CFusorExactSpinBox::exactValue() const
{
    if (m_setting || (m_hasExact && value() == m_shown))
        return m_exact;
    return value();
}
