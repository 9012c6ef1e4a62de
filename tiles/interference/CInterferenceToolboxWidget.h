#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "CKeptTab.h"
#include "ConnectionWidgetInterfaces.h"
#include "GridTypes.h"
#include "InterferenceTypes.h"
#include "TileInterfaces.h"

class CConfig;
class CFooter;
class CInterferenceToolboxTabWidget;
class CInterferenceToolboxViewAgent;
class CWidgetNotices;
class InterferenceAdapter;
class InterferenceFullView;
class InterferenceSpectrumQueue;
class QVBoxLayout;

// The interference toolkit tile of a connection window (a status tile in the
// medium, large and full-view sizes). Its body is the band tab widget; under
// it a footer coloured by the shown band's interference state. It owns its
// agent, whose adapter runs in a thread of its own; the tile only wires: it
// connects the adapter to the band pages and their full views, forwards the
// current band and size to the adapter, lays the tabs out for the size and
// turns the adapter's interference status into title-bar and footer colours.
// Everything it learns from the adapter comes by queued signals or through
// the adapter's locked getters. GUI thread only.
class CInterferenceToolboxWidget : public QWidget,
                                   public IAbstractWidget,
                                   public IAbstractTile,
                                   public IKeptAcrossReconnect
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractTile IKeptAcrossReconnect)

public:
    static constexpr int kReloadWaitMs = 4000;
    static constexpr int kFullViewMinimumWidthPx = 1100;

    explicit CInterferenceToolboxWidget(QWidget* parent = nullptr);
    ~CInterferenceToolboxWidget() override;

    // IKeptAcrossReconnect: the tile made after a reset or reconnect shows
    // the band this one showed, once the receiver's report has made the tabs.
    QVariantMap keptState() override;
    void restoreKeptState(const QVariantMap& state) override;

    QString caption() override { return QString(); }
    QString titleText() override;
    QPixmap titleIcon() override { return m_titleIcon; }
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
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override;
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
    QString tileName() override;

    // The full-view size for a screen of that size.
    static QSize fullViewSizeFor(const QSize& screen);
    // The medium tab width in design pixels for a capability and L-band option.
    static int mediumTabWidth(int capability, bool hasLBand);
    // The screen the layout rules read; the primary screen unless a test set one.
    void setScreenSize(const QSize& size) { m_screenSize = size; }
    QSize screenSize() const;
    // The wait after a click on the current tab before the wideband source returns.
    void setReloadWait(int milliseconds) { m_reloadWaitMs = milliseconds; }

    CInterferenceToolboxViewAgent* agent() const { return m_agent; }
    InterferenceAdapter* adapter() const { return m_adapter; }
    CInterferenceToolboxTabWidget* tabWidget() const { return m_tabWidget; }
    CFooter* footer() const { return m_footer; }
    int currentBand() const { return m_currentBand; }
    bool areBandsBuilt() const { return m_bandsBuilt; }
    bool arePagesBuilt() const { return m_pagesBuilt; }
    QSize fullViewSize() const { return m_fullViewSize; }
    // The full view of the tab at the index, or null.
    InterferenceFullView* fullViewOfTab(int index) const;

signals:
    void esBandChanged(CGPSDataHelper::eGNSSFrequencyBand band);
    void esViewChanged(GRIDSquaredTileSize size);

public slots:
    void updateLVInterferenceData();
    void updateLVConstellationsData();
    void onTabChanged(int band);
    void reLoadTabToDefaultState(int band);
    void onSAFFTSizeChanged(CGPSDataHelper::eITBFFTSize size);
    void updateBannerColor();
    void updateFooterColor(QColor color);
    // The receiver's answers to ITPROGFILTCONFIG and ITBANDPASSCONFIG, each
    // handed to the band view whose command it answers.
    void onProgFiltConfigAnswer(QString answer);
    void onBandPassConfigAnswer(QString answer);

protected:
    // Watches the area that holds the full view, to fit its width.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void forwardMouseEvent(QMouseEvent* event);
    void layoutTabMetrics(int capability, bool hasLBand);
    void fitFullView();
    void wireBandPages();
    void wireFullView(InterferenceFullView* view);
    InterferenceFullView* viewAwaitingAnswer(int commandId) const;

    QVBoxLayout* m_verticalLayout = nullptr;
    CInterferenceToolboxViewAgent* m_agent = nullptr;
    QWidget* m_dragPlaceholder = nullptr;
    CInterferenceToolboxTabWidget* m_tabWidget = nullptr;
    // The band tab of the tile this one replaces, until the tabs are made.
    CKeptTab m_keptTab;
    InterferenceAdapter* m_adapter = nullptr;
    InterferenceSpectrumQueue* m_spectrumQueue = nullptr;
    CFooter* m_footer = nullptr;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    int m_tileKind = kSingleTileKind;
    CGPSDataHelper::eGNSSFrequencyBand m_currentBand = CGPSDataHelper::eUnknownBand;
    QColor m_titleBackgroundColor;
    QColor m_titleTextColor{255, 255, 255, 255};
    QPixmap m_titleIcon;
    QColor m_titleStatusTextColor{255, 255, 255, 255};
    bool m_bandsBuilt = false;
    bool m_pagesBuilt = false;
    double m_tabHeightFactor = 0.05;
    double m_tabFontDivisor = 2.3;
    double m_tabWidthFactor = 0.04;
    QString m_titleStatus;
    QString m_widgetId;
    const QList<GRIDSquaredTileSize> m_supportedSizes{eMediumTile, eLargeTile, eFullViewTile};
    double m_scale = 1.0;
    QSize m_fullViewSize;
    QPointer<QWidget> m_fitHolder;
    QPointer<CConfig> m_config;
    QSize m_pixels;
    QSize m_screenSize;
    int m_reloadWaitMs = kReloadWaitMs;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};

// Registers the interference tiles' pictures (idempotent).
void initInterferenceResources();
