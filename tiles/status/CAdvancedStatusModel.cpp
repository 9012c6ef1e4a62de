/*
 * Holds the status table as heap-allocated rows that the model owns, with a list of names kept in
 * step by position. setParameterNames creates the rows, findRow turns a name into a row number,
 * and setData stores a cell and tells the views, which read it back through data. Inserting and
 * removing touch both lists together. Sorting does not move row objects: it rewrites cell contents
 * in place from a snapshot, so a view's indexes keep pointing at the same positions.
 */
#include "CAdvancedStatusModel.h"

#include <QColor>

#include "AdvancedStatusOrdering.h"

namespace {
// Rows rated "Warning" carry this colour's name; only they are drawn in it.
const QColor kWarningColour(228, 28, 69);
} // namespace

CAdvancedStatusModel::CAdvancedStatusModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

CAdvancedStatusModel::~CAdvancedStatusModel()
{
    release(m_rows);
    release(m_backup);
}

void CAdvancedStatusModel::release(QList<CAdvancedStatusInfo*>& rows)
{
    // qDeleteAll frees the objects but leaves their pointers in the list, so clear must follow or
    // a later release would free them twice.
    qDeleteAll(rows);
    rows.clear();
}

// Returns values, not pointers, so later writes to the rows leave the result unchanged; sort
// depends on this.
QList<CAdvancedStatusInfo> CAdvancedStatusModel::copies(const QList<CAdvancedStatusInfo*>& rows)
{
    QList<CAdvancedStatusInfo> result;
    result.reserve(rows.size());
    for (const CAdvancedStatusInfo* row : rows)
        result.append(*row);
    return result;
}

void CAdvancedStatusModel::setParameterNames(const QStringList& names)
{
    m_names = names;
    release(m_rows);
    for (const QString& name : names) {
        auto* row = new CAdvancedStatusInfo;
        row->parameterName = name;
        m_rows.append(row);
    }
}

int CAdvancedStatusModel::findRow(const QString& name) const
{
    return m_names.indexOf(name);
}

int CAdvancedStatusModel::rowCount(const QModelIndex&) const
{
    return m_rows.size();
}

int CAdvancedStatusModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

QVariant CAdvancedStatusModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const CAdvancedStatusInfo& row = *m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case kParameterColumn: return row.parameterName;
        case kStatusColumn: return row.status;
        // A parameter the receiver has not reported yet says so, as the
        // other tiles do, rather than standing beside an empty cell.
        case kValueColumn: return row.value.isEmpty() ? tr("Waiting for data...") : row.value;
        default: return QVariant();
        }
    case Qt::ToolTipRole:
        return index.column() == kValueColumn ? QVariant(row.valueToolTip) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // QColor::name() gives "#e41c45" for 228, 28, 69. The comparison is by exact text, so the
        // same colour stored in upper case would not be drawn.
        return row.colourName == kWarningColour.name() ? QVariant(kWarningColour) : QVariant();
    default:
        return QVariant();
    }
}

bool CAdvancedStatusModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return false;
    const QString text = value.toString();
    // Edits go to a copy that is written back after the switch, so a refused role returns with the
    // row untouched.
    m_scratch = *m_rows.at(index.row());
    bool accepted = false;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case kParameterColumn:
            m_scratch.parameterName = text;
            // Keeps the name list in step with the renamed row, or findRow would still find it
            // under its old name.
            m_names[index.row()] = text;
            break;
        case kStatusColumn: m_scratch.status = text; break;
        case kValueColumn: m_scratch.value = text; break;
        default: break;
        }
        accepted = true;
        break;
    case Qt::ToolTipRole:
        if (index.column() != kValueColumn)
            return false;
        m_scratch.valueToolTip = text;
        break;
    // A row has one colour, so setting it through either role or any column affects the whole
    // row's text.
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        m_scratch.colourName = text;
        break;
    // Qt::EditRole, the default argument, ends here and is refused; callers must pass
    // Qt::DisplayRole to change a cell's text.
    default:
        return false;
    }
    *m_rows[index.row()] = m_scratch;
    emit dataChanged(index, index);
    return accepted;
}

QVariant CAdvancedStatusModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return tr("X");
    switch (section) {
    case kParameterColumn: return tr(" PARAMETER");
    case kStatusColumn: return tr(" STATUS");
    case kValueColumn: return tr(" VALUE");
    default: return QVariant();
    }
}

bool CAdvancedStatusModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    m_rows.insert(row, new CAdvancedStatusInfo);
    // The new row is nameless until setData writes its parameter column; the empty entry keeps
    // later names at the positions of their rows.
    m_names.insert(row, QString());
    endInsertRows();
    return true;
}

bool CAdvancedStatusModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || row >= m_rows.size() || count < 1)
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // takeAt removes the pointer from the list before the row is freed, so the list holds no
    // dangling entry.
    delete m_rows.takeAt(row);
    m_names.removeAt(row);
    endRemoveRows();
    return true;
}

void CAdvancedStatusModel::sort(int column, Qt::SortOrder order)
{
    // The loop below overwrites rows while still looking up others. Sorting A, B, C into C, A, B
    // puts C in row 0 first; A is then found just because this copy still has it.
    const QList<CAdvancedStatusInfo> current = copies(m_rows);
    const QStringList sorted = advancedStatusSortOrder(current, column, int(order));
    // An order of another length cannot be matched row by row, so the table stays as it is.
    if (sorted.size() != m_rows.size())
        return;
    release(m_backup);
    for (const CAdvancedStatusInfo& row : current)
        m_backup.append(new CAdvancedStatusInfo(row));

    for (int i = 0; i < sorted.size(); ++i) {
        const int from = indexOfStatusRow(current, sorted.at(i));
        // An index past the end means the name was not found, and that row is left alone.
        if (from >= current.size())
            continue;
        const CAdvancedStatusInfo& source = current.at(from);
        // Writing through setData makes each changed cell announce itself to the views.
        setData(index(i, kParameterColumn), source.parameterName, Qt::DisplayRole);
        setData(index(i, kParameterColumn), source.colourName, Qt::BackgroundRole);
        setData(index(i, kStatusColumn), source.status, Qt::DisplayRole);
        setData(index(i, kStatusColumn), source.colourName, Qt::BackgroundRole);
        setData(index(i, kValueColumn), source.value, Qt::DisplayRole);
        setData(index(i, kValueColumn), source.colourName, Qt::BackgroundRole);
    }
    m_names = sorted;
}
