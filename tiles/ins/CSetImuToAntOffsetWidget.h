#pragma once

#include <QDoubleSpinBox>

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

// A lever-arm box: keeps the value to the micrometre, so a receiver's or a
// user's value goes back to the receiver as it came, and shows it with at
// least three decimals (millimetres) and more where the value has them.
class CLeverArmSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CLeverArmSpinBox(QWidget* parent = nullptr);
    QString textFromValue(double value) const override;
    // While the box reads "NA" its minimum lies one below the range, to hold
    // that text; a value typed there is not taken.
    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

    // Shows a value the receiver reports. One that is no number (NaN,
    // infinite) reads "NA", one below the range, never a bound of the box
    // passed off as the receiver's; the user's first step or value leaves
    // it, and a step or the end of the edit gives the box back its range.
    // A finite value beyond the range is clamped, as setValue does.
    void setReportedValue(double value);
    // Whether the box reads "NA" (see setReportedValue).
    bool showsNoValue() const;

private:
    void keepToRange();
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
