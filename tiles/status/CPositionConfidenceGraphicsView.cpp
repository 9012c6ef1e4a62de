/*
 * Creates confidence scenes on demand, one per supported tile size, and provides the view that
 * owns their factory. The view marks press, move and release events as ignored before the base
 * class handles them, so an event that nothing in the scene accepts can go on to the parent
 * widget.
 */
#include "CPositionConfidenceGraphicsView.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "CPositionConfidenceScenes.h"
#include "GridTypes.h"

CGraphicsSceneFactory::CGraphicsSceneFactory(QObject* parent)
    : QObject(parent)
{
}

CGraphicsSceneFactory::~CGraphicsSceneFactory()
{
    qDeleteAll(m_scenes);
    m_scenes.clear();
}

QGraphicsScene* CGraphicsSceneFactory::create(int size)
{
    // A size without a scene returns null before m_lastScene is touched, so lastScene() still
    // names the last scene handed out.
    QGraphicsScene* scene = m_scenes.value(size);
    if (!scene) {
        switch (size) {
        case eOneCellTile:
            scene = new CDetailedSmallSizePositionConfidenceScene();
            break;
        case eMediumTile:
            scene = new CDetailedLargeSizePositionConfidenceScene();
            break;
        case eLargeTile:
            scene = new CDetailedXtraLargeSizePositionConfidenceScene();
            break;
        case eFullViewTile:
            scene = new CDetailedFullSizePositionConfidenceScene();
            break;
        default:
            return nullptr;
        }
        m_scenes.insert(size, scene);
    }
    m_lastScene = scene;
    return scene;
}

CPositionConfidenceGraphicsView::CPositionConfidenceGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_factory(new CGraphicsSceneFactory())
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CPositionConfidenceGraphicsView::~CPositionConfidenceGraphicsView()
{
    // The factory deletes its scenes, so the view lets go of its current one first.
    setScene(nullptr);
    delete m_factory;
}

void CPositionConfidenceGraphicsView::enterEvent(QEvent* event)
{
    m_hovered = true;
    QGraphicsView::enterEvent(event);
}

void CPositionConfidenceGraphicsView::leaveEvent(QEvent* event)
{
    m_hovered = false;
    QGraphicsView::leaveEvent(event);
}

void CPositionConfidenceGraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (m_hovered) {
        // The release is sent synchronously, so mouseReleaseEvent() has run before the press is
        // handled. Clearing m_hovered means a second press sends no further release until the
        // pointer enters the view again.
        QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &release);
        m_hovered = false;
    }
    event->ignore();
    QGraphicsView::mousePressEvent(event);
}

void CPositionConfidenceGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseMoveEvent(event);
}

void CPositionConfidenceGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseReleaseEvent(event);
}
