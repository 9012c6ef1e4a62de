#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "TileInterfaces.h"

class CConfig;
class CFooter;
class CSaveConfigSequence;
class CSubmissionTracker;
class CHedraConfigInfo;
class CHedraConfigViewAgent;
class CHedraConfigWidgetFactory;
class CWidgetNotices;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;

// The heading configuration tile "HEDRA" of a connection window's Config
// view: the receiver's heading role (MASTER, ROVER, dual antenna, dual card)
// in its footer and size views, in the state colour; its full view holds the
// heading wizard or the dual-antenna or dual-card panel. A SAVECONFIG at the
// end of a command list leaves once the receiver has answered the commands
// before it and the program's logs are removed from the receiver. GUI thread
// only.
class CHedraConfigWidget : public QWidget,
                           public IAbstractWidget,
                           public IAbstractTile,
                           public ISaveConfigRequester
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile ISaveConfigRequester)

public:
    static constexpr int kFullViewMinimumWidthPx = 830;
    static constexpr int kFullViewMinimumHeightPx = 650;

    explicit CHedraConfigWidget(QWidget* parent = nullptr);
    ~CHedraConfigWidget() override;

    QString caption() override { return tr("HEDRA"); }
    QString titleText() override { return tr("HEDRA"); }
    QPixmap titleIcon() override;
    QString titleStatus() override;
    QColor titleBackgroundColor() override;
    QColor titleTextColor() override;
    QColor titleStatusTextColor() override { return titleTextColor(); }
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
    QString tileName() override { return tr("HEDRA Tile"); }

    CHedraConfigViewAgent* agent() const { return m_agent; }
    CHedraConfigWidgetFactory* factory() const { return m_factory; }
    CFooter* footer() const { return m_footer; }
    CSaveConfigSequence* saveConfigSequence() const;
    CSubmissionTracker* submission() const { return m_submission; }
    // Whether a held SAVECONFIG waits for the answers to the commands before it.
    bool isSaveConfigPending() const;

public slots:
    void UpdateData();
    void UpdateDualantennaData();
    // Writes each command of the list, in order, through the agent.
    void sendCommandList(QStringList& commandsList);
    void OnEnableTileView();
    // The housekeeping is done: the held SAVECONFIG leaves.
    void onSendSaveConfig() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Marks the fields of the waiting list's commands as waiting.
    void markWaiting();
    void forwardMouseEvent(QMouseEvent* event);
    bool isNotConfiguredColour() const;
    void updateFooter(const QColor& tileColour);
    void onSubmissionFinished(bool ok);
    void onSubmissionStarted();
    // After a verdict: the settings the receiver reports only once or on a
    // change are asked for again, so every page shows what it now has.
    void askForSettingsAgain();
    // Hands the full view the newest record and has its dual-antenna panel show
    // the receiver's rates.
    void showReceiverRates(QWidget* view);

    QVBoxLayout* m_verticalLayout = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QHBoxLayout* m_footerLayout = nullptr;
    QPointer<CConfig> m_config;
    QString m_widgetId;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    const QList<GRIDSquaredTileSize> m_supportedSizes{eFullViewTile};
    int m_tileKind = kSingleTileKind;
    QWidget* m_dragPlaceholder = nullptr;
    CHedraConfigViewAgent* m_agent = nullptr;
    CHedraConfigInfo* m_info = nullptr;
    CHedraConfigWidgetFactory* m_factory = nullptr;
    CFooter* m_footer = nullptr;
    QStringList m_waitingCommands;   // the list waiting for the running submission
    CSubmissionTracker* m_submission = nullptr;   // child
    bool m_logsRequested = false;   // between requestLogs() and cancelLogs()
    QColor m_footerColour{241, 195, 50};
    // Once the receiver's reports are there to show, every new size shows them.
    bool m_reportsShown = false;
    double m_scale = 1.0;
    const QMap<int, QString> m_statusTexts;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
