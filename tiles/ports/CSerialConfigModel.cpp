/*
 * Serves the serial port table from two row lists: the receiver's rows, used through a pointer,
 * and an edited copy made in setRowList. DisplayRole reads the first and EditRole the second, so a
 * cell with a pending edit is one where the two roles differ. setData writes edits to the copy,
 * while the baud rate editable flag goes straight into the receiver's rows. Without a list the
 * table has no rows.
 */
#include "CSerialConfigModel.h"

#include <QFont>

#include "PortTableStyle.h"

namespace {
constexpr int kSerialModelColumnCount = 8;
} // namespace

// Both roles use this one conversion, so a cell has the same variant type in each and comparing
// the roles sees only differences in value.
QVariant serialCellValue(const CSerialConfigRow& row, int column)
{
    switch (column) {
    case CSerialConfigModel::kPortColumn:
        return row.port;
    case CSerialConfigModel::kBaudRateColumn:
        return int(row.baudRate);
    case CSerialConfigModel::kParityColumn:
        return QString(QLatin1Char(row.parity));
    case CSerialConfigModel::kDataBitsColumn:
        return int(row.dataBits);
    case CSerialConfigModel::kStopBitsColumn:
        return int(row.stopBits);
    case CSerialConfigModel::kHandshakeColumn:
        return row.handshake;
    case CSerialConfigModel::kEchoColumn:
        return row.echo;
    case CSerialConfigModel::kBreakColumn:
        return row.breakDetection;
    default:
        return {};
    }
}

CSerialConfigModel::CSerialConfigModel()
    : m_headers{tr("Port"), tr("Baud Rate"), tr("Parity"), tr("Data Bits"),
                tr("Stop Bits"), tr("HandShake"), tr("Echo"), tr("Break")}
{
    Q_ASSERT(m_headers.size() == kSerialModelColumnCount);
}

CSerialConfigModel::~CSerialConfigModel() = default;

// The caller's list is kept by pointer, so it has to stay alive while the model uses it. Copying
// it anew drops pending edits.
void CSerialConfigModel::setRowList(CSerialConfigRowList* rows)
{
    m_currentRows = rows;
    m_editedRows = rows ? copySerialRowList(*rows) : CSerialConfigRowList();
}

int CSerialConfigModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_currentRows)
        return 0;
    return m_currentRows->size();
}

int CSerialConfigModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

// Covers a receiver's list that is longer than the copy. With 3 copied rows and 5 current ones,
// rows 3 and 4 read the current values and so show no pending edit.
const CSerialConfigRow& CSerialConfigModel::editedRow(int row) const
{
    return row < m_editedRows.size() ? m_editedRows.at(row) : m_currentRows->at(row);
}

// Appends the missing rows in order so that positions match in both lists: with 3 copied rows, a
// write to row 4 first adds rows 3 and 4.
void CSerialConfigModel::extendEditedRows(int row)
{
    while (m_editedRows.size() <= row && m_editedRows.size() < m_currentRows->size())
        m_editedRows.append(m_currentRows->at(m_editedRows.size()));
}

QVariant CSerialConfigModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_currentRows || index.row() >= m_currentRows->size())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return serialCellValue(m_currentRows->at(row), column);
    case Qt::EditRole:
        return serialCellValue(editedRow(row), column);
    case Qt::FontRole: {
        QFont font;
        if (row == 0 && column == kPortColumn)
            font.setBold(true);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case kBaudRateEditableRole:
        if (column == kBaudRateColumn)
            return m_currentRows->at(row).baudRateEditable;
        return {};
    default:
        return {};
    }
}

bool CSerialConfigModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_currentRows || index.row() >= m_currentRows->size())
        return false;
    const int row = index.row();
    const int column = index.column();

    if (role == kBaudRateEditableRole) {
        if (column != kBaudRateColumn)
            return false;
        // The flag goes into the receiver's list because data() reads it from there.
        CSerialConfigRow current = m_currentRows->at(row);
        current.baudRateEditable = value.toBool();
        upsertSerialRow(*m_currentRows, current);
        emit dataChanged(index, index, {kBaudRateEditableRole});
        return true;
    }
    if (role != Qt::EditRole)
        return false;

    // Has to come before at(row), as the copy may be shorter than the receiver's list.
    extendEditedRows(row);
    CSerialConfigRow edited = m_editedRows.at(row);
    switch (column) {
    case kBaudRateColumn:
        edited.baudRate = value.toInt();
        break;
    case kParityColumn: {
        const QString text = value.toString();
        // Parity is stored as one character, so only the first counts; an empty text becomes a
        // zero character, which the page refuses when it builds commands.
        edited.parity = text.isEmpty() ? '\0' : text.at(0).toLatin1();
        break;
    }
    case kDataBitsColumn:
        edited.dataBits = quint8(value.toInt());
        break;
    case kStopBitsColumn:
        edited.stopBits = quint8(value.toInt());
        break;
    case kHandshakeColumn:
        edited.handshake = value.toString();
        break;
    case kEchoColumn:
        edited.echo = value.toBool();
        break;
    case kBreakColumn:
        edited.breakDetection = value.toBool();
        break;
    default:
        break;
    }
    // Echo goes through its own update function, and the Port column is left unwritten.
    if (column == kEchoColumn)
        updateSerialRowEcho(m_editedRows, edited);
    else if (column != kPortColumn)
        upsertSerialRow(m_editedRows, edited);
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

QVariant CSerialConfigModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(orientation);
    if (role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return {};
    return m_headers.at(section);
}
