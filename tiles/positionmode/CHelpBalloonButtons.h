#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolButton>

class CCommandHelpDialog;
class QLayout;
class QWidget;

// The checkable help buttons of a configuration page and the one help balloon
// they open. A click on a button replaces the balloon by a new one sized for
// the button's help, unchecks the button pressed before and, when the button
// is checked, shows the balloon at the button's right edge, vertically
// centred on it. Watching its page, it closes the balloon and unchecks the
// buttons when the page loses focus, hides or is clicked; a wheel turn over
// the page closes the balloon, and unchecks the buttons too on a page that
// asks for it. GUI thread only.
class CHelpBalloonButtons : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIconPx = 25;

    // What one button explains and how its balloon is sized: the width of the
    // sizing text in the balloon's font times widthFactor and widthScale, the
    // height `lines` text lines, raised by half when shown, or as high as the
    // text needs at that width when that is more.
    struct Help
    {
        QString text;
        QString sizingText;
        double widthFactor = 1.2;
        double widthScale = 1.0;
        double lines = 4;
    };

    // What a wheel turn over the watched page does besides closing the balloon.
    enum class Wheel { KeepsButtons, UnchecksButtons };

    explicit CHelpBalloonButtons(QObject* owner);
    ~CHelpBalloonButtons() override;   // deletes the balloon, which has no parent

    // A checkable tool button "..." with the help icon, named `name`.
    QToolButton* addButton(const QString& name, QWidget* parent, const Help& help);
    // Replaces the balloon with the button's help, shown beside the button
    // when checked, hidden otherwise (the buttons' clicks come here).
    void open(QToolButton* button, bool checked);
    // Closes the balloon and unchecks every button.
    void hideAll();
    // Closes the balloon only.
    void hideBalloon();
    // Closes the balloon as the page's focus out, hiding, clicks and wheel
    // turns ask; the page still gets every event.
    void watchPage(QWidget* page, Wheel wheel);

    QList<QToolButton*> buttons() const { return m_buttons; }
    CCommandHelpDialog* balloon() const { return m_balloon; }

    // The help buttons' icon: a question mark in a blue disc.
    static QIcon icon();
    // A row of a field and its help button, the field taking the width.
    static QLayout* besideField(QWidget* field, QToolButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_page;
    Wheel m_wheel = Wheel::KeepsButtons;
    QList<QToolButton*> m_buttons;
    QList<Help> m_helps;
    QPointer<QToolButton> m_lastPressed;
    CCommandHelpDialog* m_balloon = nullptr;
};
