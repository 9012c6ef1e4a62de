#pragma once

#include <QList>

#include "CPositionGraphicsScene.h"

class QColor;
class QFont;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

// A position scene drawn as text items: the latitude, longitude and height in
// large print, each above its caption, and the solution type cut to its room.
// The captions turn from green to red with the tile when the solution is not
// computed. The 2 x 2 and 4 x 4 scenes build on it. GUI thread only.
class CDetailedPositionScene : public CPositionGraphicsScene
{
public:
    ~CDetailedPositionScene() override;

    QGraphicsScene* graphicsScene() override { return m_scene; }

    QGraphicsSimpleTextItem* latitudeItem() const { return m_latitude; }
    QGraphicsSimpleTextItem* longitudeItem() const { return m_longitude; }
    QGraphicsSimpleTextItem* heightItem() const { return m_height; }
    QGraphicsSimpleTextItem* typeItem() const { return m_type; }
    // LATITUDE, LONGITUDE, HEIGHT.
    QList<QGraphicsSimpleTextItem*> captionItems() const { return {m_latitudeCaption, m_longitudeCaption, m_heightCaption}; }

protected:
    // The room of the solution type at the 96 DPI scale; the screen scale widens it.
    explicit CDetailedPositionScene(int typeWidthPx);

    static QFont pixelFont(int pixels, bool bold);
    QGraphicsSimpleTextItem* addText(const QString& text, const QFont& font, const QColor& colour, qreal x, qreal y);
    // The three values with their captions at x, at the rows of `rowY` from the
    // top: latitude, its caption, longitude, its caption, height, its caption.
    void addPositionBlock(int x, const int (&rowY)[6], const QFont& valueFont, const QFont& captionFont);
    // Writes a LATITUDE, LONGITUDE, HEIGHT or "Solution Type" row; false for any other row.
    bool writePositionRow(const QString& label, const QString& value);
    // Colours the scene and the captions by the solution status.
    void colourBySolutionStatus(const QString& solutionStatus);

    QGraphicsScene* m_scene = nullptr;
    double m_scale = 1.0;
    // Placed by the scene of each size.
    QGraphicsSimpleTextItem* m_type = nullptr;

private:
    const int m_typeWidthPx;
    QGraphicsSimpleTextItem* m_latitude = nullptr;
    QGraphicsSimpleTextItem* m_longitude = nullptr;
    QGraphicsSimpleTextItem* m_height = nullptr;
    QGraphicsSimpleTextItem* m_latitudeCaption = nullptr;
    QGraphicsSimpleTextItem* m_longitudeCaption = nullptr;
    QGraphicsSimpleTextItem* m_heightCaption = nullptr;
};
