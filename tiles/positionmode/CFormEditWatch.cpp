/*
 * Records whether the user has changed a form since it was last filled. The watch overloads route
 * each widget's signal to touched(), which sets the edited flag unless a filling() guard is alive;
 * the static setters leave widgets alone that already show the right content.
 */
#include "CFormEditWatch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

CFormEditWatch::CFormEditWatch(QObject* context)
    : m_context(context)
{
}

void CFormEditWatch::touched()
{
    m_edited = m_edited || !m_filling;
}

void CFormEditWatch::watch(QComboBox* box)
{
    QObject::connect(box, QOverload<int>::of(&QComboBox::activated), m_context, [this] { touched(); });
}

void CFormEditWatch::watch(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, m_context, [this] { touched(); });
}

void CFormEditWatch::watch(QAbstractButton* button)
{
    QObject::connect(button, &QAbstractButton::clicked, m_context, [this] { touched(); });
}

// Unlike activated, textEdited and clicked, valueChanged also fires for setValue, so a fill that
// sets this box needs the filling() guard alive.
void CFormEditWatch::watch(QSpinBox* box)
{
    QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), m_context, [this] { touched(); });
}

void CFormEditWatch::watch(QDoubleSpinBox* box)
{
    QObject::connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), m_context, [this] { touched(); });
}

bool CFormEditWatch::setRows(QComboBox* box, const QStringList& texts)
{
    QStringList shown;
    for (int row = 0; row < box->count(); ++row)
        shown << box->itemText(row);
    if (shown == texts)
        return false;
    box->clear();
    box->addItems(texts);
    return true;
}

void CFormEditWatch::setText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}
