#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class CMessage;

#define IAbstractProfile_iid "com.Orvane.Tarvik.IAbstractProfile/1.0"

// A command profile: a named, ordered list of receiver command lines. Asked
// for by its interface id (qobject_cast); profiles are QObjects and are
// deleted as such, never through this interface.
class IAbstractProfile
{
public:
    virtual void setName(const QString& name) = 0;
    virtual QString name() const = 0;
    virtual void setLocked(int locked) = 0;
    // While not zero, deleting the profile in the panel keeps its file.
    virtual int isLocked() const = 0;
    // loadFromLines for a default profile, loadFromFile otherwise.
    virtual void load() = 0;
    virtual void loadFromFile() = 0;
    virtual void loadFromLines() = 0;
    // A copy of the entry list, in order; the profile keeps ownership.
    virtual QList<CMessage*> messages() const = 0;
    // The profile takes ownership of the entry.
    virtual void addMessage(CMessage* message) = 0;
    // Takes the entry carrying the same number out and deletes `message`.
    virtual bool removeMessage(CMessage* message) = 0;
    virtual void setLines(const QStringList& lines) = 0;
    virtual QStringList lines() const = 0;
    virtual void setDefaultProfile(bool defaultProfile) = 0;
    virtual bool isDefaultProfile() const = 0;

protected:
    ~IAbstractProfile() = default;
};

Q_DECLARE_INTERFACE(IAbstractProfile, IAbstractProfile_iid)
