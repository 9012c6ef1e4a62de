/*
 * Merges four kinds of receiver message into the tile's texts, mask angles, supported systems and
 * sky plot, and follows sent cutoff commands until they are answered. notifyWidgets passes the
 * message's decoder to a handler, which updates the shared state and emits signals. A satellite
 * enters the plot once both CTrackStat and CSatVis2 list it, and waits in the pending maps until
 * then. Cutoffs wait in a queue in sending order; an answer or a passed deadline removes the
 * oldest, and one timer serves them all.
 */
#include "CConstellationViewAgent.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSet>
#include <QTimer>
#include <QtEndian>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CElevationCutOff.h"
#include "CReceiverProperties.h"
#include "CSatVis2.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "CTrackStat.h"
#include "CVersion.h"
#include "LogFrame.h"

namespace {

constexpr int kSystemCount = 7; // GPS to NavIC; 7 (other) has no text
constexpr int kReceiverComponent = 1;

// ELEVATIONCUTOFF's receiver constellation code -> system and summary angle.
struct CutoffCode
{
    int code;
    CGPSDataHelper::eSatSystem system;
    CConstellationData::eMaskAngleIndex angle;
};
// Searched by receiver code, both for a command's system and for the place of a logged angle. Code
// 5 leads to Galileo; a code not listed, such as 3, yields no system and stores no angle.
constexpr CutoffCode kCutoffCodes[] = {
    {0, CGPSDataHelper::eGPSSystem, CConstellationData::eGpsAngle},
    {1, CGPSDataHelper::eGLONASSSystem, CConstellationData::eGlonassAngle},
    {5, CGPSDataHelper::eGalileoSystem, CConstellationData::eGalileoAngle},
    {7, CGPSDataHelper::eQZSSSystem, CConstellationData::eQzssAngle},
    {2, CGPSDataHelper::eSBASSystem, CConstellationData::eSbasAngle},
    {6, CGPSDataHelper::eBeiDouSystem, CConstellationData::eBeiDouAngle},
    {9, CGPSDataHelper::eNavICSystem, CConstellationData::eNavicAngle},
};

constexpr qint32 kResponseOk = 1;
// ELEVATIONCUTOFF's body starts with the receiver constellation code.
constexpr int kCutoffCodeOffset = LogFrame::kHeaderLength;

// Milliseconds on a monotonic clock, so a change of the system time moves no deadline. Comparable
// with other values from here, not with a date.
qint64 steadyNowMs()
{
    return QDeadlineTimer::current().deadline();
}

QString usedOfTracked(int used, int tracked)
{
    return QStringLiteral("%1/%2").arg(used).arg(tracked);
}

} // namespace

CConstellationViewAgent::CConstellationViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
    , m_plotData(new CSkyPlotInfoMap)
    , m_pendingData(new CSkyPlotInfoMap)
    , m_pendingSources(new QMap<QString, QMap<int, bool>>)
    , m_answerBound(new QTimer(this))
{
    m_answerBound->setSingleShot(true);
    connect(m_answerBound, &QTimer::timeout, this, &CConstellationViewAgent::onAnswerBoundPassed);
}

CConstellationViewAgent::~CConstellationViewAgent()
{
    delete m_plotData;
    delete m_pendingData;
    delete m_pendingSources;
    delete m_receiverProperties;
}

// Both logs must build the same key for their records to meet. The separator keeps PRN 1 of system
// 12 ("1_12") apart from PRN 11 of system 2 ("11_2"); PRN 5 of system -1 gives "5_N_1".
QString CConstellationViewAgent::makeSatelliteKey(int prn, int system)
{
    const QString systemPart = system < 0 ? QStringLiteral("N_%1").arg(-system)
                                          : QString::number(system);
    return QString::number(prn) + QLatin1Char('_') + systemPart;
}

void CConstellationViewAgent::sendCommand(const QString& command)
{
    // One byte per character, so byte offsets hold. A cutoff too short for the 4-byte code after
    // its header is sent but not awaited.
    const QByteArray bytes = command.toLatin1();
    const bool isCutoff = CSubmissionTracker::binaryMessageId(command) == kElevationCutoffId
                          && bytes.size() >= kCutoffCodeOffset + 4;
    if (isCutoff) {
        // Every one sent is answered in turn; only the systems the editors
        // show are told of.
        const qint32 code = qFromLittleEndian<qint32>(bytes.constData() + kCutoffCodeOffset);
        AwaitedCutoff awaited{CGPSDataHelper::eNoSystem, steadyNowMs() + CTimeScale::scaled(kAnswerBoundMs)};
        if (CBrokerage* link = brokerage())
            awaited.lateAnswersTaken = link->lateBinaryAnswersTaken(kElevationCutoffId);
        // A code not in the table leaves eNoSystem, yet the entry is still queued: without its
        // place, its answer would be taken for the next cutoff's.
        for (const CutoffCode& entry : kCutoffCodes) {
            if (entry.code == code)
                awaited.system = entry.system;
        }
        // Queued before the command goes out, so even an immediate answer finds its entry.
        m_awaitedCutoffs.append(awaited);
        if (!m_answerBound->isActive())
            startAnswerBound();
    }
    CWidgetAgentBase::sendCommand(command);
}

// Answers are matched by order alone: with GPS then BeiDou waiting, a first refusal is reported
// for GPS. With nothing waiting the answer is ignored.
void CConstellationViewAgent::handleCutoffAnswer(qint32 responseCode)
{
    if (m_awaitedCutoffs.isEmpty())
        return;
    const AwaitedCutoff answered = m_awaitedCutoffs.takeFirst();
    // The timer is set for the next entry before the signal, as a slot may send another cutoff.
    startAnswerBound();
    // An accepted angle comes back in the on-change log.
    if (responseCode != kResponseOk && answered.system != CGPSDataHelper::eNoSystem)
        emit cutoffNotTaken(answered.system);
}

// Arms the timer for the oldest entry, or leaves it stopped when none waits. With a deadline of
// 5000 it runs 800 ms from 4200; from 5100 the negative difference becomes 0 and it fires at once
// from the event loop.
void CConstellationViewAgent::startAnswerBound()
{
    m_answerBound->stop();
    if (m_awaitedCutoffs.isEmpty())
        return;
    m_answerBound->start(int(qMax<qint64>(0, m_awaitedCutoffs.first().deadline - steadyNowMs())));
}

void CConstellationViewAgent::onAnswerBoundPassed()
{
    const qint64 now = steadyNowMs();
    QList<CGPSDataHelper::eSatSystem> unanswered;
    // If the timer fires a little early no entry is due, and startAnswerBound arms it for the
    // rest.
    while (!m_awaitedCutoffs.isEmpty() && m_awaitedCutoffs.first().deadline <= now) {
        const AwaitedCutoff given = m_awaitedCutoffs.takeFirst();
        if (given.system != CGPSDataHelper::eNoSystem)
            unanswered << given.system;
        // Its answer, should it still come, answers no later cutoff (unless a
        // late answer taken meanwhile may have been its own).
        CBrokerage* link = brokerage();
        // If the entry noted 2 when sent, a count still at 2 gives the answer up, while 3 leaves
        // the link as it is.
        if (link && link->lateBinaryAnswersTaken(kElevationCutoffId) == given.lateAnswersTaken)
            link->giveUpBinaryAnswer(kElevationCutoffId);
    }
    startAnswerBound();
    for (CGPSDataHelper::eSatSystem system : unanswered)
        emit cutoffNotTaken(system);
}

void CConstellationViewAgent::notifyWidgets(QByteArray)
{
    // Held until return, so the decoder is read under the lock and directly connected slots of the
    // signals run under it too.
    QMutexLocker lock(&messageMutex());
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker)
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage() ? brokerage()->parserFor(id) : nullptr;
    switch (id) {
    case kTrackStatId:
        if (!qobject_cast<CTrackStat*>(decoder))
            return;
        handleTrackStat(decoder);
        break;
    case kSatVis2Id:
        if (!qobject_cast<CSatVis2*>(decoder))
            return;
        mergeSatelliteData(kSatVis2Id, decoder);
        emit UpdateData();
        break;
    case kElevationCutoffId:
        if (!qobject_cast<CElevationCutOff*>(decoder))
            return;
        if (qobject_cast<CElevationCutOff*>(decoder)->isResponse())
            handleCutoffAnswer(qobject_cast<CElevationCutOff*>(decoder)->getResponseId());
        else
            handleElevationCutoff(decoder);
        break;
    case kVersionId:
        if (!qobject_cast<CVersion*>(decoder))
            return;
        handleVersion(decoder);
        break;
    default:
        break;
    }
}

void CConstellationViewAgent::handleTrackStat(QObject* decoder)
{
    auto* trackStat = qobject_cast<CTrackStat*>(decoder);
    for (int system = 0; system < kSystemCount; ++system)
        m_data.systemTexts.insert(system, usedOfTracked(trackStat->getUsedSatellites(system),
                                                        trackStat->getTrackedSatellites(system)));
    // In playback the systems come from the configuration, since handleVersion returns before
    // filling them. They are added here and not taken away.
    if (m_config && m_config->connectionType() == kPlaybackConnection) {
        const QMap<int, bool> before = m_supportedSystems;
        for (CGPSDataHelper::eSatSystem system : m_config->supportedConstellations()) {
            if (system != CGPSDataHelper::eLBandSystem)
                m_supportedSystems.insert(system, true);
        }
        // The tile rebuilds its legends and editors on this: only when the systems change.
        if (m_supportedSystems != before || !m_playbackSystemsAnnounced) {
            m_playbackSystemsAnnounced = true;
            emit UpdateVersionData();
        }
    }
    m_data.totalText = usedOfTracked(trackStat->getTotalUsedSatellites(),
                                     trackStat->getTotalTrackedSatellites());
    m_data.totalUsedText = QString::number(trackStat->getTotalUsedSatellites());
    mergeSatelliteData(kTrackStatId, decoder);
    m_trackStatSeen = true;
    emit UpdateData();
}

void CConstellationViewAgent::handleElevationCutoff(QObject* decoder)
{
    const CElevationCutOffInfo cutoff = qobject_cast<CElevationCutOff*>(decoder)->getCutoff();
    // Code 5 with angle 10 sets Galileo's angle in both m_data and m_maskAngles. The log covers
    // one system, but updateMaskAngleData carries the angles gathered so far.
    for (const CutoffCode& entry : kCutoffCodes) {
        if (entry.code != cutoff.constellation)
            continue;
        m_data.maskAngles[entry.angle] = cutoff.angle;
        m_maskAngles.insert(entry.system, qreal(cutoff.angle));
        break;
    }
    if (!m_maskAngles.isEmpty())
        emit updateMaskAngleData(m_maskAngles);
    emit UpdateData();
}

void CConstellationViewAgent::handleVersion(QObject* decoder)
{
    auto* version = qobject_cast<CVersion*>(decoder);
    if (!version->hasComponent(kReceiverComponent) || m_versionTaken)
        return;
    m_versionTaken = true;
    delete m_receiverProperties;
    m_receiverProperties = new CReceiverProperties(version->getComponents());
    // Without a configuration or in playback the flag is cleared again, so a later version message
    // gets another try; otherwise the first one with a receiver component stands.
    if (!m_config || m_config->connectionType() == kPlaybackConnection) {
        m_versionTaken = false;
        return;
    }
    const CReceiverProperties& model = *m_receiverProperties;
    m_supportedSystems.insert(CGPSDataHelper::eGPSSystem, model.supportsGps());
    m_supportedSystems.insert(CGPSDataHelper::eGLONASSSystem, model.supportsGlonass());
    m_supportedSystems.insert(CGPSDataHelper::eGalileoSystem, model.supportsGalileo());
    m_supportedSystems.insert(CGPSDataHelper::eSBASSystem, model.supportsSbas());
    m_supportedSystems.insert(CGPSDataHelper::eQZSSSystem, model.supportsQzss());
    m_supportedSystems.insert(CGPSDataHelper::eBeiDouSystem, model.supportsBeiDou());
    m_supportedSystems.insert(CGPSDataHelper::eNavICSystem, model.supportsNavic());
    emit UpdateVersionData();
}

// Creates the entry in both pending maps together, so their keys stay equal, with neither log
// marked; the caller marks its own. The reference holds until the entry is taken or removed.
CSkyPlotInfo& CConstellationViewAgent::pendingRecord(const QString& key)
{
    if (!m_pendingSources->contains(key)) {
        m_pendingSources->insert(key, {{kSatVis2Id, false}, {kTrackStatId, false}});
        m_pendingData->insert(key, CSkyPlotInfo());
    }
    return (*m_pendingData)[key];
}

// Writes one message's fields into plotted or pending records, drops what it no longer lists, then
// commits. PRN 12 of system 0 in CTrackStat makes "12_0" pending; the next CSatVis2 listing it
// brings it into the plot; a later message of either kind without it removes it, and both must
// list it again.
void CConstellationViewAgent::mergeSatelliteData(quint16 messageId, QObject* decoder)
{
    // Looked up for every channel and every plotted satellite: a set, not a list.
    QSet<QString> seen;
    if (messageId == kTrackStatId) {
        auto* trackStat = qobject_cast<CTrackStat*>(decoder);
        const QList<CTrackStatChannel> channels = trackStat->getChannels();
        for (int i = 0; i < channels.size(); ++i) {
            const int system = trackStat->getSystem(i);
            const int prn = channels.at(i).prn;
            const QString key = makeSatelliteKey(prn, system);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            const bool plotted = m_plotData->contains(key);
            CSkyPlotInfo& record = plotted ? (*m_plotData)[key] : pendingRecord(key);
            record.tracking = true;
            record.signalNames = trackStat->getSignalNames(prn, system);
            record.system = system;
            record.rejectCode = qint32(trackStat->getRejectCode(prn, system));
            record.cno = double(trackStat->getCNo(prn, system));
            record.prn = quint16(prn);
            // A plotted satellite must get no pending mark: operator[] would create one without a
            // record, and once both logs had marked it commitSatellites would put a blank record
            // over the plotted one.
            if (!plotted)
                (*m_pendingSources)[key][kTrackStatId] = true;
        }
    } else if (messageId == kSatVis2Id) {
        const auto& bySystem = qobject_cast<CSatVis2*>(decoder)->getSatellitesBySystem();
        for (auto system = bySystem.constBegin(); system != bySystem.constEnd(); ++system) {
            for (auto sat = system->constBegin(); sat != system->constEnd(); ++sat) {
                const QString key = makeSatelliteKey(sat.key(), system.key());
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                const bool plotted = m_plotData->contains(key);
                CSkyPlotInfo& record = plotted ? (*m_plotData)[key] : pendingRecord(key);
                record.azimuth = sat->azimuth;
                record.elevation = sat->elevation;
                record.system = system.key();
                record.prn = sat.key();
                if (!plotted)
                    (*m_pendingSources)[key][kSatVis2Id] = true;
            }
        }
    }
    // A message counts as the full list, so an empty one empties the plot.
    for (auto it = m_plotData->begin(); it != m_plotData->end();) {
        if (seen.contains(it.key()))
            ++it;
        else
            it = m_plotData->erase(it);
    }
    // A pending satellite keeps a log's values only while that log's newest
    // message still lists it; otherwise the other log would later bring it
    // into the plot with values (a place in the sky) no report holds any more.
    for (auto it = m_pendingSources->begin(); it != m_pendingSources->end();) {
        if (!seen.contains(it.key()))
            it.value()[messageId] = false;
        if (!it.value().value(kSatVis2Id) && !it.value().value(kTrackStatId)) {
            m_pendingData->remove(it.key());
            it = m_pendingSources->erase(it);
        } else {
            ++it;
        }
    }
    commitSatellites();
}

void CConstellationViewAgent::commitSatellites()
{
    // A copy of the keys, because the loop removes entries from the map.
    const QStringList keys = m_pendingSources->keys();
    for (const QString& key : keys) {
        const QMap<int, bool> sources = m_pendingSources->value(key);
        if (sources.value(kSatVis2Id) && sources.value(kTrackStatId)) {
            m_plotData->insert(key, m_pendingData->take(key));
            m_pendingSources->remove(key);
        }
    }
    // Sent even when nothing moved in, since plotted records may have changed or gone. Receivers
    // get a pointer to the agent's own map, which the agent deletes.
    emit updatePlotData(m_plotData);
}
