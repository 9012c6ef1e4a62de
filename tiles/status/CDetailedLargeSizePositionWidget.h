#pragma once

#include "CDetailedPositionScene.h"

class QGraphicsSimpleTextItem;

// The medium 4 x 4 position scene (315 x 315): latitude, longitude and height
// in large print, then type, solution age, status, satellites used and the
// GMT time.
class CDetailedLargeSizePositionWidget : public CDetailedPositionScene
{
public:
    static constexpr int kTilePx = 315;
    // The scene reads the rows up to "# of Satellites Used in Solution".
    static constexpr int kRowsRead = 15;
    // The GMT time stands this far right of the captions, whatever the screen scale.
    static constexpr int kGmtTimeIndentPx = 75;

    CDetailedLargeSizePositionWidget();

    void updatePositionData(const PositionRows& rows) override;

    QGraphicsSimpleTextItem* statusItem() const { return m_status; }
    QGraphicsSimpleTextItem* solutionAgeItem() const { return m_solutionAge; }
    QGraphicsSimpleTextItem* satelliteCountItem() const { return m_satelliteCount; }
    QGraphicsSimpleTextItem* gmtTimeItem() const { return m_gmtTime; }

private:
    QGraphicsSimpleTextItem* m_status = nullptr;
    QGraphicsSimpleTextItem* m_solutionAge = nullptr;
    QGraphicsSimpleTextItem* m_satelliteCount = nullptr;
    QGraphicsSimpleTextItem* m_gmtTime = nullptr;
};
