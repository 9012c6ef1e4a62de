#pragma once

#include "CHedraWizardSelectionPages.h"

// The last page of every path of the heading wizard and its start page: shows
// the collected choices and builds the receiver commands. Here it holds its
// place in the page order only; its content is empty.
class CHedraWizardReviewSummaryPage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 10;
    explicit CHedraWizardReviewSummaryPage(QWidget* wizard);

    void setConnection(CConfig* connection) { m_connection = connection; }
    int nextId() const override { return -1; }
    int previousId() const override;
    int stepCount() const override;
    int currentStep() const override { return stepCount(); }
    QMap<int, QString> stepNames() const override;
    void updatePage(const QVariant& wizardData) override;

private:
    QPointer<CConfig> m_connection;
    int m_mode = 1;
    QString m_role;
    QString m_answer;
};
