/*
 * Two wizard pages on which the user picks a position mode, built on a shared base that holds the
 * radio buttons, records the choice and works out the next page. A derived constructor adds the
 * title, then the buttons, then calls finishLayout(), and last registers and fills its fields. A
 * click goes from the button group to onModeSelected(), which writes the fields and switches the
 * summary tab; nextId() instead reads the buttons' checked state directly. Field and check
 * therefore have to change together whenever code, not a click, selects a mode.
 */
#include "CSelectPositionModePages.h"

#include <QButtonGroup>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "CWizardOption.h"

namespace {

const char* const kSelectedModeField = "selectedPositionMode";
const char* const kHelpMeChooseField = "helpMeChooseSelected";

constexpr int kColumnSpacingPx = 20;

// These have to match the ids of the target pages; 21 is also what CSBASSystemPage::previousId()
// returns.
constexpr int kRtkSystemPageId = 6;
constexpr int kPsrdiffSystemPageId = 13;
constexpr int kConfigModePageId = 21;

// The buttons in the order Next tests them and the accuracy page checks them.
const int kModeOrder[] = {CGPSDataHelper::ePositionMode_RTK, CGPSDataHelper::ePositionMode_PPP,
                          CGPSDataHelper::ePositionMode_PSRDiff, CGPSDataHelper::ePositionMode_SBAS};

// PPP and SBAS share one follow-up page (21), while RTK goes to 6 and PSRDiff to 13. Any other
// mode gives -1, the "no next page" id.
int nextPageOfMode(int mode)
{
    switch (mode) {
    case CGPSDataHelper::ePositionMode_RTK:
        return kRtkSystemPageId;
    case CGPSDataHelper::ePositionMode_PSRDiff:
        return kPsrdiffSystemPageId;
    case CGPSDataHelper::ePositionMode_PPP:
    case CGPSDataHelper::ePositionMode_SBAS:
        return kConfigModePageId;
    default:
        return -1;
    }
}

// PSRDiff is offered only when RTK is not: a list of RTK, PSRDiff and SBAS shows just RTK and
// SBAS, while PSRDiff and SBAS shows both.
bool isModeShown(int mode, const QList<int>& modes)
{
    if (mode == CGPSDataHelper::ePositionMode_PSRDiff)
        return modes.contains(mode) && !modes.contains(CGPSDataHelper::ePositionMode_RTK);
    return modes.contains(mode);
}

} // namespace

CPositionModeChoicePage::CPositionModeChoicePage(QWidget* wizard, bool isFirstPage)
    : CCustomWizardPage(wizard)
    , m_isFirstPage(isFirstPage)
    , m_group(new QButtonGroup(this))
    , m_column(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Form"));
    auto* columnLayout = new QVBoxLayout(m_column);
    columnLayout->setSpacing(kColumnSpacingPx);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_group->setExclusive(true);
    // idClicked fires on user clicks but not on setChecked(), so code that checks a button must
    // write the fields itself. The help button sits in the group under a separate id, translated
    // back here before anything else sees it.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int groupId) {
        onModeSelected(groupId == kHelpMeChooseGroupId ? kHelpMeChooseId : groupId);
    });
}

void CPositionModeChoicePage::addTitle(QLabel* title)
{
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setParent(m_column);
    // The cast holds because the constructor gives m_column a QVBoxLayout. Widgets stack in call
    // order, so the title has to be added before the buttons.
    static_cast<QVBoxLayout*>(m_column->layout())->addWidget(title);
}

QRadioButton* CPositionModeChoicePage::addModeButton(int id, const QString& objectName,
                                                     const QString& text)
{
    auto* button = new QRadioButton(text, m_column);
    button->setObjectName(objectName);
    static_cast<QVBoxLayout*>(m_column->layout())->addWidget(button);
    // The help button stays out of m_modeButtons, so setSupportedModes() never hides it and
    // nextId() never maps it to a mode page.
    if (id == kHelpMeChooseId) {
        m_group->addButton(button, kHelpMeChooseGroupId);
        m_helpButton = button;
    } else {
        m_group->addButton(button, id);
        m_modeButtons.insert(id, button);
    }
    return button;
}

// Centres the column horizontally and keeps it at the top. Call it once per page, since a widget
// accepts only one layout.
void CPositionModeChoicePage::finishLayout()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_column);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(row);
    outer->addStretch(1);
}

// Hides every mode button first, so a later call with a shorter list leaves no stale button
// visible. All four modes in kModeOrder must have been added, because the looked-up button is used
// without a null check.
void CPositionModeChoicePage::setSupportedModes(const QList<int>& modes)
{
    for (QRadioButton* button : qAsConst(m_modeButtons))
        button->hide();
    for (int mode : kModeOrder) {
        if (isModeShown(mode, modes))
            m_modeButtons.value(mode)->show();
    }
}

int CPositionModeChoicePage::nextId() const
{
    for (int mode : kModeOrder) {
        if (m_modeButtons.value(mode)->isChecked())
            return nextPageOfMode(mode);
    }
    // No mode is checked here: on the first page that means Help Me Choose, which leads to the
    // accuracy page.
    return m_isFirstPage ? CSelectPositionModeBasedOnAccPage::kPageId : -1;
}

void CPositionModeChoicePage::onModeSelected(int id)
{
    setField(kSelectedModeField, id);
    // Only the first page registers this field, which holds the text "true" or "false" rather than
    // a bool.
    if (m_isFirstPage)
        setField(kHelpMeChooseField, QString::fromLatin1(id == kHelpMeChooseId ? "true" : "false"));
    if (CCustomWizard* owner = wizard())
        owner->selectSummaryTabById(id);
}

CSelectPositionModePage::CSelectPositionModePage(QWidget* wizard)
    : CPositionModeChoicePage(wizard, true)
{
    setObjectName(QStringLiteral("selectPositionModeForm"));
    resize(655, 509);
    setPageId(kPageId);
    setPageType(CWizardOption::eStartPage);

    addTitle(new QLabel(tr("Select the Position Mode")));
    addModeButton(CGPSDataHelper::ePositionMode_RTK, QStringLiteral("m_pRadioBtnRTK"), tr("RTK"));
    addModeButton(CGPSDataHelper::ePositionMode_PPP, QStringLiteral("m_pRadioBtnPPP"), tr("MERIDEX"));
    addModeButton(CGPSDataHelper::ePositionMode_PSRDiff, QStringLiteral("m_pRadioBtnPsrDiff"),
                  tr("PSRDiff"));
    addModeButton(CGPSDataHelper::ePositionMode_SBAS, QStringLiteral("m_pRadioBtnSBAS"), tr("SBAS"));
    QRadioButton* help = addModeButton(kHelpMeChooseId, QStringLiteral("pRadioHelpBtn"),
                                       tr("Help Me Choose"));
    finishLayout();

    // setChecked() does not reach onModeSelected(), so both fields are given the matching start
    // values by hand.
    help->setChecked(true);
    registerField(kHelpMeChooseField);
    setField(kHelpMeChooseField, QStringLiteral("true"));
    registerField(kSelectedModeField);
    setField(kSelectedModeField, kHelpMeChooseId);
}

CSelectPositionModeBasedOnAccPage::CSelectPositionModeBasedOnAccPage(QWidget* wizard)
    : CPositionModeChoicePage(wizard, false)
{
    setObjectName(QStringLiteral("CSelectPositionModeBasedOnAccPage"));
    resize(1527, 444);
    setPageId(kPageId);

    auto* title = new QLabel(tr("Select the Position Mode"));
    QFont titleFont(QStringLiteral("Segoe UI"));
    titleFont.setPointSize(20);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    addTitle(title);

    QFont buttonFont(QStringLiteral("Segoe UI"));
    buttonFont.setPointSize(12);
    const struct {
        int mode;
        const char* objectName;
        const char* text;
    } buttons[] = {
        {CGPSDataHelper::ePositionMode_RTK, "rtkRadioButton",
         QT_TR_NOOP("RTK ---> 1cm Position Accuracy. A minimum of two receivers are required to setup a "
                    "Base/Rover pair to allow RTK operation.\nOtherwise, a network connection is needed "
                    "at the Rover for the correction link.")},
        {CGPSDataHelper::ePositionMode_PPP, "pppRadioButton",
         QT_TR_NOOP("MERIDEX ---> 4cm Position Accuracy. An LBAND subscription is required in order to "
                    "operate in MERIDEX mode.")},
        {CGPSDataHelper::ePositionMode_PSRDiff, "psrDiffRadioButton",
         QT_TR_NOOP("PSRDiff ---> 40cm Position Accuracy. A minimum of two receivers are required to setup "
                    "a Base/Rover pair to allow PSRDiff operation.\nOtherwise, a network connection is "
                    "needed at the Rover for the correction link.")},
        {CGPSDataHelper::ePositionMode_SBAS, "sbasRadioButton",
         QT_TR_NOOP("SBAS ---> 60cm Position Accuracy. Availability of SBAS Satellites.")},
    };
    // QT_TR_NOOP only marks the texts for translation; tr() looks them up here, when the page is
    // built.
    for (const auto& b : buttons)
        addModeButton(b.mode, QString::fromLatin1(b.objectName), tr(b.text))->setFont(buttonFont);
    finishLayout();

    modeButton(CGPSDataHelper::ePositionMode_RTK)->setChecked(true);
    registerField(kSelectedModeField);
    setField(kSelectedModeField, int(CGPSDataHelper::ePositionMode_RTK));
}

// Preselects the first shown mode in kModeOrder, so PSRDiff and SBAS together select PSRDiff. If
// no mode is shown, the earlier check and field value stay.
void CSelectPositionModeBasedOnAccPage::setSupportedModes(const QList<int>& modes)
{
    CPositionModeChoicePage::setSupportedModes(modes);
    for (int mode : kModeOrder) {
        if (isModeShown(mode, modes)) {
            modeButton(mode)->setChecked(true);
            setField(kSelectedModeField, mode);
            return;
        }
    }
}
