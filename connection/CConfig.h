#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "PortConnectionStatus.h"

class CDeviceFactory;
class CGPSParser;
class QDomElement;

// One receiver connection: its name, its kind and its device (which owns the
// device settings), kept by the registry and stored in the connection
// settings file. Lives on the GUI thread.
//
// What is here: construction, the accessors the registry and the settings
// screens use, the status bookkeeping, and the connection's entry in
// "connectionsettings.orv". Opening and closing the link, the worker thread,
// routing and the tiles are added on top of this class.
class CConfig : public QObject
{
    Q_OBJECT

public:
    // Where a connection came from, as the connection-manager screens show it.
    enum eConnectionSection {
        eUnknownConnection = -1, // its entry was removed from the settings file
        eNewConnection = 0,      // made by the port scan or the new-connection screens
        eHistoryConnection = 1   // read from the settings file
    };
    Q_ENUM(eConnectionSection)

    // Kinds: 0 serial, 1 USB, 2 network, 3 file playback; any other kind gets no device.
    CConfig(const QString& name, const int& kind, QObject* parent = nullptr);
    ~CConfig() override;

    QString name() const { return m_name; }
    int connectionType() const { return m_kind; }
    // The device (implements IAbstractDevice), owned by this connection; null for an unknown kind.
    QObject* device() const { return m_device; }
    PortConnectionStatus lastStatus() const { return m_lastStatus; }
    int section() const { return m_section; }
    void setSection(int section) { m_section = section; }
    bool isReadOnly() const { return m_readOnly; }
    bool settingsNeedSaving() const { return m_settingsNeedSaving; }
    bool isUpdateInProgress() const { return m_updateInProgress; }
    void setUpdateInProgress(bool inProgress) { m_updateInProgress = inProgress; }
    QString saveDataFilePath() const { return m_saveDataFilePath; }
    void setSaveDataFilePath(const QString& path) { m_saveDataFilePath = path; }
    void setActiveLogList(const QStringList& logs) { m_activeLogList = logs; }

    // The connection's entry in the connection settings file. The write
    // replaces an entry of the same name and kind and moves it to the end;
    // false when nothing was written.
    bool writeConnectionSettings();
    // Removes the entry; the section becomes eUnknownConnection.
    void removeFromConnectionSettings();
    // Loads the device settings from the connection's `connection` element;
    // a USB link is passive whatever the element says.
    bool readDeviceSettings(const QDomElement& connectionElement);

public slots:
    // Every status from the device or the brokerage passes through here.
    void onConnectionStatusChange(PortConnectionStatus status);

signals:
    void emitConnectionStatus(PortConnectionStatus status);

private:
    void makeUsbPassive();

    QString m_name;
    int m_kind = -1;
    CDeviceFactory* m_deviceFactory = nullptr;
    QObject* m_device = nullptr;
    CGPSParser* m_framingParser = nullptr;
    bool m_readOnly = false;
    bool m_settingsNeedSaving = false;
    PortConnectionStatus m_lastStatus = eNotConnected;
    int m_section = eNewConnection;
    bool m_updateInProgress = false;
    QStringList m_activeLogList;
    QString m_saveDataFilePath;
};
