#pragma once

#include "CFusorCommandWidget.h"
#include "FusorConfigTypes.h"

class QButtonGroup;
class QRadioButton;

// Review-page editor of APPLYVEHICLEBODYROTATION (1071, a generation-6
// receiver): whether the vehicle-to-body rotation applies to the attitude
// output. "Enable" is 1, "Disable" 0.
class CApplyVehicleBodyRotationWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CApplyVehicleBodyRotationWidget(QWidget* parent = nullptr);

    int state() const;
    // Checks the button of that id, if any, and emits the value in any case.
    void setState(int state);
    void setEditable(bool editable) override;

signals:
    void dataChanged(APPLY_VEHICLE_BODY_ROTATION_STATE state);

private slots:
    void onDataChanged();
    void on_applyVehRotHelpBtn_clicked(bool checked);

private:
    QButtonGroup* m_group = nullptr;
    QRadioButton* m_enable = nullptr;
    QRadioButton* m_disable = nullptr;
};
