/*
 * Declares the two spin box front ends for the plot's frequency cursors, a panel for both and a
 * read-out for one. Values enter through the public slots and leave through the signals. A value
 * set by code is reported like one typed by the user, so a receiver that writes back should pass
 * on the same value for the exchange to end.
 */
#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The "Cursors" panel: a spin box and a remove button per frequency cursor
// of the spectrum plot, and "Add Cursor" to bring a removed one back (cursor
// 1 first). It knows no plot; the full view wires its signals.
class CInterferenceCursorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CInterferenceCursorWidget(QWidget* parent = nullptr);

    // Changes the row and also emits showOrHideFirstCursor, so callers need not tell the plot
    // separately.
    void setFirstCursorRowVisible(bool on);
    void setSecondCursorRowVisible(bool on);

    QPushButton* addButton() const { return m_addBtnForCursor; }
    // Here and in the two getters below, 1 means the first cursor and any other number gives the
    // second.
    QToolButton* removeButton(int cursor) const { return cursor == 1 ? m_removeBtnCursor1 : m_removeBtnCursor2; }
    QDoubleSpinBox* spinBox(int cursor) const { return cursor == 1 ? m_spinBoxCursor1 : m_spinBoxCursor2; }
    QLabel* cursorLabel(int cursor) const { return cursor == 1 ? m_cursor1Label : m_cursor2Label; }

public slots:
    // Sets both boxes, the second to value plus offset, whether or not their rows are shown.
    void updateCursorSpinBox(double value, double offset);
    void updateFirstCursorSpinBoxValueOnUI(double value);
    void updateSecondCursorSpinBoxValueOnUI(double value);

signals:
    void showOrHideFirstCursor(bool flag);
    void showOrHideSecondCursor(bool flag);
    void updateSpinBoxChangeToFirstCursorOnGraph(double value);
    void updateSpinBoxChangeToSecondCursorOnGraph(double value);

private slots:
    // These names are matched at run time against the children's object names; renaming one side
    // alone breaks the connection without a compile error.
    void on_addBtnForCursor_clicked();
    void on_removeBtnCursor1_clicked();
    void on_removeBtnCursor2_clicked();
    void on_spinBoxCursor1_valueChanged(double value);
    void on_spinBoxCursor2_valueChanged(double value);

private:
    void updateAddButton();

    // Screen DPI divided by 96, read once in the constructor.
    double m_dpiScale = 1.0;
    QGroupBox* m_groupBox = nullptr;
    QPushButton* m_addBtnForCursor = nullptr;
    QLabel* m_cursor1Label = nullptr;
    QLabel* m_cursor2Label = nullptr;
    QDoubleSpinBox* m_spinBoxCursor1 = nullptr;
    QDoubleSpinBox* m_spinBoxCursor2 = nullptr;
    QToolButton* m_removeBtnCursor1 = nullptr;
    QToolButton* m_removeBtnCursor2 = nullptr;
};

// One cursor's read-out in the full view: a label and a spin box.
class CXtraLargeCusrsorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CXtraLargeCusrsorWidget(QWidget* parent = nullptr);

    void setLabelText(const QString& text);
    void setSpinBoxBackground(const QString& color);
    // Only stores the choice; the shown value follows at the next updateCursorSpinBox.
    void setSecondCursor(bool second) { m_showsSecondCursor = second; }
    QDoubleSpinBox* spinBox() const { return m_spinBox; }
    QFrame* frame() const { return m_frame; }
    QLabel* label() const { return m_label; }

public slots:
    void updateCursorSpinBox(double value, double offset);
    void setSpinBoxValue(double value);
    // Hides the frame inside the widget, not the widget itself.
    void showOrHideCursor(bool show);

signals:
    void spinBoxValueChanged(double value);

private slots:
    void on_spinBox_valueChanged(double value);

private:
    bool m_showsSecondCursor = false;
    double m_dpiScale = 1.0;
    QFrame* m_frame = nullptr;
    QLabel* m_label = nullptr;
    QDoubleSpinBox* m_spinBox = nullptr;
};
