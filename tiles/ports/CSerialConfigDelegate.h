#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>

// Cell editors of the serial port table: combo boxes for Baud Rate, Parity,
// Data Bits, Stop Bits and HandShake, check boxes for Echo and Break. Every
// change is committed at once and reported through applyChangesToAll.
// GUI thread only; the serial page is its parent.
class CSerialConfigDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CSerialConfigDelegate(QObject* parent = nullptr);
    ~CSerialConfigDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Echo and Break cells paint no text: their check box shows the value,
    // and the bool's "true"/"false" would show at its sides.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

    void setBaudRateEditable(bool editable) { m_baudRateEditable = editable; }
    void setApplyingToAll(bool applying) { m_applyingToAll = applying; }
    bool isBaudRateEditable() const { return m_baudRateEditable; }

    // The items of a column's combo box; empty for columns without one.
    QStringList itemsOfColumn(int column) const;

signals:
    // An editor's value changed: isAllRow for the ALL row, iCol the column,
    // varData the combo box's text or the check box's state (bool).
    void applyChangesToAll(bool isAllRow, int iCol, QVariant varData);

private slots:
    void onEditorDataChanged(int id);

private:
    double m_scale = 1.0;
    bool m_baudRateEditable = false;
    bool m_applyingToAll = false;
    QStringList m_baudRates;
    QStringList m_parities;
    QStringList m_dataBits;
    QStringList m_stopBits;
    QStringList m_handshakes;
};
