#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "IAbstractPortConfigWidget.h"

class CIcomConfigFullViewPage;
class CInterfaceModeFullViewPage;
class CSerialConfigFullViewPage;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

// The full view of the port configuration tile: the tabs "COM Config",
// "Interface Mode" and "ICOM Config" with their editing pages, a result line,
// "Save Config", "Cancel" and "Submit". Submit sends the current tab's
// commands: on the serial and ICOM tabs one per response, SAVECONFIG second
// to last and the connected port's own command last; the interface-mode tab
// its list at once, up to SAVECONFIG, and the connected port's command once
// the save is over. SAVECONFIG goes to the tile (SaveConfigCommand), which
// has the connection remove the program's logs first, and leaves only when
// every command before it was accepted; its result comes back through
// onSaveConfigFinished. After the connected port's command the view
// reconnects with the new settings or closes the window, as the user chose;
// both are handed to the event loop, since they delete this view. GUI thread only.
class CPortConfigFullViewWidget : public QWidget, public IAbstractPortConfigWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPortConfigWidget)

public:
    static constexpr int kSerialTab = 0;
    static constexpr int kInterfaceModeTab = 1;
    static constexpr int kIcomTab = 2;
    static constexpr int kOk = 1;
    // How long the connected port's answer is awaited; how long a result shows.
    static constexpr int kConnectedPortWaitMs = 3000;
    static constexpr int kResultShownMs = 8000;
    // A command of a submission (other than the connected port's, which has
    // its own wait) is answered within this bound, or counts as unanswered.
    static constexpr int kAnswerBoundMs = 10000;
    static const char* const kSaveConfigKey;

    explicit CPortConfigFullViewWidget(QWidget* parent = nullptr);
    ~CPortConfigFullViewWidget() override;

    void setSerialConfigModel(QAbstractItemModel* model) override;
    void setInterfaceModeModel(QAbstractItemModel* model) override;
    void setIcomConfigModel(QAbstractItemModel* model) override;
    void setConfiguration(CConfig* configuration) override;
    void submitSerialConfig(int result) override;
    void submitInterfaceMode(int result) override;
    void submitIcomConfig(int result) override;
    void submitCurrentTab(int result) override;
    void submitSerialConfigIfCurrent(int result) override;
    qint64 currentTabIndex() override;
    void setCurrentTabIndex(qint64 index) override;
    QWidget* currentTabWidget() override;
    QWidget* widget() override { return this; }
    void refreshViews() override;
    void setIcomConfigEnabled(bool enabled) override;

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QCheckBox* saveConfigBox() const { return m_saveConfig; }
    QPushButton* submitButton() const { return m_submitButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    CSerialConfigFullViewPage* serialPage() const { return m_serialPage; }
    CInterfaceModeFullViewPage* interfacePage() const { return m_interfacePage; }
    CIcomConfigFullViewPage* icomPage() const { return m_icomPage; }
    int pendingResponses() const { return m_pendingResponses; }
    bool isAwaitingResponses() const { return m_awaitingResponses; }
    bool isWaitingForConnectedPort() const;
    bool isSavingConfig() const { return m_savingTab >= 0; }

signals:
    void SendCommandsList(QStringList commands);
    // The submission's SAVECONFIG, for the tile's save sequence.
    void SaveConfigCommand(QString command);
    void enableICOMConfigTab(bool enabled);

public slots:
    void enableCancelAndSubmitButton(bool enabled);
    // The result of the SAVECONFIG asked for by SaveConfigCommand: 1 saved,
    // else the receiver's code or CSaveConfigSequence::kNoAnswer / kNotSent.
    void onSaveConfigFinished(int result);

private slots:
    void on_submitButton_clicked();
    void on_cancelButton_clicked();
    void hideMessageLabel();
    void onCurrentTabIndexChanged(int index);
    void retryOrCloseConnectionIfSelected();
    void onEnableICOMConfigTab(bool enabled);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct PacedTab
    {
        QHash<QString, QString>* commands;
        QStringList* pendingKeys;
        const QString* connectedKey;
    };

    void setupForm();
    PacedTab pacedTab(int tab);
    void startPacedSubmission(int tab, const QHash<QString, QString>& commands);
    void handlePacedResponse(int tab, int result);
    void sendKey(const PacedTab& tab, QString key);
    // The SAVECONFIG of `tab`'s submission; not sent after a refusal.
    void requestSaveConfig(int tab, const QString& command);
    void startInterfaceSave();
    void onCommandResult(int result);
    // The bounded wait for the connected port's answer is over.
    void onConnectedPortWaitOver();
    void onAnswerBoundOver();
    void updatePageState(int tab);
    void disableButtonsFor(int pendingCount, bool save);
    static void refreshModel(QAbstractItemModel* model, int firstRow);

    QTabWidget* m_tabWidget = nullptr;
    QLabel* m_messageLabel = nullptr;
    QCheckBox* m_saveConfig = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_submitButton = nullptr;
    CSerialConfigFullViewPage* m_serialPage = nullptr;
    CInterfaceModeFullViewPage* m_interfacePage = nullptr;
    CIcomConfigFullViewPage* m_icomPage = nullptr;
    quint8 m_tabFontPointSize = 10;
    quint16 m_tabWidth = 130;
    int m_pendingResponses = 0;
    bool m_awaitingResponses = false;
    // An interface-mode submission whose last command is the connected port's.
    bool m_interfaceConnectedPending = false;
    QTimer* m_messageTimer = nullptr;   // single shot, child
    QTimer* m_retryTimer = nullptr;     // single shot, child
    QTimer* m_answerTimer = nullptr;    // single shot, child: the answer bound
    QHash<QString, QString> m_serialCommands;
    QHash<QString, QString> m_icomCommands;
    QString m_serialConnectedKey;
    QString m_icomConnectedKey;
    QString m_lastSentKey;
    QStringList m_serialPendingKeys;
    QStringList m_icomPendingKeys;
    // The tab whose SAVECONFIG runs; -1 when none.
    int m_savingTab = -1;
    // An interface-mode submission with SAVECONFIG: the answers still due
    // before it, the command itself and the commands after it.
    int m_interfaceAnswersBeforeSave = 0;
    QString m_interfaceSaveCommand;
    QStringList m_interfaceAfterSave;
    QPointer<CConfig> m_configuration;
    QAbstractItemModel* m_serialModel = nullptr;
    QAbstractItemModel* m_interfaceModel = nullptr;
    QAbstractItemModel* m_icomModel = nullptr;
    bool m_icomEnabled = false;
    double m_scale = 1.0;
};
