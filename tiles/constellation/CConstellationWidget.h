#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "CConstellationData.h"
#include "CFooter.h"
#include "CGPSDataHelper.h"
#include "CSkyPlotInfo.h"
#include "TileInterfaces.h"

class CConstellationGraphicsView;
class CConstellationMaskAngleWidget;
class CConstellationViewAgent;
class CConstellationXLargeMaskAngleWidget;
class CLegendHealth;
class CLegendsCNO;
class CSatellitesLegened;
class CWidgetNotices;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsTextItem;
class SkyPlot;
class SkyPlotProxy;

// One system's (or the total's) icon, name and used/tracked count in a size scene.
class CConstellationLegendItem
{
public:
    static constexpr int kTotalKey = -1;

    explicit CConstellationLegendItem(int system);
    ~CConstellationLegendItem();

    int system() const { return m_system; }
    void setCountText(const QString& text);
    QString countText() const;
    QString nameText() const;
    // Fonts and name colour for a tile size.
    void style(int tileSize, double scale, const QColor& nameColour);
    QSizeF extent() const;
    // As extent, with room for the widest count ("00/00").
    QSizeF reservedExtent() const;
    // Both fonts made smaller by the factor (until the next style).
    void shrinkFonts(double factor);
    void placeAt(QGraphicsScene* scene, double x, double y);
    void removeFromScene();
    QGraphicsTextItem* nameItem() const { return m_name; }
    QGraphicsTextItem* countItem() const { return m_count; }
    QGraphicsPixmapItem* iconItem() const { return m_icon; }

private:
    QGraphicsPixmapItem* m_icon = nullptr;
    QGraphicsTextItem* m_name = nullptr;
    QGraphicsTextItem* m_count = nullptr;
    int m_system = kTotalKey;
    int m_layoutMode = 2;
    int m_namePixelSize = 10;
    int m_countPixelSize = 10;
    int m_verticalGap = 5;
    int m_horizontalGap = 0;
    int m_textInset = 0;
};

// The "Constellation" status tile: the sky plot, used and tracked satellites
// per system and in total, legends, red below 4 used satellites, and the
// elevation-mask editors in the large size and the full view. GUI thread only.
class CConstellationWidget : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    static constexpr quint16 kVersionId = 37;
    static constexpr quint16 kTrackStatId = 83;
    static constexpr quint16 kSatVis2Id = 1043;
    static constexpr quint16 kElevationCutoffId = 1735;
    static constexpr int kPlaybackConnection = 3;

    explicit CConstellationWidget(QWidget* parent = nullptr);
    ~CConstellationWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return tr("Constellation"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return m_statusText; }
    QColor titleBackgroundColor() override { return m_stateColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusColor; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override
    {
        return {kVersionId, kElevationCutoffId, kTrackStatId, kSatVis2Id};
    }
    int widgetCategory() override { return eStatusTileCategory; }

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("Constellation Tile"); }

    // For tests and the full view: the parts of the tile.
    CConstellationViewAgent* agent() const { return m_agent; }
    CConstellationGraphicsView* view() const { return m_view; }
    QGraphicsScene* currentScene() const { return m_currentScene; }
    SkyPlot* skyPlot() const { return m_skyPlot; }
    CFooter* footer() const { return m_footer; }
    CConstellationMaskAngleWidget* maskEditor() const { return m_maskEditor; }
    CConstellationXLargeMaskAngleWidget* compactMaskEditor() const { return m_compactMaskEditor; }
    CSatellitesLegened* satellitesLegend() const { return m_satellitesLegend; }
    CConstellationLegendItem* legendItem(int key) const { return m_legendItems.value(key); }
    QColor stateColor() const { return m_stateColor; }

public slots:
    void UpdateData();
    void UpdateVersionData();
    void updatePlotData(CSkyPlotInfoMap* data);
    void updateMaskAngleData(QMap<CGPSDataHelper::eSatSystem, qreal> angles);

signals:
    void updateTitleWidget(QWidget* widget);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void forwardMouse(QMouseEvent* event);
    QString buildStatusText() const;
    void applyStateColor(const QColor& stateColor);
    void pushMaskAngles();
    // The receiver kept its angle of `system`: both editors show it again.
    void showReceiversMaskAngle(CGPSDataHelper::eSatSystem system);
    void createLegendItems();
    void styleLegendItems();
    void placeLegendItems();
    // Spreads one row of legend items between left and right, above bottom.
    void fitLegendRow(const QList<CConstellationLegendItem*>& row, double left, double right, double bottom);
    void dismantle();
    QWidget* newContainer(const QRect& geometry) const;
    void layoutSkyPlot(int size);
    QRectF plotRectangle() const;
    void layoutFullView(const QSize& size);
    int sideMargin() const;
    int footerBand() const;
    int bottomGap() const;
    QMap<int, bool> supportedSystems() const;

    CConstellationGraphicsView* m_view = nullptr;
    CConstellationViewAgent* m_agent = nullptr;
    QString m_widgetId;
    CConstellationData m_previousData;
    CConstellationData m_currentData;
    QGraphicsScene* m_currentScene = nullptr;
    QList<GRIDSquaredTileSize> m_supportedSizes{eSmallTile, eMediumTile, eLargeTile};
    QWidget* m_dragPlaceholder = nullptr;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_tileKind = kSingleTileKind;
    QString m_statusText;
    int m_connectionType = -1;
    CLegendsCNO* m_cnoLegend = nullptr;
    CLegendHealth* m_healthLegend = nullptr;
    bool m_satellitesLegendReady = false;
    QMap<int, CConstellationLegendItem*> m_legendItems;
    QColor m_stateColor;
    // The state colour the footer and legends show; invalid after a size change made them anew.
    QColor m_appliedStateColor;
    // Once the receiver's reports are there to show, every new size shows them.
    bool m_reportsShown = false;
    QColor m_titleTextColor{255, 255, 255};
    QColor m_titleStatusColor{255, 255, 255};
    QColor m_legendTextState;
    SkyPlot* m_skyPlot = nullptr;
    SkyPlotProxy* m_skyPlotProxy = nullptr;
    float m_appliedMaskAngles[CConstellationData::eMaskAngleCount] = {0, 0, 0, 0, 0, 0, 0};
    double m_scale = 1.0;
    double m_footerLift = 1.2;
    int m_fullViewMinimumHeight = 520;
    QPointer<QWidget> m_tileContainer;
    QPointer<CFooter> m_footer;
    QPointer<QWidget> m_largeFullContainer;
    QGraphicsProxyWidget* m_fullViewProxy = nullptr;
    QGraphicsProxyWidget* m_largeProxy = nullptr;
    CConstellationMaskAngleWidget* m_maskEditor = nullptr;
    CConstellationXLargeMaskAngleWidget* m_compactMaskEditor = nullptr;
    CSatellitesLegened* m_satellitesLegend = nullptr;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
