#pragma once

#include <QColor>
#include <QList>
#include <QMap>

// The sky plot's process-wide colour schemes. Each scheme maps a key to a
// small map of shades; a look-up always returns an opaque colour and falls back
// to the default grey. The schemes are filled on first use and never change
// afterwards. GUI thread only.

// The shade every scheme entry uses, except the highlight label colour.
constexpr int kStandardShade = 2;

// Keys of the highlight scheme.
constexpr int kHighlightLabelKey = 1;     // PRN text, stored under shade 0
constexpr int kHighlightSelectionKey = 3; // selection disc
// The sky plot's item kind of its elevation-mask circles (mask-circle key).
constexpr int kMaskCircleItemKind = 5;

QColor defaultGreyColor();

// TRACKSTAT reject code -> symbol fill and outline.
QColor satelliteStatusColor(int code, int shade);
// C/N0 band (0 above 35 up to 45, 1 above 45, 2 at 35 or below) -> C/N0 bar.
QColor cnoBandColor(int band, int shade);
QColor highlightColor(int key, int shade);
// Sky plot item kind (2 rings, 3 axis lines) -> grid colour.
QColor gridColor(int key, int shade);
// (item kind, satellite system) -> elevation-mask circle colour.
QColor maskCircleColor(int kind, int system, int shade);

// The last step of every look-up: the standard shade when present, whatever
// shade was asked for, else the asked shade, else the default grey.
QColor colorFromScheme(const QMap<int, QColor>& shades, int shade);

// keys[i] -> colours[i]; an empty map when the lists differ in length; a key
// given twice keeps the later colour.
QMap<int, QColor> makeColorMap(const QList<int>& keys, const QList<QColor>& colours);
