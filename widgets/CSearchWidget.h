#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

// The search box of the title bars: a line edit with a glass icon, its text
// relayed as searchEditTextChanged().
class CSearchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSearchWidget(QWidget* parent = nullptr);

    QLineEdit* searchEdit() const { return m_searchEdit; }

signals:
    void searchEditTextChanged(const QString& text);

private:
    void setupUi();

    QFrame* m_frame = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QLabel* m_searchIconLable = nullptr;
    double m_scale = 1.0;
};
