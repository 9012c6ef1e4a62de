/*
 * Lets the user choose the optional configuration steps and set two of them, the alignment method
 * and the heave filter. The selection page keeps its ticks in an options map, and its nextId()
 * picks the following page and numbers the steps. On the other two pages a user's change runs
 * through a slot into setField(), while updatePage() shows the stored fields first and, on the
 * first pass, replaces them with the receiver's record. Both set the receiver generation before
 * they show anything, because ranges, hidden choices and notes depend on it.
 */
#include "CFusorOptionWizardPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "CCustomWizard.h"
#include "CustomDoubleValidator.h"
#include "ShownValue.h"

namespace {

using namespace FusorConfigKeys;

// The uncertainty text holds the 7-decimal form of the largest valid entry
// ("45.0000000").
constexpr int kUncertaintyMaxLength = 10;
// The initial azimuth lies within ±360 degrees.
constexpr double kAzimuthLimitDeg = 360.0;
// One arc second is 1/3600 degree, 0.00027778, rounded here to the seven decimals the editor
// shows. It is a float because showAzimuth() tests a float uncertainty for equality with it; a
// double constant would not match.
constexpr float kArcSecond = 0.0002778f;

} // namespace

// ---- choose configuration -------------------------------------------------------

CConfigurationSelectionPage::CConfigurationSelectionPage(QWidget* wizard)
    : CFusorWizardPage(eConfigurationSelectionPage, CWizardOption::eDetailsPage, wizard)
{
    addTitle(tr("Choose Configuration"), tr("Select the configuration options from below.\nThe next screens will "
                                            "contain the selected options for configuration"));
    m_pageTitle->setFont(pointFont(m_pageTitle->font().pointSize(), true, true));
    resize(513, 274);
    m_group = new QButtonGroup(this);
    // Several options may be ticked at once; the group only maps boxes to ids and reports their
    // toggles.
    m_group->setExclusive(false);
    const struct
    {
        const char* name;
        QString text;
        int id;
    } boxes[] = {{"checkBoxDualAntenna", tr("Dual Antenna"), eDualAntennaLeverArmWizardPage},
                 {"checkBoxInsOffsets", tr("Output Frame Configuration"), eINSOffsetsWizardPage},
                 {"checkBoxAlignmentMode", tr("Alignment Mode"), eAlignmentModeWizardPage},
                 {"checkBoxHeave", tr("Heave"), eHeaveFilterWizardPage}};
    auto* column = new QVBoxLayout();
    for (const auto& entry : boxes) {
        auto* box = new QCheckBox(entry.text, this);
        box->setObjectName(QLatin1String(entry.name));
        box->setFont(pointFont(14));
        // The button id is the id of the page the box stands for, so optionBox() and the toggle
        // slot can use page ids directly as keys.
        m_group->addButton(box, entry.id);
        column->addWidget(box);
        m_options.insert(entry.id, false);
    }
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addLayout(column);
    row->addStretch(1);
    pageLayout()->addLayout(row);
    pageLayout()->addStretch(1);
    registerField(kAdvConfigOption);
    setField(kAdvConfigOption, QVariant::fromValue(m_options));
    registerField(kFusorConfigStateIndicator);
    setField(kFusorConfigStateIndicator, QVariant::fromValue(fusorFixedStepMap()));
    connect(m_group, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            &CConfigurationSelectionPage::onAdvancedConfigOptionToggled);
}

QCheckBox* CConfigurationSelectionPage::optionBox(int pageId) const
{
    return qobject_cast<QCheckBox*>(m_group->button(pageId));
}

void CConfigurationSelectionPage::onAdvancedConfigOptionToggled(int id, bool checked)
{
    // updatePage() removes the dual antenna entry for a receiver without that support; this test
    // keeps a later toggle from putting it back.
    if (!m_options.contains(id))
        return;
    m_options.insert(id, checked);
    setField(kAdvConfigOption, QVariant::fromValue(m_options));
}

void CConfigurationSelectionPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    // The model's INS option flag stands for the heave option.
    optionBox(eHeaveFilterWizardPage)->setVisible(record.insConfigOption);
    if (!record.dualAntennaSupported) {
        optionBox(eDualAntennaLeverArmWizardPage)->hide();
        // Hiding the box alone would leave its entry in the map, so the entry goes too and the
        // shortened map is stored again.
        m_options.remove(eDualAntennaLeverArmWizardPage);
        setField(kAdvConfigOption, QVariant::fromValue(m_options));
    } else if (wasShown(eReviewSummaryWizardPage)) {
        // Once the review page has been shown, the tick follows the wizard's field; a missing
        // field or entry counts as not chosen. setChecked() emits a toggle only when the state
        // changes, and the slot then updates the options map.
        const QVariant chosen = wizardField(kAdvConfigOption);
        const bool dual = chosen.canConvert<FusorOptionMap>()
                              && chosen.value<FusorOptionMap>().value(eDualAntennaLeverArmWizardPage, false);
        optionBox(eDualAntennaLeverArmWizardPage)->setChecked(dual);
    }
}

int CConfigurationSelectionPage::nextId() const
{
    // Besides choosing the next page, this method stores a new step map in the wizard, so a call
    // has a side effect although the method is const.
    const QList<int> chosen = chosenOptionalPages(wizard());
    FusorStepMap steps = field(kFusorConfigStateIndicator).value<FusorStepMap>();
    if (!chosen.isEmpty()) {
        // The review step is taken out and put back last, so that the optional steps come before
        // it. If the remaining steps end at key 5 and two pages are chosen, these get 6 and 7 and
        // the review gets 8. With nothing chosen the map stays as it was read.
        const QString review = fusorStepName(eReviewSummaryWizardPage);
        for (auto it = steps.begin(); it != steps.end();) {
            // erase() invalidates the iterator and returns the next entry, so the loop advances by
            // itself only when nothing was erased.
            if (it.value() == review)
                it = steps.erase(it);
            else
                ++it;
        }
        // QMap sorts its keys, so lastKey() is the highest step number. It must not be called on
        // an empty map, for which numbering starts at 1.
        int next = steps.isEmpty() ? 1 : steps.lastKey() + 1;
        for (int id : chosen)
            steps.insert(next++, fusorStepName(id));
        steps.insert(next, review);
    }
    if (wizard())
        wizard()->setField(kFusorConfigStateIndicator, QVariant::fromValue(steps));
    // The first listed page whose id lies strictly between this page and the review page is next;
    // if there is none, the review follows directly.
    for (int id : chosen) {
        if (id > eConfigurationSelectionPage && id < eReviewSummaryWizardPage)
            return id;
    }
    return eReviewSummaryWizardPage;
}

// ---- alignment mode -------------------------------------------------------------

CAlignmentModeWizardPage::CAlignmentModeWizardPage(QWidget* wizard)
    : CFusorWizardPage(eAlignmentModeWizardPage, CWizardOption::eDetailsPage, wizard)
{
    addTitle(tr("Alignment"), tr("Select the Alignment method used by the Fusor system.\nFusor system can be "
                                 "configured for different alignment routines depending on the motion condition."));
    m_pageTitle->setFont(pointFont(m_pageTitle->font().pointSize(), true, true));
    resize(924, 553);
    const struct
    {
        int id;
        const char* name;
        QString text;
    } modes[] = {{3, "radioBtnAutoAlignment", tr("Automatic Alignment")},
                 {2, "radioBtnAidedTransferAlignment", tr("Aided Transfer Alignment")},
                 {1, "radioBtnAidedStaticAlignment", tr("Aided Static Alignment")},
                 {0, "radioBtnUnaidedAlignment", tr("Unaided Alignment")},
                 {4, "radioBtnstaticAlignment", tr("Static Alignment")},
                 {5, "radioBtnKineticAlignment", tr("Kinematic Alignment")},
                 {6, "radioBtnInitialAzimuthAlignment", tr("Initial Azimuth")}};
    auto* list = new QVBoxLayout();
    for (const auto& mode : modes) {
        auto* button = new QRadioButton(mode.text, this);
        button->setObjectName(QLatin1String(mode.name));
        button->setFont(pointFont(14));
        list->addWidget(button);
        // The buttons for modes 4 and 5 are kept so that updatePage() can hide them when the
        // generation is not 0.
        if (mode.id == 4)
            m_staticRow = button;
        if (mode.id == 5)
            m_kinematicRow = button;
    }
    pageLayout()->addLayout(list);
    auto* grid = new QGridLayout();
    grid->setContentsMargins(50, 0, 0, 0);
    m_azimuth = new QLineEdit(this);
    m_azimuth->setObjectName(QStringLiteral("lineEditAzimuthValue"));
    m_azimuth->setMaximumHeight(30);
    m_uncertainty = new QLineEdit(this);
    m_uncertainty->setObjectName(QStringLiteral("lineEditAzimuthUncert"));
    m_uncertainty->setMaximumHeight(30);
    auto* azimuthCaption = new QLabel(tr("Azimuth Angle(Degrees)"), this);
    auto* uncertaintyCaption = new QLabel(tr("Uncertainty(Degrees)"), this);
    for (QLabel* label : {azimuthCaption, uncertaintyCaption}) {
        label->setFont(pointFont(9));
        label->setStyleSheet(QStringLiteral("color:rgb(61, 61, 61)"));
    }
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("errorLabel"));
    grid->addWidget(m_azimuth, 0, 0);
    grid->addWidget(m_uncertainty, 0, 1);
    grid->addWidget(azimuthCaption, 1, 0);
    grid->addWidget(uncertaintyCaption, 1, 1);
    grid->addWidget(m_error, 2, 1);
    pageLayout()->addLayout(grid);
    pageLayout()->addStretch(1);

    // Kept for the group ids.
    m_group = new QButtonGroup(this);
    // The buttons are found by the object names given above, which works because they were created
    // as children of this page. Their group ids are the mode numbers, so checkedId() can go
    // straight to selectMode().
    for (const auto& mode : modes)
        m_group->addButton(findChild<QRadioButton*>(QLatin1String(mode.name)), mode.id);
    initializeFields();
}

void CAlignmentModeWizardPage::initializeFields()
{
    auto* validator = new CustomDoubleValidator(-kAzimuthLimitDeg, kAzimuthLimitDeg, 7, m_azimuth);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    m_azimuth->setValidator(validator);
    // This editor has no validator: only the length is limited while typing, and
    // checkAzimuthInputs() judges the number and its range.
    m_uncertainty->setMaxLength(kUncertaintyMaxLength);
    // textEdited fires for the user's typing but not for setText(), so showAzimuth() can fill the
    // editors without running this slot.
    connect(m_uncertainty, &QLineEdit::textEdited, this, &CAlignmentModeWizardPage::onAzimuthEditingFinished);
    connect(m_azimuth, &QLineEdit::editingFinished, this, &CAlignmentModeWizardPage::onAzimuthEditingFinished);
    // Emptying the azimuth turns Next off at once, not only when the input is left.
    connect(m_azimuth, &QLineEdit::textEdited, this, &CAlignmentModeWizardPage::onAzimuthEditingFinished);
    registerField(kInitAzimuthValue);
    registerField(kInitAzimuthUncertainityValue);
    showAzimuth(0.0, kArcSecond);
    m_group->setExclusive(true);
    connect(m_group, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            &CAlignmentModeWizardPage::onAlignmentModeChanged);
    registerField(kAlignmentModeOption);
    selectMode(eAlignmentAutomatic);
    m_error->setStyleSheet(QStringLiteral("color:red;"));
    m_error->hide();
}

void CAlignmentModeWizardPage::selectMode(int mode)
{
    if (QAbstractButton* button = m_group->button(mode)) {
        // If this changes the checked button, the toggle runs selectMode() again through
        // onAlignmentModeChanged(). That inner call ends the chain, because checking a button that
        // is already checked emits nothing.
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // A value without a button checks none.
        m_group->setExclusive(false);
        // An exclusive group refuses to uncheck its checked button, hence the short switch to
        // non-exclusive. The toggle emitted here finds checkedId() at -1, and
        // onAlignmentModeChanged() ignores it.
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
    const bool azimuth = mode == eAlignmentInitialAzimuth;
    m_azimuth->setEnabled(azimuth);
    m_uncertainty->setEnabled(azimuth);
    // The mode is stored even when no button stands for it, so the field still holds the value
    // that was passed in.
    setField(kAlignmentModeOption, QVariant::fromValue(FUSOR_ALIGNMENT_MODE(mode)));
    checkAzimuthInputs();
}

void CAlignmentModeWizardPage::showAzimuth(double azimuth, float uncertainty)
{
    // A corrupt receiver value leaves its editor empty.
    m_azimuth->setText(shownNumber(azimuth, ShownRanges::kAngleDeg, 'f', 7, QString()));
    // The field takes the number itself, even when the editor was left empty.
    setField(kInitAzimuthValue, azimuth);
    // For generation 0 the page's range starts at 1 degree, so the arc second default would lie
    // outside it. An uncertainty of 0.0002778 therefore becomes 1 in both the editor and the
    // field; other values pass unchanged.
    if (m_generation == 0 && uncertainty == kArcSecond)
        uncertainty = 1.0f;
    m_uncertainty->setText(shownNumber(double(uncertainty), ShownRanges::kAngleDeg, 'f', 7, QString()));
    setField(kInitAzimuthUncertainityValue, uncertainty);
}

void CAlignmentModeWizardPage::onAlignmentModeChanged()
{
    const int checked = m_group->checkedId();
    if (checked >= 0)
        selectMode(checked);
}

void CAlignmentModeWizardPage::onAzimuthEditingFinished()
{
    // The check also answers false for the other alignment modes, so the fields change only while
    // the initial azimuth is selected and both entries are valid.
    if (checkAzimuthInputs()) {
        setField(kInitAzimuthValue, m_azimuth->text().toDouble());
        setField(kInitAzimuthUncertainityValue, m_uncertainty->text().toDouble());
    }
}

// The azimuth inputs count only for the initial-azimuth method: for any other
// method the range text goes and Next is on, whatever the inputs hold. For the
// initial azimuth both inputs must hold a number (an empty or unfinished
// azimuth keeps Next off) and the uncertainty must lie in the generation's
// range. Answers whether the inputs may be stored.
bool CAlignmentModeWizardPage::checkAzimuthInputs()
{
    // Next belongs to the page on show; set-up runs before that.
    const bool shown = wizard() && wizard()->currentPage() == this;
    // With no button checked checkedId() is -1, so a mode without a button takes this path too.
    if (m_group->checkedId() != eAlignmentInitialAzimuth) {
        m_error->hide();
        if (shown)
            setNextDisabled(false);
        return false;
    }
    // The validator lets an empty text or a lone sign or point through while
    // typing; none of them is an azimuth.
    const FusorAzimuthEntry entry =
        checkFusorAzimuthEntry(m_azimuth->text(), m_uncertainty->text(), double(m_minimum), double(m_maximum));
    m_error->setVisible(entry.uncertaintyOutside);
    const bool acceptable = entry.isValid();
    if (shown)
        setNextDisabled(!acceptable);
    return acceptable;
}

void CAlignmentModeWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    m_generation = record.receiverGeneration;
    // Any generation but 0, including the unknown -1, gets the wide range and loses the static and
    // kinematic modes. The limits must be set before the calls below, which check the inputs
    // against them.
    if (m_generation != 0) {
        m_minimum = kArcSecond;
        m_maximum = 45.0f;
        m_staticRow->hide();
        m_kinematicRow->hide();
    } else {
        m_minimum = 1.0f;
        m_maximum = 25.0f;
    }
    // The 'g' format drops trailing zeros, so the text reads {0.0002778 - 45}, or {1 - 25} for
    // generation 0.
    m_error->setText(tr("Valid Range {%1 - %2}")
                         .arg(QString::number(double(m_minimum), 'g', 6))
                         .arg(QString::number(double(m_maximum), 'g', 6)));
    selectMode(fusorFieldInt(wizardField(kAlignmentModeOption)));
    // The stored fields come first, so that a return to the page shows what was entered before.
    // The cast back to float lets the comparison with kArcSecond in showAzimuth() match again.
    showAzimuth(wizardDouble(kInitAzimuthValue), float(wizardDouble(kInitAzimuthUncertainityValue)));
    if (isFirstPass()) {
        selectMode(record.alignmentMode);
        showAzimuth(record.initialAzimuth.azimuth, record.initialAzimuth.azimuthStdDev);
    }
    // Next and the range text follow what the page now shows.
    checkAzimuthInputs();
}

// ---- heave filter ---------------------------------------------------------------

CHeaveFilterWizardPage::CHeaveFilterWizardPage(QWidget* wizard)
    : CFusorWizardPage(eHeaveFilterWizardPage, CWizardOption::eDetailsPage, wizard)
{
    addTitle(tr("Heave Filter"),
             tr("Do you want to Enable Heave Filter?\nThe filter will be enabled for Heave Processing."));
    m_pageTitle->setFont(pointFont(m_pageTitle->font().pointSize(), true, true));
    auto* grid = new QGridLayout();
    auto* enable = new QRadioButton(tr("Enable"), this);
    enable->setObjectName(QStringLiteral("radioBtnYes"));
    enable->setFont(pointFont(14));
    auto* disable = new QRadioButton(tr("Disable"), this);
    disable->setObjectName(QStringLiteral("radioBtnNo"));
    disable->setFont(pointFont(14));
    m_period = new QSpinBox(this);
    m_period->setObjectName(QStringLiteral("averagingPeriodSpinBox"));
    m_period->setRange(1, 300);
    m_period->setValue(20);
    m_periodLabel = new QLabel(tr("Averaging Period in Seconds"), this);
    m_periodLabel->setObjectName(QStringLiteral("averagingPeriodLabel"));
    grid->addWidget(enable, 0, 0);
    grid->addWidget(m_period, 0, 1);
    grid->addWidget(m_periodLabel, 0, 2);
    grid->addWidget(disable, 1, 0);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    row->addLayout(grid);
    row->addStretch(1);
    pageLayout()->addLayout(row);
    m_profileNote = new QLabel(tr("On this receiver, enabling the heave filter also switches the INS profile to "
                                  "Marine Plus."),
                               this);
    m_profileNote->setObjectName(QStringLiteral("insProfileNote"));
    m_profileNote->setAlignment(Qt::AlignCenter);
    m_profileNote->setWordWrap(true);
    m_profileNote->hide();
    pageLayout()->addWidget(m_profileNote);
    pageLayout()->addStretch(1);
    // Connected after the setValue(20) above, so that first value does not reach the slot before
    // initializeFields() has registered its field.
    connect(m_period, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CHeaveFilterWizardPage::on_averagingPeriodSpinBox_valueChanged);
    initializeFields();
}

void CHeaveFilterWizardPage::initializeFields()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Found by object name, so the constructor must have created and named both buttons before
    // this runs. The ids are the heave modes, which lets checkedId() serve as the argument of
    // selectHeaveMode().
    m_group->addButton(findChild<QRadioButton*>(QStringLiteral("radioBtnYes")), eHeaveFilterEnabled);
    m_group->addButton(findChild<QRadioButton*>(QStringLiteral("radioBtnNo")), eHeaveFilterDisabled);
    registerField(kHeaveFilterOption);
    registerField(kAveragePeriodValue);
    connect(m_group, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            &CHeaveFilterWizardPage::onHeaveFilterOptionClicked);
    // The toggle is already connected and the fields are registered, so this check runs
    // selectHeaveMode() through the slot.
    m_group->button(eHeaveFilterEnabled)->setChecked(true);
    m_period->setEnabled(true);
    m_periodLabel->setEnabled(true);
    setField(kHeaveFilterOption, QVariant::fromValue(eHeaveFilterEnabled));
    // With tracking on, typing 120 would report 1, 12 and 120 in turn; with it off only the
    // finished entry reaches the field.
    m_period->setKeyboardTracking(false);
}

void CHeaveFilterWizardPage::selectHeaveMode(int mode)
{
    if (QAbstractButton* button = m_group->button(mode)) {
        // Only the group's signals are blocked: the other button is still unchecked, but
        // buttonToggled does not lead back into this method. The earlier block state is put back
        // afterwards, so an outer block survives.
        const bool blocked = m_group->blockSignals(true);
        button->setChecked(true);
        m_group->blockSignals(blocked);
    }
    m_period->setEnabled(mode == eHeaveFilterEnabled);
    m_periodLabel->setEnabled(mode == eHeaveFilterEnabled);
    // The note depends on m_generation as well as on the mode, so updatePage() has to set the
    // generation before it calls this method.
    if (m_profileNote)
        m_profileNote->setVisible(m_generation == 0 && mode == eHeaveFilterEnabled);
    setField(kHeaveFilterOption, QVariant::fromValue(HEAVE_FILTER_MODE(mode)));
}

void CHeaveFilterWizardPage::onHeaveFilterOptionClicked()
{
    // A change in an exclusive group toggles two buttons, so this slot runs twice; both times
    // checkedId() already names the new one, and the second run repeats the same result.
    selectHeaveMode(m_group->checkedId());
}

void CHeaveFilterWizardPage::on_averagingPeriodSpinBox_valueChanged(int value)
{
    setField(kAveragePeriodValue, value);
}

void CHeaveFilterWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    m_generation = record.receiverGeneration;
    selectHeaveMode(fusorFieldInt(wizardField(kHeaveFilterOption)));
    m_period->setValue(fusorFieldInt(wizardField(kAveragePeriodValue)));
    // setValue() emits nothing when the value stays the same, so the field is written explicitly.
    // It is read back from the spin box, which clamps to 1 to 300: a period of 500 is stored as
    // 300.
    on_averagingPeriodSpinBox_valueChanged(m_period->value());
    if (isFirstPass()) {
        // On the first pass the receiver's values replace those just taken from the fields, in the
        // same order and with the same explicit store of the period.
        selectHeaveMode(record.heaveFilter);
        m_period->setValue(record.heaveWindow);
        on_averagingPeriodSpinBox_valueChanged(m_period->value());
    }
}
