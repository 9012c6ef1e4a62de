#include "CNetworkDevice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include "CReadBudget.h"
#include "CTimeScale.h"
#include "ConnectionLogCategory.h"
#include "DeviceHandshake.h"
#include "DeviceMetaTypes.h"

using namespace DeviceHandshake;

namespace {

// The host to reach for an address as the user wrote it. Four dotted numbers
// are decimal, as the user reads them, also with leading zeros: the socket's
// own reading takes "010" for octal 8, and "192.168.001.010" would reach
// 192.168.1.8. Anything else (a host name, an IPv6 address) goes as written.
QString hostToReach(const QString& address)
{
    static const QRegularExpression dottedDecimal(
        QStringLiteral("^([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})\\.([0-9]{1,3})$"));
    const QRegularExpressionMatch match = dottedDecimal.match(address);
    if (!match.hasMatch())
        return address;
    QStringList numbers;
    for (int group = 1; group <= 4; ++group) {
        const int number = match.captured(group).toInt();
        if (number > 255)
            return address;
        numbers.append(QString::number(number));
    }
    return numbers.join(QLatin1Char('.'));
}

} // namespace

CNetworkDevice::CNetworkDevice(const QString& name, QObject* parent)
    : CLinkDevice(parent)
    , m_name(name)
    , m_input(
          this, [this](const QByteArray& bytes) { emit sendDataToMainThread(bytes); },
          [this](const QString& port) { emit sendCurrentPortToMainThread(port); }, [this] { readData(); })
{
    registerDeviceMetaTypes();
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    connect(&m_settings, &CDeviceSettings::esConnect, this, &CNetworkDevice::onConnect, Qt::UniqueConnection);
    // Wired here too, so that a close reaches onClose (and the device returns
    // to the main thread) even when no connect attempt ever ran.
    connect(this, &CNetworkDevice::aboutToClose, this, &CNetworkDevice::onClose,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

CNetworkDevice::~CNetworkDevice()
{
    delete m_socket;
}

void CNetworkDevice::replaceSocket(int socketType)
{
    delete m_socket;
    if (socketType == QAbstractSocket::TcpSocket) {
        m_socket = new QTcpSocket(this);
        // What the GUI thread has not taken yet waits in the kernel, which
        // throttles the peer, rather than in an unbounded buffer here.
        m_socket->setReadBufferSize(CReadBudget::kReadBufferBytes);
    } else {
        m_socket = new QUdpSocket(this);
    }
}

void CNetworkDevice::setConnectionParameters(const QVariant& parameters)
{
    if (!parameters.canConvert<NetworkDeviceProperties>())
        return;
    const NetworkDeviceProperties properties = parameters.value<NetworkDeviceProperties>();
    if (properties.socketType != CNetworkDeviceSettings::kTcp && properties.socketType != CNetworkDeviceSettings::kUdp) {
        qCDebug(lcConnection) << "Not a valid socket";
        return;
    }
    replaceSocket(properties.socketType);
    m_socketType = properties.socketType;
    m_address = properties.address;
    m_port = properties.port;
}

void CNetworkDevice::setName(QString)
{
}

QString CNetworkDevice::name() const
{
    return m_name;
}

void CNetworkDevice::setConnectionType(const int& kind)
{
    if (m_connectionType != kind)
        m_connectionType = kind;
}

int CNetworkDevice::connectionType() const
{
    return m_connectionType;
}

QList<QVariant> CNetworkDevice::connectionParameters() const
{
    return {QVariant(m_address), QVariant(static_cast<uint>(m_port))};
}

bool CNetworkDevice::openDevice()
{
    return true;
}

bool CNetworkDevice::isReadOnly() const
{
    return false;
}

CDeviceSettings* CNetworkDevice::deviceSettings()
{
    return &m_settings;
}

void CNetworkDevice::applySettings()
{
    m_address = m_settings.address();
    m_port = m_settings.port();
    m_socketType = m_settings.protocol();
}

void CNetworkDevice::storeSettings()
{
    // The settings stay on the GUI thread, where the connection saves them:
    // from the worker thread the values travel there by a queued call.
    if (m_settings.thread() != QThread::currentThread()) {
        const QString address = m_address;
        const int port = m_port;
        const int protocol = m_socketType;
        CNetworkDeviceSettings* settings = &m_settings;
        QMetaObject::invokeMethod(
            settings,
            [settings, address, port, protocol] {
                settings->setAddress(address);
                settings->setPort(port);
                settings->setProtocol(protocol);
            },
            Qt::QueuedConnection);
        return;
    }
    m_settings.setAddress(m_address);
    m_settings.setPort(m_port);
    m_settings.setProtocol(m_socketType);
}

bool CNetworkDevice::handshakeEnding() const
{
    return m_closing || m_handshakeAborted || m_peerGone;
}

void CNetworkDevice::statusChanging()
{
    storeSettings();
}

// A socket of the configured type: kept from an earlier attempt when its type
// still matches, else made anew. False when the type is neither TCP nor UDP
// and there is no socket to use.
bool CNetworkDevice::ensureSocket()
{
    const bool validType = m_socketType == CNetworkDeviceSettings::kTcp || m_socketType == CNetworkDeviceSettings::kUdp;
    if (!m_socket) {
        if (!validType)
            return false;
        replaceSocket(m_socketType);
    } else if (validType && m_socket->socketType() != static_cast<QAbstractSocket::SocketType>(m_socketType)) {
        replaceSocket(m_socketType);
    }
    return true;
}

bool CNetworkDevice::connectToReceiver()
{
    m_inHandshake = true;
    const bool connected = runHandshake();
    m_inHandshake = false;
    return connected;
}

bool CNetworkDevice::runHandshake()
{
    applySettings();
    m_closing = false;
    m_peerGone = false;
    setHandshakeRefusal({});
    m_input.budget().reset();
    if (!ensureSocket())
        return false;

    const auto queuedUnique = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    // Read at the moment the socket tells of new bytes: a datagram socket
    // tells again only once what it told of has been read, so a reader that
    // came later would hear of one datagram and miss the rest.
    const auto directUnique = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
    connect(m_socket, &QIODevice::readyRead, this, &CNetworkDevice::readData, directUnique);
    connect(this, &CNetworkDevice::signalWriteToDevice, this, &CNetworkDevice::slotWriteToDevice, queuedUnique);
    connect(this, &CNetworkDevice::aboutToClose, this, &CNetworkDevice::onClose, queuedUnique);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &CNetworkDevice::onError, Qt::UniqueConnection);
    connect(m_socket, &QAbstractSocket::disconnected, this, &CNetworkDevice::onDisconnected, Qt::UniqueConnection);

    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    // A port beyond the sixteen bits of one (a settings file edited by hand)
    // would wrap round to another port, maybe another receiver's: it fails.
    if (m_port < 1 || m_port > 65535) {
        qCDebug(lcConnection) << "No port" << m_port << "to connect to";
        m_connected = false;
        reportStatus(eConnectionFailed);
        return false;
    }
    m_socket->connectToHost(hostToReach(m_address), static_cast<quint16>(m_port), QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
    // The socket connects in this thread's event loop; a refusal or a
    // lookup failure brings it back to the unconnected state at once.
    QAbstractSocket* socket = m_socket;
    waitProcessingEvents(kConnectWaitMs, [this, socket] {
        return handshakeEnding() || socket->state() == QAbstractSocket::ConnectedState
            || socket->state() == QAbstractSocket::UnconnectedState;
    });
    if (m_socket != socket || m_socket->state() != QAbstractSocket::ConnectedState || handshakeEnding()) {
        if (m_socket)
            qCDebug(lcConnection) << "Error--------------: " << m_socket->errorString();
        if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        m_connected = false;
        reportStatus(eConnectionFailed);
        return false;
    }

    if (runIdentifierExchange()) {
        m_connected = true;
        runPortUnlogStep();
        // A peer that left right behind its reply left no link to report connected.
        if (!handshakeEnding()) {
            reportStatus(eConnected);
            return true;
        }
        m_connected = false;
        qCDebug(lcConnection) << "The link to" << m_name << "ended right behind the identifier reply";
    } else {
        qCDebug(lcConnection) << "\n\nSignature not received" << QDateTime::currentDateTime().toString() << "\n\n";
    }
    reportStatus(eConnectionFailed);
    closeConnection();
    return false;
}

bool CNetworkDevice::runIdentifierExchange()
{
    emit esConnectionStatusString(QStringLiteral("Sending identifier..."));
    m_input.startIdentifierExchange();
    m_identifierReceived = false;
    m_waitingForIdentifier = true;
    reportStatus(eConnecting);
    m_socket->write(identifierCommand());
    // A refusal is an answer: the exchange ends with it instead of waiting on.
    waitProcessingEvents(kIdentifierWaitMs,
                         [this] { return m_identifierReceived || handshakeEnding() || m_input.isRefused(); });
    if (!m_identifierReceived && !handshakeEnding() && !m_input.refusal().isEmpty()) {
        qCDebug(lcConnection) << "The receiver refused the identifier command:" << m_input.refusal();
        setHandshakeRefusal({QString::fromLatin1(identifierCommand().trimmed()), m_input.refusal()});
    }
    if (handshakeEnding())
        m_identifierReceived = false;
    m_waitingForIdentifier = false;
    return m_identifierReceived;
}

void CNetworkDevice::runPortUnlogStep()
{
    const QString port = m_settings.unlogPort();
    if (port.isEmpty())
        return;
    writeData(unlogAllCommand(port));
    // Done once: the settings, on the GUI thread, forget the port there.
    auto* settings = &m_settings;
    QMetaObject::invokeMethod(settings, [settings] { settings->setUnlogPort(QString()); },
                              settings->thread() == QThread::currentThread() ? Qt::DirectConnection
                                                                             : Qt::QueuedConnection);
    pauseProcessingEvents(kCommandPauseMs);
}

void CNetworkDevice::closeConnection()
{
    m_connected = false;
    // Ends a running handshake at its next look; the socket goes in onClose,
    // which is queued and so never runs under the handshake's feet.
    m_closing = true;
    emit aboutToClose();
}

void CNetworkDevice::onClose()
{
    if (m_socket) {
        m_socket->close();
        delete m_socket;
        m_socket = nullptr;
    }
    m_identifierReceived = false;
    if (QCoreApplication::instance() && thread() == QThread::currentThread())
        moveToThread(QCoreApplication::instance()->thread());
}

void CNetworkDevice::onConnect()
{
    // The old link is closed here and now: a queued close would arrive during
    // the new handshake and delete the socket it runs on.
    if (m_connected) {
        m_connected = false;
        onClose();
    }
    connectToReceiver();
}

void CNetworkDevice::readData()
{
    if (!m_socket)
        return;
    if (m_waitingForIdentifier) {
        readIdentifierReply();
        return;
    }
    if (!m_identifierReceived) {
        readAndDrop();
        return;
    }
    if (auto* udp = qobject_cast<QUdpSocket*>(m_socket)) {
        // Datagrams cannot be left waiting without the kernel dropping them
        // unseen; past the budget's limit they are dropped here and counted.
        // A chunk's worth at a time: a peer that sends faster than this loop
        // reads would keep it from ever ending, and the thread's queued writes
        // and acknowledgements wait behind it. The socket tells again of what
        // is left as soon as this returns.
        QByteArray bytes;
        qint64 seen = 0;
        const qint64 droppedBefore = m_input.budget().droppedBytes();
        while (seen < CReadBudget::kChunkBytes && udp->hasPendingDatagrams()) {
            const QByteArray datagram = udp->receiveDatagram().data();
            seen += qMax(1, datagram.size());
            if (m_input.budget().dropsDatagram(datagram.size()))
                continue;
            bytes.append(datagram);
        }
        if (!bytes.isEmpty())
            m_input.handOn(bytes);
        if (m_input.budget().droppedBytes() > droppedBefore)
            qCWarning(lcConnection) << "The GUI thread fell behind the datagrams of" << m_name << "-"
                       << m_input.budget().droppedBytes() << "bytes dropped so far";
        return;
    }
    // At most a chunk at a time, and nothing while the GUI thread has the
    // budget's worth still to take: acknowledgeData reads on.
    while (m_socket && m_input.budget().mayRead()) {
        const qint64 size = qMin(m_socket->bytesAvailable(), CReadBudget::kChunkBytes);
        if (size <= 0)
            break;
        const QByteArray bytes = m_socket->read(size);
        if (bytes.isEmpty())
            break;
        m_input.handOn(bytes);
    }
}

void CNetworkDevice::readIdentifierReply()
{
    QByteArray bytes;
    if (auto* udp = qobject_cast<QUdpSocket*>(m_socket)) {
        while (bytes.size() < CReadBudget::kChunkBytes && udp->hasPendingDatagrams())
            bytes.append(udp->receiveDatagram().data());
    } else {
        bytes = m_socket->readAll();
    }
    if (m_input.takeIdentifierReply(bytes)) {
        m_identifierReceived = true;
        // The exchange is over: the next chunk is the receiver's data.
        m_waitingForIdentifier = false;
    }
}

void CNetworkDevice::readAndDrop()
{
    if (auto* udp = qobject_cast<QUdpSocket*>(m_socket)) {
        qint64 seen = 0;
        while (seen < CReadBudget::kChunkBytes && udp->hasPendingDatagrams())
            seen += qMax(1, udp->receiveDatagram().data().size());
    } else {
        m_socket->readAll();
    }
}

void CNetworkDevice::acknowledgeData(qint64 bytes)
{
    m_input.acknowledge(bytes);
}

qint64 CNetworkDevice::droppedByteCount() const
{
    return m_input.budget().droppedBytes();
}

void CNetworkDevice::writeData(QByteArray data)
{
    if (!m_connected)
        return;
    m_writeQueue.append(data);
    emit signalWriteToDevice();
}

void CNetworkDevice::slotWriteToDevice()
{
    QByteArray head;
    if (!m_socket || !m_writeQueue.head(&head))
        return;
    const qint64 written = m_socket->write(head);
    m_lastWriteResult = written;
    if (written == -1 || written != head.size()) {
        m_lastWriteError = QStringLiteral("Failed to write the data to port, error: %1").arg(m_socket->errorString());
        qCDebug(lcConnection) << m_lastWriteError;
    }
    if (m_writeQueue.completeHead(written))
        emit signalWriteToDevice();   // the tail goes out before anything queued after it
}

void CNetworkDevice::onConnected()
{
}

void CNetworkDevice::onDisconnected()
{
    // A peer that leaves during the handshake ends it now rather than after
    // the whole identifier wait, and one that leaves right behind its reply
    // fails it.
    if (m_waitingForIdentifier || m_inHandshake) {
        m_peerGone = true;
        return;
    }
    // The peer left a connected link: that is its loss, now, not when the
    // keep-alive has missed its pings. A close of our own has cleared the
    // flag before the socket goes. What the peer sent before it left is
    // handed on first, whatever the budget.
    if (!m_connected.exchange(false))
        return;
    if (m_socket && m_identifierReceived && !qobject_cast<QUdpSocket*>(m_socket)) {
        const QByteArray rest = m_socket->readAll();
        if (!rest.isEmpty())
            m_input.handOn(rest);
    }
    reportStatus(eConnectionLost);
}

void CNetworkDevice::onHostFound()
{
}

void CNetworkDevice::onStateChanged(QAbstractSocket::SocketState)
{
}

void CNetworkDevice::onError(QAbstractSocket::SocketError)
{
}
