#pragma once

#include <QString>

#include "CDetailedPositionScene.h"

class QGraphicsSimpleTextItem;

// The small 2 x 2 position scene (155 x 155): latitude, longitude, height and
// the solution type.
class CDetailedMediumSizePositionWidget : public CDetailedPositionScene
{
public:
    static constexpr int kTilePx = 155;
    // The scene reads the rows up to "Solution Age".
    static constexpr int kRowsRead = 11;

    CDetailedMediumSizePositionWidget();

    void updatePositionData(const PositionRows& rows) override;

    QGraphicsSimpleTextItem* typeCaptionItem() const { return m_typeCaption; }

private:
    QGraphicsSimpleTextItem* m_typeCaption = nullptr;
    QString m_solutionStatus;
};
