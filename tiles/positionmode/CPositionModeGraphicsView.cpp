/*
 * Builds one scene per supported tile size up front and gives the view its mouse handling. The
 * view creates and owns the factory, which owns the scenes; the constructor selects no scene, so
 * one must be set from the factory. Enter and leave set the flag that the press handler reads and
 * clears.
 */
#include "CPositionModeGraphicsView.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "CPositionModeScenes.h"
#include "GridTypes.h"

CPositionModeGraphicsSceneFactory::CPositionModeGraphicsSceneFactory(QObject* parent)
    : QObject(parent)
{
    m_scenes.insert(eOneCellTile, new CDetailedSmallSizePositionModeScene(this));
    m_scenes.insert(eSmallTile, new CDetailedMediumSizePositionModeScene(this));
    m_scenes.insert(eMediumTile, new CDetailedLargeSizePositionModeScene(this));
    m_scenes.insert(eFullViewTile, new CDetailedFullSizePositionModeScene(this));
}

CPositionModeGraphicsSceneFactory::~CPositionModeGraphicsSceneFactory()
{
    // Deleting a scene also removes it from this object's children, so QObject's destructor does
    // not delete it again.
    for (auto it = m_scenes.begin(); it != m_scenes.end(); ++it) {
        delete it.value();
        it.value() = nullptr;
    }
    m_scenes.clear();
}

CPositionModeGraphicsView::CPositionModeGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_sceneFactory(new CPositionModeGraphicsSceneFactory(this))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CPositionModeGraphicsView::~CPositionModeGraphicsView()
{
    // Detach first, because the factory's destructor deletes the scene being shown.
    setScene(nullptr);
    delete m_sceneFactory;
}

void CPositionModeGraphicsView::enterEvent(QEvent* event)
{
    m_mouseInside = true;
    QGraphicsView::enterEvent(event);
}

void CPositionModeGraphicsView::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    QGraphicsView::leaveEvent(event);
}

void CPositionModeGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (m_mouseInside) {
        QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // sendEvent is synchronous: the release, a stack object, is dealt with before the press
        // goes on.
        QCoreApplication::sendEvent(this, &release);
        m_mouseInside = false;
    }
    event->ignore();
    QGraphicsView::mousePressEvent(event);
}

void CPositionModeGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseReleaseEvent(event);
}

void CPositionModeGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    // Ignored before the base call, so that a scene item can still accept the event; the reverse
    // order would discard that.
    event->ignore();
    QGraphicsView::mouseMoveEvent(event);
}
