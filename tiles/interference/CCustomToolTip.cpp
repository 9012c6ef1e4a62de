/*
 * Lays out a small framed pop-up from a block of text, one label per line, with an optional link
 * row below. setText reuses its labels and the link row from call to call and sizes the frame from
 * font metrics. The hover flag, kept by the enter and leave events, decides whether hideIT may
 * close the pop-up. A click on the link is passed on as the tool tip's own signal. A new point
 * size shows only after the next setText.
 */
#include "CCustomToolTip.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CClickableLabel.h"

namespace {
const char kLinkText[] = "Click Here";
const char kLinkTail[] = "to start a filter for this frequency range";
} // namespace

const QString& CCustomToolTip::emptyLineMarker()
{
    static const QString marker = QStringLiteral("NODISPLAY");
    return marker;
}

CCustomToolTip::CCustomToolTip(QWidget* parent)
    : QFrame(parent)
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_linkRow = new QHBoxLayout;
    m_linkRow->setAlignment(Qt::AlignCenter);
    m_link = new CClickableLabel(this, tr(kLinkText));
    m_link->setStyleSheet(QStringLiteral("color:blue;text-decoration:underline"));
    m_linkText = new QLabel(tr(kLinkTail), this);
    m_linkRow->addWidget(m_link);
    m_linkRow->addWidget(m_linkText);
    // The row is kept for reuse while it is out of the layout.
    m_link->hide();
    m_linkText->hide();
    connect(m_link, &CClickableLabel::clicked, this, &CCustomToolTip::onInteractiveToolTipClicked);
    setStyleSheet(QStringLiteral("CCustomToolTip{background-color:white; border: 1px solid black;}"));
}

void CCustomToolTip::hideIT()
{
    // While the mouse is over the tip it stays open, so the link can be reached and clicked.
    if (!m_hovered)
        hide();
}

void CCustomToolTip::hideNow(bool force)
{
    if (!force)
        return;
    // With the flag cleared, a later hideIT is not held back by a hover that has ended.
    m_hovered = false;
    hide();
}

CCustomToolTip::~CCustomToolTip()
{
    // Out of the layout (no link shown) the link row belongs to nobody else.
    if (!m_linkRow->parent())
        delete m_linkRow;
}

void CCustomToolTip::setText(const QString& text, bool interactive)
{
    // Taking the link row out of the layout clears its parent, which is what the destructor
    // checks. The labels remain children of the tool tip; only their layout items are deleted.
    while (QLayoutItem* item = m_mainLayout->takeAt(0)) {
        if (item->layout() == m_linkRow)
            continue;   // the row is owned by the tool tip, not the item
        delete item;
    }
    const QStringList lines = text.split('\n');
    // The label list only grows: after three lines followed by one, the second and third labels
    // get the marker and are hidden below.
    while (m_labels.size() < lines.size())
        m_labels.append(new QLabel(this));
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(i < lines.size() ? lines.at(i) : emptyLineMarker());

    QFont font;
    if (m_pointSize > 0)
        font.setPointSize(m_pointSize);
    QString widest;
    for (QLabel* label : qAsConst(m_labels))
        if (label->text().size() > widest.size())
            widest = label->text();
    const QString joined = tr(kLinkText) + tr(kLinkTail);
    if (interactive && joined.size() > widest.size())
        widest = joined;
    const QRect box = QFontMetrics(font).boundingRect(widest);

    int height = 0;
    for (QLabel* label : qAsConst(m_labels)) {
        if (label->text() == emptyLineMarker()) {
            label->setGeometry(0, 0, 0, 0);
            label->hide();
            continue;
        }
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->show();
        m_mainLayout->addWidget(label);
        height = int(height + box.height() + 4);
    }
    m_link->setVisible(interactive);
    m_linkText->setVisible(interactive);
    if (interactive) {
        m_link->setFont(font);
        m_linkText->setFont(font);
        m_mainLayout->addLayout(m_linkRow);
        height = int(height + box.height() + 4);
    }
    // With a box 100 wide and 15 high, two lines and a link give a height of 3 x (15 + 4) = 57 and
    // a width of 110.
    resize(int(box.width() + 0.1 * box.width()), height);
}

void CCustomToolTip::enterEvent(QEvent* event)
{
    m_hovered = true;
    QFrame::enterEvent(event);
}

void CCustomToolTip::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QFrame::leaveEvent(event);
}
