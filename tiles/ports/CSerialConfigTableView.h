#pragma once

#include <QTableView>

class QAbstractItemDelegate;
class QStandardItemModel;

// The serial port table. Until a model is set it shows one placeholder row of
// "NA"; the page's editors are opened by setEditorDelegate.
class CSerialConfigTableView : public QTableView
{
    Q_OBJECT

public:
    explicit CSerialConfigTableView(QWidget* parent = nullptr);
    ~CSerialConfigTableView() override;

    // Installs the delegate and, when a model is set, opens a persistent
    // editor in columns 1 to 7 of every row, row by row.
    void setEditorDelegate(QAbstractItemDelegate* delegate);

private:
    QStandardItemModel* m_placeholder = nullptr;
};
