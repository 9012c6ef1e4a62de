#include "CInterfaceModeModel.h"

namespace {

QString cellText(const CInterfaceModeRow& row, int column)
{
    switch (column) {
    case CInterfaceModeModel::kPortColumn:
        return row.getPort();
    case CInterfaceModeModel::kReceiveColumn:
        return row.getReceive();
    case CInterfaceModeModel::kTransmitColumn:
        return row.getTransmit();
    case CInterfaceModeModel::kResponsesColumn:
        return row.getResponse();
    default:
        return {};
    }
}

} // namespace

CInterfaceModeModel::CInterfaceModeModel()
    : m_headers{tr("Port"), tr("Receive"), tr("Transmit"), tr("Response")}
{
}

CInterfaceModeModel::~CInterfaceModeModel() = default;

void CInterfaceModeModel::setRowList(CInterfaceModeRowList* rows)
{
    m_currentRows = rows;
    m_editedRows = rows ? copyInterfaceModeRowList(*rows) : CInterfaceModeRowList();
}

int CInterfaceModeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_currentRows)
        return 0;
    return m_currentRows->size();
}

int CInterfaceModeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

const CInterfaceModeRow& CInterfaceModeModel::editedRow(int row) const
{
    // A row the tile appended after the last setRowList has no edit yet.
    return row < m_editedRows.size() ? m_editedRows.at(row) : m_currentRows->at(row);
}

QVariant CInterfaceModeModel::data(const QModelIndex& index, int role) const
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

bool CInterfaceModeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_currentRows || index.row() >= m_currentRows->size())
        return false;
    const int row = index.row();
    while (m_editedRows.size() <= row)
        m_editedRows.append(m_currentRows->at(m_editedRows.size()));
    CInterfaceModeRow edited = m_editedRows.at(row);
    switch (index.column()) {
    case kReceiveColumn:
        edited.setReceive(value.toString());
        break;
    case kTransmitColumn:
        edited.setTransmit(value.toString());
        break;
    case kResponsesColumn:
        edited.setResponses(value.toString());
        break;
    default:
        break;
    }
    if (index.column() != kPortColumn)
        upsertInterfaceModeRow(m_editedRows, edited);
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

QVariant CInterfaceModeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation);
    if (role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return {};
    return m_headers.at(section);
}

bool CInterfaceModeModel::insertRows(int, int, const QModelIndex&)
{
    return true;
}

bool CInterfaceModeModel::removeRows(int, int, const QModelIndex&)
{
    return true;
}
