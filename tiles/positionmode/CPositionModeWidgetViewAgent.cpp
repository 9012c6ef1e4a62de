/*
 * Turns decoded receiver messages into one record of positioning settings, command answers, and
 * configured and active modes. A broker signal enters at notifyWidgets, which passes its decoder
 * to applyMessage or a stored configuration frame to applyRxConfig; both use applyStoredCommand
 * for the settings they share. From these inputs recomputeRoles derives a role per port, the mode
 * lists are rebuilt and UpdateData is emitted. In the other direction sendCommand marks a command
 * as awaited before it leaves, and recordResponse or setCommandResult settles it. Configured roles
 * need a log list, interface modes and a position type first.
 */
#include "CPositionModeWidgetViewAgent.h"

#include "CSubmissionTracker.h"

#include <QMutexLocker>

#include <cstring>
#include <memory>

#include "CBestPos.h"
#include "CBroker.h"
#include "CBrokerage.h"
#include "CInterfaceModeDataHelper.h"
#include "CLogList.h"
#include "CParserFactory.h"
#include "CPortStats.h"
#include "CPositionModeCommands.h"
#include "CReceiverControl.h"
#include "CReceiverProperties.h"
#include "CTrackStat.h"
#include "LogFrame.h"
#include "LogRequests.h"

namespace {

// Several of these ids are case labels next to the decoders' kMessageId constants, so they must be
// compile-time constants and stay distinct within a switch.
constexpr quint16 kInterfaceModeId = 3;
constexpr quint16 kLogListId = 5;
constexpr quint16 kSaveConfigId = 19;
constexpr quint16 kUnlogId = 36;
constexpr quint16 kBestPosId = 42;
constexpr quint16 kPortStatsId = 72;
constexpr quint16 kTrackStatId = 83;
constexpr quint16 kRxConfigId = 128;
constexpr quint16 kAveposId = 172;
constexpr quint16 kLBandTrackStatId = 1201;
constexpr quint16 kSerialConfigId = 1246;
constexpr quint16 kMeridexInfoId = 1719;

// Position types (BESTPOS).
constexpr qint32 kFixedPos = 1;
// This type alone does not make a base; isSurveyedOrFixedBase also wants averaging to be in
// progress.
constexpr qint32 kSingle = 16;
constexpr qint32 kPsrdiff = 17;
constexpr qint32 kAveragingInProgress = 1;
constexpr int kSbasSatelliteSystem = 2;

// A configured RTK rover counts as active while the last position type is in this list: 50 makes
// it active, 16 does not.
const QList<qint32> kRtkRoverActiveTypes = {32, 34, 48, 50};
const QList<qint32> kSbasActiveTypes = {18, 52};
// As with the SBAS list, a match counts only if the mode is also configured, so a type of 69
// without a PPP source leaves PPP inactive.
const QList<qint32> kPppActiveTypes = {68, 69, 73, 74, 77, 78, 79, 80};

// The binary command sync bytes.
const QByteArray kBinaryCommandStart = LogFrame::sync();
constexpr int kCommandIdOffset = LogFrame::kMessageIdOffset;

// The commands whose response the record awaits once they are sent.
const QList<quint16> kAwaitedCommandIds = {1733, 1707, 1544, 1560, 1566, 3,    1260, 763,
                                           44,   173,  494,  951,  910,  652,  1000, 1001,
                                           19,   1296, 493,  1449, 1450, 1949, 36};

// The inner commands of the stored configuration the record takes.
const QList<quint16> kStoredCommandIds = {910,  494,  763,  951, 652,  1000, 493, 1449,
                                          1450, 173,  44,   1296, 1260, 1246, 1001};

// Compares the kind alone; the entry's mode and port play no part.
bool isRole(const CPositionModeEntry& entry, int kind)
{
    return entry.kind == kind;
}

} // namespace

// The id groups below split this list without overlap: each id here stands in exactly one group.
// An id added here needs a place in one of them, or code that works group by group will miss it.
const QList<CPositionModeWidgetViewAgent::LogSubscription>& CPositionModeWidgetViewAgent::subscriptions()
{
    // Settings that are read a single time use eOnce, values the receiver reports by itself use
    // eOnChanged, and the running status logs (42, 5, 72, 83, 1201) repeat with a period of 1.0.
    // The role detection leans on 5 and 42 arriving regularly.
    static const QList<LogSubscription> list = {
        {3, eOnChanged, 0.0},    {1246, eOnChanged, 0.0}, {172, eOnChanged, 0.0},  {173, eOnce, 0.0},
        {44, eOnce, 0.0},        {19, eOnce, 0.0},        {42, eOnTime, 1.0},      {5, eOnTime, 1.0},
        {72, eOnTime, 1.0},      {83, eOnTime, 1.0},      {36, eOnChanged, 0.0},   {1260, eOnce, 0.0},
        {910, eOnce, 0.0},       {494, eOnce, 0.0},       {763, eOnce, 0.0},       {951, eOnce, 0.0},
        {1718, eOnChanged, 0.0}, {1733, eOnChanged, 0.0}, {1707, eOnChanged, 0.0}, {1560, eOnChanged, 0.0},
        {1544, eOnChanged, 0.0}, {1566, eOnChanged, 0.0}, {1949, eOnChanged, 0.0}, {1729, eOnChanged, 0.0},
        {1201, eOnTime, 1.0},    {1719, eOnChanged, 0.0}, {652, eOnce, 0.0},       {1000, eOnce, 0.0},
        {1001, eOnce, 0.0},      {1296, eOnce, 0.0},      {493, eOnce, 0.0},       {1449, eOnce, 0.0},
        {1450, eOnce, 0.0},      {128, eOnChanged, 0.0},
    };
    return list;
}

const QList<quint16>& CPositionModeWidgetViewAgent::rtkLogIds()
{
    static const QList<quint16> ids = {1260, 910, 494, 951};
    return ids;
}

const QList<quint16>& CPositionModeWidgetViewAgent::pppLogIds()
{
    static const QList<quint16> ids = {1718, 1733, 1707, 1560, 1544, 1566, 1949, 1729, 1201, 1719};
    return ids;
}

const QList<quint16>& CPositionModeWidgetViewAgent::sbasLogIds()
{
    static const QList<quint16> ids = {652, 1000, 1001};
    return ids;
}

const QList<quint16>& CPositionModeWidgetViewAgent::psrdiffLogIds()
{
    static const QList<quint16> ids = {1296, 493, 1449, 1450};
    return ids;
}

const QList<quint16>& CPositionModeWidgetViewAgent::baseRoverLogIds()
{
    static const QList<quint16> ids = {3, 173, 44, 1246, 172, 763};
    return ids;
}

// These ids belong to no single mode: the position type, log list and port statistics feed the
// role detection of RTK and PSRDIFF alike.
const QList<quint16>& CPositionModeWidgetViewAgent::commonLogIds()
{
    static const QList<quint16> ids = {19, 42, 5, 72, 83, 36, 128};
    return ids;
}

CPositionModeWidgetViewAgent::CPositionModeWidgetViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
    // No rover role is claimed before the receiver reported its source.
    , m_rtkSourceType(CGPSDataHelper::NONE_DGPS)
    , m_psrdiffSourceType(CGPSDataHelper::NONE_DGPS)
{
    // These two values stand in the record until the receiver reports its own SBAS timeout, which
    // applyStoredCommand writes over them.
    m_info.sbasTimeoutMode = 1;
    m_info.sbasTimeout = 180.0;
    // Interface mode -> the correction messages a base of that format logs.
    m_rtkCorrections.insert(2, {117, 118, 665, 667, 260});   // RTCM
    // The key is compared with a port's transmit mode for a base, where every listed message must
    // be logged on that port, and with its receive mode for a rover, where the key alone decides.
    m_rtkCorrections.insert(3, {805, 11});                   // RTCA
    m_rtkCorrections.insert(4, {103, 882, 105});             // CMR
    m_rtkCorrections.insert(14, {768, 854, 1097, 770});      // RTCMV3
    m_rtkCorrections.insert(35, {1618});                     // ORVANEX
    m_psrdiffCorrections.insert(2, {117, 107, 864});         // RTCM
    // The same interface mode asks for different messages in the two tables: mode 3 needs 805 and
    // 11 for an RTK base, but 11 and 10 for a PSRDIFF base.
    m_psrdiffCorrections.insert(3, {11, 10});                // RTCA
}

CPositionModeWidgetViewAgent::~CPositionModeWidgetViewAgent()
{
    // applyRxConfig creates this decoder without a parent, so nothing else deletes it. It is null
    // if no stored SERIALCONFIG entry arrived.
    if (m_serialConfigDecoder)
        m_serialConfigDecoder->deleteLater();
}

void CPositionModeWidgetViewAgent::initPortName()
{
    // Without a brokerage the name becomes empty rather than keeping that of an earlier port.
    m_info.portName = brokerage() ? brokerage()->portName() : QString();
}

void CPositionModeWidgetViewAgent::setReceiverProperties(const CReceiverProperties* properties)
{
    // A null argument leaves the known capabilities as they are and emits nothing.
    if (!properties)
        return;
    // Cleared first so that a second call replaces the list instead of appending to it.
    m_supportedModes.clear();
    for (int mode : properties->getSupportedPositionModes())
        m_supportedModes << static_cast<CGPSDataHelper::ePositionMode>(mode);
    // A base or rover flag needs two answers from the receiver: support for the technique and
    // support for the role. The role detection reads these flags, so a role the receiver cannot
    // take is not looked for.
    if (properties->supportsRtk()) {
        m_rtkBase = properties->supportsBaseStation();
        m_rtkRover = properties->supportsRtkRover();
    }
    if (properties->supportsPsrdiff()) {
        m_psrdiffBase = properties->supportsBaseStation();
        m_dgpsRover = properties->supportsDgpsRover();
    }
    if (properties->supportsPpp())
        m_pppOption = properties->supportsPppOption();
    m_znr7kfd = properties->isZnr7Fd();
    m_info.isZnr7kfdReceiver = m_znr7kfd;
    m_info.rtkBaseSupported = m_rtkBase;
    m_info.rtkRoverSupported = m_rtkRover;
    // Network RTK has no capability of its own here; it follows the rover capability.
    m_info.networkRtkSupported = m_rtkRover;
    m_info.psrdiffBaseSupported = m_psrdiffBase;
    m_info.dgpsRoverSupported = m_dgpsRover;
    m_info.pppOptionSupported = m_pppOption;
    m_dualFrequency = properties->isDualFrequency() || properties->isAllFrequencies();
    emit UpdateVersionData();
}

// Passes the command on after resetting its entry in the record. Only a binary frame carries an id
// that can be read here, so a text command goes straight to the base class and leaves the record
// untouched.
void CPositionModeWidgetViewAgent::sendCommand(const QString& command)
{
    // Checked before the record is touched, so a command that cannot leave is not marked as
    // awaiting an answer.
    if (!brokerage())
        return;
    const QByteArray bytes = command.toLatin1();
    // The id takes two bytes at its offset, so a shorter frame is passed on without being read
    // past its end.
    if (bytes.startsWith(kBinaryCommandStart) && bytes.size() >= kCommandIdOffset + 2) {
        const quint16 id = LogFrame::read<quint16>(bytes, kCommandIdOffset);
        // Whatever answered an earlier command no longer speaks for this one.
        if (kAwaitedCommandIds.contains(id)) {
            // responseCodeField gives null for an id without a field of its own; -1 means that no
            // answer has come yet.
            if (qint32* field = m_info.responseCodeField(id))
                *field = -1;
            m_info.setCommandVerdict(id, SubmissionOutcome::Awaited);
            // The views' copies learn of it at once: an answer to another
            // command must not bring them this command's old answer.
            emit UpdateData();
        }
    }
    // Sent last: if the answer came back during this call, resetting the record afterwards would
    // wipe it out.
    CWidgetAgentBase::sendCommand(command);
}

// Writes an outcome decided by the caller, without asking the tracker or the response code. It
// keeps the field and the verdict map in step, as recordResponse does for answers that arrive as
// messages.
void CPositionModeWidgetViewAgent::setCommandResult(quint16 messageId, SubmissionOutcome verdict, qint32 responseCode,
                                                   const QString& text)
{
    if (qint32* field = m_info.responseCodeField(messageId))
        *field = responseCode;
    m_info.setCommandVerdict(messageId, verdict, responseCode);
    // The record has a text for SAVECONFIG alone; the text passed with any other id is dropped.
    if (messageId == kSaveConfigId)
        m_info.saveConfigText = text;
    emit UpdateData();
}

// Gives the brokerage's own LOGLIST decoder, and null until a LOGLIST has been applied, so callers
// do not mistake a decoder that has received nothing for an empty list. The const_cast is there to
// call brokerage() from a const method.
CLogList* CPositionModeWidgetViewAgent::logList() const
{
    auto* self = const_cast<CPositionModeWidgetViewAgent*>(this);
    if (!m_logListSeen || !self->brokerage())
        return nullptr;
    return qobject_cast<CLogList*>(self->brokerage()->parserFor(kLogListId));
}

// Works like logList: null until port statistics have arrived, which isPortTransmitting reads as
// not transmitting.
CPortStats* CPositionModeWidgetViewAgent::portStats() const
{
    auto* self = const_cast<CPositionModeWidgetViewAgent*>(this);
    if (!m_portStatsSeen || !self->brokerage())
        return nullptr;
    return qobject_cast<CPortStats*>(self->brokerage()->parserFor(kPortStatsId));
}

// Must run as a slot of a CBroker signal, because sender() supplies the message id; a direct call
// finds no broker and returns without effect.
void CPositionModeWidgetViewAgent::notifyWidgets(QByteArray message)
{
    // Held until the method returns, so slots connected directly to UpdateData also run under this
    // lock.
    QMutexLocker lock(&messageMutex());
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage()->parserFor(id);
    if (!decoder)
        return;
    // A stored configuration frame needs its raw bytes, because the setting lies in a second frame
    // inside the body; other messages are read from the decoder alone.
    if (id == kRxConfigId) {
        if (!qobject_cast<CRxConfig*>(decoder) || !applyRxConfig(message))
            return;
    } else if (!applyMessage(id, decoder)) {
        // False means a decoder of an unexpected type: the lists stay as they were and the views
        // are not told.
        return;
    }
    // Both lists are built from flags and roles that the message has just changed, so they come
    // after it is applied and before the views hear of it.
    rebuildConfiguredModes();
    rebuildActiveModes();
    emit UpdateData();
}

// Puts an answer in the record, with the tracker's view taking precedence while a submission
// awaits this id. With two sends of one command, the first answer goes to the tracker, and the
// code and verdict recorded are the tracker's for the id as a whole, not those of that single
// answer.
void CPositionModeWidgetViewAgent::recordResponse(quint16 messageId, bool isResponse, qint32 responseCode)
{
    // A command sent several times is answered once every send is.
    SubmissionOutcome verdict = SubmissionOutcomes::ofResponseCode(responseCode);
    // The answer must reach the tracker before its code and verdict are read back, or they would
    // describe the state before this answer.
    if (isResponse && m_submission && m_submission->awaits(messageId)) {
        m_submission->answer(messageId, responseCode);
        responseCode = m_submission->recordCode(messageId);
        verdict = m_submission->verdictOf(messageId);
    }
    // An echo carries no response: the field reads "none yet".
    if (qint32* field = m_info.responseCodeField(messageId))
        *field = isResponse ? responseCode : -1;
    // An echo leaves the verdict alone, so a setting that is merely reported does not settle a
    // command still awaiting its answer.
    if (isResponse)
        m_info.setCommandVerdict(messageId, verdict, responseCode);
}

// Copies one live message into the record and the role inputs, and returns false if the decoder
// does not have the type its id calls for. Inputs of the role or PPP decision are stored before
// the recomputation that reads them.
bool CPositionModeWidgetViewAgent::applyMessage(quint16 id, QObject* decoder)
{
    // May be null for logs that are not commands; the branch for stored command ids checks it
    // before use.
    auto* command = qobject_cast<CCommandDecoder*>(decoder);
    switch (id) {
    case CAssignLBandBeam::kMessageId: {
        auto* d = qobject_cast<CAssignLBandBeam*>(decoder);
        if (!d)
            return false;
        m_lbandOption = d->getOption();
        m_info.lbandAssignOption = m_lbandOption;
        // PPP depends on this option and on the PPP source, which arrive in separate messages, so
        // each of the two cases repeats the check.
        updatePppConfigured();
        m_info.lbandBeamName = d->getBeamName();
        recordResponse(id, d->isResponse(), d->getResponseId());
        return true;
    }
    case CLBandBeamTable::kMessageId: {
        auto* d = qobject_cast<CLBandBeamTable*>(decoder);
        if (!d)
            return false;
        m_info.lbandBeams = d->getBeams();
        return true;
    }
    case CPPPTimeout::kMessageId: {
        auto* d = qobject_cast<CPPPTimeout*>(decoder);
        if (!d)
            return false;
        m_info.pppTimeout = quint32(d->getTimeout());
        recordResponse(id, d->isResponse(), d->getResponseId());
        return true;
    }
    case CPPPSeed::kMessageId: {
        auto* d = qobject_cast<CPPPSeed*>(decoder);
        if (!d)
            return false;
        const CPPPSeedInfo seed = d->getSeed();
        m_info.pppSeedOption = seed.option;
        m_info.pppSeedLatitude = seed.latitude;
        m_info.pppSeedLongitude = seed.longitude;
        m_info.pppSeedHeight = seed.height;
        // The decoder gives the deviations as northing and easting; northing goes to latitude and
        // easting to longitude.
        m_info.pppSeedLatitudeStdDev = seed.northingStdDev;
        m_info.pppSeedLongitudeStdDev = seed.eastingStdDev;
        m_info.pppSeedHeightStdDev = seed.heightStdDev;
        m_info.pppSeedReserved = seed.fourthValue;
        recordResponse(id, d->isResponse(), d->getResponseId());
        return true;
    }
    case CPPPConvergedCriteria::kMessageId:
    case CPPPBasicConvergedCriteria::kMessageId: {
        // Both criteria commands share this decoder base, so the type cannot tell them apart and
        // the id picks the pair of fields.
        auto* d = qobject_cast<CPPPCriteriaCommand*>(decoder);
        if (!d)
            return false;
        const QPair<qint32, float> settings = d->getSettings();
        if (id == CPPPConvergedCriteria::kMessageId) {
            m_info.pppConvergedCriteria = settings.first;
            m_info.pppConvergedTolerance = settings.second;
        } else {
            m_info.pppBasicConvergedCriteria = settings.first;
            m_info.pppBasicConvergedTolerance = settings.second;
        }
        recordResponse(id, d->isResponse(), d->getResponseId());
        return true;
    }
    case CMeridexStatus::kMessageId: {
        auto* d = qobject_cast<CMeridexStatus*>(decoder);
        if (!d)
            return false;
        m_info.meridexAccessStatus = d->getAccessStatus();
        return true;
    }
    case kMeridexInfoId: {
        auto* d = qobject_cast<CMeridexinfo*>(decoder);
        if (!d)
            return false;
        m_info.meridexSubscriptionText = d->getSubscriptionTypeText();
        m_info.meridexRegionText = d->getRegionText();
        // Keeps the low 16 bits as a signed value: 70000 becomes 4464, and a low half of 32768 or
        // more turns negative.
        m_info.meridexInfoValue = qint16(d->getSubscriptionDate() & 0xFFFFu);
        return true;
    }
    case kLBandTrackStatId: {
        auto* d = qobject_cast<CLbandTrackStat*>(decoder);
        if (!d)
            return false;
        m_info.lbandChannels = d->getChannels();
        return true;
    }
    case CPPPSource::kMessageId: {
        auto* d = qobject_cast<CPPPSource*>(decoder);
        if (!d)
            return false;
        m_pppSource = d->getSourceType();
        m_info.pppSource = m_pppSource;
        recordResponse(id, d->isResponse(), d->getResponseId());
        updatePppConfigured();
        return true;
    }
    case kLogListId:
        // Set from the cast so that logList hands out the decoder only when it really is a
        // CLogList. It must be set before recomputeRoles, which fetches the list through logList.
        m_logListSeen = qobject_cast<CLogList*>(decoder) != nullptr;
        if (!m_logListSeen)
            return false;
        recomputeRoles();
        return true;
    case kInterfaceModeId: {
        auto* d = qobject_cast<CInterfaceMode*>(decoder);
        if (!d)
            return false;
        m_interfaceModes = d->getInterfaceModes();
        m_info.interfaceModes = m_interfaceModes;
        recordResponse(id, d->isResponse(), d->getResponseId());
        recomputeRoles();
        return true;
    }
    case kBestPosId: {
        auto* d = qobject_cast<CBestPos*>(decoder);
        if (!d)
            return false;
        // The position is the receiver's latest, so an RTK base's fixed
        // position is offered from where the receiver is now, not from the
        // first fix of a type; roles change only with the position type.
        m_info.bestPosLatitude = d->getLatitude();
        m_info.bestPosLongitude = d->getLongitude();
        m_info.bestPosHeight = d->getHeight();
        // For a repeated type the position above is still refreshed, while the role work below is
        // skipped.
        const qint32 type = qint32(d->getPositionType());
        if (type == m_lastPositionType)
            return true;
        // Stored before the two calls below, since both read it.
        m_lastPositionType = type;
        recomputeRoles();
        updateActivityFromPositionType();
        return true;
    }
    // Takes the ports without recording a response, which fits kAwaitedCommandIds: 1246 is not in
    // it.
    case kSerialConfigId: {
        auto* d = qobject_cast<CSerialConfig*>(decoder);
        if (!d)
            return false;
        m_info.serialConfigs = d->getSerialConfigs();
        return true;
    }
    case kAveposId: {
        auto* d = qobject_cast<CAvepos*>(decoder);
        if (!d)
            return false;
        // Does not recompute the roles itself. The new status counts from the next recomputation
        // on, for example at the next LOGLIST.
        m_averagingStatus = qint32(d->getAveragingStatus());
        return true;
    }
    case kPortStatsId:
        m_portStatsSeen = qobject_cast<CPortStats*>(decoder) != nullptr;
        return m_portStatsSeen;
    case kTrackStatId: {
        auto* d = qobject_cast<CTrackStat*>(decoder);
        if (!d)
            return false;
        // Used satellites are counted for the SBAS system alone.
        m_sbas.satellitesUsed = d->getUsedSatellites(kSbasSatelliteSystem);
        return true;
    }
    case kSaveConfigId: {
        auto* d = qobject_cast<CSaveConfig*>(decoder);
        if (!d)
            return false;
        recordResponse(id, d->isResponse(), d->getResponseId());
        return true;
    }
    case kUnlogId: {
        auto* d = qobject_cast<CUnlog*>(decoder);
        if (!d)
            return false;
        recordResponse(id, d->isResponse(), d->getResponseId());
        return true;
    }
    default:
        // Live commands that can also be stored share applyStoredCommand with applyRxConfig. The
        // response is recorded here and not there, because only a live message can answer a
        // command.
        if (kStoredCommandIds.contains(id)) {
            if (!command || !applyStoredCommand(id, decoder))
                return false;
            if (auto* sbas = qobject_cast<CSBASControl*>(decoder)) {
                // Test mode and PRN come from the log only, never from the
                // stored configuration.
                m_sbas.testMode = sbas->getTestMode();
                m_sbas.prn = sbas->getPrn();
            }
            recordResponse(id, command->isResponse(), command->getResponseId());
            return true;
        }
        // Other ids change nothing but still refresh the lists.
        return true;
    }
}

// Writes the setting carried by one command into the record, whether it came live or from the
// stored configuration, and leaves responses to the caller. An id without a case, or a decoder of
// the wrong type, gives false.
bool CPositionModeWidgetViewAgent::applyStoredCommand(quint16 id, QObject* decoder)
{
    auto* command = qobject_cast<CCommandDecoder*>(decoder);
    if (!command)
        return false;
    switch (id) {
    case CRTKTimeout::kMessageId: {
        auto* d = qobject_cast<CRTKTimeout*>(decoder);
        if (!d)
            return false;
        m_info.rtkTimeout = quint32(d->getTimeout());
        break;
    }
    case CRTKSource::kMessageId: {
        auto* d = qobject_cast<CRTKSource*>(decoder);
        if (!d)
            return false;
        const CRTKSourceInfo source = d->getSource();
        m_rtkSourceType = source.sourceType;
        m_info.rtkSourceType = source.sourceType;
        // Copies as many bytes as the record's field holds, so the decoder's station id must be at
        // least that long. The bytes are taken as they are, without adding a terminator.
        std::memcpy(m_info.rtkSourceId, source.stationId, sizeof m_info.rtkSourceId);
        // The source type decides whether a port may count as an RTK rover: with NONE_DGPS none
        // does, so a change must go through the role detection.
        recomputeRoles();
        break;
    }
    case CMovingBaseStation::kMessageId: {
        auto* d = qobject_cast<CMovingBaseStation*>(decoder);
        if (!d)
            return false;
        // Any value other than 0 turns the moving base on, while the record keeps the value
        // itself.
        m_movingBaseEnabled = d->getSwitch() != 0;
        m_info.movingBaseStation = d->getSwitch();
        recomputeRoles();
        break;
    }
    case CRTKNetwork::kMessageId: {
        auto* d = qobject_cast<CRTKNetwork*>(decoder);
        if (!d)
            return false;
        const QPair<qint32, qint32> settings = d->getSettings();
        m_networkRtkMode = settings.first;
        m_info.rtkNetworkMode = settings.first;
        m_info.rtkNetworkId = settings.second;
        recomputeRoles();
        break;
    }
    case CSBASControl::kMessageId: {
        auto* d = qobject_cast<CSBASControl*>(decoder);
        if (!d)
            return false;
        m_sbas.system = d->getSystem();
        m_info.sbasPrn = quint32(d->getPrn());
        m_info.sbasTestMode = d->getTestMode();
        m_info.sbasSystem = d->getSystem();
        // Only a switch value of 1 counts as configured; it must be set before activateIfInUse
        // reads it.
        m_sbasConfigured = d->getSwitch() == 1;
        activateIfInUse();
        break;
    }
    case CSBASECutoff::kMessageId: {
        auto* d = qobject_cast<CSBASECutoff*>(decoder);
        if (!d)
            return false;
        m_sbas.elevationCutoff = d->getCutoffAngle();
        m_info.sbasElevationCutoff = d->getCutoffAngle();
        break;
    }
    case CPSRDiffSource::kMessageId: {
        auto* d = qobject_cast<CPSRDiffSource*>(decoder);
        if (!d)
            return false;
        // Stored for the rover check without recomputing the roles; the next message that does so,
        // such as LOGLIST, picks it up.
        m_psrdiffSourceType = d->getSourceType();
        m_info.psrdiffSourceType = m_psrdiffSourceType;
        break;
    }
    case CPSRDiffSourceTimeout::kMessageId: {
        auto* d = qobject_cast<CPSRDiffSourceTimeout*>(decoder);
        if (!d)
            return false;
        m_info.psrdiffSourceTimeoutMode = d->getOption();
        m_info.psrdiffSourceTimeout = quint32(d->getTimeout());
        break;
    }
    case CPSRDiffTimeout::kMessageId: {
        auto* d = qobject_cast<CPSRDiffTimeout*>(decoder);
        if (!d)
            return false;
        m_info.psrdiffTimeout = quint32(d->getTimeout());
        break;
    }
    case CPosave::kMessageId: {
        auto* d = qobject_cast<CPosave*>(decoder);
        if (!d)
            return false;
        const CPosaveInfo settings = d->getSettings();
        m_info.posaveState = settings.state;
        m_info.posaveMaxTime = settings.maximumTime;
        m_info.posaveMaxHorizontalStdDev = settings.maximumHorizontalStdDev;
        m_info.posaveMaxVerticalStdDev = settings.maximumVerticalStdDev;
        break;
    }
    case CFix::kMessageId: {
        auto* d = qobject_cast<CFix*>(decoder);
        if (!d)
            return false;
        const CFixInfo fix = d->getFix();
        m_info.fixType = quint32(fix.fixType);
        m_info.fixLatitude = fix.latitude;
        m_info.fixLongitude = fix.longitude;
        m_info.fixHeight = fix.height;
        break;
    }
    case CGenerateDiffCorrections::kMessageId:
        if (!qobject_cast<CGenerateDiffCorrections*>(decoder))
            return false;
        // The record has no field for this command. Accepting it still lets the caller record its
        // response.
        break;
    case CGenerateRtkCorrections::kMessageId: {
        auto* d = qobject_cast<CGenerateRtkCorrections*>(decoder);
        if (!d)
            return false;
        const QPair<qint32, qint32> settings = d->getSettings();
        m_info.genRtkCorrectionsType = settings.first;
        m_info.genRtkCorrectionsPort = settings.second;
        break;
    }
    // Reached from the stored configuration only, because applyMessage has its own case for a live
    // SERIALCONFIG.
    case kSerialConfigId: {
        auto* d = qobject_cast<CSerialConfig*>(decoder);
        if (!d)
            return false;
        m_info.serialConfigs = d->getSerialConfigs();
        break;
    }
    case CSBASTimeout::kMessageId: {
        auto* d = qobject_cast<CSBASTimeout*>(decoder);
        if (!d)
            return false;
        m_info.sbasTimeoutMode = d->getMode();
        m_info.sbasTimeout = d->getTimeout();
        break;
    }
    default:
        return false;
    }
    return true;
}

// Unpacks the command inside a stored configuration frame and applies it as a setting. False, for
// an inner command the record does not take, keeps notifyWidgets from refreshing the views.
bool CPositionModeWidgetViewAgent::applyRxConfig(const QByteArray& message)
{
    m_rxConfigHandled = true;
    m_lastRxConfig = message;
    // The brokerage routes only frames whose body holds the inner header and
    // the body that header declares.
    if (message.size() < LogFrame::kHeaderLength * 2)
        return true;
    // Dropping the outer header leaves a complete inner frame with its own header, from which the
    // id and the parsing follow.
    const QByteArray inner = message.mid(LogFrame::kHeaderLength);
    const quint16 innerId = LogFrame::messageId(inner);
    // The brokerage's own decoder of the command learns the stored setting as
    // if its echo had arrived by itself.
    QObject* shared = brokerage()->parserFor(innerId);
    auto* sharedParser = qobject_cast<IAbstractLogParser*>(shared);
    if (!sharedParser || !sharedParser->parse(inner))
        return true;
    // Checked after the shared decoder has parsed the command, so that decoder learns the setting
    // even when this record does not take it.
    if (!kStoredCommandIds.contains(innerId)) {
        m_rxConfigHandled = false;
        return false;
    }
    QObject* decoder = nullptr;
    std::unique_ptr<QObject> fresh;
    if (innerId == kSerialConfigId) {
        // Keeps the ports of every stored SERIALCONFIG entry.
        if (!m_serialConfigDecoder)
            m_serialConfigDecoder = new CSerialConfig();
        // Owned by the agent and kept between frames, hence held outside the smart pointer, which
        // would delete it on return.
        decoder = m_serialConfigDecoder;
    } else {
        // A new decoder for each entry holds this entry's values and nothing from an earlier
        // message; the smart pointer frees it on every return path.
        fresh.reset(CParserFactory::createParser(innerId));
        decoder = fresh.get();
    }
    auto* parser = qobject_cast<IAbstractLogParser*>(decoder);
    auto* command = qobject_cast<CCommandDecoder*>(decoder);
    if (!parser || !command || !parser->parse(inner))
        return true;
    if (applyStoredCommand(innerId, decoder)) {
        // Stored entries are echoes: the response fields read "none yet",
        // and the command-response map is left alone.
        if (qint32* field = m_info.responseCodeField(innerId))
            *field = command->isResponse() ? command->getResponseId() : -1;
    }
    return true;
}

// Role detection -------------------------------------------------------------

bool CPositionModeWidgetViewAgent::isSurveyedOrFixedBase() const
{
    return m_lastPositionType == kFixedPos
        || (m_lastPositionType == kSingle && m_averagingStatus == kAveragingInProgress);
}

// True when every message that the table lists for the mode is logged on the port; extra logs do
// no harm. For RTK mode 4, logs 103, 882 and 105 together pass, while 103 and 882 alone fail.
bool CPositionModeWidgetViewAgent::portLogsCover(const QList<CLogListInfo>& logs,
                                                 const QMap<int, QList<int>>& table, int mode) const
{
    const QList<int> ids = table.value(mode);
    // A mode missing from the table gives an empty list. Without this test the loop would find
    // nothing absent and accept any such port.
    if (ids.isEmpty())
        return false;
    for (int id : ids) {
        bool logged = false;
        for (const CLogListInfo& entry : logs)
            logged = logged || entry.messageId == quint16(id);
        if (!logged)
            return false;
    }
    return true;
}

bool CPositionModeWidgetViewAgent::isPortTransmitting(int port) const
{
    const CPortStats* stats = portStats();
    if (!stats)
        return false;
    const QPair<bool, bool> state = stats->isPortTransmitting(port);
    // Both flags of the pair must be set; either one alone does not count as transmitting.
    return state.second && state.first;
}

// Runs again whenever one of several inputs arrives, because the receiver sends them in no fixed
// order.
void CPositionModeWidgetViewAgent::recomputeRoles()
{
    const CLogList* logs = logList();
    // Until a log list, at least one interface mode and a position type (-1 means none yet) are
    // known, the configured roles stay as they are.
    if (logs && !m_interfaceModes.isEmpty() && m_lastPositionType != -1)
        detectConfiguredRoles(*logs);
    detectActiveRoles();
}

// Decides for each serial or USB port whether it acts as a base or a rover. For example, a COM
// port with transmit mode 3 that logs 805 and 11 becomes an RTK base at position type 1; at type
// 50 it is a moving base if that switch is on, and otherwise no base.
void CPositionModeWidgetViewAgent::detectConfiguredRoles(const CLogList& logList)
{
    m_configuredRtk.clear();
    m_configuredPsrdiff.clear();
    // The active lists are cleared here too, because detectActiveRoles only appends to them and
    // their entries come from the lists being rebuilt.
    m_activeRtk.clear();
    m_activePsrdiff.clear();
    const bool fixedBase = isSurveyedOrFixedBase();
    for (const CInterfaceModeInfo& record : m_interfaceModes) {
        // Upper case makes the prefix tests independent of how the helper writes the name; ports
        // of other kinds take no role.
        const QString portText = CInterfaceModeDataHelper::portToText(int(record.port)).toUpper();
        if (!portText.startsWith(QLatin1String("COM")) && !portText.startsWith(QLatin1String("USB"))
            && !portText.startsWith(QLatin1String("ICOM")))
            continue;
        const int port = int(record.port);
        const int transmit = int(record.transmitMode);
        const int receive = int(record.receiveMode);
        const QList<CLogListInfo> logs =
            logList.getLogsOnPort(CInterfaceModeDataHelper::portIdentifierOfCode(port));
        // PSRDIFF is tried only on a receiver that cannot be an RTK base. The rover test below
        // chooses in the same way, so each direction of a port yields at most one role.
        if (m_rtkBase) {
            if (portLogsCover(logs, m_rtkCorrections, transmit)) {
                if (fixedBase)
                    m_configuredRtk << CPositionModeEntry{CPositionModeEntry::eRtkBase, transmit, port};
                else if (m_movingBaseEnabled)
                    m_configuredRtk << CPositionModeEntry{CPositionModeEntry::eRtkMovingBase, transmit, port};
            }
        } else if (m_psrdiffBase) {
            if (portLogsCover(logs, m_psrdiffCorrections, transmit)) {
                if (fixedBase)
                    m_configuredPsrdiff << CPositionModeEntry{CPositionModeEntry::ePsrdiffBase, transmit, port};
                else if (m_lastPositionType != kFixedPos && m_movingBaseEnabled)
                    m_configuredPsrdiff
                        << CPositionModeEntry{CPositionModeEntry::ePsrdiffMovingBase, transmit, port};
            }
        }
        // A fixed or surveyed receiver is taken as a base, so none of its ports is offered as a
        // rover.
        if (fixedBase)
            continue;
        if (m_rtkRover) {
            if (m_rtkCorrections.contains(receive) && m_rtkSourceType != CGPSDataHelper::NONE_DGPS)
                m_configuredRtk << CPositionModeEntry{CPositionModeEntry::eRtkRover, receive, port};
        } else if (m_dgpsRover) {
            if (m_psrdiffCorrections.contains(receive) && m_psrdiffSourceType != CGPSDataHelper::NONE_DGPS)
                m_configuredPsrdiff << CPositionModeEntry{CPositionModeEntry::ePsrdiffRover, receive, port};
        }
    }
}

// Picks the configured roles that are in use now. A base is judged by its port's transmission, a
// rover by the last position type, and a moving base counts as active once configured.
void CPositionModeWidgetViewAgent::detectActiveRoles()
{
    if (!m_configuredRtk.isEmpty()) {
        for (const CPositionModeEntry& entry : m_configuredRtk) {
            bool active = false;
            if (isRole(entry, CPositionModeEntry::eRtkBase))
                active = isPortTransmitting(entry.port);
            else if (isRole(entry, CPositionModeEntry::eRtkRover))
                active = kRtkRoverActiveTypes.contains(m_lastPositionType);
            else if (isRole(entry, CPositionModeEntry::eRtkMovingBase))
                active = true;
            if (active)
                m_activeRtk << entry;
        }
        // With any RTK role configured the PSRDIFF roles are not examined, even if none of the RTK
        // roles is active.
        return;
    }
    for (const CPositionModeEntry& entry : m_configuredPsrdiff) {
        bool active = false;
        if (isRole(entry, CPositionModeEntry::ePsrdiffBase))
            active = isPortTransmitting(entry.port);
        else if (isRole(entry, CPositionModeEntry::ePsrdiffRover))
            active = m_lastPositionType == kPsrdiff;
        else if (isRole(entry, CPositionModeEntry::ePsrdiffMovingBase))
            active = true;
        if (active)
            m_activePsrdiff << entry;
    }
}

// Reduces the per-port roles to one entry per mode: two RTK ports still give a single RTK. The
// order PPP, SBAS, RTK, PSRDIFF is fixed and shared with the active list.
void CPositionModeWidgetViewAgent::rebuildConfiguredModes()
{
    m_configuredModes.clear();
    if (m_pppConfigured)
        m_configuredModes << CGPSDataHelper::ePositionMode_PPP;
    if (m_sbasConfigured)
        m_configuredModes << CGPSDataHelper::ePositionMode_SBAS;
    if (!m_configuredRtk.isEmpty())
        m_configuredModes << CGPSDataHelper::ePositionMode_RTK;
    if (!m_configuredPsrdiff.isEmpty())
        m_configuredModes << CGPSDataHelper::ePositionMode_PSRDiff;
}

void CPositionModeWidgetViewAgent::rebuildActiveModes()
{
    m_activeModes.clear();
    if (m_pppActive)
        m_activeModes << CGPSDataHelper::ePositionMode_PPP;
    if (m_sbasActive)
        m_activeModes << CGPSDataHelper::ePositionMode_SBAS;
    if (!m_activeRtk.isEmpty())
        m_activeModes << CGPSDataHelper::ePositionMode_RTK;
    if (!m_activePsrdiff.isEmpty())
        m_activeModes << CGPSDataHelper::ePositionMode_PSRDiff;
}

void CPositionModeWidgetViewAgent::updatePppConfigured()
{
    // Both the L-Band option and the source must be known (not -1) and switched on (not 0). An
    // option of 2 with a source of 0 leaves PPP unconfigured.
    m_pppConfigured = m_lbandOption != 0 && m_lbandOption != -1 && m_pppSource != 0 && m_pppSource != -1;
    activateIfInUse();
}

// Only ever sets the active flags; clearing them is left to updateActivityFromPositionType. If
// type 69 came first and the PPP source comes later, PPP turns active here without waiting for
// another type.
void CPositionModeWidgetViewAgent::activateIfInUse()
{
    // The settings may come after the BESTPOS that shows the mode in use,
    // whose position type then repeats: a mode configured now is active when
    // the last position type says so.
    if (m_sbasConfigured && kSbasActiveTypes.contains(m_lastPositionType))
        m_sbasActive = true;
    if (m_pppConfigured && kPppActiveTypes.contains(m_lastPositionType))
        m_pppActive = true;
}

// Unlike activateIfInUse it starts from false, so a mode ends once the type leaves its list: going
// from 69 to 16 drops PPP.
void CPositionModeWidgetViewAgent::updateActivityFromPositionType()
{
    m_sbasActive = false;
    m_pppActive = false;
    if (kSbasActiveTypes.contains(m_lastPositionType) && m_sbasConfigured)
        m_sbasActive = true;
    if (kPppActiveTypes.contains(m_lastPositionType) && m_pppConfigured)
        m_pppActive = true;
}

// The tracker may be null; recordResponse then judges each answer by its response code alone.
void CPositionModeWidgetViewAgent::setSubmissionTracker(CSubmissionTracker* tracker)
{
    m_submission = tracker;
}

// Tells whether sendCommand would mark this id as awaited, so callers and the record follow the
// same list.
bool CPositionModeWidgetViewAgent::awaitsAnswerTo(quint16 id)
{
    return kAwaitedCommandIds.contains(id);
}
