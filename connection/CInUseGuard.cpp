#include "CInUseGuard.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace {

QList<CInUseGuard*>& guards()
{
    static QList<CInUseGuard*> list;
    return list;
}

// Objects retired while a guard was held.
QList<QPointer<QObject>>& retired()
{
    static QList<QPointer<QObject>> list;
    return list;
}

// Owners of objects that are not their children, by object.
QHash<const QObject*, QPointer<QObject>>& owners()
{
    static QHash<const QObject*, QPointer<QObject>> table;
    return table;
}

// The parent, or else the named owner.
const QObject* holderOf(const QObject* object)
{
    if (QObject* parent = object->parent())
        return parent;
    return owners().value(object).data();
}

bool liesInside(const QObject* object, const QObject* ancestor)
{
    for (const QObject* o = object; o; o = holderOf(o)) {
        if (o == ancestor)
            return true;
    }
    return false;
}

bool isRetired(const QObject* object)
{
    for (const QPointer<QObject>& r : qAsConst(retired())) {
        if (r && liesInside(object, r.data()))
            return true;
    }
    return false;
}

} // namespace

CInUseGuard::CInUseGuard(QObject* object)
    : m_object(object)
{
    guards().append(this);
}

CInUseGuard::~CInUseGuard()
{
    guards().removeOne(this);
    if (!guards().isEmpty())
        return;
    // Retired objects go with the last guard, once the code that held it has
    // returned to the event loop.
    const QList<QPointer<QObject>> waiting = retired();
    retired().clear();
    for (const QPointer<QObject>& object : waiting) {
        if (object)
            object->deleteLater();
    }
}

bool CInUseGuard::stillInUse() const
{
    return m_object && !isRetired(m_object.data());
}

bool CInUseGuard::anyHeld()
{
    return !guards().isEmpty();
}

void CInUseGuard::retire(QObject* object)
{
    if (!object)
        return;
    if (!anyHeld()) {
        delete object;
        return;
    }
    if (!retired().contains(object))
        retired().append(object);
}

void CInUseGuard::setOwner(QObject* object, QObject* owner)
{
    if (!object)
        return;
    if (!owner) {
        owners().remove(object);
        return;
    }
    if (!owners().contains(object))
        QObject::connect(object, &QObject::destroyed, [object] { owners().remove(object); });
    owners().insert(object, owner);
}
