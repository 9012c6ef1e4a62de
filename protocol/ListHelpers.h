#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QtGlobal>

class QWidget;

// One placed tile: its widget and its rectangle.
using TileRecord = QPair<QWidget*, QRect>;

// Index of the first record that holds `widget`; -1 when none does.
int indexOfWidget(const QList<TileRecord>& records, const QWidget* widget);

// True when some id of `first` is also in `second` (false when either is empty).
bool containsAnyId(const QList<quint16>& first, const QList<quint16>& second);
