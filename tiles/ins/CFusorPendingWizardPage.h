#pragma once

#include <QLabel>

#include "CCustomWizardPage.h"

// A page of the INS configuration wizard whose content is not there yet: it
// shows its step caption over an empty area and follows the plain page
// order. Used for the review page until that page exists.
class CFusorPendingWizardPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    CFusorPendingWizardPage(int pageId, QWidget* wizard);

    int nextId() const override;
    int previousId() const override;
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    bool isComplete() const override { return true; }

private:
    QLabel* m_title = nullptr;
};
