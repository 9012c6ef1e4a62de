/*
 * Turns key and focus events of the input line into signals for the console around it. The base
 * class handles each event first, so the signals go out after the line has done its own work. With
 * a parent of another type nothing is connected, and the signals go unheard unless someone else
 * connects them.
 */
#include "CConsoleSliderLineEdit.h"

#include <QKeyEvent>
#include <QListWidgetItem>

#include "CConsoleSliderWidget.h"

CConsoleSliderLineEdit::CConsoleSliderLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    if (auto* console = qobject_cast<CConsoleSliderWidget*>(parent)) {
        connect(this, &CConsoleSliderLineEdit::downArrowPressed, console, &CConsoleSliderWidget::downArrowPressed,
                Qt::QueuedConnection);
        connect(this, &CConsoleSliderLineEdit::upArrowPressed, console, &CConsoleSliderWidget::upArrowPressed,
                Qt::QueuedConnection);
        connect(this, &CConsoleSliderLineEdit::hideAutoSuggestion, console, &CConsoleSliderWidget::hideAutoSuggestion);
    }
}

void CConsoleSliderLineEdit::onListMailItemClicked(QListWidgetItem* item)
{
    if (item)
        setText(item->text());
}

void CConsoleSliderLineEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Down)
        emit downArrowPressed();
    else if (event->key() == Qt::Key_Up)
        emit upArrowPressed();
}

void CConsoleSliderLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The text itself is unchanged: the signal only makes the listeners of textChanged run when
    // the line gets the focus, with an empty string as argument.
    emit textChanged(QString());
}

void CConsoleSliderLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit hideAutoSuggestion();
}
