/*
 * Prepares the surroundings of a window-level test and takes them down again: the widget maker
 * registry, process-wide settings such as the time scale, and one main window with a connection.
 * The registry is swapped for the test's makers and put back afterwards. In a rig, the receiver
 * has to be started before openConnection(), which takes its name and port from it, and the script
 * has to be set before startReceiver(), which runs it once per start.
 */
#include "AppTestRig.h"

#include "CConfig.h"
#include "CConnectionSubWindow.h"
#include "CConnectionsTabBar.h"
#include "CDeviceSettings.h"
#include "CFrameBuilder.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "DeviceMetaTypes.h"
#include "IAbstractDevice.h"
#include "ImmediateReceiverInfo.h"
#include "PrivateHome.h"
#include "SharedWidgets.h"
#include "ShippedCatalogue.h"

TestMakers::TestMakers() : m_saved(widgetMakerRegistry())
{
    // The initializer list has already copied the registry, so clearing it here loses nothing.
    widgetMakerRegistry().clear();
}

TestMakers::~TestMakers()
{
    // The saved registry goes back first, so it holds no pointer to a maker that the next line
    // deletes.
    widgetMakerRegistry() = m_saved;
    qDeleteAll(m_makers);
}

void TestMakers::add(const QString& className, Make make)
{
    // Wraps the plain function pointer in the interface the registry expects. TestMakers owns the
    // wrapper through m_makers.
    struct Maker : IAbstractWidgetMaker
    {
        Make make = nullptr;
        QWidget* create() override { return make(); }
    };
    auto* maker = new Maker;
    maker->make = make;
    m_makers << maker;
    registerWidgetMaker(className, maker);
}

bool AppTestEnvironment::setUp(double timeScale, const QMap<int, CVersionComponent>& receiverComponents)
{
    if (!m_home.isValid())
        return false;
    usePrivateHome(m_home.path());
    initWidgetResources();
    registerDeviceMetaTypes();
    ImmediateReceiverInfo::install(receiverComponents);
    CTimeScale::setFactor(timeScale);
    return loadShippedCatalogue(m_catalogue);
}

void AppTestEnvironment::tearDown()
{
    ImmediateReceiverInfo::uninstall();
    CTimeScale::setFactor(1.0);
    m_catalogue.clear();
}

AppTestRig::AppTestRig()
{
    window.connectTabBar();
    window.resize(1200, 800);
    window.show();
}

AppTestRig::~AppTestRig()
{
    // A QPointer, so it is null here if the window was destroyed earlier in the test.
    if (sub)
        sub->close();
}

void AppTestRig::addTile(const QString& className, TestMakers::Make make)
{
    if (!makers)
        makers = std::make_unique<TestMakers>();
    makers->add(className, make);
}

bool AppTestRig::startReceiver()
{
    receiver = std::make_unique<CTestReceiver>();
    // port is 0 on the first start, which asks for any free port. The number obtained is kept
    // below, and stopReceiver() leaves it alone, so a later start listens where the first did.
    if (!receiver->listenTcp(port)) {
        receiver.reset();
        return false;
    }
    port = receiver->networkPort();
    receiver->answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
    if (script)
        script(*receiver);
    return true;
}

void AppTestRig::stopReceiver()
{
    receiver.reset();
}

bool AppTestRig::openConnection()
{
    if (!receiver)
        return false;
    auto* network = new CConfig(receiver->networkName(), kNetworkKind, &window);
    qobject_cast<IAbstractDevice*>(network->device())
        ->deviceSettings()
        ->onDeviceSettingsChanged({{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, port}});
    return open(network);
}

bool AppTestRig::openRecording(const QString& path)
{
    return open(new CConfig(path, kFileKind, &window));
}

bool AppTestRig::open(CConfig* newConnection)
{
    connection = newConnection;
    window.openConnection(connection);
    // value(0) gives null when the list is empty, which becomes the false result.
    sub = window.connectionWindows().value(0);
    return sub;
}

PortConnectionStatus AppTestRig::tabStatus() const
{
    // With no tab yet, the status reads as eNotConnected.
    return window.tabBar()->tabStatuses().value(0, eNotConnected);
}

QObject* AppTestRig::findWidget(const QString& className) const
{
    return connection ? connection->findWidget(className) : nullptr;
}
