#pragma once

#include <QLineEdit>

#include <QListWidgetItem>

// The console's input line. The Up and Down keys become signals for the
// history navigation; losing the focus closes the suggestion popup. The
// signals are connected to the line's parent (the console) at construction.
class CConsoleSliderLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CConsoleSliderLineEdit(QWidget* parent = nullptr);

signals:
    void downArrowPressed();
    void upArrowPressed();
    void hideAutoSuggestion();

public slots:
    void onListMailItemClicked(QListWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
