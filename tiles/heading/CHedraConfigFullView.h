#pragma once

#include <QStringList>
#include <QWidget>

#include "CHedraConfigWizardData.h"

class CConfig;
class CCustomLoader;
class CHedraConfigWizard;
class CSubmissionTracker;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QVBoxLayout;

class IAbstractHedraConfigFullViewWidget
{
public:
    virtual ~IAbstractHedraConfigFullViewWidget() = default;
    virtual void updateData(CHedraConfigWizardData record) = 0;
    virtual void updateRates() = 0;
};

class IAbstractHedraConfigWidget
{
public:
    virtual ~IAbstractHedraConfigWidget() = default;
    virtual void setConfigValue(CConfig* connection) = 0;
};

// Switches the dual-card set-up on or off. It shows the receiver's switch
// (no choice while that is not known) and offers Submit only for a choice
// that differs from it. After a submit Submit stays greyed and a spinner
// turns until the tile's verdict on the submission: success, the refused
// command with the receiver's answer, or no answer at the submission's bound.
class CDualCardConfiguration : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusHideDelayMs = 8000;
    explicit CDualCardConfiguration(QWidget* parent = nullptr);
    void setRecord(const CHedraConfigWizardData& record);
    // The verdict on the submission (ok: every command, and a SAVECONFIG
    // asked for, accepted); ignored unless this panel submitted.
    void showSubmissionResult(bool ok, const CSubmissionTracker& submission);
    // The save of this panel's submission is not confirmed yet.
    void showSaveUnconfirmed();
    bool isWaitingForResult() const { return m_submitted; }
    CCustomLoader* spinner() const { return m_spinner; }

signals:
    void sendCommandList(QStringList& commands);

private slots:
    void on_m_btnSubmit_clicked();
    void on_m_btnCancel_clicked() {}
    void on_rb_enable_clicked();
    void on_rb_disable_clicked();
    void hideStatusMessage();

private:
    // The choice shown: 1 enable, 0 disable, -1 none.
    int choice() const;
    void showChoice(int dualCardSwitch);
    void onChoiceClicked();
    void updateSubmitEnabled();

    CHedraConfigWizardData m_record;
    bool m_submitted = false;   // a submit whose verdict is not shown yet
    bool m_enabledAtSubmit = true;
    // The receiver's switch as last reported or accepted, -1 while not known.
    int m_receiverSwitch = -1;
    // The record's switch last seen: a report changes it, and only then
    // does the panel take it as the receiver's (the echo is asked for once,
    // so an accepted submit is not echoed back).
    int m_reportedSwitch = -1;
    bool m_userChose = false;   // the user picked a choice the receiver has not reported
    QStringList m_commands;
    QRadioButton* m_enable = nullptr;
    QRadioButton* m_disable = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_submit = nullptr;
    CCustomLoader* m_spinner = nullptr;
    QTimer* m_hideTimer = nullptr;
};

// Dual-antenna heading with its heading and position output rates. After a
// submit a spinner turns until the tile's verdict on the submission, which
// always comes: success, the refused command with the receiver's answer, or
// no answer at the submission's bound (a SAVECONFIG within the save's own).
class CDualAntennaConfiguration : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStatusHideDelayMs = 8000;
    static constexpr int kSpinnerSizePx = 100;
    static constexpr int kSpinnerAboveSubmitPx = 120;
    explicit CDualAntennaConfiguration(QWidget* parent = nullptr);
    void setRecord(const CHedraConfigWizardData& record);
    void showRecordRates();
    // The verdict on the submission (ok: every command, and a SAVECONFIG
    // asked for, accepted); ignored unless this panel submitted.
    void showSubmissionResult(bool ok, const CSubmissionTracker& submission);
    void showSaveUnconfirmed();
    bool isWaitingForResult() const { return m_pending; }

    CCustomLoader* spinner() const { return m_spinner; }

signals:
    void sendCommandList(QStringList& commands);

private slots:
    void on_m_btnCancelDAA_clicked();
    void on_m_btnSubmitDAA_clicked();
    void hideStatusMessage();

private:
    // Whether Submit would change the receiver: its dual-antenna heading is
    // off, or a box shows another rate than it reports.
    bool differsFromReceiver() const;
    void updateSubmitEnabled();
    void hideFailure();

    CHedraConfigWizardData m_record;
    QStringList m_commands;
    bool m_pending = false;   // a submit whose verdict is not shown yet
    QComboBox* m_heading = nullptr;
    QComboBox* m_position = nullptr;
    QCheckBox* m_saveConfig = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_submit = nullptr;
    CCustomLoader* m_spinner = nullptr;
    QTimer* m_hideTimer = nullptr;
};

// The heading tile's full view: the dual-card panel, the dual-antenna panel
// or the heading wizard, chosen by the first record for the tile's life.
class CHedraConfigFullViewWidget : public QWidget,
                                   public IAbstractHedraConfigFullViewWidget,
                                   public IAbstractHedraConfigWidget
{
    Q_OBJECT
public:
    explicit CHedraConfigFullViewWidget(QWidget* parent = nullptr);
    ~CHedraConfigFullViewWidget() override;

    void updateData(CHedraConfigWizardData record) override;
    void updateRates() override;
    void setConfigValue(CConfig* connection) override;
    // The tile's verdict on a submission, for the panel that made it.
    void showSubmissionResult(bool ok, const CSubmissionTracker& submission);
    // The running save is not confirmed yet, said by the panel that made it.
    void showSaveUnconfirmed();

    CHedraConfigWizard* wizard() const { return m_wizard; }
    CDualCardConfiguration* dualCardPanel() const { return m_dualCard; }
    CDualAntennaConfiguration* dualAntennaPanel() const { return m_dualAntenna; }

signals:
    void sendCommandList(QStringList& commands);
    void enableTileView();

private:
    QVBoxLayout* m_contentLayout = nullptr;
    CDualCardConfiguration* m_dualCard = nullptr;
    CHedraConfigWizard* m_wizard = nullptr;
    CDualAntennaConfiguration* m_dualAntenna = nullptr;
    bool m_built = false;
    CHedraConfigWizardData m_record;
};
