/*
 * Reads the connection manager's saved settings from an XML file and turns the stored panel size
 * into a rectangle centred in the window. The reader returns early with what it has so far when
 * the file cannot be opened or parsed, and readable tells whether parsing succeeded. The geometry
 * function uses nothing but its arguments.
 */
#include "ConnectionManagerPreferences.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include "AppLogCategory.h"

namespace {

constexpr int kFirstPlacementTopOffsetPx = 55;
constexpr int kLaterPlacementTopOffsetPx = 30;

// Searches at any depth and takes the first match. A missing tag gives a null element, whose text
// is empty.
QDomElement firstElement(const QDomDocument& document, const QString& tag)
{
    return document.elementsByTagName(tag).item(0).toElement();
}

// Keeps "not stored" apart from "unchecked". Any text other than exactly "false" counts as
// checked.
std::optional<bool> checkBoxState(const QDomDocument& document, const QString& tag)
{
    const QDomElement element = firstElement(document, tag);
    if (element.isNull())
        return std::nullopt;
    return element.text() != QLatin1String("false");
}

} // namespace

// Example: a window at (100, 80) of 1000 x 700, bars of 20 and 30, stored size 600 x 400, first
// placement. x = 100 + 400 / 2 = 300, y = 80 + 55 + (650 - 400) / 2 = 260.
QRect connectionManagerPanelGeometry(const QStringList& sizeNumbers, const PanelPlacementInput& input)
{
    const QRect& window = input.windowGeometry;
    const QRect reference = input.restoredMaximized ? QRect(QPoint(0, 0), input.screenRect.size()) : window;

    const int x0 = window.x() > 0 ? reference.x() : 0;
    int y0 = window.y() > 0 ? reference.y() : 0;
    y0 += input.firstPlacement ? kFirstPlacementTopOffsetPx : kLaterPlacementTopOffsetPx;

    // A missing or non-numeric entry converts to 0 and so falls back to the full reference width.
    int width = sizeNumbers.value(0).toInt();
    if (width < 1 || width > reference.width())
        width = reference.width();
    const int x = x0 + (window.width() - width) / 2;

    const int available = window.height() - input.menuBarHeight - input.tabBarHeight;
    const int stored = sizeNumbers.value(1).toInt();
    const int height = (stored >= 1 && stored <= reference.height()) ? stored : available;
    const int y = y0 + (available - height) / 2;
    return QRect(x, y, width, height);
}

ConnectionManagerPreferences readConnectionManagerPreferences(const QString& path, const PanelPlacementInput& input)
{
    ConnectionManagerPreferences result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcApp).noquote() << "\t\t****Could not open for reading";
        return result;
    }
    QDomDocument document;
    if (file.size() == 0 || !document.setContent(&file)) {
        file.close();
        qCDebug(lcApp).noquote() << "\t\t****No content in the file.....";
        return result;
    }
    result.readable = true;

    const QDomElement size = firstElement(document, QStringLiteral("Size"));
    if (!size.isNull()) {
        const QStringList numbers = size.text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A blank Size element ends the read here, with the fields below left at their defaults; a
        // missing one only skips the geometry.
        if (numbers.isEmpty())
            return result;
        result.panelGeometry = connectionManagerPanelGeometry(numbers, input);
        // Reports the maximized state as used only when a geometry was worked out from it.
        result.restoredMaximizedConsumed = input.restoredMaximized;
    }

    result.batchFilePath = firstElement(document, QStringLiteral("BatchFilePath")).text();
    result.newConnectionBatchChecked = checkBoxState(document, QStringLiteral("NewConnectionCheckBoxState"));
    result.historyConnectionBatchChecked = checkBoxState(document, QStringLiteral("HistoryConnectionCheckBoxState"));
    return result;
}
