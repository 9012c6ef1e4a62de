/*
 * Builds, fills and reads back the cell editors of the serial port table, and tells the page about
 * each change. createEditor wires the inner combo box or check box to onEditorDataChanged,
 * setEditorData loads the model's edit-role value, and setModelData writes the widget's value
 * back. A change runs onEditorDataChanged, which first emits commitData for the wrapper and then
 * applyChangesToAll with the row kind, column and value. Loading a value can also move the widget,
 * so a reload may send the same two signals; a widget that already shows the value sends none.
 */
#include "CSerialConfigDelegate.h"

#include <QCheckBox>
#include <QComboBox>

#include "CSerialConfigModel.h"
#include "CStyleCheckBox.h"
#include "CStyleComboBox.h"
#include "PortTableStyle.h"
#include "ScreenDpi.h"

namespace {

constexpr int kComboMinimumWidthPx = 60;   // at 96 DPI

const char* const kEchoName = "Echo";
const char* const kEchoAllName = "Echo_all";
const char* const kBreakName = "Break";
const char* const kBreakAllName = "Break_all";

// The check box object names and what applyChangesToAll reports for them.
struct CheckBoxReport {
    const char* name;
    bool isAllRow;
    int column;
};
const CheckBoxReport kCheckBoxReports[] = {
    {kBreakName, false, CSerialConfigModel::kBreakColumn},
    {kBreakAllName, true, CSerialConfigModel::kBreakColumn},
    {kEchoName, false, CSerialConfigModel::kEchoColumn},
    {kEchoAllName, true, CSerialConfigModel::kEchoColumn},
};

// A range test, so it holds only while the combo box columns are numbered without a gap from Baud
// Rate to HandShake.
bool isComboColumn(int column)
{
    return column >= CSerialConfigModel::kBaudRateColumn && column <= CSerialConfigModel::kHandshakeColumn;
}

bool isCheckColumn(int column)
{
    return column == CSerialConfigModel::kEchoColumn || column == CSerialConfigModel::kBreakColumn;
}

} // namespace

CSerialConfigDelegate::CSerialConfigDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_scale(screenDpi() / kReferenceDpi)
    , m_baudRates{"300", "600", "900", "1200", "2400", "4800", "9600", "19200", "38400",
                  "57600", "115200", "230400", "460800", "921600"}
    , m_parities{"N", "E", "O"}
    , m_dataBits{"7", "8"}
    , m_stopBits{"1", "2"}
    , m_handshakes{"N", "XON", "CTS"}
{
}

CSerialConfigDelegate::~CSerialConfigDelegate() = default;

QStringList CSerialConfigDelegate::itemsOfColumn(int column) const
{
    switch (column) {
    case CSerialConfigModel::kBaudRateColumn:
        return m_baudRates;
    case CSerialConfigModel::kParityColumn:
        return m_parities;
    case CSerialConfigModel::kDataBitsColumn:
        return m_dataBits;
    case CSerialConfigModel::kStopBitsColumn:
        return m_stopBits;
    case CSerialConfigModel::kHandshakeColumn:
        return m_handshakes;
    default:
        return {};
    }
}

void CSerialConfigDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class fills in the text, so clearing it has to come afterwards.
    QStyledItemDelegate::initStyleOption(option, index);
    if (isCheckColumn(index.column()))
        option->text.clear();
}

QWidget* CSerialConfigDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const int column = index.column();
    if (isComboColumn(column)) {
        auto* wrapper = new CStyleComboBox(parent, kComboMinimumWidthPx);
        QComboBox* combo = wrapper->comboBox();
        combo->addItems(itemsOfColumn(column));
        // Adding items to an empty combo box selects the first one; -1 keeps the editor blank
        // until setEditorData runs. Both happen before the connect below, so filling the list
        // reports nothing.
        combo->setCurrentIndex(-1);
        // The last item tells the change report which cell the editor is.
        const int last = combo->count() - 1;
        combo->setItemData(last, index.row() == 0, kEditorAllRowRole);
        combo->setItemData(last, column, kEditorColumnRole);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CSerialConfigDelegate::onEditorDataChanged);
        return wrapper;
    }
    if (isCheckColumn(column)) {
        auto* wrapper = new CStyleCheckBox(parent);
        QCheckBox* check = wrapper->checkBox();
        const bool allRow = index.row() == 0;
        const bool echo = column == CSerialConfigModel::kEchoColumn;
        // A check box has no items to hold the row kind and column, so its object name carries
        // them: an Echo cell in row 0 becomes Echo_all, one in row 3 Echo. onEditorDataChanged
        // looks the name up in kCheckBoxReports.
        check->setObjectName(QLatin1String(echo ? (allRow ? kEchoAllName : kEchoName)
                                                : (allRow ? kBreakAllName : kBreakName)));
        check->setStyleSheet(portCheckBoxStyleSheet(index.row(), m_scale));
        check->setCheckState(Qt::Unchecked);
        connect(check, &QCheckBox::stateChanged, this, &CSerialConfigDelegate::onEditorDataChanged);
        return wrapper;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CSerialConfigDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant current = index.data(Qt::DisplayRole);
    const QVariant edited = index.data(Qt::EditRole);
    const bool allRow = index.row() == 0;

    // Editors always show the edit-role value: it is the receiver's value
    // until the user or the ALL row changes it, and the value just chosen
    // while the view reloads the editor that committed it.
    if (auto* wrapper = qobject_cast<CStyleComboBox*>(editor)) {
        QComboBox* combo = wrapper->comboBox();
        // A value outside the list gives -1 and leaves the combo box blank. The ALL row relies on
        // this: for mixed baud rates it holds 0, and "0" is not among the items.
        combo->setCurrentIndex(combo->findText(edited.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
        if (index.column() == CSerialConfigModel::kBaudRateColumn)
            combo->setEnabled(m_baudRateEditable);
        // Marks a pending edit: with 9600 from the receiver and 19200 chosen the property is true.
        // The ALL row is left unmarked, since it stands for no port. Style sheet rules on a
        // property take effect only after the widget is polished again.
        combo->setProperty(kIndexChangedProperty, !allRow && current != edited);
        repolish(combo);
        return;
    }
    if (auto* wrapper = qobject_cast<CStyleCheckBox*>(editor)) {
        QCheckBox* check = wrapper->checkBox();
        check->setChecked(edited.toBool());
        check->setProperty(kIndexChangedProperty, !allRow && current != edited);
        repolish(check);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CSerialConfigDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    if (auto* wrapper = qobject_cast<CStyleComboBox*>(editor)) {
        // A combo box without a selection writes an empty text, which the model turns into 0 for
        // the numeric columns.
        model->setData(index, wrapper->comboBox()->currentText(), Qt::EditRole);
        if (index.column() == CSerialConfigModel::kBaudRateColumn)
            model->setData(index, m_baudRateEditable, kBaudRateEditableRole);
        return;
    }
    if (auto* wrapper = qobject_cast<CStyleCheckBox*>(editor)) {
        model->setData(index, wrapper->checkBox()->isChecked(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void CSerialConfigDelegate::onEditorDataChanged(int id)
{
    Q_UNUSED(id);
    QWidget* sender = qobject_cast<QWidget*>(this->sender());
    if (!sender)
        return;
    // commitData must name the editor that createEditor returned, which is the wrapper and not the
    // signalling widget; this counts on the widget being the wrapper's direct child.
    QWidget* wrapper = sender->parentWidget();

    if (auto* combo = qobject_cast<QComboBox*>(sender)) {
        const int last = combo->count() - 1;
        const QVariant column = combo->itemData(last, kEditorColumnRole);
        const QVariant allRow = combo->itemData(last, kEditorAllRowRole);
        // The view stores the value before anything else runs.
        emit commitData(wrapper);
        // The report goes out only when both roles are set on the last item and the column reads
        // as a number; otherwise the value is just committed.
        bool isColumn = false;
        const int iCol = column.toInt(&isColumn);
        if (column.isValid() && allRow.isValid() && isColumn)
            emit applyChangesToAll(allRow.toBool(), iCol, combo->currentText());
        return;
    }
    if (auto* check = qobject_cast<QCheckBox*>(sender)) {
        emit commitData(wrapper);
        // The first matching name ends the search; a check box with another name is committed but
        // not reported.
        for (const CheckBoxReport& report : kCheckBoxReports) {
            if (check->objectName() == QLatin1String(report.name)) {
                emit applyChangesToAll(report.isAllRow, report.column, check->isChecked());
                break;
            }
        }
    }
}
