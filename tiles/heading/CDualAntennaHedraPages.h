/*
 * Declares two wizard pages, one for the dual-antenna switch and one for its output rates, as
 * steps of a path through numbered pages. Page 0 leads to page 1 or straight to page 2, and page 1
 * also goes on to page 2, so both routes meet there. Step counts differ because the rates step is
 * skipped on disable.
 */
#pragma once

#include "CHedraWizardSelectionPages.h"

// Dual-antenna heading on or off.
class CSelectDualAntennaHedraSwitchPage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 0;
    explicit CSelectDualAntennaHedraSwitchPage(QWidget* wizard);

    int nextId() const override;
    // -1 means that no page comes before this one.
    int previousId() const override { return -1; }
    int stepCount() const override { return 2; }
    int currentStep() const override { return 1; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::dualAntennaSwitchPath(); }
    void updatePage(const QVariant& wizardData) override;
    // The constructor calls this, and during construction C++ runs this class's version even if a
    // derived class overrides it.
    virtual void initializeFields();

private slots:
    void on_rb_enable_clicked();
    void on_rb_disable_clicked();

private:
    QString currentSwitch() const;
    QRadioButton* m_enable = nullptr;
    QRadioButton* m_disable = nullptr;
};

// The heading and position output rates in Hz.
class CSelectDualAntennaHedraOutputRatePage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 1;
    static const QStringList offeredRates;   // "1", "2", "4", "5", "10", "20"

    explicit CSelectDualAntennaHedraOutputRatePage(QWidget* wizard);

    int nextId() const override { return 2; }
    int previousId() const override { return 0; }
    int stepCount() const override { return 3; }
    int currentStep() const override { return 2; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::dualAntennaRatePath(); }
    void updatePage(const QVariant& wizardData) override;
    virtual void initializeFields();

private slots:
    void on_cb_obsRate_currentTextChanged(const QString& text);
    void on_cb_posRate_currentTextChanged(const QString& text);

private:
    QComboBox* m_obsRate = nullptr;
    QComboBox* m_posRate = nullptr;
};
