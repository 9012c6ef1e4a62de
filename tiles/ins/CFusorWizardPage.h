#pragma once

#include <QFont>
#include <QVariant>

#include "CCustomWizardPage.h"
#include "CFusorConfigWizardData.h"
#include "FusorConfigTypes.h"

class QLabel;
class QVBoxLayout;

// What the pages of the INS configuration wizard share: the step indicator
// (the fixed map of steps 1 to 7 on pages 0 to 5, the run's map from the
// wizard field "fusorConfigstateIndicator" on the optional pages), the flow
// through the optional pages chosen on the configuration-choice page, the
// publication of "supportedPageCommand" and the first-showing test. Pages
// build no command. GUI thread only.
class CFusorWizardPage : public CCustomWizardPage
{
    Q_OBJECT

public:
    int nextId() const override;
    int previousId() const override;
    int stepCount() const override { return stepNames().size(); }
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    bool isComplete() const override { return true; }

    // The optional pages chosen in the wizard field "advConfigOption", ascending.
    static QList<int> chosenOptionalPages(const CCustomWizard* wizard);

protected:
    CFusorWizardPage(int pageId, CWizardOption::eWizardPageType type, QWidget* wizard);

    // The wizard's field, invalid without a wizard.
    QVariant wizardField(const QString& key) const;
    double wizardDouble(const QString& key) const;
    bool wasShown(int pageId) const;
    // Neither this page nor the review page has been shown yet.
    bool isFirstPass() const;
    // Replaces the wizard's "supportedPageCommand" with the ids.
    void publish(const FusorCommandIds& ids);
    void setNextDisabled(bool disabled);

    // Form helpers: a title, a subtitle and fonts.
    QVBoxLayout* pageLayout() const { return m_layout; }
    QLabel* addTitle(const QString& text, const QString& subtitle);
    static QFont pointFont(int points, bool bold = false, bool underline = false, bool italic = false);

    QLabel* m_pageTitle = nullptr;
    QLabel* m_subTitle = nullptr;

private:
    QVBoxLayout* m_layout = nullptr;
};
