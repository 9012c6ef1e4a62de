#include "CRetirement.h"

#include <QAbstractEventDispatcher>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// How often a waiting retirement looks again whether its loop is back.
constexpr int kRecheckMs = 20;

struct Waiting {
    QPointer<QObject> object;
    int loopLevel = 0;
};

// Questions open through the services.
int& openQuestions()
{
    static int count = 0;
    return count;
}

// The nested loops running now, with the open questions.
int currentLoopLevel()
{
    return QThread::currentThread()->loopLevel() + openQuestions();
}

// Adopted objects by the level of the loop they live in.
QHash<const QObject*, int>& levels()
{
    static QHash<const QObject*, int> table;
    return table;
}

QList<Waiting>& waiting()
{
    static QList<Waiting> list;
    return list;
}

// How far a chain of holders is followed, against a scene shown in a view
// inside itself.
constexpr int kMaxHolderDepth = 256;

// Owners of objects that are not their children, by object.
QHash<const QObject*, QPointer<QObject>>& owners()
{
    static QHash<const QObject*, QPointer<QObject>> table;
    return table;
}

bool& recheckPending()
{
    static bool pending = false;
    return pending;
}

// The parent, else the named owner, else what holds an object of a graphics
// scene: the item a widget is embedded through, the parent item or scene of
// an item, and the first view of a scene that has no parent.
const QObject* holderOf(const QObject* object)
{
    if (QObject* parent = object->parent())
        return parent;
    if (QObject* owner = owners().value(object).data())
        return owner;
    if (object->isWidgetType()) {
        if (QGraphicsProxyWidget* proxy = static_cast<const QWidget*>(object)->graphicsProxyWidget())
            return proxy;
        return nullptr;
    }
    if (auto* item = qobject_cast<const QGraphicsObject*>(object)) {
        if (QGraphicsObject* parentItem = item->parentObject())
            return parentItem;
        return item->scene();
    }
    if (auto* scene = qobject_cast<const QGraphicsScene*>(object)) {
        const QList<QGraphicsView*> views = scene->views();
        return views.isEmpty() ? nullptr : views.first();
    }
    return nullptr;
}

// The thread waits for events in this loop: nothing of a nested loop above
// it is on the stack, so the objects that live higher live here now.
void lowerToCurrentLoop()
{
    const int level = currentLoopLevel();
    for (auto it = levels().begin(); it != levels().end(); ++it)
        it.value() = std::min(it.value(), level);
}

void watchIdleLoops()
{
    static bool watching = false;
    if (watching)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    watching = true;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, lowerToCurrentLoop);
}

void scheduleRecheck();

void recheck()
{
    recheckPending() = false;
    CRetirement::deleteDue();
    if (!waiting().isEmpty())
        scheduleRecheck();
}

void scheduleRecheck()
{
    if (recheckPending() || !QAbstractEventDispatcher::instance())
        return;
    recheckPending() = true;
    QTimer::singleShot(kRecheckMs, QAbstractEventDispatcher::instance(), recheck);
}

} // namespace

void CRetirement::adopt(QObject* object)
{
    if (!object || levels().contains(object))
        return;
    watchIdleLoops();
    levels().insert(object, currentLoopLevel());
    QObject::connect(object, &QObject::destroyed, [object] { levels().remove(object); });
}

void CRetirement::retire(QObject* object)
{
    if (!object)
        return;
    for (const Waiting& entry : qAsConst(waiting())) {
        if (entry.object == object)
            return;
    }
    const int level = levels().value(object, currentLoopLevel());
    if (currentLoopLevel() <= level) {
        delete object;
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->hide();
    waiting().append({object, level});
    scheduleRecheck();
}

bool CRetirement::isRetired(const QObject* object)
{
    int depth = 0;
    for (const QObject* o = object; o && depth < kMaxHolderDepth; o = holderOf(o), ++depth) {
        for (const Waiting& entry : qAsConst(waiting())) {
            if (entry.object == o)
                return true;
        }
    }
    return false;
}

CRetirement::Asking::Asking(const QObject* owner)
{
    const int level = currentLoopLevel();
    int depth = 0;
    for (const QObject* o = owner; o && depth < kMaxHolderDepth; o = holderOf(o), ++depth) {
        auto it = levels().find(o);
        if (it != levels().end())
            it.value() = std::min(it.value(), level);
    }
    ++openQuestions();
}

CRetirement::Asking::~Asking()
{
    --openQuestions();
}

void CRetirement::setOwner(QObject* object, QObject* owner)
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

void CRetirement::deleteDue()
{
    const int level = currentLoopLevel();
    QList<QPointer<QObject>> due;
    for (auto it = waiting().begin(); it != waiting().end();) {
        if (!it->object) {
            it = waiting().erase(it);
        } else if (level <= it->loopLevel) {
            due << it->object;
            it = waiting().erase(it);
        } else {
            ++it;
        }
    }
    // One retired object may hold another: each goes once.
    for (const QPointer<QObject>& object : qAsConst(due))
        delete object.data();
}

int CRetirement::waitingCount()
{
    int count = 0;
    for (const Waiting& entry : qAsConst(waiting()))
        count += entry.object ? 1 : 0;
    return count;
}
