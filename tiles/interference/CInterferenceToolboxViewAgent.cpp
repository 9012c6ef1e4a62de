/*
 * Carries the receiver's interference frames to an adapter in a worker thread, and the adapter's
 * commands back to the receiver. Routed logs enter through notifyWidgets and answers to commands
 * through notifyBinaryMessage; both emit a signal chosen by message id, and queued connections
 * take the bytes to the adapter. With the record option on, frames also go to a file logger, and
 * switching a recording on or off requests or cancels a fixed set of logs. The destructor takes
 * things down in a set order: listener, connections, then thread.
 */
#include "CInterferenceToolboxViewAgent.h"

#include <QMutexLocker>
#include <QThread>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CITKFileDataLogger.h"
#include "CReceiverProperties.h"
#include "CSerialDevice.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "IAbstractDevice.h"
#include "InterferenceAdapter.h"
#include "LogFrame.h"
#include "LogRequests.h"

namespace {

const char kThisPort[] = "THISPORT_30";
constexpr int kHold = 1;

// One subscription of a recording: requestLog takes both fields at the start, cancelLog only the
// id at the end.
struct RecordingLog
{
    quint16 id;
    int trigger;
};
// What a recording asks for again, so that the file starts with the
// receiver's current state.
const RecordingLog kRecordingLogs[] = {
    {CInterferenceToolboxViewAgent::kVersionId, eOnce},
    {CInterferenceToolboxViewAgent::kChanConfigListId, eOnce},
    {CInterferenceToolboxViewAgent::kProgFiltBankId, eOnce},
    {CInterferenceToolboxViewAgent::kSpectralAnalysisId, eOnChanged},
    {CInterferenceToolboxViewAgent::kFrontEndModeId, eOnChanged},
};

} // namespace

CInterferenceToolboxViewAgent::CInterferenceToolboxViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
    construct(CTheme::showItkRecordOption(), QString());
}

CInterferenceToolboxViewAgent::CInterferenceToolboxViewAgent(bool recordOption, const QString& recordFolder,
                                                             QObject* parent)
    : CWidgetAgentBase(parent)
{
    construct(recordOption, recordFolder);
}

void CInterferenceToolboxViewAgent::construct(bool recordOption, const QString& recordFolder)
{
    // Without the option m_recorder stays null, so the methods below test it before use.
    if (recordOption) {
        m_recorder = new CITKFileDataLogger(this, recordFolder);
        connect(m_recorder, &CITKFileDataLogger::updateLogFileName, this,
                &CInterferenceToolboxViewAgent::onUpdateRecordFileName);
        connect(m_recorder, &CITKFileDataLogger::logFileError, this,
                &CInterferenceToolboxViewAgent::esRecordingError);
    }

    // Created without a parent because Qt does not move an object that has one to another thread.
    m_adapter = new InterferenceAdapter;
    m_adapterThread = new QThread;
    m_adapter->moveToThread(m_adapterThread);
    // The adapter is deleted in its own thread as the thread ends.
    connect(m_adapterThread, &QThread::finished, m_adapter, &QObject::deleteLater);
    m_adapterThread->start(QThread::InheritPriority);

    // Queued, so a command raised in the adapter's thread is sent from the agent's own thread.
    connect(m_adapter, &InterferenceAdapter::esABBCommandRequest, this,
            &CInterferenceToolboxViewAgent::onABBRequestAdapter, Qt::QueuedConnection);
    // Ten signals share one slot. As they go from one thread to one receiver, the frames keep
    // their order whichever signal carries them, and each queued event holds its own QByteArray.
    for (auto signal : {&CInterferenceToolboxViewAgent::esFilterDataObtained,
                        &CInterferenceToolboxViewAgent::esRXDataObtained,
                        &CInterferenceToolboxViewAgent::esPSDDataObtained,
                        &CInterferenceToolboxViewAgent::esProgFiltBankDataObtained,
                        &CInterferenceToolboxViewAgent::esChanConfigDataObtained,
                        &CInterferenceToolboxViewAgent::esSpectralAnalysisData,
                        &CInterferenceToolboxViewAgent::esFrontEndModeDataObtained,
                        &CInterferenceToolboxViewAgent::esItProgFiltConfigDataObtained,
                        &CInterferenceToolboxViewAgent::esItbandpassConfigDataObtained,
                        &CInterferenceToolboxViewAgent::esItDetectStatusDataObtained})
        connect(this, signal, m_adapter, &InterferenceAdapter::takeMessage, Qt::QueuedConnection);
}

CInterferenceToolboxViewAgent::~CInterferenceToolboxViewAgent()
{
    // A QPointer: a brokerage destroyed before the agent reads as null here and is not called.
    if (m_listenedBrokerage)
        m_listenedBrokerage->removeListener(this);
    // No more frames towards the adapter; the queued ones die with it.
    disconnect(this, nullptr, m_adapter, nullptr);
    m_adapterThread->quit();
    // Returns once the thread has ended and the adapter's deferred deletion has run in it.
    // Deleting a QThread that is still running would abort the program.
    m_adapterThread->wait();
    delete m_adapterThread;
}

void CInterferenceToolboxViewAgent::setBrokerage(CBrokerage* brokerage)
{
    CWidgetAgentBase::setBrokerage(brokerage);
    // Setting the same brokerage again does not add the listener twice, but the device kind and
    // rate below are still read afresh.
    if (m_listenedBrokerage != brokerage) {
        if (m_listenedBrokerage)
            m_listenedBrokerage->removeListener(this);
        m_listenedBrokerage = brokerage;
        if (brokerage)
            brokerage->addListener(this);
    }
    QObject* device = brokerage ? brokerage->device() : nullptr;
    auto* abstractDevice = device ? qobject_cast<IAbstractDevice*>(device) : nullptr;
    // Without a brokerage or a usable device, the last known kind and rate stay.
    if (!abstractDevice)
        return;
    m_deviceKind = abstractDevice->connectionType();
    // Stays 0 for a device that is not serial (kind 0).
    m_baudRate = 0;
    // The serial port itself lives in the connection's worker thread: take
    // the rate it was told to apply rather than asking the port.
    if (m_deviceKind == 0)
        if (auto* serial = qobject_cast<CSerialDevice*>(device))
            m_baudRate = serial->baudRateToApply();
}

bool CInterferenceToolboxViewAgent::isRecording() const
{
    return m_recorder && m_recorder->isOpen();
}

void CInterferenceToolboxViewAgent::notifyWidgets(QByteArray message)
{
    QMutexLocker lock(&messageMutex());
    // Written before the id is examined, so the file also receives frames that the switch below
    // drops.
    if (m_recorder)
        m_recorder->write(message);
    // The id comes from the CBroker whose signal called this slot. With any other caller it is
    // read from the frame itself; a frame that is not whole keeps 0, matches no case and goes no
    // further.
    quint16 id = 0;
    if (auto* broker = qobject_cast<CBroker*>(sender()))
        id = broker->getMessageId();
    else if (LogFrame::isWholeFrame(message))
        id = LogFrame::messageId(message);
    if (!m_adapter)
        return;
    switch (id) {
    case kVersionId: emit esRXDataObtained(message); break;
    case kChanConfigListId: emit esChanConfigDataObtained(message); break;
    case kSpectralAnalysisId: emit esSpectralAnalysisData(message); break;
    case kPsdFinalId: emit esPSDDataObtained(message); break;
    case kFiltTableId: emit esFilterDataObtained(message); break;
    case kBandPassConfigId: emit esItbandpassConfigDataObtained(message); break;
    case kProgFiltConfigId: emit esItProgFiltConfigDataObtained(message); break;
    case kProgFiltBankId: emit esProgFiltBankDataObtained(message); break;
    case kFrontEndModeId: emit esFrontEndModeDataObtained(message); break;
    case kDetectStatusId: emit esItDetectStatusDataObtained(message); break;
    default: break;
    }
}

bool CInterferenceToolboxViewAgent::isToolkitMessage(quint16 messageId)
{
    // The same ten ids as the switch in notifyWidgets. One added there belongs here too, or its
    // late answers would be left out of the recording.
    switch (messageId) {
    case kVersionId:
    case kChanConfigListId:
    case kSpectralAnalysisId:
    case kPsdFinalId:
    case kFiltTableId:
    case kBandPassConfigId:
    case kProgFiltConfigId:
    case kProgFiltBankId:
    case kFrontEndModeId:
    case kDetectStatusId:
        return true;
    default:
        return false;
    }
}

void CInterferenceToolboxViewAgent::notifyBinaryMessage(QByteArray message, quint16 messageId)
{
    // The decoders of these take the receiver's logs only: the answers to
    // the commands reach the adapter here, refusals included.
    const bool answered = messageId == kFrontEndModeId || messageId == kSpectralAnalysisId;
    // A late answer to a command its sender gave up on answers no later one:
    // it reaches neither the decoders nor the adapter, only the recording,
    // which keeps every frame of the toolkit's that arrives.
    if (m_listenedBrokerage && m_listenedBrokerage->isLateBinaryAnswer()) {
        if (m_recorder && isToolkitMessage(messageId)) {
            QMutexLocker lock(&messageMutex());
            m_recorder->write(message);
        }
        return;
    }
    // A 2039 response passes. A 2039 log stops here because notifyWidgets brings it, and the
    // adapter would otherwise get it twice; a 1968 frame stops here whatever it holds.
    if (!answered || !LogFrame::isResponse(message) || !m_adapter)
        return;
    // These are the signals that routed logs use as well, so answers and logs reach the adapter
    // through one queue, in the order they were emitted.
    QMutexLocker lock(&messageMutex());
    if (messageId == kFrontEndModeId)
        emit esFrontEndModeDataObtained(message);
    else
        emit esSpectralAnalysisData(message);
}

void CInterferenceToolboxViewAgent::sendInitialSpectralAnalysis()
{
    // The lambda below runs later, in the adapter's thread, so it captures copies of the command
    // and the pointer and nothing that ends with this call.
    const QString command = buildItSpectralAnalysisCommand(1, 0, 200u, 1, 1u, 1u);
    // Its answer reaches the adapter after this, through the same queue.
    if (m_adapter)
        QMetaObject::invokeMethod(
            m_adapter, [adapter = m_adapter, command] { adapter->countSentCommand(command); }, Qt::QueuedConnection);
    sendCommand(command);
}

void CInterferenceToolboxViewAgent::onABBRequestAdapter(QString command)
{
    sendCommand(command);
}

void CInterferenceToolboxViewAgent::giveUpAnswer(int commandId)
{
    // Pairs with the isLateBinaryAnswer test in notifyBinaryMessage, which holds such an answer
    // back from the adapter. Without a brokerage the call does nothing.
    if (CBrokerage* link = brokerage())
        link->giveUpBinaryAnswer(quint16(commandId));
}

void CInterferenceToolboxViewAgent::onRecordingToggled(bool on)
{
    const QString port = QString::fromLatin1(kThisPort);
    if (on) {
        // The logs are requested even if no file can be opened below or one is open already.
        for (const RecordingLog& log : kRecordingLogs)
            requestLog(log.id, eBinaryMessage, log.trigger, 0.0, 0.0, kHold, port);
        // The file is named after the receiver's serial number, so no recording starts until the
        // configuration and its receiver properties are there.
        if (!m_recorder || !m_config || !m_config->receiverProperties())
            return;
        // Switching on a second time leaves the running file alone instead of opening another.
        if (m_recorder->isOpen())
            return;
        m_recorder->setBaseName(m_config->receiverProperties()->serialNumber());
        m_recorder->open(CITKFileDataLogger::eOpenNew);
        return;
    }
    if (m_recorder)
        m_recorder->close();
    // All five ids are cancelled, even when there is no recorder, because switching on requested
    // them in that case too.
    for (const RecordingLog& log : kRecordingLogs)
        cancelLog(log.id, eBinaryMessage, port);
    // The brokerage keeps one registration per agent and id: the cancels
    // above also ended the tile's own subscriptions, so those come back.
    requestLog(kSpectralAnalysisId, eBinaryMessage, eOnChanged, 0.0, 0.0, kHold, port);
    // Only the two eOnChanged entries of kRecordingLogs come back. The three eOnce entries ask for
    // a single log, so there is nothing to restore. A new eOnChanged entry that the tile itself
    // relies on would need its own request here.
    requestLog(kFrontEndModeId, eBinaryMessage, eOnChanged, 0.0, 0.0, kHold, port);
}

void CInterferenceToolboxViewAgent::onUpdateRecordFileName(QString name)
{
    // Kept so that recordFileName() can still answer a view that was not connected when the signal
    // went out.
    m_recordFileName = name;
    emit esUpdateRecordFileName(name);
}
