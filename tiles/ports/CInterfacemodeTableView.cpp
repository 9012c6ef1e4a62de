/*
 * Shows a table with a one-row placeholder model until a real model is set, then keeps editors
 * open in its editable cells. The caller sets the model first and calls setEditorDelegate
 * afterwards.
 */
#include "CInterfacemodeTableView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

#include "ScreenDpi.h"

namespace {
constexpr int kModeColumnCount = 4;
constexpr int kModeFirstEditorColumn = 1;
constexpr int kModeLastEditorColumn = 3;
constexpr double kPlaceholderColumnWidthPx = 67.5;   // at 96 DPI
} // namespace

CInterfacemodeTableView::CInterfacemodeTableView(QWidget* parent)
    : CPassThroughTableView(parent)
    , m_placeholder(new QStandardItemModel(1, kModeColumnCount))
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    const QStringList headers{tr("Port"), tr("Receive"), tr("Transmit"), tr("Response")};
    for (int column = 0; column < kModeColumnCount; ++column) {
        m_placeholder->setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
        auto* item = new QStandardItem(tr("NA"));
        item->setTextAlignment(Qt::AlignCenter);
        m_placeholder->setItem(0, column, item);
    }
    // Column widths can be set only once the header has sections, and those come from the model.
    setModel(m_placeholder);
    const int width = int(kPlaceholderColumnWidthPx * screenDpi() / kReferenceDpi);
    for (int column = 0; column < kModeColumnCount; ++column)
        setColumnWidth(column, width);
}

CInterfacemodeTableView::~CInterfacemodeTableView()
{
    // The placeholder was created without a parent and setModel takes no ownership, so it is freed
    // here, whichever model is showing.
    delete m_placeholder;
}

void CInterfacemodeTableView::setEditorDelegate(QAbstractItemDelegate* delegate)
{
    // Installed before the loop, because openPersistentEditor asks the current delegate for each
    // editor. Rows added later get none until this is called again.
    setItemDelegate(delegate);
    QAbstractItemModel* current = model();
    if (!current || current == m_placeholder)
        return;
    for (int row = 0; row < current->rowCount(); ++row) {
        for (int column = kModeFirstEditorColumn; column <= kModeLastEditorColumn; ++column)
            openPersistentEditor(current->index(row, column));
    }
}
