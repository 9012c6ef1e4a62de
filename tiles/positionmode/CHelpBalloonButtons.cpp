/*
 * Builds checkable help buttons and shows their texts in one floating balloon. addButton stores a
 * button and its help at the same index of two lists; a click leads to open, which builds a fresh
 * balloon, looks the help up by that index, then sizes and places it. An event filter on the
 * watched page closes the balloon again. The balloon has no parent, so this object owns and
 * deletes it.
 */
#include "CHelpBalloonButtons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "CCommandHelpDialog.h"
#include "ScreenDpi.h"

CHelpBalloonButtons::CHelpBalloonButtons(QObject* owner)
    : QObject(owner)
    , m_balloon(new CCommandHelpDialog(nullptr))
{
}

CHelpBalloonButtons::~CHelpBalloonButtons()
{
    delete m_balloon;
}

QIcon CHelpBalloonButtons::icon()
{
    // Drawn at twice the nominal side, 50 by 50 pixels for 25, so the icon keeps its detail when
    // addButton enlarges it with the screen scale.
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

QToolButton* CHelpBalloonButtons::addButton(const QString& name, QWidget* parent, const Help& help)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setCheckable(true);
    button->setIcon(icon());
    // The "?" grows with the screen scale, as the texts beside it.
    const int side = qRound(kIconPx * screenScale());
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    // setChecked does not emit clicked, so the unchecking done in open and hideAll does not lead
    // back into open.
    connect(button, &QToolButton::clicked, this, [this, button](bool checked) { open(button, checked); });
    m_buttons << button;
    // Kept in step with m_buttons: open uses a button's index there to find its help here, so an
    // entry goes into both lists or neither.
    m_helps << help;
    return button;
}

void CHelpBalloonButtons::open(QToolButton* button, bool checked)
{
    const int index = m_buttons.indexOf(button);
    if (index < 0)
        return;
    delete m_balloon;
    m_balloon = new CCommandHelpDialog(nullptr);
    if (m_lastPressed && m_lastPressed != button)
        m_lastPressed->setChecked(false);
    m_lastPressed = button;
    const Help& help = m_helps.at(index);
    const QFontMetrics metrics(m_balloon->font());
    // With a sizing text 300 pixels wide, factor 2 and scale 1, the balloon is 600 wide. The
    // height set next is provisional and grows below when the balloon is shown.
    m_balloon->setFixedWidth(int(metrics.horizontalAdvance(help.sizingText) * help.widthFactor * help.widthScale));
    m_balloon->setFixedHeight(int(metrics.lineSpacing() * help.lines));
    m_balloon->setText(help.text);
    if (!checked) {
        m_balloon->hide();
        return;
    }
    // Changing the window flags hides a widget, so show() has to come after this.
    m_balloon->setWindowFlags(Qt::SplashScreen);
    // Half as high again, and never so low that the help is cut off.
    m_balloon->setFixedHeight(qMax(int(m_balloon->height() * 1.5), m_balloon->heightForWidth(m_balloon->width())));
    const QPoint anchor = button->mapToGlobal(QPoint(button->width(), button->height() / 2));
    m_balloon->move(anchor.x(), anchor.y() - m_balloon->height() / 2);
    m_balloon->raise();
    m_balloon->show();
}

void CHelpBalloonButtons::hideBalloon()
{
    if (m_balloon)
        m_balloon->hide();
}

void CHelpBalloonButtons::watchPage(QWidget* page, Wheel wheel)
{
    if (m_page)
        m_page->removeEventFilter(this);
    m_page = page;
    m_wheel = wheel;
    if (page)
        page->installEventFilter(this);
}

bool CHelpBalloonButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page) {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            hideAll();
            break;
        case QEvent::Wheel:
            if (m_wheel == Wheel::UnchecksButtons)
                hideAll();
            else
                hideBalloon();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CHelpBalloonButtons::hideAll()
{
    hideBalloon();
    for (QToolButton* button : qAsConst(m_buttons))
        button->setChecked(false);
}

QLayout* CHelpBalloonButtons::besideField(QWidget* field, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}
