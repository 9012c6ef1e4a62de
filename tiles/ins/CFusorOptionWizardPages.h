#pragma once

#include "CFusorWizardPage.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// Page 5, "Choose Configuration": which optional pages (6 to 9) follow.
// Leaving it with Next stores the step map of the rest of the run.
class CConfigurationSelectionPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CConfigurationSelectionPage(QWidget* wizard);

    int nextId() const override;
    void updatePage(const QVariant& wizardData) override;
    QCheckBox* optionBox(int pageId) const;

private slots:
    void onAdvancedConfigOptionToggled(int id, bool checked);

private:
    QButtonGroup* m_group = nullptr;
    FusorOptionMap m_options;
};

// Page 8, "Alignment Mode": the alignment method and, for the initial
// azimuth method, the azimuth and its uncertainty.
class CAlignmentModeWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CAlignmentModeWizardPage(QWidget* wizard);

    void initializeFields();
    void updatePage(const QVariant& wizardData) override;
    void selectMode(int mode);
    void showAzimuth(double azimuth, float uncertainty);

    QButtonGroup* modeGroup() const { return m_group; }
    QLineEdit* azimuthEdit() const { return m_azimuth; }
    QLineEdit* uncertaintyEdit() const { return m_uncertainty; }
    QLabel* errorLabel() const { return m_error; }

private slots:
    void onAlignmentModeChanged();
    void onAzimuthEditingFinished();

private:
    bool checkAzimuthInputs();

    QButtonGroup* m_group = nullptr;
    QLineEdit* m_azimuth = nullptr;
    QLineEdit* m_uncertainty = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_staticRow = nullptr;
    QWidget* m_kinematicRow = nullptr;
    int m_generation = -2;   // unset until the first update
    float m_minimum = 1.0f;
    float m_maximum = 25.0f;
};

// Page 9, "Heave Filter": the heave filter on or off and its averaging period.
class CHeaveFilterWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CHeaveFilterWizardPage(QWidget* wizard);

    void initializeFields();
    void updatePage(const QVariant& wizardData) override;
    void selectHeaveMode(int mode);
    QButtonGroup* modeGroup() const { return m_group; }
    QSpinBox* periodBox() const { return m_period; }
    // Shown on a generation-7 receiver while "Enable" is chosen.
    QLabel* insProfileNote() const { return m_profileNote; }

private slots:
    void onHeaveFilterOptionClicked();
    void on_averagingPeriodSpinBox_valueChanged(int value);

private:
    QButtonGroup* m_group = nullptr;
    QSpinBox* m_period = nullptr;
    QLabel* m_periodLabel = nullptr;
    QLabel* m_profileNote = nullptr;
    int m_generation = -1;
};
