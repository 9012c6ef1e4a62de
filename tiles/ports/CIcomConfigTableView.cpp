/*
 * Starts out on its own placeholder model and opens editors once a real model is in place.
 * setModel must therefore run before setEditorDelegate, which leaves the placeholder without
 * editors.
 */
#include "CIcomConfigTableView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {
constexpr int kIcomColumnCount = 3;
constexpr int kIcomFirstEditorColumn = 1;
constexpr int kIcomLastEditorColumn = 2;
} // namespace

CIcomConfigTableView::CIcomConfigTableView(QWidget* parent)
    : CPassThroughTableView(parent)
    , m_placeholder(new QStandardItemModel(1, kIcomColumnCount))
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    const QStringList headers{tr("Port"), tr("Port Number"), tr("Protocol")};
    for (int column = 0; column < kIcomColumnCount; ++column) {
        // A standard item model keeps edit and display text as one value, so these headers are
        // what the view shows.
        m_placeholder->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
        auto* item = new QStandardItem(tr("NA"));
        item->setTextAlignment(Qt::AlignCenter);
        m_placeholder->setItem(0, column, item);
    }
    setModel(m_placeholder);
}

CIcomConfigTableView::~CIcomConfigTableView()
{
    // Created without a parent, and setModel takes no ownership, so it is deleted here.
    delete m_placeholder;
}

void CIcomConfigTableView::setEditorDelegate(QAbstractItemDelegate* delegate)
{
    // Installed first, because openPersistentEditor asks the current delegate to create each
    // editor.
    setItemDelegate(delegate);
    QAbstractItemModel* current = model();
    if (!current || current == m_placeholder)
        return;
    for (int row = 0; row < current->rowCount(); ++row) {
        for (int column = kIcomFirstEditorColumn; column <= kIcomLastEditorColumn; ++column)
            openPersistentEditor(current->index(row, column));
    }
}
