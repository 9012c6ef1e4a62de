/*
 * Keeps the INS configuration record in m_info in step with the receiver: sendCommand marks a
 * command's answer as open, and incoming messages fill in settings and answer codes. Binary
 * messages enter at notifyWidgets, reach handleMessage directly or through handleRxConfig when
 * wrapped in RXCONFIG, and end in finishMessage, which recomputes the configured state and emits
 * updateData. ASCII CONNECTIMU messages enter at notifyAsciiMessage and end in the same place.
 * Answers pass through recordAnswer, which asks the submission tracker, if one is set, before
 * writing to m_info; SAVECONFIG answers go to their own field instead.
 */
#include "CFusorConfigViewAgent.h"

#include "CSubmissionTracker.h"

#include <QDebug>
#include <QMutexLocker>
#include <QtEndian>
#include <memory>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConnectImuCommandDataHelper.h"
#include "CFusorConfigInfo.h"
#include "CInsCommands.h"
#include "CInsLogs.h"
#include "CReceiverControl.h"
#include "FusorConfigTypes.h"
#include "LogFrame.h"
#include "TilesInsLogCategory.h"

namespace {

using namespace FusorCommandId;

// Gives null when the decoder is null or of another type, so each case tests the result before
// reading from it.
template <typename Decoder>
Decoder* as(QObject* decoder)
{
    return qobject_cast<Decoder*>(decoder);
}

// A fresh decoder of the inner message's id, for the RXCONFIG handlers.
std::unique_ptr<QObject> freshDecoder(quint16 id)
{
    // The type made here must be the one handleMessage casts to for the same id, or the inner
    // message would be dropped without a trace. An id that is not listed gives null, which
    // handleRxConfig treats as nothing to store.
    switch (id) {
    case kConnectImu: return std::make_unique<CConnectImu>();
    case kSetImuOrientation: return std::make_unique<CSetIMUOrientation>();
    case kSetImuToAntOffset: return std::make_unique<CSetIMUToAntOffset>();
    case kSetImuToAntOffset2: return std::make_unique<CSetIMUToAntOffset2>();
    case kSetInsOffset: return std::make_unique<CSetInsOffset>();
    case kAlignmentMode: return std::make_unique<CAlignmentMode>();
    case kSetInitAzimuth: return std::make_unique<CSetInitAzimuth>();
    case kApplyVehicleBodyRotation: return std::make_unique<CApplyVehicleBodyRotation>();
    case kVehicleBodyRotation: return std::make_unique<CVehicleToBodyRotation>();
    case kSetInsRotation: return std::make_unique<CSetINSRotation>();
    case kHeaveFilter: return std::make_unique<CHeaveFilter>();
    case kSaveConfig: return std::make_unique<CSaveConfig>();
    default: return nullptr;
    }
}

// Built during static initialisation, so LogFrame::sync() must not depend on statics of other
// source files, whose order of initialisation is not fixed.
const QByteArray kBinarySync = LogFrame::sync();

} // namespace

CFusorConfigViewAgent::CFusorConfigViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
    , m_info(new CFusorConfigInfo(this))
{
    // The ids whose RXCONFIG form is stored. Keep this list and freshDecoder in step: an id only
    // in the list gets no decoder, and an id only in freshDecoder is turned away before it is
    // asked for. SETHEAVEWINDOW, for example, is in neither, so only its direct message is stored,
    // although handleMessage has a case for it.
    m_innerHandlerIds = {kConnectImu,    kSetImuOrientation,  kSetImuToAntOffset, kSetImuToAntOffset2,
                         kSetInsOffset,  kAlignmentMode,      kSetInitAzimuth,    kApplyVehicleBodyRotation,
                         kVehicleBodyRotation, kSetInsRotation, kHeaveFilter,     kSaveConfig};
}

void CFusorConfigViewAgent::requestLog(quint16 messageId, MessageType format, int trigger, double period,
                                       double offset, int hold, QString port)
{
    // Without a brokerage neither the request nor the registration as listener takes place. The
    // registration is repeated with each request.
    CBrokerage* brokerage = this->brokerage();
    if (!brokerage)
        return;
    CWidgetAgentBase::requestLog(messageId, format, trigger, period, offset, hold, port);
    brokerage->addListener(this);
}

void CFusorConfigViewAgent::sendCommand(const QString& command)
{
    // Checked before anything is recorded, so a command that cannot leave does not mark an answer
    // as open.
    if (!brokerage())
        return;
    // A binary command travels in the string with one character per byte, and Latin-1 turns
    // characters 0 to 255 back into the same bytes. The size check below keeps the two-byte id
    // read inside the buffer.
    const QByteArray bytes = command.toLatin1();
    if (bytes.startsWith(kBinarySync) && bytes.size() >= LogFrame::kMessageIdOffset + 2) {
        const quint16 id = qFromLittleEndian<quint16>(bytes.constData() + LogFrame::kMessageIdOffset);
        // The answers are kept where the review page looks for them: the
        // rotation under key 3, SAVECONFIG in its own field.
        if (id == kSetInsRotation)
            m_info->recordResponse(kSetInsRotationKey, -1);
        else if (id == kSaveConfig)
            m_info->setSaveConfigResponse(-1);
        else
            m_info->recordResponse(id, -1);
    } else if (command.contains(QLatin1String("CONNECTIMU"))) {
        // ASCII commands have no id to read, so CONNECTIMU is recognised by its text; other ASCII
        // commands leave the recorded answers alone. The -1 stands until recordAnswer overwrites
        // it.
        m_info->recordResponse(kConnectImu, -1);
    }
    // The submission's slots are set up before its commands leave.
    if (m_submission)
        m_info->setCommandOutcomes(m_submission->outcomes());
    CWidgetAgentBase::sendCommand(command);
}

void CFusorConfigViewAgent::notifyWidgets(QByteArray message)
{
    // Held until the method returns, hence also while finishMessage emits updateData; directly
    // connected slots run under this lock.
    QMutexLocker lock(&messageMutex());
    // sender() is set only while a signal is being delivered, so a plain call of this slot ends
    // here.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage()->parserFor(id);
    if (!decoder)
        return;
    if (id == kRxConfig) {
        handleRxConfig(message);
        // False only when the wrapped message has no handler here; nothing in m_info has changed
        // then, and the views need no refresh.
        if (!m_rxConfigHandled)
            return;
    } else {
        handleMessage(id, decoder, message);
    }
    finishMessage();
}

void CFusorConfigViewAgent::finishMessage()
{
    // Configured needs a connected IMU plus either source of the first antenna's lever arm. With
    // the IMU connected, no lever arm received but a translation for antenna 1, the result is
    // true; without the IMU it is false whatever else has arrived.
    const CFusorConfigTileData tile = m_info->tileData();
    m_info->setConfigured(tile.imuConnected && (tile.antenna1LeverArmReceived || tile.translationAnt1Received));
    emit updateData();
}

// The response bit separates the answer to a command from a log of the setting. An answer
// contributes its code, and apart from SETINSTRANSLATION the stored values stay as they are; a log
// replaces them. Also called by handleRxConfig with an inner message and a decoder of its own, so
// the decoder must not be assumed to belong to the brokerage.
void CFusorConfigViewAgent::handleMessage(quint16 id, QObject* decoder, const QByteArray& message)
{
    switch (id) {
    case kHwConfigTable:
        if (auto* table = as<CHwConfigTable>(decoder)) {
            if (table->hasFusorConfiguration())
                m_info->setHwConfigImu(table->getFusorConfigurationType());
            else
                qCDebug(lcTilesIns) << "Fusor is not supported.";
        }
        break;
    case kInsPvax:
        if (auto* pvax = as<CInsPvax>(decoder))
            m_info->setInsStatus(pvax->getInsStatus());
        break;
    case kConnectImu:
        if (auto* d = as<CConnectImu>(decoder)) {
            if (d->isResponse()) {
                recordAnswer(id, d->getResponseId());
            } else {
                m_info->setConnectImu(d->getImuPort(), d->getImuType());
                // An IMU type of 0 counts as no IMU: a log with type 0 stores port and type but
                // clears the connected flag, and with it the configured state.
                m_info->setImuConnected(d->getImuType() != 0);
            }
        }
        break;
    case kSetImuToAntOffset:
        if (auto* d = as<CSetIMUToAntOffset>(decoder)) {
            if (d->isResponse()) {
                recordAnswer(id, d->getResponseId());
            } else {
                m_info->setImuToAntOffset(d->getOffset());
                m_info->setImuToAntOffsetKnown(true);
            }
        }
        break;
    case kSetImuToAntOffset2:
        if (auto* d = as<CSetIMUToAntOffset2>(decoder)) {
            if (d->isResponse()) {
                recordAnswer(id, d->getResponseId());
            } else {
                m_info->setImuToAntOffset2(d->getOffset());
                m_info->setImuToAntOffset2Known(true);
            }
        }
        break;
    case kSetInsTranslation:
        if (auto* d = as<CSetINSTranslation>(decoder)) {
            // The known flags follow each message, while the translations wait for the end of the
            // set: a log with sequence 2 updates only the flags, and the one with sequence 0
            // stores the translations.
            m_info->setTranslationType1Known(d->hasTranslationType1());
            m_info->setTranslationType2Known(d->hasTranslationType2());
            if (d->isResponse()) {
                m_info->setInsTranslations(d->getTranslations());
                recordAnswer(id, d->getResponseId());
            } else if (LogFrame::sequence(message) == 0) {
                // The last message of the set.
                m_info->setInsTranslations(d->getTranslations());
            }
        }
        break;
    case kSetInsOffset:
        if (auto* d = as<CSetInsOffset>(decoder)) {
            m_info->setInsOffsetReceived(true);
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setInsOffset(d->getOffset());
        }
        break;
    case kSetImuOrientation:
        if (auto* d = as<CSetIMUOrientation>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setImuOrientation(d->getOrientation());
        }
        break;
    case kAlignmentMode:
        if (auto* d = as<CAlignmentMode>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setAlignmentMode(d->getMode());
        }
        break;
    case kApplyVehicleBodyRotation:
        if (auto* d = as<CApplyVehicleBodyRotation>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setApplyVehicleBodyRotation(d->getSwitch());
        }
        break;
    case kSetInsRotation:
        // The answer goes under kSetInsRotationKey, not the message id, to overwrite the -1 that
        // sendCommand put there. A log may carry several rotation types; the preferred one wins,
        // and the fallback type is read only when it is absent.
        if (auto* d = as<CSetINSRotation>(decoder)) {
            if (d->isResponse())
                recordAnswer(kSetInsRotationKey, d->getResponseId());
            else
                m_info->setInsRotation(d->hasPreferredRotation() ? d->getRotation(CSetINSRotation::kPreferredType)
                                                                 : d->getRotation(CSetINSRotation::kFallbackType));
        }
        break;
    case kSetInitAzimuth:
        if (auto* d = as<CSetInitAzimuth>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setInitialAzimuth(d->getAzimuth());
        }
        break;
    case kVehicleBodyRotation:
        if (auto* d = as<CVehicleToBodyRotation>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setVehicleBodyRotation(d->getRotation());
        }
        break;
    case kHeaveFilter:
        if (auto* d = as<CHeaveFilter>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setHeaveFilter(d->getMode());
        }
        break;
    case kSetHeaveWindow:
        if (auto* d = as<CSetHeaveWindow>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
            else
                m_info->setHeaveWindow(d->getWindow());
        }
        break;
    case kSetInsProfile:
        // Only the answer is kept; a log of the profile changes nothing in m_info.
        if (auto* d = as<CSetInsProfile>(decoder)) {
            if (d->isResponse())
                recordAnswer(id, d->getResponseId());
        }
        break;
    case kSaveConfig:
        if (auto* d = as<CSaveConfig>(decoder)) {
            if (d->isResponse()) {
                // A SAVECONFIG sent within a list (not held as its trailing save) has a slot too.
                if (m_submission && m_submission->awaits(kSaveConfig))
                    m_submission->answer(kSaveConfig, d->getResponseId());
                // Set whether or not the tracker had a slot, since the review page reads this
                // field.
                m_info->setSaveConfigResponse(d->getResponseId());
            }
        }
        break;
    default:
        break;
    }
}

void CFusorConfigViewAgent::handleRxConfig(const QByteArray& message)
{
    // Set before the early returns, so a message that is too short or fails to parse still lets
    // notifyWidgets finish; only an inner id without a handler clears it.
    m_rxConfigHandled = true;
    m_lastRxConfig = message;
    // The body holds a whole message; the outer CRC stands where the inner
    // one would, so the inner decoders' frame checks hold (the brokerage has
    // verified the outer CRC and the inner lengths before routing).
    if (message.size() < 2 * LogFrame::kHeaderLength)
        return;
    // The size check above guarantees that a full inner header follows the outer one: a message of
    // exactly two header lengths leaves one header here, enough to read the id.
    const QByteArray inner = message.mid(LogFrame::kHeaderLength);
    const quint16 innerId = LogFrame::messageId(inner);
    QObject* decoder = brokerage()->parserFor(innerId);
    auto* parser = decoder ? qobject_cast<IAbstractLogParser*>(decoder) : nullptr;
    if (!parser || !parser->parse(inner))
        return;
    if (!m_innerHandlerIds.contains(innerId)) {
        m_rxConfigHandled = false;
        return;
    }
    // Values are read from this private decoder, not from the brokerage's shared one. It lives
    // until the method returns, so the raw pointers taken from it must not be kept.
    std::unique_ptr<QObject> own = freshDecoder(innerId);
    auto* ownParser = own ? qobject_cast<IAbstractLogParser*>(own.get()) : nullptr;
    if (!ownParser || !ownParser->parse(inner))
        return;
    if (innerId == kSaveConfig) {
        // Stored whatever the response bit says.
        if (auto* d = as<CSaveConfig>(own.get()))
            m_info->setSaveConfigResponse(d->getResponseId());
        // Skips the signal below, but the handled flag is still true, so finishMessage emits
        // updateData.
        return;
    }
    if (innerId == kSetInsOffset) {
        // Only a SETINSOFFSET of its own marks the offset as received.
        if (auto* d = as<CSetInsOffset>(own.get())) {
            if (d->isResponse())
                recordAnswer(innerId, d->getResponseId());
            else
                m_info->setInsOffset(d->getOffset());
        }
    } else {
        handleMessage(innerId, own.get(), inner);
    }
    // Comes before finishMessage recomputes the configured state and emits again, so slots must
    // cope with two calls for one RXCONFIG.
    emit updateData();
}

void CFusorConfigViewAgent::notifyAsciiMessage(QByteArray message, QString messageName)
{
    const QStringList parts = QString::fromUtf8(message).split(QLatin1Char(';'));
    if (parts.size() < 2)
        return;
    const QString body = parts.at(1);
    if (messageName == QLatin1String("CONNECTIMUR")) {
        // OK is tested first, so a body holding both words is recorded as 1. An unknown answer
        // records nothing but still reaches finishMessage.
        if (body.contains(QLatin1String("OK")))
            recordAnswer(kConnectImu, 1);
        else if (body.contains(QLatin1String("ERROR")))
            recordAnswer(kConnectImu, 7);
        else
            qCDebug(lcTilesIns) << "Unknown response";
    } else if (messageName == QLatin1String("CONNECTIMUA")) {
        const QStringList fields = body.split(QLatin1Char(','));
        if (fields.size() < 2)
            return;
        // Cuts the checksum off the last field: a body of "COM3,ABC*1234" gives "ABC*1234" as the
        // second field and "ABC" as the type. The text is stored only if the helper does not know
        // it, which it reports as 0.
        const QString type = fields.at(1).section(QLatin1Char('*'), 0, 0);
        if (CConnectImuCommandDataHelper::imuTypeFromText(type) == 0)
            m_info->setOtherImuText(type);
    } else {
        return;
    }
    finishMessage();
}

// Answers to a tracked submission become a verdict over all sends of the key; others, or all of
// them when no tracker is set, overwrite the recorded code directly.
void CFusorConfigViewAgent::recordAnswer(quint16 key, int code)
{
    // A key sent several times (SETINSTRANSLATION) is judged on all its sends.
    if (m_submission && m_submission->awaits(key)) {
        // The answer must be entered first, because the outcomes, verdict and code read next are
        // meant to include it.
        m_submission->answer(key, code);
        m_info->setCommandOutcomes(m_submission->outcomes());
        m_info->recordVerdict(key, m_submission->verdictOf(key), m_submission->recordCode(key));
        return;
    }
    m_info->recordResponse(key, code);
}

void CFusorConfigViewAgent::setSubmissionTracker(CSubmissionTracker* tracker)
{
    // Null is accepted: the other methods test the pointer before use and then record answers
    // without a tracker.
    m_submission = tracker;
}
