/*
 * Gives connection tests widgets, agents and registries whose behaviour the test sets and whose
 * calls it can read back. A test adds makers to TestWidgetRegistry and lets the connection create
 * the widgets, hand them a CConfig and ask them for logs. A widget with a TestAgent passes the
 * brokerage of that CConfig on to it, so setConfiguration() has to come before requestLogs() for a
 * subscription to get through. Results are read from Fakes::calls(), the public counters and the
 * static pointers to the newest hidden widgets. These static values last for the whole test
 * program and carry over from one test to the next.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "AgentInterfaces.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CMessageDatabase.h"
#include "CReceiverInfoNotices.h"
#include "CVersion.h"
#include "CWidgetNotices.h"
#include "ConnectionWidgetInterfaces.h"
#include "ConnectionWidgetRegistry.h"

// Test widgets and makers standing in for the tile framework's registry and
// the hidden widgets of later subsystems. Each test source that includes this
// header also includes "moc_ConnectionObjectFakes.cpp".

namespace Fakes {

// What the connection did to the test widgets, in order ("<id>:<call>").
inline QStringList& calls()
{
    // One list serves every source that includes this header. Nothing here empties it, so a test
    // that compares the whole list has to clear it first.
    static QStringList log;
    return log;
}
inline int& liveWidgets()
{
    // Only TestTile and its subclasses count here: up in the constructor, down in the destructor.
    // Back at its earlier value, it shows that every tile made since has been deleted.
    static int count = 0;
    return count;
}
// Test widgets made so far.
inline int& madeWidgets()
{
    // Never goes down, so it also shows tiles that were made and deleted again.
    static int count = 0;
    return count;
}

} // namespace Fakes

// A real agent: subscribes through the connection's brokerage on its port + "_30".
class TestAgent : public QObject, public IWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent)

public:
    QList<QPair<quint16, QByteArray>> notified;
    std::function<void(quint16)> onNotify;

    void requestLog(quint16 messageId, MessageType format, int trigger, double period, double offset, int hold,
                    QString) override
    {
        // Without a brokerage the request is dropped silently. The port argument is ignored: on a
        // port named COM1 the log is requested for COM1_30, whatever the caller passed.
        if (m_brokerage)
            m_brokerage->requestLog(this, messageId, format, trigger, period, offset, hold,
                                    m_brokerage->portName() + "_30");
    }
    void cancelLog(quint16 messageId, MessageType format, QString) override
    {
        // Builds the port name just as requestLog() does, so that both name the same subscription.
        if (m_brokerage)
            m_brokerage->cancelLog(this, messageId, format, m_brokerage->portName() + "_30");
    }
    CBrokerage* brokerage() override { return m_brokerage; }
    void setBrokerage(CBrokerage* brokerage) override { m_brokerage = brokerage; }

public slots:
    void notifyWidgets(QByteArray message) override
    {
        // The long binary header carries the message id at offset 4.
        quint16 messageId = 0;
        // The id is stored low byte first: bytes 0x2A 0x01 give 0x012A, which is 298. The quint8
        // casts keep bytes from 0x80 up from turning negative. A message under 6 bytes is still
        // recorded, with id 0.
        if (message.size() >= 6)
            messageId = quint16(quint8(message[4]) | (quint8(message[5]) << 8));
        notified.append({messageId, message});
        // Called after the append, so the callback already finds the message in `notified`.
        if (onNotify)
            onNotify(messageId);
    }
    void sendCommand(const QString& command) override
    {
        if (m_brokerage)
            m_brokerage->sendCommand(command);
    }

private:
    // QPointer becomes null when the brokerage is deleted, so an agent that outlives it drops its
    // calls instead of using a dangling pointer.
    QPointer<CBrokerage> m_brokerage;
};

// A tile or panel: category, the binary logs it subscribes and its required logs are set by the test.
class TestTile : public QObject, public IConnectionWidget, public IConsolePanel, public ISaveConfigRequester
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConsolePanel ISaveConfigRequester)

public:
    TestTile(int category, QList<quint16> logs = {}, QList<quint16> required = {})
        : m_category(category), m_logs(logs), m_required(required)
    {
        ++Fakes::liveWidgets();
        ++Fakes::madeWidgets();
        // Owned by the tile as its QObject child, so the pointer from notices() is valid only as
        // long as the tile.
        m_notices = new CWidgetNotices(this);
    }
    ~TestTile() override
    {
        --Fakes::liveWidgets();
        Fakes::calls() << m_id + ":deleted";
    }

    void requestLogs() override
    {
        Fakes::calls() << m_id + ":requestLogs";
        // The call is logged even when the agent has no brokerage, so an entry in calls() alone
        // does not prove a subscription.
        for (quint16 id : m_logs)
            m_agent.requestLog(id, eBinaryMessage, 2, 1.0, 0.0, 0, "THISPORT_30");
    }
    void cancelLogs() override
    {
        Fakes::calls() << m_id + ":cancelLogs";
        for (quint16 id : m_logs)
            m_agent.cancelLog(id, eBinaryMessage, "THISPORT_30");
    }
    void setConfiguration(CConfig* configuration) override
    {
        Fakes::calls() << m_id + ":setConfiguration";
        m_configuration = configuration;
        // A null configuration takes the brokerage away from the agent, so cancelLogs() must run
        // before that to have an effect.
        m_agent.setBrokerage(configuration ? configuration->brokerage() : nullptr);
    }
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override
    {
        // The id is stored before the entry is written, so the entry carries the new id. Calls
        // made before this one are logged with an empty id, as in ":setConfiguration".
        m_id = id;
        Fakes::calls() << m_id + ":setWidgetId";
    }
    QList<quint16> requiredLogs() override { return m_required; }
    int widgetCategory() override { return m_category; }

    bool isImporting() override { return importing; }
    void stopImport() override
    {
        importing = false;
        // Counts every call, also when no import was running.
        ++importStops;
    }
    bool isSavingData() override { return savingData; }
    bool isAwaitingReset() override { return false; }

    TestAgent* agent() { return &m_agent; }
    CConfig* configuration() const { return m_configuration; }
    // What the connection hears from this widget, as from a real panel.
    CWidgetNotices* notices() const { return m_notices; }

    bool importing = false;
    bool savingData = false;
    int importStops = 0;
    int saveConfigSends = 0;

    void onSendSaveConfig() override { ++saveConfigSends; }

private:
    CWidgetNotices* m_notices = nullptr;
    int m_category;
    QList<quint16> m_logs;
    QList<quint16> m_required;
    QString m_id;
    CConfig* m_configuration = nullptr;
    TestAgent m_agent;
};

// A side panel whose required logs the save housekeeping removes too.
class TestHousekeepingPanel : public TestTile, public IHousekeepingPanel
{
public:
    // With the empty log list requestLogs() subscribes nothing; `required` is only reported
    // through requiredLogs().
    explicit TestHousekeepingPanel(QList<quint16> required) : TestTile(IConnectionWidget::kSidePanel, {}, required) {}
};

// A per-system tile.
class TestTrackingTile : public TestTile, public IAbstractTrackingStatus
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IAbstractTrackingStatus)

public:
    explicit TestTrackingTile(QList<quint16> logs = {}) : TestTile(IConnectionWidget::kStatusTile, logs) {}
    void setSatelliteSystem(int system) override
    {
        satelliteSystem = system;
        // This entry has no widget id: system 3 is logged as "system:3". Its place in the list
        // shows whether it came before or after the other calls.
        Fakes::calls() << QStringLiteral("system:%1").arg(system);
    }
    int satelliteSystem = -2;
};

// The hidden receiver-information widget: subscribes VERSION once and
// announces the information when the decoder accepted one.
class TestReceiverInfo : public QObject, public IConnectionWidget, public IConnectedReceiverInfo
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget IConnectedReceiverInfo)

public:
    // Leads a test to the object that a registry created through make(). It returns a reference so
    // that the constructor and destructor can set it, and it is null while no such widget has
    // registered itself.
    static TestReceiverInfo*& last()
    {
        static TestReceiverInfo* instance = nullptr;
        return instance;
    }
    static QObject* make() { return new TestReceiverInfo(); }

    TestReceiverInfo()
    {
        last() = this;
        connect(this, &TestReceiverInfo::ReceiverInfoReceived, &m_notices, &CReceiverInfoNotices::received);
        connect(this, &TestReceiverInfo::maxLogCountReached, &m_notices, &CReceiverInfoNotices::maxLogCountReached);
        // Runs for every message the agent receives. It takes the components from the brokerage's
        // CVersion parser, not from the message bytes, so that parser must have decoded the
        // message before the agent is notified. With another id or no such parser nothing is
        // announced.
        m_agent.onNotify = [this](quint16 id) {
            auto* version = qobject_cast<CVersion*>(m_agent.brokerage()->parserFor(CVersion::kMessageId));
            if (id == CVersion::kMessageId && version) {
                m_components = version->getComponents();
                emit ReceiverInfoReceived();
            }
        };
    }
    ~TestReceiverInfo() override
    {
        // Deleting an older instance must not clear the pointer to a newer one.
        if (last() == this)
            last() = nullptr;
    }

    void requestLogs() override
    {
        ++logRequests;
        m_agent.requestLog(CVersion::kMessageId, eBinaryMessage, 4, 0.0, 0.0, 0, "THISPORT_30");
    }
    void cancelLogs() override { m_agent.cancelLog(CVersion::kMessageId, eBinaryMessage, "THISPORT_30"); }
    // Needs a non-null configuration, unlike TestTile::setConfiguration().
    void setConfiguration(CConfig* configuration) override { m_agent.setBrokerage(configuration->brokerage()); }
    QString widgetId() override { return m_id; }
    void setWidgetId(QString id) override { m_id = id; }
    QList<quint16> requiredLogs() override { return {CVersion::kMessageId}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }

    QMap<int, CVersionComponent> versionComponents() override { return m_components; }
    int fusorConfigurationType() override { return insType; }
    CReceiverInfoNotices* receiverInfoNotices() override { return &m_notices; }

    // Announces the given components without a receiver.
    void announce(const QMap<int, CVersionComponent>& components)
    {
        // Stored before the signal, because a listener may call versionComponents() from its slot.
        m_components = components;
        emit ReceiverInfoReceived();
    }
    void reportLogLimit() { emit maxLogCountReached(); }

    int insType = 2;
    int logRequests = 0;

signals:
    void ReceiverInfoReceived();
    void maxLogCountReached();

private:
    TestAgent m_agent;
    QString m_id;
    QMap<int, CVersionComponent> m_components;
    CReceiverInfoNotices m_notices;
};

// The hidden housekeeping widget: on requestLogs it unlogs each log of the
// removal list (LOGLIST excepted) as the receiver's log list would show them,
// then reports success when `succeeds` is set.
class TestResponseHandler : public QObject, public IConnectionWidget, public ILogRemovalHandler
{
    Q_OBJECT
    Q_INTERFACES(IConnectionWidget ILogRemovalHandler)

public:
    // Static, so a test can set it before the connection has created the handler. A test that
    // turns it off has to turn it on again for the next.
    static inline bool succeeds = true;
    static inline TestResponseHandler* last = nullptr;
    static QObject* make() { return new TestResponseHandler(); }

    TestResponseHandler() { last = this; }
    ~TestResponseHandler() override
    {
        if (last == this)
            last = nullptr;
    }

    void requestLogs() override
    {
        ++rounds;
        // An id without a name in the catalogue is passed over like id 5. One named VERSION is
        // sent as "unlog THISPORT_30 VERSIONb". setLogsToRemove() and setConfiguration() must have
        // been called before.
        for (quint16 id : removal) {
            if (id == 5)
                continue;
            const QString name = CMessageDatabase::messageNameById(id);
            if (!name.isEmpty())
                m_configuration->brokerage()->sendCommand(QStringLiteral("\r\nunlog THISPORT_30 %1b\r\n").arg(name));
        }
        // Queued, so the signal comes from the event loop after requestLogs() has returned, and
        // the test must let events run. With `succeeds` off neither signal is sent from here; a
        // test that wants a failure emits requiredLogsRemovalFailed() itself.
        if (succeeds)
            QMetaObject::invokeMethod(this, "requiredLogsRemoved", Qt::QueuedConnection);
    }
    void cancelLogs() override { ++cancels; }
    void setConfiguration(CConfig* configuration) override { m_configuration = configuration; }
    QString widgetId() override { return {}; }
    void setWidgetId(QString) override {}
    QList<quint16> requiredLogs() override { return {5}; }
    int widgetCategory() override { return IConnectionWidget::kHiddenWidget; }
    // Replaces the earlier list and does not add to it.
    void setLogsToRemove(QList<quint16> messageIds) override { removal = messageIds; }

    QList<quint16> removal;
    int rounds = 0;
    int cancels = 0;

signals:
    void requiredLogsRemoved();
    void requiredLogsRemovalFailed(QString reason);

private:
    CConfig* m_configuration = nullptr;
};

// The tile-maker registry as the framework will install it.
class TestWidgetRegistry : public IWidgetMakerRegistry
{
public:
    // Installed for exactly as long as it lives, so it should outlive the code that makes widgets
    // through it. Destroying one registry leaves none installed, even if a second one still
    // exists.
    TestWidgetRegistry() { ConnectionWidgets::installWidgetMakerRegistry(this); }
    ~TestWidgetRegistry() override { ConnectionWidgets::installWidgetMakerRegistry(nullptr); }

    void add(const QString& className, std::function<QObject*()> maker) { m_makers.append({className, maker}); }

    QStringList registeredWidgetClassNames() const override
    {
        QStringList names;
        for (const auto& maker : m_makers)
            names << maker.first;
        return names;
    }
    QObject* createRegisteredWidget(const QString& className) const override
    {
        for (const auto& maker : m_makers) {
            // The first entry of a name wins, though a name added twice is listed twice. An empty
            // maker gives null, which lets a test list a class that cannot be made.
            if (maker.first == className)
                return maker.second ? maker.second() : nullptr;
        }
        return nullptr;
    }

private:
    QList<QPair<QString, std::function<QObject*()>>> m_makers;
};

// Batch file options answered from `ticked` and `path`, installed while the object lives.
class TestBatchFileOptions : public IBatchFileOptions
{
public:
    TestBatchFileOptions() { ConnectionWidgets::installBatchFileOptions(this); }
    ~TestBatchFileOptions() override { ConnectionWidgets::installBatchFileOptions(nullptr); }
    bool isBatchFileCommandsNeedTobeRun(int section) const override
    {
        // Recorded before the answer, so sections that are not ticked show up too; `mutable`
        // allows this in a const method. A section missing from `ticked` answers false and is not
        // added to the map.
        askedSections << section;
        return ticked.value(section);
    }
    QString batchFilePath() const override { return path; }

    QMap<int, bool> ticked;
    QString path;
    mutable QList<int> askedSections;
};
