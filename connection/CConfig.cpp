#include "CConfig.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDebug>
#include <QDomElement>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

#include "CBrokerage.h"
#include "CDeviceFactory.h"
#include "CDeviceSettings.h"
#include "CFileDevice.h"
#include "CGPSParser.h"
#include "CRetirement.h"
#include "CPingPong.h"
#include "CReceiverInfoNotices.h"
#include "CReceiverProperties.h"
#include "CReceiverStatusList.h"
#include "CSaveConfigHousekeeping.h"
#include "CSerialDevice.h"
#include "CSerialDeviceSettings.h"
#include "CTimeScale.h"
#include "ConnectionLogCategory.h"
#include "ConnectionSettingsFile.h"
#include "ConnectionWidgetInterfaces.h"
#include "ConnectionWidgetRegistry.h"
#include "IAbstractDevice.h"
#include "XmlSettings.h"

using namespace ConnectionWidgets;

namespace {

const int kSerialKind = 0;
const int kUsbKind = 1;
const int kNetworkKind = 2;
const int kFileKind = 3;

// Error pages of the connection window.
const int kErrorPageSerial = 0;
const int kErrorPageUsbOrAutomaticRate = 1;
const int kErrorPagePassiveSerial = 2;
const int kErrorPageNetwork = 3;
const int kErrorPageFile = 4;
const int kErrorPageLogLimit = 5;
const int kErrorPageNone = -1;

const char kReceiverInfoClass[] = "CConnectedReceiverInfo";
const char kReceiverInfoWidgetId[] = "CurrentConnectedReceiverInfo";
const char kOwnPort[] = "THISPORT_30";

const auto kQueuedUnique = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
const auto kDirectUnique = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);

IAbstractDevice* deviceInterface(QObject* device)
{
    return qobject_cast<IAbstractDevice*>(device);
}

CDeviceSettings* settingsOf(QObject* device)
{
    IAbstractDevice* abstractDevice = deviceInterface(device);
    return abstractDevice ? abstractDevice->deviceSettings() : nullptr;
}

} // namespace

CConfig::CConfig(const QString& name, const int& kind, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_kind(kind)
    , m_tiles(this)
{
    m_deviceFactory = new CDeviceFactory(this);
    m_brokerage = new CBrokerage(this);
    m_framingParser = new CGPSParser();
    qRegisterMetaType<PortConnectionStatus>("PortConnectionStatus");
    // The playback device reports these from its worker thread.
    qRegisterMetaType<QList<quint16>>("QList<quint16>");
    qRegisterMetaType<QList<CGPSDataHelper::eSatSystem>>("QList<CGPSDataHelper::eSatSystem>");

    m_receiverInfoTimer = new QTimer(this);
    m_receiverInfoTimer->setSingleShot(true);
    connect(m_receiverInfoTimer, &QTimer::timeout, this, &CConfig::onReceiverInfoReceiveTimedOut);
    m_batchTimer = new QTimer(this);
    m_batchTimer->setSingleShot(true);
    connect(m_batchTimer, &QTimer::timeout, this, &CConfig::sendNextBatchLine);
    m_housekeeping = new CSaveConfigHousekeeping(this);
    m_reopenTimer = new QTimer(this);
    m_reopenTimer->setSingleShot(true);
    connect(m_reopenTimer, &QTimer::timeout, this, &CConfig::reopenAfterPause);
    m_deviceHomeTimer = new QTimer(this);
    m_deviceHomeTimer->setSingleShot(true);
    connect(m_deviceHomeTimer, &QTimer::timeout, this, &CConfig::onDeviceHomeTimedOut);
    m_receiverStatusList = new CReceiverStatusList(this);

    m_device = m_deviceFactory->createDevice(m_name, m_kind);
    if (!m_device)
        return;
    if (m_kind == kUsbKind)
        makeUsbPassive();
    m_brokerage->setDevice(m_device);

}

CConfig::~CConfig()
{
    // Frames already on their way to the brokerage arrive now, while every
    // agent still exists.
    QCoreApplication::sendPostedEvents(m_brokerage, QEvent::MetaCall);
    m_receiverInfoTimer->stop();
    m_batchTimer->stop();
    m_housekeeping->shutDown();
    disconnectRouting();
    // A running handshake gives up at its next look, so that its thread ends.
    abortHandshake();
    m_reopenTimer->stop();
    // The device comes back from a worker thread when that thread ends (see
    // open), so after this it can be deleted here.
    stopWorkerThreads();
    // Threads already handed to deleteLater go with this object as children;
    // each must have returned from its last moment first. One that does not
    // stop is let go rather than destroyed while it runs.
    for (QThread* thread : findChildren<QThread*>(QString(), Qt::FindDirectChildrenOnly)) {
        thread->quit();
        if (!thread->wait(kWorkerStopWaitMs))
            thread->setParent(nullptr);
    }

    m_tiles.deleteAll();
    // Tiles retired on a reconnect whose loop is back go before this
    // connection does.
    CRetirement::deleteDue();
    deleteReceiverInfo();
    delete m_receiverProperties;
    if (m_device) {
        if (m_device->thread() == QThread::currentThread())
            delete m_device;
        else
            m_device->deleteLater();
    }
    delete m_framingParser;
    delete m_keepAlive;
    if (m_batchFile.isOpen())
        m_batchFile.close();
}

void CConfig::makeUsbPassive()
{
    if (CDeviceSettings* settings = settingsOf(m_device))
        settings->onDeviceSettingsChanged({{ePassive, true}});
}

bool CConfig::isWaitingForReceiverInfo() const
{
    return m_receiverInfoTimer->isActive();
}

bool CConfig::isSendingBatchFile() const
{
    return m_batchFile.isOpen();
}

bool CConfig::isRemovingOwnLogs() const
{
    return m_housekeeping->isRemovingOwnLogs();
}

// ---------------------------------------------------------------------------
// Open, data path, status

bool CConfig::open()
{
    m_logLimitReached = false;
    if (!m_device)
        return false;

    const auto binaryRoute = qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage);
    const auto textRoute = qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage);
    // The brokerage collects the frames of one framing slice and routes them
    // together in the next pass of the event loop: one hand-over per slice,
    // not one posted event per frame.
    connect(m_framingParser, binaryRoute, m_brokerage, &CBrokerage::takeBinaryFrame, kDirectUnique);
    connect(m_framingParser, textRoute, m_brokerage, &CBrokerage::takeTextFrame, kDirectUnique);
    m_routing = true;

    emit esConfigOCState(true);

    if (m_kind == kFileKind) {
        if (auto* file = qobject_cast<CFileDevice*>(m_device)) {
            connect(file, &CFileDevice::sendAvailableBinaryLogsList, this, &CConfig::setAvailableBinaryLogs,
                    Qt::UniqueConnection);
            connect(file, &CFileDevice::sendSupportedConstellationList, this, &CConfig::setSupportedConstellations,
                    Qt::UniqueConnection);
        }
    }

    IAbstractDevice* device = deviceInterface(m_device);
    if (!device)
        return false;

    connect(device, &IAbstractDevice::connectionStatus, this, &CConfig::onConnectionStatusChange, kQueuedUnique);
    connect(m_brokerage, &CBrokerage::connectionStatusChanged, this, &CConfig::onConnectionStatusChange,
            Qt::UniqueConnection);
    connect(this, &CConfig::closePort, device, &IAbstractDevice::closeConnection, kQueuedUnique);

    if (device->connectionType() != kFileKind)
        connect(device, &IAbstractDevice::sendCurrentPortToMainThread, this, &CConfig::readCurrentPort, kQueuedUnique);
    // Wired before the handshake: bytes that follow the identifier reply come
    // in the handshake's own thread, before its end is reported here.
    connect(device, &IAbstractDevice::sendDataToMainThread, this, &CConfig::readData, kQueuedUnique);

    writeConnectionSettings();
    dropPendingData();
    m_framingParser->resetBuffers();
    ++m_openGeneration;

    // Every open gets a thread of its own: the thread of an earlier open may
    // still be finishing, and its end must not touch this one.
    if (!m_workerThread) {
        // A child of the connection: a thread whose end was handled but whose
        // deferred deletion never ran (the connection goes first) goes with it.
        m_workerThread = new QThread(this);
        QThread* thread = m_workerThread;
        QObject* deviceObject = m_device;
        connect(thread, &QThread::finished, this, &CConfig::deleteWorkerThread);
        // Runs in the ending thread itself, the last moment at which the
        // device can be pushed out of it: a close that the thread did not get
        // to run before it quit leaves the device here otherwise.
        connect(
            thread, &QThread::finished, thread,
            [deviceObject, thread] {
                if (deviceObject->thread() != thread || !QCoreApplication::instance())
                    return;
                // The device is closing: a timer still running would be moved
                // along and started again on the GUI thread, by a call that
                // is lost (and leaks) when the device goes first.
                for (QTimer* timer : deviceObject->findChildren<QTimer*>())
                    timer->stop();
                deviceObject->moveToThread(QCoreApplication::instance()->thread());
            },
            Qt::DirectConnection);
    }

    // The handshake starts once the device is back from the worker thread of
    // the previous open (its close done); nothing here waits for that.
    if (m_device->thread() == QThread::currentThread()) {
        startHandshake();
    } else {
        m_openPending = true;
        for (const QPointer<QThread>& thread : qAsConst(m_stoppingThreads)) {
            if (thread)
                thread->quit();
        }
        m_deviceHomeTimer->start(kWorkerStopWaitMs);
    }
    return true;
}

void CConfig::startHandshake()
{
    m_openPending = false;
    m_deviceHomeTimer->stop();
    IAbstractDevice* device = deviceInterface(m_device);
    if (!device || !m_workerThread)
        return;
    // A close request or a socket clean-up that followed the device home runs
    // now, before the new handshake, not in the middle of it.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(m_device, QEvent::MetaCall);

    QThread* thread = m_workerThread;
    if (m_kind == kFileKind) {
        // Playback's start never waits: it starts here and plays in the thread.
        if (!device->connectToReceiver()) {
            stopCurrentWorker();
            return;
        }
        m_device->moveToThread(thread);
        thread->start(QThread::InheritPriority);
        onHandshakeFinished(m_openGeneration, true);
        return;
    }

    // The handshake and all its waits run in the worker thread; its end comes
    // back here as a queued call. A close in between aborts it and makes the
    // late result one of an earlier generation, which is ignored.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_handshakeCancelled = cancelled;
    const quint64 generation = m_openGeneration;
    QPointer<CConfig> self(this);
    m_device->moveToThread(thread);
    thread->start(QThread::InheritPriority);
    QMetaObject::invokeMethod(
        m_device,
        [device, thread, cancelled, generation, self] {
            // Posted events follow a device that a quitting thread pushed home.
            if (QThread::currentThread() != thread)
                return;
            device->setHandshakeAborted(false);
            if (*cancelled)
                return;
            const bool connected = device->connectToReceiver();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, connected] {
                    if (self)
                        self->onHandshakeFinished(generation, connected);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void CConfig::onHandshakeFinished(quint64 generation, bool connected)
{
    if (generation != m_openGeneration)
        return;
    m_handshakeCancelled.reset();
    const QString learnedPort = m_handshakePortName;
    m_handshakePortName.clear();
    if (!connected) {
        stopCurrentWorker();
        return;
    }
    if (!learnedPort.isEmpty())
        readCurrentPort(learnedPort);
    IAbstractDevice* device = deviceInterface(m_device);
    const auto binaryRoute = qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage);
    const auto textRoute = qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage);
    // Every open link is watched, whether or not its window asks for the
    // receiver information (a read-only link never does): a keep-alive made
    // inert by a close or a receiver reset is live again from here.
    if (!m_keepAlive) {
        m_keepAlive = new CPingPong(device);
    } else {
        m_keepAlive->setInert(false);
        m_keepAlive->start();
    }
    connect(m_framingParser, binaryRoute, m_keepAlive, &CPingPong::onPong, kDirectUnique);
    connect(m_framingParser, textRoute, m_keepAlive, &CPingPong::onPong, kDirectUnique);
    m_logLimitHandled = false;
}

void CConfig::stopCurrentWorker()
{
    if (!m_workerThread)
        return;
    m_workerThread->quit();
    if (m_workerThread->isRunning())
        m_stoppingThreads.append(m_workerThread);   // deleted once finished (deleteWorkerThread)
    else if (!m_workerThread->isFinished())
        delete m_workerThread;   // never started
    m_workerThread = nullptr;
}

void CConfig::onDeviceHomeTimedOut()
{
    if (!m_openPending)
        return;
    m_openPending = false;
    qCDebug(lcConnection) << "The device of" << m_name << "is still in use by a worker thread; it is not opened again";
    onConnectionStatusChange(eConnectionFailed);
}

void CConfig::abortHandshake()
{
    m_openPending = false;
    m_deviceHomeTimer->stop();
    ++m_openGeneration;
    m_handshakePortName.clear();
    if (m_handshakeCancelled) {
        *m_handshakeCancelled = true;
        m_handshakeCancelled.reset();
        if (IAbstractDevice* device = deviceInterface(m_device))
            device->setHandshakeAborted(true);
    }
}

void CConfig::readData(QByteArray data)
{
    // While routing is off the framer is not connected to the brokerage: the
    // bytes are taken from the device and dropped unframed.
    if (!m_routing) {
        if (IAbstractDevice* device = deviceInterface(m_device))
            device->acknowledgeData(data.size());
        return;
    }
    if (data.isEmpty())
        return;
    if (data.size() <= kFramingPieceBytes) {
        m_pendingChunks.append(data);
    } else {
        for (int at = 0; at < data.size(); at += kFramingPieceBytes)
            m_pendingChunks.append(data.mid(at, kFramingPieceBytes));
    }
    m_pendingBytes += data.size();
    if (!m_sliceScheduled) {
        m_sliceScheduled = true;
        QMetaObject::invokeMethod(this, &CConfig::frameNextSlice, Qt::QueuedConnection);
    }
}

// One slice of the received bytes through the framer. Its frames reach the
// brokerage queued, in the next pass of the event loop, together with the
// next slice: one pass never holds more than two slices' work.
void CConfig::frameNextSlice()
{
    m_sliceScheduled = false;
    QElapsedTimer clock;
    clock.start();
    qint64 framed = 0;
    while (!m_pendingChunks.isEmpty() && framed < kFramingSliceBytes
           && (framed == 0 || clock.elapsed() < kFramingSliceMs)) {
        const QByteArray chunk = m_pendingChunks.takeFirst();
        m_pendingBytes -= chunk.size();
        framed += chunk.size();
        if (m_routing)
            m_framingParser->receivePacket(chunk, 0);
    }
    if (framed > 0) {
        if (IAbstractDevice* device = deviceInterface(m_device))
            device->acknowledgeData(framed);
    }
    if (!m_pendingChunks.isEmpty() && !m_sliceScheduled) {
        m_sliceScheduled = true;
        QMetaObject::invokeMethod(this, &CConfig::frameNextSlice, Qt::QueuedConnection);
    }
}

void CConfig::routeReceivedBytes()
{
    if (!m_routing)
        return;
    qint64 framed = 0;
    while (!m_pendingChunks.isEmpty()) {
        const QByteArray chunk = m_pendingChunks.takeFirst();
        m_pendingBytes -= chunk.size();
        framed += chunk.size();
        m_framingParser->receivePacket(chunk, 0);
    }
    if (framed > 0) {
        if (IAbstractDevice* device = deviceInterface(m_device))
            device->acknowledgeData(framed);
    }
    m_framingParser->finishStream();
    m_brokerage->routeWaitingFrames();
}

// Bytes of a closed link are not framed; the device hears that they are taken.
void CConfig::dropPendingData()
{
    if (m_pendingBytes > 0) {
        if (IAbstractDevice* device = deviceInterface(m_device))
            device->acknowledgeData(m_pendingBytes);
    }
    m_pendingChunks.clear();
    m_pendingBytes = 0;
}

qint64 CConfig::droppedByteCount() const
{
    const IAbstractDevice* device = deviceInterface(m_device);
    return device ? device->droppedByteCount() : 0;
}

void CConfig::readCurrentPort(QString port)
{
    // Learned during the handshake: taken once the link is up, so that
    // whoever sees the port name can also send through the link.
    if (m_handshakeCancelled) {
        m_handshakePortName = port;
        return;
    }
    if (port == m_receiverPortName)
        return;
    m_receiverPortName = port;
    m_brokerage->setPortName(port);
}

void CConfig::onConnectionStatusChange(PortConnectionStatus status)
{
    if (m_device) {
        IAbstractDevice* abstractDevice = deviceInterface(m_device);
        if (!abstractDevice)
            return;
        m_readOnly = abstractDevice->isReadOnly();
    }
    // What the receiver sent before the link went (an answer just before the
    // drop) is heard before the loss is judged.
    if (status == eConnectionLost || status == eConnectionClosed)
        routeReceivedBytes();
    // A link that is gone owes no receiver information: its time-out would
    // report a failure in place of the loss.
    if (status == eConnectionLost || status == eNotConnected)
        m_receiverInfoTimer->stop();
    // A batch file stops at once on a lost link rather than at its next line.
    if ((status == eConnectionLost || status == eNotConnected || status == eConnectionFailed) && isSendingBatchFile())
        abandonBatchFile(QString());
    emit emitConnectionStatus(status);
    m_lastStatus = status;
    // A new link owes no answers of the last one.
    if (status == eConnected || status == eConnectionLost || status == eNotConnected || status == eConnectionClosed) {
        m_brokerage->forgetAwaitedAnswers();
    }
    if (status == eConnected)
        m_everConnected = true;
    if (status == eNotConnected || status == eConnectionFailed || status == eConnected)
        m_settingsNeedSaving = true;
}

void CConfig::setAvailableBinaryLogs(QList<quint16> messageIds)
{
    m_availableBinaryLogs = messageIds;
}

void CConfig::setSupportedConstellations(QList<CGPSDataHelper::eSatSystem> systems)
{
    m_supportedSystems = systems;
}

// ---------------------------------------------------------------------------
// Receiver information

void CConfig::requestReceiverInfo()
{
    emit esConnectionStatusString(QStringLiteral("Retrieving version and model..."));
    m_receiverInfoTimer->stop();
    deleteReceiverInfo();
    m_receiverInfo = createHiddenWidget(QLatin1String(kReceiverInfoClass));
    QObject* info = m_receiverInfo.data();
    if (!info) {
        qCDebug(lcConnection) << "No receiver information widget is available for" << m_name;
        return;
    }
    if (IConnectedReceiverInfo* infoWidget = receiverInfo(info)) {
        CReceiverInfoNotices* notices = infoWidget->receiverInfoNotices();
        connect(notices, &CReceiverInfoNotices::received, this, &CConfig::onReceiverInfoReceive, Qt::UniqueConnection);
        connect(notices, &CReceiverInfoNotices::maxLogCountReached, this, &CConfig::onMaxLogCountReached,
                Qt::UniqueConnection);
    }

    IConnectionWidget* widget = connectionWidget(info);
    if (!widget)
        return;
    widget->setWidgetId(QLatin1String(kReceiverInfoWidgetId));
    widget->setConfiguration(this);
    widget->requestLogs();
    if (m_keepAlive)
        m_keepAlive->setInert(false);
    m_receiverInfoReceived = false;
    // One timer per connection: a new request restarts it, close and the
    // information's arrival stop it, so it never fails a later connection.
    m_receiverInfoTimer->start(CTimeScale::scaled(kReceiverInfoTimeoutMs));
}

void CConfig::onReceiverInfoReceive()
{
    m_receiverInfoTimer->stop();
    m_receiverInfoReceived = true;
    delete m_receiverProperties;
    m_receiverProperties = nullptr;

    IConnectedReceiverInfo* info = receiverInfo(m_receiverInfo.data());
    const QMap<int, CVersionComponent> components = info ? info->versionComponents()
                                                         : QMap<int, CVersionComponent>();
    m_receiverProperties = new CReceiverProperties(components);
    m_supportedSystems.clear();
    for (int system : m_receiverProperties->getSupportedSystems())
        m_supportedSystems.append(static_cast<CGPSDataHelper::eSatSystem>(system));
    m_receiverProperties->setFusorConfigurationType(info ? info->fusorConfigurationType() : 0);
    emit readyToCreateViews();
}

void CConfig::onReceiverInfoReceiveTimedOut()
{
    // Once the receiver's log limit has been handled the window shows the
    // maximum-log-count page; a failed status must not replace it.
    if (m_receiverInfoReceived || m_logLimitHandled)
        return;
    if (m_device) {
        IAbstractDevice* abstractDevice = deviceInterface(m_device);
        if (!abstractDevice)
            return;
        m_readOnly = abstractDevice->isReadOnly();
    }
    // The failure stands until a retry asks again: information that comes
    // after it builds no receiver model and no tiles behind the error page.
    if (IConnectedReceiverInfo* infoWidget = receiverInfo(m_receiverInfo.data()))
        disconnect(infoWidget->receiverInfoNotices(), &CReceiverInfoNotices::received, this,
                   &CConfig::onReceiverInfoReceive);
    emit emitConnectionStatus(eConnectionFailed);
    m_lastStatus = eConnectionFailed;
    m_settingsNeedSaving = true;
}

void CConfig::onMaxLogCountReached()
{
    if (m_logLimitHandled)
        return;
    if (IConnectedReceiverInfo* infoWidget = receiverInfo(m_receiverInfo.data()))
        disconnect(infoWidget->receiverInfoNotices(), &CReceiverInfoNotices::received, this,
                   &CConfig::onReceiverInfoReceive);
    // No tiles come from this opening any more: stop waiting for them.
    m_receiverInfoTimer->stop();
    m_logLimitReached = true;
    emit maxLogCountReached();
    m_logLimitHandled = true;
}

// ---------------------------------------------------------------------------
// Close, retry, reconnect

void CConfig::disconnectRouting()
{
    const auto binaryRoute = qOverload<const QByteArray&, int, MessageType>(&CGPSParser::routeToBrokerage);
    const auto textRoute = qOverload<const QByteArray&, QString, MessageType>(&CGPSParser::routeToBrokerage);
    disconnect(m_framingParser, binaryRoute, nullptr, nullptr);
    disconnect(m_framingParser, textRoute, nullptr, nullptr);
    m_routing = false;
}

void CConfig::close()
{
    // A handshake still running ends at once; a retry or reconnect waiting
    // to open again does not open.
    abortHandshake();
    m_reopenTimer->stop();
    disconnect(m_brokerage, &CBrokerage::connectionStatusChanged, nullptr, nullptr);
    m_lastStatus = eNotConnected;
    m_receiverInfoTimer->stop();
    stopBatchFile();

    if (m_settingsNeedSaving && !writeConnectionSettings())
        qCDebug(lcConnection) << "Unable to write connection settings to xml";

    emit esConfigOCState(false);
    flushDeviceWrites();
    emit closePort();
    emit emitConnectionStatus(eConnectionClosed);

    if (IAbstractDevice* device = deviceInterface(m_device)) {
        // In the device's own thread, behind the close request; an open
        // delivers it before its handshake (startHandshake).
        if (m_device->thread() == QThread::currentThread())
            device->resetConnectionStatus();
        else
            QMetaObject::invokeMethod(m_device, [device] { device->resetConnectionStatus(); }, Qt::QueuedConnection);
        // Only from this connection: a device wires some of its own signals
        // internally (the serial device's status reaches its settings).
        disconnect(device, &IAbstractDevice::connectionStatus, this, nullptr);
        disconnect(device, &IAbstractDevice::sendDataToMainThread, this, nullptr);
        disconnect(device, &IAbstractDevice::sendCurrentPortToMainThread, this, nullptr);
    }
    if (m_keepAlive)
        m_keepAlive->setInert(true);
    disconnectRouting();
    disconnect(this, &CConfig::closePort, nullptr, nullptr);

    // Deleted when it has finished (deleteWorkerThread), or now when an open
    // that waited for the device never started it; the next open makes a
    // thread of its own.
    stopCurrentWorker();
    dropPendingData();
    m_framingParser->resetBuffers();

    delete m_receiverProperties;
    m_receiverProperties = nullptr;
    deleteReceiverInfo();
}

void CConfig::deleteReceiverInfo()
{
    // Its subscriptions go first: the brokerage and its brokers keep the
    // agent's address, and a later object at that address would be taken for
    // it and never be notified.
    if (IConnectionWidget* widget = connectionWidget(m_receiverInfo.data()))
        widget->cancelLogs();
    delete m_receiverInfo.data();
    m_receiverInfo = nullptr;
}

void CConfig::flushDeviceWrites()
{
    if (!m_device)
        return;
    // Queued behind the writes already asked for (the last "unlogall"
    // included) and ahead of the close request, in the device's own thread: a
    // socket closed and deleted with bytes still in its buffer drops them.
    QObject* device = m_device;
    QMetaObject::invokeMethod(
        device,
        [device] {
            for (QAbstractSocket* socket : device->findChildren<QAbstractSocket*>())
                socket->flush();
        },
        Qt::QueuedConnection);
}

void CConfig::deleteWorkerThread()
{
    auto* finished = qobject_cast<QThread*>(sender());
    if (!finished)
        finished = m_workerThread;
    if (!finished)
        return;
    qCDebug(lcConnection) << "CConfig - deleteWorkerThread";
    m_stoppingThreads.removeAll(finished);
    if (finished == m_workerThread)
        m_workerThread = nullptr;
    finished->deleteLater();
    // An open that waited for the device to come home goes on now.
    if (m_openPending && m_device && m_device->thread() == QThread::currentThread())
        startHandshake();
}

void CConfig::stopWorkerThreads()
{
    QList<QPointer<QThread>> threads = m_stoppingThreads;
    if (m_workerThread)
        threads.append(m_workerThread);
    m_stoppingThreads.clear();
    m_workerThread = nullptr;
    for (const QPointer<QThread>& thread : qAsConst(threads)) {
        if (!thread)
            continue;
        thread->quit();
        thread->wait(kWorkerStopWaitMs);
        disconnect(thread.data(), &QThread::finished, this, nullptr);
        if (thread->isFinished())
            delete thread.data();
        else
            qCDebug(lcConnection) << "A worker thread of" << m_name << "did not stop";
    }
}

void CConfig::applySettingsToDevice(const QMap<eConnectionConfigurationType, QVariant>& settings)
{
    if (settings.isEmpty())
        return;
    if (CDeviceSettings* deviceSettings = settingsOf(m_device))
        deviceSettings->onDeviceSettingsChanged(settings);
}

void CConfig::retryConnection(QMap<eConnectionConfigurationType, QVariant> settings)
{
    applySettingsToDevice(settings);
    int pauseMs = kRetryEventWaitMs;
    if (m_logLimitHandled) {
        emit removeTiles();
        unlogAllOwnLogs();
        cancelWidgetLogs();
        deleteWidgets();
        pauseMs = kReconnectWaitMs;
    }
    close();
    // The receiver gets its pause before the port opens again; the window
    // goes on meanwhile, and a close before the end cancels the reopen.
    m_reopenTimer->start(CTimeScale::scaled(pauseMs));
}

void CConfig::doReconnect(QMap<eConnectionConfigurationType, QVariant> settings)
{
    IAbstractDevice* device = deviceInterface(m_device);
    // Only a map that names the new port renames the connection: without one
    // the name would lose its port.
    QString newName = m_name;
    QString port;
    if (device && device->connectionType() == kNetworkKind && settings.contains(eNetworkPort)) {
        port = settings.value(eNetworkPort).toString();
        newName = m_name.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':') + port;
    }
    // Two connections never share a name: a name another entry has is
    // refused, and the connection stays as it is.
    if (newName != m_name && !renameConnectionSettings(newName)) {
        const QString reason = QStringLiteral("A connection named %1 exists already").arg(newName);
        qCDebug(lcConnection) << reason;
        emit reconnectRefused(reason);
        return;
    }
    // Renamed before the close, which may write the entry again.
    const bool renamed = newName != m_name;
    m_name = newName;

    emit removeTiles();
    applySettingsToDevice(settings);
    unlogAllOwnLogs();
    cancelWidgetLogs();
    deleteWidgets();
    close();
    if (renamed)
        emit portNameChanged(port);
    m_reopenTimer->start(CTimeScale::scaled(kReconnectWaitMs));
}

bool CConfig::renameConnectionSettings(const QString& newName)
{
    using namespace ConnectionSettingsFile;
    const QString path = connectionSettingsFilePath();
    Contents contents = read(path);
    if (contents.state != Contents::Usable)
        return true;   // nothing readable to keep consistent; the next write sets the file aside
    QDomElement root = contents.document.firstChildElement(QLatin1String(kRootTag));
    if (root.isNull())
        return true;
    if (!findEntry(root, newName, m_kind).isNull())
        return false;
    QDomNode entry = findEntry(root, m_name, m_kind);
    if (entry.isNull())
        return true;
    QDomElement name = entry.firstChildElement(QLatin1String(kNameTag));
    while (name.hasChildNodes())
        name.removeChild(name.firstChild());
    name.appendChild(contents.document.createTextNode(newName));
    return saveXmlDocument(contents.document, path);
}

void CConfig::reopenAfterPause()
{
    disconnect(this, &CConfig::closePort, nullptr, nullptr);
    open();
}

void CConfig::closeAndReopenAfter(int pauseMs)
{
    close();
    m_reopenTimer->start(CTimeScale::scaled(pauseMs));
}

bool CConfig::isReopenPending() const
{
    return m_reopenTimer->isActive();
}

void CConfig::disconnectPingPongHandler()
{
    if (m_keepAlive)
        m_keepAlive->setInert(true);
    disconnectRouting();
}

void CConfig::unlogAllOwnLogs()
{
    disconnectRouting();
    m_brokerage->sendCommand(QStringLiteral("\r\nunlogall %1 true\r\n").arg(QLatin1String(kOwnPort)));
}

int CConfig::errorPageKind() const
{
    if (m_logLimitReached)
        return kErrorPageLogLimit;
    switch (m_kind) {
    case kUsbKind:
        return kErrorPageUsbOrAutomaticRate;
    case kNetworkKind:
        return kErrorPageNetwork;
    case kFileKind:
        return kErrorPageFile;
    case kSerialKind:
        break;
    default:
        return kErrorPageNone;
    }
    auto* serial = qobject_cast<CSerialDevice*>(m_device);
    auto* settings = serial ? qobject_cast<CSerialDeviceSettings*>(serial->deviceSettings()) : nullptr;
    if (!settings)
        return kErrorPageNone;
    if (settings->isPassive())
        return kErrorPagePassiveSerial;
    return settings->baudRate() == CSerialDeviceSettings::kAutomaticBaudRate ? kErrorPageUsbOrAutomaticRate
                                                                            : kErrorPageSerial;
}

void CConfig::forgetIfStillConnecting()
{
    // Only a connection that was never up and is not one of the user's saved
    // connections is forgotten: a history entry stays whatever happened.
    if (m_lastStatus == eConnecting && m_section != eHistoryConnection && !m_everConnected)
        removeFromConnectionSettings();
}

// ---------------------------------------------------------------------------
// Settings file

bool CConfig::writeConnectionSettings()
{
    using namespace ConnectionSettingsFile;
    const QString path = connectionSettingsFilePath();
    Contents contents = read(path);
    if (contents.state == Contents::Unreadable) {
        qCDebug(lcConnection) << "Unable to read file";
        return false;
    }

    QDomDocument& document = contents.document;
    QDomElement entry = document.createElement(QLatin1String(kEntryTag));
    QDomElement name = document.createElement(QLatin1String(kNameTag));
    name.appendChild(document.createTextNode(m_name));
    entry.appendChild(name);
    QDomElement type = document.createElement(QLatin1String(kTypeTag));
    type.appendChild(document.createTextNode(connectionTypeToText(m_kind)));
    entry.appendChild(type);
    CDeviceSettings* settings = settingsOf(m_device);
    if (!settings || !settings->saveToXml(entry))
        return false;

    // Never write over a file the user's other connections may still be in.
    if (contents.state == Contents::NotOurs && !setAside(path, contents.problem))
        return false;

    QDomElement root = document.firstChildElement(QLatin1String(kRootTag));
    if (root.isNull()) {
        root = document.createElement(QLatin1String(kRootTag));
        document.appendChild(root);
    }
    const QDomNode previous = findEntry(root, entryName(entry), entryKind(entry));
    if (!previous.isNull())
        root.removeChild(previous);
    root.appendChild(entry);
    return saveXmlDocument(document, path);
}

void CConfig::removeFromConnectionSettings()
{
    using namespace ConnectionSettingsFile;
    const QString path = connectionSettingsFilePath();
    Contents contents = read(path);
    if (contents.state == Contents::Unreadable) {
        qCDebug(lcConnection) << "Unable to read file";
        return;
    }
    if (contents.state == Contents::NotOurs) {
        qCDebug(lcConnection) << "The connection settings file" << path << "cannot be read (" << contents.problem
                 << "); it is left unchanged";
        return;
    }
    QDomElement root = contents.document.firstChildElement(QLatin1String(kRootTag));
    if (root.isNull())
        return;
    const QDomNode entry = findEntry(root, m_name, m_kind);
    m_section = eUnknownConnection;
    if (entry.isNull())
        return;
    root.removeChild(entry);
    // With no entry left the file becomes empty, which means no connections.
    saveXmlDocument(root.hasChildNodes() ? contents.document : QDomDocument(), path);
}

bool CConfig::readDeviceSettings(const QDomElement& connectionElement)
{
    CDeviceSettings* settings = settingsOf(m_device);
    if (!settings || !settings->loadFromXml(connectionElement))
        return false;
    if (m_kind == kUsbKind)
        makeUsbPassive();
    return true;
}

// ---------------------------------------------------------------------------
// Tiles and panels

void CConfig::createWidgets()
{
    m_tiles.createWidgets();
}

void CConfig::createTrackingStatusWidgets(const QString& className)
{
    m_tiles.createTrackingStatusWidgets(className);
}

QObject* CConfig::findWidget(const QString& widgetId) const
{
    return m_tiles.findWidget(widgetId);
}

QList<QObject*> CConfig::widgets() const
{
    return m_tiles.widgets();
}

void CConfig::cancelWidgetLogs()
{
    m_tiles.cancelWidgetLogs();
}

void CConfig::deleteWidgets()
{
    m_tiles.deleteWidgets();
}

void CConfig::stopConsoleImport()
{
    m_tiles.stopConsoleImport();
}

bool CConfig::isConsoleSavingData()
{
    return m_tiles.isConsoleSavingData();
}

bool CConfig::isConsoleAwaitingReset()
{
    return m_tiles.isConsoleAwaitingReset();
}

// ---------------------------------------------------------------------------
// Log housekeeping before the receiver's configuration is saved

void CConfig::onCancelLogsList(QList<quint16> messageIds)
{
    m_housekeeping->removeOwnLogs(messageIds);
}

QObject* CConfig::saveConfigRequester() const
{
    return m_housekeeping->requester();
}

QString CConfig::ownLogsRemovalFailure() const
{
    return m_housekeeping->failure();
}

void CConfig::noteUnansweredSaveConfig()
{
    m_brokerage->giveUpBinaryAnswer(kSaveConfigId);
}

void CConfig::requestSaveConfig(QObject* requester)
{
    m_housekeeping->request(requester);
}

void CConfig::completeSaveConfig(QObject* requester)
{
    m_housekeeping->complete(requester);
}

// ---------------------------------------------------------------------------
// Batch file

void CConfig::onViewsloaded()
{
    qCDebug(lcConnection) << "\n\n====================Views are loaded now opening batch file=============\n\n";
    IBatchFileOptions* options = batchFileOptions();
    if (!options || !options->isBatchFileCommandsNeedTobeRun(m_section))
        return;
    const QString path = options->batchFilePath();
    qCDebug(lcConnection) << "===============================batch file name===========:" << path;
    // Asked for but not there (moved, removed or unreadable since it was
    // chosen): the user is told that none of its commands went.
    if (!path.isEmpty() && !sendBatchFile(path))
        emit batchFileNotOpened(path, m_batchFile.errorString());
}

bool CConfig::sendBatchFile(const QString& path)
{
    qCDebug(lcConnection) << "\n\n\n=============================Sending commands of file===================\n\n\n";
    stopBatchFile();
    m_batchFile.setFileName(path);
    if (!m_batchFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    m_lastBatchLine.clear();
    // One line per tick, from the event loop: nothing nests, and a connection
    // that goes away takes its timer and file with it.
    m_batchTimer->start(kBatchLinePauseMs);
    return true;
}

void CConfig::sendNextBatchLine()
{
    if (!m_batchFile.isOpen())
        return;
    if (m_batchFile.atEnd()) {
        m_batchFile.close();
        return;
    }
    const QString line = QString::fromLocal8Bit(m_batchFile.readLine()).trimmed();
    if (!line.isEmpty() && !line.startsWith(QLatin1Char(';'))) {
        // A device that is not connected drops what it is given: the line and
        // the rest of the file are not sent, and the user learns which.
        IAbstractDevice* device = deviceInterface(m_device);
        if (!device || !device->isConnected()) {
            abandonBatchFile(line);
            return;
        }
        m_brokerage->sendText(line + QStringLiteral("\r\n"));
        m_lastBatchLine = line;
    }
    m_batchTimer->start(2 * kBatchLinePauseMs);
}

void CConfig::abandonBatchFile(const QString& current)
{
    QStringList notSent;
    if (!current.isEmpty())
        notSent << current;
    while (!m_batchFile.atEnd()) {
        const QString line = QString::fromLocal8Bit(m_batchFile.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
            notSent << line;
    }
    const QString path = m_batchFile.fileName();
    stopBatchFile();
    if (!notSent.isEmpty())
        emit batchFileLinesNotSent(path, notSent, m_lastBatchLine);
}

void CConfig::stopBatchFile()
{
    m_batchTimer->stop();
    if (m_batchFile.isOpen())
        m_batchFile.close();
}
