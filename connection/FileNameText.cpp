/*
 * Filters text in one pass; the result can be empty, which callers must expect.
 */
#include "FileNameText.h"

namespace {

bool isPlainFileNameCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
        || c == QLatin1Char('.');
}

} // namespace

QString fileNameSafeText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        // The dot rule looks at the kept text, so dropped characters cannot separate two dots:
        // "../a. .b" gives "a.b".
        if (!isPlainFileNameCharacter(c))
            continue;
        // No "..", and no leading dot that would hide the file.
        if (c == QLatin1Char('.') && (safe.isEmpty() || safe.endsWith(QLatin1Char('.'))))
            continue;
        safe += c;
    }
    return safe;
}
