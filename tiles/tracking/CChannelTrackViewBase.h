#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "IChannelTrackView.h"

class CChannelTrackButton;
class CRotatableLabel;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

// What the five channel track views share: one bar button per channel with
// one bar per signal, the value axis with its title and unit, the PRN and
// channel rows under the bars, the arrows that scroll through more than 14
// channels in the medium size, and the full view's legend of the channel
// under the mouse. Each view adds the quantity it shows, its scaling, its
// texts and a few measures. Created, sized, fed and laid out only by the tab
// widget. GUI thread only.
class CChannelTrackViewBase : public QWidget, public IChannelTrackView
{
    Q_OBJECT
    Q_INTERFACES(IChannelTrackView)

public:
    static constexpr int kMediumVisibleChannels = 14;
    static constexpr int kBaseFontPixels = 10;

    void createChannelButtons() override;
    void createAxisLabels() override;
    void layoutChannels(const QRect& rect) override;
    void updateChannels(ChannelInfoMap channels, quint8 used, quint8 tracked) override;
    void setTileSize(const int& size) override;
    void setChannelCount(const quint16& count) override;
    void setSignalCount(const quint16& count) override;
    // Stores both bounds; the lock-time view only ever widens.
    void setRange(const double& minimum, const double& maximum) override;
    void updateScale() override = 0;

    // For tests and the tile: what the view shows.
    QList<CChannelTrackButton*> buttons() const { return m_buttons; }
    QList<QLabel*> axisValueLabels() const { return m_axisValueLabels; }
    QList<QLabel*> prnLabels() const { return m_prnLabels; }
    QList<QLabel*> channelLabels() const { return m_channelLabels; }
    QList<QLabel*> legendValues() const { return m_legendValues; }
    QList<QLabel*> legendSignalNames() const { return m_legendSignalNames; }
    QList<QLabel*> legendQualities() const { return m_legendQualities; }
    QLabel* legendPrnLabel() const { return m_legendPrnLabel; }
    QLabel* legendChannelLabel() const { return m_legendChannelLabel; }
    QFrame* legendFrame() const { return m_legendFrame; }
    QFrame* highlightFrame() const { return m_highlightFrame; }
    QFrame* barFrame() const { return m_barFrame; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QPushButton* scrollForwardButton() const { return m_scrollForwardButton; }
    QPushButton* scrollBackButton() const { return m_scrollBackButton; }
    QStringList signalColours() const { return m_signalColours; }
    bool legendColoursFixed() const { return m_legendColoursFixed; }
    double rangeMinimum() const { return m_rangeMinimum; }
    double rangeMaximum() const { return m_rangeMaximum; }
    int tileSize() const { return m_tileSize; }
    quint32 channelCount() const { return m_channelCount; }
    quint32 signalCount() const { return m_signalCount; }

public slots:
    void displayLegendInformation(QList<CSVChannelInfo> lstSVChannelInfo, quint32 uiBarIndex);
    void onScrollButtonClicked(bool state);
    void onScrollButtonRevClicked(bool state);

protected:
    explicit CChannelTrackViewBase(QWidget* parent = nullptr);
    // Builds the widgets; called by each view's constructor once its texts are known.
    void construct();

    // What each view shows and how.
    virtual bool isDual() const { return false; }
    virtual int axisLabelCount() const { return 7; }
    virtual int rowDivisor() const { return 6; }
    virtual QString unitText() const = 0;
    virtual QString axisTitle() const = 0;
    virtual QString legendHeading() const = 0;
    virtual double barValue(const CSVChannelInfo& record) const = 0;
    virtual QString legendValueText(const CSVChannelInfo& record) const = 0;
    // The widest axis text: where the full-view axis starts, and its labels' width.
    virtual QString axisOffsetSample() const = 0;
    virtual QString axisWidthSample() const { return axisOffsetSample(); }
    virtual QString legendValueSample() const = 0;
    virtual int mediumPrnTitleWidth() const;
    virtual int mediumAxisLabelWidth() const;
    virtual int unitGap() const { return 30; }
    // Extra length of the rotated axis title and unit, so that no letter is cut.
    virtual int rotatedTextSlack() const { return 0; }
    virtual bool hasQuality() const { return false; }
    virtual bool unitPlacedLeft() const { return false; }
    virtual bool legendValueCentred() const { return true; }
    virtual bool keepsNameFontReadable() const { return false; }
    virtual bool measuresLegendFontsInFloat() const { return false; }
    // Bar ranges given at creation (C/N0, pseudorange, residual).
    virtual bool setsBarRangeAtCreation() const { return true; }
    // Only-widening ranges (lock time).
    virtual bool widensRangeOnly() const { return false; }

    void setAxisTexts(const QStringList& texts);
    void setButtonRanges(double minimum, double maximum);

    double m_scale = 1.0;
    double m_rangeMinimum = 0.0;
    double m_rangeMaximum = 0.0;
    int m_labelPrecision = 0;

private:
    void fillLegendSignals(const QList<CSVChannelInfo>& records);
    void layoutLegend(const QRect& rect);
    void placeHighlight();
    void setBarFrameColor(const QColor& color);
    void moveLabels(int step);
    int legendFontPixels(int extent, int factor, bool keepReadable) const;

    QList<CChannelTrackButton*> m_buttons;
    QList<QLabel*> m_axisValueLabels;
    QList<QLabel*> m_prnLabels;
    QList<QLabel*> m_channelLabels;
    quint32 m_channelCount = 0;
    quint32 m_signalCount = 0;
    int m_tileSize = 6;
    QFrame* m_barFrame = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    int m_scrollSteps = 0;
    QFrame* m_legendFrame = nullptr;
    QFrame* m_highlightFrame = nullptr;
    QLabel* m_prnTitleLabel = nullptr;
    QLabel* m_channelTitleLabel = nullptr;
    QLabel* m_legendTitleLabel = nullptr;
    QPushButton* m_scrollForwardButton = nullptr;
    QPushButton* m_scrollBackButton = nullptr;
    QLabel* m_legendPrnLabel = nullptr;
    QLabel* m_legendChannelLabel = nullptr;
    QList<QLabel*> m_legendSwatches;
    QList<QLabel*> m_legendSignalNames;
    QList<QLabel*> m_legendSeparators;
    QList<QLabel*> m_legendValues;
    QList<QLabel*> m_legendQualities;
    CRotatableLabel* m_axisTitleLabel = nullptr;
    CRotatableLabel* m_unitLabel = nullptr;
    bool m_legendColoursFixed = false;
    QStringList m_signalColours;
    quint32 m_hoveredBarIndex = 0;
    QColor m_barFrameColor;
    // Whether the frame's style sheet shows m_barFrameColor yet.
    bool m_barFrameStyled = false;
    QLabel* m_goodLegendLabel = nullptr;
    QLabel* m_averageLegendLabel = nullptr;
    QLabel* m_poorLegendLabel = nullptr;
    int m_firstLabelX = 0;
    // The row of the channel numbers after the last layout (the highlight reaches below it).
    int m_channelRowBottom = 0;
};
