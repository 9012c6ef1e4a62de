#pragma once

#include <QList>
#include <QString>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

// The widgets of the heading review page's form, built once into the page,
// which owns them all: the title and the role buttons; the master's part
// (moving base station, position, transmitting interface mode, serial
// settings, correction logs, receiving interface mode); the rover's part
// (interface mode, serial settings); the result line. The page inherits it
// as its form and connects its slots by the widgets' object names. GUI thread
// only.
class CHedraReviewForm
{
protected:
    void setupForm(QWidget* page);

    QLabel* pageTitle = nullptr;
    QButtonGroup* m_roleGroup = nullptr;
    QButtonGroup* m_movingGroup = nullptr;
    QButtonGroup* m_positionGroup = nullptr;
    QRadioButton* rb_master = nullptr;
    QRadioButton* rb_rover = nullptr;
    QFrame* masterFrame = nullptr;
    QLabel* movingBSLabel = nullptr;
    QRadioButton* rb_enable = nullptr;
    QRadioButton* rb_disable = nullptr;
    QToolButton* MovingBSHelpButton = nullptr;
    QGroupBox* positionGroupBox = nullptr;
    QBoxLayout* m_optionRow = nullptr;
    QBoxLayout* m_valueRow = nullptr;
    QFrame* frameRBFixAuto = nullptr;
    QRadioButton* rb_fix = nullptr;
    QRadioButton* rb_autosurvey = nullptr;
    QToolButton* positionHelpButton = nullptr;
    QFrame* frameLabelFix = nullptr;
    QFrame* frameFix = nullptr;
    QLineEdit* le_lat = nullptr;
    QLineEdit* le_long = nullptr;
    QLineEdit* le_alt = nullptr;
    QFrame* frameAutoSurvey = nullptr;
    QLineEdit* leTime = nullptr;
    QLineEdit* leHStd = nullptr;
    QLineEdit* levStd = nullptr;
    QGroupBox* InterfaceModeTxGroupBox = nullptr;
    QComboBox* cb_port_imt = nullptr;
    QComboBox* cb_type_imt = nullptr;
    QToolButton* interfaceModeTxHelpButton = nullptr;
    QGroupBox* serialConfigMasterGBox = nullptr;
    QComboBox* cb_port_serialConfig = nullptr;
    QComboBox* cb_baudRate_serialConfig = nullptr;
    QToolButton* serialConfigTxHelpButton = nullptr;
    QGroupBox* hedraLogsGBox = nullptr;
    QLabel* label_log1 = nullptr;
    QComboBox* cb_value_log1 = nullptr;
    QLabel* label_log2 = nullptr;
    QComboBox* cb_value_log2 = nullptr;
    QToolButton* hedraLogsHelpButton = nullptr;
    QGroupBox* InterfaceModeRxGroupBox = nullptr;
    QComboBox* cb_port_imr = nullptr;
    QComboBox* cb_type_imr = nullptr;
    QToolButton* interfaceModeRxHelpButton = nullptr;
    QFrame* roverFrame = nullptr;
    QGroupBox* InterfaceModeGroupBox = nullptr;
    QComboBox* cb_port_im_rover = nullptr;
    QComboBox* cb_type_im_rover = nullptr;
    QToolButton* InterfaceModeHelpButton = nullptr;
    QGroupBox* serialConfigGBox = nullptr;
    QComboBox* cb_port_serialConfig_rover = nullptr;
    QComboBox* cb_baudRate_serialConfig_rover = nullptr;
    QToolButton* serialConfigRxHelpButton = nullptr;
    QFrame* statusFrame = nullptr;
    QLabel* statusMessageLabel = nullptr;
    QList<QToolButton*> m_helpButtons;   // every help button, in the order built

private:
    void setupMasterPart(QWidget* page, QBoxLayout* column);
    void setupRoverPart(QWidget* page, QBoxLayout* column);
    void setupStatusPart(QWidget* page, QBoxLayout* column);
    QToolButton* addHelpButton(const QString& name, QWidget* parent);
    // A group box's grid: the port box and its help button, then a second
    // labelled box (the corrections format or the baud rate).
    void addPortTypeBox(QGroupBox* box, QComboBox*& port, const QString& portName, QComboBox*& type,
                        const QString& typeName, QToolButton*& help, const QString& helpName,
                        const QString& secondLabel);
};
