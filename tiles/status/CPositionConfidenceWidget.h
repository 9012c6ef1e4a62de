/*
 * Presents the quality of a position fix as a dashboard tile that is a QWidget and also answers
 * the widget and tile interfaces. Title, colours, size and kind come from inline getters, so a
 * caller sees whatever the members hold at that moment and must ask again after a change.
 * UpdateData is the refresh slot, and updateDOPData hands a map of DOP values to whatever is
 * connected. Plot, proxies, container and footer sit behind guarded pointers that turn null when
 * the object is deleted, while the agent, view and scene are plain pointers.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "CFooter.h"
#include "CPositionConfidencePlot.h"
#include "CPositionConfidenceTypes.h"
#include "TileInterfaces.h"

class CPositionConfidenceGraphicsView;
class CPositionConfidenceViewAgent;
class CWidgetNotices;
class QGraphicsProxyWidget;
class QGraphicsScene;

// The position confidence tile: GDOP, PDOP, HDOP, VDOP and TDOP of PSRDOP as
// a bar plot in the medium and large sizes and the full view, PDOP as text in
// one cell. Teal while every DOP is below 3, amber from 3, red from 5.
// GUI thread only.
class CPositionConfidenceWidget : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    static constexpr quint16 kPsrDopId = 174;
    static const QColor& averageColor();
    static const QColor& badColor();

    explicit CPositionConfidenceWidget(QWidget* parent = nullptr);
    ~CPositionConfidenceWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return QStringLiteral("Position Confidence"); }
    QPixmap titleIcon() override { return m_titleIcon; }
    QString titleStatus() override { return m_titleStatus; }
    QColor titleBackgroundColor() override { return m_tileColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColor; }
    // The reserved entries are empty in this tile, so calling them changes none of its state.
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    // Starts as a default QSize, which is invalid (-1 by -1), so test isValid() before using the
    // result as a real size.
    QSize previousSize() override { return m_previousSize; }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override { return {kPsrDopId}; }
    int widgetCategory() override { return eStatusTileCategory; }

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    // Records the size and nothing else: the widget is not resized here. changeSize is the call
    // that carries the pixels.
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    // Stores the pointer without taking ownership or reparenting. It does not clear itself, so set
    // it to null before the placeholder is deleted.
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("Position Confidence Tile"); }

    // For tests and the full view: the parts of the tile.
    CPositionConfidenceViewAgent* agent() const { return m_agent; }
    // Null once the plot has been deleted, because the guarded pointer clears. The same holds for
    // footer(), container() and plotProxy().
    CPositionConfidencePlot* plot() const { return m_plot; }
    CPositionConfidenceGraphicsView* view() const { return m_view; }
    QGraphicsScene* currentScene() const { return m_currentScene; }
    CFooter* footer() const { return m_footer; }
    QWidget* container() const { return m_container; }
    CPositionConfidenceProxy* plotProxy() const { return m_plotProxy; }
    QColor tileColor() const { return m_tileColor; }

public slots:
    void UpdateData();

signals:
    // The map travels by value, so a receiver keeps its own copy. A queued connection also needs
    // the map type registered with Qt's meta-type system.
    void updateDOPData(CPositionConfidenceDopMap data);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    CPositionConfidenceDopMap agentData() const;
    bool showsPlot() const;
    void refreshBand();
    void refreshIcon();
    void refreshFooterColors();
    void setUpContainer();
    void setUpPlotGeometry();
    void takeFooterOutOfProxy();

    CPositionConfidenceViewAgent* m_agent = nullptr;
    CPositionConfidenceGraphicsView* m_view = nullptr;
    QGraphicsScene* m_currentScene = nullptr;
    QPointer<CPositionConfidencePlot> m_plot;
    QPointer<CPositionConfidenceProxy> m_plotProxy;
    QPointer<QWidget> m_container;
    QPointer<CFooter> m_footer;
    QPointer<QGraphicsProxyWidget> m_footerProxy;
    // A QGraphicsProxyWidget deletes the widget embedded in it, so whether the footer is embedded
    // decides who deletes it.
    bool m_footerProxyHoldsFooter = false;
    int m_tileKind = kSingleTileKind;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    QColor m_titleTextColor = Qt::white;
    QColor m_titleStatusTextColor = Qt::white;
    // Has no initialiser, so it begins as an invalid QColor, unlike the two white text colours
    // above.
    QColor m_tileColor;
    QString m_widgetId;
    QString m_titleStatus;
    QSize m_previousSize;
    QPixmap m_titleIcon;
    QList<GRIDSquaredTileSize> m_supportedSizes{eMediumTile, eLargeTile};
    QList<QGraphicsScene*> m_scenes;
    QWidget* m_dragPlaceholder = nullptr;
    double m_scale = 1.0;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
