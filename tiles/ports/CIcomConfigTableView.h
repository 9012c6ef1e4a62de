#pragma once

#include "CPassThroughTableView.h"

class QAbstractItemDelegate;
class QStandardItemModel;

// The ICOM table; one placeholder row of "NA" until a model is set.
class CIcomConfigTableView : public CPassThroughTableView
{
    Q_OBJECT

public:
    explicit CIcomConfigTableView(QWidget* parent = nullptr);
    ~CIcomConfigTableView() override;

    // Installs the delegate and, when a model is set, opens a persistent
    // editor in columns 1 and 2 of every row.
    void setEditorDelegate(QAbstractItemDelegate* delegate);

private:
    QStandardItemModel* m_placeholder = nullptr;
};
