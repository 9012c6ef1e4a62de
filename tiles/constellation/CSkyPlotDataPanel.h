#pragma once

#include <QFont>
#include <QGraphicsView>
#include <QMap>
#include <QRectF>

#include "CSkyPlotInfo.h"

class QGraphicsScene;
class QGraphicsTextItem;

// One row of the data panel: a label and its value.
struct CSkyPlotDataRow
{
    QGraphicsTextItem* label = nullptr;
    QGraphicsTextItem* value = nullptr;
    QFont font;
};

// The details of the selected satellite beside the full-view sky plot: PRN,
// system, azimuth, elevation, status and tracked signals. GUI thread only.
class CSkyPlotDataPanel : public QGraphicsView
{
    Q_OBJECT

public:
    enum eRow : int
    {
        ePrnRow = 0,
        eSystemRow = 1,
        eAzimuthRow = 2,
        eElevationRow = 3,
        eStatusRow = 4,
        eSignalsRow = 5
    };

    explicit CSkyPlotDataPanel(QWidget* parent = nullptr);
    ~CSkyPlotDataPanel() override;

    void setPanelRect(const QRectF& rect);
    QRectF panelRect() const { return m_panelRect; }
    void showSatellite(CSkyPlotInfo info);
    void clearSatellite();

    // For tests: a row's items (null before the first satellite).
    const CSkyPlotDataRow* row(int key) const { return m_rows.value(key); }
    QString valueText(int key) const;
    int pixelSize() const { return m_pixelSize; }

private:
    void buildRows();
    void setValue(int key, const QString& text);
    void layoutRows();

    int m_labelIndent = 8;
    int m_rowOffset = 8;
    int m_columnGap = 15;
    QGraphicsScene* m_scene = nullptr;
    QRectF m_panelRect;
    QRectF m_localRect;
    QMap<int, CSkyPlotDataRow*> m_rows;
    int m_pixelSize = 0;
};
