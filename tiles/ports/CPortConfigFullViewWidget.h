#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "IAbstractPortConfigWidget.h"

class CIcomConfigFullViewPage;
class CInterfaceModeFullViewPage;
class CSerialConfigFullViewPage;
class CSubmissionTracker;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

// The full view of the port configuration tile: the tabs "COM Config",
// "Interface Mode" and "ICOM Config" with their editing pages, a result line,
// "Save Config", "Cancel" and "Submit". Submit sends the current tab's
// commands through the shared submission tracker: every command is judged by
// its own answer, SAVECONFIG (through the connection's log housekeeping)
// leaves only once every command before it was accepted, and a lost link ends
// the submission. The connected port's own command leaves last, once the rest
// (and its save) was accepted, as a submission of its own; the view then
// reconnects with the new settings or closes the window, as the user chose,
// also when that answer does not come within kConnectedPortWaitMs (the port
// may take its new settings without answering at the old ones). Both are
// handed to the event loop, since they delete this view.
// The result line names each command that was refused, unanswered, not sent
// or lost with the link; after a failure every row whose command the receiver
// did not accept shows the receiver's values again. GUI thread only.
class CPortConfigFullViewWidget : public QWidget, public IAbstractPortConfigWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPortConfigWidget)

public:
    static constexpr int kSerialTab = 0;
    static constexpr int kInterfaceModeTab = 1;
    static constexpr int kIcomTab = 2;
    static constexpr int kOk = 1;
    // How long the connected port's answer is awaited before the reconnect
    // or close; how long a result shows.
    static constexpr int kConnectedPortWaitMs = 3000;
    static constexpr int kResultShownMs = 8000;
    static const char* const kSaveConfigKey;

    // `savingTile`: the tile (an ISaveConfigRequester) the submissions save through.
    explicit CPortConfigFullViewWidget(QObject* savingTile, QWidget* parent = nullptr);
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
    // The submissions of this view; the tile attaches it (its save sequence
    // speaks through the tile). Owned by the view.
    CSubmissionTracker* submissionTracker() const { return m_tracker; }
    // A submission (or the connected port's step after it) is running.
    bool isAwaitingResponses() const { return m_phase != Phase::Idle; }
    bool isWaitingForConnectedPort() const;
    bool isSavingConfig() const;

signals:
    void SendCommandsList(QStringList commands);
    // After a verdict: the tile asks the receiver again for the port
    // settings, so that the tables show what it now has.
    void askForSettingsAgain();
    void enableICOMConfigTab(bool enabled);

public slots:
    void enableCancelAndSubmitButton(bool enabled);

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
    enum class Phase { Idle, Commands, ConnectedPort };

    void setupForm();
    // The tab's commands in sending order, the connected port's own one apart.
    void collectCommands(int tab, bool save, QStringList& commands, QString& connectedPortCommand);
    void startSubmission(int tab, const QStringList& commands, const QString& connectedPortCommand);
    void answer(quint16 messageId, int result);
    void onSubmissionFinished(bool ok);
    // The result line of the submission of `m_submissionTab`.
    void showResult(bool ok, const QStringList& lines);
    // Every row whose command the receiver did not accept shows its values.
    void restoreRowsNotAccepted(const QStringList& commands, const QList<bool>& accepted);
    QAbstractItemModel* modelOf(int tab) const;
    void discardChangesOf(int tab);
    // The port a command of the tile configures, and the receiver's name of
    // the command with that port.
    static QString commandPort(quint16 messageId, const QString& command);
    static QString commandName(quint16 messageId, const QString& command);
    // The bounded wait for the connected port's answer is over.
    void onConnectedPortWaitOver();
    void updatePageState(int tab);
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
    QTimer* m_messageTimer = nullptr;   // single shot, child
    QTimer* m_retryTimer = nullptr;     // single shot, child: the connected port's wait
    CSubmissionTracker* m_tracker = nullptr;   // child
    Phase m_phase = Phase::Idle;
    int m_submissionTab = kSerialTab;
    // The running submission's commands without SAVECONFIG, in sending order,
    // and the connected port's own command that follows them.
    QStringList m_commands;
    QString m_connectedPortCommand;
    QString m_serialConnectedKey;
    QString m_icomConnectedKey;
    QPointer<CConfig> m_configuration;
    QAbstractItemModel* m_serialModel = nullptr;
    QAbstractItemModel* m_interfaceModel = nullptr;
    QAbstractItemModel* m_icomModel = nullptr;
    bool m_icomEnabled = false;
    double m_scale = 1.0;
};
