#include "CSerialDevice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QPair>
#include <QThread>

#include "CReadBudget.h"
#include "CTimeScale.h"
#include "ConnectionLogCategory.h"
#include "DeviceHandshake.h"
#include "DeviceMetaTypes.h"
#include "ISerialPortProvider.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

using namespace DeviceHandshake;

namespace {

// Rates tried by the automatic search, fastest first.
const qint32 kSearchRates[] = {921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600};

const char* const kAllPortsOfThisLink = "THISPORT_ALL";

#ifdef Q_OS_UNIX
// The rate a port's line is set to now, as the system keeps it between uses;
// 0 when the port cannot be read or its rate is not one a port can be given.
qint32 portOwnBaudRate(const QString& portName)
{
    const QString location = portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    const int fd = ::open(QFile::encodeName(location).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    termios settings {};
    const bool read = ::tcgetattr(fd, &settings) == 0;
    ::close(fd);
    if (!read)
        return 0;
    static const QPair<speed_t, qint32> kSpeeds[] = {
        {B1200, 1200},     {B2400, 2400},     {B4800, 4800},     {B9600, 9600},    {B19200, 19200},
        {B38400, 38400},   {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
        {B921600, 921600},
    };
    const speed_t speed = ::cfgetispeed(&settings);
    for (const auto& entry : kSpeeds) {
        if (entry.first == speed)
            return entry.second;
    }
    return 0;
}
#else
qint32 portOwnBaudRate(const QString&)
{
    return 0;
}
#endif

} // namespace

CSerialDevice::CSerialDevice(const QString& portName, QObject* parent)
    : CLinkDevice(parent)
    , m_port(new QSerialPort(this))
    , m_portName(portName)
    , m_input(
          this, [this](const QByteArray& bytes) { emit sendDataToMainThread(bytes); },
          [this](const QString& port) { emit sendCurrentPortToMainThread(port); }, [this] { readData(); })
{
    registerDeviceMetaTypes();
    connect(this, &CSerialDevice::signalWriteToDevice, this, &CSerialDevice::slotWriteToDevice,
            Qt::QueuedConnection);
    connect(m_port, &QIODevice::readyRead, this, &CSerialDevice::readData, Qt::QueuedConnection);
    connect(m_port, &QSerialPort::errorOccurred, this, &CSerialDevice::handleError);
    if (m_port->portName() != portName)
        m_port->setPortName(portName);
    applyPortDefaults();
    // What the GUI thread has not taken yet waits in the system's buffers.
    m_port->setReadBufferSize(CReadBudget::kReadBufferBytes);
    connect(&m_settings, &CDeviceSettings::esConnect, this, &CSerialDevice::onConnect, Qt::UniqueConnection);
    connect(this, &CSerialDevice::connectionStatus, &m_settings, &CDeviceSettings::onConnectionStatusChanged,
            Qt::UniqueConnection);
}

CSerialDevice::~CSerialDevice()
{
    if (m_port->isOpen())
        m_port->close();
}

void CSerialDevice::setConnectionParameters(const QVariant&)
{
}

void CSerialDevice::setName(QString name)
{
    if (m_port->portName() != name) {
        m_port->setPortName(name);
        m_portName = name;
    }
}

QString CSerialDevice::name() const
{
    return m_port->portName();
}

void CSerialDevice::setConnectionType(const int& kind)
{
    m_connectionType = kind;
}

int CSerialDevice::connectionType() const
{
    return m_connectionType;
}

QList<QVariant> CSerialDevice::connectionParameters() const
{
    return m_parameters;
}

bool CSerialDevice::openDevice()
{
    m_openError = ISerialPortProvider::current()->openPort(*m_port, QIODevice::ReadWrite);
    return m_openError == QSerialPort::NoError;
}

bool CSerialDevice::isReadOnly() const
{
    return m_readOnly;
}

CDeviceSettings* CSerialDevice::deviceSettings()
{
    return &m_settings;
}

bool CSerialDevice::handshakeEnding() const
{
    return m_closing || m_handshakeAborted;
}

bool CSerialDevice::pause(int productMs)
{
    waitProcessingEvents(productMs, [this] { return handshakeEnding(); });
    return !handshakeEnding();
}

void CSerialDevice::applySettings()
{
    m_baudRate = m_settings.baudRate();
    m_passive = m_settings.isPassive();
    m_dataBits = static_cast<QSerialPort::DataBits>(m_settings.dataBits());
    m_hardwareHandshake = m_settings.hardwareHandshake();
    m_readOnly = m_settings.isReadOnly();
    m_parity = static_cast<QSerialPort::Parity>(m_settings.parity());
    m_stopBits = static_cast<QSerialPort::StopBits>(m_settings.stopBits());
    // Overridden by the handshake: none in active mode, the last serialconfig
    // choice in passive mode.
    m_port->setFlowControl(static_cast<QSerialPort::FlowControl>(m_settings.flowControl()));
}

void CSerialDevice::storeSettings()
{
    m_settings.setBaudRate(m_port->baudRate(QSerialPort::AllDirections));
    m_settings.setDataBits(m_port->dataBits());
    m_settings.setPassive(m_passive);
    m_settings.setHardwareHandshake(m_hardwareHandshake);
}

void CSerialDevice::applyPortDefaults()
{
    m_port->setBaudRate(kDefaultBaudRate, QSerialPort::AllDirections);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    m_connected = false;
}

// Rate, data bits, stop bits, parity and flow control to apply, in that order;
// every one is tried. True when all were accepted.
bool CSerialDevice::applyLineParameters()
{
    qint32 rate = m_baudRate;
    if (rate == CSerialDeviceSettings::kAutomaticBaudRate) {
        // A passive link changes nothing on the receiver, so the automatic
        // rate means the rate the port already has; the port refuses 0.
        rate = portOwnBaudRate(m_portName);
        if (rate <= 0)
            rate = kSearchRates[0];
    }
    bool accepted = m_port->setBaudRate(rate, QSerialPort::AllDirections);
    accepted = m_port->setDataBits(m_dataBits) && accepted;
    accepted = m_port->setStopBits(m_stopBits) && accepted;
    accepted = m_port->setParity(m_parity) && accepted;
    accepted = m_port->setFlowControl(m_flowControl) && accepted;
    return accepted;
}

bool CSerialDevice::connectToReceiver()
{
    m_inHandshake = true;
    const bool connected = runHandshake();
    m_inHandshake = false;
    if (!connected)
        return failHandshake();
    return true;
}

bool CSerialDevice::runHandshake()
{
    m_closing = false;
    setHandshakeRefusal({});
    // Nothing from an earlier session is forwarded while this handshake runs.
    m_identifierReceived = false;
    m_input.budget().reset();
    applySettings();

    bool parametersAccepted = true;
    if (m_passive)
        parametersAccepted = applyLineParameters();
    else
        applyPortDefaults();

    if (m_port->isOpen())
        m_port->close();
    if (!openDevice()) {
        qCDebug(lcConnection) << "\n\n>>>>>Problem in opening up the Serial Connection<<<<<<<<<<<" << m_portName << "\n\n";
        m_connected = false;
        reportStatus(eConnectionFailed);
        return false;
    }
    reportStatus(eConnecting);

    if (m_passive) {
        runDummyStep();
        if (parametersAccepted && !handshakeEnding() && runIdentifierExchange(kIdentifierWaitMs)) {
            m_connected = true;
            reportStatus(eConnected);
            runPortUnlogStep();
            return true;
        }
        return false;
    }

    runBreakStep();
    if (handshakeEnding())
        return false;
    runUnlogAllStep();
    if (handshakeEnding() || !runIdentifierExchange(kIdentifierWaitMs)) {
        qCDebug(lcConnection) << "initially signature not received even after waiting for 2min...";
        return false;
    }
    runPortUnlogStep();

    if (m_baudRate == CSerialDeviceSettings::kAutomaticBaudRate) {
        if (runRateSearch()) {
            m_connected = true;
            reportStatus(eConnected);
            return true;
        }
        // The search left the rate to apply at 9600; one more try there.
    }
    if (!handshakeEnding() && runSerialConfigStep(serialConfigCommand())) {
        m_connected = true;
        reportStatus(eConnected);
        return true;
    }
    return false;
}

// Every failed handshake ends with the port closed and the device on the main thread.
bool CSerialDevice::failHandshake()
{
    m_connected = false;
    reportStatus(eConnectionFailed);
    closeConnection();
    return false;
}

void CSerialDevice::closeConnection()
{
    m_closing = true;
    m_connected = false;
    m_identifierReceived = false;
    // Asked for from inside a running handshake (one of its waits processes
    // events): the handshake ends at its next look and closes then.
    if (m_inHandshake)
        return;
    if (m_port->isOpen())
        m_port->close();
    // Back to the main thread whether or not the port was open, so that the
    // connection can always reconnect or delete the device there.
    if (QCoreApplication::instance() && thread() == QThread::currentThread())
        moveToThread(QCoreApplication::instance()->thread());
}

void CSerialDevice::onConnect()
{
    if (m_port->isOpen())
        m_port->close();
    connectToReceiver();
}

bool CSerialDevice::runIdentifierExchange(int productTimeoutMs)
{
    emit esConnectionStatusString(QStringLiteral("Sending identifier..."));
    m_identifierWaitMs = productTimeoutMs;
    m_input.startIdentifierExchange();
    m_identifierReceived = false;
    m_waitingForIdentifier = true;
    reportStatus(eConnecting);
    // Straight to the port: the identifier goes out even on a read-only link.
    m_port->write(identifierCommand());
    m_port->flush();
    // A refusal is an answer: the exchange ends with it instead of waiting on.
    waitProcessingEvents(m_identifierWaitMs,
                         [this] { return m_identifierReceived || handshakeEnding() || m_input.isRefused(); });
    if (!m_identifierReceived && !handshakeEnding() && !m_input.refusal().isEmpty()) {
        qCDebug(lcConnection) << "The receiver refused the identifier command:" << m_input.refusal();
        setHandshakeRefusal({QString::fromLatin1(identifierCommand().trimmed()), m_input.refusal()});
    }
    m_waitingForIdentifier = false;
    return m_identifierReceived;
}

void CSerialDevice::sendBreakPulse()
{
    ISerialPortProvider* provider = ISerialPortProvider::current();
    provider->setBreakEnabled(*m_port, true);
    pause(kBreakMs);
    provider->setBreakEnabled(*m_port, false);
}

void CSerialDevice::runBreakStep()
{
    emit esConnectionStatusString(QStringLiteral("Sending break signal..."));
    sendBreakPulse();
    reportStatus(eConnecting);
    if (!pause(kAfterFirstBreakMs))
        return;
    sendBreakPulse();
    pause(kAfterSecondBreakMs);
    applyPortDefaults();
}

void CSerialDevice::runUnlogAllStep()
{
    writeData(unlogAllCommand(QLatin1String(kAllPortsOfThisLink)));
    pause(kCommandPauseMs);
}

void CSerialDevice::runDummyStep()
{
    writeData(QByteArrayLiteral("\r\nDUMMY\r\n"));
    pause(kCommandPauseMs);
}

void CSerialDevice::runPortUnlogStep()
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
    pause(kCommandPauseMs);
}

QByteArray CSerialDevice::serialConfigCommand() const
{
    const char* handshake = m_hardwareHandshake ? "cts" : "n";
    return QStringLiteral("\r\nserialconfig %1 n %2 1 %3 on\r\n")
        .arg(m_baudRate)
        .arg(static_cast<int>(m_dataBits))
        .arg(QLatin1String(handshake))
        .toLocal8Bit();
}

bool CSerialDevice::runSerialConfigStep(const QByteArray& command)
{
    // The receiver answers during the pause, at the rate both ends have now:
    // its answer belongs to the step, never to the receiver's data.
    m_input.startIdentifierExchange();
    m_waitingForIdentifier = true;
    writeData(command);
    reportStatus(eConnecting);
    const bool paused = pause(kSerialConfigPauseMs);
    m_waitingForIdentifier = false;
    if (!paused)
        return false;
    if (!m_input.refusal().isEmpty()) {
        // The receiver keeps its rate, and the port keeps it too: nothing is
        // tried at a rate only one end would have.
        qCDebug(lcConnection) << "The receiver refused" << command.trimmed() << ":" << m_input.refusal();
        setHandshakeRefusal({QString::fromLatin1(command.trimmed()), m_input.refusal()});
        return false;
    }
    m_flowControl = m_hardwareHandshake ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl;
    if (applyLineParameters()) {
        if (runIdentifierExchange(kSerialConfigIdentifierWaitMs))
            return true;
        if (!handshakeEnding()) {
            runBreakStep();
            m_port->setBaudRate(kDefaultBaudRate, QSerialPort::AllDirections);
        }
        return false;
    }
    reportStatus(eConnecting);
    if (!handshakeEnding()) {
        runBreakStep();
        applyPortDefaults();
    }
    return false;
}

bool CSerialDevice::runRateSearch()
{
    for (qint32 rate : kSearchRates) {
        if (handshakeEnding())
            break;
        m_baudRate = rate;
        if (runSerialConfigStep(serialConfigCommand())) {
            m_baudRate = CSerialDeviceSettings::kAutomaticBaudRate;   // the next handshake searches again
            return true;
        }
    }
    m_baudRate = kDefaultBaudRate;
    return false;
}

void CSerialDevice::readData()
{
    if (m_waitingForIdentifier) {
        if (m_input.takeIdentifierReply(m_port->readAll())) {
            m_identifierReceived = true;
            // The exchange is over: the next chunk is the receiver's data.
            m_waitingForIdentifier = false;
        }
        return;
    }
    if (!m_identifierReceived) {
        m_port->readAll();
        return;
    }
    // At most a chunk at a time, and nothing while the GUI thread has the
    // budget's worth still to take: the line is read no faster than the GUI
    // thread frames it, and acknowledgeData reads on.
    while (m_port->isOpen() && m_input.budget().mayRead()) {
        const qint64 size = qMin(m_port->bytesAvailable(), CReadBudget::kChunkBytes);
        if (size <= 0)
            break;
        const QByteArray bytes = m_port->read(size);
        if (bytes.isEmpty())
            break;
        m_input.handOn(bytes);
    }
}

void CSerialDevice::acknowledgeData(qint64 bytes)
{
    m_input.acknowledge(bytes);
}

void CSerialDevice::writeData(QByteArray data)
{
    if (m_readOnly)
        return;
    m_writeQueue.append(data);
    emit signalWriteToDevice();
}

void CSerialDevice::slotWriteToDevice()
{
    // Nothing goes out on a closed port (closed on request or after a hang-up).
    if (!m_port->isOpen()) {
        m_writeQueue.clear();
        return;
    }
    QByteArray head;
    if (!m_writeQueue.head(&head))
        return;
    const qint64 written = m_port->write(head);
    m_lastWriteResult = written;
    m_port->flush();
    if (written == -1) {
        m_lastWriteError = QStringLiteral("Failed to write the data to port %1, error: %2")
                               .arg(m_portName, m_port->errorString());
    } else if (written != head.size()) {
        m_lastWriteError = QStringLiteral("Failed to write all the data to port %1, error: %2")
                               .arg(m_portName, m_port->errorString());
    }
    if (m_writeQueue.completeHead(written))
        emit signalWriteToDevice();   // the tail goes out before anything queued after it
}

QString CSerialDevice::errorText(QSerialPort::SerialPortError error)
{
    // Keyed by QSerialPort::SerialPortError code; 7, 8 and 10 have no text.
    static const QMap<int, QString> texts{
        {1, QStringLiteral("Device Not Found.")},
        {2, QStringLiteral("No Permission to open the device.")},
        {3, QStringLiteral("Device already opened.")},
        {4, QStringLiteral("Parity Error detected while reading data.")},
        {5, QStringLiteral("Framing error detected when reading data.")},
        {6, QStringLiteral("Break condition detected on the input line.")},
        {9, QStringLiteral("Device unavailable.")},
        {11, QStringLiteral("Unknown Error")},
        {12, QStringLiteral("Time-out error.")},
        {13, QStringLiteral("Not Open Error")},
    };
    return texts.value(error);
}

void CSerialDevice::handleError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    qCDebug(lcConnection) << errorText(error) << m_portName << m_port->errorString();
    if (error != QSerialPort::ResourceError || !m_port->isOpen())
        return;
    // The port went away (unplugged, far end hung up): writing on would fail
    // for ever with the bytes kept in the port's buffer. Close it, which drops
    // them, end a running handshake and report the loss now. What the
    // receiver sent before it went is handed on first, whatever the budget:
    // an answer just before the loss is still the receiver's answer.
    if (m_identifierReceived && !m_waitingForIdentifier && !m_inHandshake) {
        const QByteArray rest = m_port->readAll();
        if (!rest.isEmpty())
            m_input.handOn(rest);
    }
    m_port->close();
    m_writeQueue.clear();
    if (m_inHandshake) {
        m_closing = true;
        return;
    }
    const bool wasConnected = m_connected.exchange(false);
    m_identifierReceived = false;
    if (wasConnected)
        reportStatus(eConnectionLost);
}
