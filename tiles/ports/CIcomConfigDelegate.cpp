/*
 * Builds and synchronises the cell editors, each a wrapper widget around a QLineEdit or QComboBox.
 * A change in the inner control reaches one of the two slots, which emits commitData with the
 * wrapper; the view then has setModelData store the value under the edit role. When the model
 * reports the change, setEditorData reloads the editor and marks it if the display and edit roles
 * differ.
 */
#include "CIcomConfigDelegate.h"

#include <QComboBox>
#include <QDebug>
#include <QIntValidator>
#include <QLineEdit>

#include "CIcomConfigModel.h"
#include "CStyleComboBox.h"
#include "CStyleLineEdit.h"
#include "PortTableStyle.h"
#include "ScreenDpi.h"
#include "TilesPortsLogCategory.h"

namespace {
constexpr int kProtocolComboMinimumWidthPx = 60;   // at 96 DPI
} // namespace

CIcomConfigDelegate::CIcomConfigDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_protocols{"DISABLED", "TCP", "UDP"}
    , m_scale(screenDpi() / kReferenceDpi)
{
}

CIcomConfigDelegate::~CIcomConfigDelegate() = default;

QWidget* CIcomConfigDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    switch (index.column()) {
    case CIcomConfigModel::kPortNumberColumn: {
        auto* wrapper = new CStyleLineEdit(parent);
        QLineEdit* edit = wrapper->lineEdit();
        // Digits only, and never more than a port number can be; an empty or
        // zero number is refused when the commands are built.
        edit->setValidator(new QIntValidator(kMinimumIcomPortNumber, kMaximumIcomPortNumber, parent));
        // Filled before textChanged is connected, so opening an editor commits nothing.
        edit->setText(index.data(Qt::DisplayRole).toString());
        connect(edit, &QLineEdit::textChanged, this, &CIcomConfigDelegate::onEditorDataChangeForInput);
        return wrapper;
    }
    case CIcomConfigModel::kProtocolColumn: {
        auto* wrapper = new CStyleComboBox(parent, kProtocolComboMinimumWidthPx);
        // Adding items to an empty combo box selects the first one and emits currentIndexChanged;
        // connecting afterwards keeps that "DISABLED" from being committed as a choice.
        wrapper->comboBox()->addItems(m_protocols);
        connect(wrapper->comboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CIcomConfigDelegate::onEditorDataChanged);
        return wrapper;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void CIcomConfigDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString current = index.data(Qt::DisplayRole).toString().toUpper();
    const QString edited = index.data(Qt::EditRole).toString().toUpper();
    // Editors show the edit-role value: the receiver's value until the user
    // changes it, and the text just typed while the view reloads the editor
    // that committed it.
    if (auto* wrapper = qobject_cast<CStyleComboBox*>(editor)) {
        QComboBox* combo = wrapper->comboBox();
        // Both sides are upper case here, so a stored "tcp" still finds "TCP".
        const int found = combo->findText(edited, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            combo->setCurrentIndex(found);
        // With "TCP" as display value and "UDP" as edit value the property is true; choosing "TCP"
        // again clears it. Style sheet rules that select on a property are not re-evaluated when
        // it changes, hence the repolish.
        combo->setProperty(kIndexChangedProperty, current != edited);
        repolish(combo);
        return;
    }
    if (auto* wrapper = qobject_cast<CStyleLineEdit*>(editor)) {
        QLineEdit* edit = wrapper->lineEdit();
        // Setting the same text again would move the cursor to the end.
        if (edit->text() != edited)
            edit->setText(edited);
        edit->setProperty(kTextChangedProperty, current != edited);
        repolish(edit);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CIcomConfigDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    if (auto* wrapper = qobject_cast<CStyleComboBox*>(editor)) {
        model->setData(index, wrapper->comboBox()->currentText(), Qt::EditRole);
        return;
    }
    if (auto* wrapper = qobject_cast<CStyleLineEdit*>(editor)) {
        // Stores whatever is typed so far: on the way to "6002" the model holds "6", "60" and
        // "600" in turn.
        model->setData(index, wrapper->lineEdit()->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void CIcomConfigDelegate::onEditorDataChanged(int index)
{
    Q_UNUSED(index);
    qCDebug(lcTilesPorts) << "combo-data-changed-------------------------------";
    auto* sender = qobject_cast<QWidget*>(this->sender());
    // The view knows the editor by the widget createEditor returned, so the wrapper is passed on,
    // not the combo box that sent the signal.
    if (sender && qobject_cast<CStyleComboBox*>(sender->parentWidget()))
        emit commitData(sender->parentWidget());
}

void CIcomConfigDelegate::onEditorDataChangeForInput(const QString& text)
{
    Q_UNUSED(text);
    qCDebug(lcTilesPorts) << "lineedit-data-changed-------------------------------";
    auto* sender = qobject_cast<QWidget*>(this->sender());
    if (!sender)
        return;
    // The same step from inner control to wrapper as for the combo box; a sender outside such a
    // wrapper commits nothing.
    auto* wrapper = qobject_cast<CStyleLineEdit*>(sender->parentWidget());
    if (wrapper && wrapper->lineEdit())
        emit commitData(wrapper);
}
