#pragma once

#include <QMap>
#include <QString>

#include <initializer_list>
#include <utility>

// One command field's values and the receiver keywords (or display texts)
// stored for them. The same table answers both directions:
//   text(value)     the stored text, or the caller's default;
//   value(text)     the text upper-cased, then the first value in ascending
//                   order whose stored text equals it exactly, or the default.
// A stored text with lower-case letters is therefore never found by value().
// Dictionaries are built once, as function-local statics, and only read after.
class CValueDictionary
{
public:
    CValueDictionary(std::initializer_list<std::pair<int, const char*>> entries);

    QString text(int value, const QString& fallback) const;
    int value(const QString& text, int fallback) const;

    const QMap<int, QString>& entries() const { return m_entries; }

private:
    QMap<int, QString> m_entries;
};
