#pragma once

#include <QRect>
#include <QtPlugin>

#include "CSVChannelInfo.h"

#define IChannelTrackView_iid "com.Orvane.Tarvik.IChannelTrackView/1.0"

// One bar chart of the channel track tab widget, which is its only caller.
// GUI thread only.
class IChannelTrackView
{
public:
    virtual ~IChannelTrackView() = default;

    virtual void createChannelButtons() = 0;
    // Creates the legend rows, one per signal.
    virtual void createAxisLabels() = 0;
    // A null rectangle takes the parent's size.
    virtual void layoutChannels(const QRect& rect) = 0;
    // `used` only matters as zero or not; `tracked` is not used by the views.
    virtual void updateChannels(ChannelInfoMap channels, quint8 used, quint8 tracked) = 0;
    virtual void setTileSize(const int& size) = 0;
    virtual void setChannelCount(const quint16& count) = 0;
    virtual void setSignalCount(const quint16& count) = 0;
    virtual void setRange(const double& minimum, const double& maximum) = 0;
    // Rewrites the axis labels (and, where the range moves, the bar ranges).
    virtual void updateScale() = 0;
};

Q_DECLARE_INTERFACE(IChannelTrackView, IChannelTrackView_iid)
