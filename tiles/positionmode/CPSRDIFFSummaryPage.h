#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

#include "CCustomWizardPage.h"
#include "CFormEditWatch.h"
#include "FullViewWizardInfo.h"
#include "BaseRoverSummary.h"
#include "CSummarySubmission.h"

class CCommandHelpDialog;
class CHelpBalloonButtons;
class CSummaryStatusLine;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// Page 14, the end of the PSRDIFF branch and the page of the "PSRDIFF" summary
// tab: the receiver's pseudorange-differential role (base or rover) with its
// port and corrections type, a base's moving-base switch and reference
// position, a rover's source, source time-out and differential time-out. It
// frames the commands that configure or disable the role, judges the
// receiver's responses from the record's commandResponses and shows the
// result for kMessageTimeoutMs. GUI thread only.
class CPSRDIFFSummaryPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 14;
    static constexpr int kMessageTimeoutMs = 8000;
    static constexpr int kRefreshAfterResultMs = 1000;
    static constexpr int kMinTimeoutS = 2;
    static constexpr int kMaxTimeoutS = 1000;
    // The source time-out box's top.
    static constexpr int kMaxSourceTimeoutS = 3600;
    static constexpr int kGroupMinimumWidthPx = 600;

    explicit CPSRDIFFSummaryPage(QWidget* wizard);

    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    bool isComplete() const override { return true; }
    void updatePage(const QVariant& wizardData) override;
    // A record that comes while the summary is at rest: a form the user has
    // not changed shows it, as on the page's first showing. Nothing is sent
    // and the role the page shows does not switch.
    void followReport(const QVariant& wizardData);
    void frameCommand() override;
    QStringList getCommandList() override;
    QList<int> awaitedResponseIds() const override { return m_submission.awaitedIds(); }
    // Asks before turning a base into a rover; also refuses (with the field
    // marked) a position that is not a number in range and a port that is the
    // connection's own or none.
    bool confirmSubmit() override;
    void disableConfiguration() override;
    void updateCommandSubmissionStateOnLoaderTimeout() override;
    void clearStatusMessage() override;
    void setSaveConfig(bool save) override { m_saveConfig = save; }
    void setAdvancedConfigVisible(bool visible) override;
    void setSummaryEnabled(bool enabled) override;

    // Widgets, for the owner's tests.
    QRadioButton* baseButton() const { return m_baseHeadingBtn; }
    QRadioButton* roverButton() const { return m_roverHeadingBtn; }
    QComboBox* basePortBox() const { return m_basePortCB; }
    QComboBox* baseTypeBox() const { return m_baseTypeCB; }
    QComboBox* roverPortBox() const { return m_roverPortCB; }
    QComboBox* roverTypeBox() const { return m_roverTypeCB; }
    QComboBox* movingBaseBox() const { return m_movingBaseCB; }
    QComboBox* sourceBox() const { return m_sourceCB; }
    QCheckBox* sourceTimeoutAutoBox() const { return m_sourceTimeoutAuto; }
    QSpinBox* sourceTimeoutBox() const { return m_sourceTimeoutSB; }
    QSpinBox* delayBox() const { return m_delaySB; }
    QRadioButton* fixButton() const { return m_fixRB; }
    QRadioButton* autoSurveyButton() const { return m_autoSurveyRB; }
    QLineEdit* latitudeEdit() const { return m_position.latitude; }
    QLineEdit* longitudeEdit() const { return m_position.longitude; }
    QLineEdit* altitudeEdit() const { return m_position.altitude; }
    QLineEdit* maxTimeEdit() const { return m_position.maxTime; }
    QLineEdit* maxHStdEdit() const { return m_position.maxHStd; }
    QLineEdit* maxVStdEdit() const { return m_position.maxVStd; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QList<QLabel*> correctionLogLabels() const { return m_logLabels; }
    QLabel* titleLabel() const { return m_pageTitle; }
    QList<QToolButton*> helpButtons() const;
    CCommandHelpDialog* helpBalloon() const;

protected:
    // Sets the title by the wizard's view ("Summary Screen" or "Review Summary").
    void showEvent(QShowEvent* event) override;
    // An emptied Delay box is as invalid as one out of range.
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void showLoader();
    void hideLoader();

public slots:
    void onSpinBoxEdited(int value);
    void onWidgetHidden();
    void compareValues(const QString& = QString());

private slots:
    void setWaitingForLogsAfterSubmit();
    void onRoleToggled(bool);
    void onPositionTypeToggled(bool);

private:
    void buildForm();
    QToolButton* addHelpButton(const char* name, QWidget* parent);
    bool delayInvalid() const;
    // The fields of the checked role (rover delay; a fixed base's position;
    // a surveying base's limits) that the receiver would not take.
    QList<QWidget*> invalidFields() const;
    void checkEmptyDelay();
    void updateTitle();
    void deriveRole();
    void refresh();
    void fillTables();
    void fillBaseValues();
    void fillRoverValues();
    void showRole(int role);
    void showPositionFields();
    void showCorrectionLogs();
    void selectPort(QComboBox* box, bool base);
    // The failure header (or the lost link) followed by the failed commands.
    QString failureText() const;
    // After a verdict: the page refills from the record; true when so.
    bool refillAfterVerdict();
    QString roleName() const;
    void showResult(const QString& text, bool success);
    int portCode(const QComboBox* box) const;
    int correctionsType(const QComboBox* box) const;
    void storeField(const char* key, int value, int type);

    QLabel* m_pageTitle = nullptr;
    QButtonGroup* m_roleGroup = nullptr;
    QRadioButton* m_baseHeadingBtn = nullptr;
    QRadioButton* m_roverHeadingBtn = nullptr;
    QFrame* m_baseFrame = nullptr;
    QFrame* m_roverFrame = nullptr;
    QComboBox* m_basePortCB = nullptr;
    QComboBox* m_baseTypeCB = nullptr;
    QList<QLabel*> m_logLabels;
    QLabel* m_movingBaseLabel = nullptr;
    QComboBox* m_movingBaseCB = nullptr;
    QWidget* m_positionGroupBox = nullptr;
    QRadioButton* m_fixRB = nullptr;
    QRadioButton* m_autoSurveyRB = nullptr;
    BaseRoverSummary::PositionEdits m_position;
    QComboBox* m_roverPortCB = nullptr;
    QComboBox* m_roverTypeCB = nullptr;
    QCheckBox* m_sourceTimeoutAuto = nullptr;
    QSpinBox* m_sourceTimeoutSB = nullptr;
    QSpinBox* m_delaySB = nullptr;
    QLabel* m_sourceLabel = nullptr;
    QComboBox* m_sourceCB = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    CSummaryStatusLine* m_status = nullptr;
    CHelpBalloonButtons* m_help = nullptr;
    QList<QWidget*> m_advancedWidgets;
    QList<QWidget*> m_movingBaseWidgets;
    QList<QWidget*> m_positionTypeWidgets;

    QMap<int, QString> m_sourceTexts;
    QMap<int, QString> m_movingBaseTexts;
    QMap<int, QString> m_portTexts;
    QMap<int, QString> m_correctionsTypeTexts;
    FullViewWizardInfo m_record;
    int m_rememberedSourceTimeout = 0;
    // Whether the receiver's source time-out option is one the page shows,
    // and the option and value shown for it at the fill.
    bool m_sourceTimeoutKnown = false;
    bool m_shownSourceTimeoutAuto = false;
    int m_shownSourceTimeout = 0;
    int m_wizardConfigMode = -1;
    bool m_saveConfig = false;
    bool m_advancedVisible = false;
    bool m_visited = false;
    bool m_tablesFilled = false;
    bool m_roleSwitchPending = false;
    bool m_waitingAfterSubmit = false;
    // The role of the last successful configuration (kBase, kRover), -1 none.
    int m_configuredRole = -1;
    // A rover was configured when the submission was framed.
    bool m_roverRemains = false;
    CSummarySubmission m_submission;
    CFormEditWatch m_edits{this};
    // The connection's port when the port lists were last filled.
    QString m_rowsPortName;
};
