#pragma once

#include <QMap>

#include "CCustomWizardPage.h"

class QComboBox;
class QLabel;

// The guided RTK pages after "No" on the configuration-mode page: the port a
// base transmits on or a rover receives on, and the corrections type. Each
// page offers one combo box whose rows are its value-to-text table in
// ascending value order (the table only grows), and keeps the chosen value in
// one field. They fill themselves from the record only on their first
// showing after the wizard's visited list was cleared. GUI thread.
class CRTKChoicePage : public CCustomWizardPage
{
    Q_OBJECT

public:
    int nextId() const override { return m_nextId; }
    int previousId() const override { return m_previousId; }
    int stepCount() const override { return 5; }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override { return m_currentStep; }
    bool isComplete() const override { return true; }

    QComboBox* comboBox() const { return m_comboBox; }
    int currentValue() const { return m_currentValue; }
    const QMap<int, QString>& valueTexts() const { return m_valueTexts; }

protected:
    struct Layout {
        int pageId;
        int nextId;
        int previousId;
        int currentStep;
        const char* fieldKey;
        int defaultValue;
        const char* formName;
        const char* title;
        const char* subTitle;
        const char* comboName;
        int fieldType;   // meta-type id of the field's value (SERIAL_PORT, INTERFACE_MODE_TYPE)
    };
    CRTKChoicePage(QWidget* wizard, const Layout& layout);

    // Whether updatePage may fill the page: a wizard, a first showing, a record.
    bool shouldFill(const QVariant& wizardData);
    void addValue(int value, const QString& text);
    // Clears the box and lists the table's texts in ascending value order.
    void refillComboBox();
    void onCurrentTextChanged(const QString& text);

private:
    void initFields();
    void storeField();

    QComboBox* m_comboBox = nullptr;
    QMap<int, QString> m_valueTexts;
    int m_currentValue;
    QString m_fieldKey;
    bool m_visited = false;
    int m_nextId;
    int m_previousId;
    int m_currentStep;
    int m_fieldType;
};

// Ports of the receiver's SERIALCONFIG records; the connection's own port is
// listed but cannot be chosen, and the default is the lowest other port.
class CRTKPortPage : public CRTKChoicePage
{
    Q_OBJECT

public:
    void updatePage(const QVariant& wizardData) override;

protected:
    using CRTKChoicePage::CRTKChoicePage;

private slots:
    void on_portCB_currentTextChanged(const QString& text) { onCurrentTextChanged(text); }
};

// The five RTK corrections types, RTCMV3 by default.
class CRTKCorrectionsTypePage : public CRTKChoicePage
{
    Q_OBJECT

public:
    void updatePage(const QVariant& wizardData) override;

protected:
    using CRTKChoicePage::CRTKChoicePage;

private slots:
    void on_correctionsTypeCB_currentTextChanged(const QString& text) { onCurrentTextChanged(text); }
};

// Page 10, field "RTKBaseRxPort".
class CRTKBasePortPage : public CRTKPortPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 10;
    explicit CRTKBasePortPage(QWidget* wizard);
};

// Page 8, field "RTKRoverRxPort".
class CRTKRoverPortPage : public CRTKPortPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 8;
    explicit CRTKRoverPortPage(QWidget* wizard);
};

// Page 11, field "RTKBaseCorrectionsType".
class CRTKBaseCorrectionsTypePage : public CRTKCorrectionsTypePage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 11;
    explicit CRTKBaseCorrectionsTypePage(QWidget* wizard);
};

// Page 9, field "RTKRoverCorrectionsType".
class CRTKRoverCorrectionsTypePage : public CRTKCorrectionsTypePage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 9;
    explicit CRTKRoverCorrectionsTypePage(QWidget* wizard);
};
