#pragma once

#include <QList>
#include <QWidget>

#include "CGPSDataHelper.h"
#include "CPositionGraphicsScene.h"

struct CPositionXLargeWidgetForm;

// The widget of the large 8 x 8 position tile: position with standard
// deviations, solution type, ages, corrections, satellites used and, per
// satellite system, the names of the signals used in the solution. Labels are
// found by their object names ("m_latValue", "m_lblGpsSignals", ...). GUI
// thread only.
class CPositionXLargeWidget : public QWidget
{
public:
    static constexpr int kLargePointSize = 16;
    static constexpr int kSmallPointSize = 12;

    explicit CPositionXLargeWidget(QWidget* parent = nullptr);
    ~CPositionXLargeWidget() override;

    void setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems);
    QList<CGPSDataHelper::eSatSystem> supportedConstellations() const { return m_supportedSystems; }
    void updatePositionData(const PositionRows& rows);

private:
    CPositionXLargeWidgetForm* m_form = nullptr;
    QList<CGPSDataHelper::eSatSystem> m_supportedSystems;
};
