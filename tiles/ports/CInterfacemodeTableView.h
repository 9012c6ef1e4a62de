#pragma once

#include "CPassThroughTableView.h"

class QAbstractItemDelegate;
class QStandardItemModel;

// The interface-mode table; one placeholder row of "NA" until a model is set.
class CInterfacemodeTableView : public CPassThroughTableView
{
    Q_OBJECT

public:
    explicit CInterfacemodeTableView(QWidget* parent = nullptr);
    ~CInterfacemodeTableView() override;

    // Installs the delegate and, when a model is set, opens a persistent
    // editor in columns 1 to 3 of every row.
    void setEditorDelegate(QAbstractItemDelegate* delegate);

private:
    QStandardItemModel* m_placeholder = nullptr;
};
