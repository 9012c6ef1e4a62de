#pragma once

#include <QStringList>
#include <QtGlobal>
#include <QtPlugin>

class CConfig;
class QAbstractItemModel;
class QWidget;

#define IAbstractPortConfigWidget_iid "com.Orvane.Tarvik.IAbstractPortConfigWidget/1.0"

// One view of the port configuration tile (full, large or medium). The tile
// hands every view its three table models and forwards the receiver's
// command responses; only the full view builds and judges commands, which it
// hands back through its Qt signal SendCommandsList(QStringList). Every view
// also declares the signal enableICOMConfigTab(bool). GUI thread only.
class IAbstractPortConfigWidget
{
public:
    virtual ~IAbstractPortConfigWidget() = default;

    virtual void setSerialConfigModel(QAbstractItemModel* model) = 0;
    virtual void setInterfaceModeModel(QAbstractItemModel* model) = 0;
    virtual void setIcomConfigModel(QAbstractItemModel* model) = 0;
    virtual void setConfiguration(CConfig* configuration) = 0;
    // The receiver's answers (1 = OK) to SERIALCONFIG, INTERFACEMODE and
    // ICOMCONFIG; to the current tab's command kind; to ECHO.
    virtual void submitSerialConfig(int result) = 0;
    virtual void submitInterfaceMode(int result) = 0;
    virtual void submitIcomConfig(int result) = 0;
    virtual void submitCurrentTab(int result) = 0;
    virtual void submitSerialConfigIfCurrent(int result) = 0;
    virtual qint64 currentTabIndex() = 0;
    // The low 32 bits are the index.
    virtual void setCurrentTabIndex(qint64 index) = 0;
    // The current tab's page; the smaller views return a new empty widget the caller owns.
    virtual QWidget* currentTabWidget() = 0;
    virtual QWidget* widget() = 0;
    virtual void refreshViews() = 0;
    virtual void setIcomConfigEnabled(bool enabled) = 0;
};

Q_DECLARE_INTERFACE(IAbstractPortConfigWidget, IAbstractPortConfigWidget_iid)
