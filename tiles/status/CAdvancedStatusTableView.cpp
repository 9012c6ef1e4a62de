/*
 * Two table views that treat the mouse in opposite ways. One lets QTableView work and then marks
 * the event ignored, so that Qt offers it to the parent widget too. The other handles presses and
 * moves itself: a press selects a row, a move with the left button held starts a drag carrying the
 * row's parameter name, and the drop passes that name to moveRow. moveRow works on the table model
 * behind the filter, so setTableModel must come before the first drop.
 */
#include "CAdvancedStatusTableView.h"

#include <QAbstractProxyModel>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "CAdvancedStatusModel.h"

const char* const CAdvanceStatusWidgetCustomTableView::kMimeType = "Tarvik/AdvancedStatus";

CAdvancedStatusTableView::CAdvancedStatusTableView(QWidget* parent)
    : QTableView(parent)
{
}

// The closing ignore is the one that counts: whatever the base class set, Qt then hands the event
// to the parent. The three handlers below work alike.
void CAdvancedStatusTableView::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
    QTableView::mousePressEvent(event);
    event->ignore();
}

void CAdvancedStatusTableView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    QTableView::mouseReleaseEvent(event);
    event->ignore();
}

void CAdvancedStatusTableView::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    QTableView::mouseMoveEvent(event);
    event->ignore();
}

void CAdvancedStatusTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
    QTableView::mouseDoubleClickEvent(event);
    event->ignore();
}

CAdvanceStatusWidgetCustomTableView::CAdvanceStatusWidgetCustomTableView(QWidget* parent)
    : QTableView(parent)
{
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral("QTableView {alternate-background-color: #f7f7f7;background-color: white;"
                                 "border:none!important;gridline-color: #a3a3a3}  "
                                 "QTableCornerButton::section {background: #ddd;}  "));
}

// The base class is not called, so QTableView's own press handling does not run. A press beside
// the rows leaves the selection as it is.
void CAdvanceStatusWidgetCustomTableView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        selectRow(index.row());
}

void CAdvanceStatusWidgetCustomTableView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || !model()) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->buttons() != Qt::LeftButton)
        return;
    // The name is read from the parameter column whichever column was grabbed, because moveRow
    // looks rows up by name.
    const QString name = model()->index(index.row(), CAdvancedStatusModel::kParameterColumn).data().toString();
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kMimeType), name.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec returns once the drag is over, so a drop on this table has already moved the row; do
    // not use index after it.
    drag->exec(Qt::MoveAction);
}

void CAdvanceStatusWidgetCustomTableView::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void CAdvanceStatusWidgetCustomTableView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// The row is taken out first and put back at the target's old number. With rows A B C D, dropping
// A on C gives B C A D, and dropping D on B gives A D B C.
bool CAdvanceStatusWidgetCustomTableView::moveRow(const QString& name, const QPoint& target)
{
    const QModelIndex targetIndex = indexAt(target);
    if (!targetIndex.isValid() || !model() || !m_tableModel)
        return false;
    int source = m_tableModel->findRow(name);
    if (source < 0)
        source = 0;   // an unknown name moves the first row
    auto* proxy = qobject_cast<QAbstractProxyModel*>(model());
    // View rows are filter rows: with the first two table rows filtered out, view row 0 maps to
    // table row 2.
    const QModelIndex mapped = proxy ? proxy->mapToSource(targetIndex) : targetIndex;
    if (!mapped.isValid())
        return false;
    const int targetRow = mapped.row();

    // Texts and colour are copied before the removal, which takes the row's cells away.
    QStringList texts;
    for (int column = 0; column < CAdvancedStatusModel::kColumnCount; ++column)
        texts << m_tableModel->index(source, column).data(Qt::DisplayRole).toString();
    const QVariant foreground = m_tableModel->index(source, 0).data(Qt::ForegroundRole);
    const QString colourName = foreground.isValid() ? foreground.value<QColor>().name() : QString();

    m_tableModel->removeRows(source, 1);
    m_tableModel->insertRows(targetRow, 1);
    for (int column = 0; column < CAdvancedStatusModel::kColumnCount; ++column) {
        const QModelIndex cell = m_tableModel->index(targetRow, column);
        if (!cell.isValid())
            return false;
        m_tableModel->setData(cell, texts.at(column), Qt::DisplayRole);
        m_tableModel->setData(cell, colourName, Qt::BackgroundRole);
        m_tableModel->setData(cell, colourName, Qt::ForegroundRole);
    }
    const QModelIndex dropped = indexAt(target);
    if (dropped.isValid())
        selectRow(dropped.row());
    return true;
}

void CAdvanceStatusWidgetCustomTableView::dropEvent(QDropEvent* event)
{
    const QString name = QString::fromUtf8(event->mimeData()->data(QLatin1String(kMimeType)));
    if (!moveRow(name, event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
}

void CAdvanceStatusWidgetCustomTableView::focusOutEvent(QFocusEvent* event)
{
    clearSelection();
    event->accept();
}

void CAdvanceStatusWidgetCustomTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->ignore();
    QTableView::mouseDoubleClickEvent(event);
    event->ignore();
}
