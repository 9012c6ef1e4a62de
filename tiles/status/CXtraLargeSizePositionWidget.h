#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>

#include "CPositionGraphicsScene.h"

#include "CPositionXLargeWidget.h"
class QGraphicsScene;

// The large 8 x 8 position scene: one CPositionXLargeWidget filling the tile,
// coloured by the solution status.
class CXtraLargeSizePositionWidget : public CPositionGraphicsScene
{
    Q_OBJECT

public:
    CXtraLargeSizePositionWidget();
    ~CXtraLargeSizePositionWidget() override;

    QGraphicsScene* graphicsScene() override { return m_scene; }
    void updatePositionData(const PositionRows& rows) override;
    void setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems) override;

    CPositionXLargeWidget* widget() const { return m_widget; }

public slots:
    // The widget always fills the scene's rectangle (the tile).
    void onSceneRectChanged(const QRectF& rect);

private:
    QGraphicsScene* m_scene = nullptr;
    QColor m_backgroundColour;
    // Owned by the scene through its proxy.
    QPointer<CPositionXLargeWidget> m_widget;
};
