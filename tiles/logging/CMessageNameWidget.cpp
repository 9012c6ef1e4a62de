#include "CMessageNameWidget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "ScreenDpi.h"

namespace {
const int kButtonWidth = 20; // at 96 DPI
}

CMessageNameWidget::CMessageNameWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background:transparent;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_removeButton = new QPushButton(QStringLiteral("X"), this);
    m_removeButton->setFlat(true);
    m_removeButton->setStyleSheet(QStringLiteral("color:red;"));
    m_removeButton->setFixedWidth(int(kButtonWidth * screenScale()));
    m_nameLabel = new QLabel(this);
    // The label takes the room the column gives it; a name longer than that
    // is cut with an ellipsis and reads whole in the tool tip.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nameLabel->installEventFilter(this);
    layout->addWidget(m_removeButton);
    layout->addWidget(m_nameLabel, 1);
    connect(m_removeButton, &QPushButton::clicked, this, &CMessageNameWidget::removeMessage);
}

void CMessageNameWidget::setName(const QString& name)
{
    m_name = name;
    elideName();
}

QString CMessageNameWidget::name() const
{
    return m_name;
}

QString CMessageNameWidget::shownName() const
{
    return m_nameLabel->text();
}

void CMessageNameWidget::onUpdateRemoveIconStatus(bool bEnable)
{
    m_removeButton->setEnabled(bEnable);
}

bool CMessageNameWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The font changes when the tree's style reaches the label, the width with the column.
    if (watched == m_nameLabel && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        elideName();
    return QWidget::eventFilter(watched, event);
}

void CMessageNameWidget::elideName()
{
    const QString shown = m_nameLabel->fontMetrics().elidedText(m_name, Qt::ElideRight, m_nameLabel->width());
    if (m_nameLabel->text() != shown)
        m_nameLabel->setText(shown);
    const QString tip = shown == m_name ? QString() : m_name;
    if (m_nameLabel->toolTip() != tip)
        m_nameLabel->setToolTip(tip);
}
