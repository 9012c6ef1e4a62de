#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMap>
#include <QPalette>
#include <QtPlugin>

class CFooter;
class QLabel;
class QWidget;

#define IAbstractChannelTrackViewScene_iid "com.Orvane.Tarvik.IAbstractChannelTrackViewScene/1.0"

// One size scene of the channel tracking tile; the tile finds it by asking
// the scene for the interface id. GUI thread only.
class IAbstractChannelTrackViewScene
{
public:
    virtual ~IAbstractChannelTrackViewScene() = default;
    // `used`: the tile's used figure (the 0/1 solution flag on the SBAS and L-band tiles).
    virtual void setTrackingCount(quint8 used, quint8 tracked) = 0;
    virtual void setSatelliteSystem(int system) = 0;
};

Q_DECLARE_INTERFACE(IAbstractChannelTrackViewScene, IAbstractChannelTrackViewScene_iid)

// The full view's stage: the tile places its container in it.
class CChannelTrackStatusDetailedFullSizeScene : public QGraphicsScene, public IAbstractChannelTrackViewScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractChannelTrackViewScene)

public:
    explicit CChannelTrackStatusDetailedFullSizeScene(QObject* parent = nullptr);
    void setTrackingCount(quint8, quint8) override {}
    void setSatelliteSystem(int) override {}
};

// The medium size's stage: the tile places its container in it.
class CChannelTrackStatusDetailedLargeSizeScene : public QGraphicsScene, public IAbstractChannelTrackViewScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractChannelTrackViewScene)

public:
    explicit CChannelTrackStatusDetailedLargeSizeScene(QObject* parent = nullptr);
    void setTrackingCount(quint8, quint8) override {}
    void setSatelliteSystem(int system) override { m_satelliteSystem = system; }
    int satelliteSystem() const { return m_satelliteSystem; }

private:
    int m_satelliteSystem = -1;
};

// The one-cell tile: a used/tracked counter, its caption and a footer naming the system.
class CChannelTrackStatusDetailedSmallSizeScene : public QGraphicsScene, public IAbstractChannelTrackViewScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractChannelTrackViewScene)

public:
    explicit CChannelTrackStatusDetailedSmallSizeScene(QObject* parent = nullptr);
    ~CChannelTrackStatusDetailedSmallSizeScene() override;

    // Rewrites the text only when a figure changed and the background only when its colour did.
    void setTrackingCount(quint8 used, quint8 tracked) override;
    void setSatelliteSystem(int system) override;

    QWidget* container() const { return m_container; }
    QLabel* countLabel() const { return m_countLabel; }
    QLabel* captionLabel() const { return m_captionLabel; }
    CFooter* footer() const { return m_footer; }
    int satelliteSystem() const { return m_satelliteSystem; }

private:
    QWidget* m_container = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_captionLabel = nullptr;
    CFooter* m_footer = nullptr;
    quint8 m_lastUsed = 0;
    quint8 m_lastTracked = 0;
    int m_satelliteSystem = -1;
    QPalette m_palette;
    double m_scale = 1.0;
};

// Owns one scene per tile size with a look of its own: one cell, medium, full view.
class CChannelTrackStatusGraphicsSceneFactory : public QObject
{
    Q_OBJECT

public:
    explicit CChannelTrackStatusGraphicsSceneFactory(QObject* parent = nullptr);
    ~CChannelTrackStatusGraphicsSceneFactory() override;

    // Null for sizes without a scene (small, large, wide, none).
    QGraphicsScene* scene(int tileSize) const { return m_scenes.value(tileSize, nullptr); }
    void setSatelliteSystem(int system);

private:
    QMap<int, QGraphicsScene*> m_scenes;
};

// The view that fills the channel tracking tile. Mouse presses, moves and
// releases that no item takes travel on to the tile frame, which drags the tile.
class CChannelTrackStatusGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CChannelTrackStatusGraphicsView(QWidget* parent = nullptr);
    ~CChannelTrackStatusGraphicsView() override;

    CChannelTrackStatusGraphicsSceneFactory* sceneFactory() const { return m_factory; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CChannelTrackStatusGraphicsSceneFactory* m_factory = nullptr;
};

