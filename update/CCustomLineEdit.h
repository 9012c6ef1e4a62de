#pragma once

#include <QLineEdit>

class QToolButton;

// A line edit with a clear button inside its right edge, shown while it holds
// text; the button empties the field and emits onClear().
class CCustomLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CCustomLineEdit(QWidget* parent = nullptr);
    QToolButton* clearButton() const { return m_clearButton; }

signals:
    void onClear();

public slots:
    void updateCloseButton(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_clearButton = nullptr;
};
