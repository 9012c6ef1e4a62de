#pragma once

#include "CCustomWizardPage.h"
#include "CRTKPortPages.h"
#include "FullViewWizardInfo.h"

class QRadioButton;

// Page 13: whether the receiver is to work as a PSRDIFF base or rover. The
// choice is the field "SelectedPSRDIFFSystem" (eSelectedPosModeType: 0 base,
// 1 rover, -1 not chosen); roles the receiver lacks are hidden. GUI thread.
class CSelectPSRDIFFSystemPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 13;

    explicit CSelectPSRDIFFSystemPage(QWidget* wizard);

    int nextId() const override { return 21; }
    int previousId() const override;
    int stepCount() const override { return 3; }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return 1; }
    bool isComplete() const override { return true; }
    // The first showing takes the roles from the record; later showings
    // restore the buttons from the wizard's field.
    void updatePage(const QVariant& wizardData) override;

    QRadioButton* baseButton() const { return m_baseSystem; }
    QRadioButton* roverButton() const { return m_roverSystem; }

private slots:
    void on_baseSystem_clicked(bool checked);
    void on_roverSystem_clicked(bool checked);

private:
    void storeSystem(int system);

    QRadioButton* m_baseSystem = nullptr;
    QRadioButton* m_roverSystem = nullptr;
};

// Pages 15 and 17: the port a PSRDIFF rover receives on or a base transmits
// on. Same rules as the RTK port pages: the connection's own port is listed
// but cannot be chosen and is never the default.
class CPSRDIFFRoverPortPage : public CRTKPortPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 15;
    explicit CPSRDIFFRoverPortPage(QWidget* wizard);
};

class CPSRDIFFBasePortPage : public CRTKPortPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 17;
    explicit CPSRDIFFBasePortPage(QWidget* wizard);
};

// Pages 16 and 18: the PSRDIFF corrections type, "RTCM" (2) or "RTCA" (3),
// "RTCM" by default.
class CPSRDIFFCorrectionsTypePage : public CRTKChoicePage
{
    Q_OBJECT
public:
    void updatePage(const QVariant& wizardData) override;

protected:
    using CRTKChoicePage::CRTKChoicePage;

private slots:
    void on_correctionsTypeCB_currentTextChanged(const QString& text) { onCurrentTextChanged(text); }
};

class CPSRDIFFRoverCorrectionsTypePage : public CPSRDIFFCorrectionsTypePage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 16;
    explicit CPSRDIFFRoverCorrectionsTypePage(QWidget* wizard);
};

class CPSRDIFFBaseCorrectionsTypePage : public CPSRDIFFCorrectionsTypePage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 18;
    explicit CPSRDIFFBaseCorrectionsTypePage(QWidget* wizard);
};
