#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Cell editors of the interface-mode table: a combo box of mode keywords for
// Receive and Transmit, a check box for Response. Changes are committed at
// once. GUI thread only; the interface-mode page is its parent.
class CInterfaceModeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CInterfaceModeDelegate(QObject* parent = nullptr);
    ~CInterfaceModeDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Appends the receiver family's mode keywords (1 generation 6, 0
    // generation 7) to both lists, its INS keywords too when insSupported; an
    // unrecognised family adds nothing.
    void setModeKeywords(int familyCode, bool insSupported);

    QStringList receiveKeywords() const { return m_receiveKeywords; }
    QStringList transmitKeywords() const { return m_transmitKeywords; }

private slots:
    void onEditorDataChanged(int state);

private:
    QStringList m_receiveKeywords;
    QStringList m_transmitKeywords;
    double m_scale = 1.0;
};
