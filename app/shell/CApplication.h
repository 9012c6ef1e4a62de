#pragma once

#include <QApplication>
#include <QPointer>

#include "CConnectionManagerWidget.h"
#include "CMessageDatabase.h"

class CConnectionManager;
class CMainWindow;
class QIODevice;
class QSharedMemory;

// The application object: start-up order, single-instance guard, the main
// window, the message catalogue and the global batch-file path. Created on
// main's stack; reachable process-wide through tarvikApp() once the
// single-instance check has passed. GUI thread only.
class CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv);
    ~CApplication() override;

    // Creates the single-instance segment; true when this process created it.
    bool isFirstInstance();
    void createMainWindow();

    CMainWindow* mainWindow() const;
    // The application-wide registry of connections; owned by the application.
    CConnectionManager* connectionManager() const { return m_connectionManager; }
    QString globalBatchFilePath() const { return m_globalBatchFilePath; }
    void setGlobalBatchFilePath(const QString& path) { m_globalBatchFilePath = path; }
    bool isAdvancedMode() const { return m_advancedMode; }
    CMessageDatabase& messageDatabase() { return m_messageDatabase; }
    // Answers the connections' batch-file questions from the connection manager panel.
    CConnectionManagerBatchFileOptions& batchFileOptions() { return m_batchFileOptions; }

    // Reads the known connections from the connection settings file's
    // content; false when it is no XML document with a "connectionSettings"
    // element. Public for tests.
    bool parseConnectionSettings(QIODevice* device);

private:
    void readConnectionSettings();
    void scanSerialPorts();
    void restoreSettings();
    void saveSettings();

    // Built first: the catalogue must exist before anything that reads it.
    CMessageDatabase m_messageDatabase;
    QSharedMemory* m_singleInstance = nullptr;
    CConnectionManager* m_connectionManager = nullptr;
    QPointer<CMainWindow> m_mainWindow;
    bool m_advancedMode = false;
    bool m_catalogueMissing = false; // Database.xml missing or unreadable at start
    bool m_settingsRestored = false;
    QString m_globalBatchFilePath;
    CConnectionManagerBatchFileOptions m_batchFileOptions;
};

// The application object once main has passed the single-instance check; null before.
CApplication* tarvikApp();
void setTarvikApp(CApplication* application);
