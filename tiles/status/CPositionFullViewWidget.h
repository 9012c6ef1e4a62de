#pragma once

#include <QList>
#include <QWidget>

#include "CGPSDataHelper.h"

struct CPositionFullViewWidgetForm;

// The position tile's full-view panel: position with standard deviations,
// solution type, corrections, ages, satellites used, one row of signal labels
// per satellite system and the GMT and local times, on a white frame. The
// full-view scene fills its labels, found by their object names ("m_latValue",
// "m_lblGpsL1", ...). GUI thread only.
class CPositionFullViewWidget : public QWidget
{
public:
    static constexpr int kLabelFontPx = 20;

    explicit CPositionFullViewWidget(QWidget* parent = nullptr);
    ~CPositionFullViewWidget() override;

    // Shows the rows of the systems in the list and hides the others.
    void setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems);
    QList<CGPSDataHelper::eSatSystem> supportedConstellations() const { return m_supportedSystems; }

private:
    void applySystemVisibility();

    CPositionFullViewWidgetForm* m_form = nullptr;
    double m_scale = 1.0;
    QList<CGPSDataHelper::eSatSystem> m_supportedSystems;
};
