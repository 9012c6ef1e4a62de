#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "CGPSDataHelper.h"
#include "CIcomPortRow.h"
#include "CInterfaceModeRow.h"
#include "CSerialConfigRow.h"
#include "TileInterfaces.h"

class CFooter;
class CIcomConfigModel;
class CInterfaceModeModel;
class CPortConfigViewAgent;
class CPortConfigWidgetFactory;
class CSubmissionTracker;
class CSerialConfigModel;
class IAbstractPortConfigWidget;
class QFrame;
class QVBoxLayout;
class QHBoxLayout;

// The "PORT" configuration tile: the receiver's serial ports, interface modes
// and ICOM ports, shown read-only at size 2 and edited in the full view. The
// tile owns the three row lists and their models; its agent fills the lists
// and forwards responses, and the full view's command lists go out through
// the agent. The full view's submissions (CSubmissionTracker) save through
// this tile: the connection's log housekeeping runs before their SAVECONFIG,
// as for every configuration tile.
// Registered as "CPortConfigWidget". GUI thread only.
class CPortConfigWidget : public QWidget,
                          public IAbstractWidget,
                          public IAbstractTile,
                          public ISaveConfigRequester,
                          public IKeptAcrossReconnect
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile ISaveConfigRequester IKeptAcrossReconnect)

public:
    explicit CPortConfigWidget(QWidget* parent = nullptr);
    ~CPortConfigWidget() override;

    // IKeptAcrossReconnect: the tile made after a reset or reconnect shows
    // the tab each of its views showed.
    QVariantMap keptState() override;
    void restoreKeptState(const QVariantMap& state) override;

    QString caption() override { return tr("PORT"); }
    QString titleText() override { return tr("Port"); }
    QPixmap titleIcon() override;
    QString titleStatus() override { return tr(""); }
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
    QList<quint16> requiredLogs() override;
    int widgetCategory() override { return eConfigTileCategory; }

    GRIDSquaredTileSize tileSize() override { return m_tileSize; }
    void setTileSize(GRIDSquaredTileSize size) override { m_tileSize = size; }
    QList<GRIDSquaredTileSize> supportedSizes() override { return m_supportedSizes; }
    int tileKind() override { return m_tileKind; }
    void setTileKind(int kind) override { m_tileKind = kind; }
    void setDragPlaceholder(QWidget* placeholder) override { m_dragPlaceholder = placeholder; }
    QWidget* dragPlaceholder() override { return m_dragPlaceholder; }
    void changeSize(GRIDSquaredTileSize size, QSize pixels, QString context) override;
    QString tileName() override { return tr("PORT Tile"); }

    CPortConfigViewAgent* agent() const { return m_agent; }
    // The full view's submissions; owned by the full view.
    CSubmissionTracker* submissionTracker() const;
    CPortConfigWidgetFactory* factory() const { return m_factory; }
    const CSerialConfigRowList& serialRows() const { return m_serialRows; }
    const CInterfaceModeRowList& interfaceRows() const { return m_interfaceRows; }
    const CIcomPortRowList& icomRows() const { return m_icomRows; }
    CSerialConfigModel* serialModel() const { return m_serialModel; }
    CInterfaceModeModel* interfaceModel() const { return m_interfaceModel; }
    CIcomConfigModel* icomModel() const { return m_icomModel; }

public slots:
    void UpdateSerialConfigData();
    void UpdateInterfaceModeData();
    void UpdateIcomConfigData();
    void UpdateTableViewData();
    void UpdateSerialCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateInterfaceModeCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateSaveConfigCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateEchoCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void UpdateIcomConfigCommandResponse(CGPSDataHelper::eCommandResponseMessage code);
    void sendCommandsList(QStringList commands);
    // The housekeeping is done: the held SAVECONFIG leaves.
    void onSendSaveConfig() override;

signals:
    // The log housekeeping before SAVECONFIG (wired by the connection).

private slots:
    void onUpdateInterfaceModePortList(QStringList& ports);

private:
    // After a verdict the receiver is asked for its ports again, and for a
    // while every report it sends replaces the tables' rows, the user's
    // edits included: the tables show what the receiver then has.
    static constexpr int kFollowAfterVerdictMs = 1000;
    void followReceiverAfterVerdict();
    void showReceiverRows();

    void setupForm();
    IAbstractPortConfigWidget* viewOf(int size) const;
    IAbstractPortConfigWidget* fullView() const;

    QElapsedTimer m_sinceVerdict;   // invalid while no verdict is followed
    QVBoxLayout* m_outerLayout = nullptr;
    QFrame* m_frame = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QHBoxLayout* m_footerLayout = nullptr;
    CPortConfigViewAgent* m_agent = nullptr;   // owned
    QString m_widgetId;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    GRIDSquaredTileSize m_shownSize = eNoTileSize;
    // The tab each view showed in the tile this one replaces, by size, until
    // that view is first shown.
    QMap<int, qint64> m_keptTabs;
    QColor m_titleBackgroundColor;
    QColor m_titleTextColor{255, 255, 255, 255};
    QColor m_titleStatusTextColor{255, 255, 255, 255};
    int m_tileKind = kSingleTileKind;
    QList<GRIDSquaredTileSize> m_supportedSizes;
    QWidget* m_dragPlaceholder = nullptr;
    CFooter* m_footer = nullptr;
    CPortConfigWidgetFactory* m_factory = nullptr;   // owned
    CSerialConfigRowList m_serialRows;
    CSerialConfigModel* m_serialModel = nullptr;     // owned
    CInterfaceModeRowList m_interfaceRows;
    CInterfaceModeModel* m_interfaceModel = nullptr; // owned
    CIcomPortRowList m_icomRows;
    CIcomConfigModel* m_icomModel = nullptr;         // owned
    QPointer<CConfig> m_configuration;
    double m_scale = 1.0;
};
