#pragma once

#include <QTableView>

class CAdvancedStatusModel;

// The table of the paged advanced status views: mouse events are handled and
// then passed on, so the tile and its frame still see clicks and drags.
class CAdvancedStatusTableView : public QTableView
{
    Q_OBJECT

public:
    explicit CAdvancedStatusTableView(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The full view's table: rows are reordered by dragging a row's parameter
// name (mime type "Tarvik/AdvancedStatus") onto another row. The move is made
// on the table model (removeRows, insertRows, setData) so that the row keeps
// its readings.
class CAdvanceStatusWidgetCustomTableView : public QTableView
{
    Q_OBJECT

public:
    static const char* const kMimeType;

    explicit CAdvanceStatusWidgetCustomTableView(QWidget* parent = nullptr);

    // The model whose rows are moved (not owned); the view shows its filter.
    void setTableModel(CAdvancedStatusModel* model) { m_tableModel = model; }

    // Moves the table-model row named `name` to the table-model row under the
    // view position `target`; what a drop does. False when nothing moved.
    bool moveRow(const QString& name, const QPoint& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CAdvancedStatusModel* m_tableModel = nullptr;
};
