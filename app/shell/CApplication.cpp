#include "CApplication.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>

#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "ProductInfo.h"
#include "SharedWidgets.h"
#include "SingleInstance.h"
#include "StartupResources.h"

namespace {

CApplication* g_application = nullptr;

const QString kSettingsGroup = QStringLiteral("settings");
const QString kAdvancedModeKey = QStringLiteral("advancedmode");
const QString kConnectionSettingsFileName = QStringLiteral("connectionsettings.orv");

// The writable per-user application-data folder, created with its parents when missing.
QString ensureApplicationDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    return folder;
}

} // namespace

CApplication* tarvikApp()
{
    return g_application;
}

void setTarvikApp(CApplication* application)
{
    g_application = application;
}

QString connectionSettingsFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kConnectionSettingsFileName;
}

CApplication::CApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    initWidgetResources();
    m_singleInstance = new QSharedMemory(singleInstanceKey(), this);

    // The connection registry (CConnectionManager) is created here once the
    // connection library provides it.

    setOrganizationName(ProductInfo::kOrganisationName);
    setOrganizationDomain(ProductInfo::kOrganisationDomain);
    setApplicationName(ProductInfo::kApplicationName);
    ensureApplicationDataFolder();

    loadStartupResources(m_messageDatabase, applicationDirPath());
}

CApplication::~CApplication()
{
    saveSettings();
    if (m_singleInstance->isAttached())
        m_singleInstance->detach();
    // The connection registry is deleted here once it exists.
    setApplicationMainWindow(nullptr);
    if (g_application == this)
        g_application = nullptr;
    m_messageDatabase.clear();
}

bool CApplication::isFirstInstance()
{
    return createSingleInstanceSegment(*m_singleInstance, singleInstanceKey().size());
}

void CApplication::createMainWindow()
{
    auto* window = new (std::nothrow) CMainWindow(nullptr);
    if (!window) {
        CMessageBoxService::critical(nullptr, QStringLiteral("Fatal Error"),
                                     QStringLiteral("Main Window could not be created."));
        return;
    }
    m_mainWindow = window;
    setApplicationMainWindow(window);
    window->connectTabBar();
    window->setAttribute(Qt::WA_DeleteOnClose);

    readConnectionSettings();
    scanSerialPorts();
    window->showConnectionManager();
}

CMainWindow* CApplication::mainWindow() const
{
    return m_mainWindow.data();
}

void CApplication::readConnectionSettings()
{
    restoreSettings();

    const QString path = connectionSettingsFilePath();
    if (path.isEmpty() || !QFile::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qDebug().noquote() << "Problem in opening the connection settings file";
    if (!parseConnectionSettings(&file))
        qDebug().noquote() << "Problem in reading the connection settings file";
    file.close();
}

bool CApplication::parseConnectionSettings(QIODevice* device)
{
    QDomDocument document;
    if (!device || !device->isReadable() || !document.setContent(device)) {
        qDebug().noquote() << "Problem in setting the persistent settings content to the DOM document";
        return false;
    }
    const QDomElement root = document.firstChildElement(QStringLiteral("connectionSettings"));
    if (root.isNull())
        return false;

    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() != QLatin1String("connection"))
            continue;
        const QDomElement entry = node.toElement();
        const QString name = entry.firstChildElement(QStringLiteral("name")).text();
        const QString kindText = entry.firstChildElement(QStringLiteral("type")).text();
        // Registering the entry as a history connection (addConnection, then
        // its section and readDeviceSettings) waits for the connection
        // registry; until it exists the entries are only read.
        Q_UNUSED(name);
        Q_UNUSED(kindText);
    }
    return true;
}

void CApplication::scanSerialPorts()
{
    // Registering a connection for every serial port present waits for the
    // connection registry; nothing is registered until it exists.
}

void CApplication::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    const QVariant stored = settings.value(kAdvancedModeKey);
    if (stored.isValid())
        m_advancedMode = stored.toBool();
    settings.endGroup();
    m_settingsRestored = true;
}

void CApplication::saveSettings()
{
    // The flag is written back unchanged: when start-up never got as far as
    // reading it (no main window), read it now so a stored value is not lost.
    if (!m_settingsRestored)
        restoreSettings();
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    settings.setValue(kAdvancedModeKey, m_advancedMode);
    settings.endGroup();
}
