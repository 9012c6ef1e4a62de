#include "CIcomConfigModel.h"

namespace {

QString cellText(const CIcomPortRow& row, int column)
{
    switch (column) {
    case CIcomConfigModel::kPortColumn:
        return row.getPort();
    case CIcomConfigModel::kPortNumberColumn:
        return row.getPortNumber();
    case CIcomConfigModel::kProtocolColumn:
        return row.getProtocol();
    default:
        return {};
    }
}

} // namespace

CIcomConfigModel::CIcomConfigModel()
    : m_headers{tr("Port"), tr("Port Number"), tr("Protocol")}
{
}

CIcomConfigModel::~CIcomConfigModel() = default;

void CIcomConfigModel::setRowList(CIcomPortRowList* rows)
{
    m_currentRows = rows;
    m_editedRows = rows ? copyIcomRowList(*rows) : CIcomPortRowList();
}

int CIcomConfigModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_currentRows)
        return 0;
    return m_currentRows->size();
}

int CIcomConfigModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

const CIcomPortRow& CIcomConfigModel::editedRow(int row) const
{
    // A row the tile appended after the last setRowList has no edit yet.
    return row < m_editedRows.size() ? m_editedRows.at(row) : m_currentRows->at(row);
}

QVariant CIcomConfigModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_currentRows || index.row() >= m_currentRows->size()
        || index.column() < 0 || index.column() >= m_headers.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(m_currentRows->at(index.row()), index.column());
    case Qt::EditRole:
        return cellText(editedRow(index.row()), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

bool CIcomConfigModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_currentRows || index.row() >= m_currentRows->size())
        return false;
    const int row = index.row();
    while (m_editedRows.size() <= row)
        m_editedRows.append(m_currentRows->at(m_editedRows.size()));
    CIcomPortRow edited = m_editedRows.at(row);
    switch (index.column()) {
    case kPortNumberColumn:
        edited.setPortNumber(value.toString());
        break;
    case kProtocolColumn:
        edited.setProtocol(value.toString());
        break;
    default:
        break;
    }
    if (index.column() != kPortColumn)
        upsertIcomRow(m_editedRows, edited);
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

QVariant CIcomConfigModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation);
    if (role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return {};
    return m_headers.at(section);
}

bool CIcomConfigModel::insertRows(int, int, const QModelIndex&)
{
    return true;
}

bool CIcomConfigModel::removeRows(int, int, const QModelIndex&)
{
    return true;
}
