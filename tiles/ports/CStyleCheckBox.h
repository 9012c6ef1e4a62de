#pragma once

#include <QWidget>

class QCheckBox;

// A check box centred between two stretching gaps; the delegate that creates
// it gives the check box its style sheet. The "indexchanged" property on the
// check box marks a changed value.
class CStyleCheckBox : public QWidget
{
    Q_OBJECT

public:
    explicit CStyleCheckBox(QWidget* parent);

    QCheckBox* checkBox() const { return m_checkBox; }

private:
    QCheckBox* m_checkBox = nullptr;
};
