/*
 * Joins a drawing widget and two tile interfaces in one object, so a container can ask it for
 * title, size, kind and logs while it also shows the dial. Simple questions are answered inline
 * from members, and the inline setters only store their argument. The INS values are not kept
 * here: the agent holds the snapshot, and the slots have to fetch from it what they show.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "TileInterfaces.h"

class CConfig;
class CINSDialGraphicsView;
class CINSDialWidgetViewAgent;
class CWidgetNotices;
class QGraphicsScene;
class QVBoxLayout;

// The INS dial tile of a connection window (a status tile): roll, pitch and
// azimuth at 2x2, the attitude meter at 4x4 and, in the full view, the meter
// beside the whole INS solution, coloured by the INS status; "Not Configured"
// while no IMU is connected. It tells the connection's receiver model whether
// INS data is available. GUI thread only.
class CINSDialWidget : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    static constexpr int kFullViewMinimumWidthPx = 800;
    static constexpr int kFullViewMinimumHeightPx = 650;
    static constexpr double kLogPeriodSeconds = 1.0;

    explicit CINSDialWidget(QWidget* parent = nullptr);
    ~CINSDialWidget() override;

    QString caption() override { return QString(); }
    // Only the first part goes through translation; the second is appended unchanged in any
    // language.
    QString titleText() override { return tr("INS") + QStringLiteral("Dial"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return m_statusText; }
    QColor titleBackgroundColor() override { return m_titleBackgroundColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColor; }
    // The reserved overrides have empty bodies, so calling one of them has no effect on this tile.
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
    // Stores the size without comparing it with supportedSizes() and without touching the layout;
    // changeSize is the call that also receives the pixels.
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("INS Dial Tile"); }

    // This accessor and the next two hand out the members as they are, null while nothing has been
    // assigned to them.
    CINSDialWidgetViewAgent* agent() const { return m_agent; }
    CINSDialGraphicsView* graphicsView() const { return m_graphicsView; }
    QGraphicsScene* currentScene() const { return m_scene; }

public slots:
    // The slots take no arguments. The agent's insData() returns a copy, so an update works on a
    // record that later logs cannot change under it.
    void updateData();
    void onFUSORNotConfigured();
    void onDualAntennaSupport();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void forwardMouseEvent(QMouseEvent* event);
    void emitTitle();

    QVBoxLayout* m_verticalLayout = nullptr;
    CINSDialGraphicsView* m_graphicsView = nullptr;
    // Turns null by itself when the configuration object is destroyed, so test it before use.
    QPointer<CConfig> m_config;
    CINSDialWidgetViewAgent* m_agent = nullptr;
    QGraphicsScene* m_scene = nullptr;
    // A plain pointer, unlike m_config: it keeps its value when the placeholder is destroyed,
    // until setDragPlaceholder is called again.
    QWidget* m_dragPlaceholder = nullptr;
    int m_tileKind = kSingleTileKind;
    // Starts at a value that is not among m_supportedSizes, which tells a tile without a size from
    // a sized one.
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    bool m_dataShown = false;
    bool m_notConfiguredShown = false;
    bool m_dualAntennaShown = false;
    QString m_statusText;
    QColor m_titleBackgroundColor{255, 242, 0};
    QColor m_titleTextColor{0, 0, 0};
    QColor m_titleStatusTextColor{0, 0, 0};
    QString m_widgetId;
    const QList<GRIDSquaredTileSize> m_supportedSizes{eSmallTile, eMediumTile, eFullViewTile};
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
