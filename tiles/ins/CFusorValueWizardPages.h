#pragma once

#include "CFusorExactSpinBox.h"
#include "CFusorWizardPage.h"

class CFusorConfigWizardData;
class CReportedDoubleSpinBox;
class QButtonGroup;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QRadioButton;

// Page 3, "INS Rotation": the rotation from the IMU body frame to the
// vehicle frame and its uncertainties (degrees), shown to two decimals.
class CVehicleBodyRotationWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CVehicleBodyRotationWizardPage(QWidget* wizard);

    void initializeFields();
    void updatePage(const QVariant& wizardData) override;
    void showRotation(const double values[6], bool withAngles);
    void showInsRotation(const CSetInsRotationLogData& rotation, bool withAngles);
    void setApplyState(int state);
    QDoubleSpinBox* box(int index) const { return m_boxes[index]; }
    QRadioButton* fusorFrameButton() const { return m_fusorFrame; }

private slots:
    void onTransformVehicleRotation();
    void onTextEdited(const QString& text);
    void onOutputAttitudeClicked(int id);

private:
    // The receiver's rotation on a first showing, the user's mounting angles
    // kept where the orientation page proposed them.
    void showReceiversRotation(const CFusorConfigWizardData& record);

    // X, Y, Z angles, then X, Y, Z uncertainties.
    CFusorExactSpinBox* m_boxes[6] = {};
    QButtonGroup* m_group = nullptr;
    QRadioButton* m_vehicleFrame = nullptr;
    QRadioButton* m_fusorFrame = nullptr;
    QString m_subtitleTemplate;
    int m_generation = -1;
};

// Pages 4, 6 and 7: the lever arms from the IMU to antenna 1 and antenna 2
// and the INS output offset (metres). Values keep the precision the
// receiver's commands carry (four decimals, millimetres shown), so an
// untouched value reaches the review page unchanged. One the receiver
// reports as no number reads "NA" and is stored as no number, so no bound
// of a box reaches the review page in its place.
class CFusorOffsetWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    static constexpr int kDecimals = 4;

    int valueCount() const { return m_valueCount; }
    QDoubleSpinBox* box(int index) const { return m_boxes[index]; }
    // The field key of value `index` (offsets X, Y, Z; uncertainties X, Y, Z).
    QString fieldKey(int index) const { return m_keys[index]; }

protected:
    CFusorOffsetWizardPage(int pageId, QWidget* wizard, bool withUncertainties);
    void buildGrid(const QString& title, const QString& subtitle, const QStringList& captions,
                   const QStringList& names, double offsetStep);
    // Shows the values (offsets, then uncertainties) and stores every box. A
    // value that is no number (NaN, infinite) reads "NA", and its field holds
    // no number, until the user sets one.
    void showValues(const QList<double>& values);
    void storeFields();
    bool showsNoValue() const;

    CReportedDoubleSpinBox* m_boxes[6] = {};
    QString m_keys[6];
    int m_valueCount = 6;
};

class CLeverArmWizardPage : public CFusorOffsetWizardPage
{
    Q_OBJECT

public:
    void updatePage(const QVariant& wizardData) override;

protected:
    CLeverArmWizardPage(int pageId, QWidget* wizard, int translationKind);
    void connectBoxes(bool nextFollowsText);

private slots:
    void onTransformLeverArmOffset() { storeFields(); }
    void onTextEdited(const QString& text);

private:
    void refreshNext();

    int m_kind;
    bool m_nextFollowsText = false;
};

class CAntenna1LeverArmWizardPage : public CLeverArmWizardPage
{
    Q_OBJECT
public:
    explicit CAntenna1LeverArmWizardPage(QWidget* wizard);
};

class CDualAntennaLeverArmWizardPage : public CLeverArmWizardPage
{
    Q_OBJECT
public:
    explicit CDualAntennaLeverArmWizardPage(QWidget* wizard);
};

class CInsOffsetWizardPage : public CFusorOffsetWizardPage
{
    Q_OBJECT
public:
    explicit CInsOffsetWizardPage(QWidget* wizard);
    int nextId() const override;
    void updatePage(const QVariant& wizardData) override;

private slots:
    void onTransformInsOffset() { storeFields(); }

private:
    FusorCommandIds idsFor(int generation) const;
    int m_generation = -1;
};
