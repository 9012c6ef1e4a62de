#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "TileInterfaces.h"

class CConfig;
class CFooter;
class CPositionGraphicsScene;
class CPositionGraphicsSceneFactory;
class CPositionGraphicsView;
class CPositionWidgetViewAgent;
class CWidgetNotices;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QVBoxLayout;

// The position tile of a connection window (a status tile): position, solution
// type and status and, in the larger sizes and the full view, standard
// deviations, ages, times and the signals used. Each size has its own scene;
// the agent's rows are copied into the current one after every BESTPOS. The
// tile is red, and the full view's title reads "Solution : <status>", whenever
// the solution is not "Computed". GUI thread only.
class CPositionWidget : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    static constexpr int kFullViewMinimumWidthPx = 1000;
    static constexpr int kFullViewMinimumHeightPx = 600;
    static constexpr double kLogPeriodSeconds = 1.0;

    explicit CPositionWidget(QWidget* parent = nullptr);
    ~CPositionWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return QStringLiteral("Position"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return m_statusText; }
    QColor titleBackgroundColor() override { return m_titleBackgroundColour; }
    QColor titleTextColor() override { return m_titleTextColour; }
    QColor titleStatusTextColor() override { return m_statusTextColour; }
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

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("Position Tile"); }

    // The footer icon of a size; null for sizes without one.
    static QPixmap footerIcon(int tileSize);

    CPositionWidgetViewAgent* agent() const { return m_agent; }
    CFooter* footer() const { return m_footer; }
    CPositionGraphicsView* graphicsView() const { return m_graphicsView; }
    CPositionGraphicsScene* currentPositionScene() const { return m_currentPositionScene; }
    CPositionGraphicsSceneFactory* sceneFactory() const { return m_sceneFactory; }

public slots:
    void updateData();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void forwardMouseEvent(QMouseEvent* event);
    void placeFooter(GRIDSquaredTileSize size, const QSize& pixels);

    QPointer<CConfig> m_config;
    QVBoxLayout* m_verticalLayout = nullptr;
    CPositionGraphicsView* m_graphicsView = nullptr;
    CPositionGraphicsSceneFactory* m_sceneFactory = nullptr;
    CPositionWidgetViewAgent* m_agent = nullptr;
    QString m_widgetId;
    QGraphicsScene* m_currentGraphicsScene = nullptr;
    CPositionGraphicsScene* m_currentPositionScene = nullptr;
    const QList<GRIDSquaredTileSize> m_supportedSizes{eSmallTile, eMediumTile, eLargeTile};
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_tileKind = kSingleTileKind;
    QWidget* m_dragPlaceholder = nullptr;
    QColor m_titleBackgroundColour;
    QString m_statusText;
    QColor m_titleTextColour{255, 255, 255};
    QColor m_statusTextColour{255, 255, 255};
    CFooter* m_footer = nullptr;
    QGraphicsProxyWidget* m_footerProxy = nullptr;
    bool m_footerProxyCreated = false;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
