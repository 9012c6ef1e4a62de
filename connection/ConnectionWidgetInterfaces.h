#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <QtPlugin>

#include "CVersion.h"

class CConfig;
class CReceiverInfoNotices;
class CReceiverStatusList;
class QObject;

// What the connection object calls on the tiles, panels and hidden widgets it
// creates. The connection layer must not include the tile framework, so these
// small interfaces live here and the framework's and the tiles' classes
// implement them: the framework's IAbstractWidget derives from
// IConnectionWidget, and the classes named below implement the others.
// The connection finds them with connectionWidget() and friends, which accept
// both a meta-object cast by interface id and a run-time down-cast.
// Everything here runs on the GUI thread.

#define IConnectionWidget_iid "com.Orvane.Tarvik.IConnectionWidget/1.0"
#define IAbstractTrackingStatus_iid "com.Orvane.Tarvik.IAbstractTrackingStatus/1.0"
#define IAbstractReceiverStatus_iid "com.Orvane.Tarvik.IAbstractReceiverStatus/1.0"
#define IConnectedReceiverInfo_iid "com.Orvane.Tarvik.IConnectedReceiverInfo/1.0"
#define ILogRemovalHandler_iid "com.Orvane.Tarvik.ILogRemovalHandler/1.0"
#define IConsolePanel_iid "com.Orvane.Tarvik.IConsolePanel/1.0"
#define ISaveConfigRequester_iid "com.Orvane.Tarvik.ISaveConfigRequester/1.0"
#define IHousekeepingPanel_iid "com.Orvane.Tarvik.IHousekeepingPanel/1.0"
#define IKeptAcrossReconnect_iid "com.Orvane.Tarvik.IKeptAcrossReconnect/1.0"
#define IRecordingPanel_iid "com.Orvane.Tarvik.IRecordingPanel/1.0"

// The operations of a tile, panel or hidden widget that the connection uses.
class IConnectionWidget
{
public:
    // Widget categories.
    static constexpr int kConfigurationTile = 1;
    static constexpr int kStatusTile = 2;
    static constexpr int kSidePanel = 3;
    static constexpr int kHiddenWidget = -1;

    virtual ~IConnectionWidget() = default;
    // Subscribes every message the widget shows through its agent.
    virtual void requestLogs() = 0;
    virtual void cancelLogs() = 0;
    // Attaches the widget to a connection: it creates its agent and hands it
    // the connection's brokerage.
    virtual void setConfiguration(CConfig* configuration) = 0;
    virtual QString widgetId() = 0;
    // Called right after creation, before setConfiguration.
    virtual void setWidgetId(QString id) = 0;
    virtual QList<quint16> requiredLogs() = 0;
    virtual int widgetCategory() = 0;
};

// A tile that shows one satellite system; the connection makes one instance per system.
class IAbstractTrackingStatus
{
public:
    virtual ~IAbstractTrackingStatus() = default;
    // A CGPSDataHelper::eSatSystem value; called before the widget is attached.
    virtual void setSatelliteSystem(int system) = 0;
};

// A widget that receives the connection's receiver status list (owned by the connection).
class IAbstractReceiverStatus
{
public:
    virtual ~IAbstractReceiverStatus() = default;
    virtual void setReceiverStatusList(CReceiverStatusList* list) = 0;
    virtual CReceiverStatusList* receiverStatusList() = 0;
};

// The hidden receiver-information widget ("CConnectedReceiverInfo"). It tells
// the connection what it learned through its receiverInfoNotices(), and hands
// the receiver's log list to CConfig::setActiveLogList.
class IConnectedReceiverInfo
{
public:
    virtual ~IConnectedReceiverInfo() = default;
    // The components of the last VERSION log, by component type.
    virtual QMap<int, CVersionComponent> versionComponents() = 0;
    // From the hardware configuration table: 0 none, 1, 2, 3.
    virtual int fusorConfigurationType() = 0;
    // Owned by the widget.
    virtual CReceiverInfoNotices* receiverInfoNotices() = 0;
};

// The hidden widget ("CResponseHanlder") that removes the program's own logs
// from the receiver before its configuration is saved. It declares the Qt
// signals requiredLogsRemoved(), emitted once none of the logs is left, and
// requiredLogsRemovalFailed(QString); its class is registered with
// CSaveConfigHousekeeping::registerResponseHandler, which connects them by type.
class ILogRemovalHandler
{
public:
    virtual ~ILogRemovalHandler() = default;
    virtual void setLogsToRemove(QList<quint16> messageIds) = 0;
    // Why the run that ran out of time did not end, in words for the user;
    // empty when it cannot say.
    virtual QString unfinishedRemovalText() const { return QString(); }
};

// A widget that saves the receiver's configuration. It asks the connection
// with CConfig::requestSaveConfig(itself); once the program's own logs are off
// the receiver, the connection calls onSendSaveConfig() and the widget sends
// its SAVECONFIG; CConfig::completeSaveConfig(itself) ends the save and hands
// the views their logs back.
class ISaveConfigRequester
{
public:
    virtual ~ISaveConfigRequester() = default;
    virtual void onSendSaveConfig() = 0;
};

// A side panel that keeps logs of its own on the receiver while it is
// connected: before every SAVECONFIG the save housekeeping removes the
// panel's requiredLogs() from the receiver as well, and they are requested
// again after it. Implementing it is all a panel does to take part.
class IHousekeepingPanel
{
public:
    virtual ~IHousekeepingPanel() = default;
};

// The console panel ("CConsoleSliderWidget") as the connection queries it. It
// tells of a reset it starts through its CWidgetNotices.
class IConsolePanel
{
public:
    virtual ~IConsolePanel() = default;
    virtual bool isImporting() = 0;
    virtual void stopImport() = 0;
    virtual bool isSavingData() = 0;
    // True from sending a reset-type command until its watch ends, unless the
    // receiver answered it with an error: a link lost meanwhile is that reset.
    virtual bool isAwaitingReset() = 0;
};

// The logging panel ("CLoggingControlSliderWidget") as the main window asks
// it before it closes the panel's connection window.
class IRecordingPanel
{
public:
    virtual ~IRecordingPanel() = default;
    virtual bool isRecording() const = 0;
};

// A widget that hands what the user was in the middle of (the text being
// typed, the tab chosen) to the widget made in its place when the connection
// is made again after a reset or a lost link. The connection takes keptState()
// from each widget it deletes and gives it to the new widget of the same
// widget id right after setConfiguration; an empty map keeps nothing.
class IKeptAcrossReconnect
{
public:
    virtual ~IKeptAcrossReconnect() = default;
    virtual QVariantMap keptState() = 0;
    virtual void restoreKeptState(const QVariantMap& state) = 0;
};

Q_DECLARE_INTERFACE(IConnectionWidget, IConnectionWidget_iid)
Q_DECLARE_INTERFACE(IAbstractTrackingStatus, IAbstractTrackingStatus_iid)
Q_DECLARE_INTERFACE(IAbstractReceiverStatus, IAbstractReceiverStatus_iid)
Q_DECLARE_INTERFACE(IConnectedReceiverInfo, IConnectedReceiverInfo_iid)
Q_DECLARE_INTERFACE(ILogRemovalHandler, ILogRemovalHandler_iid)
Q_DECLARE_INTERFACE(IConsolePanel, IConsolePanel_iid)
Q_DECLARE_INTERFACE(ISaveConfigRequester, ISaveConfigRequester_iid)
Q_DECLARE_INTERFACE(IHousekeepingPanel, IHousekeepingPanel_iid)
Q_DECLARE_INTERFACE(IKeptAcrossReconnect, IKeptAcrossReconnect_iid)
Q_DECLARE_INTERFACE(IRecordingPanel, IRecordingPanel_iid)

namespace ConnectionWidgets {

// Null when `object` is null or does not implement the interface.
IConnectionWidget* connectionWidget(QObject* object);
IAbstractTrackingStatus* trackingStatus(QObject* object);
IAbstractReceiverStatus* receiverStatus(QObject* object);
IConnectedReceiverInfo* receiverInfo(QObject* object);
ILogRemovalHandler* logRemovalHandler(QObject* object);
IConsolePanel* consolePanel(QObject* object);
IHousekeepingPanel* housekeepingPanel(QObject* object);
IKeptAcrossReconnect* keptAcrossReconnect(QObject* object);
IRecordingPanel* recordingPanel(QObject* object);

} // namespace ConnectionWidgets
