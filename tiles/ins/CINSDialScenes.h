#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMap>
#include <QPointF>

#include "CINSDialData.h"

class CAttitudeMeter;
class CFooter;
class CINSAttitudeMeterWidget;
class CINSInfoWidget;
class QGraphicsSimpleTextItem;
class QLabel;

// The footer and caption colours of the medium and large scenes for a status colour.
struct CINSDialColouring
{
    QColor footerBackground;
    QColor footerText;
    QColor caption;
};
CINSDialColouring insDialColouring(const QColor& statusColour);

// The INS dial tile at 2x2 cells: roll, pitch and azimuth as text.
class CDetailedMediumSizeINSDialScene : public QGraphicsScene, public IAbstractINSScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractINSScene)

public:
    explicit CDetailedMediumSizeINSDialScene(QObject* parent = nullptr);

    void setDualAntennaSupport(bool supported) override { m_dualAntenna = supported; }
    void updateData(const CINSDialData& data) override;
    void showNotConfigured() override;

    CFooter* footer() const { return m_footer; }
    QGraphicsSimpleTextItem* rollValue() const { return m_rollValue; }
    QGraphicsSimpleTextItem* pitchValue() const { return m_pitchValue; }
    QGraphicsSimpleTextItem* azimuthValue() const { return m_azimuthValue; }
    QGraphicsSimpleTextItem* rollCaption() const { return m_rollCaption; }
    QGraphicsSimpleTextItem* notItem() const { return m_notItem; }
    QGraphicsSimpleTextItem* configuredItem() const { return m_configuredItem; }
    bool isDualAntenna() const { return m_dualAntenna; }

private:
    void showValues(bool shown);

    QGraphicsSimpleTextItem* m_rollCaption = nullptr;
    QGraphicsSimpleTextItem* m_rollValue = nullptr;
    QGraphicsSimpleTextItem* m_pitchCaption = nullptr;
    QGraphicsSimpleTextItem* m_pitchValue = nullptr;
    QGraphicsSimpleTextItem* m_azimuthCaption = nullptr;
    QGraphicsSimpleTextItem* m_azimuthValue = nullptr;
    QGraphicsSimpleTextItem* m_notItem = nullptr;
    QGraphicsSimpleTextItem* m_configuredItem = nullptr;
    CFooter* m_footer = nullptr;
    QColor m_lastStatusColour;
    double m_scale = 1.0;
    bool m_dataShown = false;
    bool m_dualAntenna = false;
    const QPointF m_notPosition{65, 45};
    const QPointF m_configuredPosition{35, 80};
};

// The INS dial tile at 4x4 cells: the attitude meter above the three values.
class CDetailedLargeSizeINSDialScene : public QGraphicsScene, public IAbstractINSScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractINSScene)

public:
    explicit CDetailedLargeSizeINSDialScene(QObject* parent = nullptr);
    ~CDetailedLargeSizeINSDialScene() override;

    void setDualAntennaSupport(bool supported) override { m_dualAntenna = supported; }
    void updateData(const CINSDialData& data) override;
    void showNotConfigured() override;

    CFooter* footer() const { return m_footer; }
    CAttitudeMeter* meter() const { return m_meter; }
    QLabel* rollValue() const { return m_rollValue; }
    QLabel* pitchValue() const { return m_pitchValue; }
    QLabel* azimuthValue() const { return m_azimuthValue; }
    QLabel* rollCaption() const { return m_rollCaption; }
    QLabel* notConfiguredLabel() const { return m_notConfigured; }
    QWidget* host() const { return m_host; }

private:
    void showOnlyFooterAndNotice();

    QLabel* m_rollValue = nullptr;
    QLabel* m_rollCaption = nullptr;
    QLabel* m_pitchValue = nullptr;
    QLabel* m_pitchCaption = nullptr;
    QLabel* m_azimuthValue = nullptr;
    QLabel* m_azimuthCaption = nullptr;
    CAttitudeMeter* m_meter = nullptr;
    CFooter* m_footer = nullptr;
    QWidget* m_host = nullptr;
    QLabel* m_notConfigured = nullptr;
    bool m_dataShown = false;
    bool m_dualAntenna = false;
    QColor m_lastStatusColour;
    double m_scale = 1.0;
};

// The INS dial tile's full view: the framed attitude meter beside the text
// panel of the whole solution.
class CFullSizeINSWidgtetScene : public QGraphicsScene, public IAbstractINSScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractINSScene)

public:
    explicit CFullSizeINSWidgtetScene(QObject* parent = nullptr);
    ~CFullSizeINSWidgtetScene() override;

    void setDualAntennaSupport(bool supported) override { m_dualAntenna = supported; }
    void updateData(const CINSDialData& data) override;
    void showNotConfigured() override;

    CINSAttitudeMeterWidget* attitudeWidget() const { return m_attitudeWidget; }
    CINSInfoWidget* infoWidget() const { return m_infoWidget; }

public slots:
    void onRectChanged(const QRectF& rect);

private:
    CINSAttitudeMeterWidget* m_attitudeWidget = nullptr;
    CINSInfoWidget* m_infoWidget = nullptr;
    bool m_dualAntenna = false;
};

// The scenes of the three tile sizes (2x2, 4x4 and the full view), made once
// and owned here.
class CINSDialGraphicsSceneFactory : public QObject
{
    Q_OBJECT

public:
    explicit CINSDialGraphicsSceneFactory(QObject* parent = nullptr);
    ~CINSDialGraphicsSceneFactory() override;

    // Null for a size without a scene.
    QGraphicsScene* sceneFor(int tileSize) const { return m_scenes.value(tileSize); }

private:
    QMap<int, QGraphicsScene*> m_scenes;
};

// The INS dial tile's view; mouse events also reach the tile frame beneath,
// which drags the tile.
class CINSDialGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CINSDialGraphicsView(QWidget* parent = nullptr);
    ~CINSDialGraphicsView() override;

    CINSDialGraphicsSceneFactory* sceneFactory() const { return m_factory; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CINSDialGraphicsSceneFactory* m_factory = nullptr;
};

// Registers the tile's pictures (idempotent).
void initInsDialResources();
