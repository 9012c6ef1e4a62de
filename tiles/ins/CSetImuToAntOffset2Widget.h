#pragma once

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

class CLeverArmSpinBox;
class QCheckBox;

// Review-page editor of SETIMUTOANTOFFSET2 (1205, a generation-6 receiver):
// the lever arm from the IMU to the second antenna, kept to the micrometre,
// with the "Dual Antenna" box that says whether a second antenna is used.
class CSetImuToAntOffset2Widget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CSetImuToAntOffset2Widget(QWidget* parent = nullptr);

    CSetIMUToAntOffset2Data leverArm() const;
    void setLeverArm(const CSetIMUToAntOffset2Data& data);
    bool isDualAntennaChecked() const;
    void setDualAntenna(bool on);
    void setEditable(bool editable) override;
    // Whether the user can change the box: the last setEditable.
    bool isEditable() const { return m_editable; }

signals:
    void dataChanged(CSetIMUToAntOffset2Data data);
    void dualAntennaSelectionChanged(bool on);

private slots:
    void onDataChanged();
    void onDualAntennaStateChanged(int state);

private:
    void enableValues(bool enabled);

    QCheckBox* m_dualAntenna = nullptr;
    CLeverArmSpinBox* m_boxes[6] = {};
    bool m_editable = true;
};
