#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include "CFormEditWatch.h"
#include "CReportedDoubleSpinBox.h"
#include "CCustomWizardPage.h"
#include "FullViewWizardInfo.h"
#include "CSummarySubmission.h"

class CHelpBalloonButtons;
class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class CSummaryStatusLine;
class QToolButton;

// Page 4: lists the L-Band beams the receiver reported and keeps the row the
// user picked in the field "selectedLbandbeamIndex". GUI thread.
class CSelectLBandBeamPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 4;

    explicit CSelectLBandBeamPage(QWidget* wizard);

    int nextId() const override { return 3; }
    int previousId() const override { return 21; }
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    bool isComplete() const override { return true; }
    // Fills the beam table on the first showing only.
    void updatePage(const QVariant& wizardData) override;

    QTableWidget* beamTable() const { return m_beamTable; }
    QButtonGroup* buttonGroup() const { return m_group; }

private slots:
    void onBeamSelected(int id);

private:
    void fillTable(const QList<CLBandBeamInfo>& beams);

    QTableWidget* m_beamTable = nullptr;
    QButtonGroup* m_group = nullptr;
    int m_wizardConfigMode = -1;
};

// Page 3: reviews the receiver's PPP service (beam assignment, timeout,
// source, seed, converged criteria) with the subscription details and the
// tracked L-Band channels, frames the commands that configure or disable it
// and judges the receiver's answers. GUI thread.
class CPPPSummaryScreen : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 3;

    explicit CPPPSummaryScreen(QWidget* wizard);

    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return stepCount(); }
    bool isComplete() const override { return true; }
    // Refuses (with the reason in the error line) a submission that would
    // not send what the form shows.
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
    QComboBox* beamBox() const { return m_assignLbandBeam; }
    QSpinBox* timeoutBox() const { return m_timeoutSpin; }
    QComboBox* sourceBox() const { return m_sourceComboBox; }
    QComboBox* seedBox() const { return m_seedComboBox; }
    QLineEdit* latitudeEdit() const { return m_latVal; }
    QLineEdit* longitudeEdit() const { return m_longVal; }
    QLineEdit* heightEdit() const { return m_altVal; }
    QDoubleSpinBox* northStdDevBox() const { return m_northStdDev; }
    QComboBox* criteriaTypeBox() const { return m_convergedDeviationType; }
    QDoubleSpinBox* criteriaValueBox() const { return m_convergedDevValue; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QTableWidget* channelTable() const { return m_lbandBeamsTable; }
    QLabel* subscriptionLabel() const { return m_subscriptionType; }
    CHelpBalloonButtons* help() const { return m_help; }

public slots:
    // The wizard hid its window: the help balloon goes with it.
    void onWidgetHidden();

private slots:
    void onSpinBoxEdited(int value);
    void compareValues();

protected:
    void showEvent(QShowEvent* event) override;
    // The page keeps the wheel: a turn over it never scrolls the view behind.
    void wheelEvent(QWheelEvent* event) override;
    // An erased timeout (only the suffix left) is as invalid as one out of range.
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeading();
    void buildHelp();
    void checkErasedTimeout();
    void refreshDetails();
    void restoreFromRecord();
    void showResult(const QString& text, bool success);
    // A second after a verdict the fields take the receiver's report.
    void scheduleRefill();
    bool allAnswered() const;
    QList<int> failedCommandIds() const;
    QString failureText(bool forceFailedHeader) const;
    bool pppConfigured() const;
    // The value of a seed edit: the receiver's own double while the text is
    // the one restored from it, else the text read as a number.
    double seedValue(const QLineEdit* edit, const QString& shownText, double recordValue, bool* ok) const;
    float restoredThreshold() const;
    bool formDiffersFromReceiver() const;
    // Why the form cannot be sent as it stands (a time-out out of range, an
    // incomplete seed to SET); empty when every field is valid.
    QString invalidFieldText() const;
    // Marks a seed box whose receiver value lies outside what the box takes
    // (property "outsideRange", a red frame, the reason as its tool tip); an
    // empty reason takes the mark away.
    static void markSeedField(QLineEdit* edit, const QString& reason);
    // One place decides Submit, Cancel and Disable after any edit.
    void updateButtons();

    QLabel* m_pageTitle = nullptr;
    QComboBox* m_assignLbandBeam = nullptr;
    QSpinBox* m_timeoutSpin = nullptr;
    QLabel* m_timeoutLabel = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_sourceLabel = nullptr;
    QComboBox* m_sourceComboBox = nullptr;
    QGroupBox* m_pppConGbox = nullptr;
    QComboBox* m_convergedDeviationType = nullptr;
    CReportedDoubleSpinBox* m_convergedDevValue = nullptr;
    QComboBox* m_seedComboBox = nullptr;
    QLineEdit* m_latVal = nullptr;
    QLineEdit* m_longVal = nullptr;
    QLineEdit* m_altVal = nullptr;
    CReportedDoubleSpinBox* m_northStdDev = nullptr;
    CReportedDoubleSpinBox* m_eastStdDev = nullptr;
    CReportedDoubleSpinBox* m_heightStdDev = nullptr;
    QLabel* m_subscriptionType = nullptr;
    QLabel* m_lbandRegion = nullptr;
    QLabel* m_endYear = nullptr;
    QTableWidget* m_lbandBeamsTable = nullptr;
    QLabel* m_statusLabel = nullptr;
    CSummaryStatusLine* m_status = nullptr;
    CSummarySubmission m_submission;
    CHelpBalloonButtons* m_help = nullptr;

    FullViewWizardInfo m_record;
    QList<CLBandBeamInfo> m_beams;
    QString m_shownLatitude;
    QString m_shownLongitude;
    QString m_shownHeight;
    bool m_advancedVisible = false;
    bool m_saveConfig = false;
    // The user changed a field since the form was last filled from the
    // receiver; while the form is being filled its own changes do not count.
    CFormEditWatch m_edits{this};
    int m_wizardConfigMode = -1;
    QList<int> m_essentialIds{1733};
};
