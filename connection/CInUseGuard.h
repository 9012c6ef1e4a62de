#pragma once

#include <QPointer>

class QObject;

// Held across a question box, a file chooser or a nested wait by the code
// that opened it, so that the code can ask, once the box returns, whether
// its object is still in use. A reconnect retires the connection's tiles and
// panels (retire()): while any guard is held they are not deleted, since the
// waiting code may belong to one of them or to a view one of them owns, but
// once the last guard is gone; meanwhile a guard of an object inside a
// retired one reports it gone. An object lies inside another through its
// parents and through the owners named by setOwner(). GUI thread only.
class CInUseGuard
{
public:
    explicit CInUseGuard(QObject* object);
    ~CInUseGuard();
    CInUseGuard(const CInUseGuard&) = delete;
    CInUseGuard& operator=(const CInUseGuard&) = delete;

    // False once the object was deleted, or it or an object it lies inside
    // was retired: the caller then returns without touching it.
    bool stillInUse() const;
    explicit operator bool() const { return stillInUse(); }

    // True while any guard is held.
    static bool anyHeld();
    // Deletes the object at once when no guard is held; otherwise marks it
    // retired and deletes it (deleteLater) when the last guard goes.
    static void retire(QObject* object);
    // Names the owner of an object that is not its child, such as a widget
    // embedded in a graphics scene (the scene's item holds it, its QObject
    // parent is none): the object then lies inside the owner, and goes
    // with it. The link lasts as long as the object.
    static void setOwner(QObject* object, QObject* owner);

private:
    QPointer<QObject> m_object;
};
