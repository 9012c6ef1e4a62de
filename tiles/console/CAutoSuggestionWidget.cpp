/*
 * Builds a frameless popup with a list and a close button, and turns keys and mouse presses into
 * signals. The list holds the entries and the current row, which the key handler moves and reads.
 * Choosing an entry only emits a signal; putting the text anywhere is left to the receiver.
 */
#include "CAutoSuggestionWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QSize kPopupSize(250, 211);
}

CAutoSuggestionWidget::CAutoSuggestionWidget(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Showing the popup does not activate it, so the window being typed in stays active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
    resize(kPopupSize);
    setStyleSheet(QStringLiteral("background-color:lightgray;"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    // A style sheet without a selector also reaches child widgets, so the list and the button
    // would each get this border; their own sheets below take it back in part or in full.
    frame->setStyleSheet(QStringLiteral("border:1px solid gray;"));
    outer->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setStyleSheet(QStringLiteral("border-right:none;"));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row->addWidget(m_list);
    auto* side = new QVBoxLayout();
    m_closeButton = new QPushButton(frame);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFlat(true);
    m_closeButton->setStyleSheet(QStringLiteral("border:none;"));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/close.png")));
    side->addWidget(m_closeButton);
    side->addStretch(1);
    row->addLayout(side);

    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QListWidget::itemClicked, this, &CAutoSuggestionWidget::itemClickedInSuggestion);
    connect(m_list, &QListWidget::itemPressed, this, &CAutoSuggestionWidget::itemClickedInSuggestion);
}

void CAutoSuggestionWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    const int count = m_list->count();
    if (count == 0)
        return;
    // The row is -1 while nothing is selected, and both arrow cases rely on that.
    const int current = m_list->currentRow();
    switch (event->key()) {
    case Qt::Key_Down: {
        // Wraps at the end: with 3 entries row 2 goes to 0, and -1 also gives 0, so the first
        // press selects the top entry.
        const int next = current + 1 >= count ? 0 : current + 1;
        m_list->setCurrentRow(next);
        break;
    }
    case Qt::Key_Up:
        // Covers both the top row and no selection; with 3 entries either leads to row 2.
        if (current <= 0)
            m_list->setCurrentRow(count - 1);
        else
            m_list->setCurrentRow(current - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QListWidgetItem* item = m_list->currentItem())
            emit setFocusAndTextForLineEdit(item->text());
        break;
    default:
        break;
    }
}
