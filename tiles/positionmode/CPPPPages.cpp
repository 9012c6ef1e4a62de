/*
 * Lets the user pick an L-band beam and review, submit or disable the receiver's PPP settings. The
 * beam page fills a table from the wizard's data and remembers a row the user clicks; the summary
 * page takes that pick over in the guided flow. On the summary page, updatePage stores each
 * record, then either fills the form, waits, or judges a running submission. User changes go
 * through updateButtons, which validates the form and decides what the wizard offers.
 * confirmSubmit checks the form again, and frameCommand turns it into commands whose ids are later
 * matched with the receiver's answers.
 */
#include "CPPPPages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaEnum>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <limits>

#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "CHelpBalloonButtons.h"
#include "CLBandDataHelper.h"
#include "PositionModePageHelpers.h"
#include "CSummaryStatusLine.h"
#include "CommandEncoders.h"
#include "CustomDoubleValidator.h"
#include "ShownValue.h"
#include "TilesPositionModeLogCategory.h"

namespace {

const char* const kBeamIndexField = "selectedLbandbeamIndex";
const QString kSystemName = QStringLiteral("MERIDEX");
// Serves both as the text of the list's first row and as the value confirmSubmit and frameCommand
// compare the chosen text with, so the row and the comparisons must keep using this one constant.
const QString kAutoBeam = QStringLiteral("AUTO");
const QString kNoBeamName = QStringLiteral("00000");

// The id under which a command is appended to the submission is also the one its answer is looked
// up by in the record. Lookups cast it to quint16, so an id has to fit in 16 bits.
constexpr int kAssignLbandBeamId = 1733;
constexpr int kPppTimeoutId = 1560;
constexpr int kPppSourceId = 1707;
constexpr int kPppSeedId = 1544;
constexpr int kPppConvergedId = 1566;
constexpr int kPppBasicConvergedId = 1949;
constexpr int kSaveConfigId = 19;
constexpr int kMessageTimeoutMs = 8000;
// Lower limit enforced by invalidFieldText, not by the spin box, whose own range starts at 0.
constexpr int kMinTimeoutS = 5;
constexpr int kMaxTimeoutS = 900;
constexpr int kAssignNone = 0;
constexpr int kAssignAuto = 1;
constexpr int kAssignManual = 2;
// The one seed option for which invalidFieldText demands a valid latitude, longitude and height.
constexpr int kSeedSet = 1;
// Decimals of the restored seed: 0.1 mm in latitude and longitude, 0.1 mm
// in height, so the receiver's position survives the form.
constexpr int kAngleDecimals = 11;
constexpr int kHeightDecimals = 4;
// What each seed field takes, typed (its validator) and shown from the
// receiver's report alike.
constexpr ShownRange kSeedLatitudeDeg{-90.0, 90.0};
constexpr ShownRange kSeedLongitudeDeg{-360.0, 360.0};
constexpr ShownRange kSeedHeightM{-1000.0, 20000000.0};
// Beyond this a reported seed is no number a receiver means (a corrupt
// record's); it is not put in its box.
constexpr ShownRange kReportableSeed{-1.0e9, 1.0e9};
// The ranges of the seed's standard deviations and of the converged
// tolerance: a reported value beyond them reads "NA".
constexpr ShownRange kSeedDeviationM{0.0, 100.0};
// Used twice, as the box's range and as the test on a reported value, so a value that passes the
// test also fits the box without being cut to a bound.
constexpr ShownRange kToleranceM{0.0, 1000.0};
// Dynamic property that holds whether a seed edit is marked; markSeedField reads it back to skip
// work when nothing changes.
const char* const kOutsideRangeProperty = "outsideRange";

// With points left at 0 the label keeps its inherited font, and bold has no effect then, because
// both are applied in the same branch.
QLabel* label(const QString& objectName, const QString& text, QWidget* parent, int points = 0, bool bold = false)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(objectName);
    if (points > 0) {
        QFont font = result->font();
        font.setPointSize(points);
        font.setBold(bold);
        result->setFont(font);
    }
    return result;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setStyleSheet(QStringLiteral("color:rgb(61, 61, 61);\nmargin-bottom:10px"));
    return result;
}

// Shortest of fixed and exponent notation, 6 significant digits; a value a
// corrupt log made absurd reads "NA".
QString shortNumber(double value)
{
    return shownNumber(value, ShownRanges::kAny, 'g', 6, QStringLiteral("NA"));
}

// Fixed notation with the given decimals, trailing zeros dropped.
QString seedText(double value, int decimals)
{
    // Zeros are dropped only behind a decimal point. 45.5 with 11 decimals becomes
    // "45.50000000000" and then "45.5"; 90 with 0 decimals is "90", has no point and keeps its
    // zero, where a plain chop would leave "9".
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The keys of a meta enum for the values lo..hi, suffix removed, by value.
void fillFromEnum(QComboBox* box, const char* enumName, int lo, int hi, const QString& suffix)
{
    // The enumerator is found by its name at run time, and the numeric value goes in as item data.
    // restoreFromRecord selects a row with findData on the reported value and frameCommand sends
    // currentData, so neither depends on the row's position or its text.
    const QMetaObject& meta = CGPSDataHelper::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumName));
    for (int value = lo; value <= hi; ++value) {
        // Values without a key add no row, so lo to hi may span gaps: a caller can pass 0 to 100
        // and get just the values the enum defines.
        const char* key = metaEnum.valueToKey(value);
        if (!key)
            continue;
        QString text = QString::fromLatin1(key);
        if (text.endsWith(suffix))
            text.chop(suffix.size());
        box->addItem(text, value);
    }
}

// The unit is part of the box as a suffix, while value() stays a bare number in metres. Four
// decimals give a resolution of 0.1 mm; the arrows step by 1 cm.
CReportedDoubleSpinBox* metresBox(const QString& objectName, ShownRange range, QWidget* parent)
{
    auto* box = new CReportedDoubleSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(range.lowest, range.highest);
    box->setSingleStep(0.01);
    box->setDecimals(4);
    box->setSuffix(QObject::tr(" meters"));
    return box;
}

// Help balloon texts: 10 pt bold headings over 8 pt lines.
QString helpHeading(const QString& text)
{
    return QStringLiteral("<span style=\"font-size:10pt; font-weight:600;\">%1</span>").arg(text);
}

QString helpLines(const QStringList& lines)
{
    return QStringLiteral("<span style=\"font-size:8pt;\">%1</span>")
        .arg(lines.join(QStringLiteral("<br>")));
}

const char kIndent[] = "&nbsp;&nbsp;&nbsp;&nbsp;";

// What addButton needs to size a balloon. The reference text is measured for its width and not
// shown; the shown text comes from the map in buildHelp under the same button name, so a renamed
// button has to change in both places and in the constructor's lookups.
struct PppHelp
{
    const char* button;
    const char* reference;
    double widthFactor;
    double lines;
};

// Reference line and size of each help button's balloon.
const PppHelp kPppHelp[] = {
    {"assignLBandBeamHelpButton", "Configure L-Band Tracking", 2, 3},
    {"PPPTimeOutHelpButton", "Delay     Sets the maximum age of the PPP corrections", 1, 2},
    {"PPPSourceHelpButton", "NONE        Rejects all  PPP corrections and disable the PPP filter", 1, 8},
    {"PPPSeedHelpButton",
     "RESTORE\t Retrieve and apply a seed position that was previously saved in NVM via the STORE or AUTO options.",
     1, 7},
    {"PPPConvergeHelpButton", "  Horizontal Std. Deviation    Uses the total, 3D, standard deviation", 1, 8},
    {"PPPPositionHelpButton",
     "Latitude      Range is -90 to +90 degrees where as '-' denotes south and '+' denotes north.", 1, 6},
    {"PPPStandardDevHelpButton", "Height Standard Deviation         Ellipsoidal Height Standard Deviation (meters).",
     1, 3},
};

} // namespace

// ---- page 4 -----------------------------------------------------------------

CSelectLBandBeamPage::CSelectLBandBeamPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    setObjectName(QStringLiteral("CSelectLBandBeamPage"));
    setWindowTitle(tr("Form"));
    resize(504, 539);
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    column->setSpacing(20);
    QLabel* title = label(QStringLiteral("pageTitle"), tr("LBANDBEAM"), this, 20, true);
    title->setAlignment(Qt::AlignCenter);
    QLabel* subTitle = label(QStringLiteral("subTitle"), tr("Select the LBand Beam to assign"), this, 14, true);
    subTitle->setAlignment(Qt::AlignCenter);
    m_beamTable = new QTableWidget(this);
    m_beamTable->setObjectName(QStringLiteral("beamTable"));
    m_beamTable->setFrameShape(QFrame::NoFrame);
    m_beamTable->setAlternatingRowColors(true);
    m_beamTable->setShowGrid(false);
    m_beamTable->horizontalHeader()->hide();
    m_beamTable->verticalHeader()->hide();
    m_beamTable->verticalHeader()->setMinimumSectionSize(35);
    m_beamTable->setMinimumSize(351, 200);
    column->addWidget(title);
    column->addWidget(subTitle);
    column->addWidget(m_beamTable);
    outer->addStretch(1);
    outer->addLayout(column);
    outer->addStretch(1);

    setPageId(kPageId);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    registerField(kBeamIndexField);
    // Starts the shared index at row 0, the row fillTable checks on the user's behalf.
    setField(kBeamIndexField, 0);
    setPageType(CWizardOption::eDetailsPage);
    // buttonClicked is emitted for clicks, not for setChecked. The row that fillTable checks
    // therefore does not pass through onBeamSelected, and m_picked stays false until the user
    // chooses.
    connect(m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &CSelectLBandBeamPage::onBeamSelected);
}

int CSelectLBandBeamPage::stepCount() const
{
    switch (m_wizardConfigMode) {
    case CCustomWizard::kGuidedConfigMode: return 3;
    case CCustomWizard::kAutomaticConfigMode: return 0;
    default: return m_wizardConfigMode;
    }
}

// In the guided flow this is step 2 of 3, between the mode page and the review, matching the key
// under which stepNames lists it. The automatic flow has no beam step.
int CSelectLBandBeamPage::currentStep() const
{
    switch (m_wizardConfigMode) {
    case CCustomWizard::kGuidedConfigMode: return 2;
    case CCustomWizard::kAutomaticConfigMode: return 0;
    default: return m_wizardConfigMode;
    }
}

QMap<int, QString> CSelectLBandBeamPage::stepNames() const
{
    switch (m_wizardConfigMode) {
    case CCustomWizard::kGuidedConfigMode: return {{1, tr("Mode")}, {2, tr("LBAND BEAM")}, {3, tr("Review Summary")}};
    case CCustomWizard::kAutomaticConfigMode: return {{1, tr("Mode")}, {2, tr("Review Summary")}};
    default: return {};
    }
}

// The clicked id is not needed as an argument: the group is exclusive, so checkedId() already
// gives the new row. Clicking the row that was checked beforehand counts as a pick too.
void CSelectLBandBeamPage::onBeamSelected(int)
{
    m_picked = true;
    setField(kBeamIndexField, m_group->checkedId());
}

void CSelectLBandBeamPage::updatePage(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Taken over before the visited check, so the step count and names follow the wizard's mode
    // even when the table is not refilled.
    m_wizardConfigMode = owner->getWizardConfigMode();
    // A page the user has been to keeps its table. Refilling would clear m_picked and move the
    // check back to row 0, losing the choice made there.
    if (owner->isPageVisited(kPageId))
        return;
    fillTable(FullViewWizardInfo::fromVariant(wizardData).lbandBeams);
}

// Reads the name from column 1, because column 0 holds the radio button. The group's id is the row
// number, which is what makes the checked id usable as a table row. Without a pick the result is
// empty, and showGuidedBeamPick then keeps the receiver's own assignment.
QString CSelectLBandBeamPage::pickedBeamName() const
{
    // The first row is checked for the user, not by him: it picks nothing.
    const QTableWidgetItem* name = m_picked ? m_beamTable->item(m_group->checkedId(), 1) : nullptr;
    return name ? name->text() : QString();
}

void CSelectLBandBeamPage::fillTable(const QList<CLBandBeamInfo>& beams)
{
    // An empty report leaves the present rows and the user's pick as they are.
    if (beams.isEmpty())
        return;
    // The old buttons leave the group before setRowCount(0) drops their rows, since the new
    // buttons take the same ids from 0 up. buttons() returns a list of its own, so removing from
    // the group inside the loop does not disturb the iteration.
    for (QAbstractButton* button : m_group->buttons())
        m_group->removeButton(button);
    m_picked = false;
    m_beamTable->setRowCount(0);
    // One column for the radio button and six for the texts below, which is why a text's index is
    // shifted by one when it is placed. A further text needs a further column here.
    m_beamTable->setColumnCount(7);
    m_beamTable->setFocusPolicy(Qt::NoFocus);
    m_beamTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < beams.size(); ++row) {
        const CLBandBeamInfo& beam = beams.at(row);
        m_beamTable->insertRow(row);
        auto* button = new QRadioButton(m_beamTable);
        m_beamTable->setCellWidget(row, 0, button);
        // The id is the row number; pickedBeamName and the wizard field rely on that.
        m_group->addButton(button, row);
        const QStringList texts{beam.name(), beam.text(), QString::number(beam.firstAssignmentValue),
                                QString::number(beam.secondAssignmentValue), shortNumber(double(beam.floatValue)),
                                QString::number(beam.wordValue)};
        for (int column = 0; column < texts.size(); ++column)
            m_beamTable->setItem(row, column + 1, new QTableWidgetItem(texts.at(column)));
    }
    if (QAbstractButton* first = m_group->button(0))
        first->setChecked(true);
}

// ---- page 3 -----------------------------------------------------------------

CPPPSummaryScreen::CPPPSummaryScreen(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    setObjectName(QStringLiteral("CPPPSummaryScreen"));
    setWindowTitle(tr("Form"));
    // Ratio to 96 dpi, used for the group boxes' minimum widths: at 144 dpi it is 1.5, so 700
    // becomes 1050 pixels.
    const double scale = logicalDpiX() / 96.0;
    // Must run before the layouts are built. The helpButton lambda finds the buttons by object
    // name, and a lookup made before they exist would yield null.
    buildHelp();
    const auto helpButton = [this](const char* name) { return findChild<QToolButton*>(QLatin1String(name)); };
    using Row = CHelpBalloonButtons;

    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    outer->addLayout(left, 1);
    outer->addLayout(right, 3);

    auto* detailsBox = new QGroupBox(tr("Subscription Details"), this);
    auto* details = new QGridLayout(detailsBox);
    m_subscriptionType = label(QStringLiteral("subscriptionType"), QString(), detailsBox, 12, true);
    m_lbandRegion = label(QStringLiteral("lbandRegion"), QString(), detailsBox, 12, true);
    m_endYear = label(QStringLiteral("endYear"), QString(), detailsBox, 12, true);
    details->addWidget(caption(tr("Subscription Type"), detailsBox), 0, 0);
    details->addWidget(m_subscriptionType, 0, 1);
    details->addWidget(caption(tr("Region"), detailsBox), 1, 0);
    details->addWidget(m_lbandRegion, 1, 1);
    details->addWidget(caption(tr("End Year"), detailsBox), 2, 0);
    details->addWidget(m_endYear, 2, 1);
    left->addWidget(detailsBox);
    auto* beamsBox = new QGroupBox(tr("Lband Beams"), this);
    beamsBox->setObjectName(QStringLiteral("lbandBeamGroup"));
    auto* beamsLayout = new QVBoxLayout(beamsBox);
    m_lbandBeamsTable = new QTableWidget(beamsBox);
    m_lbandBeamsTable->setObjectName(QStringLiteral("lbandBeamsTable"));
    m_lbandBeamsTable->setFrameShape(QFrame::NoFrame);
    m_lbandBeamsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lbandBeamsTable->horizontalHeader()->hide();
    m_lbandBeamsTable->verticalHeader()->hide();
    m_lbandBeamsTable->setFocusPolicy(Qt::NoFocus);
    m_lbandBeamsTable->setTabKeyNavigation(false);
    beamsLayout->addWidget(m_lbandBeamsTable);
    left->addWidget(beamsBox);
    left->addStretch(1);

    m_pageTitle = label(QStringLiteral("pageTitle"), tr("Review Summary"), this, 20);
    m_pageTitle->setAlignment(Qt::AlignCenter);
    right->addWidget(m_pageTitle);
    auto* top = new QGridLayout;
    m_assignLbandBeam = new QComboBox(this);
    m_assignLbandBeam->setObjectName(QStringLiteral("assignLbandBeam"));
    m_assignLbandBeam->setMinimumWidth(130);
    m_assignLbandBeam->setMaximumWidth(160);
    m_timeoutLabel = label(QStringLiteral("timeoutLabel"), tr("PPP Timeout"), this, 14);
    m_timeoutSpin = new QSpinBox(this);
    m_timeoutSpin->setObjectName(QStringLiteral("timeoutSpin"));
    m_timeoutSpin->setStyleSheet(QStringLiteral("border : 1px solid black"));
    // The range starts below the 5 seconds a Submit needs, so a smaller value can stand in the box
    // while the user edits, for instance the 3 on the way to 30. invalidFieldText then names the
    // error and Submit is held off until the value is valid.
    m_timeoutSpin->setRange(0, kMaxTimeoutS);
    m_timeoutSpin->setSuffix(tr(" seconds"));
    m_timeoutSpin->setMinimumWidth(130);
    m_timeoutSpin->setMaximumWidth(160);
    m_errorLabel = label(QStringLiteral("errorLabel"), QString(), this);
    m_errorLabel->setStyleSheet(QStringLiteral("color:red;"));
    m_errorLabel->setWordWrap(true);
    m_sourceLabel = label(QStringLiteral("sourceLabel"), tr("PPP Source"), this, 14);
    m_sourceComboBox = new QComboBox(this);
    m_sourceComboBox->setObjectName(QStringLiteral("sourceComboBox"));
    m_sourceComboBox->setMinimumWidth(130);
    m_sourceComboBox->setMaximumWidth(180);
    top->addWidget(label(QStringLiteral("label_2"), tr("Assign LBand Beam"), this, 14), 0, 0);
    top->addWidget(m_timeoutLabel, 0, 1);
    top->addWidget(m_sourceLabel, 0, 2);
    top->addLayout(Row::besideField(m_assignLbandBeam, helpButton("assignLBandBeamHelpButton")), 1, 0);
    top->addLayout(Row::besideField(m_timeoutSpin, helpButton("PPPTimeOutHelpButton")), 1, 1);
    top->addLayout(Row::besideField(m_sourceComboBox, helpButton("PPPSourceHelpButton")), 1, 2);
    top->addWidget(caption(tr("Option"), this), 2, 0);
    top->addWidget(caption(tr("Delay"), this), 2, 1);
    top->addWidget(caption(tr("Source"), this), 2, 2);
    top->addWidget(m_errorLabel, 3, 0, 1, 3);
    right->addLayout(top);

    const QString boxStyle = QStringLiteral(
        "QGroupBox{border:1px solid gray;border-radius:5px;margin-top:2ex;}"
        "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;}");
    m_pppConGbox = new QGroupBox(tr("PPP Converged Criteria"), this);
    m_pppConGbox->setObjectName(QStringLiteral("pppConGbox"));
    m_pppConGbox->setStyleSheet(boxStyle);
    m_pppConGbox->setMinimumWidth(int(700 * scale));
    auto* criteria = new QGridLayout(m_pppConGbox);
    m_convergedDeviationType = new QComboBox(m_pppConGbox);
    m_convergedDeviationType->setObjectName(QStringLiteral("convergedDeviationType"));
    // The item data, 1 for total and 2 for horizontal, is what restoreFromRecord searches for the
    // reported criteria and what frameCommand sends, so it must not follow a change in the order
    // of rows.
    m_convergedDeviationType->addItem(tr("Total Std. deviation"), 1);
    m_convergedDeviationType->addItem(tr("Horizontal Std. deviation"), 2);
    m_convergedDevValue = metresBox(QStringLiteral("convergedDevValue"), kToleranceM, m_pppConGbox);
    criteria->addWidget(m_convergedDeviationType, 0, 0);
    criteria->addWidget(m_convergedDevValue, 0, 1);
    criteria->addWidget(helpButton("PPPConvergeHelpButton"), 0, 2);
    criteria->addWidget(caption(tr("Criteria"), m_pppConGbox), 1, 0);
    criteria->addWidget(caption(tr("Tolerance"), m_pppConGbox), 1, 1);
    right->addWidget(m_pppConGbox);

    auto* seedBox = new QGroupBox(tr("PPP Seed"), this);
    seedBox->setObjectName(QStringLiteral("pppSeedGBox"));
    seedBox->setStyleSheet(boxStyle);
    seedBox->setMinimumWidth(int(700 * scale));
    auto* seed = new QGridLayout(seedBox);
    m_seedComboBox = new QComboBox(seedBox);
    m_seedComboBox->setObjectName(QStringLiteral("seedComboBox"));
    m_latVal = new QLineEdit(seedBox);
    m_latVal->setObjectName(QStringLiteral("latVal"));
    m_longVal = new QLineEdit(seedBox);
    m_longVal->setObjectName(QStringLiteral("longVal"));
    m_altVal = new QLineEdit(seedBox);
    m_altVal->setObjectName(QStringLiteral("altVal"));
    m_northStdDev = metresBox(QStringLiteral("northStdDev"), kSeedDeviationM, seedBox);
    m_eastStdDev = metresBox(QStringLiteral("eastStdDev"), kSeedDeviationM, seedBox);
    m_heightStdDev = metresBox(QStringLiteral("heightStdDev"), kSeedDeviationM, seedBox);
    seed->addWidget(m_seedComboBox, 0, 0);
    seed->addWidget(helpButton("PPPSeedHelpButton"), 0, 3);
    seed->addWidget(helpButton("PPPPositionHelpButton"), 2, 3);
    seed->addWidget(helpButton("PPPStandardDevHelpButton"), 4, 3);
    seed->addWidget(caption(tr("Option"), seedBox), 1, 0);
    seed->addWidget(m_latVal, 2, 0);
    seed->addWidget(m_longVal, 2, 1);
    seed->addWidget(m_altVal, 2, 2);
    seed->addWidget(caption(tr("Latitude (Degrees)"), seedBox), 3, 0);
    seed->addWidget(caption(tr("Longitude (Degrees)"), seedBox), 3, 1);
    seed->addWidget(caption(tr("Height (Meters)"), seedBox), 3, 2);
    seed->addWidget(m_northStdDev, 4, 0);
    seed->addWidget(m_eastStdDev, 4, 1);
    seed->addWidget(m_heightStdDev, 4, 2);
    seed->addWidget(caption(tr("northing_std._dev."), seedBox), 5, 0);
    seed->addWidget(caption(tr("easting_std._dev."), seedBox), 5, 1);
    seed->addWidget(caption(tr("height_std._dev."), seedBox), 5, 2);
    right->addWidget(seedBox);

    m_statusLabel = label(QStringLiteral("configurationStatusMessage"), QString(), this, 13);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setStyleSheet(QStringLiteral("margin-top:5px;\n"));
    right->addWidget(m_statusLabel);
    right->addStretch(1);

    setPageId(kPageId);
    setPageType(CWizardOption::eFinalPage);
    m_errorLabel->hide();
    m_statusLabel->hide();
    fillFromEnum(m_seedComboBox, "ePPPSeedingOption", 0, 4, QStringLiteral("_PPPSeedingOption"));
    // Gives the list a defined choice until the first record is restored; it has to follow the
    // fill, as the row must exist to be selected.
    m_seedComboBox->setCurrentText(QStringLiteral("CLEAR"));
    fillFromEnum(m_sourceComboBox, "ePPPSourceTypes", 0, 100, QStringLiteral("_PPPSOURCE"));
    setAdvancedConfigVisible(false);
    m_lbandBeamsTable->setColumnCount(4);
    m_lbandBeamsTable->setRowCount(2);
    m_lbandBeamsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Runs on the default record here, so the table has its titles and a placeholder row before
    // the receiver has reported.
    refreshDetails();

    const struct {
        QLineEdit* edit;
        double bottom, top;
        int decimals;
    } validators[] = {{m_latVal, kSeedLatitudeDeg.lowest, kSeedLatitudeDeg.highest, kAngleDecimals},
                      {m_longVal, kSeedLongitudeDeg.lowest, kSeedLongitudeDeg.highest, kAngleDecimals},
                      {m_altVal, kSeedHeightM.lowest, kSeedHeightM.highest, kHeightDecimals}};
    // The validators take the same ranges and decimals that restoreFromRecord uses for display, so
    // a value inside the range is shown in a form the edit also accepts.
    for (const auto& v : validators) {
        auto* validator = new CustomDoubleValidator(v.bottom, v.top, v.decimals, v.edit);
        // The C locale matches both sides of the field: seedText writes a decimal point and
        // seedValue parses one. With the system's locale, a machine set to a decimal comma would
        // disagree with the text the page itself puts in.
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        v.edit->setValidator(validator);
        connect(v.edit, &QLineEdit::textEdited, this, &CPPPSummaryScreen::compareValues);
        // The mark belongs to the receiver's value; a typed one replaces it.
        connect(v.edit, &QLineEdit::textEdited, this, [edit = v.edit] { markSeedField(edit, QString()); });
    }
    // activated reports the user's choices and not setCurrentIndex, so filling the lists from a
    // record does not run the comparison on a half-filled form. The edits use textEdited for the
    // same reason.
    for (QComboBox* box : {m_assignLbandBeam, m_sourceComboBox, m_seedComboBox, m_convergedDeviationType})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &CPPPSummaryScreen::compareValues);
    connect(m_timeoutSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CPPPSummaryScreen::compareValues);
    for (QDoubleSpinBox* box : {m_convergedDevValue, m_northStdDev, m_eastStdDev, m_heightStdDev})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CPPPSummaryScreen::compareValues);
    // What the user changes stays until the next Submit's verdict.
    for (QLineEdit* edit : {m_latVal, m_longVal, m_altVal})
        m_edits.watch(edit);
    for (QComboBox* box : {m_assignLbandBeam, m_sourceComboBox, m_seedComboBox, m_convergedDeviationType})
        m_edits.watch(box);
    m_edits.watch(m_timeoutSpin);
    for (QDoubleSpinBox* box : {m_convergedDevValue, m_northStdDev, m_eastStdDev, m_heightStdDev})
        m_edits.watch(box);
    m_status = new CSummaryStatusLine(m_statusLabel, kMessageTimeoutMs);
    connect(m_timeoutSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CPPPSummaryScreen::onSpinBoxEdited);
    // Key releases go to the spin box while it has the focus, so the page's own keyReleaseEvent
    // cannot be relied on to see them.
    m_timeoutSpin->installEventFilter(this);
    QMetaObject::connectSlotsByName(this);
    PositionModePageHelpers::makeRoomUnderGroupTitles(this);
}

void CPPPSummaryScreen::buildHelp()
{
    setStyleSheet(QStringLiteral("QToolButton:checked{background-color: white;border: none;}"));
    // The page has to be able to take the focus for its FocusOut to close an open balloon; with
    // click focus, a press on its free area gives it the focus.
    setFocusPolicy(Qt::ClickFocus);
    m_help = new CHelpBalloonButtons(this);
    m_help->watchPage(this, CHelpBalloonButtons::Wheel::KeepsButtons);
    const QString indent = QLatin1String(kIndent);
    // Keyed by the object names listed in kPppHelp. A name missing here would give its button an
    // empty text, since value() returns a default for an unknown key.
    const QMap<QString, QString> texts{
        {QStringLiteral("assignLBandBeamHelpButton"),
         helpHeading(tr("Option")) + QStringLiteral("<br>") + helpLines({indent + tr("Configure L-Band tracking")})},
        {QStringLiteral("PPPTimeOutHelpButton"),
         helpHeading(tr("Delay")) + QStringLiteral("&nbsp;&nbsp;&nbsp;")
             + helpLines({tr("Set the maximum age of the PPP corrections."), tr("Range is 5 to 900 secs.")})},
        {QStringLiteral("PPPSourceHelpButton"),
         helpHeading(tr("Source")) + QStringLiteral("<br>")
             + helpLines({indent + tr("NONE&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Rejects all PPP corrections "
                                      "and disables the PPP filter."),
                          indent + tr("MERIDEX&nbsp;&nbsp;&nbsp;Accepts only MERIDEX corrections."),
                          indent + tr("VELMORA&nbsp;&nbsp;&nbsp;Accepts only VELMORA corrections."),
                          indent + tr("MERIDEX_L&nbsp;Accepts only MERIDEX_L corrections."),
                          indent + tr("MERIDEX_C&nbsp;Accepts only MERIDEX_C corrections."),
                          indent + tr("AUTO&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Sets and uses the best "
                                      "corrections automatically.")})},
        {QStringLiteral("PPPSeedHelpButton"),
         helpHeading(tr("Option")) + QStringLiteral("<br>")
             + helpLines({indent + tr("CLEAR&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Resets the stored seed and prevents auto "
                                      "seeding."),
                          indent + tr("SET&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Applies the given "
                                      "coordinate at once."),
                          indent + tr("STORE&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Stores the current PPP position in NVM as "
                                      "a future seed."),
                          indent + tr("RESTORE&nbsp;Retrieves and applies a seed position that was previously saved "
                                      "in NVM via the STORE or AUTO options."),
                          indent + tr("AUTO&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Stores and restores seed positions "
                                      "automatically.")})},
        // Horizontal is the 2D deviation, total the 3D one.
        {QStringLiteral("PPPConvergeHelpButton"),
         helpHeading(tr("Criteria")) + QStringLiteral("<br>")
             + helpLines({indent + tr("Horizontal Std. Deviation&nbsp;&nbsp;&nbsp;Uses the horizontal, 2D, standard "
                                      "deviation."),
                          indent + tr("Total Std. Deviation&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Uses the "
                                      "total, 3D, standard deviation.")})
             + QStringLiteral("<br>") + helpHeading(tr("Tolerance")) + QStringLiteral("<br>")
             + helpLines({indent + tr("The tolerance of the convergence criteria (meters).")})},
        // The ranges are those the seed edits accept.
        {QStringLiteral("PPPPositionHelpButton"),
         helpHeading(tr("Position")) + QStringLiteral("<br>")
             + helpLines({indent + tr("Latitude&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Range is -90 to +90 degrees where "
                                      "as '-' denotes south and '+' denotes north."),
                          indent + tr("Longitude&nbsp;&nbsp;&nbsp;Range is -360 to 360 degrees where as '-' denotes "
                                      "west and '+' denotes east."),
                          indent + tr("Height&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Ellipsoidal height, "
                                      "-1000 to 20000000 meters.")})},
        {QStringLiteral("PPPStandardDevHelpButton"),
         helpHeading(tr("Standard Deviation")) + QStringLiteral("<br>")
             + helpLines({indent + tr("North,East,Height Standard Deviations in meters.")})},
    };
    for (const PppHelp& entry : kPppHelp) {
        const QString name = QLatin1String(entry.button);
        CHelpBalloonButtons::Help help;
        help.text = texts.value(name);
        help.sizingText = QLatin1String(entry.reference);
        help.widthFactor = entry.widthFactor;
        help.lines = entry.lines;
        // The page is the parent at first. Adding the button to a layout inside a group box later
        // reparents it, and findChild still finds it there because it searches the whole tree
        // below the page.
        m_help->addButton(name, this, help);
    }
}

void CPPPSummaryScreen::onWidgetHidden()
{
    if (m_help->balloon())
        m_help->hideAll();
}

void CPPPSummaryScreen::wheelEvent(QWheelEvent* event)
{
    // The page keeps the wheel: a turn over it never scrolls the view behind.
    event->accept();
}

// Covers the moment when the user has erased the number: an empty text is not yet a value, so
// valueChanged does not report it, and the error and the Submit button would stay as they were.
void CPPPSummaryScreen::checkErasedTimeout()
{
    if (m_timeoutSpin->cleanText().trimmed().isEmpty())
        updateButtons();
}

void CPPPSummaryScreen::keyReleaseEvent(QKeyEvent* event)
{
    checkErasedTimeout();
    CCustomWizardPage::keyReleaseEvent(event);
}

bool CPPPSummaryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The spin box keeps its key releases; the check runs on them as well.
    if (watched == m_timeoutSpin && event->type() == QEvent::KeyRelease)
        checkErasedTimeout();
    // The event is passed on, not consumed, so the spin box still handles its own keys.
    return CCustomWizardPage::eventFilter(watched, event);
}

// The automatic flow goes from the mode page straight to the review, so its way back differs from
// that of the guided flow. Without a wizard the guided answer is given.
int CPPPSummaryScreen::previousId() const
{
    const CCustomWizard* owner = wizard();
    return owner && owner->getWizardConfigMode() == CCustomWizard::kAutomaticConfigMode ? 21 : 4;
}

int CPPPSummaryScreen::stepCount() const
{
    switch (m_wizardConfigMode) {
    case CCustomWizard::kAutomaticConfigMode: return 2;
    case CCustomWizard::kGuidedConfigMode: return 3;
    default: return m_wizardConfigMode;
    }
}

QMap<int, QString> CPPPSummaryScreen::stepNames() const
{
    switch (m_wizardConfigMode) {
    case CCustomWizard::kAutomaticConfigMode: return {{1, tr("Mode")}, {2, tr("Review Summary")}};
    case CCustomWizard::kGuidedConfigMode: return {{1, tr("Mode")}, {2, tr("LBAND BEAM")}, {3, tr("Review Summary")}};
    default: return {};
    }
}

// Switches the advanced fields. The beam list is not among them, so a beam can be assigned in the
// basic view too. Hiding a field does not leave it out of a Submit: validation and frameCommand
// read the hidden fields as well, with the values last restored or typed.
void CPPPSummaryScreen::setAdvancedConfigVisible(bool visible)
{
    m_advancedVisible = visible;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_timeoutLabel, m_timeoutSpin, m_sourceLabel, m_sourceComboBox, m_seedComboBox, m_latVal, m_longVal,
             m_altVal, m_northStdDev, m_eastStdDev, m_heightStdDev, m_convergedDeviationType, m_convergedDevValue})
        widget->setVisible(visible);
}

void CPPPSummaryScreen::setSummaryEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_assignLbandBeam, m_timeoutSpin, m_sourceComboBox, m_seedComboBox, m_latVal, m_longVal, m_altVal,
             m_northStdDev, m_eastStdDev, m_heightStdDev, m_convergedDevValue, m_convergedDeviationType})
        widget->setEnabled(enabled);
    // The wizard enables Submit when it shows the page; an invalid field
    // takes it back.
    if (CCustomWizard* owner = wizard(); owner && !invalidFieldText().isEmpty())
        owner->setSubmitDisabled(true);
    setHeading();
}

// A display mode other than these two leaves the title as it is. The method is called from
// setSummaryEnabled and from showEvent, so the title is brought up to date when the page appears,
// even if the mode changed while it was hidden.
void CPPPSummaryScreen::setHeading()
{
    const CCustomWizard* owner = wizard();
    if (!owner)
        return;
    if (owner->displayMode() == CWizardOption::eSummaryConfigMode)
        m_pageTitle->setText(tr("Summary Screen"));
    else if (owner->displayMode() == CWizardOption::eWizardConfigMode)
        m_pageTitle->setText(tr("Review Summary"));
}

void CPPPSummaryScreen::showEvent(QShowEvent* event)
{
    setHeading();
    CCustomWizardPage::showEvent(event);
}

void CPPPSummaryScreen::clearStatusMessage()
{
    m_statusLabel->clear();
}

// Answers from the latest record, not from the form. updateButtons uses it to decide whether there
// is a running configuration to disable.
bool CPPPSummaryScreen::pppConfigured() const
{
    return m_record.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_PPP);
}

void CPPPSummaryScreen::refreshDetails()
{
    m_subscriptionType->setText(m_record.meridexSubscriptionText);
    m_lbandRegion->setText(m_record.meridexRegionText);
    m_endYear->setText(QString::number(m_record.meridexInfoValue));

    QList<CLbandTrackStatChannel> channels;
    // Channels without a beam name are left out, so a report made up of nothing but unnamed
    // channels counts as empty and shows the placeholder.
    for (const CLbandTrackStatChannel& channel : m_record.lbandChannels) {
        if (!channel.beamName().isEmpty())
            channels << channel;
    }
    // The placeholder spans four columns of row 1. Without clearing that span, the first channel
    // reported later would show its name alone, stretched across the row.
    m_lbandBeamsTable->clearSpans();
    // The extra row holds the titles: three named channels give four rows. With none there are
    // two, titles and placeholder.
    m_lbandBeamsTable->setRowCount(channels.isEmpty() ? 2 : channels.size() + 1);
    const QStringList titles{tr("Beam Name"), tr("CNO"), tr("Doppler"), tr("LockTime")};
    for (int column = 0; column < titles.size(); ++column)
        m_lbandBeamsTable->setItem(0, column, new QTableWidgetItem(titles.at(column)));
    if (channels.isEmpty()) {
        auto* item = new QTableWidgetItem(tr("No Data Available"));
        item->setTextAlignment(Qt::AlignCenter);
        m_lbandBeamsTable->setItem(1, 0, item);
        m_lbandBeamsTable->setSpan(1, 0, 1, 4);
    } else {
        for (int row = 0; row < channels.size(); ++row) {
            const CLbandTrackStatChannel& channel = channels.at(row);
            const QStringList texts{channel.beamName(), shortNumber(double(channel.cno())),
                                    shortNumber(double(channel.doppler())), shortNumber(double(channel.lockTime()))};
            for (int column = 0; column < texts.size(); ++column)
                m_lbandBeamsTable->setItem(row + 1, column, new QTableWidgetItem(texts.at(column)));
        }
    }
    for (int row = 0; row < m_lbandBeamsTable->rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            // Cells under the placeholder's span can have no item, hence the test. Leaving
            // ItemIsEnabled as the sole flag makes cells neither selectable nor editable.
            if (QTableWidgetItem* item = m_lbandBeamsTable->item(row, column)) {
                QFont font = item->font();
                font.setWeight(row == 0 ? 80 : 20);
                item->setFont(font);
                item->setFlags(Qt::ItemIsEnabled);
            }
        }
    }
}

// The order of the checks matters. An idle page that was visited just follows the receiver; a
// tracked submission whose verdict is still out stops here; a disable is judged before an ordinary
// submission, since its success depends on one command. Each verdict path disarms the watch, so a
// later record is not judged a second time.
void CPPPSummaryScreen::updatePage(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Replaced before any of the later returns, so comparisons in formDiffersFromReceiver use the
    // newest report even when the form itself is left alone.
    m_record = FullViewWizardInfo::fromVariant(wizardData);
    m_wizardConfigMode = owner->getWizardConfigMode();
    refreshDetails();
    const bool visited = owner->isPageVisited(kPageId);
    // State 2 is the one showResult sets once a verdict has been shown; here it means no
    // submission is running, so the form may be filled. A pending disable is let through to its
    // own branch below.
    if (visited && owner->submitState() == 2 && !owner->isDisableRequested()) {
        // The user's edits stay. A form nobody has edited shows what the
        // receiver reports: it may have been filled before the receiver's
        // report was complete, and a Submit sends every field.
        if (!m_edits.edited()) {
            restoreFromRecord();
            compareValues();
        }
        return;
    }
    // A submission the tile took is judged by its verdict, as soon as it is
    // in, and once.
    const bool tracked = m_submission.verdict().isTracked(m_record.submissionsSent);
    // The subscription details and the beams table were refreshed above, so they stay live while
    // the rest of the page waits.
    if (tracked && !m_submission.verdict().isVerdictIn(m_record.submissionsSent, m_record.submissionsJudged))
        return;
    const bool byAnswers = CSubmissionVerdictWatch::judgesByAnswers(m_record.submissionsSent);
    if (pppConfigured()) {
        // A failure stays until the user edits or submits again.
        if (owner->displayMode() != CWizardOption::eSummaryConfigMode && !m_status->isFailureOnShow())
            m_statusLabel->hide();
        setSummaryEnabled(true);
    }
    if (owner->isDisableRequested() == 1) {
        const SubmissionOutcome verdict = m_record.commandVerdict(quint16(kAssignLbandBeamId));
        // Without a tracked submission, the answer to the assign command has to decide. While it
        // is still open, nothing is shown and the next record is looked at instead.
        if (!tracked && (!byAnswers || !SubmissionOutcomes::isJudged(verdict)))
            return;
        m_submission.verdict().disarm();
        // An accepted command is not enough when the link was lost during the submission: that
        // case is shown as a failure.
        const bool ok = verdict == SubmissionOutcome::Accepted && !m_record.submissionLinkLost;
        // A refusal names the command and the receiver's answer, as every
        // other failure does.
        showResult(ok ? kSystemName + tr(" Disabled successfully") : failureText(true), ok);
        if (ok)
            owner->setConfiguredView(true);
        // One verdict per disable, whatever it was: later records are not
        // judged again, and the next Submit sends the user's settings.
        owner->setAutoConfigure(0);
        return;
    }
    // Reached for the first fill, as an idle page that was visited has already returned above when
    // no disable is requested. A page seen for the first time is filled whether or not m_edits
    // holds an edit.
    if (owner->submitState() == 2) {
        restoreFromRecord();
        compareValues();
    } else if (tracked || (byAnswers && allAnswered())) {
        m_submission.verdict().disarm();
        // Success takes three things together: no awaited command refused or unanswered, no
        // failure recorded for other commands, and a link that held.
        const bool ok = failedCommandIds().isEmpty() && m_record.otherCommandFailures.isEmpty()
                        && !m_record.submissionLinkLost;
        showResult(ok ? kSystemName + tr(" configuration is successfully done") : failureText(false), ok);
        // After a failure the configured view and the automatic-configuration flag are left
        // untouched; the message stays and the user can correct and submit again.
        if (ok) {
            owner->setConfiguredView(true);
            setSummaryEnabled(true);
            owner->setAutoConfigure(0);
        }
    }
}

// Fills the whole form from m_record. Its callers run compareValues afterwards, which sets the
// error line and the buttons for the finished form.
void CPPPSummaryScreen::restoreFromRecord()
{
    // Has to live to the end of the function. The watch would otherwise take value changes made by
    // the fill for the user's, and the form would stop following the receiver.
    const auto filling = m_edits.filling();
    m_edits.forget();
    // A copy taken together with the list's rows. m_record is replaced with each update even when
    // the form is not refilled, so confirmSubmit and frameCommand search this copy, which still
    // belongs to the names on show.
    m_beams = m_record.lbandBeams;
    QStringList beamTexts{kAutoBeam};
    for (const CLBandBeamInfo& beam : m_beams)
        beamTexts << beam.name();
    // The beam the receiver runs by name is shown even when its table no
    // longer lists it, never "AUTO" in its place; left so, it stays as the
    // receiver has it (keepsReceiversBeam).
    if (m_record.lbandAssignOption == kAssignManual && !beamTexts.contains(m_record.lbandBeamName))
        beamTexts << m_record.lbandBeamName;
    // CFormEditWatch::setRows is not used because the AUTO row carries item data, which a plain
    // list of texts cannot bring along.
    QStringList shownBeams;
    for (int row = 0; row < m_assignLbandBeam->count(); ++row)
        shownBeams << m_assignLbandBeam->itemText(row);
    // Refilled only when the receiver's beams change: an open list stays open.
    if (shownBeams != beamTexts) {
        m_assignLbandBeam->clear();
        m_assignLbandBeam->addItem(kAutoBeam, kAssignAuto);
        for (int row = 1; row < beamTexts.size(); ++row)
            m_assignLbandBeam->addItem(beamTexts.at(row));
    }
    // A keyword the list does not hold leaves it unselected: no other
    // keyword is passed off as the receiver's.
    m_sourceComboBox->setCurrentIndex(m_sourceComboBox->findData(m_record.pppSource));
    m_seedComboBox->setCurrentIndex(m_seedComboBox->findData(m_record.pppSeedOption));
    // One row per seed field, so the three are treated alike. The shown pointer names the member
    // that remembers the text put into the edit, which seedValue later compares with.
    const struct {
        QLineEdit* edit;
        QString* shown;
        double value;
        int decimals;
        ShownRange range;
    } seeds[] = {{m_latVal, &m_shownLatitude, m_record.pppSeedLatitude, kAngleDecimals, kSeedLatitudeDeg},
                 {m_longVal, &m_shownLongitude, m_record.pppSeedLongitude, kAngleDecimals, kSeedLongitudeDeg},
                 {m_altVal, &m_shownHeight, m_record.pppSeedHeight, kHeightDecimals, kSeedHeightM}};
    for (const auto& seed : seeds) {
        // A seed a corrupt record made absurd is not put in its box; one the
        // receiver reports outside what the box takes is shown as reported,
        // and both are marked, so an empty box never hides a seed.
        if (!isShownValue(seed.value, kReportableSeed)) {
            markSeedField(seed.edit, tr("The receiver reports a seed value that is no usable number."));
            continue;
        }
        // The remembered text tells an untouched field from a typed one. A reported
        // 51.123456789012345 appears as 51.12345678901; as long as that text stands, seedValue
        // returns the reported double and not the shortened number.
        const QString text = seedText(seed.value, seed.decimals);
        *seed.shown = text;
        if (seed.edit->text() != text)
            seed.edit->setText(text);
        // A reported latitude of 95 is shown as 95 and marked with "outside -90 to 90". A value in
        // range passes an empty reason, which removes an earlier mark.
        markSeedField(seed.edit, isShownValue(seed.value, seed.range)
                                     ? QString()
                                     : tr("The receiver reports %1, outside %2 to %3.")
                                           .arg(text, seedText(seed.range.lowest, 0), seedText(seed.range.highest, 0)));
    }
    // A deviation or tolerance a corrupt record made absurd reads "NA" (see
    // CReportedDoubleSpinBox), never a bound of its box.
    const struct {
        CReportedDoubleSpinBox* box;
        double value;
        ShownRange range;
    } spins[] = {{m_northStdDev, double(m_record.pppSeedLatitudeStdDev), kSeedDeviationM},
                 {m_eastStdDev, double(m_record.pppSeedLongitudeStdDev), kSeedDeviationM},
                 {m_heightStdDev, double(m_record.pppSeedHeightStdDev), kSeedDeviationM},
                 {m_convergedDevValue, double(restoredThreshold()), kToleranceM}};
    // Spin boxes signal valueChanged for changes made by code as well. They are silenced here so
    // that compareValues does not run once per box against a form that is only partly filled.
    for (const auto& spin : spins) {
        // One the box cannot hold reads "NA", not the bound it would be cut to.
        spin.box->blockSignals(true);
        spin.box->showReported(spin.value, isShownValue(spin.value, spin.range));
        spin.box->blockSignals(false);
    }
    m_timeoutSpin->blockSignals(true);
    // Above the range, or "NA" below it, the range check holds Submit off.
    PositionModePageHelpers::showReportedSeconds(m_timeoutSpin, double(m_record.pppTimeout), kMaxTimeoutS);
    m_timeoutSpin->blockSignals(false);
    // Stands in for the signal blocked above, so the timeout's range check runs even though the
    // box stayed silent. The beam and the criteria are not set yet at this point; the caller's
    // compareValues gives the final state.
    onSpinBoxEdited(m_timeoutSpin->value());
    m_assignLbandBeam->setCurrentText(m_record.lbandAssignOption == kAssignManual ? m_record.lbandBeamName
                                                                                  : kAutoBeam);
    // Comes after the receiver's assignment has been selected, because it replaces that selection
    // when the user picked a beam and leaves it standing otherwise.
    showGuidedBeamPick();
    // One flag chooses between the basic and the full criteria. The title, the criteria type,
    // restoredThreshold and the command in frameCommand must all go by it, or the page would show
    // one set and send the other.
    const bool basic = m_record.pppOptionSupported;
    m_pppConGbox->setTitle(basic ? tr("PPP Basic Converged Criteria") : tr("PPP Converged Criteria"));
    m_convergedDeviationType->setCurrentIndex(m_convergedDeviationType->findData(
        basic ? m_record.pppBasicConvergedCriteria : m_record.pppConvergedCriteria));
}

void CPPPSummaryScreen::showGuidedBeamPick()
{
    // The guided flow asks for the beam to assign on the page before this
    // one: the user's pick, not the receiver's assignment, is what this page
    // shows and sends, as long as the page is not edited.
    CCustomWizard* owner = wizard();
    // Applies in the guided wizard alone, and there only after the beam page was visited. In the
    // summary view the receiver's assignment stays selected.
    if (!owner || owner->displayMode() != CWizardOption::eWizardConfigMode
        || m_wizardConfigMode != CCustomWizard::kGuidedConfigMode
        || !owner->isPageVisited(CSelectLBandBeamPage::kPageId))
        return;
    const auto* beamPage = qobject_cast<const CSelectLBandBeamPage*>(owner->page(CSelectLBandBeamPage::kPageId));
    const QString picked = beamPage ? beamPage->pickedBeamName() : QString();
    // An empty pick, or a beam the current list no longer holds, gives -1, and the selection made
    // from the record remains. The match is exact and case-sensitive, as beams are compared by
    // name elsewhere on the page.
    const int row =
        picked.isEmpty() ? -1 : m_assignLbandBeam->findText(picked, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        m_assignLbandBeam->setCurrentIndex(row);
}

// True when three things hold: the receiver has a beam assigned by name, the form still shows that
// name, and the beam table has no row for it. confirmSubmit then accepts the missing row, and
// frameCommand leaves the assign command out, so the other settings can still be sent.
bool CPPPSummaryScreen::keepsReceiversBeam() const
{
    if (m_record.lbandAssignOption != kAssignManual || m_assignLbandBeam->currentText() != m_record.lbandBeamName)
        return false;
    for (const CLBandBeamInfo& row : m_beams) {
        if (row.name() == m_record.lbandBeamName)
            return false;
    }
    return true;
}

// Follows the same flag as the criteria command, so a tolerance is compared with the one it would
// replace.
float CPPPSummaryScreen::restoredThreshold() const
{
    return m_record.pppOptionSupported ? m_record.pppBasicConvergedTolerance : m_record.pppConvergedTolerance;
}

void CPPPSummaryScreen::markSeedField(QLineEdit* edit, const QString& reason)
{
    const bool marked = !reason.isEmpty();
    // This runs for each seed field at every fill. Setting a style sheet makes Qt restyle the
    // widget, so an unchanged mark returns early. The reason is compared too, because the reported
    // value in the tip can change while the mark stays.
    if (edit->property(kOutsideRangeProperty).toBool() == marked && edit->toolTip() == reason)
        return;
    edit->setProperty(kOutsideRangeProperty, marked);
    edit->setToolTip(reason);
    edit->setStyleSheet(marked ? QStringLiteral("QLineEdit{border:2px solid #e41c45;}") : QString());
}

// Gives a field's value together with whether it is usable. An untouched field returns the
// record's double with its full precision; a typed one is parsed, and an empty or unreadable text
// sets ok to false.
double CPPPSummaryScreen::seedValue(const QLineEdit* edit, const QString& shownText, double recordValue,
                                    bool* ok) const
{
    // An empty remembered text means the field has not been filled from a record, so an empty edit
    // is not mistaken for an untouched one.
    if (!shownText.isEmpty() && edit->text() == shownText) {
        *ok = true;
        return recordValue;
    }
    return QLocale::c().toDouble(edit->text(), ok);
}

// Decides between offering Submit and Disable for a running configuration, so a false difference
// would hide the Disable. That is why reported values are compared at the precision the record
// holds, not by their shortened display.
bool CPPPSummaryScreen::formDiffersFromReceiver() const
{
    // A beam assigned by name shows that name; any other option its keyword.
    const QString assigned = m_record.lbandAssignOption == kAssignManual
                                 ? m_record.lbandBeamName
                                 : CLBandDataHelper::toText(m_record.lbandAssignOption);
    if (m_assignLbandBeam->currentText() != assigned)
        return true;
    // A seed field that does not parse counts as different: its ok flag is part of the condition
    // below, whatever number came back.
    bool latOk = false, lonOk = false, heightOk = false;
    const double lat = seedValue(m_latVal, m_shownLatitude, m_record.pppSeedLatitude, &latOk);
    const double lon = seedValue(m_longVal, m_shownLongitude, m_record.pppSeedLongitude, &lonOk);
    const double height = seedValue(m_altVal, m_shownHeight, m_record.pppSeedHeight, &heightOk);
    // A box reads "NA" only while it shows the receiver's value, which was no
    // number: that is no change of the user's.
    const auto shows = [](const CReportedDoubleSpinBox* box, float reported) {
        // The record holds these as float, so the box's double is narrowed before comparing. A
        // reported 0.1f widened to double is about 0.1000000015 and would not equal the box's 0.1,
        // while float(0.1) equals it.
        return box->showsNoValue() || float(box->value()) == reported;
    };
    // Exact comparison of the coordinates works because seedValue hands back the record's own
    // double for an untouched field.
    const bool same = quint32(m_timeoutSpin->value()) == m_record.pppTimeout
                      && m_sourceComboBox->currentData().toInt() == m_record.pppSource
                      && m_seedComboBox->currentData().toInt() == m_record.pppSeedOption && latOk
                      && lat == m_record.pppSeedLatitude && lonOk && lon == m_record.pppSeedLongitude && heightOk
                      && height == m_record.pppSeedHeight && shows(m_northStdDev, m_record.pppSeedLatitudeStdDev)
                      && shows(m_eastStdDev, m_record.pppSeedLongitudeStdDev)
                      && shows(m_heightStdDev, m_record.pppSeedHeightStdDev)
                      && shows(m_convergedDevValue, restoredThreshold());
    return !same;
}

// Returns the first problem found, or an empty text when the form can be sent. Both the live check
// in updateButtons and the final one in confirmSubmit use it, so the two cannot disagree.
QString CPPPSummaryScreen::invalidFieldText() const
{
    // The text is tested as well as the value, because an erased box still returns a number from
    // value().
    const QString timeout = m_timeoutSpin->cleanText().trimmed();
    const int value = m_timeoutSpin->value();
    // Both limits are allowed: 5 and 900 pass, 4 is refused although the spin box can hold it.
    if (timeout.isEmpty() || value < kMinTimeoutS || value > kMaxTimeoutS)
        return tr("INVALID RANGE : Please Enter Valid Range(5-900)");
    // The seed and criteria commands carry every deviation and the tolerance.
    for (const CReportedDoubleSpinBox* box : {m_northStdDev, m_eastStdDev, m_heightStdDev, m_convergedDevValue}) {
        if (box->showsNoValue())
            return tr("Please enter the seed standard deviations and the converged tolerance");
    }
    // With the other seed options the position may be empty or unreadable; frameCommand then sends
    // 0 in its place.
    if (m_seedComboBox->currentData().toInt() == kSeedSet) {
        bool latOk = false, lonOk = false, heightOk = false;
        seedValue(m_latVal, m_shownLatitude, m_record.pppSeedLatitude, &latOk);
        seedValue(m_longVal, m_shownLongitude, m_record.pppSeedLongitude, &lonOk);
        seedValue(m_altVal, m_shownHeight, m_record.pppSeedHeight, &heightOk);
        // Parsing alone is too lenient: 95 is a readable number but no latitude.
        // hasAcceptableInput applies the validator's range, also to a value that came from the
        // receiver.
        if (!latOk || !lonOk || !heightOk || !m_latVal->hasAcceptableInput() || !m_longVal->hasAcceptableInput()
            || !m_altVal->hasAcceptableInput())
            return tr("Please enter the seed latitude, longitude and height");
    }
    return {};
}

// Catches fields that have nothing to send. A list is unselected when the receiver reported a
// value it has no row for; sending it would turn the missing item data into 0. Submit stays off
// until the user chooses a row.
bool CPPPSummaryScreen::showsNoValue() const
{
    for (const CReportedDoubleSpinBox* box : {m_northStdDev, m_eastStdDev, m_heightStdDev, m_convergedDevValue}) {
        if (box->showsNoValue())
            return true;
    }
    for (const QComboBox* box : {m_sourceComboBox, m_seedComboBox, m_convergedDeviationType}) {
        if (box->currentIndex() < 0)
            return true;
    }
    return false;
}

// The single place that brings the error line and the wizard's buttons in line with the form. User
// edits and record fills both end here.
void CPPPSummaryScreen::updateButtons()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    const QString invalid = invalidFieldText();
    m_errorLabel->setText(invalid);
    m_errorLabel->setVisible(!invalid.isEmpty());
    // An unselected list makes the form invalid without a message: the error line is filled from
    // invalidFieldText, which does not look at the lists' selection.
    const bool valid = invalid.isEmpty() && !showsNoValue();
    // With no PPP configuration running there is nothing to disable, so just Submit is switched,
    // even when the form equals the receiver's report.
    if (!pppConfigured()) {
        owner->setSubmitDisabled(!valid);
        return;
    }
    CSummarySubmission::offerSubmitOrDisable(owner, !formDiffersFromReceiver(), valid);
}

void CPPPSummaryScreen::compareValues()
{
    updateButtons();
}

void CPPPSummaryScreen::onSpinBoxEdited(int)
{
    updateButtons();
}

bool CPPPSummaryScreen::confirmSubmit()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return false;
    // A disable sends no form field, so an invalid form must not stand in its way.
    if (owner->isDisableRequested())
        return true;
    const QString beam = m_assignLbandBeam->currentText();
    // frameCommand builds a manual assignment from the beam's row in m_beams. A name without a row
    // would add no assign command, and the rest would go out as if the beam had been set, so it is
    // refused here. AUTO and a beam the receiver already runs need no row.
    if (beam != kAutoBeam && !keepsReceiversBeam()) {
        bool found = false;
        for (const CLBandBeamInfo& row : m_beams)
            found = found || row.name() == beam;
        if (!found) {
            m_errorLabel->setText(tr("The beam %1 is not in the receiver's beam table").arg(beam));
            m_errorLabel->show();
            return false;
        }
    }
    const QString invalid = invalidFieldText();
    if (!invalid.isEmpty()) {
        m_errorLabel->setText(invalid);
        m_errorLabel->show();
        // The button may still be on although the field is invalid, so it is switched off along
        // with the refusal.
        owner->setSubmitDisabled(true);
        return false;
    }
    if (showsNoValue()) {
        owner->setSubmitDisabled(true);
        return false;
    }
    return true;
}

// Builds the submission from the form in a fixed order: beam, timeout, source, seed, convergence
// criteria, and the save last. Commands are appended with the id their answer is expected under,
// and the verdict methods go by those ids.
void CPPPSummaryScreen::frameCommand()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Clears the answers to the previous submission. They carry the same ids, and allAnswered
    // could otherwise judge the new submission by them.
    m_record.resetCommandResponses();
    m_submission.begin(owner->wizardData());
    // The last result says nothing about this submission: it goes at once.
    m_status->startOver();
    // A disable consists of this one command, which releases the beam; updatePage judges it by the
    // verdict for the same id.
    if (owner->isDisableRequested()) {
        m_submission.append(buildAssignLbandBeamCommand(kAssignNone, kNoBeamName, 0u, 0u), kAssignLbandBeamId);
        return;
    }
    const QString beam = m_assignLbandBeam->currentText();
    if (keepsReceiversBeam()) {
        // Without its row the beam cannot be assigned again: it stays.
    } else if (beam == kAutoBeam) {
        m_submission.append(buildAssignLbandBeamCommand(kAssignAuto, kNoBeamName, 0u, 0u), kAssignLbandBeamId);
    } else {
        // The two assignment values exist only in the beam's table row, so the name alone is not
        // enough to assign it.
        for (const CLBandBeamInfo& row : m_beams) {
            if (row.name() == beam)
                m_submission.append(buildAssignLbandBeamCommand(kAssignManual, beam, row.firstAssignmentValue,
                                                                row.secondAssignmentValue),
                                    kAssignLbandBeamId);
        }
    }
    m_submission.append(buildPppTimeoutCommand(uint(m_timeoutSpin->value())), kPppTimeoutId);
    m_submission.append(buildPppSourceCommand(m_sourceComboBox->currentData().toInt()), kPppSourceId);
    // Reused for the three fields in turn, so it has to be read right after each call, before the
    // next one overwrites it. An unreadable field becomes 0.0, which invalidFieldText permits only
    // when the option is not SET.
    bool ok = false;
    const double lat = seedValue(m_latVal, m_shownLatitude, m_record.pppSeedLatitude, &ok);
    const double latitude = ok ? lat : 0.0;
    const double lon = seedValue(m_longVal, m_shownLongitude, m_record.pppSeedLongitude, &ok);
    const double longitude = ok ? lon : 0.0;
    const double h = seedValue(m_altVal, m_shownHeight, m_record.pppSeedHeight, &ok);
    const double height = ok ? h : 0.0;
    // The deviations follow the same axis order as the position: north belongs to latitude, east
    // to longitude, then height.
    m_submission.append(buildPppSeedCommand(m_seedComboBox->currentData().toInt(), latitude, longitude, height,
                                            float(m_northStdDev->value()), float(m_eastStdDev->value()),
                                            float(m_heightStdDev->value())),
                        kPppSeedId);
    // Reduces the choice to the two known types: 1 stays 1, anything else becomes 2. An unselected
    // list would also end as 2, but showsNoValue refuses the form before that.
    const int type = m_convergedDeviationType->currentData().toInt() == 1 ? 1 : 2;
    const float threshold = float(m_convergedDevValue->value());
    if (m_record.pppOptionSupported)
        m_submission.append(buildPppBasicConvergedCriteriaCommand(type, threshold), kPppBasicConvergedId);
    else
        m_submission.append(buildPppConvergedCriteriaCommand(type, threshold), kPppConvergedId);
    // Last, so the receiver saves what the commands above set.
    if (m_saveConfig)
        m_submission.append(buildSaveConfigCommand(), kSaveConfigId);
}

// Used where updatePage has to judge from the answers themselves. With nothing awaited it returns
// false, so a record that arrives without a submission does not produce a result.
bool CPPPSummaryScreen::allAnswered() const
{
    // An awaited id the record has no entry for (1949 is not preset) is
    // still unanswered, never skipped.
    if (m_submission.awaitedIds().isEmpty())
        return false;
    for (int id : m_submission.awaitedIds()) {
        if (!SubmissionOutcomes::isJudged(m_record.commandVerdict(quint16(id))))
            return false;
    }
    return true;
}

QList<int> CPPPSummaryScreen::failedCommandIds() const
{
    // An awaited command without an answer in the record is not known to
    // have been applied.
    return m_submission.failedIds(m_record, CSummarySubmission::Unanswered::Failed);
}

// Composes the message for a failed submission: a headline, then the lines for the failed
// commands. The headline says the whole configuration failed when the caller forces it or when one
// of the failed ids is in m_essentialIds; otherwise it speaks of a partial failure.
QString CPPPSummaryScreen::failureText(bool forceFailedHeader) const
{
    const QList<int> failed = failedCommandIds();
    bool essential = forceFailedHeader;
    for (int id : failed)
        essential = essential || m_essentialIds.contains(id);
    const QString header =
        essential ? CSummarySubmission::failedHeader() : PositionModePageHelpers::partialFailureHeader();
    return CSummarySubmission::failureHeadline(m_record, header) + QLatin1Char(' ')
           + CSummarySubmission::failureLines(failed, m_record);
}

// Common end of a judged submission or disable. State 2 lets the next record through to the idle
// branch of updatePage, and the refill then replaces what the user typed with what the receiver
// reports.
void CPPPSummaryScreen::showResult(const QString& text, bool success)
{
    // A failure stays until the user edits or submits again.
    m_status->show(text, success);
    emit configurationComplete();
    if (CCustomWizard* owner = wizard())
        owner->setSubmitState(2);
    scheduleRefill();
}

void CPPPSummaryScreen::scheduleRefill()
{
    // The fields show what the receiver holds once more, from its report
    // after the verdict: nothing refused, nothing typed while the submission
    // ran looks applied.
    m_submission.refillAfterVerdict(this, wizard(), [this] {
        // Read from the wizard when the refill runs, not captured when it was scheduled, so the
        // fields take the newest report and not the one the verdict came with.
        m_record = FullViewWizardInfo::fromVariant(wizard()->wizardData());
        restoreFromRecord();
        compareValues();
    });
}

// Ends a submission whose answers did not arrive in time. The awaited ids are needed twice, in the
// loop and in failureText, so the submission is ended only after the message has been built.
void CPPPSummaryScreen::updateCommandSubmissionStateOnLoaderTimeout()
{
    qCDebug(lcTilesPositionMode) << "\t\t------updateCommandSubmissionStateOnLoaderTimeout---------";
    scheduleRefill();
    // A command still unanswered at the time-out is not known to have been
    // applied: the configuration is reported as failed.
    bool unanswered = false;
    for (int id : m_submission.awaitedIds()) {
        // Two verdicts count as unanswered, and one of them is enough to force the full failure
        // headline. If the commands were all answered and some refused, failureText chooses the
        // headline by which ones failed.
        const SubmissionOutcome verdict = m_record.commandVerdict(quint16(id));
        unanswered = unanswered || verdict == SubmissionOutcome::Awaited || verdict == SubmissionOutcome::NoAnswer;
    }
    // A failure stays until the user edits or submits again.
    m_status->show(failureText(unanswered), false);
    // The time-out is this submission's verdict; a later one is not shown.
    m_submission.endOnTimeout(wizard());
}

// No command is built here. A requested disable takes the same way as a Submit: confirmSubmit lets
// it pass, frameCommand sends the single command that releases the beam, and updatePage shows the
// verdict.
void CPPPSummaryScreen::disableConfiguration()
{
    CSummarySubmission::askToDisable(wizard(), kSystemName);
}
