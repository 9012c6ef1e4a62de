#pragma once

#include "CHedraConfigWizardData.h"
#include "CHedraWizardSelectionPages.h"

class QLineEdit;

// The fixed position of a static master: latitude, longitude and altitude,
// offered first as the receiver's current position.
class CHedraFixPositionPage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 3;
    // Decimals kept: 9 for the angles (0.1 mm), 4 for the height.
    static constexpr int kAngleDecimals = 9;
    static constexpr int kHeightDecimals = 4;

    explicit CHedraFixPositionPage(QWidget* wizard);

    int nextId() const override { return 4; }
    int previousId() const override { return 2; }
    int stepCount() const override { return 8; }
    int currentStep() const override { return 4; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::staticMasterPath(); }
    void updatePage(const QVariant& wizardData) override;
    virtual void initializeFields();

    // The text a coordinate travels as: the shortest text that reads back as
    // the same double, so no digit the receiver gave is lost.
    static QString coordinateText(double value);
    // The text an input shows for a coordinate: at most `decimals`
    // decimals, which its validator takes, without trailing zeros.
    static QString inputText(double value, int decimals);

private slots:
    void on_le_lat_editingFinished();
    void on_le_long_editingFinished();
    void on_le_alt_editingFinished();

private:
    void finishEditing(QLineEdit* edit, const QString& key, double fallback, double lowest, double highest,
                       int decimals);
    // inputText of a field's number; a text that is none stays as it is.
    static QString inputTextOfField(const QString& fieldText, int decimals);

    double m_scale = 1.0;
    bool m_visited = false;
    CHedraConfigWizardData m_record;
    QLineEdit* m_lat = nullptr;
    QLineEdit* m_long = nullptr;
    QLineEdit* m_alt = nullptr;
};
