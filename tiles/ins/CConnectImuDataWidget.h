#pragma once

#include <QList>

#include "CFusorCommandWidget.h"
#include "FusorConfigTypes.h"
#include "FusorEditorTypes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Review-page editor of CONNECTIMU (1428): the IMU type and the receiver port
// it is connected to; "Other" takes the IMU's name as free text.
class CConnectImuDataWidget : public CFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    explicit CConnectImuDataWidget(QWidget* parent = nullptr);

    CConnectIMUData connectImuData() const;
    void setConnectImuData(int port, int type);
    QString otherImuText() const;
    void setOtherImuText(const QString& text);
    // No IMU: "Other" with no name, which Submit does not take until the
    // user names or picks one.
    void showNoImu();
    // False for "Other" with no usable name: empty, "Unknown", or text that
    // could not stand as one field of the ASCII CONNECTIMU line.
    bool isImuTypeValid() const;
    void setImuPorts(const QList<int>& ports);
    void setDefaultImuType(int type);
    void setSupportedImuTypes(int insGrade);
    void setEditable(bool editable) override;
    void setPortEditable(bool editable);

signals:
    void dataChanged(CConnectIMUData data);

private slots:
    void onDataChanged();
    void on_comboBoxIMUType_currentIndexChanged(const QString& text);
    void on_otherIMUtextbox_textChanged(const QString& text);
    void on_connectIMUHelpButton_clicked(bool checked);

private:
    void fillImuTypes(int insGrade);
    void updateTypeError();
    bool isOtherChosen() const;

    QGroupBox* m_groupBox = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QComboBox* m_portCombo = nullptr;
    QLineEdit* m_otherText = nullptr;
    QLabel* m_typeError = nullptr;
};
