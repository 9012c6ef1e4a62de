#include "CProfileComboBox.h"

CProfileComboBox::CProfileComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setInsertPolicy(QComboBox::InsertAtCurrent);
}

QObject* CProfileComboBox::currentProfile() const
{
    if (currentIndex() < 0)
        return nullptr;
    return currentData(Qt::UserRole).value<QObject*>();
}

bool CProfileComboBox::removeProfile(QObject* profile)
{
    if (!profile)
        return false;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, Qt::UserRole).value<QObject*>() == profile) {
            removeItem(i);
            return true;
        }
    }
    return false;
}
