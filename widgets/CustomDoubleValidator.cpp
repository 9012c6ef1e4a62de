#include "CustomDoubleValidator.h"

#include <QLocale>

namespace {

// Ranges strictly inside (-kGroupingLimit, kGroupingLimit) never need a group
// separator, so one in such an input is a typing error.
constexpr double kGroupingLimit = 1000.0;

int leadingBlanks(const QString& text)
{
    int count = 0;
    while (count < text.size() && text.at(count).isSpace())
        ++count;
    return count;
}

} // namespace

CustomDoubleValidator::CustomDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
}

QValidator::State CustomDoubleValidator::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return Acceptable;

    // The validator's own locale: the default one unless the page set the
    // locale it reads its fields in (the C locale, whatever the system's).
    const QLocale locale = this->locale();
    const QChar decimalPoint = locale.decimalPoint();
    const QChar groupSeparator = locale.groupSeparator();
    const QChar plus = locale.positiveSign();
    const QChar minus = locale.negativeSign();

    // Work on a trimmed copy: the caller's text stays as typed.
    QString s = input.trimmed();
    const int n = s.size();
    const bool plusAllowed = top() >= 0;
    const bool minusAllowed = bottom() <= 0;
    const auto isAllowedSign = [&](QChar c) {
        return (c == plus && plusAllowed) || (c == minus && minusAllowed);
    };

    if (n == 0)
        return top() != bottom() ? Intermediate : Invalid;
    if (n == 1 && (s.at(0) == decimalPoint || isAllowedSign(s.at(0))))
        return Acceptable;
    if (n == 2 && isAllowedSign(s.at(0)) && s.at(1) == decimalPoint)
        return Acceptable;

    if (s.at(0) == groupSeparator)
        return Invalid;

    const int pointIndex = s.indexOf(decimalPoint);
    if (n >= 2 && pointIndex < 0) {
        const QChar last = s.at(n - 1);
        if (last == groupSeparator || last.isSpace()) {
            const QChar before = s.at(n - 2);
            if (before == groupSeparator || before.isSpace())
                return Invalid;
            if (last.isSpace() && !groupSeparator.isSpace())
                return Invalid;
        }
    }
    if (n >= 2 && pointIndex >= 0) {
        // Typing the decimal point twice is tolerated: the second one, right
        // under the cursor, is not judged.
        const int cursor = pos - leadingBlanks(input);
        if (pointIndex + 1 < s.size() && s.at(pointIndex + 1) == decimalPoint && cursor == pointIndex + 1)
            s.remove(pointIndex + 1, 1);
        const QString fraction = s.mid(pointIndex + 1);
        if (fraction.size() > decimals())
            return Invalid;
        for (const QChar c : fraction) {
            if (c.isSpace() || c == groupSeparator)
                return Invalid;
        }
    }

    bool ok = false;
    double value = locale.toDouble(s, &ok);
    if (!ok) {
        if (!groupSeparator.isPrint())
            return Invalid;
        if (top() < kGroupingLimit && bottom() > -kGroupingLimit && s.contains(groupSeparator))
            return Invalid;
        if (s.contains(QString(2, groupSeparator)))
            return Invalid;
        QString ungrouped = s;
        ungrouped.remove(groupSeparator);
        value = locale.toDouble(ungrouped, &ok);
        if (!ok)
            return Invalid;
    }

    if (value >= bottom() && value <= top())
        return Acceptable;
    if (top() == bottom())
        return Invalid;
    if (value > 0 && value > top())
        return Invalid;
    // Below a positive range, or above a negative one: more digits may still
    // bring the value into the range, so typing goes on, but the text is not
    // acceptable as it stands.
    if (value >= 0)
        return Intermediate;
    if (value >= bottom())
        return Intermediate;
    return Invalid;
}
