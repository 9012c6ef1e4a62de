/*
 * Shows a submission's result on the label handed in: show() sets text and colour and starts or
 * stops a single-shot timer, whose timeout runs hide().
 */
#include "CSummaryStatusLine.h"

#include <QColor>
#include <QLabel>
#include <QTimer>

#include "CTheme.h"

namespace {

const QColor kFailureColour(228, 28, 69);

} // namespace

CSummaryStatusLine::CSummaryStatusLine(QLabel* label, int successShownMs)
    : QObject(label)
    , m_label(label)
    , m_timer(new QTimer(this))
    , m_successShownMs(successShownMs)
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CSummaryStatusLine::hide);
}

void CSummaryStatusLine::show(const QString& text, bool success)
{
    const QColor colour = success ? CTheme::tileBackground() : kFailureColour;
    m_label->setText(text);
    m_label->setStyleSheet(
        QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    m_label->show();
    // A failure stops the timer, since the time left from an earlier success would otherwise hide
    // it; a second success restarts the timer and gets its full time.
    m_failureOnShow = !success;
    if (success)
        m_timer->start(m_successShownMs);
    else
        m_timer->stop();
}

void CSummaryStatusLine::hide()
{
    m_timer->stop();
    m_label->hide();
}

void CSummaryStatusLine::startOver()
{
    m_failureOnShow = false;
    hide();
}

bool CSummaryStatusLine::isSuccessTiming() const
{
    return m_timer->isActive();
}
