#pragma once

class QObject;

// Retires the tiles, panels and agents of a connection that was made again.
// A retired object is cut off by its owner (the connection lets its agents
// go of the brokerage first), hidden, and deleted only once the GUI thread is
// back in the event loop the object lived in: not while a box, chooser,
// dialog, menu or drag opened a nested loop above it, since the code that
// opened that loop may belong to the object and still be on the stack.
// Qt's deleteLater is no help there: a deferred delete posted while an event
// is delivered inside a nested loop is carried out by that nested loop.
//
// The loop an object lives in is the one running when it was adopted,
// lowered whenever the thread waits for events in a loop below it, and
// lowered to the loop a service asks a question from on its behalf (see
// Asking). A question open through a service counts as one more nested loop
// even when a test's handler answers it without one. GUI thread only.
class CRetirement
{
public:
    // Notes the loop the object lives in: the one running now.
    static void adopt(QObject* object);
    // Deletes the object at once when no loop runs above the one it lives in;
    // otherwise hides it and deletes it once that loop is back. Retiring a
    // retired or deleted object does nothing.
    static void retire(QObject* object);
    // True while the object, or an object it lies inside, waits to be
    // deleted after its retirement. An object lies inside its parents, the
    // owners named by setOwner, and for a widget in a graphics scene, the
    // scene and the view that shows it.
    static bool isRetired(const QObject* object);
    // Held by a service while it asks (a box, a chooser) for code of
    // `owner`, around the nested loop or the test's handler that answers:
    // every adopted object the owner lies inside then lives in the loop the
    // question was asked from, and counts as nested for as long as the
    // question is open, whether a real loop runs or not.
    class Asking
    {
    public:
        explicit Asking(const QObject* owner);
        ~Asking();
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;
    };
    // Names the owner of an object that is not its child and not found
    // through its scene: the object then lies inside the owner. The link
    // lasts as long as the object.
    static void setOwner(QObject* object, QObject* owner);
    // Deletes now every retired object whose loop is back; the owner of
    // retired objects calls it before it goes itself.
    static void deleteDue();
    // The retired objects still waiting.
    static int waitingCount();
};
