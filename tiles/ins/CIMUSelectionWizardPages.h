#pragma once

#include <QList>

#include "CFusorWizardPage.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QTextEdit;
class QWidget;

// Page 0, "IMU Type": the IMU model from three columns of buttons, or free
// text under "Others". Stores "imuType" (0 while the free text is in force)
// and "imuTypeOther".
class CIMUTypeSelectionWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CIMUTypeSelectionWizardPage(QWidget* wizard);

    void initializeFields();
    int nextId() const override;
    void updatePage(const QVariant& wizardData) override;
    void clearStatusMessage() override {}

    // The IMU type the page proposes when none is chosen.
    int defaultImuType() const;
    void selectImuType(int code);
    // Free text that may go into the ASCII CONNECTIMU line: printable, one
    // line, none of ',', ';', '*'.
    static bool isAcceptableFreeText(const QString& text);

    QButtonGroup* typeGroup() const { return m_group; }
    QRadioButton* othersButton() const { return m_others; }
    QRadioButton* reportedTypeButton() const { return m_reported; }
    QTextEdit* otherTypeEdit() const { return m_otherText; }
    QLabel* errorLabel() const { return m_error; }
    QWidget* column(int index) const { return m_columns.value(index); }

private slots:
    void onIMUTypeClicked();
    void on_othersRadioButton_toggled(bool checked);
    void on_otherIMUType_textChanged();

private:
    void applyColumnRule();
    // Makes sure a button stands for a type the receiver reports.
    void showReportedType(int code);
    void setColumnEnabled(int column, bool enabled);
    // Unchecks "Others" without its toggled handler.
    void uncheckOthers();

    QButtonGroup* m_group = nullptr;
    QRadioButton* m_others = nullptr;
    QRadioButton* m_reported = nullptr;
    QTextEdit* m_otherText = nullptr;
    QLabel* m_error = nullptr;
    QList<QWidget*> m_columns;
    QList<QList<QRadioButton*>> m_columnButtons;
    int m_insGrade = 0;
    bool m_fixedImu = false;
    int m_builtInType = 0;
    mutable FusorCommandIds m_commandIds;
};

// Page 1, "IMU Port": the receiver port the IMU is wired to ("imuPort").
class CIMUPortSelectionWizardPage : public CFusorWizardPage
{
    Q_OBJECT

public:
    explicit CIMUPortSelectionWizardPage(QWidget* wizard);

    int nextId() const override;
    void updatePage(const QVariant& wizardData) override;
    void selectPort(int port);
    QComboBox* portBox() const { return m_port; }

private slots:
    void onImuPortChanged();

private:
    void fillPorts();

    QComboBox* m_port = nullptr;
    QList<int> m_ports{1, 2, 3};
    mutable FusorCommandIds m_commandIds;
};
