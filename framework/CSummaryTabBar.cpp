/*
 * Looks a tab's text up row by row in a fixed table, so a new tab needs a row here or its mode
 * comes back as an invalid QVariant.
 */
#include "CSummaryTabBar.h"

namespace {

struct TabMode
{
    const char* text;
    int mode;
};

constexpr TabMode kTabModes[] = {
    {"RTK", 1},
    {"MERIDEX", 2},
    {"PSRDIFF", 3},
    {"SBAS", 4},
};

} // namespace

CSummaryTabBar::CSummaryTabBar(QWidget* parent)
    : QTabBar(parent)
{
}

QString CSummaryTabBar::modeKey()
{
    return QStringLiteral("selectedPositionMode");
}

QVariant CSummaryTabBar::modeForTabText(const QString& text)
{
    for (const TabMode& entry : kTabModes) {
        if (text == QLatin1String(entry.text))
            return entry.mode;
    }
    return {};
}
