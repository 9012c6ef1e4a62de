/*
 * Turns status codes, C/N0 bands and sky plot items into opaque colours. Each public look-up owns
 * a static scheme, fills it when it is still empty, then passes the key's shade map through
 * colorFromScheme and opaque. An unknown key yields an empty shade map and so ends as the default
 * grey. The unguarded fill relies on calls coming from one thread.
 */
#include "SkyPlotColors.h"

#include <QPair>

namespace {

// Bare hex colours such as 0xC00000 carry alpha 0; the QColor(QRgb) constructor ignores alpha, so
// they still come out opaque.
struct KeyedColour
{
    int key;
    QRgb colour;
};

// Satellite status: the TRACKSTAT reject code and its colour.
constexpr KeyedColour kStatusColours[] = {
    {0, qRgb(0, 128, 0)},     {1, 0xC00000},   {2, 0x000080},   {6, 0x00C0C0},
    {7, 0x00C0C0},           {8, 0xC0C000},   {9, 0x0000C0},   {10, 0x00C0C0},
    {11, 0xC0C0C0},          {12, 0x400000},  {13, 0x008000},  {15, 0x555555},
    {16, 0xC0C000},          {17, 0x808080},  {18, 0x008000},  {19, 0x008000},
    {20, 0x008000},          {21, 0x008000},  {22, 0x008000},  {23, 0x008000},
    {25, 0xC00000},          {26, 0x008000},  {99, 0xFF9600},  {100, 0xC00000},
    {101, 0x00C0C0},         {102, 0xC0C000},
};

constexpr KeyedColour kCnoBandColours[] = {
    {0, qRgb(255, 255, 0)}, {1, qRgb(0, 255, 0)}, {2, qRgb(255, 0, 0)},
};

constexpr KeyedColour kGridColours[] = {
    {2, qRgb(10, 10, 10)}, {3, qRgb(10, 10, 10)},
};

// Mask circles by satellite system (item kind 5).
constexpr KeyedColour kMaskCircleColours[] = {
    {0, qRgb(255, 0, 0)},     {1, qRgb(0, 0, 255)},     {2, qRgb(0, 255, 0)},
    {3, qRgb(255, 255, 0)},   {4, qRgb(163, 73, 164)},  {5, qRgb(198, 113, 113)},
    {6, qRgb(255, 153, 0)},   {-1, qRgb(255, 255, 255)},
};

using Scheme = QMap<int, QMap<int, QColor>>;

template <size_t N>
void fillScheme(Scheme& scheme, const KeyedColour (&table)[N])
{
    for (const KeyedColour& entry : table)
        scheme.insert(entry.key, makeColorMap({kStandardShade}, {QColor(entry.colour)}));
}

QColor opaque(const QColor& colour)
{
    return QColor(colour.red(), colour.green(), colour.blue(), 255);
}

// Scheme and table must always be paired the same way: the table is read only while the scheme is
// empty. QMap::value adds nothing for a missing key, so status code 3 gives grey (80, 80, 80).
template <size_t N>
QColor lookUp(Scheme& scheme, const KeyedColour (&table)[N], int key, int shade)
{
    if (scheme.isEmpty())
        fillScheme(scheme, table);
    return opaque(colorFromScheme(scheme.value(key), shade));
}

} // namespace

QColor defaultGreyColor()
{
    static const QColor grey(80, 80, 80, 255);
    return grey;
}

QColor colorFromScheme(const QMap<int, QColor>& shades, int shade)
{
    // The standard shade wins over the requested one: status code 1 with shade 0 still gives (192,
    // 0, 0).
    const auto standard = shades.constFind(kStandardShade);
    if (standard != shades.constEnd())
        return *standard;
    return shades.value(shade, defaultGreyColor());
}

QMap<int, QColor> makeColorMap(const QList<int>& keys, const QList<QColor>& colours)
{
    QMap<int, QColor> map;
    if (keys.size() != colours.size())
        return map;
    for (int i = 0; i < keys.size(); ++i)
        map.insert(keys.at(i), colours.at(i));
    return map;
}

QColor satelliteStatusColor(int code, int shade)
{
    static Scheme scheme;
    return lookUp(scheme, kStatusColours, code, shade);
}

QColor cnoBandColor(int band, int shade)
{
    static Scheme scheme;
    return lookUp(scheme, kCnoBandColours, band, shade);
}

QColor gridColor(int key, int shade)
{
    static Scheme scheme;
    return lookUp(scheme, kGridColours, key, shade);
}

QColor highlightColor(int key, int shade)
{
    static Scheme scheme;
    if (scheme.isEmpty()) {
        scheme.insert(kHighlightSelectionKey,
                      makeColorMap({kStandardShade}, {QColor(44, 44, 33)}));
        // Stored under shade 0 alone, so the requested shade matters here: shade 0 gives white,
        // shade 2 gives the default grey.
        scheme.insert(kHighlightLabelKey, makeColorMap({0}, {QColor(255, 255, 255)}));
    }
    return opaque(colorFromScheme(scheme.value(key), shade));
}

QColor maskCircleColor(int kind, int system, int shade)
{
    // Keyed by kind and system together, so a kind other than 5 gives grey even for a listed
    // system, while (5, -1) gives white.
    static QMap<QPair<int, int>, QMap<int, QColor>> scheme;
    if (scheme.isEmpty()) {
        for (const KeyedColour& entry : kMaskCircleColours)
            scheme.insert(qMakePair(kMaskCircleItemKind, entry.key),
                          makeColorMap({kStandardShade}, {QColor(entry.colour)}));
    }
    return opaque(colorFromScheme(scheme.value(qMakePair(kind, system)), shade));
}
