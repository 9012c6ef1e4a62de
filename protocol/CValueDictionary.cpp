/*
 * Keeps one ordered map from value to text, so finding a text is a search by key, while finding a
 * value walks the entries one by one.
 */
#include "CValueDictionary.h"

CValueDictionary::CValueDictionary(std::initializer_list<std::pair<int, const char*>> entries)
{
    // A value listed twice keeps its last text.
    for (const auto& entry : entries)
        m_entries.insert(entry.first, QString::fromUtf8(entry.second));
}

QString CValueDictionary::text(int value, const QString& fallback) const
{
    const auto it = m_entries.constFind(value);
    return it == m_entries.constEnd() ? fallback : it.value();
}

int CValueDictionary::value(const QString& text, int fallback) const
{
    // Upper-casing once, before the loop, lets "com1" match a stored "COM1".
    const QString wanted = text.toUpper();
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        if (it.value() == wanted)
            return it.key();
    }
    return fallback;
}
