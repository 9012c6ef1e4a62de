#pragma once

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

class QDoubleSpinBox;
class QGroupBox;
class QGridLayout;

// What the two rotation editors share: three angle boxes (-180 to 180) and
// three uncertainty boxes (0 to 45), two decimals, step 5, with captions
// under them and the help button beside them.
class CFusorRotationWidgetBase : public CFusorCommandWidget
{
    Q_OBJECT

protected:
    CFusorRotationWidgetBase(short commandId, QWidget* parent);

    // Builds the six boxes and captions into the grid; the help button goes
    // into column 6 of row 0.
    void buildBoxes(QWidget* box, QGridLayout* grid, const QStringList& labelNames, const QStringList& captions,
                    const QString& helpButtonName);
    // The six values in box order (angles, then uncertainties).
    void values(double out[6]) const;
    // Writes the values, each rounded to two decimals, into the boxes.
    void setValuesRounded(const double in[6]);
    void setAnglesRounded(double x, double y, double z);
    void setBoxesEnabled(bool enabled);

    // Runs on a change of any box.
    virtual void onBoxChanged() = 0;

    QDoubleSpinBox* m_boxes[6] = {};
};

// Review-page editor of SETINSROTATION (a generation-7 receiver), tracked
// under the key 3: the rotation from the IMU body frame to the frame of
// interest. It always produces kind 11.
class CSetInsRotationWidget : public CFusorRotationWidgetBase
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CSetInsRotationWidget(QWidget* parent = nullptr);

    CSetInsRotationLogData rotation() const;
    void setRotation(const CSetInsRotationLogData& data);
    void setAngles(float x, float y, float z);
    void setEditable(bool editable) override;

signals:
    void dataChanged(CSetInsRotationLogData data);

private slots:
    void onDataChanged();
    void on_insRotationHelpBtn_clicked(bool checked);

private:
    void onBoxChanged() override { onDataChanged(); }
};

// Review-page editor of VEHICLEBODYROTATION (642, a generation-6 receiver).
class CVehicleBodyRotationWidget : public CFusorRotationWidgetBase
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CVehicleBodyRotationWidget(QWidget* parent = nullptr);

    CVehicleBodyRotationLogData rotation() const;
    void setRotation(const CVehicleBodyRotationLogData& data);
    void setEditable(bool editable) override;

signals:
    void dataChanged(CVehicleBodyRotationLogData data);

private slots:
    void onDataChanged();
    // On every change of the button's state, also the unchecking when the
    // balloon is closed from outside.
    void on_vehBodyRotHelpBtn_toggled(bool checked);

private:
    void onBoxChanged() override { onDataChanged(); }
};
