#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "TileInterfaces.h"

class CConfig;
class CFooter;
class CHedraStatusInfo;
class CHedraStatusViewAgent;
class CHedraStatusWidgetFactory;
class CWidgetNotices;
class QHBoxLayout;
class QVBoxLayout;

// The heading status tile of a connection window (a status tile): whether
// the receiver is set up for dual-antenna heading and whether the heading is
// good, with heading, pitch and baseline at every size and, in the full view,
// the solution, the signals used and the attitude meter. It writes its
// configured flag into the receiver model. GUI thread only.
class CHedraStatusWidget : public QWidget, public IAbstractWidget, public IAbstractTile
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile)

public:
    static constexpr int kFullViewMinimumWidthPx = 830;
    static constexpr int kFullViewMinimumHeightPx = 650;
    static constexpr double kLogPeriodSeconds = 1.0;

    explicit CHedraStatusWidget(QWidget* parent = nullptr);
    ~CHedraStatusWidget() override;

    QString caption() override { return tr("HEDRA STATUS"); }
    QString titleText() override { return tr("Hedra Status"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override;
    QColor titleTextColor() override;
    QColor titleStatusTextColor() override { return QColor(); }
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
    QString tileName() override { return tr("Hedra Status Tile"); }

    CHedraStatusViewAgent* agent() const { return m_agent; }
    CHedraStatusWidgetFactory* factory() const { return m_factory; }
    CFooter* footer() const { return m_footer; }

public slots:
    void UpdateData();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void forwardMouseEvent(QMouseEvent* event);
    bool isNotConfiguredColour() const;

    QVBoxLayout* m_verticalLayout = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QHBoxLayout* m_footerLayout = nullptr;
    QPointer<CConfig> m_config;
    QString m_widgetId;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    const QList<GRIDSquaredTileSize> m_supportedSizes{eSmallTile, eMediumTile, eFullViewTile};
    int m_tileKind = kSingleTileKind;
    QWidget* m_dragPlaceholder = nullptr;
    CHedraStatusViewAgent* m_agent = nullptr;
    CHedraStatusInfo* m_info = nullptr;
    CHedraStatusWidgetFactory* m_factory = nullptr;
    CFooter* m_footer = nullptr;
    QColor m_lastFooterColour;
    // Once the receiver's reports are there to show, every new size shows them.
    bool m_reportsShown = false;
    double m_scale = 1.0;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};

// Registers the heading tiles' pictures (idempotent).
void initHedraResources();
