#include "CConsoleSliderLineEdit.h"

#include <QKeyEvent>
#include <QListWidgetItem>

CConsoleSliderLineEdit::CConsoleSliderLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    if (parent) {
        connect(this, SIGNAL(downArrowPressed()), parent, SLOT(downArrowPressed()), Qt::QueuedConnection);
        connect(this, SIGNAL(upArrowPressed()), parent, SLOT(upArrowPressed()), Qt::QueuedConnection);
        connect(this, SIGNAL(hideAutoSuggestion()), parent, SLOT(hideAutoSuggestion()));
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
    emit textChanged(QString());
}

void CConsoleSliderLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit hideAutoSuggestion();
}
