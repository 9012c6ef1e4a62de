#pragma once

#include "CFusorCommandWidget.h"
#include "FusorEditorTypes.h"

class CFusorExactSpinBox;
class QGroupBox;
class QGridLayout;

// What the two rotation editors share: three angle boxes (-180 to 180) and
// three uncertainty boxes (0 to 45), step 5, with captions under them and the
// help button beside them. The boxes show at least three decimals and keep a
// value they were given at full precision until the user changes it.
class CFusorRotationWidgetBase : public CFusorCommandWidget
{
    Q_OBJECT

protected:
    CFusorRotationWidgetBase(short commandId, QWidget* parent);

    // Builds the six boxes and captions into the grid; the help button goes
    // into column 6 of row 0.
    void buildBoxes(QWidget* box, QGridLayout* grid, const QStringList& labelNames, const QStringList& captions,
                    const QString& helpButtonName);
    // The six values in box order (angles, then uncertainties): a value the
    // user left as shown is the one the box was given.
    void values(double out[6]) const;
    void setValues(const double in[6]);
    void setAngleValues(double x, double y, double z);
    void setBoxesEnabled(bool enabled);

    // Runs on a change of any box.
    virtual void onBoxChanged() = 0;

    CFusorExactSpinBox* m_boxes[6] = {};
};

// Review-page editor of SETINSROTATION (a generation-7 receiver), tracked
// under the key 3: the rotation from the IMU body frame to the frame of
// interest. The rotation kind and the last field are not the user's to edit:
// they stay those of the rotation last set (kind 11 until then).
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

    qint32 m_kind = 11;
    quint32 m_lastField = 0;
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
