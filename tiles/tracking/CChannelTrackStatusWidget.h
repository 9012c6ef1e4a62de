#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "CKeptTab.h"
#include "CSVChannelInfo.h"
#include "ConnectionWidgetInterfaces.h"
#include "TileInterfaces.h"

class CChannelTrackStatusGraphicsView;
class CChannelTrackStatusViewAgent;
class CChannelTrackViewTabWidget;
class CFooter;
class CWidgetNotices;
class IAbstractChannelTrackViewScene;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QLabel;
class QVBoxLayout;

// The channel tracking status tile of one satellite system: the one-cell
// used/tracked counter, and in the medium size and the full view five tabs
// of channel bar charts with a footer. The connection makes one per supported
// system, tells it its system first (setSatelliteSystem), then attaches it.
// The full view reports "Satellites used/tracked" through its notices'
// updateStatus and its state colour through their updateBackgroundColor.
// GUI thread only.
class CChannelTrackStatusWidget : public QWidget,
                                  public IAbstractWidget,
                                  public IAbstractTile,
                                  public IAbstractTrackingStatus,
                                  public IKeptAcrossReconnect
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile IAbstractTrackingStatus IKeptAcrossReconnect)

public:
    static constexpr int kFullViewWidthPx = 1200;
    static constexpr int kFullViewHeightPx = 800;
    static constexpr int kFullViewMinimumWidthPx = 1150;
    static constexpr int kFullViewMinimumHeightPx = 650;
    static constexpr double kLogPeriodSeconds = 1.0;

    explicit CChannelTrackStatusWidget(QWidget* parent = nullptr);
    ~CChannelTrackStatusWidget() override;

    // IAbstractWidget
    QString caption() override { return QString(); }
    QString titleText() override;
    QPixmap titleIcon() override;
    QString titleStatus() override { return m_statusText; }
    QColor titleBackgroundColor() override { return m_titleBackground; }
    QColor titleTextColor() override { return m_titleForegroundColor; }
    QColor titleStatusTextColor() override { return m_statusForegroundColor; }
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
    QList<quint16> requiredLogs() override;
    int widgetCategory() override { return eStatusTileCategory; }

    // IAbstractTile
    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override;

    // IAbstractTrackingStatus
    void setSatelliteSystem(int system) override;

    // IKeptAcrossReconnect: the tile made after a reset or reconnect shows
    // the tab this one showed, in the tile and in its full view alike.
    QVariantMap keptState() override;
    void restoreKeptState(const QVariantMap& state) override;

    // What the tile holds, for the connection window and tests.
    int satelliteSystem() const { return m_satelliteSystem; }
    CChannelTrackStatusViewAgent* agent() const { return m_agent; }
    CChannelTrackViewTabWidget* tabWidget() const { return m_tabWidget; }
    CChannelTrackStatusGraphicsView* graphicsView() const { return m_graphicsView; }
    QGraphicsScene* currentScene() const { return m_currentScene; }
    CFooter* footer() const { return m_footer; }
    QWidget* container() const { return m_container; }
    // Says that the tile waits for data, over the empty pages, until the first channels arrive.
    QLabel* waitingLabel() const { return m_waitingLabel; }
    CChannelTrackRanges ranges() const { return m_ranges; }
    QColor stateColor() const { return m_stateColor; }

public slots:
    void UpdateData();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateRanges(const ChannelInfoMap& channels);
    void applyStateColours();
    void updateTileColors(quint8 used);
    void updateSatelliteCount();
    // The full view's tab width in pixels: `wanted`, or more for the tab texts, within the window.
    int fullViewTabWidth(double wanted, double fontPoints) const;
    void setFullViewTabStyle(const QString& height, const QString& width, const QString& fontPoints);
    void passMouseEvent(QMouseEvent* event);
    void placeWaitingLabel();

    QVBoxLayout* m_verticalLayout = nullptr;
    CChannelTrackStatusGraphicsView* m_graphicsView = nullptr;
    CChannelTrackStatusViewAgent* m_agent = nullptr;
    QGraphicsScene* m_currentScene = nullptr;
    QWidget* m_dragPlaceholder = nullptr;
    CChannelTrackViewTabWidget* m_tabWidget = nullptr;
    QGraphicsProxyWidget* m_proxyWidget = nullptr;
    IAbstractChannelTrackViewScene* m_sceneInterface = nullptr;
    CFooter* m_footer = nullptr;
    QWidget* m_container = nullptr;
    QLabel* m_waitingLabel = nullptr;
    int m_satelliteSystem = -1;
    QColor m_titleBackground;
    QColor m_titleForegroundColor{Qt::white};
    QColor m_statusForegroundColor{Qt::white};
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_tileKind = kSingleTileKind;
    bool m_proxyCreated = false;
    QString m_widgetId;
    QList<GRIDSquaredTileSize> m_supportedSizes{eMediumTile, eFullViewTile};
    QString m_statusText;
    CChannelTrackRanges m_ranges;
    QColor m_stateColor;
    // The state colour and tile size the scene, pages and footer show, so
    // that an update that changes neither restyles nothing.
    QColor m_appliedStateColor;
    int m_appliedStateSize = -1;
    // What the views were last given; -1 as the tab after a layout, which asks for a new update.
    ChannelInfoMap m_shownChannels;
    quint8 m_shownUsed = 0;
    quint8 m_shownTracked = 0;
    int m_shownTab = -1;
    int m_fontPointSize = 10;
    int m_fullViewTabWidth = 150;
    double m_scale = 1.0;
    int m_tabHeight = 23;
    int m_tabWidth = 54;
    int m_tabMargin = 20;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
