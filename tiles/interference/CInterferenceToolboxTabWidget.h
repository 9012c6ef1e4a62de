#pragma once

#include <QColor>
#include <QMap>
#include <QMultiMap>
#include <QStringList>
#include <QTabWidget>

#include "GridTypes.h"
#include "InterferenceTypes.h"

class CFrequencyWidget;
class QLabel;

// The band tabs of the interference toolkit tile: one tab per band the
// receiver can examine (L1, L2, L5, L-Band), each holding its band page. It
// styles its tab bar for the tile size, keeps the last status colour of each
// band, forwards band status updates to the current page and tells the tile
// when the user changes or re-clicks a tab. The tab data of a tab is the band
// of its page. GUI thread only.
class CInterferenceToolboxTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr int kPlaybackConnection = 3;

    explicit CInterferenceToolboxTabWidget(QWidget* parent = nullptr);

    void setConnectionType(int type) { m_connectionType = type; }
    void setTabHeight(int pixels) { m_tabHeight = pixels; }
    void setTabWidth(int designPixels) { m_tabWidth = designPixels; }
    // A size below 1 is stored as 5.
    void setTabFontSize(int points) { m_tabFontSize = points < 1 ? 5 : points; }
    void rebuildStyleSheet();
    // Creates the band tabs and their pages; capability 1 single, 2 dual, 3 all
    // frequencies, 0 unknown (only the L-Band tab, when present).
    void createTabs(quint8 capability, bool hasLBand);
    void setSupportedSystems(const SupportedSystemsMap& systems);
    void setSignalLists(const SignalListsByBand& lists);
    // Hands each page its signal list and lets it build its frames; acts once.
    void buildPages();
    void updateBandData(const BandInterferenceStatus& status);
    void setTileSize(GRIDSquaredTileSize size);

    CFrequencyWidget* page(int index) const;
    int bandOfTab(int index) const;
    int currentBand() const { return m_currentBand; }
    int tabHeight() const { return m_tabHeight; }
    int tabWidth() const { return m_tabWidth; }
    int tabFontSize() const { return m_tabFontSize; }
    int bandTabCount() const { return m_tabCount; }
    bool hasLBandTab() const { return m_hasLBand; }
    bool arePagesBuilt() const { return m_pagesBuilt; }
    GRIDSquaredTileSize tileSize() const { return m_tileSize; }
    QColor bandColor(int band) const { return m_colorByBand.value(band); }
    SupportedSystemsMap supportedSystems() const { return m_supportedSystems; }
    SignalListsByBand signalLists() const { return m_signalLists; }
    double scale() const { return m_scale; }
    // Shown over the empty widget until the receiver's bands are known.
    QLabel* waitingLabel() const { return m_waitingLabel; }

signals:
    void tabChanged(int band);
    void esUpdateFooterColor(QColor color);
    void processTabBarClick(int freq);

public slots:
    void onCurrentChanged(int index);
    void onTabBarClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    QString styleSheetText(const QColor& background, bool fromTabChange) const;
    void styleWaitingLabel();

    int m_lastShownIndex = 0;
    bool m_hasLBand = false;
    int m_currentBand = CGPSDataHelper::eUnknownBand;
    int m_lastStyledIndex = 0;
    SignalListsByBand m_signalLists;
    SupportedSystemsMap m_supportedSystems;
    bool m_pagesBuilt = false;
    qint8 m_tabCount = 0;
    GRIDSquaredTileSize m_tileSize = eNoTileSize;
    GRIDSquaredTileSize m_lastStyledTileSize = eNoTileSize;
    int m_tabFontSize = 5;
    int m_tabHeight = 0;
    int m_tabWidth = 0;
    BandInterferenceStatus m_lastBandRecord;
    QMap<int, QColor> m_colorByBand;
    int m_connectionType = -1;
    double m_scale = 1.0;
    QLabel* m_waitingLabel = nullptr;
};
