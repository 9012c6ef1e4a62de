#include "CHelpBalloonButtons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "CCommandHelpDialog.h"

CHelpBalloonButtons::CHelpBalloonButtons(QObject* parent)
    : QObject(parent)
    , m_balloon(new CCommandHelpDialog(nullptr))
{
}

CHelpBalloonButtons::~CHelpBalloonButtons()
{
    delete m_balloon;
}

QIcon CHelpBalloonButtons::icon()
{
    QPixmap pixmap(kIconPx * 2, kIconPx * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 114, 188));
    painter.drawEllipse(pixmap.rect().adjusted(4, 4, -4, -4));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kIconPx + 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

void CHelpBalloonButtons::showBeside(CCommandHelpDialog* balloon, QToolButton* button)
{
    balloon->setWindowFlags(Qt::SplashScreen);
    balloon->setFixedHeight(int(balloon->height() * 1.5));
    const QPoint anchor = button->mapToGlobal(QPoint(button->width(), button->height() / 2));
    balloon->move(anchor.x(), anchor.y() - balloon->height() / 2);
    balloon->raise();
    balloon->show();
}

QToolButton* CHelpBalloonButtons::addButton(const QString& objectName, QWidget* parent, const Entry& entry)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(QStringLiteral("..."));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIcon(icon());
    button->setIconSize(QSize(kIconPx, kIconPx));
    m_buttons << button;
    m_entries << entry;
    return button;
}

QLayout* CHelpBalloonButtons::besideField(QWidget* field, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

void CHelpBalloonButtons::open(QToolButton* button, bool checked)
{
    const int index = m_buttons.indexOf(button);
    if (index < 0)
        return;
    delete m_balloon;
    m_balloon = new CCommandHelpDialog(nullptr);
    if (m_lastButton && m_lastButton != button)
        m_lastButton->setChecked(false);
    m_lastButton = button;
    const Entry& entry = m_entries.at(index);
    const QFontMetrics metrics(m_balloon->font());
    m_balloon->setFixedWidth(int(metrics.horizontalAdvance(entry.reference) * entry.widthFactor));
    m_balloon->setFixedHeight(int(metrics.lineSpacing() * entry.lines));
    m_balloon->setText(entry.text);
    if (checked)
        showBeside(m_balloon, button);
    else
        m_balloon->hide();
}

void CHelpBalloonButtons::close()
{
    hideBalloon();
    for (QToolButton* button : m_buttons)
        button->setChecked(false);
}

void CHelpBalloonButtons::hideBalloon()
{
    if (m_balloon)
        m_balloon->hide();
}
