#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariant>

#include "CCustomWizardPage.h"
#include "CFusorConfigWizardData.h"
#include "FusorConfigTypes.h"
#include "FusorEditorTypes.h"

class CAlignmentModeWidget;
class CApplyVehicleBodyRotationWidget;
class CCommandHelpDialog;
class CConnectImuDataWidget;
class CHeaveFilterWidget;
class CSetImuOrientationWidget;
class CSetImuToAntOffset2Widget;
class CSetImuToAntOffsetWidget;
class CSetInsOffsetWidget;
class CSetInsRotationWidget;
class CSetInsTranslationWidget;
class CVehicleBodyRotationWidget;
class QFrame;
class QGroupBox;
class QLabel;
class QTimer;
class QToolButton;

// The last page of the INS configuration wizard, and the whole wizard for a
// configured receiver: one editor per INS command of the receiver's
// generation, each edit written into the wizard's fields; Submit builds the
// commands that differ from the receiver (CONNECTIMU and the lever arm
// always), sends them through the wizard and reports the receiver's answers;
// 1000 ms after a result the editors reload from the receiver's echoes.
// Disable disconnects the IMU; its verdict, or the loader's time-out, ends
// the disable request. GUI thread only. The form and its editors live in
// CFusorReviewSummaryWizardPage.cpp, the commands it builds and sends in
// CFusorReviewSummaryCommands.cpp, the verdict and its result in
// CFusorReviewSummaryResult.cpp and FusorReviewVerdict.
class CFusorReviewSummaryWizardPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kHideMessageMs = 6000;
    static constexpr int kReloadAfterResultMs = 1000;
    static constexpr int kInsProfileMarinePlus = 34;

    explicit CFusorReviewSummaryWizardPage(QWidget* wizard = nullptr);
    ~CFusorReviewSummaryWizardPage() override;

    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override { return stepNames().size(); }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    void updatePage(const QVariant& wizardData) override;
    void frameCommand() override;
    void setAdvancedConfigVisible(bool) override {}
    void setSaveConfig(bool save) override { m_saveConfig = save; }
    void setSummaryEnabled(bool enabled) override;
    void clearStatusMessage() override;
    bool isComplete() const override { return true; }
    bool confirmSubmit() override { return true; }
    void updateCommandSubmissionStateOnLoaderTimeout() override;
    void disableConfiguration() override;

    // The ids the page walks when it frames, in order.
    FusorCommandIds commandIds() const { return m_commandIds; }
    // The awaited ids of the last framing, one per awaited command.
    QList<quint16> awaitedIds() const { return m_awaitedIds; }
    const CFusorConfigWizardData& record() const { return m_record; }
    bool isWaitingForLogsAfterSubmit() const { return m_waitingForLogs; }

    // Judging the answers in the record (see frameCommand for the ids).
    bool allResponsesKnown(const CFusorConfigWizardData& record) const;
    bool allResponsesPositive(const CFusorConfigWizardData& record) const;
    QString failureText(const CFusorConfigWizardData& record) const;
    // The commands of the submission with their answers, in the order sent:
    // the tracker's entries the record carries, else one per awaited id.
    QList<CSubmissionTracker::Slot> commandOutcomes(const CFusorConfigWizardData& record) const;

    CConnectImuDataWidget* imuEditor() const { return m_imu; }
    CSetImuOrientationWidget* orientationEditor() const { return m_orientation; }
    CSetInsRotationWidget* insRotationEditor() const { return m_insRotation; }
    CApplyVehicleBodyRotationWidget* applyRotationEditor() const { return m_applyRotation; }
    CVehicleBodyRotationWidget* vehicleBodyRotationEditor() const { return m_vehicleBodyRotation; }
    CSetInsTranslationWidget* insTranslationEditor() const { return m_insTranslation; }
    CSetImuToAntOffset2Widget* antenna2Editor() const { return m_antenna2; }
    CSetImuToAntOffsetWidget* antenna1Editor() const { return m_antenna1; }
    CSetInsOffsetWidget* insOffsetEditor() const { return m_insOffset; }
    CAlignmentModeWidget* alignmentEditor() const { return m_alignment; }
    CHeaveFilterWidget* heaveEditor() const { return m_heave; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QGroupBox* leverArmGroup() const { return m_leverArmGroup; }
    // Shown while Submit would also switch the INS profile to Marine Plus.
    QLabel* insProfileNote() const { return m_profileNote; }
    // Shown while the receiver's INS generation is not known.
    QLabel* generationNote() const { return m_generationNote; }

public slots:
    void onIMUDataChanged(CConnectIMUData data);
    void onOrientationChanged(IMU_ORIENTATION_SWITCH upAxis, IMU_FORWARD_ORIENTATION_SWITCH forwardAxis);
    void onSetInsRotationDataChanged(CSetInsRotationLogData data);
    void onSetApplyVbrDataChanged(APPLY_VEHICLE_BODY_ROTATION_STATE state);
    void onSetVBRDataChanged(CVehicleBodyRotationLogData data);
    void onSetInsTranslationDataChanged(CSetInsTranslationLogData data);
    void onSetImuToAntOffsetDataChanged(CSetIMUToAntOffsetData data);
    void onSetImuToAntOffset2DataChanged(CSetIMUToAntOffset2Data data);
    void onSetInsOffsetDataChanged(CSetInsOffsetData data);
    void onAlignmentModeDataChanged(FUSOR_ALIGNMENT_MODE mode);
    void onSetInitAzimuthDataChanged(CSetInitAzimuthLogData data);
    void onHeaveFilterModeDataChanged(HEAVE_FILTER_MODE mode);
    void onHeaveAveragingPeriodChanged(int period);
    void onDualAntennaSelectionChanged(bool on);
    void onDisableSubmitButton(bool disable);
    void onHideMessageLabel();
    void setWaitingForLogsAfterSubmit();
    void compareValues();
    void showHelpDialogBesideButton(QToolButton* button, CCommandHelpDialog* dialog);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void buildForm();
    void connectEditors();
    void buildCommandIdList();
    void loadEditors();
    void setTitleForMode();
    void showResult(const QString& text, bool ok);
    void finishSubmission(bool ok, const QString& text);
    // The Disable's verdict: shown, and the disable request ends with it.
    void finishDisconnection(bool ok);
    void showWaitingForSave();
    // Reloads from the receiver kReloadAfterResultMs after a result.
    void scheduleReload();
    // Ends a submission whose framed list came out empty.
    void endWhenNothingWasSent();
    // An editor changed by the user (not by loading): its value is theirs.
    void userEdited();
    void enableSubmit();
    void disableSubmit();
    void refreshSubmitBlock();
    bool imuInputIncomplete() const;
    bool alignmentEntryRefused() const;
    // Whether a shown offset or rotation box reads "NA": a value the
    // receiver reported as no number, which the user has not replaced.
    bool editorShowsNoValue() const;
    bool antenna2TakesPart() const;
    bool translation2TakesPart() const;
    void setEditorShown(QWidget* editor, QWidget* placeholder, bool shown, bool collapse);
    void closeHelp();
    QString connectImuLine() const;
    // The commands of the page's ids whose values differ from the receiver's
    // (or that the receiver never reported), with the id awaited for each;
    // a CONNECTIMU line the IMU editor cannot build yet stands as an empty
    // text. No SAVECONFIG and no disconnection.
    QList<QPair<QString, int>> changedCommands() const;
    bool generationKnown() const;
    void offerNothingToSubmit();
    QVariant wizardField(const QString& key) const;
    double fieldDouble(const QString& key) const;
    float fieldFloat(const QString& key) const;
    bool visited(int pageId) const;
    CSetInsTranslationLogData recordTranslation(int kind) const;
    bool hasRecordTranslation(int kind) const;

    CFusorConfigWizardData m_record;
    FusorCommandIds m_commandIds;
    QList<quint16> m_awaitedIds;
    bool m_saveConfig = false;
    bool m_pageVisited = false;
    bool m_waitingForLogs = false;
    // Set once a submission's answers are in, cleared by an edit or a submit.
    bool m_showReceiverValues = false;
    bool m_loading = false;
    bool m_keepStatus = false;   // a failure or the waiting note is on show
    bool m_imuPortsGiven = false;
    bool m_submitting = false;
    int m_reloadTicket = 0;   // the pending reload's; a new submission bumps it

    QLabel* m_pageTitle = nullptr;
    QFrame* m_commandFrame = nullptr;
    QFrame* m_statusFrame = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_profileNote = nullptr;
    QLabel* m_generationNote = nullptr;
    QGroupBox* m_leverArmGroup = nullptr;
    QTimer* m_hideTimer = nullptr;

    CConnectImuDataWidget* m_imu = nullptr;
    CSetImuOrientationWidget* m_orientation = nullptr;
    CSetInsRotationWidget* m_insRotation = nullptr;
    CApplyVehicleBodyRotationWidget* m_applyRotation = nullptr;
    CVehicleBodyRotationWidget* m_vehicleBodyRotation = nullptr;
    CSetInsTranslationWidget* m_insTranslation = nullptr;
    CSetImuToAntOffset2Widget* m_antenna2 = nullptr;
    CSetImuToAntOffsetWidget* m_antenna1 = nullptr;
    CSetInsOffsetWidget* m_insOffset = nullptr;
    CAlignmentModeWidget* m_alignment = nullptr;
    CHeaveFilterWidget* m_heave = nullptr;
    QList<QWidget*> m_editors;
    QMap<QWidget*, QWidget*> m_placeholders;

    QPointer<CCommandHelpDialog> m_shownHelp;
    QPointer<QToolButton> m_helpButton;
    CCommandHelpDialog* m_ownHelp = nullptr;
};
