#include "CConfig.h"

#include <QDebug>
#include <QDomElement>
#include <QThread>

#include "CDeviceFactory.h"
#include "CDeviceSettings.h"
#include "CGPSParser.h"
#include "ConnectionConfigurationType.h"
#include "ConnectionSettingsFile.h"
#include "IAbstractDevice.h"
#include "XmlSettings.h"

namespace {

const int kUsbKind = 1;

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
{
    m_deviceFactory = new CDeviceFactory(this);
    m_framingParser = new CGPSParser();
    qRegisterMetaType<PortConnectionStatus>("PortConnectionStatus");

    m_device = m_deviceFactory->createDevice(m_name, m_kind);
    if (!m_device)
        return;
    if (m_kind == kUsbKind)
        makeUsbPassive();
}

CConfig::~CConfig()
{
    // A device still in its worker thread is deleted there; otherwise at once.
    if (m_device) {
        if (m_device->thread() == QThread::currentThread())
            delete m_device;
        else
            m_device->deleteLater();
    }
    delete m_framingParser;
}

void CConfig::makeUsbPassive()
{
    if (CDeviceSettings* settings = settingsOf(m_device))
        settings->onDeviceSettingsChanged({{ePassive, true}});
}

void CConfig::onConnectionStatusChange(PortConnectionStatus status)
{
    if (m_device) {
        IAbstractDevice* abstractDevice = deviceInterface(m_device);
        if (!abstractDevice)
            return;
        m_readOnly = abstractDevice->isReadOnly();
    }
    emit emitConnectionStatus(status);
    m_lastStatus = status;
    if (status == eNotConnected || status == eConnectionFailed || status == eConnected)
        m_settingsNeedSaving = true;
}

bool CConfig::writeConnectionSettings()
{
    using namespace ConnectionSettingsFile;
    const QString path = connectionSettingsFilePath();
    Contents contents = read(path);
    if (contents.state == Contents::Unreadable) {
        qDebug() << "Unable to read file";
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
        qDebug() << "Unable to read file";
        return;
    }
    if (contents.state == Contents::NotOurs) {
        qDebug() << "The connection settings file" << path << "cannot be read (" << contents.problem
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
