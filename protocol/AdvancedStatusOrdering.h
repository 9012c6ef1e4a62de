#pragma once

#include <QList>
#include <QStringList>

#include "CAdvancedStatusInfo.h"

// The parameter names of the rows in their order after sorting by the column
// (0 parameter, 1 status, 2 value; order 0 ascending, 1 descending: the ascending order reversed). Each row's
// name appears once; any other column gives the empty list.
//  - parameter: by name;
//  - status: by status text, "Good" rows and "Warning" rows each keeping their
//    row order, other equal statuses by name;
//  - value: rows whose value reads as metres (holds "m" and ".") after the
//    others, by the number before the first "m"; ties by text, then by name.
// Texts compare by UTF-16 code units (case-sensitive, no locale).
QStringList advancedStatusSortOrder(const QList<CAdvancedStatusInfo>& rows, int column, int order);

// Index of the first row with exactly this parameter name, or rows.size()
// when no row has it.
int indexOfStatusRow(const QList<CAdvancedStatusInfo>& rows, const QString& name);
