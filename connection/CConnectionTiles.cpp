#include "CConnectionTiles.h"

#include <QObject>

#include "AgentInterfaces.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSDataHelper.h"
#include "CReceiverProperties.h"
#include "CRetirement.h"
#include "CWidgetNotices.h"
#include "ConnectionWidgetInterfaces.h"
#include "ConnectionWidgetRegistry.h"

using namespace ConnectionWidgets;

namespace {

// The connection kind of file playback (CConfig's kinds).
const int kPlaybackKind = 3;

const char kConsoleClass[] = "CConsoleSliderWidget";
const char kSoftwareUpdateClass[] = "CSoftwareUpdateWidget";
const char kSaveDataClass[] = "CSaveDataWidget";

bool sameClass(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The system's part of a tracking tile's widget id.
QString systemName(CGPSDataHelper::eSatSystem system)
{
    static const QMap<CGPSDataHelper::eSatSystem, QString> names = {
        {CGPSDataHelper::eGPSSystem, QStringLiteral("GPS")},
        {CGPSDataHelper::eGLONASSSystem, QStringLiteral("GLO")},
        {CGPSDataHelper::eSBASSystem, QStringLiteral("SBAS")},
        {CGPSDataHelper::eGalileoSystem, QStringLiteral("GAL")},
        {CGPSDataHelper::eBeiDouSystem, QStringLiteral("BDS")},
        {CGPSDataHelper::eQZSSSystem, QStringLiteral("QZSS")},
        {CGPSDataHelper::eNavICSystem, QStringLiteral("NAVIC")},
        {CGPSDataHelper::eLBandSystem, QStringLiteral("LBand")}};
    return names.value(system);
}

// Which registered tile classes a connection offers, by the receiver model
// (null when unknown) and whether the connection plays a file back. Classes
// not listed are always offered. Rules are applied in table order.
struct TileRule
{
    const char* className;
    bool (*offered)(const CReceiverProperties* model, bool playback);
};

const TileRule kTileRules[] = {
    {"CInterferenceToolboxWidget",
     [](const CReceiverProperties* m, bool) { return !m || m->supportsInterferenceDetection(); }},
    {"CPositionModeWidget", [](const CReceiverProperties* m, bool playback) {
         return !playback && !(m && m->hasNoPositioning());
     }},
    {"CFusorConfigStatusWidget",
     [](const CReceiverProperties* m, bool playback) { return !playback && (!m || m->isFusorSupported()); }},
    {"CPositionWidget", [](const CReceiverProperties* m, bool) { return !(m && m->hasNoPositioning()); }},
    {"CPositionConfidenceWidget",
     [](const CReceiverProperties* m, bool) { return !(m && m->hasNoPositioning()); }},
    {"CINSPositionWidget", [](const CReceiverProperties* m, bool) { return !m || m->isFusorSupported(); }},
    {"CINSDialWidget", [](const CReceiverProperties* m, bool) { return !m || m->isFusorSupported(); }},
    {"CHedraStatusWidget", [](const CReceiverProperties* m, bool) {
         return !m || m->supportsHedraHeading() || m->isDualCardSystem();
     }},
    // Every receiver: a dual-card system configures its cards in the tile's full view.
    {"CHedraConfigWidget", [](const CReceiverProperties*, bool) { return true; }},
};

bool isTileOffered(const QString& className, const CReceiverProperties* model, bool playback)
{
    for (const TileRule& rule : kTileRules) {
        if (sameClass(className, rule.className) && !rule.offered(model, playback))
            return false;
    }
    return true;
}

} // namespace

CConnectionTiles::CConnectionTiles(CConfig* connection) : m_connection(connection)
{
}

void CConnectionTiles::createWidgets()
{
    const QStringList classNames = registeredWidgetClassNames();
    const bool playback = m_connection->connectionType() == kPlaybackKind;
    for (const QString& className : classNames) {
        if (!isTileOffered(className, m_connection->receiverProperties(), playback))
            continue;
        QObject* widget = createRegisteredWidget(className);
        if (!widget)
            continue;
        // The makers also hold classes that are no connection widgets (the
        // window's error pages): those are made by their own users.
        if (!connectionWidget(widget)) {
            delete widget;
            continue;
        }

        if (sameClass(className, kConsoleClass) || sameClass(className, kSoftwareUpdateClass)) {
            if (CWidgetNotices* notices = CWidgetNotices::of(widget))
                QObject::connect(notices, &CWidgetNotices::receiverResetStarted, m_connection,
                                 &CConfig::disconnectPingPongHandler);
        }

        if (trackingStatus(widget)) {
            delete widget;
            createTrackingStatusWidgets(className);
            continue;
        }
        adoptWidget(widget, className);
    }
}

void CConnectionTiles::adoptWidget(QObject* widget, const QString& className)
{
    m_widgets.append(widget);
    CRetirement::adopt(widget);
    IConnectionWidget* tile = connectionWidget(widget);
    if (!tile)
        return;
    tile->setWidgetId(className);
    tile->setConfiguration(m_connection);
    restoreKeptState(widget, className);
    if (sameClass(className, kSaveDataClass))
        return;
    const int category = tile->widgetCategory();
    if (category == IConnectionWidget::kStatusTile || category == IConnectionWidget::kSidePanel)
        tile->requestLogs();
    if (IAbstractReceiverStatus* status = receiverStatus(widget)) {
        if (CReceiverStatusList* statusList = m_connection->receiverStatusList())
            status->setReceiverStatusList(statusList);
    }
}

void CConnectionTiles::createTrackingStatusWidgets(const QString& className)
{
    // A receiver model may list a system twice; one tile per system, since
    // the widget id names the system and tiles are found by their id.
    QList<CGPSDataHelper::eSatSystem> made;
    const QList<CGPSDataHelper::eSatSystem> systems = m_connection->supportedConstellations();
    for (CGPSDataHelper::eSatSystem system : systems) {
        if (made.contains(system))
            continue;
        made.append(system);
        QObject* widget = createRegisteredWidget(className);
        if (!widget)
            continue;
        IAbstractTrackingStatus* tracking = trackingStatus(widget);
        if (!tracking) {
            delete widget;
            return;
        }
        tracking->setSatelliteSystem(system);
        m_widgets.append(widget);
        CRetirement::adopt(widget);
        if (IConnectionWidget* tile = connectionWidget(widget)) {
            tile->setWidgetId(className + QLatin1Char('_') + systemName(system));
            tile->setConfiguration(m_connection);
            restoreKeptState(widget, tile->widgetId());
            tile->requestLogs();
        }
    }
}

QObject* CConnectionTiles::findWidget(const QString& widgetId) const
{
    for (QObject* widget : m_widgets) {
        IConnectionWidget* tile = connectionWidget(widget);
        if (tile && tile->widgetId() == widgetId)
            return widget;
    }
    return nullptr;
}

void CConnectionTiles::cancelWidgetLogs()
{
    for (QObject* widget : qAsConst(m_widgets)) {
        if (IConnectionWidget* tile = connectionWidget(widget))
            tile->cancelLogs();
    }
}

void CConnectionTiles::deleteWidgets()
{
    // What the user was in the middle of goes to the widgets made next.
    m_keptStates.clear();
    for (QObject* widget : qAsConst(m_widgets)) {
        IConnectionWidget* tile = connectionWidget(widget);
        IKeptAcrossReconnect* kept = keptAcrossReconnect(widget);
        if (!tile || !kept)
            continue;
        const QVariantMap state = kept->keptState();
        if (!state.isEmpty())
            m_keptStates.insert(tile->widgetId(), state);
    }
    // A reconnect can come while a tile or one of its views waits on its
    // own question box, chooser or menu, its code still on the stack. Every
    // tile is let go of the brokerage at once (whatever it does on its way
    // out reaches no receiver) and retired: deleted now when no loop is
    // nested, otherwise hidden and deleted once the loop is back.
    while (!m_widgets.isEmpty()) {
        QObject* widget = m_widgets.takeLast();
        detachAgents(widget);
        CRetirement::retire(widget);
    }
    CBrokerage* brokerage = m_connection->brokerage();
    brokerage->deleteBrokers();
    brokerage->clearListeners();
    brokerage->deleteParsers();
}

void CConnectionTiles::deleteAll()
{
    qDeleteAll(m_widgets);
    m_widgets.clear();
}

void CConnectionTiles::restoreKeptState(QObject* widget, const QString& widgetId)
{
    IKeptAcrossReconnect* kept = keptAcrossReconnect(widget);
    const QVariantMap state = m_keptStates.take(widgetId);
    if (kept && !state.isEmpty())
        kept->restoreKeptState(state);
}

void CConnectionTiles::detachAgents(QObject* widget)
{
    QList<QObject*> objects = widget->findChildren<QObject*>();
    objects.prepend(widget);
    for (QObject* object : qAsConst(objects)) {
        IWidgetAgent* agent = qobject_cast<IWidgetAgent*>(object);
        if (!agent)
            agent = dynamic_cast<IWidgetAgent*>(object);
        if (agent)
            agent->setBrokerage(nullptr);
    }
}

void CConnectionTiles::stopConsoleImport()
{
    IConsolePanel* console = consolePanel(findWidget(QLatin1String(kConsoleClass)));
    if (console && console->isImporting())
        console->stopImport();
}

bool CConnectionTiles::isConsoleSavingData() const
{
    IConsolePanel* console = consolePanel(findWidget(QLatin1String(kConsoleClass)));
    return console && console->isSavingData();
}

bool CConnectionTiles::isConsoleAwaitingReset() const
{
    IConsolePanel* console = consolePanel(findWidget(QLatin1String(kConsoleClass)));
    return console && console->isAwaitingReset();
}
