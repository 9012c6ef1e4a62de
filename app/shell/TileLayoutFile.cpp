/*
 * Saves and restores one connection's tile layout as XML. write() loads the existing document, so
 * other connections' entries survive, then adds open tiles, closed tiles and last the full-view
 * tile through Writer, and saves the whole document. read() looks up the requested ids and tells
 * open from closed tiles by the presence of a "Size" element, not by the "Visibility" text. Each
 * tile is a child element named by its id, so a later write of the same id replaces the earlier
 * one.
 */
#include "TileLayoutFile.h"

#include <QDomDocument>
#include <QFile>

#include "CCustomTVArea.h"
#include "CGrid.h"
#include "CGridLayoutManager.h"
#include "CTileFrame.h"
#include "CTileView.h"
#include "TileInterfaces.h"
#include "XmlSettings.h"

namespace {

const QString kRootTag = QStringLiteral("TileViewSettings");
const QString kLayoutConnectionTag = QStringLiteral("Connection");
const QString kSizeTag = QStringLiteral("Size");
const QString kPositionTag = QStringLiteral("Position");
const QString kCellTag = QStringLiteral("ROWCOL");
const QString kSpanTag = QStringLiteral("ROWCOLSPAN");
const QString kVisibilityTag = QStringLiteral("Visibility");
const QString kFullViewTag = QStringLiteral("FullView");
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// The 64-bit parameters take both the signed cells and the unsigned spans without changing a
// value.
QString pair(qint64 first, qint64 second)
{
    return QStringLiteral("%1 %2").arg(first).arg(second);
}

// The last `Connection` element with both attributes.
QDomElement connectionElement(const QDomDocument& document, const QString& name, const QString& type)
{
    QDomElement found;
    const QDomNodeList all = document.elementsByTagName(kLayoutConnectionTag);
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement element = all.at(i).toElement();
        if (element.attribute(QStringLiteral("Name")) == name && element.attribute(QStringLiteral("Type")) == type)
            found = element;
    }
    return found;
}

// Puts tile elements under one connection. It holds only a reference to the document, which must
// outlive it.
class Writer
{
public:
    Writer(QDomDocument& document, const QString& name, const QString& type)
        : m_document(document)
        , m_name(name)
        , m_type(type)
    {
    }

    // Replaces the tile's element as a whole: children that are not in the new list are lost. The
    // connection's element is created on first need, so a view that yields no tiles adds none.
    void element(const QString& id, const QList<QPair<QString, QString>>& children)
    {
        QDomElement connection = connectionElement(m_document, m_name, m_type);
        if (connection.isNull()) {
            QDomElement root = topLevelElement(m_document, kRootTag);
            connection = m_document.createElement(kLayoutConnectionTag);
            connection.setAttribute(QStringLiteral("Name"), m_name);
            connection.setAttribute(QStringLiteral("Type"), m_type);
            root.appendChild(connection);
        }
        QDomElement old = connection.firstChildElement(id);
        while (!old.isNull()) {
            // Fetched before the removal, because a removed node no longer has siblings.
            QDomElement next = old.nextSiblingElement(id);
            connection.removeChild(old);
            old = next;
        }
        QDomElement tile = m_document.createElement(id);
        for (const auto& child : children) {
            QDomElement element = m_document.createElement(child.first);
            element.appendChild(m_document.createTextNode(child.second));
            tile.appendChild(element);
        }
        connection.appendChild(tile);
    }

private:
    QDomDocument& m_document;
    QString m_name;
    QString m_type;
};

// Builds the children of an open tile in the order they are written. Geometry is rounded to the
// nearest pixel, so 314.6 by 315.4 becomes "315 315".
QList<QPair<QString, QString>> openTile(const QRectF& geometry, int row, int column, unsigned rowSpan,
                                        unsigned columnSpan, bool fullView)
{
    return {{kSizeTag, pair(qRound(geometry.width()), qRound(geometry.height()))},
            {kPositionTag, pair(qRound(geometry.x()), qRound(geometry.y()))},
            {kCellTag, pair(row, column)},
            {kSpanTag, pair(rowSpan, columnSpan)},
            {kVisibilityTag, kTrue},
            {kFullViewTag, fullView ? kTrue : kFalse}};
}

// Stricter than a plain split: "4 4 " has three parts and sets ok to false. The numbers are
// returned all the same, with 0 for an unreadable one, and the span lookups in read() rely on that
// by not asking for ok.
QPair<int, int> exactlyTwoNumbers(const QString& text, bool* ok = nullptr)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    bool first = false;
    bool second = false;
    const QPair<int, int> numbers{parts.value(0).toInt(&first), parts.value(1).toInt(&second)};
    if (ok)
        *ok = parts.size() == 2 && first && second;
    return numbers;
}

bool plausibleSize(const QPair<int, int>& pixels)
{
    return pixels.first > 0 && pixels.second > 0 && pixels.first <= TileLayoutFile::kMaxStoredPixels
        && pixels.second <= TileLayoutFile::kMaxStoredPixels;
}

// Cells count from 0, so the extent itself is already outside.
bool plausibleCell(const QPair<int, int>& cell)
{
    return cell.first >= 0 && cell.second >= 0 && cell.first < CGrid::kMaxExtent && cell.second < CGrid::kMaxExtent;
}

} // namespace

bool TileLayoutFile::write(const QString& path, const QString& name, const QString& type, CTileView* view, bool renew)
{
    // Checked before the file is touched, so a view without an area leaves the stored layout as it
    // was.
    if (!view || !view->tileArea())
        return false;
    QDomDocument document;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        const QByteArray bytes = file.readAll();
        // Closed here because the same path is written again at the end.
        file.close();
        // A file the program cannot read is the user's; it is never overwritten.
        if (!bytes.trimmed().isEmpty() && !document.setContent(bytes))
            return false;
    }

    if (renew) {
        QDomElement old = connectionElement(document, name, type);
        // Each lookup returns one match, so the loop runs until duplicates of the connection are
        // gone too. Without renew, tiles this view does not write keep their old elements.
        while (!old.isNull()) {
            old.parentNode().removeChild(old);
            old = connectionElement(document, name, type);
        }
    }
    Writer writer(document, name, type);

    // Names of the tiles saved as open; the second pass skips these so that it does not overwrite
    // them as closed.
    QStringList written;
    const CTileView::FrameMap frames = view->tileFrames();
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (!it.key() || it.key()->isEmpty() || !it.value())
            continue;
        const TilePlacement* record = view->tileIdentifierFor(*it.key());
        QWidget* held = it.value()->tileWidget();
        // The cast gives null for a frame without a widget as well as for a widget of another
        // kind; both are skipped.
        IAbstractTile* tile = qobject_cast<IAbstractTile*>(held);
        if (!record || !tile)
            continue;
        // The first id of the key names the element. The pixels come from the frame, the cell and
        // spans from the view's record.
        writer.element(it.key()->first(), openTile(it.value()->geometry(), record->row, record->column,
                                                   record->rowSpan, record->columnSpan, false));
        written << tile->tileName();
    }

    CCustomTVArea* area = view->tileArea();
    const QMap<QString, QWidget*> entries = area->tileWidgets();
    const QMap<QString, GRIDSquaredTileSize> sizes = area->tileSizes();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (written.contains(it.key()))
            continue;
        IAbstractWidget* widget = qobject_cast<IAbstractWidget*>(it.value());
        if (!widget)
            continue;
        // An entry without a recorded size counts as a one-cell tile.
        const TileSpan span = tileSpan(sizes.value(it.key(), eOneCellTile));
        // No "Size" is written, which is how read() recognises a closed tile.
        writer.element(widget->widgetId(), {{kVisibilityTag, kFalse}, {kSpanTag, pair(span.rowSpan, span.columnSpan)}});
    }

    // This comes last so that it replaces whatever the two passes above wrote under the same id.
    // The spans come from the size recorded as previous, not from the full view.
    const FullViewTileInfo full = view->fullViewTileInfo();
    if (full.state != FullViewTileInfo::eNothingInFullView && !full.name.isEmpty()) {
        const TileSpan span = tileSpan(full.previousSize);
        writer.element(full.name, openTile(full.geometry, full.row, full.column, span.rowSpan, span.columnSpan, true));
    }

    return saveXmlDocument(document, path);
}

TileLayoutFile::Layout TileLayoutFile::read(const QString& path, const QString& name, const QString& type,
                                            const QStringList& ids)
{
    Layout layout;
    QDomDocument document;
    if (!loadXmlDocument(path, document))
        return layout;
    const QDomElement connection = connectionElement(document, name, type);
    if (connection.isNull())
        return layout;

    for (const QString& id : ids) {
        const QDomElement tile = connection.firstChildElement(id);
        if (tile.isNull())
            continue;
        const QDomElement size = tile.firstChildElement(kSizeTag);
        // "Size" decides the branch; the stored "Visibility" and "FullView" texts are not
        // consulted.
        if (!size.isNull()) {
            bool sizeRead = false;
            bool cellRead = false;
            const auto pixels = exactlyTwoNumbers(size.text(), &sizeRead);
            const auto cell = exactlyTwoNumbers(tile.firstChildElement(kCellTag).text(), &cellRead);
            // Skipping here leaves the id out of all the maps, visibility included. If no other id
            // is stored, Layout::isEmpty() is then true.
            if (!sizeRead || !cellRead || !plausibleSize(pixels) || !plausibleCell(cell))
                continue;
            const auto span = exactlyTwoNumbers(tile.firstChildElement(kSpanTag).text());
            layout.sizes.insert(id, QSize(pixels.first, pixels.second));
            layout.cells.insert(id, GridCell{cell.first, cell.second});
            // Negative spans become 0 before the cast, since -1 as unsigned would be 4294967295. A
            // missing or unreadable span also ends as 0.
            layout.spans.insert(id, TileSpan{unsigned(qMax(0, span.first)), unsigned(qMax(0, span.second))});
            layout.visibility.insert(id, true);
            // A stored full view is not reopened: the tile comes back in its cell.
            layout.fullView.insert(id, false);
        } else {
            // A closed tile gets no size, cell or full-view entry, and a span only when one is
            // stored.
            layout.visibility.insert(id, false);
            const QDomElement span = tile.firstChildElement(kSpanTag);
            if (!span.isNull()) {
                const auto spans = exactlyTwoNumbers(span.text());
                layout.spans.insert(id, TileSpan{unsigned(qMax(0, spans.first)), unsigned(qMax(0, spans.second))});
            }
        }
    }
    return layout;
}
