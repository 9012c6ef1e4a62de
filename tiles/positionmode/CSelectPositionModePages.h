#pragma once

#include <QList>
#include <QMap>

#include "CCustomWizardPage.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QRadioButton;

// The two start pages of the position-mode wizard: the user picks the mode to
// configure (RTK, MERIDEX, PSRDiff, SBAS), directly or described by accuracy.
// They only record the choice in "selectedPositionMode" and decide which page
// follows; nothing is sent. GUI thread.
class CPositionModeChoicePage : public CCustomWizardPage
{
    Q_OBJECT

public:
    // The value "Help Me Choose" stands for. A button group cannot hold the
    // id -1 (it assigns its own then), so that button is filed under
    // kHelpMeChooseGroupId and reported as kHelpMeChooseId.
    static constexpr int kHelpMeChooseId = -1;
    static constexpr int kHelpMeChooseGroupId = 0;

    // The modes the receiver offers (CGPSDataHelper::ePositionMode values):
    // RTK when offered, PSRDiff only without RTK, MERIDEX and SBAS when offered.
    virtual void setSupportedModes(const QList<int>& modes);

    int nextId() const override;
    int stepCount() const override { return 0; }
    int currentStep() const override { return 0; }
    bool isComplete() const override { return true; }

    QRadioButton* modeButton(int mode) const { return m_modeButtons.value(mode); }
    QButtonGroup* buttonGroup() const { return m_group; }
    QRadioButton* helpButton() const { return m_helpButton; }

public slots:
    // The clicked button's value: a mode, or kHelpMeChooseId.
    void onModeSelected(int id);

protected:
    CPositionModeChoicePage(QWidget* wizard, bool isFirstPage);

    // Adds a mode button (or "Help Me Choose") to the page's column and group.
    QRadioButton* addModeButton(int id, const QString& objectName, const QString& text);
    void addTitle(QLabel* title);
    void finishLayout();

private:
    bool m_isFirstPage;
    QButtonGroup* m_group = nullptr;
    QWidget* m_column = nullptr;
    QMap<int, QRadioButton*> m_modeButtons;
    QRadioButton* m_helpButton = nullptr;
};

// Page 0, the wizard's start page.
class CSelectPositionModePage : public CPositionModeChoicePage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 0;

    explicit CSelectPositionModePage(QWidget* wizard);

    int previousId() const override { return -1; }
};

// Page 1, reached through "Help Me Choose".
class CSelectPositionModeBasedOnAccPage : public CPositionModeChoicePage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 1;

    explicit CSelectPositionModeBasedOnAccPage(QWidget* wizard);

    // Also checks the first offered mode and records it, so that the field
    // always names the checked button.
    void setSupportedModes(const QList<int>& modes) override;
    int previousId() const override { return CSelectPositionModePage::kPageId; }
};
