#include "CWheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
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

namespace {

// The boxes whose value a wheel turn changes: spin boxes and combo boxes.
bool isValueBox(const QObject* object)
{
    return qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object);
}

} // namespace

void CWheelGuard::keepWheelFocusAway(QWidget* widget)
{
    // A wheel focus would hand a box the focus with the very turn that
    // should scroll past it.
    if (isValueBox(widget) && (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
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
        // The box's own text field (a spin box's, an editable combo box's)
        // gets the turn first over most of the box.
        QWidget* box = nullptr;
        if (isValueBox(watched))
            box = static_cast<QWidget*>(watched);
        else if (isValueBox(watched->parent()))
            box = static_cast<QWidget*>(watched->parent());
        if (!box || box->hasFocus())
            break;
        // Handed on as if the box were not there: each ancestor in turn, up
        // to the window, gets the turn at the same place until one takes it
        // (the page's scroll area does). Qt carries a wheel event sent by
        // the program to its receiver only, so the walk is done here.
        auto* wheel = static_cast<QWheelEvent*>(event);
        QPointF position = wheel->position();
        for (QWidget* widget = box; !widget->isWindow() && widget->parentWidget();) {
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
