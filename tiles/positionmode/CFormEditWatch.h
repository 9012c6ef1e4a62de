#pragma once

#include <QScopedValueRollback>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QObject;
class QSpinBox;

// Whether the user changed a summary form since the page last filled it from
// the receiver's report. A form nobody has edited follows each new report; an
// edit stays until the page fills the form again (after a Submit's verdict).
// The page's own changes made while it fills the form are not the user's.
// GUI thread.
class CFormEditWatch
{
public:
    // The connections live as long as `context`.
    explicit CFormEditWatch(QObject* context);

    // A choice the user makes in the list, text the user types, a button the
    // user clicks, a value the spin box takes outside a fill.
    void watch(QComboBox* box);
    void watch(QLineEdit* edit);
    void watch(QAbstractButton* button);
    void watch(QSpinBox* box);
    void watch(QDoubleSpinBox* box);

    bool edited() const { return m_edited; }
    // The form shows the receiver's report again: it counts as unedited.
    void forget() { m_edited = false; }
    // While the returned guard lives, the page fills the form.
    QScopedValueRollback<bool> filling() { return QScopedValueRollback<bool>(m_filling, true); }

    // Gives the list these rows, only when it shows others: an open list the
    // receiver's report leaves the same stays open. True when refilled.
    static bool setRows(QComboBox* box, const QStringList& texts);
    // Sets the text only when it differs: a cursor in the edit stays where
    // the user put it.
    static void setText(QLineEdit* edit, const QString& text);

private:
    void touched();

    QObject* m_context = nullptr;
    bool m_edited = false;
    bool m_filling = false;
};
