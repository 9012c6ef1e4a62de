/*
 * Two wizard pages that settle an RTK receiver's role and whether the application does the
 * configuring. They do not call each other: the first writes the chosen role to the wizard field
 * "RTKSelectedSystem", and the second reads it back to word its question and pick the next page.
 * The second page also serves PPP, PSRDIFF and SBAS, so it looks at the position mode first and at
 * a role field just for RTK and PSRDIFF. The Yes or No answer is kept both in the page and in the
 * wizard's configuration mode, and the two must change together.
 */
#include "CRTKSystemPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "PositionModePageHelpers.h"

namespace {

// The keys must match the spelling used by the pages that write these fields. This code registers
// and writes the first one and just reads the other three.
const char* const kRtkSystemField = "RTKSelectedSystem";
const char* const kSelectedModeField = "selectedPositionMode";
const char* const kHelpMeChooseField = "helpMeChooseSelected";
const char* const kPsrdiffSystemField = "SelectedPSRDIFFSystem";

// The same two codes are used in the RTK and the PSRDIFF role field; -1 stands for no choice in
// both.
constexpr int kBase = 0;
constexpr int kRover = 1;

QLabel* centredLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QRadioButton* radioButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

// A column of buttons centred between two expanding spacers.
QHBoxLayout* centredColumn(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    row->addLayout(column);
    row->addStretch(1);
    return row;
}

// The system's role field read as int; -1 when absent or not a number.
int roleField(const CCustomWizard* wizard, const char* key)
{
    // toInt() returns 0 for an absent or non-numeric field, and 0 is the code for base. Without
    // the check of ok, a missing choice would pass for a base.
    bool ok = false;
    const int value = wizard->field(key).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

CSelectRTKSystemPage::CSelectRTKSystemPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    setObjectName(QStringLiteral("CSelectRTKSystemPage"));
    setWindowTitle(tr("Form"));
    resize(197, 241);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(30);
    layout->addWidget(centredLabel(QStringLiteral("pageTitle"), tr("Select RTK System"), this));
    auto* column = new QVBoxLayout;
    column->setSpacing(40);
    m_baseSystem = radioButton(QStringLiteral("baseSystem"), tr("Base"), this);
    m_roverSystem = radioButton(QStringLiteral("roverSystem"), tr("Rover"), this);
    m_nrtkSystem = radioButton(QStringLiteral("NRTKSystem"), tr("NRTK"), this);
    column->addWidget(m_baseSystem, 5);
    column->addWidget(m_roverSystem, 5);
    column->addWidget(m_nrtkSystem, 5);
    layout->addLayout(centredColumn(column));
    layout->addStretch(1);
    // Connects by name: the button "baseSystem" reaches on_baseSystem_clicked(). The buttons must
    // exist and carry their object names by now, and renaming either side breaks the link.
    QMetaObject::connectSlotsByName(this);

    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    initFields();
    // Hidden but kept, because restoreSelection() checks it to clear the other two; sibling radio
    // buttons exclude each other.
    m_nrtkSystem->hide();
}

// Seeds the field with -1, so that roleField() can tell "not chosen yet" from base, which is 0.
void CSelectRTKSystemPage::initFields()
{
    registerField(kRtkSystemField);
    setField(kRtkSystemField, m_currentSystem);
}

int CSelectRTKSystemPage::nextId() const
{
    return CWizardConfigModePage::kPageId;
}

int CSelectRTKSystemPage::previousId() const
{
    return PositionModePageHelpers::systemChoicePreviousId(this);
}

QMap<int, QString> CSelectRTKSystemPage::stepNames() const
{
    return PositionModePageHelpers::systemChoiceStepNames();
}

// Keeps the member and the wizard field in step. setChecked() does not emit clicked, so code that
// checks a button itself has to call this as well.
void CSelectRTKSystemPage::choose(int system)
{
    m_currentSystem = system;
    setField(kRtkSystemField, system);
}

void CSelectRTKSystemPage::on_baseSystem_clicked(bool)
{
    choose(kBase);
}

void CSelectRTKSystemPage::on_roverSystem_clicked(bool)
{
    choose(kRover);
}

void CSelectRTKSystemPage::updatePage(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    m_visited = owner->isPageVisited(pageId());
    if (m_visited) {
        restoreSelection();
        return;
    }
    if (wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    m_record = wizardData.value<FullViewWizardInfo>();
    // An unsupported role loses its button. This runs before a default is picked, so the default
    // is a button the user can see.
    if (!m_record.rtkBaseSupported)
        m_baseSystem->hide();
    if (!m_record.rtkRoverSupported)
        m_roverSystem->hide();
    // Rover wins when the receiver offers both roles. With neither, no button is checked and the
    // field keeps its -1, for which page 21 finds no next page in RTK mode.
    if (m_record.rtkRoverSupported) {
        m_roverSystem->setChecked(true);
        choose(kRover);
    } else if (m_record.rtkBaseSupported) {
        m_baseSystem->setChecked(true);
        choose(kBase);
    }
}

void CSelectRTKSystemPage::restoreSelection()
{
    // The wizard pointer is not checked here, because updatePage(), the caller, has done so.
    const int stored = wizard()->field(kRtkSystemField).toInt();
    if (stored == kRover)
        m_roverSystem->setChecked(true);
    else if (stored == kBase)
        m_baseSystem->setChecked(true);
    else
        m_nrtkSystem->setChecked(true);   // hidden: neither visible button stays checked
}

CWizardConfigModePage::CWizardConfigModePage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    setObjectName(QStringLiteral("CWizardConfigModePage"));
    setWindowTitle(tr("Form"));
    resize(603, 181);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(25);
    layout->addWidget(centredLabel(QStringLiteral("pageTitle"), tr("Wizard Config Mode"), this));
    m_subTitle = centredLabel(QStringLiteral("subTitle"),
                              tr("Do you wish the Tarvik Application to Auto-Config the Rover System?"), this);
    layout->addWidget(m_subTitle);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    m_radioButtonYes = radioButton(QStringLiteral("radioButtonYes"), tr("Yes"), this);
    m_radioButtonNo = radioButton(QStringLiteral("radioButtonNo"), tr("No"), this);
    column->addWidget(m_radioButtonYes);
    column->addWidget(m_radioButtonNo);
    layout->addLayout(centredColumn(column));
    layout->addStretch(1);
    QMetaObject::connectSlotsByName(this);

    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    // setChecked() does not emit clicked, so building the page leaves the wizard's configuration
    // mode untouched.
    m_radioButtonYes->setChecked(m_yesChosen);
    m_radioButtonNo->setChecked(m_noChosen);
}

QMap<int, QString> CWizardConfigModePage::stepNames() const
{
    return PositionModePageHelpers::systemChoiceStepNames();
}

// nextId() goes by m_yesChosen while the summary page goes by the wizard's mode. Changing one
// without the other would lead to a page that shows the wrong steps.
void CWizardConfigModePage::on_radioButtonYes_clicked(bool checked)
{
    m_yesChosen = checked;
    m_noChosen = !checked;
    if (CCustomWizard* owner = wizard())
        owner->setWizardConfigMode(CCustomWizard::kAutomaticConfigMode);
}

void CWizardConfigModePage::on_radioButtonNo_clicked(bool checked)
{
    m_noChosen = checked;
    m_yesChosen = !checked;
    if (CCustomWizard* owner = wizard())
        owner->setWizardConfigMode(CCustomWizard::kGuidedConfigMode);
}

void CWizardConfigModePage::updatePage(const QVariant&)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Kept for previousId(), which therefore depends on this method having run for the current
    // mode; nextId() reads the field afresh.
    m_mode = owner->field(kSelectedModeField).toInt();
    m_helpMeChoose = owner->field(kHelpMeChooseField).toString() == QLatin1String("true");
    QString system;
    switch (m_mode) {
    case CGPSDataHelper::ePositionMode_RTK: {
        const int role = roleField(owner, kRtkSystemField);
        if (role == kBase)
            system = tr("RTK Base System");
        else if (role == kRover)
            system = tr("RTK Rover System");
        break;
    }
    case CGPSDataHelper::ePositionMode_PPP:
        system = tr("MERIDEX");
        break;
    case CGPSDataHelper::ePositionMode_PSRDiff: {
        const int role = roleField(owner, kPsrdiffSystemField);
        if (role == kBase)
            system = tr("PSRDIFF Base System");
        else if (role == kRover)
            system = tr("PSRDIFF Rover System");
        break;
    }
    case CGPSDataHelper::ePositionMode_SBAS:
        system = tr("SBAS");
        break;
    default:
        break;
    }
    // An unknown mode or a role of -1 leaves the question already on the label.
    if (system.isEmpty())
        return;
    m_subTitle->setText(tr("Do you want Tarvik to automatically configure the ") + system + QLatin1Char('?'));
}

int CWizardConfigModePage::nextId() const
{
    const CCustomWizard* owner = wizard();
    if (!owner)
        return -1;
    // Yes skips the role, since both roles share one summary page: RTK goes to 7. No needs the
    // role: an RTK base goes to 10, a rover to 8, and -1 gives no next page.
    switch (owner->field(kSelectedModeField).toInt()) {
    case CGPSDataHelper::ePositionMode_RTK:
        if (m_yesChosen)
            return 7;
        switch (roleField(owner, kRtkSystemField)) {
        case kBase: return 10;
        case kRover: return 8;
        default: return -1;
        }
    case CGPSDataHelper::ePositionMode_PPP:
        return m_yesChosen ? 3 : 4;
    case CGPSDataHelper::ePositionMode_PSRDiff:
        if (m_yesChosen)
            return 14;
        switch (roleField(owner, kPsrdiffSystemField)) {
        case kBase: return 17;
        case kRover: return 15;
        default: return -1;
        }
    case CGPSDataHelper::ePositionMode_SBAS:
        return m_yesChosen ? 19 : 20;
    default:
        return -1;
    }
}

int CWizardConfigModePage::previousId() const
{
    switch (m_mode) {
    case CGPSDataHelper::ePositionMode_RTK:
        return CSelectRTKSystemPage::kPageId;
    case CGPSDataHelper::ePositionMode_PSRDiff:
        return 13;
    case CGPSDataHelper::ePositionMode_PPP:
    case CGPSDataHelper::ePositionMode_SBAS:
        // These modes have no role page, so Back leads to page 1 or 0, depending on whether the
        // user asked for help in choosing.
        return m_helpMeChoose ? 1 : 0;
    default:
        return m_mode;
    }
}
