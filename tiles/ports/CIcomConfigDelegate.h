#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Cell editors of the ICOM table: a line edit for the port number that takes
// 1 to 65535 only, a combo box for the protocol. Every keystroke and choice
// is committed at once. GUI thread only; the ICOM page is its parent.
class CIcomConfigDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CIcomConfigDelegate(QObject* parent = nullptr);
    ~CIcomConfigDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    QStringList protocols() const { return m_protocols; }

private slots:
    void onEditorDataChanged(int index);
    void onEditorDataChangeForInput(const QString& text);

private:
    QStringList m_protocols;
    double m_scale = 1.0;
};

// The IP port numbers an ICOM endpoint can name.
constexpr int kMinimumIcomPortNumber = 1;
constexpr int kMaximumIcomPortNumber = 65535;
