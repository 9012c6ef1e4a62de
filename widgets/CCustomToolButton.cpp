/*
 * A tool button that signals as soon as the mouse goes down and blinks by rewriting its palette on
 * a timer, the palette itself holding the current phase.
 */
#include "CCustomToolButton.h"

namespace {
const QColor kBlinkOff(255, 255, 255);
const QColor kBlinkOn(0, 255, 0);
} // namespace

CCustomToolButton::CCustomToolButton(QWidget* parent)
    : QToolButton(parent)
{
    setGeometry(0, 0, 50, 50);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CCustomToolButton::onTimertimeout);
}

void CCustomToolButton::setBlinking(bool on)
{
    if (on) {
        // Restarting a running timer would postpone its next tick, so repeated calls could hold
        // the blinking back.
        if (!m_blinkTimer.isActive())
            m_blinkTimer.start(kBlinkIntervalMs);
        return;
    }
    if (m_blinkTimer.isActive()) {
        m_blinkTimer.stop();
        QPalette colours = palette();
        colours.setColor(QPalette::Button, kBlinkOff);
        setPalette(colours);
    }
}

void CCustomToolButton::onTimertimeout()
{
    QPalette colours = palette();
    // Any colour but white turns white first, then green on the next tick.
    colours.setColor(QPalette::Button, colours.color(QPalette::Button) == kBlinkOff ? kBlinkOn : kBlinkOff);
    setPalette(colours);
}

void CCustomToolButton::mousePressEvent(QMouseEvent* event)
{
    emit onButtonPress(true);
    QToolButton::mousePressEvent(event);
}
