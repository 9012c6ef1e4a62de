#pragma once

#include <QMap>
#include <QPointer>
#include <QStringList>

#include "CHedraConfigViewAgent.h"
#include "CHedraReviewForm.h"
#include "CHedraConfigWizardData.h"
#include "CHedraWizardSelectionPages.h"
#include "HedraReviewVerdict.h"

class CCommandHelpDialog;
struct CHedraMasterSetup;
struct CHedraSerialSetup;
struct CHedraRoverSetup;
class QBoxLayout;
class QFrame;
class QLineEdit;
class QScrollArea;
class QTimer;
class QToolButton;

// The last page of every path of the heading wizard and its start page (the
// "Summary Screen" of a receiver that runs as heading master or rover): one
// form with the whole master or rover set-up, filled from the guided pages'
// choices or from the receiver, compared with the receiver so that Submit is
// offered only on a change, turned into the configuring or disabling command
// list (a master's disable in two lists, what its role left cleared only
// after the commands ending the role were accepted; a master turned rover
// gets the rover's list only after the master's disable was accepted), and
// judged from the response codes and the
// log list of the records the wizard hands in. GUI thread only. The page
// coordinates: its widgets are CHedraReviewForm's, each role's command lists
// come from HedraReviewCommands, the verdict on them from HedraReviewVerdict,
// and what it reads of the receiver's record from HedraReviewReceiver.
class CHedraWizardReviewSummaryPage : public CHedraWizardPage, private CHedraReviewForm
{
    Q_OBJECT
public:
    static constexpr int kPageId = 10;
    static constexpr int kMessageTimeoutMs = 8000;
    static constexpr int kRefreshAfterResultMs = 1000;

    explicit CHedraWizardReviewSummaryPage(QWidget* wizard);
    ~CHedraWizardReviewSummaryPage() override;

    void setConnection(CConfig* connection) { m_connection = connection; }
    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override;
    int currentStep() const override { return stepCount(); }
    QMap<int, QString> stepNames() const override;
    void updatePage(const QVariant& wizardData) override;
    void frameCommand() override;
    QStringList getCommandList() override { return m_commandList; }
    void setAdvancedConfigVisible(bool visible) override;
    void setSaveConfig(bool save) override { m_saveConfig = save; }
    void setSummaryEnabled(bool enabled) override;
    void clearStatusMessage() override;
    // A submission still unanswered when the wizard's loader gives up ends as
    // failed; the page never waits for ever.
    void updateCommandSubmissionStateOnLoaderTimeout() override;
    // Refuses a set-up that would reconfigure the program's own link (or has
    // no port), and asks before turning a master into a rover.
    bool confirmSubmit() override;
    void disableConfiguration() override;

    // The four lists, appended to the command list.
    void buildConfigureCommands();
    void buildDisableCommands(HedraReview::DisablePart part);
    void buildRoverConfigureCommands();
    void buildRoverDisableCommands();
    // Completion and success of the list last sent, from the page's record.
    bool allConfigureResponsesIn() const;
    bool configureSucceeded() const;
    bool allDisableResponsesIn() const;
    bool disableSucceeded() const;

    // The text a position input shows for a value: latitude and longitude to
    // 0.1 mm (9 decimals), the height to 0.1 mm (4 decimals).
    static QString angleText(double degrees);
    static QString heightText(double metres);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    virtual void initializeFields();

private slots:
    void on_rb_master_clicked(bool checked);
    void on_rb_rover_clicked(bool checked);
    void on_rb_enable_clicked(bool checked);
    void on_rb_disable_clicked(bool checked);
    void on_cb_port_serialConfig_currentTextChanged(const QString& text);
    void on_cb_baudRate_serialConfig_currentTextChanged(const QString& text);
    void on_cb_port_imt_currentTextChanged(const QString& text);
    void on_cb_type_imt_currentTextChanged(const QString& text);
    void on_cb_port_serialConfig_rover_currentTextChanged(const QString& text);
    void on_cb_baudRate_serialConfig_rover_currentTextChanged(const QString& text);
    void on_cb_port_im_rover_currentTextChanged(const QString& text);
    void on_cb_type_im_rover_currentTextChanged(const QString& text);
    void connectFields();
    void compareValues();
    void onReceiverDataChanged(bool changed);
    void hideMessageLabel();
    void on_rb_fix_clicked();
    void on_rb_autosurvey_clicked();
    void on_leTime_editingFinished();
    void on_leHStd_editingFinished();
    void on_levStd_editingFinished();
    void on_le_lat_editingFinished();
    void on_le_long_editingFinished();
    void on_le_alt_editingFinished();
    void on_positionHelpButton_clicked(bool checked);
    void on_serialConfigTxHelpButton_clicked(bool checked);
    void on_interfaceModeTxHelpButton_clicked(bool checked);
    void on_hedraLogsHelpButton_clicked(bool checked);
    void on_interfaceModeRxHelpButton_clicked(bool checked);
    void on_serialConfigRxHelpButton_clicked(bool checked);
    void on_InterfaceModeHelpButton_clicked(bool checked);
    void on_MovingBSHelpButton_clicked(bool checked);
    void setWaitingForLogsAfterSubmit();

private:
    // Visibility.
    void showAdvancedGroups(bool on);
    void takeOut(QFrame* frame, QBoxLayout* row);
    void putIn(QFrame* frame, QBoxLayout* row);
    void setTxTitle(const QString& title);
    // The static master's position: the fixed position's inputs, else the
    // auto survey's; with `choice` the Fix / Auto Survey buttons, else the
    // label of a fixed position.
    void showPositionValues(bool fixed);
    void showPositionChoice(bool choice);
    void restoreRoleView();
    void showMasterView();
    void showRoverView();

    // Filling.
    void refreshFromReceiver();
    void fillMasterInputs();
    void fillRoverInputs();
    void selectFirstOtherSerialPort(const QList<QComboBox*>& boxes);
    void selectBaud(QComboBox* box, int port);
    // A role's corrections port as the receiver runs it (serial or network),
    // or, where it runs none, the first serial port other than the
    // connection's in `boxes` (the serial box first) with its rate.
    void showRunningPort(int port, QComboBox* interfacePort, QComboBox* serialPort, QComboBox* baudRate);
    void showFirstOtherSerialPort(const QList<QComboBox*>& boxes, QComboBox* baudRate);
    // A serial box's port, chosen by the user or the page: the wizard's field
    // and the role's interface-mode boxes follow, a network port greys the
    // serial boxes.
    void followSerialPort(QComboBox* serialPort, QComboBox* baudRate, const QString& fieldKey,
                          const QList<QComboBox*>& interfacePorts, const QString& text);
    void fillPositionInputs(double latitude, double longitude, double height);
    void disableOwnPort(QComboBox* box);

    // Receiver values.
    int serialCode(const QString& name) const;
    int correctionCode(const QString& name) const;
    int typeCode(const QString& keyword) const;
    static void followInterfacePort(QComboBox* serialPort, QComboBox* baudRate, const QString& port);
    // Whether a role's corrections go through a serial port, whose settings
    // then count: not when its interface-mode port is a network port.
    static bool hasSerialSettings(const QComboBox* interfacePort, const QComboBox* serialPort);
    // Whether a submission sends SERIALCONFIG for the serial box: only for a
    // serial corrections port, and never for the connection's own port.
    bool setsUpSerialPort(const QComboBox* interfacePort, const QComboBox* serialPort) const;
    double expectedPeriod(bool observation) const;
    bool comparePosition() const;
    // Whether the serial box's rate differs from the one the receiver
    // reports for its port (or the receiver reports none).
    bool serialDiffers(const QComboBox* portBox, const QComboBox* baudBox) const;
    // Whether a role's serial settings count and differ from the receiver's.
    bool serialSetupDiffers(const QComboBox* interfacePort, const QComboBox* serialPort,
                            const QComboBox* baudRate) const;
    // Whether the form differs from the receiver's set-up.
    bool formDiffers() const;
    bool masterFormDiffers() const;
    bool roverFormDiffers() const;

    // Commands.
    void append(const QString& command) { m_commandList << command; }
    int masterTx() const;
    int masterTxType() const;
    int masterRx() const;
    int roverRx() const;
    double positionValue(const QLineEdit* edit, double receiverValue, bool angle) const;
    // Each role's part of the form, in receiver codes.
    CHedraSerialSetup serialSetup(const QComboBox* interfacePort, const QComboBox* serialPort,
                                  const QComboBox* baudRate) const;
    CHedraMasterSetup masterSetup() const;
    CHedraRoverSetup roverSetup() const;
    // What the list last sent awaits, for its configuring or disabling verdict.
    HedraReview::CSentList sentList(bool disabling) const;
    void showWaitingForSave();
    QString failureHeadline() const;

    // Results.
    QString roleCaption() const;
    void showStatus(const QString& text, const QColor& colour);
    // Scrolls the wizard's scroll area so that a shown message is in view.
    void keepStatusInView();
    void showConfigureResult();
    void showDisableResult();
    // The disable request ends with its verdict, whatever it was.
    void endDisable();
    // After a verdict: nothing offered until the receiver's reports, asked
    // for again, are in; then the form shows them.
    void showReceiverAfterVerdict();
    // A line naming the role-ending commands accepted before a failed cleanup.
    QString acceptedRoleEndText() const;
    // Whether a disabling list is the rover's (else the master's).
    bool disablesRover() const;
    // The commands ending the master's role have their verdict.
    void finishRoleEndStep();
    // The rest of the master's disabling list of a change to rover has its verdict.
    void finishMasterStep();
    void sendNextStep();

    // Help.
    void showHelp(QToolButton* button, bool checked, const QString& referenceLine, double widthFactor,
                  int lines, const QString& document);
    void hideHelp();
    // Whether the static master's position inputs in use hold numbers in
    // their ranges; if not, says which does not and answers false.
    bool positionInputsInRange();
    // Refreshes from the receiver kRefreshAfterResultMs after a result,
    // waiting for its reports meanwhile.
    void scheduleRefresh();
    void checkNumberEdit(QLineEdit* edit, double bottom, double top, const QString& resetText,
                         const QString& fieldKey = QString(), const QString& fieldText = QString());

    QPointer<CConfig> m_connection;
    QPointer<QScrollArea> m_scrollArea;   // the wizard's, found when a message first shows
    int m_mode = -1;
    QString m_role;
    QString m_answer;
    bool m_advancedVisible = true;
    QStringList m_currentBaudList;
    const QMap<int, QString> m_correctionTypes;
    QMap<int, QString> m_serialPorts;
    QMap<int, QString> m_correctionPorts;
    QStringList m_correctionPortNames;
    CHedraConfigWizardData m_record;
    bool m_pageVisited = false;
    QStringList m_commandList;
    bool m_splitPorts = false;
    bool m_roverFix = false;
    bool m_saveConfig = false;
    // Whether the list last framed ends with SAVECONFIG, so its answer is awaited.
    bool m_listSaves = false;
    // Whether the list last framed holds SERIALCONFIG, so its answer is awaited.
    bool m_listSetsUpSerialPort = false;
    // A master turned into a rover, in two steps: the master's disabling
    // list first; the rover's list only once every command of it was
    // accepted.
    bool m_masterStep = false;
    bool m_roverStep = false;
    // A master's disable goes in two parts: the commands that end the role,
    // then, only once every one of them was accepted, the ones clearing what
    // the role left (FIX, POSAVE, the correction logs), with the save.
    HedraReview::DisablePart m_disablePart = HedraReview::DisablePart::Whole;
    bool m_cleanupStep = false;       // the next list is the cleanup part
    bool m_changingToRover = false;   // the master's disable begins a change to rover
    bool m_roverAfterMaster = false;  // the list sent is the rover's, the master disabled before it
    QStringList m_roleEndNames;       // the role-ending commands of the master's disable
    QTimer* m_messageTimer = nullptr;
    bool m_waitingForLogs = false;
    // Counts the refreshes after a result; a refresh whose number is no
    // longer the last runs nothing.
    int m_refreshTicket = 0;
    bool m_refilling = false;   // the inputs are being refilled from the receiver
    const QStringList m_observationPeriods;
    const QStringList m_referencePeriods;
    double m_scale = 1.0;
    CCommandHelpDialog* m_helpBalloon = nullptr;   // owned, no parent
    QPointer<QToolButton> m_lastHelpButton;

};
