#pragma once

#include "CReportedDoubleSpinBox.h"

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

// A lever-arm box: keeps the value to the micrometre, so a receiver's or a
// user's value goes back to the receiver as it came, and shows it with at
// least three decimals (millimetres) and more where the value has them.
class CLeverArmSpinBox : public CReportedDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CLeverArmSpinBox(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;

    // Shows a value the receiver reports. One that is no number (NaN,
    // infinite) reads "NA" (see showReported); the user's first step leaves
    // it. A finite value beyond the range is clamped, as setValue does.
    void setReportedValue(double value);
};

// Review-page editor of SETIMUTOANTOFFSET (383): the lever arm from the IMU
// to the primary antenna with the uncertainty of each offset, metres.
class CSetImuToAntOffsetWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CSetImuToAntOffsetWidget(QWidget* parent = nullptr);

    CSetIMUToAntOffsetData offsetData() const;
    void setOffsetData(const CSetIMUToAntOffsetData& data);
    void setEditable(bool editable) override;

signals:
    void dataChanged(CSetIMUToAntOffsetData data);

private slots:
    void onDataChanged();
    void on_IMUToANTOffsetHelpBtn_clicked(bool checked);

private:
    CLeverArmSpinBox* m_boxes[6] = {};
};
