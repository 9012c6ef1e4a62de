/*
 * Keeps a clear button in step with the text: a text change shows or hides it, and a resize moves
 * it back to the right edge.
 */
#include "CCustomLineEdit.h"

#include <QStyle>
#include <QToolButton>

CCustomLineEdit::CCustomLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_clearButton(new QToolButton(this))
{
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->setIcon(QIcon(QStringLiteral(":/softwareupdate/images/remove_light.png")));
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, &QLineEdit::clear);
    // Direct connections run in the order they were made, so a receiver of onClear() finds the
    // field already empty.
    connect(m_clearButton, &QToolButton::clicked, this, &CCustomLineEdit::onClear);
    connect(this, &QLineEdit::textChanged, this, &CCustomLineEdit::updateCloseButton);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Keeps the text clear of the button: a hint 16 wide and a frame of 2 give 19px of padding.
    setStyleSheet(QStringLiteral("QLineEdit { padding-right: %1px; } ")
                      .arg(m_clearButton->sizeHint().width() + frame + 1));
    const QSize hint = minimumSizeHint();
    const int side = m_clearButton->sizeHint().height() + 2 * frame + 2;
    setMinimumSize(qMax(hint.width(), side), qMax(hint.height(), side));
}

void CCustomLineEdit::updateCloseButton(const QString& text)
{
    m_clearButton->setVisible(!text.isEmpty());
}

void CCustomLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize size = m_clearButton->sizeHint();
    // QRect::bottom() is the height minus one, hence the + 1: height 30 and a button of 16 give y
    // = 7.
    m_clearButton->move(rect().right() - frame - size.width(), (rect().bottom() + 1 - size.height()) / 2);
}
