#pragma once

#include <QWidget>

class QComboBox;

// A combo box centred between two stretching gaps, framed by border images:
// plain when closed, blue when open, yellow while its "indexchanged"
// property is true (after a re-polish). The cell editor of the port tables.
class CStyleComboBox : public QWidget
{
    Q_OBJECT

public:
    // minimumWidth in pixels at 96 DPI; scaled by the screen once here.
    CStyleComboBox(QWidget* parent, int minimumWidth);

    QComboBox* comboBox() const { return m_comboBox; }

private:
    QComboBox* m_comboBox = nullptr;
};
