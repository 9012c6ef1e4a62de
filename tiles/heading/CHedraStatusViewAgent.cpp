/*
 * Turns decoded receiver messages into the heading status record and decides the status colour
 * from it. notifyWidgets finds the decoder for the message that arrived, lets the matching handler
 * store its values, then runs evaluateStatus over everything kept so far. The colour thus depends
 * on the latest state of several messages, which may arrive in any order. A message wrapped in
 * RXCONFIG is unpacked and parsed first.
 */
#include "CHedraStatusViewAgent.h"

#include <QMutexLocker>
#include <QtEndian>

#include "CBestPos.h"
#include "CBestSats.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CDualAntennaDecoders.h"
#include "CPortStats.h"
#include "CPositionModeLogs.h"
#include "CTheme.h"
#include "IAbstractLogParser.h"
#include "LogFrame.h"

namespace {

using LogFrame::kHeaderLength;
using LogFrame::kMessageIdOffset;
// The record and the averaging status start at -1, which equals none of these four values, so a
// message that has not arrived is never taken for one of these states.
constexpr int kSwitchOn = 1;
constexpr int kSolutionComputed = 0;
constexpr int kFixedPosition = 1;
constexpr int kAveragingInProgress = 1;
// The receive modes of a heading rover's correction port.
constexpr quint32 kRtcaMode = 3;
constexpr quint32 kOrvanexMode = 35;

} // namespace

// The numbers are stored unchecked; whether they count is judged separately, from m_heading2Valid
// and the solution status.
void CHedraStatusInfo::setHeading(float heading, float pitch, float baselineLength)
{
    m_tile.heading = m_full.heading = heading;
    m_tile.pitch = m_full.pitch = pitch;
    m_tile.baselineLength = m_full.baselineLength = baselineLength;
}

void CHedraStatusInfo::setBaselineAvailable(bool available)
{
    m_tile.baselineAvailable = m_full.baselineAvailable = available;
}

void CHedraStatusInfo::setStatusColor(const QColor& colour)
{
    m_tile.statusColor = m_full.statusColor = colour;
}

CHedraStatusViewAgent::CHedraStatusViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
}

CHedraStatusViewAgent::~CHedraStatusViewAgent() = default;

void CHedraStatusViewAgent::sendCommand(const QString&)
{
}

// Works only as a slot called by a CBroker's signal, since the message id comes from sender(). A
// direct call, or an id without a parser, returns early and leaves the status as it was.
void CHedraStatusViewAgent::notifyWidgets(QByteArray message)
{
    QMutexLocker lock(&messageMutex());
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage()->parserFor(id);
    if (!decoder)
        return;
    switch (id) {
    case kHeading2Id:
        handleHeading2(decoder);
        break;
    case kBestPosId:
        handleBestPos(decoder);
        break;
    case kInterfaceModeId:
        if (auto* modes = qobject_cast<CInterfaceMode*>(decoder)) {
            // Only an unsolicited message with sequence 0 replaces the list; one with sequence 2,
            // for instance, leaves the ports as they were.
            if (!modes->isResponse() && modes->getSequence() == 0)
                m_interfaceModes = modes->getInterfaceModes();
        }
        break;
    case kAveposId:
        if (auto* avepos = qobject_cast<CAvepos*>(decoder))
            m_positionAveragingStatus = qint32(avepos->getAveragingStatus());
        break;
    case kBestSatsId:
        handleBestSats(decoder);
        break;
    case kPortStatsId:
        m_portStatsSeen = qobject_cast<CPortStats*>(decoder) != nullptr;
        break;
    case kDualAntennaHedraId:
        if (auto* hedra = qobject_cast<CDualAntennaHedra*>(decoder)) {
            if (!hedra->isResponse())
                m_info.setDualAntennaSwitch(hedra->getSettings().headingSwitch);
        }
        break;
    case kRxConfigId:
        handleRxConfig(message);
        break;
    default:
        break;
    }
    // Runs for ids the switch ignores too, so UpdateData follows each message that has a decoder.
    evaluateStatus();
}

void CHedraStatusViewAgent::handleHeading2(QObject* decoder)
{
    auto* heading = qobject_cast<CHeading2*>(decoder);
    if (!heading)
        return;
    // The views are signalled here with the new numbers beside the previous colour; evaluateStatus
    // then signals again with the colour decided anew.
    m_info.setHeading(heading->getHeading(), heading->getPitch(), heading->getLength());
    m_heading2Valid = heading->isValid();
    m_info.fullView().solutionStatus = heading->getSolutionStatus();
    m_info.fullView().positionType = heading->getPositionType();
    emit UpdateData();
}

// Fills satellite and signal fields of the full view only, none of which evaluateStatus reads. The
// position type it tests comes from HEADING2.
void CHedraStatusViewAgent::handleBestPos(QObject* decoder)
{
    auto* position = qobject_cast<CBestPos*>(decoder);
    if (!position)
        return;
    CHedraStatusFullViewData& full = m_info.fullView();
    full.satellitesInSolution = position->getSatellitesInSolution();
    full.gpsL1 = position->isGpsL1Used();
    full.gpsL2 = position->isGpsL2Used();
    full.gpsL5 = position->isGpsL5Used();
    full.glonassL1 = position->isGlonassL1Used();
    full.glonassL2 = position->isGlonassL2Used();
    full.glonassL3 = position->isGlonassL3Used();
    full.galileoE1 = position->isGalileoE1Used();
    full.galileoE5a = position->isGalileoE5aUsed();
    full.galileoE5b = position->isGalileoE5bUsed();
    full.galileoAltBoc = position->isGalileoAltBocUsed();
    full.galileoE6B = full.galileoE6C = position->isGalileoE6Used();
    // BESTPOS carries no QZSS mask: the one kept from BESTSATS.
    position->setQzssSignalMask(m_qzssSignalMask);
    // These reads must follow setQzssSignalMask, as the mask is what supplies the QZSS signals.
    full.qzssL1 = position->isQzssL1Used();
    full.qzssL2 = position->isQzssL2Used();
    full.qzssL5 = position->isQzssL5Used();
    full.beidouB1 = position->isBeiDouB1Used();
    full.beidouB2 = position->isBeiDouB2Used();
    full.beidouB3 = position->isBeiDouB3Used();
    full.navicL5 = position->isNavicL5Used();
    emit UpdateData();
}

// Entries before the QZSS one reset the mask, and the QZSS entry sets it and ends the search:
// systems 0 and 7 give 0, then the mask of 7. Without a QZSS entry the mask ends at 0, but an
// empty list leaves it unchanged. The flags follow at the next BESTPOS.
void CHedraStatusViewAgent::handleBestSats(QObject* decoder)
{
    auto* satellites = qobject_cast<CBestSats*>(decoder);
    if (!satellites)
        return;
    for (int i = 0; i < satellites->satelliteSystemCount(); ++i) {
        if (satellites->getSystem(i) != kBestSatsQzssSystem) {
            m_qzssSignalMask = 0;
            continue;
        }
        m_qzssSignalMask = satellites->getSignalMask(i);
        break;
    }
}

void CHedraStatusViewAgent::handleRxConfig(const QByteArray& message)
{
    // Behind the outer header lies a complete message with its own header. The size check makes
    // sure both bytes of its id are there.
    const QByteArray inner = message.mid(kHeaderLength);
    if (inner.size() < kMessageIdOffset + 2)
        return;
    const quint16 innerId = qFromLittleEndian<quint16>(inner.constData() + kMessageIdOffset);
    auto* parser = qobject_cast<IAbstractLogParser*>(brokerage()->parserFor(innerId));
    if (!parser || !parser->parse(inner))
        return;
    if (innerId == kDualAntennaHedraId)
        onDualAntennaEcho(inner);
    else if (innerId == kDualCardConfigId)
        onDualCardEcho(inner);
}

void CHedraStatusViewAgent::onDualAntennaEcho(const QByteArray& inner)
{
    // Created at the first echo and reused, so this agent reads the settings from a decoder of its
    // own.
    if (!m_dualAntennaHedra)
        m_dualAntennaHedra = new CDualAntennaHedra(this);
    if (!m_dualAntennaHedra->parse(inner) || m_dualAntennaHedra->isResponse())
        return;
    m_info.setDualAntennaSwitch(m_dualAntennaHedra->getSettings().headingSwitch);
    evaluateStatus();
}

void CHedraStatusViewAgent::onDualCardEcho(const QByteArray& inner)
{
    if (!m_dualCardConfig)
        m_dualCardConfig = new CDualCardConfig(this);
    if (!m_dualCardConfig->parse(inner) || m_dualCardConfig->isResponse())
        return;
    evaluateStatus();
}

// Dual card systems, and receivers with heading support whose switch is on, count as configured at
// once. Support with the switch off reaches neither branch and stays notConfigured. Without
// support, the correction ports decide, unless the position is fixed or being averaged.
void CHedraStatusViewAgent::evaluateStatus()
{
    const CHedraStatusTileData tile = m_info.tileData();
    const CHedraStatusFullViewData full = m_info.fullViewData();
    const bool headingComputed = m_heading2Valid && full.solutionStatus == kSolutionComputed;
    QColor colour = HedraStatusColour::notConfigured();
    bool configured = false;
    if (tile.dualCardSystem || (tile.headingSupported && tile.dualAntennaSwitch == kSwitchOn)) {
        configured = true;
        colour = headingComputed ? CTheme::tileBackground() : HedraStatusColour::error();
    } else if (!tile.headingSupported && full.positionType != kFixedPosition
               && m_positionAveragingStatus != kAveragingInProgress) {
        // A rover: configured by its correction ports, good while one of
        // them receives and the heading is computed.
        auto* portStats = m_portStatsSeen ? qobject_cast<CPortStats*>(brokerage()->parserFor(kPortStatsId))
                                          : nullptr;
        // One good port is enough. If the first correction port is silent and the second receives
        // with a computed heading, the colour goes from error to the tile background; the break
        // keeps a later silent port from turning it back.
        for (const CInterfaceModeInfo& mode : qAsConst(m_interfaceModes)) {
            if (mode.receiveMode != kRtcaMode && mode.receiveMode != kOrvanexMode)
                continue;
            configured = true;
            // Before any PORTSTATS no port counts as receiving, so a configured rover shows the
            // error colour.
            const QPair<bool, bool> receiving = portStats ? portStats->isPortReceiving(int(mode.port))
                                                          : QPair<bool, bool>(false, false);
            if (receiving.first && receiving.second && headingComputed) {
                colour = CTheme::tileBackground();
                break;
            }
            colour = HedraStatusColour::error();
        }
    }
    m_info.setStatusShown(configured);
    m_info.setStatusColor(colour);
    emit UpdateData();
}
