#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "TileInterfaces.h"

class CConfig;
class CFooter;
class CFusorConfigInfo;
class CFusorConfigViewAgent;
class CFusorConfigWidgetFactory;
class CReceiverProperties;
class CSaveConfigSequence;
class CSubmissionTracker;
class CWidgetNotices;
class QTimer;
class QHBoxLayout;
class QVBoxLayout;

// The INS configuration tile ("Fusor Configuration"): whether the receiver's
// INS is configured and its INS solution status in the size views, the INS
// configuration wizard in the full view. Its agent keeps the receiver's INS
// configuration; the tile refreshes its view, title colours and footer after
// every message. Registered as "CFusorConfigStatusWidget". GUI thread only.
class CFusorConfigStatusWidget : public QWidget,
                                 public IAbstractWidget,
                                 public IAbstractTile,
                                 public ISaveConfigRequester
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile ISaveConfigRequester)

public:
    explicit CFusorConfigStatusWidget(QWidget* parent = nullptr);
    ~CFusorConfigStatusWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return tr("Fusor Configuration"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return m_titleStatus; }
    QColor titleBackgroundColor() override { return m_titleBackgroundColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColor; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* configuration) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return eConfigTileCategory; }

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return {eFullViewTile}; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override;
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("Fusor Tile"); }

    // Copies the receiver model's INS capabilities into the agent's records
    // (setConfiguration does this with the connection's model).
    void applyReceiverProperties(const CReceiverProperties* properties);

    CFusorConfigViewAgent* agent() const { return m_agent; }
    CFusorConfigWidgetFactory* factory() const { return m_factory; }
    CFooter* footer() const { return m_footer; }
    CSaveConfigSequence* saveConfigSequence() const;
    CSubmissionTracker* submission() const { return m_submission; }

public slots:
    void onUpdateData();
    void sendCommandList(QStringList commands);
    void OnEnableTileView();
    // The connection's go-ahead for the held SAVECONFIG.
    void onSendSaveConfig() override;

private:
    void refreshSizeView();
    void refreshFullViewTitle();
    int receiverFamily() const;
    void onSubmissionFinished(bool ok);
    void onSubmissionStarted();
    // The key a command's answer is recorded under.
    static quint16 answerKey(const QString& command);

    QVBoxLayout* m_contentLayout = nullptr;
    QHBoxLayout* m_footerLayout = nullptr;
    CFusorConfigWidgetFactory* m_factory = nullptr;   // owned
    CFusorConfigViewAgent* m_agent = nullptr;         // child
    CFusorConfigInfo* m_info = nullptr;               // the agent's
    QPointer<CConfig> m_configuration;
    CFooter* m_footer = nullptr;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_tileKind = kSingleTileKind;
    QWidget* m_dragPlaceholder = nullptr;
    QString m_widgetId;
    QString m_titleStatus;
    QColor m_titleBackgroundColor;
    QColor m_titleTextColor;
    QColor m_titleStatusTextColor;
    QColor m_footerColor{241, 195, 50};
    // Once the receiver reported, a full view opened later is titled from it.
    bool m_reportsShown = false;
    int m_family = -1;
    double m_scale = 1.0;
    CSubmissionTracker* m_submission = nullptr;   // child
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
