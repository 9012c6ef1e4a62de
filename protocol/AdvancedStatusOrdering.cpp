/*
 * Sorts the table's parameter names by one column and finds a row by its name. For the status and
 * value columns each row becomes a SortRow with its name and sort key; these are sorted and then
 * stripped back to names. The input rows are never reordered, so the result is a list of names,
 * which indexOfStatusRow() can map back to rows.
 */
#include "AdvancedStatusOrdering.h"

#include <QtGlobal>

#include <algorithm>
#include <tuple>

namespace {

// Table columns and Qt's sort orders.
constexpr int kParameterColumn = 0;
constexpr int kStatusColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kDescending = 1;

const QString kGood = QStringLiteral("GOOD");
const QString kWarning = QStringLiteral("WARNING");
const QString kMetre = QStringLiteral("m");
const QString kPoint = QStringLiteral(".");

// byStatus() leaves number and numeric at their defaults and sorts by key and name; byValue()
// sorts by all four.
struct SortRow
{
    QString name;
    QString key;
    float number = 0;
    bool numeric = false;
};

QStringList namesOf(const QList<SortRow>& rows)
{
    QStringList names;
    names.reserve(rows.size());
    for (const SortRow& row : rows)
        names << row.name;
    return names;
}

// "Good" and "Warning" rows get a running count appended to their key, so that
// rows of those statuses stay in row order among themselves.
QList<SortRow> byStatus(const QList<CAdvancedStatusInfo>& rows)
{
    QList<SortRow> keyed;
    ushort goodCount = 0;
    ushort warningCount = 0;
    for (const CAdvancedStatusInfo& row : rows) {
        SortRow entry;
        entry.name = row.parameterName;
        entry.key = row.status;
        const QString upper = row.status.toUpper();
        // The count is appended as one UTF-16 unit, so three "Good" rows get keys ending in units
        // 0, 1 and 2 and sort that way before names are compared. Case is ignored when picking the
        // counter but not when sorting: "GOOD" and "Good" share a count yet sort apart.
        if (upper == kGood)
            entry.key.append(QChar(goodCount++));
        else if (upper == kWarning)
            entry.key.append(QChar(warningCount++));
        keyed << entry;
    }
    std::sort(keyed.begin(), keyed.end(), [](const SortRow& a, const SortRow& b) {
        return std::tie(a.key, a.name) < std::tie(b.key, b.name);
    });
    return keyed;
}

QList<SortRow> byValue(const QList<CAdvancedStatusInfo>& rows)
{
    QList<SortRow> keyed;
    for (const CAdvancedStatusInfo& row : rows) {
        SortRow entry;
        entry.name = row.parameterName;
        entry.key = row.value;
        // Both marks are needed: "0.52m 0.60m 1.10m" sorts by 0.52, while "12m" and "NA" stay
        // text.
        entry.numeric = row.value.contains(kMetre) && row.value.contains(kPoint);
        if (entry.numeric) {
            // Text that is no number (or too large for a float) reads as 0;
            // so does "nan", which compares with nothing and would leave the
            // rows without a consistent order.
            bool ok = false;
            const float number = row.value.left(row.value.indexOf(kMetre)).trimmed().toFloat(&ok);
            entry.number = (ok && !qIsNaN(number)) ? number : 0.0f;
        }
        keyed << entry;
    }
    std::sort(keyed.begin(), keyed.end(), [](const SortRow& a, const SortRow& b) {
        // false sorts before true, so text rows come first; their numbers are all 0, which leaves
        // the key to decide.
        return std::tie(a.numeric, a.number, a.key, a.name) < std::tie(b.numeric, b.number, b.key, b.name);
    });
    return keyed;
}

} // namespace

QStringList advancedStatusSortOrder(const QList<CAdvancedStatusInfo>& rows, int column, int order)
{
    QStringList names;
    switch (column) {
    case kParameterColumn:
        for (const CAdvancedStatusInfo& row : rows)
            names << row.parameterName;
        std::sort(names.begin(), names.end());
        break;
    case kStatusColumn:
        names = namesOf(byStatus(rows));
        break;
    case kValueColumn:
        names = namesOf(byValue(rows));
        break;
    default:
        return {};
    }
    // Any order other than 1 counts as ascending. Reversing the finished list turns ties round
    // too, so "Good" rows then run from last to first.
    if (order == kDescending)
        std::reverse(names.begin(), names.end());
    return names;
}

int indexOfStatusRow(const QList<CAdvancedStatusInfo>& rows, const QString& name)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).parameterName == name)
            return i;
    }
    // One past the last index, so callers must check for it before using at().
    return rows.size();
}
