#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CCommandHelpDialog;
class QLayout;
class QToolButton;
class QWidget;

// The help buttons of a configuration page and the one help balloon they
// share. A click on a checked button replaces the balloon with a new one
// beside that button and unchecks the button opened before; a click that
// unchecks it hides the balloon. The owner closes it on its own events
// (focus out, hide, mouse press, wheel). GUI thread.
class CHelpBalloonButtons : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIconPx = 25;

    // What a balloon says and how it is sized: the width of a reference line
    // in the balloon's font times a factor, the height a number of lines.
    struct Entry
    {
        QString text;
        QString reference;
        double widthFactor = 1.0;
        double lines = 1.0;
    };

    explicit CHelpBalloonButtons(QObject* parent);
    ~CHelpBalloonButtons() override;

    // A checkable, auto-raised help button with the help icon, known to
    // open() with the given entry; the owner routes its clicks to open().
    QToolButton* addButton(const QString& objectName, QWidget* parent, const Entry& entry);
    // Replaces the balloon with the button's entry, shown beside the button
    // when checked, hidden otherwise.
    void open(QToolButton* button, bool checked);
    // Hides the balloon and unchecks every button.
    void close();
    // Hides the balloon only (a wheel turn leaves the buttons as they are).
    void hideBalloon();

    CCommandHelpDialog* balloon() const { return m_balloon; }
    QList<QToolButton*> buttons() const { return m_buttons; }

    // A row of a field and its help button, the field taking the width.
    static QLayout* besideField(QWidget* field, QToolButton* button);
    // The help buttons' icon: a question mark in a blue disc.
    static QIcon icon();
    // Shows a sized balloon as a splash window half again as high, its left
    // edge at the button's right edge, centred on the button.
    static void showBeside(CCommandHelpDialog* balloon, QToolButton* button);

private:
    QList<QToolButton*> m_buttons;
    QList<Entry> m_entries;
    QPointer<QToolButton> m_lastButton;
    CCommandHelpDialog* m_balloon = nullptr;   // owned, no parent
};
