#include "CFileDevice.h"

#include <QCoreApplication>
#include <QThread>

#include "DeviceMetaTypes.h"

CFileDevice::CFileDevice(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    registerDeviceMetaTypes();
    connect(&m_settings, &CDeviceSettings::esConnect, this, &CFileDevice::onConnect, Qt::UniqueConnection);
}

CFileDevice::~CFileDevice() = default;

void CFileDevice::setConnectionParameters(const QVariant&)
{
}

void CFileDevice::setName(QString)
{
}

QString CFileDevice::name() const
{
    return m_filePath.mid(m_filePath.lastIndexOf(QLatin1Char('/')) + 1);
}

void CFileDevice::setConnectionType(const int& kind)
{
    if (m_connectionType != kind)
        m_connectionType = kind;
}

int CFileDevice::connectionType() const
{
    return m_connectionType;
}

void CFileDevice::reserved(int)
{
}

QList<QVariant> CFileDevice::connectionParameters() const
{
    return m_parameters;
}

bool CFileDevice::openDevice()
{
    return true;
}

bool CFileDevice::connectToReceiver()
{
    // Playback is not built yet: nothing is opened and nothing is reported.
    return false;
}

bool CFileDevice::isConnected() const
{
    return true;
}

bool CFileDevice::isReadOnly() const
{
    return true;
}

CDeviceSettings* CFileDevice::deviceSettings()
{
    return &m_settings;
}

void CFileDevice::setConnected(bool connected)
{
    m_connected = connected;
}

void CFileDevice::applySettings()
{
    m_rate = m_settings.rate();
    m_repeat = m_settings.repeat();
}

void CFileDevice::storeSettings()
{
    m_settings.setRate(m_rate);
    m_settings.setRepeat(m_repeat);
}

void CFileDevice::resetConnectionStatus()
{
    m_status = kStatusNotReported;
}

void CFileDevice::writeData(QByteArray)
{
}

void CFileDevice::readData()
{
}

void CFileDevice::closeConnection()
{
    if (QCoreApplication::instance() && thread() == QThread::currentThread())
        moveToThread(QCoreApplication::instance()->thread());
}

void CFileDevice::onConnect()
{
    connectToReceiver();
}
