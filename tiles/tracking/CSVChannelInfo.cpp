/*
 * Restores log order among one channel's records; an unknown key gives an empty list.
 */
#include "CSVChannelInfo.h"

#include <algorithm>

QList<CSVChannelInfo> channelRecords(const ChannelInfoMap& map, quint32 channelNumber)
{
    QList<CSVChannelInfo> records = map.values(channelNumber);
    std::reverse(records.begin(), records.end());
    return records;
}
