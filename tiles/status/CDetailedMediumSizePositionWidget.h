#pragma once

#include <QList>

#include "CPositionGraphicsScene.h"

class QGraphicsScene;
class QGraphicsSimpleTextItem;

// The small 2 x 2 position scene (155 x 155): latitude, longitude, height and
// the solution type.
class CDetailedMediumSizePositionWidget : public CPositionGraphicsScene
{
public:
    static constexpr int kTilePx = 155;
    // The scene reads the rows up to "Solution Age".
    static constexpr int kRowsRead = 11;

    CDetailedMediumSizePositionWidget();
    ~CDetailedMediumSizePositionWidget() override;

    QGraphicsScene* graphicsScene() override { return m_scene; }
    void updatePositionData(const PositionRows& rows) override;

    QGraphicsSimpleTextItem* latitudeItem() const { return m_latitude; }
    QGraphicsSimpleTextItem* longitudeItem() const { return m_longitude; }
    QGraphicsSimpleTextItem* heightItem() const { return m_height; }
    QGraphicsSimpleTextItem* typeItem() const { return m_type; }
    // LATITUDE, LONGITUDE, HEIGHT.
    QList<QGraphicsSimpleTextItem*> captionItems() const { return {m_latitudeCaption, m_longitudeCaption, m_heightCaption}; }
    QGraphicsSimpleTextItem* typeCaptionItem() const { return m_typeCaption; }

private:
    QGraphicsSimpleTextItem* m_latitude = nullptr;
    QGraphicsSimpleTextItem* m_longitude = nullptr;
    QGraphicsSimpleTextItem* m_height = nullptr;
    QGraphicsSimpleTextItem* m_type = nullptr;
    QGraphicsSimpleTextItem* m_latitudeCaption = nullptr;
    QGraphicsSimpleTextItem* m_longitudeCaption = nullptr;
    QGraphicsSimpleTextItem* m_heightCaption = nullptr;
    QGraphicsSimpleTextItem* m_typeCaption = nullptr;
    QString m_solutionStatus;
    QGraphicsScene* m_scene = nullptr;
    double m_scale = 1.0;
};
