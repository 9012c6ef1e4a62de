#include "CNewConnectionContainerWidget.h"

#include <QCheckBox>
#include <QCursor>
#include <QDebug>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QGraphicsSceneMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionSettingsUI.h"
#include "CConnectionTileWidget.h"
#include "CDeviceSettings.h"
#include "CFileDevice.h"
#include "CNewConnectionConfigScreen.h"
#include "CNewConnectionWizard.h"
#include "CTheme.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include <QJsonObject>
#include "ScreenDpi.h"

using namespace ConnectionPage;

namespace {

constexpr int kTitleBarKind = 3;
constexpr int kTitleBarMinimumHeightPx = 35;
constexpr int kPageMinimumWidthPx = 285;
constexpr int kPageMinimumHeightPx = 300;
constexpr int kBatchBoxMinimumWidthPx = 135;
constexpr int kConnectRightMarginPx = 20;
constexpr int kConnectBottomMarginPx = 10;
constexpr int kBatchBoxRightMarginPx = 10;
constexpr int kBatchBoxTopMarginPx = 3;
constexpr int kLeaveTitleHeightPx = 40;
constexpr int kNetworkKind = 2;
constexpr int kFileKind = 3;

const char* const kShowAsWizardTag = "ShowAsWizardScreen";
const char* const kConnectionTypeTag = "ConnectionType";
const char* const kIpAddressTag = "IPAddress";
const char* const kPortTag = "Port";
const char* const kProtocolTag = "Protocol";
const char* const kPlaybackFilePathTag = "PlaybackFilePath";
const char* const kPlaybackRateTag = "PlaybackRate";
const char* const kPlaybackRepeatTag = "PlaybackRepeat";
constexpr int kDefaultPlaybackRate = 100;

bool isBusy(const CConfig* connection)
{
    return connection->lastStatus() == eConnected || connection->lastStatus() == eConnecting;
}

} // namespace

CNewConnectionTitleBar::CNewConnectionTitleBar(QWidget* parent)
    : CCustomTitleBar(QObject::tr("New Connection"), eNoButton, parent, kTitleBarKind, false, Qt::AlignLeft)
{
    titleLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumHeight(int(kTitleBarMinimumHeightPx * screenScale()));
    setStyleSheet(QStringLiteral("background-color:%1;").arg(QLatin1String(kTitleBarBackground)));
}

CNewConnectionGraphicsScene::CNewConnectionGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    m_selectionGroup.setExclusive(false);
    connect(&m_selectionGroup, &QButtonGroup::idClicked, this, &CNewConnectionGraphicsScene::selectButtonChecked);

    m_addEntry = new CConnectionTileWidget(nullptr);
    m_addEntryProxy = new CConnectionGraphicsProxyWidget;
    m_addEntryProxy->setTile(m_addEntry);
    m_addEntryProxy->setGeometry(placeRect(0));
    addItem(m_addEntryProxy);
    connect(m_addEntry, &CConnectionTileWidget::addConnectionTileSelected, this, &CNewConnectionGraphicsScene::addNewConnection);
    installEventFilter(this);
    updateSceneRect();
}

QRect CNewConnectionGraphicsScene::placeRect(int place) const
{
    const int column = int(place % int(m_columns));
    const int row = int(place / int(m_columns));
    return QRect(int(kColumnStepPx * m_scale * column + kFirstPlacePx * m_scale),
                 int(kRowStepPx * m_scale * row + kFirstPlacePx * m_scale), int(kTileWidthPx * m_scale),
                 int(kTileHeightPx * m_scale));
}

QList<CConnectionTileWidget*> CNewConnectionGraphicsScene::tilesInDisplayOrder() const
{
    QList<CConnectionTileWidget*> tiles;
    for (CConnectionGraphicsProxyWidget* proxy : m_proxies) {
        if (proxy->tile())
            tiles.append(proxy->tile());
    }
    return tiles;
}

void CNewConnectionGraphicsScene::renumberButtons()
{
    // Ids follow the places (the add entry is place 0 of the insertion order);
    // they only name buttons, the selection is read from the tiles.
    for (int index = 0; index < m_proxies.size(); ++index) {
        CConnectionTileWidget* tile = m_proxies.at(index)->tile();
        if (!tile)
            continue;
        if (m_selectionGroup.buttons().contains(tile->selectButton()))
            m_selectionGroup.setId(tile->selectButton(), index + 1);
        else
            m_selectionGroup.addButton(tile->selectButton(), index + 1);
    }
}

void CNewConnectionGraphicsScene::placeAll()
{
    for (int place = 0; place < m_proxies.size(); ++place)
        m_proxies.at(place)->setGeometry(placeRect(place));
    m_addEntryProxy->setGeometry(placeRect(m_proxies.size()));
    updateSceneRect();
}

void CNewConnectionGraphicsScene::addTileItem(CConnectionTileWidget* tile)
{
    auto* proxy = new CConnectionGraphicsProxyWidget;
    proxy->setTile(tile);
    if (!proxy->widget()) {
        qDebug().noquote() << "Proxy widget is Null";
        delete proxy;
        return;
    }
    addItem(proxy);
    m_proxies.append(proxy);
    m_insertionOrder.append(proxy);
    connect(tile, &CConnectionTileWidget::unselectAndSelect, this, &CNewConnectionGraphicsScene::connectionTileChecked);
    renumberButtons();
    proxy->setGeometry(placeRect(m_proxies.size() - 1));
    m_addEntryProxy->setGeometry(placeRect(m_proxies.size()));
    for (QGraphicsView* view : views())
        view->ensureVisible(m_addEntryProxy->geometry(), kScrollMarginPx, kScrollMarginPx);
    updateSceneRect();
}

void CNewConnectionGraphicsScene::removeTileItem(CConnectionTileWidget* tile)
{
    for (int index = 0; index < m_proxies.size(); ++index) {
        CConnectionGraphicsProxyWidget* proxy = m_proxies.at(index);
        if (proxy->tile() != tile)
            continue;
        if (m_hoverRectangle) {
            removeItem(m_hoverRectangle);
            delete m_hoverRectangle;
            m_hoverRectangle = nullptr;
        }
        m_proxies.removeAt(index);
        m_insertionOrder.removeOne(proxy);
        m_selectionGroup.removeButton(tile->selectButton());
        m_checkedTiles.removeAll(QPointer<CConnectionTileWidget>(tile));
        removeItem(proxy);
        proxy->deleteLater();
        break;
    }
    renumberButtons();
    relayoutTiles();
}

void CNewConnectionGraphicsScene::updateSceneRect()
{
    const int items = m_proxies.size() + 1;
    const int rows = int(std::ceil(double(items) / m_columns));
    setSceneRect(0, 0, int(qMin(int(m_columns), items) * kColumnStepPx * m_scale),
                 int(rows * kRowHeightForSceneRectPx * m_scale));
}

void CNewConnectionGraphicsScene::setViewWidth(int width)
{
    m_pageWidth = width;
    const int columns = int(width / (kTileWidthPx * m_scale + kFirstPlacePx * m_scale));
    m_columns = unsigned(qMax(1, columns));
    relayoutTiles();
}

void CNewConnectionGraphicsScene::relayoutTiles()
{
    // Newest first, the add entry last.
    m_proxies.clear();
    for (auto it = m_insertionOrder.crbegin(); it != m_insertionOrder.crend(); ++it)
        m_proxies.append(*it);
    placeAll();
    renumberButtons();
}

void CNewConnectionGraphicsScene::selectButtonChecked(int)
{
    QList<QPointer<CConnectionTileWidget>> kept;
    for (const QPointer<CConnectionTileWidget>& tile : qAsConst(m_checkedTiles)) {
        if (tile && tile->selectButton()->isChecked())
            kept.append(tile);
    }
    for (CConnectionGraphicsProxyWidget* proxy : qAsConst(m_proxies)) {
        CConnectionTileWidget* tile = proxy->tile();
        if (tile && tile->selectButton()->isChecked() && !kept.contains(QPointer<CConnectionTileWidget>(tile)))
            kept.append(tile);
    }
    m_checkedTiles = kept;
    emit connectionTileChecked();
}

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
    for (QAbstractButton* button : m_selectionGroup.buttons()) {
        if (button->isChecked()) {
            button->setChecked(false);
            button->hide();
        }
    }
    m_checkedTiles.clear();
}

void CNewConnectionGraphicsScene::addRectangleOnHover(bool hovered)
{
    auto* tile = qobject_cast<CConnectionTileWidget*>(sender());
    if (!tile)
        return;
    if (m_hoverRectangle) {
        removeItem(m_hoverRectangle);
        delete m_hoverRectangle;
        m_hoverRectangle = nullptr;
    }
    if (hovered && tile->graphicsProxyWidget()) {
        const QRectF rect = tile->graphicsProxyWidget()->geometry().adjusted(
            -kHoverFrameMarginPx, -kHoverFrameMarginPx, kHoverFrameMarginPx, kHoverFrameMarginPx);
        m_hoverRectangle = addRect(rect);
    }
}

void CNewConnectionGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mousePressEvent(event);
    event->ignore();
}

void CNewConnectionGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    event->ignore();
    const QPointF position = event->scenePos();
    for (CConnectionGraphicsProxyWidget* proxy : qAsConst(m_proxies)) {
        const QRectF rect(proxy->pos(), proxy->geometry().size());
        if (!rect.contains(position) && proxy->tile())
            proxy->tile()->onSettingsClicked(false);
    }
}

bool CNewConnectionGraphicsScene::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave && !views().isEmpty()) {
        QGraphicsView* view = views().constFirst();
        QWidget* page = view->parentWidget() ? view->parentWidget()->parentWidget() : nullptr;
        if (page) {
            const QPoint cursor = page->mapFromGlobal(QCursor::pos());
            const bool outside = cursor.x() < 1
                || cursor.x() >= view->x() + view->width() - view->verticalScrollBar()->width()
                || cursor.y() < kLeaveTitleHeightPx + 1
                || cursor.y() - kLeaveTitleHeightPx >= view->height() - view->horizontalScrollBar()->height();
            if (outside) {
                for (CConnectionGraphicsProxyWidget* proxy : qAsConst(m_proxies)) {
                    if (proxy->tile())
                        proxy->tile()->onSettingsClicked(false);
                }
            }
        }
    }
    return QGraphicsScene::eventFilter(watched, event);
}

CNewConnectionContainerWidget::CNewConnectionContainerWidget(CConnectionManager* registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_scale(screenScale())
{
    setWindowTitle(QStringLiteral("Form"));
    setWindowModality(Qt::WindowModal);
    resize(558, 248);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CNewConnectionTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("newConnTitleBar"));
    layout->addWidget(m_titleBar);
    m_containerFrame = new QFrame(this);
    m_containerFrame->setObjectName(QStringLiteral("containerFrame"));
    m_containerFrame->setFrameShape(QFrame::StyledPanel);
    m_containerFrame->setFrameShadow(QFrame::Plain);
    m_containerLayout = new QVBoxLayout(m_containerFrame);
    m_containerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_containerLayout->setSpacing(0);
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_containerFrame, 1);

    setMinimumWidth(kPageMinimumWidthPx);
    setMinimumHeight(kPageMinimumHeightPx);
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CNewConnectionContainerWidget::onTitleBarButtonClicked);
    setStyleSheet(QStringLiteral("border:0px;background-color:%1;").arg(QLatin1String(kPageBackground)));

    m_connectFrame = new QFrame(this);
    m_connectFrame->setObjectName(QStringLiteral("NewConnectButtonFrame"));
    m_connectButton = makeConnectButton(m_connectFrame, 1.0, QStringLiteral("NewConnectButton"));

    m_kindTexts = {{kNetworkKind, QStringLiteral("Network")}, {kFileKind, QStringLiteral("Playback")}};
    m_protocolTexts = {{0, QStringLiteral("TCP")}, {1, QStringLiteral("UDP")}};
    m_repeatTexts = {{true, QStringLiteral("Yes")}, {false, QStringLiteral("No")}};

    m_view = new CNewConnectionGraphicsView;
    m_scene = new CNewConnectionGraphicsScene(this);
    m_scene->setViewWidth(width());
    if (m_registry) {
        for (CConfig* connection : m_registry->connections()) {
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

    m_batchCheckBox = new QCheckBox(tr("Run Global Batch File"), this);
    m_batchCheckBox->setObjectName(QStringLiteral("NewConnectionGlobalCheckBox"));
    m_batchCheckBox->setMinimumWidth(kBatchBoxMinimumWidthPx);
    m_batchCheckBox->setStyleSheet(QStringLiteral("background-color:%1;").arg(QLatin1String(kTitleBarBackground)));
    m_batchCheckBox->setEnabled(false);
    m_batchCheckBox->setChecked(true);
    m_batchCheckBox->adjustSize();
    placeBatchCheckBox();
    m_batchCheckBox->setVisible(CTheme::showGlobalBatchFileOption());
    m_connectFrame->raise();
    m_batchCheckBox->raise();
}

CNewConnectionContainerWidget::~CNewConnectionContainerWidget()
{
    // The tiles belong to their proxies in the scene, a child of the page.
    m_view->setScene(nullptr);
    delete m_wizard;
    delete m_form;
}

void CNewConnectionContainerWidget::loadPersistenceSettings()
{
    QMap<QString, QString> values;
    const QStringList names = {kConnectionTypeTag, kIpAddressTag,        kPortTag,        kProtocolTag,
                               kPlaybackFilePathTag, kPlaybackRateTag, kPlaybackRepeatTag};
    if (DevicePreferences::read(globalDevicePreferencesFile(), names, values))
        m_storedPreferences = values;
}

void CNewConnectionContainerWidget::savePersistenceSettings()
{
    if (!m_form)
        return;
    const int type = m_form->selectedType();
    QList<QPair<QString, QString>> values = {{kConnectionTypeTag, m_kindTexts.value(type)},
                                             {kShowAsWizardTag, QStringLiteral("False")}};
    if (type == kNetworkKind) {
        values.append({kIpAddressTag, m_form->ipAddress()});
        values.append({kPortTag, m_form->port()});
        values.append({kProtocolTag, m_protocolTexts.value(m_form->isTcp() ? 0 : 1)});
    } else if (type == kFileKind) {
        values.append({kPlaybackFilePathTag, m_form->filePath()});
        values.append({kPlaybackRateTag, QString::number(m_form->rate())});
        values.append({kPlaybackRepeatTag, m_repeatTexts.value(m_form->isRepeat())});
    }
    DevicePreferences::write(globalDevicePreferencesFile(), values);
}

void CNewConnectionContainerWidget::onAddNewConnection(bool isShowAsWizard)
{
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
        loadPersistenceSettings();
        connect(m_wizard, &CNewConnectionWizard::showAsConfigScreen, this, &CNewConnectionContainerWidget::onShowAsConfigScreen);
    }
    if (!isShowAsWizard)
        applyStoredPreferences();
    onShowAsConfigScreen(kNetworkKind);
}

void CNewConnectionContainerWidget::applyStoredPreferences()
{
    if (!m_wizard)
        return;
    m_wizard->selectConnectionType(m_storedPreferences.value(kConnectionTypeTag));
    m_wizard->setNetworkData({{"ipAddress", m_storedPreferences.value(kIpAddressTag)},
                              {"port", m_storedPreferences.value(kPortTag)},
                              {"tcpProtocol", m_storedPreferences.value(kProtocolTag) != QLatin1String("UDP")}});
    const QString rate = m_storedPreferences.value(kPlaybackRateTag);
    m_wizard->setPlaybackData({{"filePath", m_storedPreferences.value(kPlaybackFilePathTag)},
                               {"rate", rate.isEmpty() ? kDefaultPlaybackRate : rate.toInt()},
                               {"repeat", m_storedPreferences.value(kPlaybackRepeatTag) == QLatin1String("Yes")}});
}

void CNewConnectionContainerWidget::onShowAsConfigScreen(int connectionType)
{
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
        m_form->setPlaybackData({{"filePath", m_storedPreferences.value(kPlaybackFilePathTag)},
                                 {"rate", m_storedPreferences.value(kPlaybackRateTag)},
                                 {"repeat", m_storedPreferences.value(kPlaybackRepeatTag)}});
    }
    if (m_wizard)
        m_wizard->hide();
    m_form->selectConnectionType(connectionType);
    placeFormScreen();
    m_form->show();
    DevicePreferences::write(globalDevicePreferencesFile(), {{kShowAsWizardTag, QStringLiteral("False")}});
}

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
    m_form->hide();
    createNewConnectionConfig();
}

void CNewConnectionContainerWidget::createNewConnectionConfig()
{
    CConfig* connection = nullptr;
    if (m_form && m_form->selectedType() == kNetworkKind)
        connection = createNetworkConfig(m_form->ipAddress(), m_form->port(), !m_form->isTcp());
    else if (m_form && m_form->selectedType() == kFileKind)
        connection = createFileConfig(m_form->filePath(), m_form->rate(), m_form->isRepeat());
    if (!connection) {
        qDebug().noquote() << "Some issue in creating new connection";
        return;
    }
    // A new network connection gets its tile on this page at once.
    updateTileWidgets();
    emit hideConnectionManagerRequested();
    QPointer<CConfig> guarded = connection;
    requestWindow(connection);
    // A live connection keeps running; its window has just been brought forward.
    if (!guarded || isBusy(guarded) || guarded->lastStatus() == eConnectionLost)
        return;
    guarded->open();
    savePersistenceSettings();
    delete m_wizard;
    m_wizard = nullptr;
}

CConfig* CNewConnectionContainerWidget::createNetworkConfig(const QString& address, const QString& port, bool udp)
{
    if (!m_registry)
        return nullptr;
    const QString name = address + QLatin1Char(':') + port;
    if (!m_registry->hasConnection(name) && !m_registry->addConnection(name, kNetworkKind))
        return nullptr;
    CConfig* connection = m_registry->findConnection(name);
    auto* device = connection ? qobject_cast<IAbstractDevice*>(connection->device()) : nullptr;
    if (!device || device->connectionType() != kNetworkKind || !device->deviceSettings())
        return nullptr;
    // The device of a live link belongs to its worker thread: leave it alone.
    if (isBusy(connection) || connection->lastStatus() == eConnectionLost)
        return connection;
    device->deviceSettings()->onDeviceSettingsChanged({{eProtocol, udp ? QStringLiteral("UDP") : QStringLiteral("TCP")},
                                                        {eNetworkAddress, address},
                                                        {eNetworkPort, port.toInt()}});
    return connection;
}

CConfig* CNewConnectionContainerWidget::createFileConfig(const QString& path, int rate, bool repeat)
{
    qDebug().noquote() << "createFileConfig" << path << rate << repeat;
    if (!m_registry)
        return nullptr;
    // A file opened again reuses its registered connection: the registry and
    // the connection windows never hold two connections of one file.
    if (!m_registry->hasConnection(path) && !m_registry->addConnection(path, kFileKind))
        return nullptr;
    CConfig* connection = m_registry->findConnection(path);
    if (!connection || isBusy(connection) || connection->lastStatus() == eConnectionLost)
        return connection;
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
    if (!connection || connection->connectionType() == kFileKind)
        return;
    auto* tile = new CConnectionTileWidget(connection);
    m_tiles.append(tile);
    connect(tile, &CConnectionTileWidget::tileSelected, this, &CNewConnectionContainerWidget::onConnectionTileDoubleClick,
            Qt::QueuedConnection);
    connect(tile, &CConnectionTileWidget::hoverSignalToscene, m_scene, &CNewConnectionGraphicsScene::addRectangleOnHover);
    m_scene->addTileItem(tile);
    if (connection->connectionType() == kNetworkKind)
        tile->getConnectionStatus(connection->lastStatus());
}

void CNewConnectionContainerWidget::placeConnectFrame()
{
    m_connectFrame->move(x() + width() - m_connectFrame->width() - int(kConnectRightMarginPx * m_scale),
                         y() + height() - m_connectFrame->height() - int(kConnectBottomMarginPx * m_scale));
}

void CNewConnectionContainerWidget::placeBatchCheckBox()
{
    m_batchCheckBox->move(x() + width() - m_batchCheckBox->width() - int(kBatchBoxRightMarginPx * m_scale),
                          y() + int(kBatchBoxTopMarginPx * m_scale));
}

void CNewConnectionContainerWidget::resizeEvent(QResizeEvent* event)
{
    placeConnectFrame();
    m_scene->setViewWidth(width());
    placeBatchCheckBox();
    QWidget::resizeEvent(event);
}

void CNewConnectionContainerWidget::showEvent(QShowEvent* event)
{
    disableConnectButton(m_connectButton);
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        if (tile->isChecked() && !tile->selectButton()->isHidden()) {
            enableConnectButton(m_connectButton);
            break;
        }
    }
    QWidget::showEvent(event);
}

void CNewConnectionContainerWidget::hideEvent(QHideEvent* event)
{
    if (m_form)
        m_form->hide();
    QWidget::hideEvent(event);
}

void CNewConnectionContainerWidget::onTitleBarButtonClicked(int)
{
}

void CNewConnectionContainerWidget::restoreView()
{
    m_titleBar->setContentVisibility(CCustomTitleBar::eShowContent);
    m_containerFrame->show();
}

void CNewConnectionContainerWidget::onConnectionTileChecked()
{
    if (m_scene->checkedConnections().isEmpty())
        disableConnectButton(m_connectButton);
    else
        enableConnectButton(m_connectButton);
}

bool CNewConnectionContainerWidget::requestWindow(CConfig* connection)
{
    bool created = false;
    emit openConnectionWindowRequested(connection->name(), connection, &created);
    return created;
}

void CNewConnectionContainerWidget::establishConnection()
{
    m_stopFlag = false;
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->onSettingsClicked(false);
    disableConnectButton(m_connectButton);
    emit hideConnectionManagerRequested();

    if (m_registry) {
        QList<QPair<QPointer<CConfig>, bool>> requested;
        for (CConfig* connection : m_scene->checkedConnections()) {
            if (connection->section() == CConfig::eNewConnection)
                requested.append(qMakePair(QPointer<CConfig>(connection), requestWindow(connection)));
        }
        // Opening processes events: the stop flag may be set, and connections
        // may go, between two opens.
        for (const auto& entry : qAsConst(requested)) {
            if (m_stopFlag)
                break;
            if (entry.first && entry.second)
                entry.first->open();
        }
    }
    m_scene->uncheckAllTiles();
}

void CNewConnectionContainerWidget::onConnectionTileDoubleClick(CConfig* connection)
{
    m_scene->uncheckAllTiles();
    emit hideConnectionManagerRequested();
    QPointer<CConfig> guarded = connection;
    if (connection && requestWindow(connection) && guarded)
        guarded->open();
}

void CNewConnectionContainerWidget::onConnectionManagerMoved()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles)) {
        if (tile->settingsPanel() && tile->settingsPanel()->isVisible())
            tile->onSettingsClicked(true);
    }
}

void CNewConnectionContainerWidget::onConnectionManagerClose()
{
    for (CConnectionTileWidget* tile : qAsConst(m_tiles))
        tile->onSettingsClicked(false);
}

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
    m_scene->relayoutTiles();
}

void CNewConnectionContainerWidget::enableOrDisableBatchFileCheckBox(bool enabled)
{
    m_batchCheckBox->setEnabled(enabled);
}

void CNewConnectionContainerWidget::updateBatchFileCheckBoxState(bool checked)
{
    m_batchCheckBox->setChecked(checked);
}

bool CNewConnectionContainerWidget::getBatchFileCheckState()
{
    return m_batchCheckBox->isChecked();
}

bool CNewConnectionContainerWidget::isBatchFileCommandsNeedTobeRun()
{
    return m_batchCheckBox->isEnabled() && m_batchCheckBox->isChecked();
}
