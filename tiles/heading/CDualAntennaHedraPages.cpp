/*
 * Builds two wizard pages that ask for the dual-antenna switch and for the heading and position
 * rates. The controls' slots write a choice into wizard fields as soon as it is made, and
 * updatePage() later sets the controls again from those fields or, for rates not yet visited, from
 * the receiver's record. Both constructors create their widgets first and call initializeFields()
 * last, because it sets those widgets. The switch decides the route: disable leaves the rates page
 * out.
 */
#include "CDualAntennaHedraPages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "CCustomWizard.h"
#include "CHedraConfigWizardData.h"
#include "CWizardOption.h"
#include "HedraFeatureConstants.h"
#include "HedraReportedValue.h"

using namespace HedraConstants;

namespace {

// Selects text when the box offers it; otherwise keeps the selection.
void selectIfOffered(QComboBox* box, const QString& text)
{
    // findText() matches the whole text with its case by default and returns -1 for no match, so
    // "1" finds "1" and not "10".
    const int row = box->findText(text);
    if (row >= 0)
        box->setCurrentIndex(row);
}

} // namespace

CSelectDualAntennaHedraSwitchPage::CSelectDualAntennaHedraSwitchPage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    setObjectName(QStringLiteral("CSelectDualAntennaHedraSwitchPage"));
    resize(400, 300);
    buildTitles(tr("ENABLE/DISABLE Dual Antenna HEDRA"), QString(), 0);
    m_enable = addChoice(QStringLiteral("rb_enable"), tr("ENABLE"), QStringLiteral("line"));
    m_disable = addChoice(QStringLiteral("rb_disable"), tr("DISABLE"), QStringLiteral("line_2"));
    for (QRadioButton* button : {m_enable, m_disable}) {
        QFont font = button->font();
        font.setPointSize(10);
        button->setFont(font);
    }
    finishForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    initializeFields();
}

void CSelectDualAntennaHedraSwitchPage::initializeFields()
{
    // setChecked() emits no clicked(), so the slots do not run here and the field has to be
    // written separately to agree with the checked button.
    m_enable->setChecked(true);
    m_disable->setChecked(false);
    registerField(kDualAntennaSwitch);
    setField(kDualAntennaSwitch, kSwitchEnable);
}

// Takes the choice from wizardText() once the page has been visited and from field() before that.
// nextId() and updatePage() both ask here, so the route and the buttons follow the same value.
QString CSelectDualAntennaHedraSwitchPage::currentSwitch() const
{
    return isVisited() ? wizardText(kDualAntennaSwitch) : field(kDualAntennaSwitch).toString();
}

int CSelectDualAntennaHedraSwitchPage::nextId() const
{
    if (!wizard())
        return CSelectDualAntennaHedraOutputRatePage::kPageId;
    // Only kSwitchDisable jumps to page 2, past the rates; any other text leads to the rates page.
    return currentSwitch() == kSwitchDisable ? 2 : CSelectDualAntennaHedraOutputRatePage::kPageId;
}

// Ignores the record passed in: the buttons follow the stored choice, not the switch the receiver
// reports.
void CSelectDualAntennaHedraSwitchPage::updatePage(const QVariant&)
{
    if (!wizard())
        return;
    const bool disable = currentSwitch() == kSwitchDisable;
    m_enable->setChecked(!disable);
    m_disable->setChecked(disable);
}

// Stores the choice on the click, not on leaving the page, so nextId() already routes by it.
void CSelectDualAntennaHedraSwitchPage::on_rb_enable_clicked()
{
    setField(kDualAntennaSwitch, kSwitchEnable);
    m_enable->setChecked(true);
    m_disable->setChecked(false);
}

void CSelectDualAntennaHedraSwitchPage::on_rb_disable_clicked()
{
    setField(kDualAntennaSwitch, kSwitchDisable);
    m_enable->setChecked(false);
    m_disable->setChecked(true);
}

const QStringList CSelectDualAntennaHedraOutputRatePage::offeredRates = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20")};

CSelectDualAntennaHedraOutputRatePage::CSelectDualAntennaHedraOutputRatePage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    setObjectName(QStringLiteral("CSelectDualAntennaHedraOutputRatePage"));
    resize(587, 384);
    buildTitles(tr("HEDRA OUTPUT RATE"), tr("Select Hedra output rates"), 0);
    auto* grid = new QGridLayout;
    auto addRow = [this, grid](int row, const QString& labelName, const QString& text, const QString& boxName,
                               const QString& unitName) {
        auto* label = new QLabel(text, this);
        label->setObjectName(labelName);
        auto* box = new QComboBox(this);
        box->setObjectName(boxName);
        box->setEditable(false);
        box->setMinimumSize(0, 0);
        auto* unit = new QLabel(QStringLiteral("Hz"), this);
        unit->setObjectName(unitName);
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(unit);
        grid->addWidget(label, row, 0);
        grid->addLayout(line, row, 1);
        return box;
    };
    m_obsRate = addRow(0, QStringLiteral("label_obsRate"), tr("Heading Output Rate"), QStringLiteral("cb_obsRate"),
                       QStringLiteral("label"));
    m_posRate = addRow(1, QStringLiteral("label_posRate"), tr("Position Output Rate"), QStringLiteral("cb_posRate"),
                       QStringLiteral("label_2"));
    // The grid gets its parent layout here; the labels and boxes in it already belong to the page.
    m_column->addLayout(grid);
    finishForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    initializeFields();
}

void CSelectDualAntennaHedraOutputRatePage::initializeFields()
{
    registerField(kDualAntennaObsRate);
    registerField(kDualAntennaPosRate);
    // Filling an empty box selects its first row, "1", so the default rates can be set only after
    // this loop.
    for (QComboBox* box : {m_obsRate, m_posRate}) {
        box->clear();
        box->addItems(offeredRates);
    }
    m_obsRate->setCurrentText(kDefaultHeadingOutputRate);
    m_posRate->setCurrentText(kDefaultPositionOutputRate);
    // Read back from the box, not taken from the constant: a non-editable box keeps its row when
    // the text is not in its list, and the field must hold what is shown.
    setField(kDualAntennaObsRate, m_obsRate->currentText());
    setField(kDualAntennaPosRate, m_posRate->currentText());
}

// currentTextChanged fires for changes made in code too, so once connected this slot stores a rate
// set by updatePage() like one the user picked.
void CSelectDualAntennaHedraOutputRatePage::on_cb_obsRate_currentTextChanged(const QString& text)
{
    setField(kDualAntennaObsRate, text);
}

void CSelectDualAntennaHedraOutputRatePage::on_cb_posRate_currentTextChanged(const QString& text)
{
    setField(kDualAntennaPosRate, text);
}

void CSelectDualAntennaHedraOutputRatePage::updatePage(const QVariant& wizardData)
{
    if (!wizard() || !wizardData.canConvert<CHedraConfigWizardData>())
        return;
    // After a visit the stored choice wins over the record: with "10" in the field and 5 reported,
    // the box stays at 10.
    if (isVisited()) {
        selectIfOffered(m_obsRate, wizardText(kDualAntennaObsRate));
        selectIfOffered(m_posRate, wizardText(kDualAntennaPosRate));
        return;
    }
    const CHedraConfigWizardData record = wizardData.value<CHedraConfigWizardData>();
    // The receiver's rates as it reports them, in the list or not; the
    // defaults stand while it has reported none.
    if (record.dualAntennaObsRate >= 0)
        HedraReportedValue::show(m_obsRate, QString::number(record.dualAntennaObsRate));
    // Each rate is judged by itself: with 5 reported for heading and -1 for position, the heading
    // box shows 5 and the position box is left alone.
    if (record.dualAntennaPosRate >= 0)
        HedraReportedValue::show(m_posRate, QString::number(record.dualAntennaPosRate));
}
