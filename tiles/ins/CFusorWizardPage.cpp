/*
 * Works out a page's neighbours, step captions and step number from its id and the wizard's fields
 * whenever they are asked for, so a changed choice of optional pages takes effect without any page
 * caching it. The forward and backward flow search the same list of chosen pages in opposite
 * directions, with the configuration-choice page and the review page as fixed ends. Without a
 * wizard, reads fall back to an empty list, an invalid value or false, and writes do nothing.
 */
#include "CFusorWizardPage.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "CCustomWizard.h"
#include "SharedWidgets.h"

CFusorWizardPage::CFusorWizardPage(int pageId, CWizardOption::eWizardPageType type, QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    registerFusorConfigTypes();
    setPageId(pageId);
    setPageType(type);
    m_layout = new QVBoxLayout(this);
}

QList<int> CFusorWizardPage::chosenOptionalPages(const CCustomWizard* wizard)
{
    QList<int> chosen;
    if (!wizard)
        return chosen;
    // A field not yet set fails the conversion test and counts as nothing chosen, which leads from
    // the configuration-choice page straight to the review page.
    const QVariant value = wizard->field(FusorConfigKeys::kAdvConfigOption);
    if (!value.canConvert<FusorOptionMap>())
        return chosen;
    const FusorOptionMap options = value.value<FusorOptionMap>();
    for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
        if (it.value())
            chosen << it.key();
    }
    // nextId takes the first id above its own, which is the nearest page only in ascending order.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

int CFusorWizardPage::nextId() const
{
    const int id = pageId();
    if (id >= eReviewSummaryWizardPage)
        return -1;
    if (id < eConfigurationSelectionPage)
        return id + 1;
    for (int chosen : chosenOptionalPages(wizard())) {
        if (chosen > id && chosen < eReviewSummaryWizardPage)
            return chosen;
    }
    return eReviewSummaryWizardPage;
}

int CFusorWizardPage::previousId() const
{
    const int id = pageId();
    if (id <= eConfigurationSelectionPage)
        return id - 1;
    // Descending, so the first lower id is the nearest: on page 7 with 6 and 7 chosen, 7 fails the
    // test against its own id and 6 is returned.
    QList<int> chosen = chosenOptionalPages(wizard());
    std::reverse(chosen.begin(), chosen.end());
    for (int page : chosen) {
        if (page < id && page > eConfigurationSelectionPage)
            return page;
    }
    return eConfigurationSelectionPage;
}

QMap<int, QString> CFusorWizardPage::stepNames() const
{
    if (pageId() <= eConfigurationSelectionPage)
        return fusorFixedStepMap();
    const QVariant steps = wizardField(FusorConfigKeys::kFusorConfigStateIndicator);
    return steps.canConvert<FusorStepMap>() ? steps.value<FusorStepMap>() : FusorStepMap();
}

int CFusorWizardPage::currentStep() const
{
    if (pageId() <= eConfigurationSelectionPage)
        return pageId() + 1;
    const QMap<int, QString> steps = stepNames();
    // The step is found by caption, so fusorStepName must give exactly the text stored in the
    // run's map; otherwise the result is 0.
    const QString caption = fusorStepName(pageId());
    for (auto it = steps.constBegin(); it != steps.constEnd(); ++it) {
        if (it.value() == caption)
            return it.key();
    }
    return 0;
}

QVariant CFusorWizardPage::wizardField(const QString& key) const
{
    return wizard() ? wizard()->field(key) : QVariant();
}

double CFusorWizardPage::wizardDouble(const QString& key) const
{
    const QVariant value = wizardField(key);
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A missing or non-numeric field reads as 0.0, which a caller can't tell from a stored zero.
    return ok ? number : 0.0;
}

bool CFusorWizardPage::wasShown(int id) const
{
    return wizard() && wizard()->isPageVisited(id);
}

bool CFusorWizardPage::isFirstPass() const
{
    // A page first opened after the review page was shown does not count as a first pass.
    return !wasShown(pageId()) && !wasShown(eReviewSummaryWizardPage);
}

void CFusorWizardPage::publish(const FusorCommandIds& ids)
{
    if (wizard())
        wizard()->setField(FusorConfigKeys::kSupportedPageCommand, QVariant::fromValue(ids));
}

void CFusorWizardPage::setNextDisabled(bool disabled)
{
    if (wizard())
        wizard()->setNextDisabled(disabled);
}

QFont CFusorWizardPage::pointFont(int points, bool bold, bool underline, bool italic)
{
    QFont font(defaultFontFamily());
    font.setPointSize(points);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setItalic(italic);
    return font;
}

QLabel* CFusorWizardPage::addTitle(const QString& text, const QString& subtitle)
{
    m_pageTitle = new QLabel(text, this);
    m_pageTitle->setObjectName(QStringLiteral("pageTitle"));
    m_pageTitle->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_pageTitle);
    m_subTitle = new QLabel(subtitle, this);
    m_subTitle->setObjectName(QStringLiteral("subTitle"));
    m_subTitle->setAlignment(Qt::AlignCenter);
    m_subTitle->setWordWrap(true);
    m_layout->addWidget(m_subTitle);
    return m_pageTitle;
}
