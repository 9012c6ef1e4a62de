/*
 * Emits clicked() on the press, not the release, whichever mouse button it was.
 */
#include "CClickableLabel.h"

#include <QMouseEvent>

CClickableLabel::CClickableLabel(QWidget* parent, const QString& text)
    : QLabel(text, parent)
{
}

void CClickableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit clicked();
}
