#pragma once

#include <QList>

#include "CPositionGraphicsScene.h"

class QGraphicsScene;
class QGraphicsSimpleTextItem;

// The medium 4 x 4 position scene (315 x 315): latitude, longitude and height
// in large print, then type, solution age, status, satellites used and the
// GMT time.
class CDetailedLargeSizePositionWidget : public CPositionGraphicsScene
{
public:
    static constexpr int kTilePx = 315;
    // The scene reads the rows up to "# of Satellites Used in Solution".
    static constexpr int kRowsRead = 15;
    // The GMT time stands this far right of the captions, whatever the screen scale.
    static constexpr int kGmtTimeIndentPx = 75;

    CDetailedLargeSizePositionWidget();
    ~CDetailedLargeSizePositionWidget() override;

    QGraphicsScene* graphicsScene() override { return m_scene; }
    void updatePositionData(const PositionRows& rows) override;

    QGraphicsSimpleTextItem* latitudeItem() const { return m_latitude; }
    QGraphicsSimpleTextItem* longitudeItem() const { return m_longitude; }
    QGraphicsSimpleTextItem* heightItem() const { return m_height; }
    QGraphicsSimpleTextItem* typeItem() const { return m_type; }
    QGraphicsSimpleTextItem* statusItem() const { return m_status; }
    QGraphicsSimpleTextItem* solutionAgeItem() const { return m_solutionAge; }
    QGraphicsSimpleTextItem* satelliteCountItem() const { return m_satelliteCount; }
    QGraphicsSimpleTextItem* gmtTimeItem() const { return m_gmtTime; }
    // LATITUDE, LONGITUDE, HEIGHT.
    QList<QGraphicsSimpleTextItem*> captionItems() const { return {m_latitudeCaption, m_longitudeCaption, m_heightCaption}; }

private:
    QGraphicsSimpleTextItem* m_latitude = nullptr;
    QGraphicsSimpleTextItem* m_longitude = nullptr;
    QGraphicsSimpleTextItem* m_height = nullptr;
    QGraphicsSimpleTextItem* m_latitudeCaption = nullptr;
    QGraphicsSimpleTextItem* m_longitudeCaption = nullptr;
    QGraphicsSimpleTextItem* m_heightCaption = nullptr;
    QGraphicsSimpleTextItem* m_type = nullptr;
    QGraphicsSimpleTextItem* m_status = nullptr;
    QGraphicsSimpleTextItem* m_solutionAge = nullptr;
    QGraphicsSimpleTextItem* m_satelliteCount = nullptr;
    QGraphicsSimpleTextItem* m_gmtTime = nullptr;
    QGraphicsScene* m_scene = nullptr;
    double m_scale = 1.0;
};
