/*
 * Runs the page that lists new connections as tiles and lets the user add one through a separate
 * form window. The scene owns the tiles and their order and reports checks to the page, which
 * opens the checked connections in their windows. The add entry leads to the form, whose start
 * values pass through a wizard object that this code fills and hides but does not show. When the
 * user confirms the form, the page registers or reuses a connection, refreshes the tiles, requests
 * a window, opens the connection and only then stores the entries as preferences. Wizard and form
 * are created on first use, so code that touches them tests for null.
 */
#include "CNewConnectionContainerWidget.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionTileWidget.h"
#include "CDeviceSettings.h"
#include "CFileDevice.h"
#include "CNewConnectionConfigScreen.h"
#include "CNewConnectionWizard.h"
#include "ConnectionsUiLogCategory.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include <QJsonObject>

using namespace ConnectionPage;

namespace {

// The two minimums are multiplied by the page scale in the constructor; the two margins are handed
// to makeBatchCheckBox() as they stand.
constexpr int kNewPageMinimumWidthPx = 285;
constexpr int kNewPageMinimumHeightPx = 300;
constexpr int kNewBatchBoxRightMarginPx = 10;
constexpr int kNewBatchBoxTopMarginPx = 3;
// Selection ids follow the places, the add entry being place 0 of the insertion
// order; they only name buttons, the selection is read from the tiles.
constexpr int kFirstTileId = 1;

// Element names in the device preferences file. Reading and writing share them, so a changed name
// leaves values stored under the old one unread.
const char* const kWizardScreenTag = "ShowAsWizardScreen";
const char* const kConnectionTypeTag = "ConnectionType";
const char* const kIpAddressTag = "IPAddress";
const char* const kNewPortTag = "Port";
const char* const kProtocolTag = "Protocol";
const char* const kPlaybackFilePathTag = "PlaybackFilePath";
const char* const kPlaybackRateTag = "PlaybackRate";
const char* const kPlaybackRepeatTag = "PlaybackRepeat";
// Replaces a playback rate only when none is stored. It lies inside the form's range of 10 to
// 1000.
constexpr int kNewPlaybackRate = 100;

} // namespace

// Asks for no title bar buttons, which is why the page's onTitleBarButtonClicked() has an empty
// body.
CNewConnectionTitleBar::CNewConnectionTitleBar(QWidget* parent)
    : CConnectionPageTitleBar(QObject::tr("New Connection"), eNoButton, parent)
{
}

CNewConnectionGraphicsScene::CNewConnectionGraphicsScene(QObject* parent)
    : CConnectionPageScene(parent)
{
    // The add entry is kept out of m_proxies and m_insertionOrder. Its place is the number of
    // tiles, so it starts at place 0 and moves back as tiles arrive.
    m_addEntry = new CConnectionTileWidget(nullptr);
    m_addEntryProxy = new CConnectionGraphicsProxyWidget;
    m_addEntryProxy->setTile(m_addEntry);
    m_addEntryProxy->setGeometry(placeRect(0));
    addItem(m_addEntryProxy);
    connect(m_addEntry, &CConnectionTileWidget::addConnectionTileSelected, this, &CNewConnectionGraphicsScene::addNewConnection);
    updateSceneRect();
}

void CNewConnectionGraphicsScene::placeAll()
{
    // With three tiles, the tiles take places 0 to 2 and the add entry takes place 3.
    for (int place = 0; place < m_proxies.size(); ++place)
        m_proxies.at(place)->setGeometry(placeRect(place));
    m_addEntryProxy->setGeometry(placeRect(m_proxies.size()));
    updateSceneRect();
}

// Puts the new tile behind the present ones, just before the add entry. The newest-first order is
// applied by the next relayoutTiles(), not here.
void CNewConnectionGraphicsScene::addTileItem(CConnectionTileWidget* tile)
{
    auto* proxy = new CConnectionGraphicsProxyWidget;
    proxy->setTile(tile);
    // A proxy that took no widget is dropped before it enters the scene or a list, so the lists
    // hold only proxies that had a widget when added.
    if (!proxy->widget()) {
        qCDebug(lcConnectionsUi).noquote() << "Proxy widget is Null";
        delete proxy;
        return;
    }
    addItem(proxy);
    m_proxies.append(proxy);
    m_insertionOrder.append(proxy);
    connect(tile, &CConnectionTileWidget::unselectAndSelect, this, &CNewConnectionGraphicsScene::connectionTileChecked);
    renumberButtons(kFirstTileId);
    proxy->setGeometry(placeRect(m_proxies.size() - 1));
    m_addEntryProxy->setGeometry(placeRect(m_proxies.size()));
    // Scrolls to the add entry, which needs its new geometry set first. While the page is being
    // constructed the scene has no view yet, so the loop does nothing.
    for (QGraphicsView* view : views())
        view->ensureVisible(m_addEntryProxy->geometry(), kScrollMarginPx, kScrollMarginPx);
    updateSceneRect();
}

// Takes a tile out of each list that refers to it before its proxy goes. A tile that is not found
// changes no list; the buttons are just renumbered and the tiles laid out again.
void CNewConnectionGraphicsScene::removeTileItem(CConnectionTileWidget* tile)
{
    for (int index = 0; index < m_proxies.size(); ++index) {
        CConnectionGraphicsProxyWidget* proxy = m_proxies.at(index);
        if (proxy->tile() != tile)
            continue;
        removeHoverFrame();
        m_proxies.removeAt(index);
        m_insertionOrder.removeOne(proxy);
        m_selectionGroup.removeButton(tile->selectButton());
        m_checkedTiles.removeAll(QPointer<CConnectionTileWidget>(tile));
        // removeItem() hands the proxy back to the caller, so it must be deleted here.
        // deleteLater() postpones that to the event loop, which keeps the proxy and its tile valid
        // for the rest of the current call.
        removeItem(proxy);
        proxy->deleteLater();
        break;
    }
    renumberButtons(kFirstTileId);
    relayoutTiles();
}

void CNewConnectionGraphicsScene::updateSceneRect()
{
    // The extra one counts the add entry, so an empty page still has room for it.
    setGridSceneRect(m_proxies.size() + 1);
}

void CNewConnectionGraphicsScene::setViewWidth(int width)
{
    m_pageWidth = width;
    // The column count must be set before the layout, because the places are computed from it.
    setColumnsForWidth(width);
    relayoutTiles();
}

void CNewConnectionGraphicsScene::relayoutTiles()
{
    // Newest first, the add entry last.
    m_proxies.clear();
    // Rebuilds the display order from the insertion order, which itself stays unchanged. Tiles
    // added as A, B, C are shown as C, B, A, followed by the add entry.
    for (auto it = m_insertionOrder.crbegin(); it != m_insertionOrder.crend(); ++it)
        m_proxies.append(*it);
    placeAll();
    renumberButtons(kFirstTileId);
}

// Keeps m_checkedTiles in the order in which the user checked the tiles, whatever their places;
// the id is not used. Check B, then A, and the list is B, A; uncheck B and check it again, and it
// is A, B.
void CNewConnectionGraphicsScene::selectButtonChecked(int)
{
    QList<QPointer<CConnectionTileWidget>> kept;
    // First pass: keeps what is still checked, in its old order. Tiles deleted meanwhile read as
    // null and drop out.
    for (const QPointer<CConnectionTileWidget>& tile : qAsConst(m_checkedTiles)) {
        if (tile && tile->selectButton()->isChecked())
            kept.append(tile);
    }
    // Second pass: appends newly checked tiles. The contains() test prevents a second entry for a
    // tile kept by the first pass.
    for (CConnectionGraphicsProxyWidget* proxy : qAsConst(m_proxies)) {
        CConnectionTileWidget* tile = proxy->tile();
        if (tile && tile->selectButton()->isChecked() && !kept.contains(QPointer<CConnectionTileWidget>(tile)))
            kept.append(tile);
    }
    m_checkedTiles = kept;
    emit connectionTileChecked();
}

// Returns the checked connections in the order of checking. Busy ones are left out, so the result
// can be empty although a tile is checked.
QList<CConfig*> CNewConnectionGraphicsScene::checkedConnections() const
{
    QList<CConfig*> connections;
    for (const QPointer<CConnectionTileWidget>& tile : m_checkedTiles) {
        if (!tile || !tile->selectButton()->isChecked())
            continue;
        CConfig* connection = tile->config();
        if (connection && !isBusy(connection))
            connections.append(connection);
    }
    return connections;
}

void CNewConnectionGraphicsScene::uncheckAllTiles()
{
    // Clears the buttons and the remembered order together; a leftover entry would keep its old
    // rank if its tile were checked again.
    uncheckButtons();
    m_checkedTiles.clear();
}

CNewConnectionContainerWidget::CNewConnectionContainerWidget(CConnectionManager* registry, QWidget* parent)
    : CConnectionPageWidget(registry, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    // Makes the page block its parent window only, if it is ever shown as a window itself.
    setWindowModality(Qt::WindowModal);
    resize(558, 248);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CNewConnectionTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("newConnTitleBar"));
    layout->addWidget(m_titleBar);
    makeContainerFrame(layout);

    setMinimumWidth(int(kNewPageMinimumWidthPx * m_scale));
    setMinimumHeight(int(kNewPageMinimumHeightPx * m_scale));
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CNewConnectionContainerWidget::onTitleBarButtonClicked);
    setStyleSheet(QStringLiteral("border:0px;background-color:%1;").arg(QLatin1String(kPageBackground)));

    // Scaled as the History page's: its text grows with the screen's scale,
    // and an unscaled button would cut it.
    makeConnectFrame(QStringLiteral("NewConnectButtonFrame"), m_scale, QStringLiteral("NewConnectButton"));

    // These texts are what savePersistenceSettings() stores. applyStoredPreferences() compares
    // with "UDP" and "Yes" literally, so a changed text must be changed there too.
    m_kindTexts = {{kNetworkKind, QStringLiteral("Network")}, {kFileKind, QStringLiteral("Playback")}};
    m_protocolTexts = {{0, QStringLiteral("TCP")}, {1, QStringLiteral("UDP")}};
    m_repeatTexts = {{true, QStringLiteral("Yes")}, {false, QStringLiteral("No")}};

    m_view = new CNewConnectionGraphicsView;
    // The scene gets its width, and with it the columns, before the first tile is placed.
    m_scene = new CNewConnectionGraphicsScene(this);
    m_scene->setViewWidth(width());
    if (m_registry) {
        for (CConfig* connection : m_registry->connections()) {
            // Connections of other sections get no tile here; updateTileWidgets() applies the same
            // test later on.
            if (connection->section() == CConfig::eNewConnection)
                addTile(connection);
        }
    }
    m_view->setScene(m_scene);
    m_containerLayout->addWidget(m_view);
    connect(m_scene, &CNewConnectionGraphicsScene::connectionTileChecked, this,
            &CNewConnectionContainerWidget::onConnectionTileChecked);
    connect(m_scene, &CNewConnectionGraphicsScene::addNewConnection, this, &CNewConnectionContainerWidget::onAddNewConnection);
    connect(m_connectButton, &QPushButton::clicked, this, &CNewConnectionContainerWidget::establishConnection);
    loadPersistenceSettings();
    placeConnectFrame();
    makeBatchCheckBox(kBatchBoxMinimumWidthPx, kNewBatchBoxRightMarginPx, kNewBatchBoxTopMarginPx);
}

CNewConnectionContainerWidget::~CNewConnectionContainerWidget()
{
    // The tiles belong to their proxies in the scene, a child of the page.
    m_view->setScene(nullptr);
    // Both are created without a parent, so nothing else deletes them. Deleting a null pointer
    // does nothing, which covers a page whose form was never opened.
    delete m_wizard;
    delete m_form;
}

// Replaces the remembered preferences as a whole when the file can be read. Otherwise the earlier
// values stay in use.
void CNewConnectionContainerWidget::loadPersistenceSettings()
{
    QMap<QString, QString> values;
    const QStringList names = {kConnectionTypeTag, kIpAddressTag,        kNewPortTag,        kProtocolTag,
                               kPlaybackFilePathTag, kPlaybackRateTag, kPlaybackRepeatTag};
    if (DevicePreferences::read(globalDevicePreferencesFile(), names, values))
        m_storedPreferences = values;
}

// Stores the entries of the selected kind only; the elements of the other kind are not in the list
// and so keep their text. For a UDP connection it writes Network, False, the address, the port and
// UDP. The values come from the form, which must still exist, though it may be hidden.
void CNewConnectionContainerWidget::savePersistenceSettings()
{
    if (!m_form)
        return;
    const int type = m_form->selectedType();
    QList<QPair<QString, QString>> values = {{kConnectionTypeTag, m_kindTexts.value(type)},
                                             {kWizardScreenTag, QStringLiteral("False")}};
    if (type == kNetworkKind) {
        values.append({kIpAddressTag, m_form->ipAddress()});
        values.append({kNewPortTag, m_form->port()});
        values.append({kProtocolTag, m_protocolTexts.value(m_form->isTcp() ? 0 : 1)});
    } else if (type == kFileKind) {
        values.append({kPlaybackFilePathTag, m_form->filePath()});
        values.append({kPlaybackRateTag, QString::number(m_form->rate())});
        values.append({kPlaybackRepeatTag, m_repeatTexts.value(m_form->isRepeat())});
    }
    DevicePreferences::write(globalDevicePreferencesFile(), values);
}

// Serves both the add entry and the form's showAsWizard() signal. The flag decides the start
// values: false loads the stored preferences, true keeps what the wizard object holds. Either way
// the form appears.
void CNewConnectionContainerWidget::onAddNewConnection(bool isShowAsWizard)
{
    // Copies the form's entries into the wizard, because onShowAsConfigScreen() refills the form's
    // network entries from there and would otherwise bring back older ones.
    if (m_form) {
        m_form->hide();
        if (m_wizard) {
            m_wizard->setNetworkData({{"ipAddress", m_form->ipAddress()},
                                      {"port", m_form->port()},
                                      {"tcpProtocol", m_form->isTcp()}});
            m_wizard->setPlaybackData(
                {{"filePath", m_form->filePath()}, {"rate", m_form->rate()}, {"repeat", m_form->isRepeat()}});
        }
    }
    if (!m_wizard) {
        m_wizard = new CNewConnectionWizard;
        // A new wizard is needed after a connection was opened, since createNewConnectionConfig()
        // deletes the old one. Reading the file again here picks up the entries saved at that
        // moment.
        loadPersistenceSettings();
        connect(m_wizard, &CNewConnectionWizard::showAsConfigScreen, this, &CNewConnectionContainerWidget::onShowAsConfigScreen);
    }
    if (!isShowAsWizard)
        applyStoredPreferences();
    // The form opens for a network connection whatever type is stored.
    onShowAsConfigScreen(kNetworkKind);
}

// Missing preferences fall back to defaults: anything other than "UDP" counts as TCP, anything
// other than "Yes" as no repeat, and an empty rate becomes 100.
void CNewConnectionContainerWidget::applyStoredPreferences()
{
    if (!m_wizard)
        return;
    m_wizard->selectConnectionType(m_storedPreferences.value(kConnectionTypeTag));
    m_wizard->setNetworkData({{"ipAddress", m_storedPreferences.value(kIpAddressTag)},
                              {"port", m_storedPreferences.value(kNewPortTag)},
                              {"tcpProtocol", m_storedPreferences.value(kProtocolTag) != QLatin1String("UDP")}});
    const QString rate = m_storedPreferences.value(kPlaybackRateTag);
    m_wizard->setPlaybackData({{"filePath", m_storedPreferences.value(kPlaybackFilePathTag)},
                               {"rate", rate.isEmpty() ? kNewPlaybackRate : rate.toInt()},
                               {"repeat", m_storedPreferences.value(kPlaybackRepeatTag) == QLatin1String("Yes")}});
}

void CNewConnectionContainerWidget::showConfigScreenOnItsOwn(int connectionType)
{
    onShowAsConfigScreen(connectionType);
    // Must follow the call above, which resets the flag. While it is set, hideEvent() leaves the
    // form open when the page is hidden.
    m_formOnItsOwn = true;
}

// Creates the form once and reuses it, so entries that are not refilled here survive from the last
// time. Network entries come from the wizard's fields and are left alone if there is no wizard;
// playback entries come straight from the preferences file.
void CNewConnectionContainerWidget::onShowAsConfigScreen(int connectionType)
{
    m_formOnItsOwn = false;
    if (!m_form) {
        m_form = new CNewConnectionConfigScreen;
        connect(m_form, &CNewConnectionConfigScreen::createNewConnection, this,
                &CNewConnectionContainerWidget::onConfigScreenConnect);
        connect(m_form, &CNewConnectionConfigScreen::showAsWizard, this, &CNewConnectionContainerWidget::onAddNewConnection);
    }
    if (connectionType == kNetworkKind && m_wizard) {
        m_form->setFormTitle(tr("Network Connection"));
        m_form->setNetworkData({{"ipAddress", m_wizard->field(QStringLiteral("network.ipAddress")).toString()},
                                {"port", m_wizard->field(QStringLiteral("network.port")).toString()},
                                {"tcpProtocol", m_wizard->field(QStringLiteral("network.TCPProtocol")).toBool()}});
    }
    if (connectionType == kFileKind) {
        loadPersistenceSettings();
        m_form->setFormTitle(tr("Playback Window"));
        // Rate and repeat are passed as the stored texts here, whereas applyStoredPreferences()
        // passes the wizard a number and a bool.
        m_form->setPlaybackData({{"filePath", m_storedPreferences.value(kPlaybackFilePathTag)},
                                 {"rate", m_storedPreferences.value(kPlaybackRateTag)},
                                 {"repeat", m_storedPreferences.value(kPlaybackRepeatTag)}});
    }
    if (m_wizard)
        m_wizard->hide();
    m_form->selectConnectionType(connectionType);
    placeFormScreen();
    showFormInFront();
    DevicePreferences::write(globalDevicePreferencesFile(), {{kWizardScreenTag, QStringLiteral("False")}});
}

// The form is a window of its own. Tied to the window it is opened from (the
// Connection Manager, else the main window behind it), the window manager
// keeps it above that window; an untied one may open beneath it.
void CNewConnectionContainerWidget::showFormInFront()
{
    QWidget* opener = window();
    // A hidden window is no use as an anchor, so the window of its parent is tried instead. If
    // that does not qualify either, the form is shown without a tie.
    if (opener && !opener->isVisible() && opener->parentWidget())
        opener = opener->parentWidget()->window();
    if (opener && opener != m_form && opener->isVisible() && opener->windowHandle()) {
        // Without this call windowHandle() may still be null for a form that was never shown, and
        // the next line would dereference it.
        m_form->winId();   // the native window the tie is set on
        m_form->windowHandle()->setTransientParent(opener->windowHandle());
    }
    m_form->show();
    m_form->raise();
    m_form->activateWindow();
}

// Climbs four parents up from the page and gives that widget's position and size to the form. The
// result depends on how deeply the page is nested: with fewer than four ancestors the pointer ends
// as null and the form's move area stays as it was.
void CNewConnectionContainerWidget::placeFormScreen()
{
    QWidget* ancestor = this;
    for (int level = 0; level < 4 && ancestor; ++level)
        ancestor = ancestor->parentWidget();
    if (ancestor)
        m_form->setMoveArea(ancestor->pos(), ancestor->size());
}

void CNewConnectionContainerWidget::onConfigScreenConnect()
{
    // Hiding keeps the form and its entries alive, and the next call still reads them.
    m_form->hide();
    createNewConnectionConfig();
}

// Turns the form's entries into an open connection. If no connection results, or it is already
// live, the method returns early and neither saves the preferences nor deletes the wizard.
void CNewConnectionContainerWidget::createNewConnectionConfig()
{
    CConfig* connection = nullptr;
    // The last argument means UDP, hence the negated isTcp().
    if (m_form && m_form->selectedType() == kNetworkKind)
        connection = createNetworkConfig(m_form->ipAddress(), m_form->port(), !m_form->isTcp());
    else if (m_form && m_form->selectedType() == kFileKind)
        connection = createFileConfig(m_form->filePath(), m_form->rate(), m_form->isRepeat());
    if (!connection) {
        qCDebug(lcConnectionsUi).noquote() << "Some issue in creating new connection";
        return;
    }
    // A new network connection gets its tile on this page at once.
    updateTileWidgets();
    emit hideConnectionManagerRequested();
    // Requesting the window runs other code in which the connection might be destroyed; the
    // guarded pointer then reads as null and the test below ends the method.
    QPointer<CConfig> guarded = connection;
    requestWindow(connection);
    // A live connection keeps running; its window has just been brought forward.
    if (!guarded || isBusy(guarded) || guarded->lastStatus() == eConnectionLost)
        return;
    guarded->open();
    savePersistenceSettings();
    // The pointer must be cleared as well, since other methods test it. The next add then builds a
    // new wizard from the preferences just saved.
    delete m_wizard;
    m_wizard = nullptr;
}

// Finds or registers the connection named "address:port" and gives an idle one its settings; the
// caller opens it. The protocol is not part of the name, so asking for the same address and port
// with UDP instead of TCP changes the existing idle connection and adds no second one.
CConfig* CNewConnectionContainerWidget::createNetworkConfig(const QString& address, const QString& port, bool udp)
{
    if (!m_registry)
        return nullptr;
    const QString name = address + QLatin1Char(':') + port;
    if (!m_registry->hasConnection(name) && !m_registry->addConnection(name, kNetworkKind))
        return nullptr;
    CConfig* connection = m_registry->findConnection(name);
    auto* device = connection ? qobject_cast<IAbstractDevice*>(connection->device()) : nullptr;
    // Also refuses a name that is registered for a connection of another kind.
    if (!device || device->connectionType() != kNetworkKind || !device->deviceSettings())
        return nullptr;
    // The device of a live link belongs to its worker thread: leave it alone.
    if (isBusy(connection) || connection->lastStatus() == eConnectionLost)
        return connection;
    // The port goes over as a number; toInt() yields 0 for text that is not one.
    device->deviceSettings()->onDeviceSettingsChanged({{eProtocol, udp ? QStringLiteral("UDP") : QStringLiteral("TCP")},
                                                        {eNetworkAddress, address},
                                                        {eNetworkPort, port.toInt()}});
    return connection;
}

// Finds or registers the connection of a file, with the path as its name, and applies rate and
// repeat in a way that depends on whether it is live.
CConfig* CNewConnectionContainerWidget::createFileConfig(const QString& path, int rate, bool repeat)
{
    qCDebug(lcConnectionsUi).noquote() << "createFileConfig" << path << rate << repeat;
    if (!m_registry)
        return nullptr;
    // A file opened again reuses its registered connection: the registry and
    // the connection windows never hold two connections of one file.
    if (!m_registry->hasConnection(path) && !m_registry->addConnection(path, kFileKind))
        return nullptr;
    CConfig* connection = m_registry->findConnection(path);
    if (!connection)
        return connection;
    if (isBusy(connection) || connection->lastStatus() == eConnectionLost) {
        // The recording is open: the new rate and repeat go to its playback,
        // in its device's thread, instead of being dropped; one that had
        // ended plays again with them.
        if (auto* fileDevice = qobject_cast<CFileDevice*>(connection->device())) {
            QPointer<CFileDevice> guarded = fileDevice;
            // With the device as context, the call is queued to the device's thread if that is not
            // the current one. The device may be gone by the time the lambda runs, hence the check
            // inside it.
            QMetaObject::invokeMethod(fileDevice, [guarded, rate, repeat] {
                if (guarded)
                    guarded->applyPlaybackSettings(rate, repeat);
            });
        }
        return connection;
    }
    // An idle device is set directly from this thread. Its settings object receives the same two
    // values, so that both agree before the caller opens the connection.
    if (auto* fileDevice = qobject_cast<CFileDevice*>(connection->device())) {
        fileDevice->setPlaybackRate(rate);
        fileDevice->setRepeat(repeat);
    }
    if (auto* device = qobject_cast<IAbstractDevice*>(connection->device())) {
        if (device->deviceSettings())
            device->deviceSettings()->onDeviceSettingsChanged({{ePlaybackRate, rate}, {ePlaybackRepeat, repeat}});
    }
    return connection;
}

void CNewConnectionContainerWidget::addTile(CConfig* connection)
{
    // Playback files get no tile on this page. updateTileWidgets() may offer the same file
    // connection on each refresh, and this test turns it away each time.
    if (!connection || connection->connectionType() == kFileKind)
        return;
    auto* tile = new CConnectionTileWidget(connection);
    addPageTile(tile, m_scene);
    m_scene->addTileItem(tile);
    // Gives the new tile the connection's last known status at once, so it need not wait for the
    // next change.
    if (connection->connectionType() == kNetworkKind)
        tile->getConnectionStatus(connection->lastStatus());
}

void CNewConnectionContainerWidget::setTileAreaWidth(int width)
{
    m_scene->setViewWidth(width);
}

void CNewConnectionContainerWidget::showEvent(QShowEvent* event)
{
    updateConnectButton();
    QWidget::showEvent(event);
}

void CNewConnectionContainerWidget::hideEvent(QHideEvent* event)
{
    // The form is a separate window and would otherwise stay on screen after the page is hidden.
    if (m_form && !m_formOnItsOwn)
        m_form->hide();
    QWidget::hideEvent(event);
}

void CNewConnectionContainerWidget::onTitleBarButtonClicked(int)
{
}

void CNewConnectionContainerWidget::onConnectionTileChecked()
{
    // Busy connections do not count, so checking only busy tiles leaves Connect disabled.
    if (m_scene->checkedConnections().isEmpty())
        disableConnectButton(m_connectButton);
    else
        enableConnectButton(m_connectButton);
}

// Opens the checked connections in the order of checking. All windows are requested before the
// first connection is opened, and the tiles are unchecked last because that clears the list
// checkedConnections() reads.
void CNewConnectionContainerWidget::establishConnection()
{
    m_stopFlag = false;
    closeSettingsPanels();
    disableConnectButton(m_connectButton);
    emit hideConnectionManagerRequested();

    if (m_registry) {
        RequestedWindows requested;
        for (CConfig* connection : m_scene->checkedConnections()) {
            // Skips a connection that has moved to another section since its tile was made.
            if (connection->section() == CConfig::eNewConnection)
                requested.append(qMakePair(QPointer<CConfig>(connection), requestWindow(connection)));
        }
        openRequested(requested);
    }
    m_scene->uncheckAllTiles();
}

void CNewConnectionContainerWidget::onConnectionTileDoubleClick(CConfig* connection)
{
    // A double click opens just this connection, so earlier checks are dropped first.
    m_scene->uncheckAllTiles();
    emit hideConnectionManagerRequested();
    if (connection)
        openInNewWindow(connection);
}

// Brings the tiles in line with the registry: adds the missing ones, then removes those whose
// connection is gone or has moved to the history section. Tiles that remain keep their widget and
// so their check mark.
void CNewConnectionContainerWidget::updateTileWidgets()
{
    if (!m_registry)
        return;
    QList<CConfig*> shown;
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        shown.append(tile->config());
    const QList<CConfig*> registered = m_registry->connections();
    for (CConfig* connection : registered) {
        if (connection->section() == CConfig::eNewConnection && !shown.contains(connection))
            addTile(connection);
    }
    // Iterates over a copy, because the loop removes entries from m_tiles.
    const QList<CConnectionTileWidget*> tiles = m_tiles;
    for (CConnectionTileWidget* tile : tiles) {
        CConfig* connection = tile->config();
        const bool keep = connection && connection->section() != CConfig::eHistoryConnection
            && registered.contains(connection);
        if (!keep) {
            m_tiles.removeOne(tile);
            m_scene->removeTileItem(tile);
        }
    }
    // Needed even if nothing was removed: addTileItem() puts new tiles last, and this call moves
    // them to the front.
    m_scene->relayoutTiles();
}
