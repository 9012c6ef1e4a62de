#pragma once

#include <QDoubleSpinBox>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QStringList>

#include "CFormEditWatch.h"
#include "CReportedDoubleSpinBox.h"
#include "CCustomWizardPage.h"
#include "FullViewWizardInfo.h"
#include "CSummarySubmission.h"

class CHelpBalloonButtons;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CSummaryStatusLine;
class QToolButton;

// The SBAS system the guided SBAS page chose (a key of the SBAS system table;
// 0 no known system), carried by the wizard field "SBASCONTROL".
enum SBAS_CONTROL_SYSTEM : qint32 { eNoSbasControlSystem = 0 };
Q_DECLARE_METATYPE(SBAS_CONTROL_SYSTEM)

// A double spin box that shows its value without trailing zeros (7.5, not
// 7.5000), so an angle reads as the receiver reported it.
class CTrimmedDoubleSpinBox : public CReportedDoubleSpinBox
{
    Q_OBJECT

public:
    using CReportedDoubleSpinBox::CReportedDoubleSpinBox;
    QString textFromValue(double value) const override;
};

// Page 20: the SBAS system to use, stored as the field "SBASCONTROL". GUI thread.
class CSBASSystemPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 20;

    explicit CSBASSystemPage(QWidget* wizard);

    int nextId() const override { return 19; }
    int previousId() const override { return 21; }
    int stepCount() const override { return 3; }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return 2; }
    bool isComplete() const override { return true; }
    // First showing: AUTO; later showings restore the stored choice.
    void updatePage(const QVariant& wizardData) override;

    QComboBox* systemBox() const { return m_systemCB; }

private slots:
    void on_systemCB_currentTextChanged(const QString& text);

private:
    QComboBox* m_systemCB = nullptr;
    int m_selectedSystem = 1;
    QMap<int, QString> m_systemTable;
    bool m_pageVisited = false;
};

// Page 19: reviews the receiver's SBAS use (system, PRN, test mode,
// elevation cutoff, time-out), frames SBASCONTROL, SBASECUTOFF and
// SBASTIMEOUT (and SAVECONFIG last when asked) or the disabling SBASCONTROL,
// and judges the receiver's answers. GUI thread.
class CSBASSummaryPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 19;

    explicit CSBASSummaryPage(QWidget* wizard);

    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    bool isComplete() const override { return true; }
    // Refuses (and shows the range) while the PRN is not one the receiver
    // takes; a disable needs no form.
    bool confirmSubmit() override;
    void updatePage(const QVariant& wizardData) override;
    void frameCommand() override;
    QStringList getCommandList() override { return m_submission.commands(); }
    void setAdvancedConfigVisible(bool visible) override;
    void setSaveConfig(bool save) override { m_saveConfig = save; }
    void setSummaryEnabled(bool enabled) override;
    void clearStatusMessage() override;
    void updateCommandSubmissionStateOnLoaderTimeout() override;
    void disableConfiguration() override;

    QList<int> awaitedResponseIds() const { return m_submission.awaitedIds(); }
    QComboBox* systemBox() const { return m_systemCB; }
    QLineEdit* prnEdit() const { return m_prnEdit; }
    QComboBox* testModeBox() const { return m_testModeCB; }
    QDoubleSpinBox* cutoffBox() const { return m_cutoffBox; }
    QCheckBox* timeoutAutoBox() const { return m_timeoutAuto; }
    QDoubleSpinBox* timeoutBox() const { return m_timeoutBox; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* statusLabel() const { return m_statusLabel; }
    CHelpBalloonButtons* help() const { return m_help; }

public slots:
    // The wizard hid its window: the help balloon goes with it.
    void onWidgetHidden();

private slots:
    void on_sbasTimeoutCheckbox_clicked(bool checked);
    void sbasControlSystemChanged(const QString& text);
    void on_sbasPRN_textChanged(const QString& text);
    void on_sbasTimeoutSpinBox_editingFinished();
    void compareValues();
    // One place decides Submit, Cancel and Disable after any edit: an
    // invalid PRN keeps Submit off whatever else changed.
    void updateButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setHeading();
    void buildHelp();
    void selectSystem();
    void restoreFromRecord();
    void evaluate();
    void showResult(const QString& text, bool success);
    // A second after a verdict the fields take the receiver's report.
    void scheduleRefill();
    QList<int> failedCommandIds() const;
    QString failureText() const;
    // The failure header, or the lost link.
    QString failureHeader() const;
    bool sbasConfigured() const;
    bool prnValid() const;
    bool formDiffersFromReceiver() const;
    // The receiver's delay as the box holds it (rounded to its decimals).
    double shownReceiverDelay() const;

    QLabel* m_pageTitle = nullptr;
    QComboBox* m_systemCB = nullptr;
    QLineEdit* m_prnEdit = nullptr;
    QComboBox* m_testModeCB = nullptr;
    QLabel* m_errorLabel = nullptr;
    QCheckBox* m_timeoutAuto = nullptr;
    CTrimmedDoubleSpinBox* m_timeoutBox = nullptr;
    QLabel* m_cutoffLabel = nullptr;
    CTrimmedDoubleSpinBox* m_cutoffBox = nullptr;
    QLabel* m_statusLabel = nullptr;
    CSummaryStatusLine* m_status = nullptr;
    CSummarySubmission m_submission;
    CHelpBalloonButtons* m_help = nullptr;
    QToolButton* m_controlHelp = nullptr;
    QToolButton* m_cutoffHelp = nullptr;
    QToolButton* m_timeoutHelp = nullptr;

    FullViewWizardInfo m_record;
    bool m_advancedVisible = false;
    bool m_saveConfig = false;
    int m_wizardConfigMode = -1;
    int m_selectedSystem = 1;
    double m_lastManualTimeout = 0.0;
    QMap<int, QString> m_systemTable;
    QMap<int, QString> m_testModeTable;
    bool m_pageVisited = false;
    bool m_systemBound = false;
    // The user changed a field since the form was last filled from the
    // receiver; while the form is being filled its own changes do not count.
    CFormEditWatch m_edits{this};
    QList<int> m_mainCommandIds{652};
};
