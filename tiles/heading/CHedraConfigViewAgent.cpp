/*
 * Turns receiver messages into the record shown by the heading tile and its configuration view,
 * and judges from them whether heading works. Commands leave through sendCommand(), which clears
 * the old answer and counts the awaited one. notifyWidgets() takes each message from the broker,
 * settles awaited answers and passes the values on through handleMessage(), or through
 * handleRxConfig() for a log wrapped in RXCONFIG. Both write to the wizard record that
 * CHedraConfigInfo holds and to members that outlast the message. evaluate() then derives system
 * type, port, corrections type and tile colour from that state, and updateData() tells the views.
 */
#include "CHedraConfigViewAgent.h"

#include "CSubmissionTracker.h"

#include <QMutexLocker>
#include <QtEndian>

#include "CBestPos.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CDualAntennaDecoders.h"
#include "CInsLogs.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageDatabase.h"
#include "CPortStats.h"
#include "CPositionModeCommands.h"
#include "CPositionModeLogs.h"
#include "CReceiverControl.h"
#include "CTheme.h"
#include "IAbstractLogParser.h"
#include "LogFrame.h"

namespace {

const QColor kNotConfigured(241, 195, 50);
const QColor kError(228, 28, 69);
using LogFrame::kHeaderLength;
using LogFrame::kMessageIdOffset;
using LogFrame::kMessageTypeOffset;
using LogFrame::kResponseBit;
constexpr quint32 kRtcaMode = 3;
constexpr quint32 kOrvanexMode = 35;
constexpr int kFixedPosition = 1;
constexpr int kAveragingInProgress = 1;
constexpr int kSolutionComputed = 0;
constexpr int kSwitchOn = 1;
// System types that evaluate() puts in the record; it uses 0 when none of them holds.
constexpr int kMaster = 1;
constexpr int kRover = 2;
constexpr int kDualAntenna = 3;
constexpr int kDualCard = 4;

// Ties an interface mode to the two logs that must both be requested on a port before that port
// counts as a master's output.
struct CorrectionLogs
{
    quint32 mode;
    quint16 logs[2];
};
// The logs a master outputs for each correction format.
const CorrectionLogs kCorrectionLogs[] = {
    {kRtcaMode, {1340, 11}},     // RTCAOBS3, RTCAREF
    {kOrvanexMode, {1618, 1620}}, // ORVANEXOBS, ORVANEXREF
};

} // namespace

// ---- info ----

CHedraConfigInfo::CHedraConfigInfo(QObject* parent)
    : QObject(parent)
{
    // Colour until the first evaluate(), which starts from the same one.
    m_wizard.tileColor = kNotConfigured;
}

// Writes the tile's and the wizard's record together, so that both show the same switch and rates.
void CHedraConfigInfo::setDualAntennaSettings(qint32 headingSwitch, qint32 obsRate, qint32 posRate)
{
    m_tile.dualAntennaSwitch = m_wizard.dualAntennaSwitch = headingSwitch;
    m_tile.dualAntennaObsRate = m_wizard.dualAntennaObsRate = obsRate;
    m_tile.dualAntennaPosRate = m_wizard.dualAntennaPosRate = posRate;
}

// ---- helper ----

CHedraConfigDataHelper::CHedraConfigDataHelper(QObject* parent)
    : QObject(parent)
{
}

// Either condition is enough: a fixed position (type 1), or averaging in progress (status 1)
// whatever the position type. An unknown averaging status of -1 therefore leaves the decision to
// the position type.
bool CHedraConfigDataHelper::isReferenceSolution(int positionType, int averagingStatus)
{
    return positionType == kFixedPosition || averagingStatus == kAveragingInProgress;
}

bool CHedraConfigDataHelper::isCorrectionsMode(quint32 mode)
{
    return mode == kRtcaMode || mode == kOrvanexMode;
}

// Both logs of the mode's pair have to be in the list. For mode 3, {1340, 11, 42} passes while
// {1340} alone does not. A mode without an entry in the table gives false.
bool CHedraConfigDataHelper::hasCorrectionLogs(quint32 mode, const QList<quint16>& messageIds)
{
    for (const CorrectionLogs& entry : kCorrectionLogs) {
        if (entry.mode == mode)
            return messageIds.contains(entry.logs[0]) && messageIds.contains(entry.logs[1]);
    }
    return false;
}

// Created on first use and parented to the helper, which deletes it; later calls return the same
// decoder. handleRxConfig() parses each embedded log into this instance, so its values last only
// until the next log of that kind. The four getters below work the same way.
CFix* CHedraConfigDataHelper::fix()
{
    if (!m_fix)
        m_fix = new CFix(this);
    return m_fix;
}

CPosave* CHedraConfigDataHelper::posave()
{
    if (!m_posave)
        m_posave = new CPosave(this);
    return m_posave;
}

CMovingBaseStation* CHedraConfigDataHelper::movingBaseStation()
{
    if (!m_movingBaseStation)
        m_movingBaseStation = new CMovingBaseStation(this);
    return m_movingBaseStation;
}

CAvepos* CHedraConfigDataHelper::avepos()
{
    if (!m_avepos)
        m_avepos = new CAvepos(this);
    return m_avepos;
}

CDualAntennaHedra* CHedraConfigDataHelper::dualAntennaHedra()
{
    if (!m_dualAntennaHedra)
        m_dualAntennaHedra = new CDualAntennaHedra(this);
    return m_dualAntennaHedra;
}

// ---- agent ----

CHedraConfigViewAgent::CHedraConfigViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
    , m_info(new CHedraConfigInfo(this))
    , m_helper(new CHedraConfigDataHelper(this))
{
}

// Binary commands travel in a QString with one character per byte, which toLatin1() turns back
// into bytes. Anything too short to hold a message id, or without the sync bytes, is sent on
// without any bookkeeping.
void CHedraConfigViewAgent::sendCommand(const QString& command)
{
    const QByteArray bytes = command.toLatin1();
    if (bytes.size() >= kMessageIdOffset + 2 && LogFrame::startsWithSync(bytes)) {
        const quint16 id = qFromLittleEndian<quint16>(bytes.constData() + kMessageIdOffset);
        // Done before the command leaves, so that an earlier answer or verdict cannot be taken for
        // the answer to this one. Ids without a response field in the record are not counted.
        if (qint32* field = responseField(id)) {
            *field = -1;
            m_info->wizard().commandVerdicts.remove(id);
            // A new id starts from 0, and each send adds one: two FIX commands in a row need two
            // answers before the entry goes away.
            ++m_awaitedAnswers[id];
        }
    }
    CWidgetAgentBase::sendCommand(command);
}

// Null means that the record keeps no answer for this id; callers have to test for it.
qint32* CHedraConfigViewAgent::responseField(quint16 id)
{
    return m_info->wizard().responseField(id);
}

// sendCommand() does not consult this list but goes by responseField(), so an id added here also
// needs a response field in the record for its answers to be counted.
bool CHedraConfigViewAgent::awaitsAnswerTo(quint16 id)
{
    static const QList<quint16> kIds = {kSerialConfigId, kMovingBaseStationId, kInterfaceModeId, kFixId,
                                        kPosaveId,       kSaveConfigId,        kDualAntennaHedraId, kDualCardConfigId};
    return kIds.contains(id);
}

// The pointer may be null: notifyWidgets() tests it before use and then relies on the decoders'
// response codes alone.
void CHedraConfigViewAgent::setSubmissionTracker(CSubmissionTracker* tracker)
{
    m_submission = tracker;
}

// Sums over all ids: one FIX answer and two SAVECONFIG answers outstanding give 3.
int CHedraConfigViewAgent::awaitedAnswers() const
{
    int count = 0;
    for (int pending : m_awaitedAnswers)
        count += pending;
    return count;
}

void CHedraConfigViewAgent::notifyWidgets(QByteArray message)
{
    // Held until the method returns, so a slot connected directly to updateData() runs with the
    // mutex locked.
    QMutexLocker lock(&messageMutex());
    // sender() yields the broker only while this runs as a slot for the broker's signal; otherwise
    // the message is dropped.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage()->parserFor(id);
    if (!decoder)
        return;
    bool slotFilled = false;
    // The size test comes first because the message type byte lies inside the header.
    const bool response = message.size() >= kHeaderLength && (quint8(message.at(kMessageTypeOffset)) & kResponseBit);
    if (response) {
        // One response settles one send. The entry is erased when its count reaches zero, and a
        // response nobody waits for changes no count.
        auto awaited = m_awaitedAnswers.find(id);
        if (awaited != m_awaitedAnswers.end() && --awaited.value() <= 0)
            m_awaitedAnswers.erase(awaited);
        // The response code is a little-endian 32-bit number right after the header, hence the
        // four extra bytes. A shorter response is still counted above but fills no slot in the
        // tracker.
        if (m_submission && m_submission->awaits(id) && message.size() >= kHeaderLength + 4)
            slotFilled = m_submission->answer(id, qFromLittleEndian<qint32>(message.constData() + kHeaderLength));
    }
    if (id == kRxConfigId)
        handleRxConfig(message);
    else
        handleMessage(id, decoder);
    // An id sent more than once reads an answer only once every send has one.
    if (slotFilled) {
        // Has to come after handleMessage(), which has just stored the decoder's own code in the
        // same field; the tracker's code replaces it.
        if (qint32* field = responseField(id))
            *field = m_submission->recordCode(id);
        m_info->wizard().commandVerdicts.insert(id, m_submission->verdictOf(id));
    } else if (response) {
        // An answer outside the tracker's slots: the receiver's code speaks.
        m_info->wizard().commandVerdicts.remove(id);
    }
    evaluate();
    emit updateData();
}

// Reads values out of the decoder without parsing, so the decoder must already have taken in the
// message. For a command id, a response changes only its response field, while the log itself
// updates the settings. The casts skip a decoder of another type.
void CHedraConfigViewAgent::handleMessage(quint16 id, QObject* decoder)
{
    CHedraConfigWizardData& record = m_info->wizard();
    switch (id) {
    case kInterfaceModeId:
        if (auto* modes = qobject_cast<CInterfaceMode*>(decoder)) {
            if (modes->isResponse()) {
                record.interfaceModeResponse = modes->getResponseId();
            } else if (modes->getSequence() == 0) {
                // Kept in a member as well, since evaluate() goes through the modes again on later
                // messages of other kinds.
                m_interfaceModes = modes->getInterfaceModes();
                record.interfaceModes = m_interfaceModes;
            }
        }
        break;
    case kLogListId:
        if (auto* logs = qobject_cast<CLogList*>(decoder)) {
            // Lets evaluate() read the shared log list decoder, which it leaves alone until a list
            // has arrived.
            m_logListSeen = true;
            record.logList = logs->getLogs();
        }
        break;
    case kSaveConfigId:
        if (auto* save = qobject_cast<CSaveConfig*>(decoder)) {
            if (save->isResponse())
                record.saveConfigResponse = save->getResponseId();
        }
        break;
    case kBestPosId:
        if (auto* position = qobject_cast<CBestPos*>(decoder)) {
            m_positionType = int(position->getPositionType());
            record.positionType = m_positionType;
            record.latitude = position->getLatitude();
            record.longitude = position->getLongitude();
            record.height = position->getHeight();
        }
        break;
    case kFixId:
        if (auto* fix = qobject_cast<CFix*>(decoder)) {
            if (fix->isResponse()) {
                record.fixResponse = fix->getResponseId();
            } else {
                const CFixInfo f = fix->getFix();
                record.fixSettings = {f.fixType, f.latitude, f.longitude, f.height};
            }
        }
        break;
    case kPortStatsId:
        // Once set the flag stays set. The statistics are not copied; evaluate() reads them from
        // the decoder.
        m_portStatsSeen = m_portStatsSeen || qobject_cast<CPortStats*>(decoder);
        break;
    case kAveposId:
        if (auto* avepos = qobject_cast<CAvepos*>(decoder))
            m_averagingStatus = int(avepos->getAveragingStatus());
        break;
    case kPosaveId:
        // Only the answer is taken here; the settings reach the record through handleRxConfig().
        if (auto* posave = qobject_cast<CPosave*>(decoder)) {
            if (posave->isResponse())
                record.posaveResponse = posave->getResponseId();
        }
        break;
    case kMovingBaseStationId:
        if (auto* moving = qobject_cast<CMovingBaseStation*>(decoder)) {
            if (moving->isResponse()) {
                record.movingBaseStationResponse = moving->getResponseId();
            } else {
                m_movingBaseStationSwitch = moving->getSwitch();
                record.movingBaseStation = m_movingBaseStationSwitch;
            }
        }
        break;
    case kHeadingId:
        if (auto* heading = qobject_cast<CHeading*>(decoder)) {
            // Validity and solution status are stored apart; evaluate() accepts the heading only
            // if both are good.
            m_headingReceived = heading->isValid();
            m_headingSolutionStatus = int(heading->getSolutionStatus());
        }
        break;
    case kSerialConfigId:
        if (auto* serial = qobject_cast<CSerialConfig*>(decoder)) {
            if (serial->isResponse())
                record.serialConfigResponse = serial->getResponseId();
            else if (serial->getSequence() == 0)
                record.serialConfigs = serial->getSerialConfigs();
        }
        break;
    case kDualCardConfigId:
        if (auto* dualCard = qobject_cast<CDualCardConfig*>(decoder)) {
            if (dualCard->isResponse())
                record.dualCardResponse = dualCard->getResponseId();
            else
                m_info->setDualCardSwitch(dualCard->getSetting());
        }
        break;
    case kDualAntennaHedraId:
        if (auto* hedra = qobject_cast<CDualAntennaHedra*>(decoder)) {
            if (hedra->isResponse()) {
                record.dualAntennaResponse = hedra->getResponseId();
            } else {
                const CDualAntennaHedraSettings s = hedra->getSettings();
                m_info->setDualAntennaSettings(s.headingSwitch, s.firstRate, s.secondRate);
                emit dualantennaDataReceived();
            }
        }
        break;
    default:
        break;
    }
}

// The body of an RXCONFIG message is a complete log with its own header. It is cut out, identified
// by its own message id and parsed again, so the configuration fills the same fields as a log
// received directly.
void CHedraConfigViewAgent::handleRxConfig(const QByteArray& message)
{
    const QByteArray inner = message.mid(kHeaderLength);
    // Makes sure the two bytes of the inner message id are there before they are read.
    if (inner.size() < kMessageIdOffset + 2)
        return;
    const quint16 innerId = qFromLittleEndian<quint16>(inner.constData() + kMessageIdOffset);
    auto* parser = qobject_cast<IAbstractLogParser*>(brokerage()->parserFor(innerId));
    // The parser registered for the inner id must accept the log first; the values are then read
    // from the helper's own decoder.
    if (!parser || !parser->parse(inner) || !m_helper || !m_info)
        return;
    CHedraConfigWizardData& record = m_info->wizard();
    switch (innerId) {
    case kFixId: {
        CFix* fix = m_helper->fix();
        fix->parse(inner);
        if (fix->isResponse()) {
            record.fixResponse = fix->getResponseId();
        } else {
            const CFixInfo f = fix->getFix();
            record.fixSettings = {f.fixType, f.latitude, f.longitude, f.height};
        }
        break;
    }
    case kPosaveId: {
        CPosave* posave = m_helper->posave();
        posave->parse(inner);
        if (posave->isResponse()) {
            record.posaveResponse = posave->getResponseId();
        } else {
            const CPosaveInfo p = posave->getSettings();
            record.posaveSettings = {p.state, p.maximumTime, p.maximumHorizontalStdDev, p.maximumVerticalStdDev};
        }
        // The averaging settings play no part in evaluate(), so announcing the new record is
        // enough here.
        emit updateData();
        return;
    }
    case kMovingBaseStationId: {
        CMovingBaseStation* moving = m_helper->movingBaseStation();
        moving->parse(inner);
        if (moving->isResponse()) {
            record.movingBaseStationResponse = moving->getResponseId();
        } else {
            record.movingBaseStation = moving->getSwitch();
            m_helper->setMovingBaseStationSwitch(moving->getSwitch());
            m_movingBaseStationSwitch = moving->getSwitch();
        }
        break;
    }
    case kAveposId: {
        CAvepos* avepos = m_helper->avepos();
        avepos->parse(inner);
        // -1 stands for no averaging status and never equals the in-progress value, so the
        // position type alone then decides whether this is a reference.
        m_averagingStatus = m_helper->hasAvepos() ? int(avepos->getAveragingStatus()) : -1;
        break;
    }
    case kDualAntennaHedraId: {
        CDualAntennaHedra* hedra = m_helper->dualAntennaHedra();
        hedra->parse(inner);
        if (hedra->isResponse()) {
            record.dualAntennaResponse = hedra->getResponseId();
        } else {
            const CDualAntennaHedraSettings s = hedra->getSettings();
            m_info->setDualAntennaSettings(s.headingSwitch, s.firstRate, s.secondRate);
        }
        break;
    }
    default:
        return;
    }
    evaluate();
    emit updateData();
}

// Tries the set-ups in a fixed order, and the first that applies ends the method: dual card, dual
// antenna, master, then rover. If none does, the type becomes 0 and the colour that of a tile not
// configured.
void CHedraConfigViewAgent::evaluate()
{
    const CHedraConfigWizardData record = m_info->wizardData();
    const bool headingValid = m_headingReceived && m_headingSolutionStatus == kSolutionComputed;
    m_info->setTileColor(kNotConfigured);

    if (record.dualCardSystem) {
        m_info->setSystemType(headingValid ? kDualCard : 0);
        m_info->setTileColor(headingValid ? CTheme::tileBackground() : kError);
        return;
    }
    if (record.dualAntennaSupported) {
        // With dual-antenna heading switched off the tile keeps the not-configured colour set
        // above, and no master or rover is looked for.
        if (record.dualAntennaSwitch != kSwitchOn)
            return;
        m_info->setSystemType(headingValid ? kDualAntenna : 0);
        m_info->setTileColor(headingValid ? CTheme::tileBackground() : kError);
        return;
    }

    const bool reference = CHedraConfigDataHelper::isReferenceSolution(m_positionType, m_averagingStatus);
    // Stays null until port statistics have been received, so that a decoder without data is not
    // read as a set of idle ports.
    auto* portStats = m_portStatsSeen ? qobject_cast<CPortStats*>(brokerage()->parserFor(kPortStatsId)) : nullptr;
    // A moving base station counts as a possible master even without a fixed or averaged position.
    if (reference || m_movingBaseStationSwitch == kSwitchOn) {
        auto* logList = m_logListSeen ? qobject_cast<CLogList*>(brokerage()->parserFor(kLogListId)) : nullptr;
        for (const CInterfaceModeInfo& mode : qAsConst(m_interfaceModes)) {
            if (!CHedraConfigDataHelper::isCorrectionsMode(mode.transmitMode) || !logList)
                continue;
            // Interface modes and the log list number ports differently, so the port is translated
            // by way of its name.
            const int logPort = CMessageDatabase::portValueByName(
                CInterfaceModeDataHelper::portToText(int(mode.port)));
            QList<quint16> ids;
            for (const CLogListInfo& entry : logList->getLogsOnPort(logPort))
                ids << entry.messageId;
            if (!CHedraConfigDataHelper::hasCorrectionLogs(mode.transmitMode, ids))
                continue;
            m_info->setSystemType(kMaster);
            m_info->setPort(qint32(mode.port));
            m_info->setCorrectionsType(qint32(mode.transmitMode));
            // Only port statistics settle a master. Without them the loop goes on, and unless a
            // rover is found below, the end of the method sets the type back to 0.
            if (portStats) {
                const QPair<bool, bool> transmitting = portStats->isPortTransmitting(int(mode.port));
                m_info->setTileColor(transmitting.first && transmitting.second ? CTheme::tileBackground() : kError);
                return;
            }
        }
    }
    // A reference is never taken for a rover, but a moving base station that is not a reference
    // may get here when no master was settled above.
    if (m_roverCapable && !reference) {
        bool seen = false;
        for (const CInterfaceModeInfo& mode : qAsConst(m_interfaceModes)) {
            if (!CHedraConfigDataHelper::isCorrectionsMode(mode.receiveMode))
                continue;
            // The first port that receives corrections is shown as a rover in the error colour, as
            // a provisional result that a later port may improve.
            if (!seen) {
                seen = true;
                m_info->setSystemType(kRover);
                m_info->setPort(qint32(mode.port));
                m_info->setCorrectionsType(qint32(mode.receiveMode));
                m_info->setTileColor(kError);
            }
            if (!portStats)
                continue;
            const QPair<bool, bool> receiving = portStats->isPortReceiving(int(mode.port));
            if (receiving.first && receiving.second) {
                // A receiving port ends the search either way. If ports A and B both expect
                // corrections, only B receives them and the heading is valid, B replaces A and the
                // colour turns normal. Without a valid heading A stays shown in the error colour.
                if (headingValid) {
                    m_info->setPort(qint32(mode.port));
                    m_info->setCorrectionsType(qint32(mode.receiveMode));
                    m_info->setTileColor(CTheme::tileBackground());
                }
                return;
            }
        }
        // Keeps the provisional rover when no port is known to receive, which includes the time
        // before any port statistics.
        if (seen)
            return;
    }
    m_info->setSystemType(0);
    m_info->setTileColor(kNotConfigured);
}
