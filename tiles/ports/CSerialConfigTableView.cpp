/*
 * Shows a row of "NA" cells until a real model is set, then opens the cell editors on request. The
 * constructor fills the placeholder model and installs it. Call setEditorDelegate after the real
 * model is set and filled, since it opens editors only for the rows present at that moment.
 */
#include "CSerialConfigTableView.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace {
constexpr int kSerialViewColumnCount = 8;
constexpr int kSerialFirstEditorColumn = 1;
constexpr int kSerialLastEditorColumn = 7;
} // namespace

CSerialConfigTableView::CSerialConfigTableView(QWidget* parent)
    : QTableView(parent)
    , m_placeholder(new QStandardItemModel(1, kSerialViewColumnCount))
{
    horizontalHeader()->setStretchLastSection(true);
    // Stop Bits comes before Data Bits here, unlike the model's headers.
    const QStringList headers{tr("Port"), tr("Baud Rate"), tr("Parity"), tr("Stop Bits"),
                              tr("Data Bits"), tr("HandShake"), tr("Echo"), tr("Break")};
    m_placeholder->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < kSerialViewColumnCount; ++column) {
        auto* item = new QStandardItem(tr("NA"));
        item->setTextAlignment(Qt::AlignCenter);
        m_placeholder->setItem(0, column, item);
    }
    setModel(m_placeholder);
}

CSerialConfigTableView::~CSerialConfigTableView()
{
    // Created without a parent, and setModel takes no ownership, so the view frees it here.
    delete m_placeholder;
}

void CSerialConfigTableView::setEditorDelegate(QAbstractItemDelegate* delegate)
{
    setItemDelegate(delegate);
    QAbstractItemModel* current = model();
    // The placeholder gets the delegate but no editors.
    if (!current || current == m_placeholder)
        return;
    for (int row = 0; row < current->rowCount(); ++row) {
        for (int column = kSerialFirstEditorColumn; column <= kSerialLastEditorColumn; ++column)
            openPersistentEditor(current->index(row, column));
    }
}
