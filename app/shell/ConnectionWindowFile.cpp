/*
 * Turns one connection's element of the settings file into checked values for restoring its
 * window. read() parses the file, connectionElement() picks the element, and the helpers split
 * each text into two numbers and drop those out of range. A failure leaves the matching field at
 * its default, so a caller has to look at found, a (0, 0) grid or an empty rectangle. Nothing is
 * kept between calls.
 */
#include "ConnectionWindowFile.h"

#include <algorithm>

#include <QFile>
#include <QGuiApplication>
#include <QPair>
#include <QScreen>
#include <QStringList>

#include "TileLayoutFile.h"

namespace {

// The first two blank-separated numbers of a value (empty parts kept); 0 for
// a missing or unreadable part.
QPair<int, int> twoNumbers(const QString& text, bool* hadTwo = nullptr)
{
    // A doubled blank yields an empty middle part: "700  500" reads as (700, 0), which the size
    // check then refuses.
    const QStringList parts = text.split(QLatin1Char(' '));
    // This counts parts, not numbers: "a b" reports true with (0, 0), so a size still needs the
    // range check.
    if (hadTwo)
        *hadTwo = parts.size() >= 2;
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

bool plausiblePixels(int value)
{
    return value > 0 && value <= TileLayoutFile::kMaxStoredPixels;
}

// A stored grid size beyond what any screen holds counts as none.
QSize storedGridSize(const QPair<int, int>& numbers, bool read)
{
    if (!read || !plausiblePixels(numbers.first) || !plausiblePixels(numbers.second))
        return QSize(0, 0);
    return QSize(numbers.first, numbers.second);
}

// The stored window rectangle, brought onto the screens; empty when a value
// is out of any plausible range, which keeps the window where it is.
QRect storedWindowGeometry(const QPair<int, int>& position, const QPair<int, int>& size)
{
    const auto coordinate = [](int value) {
        return value >= -TileLayoutFile::kMaxStoredPixels && value <= TileLayoutFile::kMaxStoredPixels;
    };
    // Sizes must be positive, but coordinates may be negative, since a screen left of or above the
    // primary one has negative positions.
    if (!plausiblePixels(size.first) || !plausiblePixels(size.second) || !coordinate(position.first)
        || !coordinate(position.second))
        return QRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    if (desktop.isEmpty())
        return QRect(position.first, position.second, size.first, size.second);
    // The size is cut first because the position limits below depend on it. QRect::right() is left
    // + width - 1, hence the + 1: on a desktop from 0 to 1919, a 700 wide window may start at 1220
    // at most.
    const int width = std::min(size.first, desktop.width());
    const int height = std::min(size.second, desktop.height());
    // std::clamp needs ordered bounds. They hold because width is at most the desktop's, so the
    // upper bound is never below desktop.left().
    const int x = std::clamp(position.first, std::min(desktop.left(), 0), desktop.right() - width + 1);
    const int y = std::clamp(position.second, std::min(desktop.top(), 0), desktop.bottom() - height + 1);
    return QRect(x, y, width, height);
}

} // namespace

QDomElement ConnectionWindowFile::connectionElement(const QDomDocument& document, const QString& name,
                                                    const QString& type)
{
    const QDomNodeList all = document.elementsByTagName(QStringLiteral("Connection"));
    // The first match in document order wins.
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement element = all.at(i).toElement();
        if (element.attribute(QStringLiteral("Name")) == name && element.attribute(QStringLiteral("Type")) == type)
            return element;
    }
    return QDomElement();
}

ConnectionWindowFile::Stored ConnectionWindowFile::read(const QString& path, const QString& name, const QString& type)
{
    Stored stored;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return stored;
    QDomDocument document;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || !document.setContent(bytes))
        return stored;
    const QDomElement element = connectionElement(document, name, type);
    if (element.isNull())
        return stored;
    // Set before the values are checked, so it can be true while each value is at its default.
    stored.found = true;
    // A missing child gives a null element with empty text, which splits into one part and so
    // counts as not stored.
    const auto text = [&](const char* tag) { return element.firstChildElement(QLatin1String(tag)).text(); };
    bool two = false;
    const auto status = twoNumbers(text("statusGridSize"), &two);
    stored.statusGrid = storedGridSize(status, two);
    const auto config = twoNumbers(text("configGridSize"), &two);
    stored.configGrid = storedGridSize(config, two);
    stored.widgetType = text("WidgetType");

    bool sizeRead = false;
    bool positionRead = false;
    const auto size = twoNumbers(text("Size"), &sizeRead);
    const auto position = twoNumbers(text("Position"), &positionRead);
    // A value without two numbers, or out of range, keeps the window where it is.
    if (sizeRead && positionRead)
        stored.geometry = storedWindowGeometry(position, size);
    stored.restoreFlagState = text("RestoreFlagState");
    return stored;
}
