#include "CHedraWizardReviewSummaryPage.h"

#include <QLabel>

#include "CConfig.h"
#include "CCustomWizard.h"
#include "CWizardOption.h"
#include "HedraFeatureConstants.h"

using namespace HedraConstants;

CHedraWizardReviewSummaryPage::CHedraWizardReviewSummaryPage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    buildTitles(kReviewSummaryTitle, QString(), 0);
    finishForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eFinalPage);
}

int CHedraWizardReviewSummaryPage::previousId() const
{
    if (!wizard())
        return -1;
    if (wizard()->getWizardConfigMode() == CCustomWizard::kAutomaticConfigMode)
        return CHedraWizardConfigModePage::kPageId;
    const QString role = wizardText(kSelectHedraSystem);
    if (role == kMasterSystem)
        return CSelectMasterPortBaudRatePage::kPageId;
    if (role == kRoverHedraSystem)
        return CSelectRoverPortBaudRatePage::kPageId;
    return -1;
}

int CHedraWizardReviewSummaryPage::stepCount() const
{
    if (m_mode == CCustomWizard::kAutomaticConfigMode)
        return 3;
    if (m_role == kMasterSystem)
        return m_answer == kYes ? 7 : 8;
    return 6;
}

QMap<int, QString> CHedraWizardReviewSummaryPage::stepNames() const
{
    if (m_mode == CCustomWizard::kAutomaticConfigMode)
        return HedraWizardSteps::automaticPath();
    if (m_role == kMasterSystem)
        return m_answer == kYes ? HedraWizardSteps::movingMasterPath() : HedraWizardSteps::staticMasterPath();
    return HedraWizardSteps::roverPath();
}

void CHedraWizardReviewSummaryPage::updatePage(const QVariant&)
{
    if (!wizard())
        return;
    m_mode = wizard()->getWizardConfigMode();
    m_role = wizardText(kSelectHedraSystem);
    m_answer = wizardText(kMovingBaseStation);
}
