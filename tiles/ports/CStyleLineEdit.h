#pragma once

#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

// A line edit centred between two stretching gaps and framed by border
// images; the frame turns yellow while the line edit's "textchanged" property
// is true (after a re-polish). The ICOM table's port-number editor.
class CStyleLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CStyleLineEdit(QWidget* parent);

    QLineEdit* lineEdit() const { return m_lineEdit; }

private:
    QVBoxLayout* m_outerLayout = nullptr;
    QHBoxLayout* m_innerLayout = nullptr;
    QLineEdit* m_lineEdit = nullptr;
};
