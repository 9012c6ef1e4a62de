#include "CWheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QWheelEvent>
#include <QWidget>

void CWheelGuard::install(QWidget* root)
{
    if (!root || root->findChild<CWheelGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new CWheelGuard(root);
}

CWheelGuard::CWheelGuard(QWidget* root)
    : QObject(root)
{
    watch(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        watch(child);
}

void CWheelGuard::watch(QWidget* widget)
{
    // Installing the same filter again only moves it to the front.
    widget->installEventFilter(this);
    keepWheelFocusAway(widget);
}

void CWheelGuard::keepWheelFocusAway(QWidget* widget)
{
    // A wheel focus would hand a spin box the focus with the very turn that
    // should scroll past it.
    if (qobject_cast<QAbstractSpinBox*>(widget) && (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

bool CWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A child is added while it is still being built (a spin box is not
        // yet one then) or as a whole subtree moved in: watch all of it now,
        // and each watched widget fixes its focus when it is polished.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(child);
            watch(widget);
            for (QWidget* grandChild : widget->findChildren<QWidget*>())
                watch(grandChild);
        }
        break;
    }
    case QEvent::Polish:
        if (watched->isWidgetType())
            keepWheelFocusAway(static_cast<QWidget*>(watched));
        break;
    case QEvent::Wheel: {
        // The box's own text field gets the turn first over most of the box.
        auto* spinBox = qobject_cast<QAbstractSpinBox*>(watched);
        if (!spinBox && watched->parent())
            spinBox = qobject_cast<QAbstractSpinBox*>(watched->parent());
        if (!spinBox || spinBox->hasFocus())
            break;
        // Handed on as if the box were not there: each ancestor in turn, up
        // to the window, gets the turn at the same place until one takes it
        // (the page's scroll area does). Qt carries a wheel event sent by
        // the program to its receiver only, so the walk is done here.
        auto* wheel = static_cast<QWheelEvent*>(event);
        QPointF position = wheel->position();
        for (QWidget* widget = spinBox; !widget->isWindow() && widget->parentWidget();) {
            position += QPointF(widget->pos());
            widget = widget->parentWidget();
            QWheelEvent passed(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                               wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                               wheel->source());
            passed.ignore();
            QApplication::sendEvent(widget, &passed);
            if (passed.isAccepted())
                break;
        }
        // Taken: Qt hands it no further up, so the page does not get it twice.
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
