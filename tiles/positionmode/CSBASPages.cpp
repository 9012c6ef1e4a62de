/*
 * Lets the user pick an SBAS system, review the SBAS settings, send them to the receiver and see
 * the outcome. The system page stores its choice in the wizard field "SBASCONTROL", which the
 * summary page reads in guided mode and writes back when its own box changes. The summary page
 * fills its form from the receiver's record and compares edits with that record to offer Submit or
 * Disable. On Submit, confirmSubmit() checks the form and frameCommand() queues the commands.
 * Later records arrive through updatePage(), where evaluate() waits for the verdict. After a
 * verdict the form is filled again from the receiver's report, so it shows what the receiver
 * holds.
 */
#include "CSBASPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "CHelpBalloonButtons.h"
#include "CSummaryStatusLine.h"
#include "CommandEncoders.h"
#include "PositionModePageHelpers.h"
#include "ShownValue.h"
#include "TilesPositionModeLogCategory.h"

namespace {

// Both pages use this one key: the choice made on page 20 reaches page 19 through it, and a change
// on page 19 goes back the same way.
const char* const kSbasControlField = "SBASCONTROL";

// Each id is queued with its command and later used to look up that command's verdict. An id that
// did not match its command would leave the submission without a proper answer.
constexpr int kSbasControlId = 652;
constexpr int kSbasCutoffId = 1000;
constexpr int kSbasTimeoutId = 1001;
constexpr int kSaveConfigId = 19;
constexpr int kMessageTimeoutMs = 8000;
// The delay that is shown and sent while "Auto" is ticked. The help text names the same 180 s and
// has to be changed with it.
constexpr int kAutoDelayS = 180;
constexpr int kCutoffDecimals = 4;
// The receiver keeps the SBAS delay as a double: the box shows its fraction.
constexpr int kDelayDecimals = 3;
// The limits the spin boxes enforce, in degrees and seconds. The help balloons spell them out as
// text, so a change here needs one there.
constexpr double kLowestCutoffDeg = -90.0;
constexpr double kHighestCutoffDeg = 90.0;
constexpr double kShortestDelayS = 2.0;
constexpr double kLongestDelayS = 1000.0;
// Decides whether a reported delay is believable enough to show. It is separate from the 2 to 1000
// s that the user may enter.
constexpr ShownRange kDelayRange = ShownRanges::kAgeS;

// Shows a value the receiver reports in its box. One no receiver could mean
// (a corrupt record) reads "NA" (see CReportedDoubleSpinBox); the user's
// first step leaves it.
void showReported(CReportedDoubleSpinBox* box, double value, ShownRange sound)
{
    box->showReported(value, isShownValue(value, sound));
}

// Both page constructors call this, since either page may be built first; registering a type again
// does no harm.
void registerSbasControlSystem()
{
    qRegisterMetaType<SBAS_CONTROL_SYSTEM>("SBAS_CONTROL_SYSTEM");
}

QLabel* label(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(objectName);
    return result;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setAlignment(Qt::AlignCenter);
    result->setStyleSheet(QStringLiteral("color:rgb(61, 61, 61)"));
    return result;
}

QFont pointFont(const QWidget* widget, int points, bool bold = false)
{
    // Starts from the widget's own font, so family and style stay and just the size changes. Bold
    // text is underlined too, as the page titles need it.
    QFont font = widget->font();
    font.setPointSize(points);
    if (bold) {
        font.setBold(true);
        font.setUnderline(true);
        font.setWeight(75);
    }
    return font;
}

// The field "SBASCONTROL" as a system code; 0 when it holds nothing usable.
int sbasControlField(const CCustomWizard* wizard)
{
    // Accepts the field as the enum, which these pages store, or as a plain number. Callers still
    // have to check that the code is in their system table.
    const QVariant value = wizard->field(kSbasControlField);
    if (value.userType() == qMetaTypeId<SBAS_CONTROL_SYSTEM>())
        return int(value.value<SBAS_CONTROL_SYSTEM>());
    bool ok = false;
    const int code = value.toInt(&ok);
    return ok ? code : 0;
}

// The PRN text as a number; ok only for a whole string of decimal digits
// that fits into 32 bits (a longer one is no PRN, not PRN 0).
quint32 prnValue(const QString& text, bool* ok)
{
    // \A and \z tie the pattern to the whole text; "$" would let a trailing newline through. Empty
    // text, a sign, or a blank fails here, although toUInt() alone would accept some of these.
    static const QRegularExpression digits(QStringLiteral("\\A\\d+\\z"));
    *ok = false;
    if (!digits.match(text).hasMatch())
        return 0;
    // toUInt() clears ok on overflow: "4294967296" yields 0 with ok false. Callers must look at
    // ok, because 0 by itself is a valid PRN.
    return text.toUInt(ok, 10);
}

bool isValidPrn(quint32 prn)
{
    // Zero is accepted besides the two ranges, both with their ends included: 120, 138, 183 and
    // 187 pass, while 119, 139 and 188 do not.
    return prn == 0 || (prn >= 120 && prn <= 138) || (prn >= 183 && prn <= 187);
}

} // namespace

QString CTrimmedDoubleSpinBox::textFromValue(double value) const
{
    QString text = locale().toString(value, 'f', decimals());
    const QChar point = locale().decimalPoint();
    // Zeros are cut just when there is a decimal point; otherwise a box without decimals would
    // turn 180 into 18. With four decimals 7.5000 becomes 7.5, and -5.0000 first becomes "-5." and
    // then "-5".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text;
}

// ---- page 20 ----------------------------------------------------------------

CSBASSystemPage::CSBASSystemPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
    , m_systemTable(PositionModePageHelpers::sbasSystemNames())
{
    registerSbasControlSystem();
    setObjectName(QStringLiteral("CSBASSystemPage"));
    setWindowTitle(tr("Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(15);
    QLabel* title = label(QStringLiteral("pageTitle"), tr("SBAS SYSTEM"), this);
    title->setFont(pointFont(this, 12, true));
    title->setAlignment(Qt::AlignCenter);
    QLabel* subTitle = label(QStringLiteral("subTitle"), tr("Select the SBAS system"), this);
    subTitle->setFont(pointFont(this, 14));
    subTitle->setAlignment(Qt::AlignCenter);
    titles->addWidget(title);
    titles->addWidget(subTitle);
    layout->addLayout(titles);
    auto* row = new QHBoxLayout;
    m_systemCB = new QComboBox(this);
    m_systemCB->setObjectName(QStringLiteral("systemCB"));
    m_systemCB->setMinimumSize(90, 20);
    row->addStretch(1);
    row->addWidget(m_systemCB);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);

    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    // The field must be registered before the box is filled below, because the box's slot writes
    // to it.
    registerField(kSbasControlField);
    setField(kSbasControlField, QVariant::fromValue(SBAS_CONTROL_SYSTEM(m_selectedSystem)));
    QMetaObject::connectSlotsByName(this);
    // Filled after the slots are connected: adding the first item already changes the current
    // text, so m_selectedSystem and the field follow the box from the start.
    m_systemCB->addItems(m_systemTable.values());
    // Prefers the entry with code 1. The fallback takes the first entry, so the table must not be
    // empty.
    m_systemCB->setCurrentText(m_systemTable.contains(1) ? m_systemTable.value(1) : m_systemTable.first());
}

QMap<int, QString> CSBASSystemPage::stepNames() const
{
    return {{1, tr("System")}, {2, tr("SBASControl Type")}, {3, tr("Review Summary")}};
}

void CSBASSystemPage::updatePage(const QVariant&)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    m_pageVisited = owner->isPageVisited(kPageId);
    if (m_pageVisited) {
        // On a return visit the field counts and not the page's own member, because the summary
        // page may have changed the system in the meantime.
        const int system = sbasControlField(owner);
        if (m_systemTable.contains(system)) {
            m_selectedSystem = system;
            m_systemCB->setCurrentText(m_systemTable.value(system));
        } else {
            // If this moves the box, its slot stores the first entry's code and so replaces the
            // unusable field value.
            m_systemCB->setCurrentIndex(0);
            qCDebug(lcTilesPositionMode) << "\n\t*****Registering of fields is not done properly---***";
        }
        return;
    }
    if (m_systemTable.contains(m_selectedSystem))
        m_systemCB->setCurrentText(m_systemTable.value(m_selectedSystem));
    else
        m_systemCB->setCurrentIndex(0);
}

void CSBASSystemPage::on_systemCB_currentTextChanged(const QString& text)
{
    // Finds the code by its name, so the names in the table have to be unique. A text that is not
    // in the table gives 0.
    m_selectedSystem = m_systemTable.key(text, 0);
    setField(kSbasControlField, QVariant::fromValue(SBAS_CONTROL_SYSTEM(m_selectedSystem)));
}

// ---- page 19 ----------------------------------------------------------------

CSBASSummaryPage::CSBASSummaryPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
    , m_systemTable(PositionModePageHelpers::sbasSystemNames())
    , m_testModeTable(PositionModePageHelpers::sbasTestModeNames())
{
    registerSbasControlSystem();
    setObjectName(QStringLiteral("CSBASSummaryPage"));
    setWindowTitle(tr("Form"));
    // Sizes are written for 96 dpi: a width of 700 becomes 1050 on a 144 dpi screen.
    const double scale = logicalDpiX() / 96.0;
    // Runs before the layout is built, because it creates the three help buttons that the grids
    // below place.
    buildHelp();

    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addSpacing(66);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);
    outer->addSpacing(137);

    m_pageTitle = label(QStringLiteral("pageTitle"), tr("Review Summary"), this);
    m_pageTitle->setFont(pointFont(this, 12, true));
    m_pageTitle->setAlignment(Qt::AlignCenter);
    m_pageTitle->setStyleSheet(QStringLiteral("margin-bottom:40px;\nmargin-top:-5px"));
    column->addWidget(m_pageTitle);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(50);
    column->addLayout(grid);

    auto* controlBox = new QGroupBox(tr("SBAS Control"), this);
    controlBox->setObjectName(QStringLiteral("sbasControlGBox"));
    controlBox->setFont(pointFont(this, 14));
    controlBox->setMinimumWidth(int(scale * 700));
    controlBox->setStyleSheet(QStringLiteral(
        "QGroupBox{border:1px solid gray;border-radius:5px;margin-top:2ex;}"
        "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;right:16em;}"));
    auto* controlGrid = new QGridLayout(controlBox);
    controlGrid->setContentsMargins(9, 10, 9, 9);
    m_systemCB = new QComboBox(controlBox);
    m_systemCB->setObjectName(QStringLiteral("sbascontrolValueCB"));
    m_systemCB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_prnEdit = new QLineEdit(controlBox);
    m_prnEdit->setObjectName(QStringLiteral("sbasPRN"));
    m_prnEdit->setStyleSheet(QStringLiteral("margin:0px 50px 0px 50px;\nborder:1px solid black"));
    m_testModeCB = new QComboBox(controlBox);
    m_testModeCB->setObjectName(QStringLiteral("sbasTestModeComboBox"));
    m_testModeCB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    controlGrid->addWidget(m_systemCB, 0, 0);
    controlGrid->addWidget(m_prnEdit, 0, 1);
    controlGrid->addWidget(m_testModeCB, 0, 2);
    controlGrid->addWidget(m_controlHelp, 0, 3);
    controlGrid->addWidget(caption(tr("System"), controlBox), 1, 0);
    QLabel* prnCaption = caption(tr("PRN"), controlBox);
    prnCaption->setStyleSheet(QStringLiteral("color:rgb(61, 61, 61);\nmargin:0px 50px 0px 50px;\n"));
    controlGrid->addWidget(prnCaption, 1, 1);
    controlGrid->addWidget(caption(tr("Test Mode"), controlBox), 1, 2);
    m_errorLabel = label(QStringLiteral("errorLabel"), tr(" Valid Range {120-138} and {183-187}"), controlBox);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setStyleSheet(QStringLiteral("color:red;"));
    controlGrid->addWidget(m_errorLabel, 2, 1);
    grid->addWidget(controlBox, 0, 0);

    auto* timeoutBox = new QGroupBox(tr("SBAS Timeout"), this);
    timeoutBox->setObjectName(QStringLiteral("sbasTimeoutGBox"));
    timeoutBox->setFont(pointFont(this, 14));
    timeoutBox->setMinimumWidth(int(scale * 700));
    timeoutBox->setStyleSheet(QStringLiteral(
        "QGroupBox{border:1px solid gray;border-radius:5px;margin-top:2ex;}"
        "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;right:15.8em;}"));
    auto* timeoutGrid = new QGridLayout(timeoutBox);
    timeoutGrid->setHorizontalSpacing(10);
    timeoutGrid->setContentsMargins(9, 10, 9, 9);
    m_timeoutAuto = new QCheckBox(tr("Auto"), timeoutBox);
    m_timeoutAuto->setObjectName(QStringLiteral("sbasTimeoutCheckbox"));
    m_timeoutBox = new CTrimmedDoubleSpinBox(timeoutBox);
    // Set before the range and the value, since the box rounds both to the decimals in force at
    // the time.
    m_timeoutBox->setDecimals(kDelayDecimals);
    m_timeoutBox->setObjectName(QStringLiteral("sbasTimeoutSpinBox"));
    m_timeoutBox->setMinimumWidth(150);
    m_timeoutBox->setSuffix(tr(" Seconds"));
    timeoutGrid->addWidget(m_timeoutAuto, 0, 1);
    timeoutGrid->addWidget(caption(tr("Mode"), timeoutBox), 1, 1);
    timeoutGrid->addWidget(m_timeoutBox, 0, 3);
    timeoutGrid->addWidget(caption(tr("Delay"), timeoutBox), 1, 3);
    timeoutGrid->addWidget(m_timeoutHelp, 0, 5);
    // Columns 0, 2 and 4 hold no widget. Their stretch does the spacing around the check box, the
    // delay and the help button.
    for (int column = 0; column < 6; ++column)
        timeoutGrid->setColumnStretch(column, QList<int>{10, 5, 5, 5, 20, 10}.at(column));
    grid->addWidget(timeoutBox, 1, 0);

    auto* cutoffGrid = new QGridLayout;
    m_cutoffLabel = label(QStringLiteral("sbasCutOffLabel"), tr(" SBAS Ecutoff"), this);
    m_cutoffLabel->setFont(pointFont(this, 14));
    m_cutoffLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cutoffLabel->setStyleSheet(QStringLiteral("margin-right:20px;\nmargin-bottom:5px"));
    m_cutoffBox = new CTrimmedDoubleSpinBox(this);
    m_cutoffBox->setObjectName(QStringLiteral("sbaseCutoffspinBox"));
    m_cutoffBox->setMinimumWidth(130);
    m_cutoffBox->setSuffix(tr(" Degrees"));
    m_cutoffBox->setDecimals(kCutoffDecimals);
    cutoffGrid->addWidget(m_cutoffLabel, 0, 0);
    cutoffGrid->addWidget(m_cutoffBox, 0, 1);
    cutoffGrid->addWidget(caption(tr("Angle"), this), 1, 1);
    cutoffGrid->addWidget(m_cutoffHelp, 0, 2);
    // The label takes the room on the left, so the angle sits under the delay.
    m_cutoffBox->setMaximumWidth(200);
    for (int column = 0; column < 5; ++column)
        cutoffGrid->setColumnMinimumWidth(column, 10);
    cutoffGrid->setColumnStretch(0, 1);
    cutoffGrid->setColumnStretch(3, 1);
    grid->addLayout(cutoffGrid, 2, 0);

    column->addStretch(1);
    m_statusLabel = label(QStringLiteral("statusMessageLabel"), tr("SBAS Configuration Completed"), this);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setWordWrap(true);
    column->addWidget(m_statusLabel);
    column->addStretch(1);

    // The form gets its first contents before any slot is connected, so none of it passes for an
    // edit or touches the wizard's buttons.
    m_systemCB->addItems(m_systemTable.values());
    // The names go in by ascending code, and restoreFromRecord() uses the record's code directly
    // as an index. The test mode codes must therefore run from 0 without gaps.
    m_testModeCB->addItems(m_testModeTable.values());
    m_timeoutBox->setEnabled(false);
    m_cutoffBox->setRange(kLowestCutoffDeg, kHighestCutoffDeg);
    // Start values that stand until the first record fills the form.
    m_cutoffBox->setValue(-5.0);
    m_timeoutBox->setRange(kShortestDelayS, kLongestDelayS);
    m_timeoutBox->setValue(kAutoDelayS);
    // Needs the four advanced widgets, so it cannot move above their creation.
    setAdvancedConfigVisible(m_advancedVisible);
    m_statusLabel->hide();

    // Connects the on_... slots through the object names "sbasPRN", "sbasTimeoutCheckbox" and
    // "sbasTimeoutSpinBox". Renaming one of these widgets silently cuts off its slot.
    QMetaObject::connectSlotsByName(this);
    // activated and textEdited come from the user alone, so filling these fields by code does not
    // reach compareValues().
    connect(m_systemCB, QOverload<const QString&>::of(&QComboBox::activated), this,
            &CSBASSummaryPage::compareValues);
    connect(m_prnEdit, &QLineEdit::textEdited, this, &CSBASSummaryPage::compareValues);
    connect(m_testModeCB, QOverload<const QString&>::of(&QComboBox::activated), this,
            &CSBASSummaryPage::compareValues);
    // A spin box has no signal for user changes alone: valueChanged also follows setValue(). Code
    // that fills the boxes from a record has to block their signals.
    connect(m_cutoffBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CSBASSummaryPage::compareValues);
    connect(m_timeoutBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CSBASSummaryPage::compareValues);
    // What the user changes stays until the next Submit's verdict.
    m_edits.watch(m_systemCB);
    m_edits.watch(m_testModeCB);
    m_edits.watch(m_prnEdit);
    m_edits.watch(m_cutoffBox);
    m_edits.watch(m_timeoutBox);
    m_edits.watch(m_timeoutAuto);

    setPageId(kPageId);
    setPageType(CWizardOption::eFinalPage);
    m_status = new CSummaryStatusLine(m_statusLabel, kMessageTimeoutMs);
    QFont statusFont = m_statusLabel->font();
    statusFont.setPointSize(13);
    m_statusLabel->setFont(statusFont);
    PositionModePageHelpers::makeRoomUnderGroupTitles(this);
}

namespace {
CHelpBalloonButtons::Help sizedHelp(const QString& text, const QString& sizingText, double widthFactor, double lines)
{
    CHelpBalloonButtons::Help help;
    help.text = text;
    help.sizingText = sizingText;
    help.widthFactor = widthFactor;
    help.lines = lines;
    return help;
}
}

void CSBASSummaryPage::buildHelp()
{
    m_help = new CHelpBalloonButtons(this);
    m_help->watchPage(this, CHelpBalloonButtons::Wheel::KeepsButtons);
    const QString heading = QStringLiteral("<span style=\"font-size:10pt; font-weight:600;\">%1</span>");
    // Rich text folds a run of blanks into one. Non-breaking spaces keep the descriptions lined up
    // behind the names and stop the lines from wrapping.
    const auto lines = [](const QStringList& texts) {
        QStringList escaped;
        for (const QString& text : texts)
            escaped << QString(text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        return QStringLiteral("<span style=\"font-size:10pt;\">%1</span>").arg(escaped.join(QStringLiteral("<br>")));
    };
    // The PRN range is the one the PRN check accepts.
    const QString controlText =
        heading.arg(tr("System")) + QStringLiteral("<br>")
        + lines({tr("AUTO     Automatically determines satellite system to use and prevents"),
                 tr("the receiver from using satellites outside of the service area."),
                 tr("ANY        Uses any and all SBAS satellites found."), tr("WAAS     Uses only WAAS satellites."),
                 tr("EGNOS    Uses only EGNOS satellites."), tr("MSAS      Uses only MSAS satellites."),
                 tr("GAGAN    Uses only GAGAN satellites."), tr("QZSS      Uses only QZSS SAIF signals.")})
        + QStringLiteral("<br>") + heading.arg(tr("PRN")) + QStringLiteral("<br>")
        + lines({tr("Range is 0,120-138 and 183-187.")}) + QStringLiteral("<br>") + heading.arg(tr("TestMode"))
        + QStringLiteral("<br>")
        + lines({tr("NONE              Receiver interprets Type 0 messages as they are intended."),
                 tr("ZEROTOTWO   Receiver interprets Type 0 messages as Type 2 messages."),
                 tr("IGNOREZERO    Receiver ignores the usual interpretation of Type 0 messages.")});
    // The limits in this and the next text are typed out and not taken from the constants, so both
    // places have to be changed together.
    const QString cutoffText = heading.arg(tr("Angle")) + lines({tr("  Sets the sbas satellite elevation cutoff.")})
                               + QStringLiteral("<br>") + lines({tr("Range is -90 to +90 Degrees")});
    const QString timeoutText = heading.arg(tr("Auto")) + lines({tr("    Sets the default value (180 s).")})
                                + QStringLiteral("<br>") + heading.arg(tr("Delay"))
                                + lines({tr("   Sets the delay in seconds.")}) + QStringLiteral("<br>")
                                + lines({tr("Range is 2 to 1000 secs.")});
    m_controlHelp = m_help->addButton(
        QStringLiteral("sbasControlHelpButton"), this,
        sizedHelp(controlText, QStringLiteral("IGNOREZERO    Receiver ignores the usual interpretation of Type 0 messages."),
                  1.2, 20));
    m_cutoffHelp = m_help->addButton(QStringLiteral("sbasCutoffHelpButton"), this,
                                     sizedHelp(cutoffText, QStringLiteral("Angle  Sets the sbas satellite elevation cutoff\n"),
                                               1.3, 3));
    m_cutoffHelp->setStyleSheet(QStringLiteral("margin-right:5px"));
    m_timeoutHelp = m_help->addButton(QStringLiteral("sbasTimeOutHelpButton"), this,
                                      sizedHelp(timeoutText, QStringLiteral("AUTO\tSets the default value (180 s)\n"), 1.1, 4.6));
    setStyleSheet(QStringLiteral("QToolButton:checked{background-color: white;border: none;}"));
    // A click on the empty page takes the focus from the field being edited, which makes a spin
    // box finish its edit and emit editingFinished.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
}

void CSBASSummaryPage::onWidgetHidden()
{
    // There may be no balloon yet when the page is hidden.
    if (m_help->balloon())
        m_help->hideAll();
}

int CSBASSummaryPage::previousId() const
{
    const CCustomWizard* owner = wizard();
    if (!owner)
        return -1;
    // Asks the wizard for the current mode, while the step methods below use the copy that
    // updatePage() took. Automatic mode came straight from page 21; guided mode passed through the
    // system page.
    switch (owner->getWizardConfigMode()) {
    case CCustomWizard::kAutomaticConfigMode: return 21;
    case CCustomWizard::kGuidedConfigMode: return CSBASSystemPage::kPageId;
    default: return -1;
    }
}

int CSBASSummaryPage::stepCount() const
{
    if (m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode)
        return 2;
    // The total matches stepNames(), and currentStep() is the last step of it: 2 of 2 in automatic
    // mode, 3 of 3 in guided mode. A mode that is neither has no steps to count.
    return m_wizardConfigMode == CCustomWizard::kGuidedConfigMode ? 3 : 0;
}

QMap<int, QString> CSBASSummaryPage::stepNames() const
{
    if (m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode)
        return {{1, tr("System")}, {2, tr("Review Summary")}};
    return {{1, tr("System")}, {2, tr("SBASControl Name")}, {3, tr("Review Summary")}};
}

int CSBASSummaryPage::currentStep() const
{
    return m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode ? 2 : 3;
}

// Affects the display alone. Hidden angle and delay fields still count in
// formDiffersFromReceiver() and are still sent by frameCommand(), so they have to hold sound
// values even when the user cannot see them.
void CSBASSummaryPage::setAdvancedConfigVisible(bool visible)
{
    m_advancedVisible = visible;
    for (QWidget* widget : {static_cast<QWidget*>(m_cutoffLabel), static_cast<QWidget*>(m_cutoffBox),
                            static_cast<QWidget*>(m_timeoutAuto), static_cast<QWidget*>(m_timeoutBox)})
        widget->setVisible(visible);
}

void CSBASSummaryPage::setSummaryEnabled(bool enabled)
{
    m_systemCB->setEnabled(enabled);
    m_cutoffBox->setEnabled(enabled);
    m_timeoutAuto->setEnabled(enabled);
    // The delay can be edited just while "Auto" is not ticked, so enabling the whole form must not
    // open it in automatic mode.
    m_timeoutBox->setEnabled(enabled && !m_timeoutAuto->isChecked());
    m_testModeCB->setEnabled(enabled);
    m_prnEdit->setEnabled(enabled);
    // The wizard enables Submit when it shows the page; an invalid PRN takes
    // it back.
    if (CCustomWizard* owner = wizard(); owner && !prnValid())
        owner->setSubmitDisabled(true);
    setHeading();
}

void CSBASSummaryPage::clearStatusMessage()
{
    m_statusLabel->clear();
}

void CSBASSummaryPage::showEvent(QShowEvent* event)
{
    // The title depends on the wizard's display mode, so it is read again at each showing.
    setHeading();
    CCustomWizardPage::showEvent(event);
}

void CSBASSummaryPage::setHeading()
{
    const CCustomWizard* owner = wizard();
    if (!owner)
        return;
    switch (owner->displayMode()) {
    case CWizardOption::eSummaryConfigMode: m_pageTitle->setText(tr("Summary Screen")); break;
    case CWizardOption::eWizardConfigMode: m_pageTitle->setText(tr("Review Summary")); break;
    default: m_pageTitle->clear(); break;
    }
}

bool CSBASSummaryPage::sbasConfigured() const
{
    // Decides in updateButtons() whether there is something to disable, and in updatePage()
    // whether the form is opened at once.
    return m_record.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_SBAS);
}

void CSBASSummaryPage::updatePage(const QVariant& wizardData)
{
    if (wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    m_record = wizardData.value<FullViewWizardInfo>();
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // The copy feeds the step methods and selectSystem(), so it is taken before any of the
    // branches below.
    m_wizardConfigMode = owner->getWizardConfigMode();
    m_pageVisited = owner->isPageVisited(kPageId);
    // A submit state of 2 means that nothing is out; 1 means a submission is running. The refill
    // needs the page at rest, already visited, unedited and in automatic mode. In guided mode the
    // system chosen on page 20 has to be read again, so that case goes on below.
    if (m_pageVisited && !owner->isDisableRequested() && owner->submitState() == 2 && !m_edits.edited()
        && m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode) {
        // A form nobody has edited shows what the receiver reports: it may
        // have been filled before the receiver's report was complete, and a
        // Submit sends every field. A result on show stays.
        restoreFromRecord();
        return;
    }
    if (sbasConfigured()) {
        // A failure stays until the user edits or submits again.
        if (owner->displayMode() != CWizardOption::eSummaryConfigMode && !m_status->isFailureOnShow())
            m_statusLabel->hide();
        setSummaryEnabled(true);
    }
    // While a submission or a disable is running, a record serves to judge it. The form is left as
    // the user submitted it until the verdict is in.
    if (owner->isDisableRequested() || owner->submitState() != 2) {
        evaluate();
        return;
    }
    selectSystem();
    // The form is filled just on the first showing here; later the user's edits would be lost.
    if (!m_pageVisited)
        restoreFromRecord();
}

void CSBASSummaryPage::selectSystem()
{
    const CCustomWizard* owner = wizard();
    // Automatic mode starts with code 1 at the first showing. A later showing in that mode ends in
    // the last branch, which leaves the box as it is.
    if (m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode && !m_pageVisited) {
        m_systemCB->setCurrentText(m_systemTable.contains(1) ? m_systemTable.value(1) : m_systemTable.first());
    } else if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        // Guided mode takes the system from the field each time, since the user may have gone back
        // to page 20 and chosen another one.
        const int system = sbasControlField(owner);
        m_systemCB->setCurrentText(m_systemTable.contains(system) ? m_systemTable.value(system)
                                                                  : m_systemTable.first());
    } else {
        qCDebug(lcTilesPositionMode) << "\n\t*****Registering of AUTO CONFIG STATUS is not done properly---***";
    }
    // Connected after the first choice, so that this choice does not write to the field. The flag
    // keeps a repeated call from connecting the slot twice, which would run it twice per change.
    if (!m_pageVisited && !m_systemBound) {
        connect(m_systemCB, &QComboBox::currentTextChanged, this, &CSBASSummaryPage::sbasControlSystemChanged);
        m_systemBound = true;
    }
}

void CSBASSummaryPage::restoreFromRecord()
{
    // Must stay in a named local: as a temporary it would be gone before the first field is
    // filled.
    const auto filling = m_edits.filling();
    m_edits.forget();
    // Opens the whole form first. The delay box follows the old "Auto" tick at this point and is
    // set right below, once the record's mode is known.
    setSummaryEnabled(true);
    // The angle keeps its fraction: the receiver's 7.5 shows as 7.5 and
    // compares as unchanged.
    m_cutoffBox->blockSignals(true);
    // Signals are blocked because valueChanged leads to compareValues(), which may swap m_record
    // for a newer record and set the buttons from a form that is half filled.
    showReported(m_cutoffBox, double(m_record.sbasElevationCutoff), ShownRanges::kElevationDeg);
    m_cutoffBox->blockSignals(false);
    // A PRN no receiver could mean (a corrupt record's ten digits) leaves the
    // box empty, which counts as unchanged.
    const QString prn = shownNumber(double(m_record.sbasPrn), ShownRanges::kAny, 'f', 0, QString());
    // Setting the text runs the PRN check through textChanged. Equal text is skipped, as setText()
    // would move the cursor and clear the undo history.
    if (m_prnEdit->text() != prn)
        m_prnEdit->setText(prn);
    // A code outside the list selects nothing instead of a wrong mode. The empty text then looks
    // up as 0, which differs from the record's code, so the form counts as changed.
    m_testModeCB->setCurrentIndex(m_record.sbasTestMode >= 0 && m_record.sbasTestMode < m_testModeCB->count()
                                      ? m_record.sbasTestMode
                                      : -1);
    // An unknown system code leaves the box alone. formDiffersFromReceiver() then finds a
    // difference, because no entry can match that code.
    if (m_systemTable.contains(m_record.sbasSystem))
        m_systemCB->setCurrentText(m_systemTable.value(m_record.sbasSystem));
    // In automatic mode the reported delay is ignored: the box shows 180 and is locked.
    // m_lastManualTimeout keeps its value for when the user clears the tick.
    if (m_record.sbasTimeoutMode == CGPSDataHelper::AUTO_SBASTimeOut) {
        m_timeoutAuto->blockSignals(true);
        m_timeoutAuto->setChecked(true);
        m_timeoutAuto->blockSignals(false);
        m_timeoutBox->blockSignals(true);
        showReported(m_timeoutBox, kAutoDelayS, kDelayRange);
        m_timeoutBox->blockSignals(false);
        m_timeoutBox->setEnabled(false);
    } else if (m_record.sbasTimeoutMode == CGPSDataHelper::SET) {
        m_timeoutAuto->blockSignals(true);
        m_timeoutAuto->setChecked(false);
        m_timeoutAuto->blockSignals(false);
        m_timeoutBox->setEnabled(true);
        m_timeoutBox->blockSignals(true);
        showReported(m_timeoutBox, m_record.sbasTimeout, kDelayRange);
        m_timeoutBox->blockSignals(false);
        // Remembered so that ticking and clearing "Auto" brings this delay back. Taken from the
        // box, so it is already rounded and within the limits.
        m_lastManualTimeout = m_timeoutBox->value();
    } else {
        qCDebug(lcTilesPositionMode) << "\n\t*****ERROR CASE---***";
    }
    // The PRN check ran halfway through: the buttons follow the whole form.
    updateButtons();
}

void CSBASSummaryPage::sbasControlSystemChanged(const QString& text)
{
    m_selectedSystem = m_systemTable.key(text, 0);
    // Writes the choice to the shared field, so that page 20 shows the same system if the user
    // goes back to it.
    if (CCustomWizard* owner = wizard())
        owner->setField(kSbasControlField, QVariant::fromValue(SBAS_CONTROL_SYSTEM(m_selectedSystem)));
}

void CSBASSummaryPage::compareValues()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // The wizard hands a shown page new records only while a submission is
    // out, so after one the page's copy still holds what the receiver ran
    // before it: an edit is compared with the receiver's latest report.
    if (owner->submitState() != 1) {
        // If the wizard holds data of another type, the page goes on comparing with the copy it
        // has.
        const QVariant& latest = owner->wizardData();
        if (latest.userType() == qMetaTypeId<FullViewWizardInfo>())
            m_record = latest.value<FullViewWizardInfo>();
    }
    updateButtons();
}

bool CSBASSummaryPage::prnValid() const
{
    bool ok = false;
    const quint32 prn = prnValue(m_prnEdit->text(), &ok);
    // Empty text fails because prnValue() clears ok for it, while a typed 0 passes.
    return ok && isValidPrn(prn);
}

// Gives the reported delay as the box shows it. With three decimals 12.34567 becomes 12.346;
// compared with the raw value, an untouched box would look edited.
double CSBASSummaryPage::shownReceiverDelay() const
{
    // The rounding QDoubleSpinBox applies to a value it is given.
    return QString::number(m_record.sbasTimeout, 'f', m_timeoutBox->decimals()).toDouble();
}

bool CSBASSummaryPage::formDiffersFromReceiver() const
{
    bool prnOk = false;
    // Text that is no number counts as a change, but an empty box does not. An empty box still
    // fails prnValid(), so it cannot be submitted.
    const quint32 prn = prnValue(m_prnEdit->text(), &prnOk);
    if (!m_prnEdit->text().isEmpty() && (!prnOk || prn != m_record.sbasPrn))
        return true;
    // A box reads "NA" only while it shows the receiver's value, which was no
    // number: that is no change of the user's.
    if (!m_timeoutBox->showsNoValue() && !(m_timeoutBox->value() == shownReceiverDelay()))
        return true;
    if (m_testModeTable.key(m_testModeCB->currentText(), 0) != m_record.sbasTestMode)
        return true;
    // Compared as float, the form in which frameCommand() sends the angle. As doubles, a typed 7.3
    // and a reported float 7.3 would differ and the form would look changed for good.
    if (!m_cutoffBox->showsNoValue() && !(float(m_cutoffBox->value()) == m_record.sbasElevationCutoff))
        return true;
    // The mode is the box "Auto": a delay SET to 180 s (the automatic value)
    // is still SET.
    const int mode = m_timeoutAuto->isChecked() ? CGPSDataHelper::AUTO_SBASTimeOut : CGPSDataHelper::SET;
    return mode != m_record.sbasTimeoutMode
           || m_systemTable.key(m_systemCB->currentText(), 0) != m_record.sbasSystem;
}

void CSBASSummaryPage::updateButtons()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Validity and change are separate questions: validity decides whether Submit may be used,
    // change decides between Submit and Disable.
    const bool prnGood = prnValid();
    m_errorLabel->setVisible(!prnGood);
    // A box that shows no value has nothing to send.
    const bool valid = prnGood && !m_cutoffBox->showsNoValue() && !m_timeoutBox->showsNoValue();
    // With SBAS not configured there is nothing to disable, so that button goes. An unchanged form
    // may be submitted too, since sending it is what turns SBAS on.
    if (!sbasConfigured()) {
        owner->setSubmitDisabled(!valid);
        owner->setCancelDisabled(false);
        owner->showDisableButton(false);
        return;
    }
    // The helper takes "unchanged", not "changed", hence the negation.
    CSummarySubmission::offerSubmitOrDisable(owner, !formDiffersFromReceiver(), valid);
}

void CSBASSummaryPage::on_sbasPRN_textChanged(const QString&)
{
    // Also runs when the page sets the text itself, so the error label follows a refill. It keeps
    // the present record and does not fetch a newer one.
    updateButtons();
}

bool CSBASSummaryPage::confirmSubmit()
{
    CCustomWizard* owner = wizard();
    // The disable command carries none of the form's values, so a bad PRN must not stand in its
    // way.
    if (owner && owner->isDisableRequested())
        return true;
    // The check is made again here because Submit may have been enabled by the wizard since the
    // last edit. A box reading "NA" has no value of the user's, and sending its number would set
    // something nobody chose.
    if (m_cutoffBox->showsNoValue() || m_timeoutBox->showsNoValue()) {
        if (owner)
            owner->setSubmitDisabled(true);
        return false;
    }
    if (prnValid())
        return true;
    // An empty PRN is no PRN, not PRN 0: nothing leaves.
    m_errorLabel->show();
    if (owner)
        owner->setSubmitDisabled(true);
    return false;
}

void CSBASSummaryPage::on_sbasTimeoutCheckbox_clicked(bool checked)
{
    // With a manual delay of 300, ticking "Auto" shows 180 and clearing the tick brings back 300.
    // This slot is tied to clicked, so setChecked() in restoreFromRecord() does not run it.
    m_timeoutBox->setValue(checked ? kAutoDelayS : m_lastManualTimeout);
    m_timeoutBox->setEnabled(!checked);
}

void CSBASSummaryPage::on_sbasTimeoutSpinBox_editingFinished()
{
    // Stored when the edit ends, by Enter or loss of focus, and not at each keystroke. setValue()
    // does not emit this signal.
    m_lastManualTimeout = m_timeoutBox->value();
}

// ---- commands and results -----------------------------------------------------

void CSBASSummaryPage::frameCommand()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Old answers are dropped before new commands go out; otherwise evaluate() could judge this
    // submission by the responses to the last one.
    m_record.resetCommandResponses();
    m_submission.begin(owner->wizardData());
    // The last result says nothing about this submission: it goes at once.
    m_status->startOver();
    // A disable is a single SBASCONTROL whose first argument is 0, where configuring passes 1. It
    // is framed just while the wizard is at rest, so framing has to come before the submit state
    // changes.
    if (owner->isDisableRequested()) {
        if (owner->submitState() == 2)
            m_submission.append(buildSbasControlCommand(0, 1, 0, 0), kSbasControlId);
        else
            qCDebug(lcTilesPositionMode) << "ERROR_____FrameCommand()";
        return;
    }
    bool ok = false;
    // The PRN is checked by confirmSubmit(), which has to run first. The fallback to 0 further
    // down would otherwise send a valid PRN in place of unreadable text.
    const quint32 prn = prnValue(m_prnEdit->text(), &ok);
    const int system = m_systemTable.key(m_systemCB->currentText(), 0);
    const int testMode = m_testModeTable.key(m_testModeCB->currentText(), 0);
    const bool automatic = m_timeoutAuto->isChecked();
    // Every setting is sent, changed or not, in this order. The form must therefore be complete
    // and up to date before a Submit.
    m_submission.append(buildSbasControlCommand(1, system, ok ? prn : 0, testMode), kSbasControlId);
    m_submission.append(buildSbasECutoffCommand(float(m_cutoffBox->value())), kSbasCutoffId);
    // A delay left as the receiver reported it goes back with every bit of it.
    const double delay = m_timeoutBox->value() == shownReceiverDelay() ? m_record.sbasTimeout
                                                                       : m_timeoutBox->value();
    // Automatic mode sends 180 whatever the box holds. In manual mode a reported 12.34567, shown
    // as 12.346 and left alone, is sent as 12.34567; an edit to 15 sends 15.
    m_submission.append(buildSbasTimeoutCommand(automatic ? CGPSDataHelper::AUTO_SBASTimeOut : CGPSDataHelper::SET,
                                                automatic ? double(kAutoDelayS) : delay),
                        kSbasTimeoutId);
    // Last, so the receiver saves what the commands above set.
    if (m_saveConfig)
        m_submission.append(buildSaveConfigCommand(), kSaveConfigId);
}

QList<int> CSBASSummaryPage::failedCommandIds() const
{
    return m_submission.failedIds(m_record);
}

QString CSBASSummaryPage::failureText() const
{
    const QList<int> failed = failedCommandIds();
    // One failed main command is enough to call the whole configuration failed. If just others
    // failed, the header speaks of a partial failure, and the failed commands are listed below it
    // in both cases.
    bool main = false;
    for (int id : failed)
        main = main || m_mainCommandIds.contains(id);
    const QString header = main ? CSummarySubmission::failedHeader() : PositionModePageHelpers::partialFailureHeader();
    return CSummarySubmission::failureHeadline(m_record, header) + CSummarySubmission::failureLines(failed, m_record);
}

QString CSBASSummaryPage::failureHeader() const
{
    // For the disable, which is one command: it cannot fail in part, so the header for a full
    // failure is fixed.
    return CSummarySubmission::failureHeadline(m_record, CSummarySubmission::failedHeader());
}

void CSBASSummaryPage::showResult(const QString& text, bool success)
{
    // A failure stays until the user edits or submits again.
    m_status->show(text, success);
    emit configurationComplete();
    // Puts the wizard back at rest. From here on updatePage() treats records as reports to show
    // and no longer passes them to evaluate(), unless a disable is still marked as requested.
    if (CCustomWizard* owner = wizard())
        owner->setSubmitState(2);
    scheduleRefill();
}

void CSBASSummaryPage::scheduleRefill()
{
    // The fields show what the receiver holds once more, from its report
    // after the verdict: nothing refused, nothing typed while the submission
    // ran looks applied.
    m_submission.refillAfterVerdict(this, wizard(), [this] {
        // Read when the refill runs and not when it is scheduled, so the form gets the wizard's
        // data of that time.
        m_record = FullViewWizardInfo::fromVariant(wizard()->wizardData());
        selectSystem();
        // Comes after selectSystem(), so a known system in the receiver's report has the last
        // word. It also drops the marks of earlier edits.
        restoreFromRecord();
    });
}

void CSBASSummaryPage::evaluate()
{
    CCustomWizard* owner = wizard();
    // A submission the tile took is judged by its verdict, as soon as it is
    // in, and once.
    const bool tracked = m_submission.verdict().isTracked(m_record.submissionsSent);
    // Runs for each record that comes during a submission and returns until there is something to
    // judge; the next record tries again. A tracked submission waits for its own verdict, another
    // one is judged by the answers to its commands, where that is allowed.
    if (tracked ? !m_submission.verdict().isVerdictIn(m_record.submissionsSent, m_record.submissionsJudged) : !CSubmissionVerdictWatch::judgesByAnswers(m_record.submissionsSent))
        return;
    if (owner->isDisableRequested()) {
        const SubmissionOutcome verdict = m_record.commandVerdict(quint16(kSbasControlId));
        // Without tracking, a missing answer means waiting. With tracking, the verdict on the
        // whole submission is already in, so a command still unanswered counts as failed.
        if (!SubmissionOutcomes::isJudged(verdict) && !tracked)
            return;
        // Disarmed before the result is shown, so that a later record cannot judge the same
        // submission again.
        m_submission.verdict().disarm();
        // A lost link overrides an accepted answer.
        const bool ok = verdict == SubmissionOutcome::Accepted && !m_record.submissionLinkLost;
        // Why SBASCONTROL has no answer of the receiver's (the link lost, no
        // answer) is told in its place.
        showResult(ok ? tr("SBAS Configuration Disabled Successfully")
                      : failureHeader() + CSummarySubmission::failureLines({kSbasControlId}, m_record),
                   ok);
        if (ok)
            owner->setConfiguredView(true);
        // The disable is over whatever its verdict: the next Submit sends the
        // user's settings.
        owner->setAutoConfigure(0);
        return;
    }
    // With no command awaited the loop below would run zero times, leave ok true and report a
    // success for nothing.
    if (m_submission.awaitedIds().isEmpty())
        return;
    bool ok = !m_record.submissionLinkLost;
    // All commands have to be accepted. The loop goes on after a refusal and returns at an
    // unanswered command: if 652 was refused and 1000 is still open, it waits, so the failure text
    // can name every command that failed.
    for (int id : m_submission.awaitedIds()) {
        const SubmissionOutcome verdict = m_record.commandVerdict(quint16(id));
        if (!SubmissionOutcomes::isJudged(verdict) && !tracked)
            return;
        ok = ok && verdict == SubmissionOutcome::Accepted;
    }
    m_submission.verdict().disarm();
    // Comes before the refill below, because failureText() reads the answers in m_record, and the
    // result should stand for the values that were sent.
    showResult(ok ? tr("SBAS Configuration done Successfully") : failureText(), ok);
    // The idle wizard hands this page no further record: the receiver's
    // values are put back from this one (a refused command changed nothing).
    if (!ok)
        restoreFromRecord();
    if (ok) {
        owner->setConfiguredView(true);
        // Opens the form again after a success; after a failure restoreFromRecord() has already
        // done so.
        setSummaryEnabled(true);
    }
}

// Ends a submission that got no verdict in time. It does not go through showResult(), so
// configurationComplete is not emitted here.
void CSBASSummaryPage::updateCommandSubmissionStateOnLoaderTimeout()
{
    scheduleRefill();
    // An awaited command still unanswered (-1) counts as failed too. A
    // failure stays until the user edits or submits again.
    m_status->show(failureText(), false);
    // The time-out is this submission's verdict; a later one is not shown.
    m_submission.endOnTimeout(wizard());
}

void CSBASSummaryPage::disableConfiguration()
{
    // No command is framed here. That happens in frameCommand(), in its branch for a requested
    // disable.
    CSummarySubmission::askToDisable(wizard(), QStringLiteral("SBAS"));
}
