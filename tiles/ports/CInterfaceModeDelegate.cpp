/*
 * Provides the editors for receive mode, transmit mode and responses in the interface-mode table.
 * setModeKeywords first selects the keywords for a receiver family, and createEditor copies them
 * into each combo box. A user's change runs through onEditorDataChanged to commitData,
 * setModelData stores it under the edit role, and setEditorData reloads the editor and marks it
 * when it differs from the display role.
 */
#include "CInterfaceModeDelegate.h"

#include <QCheckBox>
#include <QComboBox>

#include "CInterfaceModeModel.h"
#include "CStyleCheckBox.h"
#include "CStyleComboBox.h"
#include "PortTableStyle.h"
#include "ScreenDpi.h"

namespace {

constexpr int kModeComboMinimumWidthPx = 135;   // at 96 DPI
const char* const kResponsesOn = "ON";
const char* const kResponsesOff = "OFF";

// The mode keywords each receiver family accepts, in the order the combo
// boxes list them. Every keyword is one the interface-mode dictionary can
// translate ("ORVANEBINARY" as "ORVANE_BINARY"): a keyword without a value
// would be sent as NONE.
struct FamilyKeywords {
    // Compared with the code given to setModeKeywords; base is offered in either case, ins just
    // when INS is supported.
    int familyCode;
    QStringList base;
    QStringList ins;
};

const QList<FamilyKeywords>& familyKeywords()
{
    // Built once, on the first call. Each base list has to begin with "NONE", because
    // setEditorData falls back to index 0 for a mode it cannot find.
    static const QList<FamilyKeywords> table = {
        {1,
         {"NONE", "ORVANE", "RTCM", "RTCA", "CMR", "OMNISTAR", "RTCMNOCR", "TCOM1", "TCOM2", "TCOM3", "TAUX",
          "RTCMV3", "ORVANEBINARY", "GENERIC", "MRTCA", "AUTO", "ORVANEX"},
         // LITEFIMU is left out: the receiver's mode table holds no value for it.
         {"IMU", "IMARIMU", "KVHIMU", "KVH1750IMU"}},
        {0,
         {"NONE", "ORVANE", "RTCM", "RTCA", "CMR", "RTCMNOCR", "TCOM1", "TCOM2", "TCOM3", "TAUX", "RTCMV3",
          "ORVANEBINARY", "GENERIC", "MRTCA", "AUTO", "ORVANEX", "TCCOM1", "TCCOM2", "TCCOM3", "TCCOM4",
          "TCCOM5", "TCCOM6", "ORVANEMINBINARY"},
         {"IMU", "IMARIMU", "KVHIMU", "KVH1750IMU", "HONEYWELLIMU"}},
    };
    return table;
}

} // namespace

CInterfaceModeDelegate::CInterfaceModeDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_scale(screenDpi() / kReferenceDpi)
{
}

CInterfaceModeDelegate::~CInterfaceModeDelegate() = default;

void CInterfaceModeDelegate::setModeKeywords(int familyCode, bool insSupported)
{
    // Has to run before editors are opened, since an existing combo box keeps the items it was
    // given. A code that is not in the table adds no keywords.
    for (const FamilyKeywords& family : familyKeywords()) {
        if (family.familyCode != familyCode)
            continue;
        // A copy, so adding the INS keywords leaves the shared table as it is. On first use,
        // family 1 gets 17 keywords without INS and 21 with it; family 0 gets 23 and 28.
        QStringList keywords = family.base;
        if (insSupported)
            keywords << family.ins;
        m_receiveKeywords << keywords;
        m_transmitKeywords << keywords;
    }
}

QWidget* CInterfaceModeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    switch (index.column()) {
    case CInterfaceModeModel::kReceiveColumn:
    case CInterfaceModeModel::kTransmitColumn: {
        auto* wrapper = new CStyleComboBox(parent, kModeComboMinimumWidthPx);
        // Items go in before the signal is connected, so the automatic selection of the first
        // keyword is not committed as a user's choice.
        wrapper->comboBox()->addItems(index.column() == CInterfaceModeModel::kReceiveColumn ? m_receiveKeywords
                                                                                            : m_transmitKeywords);
        connect(wrapper->comboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CInterfaceModeDelegate::onEditorDataChanged);
        return wrapper;
    }
    case CInterfaceModeModel::kResponsesColumn: {
        auto* wrapper = new CStyleCheckBox(parent);
        QCheckBox* check = wrapper->checkBox();
        check->setStyleSheet(portCheckBoxStyleSheet(index.row(), m_scale));
        // A starting state set before the connection, so it commits nothing; setEditorData then
        // replaces it with the model's value.
        check->setChecked(true);
        connect(check, &QCheckBox::stateChanged, this, &CInterfaceModeDelegate::onEditorDataChanged);
        return wrapper;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void CInterfaceModeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant current = index.data(Qt::DisplayRole);
    const QVariant edited = index.data(Qt::EditRole);
    // Editors show the edit-role value: the receiver's value until the user
    // changes it, and the value just chosen while the view reloads the
    // editor that committed it.
    if (auto* wrapper = qobject_cast<CStyleComboBox*>(editor)) {
        QComboBox* combo = wrapper->comboBox();
        const int found = combo->findText(edited.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A mode the list does not hold shows the first keyword, "NONE".
        combo->setCurrentIndex(found >= 0 ? found : 0);
        // Compares the model's two roles rather than the text in the box, so an unlisted mode that
        // is displayed as "NONE" is not marked as changed for that reason.
        combo->setProperty(kIndexChangedProperty, current.toString().toUpper() != edited.toString().toUpper());
        repolish(combo);
        return;
    }
    if (auto* wrapper = qobject_cast<CStyleCheckBox*>(editor)) {
        QCheckBox* check = wrapper->checkBox();
        // Ticked for exactly "ON"; "OFF", an empty text or other spelling leaves it clear. Setting
        // the state it already has emits no signal, so a reload after a commit does not start
        // another one.
        check->setChecked(edited.toString() == QLatin1String(kResponsesOn));
        check->setProperty(kIndexChangedProperty, current != edited);
        repolish(check);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CInterfaceModeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const
{
    if (auto* wrapper = qobject_cast<CStyleComboBox*>(editor)) {
        model->setData(index, wrapper->comboBox()->currentText(), Qt::EditRole);
        return;
    }
    if (auto* wrapper = qobject_cast<CStyleCheckBox*>(editor)) {
        // Two texts cover all states: a full tick is stored as "ON", anything else as "OFF".
        const bool on = wrapper->checkBox()->checkState() == Qt::Checked;
        model->setData(index, QLatin1String(on ? kResponsesOn : kResponsesOff), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// Serves both kinds of editor, since currentIndexChanged and stateChanged each pass an int; the
// value is ignored and setModelData reads the control itself.
void CInterfaceModeDelegate::onEditorDataChanged(int state)
{
    Q_UNUSED(state);
    auto* sender = qobject_cast<QWidget*>(this->sender());
    if (!sender)
        return;
    // The signal comes from the inner control, but the view finds the cell by the wrapper, so its
    // parent is what gets committed. A parent of neither wrapper type is ignored.
    QWidget* parent = sender->parentWidget();
    if (qobject_cast<CStyleComboBox*>(parent)) {
        emit commitData(parent);
        return;
    }
    auto* checkWrapper = qobject_cast<CStyleCheckBox*>(parent);
    if (checkWrapper && checkWrapper->checkBox())
        emit commitData(parent);
}
