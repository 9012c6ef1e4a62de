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
class QToolButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTextEdit;

// Page 7, the end of the RTK branch and the page of the "RTK" summary tab: the
// receiver's RTK role (base or rover) with its port and corrections type, a
// base's moving-base switch and reference position, a rover's RTK time-out and
// source. It frames the commands that configure or disable the role, judges
// the receiver's responses from the record's commandResponses and shows the
// result for kMessageTimeoutMs. GUI thread only.
class CRTKSummaryPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 7;
    static constexpr int kMessageTimeoutMs = 8000;
    static constexpr int kRefreshAfterResultMs = 1000;
    static constexpr int kMinRtkTimeoutS = 5;
    static constexpr int kMaxRtkTimeoutS = 60;

    explicit CRTKSummaryPage(QWidget* wizard);
    ~CRTKSummaryPage() override;

    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return stepCount(); }
    bool isComplete() const override { return true; }

    void updatePage(const QVariant& wizardData) override;
    // A record that comes while the summary is at rest: a form the user has
    // not changed shows it, as on the page's first showing. Nothing is sent
    // and the role the page shows does not switch.
    void followReport(const QVariant& wizardData);
    void frameCommand() override;
    QStringList getCommandList() override { return m_submission.commands(); }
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
    QRadioButton* baseButton() const { return m_baseRB; }
    QRadioButton* roverButton() const { return m_roverRB; }
    QComboBox* roverPortBox() const { return m_roverIMPortCB; }
    QComboBox* roverTypeBox() const { return m_roverIMTypeCB; }
    QComboBox* basePortBox() const { return m_RTKCorrectionsPortCB; }
    QComboBox* baseTypeBox() const { return m_RTKCorrectionsModeCB; }
    QComboBox* movingBaseBox() const { return m_MBSSwitchCB; }
    QComboBox* rtkSourceBox() const { return m_RTKSourceTypeCB; }
    QSpinBox* delayBox() const { return m_delayTimeSB; }
    QRadioButton* fixButton() const { return m_fixRB; }
    QRadioButton* autoSurveyButton() const { return m_autoSurveyRB; }
    QLineEdit* latitudeEdit() const { return m_position.latitude; }
    QLineEdit* longitudeEdit() const { return m_position.longitude; }
    QLineEdit* altitudeEdit() const { return m_position.altitude; }
    QLineEdit* maxTimeEdit() const { return m_position.maxTime; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QTextEdit* logsView() const { return m_logsTE; }
    QList<QToolButton*> helpButtons() const;
    CCommandHelpDialog* helpBalloon() const;

protected:
    // An emptied RTK time-out is as invalid as one out of range.
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The page keeps the wheel: a turn over it never scrolls the view behind.
    void wheelEvent(QWheelEvent* event) override;

signals:
    void showLoader();
    void hideLoader();

public slots:
    void onSpinBoxEdited(int value);
    void onWidgetHidden() { hideHelp(); }
    void compareValues(const QString& = QString());

private slots:
    void setWaitingForLogsAfterSubmit();
    void onSystemToggled(bool);
    void onPositionTypeToggled(bool);

private:
    void buildForm();
    void selectSystemFromRecord();
    void refreshFromRecord();
    void refreshBaseFields();
    void refreshRoverFields();
    void showSystem(int system);
    void showPositionFields();
    void selectPort(QComboBox* box, int kind);
    void checkEmptyTimeout();
    // The fields of the checked role (rover time-out; a fixed base's
    // position; a surveying base's limits) that the receiver would not take.
    static QString delayRangeText();
    bool delayOutOfRange() const;
    // Says why the shown time-out cannot be sent, or nothing.
    void showDelayRange();
    QList<QWidget*> invalidFields() const;
    QToolButton* addHelpButton(const char* name, QWidget* parent);
    void hideHelp();
    void checkPositionField(QLineEdit* edit, double bottom, double top, double resetValue, int decimals,
                            bool general);

    void frameRoverCommands();
    void frameBaseCommands();
    void frameDisableRoverCommands();
    void frameDisableBaseCommands();

    QList<int> failedCommandIds() const;
    // `header` (or the lost link) followed by the failed commands.
    QString failureText(const QString& header) const;
    QString systemName() const;
    void showResult(const QString& text, bool success);

    int portCode(const QComboBox* box) const;
    int correctionsType(const QComboBox* box) const;

    QButtonGroup* m_systemGroup = nullptr;
    QRadioButton* m_baseRB = nullptr;
    QRadioButton* m_roverRB = nullptr;
    QRadioButton* m_NRTKRB = nullptr;
    QLabel* m_pageTitle = nullptr;
    QFrame* m_roverFrame = nullptr;
    QFrame* m_baseFrame = nullptr;
    QComboBox* m_roverIMPortCB = nullptr;
    QComboBox* m_roverIMTypeCB = nullptr;
    QLabel* m_RTKTimeoutLabel = nullptr;
    QSpinBox* m_delayTimeSB = nullptr;
    QComboBox* m_RTKSourceTypeCB = nullptr;
    QLabel* m_errorLabel = nullptr;
    QComboBox* m_RTKCorrectionsModeCB = nullptr;
    QComboBox* m_RTKCorrectionsPortCB = nullptr;
    QTextEdit* m_logsTE = nullptr;
    QLabel* m_MBSLabel = nullptr;
    QComboBox* m_MBSSwitchCB = nullptr;
    QRadioButton* m_fixRB = nullptr;
    QRadioButton* m_autoSurveyRB = nullptr;
    BaseRoverSummary::PositionEdits m_position;
    QLabel* m_statusLabel = nullptr;

    QMap<int, QString> m_rtkSourceTypeTexts;
    QMap<int, QString> m_movingBaseTexts;
    QMap<int, QString> m_portTexts;
    QMap<int, QString> m_correctionsTypeTexts;

    const QList<int> m_essentialIds{44, 173, 3};
    bool m_saveConfig = false;
    bool m_advancedVisible = false;
    FullViewWizardInfo m_record;
    bool m_pageVisited = false;
    int m_wizardConfigMode = -1;
    bool m_waitingAfterSubmit = false;
    bool m_systemToggled = false;
    CSummaryStatusLine* m_status = nullptr;
    CHelpBalloonButtons* m_help = nullptr;
    CSummarySubmission m_submission;
    CFormEditWatch m_edits{this};
    // The connection's port when the port lists were last filled.
    QString m_rowsPortName;
};
