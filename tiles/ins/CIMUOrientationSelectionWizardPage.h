#pragma once

#include <QList>
#include <QMap>

#include "CFusorWizardPage.h"

class QButtonGroup;
class QRadioButton;

// Page 2, "IMU Orientation": the IMU axes pointing up and forward. Next
// turns them into the rotation angles the INS rotation page starts from
// ("vbrXRotation", "vbrYRotation", "vbrZRotation"); on a generation-6
// receiver without the rotation the receiver applies for the up axis.
class CIMUOrientationSelectionWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CIMUOrientationSelectionWizardPage(QWidget* wizard);

    void initializeFields();
    int nextId() const override;
    void updatePage(const QVariant& wizardData) override;

    void setUpAxis(int upAxis);
    void storeForwardAxis(int forwardAxis);
    QButtonGroup* upGroup() const { return m_up; }
    QButtonGroup* forwardGroup() const { return m_forward; }

private slots:
    void onUpwardDirAxisButtonClicked();
    void onForwardDirAxisButtonClicked();

private:
    void applyForwardAxisRule(int upAxis);

    QButtonGroup* m_up = nullptr;
    QButtonGroup* m_forward = nullptr;
    QMap<QString, QList<double>> m_rotationMap;
    CFusorConfigWizardData m_record;
    mutable FusorCommandIds m_commandIds;
    // Set once the user picks an axis: only then does leaving the page
    // propose the rotation of the chosen mounting, so a walk through the
    // wizard keeps the rotation the receiver has.
    bool m_axesChosen = false;
};
