#pragma once

#include <QPointer>

#include "CPositionGraphicsScene.h"

#include "CPositionFullViewWidget.h"
class QGraphicsScene;

// The position tile's full-view scene: the full-view panel as its one widget,
// filled from the position rows. The solution status goes to the dock's title
// bar through the tile, not here.
class CFullViewSizePositionWidget : public CPositionGraphicsScene
{
public:
    CFullViewSizePositionWidget();
    ~CFullViewSizePositionWidget() override;

    QGraphicsScene* graphicsScene() override { return m_scene; }
    void updatePositionData(const PositionRows& rows) override;
    void setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems) override;
    // The panel fills a larger full view; it never shrinks below its form.
    void fitTo(const QSize& pixels) override;

    CPositionFullViewWidget* panel() const { return m_panel; }

private:
    QGraphicsScene* m_scene = nullptr;
    // Owned; held by the scene's proxy while both live.
    QPointer<CPositionFullViewWidget> m_panel;
};
