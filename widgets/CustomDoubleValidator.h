#pragma once

#include <QDoubleValidator>

// Validator of the numeric line edits of the configuration pages (lever arms,
// offsets, angles, elevations): stricter than QDoubleValidator about signs,
// separators and decimals, and never changes the input.
class CustomDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    CustomDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);

    // Acceptable, intermediate or invalid in the validator's locale (the
    // default locale unless setLocale chose another). A number
    // outside [bottom, top] is never acceptable: intermediate while more typing
    // could still bring it into the range, invalid when it cannot.
    QValidator::State validate(QString& input, int& pos) const override;
};
