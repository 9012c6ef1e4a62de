#pragma once

#include "CCustomWizardPage.h"
#include "FullViewWizardInfo.h"

class QLabel;
class QRadioButton;

// Page 6: which RTK role the receiver is to take, base or rover. The choice is
// the field "RTKSelectedSystem" (0 base, 1 rover, -1 not chosen). GUI thread.
class CSelectRTKSystemPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 6;

    explicit CSelectRTKSystemPage(QWidget* wizard);

    // The page's own choice (0 base, 1 rover, -1 none).
    int currentSystem() const { return m_currentSystem; }

    int nextId() const override;
    int previousId() const override;
    int stepCount() const override { return 3; }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return 1; }
    bool isComplete() const override { return true; }
    // On the first showing takes the roles the receiver offers from the
    // record; later showings restore the wizard's stored choice.
    void updatePage(const QVariant& wizardData) override;

    QRadioButton* baseButton() const { return m_baseSystem; }
    QRadioButton* roverButton() const { return m_roverSystem; }

private slots:
    void on_baseSystem_clicked(bool checked);
    void on_roverSystem_clicked(bool checked);

private:
    void initFields();
    void choose(int system);
    void restoreSelection();

    QRadioButton* m_baseSystem = nullptr;
    QRadioButton* m_roverSystem = nullptr;
    QRadioButton* m_nrtkSystem = nullptr;
    FullViewWizardInfo m_record;
    int m_currentSystem = -1;
    bool m_visited = false;
};

// Page 21, after the system choice of every mode: Yes (the default) lets the
// application configure the system and leads to the mode's summary page; No
// leads through the guided port and corrections pages. The answer is the
// wizard's configuration mode (1 Yes, 0 No). GUI thread.
class CWizardConfigModePage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 21;

    explicit CWizardConfigModePage(QWidget* wizard);

    int nextId() const override;
    int previousId() const override;
    int stepCount() const override { return 3; }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return 2; }
    bool isComplete() const override { return true; }
    // Rewrites the question for the chosen mode and system.
    void updatePage(const QVariant& wizardData) override;

    QLabel* subTitle() const { return m_subTitle; }
    QRadioButton* yesButton() const { return m_radioButtonYes; }
    QRadioButton* noButton() const { return m_radioButtonNo; }

private slots:
    void on_radioButtonYes_clicked(bool checked);
    void on_radioButtonNo_clicked(bool checked);

private:
    QLabel* m_subTitle = nullptr;
    QRadioButton* m_radioButtonYes = nullptr;
    QRadioButton* m_radioButtonNo = nullptr;
    bool m_yesChosen = true;
    bool m_noChosen = false;
    int m_mode = 0;
    bool m_helpMeChoose = false;
};
