#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QtPlugin>

#include "CConstellationData.h"

class CFooter;
class QGraphicsSimpleTextItem;
class QGraphicsTextItem;

#define IAbstractConstellationScene_iid "com.Orvane.Tarvik.IAbstractConstellationScene/1.0"

// What the constellation tile asks of the scene of each size.
class IAbstractConstellationScene
{
public:
    virtual ~IAbstractConstellationScene() = default;
    virtual void setSatelliteCount(const CConstellationData& data) = 0;
    virtual QGraphicsProxyWidget* addWidget(QWidget* widget, Qt::WindowFlags flags = Qt::WindowFlags()) = 0;
    virtual void setSystemData(const QMap<int, bool>& systems) = 0;
    virtual void refresh() = 0;
};
Q_DECLARE_INTERFACE(IAbstractConstellationScene, IAbstractConstellationScene_iid)

// The colour of a tile whose summary reports `totalUsedText` used
// satellites: red below 4 (a text that is not a number counts as 0).
QColor constellationStateColor(const QString& totalUsedText);

// One cell: the total count, "# Sats" and a footer.
class CDetailedSmallSizeConstellationScene : public QGraphicsScene, public IAbstractConstellationScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractConstellationScene)

public:
    explicit CDetailedSmallSizeConstellationScene(QObject* parent = nullptr);
    ~CDetailedSmallSizeConstellationScene() override;

    void setSatelliteCount(const CConstellationData& data) override;
    QGraphicsProxyWidget* addWidget(QWidget* widget, Qt::WindowFlags flags = Qt::WindowFlags()) override;
    void setSystemData(const QMap<int, bool>&) override {}
    void refresh() override {}

    QGraphicsSimpleTextItem* countItem() const { return m_count; }
    CFooter* footer() const { return m_footer; }

private:
    QGraphicsSimpleTextItem* m_count = nullptr;
    QGraphicsTextItem* m_label = nullptr;
    CFooter* m_footer = nullptr;
    // The state colour the background, footer and label show; invalid before the first count.
    QColor m_shownState;
};

// The scenes of the small (1), medium (2) and large (3) sizes and the full view.
class CConstellationSizeScene : public QGraphicsScene, public IAbstractConstellationScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractConstellationScene)

public:
    CConstellationSizeScene(bool redRule, bool keepsSystems, QObject* parent = nullptr);

    void setSatelliteCount(const CConstellationData& data) override;
    QGraphicsProxyWidget* addWidget(QWidget* widget, Qt::WindowFlags flags = Qt::WindowFlags()) override;
    void setSystemData(const QMap<int, bool>& systems) override;
    void refresh() override {}
    QMap<int, bool> systemData() const { return m_systems; }

private:
    bool m_redRule = true;
    bool m_keepsSystems = true;
    QMap<int, bool> m_systems;
};

class CDetailedMediumSizeConstellationScene : public CConstellationSizeScene
{
    Q_OBJECT
public:
    explicit CDetailedMediumSizeConstellationScene(QObject* parent = nullptr)
        : CConstellationSizeScene(true, true, parent) {}
};

class CDetailedLargeSizeConstellationScene : public CConstellationSizeScene
{
    Q_OBJECT
public:
    explicit CDetailedLargeSizeConstellationScene(QObject* parent = nullptr)
        : CConstellationSizeScene(true, true, parent) {}
};

class CDetailedXLargeSizeConstellationScene : public CConstellationSizeScene
{
    Q_OBJECT
public:
    explicit CDetailedXLargeSizeConstellationScene(QObject* parent = nullptr)
        : CConstellationSizeScene(true, false, parent) {}
};

class CDetailedFullSizeConstellationScene : public CConstellationSizeScene
{
    Q_OBJECT
public:
    explicit CDetailedFullSizeConstellationScene(QObject* parent = nullptr);
    ~CDetailedFullSizeConstellationScene() override;

signals:
    void sendecutoffcommand(QString& command);
};

// The scene of every tile size, made at construction and owned.
class CConstellationGraphicsSceneFactory : public QObject
{
    Q_OBJECT

public:
    explicit CConstellationGraphicsSceneFactory(QObject* parent = nullptr);
    ~CConstellationGraphicsSceneFactory() override;

    // Null for sizes without a scene (4, 6).
    QGraphicsScene* sceneFor(int tileSize) const { return m_scenes.value(tileSize); }

private:
    QMap<int, QGraphicsScene*> m_scenes;
};

// The tile's view. A press inside the editing strip keeps the following
// moves and release; elsewhere the press goes on to the tile frame.
class CConstellationGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CConstellationGraphicsView(QWidget* parent = nullptr);
    ~CConstellationGraphicsView() override;

    CConstellationGraphicsSceneFactory* sceneFactory() const { return m_factory; }
    QRect editingStrip() const { return m_editingStrip; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CConstellationGraphicsSceneFactory* m_factory = nullptr;
    bool m_hovered = false;
    bool m_stripPressed = false;
    QRect m_editingStrip;
    double m_scale = 1.0;
};
