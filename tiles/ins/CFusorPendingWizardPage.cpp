/*
 * Gives a wizard page that shows only its caption a place in the run: the page id passed in
 * decides its type, its neighbours for Next and Back and its title. The step list is the wizard's
 * stored map once the choice page is passed, and the page finds its own step there by caption.
 */
#include "CFusorPendingWizardPage.h"

#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CFusorWizardPage.h"
#include "FusorConfigTypes.h"

CFusorPendingWizardPage::CFusorPendingWizardPage(int pageId, QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    setPageId(pageId);
    setPageType(pageId == eIMUTypeSelectionWizardPage    ? CWizardOption::eStartPage
                : pageId == eReviewSummaryWizardPage ? CWizardOption::eFinalPage
                                                         : CWizardOption::eDetailsPage);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(fusorStepName(pageId), this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    layout->addStretch(1);
}

int CFusorPendingWizardPage::nextId() const
{
    // The review id and any id above it give -1, no next page.
    return pageId() >= eReviewSummaryWizardPage ? -1 : pageId() + 1;
}

int CFusorPendingWizardPage::previousId() const
{
    if (pageId() != eReviewSummaryWizardPage)
        return pageId() <= eIMUTypeSelectionWizardPage ? -1 : pageId() - 1;
    // Back from the review: the last optional page chosen, else the choice.
    const QList<int> chosen = CFusorWizardPage::chosenOptionalPages(wizard());
    // Read from the back, so the last listed page wins: with 6 and 8 listed, Back leads to 8.
    for (auto it = chosen.crbegin(); it != chosen.crend(); ++it) {
        if (*it > eConfigurationSelectionPage && *it < eReviewSummaryWizardPage)
            return *it;
    }
    return eConfigurationSelectionPage;
}

QMap<int, QString> CFusorPendingWizardPage::stepNames() const
{
    // Pages past the choice read the run's steps from the wizard.
    if (pageId() > eConfigurationSelectionPage && wizard()) {
        const QVariant steps = wizard()->field(FusorConfigKeys::kFusorConfigStateIndicator);
        // An unset, foreign or empty map falls through to the fixed one.
        if (steps.canConvert<FusorStepMap>() && !steps.value<FusorStepMap>().isEmpty())
            return steps.value<FusorStepMap>();
    }
    return fusorFixedStepMap();
}

int CFusorPendingWizardPage::stepCount() const { return stepNames().size(); }

int CFusorPendingWizardPage::currentStep() const
{
    const QMap<int, QString> steps = stepNames();
    const QString caption = fusorStepName(pageId());
    for (auto it = steps.constBegin(); it != steps.constEnd(); ++it) {
        if (it.value() == caption)
            return it.key();
    }
    // 0 means that the map has no step with this caption.
    return 0;
}
