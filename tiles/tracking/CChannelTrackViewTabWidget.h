#pragma once

#include <QRect>
#include <QTabWidget>

#include "CSVChannelInfo.h"

class IChannelTrackView;

// The five channel track views as tabs: C/N0, pseudorange, Doppler, residual
// and lock time. Sets the views up from the first channel map and from then
// on refreshes only the view of the current tab. GUI thread only.
class CChannelTrackViewTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit CChannelTrackViewTabWidget(QWidget* parent = nullptr);
    ~CChannelTrackViewTabWidget() override;

    // Medium tab texts for size 2, the long ones otherwise; passes the size on.
    void setTileSize(int size);
    void setRanges(const CChannelTrackRanges& ranges);
    CChannelTrackRanges ranges() const { return m_ranges; }
    void layoutViews(QRect rect);
    void updateViews(ChannelInfoMap channels, quint8 used, quint8 tracked);
    bool isInitialised() const { return m_initialised; }

private:
    IChannelTrackView* viewAt(int index) const;

    bool m_initialised = false;
    CChannelTrackRanges m_ranges{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};
