/*
 * Shows the RTK base or rover configuration for review, compares it with the receiver's record and
 * turns it into commands. updatePage takes a record and lets nextStep decide whether to refill the
 * fields, finish a role switch, or judge a submission or a disable. User changes run through
 * compareValues, which decides whether Submit is offered. confirmSubmit guards a submission,
 * frameCommand then fills m_submission, and later records are judged against it. The checked role,
 * the wizard field "RTKSelectedSystem" and the visible frame have to agree, which showSystem sees
 * to.
 */
#include "CRTKSummaryPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "BaseRoverSummary.h"
#include "CCommandHelpDialog.h"
#include "CHelpBalloonButtons.h"
#include "HelpDocuments.h"
#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageDatabase.h"
#include "CSummaryStatusLine.h"
#include "CommandEncoders.h"
#include "CustomDoubleValidator.h"
#include "PositionModePageHelpers.h"
#include "ScreenDpi.h"

using namespace PositionModePageHelpers;
using namespace BaseRoverSummary;

namespace {

const char* const kSystemField = "RTKSelectedSystem";
const char* const kBasePortField = "RTKBaseRxPort";
const char* const kRoverPortField = "RTKRoverRxPort";
const char* const kBaseTypeField = "RTKBaseCorrectionsType";
const char* const kRoverTypeField = "RTKRoverCorrectionsType";

// The values of the field "RTKSelectedSystem"; previousId, selectSystemFromRecord and showSystem
// rely on them.
constexpr int kBase = 0;
constexpr int kRover = 1;
constexpr int kRtkMode = CGPSDataHelper::ePositionMode_RTK;
constexpr int kBaseKind = CPositionModeEntry::eRtkBase;
constexpr int kRoverKind = CPositionModeEntry::eRtkRover;
constexpr int kMovingBaseKind = CPositionModeEntry::eRtkMovingBase;
constexpr int kRtcmV3 = 14;
constexpr int kOrvaneMode = 1;
constexpr int kUnlogMessageType = 64;
// The id awaited once for all UNLOG commands of a base disable, and handed to the helpers that
// judge a submission.
constexpr int kUnlogId = 36;
constexpr int kSaveConfigId = 19;
constexpr int kGroupMinimumWidthPx = 600;
constexpr int kCorrectionsGroupHeightPx = 200;
constexpr int kLogsHeightPx = 100;

// What a help balloon says and how it is sized: the width of a reference
// line in the balloon's font times a factor, the height a number of lines.
struct HelpEntry
{
    const char* button;
    const char* text;
    const char* reference;
    double widthFactor;
    // Whether the width also grows with whole steps of 96 DPI, see addHelpButton.
    bool scaledWidth;
    int lines;
};

const char kCorrectionLines[] =
    "&nbsp;&nbsp;&nbsp;&nbsp;RTCM&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates RTCM corrections.<br>"
    "&nbsp;&nbsp;&nbsp;&nbsp;RTCA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates RTCA corrections.<br>"
    "&nbsp;&nbsp;&nbsp;&nbsp;CMR&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates CMR corrections.<br>"
    "&nbsp;&nbsp;&nbsp;&nbsp;RTCMV3&nbsp;&nbsp;&nbsp;The port accepts/generates RTCM Version 3.0 corrections.<br>"
    "&nbsp;&nbsp;&nbsp;&nbsp;ORVANEX&nbsp;The port accepts/generates ORVANEX corrections.";

// Returns null for a name without an entry; addHelpButton then creates the button with a default
// help. An empty text is filled in elsewhere or left empty.
const HelpEntry* helpEntry(const QString& button)
{
    // Static because the entries below keep bare pointers into these arrays: they have to outlive
    // the call and be built before the table.
    static const QByteArray receivePort = QByteArray("<b>Port</b><br>&nbsp;&nbsp;&nbsp;&nbsp;Port to receive corrections.<br>"
                                                     "&nbsp;&nbsp;&nbsp;&nbsp;Port includes COM,USB,ICOM.<br><b>CorrectionType</b><br>")
                                          + kCorrectionLines;
    static const QByteArray transmitPort = QByteArray("<b>Correction Type</b><br>") + kCorrectionLines
                                           + "<br><b>Port</b><br>&nbsp;&nbsp;&nbsp;&nbsp;Port to transmit corrections .<br>"
                                             "&nbsp;&nbsp;&nbsp;&nbsp;Port includes COM,USB,ICOM.";
    static const HelpEntry entries[] = {
        {"interfaceModeRoverHelpButton", receivePort.constData(),
         "    RTCMV3     The port accepts/generates RTCM Version 3.0 corrections.", 1.2, true, 11},
        {"generateRTKHelpButton", transmitPort.constData(),
         "    RTCMV3      The port accepts/generates RTCM Version 3.0 corrections.", 1.2, false, 11},
        {"rtkSourceHelpButton",
         "<b>Type</b><br>&nbsp;&nbsp;&nbsp;&nbsp;Which corrections to use when corrections of several bases are "
         "received.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;AUTO&nbsp;&nbsp;&nbsp;&nbsp;The receiver's own RTK filter takes the first received "
         "RTCM, RTCA, RTCMV3 or CMR message.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;RTCM&nbsp;&nbsp;&nbsp;&nbsp;Use RTCM corrections only.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;RTCA&nbsp;&nbsp;&nbsp;&nbsp;Use RTCA corrections only.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;RTCMV3&nbsp;&nbsp;Use RTCM Version 3.0 corrections only.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;CMR&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Use CMR corrections only.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;NONE&nbsp;&nbsp;&nbsp;&nbsp;Use no RTK corrections.<br>"
         "&nbsp;&nbsp;&nbsp;&nbsp;ORVANEX&nbsp;Use ORVANEX corrections only.",
         "    AUTO    The receiver's own RTK filter takes the first received RTCM, RTCA, RTCMV3 or CMR message.", 1.2,
         false, 16},
        {"rtkTimeoutHelpButton", "Delay&nbsp;&nbsp;&nbsp;Sets maximum age of RTK data.<br>Range is 5 to 60 secs.",
         "Delay   Sets maximum age of RTK data.", 1.4, true, 2},
        {"MovingBSHelpButton",
         "<b>Switch</b><br>&nbsp;&nbsp;&nbsp;&nbsp;Disable&nbsp;&nbsp;&nbsp;Do not transmit corrections without a "
         "fixed position.<br>&nbsp;&nbsp;&nbsp;&nbsp;Enable&nbsp;&nbsp;&nbsp;&nbsp;Transmit corrections without a "
         "fixed position.",
         "Disable   Do not transmit corrections without a fixed position.", 1.2, false, 5},
        {"positionHelpButton", "",
         "AutoSurvey     Survey for an accurate reference position for generating differential corrections.", 1.2,
         false, 16},
        {"FixHelpButton", "", "", 1.0, false, 1},
    };
    for (const HelpEntry& entry : entries)
        if (button == QLatin1String(entry.button))
            return &entry;
    return nullptr;
}

constexpr int kRtkTimeoutId = 910;

// The values of posaveState that select a position type: off means Fix, on means Auto Survey. With
// another value the radio buttons stay as they are.
constexpr int kPosaveOff = 0;
constexpr int kPosaveOn = 1;

// Keeps the row visible but not selectable: in the combo box's standard model the role UserRole -
// 1 holds the item flags, and 0 clears them all. A text that is not listed changes nothing, and of
// several equal texts just the first row is disabled.
void disableRowOfText(QComboBox* box, const QString& text)
{
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        box->setItemData(row, 0, Qt::UserRole - 1);
}

} // namespace

// The order matters: buildForm creates the widgets that the tables, connections and validators
// below refer to, and the first rows and checks are set before the signals are connected, so that
// building the page does not count as a change.
CRTKSummaryPage::CRTKSummaryPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    m_help = new CHelpBalloonButtons(this);
    m_help->watchPage(this, CHelpBalloonButtons::Wheel::KeepsButtons);
    buildForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eFinalPage);

    // Keyed by the receiver's numeric source type. The rows follow ascending keys, and the
    // record's number is translated through this map both when the field is filled and when it is
    // compared.
    for (int type : {0, 1, 2, 10, 11, 13, 14})
        m_rtkSourceTypeTexts.insert(type, dgpsTypeName(type));
    m_RTKSourceTypeCB->addItems(m_rtkSourceTypeTexts.values());
    m_movingBaseTexts = {{0, "Disable"}, {1, "Enable"}};
    m_MBSSwitchCB->addItems(m_movingBaseTexts.values());
    m_MBSSwitchCB->setCurrentIndex(0);
    m_fixRB->setChecked(true);
    setAdvancedConfigVisible(false);

    // activated is raised by the user's choice and not by setCurrentIndex, so filling the boxes
    // from a record does not start a comparison for each box. textEdited below behaves the same
    // way towards setText.
    for (QComboBox* box : {m_RTKCorrectionsModeCB, m_RTKCorrectionsPortCB, m_MBSSwitchCB, m_roverIMPortCB,
                           m_roverIMTypeCB, m_RTKSourceTypeCB})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] { compareValues(); });
    for (QLineEdit* edit : m_position.all())
        connect(edit, &QLineEdit::textEdited, this, [this] { compareValues(); });
    // What the user changes stays until the next Submit's verdict.
    for (QComboBox* box : {m_RTKCorrectionsModeCB, m_RTKCorrectionsPortCB, m_MBSSwitchCB, m_roverIMPortCB,
                           m_roverIMTypeCB, m_RTKSourceTypeCB})
        m_edits.watch(box);
    for (QLineEdit* edit : m_position.all())
        m_edits.watch(edit);
    for (QRadioButton* button : {m_baseRB, m_roverRB, m_fixRB, m_autoSurveyRB})
        m_edits.watch(button);
    m_edits.watch(m_delayTimeSB);
    // Lets eventFilter see the key releases that the spin box receives itself.
    m_delayTimeSB->installEventFilter(this);
    connect(m_delayTimeSB, QOverload<int>::of(&QSpinBox::valueChanged), this, &CRTKSummaryPage::onSpinBoxEdited);
    // toggled also reports changes made by the program, while clicked below reports the user's
    // click. On a click toggled comes first, so onSystemToggled has marked the switch before
    // showSystem writes the new role to the wizard field.
    connect(m_baseRB, &QRadioButton::toggled, this, &CRTKSummaryPage::onSystemToggled);
    connect(m_roverRB, &QRadioButton::toggled, this, &CRTKSummaryPage::onSystemToggled);
    connect(m_fixRB, &QRadioButton::toggled, this, &CRTKSummaryPage::onPositionTypeToggled);
    connect(m_autoSurveyRB, &QRadioButton::toggled, this, &CRTKSummaryPage::onPositionTypeToggled);
    connect(m_baseRB, &QRadioButton::clicked, this, [this] {
        showSystem(kBase);
        // A success message that is still being timed stays; other text is dropped because it
        // spoke of the role just left.
        if (!m_status->isSuccessTiming())
            m_statusLabel->clear();
    });
    connect(m_roverRB, &QRadioButton::clicked, this, [this] {
        showSystem(kRover);
        if (!m_status->isSuccessTiming())
            m_statusLabel->clear();
    });
    connect(m_fixRB, &QRadioButton::clicked, this, &CRTKSummaryPage::showPositionFields);
    connect(m_autoSurveyRB, &QRadioButton::clicked, this, &CRTKSummaryPage::showPositionFields);
    // Keeps the log preview in step with the type for changes by the user and by the program. A
    // text not in the table gives type 0.
    connect(m_RTKCorrectionsModeCB, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_logsTE->setPlainText(baseStationLogList(m_correctionsTypeTexts.key(text, 0)).join('\n').toUpper());
    });
    // A moving base has no fixed position to enter, so the whole position group disappears at
    // index 1. Back at index 0, click() rather than setChecked() selects Fix, because it raises
    // clicked and so also runs showPositionFields.
    connect(m_MBSSwitchCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_fixRB->parentWidget()->setVisible(index != 1);
        if (index != 1)
            m_fixRB->click();
    });
    struct Check {
        QLineEdit* edit;
        double bottom, top;
        int decimals;
        bool general;
    };
    // The inclusive ranges, used both by the validators and by the reset after editing.
    // invalidFields reads them back from the validators, so a changed limit here also changes what
    // Submit accepts.
    const Check checks[] = {{m_position.latitude, -90, 90, 11, false},
                            {m_position.longitude, -360, 360, 11, false},
                            {m_position.altitude, -1000, 20000000, 4, false},
                            {m_position.maxTime, 0.01, 6000, 2, true},
                            {m_position.maxHStd, 0, 100, 2, true},
                            {m_position.maxVStd, 0, 100, 2, true}};
    for (const Check& check : checks) {
        auto* validator = new CustomDoubleValidator(check.bottom, check.top, check.decimals, check.edit);
        validator->setLocale(QLocale::c());
        if (!check.general)
            validator->setNotation(QDoubleValidator::StandardNotation);
        check.edit->setValidator(validator);
        // The reset value is looked up when editing ends, so it comes from the latest m_record and
        // not from the one present at construction. The survey time is held in the record in units
        // 60 times larger than the field's: 1.5 there is shown as 90.
        connect(check.edit, &QLineEdit::editingFinished, this, [this, check] {
            double reset = 0.0;
            if (check.edit == m_position.latitude) reset = m_record.bestPosLatitude;
            else if (check.edit == m_position.longitude) reset = m_record.bestPosLongitude;
            else if (check.edit == m_position.altitude) reset = m_record.bestPosHeight;
            else if (check.edit == m_position.maxTime) reset = double(m_record.posaveMaxTime) * 60.0;
            else if (check.edit == m_position.maxHStd) reset = m_record.posaveMaxHorizontalStdDev;
            else reset = m_record.posaveMaxVerticalStdDev;
            checkPositionField(check.edit, check.bottom, check.top, reset,
                               check.edit == m_position.altitude ? 4 : 11, check.general);
        });
    }
}

void CRTKSummaryPage::buildForm()
{
    setObjectName(QStringLiteral("CRTKSummaryPage"));
    setWindowTitle(tr("Form"));
    auto* layout = new QVBoxLayout(this);
    m_pageTitle = new QLabel(tr("Review Summary"), this);
    m_pageTitle->setObjectName(QStringLiteral("pageTitle"));
    m_pageTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pageTitle);

    auto* systemRow = new QHBoxLayout;
    m_baseRB = new QRadioButton(tr("Base"), this);
    m_baseRB->setObjectName(QStringLiteral("baseRB"));
    m_roverRB = new QRadioButton(tr("Rover"), this);
    m_roverRB->setObjectName(QStringLiteral("roverRB"));
    m_NRTKRB = new QRadioButton(tr("NRTK"), this);
    m_NRTKRB->setObjectName(QStringLiteral("NRTKRB"));
    m_NRTKRB->hide();
    m_systemGroup = new QButtonGroup(this);
    m_systemGroup->setExclusive(true);
    // The hidden NRTK button shares the exclusive group, yet only Base and Rover are given
    // handlers; code that tests both of them has to cope with neither being checked.
    for (QRadioButton* button : {m_baseRB, m_roverRB, m_NRTKRB}) {
        m_systemGroup->addButton(button);
        systemRow->addWidget(button);
    }
    m_baseRB->setChecked(true);
    layout->addLayout(systemRow);

    // Rover.
    m_roverFrame = new QFrame(this);
    m_roverFrame->setObjectName(QStringLiteral("roverFrame"));
    auto* roverLayout = new QVBoxLayout(m_roverFrame);
    auto* interfaceBox = new QGroupBox(tr("Interface Mode"), m_roverFrame);
    interfaceBox->setObjectName(QStringLiteral("interfaceModeGBox"));
    // The page's sizes follow the screen scale, as its fonts do: at 144 DPI
    // whole steps of 96 DPI would leave the log list at its 96-DPI height
    // under 1.5 times larger text.
    const double scale = qMax(1.0, screenScale());
    // At a scale of 1.5 the minimum becomes 900 pixels. Scales below 1 are raised to 1, so it does
    // not fall under 600.
    interfaceBox->setMinimumWidth(qRound(kGroupMinimumWidthPx * scale));
    auto* interfaceForm = new QFormLayout(interfaceBox);
    m_roverIMPortCB = new QComboBox(interfaceBox);
    m_roverIMPortCB->setObjectName(QStringLiteral("roverIMPortCB"));
    m_roverIMTypeCB = new QComboBox(interfaceBox);
    m_roverIMTypeCB->setObjectName(QStringLiteral("roverIMTypeCB"));
    interfaceForm->addRow(greyLabel(tr("Port"), interfaceBox), m_roverIMPortCB);
    interfaceForm->addRow(greyLabel(tr("Correction Type"), interfaceBox),
                          CHelpBalloonButtons::besideField(m_roverIMTypeCB, addHelpButton("interfaceModeRoverHelpButton", interfaceBox)));
    roverLayout->addWidget(interfaceBox);
    auto* advancedForm = new QFormLayout;
    m_RTKTimeoutLabel = greyLabel(tr("RTK Timeout"), m_roverFrame);
    m_RTKTimeoutLabel->setObjectName(QStringLiteral("RTKTimeoutLabel"));
    m_delayTimeSB = new QSpinBox(m_roverFrame);
    m_delayTimeSB->setObjectName(QStringLiteral("delayTimeSB"));
    m_delayTimeSB->setSuffix(tr(" Seconds "));
    // Starts at 0 and not at kMinRtkTimeoutS, so that a too small number can be typed or shown;
    // delayOutOfRange then refuses it with a message instead of the box silently changing it.
    m_delayTimeSB->setRange(0, kMaxRtkTimeoutS);
    m_delayTimeSB->setValue(kMaxRtkTimeoutS);
    m_RTKSourceTypeCB = new QComboBox(m_roverFrame);
    m_RTKSourceTypeCB->setObjectName(QStringLiteral("RTKSourceTypeCB"));
    m_RTKSourceTypeCB->setMaxVisibleItems(6);
    advancedForm->addRow(m_RTKTimeoutLabel, CHelpBalloonButtons::besideField(m_delayTimeSB, addHelpButton("rtkTimeoutHelpButton", m_roverFrame)));
    advancedForm->addRow(greyLabel(tr("RTK Source"), m_roverFrame),
                         CHelpBalloonButtons::besideField(m_RTKSourceTypeCB, addHelpButton("rtkSourceHelpButton", m_roverFrame)));
    roverLayout->addLayout(advancedForm);
    m_errorLabel = new QLabel(m_roverFrame);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setStyleSheet(QStringLiteral("color:red;"));
    roverLayout->addWidget(m_errorLabel);
    layout->addWidget(m_roverFrame);

    // Base.
    m_baseFrame = new QFrame(this);
    m_baseFrame->setObjectName(QStringLiteral("baseFrame"));
    auto* baseLayout = new QVBoxLayout(m_baseFrame);
    auto* generateBox = new QGroupBox(tr("Generate RTK Corrections"), m_baseFrame);
    generateBox->setObjectName(QStringLiteral("genRTKCorrGBox"));
    // At least its 96-DPI height scaled; more where its fonts need it, so
    // that the log list under the two fields is never cut.
    generateBox->setMinimumHeight(qRound(kCorrectionsGroupHeightPx * scale));
    generateBox->setMinimumWidth(qRound(kGroupMinimumWidthPx * scale));
    auto* generateForm = new QFormLayout(generateBox);
    m_RTKCorrectionsModeCB = new QComboBox(generateBox);
    m_RTKCorrectionsModeCB->setObjectName(QStringLiteral("RTKCorrectionsModeCB"));
    m_RTKCorrectionsPortCB = new QComboBox(generateBox);
    m_RTKCorrectionsPortCB->setObjectName(QStringLiteral("RTKCorrectionsPortCB"));
    generateForm->addRow(greyLabel(tr("Correction Type"), generateBox), m_RTKCorrectionsModeCB);
    generateForm->addRow(greyLabel(tr("Port"), generateBox),
                         CHelpBalloonButtons::besideField(m_RTKCorrectionsPortCB, addHelpButton("generateRTKHelpButton", generateBox)));
    m_logsTE = new QTextEdit(generateBox);
    m_logsTE->setObjectName(QStringLiteral("logsTE"));
    m_logsTE->setReadOnly(true);
    m_logsTE->setFrameShape(QFrame::NoFrame);
    m_logsTE->setFixedHeight(qRound(kLogsHeightPx * scale));
    generateForm->addRow(m_logsTE);
    baseLayout->addWidget(generateBox);
    auto* movingForm = new QFormLayout;
    m_MBSLabel = greyLabel(tr("Moving Base Station"), m_baseFrame);
    m_MBSLabel->setObjectName(QStringLiteral("MBSLabel"));
    m_MBSSwitchCB = new QComboBox(m_baseFrame);
    m_MBSSwitchCB->setObjectName(QStringLiteral("MBSSwitchCB"));
    movingForm->addRow(m_MBSLabel, CHelpBalloonButtons::besideField(m_MBSSwitchCB, addHelpButton("MovingBSHelpButton", m_baseFrame)));
    baseLayout->addLayout(movingForm);
    auto* positionBox = new QGroupBox(tr("Position"), m_baseFrame);
    positionBox->setObjectName(QStringLiteral("positionGroupBox"));
    positionBox->setMinimumWidth(qRound(kGroupMinimumWidthPx * scale));
    auto* positionForm = new QFormLayout(positionBox);
    m_fixRB = new QRadioButton(tr("Fix"), positionBox);
    m_fixRB->setObjectName(QStringLiteral("fixRB"));
    m_autoSurveyRB = new QRadioButton(tr("Auto Survey"), positionBox);
    m_autoSurveyRB->setObjectName(QStringLiteral("autoSurveyRB"));
    positionForm->addRow(m_fixRB, CHelpBalloonButtons::besideField(m_autoSurveyRB, addHelpButton("positionHelpButton", positionBox)));
    // Kept for its name; the position button explains both position types.
    addHelpButton("FixHelpButton", positionBox)->hide();
    m_position.build(positionForm, positionBox,
                     {{"latLE", nullptr},
                      {"longLE", nullptr},
                      {"altLE", nullptr},
                      {"maxTimeLE", nullptr},
                      {"maxHStdLE", nullptr},
                      {"maxVStdLE", nullptr}});
    baseLayout->addWidget(positionBox);
    layout->addWidget(m_baseFrame);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("configurationStatusMessageLabel"));
    styleStatusLabel(m_statusLabel);
    m_statusLabel->hide();
    // Shows and hides m_statusLabel from here on, with kMessageTimeoutMs as the time for its
    // messages.
    m_status = new CSummaryStatusLine(m_statusLabel, kMessageTimeoutMs);
    layout->addWidget(m_statusLabel);
    layout->addStretch(1);
    // Matches the Base button checked above; showSystem swaps the frames later.
    m_roverFrame->hide();
}

// ---- navigation -------------------------------------------------------------

int CRTKSummaryPage::previousId() const
{
    const CCustomWizard* owner = wizard();
    if (!owner)
        return -1;
    switch (owner->getWizardConfigMode()) {
    case CCustomWizard::kAutomaticConfigMode:
        return 21;
    case CCustomWizard::kGuidedConfigMode: {
        const int system = wizardField(wizard(), kSystemField, -1);
        return system == kBase ? 11 : system == kRover ? 9 : -1;
    }
    default:
        return -1;
    }
}

int CRTKSummaryPage::stepCount() const
{
    const CCustomWizard* owner = wizard();
    if (!owner)
        return 0;
    switch (owner->getWizardConfigMode()) {
    case CCustomWizard::kAutomaticConfigMode: return 3;
    case CCustomWizard::kGuidedConfigMode: return 5;
    default: return 0;
    }
}

// Derives the list from stepCount, so that names and count cannot disagree: three steps on the
// automatic way, five on the guided one, none otherwise.
QMap<int, QString> CRTKSummaryPage::stepNames() const
{
    switch (stepCount()) {
    case 3: return systemChoiceStepNames();
    case 5: return {{1, "System"}, {2, "Mode"}, {3, "Port"}, {4, "Corrections Type"}, {5, "Review Summary"}};
    default: return {};
    }
}

// ---- filling from the record ----------------------------------------------

void CRTKSummaryPage::updatePage(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner || wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    // The page works on its own copy; the comparison, the reset values and the commands read
    // m_record until the next record arrives.
    m_record = wizardData.value<FullViewWizardInfo>();
    m_wizardConfigMode = owner->getWizardConfigMode();
    const bool rtkConfigured = m_record.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_RTK);
    // The position type is taken over first, since a base's fields and the comparison below depend
    // on which radio button is checked.
    if (rtkConfigured) {
        if (m_record.posaveState == kPosaveOff)
            m_fixRB->setChecked(true);
        else if (m_record.posaveState == kPosaveOn)
            m_autoSurveyRB->setChecked(true);
        if (owner->displayMode() != CWizardOption::eSummaryConfigMode) {
            // A failure stays until the user edits or submits again.
            if (!m_status->isFailureOnShow())
                m_statusLabel->hide();
            setSummaryEnabled(true);
        }
    }
    // Read before the refill, because refreshFromRecord fills the lists and values only while this
    // is false.
    m_pageVisited = owner->isPageVisited(pageId());
    PageState state;
    state.disabling = owner->isDisableRequested() == 1;
    state.waitingAfterSubmit = m_waitingAfterSubmit;
    // Submit state 2 stands for idle in this page; onSystemToggled sets 1 while it waits, and the
    // two ends of a wait set 2 again.
    state.idle = owner->submitState() == 2;
    state.roleSwitchPending = m_systemToggled;
    switch (nextStep(m_submission, m_record, state, kUnlogId)) {
    case Step::Wait:
        return;
    // A disable is judged separately from a submission. The failure text is passed as a function,
    // so it is composed from the record at the time it is needed and not beforehand.
    case Step::JudgeDisable: {
        const VerdictTexts texts{systemName(), [this] { return failureText(CSummarySubmission::failedHeader()); },
                                 [this](const QString& text, bool ok) { showResult(text, ok); }};
        judgeDisable(m_submission, m_record, kUnlogId, owner, texts);
        return;
    }
    case Step::Refresh:
        // After a verdict the fields show what the receiver holds, as on
        // the page's first showing: nothing refused, nothing typed while the
        // submission ran looks applied.
        if (owner->takeRefillFromReceiver())
            m_pageVisited = false;
        selectSystemFromRecord();
        refreshFromRecord();
        compareValues();
        return;
    // The record awaited since onSystemToggled has arrived. The fields are compared with it first,
    // then the flag, the submit state and the loader are released together; leaving out one of
    // them would keep the page waiting.
    case Step::RoleSwitched:
        compareValues();
        m_systemToggled = false;
        owner->setSubmitState(2);
        emit hideLoader();
        return;
    case Step::Judge:
        break;
    }
    const bool ok = takeVerdict(m_submission, m_record, kUnlogId);
    QString text;
    if (ok) {
        text = systemName() + tr(" was successfully configured.");
    } else if (m_baseRB->isChecked()) {
        text = failureText(CSummarySubmission::failedHeader());
    } else {
        // For a rover a failure counts as complete if at least one failed id is in m_essentialIds;
        // otherwise the header speaks of a partial failure. A base has no such distinction:
        // whatever failed there gets the full failure header.
        bool essential = false;
        for (int id : failedCommandIds())
            essential = essential || m_essentialIds.contains(id);
        text = failureText(essential ? CSummarySubmission::failedHeader() : PositionModePageHelpers::partialFailureHeader());
    }
    showResult(text, ok);
    // Keeps the fields still while the result is fresh. The timer ends the pause through
    // setWaitingForLogsAfterSubmit; with this page as its context it does not fire after the page
    // is destroyed.
    m_waitingAfterSubmit = true;
    QTimer::singleShot(kRefreshAfterResultMs, this, &CRTKSummaryPage::setWaitingForLogsAfterSubmit);
    if (ok)
        owner->setConfiguredView(true);
}

// Takes in a report that comes while the page is merely being shown. One edit by the user is
// enough to stop it, so typed values are not overwritten. Unlike updatePage it judges no
// submission.
void CRTKSummaryPage::followReport(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner || wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    // A submission, a disable, a role switch and the pause after a result
    // take the records themselves; the guided flow keeps the user's choices.
    if (m_edits.edited() || m_waitingAfterSubmit || m_systemToggled
        || !PositionModePageHelpers::wizardTakesLateReport(owner, pageId()))
        return;
    m_record = wizardData.value<FullViewWizardInfo>();
    m_wizardConfigMode = owner->getWizardConfigMode();
    // Has to live until the end of the method: while it exists, changes to the watched widgets are
    // not counted as the user's edits.
    const auto filling = m_edits.filling();
    if (m_record.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode_RTK)) {
        if (m_record.posaveState == kPosaveOff)
            m_fixRB->setChecked(true);
        else if (m_record.posaveState == kPosaveOn)
            m_autoSurveyRB->setChecked(true);
    }
    // Filled as on the first showing; the lists change only where the
    // receiver's report does.
    m_pageVisited = false;
    selectSystemFromRecord();
    refreshFromRecord();
    m_pageVisited = true;
    // The radio buttons may have been changed by setChecked, which raises no clicked, so the
    // visible position fields are brought in line here.
    showPositionFields();
    compareValues();
}

// Chooses the role in rising priority: what the receiver supports, then what it has configured,
// then what the user chose in the wizard. During a pending role switch none of this applies and
// the field keeps the role just clicked.
void CRTKSummaryPage::selectSystemFromRecord()
{
    CCustomWizard* owner = wizard();
    if (!m_systemToggled) {
        int system = m_record.rtkRoverSupported ? kRover : kBase;
        const auto& status = m_record.modeStatus;
        if (status.configuredModes.contains(CGPSDataHelper::ePositionMode_RTK) && !status.configuredRtk.isEmpty()) {
            // Of several configured roles the last in the list decides. A rover followed by a
            // moving base therefore shows Base, because a moving base is a kind of base.
            const int kind = status.configuredRtk.last().kind;
            system = (kind == kBaseKind || kind == kMovingBaseKind) ? kBase : kRover;
        }
        // In the wizard view the system page's choice is the user's, with
        // or without the guided port pages: it is kept.
        const int chosen = wizardField(wizard(), kSystemField, -1);
        const bool walked = m_wizardConfigMode == CCustomWizard::kGuidedConfigMode
                            || (owner && owner->displayMode() == CWizardOption::eWizardConfigMode);
        if (walked && (chosen == kBase || chosen == kRover))
            system = chosen;
        owner->setField(kSystemField, system);
    }
    // Read back from the field, so the radio buttons and frames follow the same source as
    // previousId. Whatever is not kRover shows as Base.
    showSystem(wizardField(wizard(), kSystemField, kBase) == kRover ? kRover : kBase);
}

// The single place that changes both the wizard field and the visible role. Changing just one of
// them would send previousId to the other role's pages.
void CRTKSummaryPage::showSystem(int system)
{
    if (CCustomWizard* owner = wizard())
        owner->setField(kSystemField, system);
    BaseRoverSummary::showRole(system == kRover, m_baseRB, m_roverRB, m_baseFrame, m_roverFrame);
}

// Rebuilds the lookup tables on a first showing, then fills both roles, not merely the visible
// one, so that switching the role finds its fields ready.
void CRTKSummaryPage::refreshFromRecord()
{
    CCustomWizard* owner = wizard();
    // The page's own changes are not the user's; a fill from scratch shows
    // the receiver's report, which the form follows until the user edits it.
    const auto filling = m_edits.filling();
    if (!m_pageVisited) {
        m_edits.forget();
        // The connection's own row is marked anew when the connection moved.
        if (m_record.portName != m_rowsPortName) {
            // Emptying the boxes makes the following setRows find different rows, so it reports a
            // change and the new connection port is disabled. With unchanged rows that step would
            // be skipped.
            m_rowsPortName = m_record.portName;
            m_RTKCorrectionsPortCB->clear();
            m_roverIMPortCB->clear();
        }
        // The tables are cleared as well, so a port that the receiver no longer reports cannot be
        // translated into a port code any more.
        m_portTexts.clear();
        m_correctionsTypeTexts.clear();
        addReceiverPorts(m_portTexts, m_record);
        for (int type : rtkCorrectionTypes())
            m_correctionsTypeTexts.insert(type, CInterfaceModeDataHelper::interfaceModeToText(type));
    }
    if (!owner)
        return;
    if (m_record.rtkBaseSupported) {
        refreshBaseFields();
    } else {
        // A role the receiver lacks loses its button and the field is forced to the other one. If
        // it supports neither, the later branch wins and the field ends as kBase.
        m_baseRB->hide();
        owner->setField(kSystemField, kRover);
    }
    if (m_record.rtkRoverSupported) {
        refreshRoverFields();
    } else {
        m_roverRB->hide();
        owner->setField(kSystemField, kBase);
    }
    showSystem(wizardField(wizard(), kSystemField, kBase) == kRover ? kRover : kBase);
}

// Mode 1: the receiver's configured role of that kind, else COM2 (or the
// first port), never the connection's own port; mode 0: the guided page's port.
void CRTKSummaryPage::selectPort(QComboBox* box, int kind)
{
    // Everything that is not a plain base kind is treated as a rover, so callers pass kBaseKind
    // for a moving base too.
    const bool base = kind == kBaseKind;
    if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        // Runs on later showings as well, so a port changed on the guided page after going back
        // appears here. Without a stored field the lookup of 0 supplies the text.
        selectComboText(box, m_portTexts.value(wizardField(wizard(), base ? kBasePortField : kRoverPortField, 0)));
        return;
    }
    // On the automatic way a visited page keeps what is selected; the receiver's port is a
    // starting value.
    if (m_pageVisited)
        return;
    // A moving base is looked for alongside the fixed one, since both transmit on the port shown
    // in this box.
    const QList<int> kinds = base ? QList<int>{kBaseKind, kMovingBaseKind} : QList<int>{kind};
    selectConfiguredPort(box, firstEntryOf(m_record.modeStatus.configuredRtk, kinds), m_portTexts,
                         m_record.portName);
}

void CRTKSummaryPage::refreshBaseFields()
{
    if (!m_pageVisited) {
        QStringList types;
        // The base box follows the order of rtkCorrectionTypes, while the rover box below lists
        // the map in ascending value order. Rows are therefore found by text and not by number.
        for (int type : rtkCorrectionTypes()) {
            if (m_correctionsTypeTexts.contains(type))
                types << m_correctionsTypeTexts.value(type);
        }
        CFormEditWatch::setRows(m_RTKCorrectionsModeCB, types);
        // setRows reports whether it rebuilt the rows. Just then the connection's port has to be
        // disabled again, as new rows start out selectable.
        if (CFormEditWatch::setRows(m_RTKCorrectionsPortCB, naturalSortPorts(m_portTexts.values())))
            disableRowOfText(m_RTKCorrectionsPortCB, m_record.portName);
    }
    selectPort(m_RTKCorrectionsPortCB, kBaseKind);
    if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        selectComboText(m_RTKCorrectionsModeCB, m_correctionsTypeTexts.value(wizardField(wizard(), kBaseTypeField, 0)));
    } else if (!m_pageVisited) {
        selectConfiguredType(m_RTKCorrectionsModeCB, m_correctionsTypeTexts, m_record.modeStatus.configuredRtk,
                             {kBaseKind, kMovingBaseKind}, kRtcmV3);
    }
    if (m_pageVisited)
        return;
    // Set directly as well, because currentTextChanged is not raised when the selected type was
    // the same before.
    m_logsTE->setPlainText(
        baseStationLogList(correctionsType(m_RTKCorrectionsModeCB)).join('\n').toUpper());
    selectComboText(m_MBSSwitchCB, m_movingBaseTexts.value(shownMovingBaseSwitch(m_record.movingBaseStation)));
    // The values come from the receiver's best position; a fixed base that is submitted untouched
    // is therefore set to where the receiver currently reports itself.
    m_position.fillPosition(m_record.bestPosLatitude, m_record.bestPosLongitude, m_record.bestPosHeight);
    m_position.fillLimits(m_record, m_record.posaveState == kPosaveOff);
}

// Follows the same pattern as the base: rows on a first showing, guided choices on each showing,
// and the receiver's time-out and source on a first showing.
void CRTKSummaryPage::refreshRoverFields()
{
    if (!m_pageVisited) {
        if (CFormEditWatch::setRows(m_roverIMPortCB, naturalSortPorts(m_portTexts.values())))
            disableRowOfText(m_roverIMPortCB, m_record.portName);
        CFormEditWatch::setRows(m_roverIMTypeCB, m_correctionsTypeTexts.values());
    }
    selectPort(m_roverIMPortCB, kRoverKind);
    if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        selectComboText(m_roverIMTypeCB, m_correctionsTypeTexts.value(wizardField(wizard(), kRoverTypeField, 0)));
    } else if (!m_pageVisited) {
        selectConfiguredType(m_roverIMTypeCB, m_correctionsTypeTexts, m_record.modeStatus.configuredRtk,
                             {kRoverKind}, kRtcmV3);
    }
    if (m_pageVisited)
        return;
    // Without the block valueChanged would run onSpinBoxEdited and compare a half-filled form. The
    // range message it would have set is brought up to date by showDelayRange afterwards.
    const bool blocked = m_delayTimeSB->blockSignals(true);
    // As the receiver has it, out of range too: never 60 in its place.
    showReportedSeconds(m_delayTimeSB, double(m_record.rtkTimeout), kMaxRtkTimeoutS);
    m_delayTimeSB->blockSignals(blocked);
    showDelayRange();
    showReportedText(m_RTKSourceTypeCB, m_rtkSourceTypeTexts.value(m_record.rtkSourceType));
}

// ---- comparing, checking, showing ------------------------------------------

void CRTKSummaryPage::compareValues(const QString&)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    bool equal = true;
    const auto& status = m_record.modeStatus;
    // RTK is not configured at all, so the form counts as different however well its fields match.
    if (!status.configuredModes.contains(CGPSDataHelper::ePositionMode_RTK)) {
        equal = false;
    } else if (!status.configuredRtk.isEmpty() && m_baseRB->isChecked()) {
        // The comparison looks at the first configured entry. If the form shows a base and that
        // entry is a rover, the kind alone makes them differ. Type and port are compared as
        // displayed texts, so both sides have to come from the same naming functions.
        const CPositionModeEntry& entry = status.configuredRtk.first();
        equal = (entry.kind == kBaseKind || entry.kind == kMovingBaseKind)
                && CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType)
                       == m_RTKCorrectionsModeCB->currentText()
                && CInterfaceModeDataHelper::portToText(entry.port) == m_RTKCorrectionsPortCB->currentText()
                && m_movingBaseTexts.key(m_MBSSwitchCB->currentText(), 0)
                       == shownMovingBaseSwitch(m_record.movingBaseStation);
        // The position matters for a base that does not move. The local code 0 for Fix and 1 for
        // Auto Survey equals posaveState: with Fix checked and a state of 1 the form differs, and
        // no field needs to be looked at.
        if (equal && m_record.movingBaseStation == 0) {
            const int positionType = m_fixRB->isChecked() ? 0 : 1;
            equal = positionType == m_record.posaveState;
            if (equal && positionType == 0) {
                equal = m_position.positionMatches(m_record.bestPosLatitude, m_record.bestPosLongitude,
                                                   m_record.bestPosHeight);
            } else if (equal) {
                equal = m_position.limitsMatch(m_record);
            }
        }
    } else if (!status.configuredRtk.isEmpty() && m_roverRB->isChecked()) {
        const CPositionModeEntry& entry = status.configuredRtk.first();
        equal = entry.kind == kRoverKind
                && CInterfaceModeDataHelper::portToText(entry.port) == m_roverIMPortCB->currentText()
                && CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType)
                       == m_roverIMTypeCB->currentText()
                && m_delayTimeSB->value() == int(m_record.rtkTimeout)
                && m_rtkSourceTypeTexts.value(m_record.rtkSourceType) == m_RTKSourceTypeCB->currentText();
    }
    // A field of the checked role that the receiver would not take keeps
    // Submit disabled whatever else changed.
    const QList<QWidget*> invalid = invalidFields();
    m_position.mark(invalid);
    CSummarySubmission::offerSubmitOrDisable(owner, equal, invalid.isEmpty());
}

// Collects the widgets whose contents would be sent but cannot be accepted. compareValues,
// confirmSubmit and setSummaryEnabled all rely on an empty list meaning that the role may be
// submitted.
QList<QWidget*> CRTKSummaryPage::invalidFields() const
{
    QList<QWidget*> invalid;
    if (m_roverRB->isChecked()) {
        // Hidden, the time-out is not sent.
        if (m_advancedVisible && delayOutOfRange())
            invalid << m_delayTimeSB;
        return invalid;
    }
    // With the moving base enabled no position goes out, so whatever stands in the hidden fields
    // must not block Submit.
    if (!m_baseRB->isChecked() || m_movingBaseTexts.key(m_MBSSwitchCB->currentText(), 0) != 0)
        return invalid;
    // A fixed base sends its position, a surveying one its POSAVE limits: an
    // empty or unfinished text would go out as 0, which is no limit.
    for (QLineEdit* edit : m_position.sent(m_fixRB->isChecked())) {
        const auto* range = qobject_cast<const QDoubleValidator*>(edit->validator());
        bool isNumber = false;
        const double value = edit->text().toDouble(&isNumber);
        // The limits themselves are allowed: a latitude of 90 passes, 90.5 is listed, and so is a
        // text such as "-" that is no number.
        if (!isNumber || (range && (value < range->bottom() || value > range->top())))
            invalid << edit;
    }
    return invalid;
}

// Replaces an unusable entry with the receiver's value. A latitude of 91 turns into the reported
// latitude with 11 decimals, an altitude out of range into the reported height with 4; the survey
// limits use the general format, where decimals plays no part.
void CRTKSummaryPage::checkPositionField(QLineEdit* edit, double bottom, double top, double resetValue,
                                         int decimals, bool generalFormat)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    if (ok && value >= bottom && value <= top)
        return;
    edit->setText(generalFormat ? generalText(resetValue) : fixedText(resetValue, decimals));
}

CRTKSummaryPage::~CRTKSummaryPage() = default;

QList<QToolButton*> CRTKSummaryPage::helpButtons() const
{
    return m_help->buttons();
}

CCommandHelpDialog* CRTKSummaryPage::helpBalloon() const
{
    return m_help->balloon();
}

QToolButton* CRTKSummaryPage::addHelpButton(const char* name, QWidget* parent)
{
    CHelpBalloonButtons::Help help;
    if (const HelpEntry* entry = helpEntry(QLatin1String(name))) {
        // The fixed-position help is the document the heading wizard shows too.
        help.text = qstrcmp(name, "positionHelpButton") == 0 ? HelpDocuments::fixPosition() : tr(entry->text);
        help.sizingText = QLatin1String(entry->reference);
        help.widthFactor = entry->widthFactor;
        // The integer division counts whole steps of 96 DPI: 144 gives a factor of 1, 192 a factor
        // of 2. Entries without scaledWidth keep 1.0.
        help.widthScale = entry->scaledWidth ? double(int(screenDpi()) / 96) : 1.0;
        help.lines = entry->lines;
    }
    return m_help->addButton(QLatin1String(name), parent, help);
}

void CRTKSummaryPage::hideHelp()
{
    m_help->hideAll();
}

// Deleting the last digit leaves a text that is no number, for which valueChanged cannot be relied
// on. The text is therefore checked after key releases. cleanText leaves out the " Seconds "
// suffix, which would otherwise make the field look filled.
void CRTKSummaryPage::checkEmptyTimeout()
{
    CCustomWizard* owner = wizard();
    if (!owner || !m_roverRB->isChecked() || !m_delayTimeSB->cleanText().trimmed().isEmpty())
        return;
    // Has to stay the same wording as delayRangeText, because showDelayRange recognises the
    // message by its text when it clears it.
    m_errorLabel->setText(QStringLiteral("INVALID RANGE : Please Enter Valid Range(%1-%2)")
                              .arg(kMinRtkTimeoutS)
                              .arg(kMaxRtkTimeoutS));
    owner->setSubmitDisabled(true);
}

void CRTKSummaryPage::keyReleaseEvent(QKeyEvent* event)
{
    checkEmptyTimeout();
    CCustomWizardPage::keyReleaseEvent(event);
}

bool CRTKSummaryPage::eventFilter(QObject* watched, QEvent* event)
{
    // The spin box keeps its key releases; the check runs on them as well.
    if (watched == m_delayTimeSB && event->type() == QEvent::KeyRelease)
        checkEmptyTimeout();
    // The event is passed on, so the spin box still handles the key itself.
    return CCustomWizardPage::eventFilter(watched, event);
}

// Accepting the event ends it here, so turning the wheel over the page does not scroll a parent
// widget.
void CRTKSummaryPage::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

// Serves as the message and as the mark by which showDelayRange knows its own message.
QString CRTKSummaryPage::delayRangeText()
{
    return QStringLiteral("INVALID RANGE : Please Enter Valid Range(%1-%2)").arg(kMinRtkTimeoutS).arg(kMaxRtkTimeoutS);
}

bool CRTKSummaryPage::delayOutOfRange() const
{
    const int delay = m_delayTimeSB->value();
    // The text is tested besides the number, since value() still returns an earlier number while
    // the field is empty. Both limits are themselves valid.
    return m_delayTimeSB->cleanText().trimmed().isEmpty() || delay < kMinRtkTimeoutS || delay > kMaxRtkTimeoutS;
}

void CRTKSummaryPage::showDelayRange()
{
    // The time-out is judged only where it is shown, and so sent.
    if (m_advancedVisible && delayOutOfRange())
        m_errorLabel->setText(delayRangeText());
    else if (m_errorLabel->text() == delayRangeText())
        m_errorLabel->clear();
}

void CRTKSummaryPage::onSpinBoxEdited(int)
{
    if (!wizard())
        return;
    if (delayOutOfRange())
        m_errorLabel->setText(delayRangeText());
    else
        m_errorLabel->clear();
    // Submit follows the comparison and every field of the role, not this
    // one field alone.
    compareValues();
}

// Starts the wait for a record after a role change. One switch calls this twice, once for the
// button going off and once for the one going on. m_systemToggled keeps selectSystemFromRecord
// from undoing the choice, and is reset by the RoleSwitched step or by frameCommand.
void CRTKSummaryPage::onSystemToggled(bool)
{
    compareValues();
    m_status->hide();
    m_systemToggled = true;
    emit showLoader();
    // State 1 makes the page count as busy; updatePage sets it back to 2 when the awaited record
    // is there.
    if (CCustomWizard* owner = wizard())
        owner->setSubmitState(1);
    // Receives a function and not the flag's present value, so it can ask later whether the switch
    // is still pending.
    boundRoleSwitch(this, [this] { return m_systemToggled; });
}

void CRTKSummaryPage::onPositionTypeToggled(bool)
{
    compareValues();
    m_status->hide();
}

void CRTKSummaryPage::showPositionFields()
{
    const bool shown = m_advancedVisible;
    m_position.show(shown, m_fixRB->isChecked(), m_autoSurveyRB->isChecked());
}

// Affects more than the looks: with the advanced part hidden, frameRoverCommands sends neither the
// time-out nor the source, and invalidFields does not judge the time-out. The help buttons are
// found by object name, so a renamed button would stay visible.
void CRTKSummaryPage::setAdvancedConfigVisible(bool visible)
{
    m_advancedVisible = visible;
    for (QWidget* widget : {static_cast<QWidget*>(m_RTKTimeoutLabel), static_cast<QWidget*>(m_delayTimeSB),
                            static_cast<QWidget*>(m_RTKSourceTypeCB), static_cast<QWidget*>(m_MBSLabel),
                            static_cast<QWidget*>(m_MBSSwitchCB), static_cast<QWidget*>(m_fixRB),
                            static_cast<QWidget*>(m_autoSurveyRB)})
        widget->setVisible(visible);
    for (QToolButton* button : m_help->buttons()) {
        const QString name = button->objectName();
        if (name == QLatin1String("rtkTimeoutHelpButton") || name == QLatin1String("rtkSourceHelpButton")
            || name == QLatin1String("MovingBSHelpButton"))
            button->setVisible(visible);
    }
    showPositionFields();
    // Showing or hiding the time-out changes whether it is judged, so its message is updated too.
    showDelayRange();
}

// Switches the role buttons and the fields of the checked role; those of the other role keep their
// state.
void CRTKSummaryPage::setSummaryEnabled(bool enabled)
{
    m_baseRB->setEnabled(enabled);
    m_roverRB->setEnabled(enabled);
    if (m_baseRB->isChecked()) {
        for (QWidget* widget : {static_cast<QWidget*>(m_RTKCorrectionsModeCB),
                                static_cast<QWidget*>(m_RTKCorrectionsPortCB), static_cast<QWidget*>(m_MBSSwitchCB),
                                static_cast<QWidget*>(m_fixRB), static_cast<QWidget*>(m_autoSurveyRB)})
            widget->setEnabled(enabled);
        for (QLineEdit* edit : m_position.all())
            edit->setEnabled(enabled);
    } else if (m_roverRB->isChecked()) {
        for (QWidget* widget : {static_cast<QWidget*>(m_roverIMPortCB), static_cast<QWidget*>(m_roverIMTypeCB),
                                static_cast<QWidget*>(m_delayTimeSB), static_cast<QWidget*>(m_RTKSourceTypeCB)})
            widget->setEnabled(enabled);
    }
    if (CCustomWizard* owner = wizard()) {
        // The wizard enables Submit when it shows the page; an invalid field
        // takes it back.
        if (!invalidFields().isEmpty())
            owner->setSubmitDisabled(true);
        if (owner->displayMode() == CWizardOption::eSummaryConfigMode)
            m_pageTitle->setText(tr("Summary Screen"));
        else if (owner->displayMode() == CWizardOption::eWizardConfigMode)
            m_pageTitle->setText(tr("Review Summary"));
    }
}

// Ends the pause after a result, started by the timer in updatePage. frameCommand clears the flag
// for a new submission, in which case a timer still running finds nothing to do.
void CRTKSummaryPage::setWaitingForLogsAfterSubmit()
{
    // A Submit made meanwhile has its own wait.
    if (!m_waitingAfterSubmit)
        return;
    m_waitingAfterSubmit = false;
    if (CCustomWizard* owner = wizard()) {
        owner->setSubmitState(2);
        // Taking the request also uses it up, hence the local copy: it is needed again after the
        // refill.
        const bool refilled = owner->takeRefillFromReceiver();
        // Without a requested refill m_pageVisited stays as it was, so the refresh below may leave
        // the user's fields alone.
        if (refilled) {
            // The refill reads the receiver's latest report the wizard holds.
            m_pageVisited = false;
            if (owner->wizardData().userType() == qMetaTypeId<FullViewWizardInfo>())
                m_record = owner->wizardData().value<FullViewWizardInfo>();
        }
        selectSystemFromRecord();
        refreshFromRecord();
        // The fields hold the receiver's values again: Submit only for what
        // differs from them.
        if (refilled)
            compareValues();
    }
}

void CRTKSummaryPage::clearStatusMessage()
{
    m_statusLabel->clear();
    compareValues();
    m_status->hide();
}

QString CRTKSummaryPage::systemName() const
{
    return m_baseRB->isChecked() ? QStringLiteral("RTK BASE") : QStringLiteral("RTK ROVER");
}

// Raises configurationComplete for a failure as well as for a success: it reports that a verdict
// exists, not that it was good.
void CRTKSummaryPage::showResult(const QString& text, bool success)
{
    // A failure stays until the user edits or submits again.
    m_status->show(text, success);
    emit configurationComplete();
}

// ---- commands ---------------------------------------------------------------

int CRTKSummaryPage::portCode(const QComboBox* box) const
{
    return m_portTexts.key(box->currentText(), 0);
}

int CRTKSummaryPage::correctionsType(const QComboBox* box) const
{
    return m_correctionsTypeTexts.key(box->currentText(), 0);
}

// Builds the commands of one submission or one disable, depending on isDisableRequested. Old
// answers are reset first, so that an answer to an earlier command cannot be taken for one to the
// new commands.
void CRTKSummaryPage::frameCommand()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    m_record.resetCommandResponses();
    // This submission's verdict ends every earlier wait: a role switch's
    // update and the pause after an earlier result.
    m_submission.begin(owner->wizardData());
    m_systemToggled = false;
    m_waitingAfterSubmit = false;
    // The last result says nothing about this submission: it goes at once.
    m_status->startOver();
    if (owner->isDisableRequested() == 0) {
        if (m_roverRB->isChecked())
            frameRoverCommands();
        else if (m_baseRB->isChecked())
            frameBaseCommands();
        if (m_saveConfig)
            m_submission.append(buildPageSaveConfigCommand(), kSaveConfigId);
    } else if (m_roverRB->isChecked()) {
        frameDisableRoverCommands();
    } else if (m_baseRB->isChecked()) {
        frameDisableBaseCommands();
    }
}

void CRTKSummaryPage::frameRoverCommands()
{
    const int port = portCode(m_roverIMPortCB);
    // The port's transmit mode is read from the record and sent back unchanged, as the command
    // sets both directions at once and a rover means to change just the receiving one.
    const int transmitMode = interfaceModeOf(m_record, port, true);
    m_submission.append(encodeInterfaceModeCommand(port, correctionsType(m_roverIMTypeCB), transmitMode, 1), 3);
    // A rover is no moving base: the switch is turned off in case the receiver was one before, and
    // the position settings of a base follow.
    m_submission.append(encodeMovingBaseStationCommand(0), 763);
    appendPositionOff(m_submission);
    if (m_advancedVisible) {
        // Both advanced commands are appended with -1, and the one await below names the id that
        // is waited for.
        m_submission.append(encodeRtkTimeoutCommand(uint(m_delayTimeSB->value())), -1);
        // A source the list does not hold stays as the receiver has it.
        if (m_RTKSourceTypeCB->currentIndex() >= 0)
            m_submission.append(
                QStringLiteral("rtksource %1 %2\r\n").arg(m_RTKSourceTypeCB->currentText(), QStringLiteral("ANY")),
                -1);
        m_submission.await(kRtkTimeoutId);
    }
}

// Sends the corrections first, then the moving base switch, then the position. The position helper
// is told whether the base moves and whether Fix is checked, so it can tell the three cases apart.
void CRTKSummaryPage::frameBaseCommands()
{
    m_submission.append(
        encodeGenerateRtkCorrectionsCommand(correctionsType(m_RTKCorrectionsModeCB), portCode(m_RTKCorrectionsPortCB)),
        1260);
    const int movingBase = m_movingBaseTexts.key(m_MBSSwitchCB->currentText(), 0);
    m_submission.append(encodeMovingBaseStationCommand(movingBase), 763);
    appendBasePosition(m_submission, movingBase == 1, m_fixRB->isChecked(),
                       PositionEdits::kept(m_position.latitude, m_record.bestPosLatitude, 11),
                       PositionEdits::kept(m_position.longitude, m_record.bestPosLongitude, 11),
                       PositionEdits::kept(m_position.altitude, m_record.bestPosHeight, 4), m_position);
}

// Puts the port's receiving side back to kOrvaneMode and returns the transmitting side as the
// record has it.
void CRTKSummaryPage::frameDisableRoverCommands()
{
    const int port = portCode(m_roverIMPortCB);
    m_submission.append(encodeInterfaceModeCommand(port, kOrvaneMode, interfaceModeOf(m_record, port, true), 0), 3);
}

void CRTKSummaryPage::frameDisableBaseCommands()
{
    const int port = portCode(m_RTKCorrectionsPortCB);
    // UNLOG takes another port numbering than the interface mode command, so both the code and the
    // identifier are kept.
    const int messagePort = CInterfaceModeDataHelper::portIdentifierOfCode(port);
    // Walks the same log list that the page previews for the selected type and takes the first
    // word of a line as the message name. A list of three lines gives three UNLOG commands but a
    // single awaited id, registered after the loop.
    for (const QString& line : baseStationLogList(correctionsType(m_RTKCorrectionsModeCB))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.isEmpty())
            continue;
        m_submission.append(
            encodeUnlogCommand(messagePort, CMessageDatabase::messageIdByName(parts.first()), kUnlogMessageType, 0),
            -1);
    }
    m_submission.await(kUnlogId);
    // The mirror image of the rover's disable: the receiving side stays as recorded, the
    // transmitting side goes back to kOrvaneMode.
    m_submission.append(encodeInterfaceModeCommand(port, interfaceModeOf(m_record, port, false), kOrvaneMode, 0), 3);
    appendFixNone(m_submission, m_position.latitude->text().toDouble(), m_position.longitude->text().toDouble(),
                  m_position.altitude->text().toDouble());
    appendPosaveOff(m_submission);
}

// Returning false stops the submission. The checks run from the port over the fields to the
// question about an existing base, so the user is not asked about a form that cannot be sent
// anyway.
bool CRTKSummaryPage::confirmSubmit()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return false;
    // A disable sends back what is configured and needs none of the checks below.
    if (owner->isDisableRequested() != 0)
        return true;
    // Nothing leaves that the user did not mean: a port other than the
    // connection's own, and (for a fixed base) numbers in range.
    QComboBox* portBox = m_roverRB->isChecked() ? m_roverIMPortCB : m_RTKCorrectionsPortCB;
    // Code 0 stands for no selection. The second test also covers a connection port that became
    // current although its row is disabled.
    if (portCode(portBox) == 0 || portBox->currentText() == m_record.portName) {
        m_errorLabel->setText(tr("Please select a port other than the one the application is connected on"));
        return false;
    }
    // An empty or unfinished text raises no editingFinished and would be
    // read as 0: only numbers in range go out.
    const QList<QWidget*> invalid = invalidFields();
    m_position.mark(invalid);
    if (!invalid.isEmpty()) {
        owner->setSubmitDisabled(true);
        return false;
    }
    const auto& status = m_record.modeStatus;
    // A receiver that already works as a fixed or moving base would be turned into a rover, so the
    // user has to confirm; without such an entry no question is asked.
    if (m_roverRB->isChecked() && status.configuredModes.contains(CGPSDataHelper::ePositionMode_RTK)) {
        if (firstEntryOf(status.configuredRtk, {kBaseKind, kMovingBaseKind}))
            return confirmRoverOverBase(QStringLiteral("RTK"), this);
    }
    return true;
}

void CRTKSummaryPage::disableConfiguration()
{
    CSummarySubmission::askToDisable(wizard(), systemName());
}

// Called when the answers did not arrive in time. The failure text is composed before
// endOnTimeout, because it lists the ids that the running submission still counts as failed.
void CRTKSummaryPage::updateCommandSubmissionStateOnLoaderTimeout()
{
    // A failure stays until the user edits or submits again.
    m_status->show(failureText(CSummarySubmission::failedHeader()), false);
    // The time-out is this submission's verdict; a later one is not shown.
    m_submission.endOnTimeout(wizard());
}

// Judges against the current m_record, so the result may change with the next record.
QList<int> CRTKSummaryPage::failedCommandIds() const
{
    return m_submission.failedIds(m_record);
}

// Joins the headline, which may replace the given header, and the lines for the failed commands
// with one space.
QString CRTKSummaryPage::failureText(const QString& header) const
{
    // A SAVECONFIG that never got the receiver's answer says why itself.
    return CSummarySubmission::failureHeadline(m_record, header) + QLatin1Char(' ')
           + CSummarySubmission::failureLines(failedCommandIds(), m_record, true);
}
