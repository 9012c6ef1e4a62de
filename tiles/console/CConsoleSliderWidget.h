#pragma once

#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QTextStream>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "ConnectionWidgetInterfaces.h"

class CSaveConfigSequence;
#include "IPersistenceSettings.h"
#include "TileInterfaces.h"

class CAutoSuggestionWidget;
class CConsoleSliderDataStore;
class CConsoleSliderDataWidget;
class CConsoleSliderLineEdit;
class CConsoleSliderTitleBar;
class CConsoleSliderWidgetAgent;
class CWidgetNotices;
class QLabel;
class QPushButton;
class QTimer;

// The console side panel of a connection window: typed commands go to the
// receiver as typed followed by "\r\n", are echoed and kept in the history;
// the receiver's text answers and the text logs for the connection's own port
// are shown. SAVECONFIG is confirmed and sent inside the save sequence (the
// program's own logs are removed from the receiver first and requested again
// afterwards); reset-type commands are watched. Command files are imported
// line by line, the pane is exported, and the capture of all incoming data is
// started and stopped here. Registered as "CConsoleSliderWidget". GUI thread
// only.
//
// What the connection window hears from its notices (CWidgetNotices):
// sliderAboutToClose() (hide the dock), receiverResetStarted() (show the
// reset progress); the connection's
// unlogCurrentViewLogs()/logCurrentViewLogs() around its SAVECONFIG make the
// window show and hide its loader.
class CConsoleSliderWidget : public QWidget,
                             public IAbstractWidget,
                             public IPersistenceSettings,
                             public IConsolePanel,
                             public ISaveConfigRequester,
                             public IHousekeepingPanel,
                             public IKeptAcrossReconnect
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IPersistenceSettings IConsolePanel ISaveConfigRequester IKeptAcrossReconnect)

public:
    static constexpr int kResetWatchMs = 1000;   // scaled by CTimeScale
    static constexpr int kFocusDelayMs = 1000;
    static constexpr int kImportPaceMs = 4;
    static constexpr QSize initialSize() { return QSize(1122, 293); }

    explicit CConsoleSliderWidget(QWidget* parent = nullptr);
    ~CConsoleSliderWidget() override;

    // IAbstractWidget
    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return m_titleStatus; }
    QColor titleBackgroundColor() override { return m_titleBackground; }
    QColor titleTextColor() override { return m_titleText; }
    QColor titleStatusTextColor() override { return m_titleStatusText; }
    void reserved8() override {}
    void requestLogs() override {}
    void cancelLogs() override {}
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override { return {}; }
    int widgetCategory() override { return ePanelCategory; }

    // IPersistenceSettings: the folders of "ConsoleSlider.orv" (loaded once
    // per process) and this connection's Visibility.
    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    // IConsolePanel
    bool isImporting() override { return m_importing; }
    void stopImport() override { stopImport(true); }
    void stopImport(bool stop);
    bool isSavingData() override { return m_saving; }
    bool isAwaitingReset() override { return m_resetPending && !m_errorSinceWatchedCommand; }

    // IKeptAcrossReconnect: the console made after a reset or reconnect has
    // the text left in the input line and the command history.
    QVariantMap keptState() override;
    void restoreKeptState(const QVariantMap& state) override;

    void stopSavingData();
    // True when the command may go out: no capture runs, it is no reset
    // command, or the user agreed to stop the capture.
    bool confirmResetWhileSaving(const QString& command);
    QString defaultSaveDataFileName() const;
    QString receiverSerialNumber() const;
    void exportToFile();
    bool hasSpaceForExport(const QString& path) const;
    void chooseSaveDataFile();
    bool isAwaitingSaveConfigAnswer() const;
    // The save the console runs: the same sequence, bounds and texts as a
    // configuration tile's (CSaveConfigSequence); child.
    CSaveConfigSequence* saveConfigSequence() const { return m_save; }

    // The process-wide folders of the console's dialogs.
    static QString importFolder();
    static QString exportFolder();
    static QString saveDataFolderInUse();
    // Test seams: the clock of the proposed file names; an empty function
    // restores the local clock. Forgets that the settings were loaded.
    static void setClockForTesting(std::function<QDateTime()> clock);
    static void resetProcessSettingsForTesting();

    CConsoleSliderTitleBar* titleBar() const { return m_titleBar; }
    CConsoleSliderDataWidget* pane() const { return m_pane; }
    CConsoleSliderLineEdit* lineEdit() const { return m_lineEdit; }
    CConsoleSliderDataStore* history() const { return m_history; }
    CConsoleSliderWidgetAgent* agent() const { return m_agent; }
    QWidget* saveConfigPrompt() const { return m_saveConfigPrompt.data(); }

signals:
    void startSaveDataRecording();
    void stopSaveDataRecording();
    void startRecording(QString path);
    void emitSignalToShowImportToolTip(bool show);

public slots:
    void onReturnPressed();
    void onTitleBarButtonClicked(int id);
    void onFirstBlockReceived();
    void onSendSaveConfig() override;
    void onAbortFileRecording();
    void processInputData();
    void resetTimerTimeOut();
    void yesClicked();
    void noClicked();
    void onTimeout();
    void upArrowPressed();
    void downArrowPressed();
    void setFocusAndTextForLineEdit(QString text);
    void hideAutoSuggestion();
    void lineEditTextChanged(QString) {}
    void importFromFile(QString path);
    void openFileDialogToSelectFile();

private slots:
    void onAnswerReceived(QByteArray answer);
    void importNextLine();
    void onSaveFinished(bool ok, int responseCode, QString text);
    void onSaveDataFileOpenFailed(QString path);
    void onSaveDataWriteFailed(QString path, QString reason);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildSaveConfigPrompt();
    void showSaveConfigPrompt();
    void closeSaveConfigPrompt();
    bool isResetCommand(const QString& text) const;
    void finishImport();
    // Ends the import when the link is down: its lines would go nowhere.
    bool stopImportWithoutLink();
    void onRecordButton();

    CConsoleSliderTitleBar* m_titleBar = nullptr;
    CConsoleSliderDataWidget* m_pane = nullptr;
    CConsoleSliderLineEdit* m_lineEdit = nullptr;
    CConsoleSliderWidgetAgent* m_agent = nullptr;
    CConsoleSliderDataStore* m_history = nullptr;
    int m_historyPosition = -1;
    CAutoSuggestionWidget* m_suggestion = nullptr;

    // Import: one line per tick of a timer owned by the console, so closing
    // the window between two lines never runs under a nested event loop.
    QFile m_importFile;
    // Reads the file as text: in the local encoding, or in the Unicode form
    // its byte order mark names (an editor's UTF-16 file).
    QTextStream m_importStream;
    bool m_importRunning = false;
    bool m_importing = false;
    qint64 m_importPaceMs = kImportPaceMs;
    QTimer* m_importTimer = nullptr;
    QString m_lastImportedLine;   // the last line the import handed on

    bool m_saving = false;
    const QStringList m_resetCommands{QStringLiteral("RESET"), QStringLiteral("FRESET"),
                                      QStringLiteral("SELECTCHANCONFIG "), QStringLiteral("MODEL "),
                                      QStringLiteral("PROFILE ACTIVATE ")};
    // Reset watch: decided on the answers that arrive after the watched
    // command, not on positions in the pane's text.
    QTimer* m_resetTimer = nullptr;
    bool m_resetPending = false;
    bool m_errorSinceWatchedCommand = false;

    CSaveConfigSequence* m_save = nullptr;   // child
    // Parentless until it is first shown inside a connection window, then a
    // dialog of that window, which may delete it first.
    QPointer<QDialog> m_saveConfigPrompt;

    QPointer<CConfig> m_config;
    QString m_widgetId;
    QString m_titleStatus;
    QColor m_titleBackground;
    QColor m_titleText{255, 255, 255, 255};
    QColor m_titleStatusText{255, 255, 255, 255};
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
