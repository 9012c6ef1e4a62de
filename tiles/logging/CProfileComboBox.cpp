/*
 * Keeps QObject pointers in the items' user data and finds or removes an item by that pointer, so
 * an edited item text does not affect the lookup.
 */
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

int CProfileComboBox::indexOfProfile(const QObject* profile) const
{
    // By pointer: findData compares the variants, which does not tell two
    // profile objects apart.
    for (int i = 0; profile && i < count(); ++i) {
        if (itemData(i, Qt::UserRole).value<QObject*>() == profile)
            return i;
    }
    return -1;
}

bool CProfileComboBox::removeProfile(QObject* profile)
{
    const int index = indexOfProfile(profile);
    if (index < 0)
        return false;
    // Only the item goes; the profile object stays alive and remains its owner's to delete.
    removeItem(index);
    return true;
}
