/*
 * Works as a small state machine over the page's events: Enter arms a flag, Leave disarms it, and
 * a move while armed spends it on a synthetic release.
 */
#include "CHeldButtonRelease.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void CHeldButtonRelease::install(QWidget* page)
{
    page->installEventFilter(new CHeldButtonRelease(page));
}

CHeldButtonRelease::CHeldButtonRelease(QWidget* page)
    : QObject(page)
{
}

bool CHeldButtonRelease::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_pointerEntered = true;
        break;
    case QEvent::Leave:
        m_pointerEntered = false;
        break;
    case QEvent::MouseMove:
        if (m_pointerEntered) {
            const auto* move = static_cast<QMouseEvent*>(event);
            QMouseEvent release(QEvent::MouseButtonRelease, move->localPos(), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            // Delivered before sendEvent returns, so a stack event is enough; the release passes
            // through this filter again and falls to the default case.
            QApplication::sendEvent(watched, &release);
            m_pointerEntered = false;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
