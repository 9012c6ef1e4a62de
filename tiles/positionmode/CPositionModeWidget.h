#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "CConfig.h"

#include "FullViewWizardInfo.h"
#include "TileInterfaces.h"

class CConfig;
class CPositionModeGraphicsView;
class CPositionModeLargeOrMediumView;
class CPositionModeWidgetViewAgent;
class CSaveConfigSequence;
class CSubmissionTracker;
class CWidgetNotices;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QTimer;
class QVBoxLayout;

// The full view's title for a mode status: status text and colours.
struct CPositionModeTitle
{
    QString status;
    QColor background;
    QColor titleText;
    QColor statusText;
    bool blackIcon = false;

    static CPositionModeTitle of(const CPositionModeStatus& status);
};

// The "Position Mode" configuration tile: shows the receiver's positioning
// modes (available, configured, active) at one cell, 2x2 and 4x4, and in the
// full view, whose title bar names the configured modes and whose scene hosts
// the position-mode wizard. It owns the agent, keeps a copy of the agent's
// record with the mode status put in, and carries the wizard's commands to
// the agent. GUI thread only.
class CPositionModeWidget : public QWidget,
                            public IAbstractWidget,
                            public IAbstractTile,
                            public ISaveConfigRequester
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile ISaveConfigRequester)

public:
    static constexpr int kFullViewMinimumHeightPx = 650;
    static constexpr int kNarrowScreenWidthPx = 1080;
    static constexpr int kNarrowScreenMinimumWidthPx = 1200;
    static constexpr int kFullViewSceneMinimumWidthPx = 700;
    static constexpr int kFullViewSceneMinimumHeightPx = 500;

    explicit CPositionModeWidget(QWidget* parent = nullptr);
    ~CPositionModeWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return tr("Position Mode"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return m_statusText; }
    QColor titleBackgroundColor() override { return m_backgroundColour; }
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
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return eConfigTileCategory; }

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("Position Mode") + QStringLiteral(" Tile"); }

    CPositionModeWidgetViewAgent* agent() const { return m_agent; }
    CPositionModeGraphicsView* graphicsView() const { return m_graphicsView; }
    QGraphicsScene* currentScene() const { return m_scene; }
    CPositionModeLargeOrMediumView* largeOrMediumView() const { return m_largeOrMediumView; }
    // The tile's copy of the agent's record, with the mode status put in.
    FullViewWizardInfo wizardInfo() const { return m_info; }
    CPositionModeStatus modeStatus() const { return m_modeStatus; }
    CSaveConfigSequence* saveConfigSequence() const;
    CSubmissionTracker* submission() const { return m_submission; }

public slots:
    void updateData();
    void OnEnableTileView();
    void UpdateVersionData();
    // Sends the list as one submission: a trailing SAVECONFIG leaves only
    // once every other command was accepted, through the log housekeeping;
    // a list sent while one runs waits for it.
    void sendCommandList(const QStringList& commands);
    void onSendSaveConfig() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setupUi();
    void cancelGroup(const QList<quint16>& ids);
    void trimSubscriptions();
    void computeModeStatus();
    void refreshRecord();
    void updateTitle();
    void forwardMouseEvent(QMouseEvent* event);
    void onSubmissionFinished(bool ok);
    // Puts the finished submission's outcomes in the agent's record, quietly.
    void recordOutcomes();

    const QList<GRIDSquaredTileSize> m_supportedSizes{eFullViewTile};
    QVBoxLayout* m_verticalLayout = nullptr;
    CPositionModeGraphicsView* m_graphicsView = nullptr;
    CPositionModeWidgetViewAgent* m_agent = nullptr;
    QString m_widgetId;
    QSize m_tileDimensions;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_tileKind = kSingleTileKind;
    QWidget* m_dragPlaceholder = nullptr;
    QGraphicsScene* m_scene = nullptr;
    QPointer<CConfig> m_config;
    QString m_statusText;
    QColor m_backgroundColour{241, 195, 50};
    QColor m_titleTextColour{0, 0, 0};
    QColor m_statusTextColour{0, 0, 0};
    QGraphicsProxyWidget* m_proxy = nullptr;
    bool m_proxyCreated = false;
    CPositionModeLargeOrMediumView* m_largeOrMediumView = nullptr;
    CPositionModeStatus m_modeStatus;
    FullViewWizardInfo m_info;
    bool m_subscriptionsTrimmed = false;
    // Once the receiver reported, a full view opened later is titled from it.
    bool m_reportsShown = false;
    CSubmissionTracker* m_submission = nullptr;   // child
    quint32 m_submissionsSent = 0;
    quint32 m_submissionsJudged = 0;
    bool m_submissionLinkLost = false;
    QStringList m_otherCommandFailures;   // see FullViewWizardInfo::otherCommandFailures
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
