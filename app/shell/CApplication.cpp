/*
 * Sets the program up, owns its connection registry and message catalogue, and takes both down
 * again. The constructor prepares resources, names and the catalogue; after the single-instance
 * check, createMainWindow opens the window, reads the stored connections and adds the serial ports
 * found. The advanced-mode flag is read from QSettings at start-up and written back by the
 * destructor.
 */
#include "CApplication.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSettings>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTimer>

#include "AppLogCategory.h"
#include "CConnectionManager.h"
#include "CMainWindow.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "ISerialPortProvider.h"
#include "CMessageBoxService.h"
#include "ProductInfo.h"
#include "SharedWidgets.h"
#include "SingleInstance.h"
#include "StartupResources.h"
#include "XmlSettings.h"

namespace {

// Not owned: main keeps the object on its stack, and the destructor clears this pointer.
CApplication* g_application = nullptr;

const QString kSettingsGroup = QStringLiteral("settings");
const QString kAdvancedModeKey = QStringLiteral("advancedmode");
// The receivers' own USB-serial ports carry the maker's name.
const QString kMakerManufacturerText = QStringLiteral("Orvane Inc.");
constexpr int kSerialKind = 0;
constexpr int kUsbKind = 1;

} // namespace

CApplication* tarvikApp()
{
    return g_application;
}

void setTarvikApp(CApplication* application)
{
    g_application = application;
}

CApplication::CApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    initWidgetResources();
    // Only the object is made here; the shared segment itself is created in isFirstInstance.
    m_singleInstance = new QSharedMemory(singleInstanceKey(), this);

    m_connectionManager = new CConnectionManager;

    // The names come before any default-constructed QSettings, as restoreSettings and saveSettings
    // use: QSettings finds its storage by them.
    setOrganizationName(ProductInfo::kOrganisationName);
    setOrganizationDomain(ProductInfo::kOrganisationDomain);
    setApplicationName(ProductInfo::kApplicationName);
    ensureAppDataFolder();
    // A settings file that cannot be saved or read is the user's business.
    setSettingsFileProblemHandler([](const QString& message) {
        CMessageBoxService::warning(QApplication::activeWindow(), QStringLiteral("Settings File"), message);
    });

    // The names are asked for only after a successful load. A catalogue that loads but holds no
    // names counts as missing too.
    m_catalogueMissing = !loadStartupResources(m_messageDatabase, applicationDirPath())
                         || CMessageDatabase::allMessageNames().isEmpty();
    ConnectionWidgets::installBatchFileOptions(&m_batchFileOptions);
}

CApplication::~CApplication()
{
    // Runs first, while the application's members and its QSettings names are still there.
    saveSettings();
    setSettingsFileProblemHandler({});
    // Withdraws the pointer only if it is this object's member, which is about to go; options
    // installed by someone else stay.
    if (ConnectionWidgets::batchFileOptions() == &m_batchFileOptions)
        ConnectionWidgets::installBatchFileOptions(nullptr);
    if (m_singleInstance->isAttached())
        m_singleInstance->detach();
    delete m_connectionManager;
    m_connectionManager = nullptr;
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
    // With nothrow, a failed allocation of the window gives null, which leads to the message below
    // instead of an exception.
    auto* window = new (std::nothrow) CMainWindow(nullptr);
    if (!window) {
        CMessageBoxService::critical(nullptr, QStringLiteral("Fatal Error"),
                                     QStringLiteral("Main Window could not be created."));
        return;
    }
    // A QPointer, because WA_DeleteOnClose below lets the window delete itself: mainWindow() then
    // gives null, not a stale address.
    m_mainWindow = window;
    setApplicationMainWindow(window);
    window->connectTabBar();
    window->setAttribute(Qt::WA_DeleteOnClose);

    // The file comes before the scan. In the other order a port known to both would get its kind
    // from the scan instead of from the file.
    readConnectionSettings();
    scanSerialPorts();
    window->showConnectionManager();

    // Told once, over the main window as soon as it is on screen.
    if (m_catalogueMissing) {
        const QString path = QDir::toNativeSeparators(applicationDirPath() + QStringLiteral("/Database.xml"));
        // The zero timer fires once the event loop runs, after main has shown the window. With the
        // window as context, nothing is shown if it is gone by then.
        QTimer::singleShot(0, window, [window, path] {
            CMessageBoxService::warning(window, QStringLiteral("Warning"),
                                        QStringLiteral("The message database \"%1\" is missing or cannot be read. "
                                                       "Message names, triggers and ports are unknown, so the "
                                                       "message lists stay empty. Reinstall the program to restore "
                                                       "the file.")
                                            .arg(path));
        });
    }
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
    // A failed open does not end the method: parseConnectionSettings refuses the unreadable
    // device, so a file with content is also reported to the user below.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qCDebug(lcApp).noquote() << "Problem in opening the connection settings file";
    if (!parseConnectionSettings(&file)) {
        qCDebug(lcApp).noquote() << "Problem in reading the connection settings file";
        // An empty file is the file of no connections.
        if (file.size() > 0)
            reportSettingsFileProblem(
                QStringLiteral("The connection settings file \"%1\" cannot be read, so the connections stored in "
                               "it are not listed. The file is kept; when a connection is next saved it is set "
                               "aside beside the new file so that its contents can be recovered.")
                    .arg(QDir::toNativeSeparators(path)));
    }
    file.close();
}

bool CApplication::parseConnectionSettings(QIODevice* device)
{
    QDomDocument document;
    if (!device || !device->isReadable() || !document.setContent(device)) {
        qCDebug(lcApp).noquote() << "Problem in setting the persistent settings content to the DOM document";
        return false;
    }
    // Another root element is refused before anything is registered, so the registry stays as it
    // was.
    const QDomElement root = document.firstChildElement(QStringLiteral("connectionSettings"));
    if (root.isNull())
        return false;

    registerConnectionEntries(*m_connectionManager, root);
    return true;
}

void CApplication::scanSerialPorts()
{
    // A port already registered (from the settings file) keeps its entry and kind.
    const QList<SerialPortDescription> ports = ISerialPortProvider::current()->availablePorts();
    for (const SerialPortDescription& port : ports) {
        // The comparison is case-sensitive and finds the text anywhere in the manufacturer's name.
        const bool madeByTheMaker = port.manufacturer.contains(kMakerManufacturerText);
        m_connectionManager->addConnection(port.portName, madeByTheMaker ? kUsbKind : kSerialKind);
    }
}

void CApplication::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    const QVariant stored = settings.value(kAdvancedModeKey);
    // An invalid value means that the key was never stored; the flag then keeps its default,
    // false.
    if (stored.isValid())
        m_advancedMode = stored.toBool();
    settings.endGroup();
    // Set even when no value was stored, so that saveSettings does not read a second time.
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
