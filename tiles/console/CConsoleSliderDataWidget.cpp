/*
 * Keeps arriving text and the user's scrolling from disturbing each other. putData collects
 * chunks, the flush timer's updateData moves them into the view, and both then put the scroll bar
 * back where the user held it. One value, m_heldPosition, carries that choice: the scroll bar,
 * mouse and key handlers set it, and reaching the end of the text or clicking the lock button sets
 * it back to -1. Text changes are reported outward, so that the console can enable the buttons
 * that need text.
 */
#include "CConsoleSliderDataWidget.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "ScreenDpi.h"

namespace {
const char kOkAnswer[] = "<OK\r\n";
const int kKeyScrollStep = 2;
const int kLockButtonRightOffset = 100;
const int kLockButtonBottomOffset = 150;
} // namespace

CConsoleSliderDataWidget::CConsoleSliderDataWidget(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_scale(screenScale())
{
    m_lockButton = new QPushButton(this);
    m_lockButton->setFlat(true);
    m_lockButton->setStyleSheet(QStringLiteral("border:none;"));
    m_lockButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/lock.png")));
    m_lockButton->setAttribute(Qt::WA_AlwaysShowToolTips);
    m_lockButton->hide();
    connect(m_lockButton, &QPushButton::clicked, this, &CConsoleSliderDataWidget::disableScrollLock);

    m_flushTimer = new QTimer(this);
    connect(m_flushTimer, &QTimer::timeout, this, &CConsoleSliderDataWidget::updateData);
    m_flushTimer->start(kFlushIntervalMs);

    m_noNewDataTimer = new QTimer(this);
    m_noNewDataTimer->setSingleShot(true);
    connect(m_noNewDataTimer, &QTimer::timeout, this, &CConsoleSliderDataWidget::onNoNewDataTimeout);

    setMaximumBlockCount(kMaximumParagraphs);
    QFont font(QStringLiteral("Courier New"));
    // The fraction is cut off, not rounded: at scale 1.5 the size is 19 pixels, from 19.5.
    font.setPixelSize(int(kFontPixelSize * m_scale));
    setFont(font);
    setAcceptDrops(false);

    connect(this, &QPlainTextEdit::textChanged, this, &CConsoleSliderDataWidget::notifyTextChange);
    connect(this, &QPlainTextEdit::copyAvailable, this, &CConsoleSliderDataWidget::onCopyAvailable);
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::sliderMoved, this, &CConsoleSliderDataWidget::onSliderMoved);
    connect(bar, &QScrollBar::actionTriggered, this, &CConsoleSliderDataWidget::onSliderActionTriggered);
    connect(bar, &QScrollBar::valueChanged, this, &CConsoleSliderDataWidget::onValueChanged);
}

CConsoleSliderDataWidget::~CConsoleSliderDataWidget()
{
    m_flushTimer->stop();
    delete m_flushTimer;
    m_flushTimer = nullptr;
}

void CConsoleSliderDataWidget::startNoNewDataTimer()
{
    // Starting a running timer restarts it, so m_hasText is dropped one second after the last
    // call, not the first. The next text change sets it again.
    m_noNewDataTimer->start(kNoNewDataMs);
}

void CConsoleSliderDataWidget::placeLockButton()
{
    // The place is measured on the console but the button is the pane's child, so the point goes
    // through window coordinates into the pane's. A console of 800 x 600 puts the button at (700,
    // 450) of the console.
    const QWidget* console = parentWidget() ? parentWidget() : this;
    const QPoint place =
        mapFrom(window(), console->mapTo(window(), QPoint(console->width() - kLockButtonRightOffset,
                                                          console->height() - kLockButtonBottomOffset)));
    m_lockButton->move(place);
}

void CConsoleSliderDataWidget::putData(QByteArray data)
{
    const QString text = QString::fromUtf8(data);
    if (text.startsWith(QLatin1String(kOkAnswer), Qt::CaseInsensitive))
        emit okResponseReceived();
    m_buffer.append(text);
    setScrollPosition();
}

void CConsoleSliderDataWidget::updateData()
{
    if (m_buffer.isEmpty())
        return;
    const QString text = m_buffer;
    // Emptied before the append: appendPlainText emits textChanged, and its listeners run before
    // the call returns.
    m_buffer.clear();
    appendPlainText(text);
    setScrollPosition();
}

void CConsoleSliderDataWidget::notifyTextChange()
{
    // Clearing the view emits textChanged too; an empty document must not be reported as text
    // having arrived.
    if (document()->isEmpty())
        return;
    m_hasText = true;
    emit notifyFirstBlock();
}

void CConsoleSliderDataWidget::disableScrollLock()
{
    m_lockButton->hide();
    // Reset before the bar moves: setValue emits valueChanged, and onValueChanged ignores it while
    // nothing is held.
    m_heldPosition = -1;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CConsoleSliderDataWidget::enableScrollLock()
{
    if (verticalScrollBar()->value() <= 0 || !m_hasText)
        return;
    placeLockButton();
    m_lockButton->show();
    m_lockButton->setToolTip(tr("Enable Auto Scroll"));
}

void CConsoleSliderDataWidget::showLockButtonWhenHidden()
{
    if (m_lockButton->isHidden())
        enableScrollLock();
}

void CConsoleSliderDataWidget::onCopyAvailable()
{
    m_heldPosition = verticalScrollBar()->value();
    showLockButtonWhenHidden();
}

void CConsoleSliderDataWidget::followOrHold(int position)
{
    // The end of the range means follow, anything else means hold. With a maximum of 120, position
    // 120 releases the hold and 80 is kept as the held value.
    if (position == verticalScrollBar()->maximum()) {
        disableScrollLock();
        return;
    }
    m_heldPosition = position;
    showLockButtonWhenHidden();
}

void CConsoleSliderDataWidget::onSliderMoved(int position)
{
    followOrHold(position);
}

void CConsoleSliderDataWidget::onSliderActionTriggered(int action)
{
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderToMinimum:
        bar->setValue(bar->minimum());
        m_heldPosition = -1;
        showLockButtonWhenHidden();
        break;
    case QAbstractSlider::SliderToMaximum:
        bar->setValue(bar->maximum());
        disableScrollLock();
        break;
    default:
        // While actionTriggered is emitted, sliderPosition() already holds the new place and
        // value() still the old one.
        m_heldPosition = bar->sliderPosition();
        showLockButtonWhenHidden();
        break;
    }
}

void CConsoleSliderDataWidget::onValueChanged(int value)
{
    // Only the user's own scrolling holds the view: while following, the
    // view's own moves to the end are not a hold.
    if (m_heldPosition < 0)
        return;
    followOrHold(value == verticalScrollBar()->maximum() ? value : verticalScrollBar()->sliderPosition());
}

void CConsoleSliderDataWidget::setScrollPosition()
{
    if (m_heldPosition >= 0)
        verticalScrollBar()->setValue(m_heldPosition);
}

void CConsoleSliderDataWidget::onNoNewDataTimeout()
{
    m_hasText = false;
}

void CConsoleSliderDataWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_heldPosition = verticalScrollBar()->value();
    showLockButtonWhenHidden();
    QPlainTextEdit::mouseReleaseEvent(event);
}

void CConsoleSliderDataWidget::keyPressEvent(QKeyEvent* event)
{
    const int position = verticalScrollBar()->sliderPosition();
    if (event->key() == Qt::Key_Down)
        m_heldPosition = position - kKeyScrollStep;
    else if (event->key() == Qt::Key_Up)
        m_heldPosition = position + kKeyScrollStep;
    else
        m_heldPosition = position;
    showLockButtonWhenHidden();
    QPlainTextEdit::keyPressEvent(event);
}
