#pragma once

#include <QComboBox>

// The logging panel's profile selector: each item shows a profile's name and
// carries the profile object (a QObject answering IAbstractProfile) as its
// Qt::UserRole data. A name typed into the editable box replaces the current
// item's text.
class CProfileComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CProfileComboBox(QWidget* parent = nullptr);

    // The profile of the current item; null when no item is current.
    QObject* currentProfile() const;
    // The index of the item carrying `profile`; -1 when none does.
    int indexOfProfile(const QObject* profile) const;
    // Removes the item carrying `profile`; false when none does.
    bool removeProfile(QObject* profile);
};
