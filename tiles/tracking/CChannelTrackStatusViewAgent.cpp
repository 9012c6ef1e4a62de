/*
 * Turns receiver messages into the channel records and counts that one tracking tile shows. A
 * broker's signal enters through notifyWidgets(), which takes the message lock and chooses the
 * handler by message id. The TRACKSTAT handler rebuilds the channel map and counts, the BESTPOS
 * handler sets the solution flags, and both end by emitting UpdateData() so that the tile reads
 * the new values.
 */
#include "CChannelTrackStatusViewAgent.h"

#include <QMutexLocker>

#include "CBestPos.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CGPSDataHelper.h"
#include "CTrackStat.h"

namespace {
// PPP_CONVERGING, PPP, INS_PPP_CONVERGING, INS_PPP, PPP_BASIC_CONVERGING,
// PPP_BASIC, INS_PPP_BASIC and INS_PPP_BASIC_CONVERGING.
const QList<quint32> kLbandSolutionTypes{68, 69, 73, 74, 77, 78, 79, 80};
} // namespace

CChannelTrackStatusViewAgent::CChannelTrackStatusViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
    , m_lbandSolutionTypes(kLbandSolutionTypes)
{
}

// The flags answer for the SBAS and L-band tiles only; a tile of any other system gets the
// satellite count from the last TRACKSTAT.
quint8 CChannelTrackStatusViewAgent::usedSatelliteCountOrFlag() const
{
    if (m_satelliteSystem == CGPSDataHelper::eLBandSystem)
        return m_lbandSolution ? 1 : 0;
    if (m_satelliteSystem == CGPSDataHelper::eSBASSystem)
        return m_sbasSolution ? 1 : 0;
    return m_usedCount;
}

void CChannelTrackStatusViewAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&messageMutex());
    // The message is identified by its sender, not by the argument; a direct call, or a signal
    // from another kind of object, is dropped.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker)
        return;
    if (broker->getMessageId() == kTrackStatId)
        handleTrackStat();
    else if (broker->getMessageId() == kBestPosId)
        handleBestPos();
}

void CChannelTrackStatusViewAgent::handleTrackStat()
{
    CBrokerage* router = brokerage();
    auto* decoder = router ? qobject_cast<CTrackStat*>(router->parserFor(kTrackStatId)) : nullptr;
    // Without a decoder the former records and counts stay, and no update is sent.
    if (!decoder)
        return;
    const QList<CTrackStatChannel> channels = decoder->getChannels();
    // Rebuilt from nothing, so channels that are no longer reported for this system disappear.
    m_channelInfo.clear();
    for (int index = 0; index < channels.size(); ++index) {
        const CTrackStatChannel& channel = channels.at(index);
        const int system = CTrackStat::systemOfChannelStatus(channel.status);
        if (system != m_satelliteSystem)
            continue;
        CSVChannelInfo record;
        record.carrierToNoise = channel.cno;
        record.doppler = channel.doppler;
        record.lockTime = channel.lockTime;
        record.pseudorange = channel.pseudorange;
        record.residual = channel.residual;
        record.rejectCode = channel.rejectCode;
        record.pseudorangeWeight = channel.weight;
        record.prn = channel.prn;
        record.satelliteSystem = system;
        record.channelNumber = quint16(decoder->getChannelNumber(index));
        record.active = CTrackStat::isChannelActive(channel.status);
        record.signalName = CTrackStat::signalNameOfChannelStatus(channel.status, system);
        // Keyed by channel number: a second record with the same number would replace the first.
        m_channelInfo.insert(record.channelNumber, record);
    }
    // Taken from the decoder and not from the map's size, since one satellite can be tracked on
    // several channels, one for each signal.
    m_trackedCount = quint8(decoder->getTrackedSatellites(m_satelliteSystem));
    m_usedCount = quint8(decoder->getUsedSatellites(m_satelliteSystem));
    emit UpdateData();
}

void CChannelTrackStatusViewAgent::handleBestPos()
{
    CBrokerage* router = brokerage();
    QObject* parser = router ? router->parserFor(kBestPosId) : nullptr;
    if (!parser)
        return;
    if (auto* bestPos = qobject_cast<CBestPos*>(parser)) {
        // Type 18 sets the flag on an SBAS tile and type 68 on an L-band tile; any other type
        // clears it again.
        const quint32 positionType = bestPos->getPositionType();
        if (m_satelliteSystem == CGPSDataHelper::eLBandSystem)
            m_lbandSolution = m_lbandSolutionTypes.contains(positionType);
        if (m_satelliteSystem == CGPSDataHelper::eSBASSystem)
            m_sbasSolution = positionType == kSbasPositionType;
    }
    emit UpdateData();
}
