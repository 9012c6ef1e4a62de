#include "CMessageNameWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const int kButtonWidth = 20;
const int kLabelWidth = 230;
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
    m_removeButton->setFixedWidth(kButtonWidth);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setFixedWidth(kLabelWidth);
    layout->addWidget(m_removeButton);
    layout->addWidget(m_nameLabel);
    connect(m_removeButton, &QPushButton::clicked, this, &CMessageNameWidget::removeMessage);
}

void CMessageNameWidget::setName(const QString& name)
{
    m_nameLabel->setText(name);
}

QString CMessageNameWidget::name() const
{
    return m_nameLabel->text();
}

void CMessageNameWidget::onUpdateRemoveIconStatus(bool bEnable)
{
    m_removeButton->setEnabled(bEnable);
}
