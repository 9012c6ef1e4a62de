#pragma once

#include "CFusorCommandWidget.h"
#include "FusorConfigTypes.h"

class QComboBox;
class QGroupBox;
class QLabel;

// Review-page editor of SETIMUORIENTATION (567): the IMU axis that points
// up, with the forward axis kept beside it (hidden; set by the host and
// reported with the up axis).
class CSetImuOrientationWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CSetImuOrientationWidget(QWidget* parent = nullptr);

    IMU_ORIENTATION_SWITCH upAxis() const;
    void setUpAxis(IMU_ORIENTATION_SWITCH value);
    void setForwardAxis(IMU_FORWARD_ORIENTATION_SWITCH value);
    void setEditable(bool editable) override;

signals:
    void orientationChanged(IMU_ORIENTATION_SWITCH upAxis, IMU_FORWARD_ORIENTATION_SWITCH forwardAxis);

private slots:
    void onUpwardDirAxisChanged();
    void onForwardDirAxisChanged();
    void on_IMUOrientationHelpButton_clicked(bool checked);

private:
    IMU_FORWARD_ORIENTATION_SWITCH forwardAxis() const;

    QGroupBox* m_groupBox = nullptr;
    QComboBox* m_upCombo = nullptr;
    QComboBox* m_forwardCombo = nullptr;
    QLabel* m_descriptionLabel = nullptr;
};
