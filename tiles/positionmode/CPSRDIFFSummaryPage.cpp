/*
 * Shows the PSRDIFF set-up as one form, for a base or a rover, frames the receiver commands for it
 * and judges the answers. updatePage takes each record into m_record and lets nextStep decide from
 * the page's flags whether to wait, judge, refill or end a role switch. A verdict starts a pause,
 * after which the form may be refilled from the receiver. The role lives in a wizard field shared
 * with the guided pages, and m_visited decides whether a fill may overwrite what the user sees.
 * compareValues weighs the form against m_record to offer Submit or Disable. frameCommand sends
 * the form as it stands and leaves the checks to confirmSubmit.
 */
#include "CPSRDIFFSummaryPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "BaseRoverSummary.h"
#include "CCommandHelpDialog.h"
#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageDatabase.h"
#include "CSummaryStatusLine.h"
#include "CHelpBalloonButtons.h"
#include "CommandEncoders.h"
#include "CustomDoubleValidator.h"
#include "PositionModePageHelpers.h"
#include "PositionModeWizardTypes.h"
#include "ScreenDpi.h"
#include "TilesPositionModeLogCategory.h"

using namespace PositionModePageHelpers;
using namespace BaseRoverSummary;

namespace {

// The guided pages store their choices under these same texts, so a key changed on one side only
// would make this page read its default instead.
const char* const kSystemField = "SelectedPSRDIFFSystem";
const char* const kBasePortField = "SelectedPSRDIFFBaseRxPort";
const char* const kRoverPortField = "SelectedPSRDIFFRoverRxPort";
const char* const kBaseTypeField = "SelectedPSRDIFFBaseCorrectionsType";
const char* const kRoverTypeField = "SelectedPSRDIFFRoverCorrectionsType";

// These equal the numbers of the role enum in the wizard field, since storeField writes them there
// as raw values.
constexpr int kBase = 0;
constexpr int kRover = 1;
constexpr int kPsrdiffMode = CGPSDataHelper::ePositionMode_PSRDiff;
constexpr int kBaseKind = CPositionModeEntry::ePsrdiffBase;
constexpr int kRoverKind = CPositionModeEntry::ePsrdiffRover;
constexpr int kMovingBaseKind = CPositionModeEntry::ePsrdiffMovingBase;
constexpr int kRtcm = 2;
constexpr int kRtcmV3 = 14;
// The mode a disabled role gives its port back to: on the receiving side for a rover, on the
// transmitting side for a base. The other side keeps its present mode.
constexpr int kOrvaneMode = 1;
constexpr int kUnlogMessageType = 64;
// Awaited once for a whole group of unlog lines, and passed to the judging helpers so that they
// know this id.
constexpr int kUnlogId = 36;
constexpr int kSaveConfigId = 19;
// The same two numbers are read from the record's source time-out mode and written into the
// command. A record with another number counts as unknown, see m_sourceTimeoutKnown.
constexpr int kSourceTimeoutAuto = 1;
constexpr int kSourceTimeoutSet = 2;

// Any other POSAVE state is treated as a base with a fixed position.
constexpr int kPosaveOn = 1;

const QString kEditStyle = QStringLiteral("border:1px solid black");
const QString kMarkedEditStyle = QStringLiteral("border:1px solid rgb(228, 28, 69)");
const QString kGroupBoxStyle = QStringLiteral(
    "QGroupBox{border:1px solid gray;border-radius:5px;margin-top:2ex;}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;padding:0 3px;}");
const QString kPageStyle = QStringLiteral("QToolButton:checked{background-color: white;border: none;}");
// The range is spelled out in the text, while the checks use kMinTimeoutS and kMaxTimeoutS; a
// change of those constants has to be repeated here.
const QString kDelayRangeMessage = QStringLiteral("INVALID RANGE : Please Enter Valid Range(2-1000)");

// What each help button explains (rich text) and the line its balloon's
// width is measured on.
struct PsrdiffHelp
{
    // The object name of the button, which is the key addHelpButton searches for.
    const char* button;
    const char* text;
    // Plain text, not rich text, and passed on untranslated.
    const char* sizingText;
};

// The texts are only marked for translation here, in the context of the page class; addHelpButton
// translates them with the page's own tr, so the context must keep the class's name. A button
// whose name is not in the table is still created, but with an empty help.
const PsrdiffHelp kPsrdiffHelps[] = {
    {"genDiffCorrHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>Port</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Port to transmit corrections.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Port includes COM,USB,ICOM.<br>"
                       "<b>Correction Type</b><br>"
                       "&nbsp;&nbsp;RTCM&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates RTCM "
                       "Version 3.0 corrections.<br>"
                       "&nbsp;&nbsp;RTCA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates RTCA "
                       "corrections."),
     "  RTCM       The port accepts/generates RTCM Version 3.0 corrections."},
    {"interfaceModeHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>Port</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Port to receive corrections.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Port includes COM,USB,ICOM.<br>"
                       "<b>Correction Type</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;RTCM&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates RTCM "
                       "Version 3.0 corrections.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;RTCA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The port accepts/generates RTCA "
                       "corrections."),
     "    RTCM     The port accepts/generates RTCM Version 3.0 corrections."},
    {"MvgBaseHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>Switch</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Disable&nbsp;&nbsp;&nbsp;Do not transmit corrections without a fixed "
                       "position.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Enable&nbsp;&nbsp;&nbsp;&nbsp;Transmit corrections without a fixed "
                       "position."),
     "Disable   Do not transmit corrections without a fixed position."},
    {"positionHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>Fix</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;The reference position of the base.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Latitude&nbsp;&nbsp;&nbsp;-90 to +90 degrees, south negative.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Longitude&nbsp;-360 to 360 degrees, west negative.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Altitude&nbsp;&nbsp;&nbsp;Mean sea level height, -1000 to 20000000 "
                       "metres.<br>"
                       "<b>AutoSurvey</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Survey for an accurate reference position for generating "
                       "differential corrections.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Position averaging:<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Max. Time&nbsp;0.01 to 6000 minutes.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Max. Horz. and Vert. Std. Deviation&nbsp;0 to 100 metres."),
     "AutoSurvey     Survey for an accurate reference position for generating differential corrections."},
    {"psrSourceHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>Type</b><br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Which corrections are used when corrections of several bases are "
                       "received.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;AUTO&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The Orvane RTK filter is "
                       "enabled.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                       "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The Orvane RTK filter selects the first received RTCM, RTCA, "
                       "RTCMV3 or CMR message.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;RTK&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Use RTK corrections "
                       "only.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;RTCM&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Use RTCM corrections only.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;RTCA&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Use RTCA corrections "
                       "only.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;RTCMV3&nbsp;&nbsp;&nbsp;Use RTCM Version 3.0 corrections only.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;CMR&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Use CMR corrections "
                       "only.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;SBAS&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Use SBAS corrections "
                       "only.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;NONE&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Disables all differential "
                       "corrections.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;ORVANEX&nbsp;&nbsp;Use ORVANEX corrections only."),
     "                     The Orvane RTK filter selects the first received RTCM, RTCA, RTCMV3 or CMR message."},
    {"psrSourceTimeoutHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>PSRDIFF Source Timeout</b>&nbsp;&nbsp;&nbsp;Sets duration after differential corrections "
                       "switched from one source to another.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Auto&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;The default value "
                       "(0 seconds).<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Timeout&nbsp;&nbsp;Seconds, range is 0 to 3600."),
     "PSRDIFF Source Timeout   Sets duration after differential corrections switched from one source to another."},
    {"psrTimeoutHelpBtn",
     QT_TRANSLATE_NOOP("CPSRDIFFSummaryPage",
                       "<b>PSRDIFF Timeout</b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Sets maximum age of differential data.<br>"
                       "&nbsp;&nbsp;&nbsp;&nbsp;Delay&nbsp;&nbsp;&nbsp;Range is 2 to 1000 seconds."),
     "PSRDIFF Timeout     Sets maximum age of differential data."},
};


QComboBox* comboBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Both time-outs start at 0, so a delay below its minimum can be entered and is reported by
// onSpinBoxEdited. The range is set before the value because a spin box clamps: under Qt's default
// top of 99 the delay's 300 would become 99.
QSpinBox* spinBox(const char* name, int top, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSuffix(QStringLiteral(" Seconds"));
    box->setRange(0, top);
    box->setValue(value);
    return box;
}

// A text the user typed that is a number inside the edit's validator range.
bool holdsNumberInRange(const QLineEdit* edit)
{
    bool isNumber = false;
    edit->text().toDouble(&isNumber);
    return isNumber && edit->hasAcceptableInput();
}

} // namespace

// Builds the form, sets the starting values and connects the signals last, so that these first
// settings do not start a role switch or a comparison. The fields hold no receiver data until
// updatePage or followReport brings a record.
CPSRDIFFSummaryPage::CPSRDIFFSummaryPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    PositionModeWizardTypes::registerMetaTypes();
    // Has to exist before buildForm, which asks it for each help button.
    m_help = new CHelpBalloonButtons(this);
    m_help->watchPage(this, CHelpBalloonButtons::Wheel::UnchecksButtons);
    buildForm();
    PositionModePageHelpers::makeRoomUnderGroupTitles(this);
    setStyleSheet(kPageStyle);
    // The page sees the key releases of the delay box through this filter, see eventFilter.
    m_delaySB->installEventFilter(this);
    setPageId(kPageId);
    setPageType(CWizardOption::eFinalPage);

    // Keyed by the number the record uses, so a reported type finds its text directly. A type that
    // is not listed gives an empty text, and frameCommand then sends no source command as long as
    // no row is selected.
    for (int type : {0, 1, 2, 5, 6, 10, 11, 13, 14})
        m_sourceTexts.insert(type, dgpsTypeName(type));
    m_sourceCB->addItems(m_sourceTexts.values());
    // The keys are the numbers sent to the receiver. They equal the row numbers, and
    // showPositionFields relies on that when it tests for row 1.
    m_movingBaseTexts = {{0, "Disable"}, {1, "Enable"}};
    m_movingBaseCB->addItems(m_movingBaseTexts.values());
    m_movingBaseCB->setCurrentIndex(0);
    m_fixRB->setChecked(true);
    setAdvancedConfigVisible(false);

    // What the user changes stays until the next Submit's verdict.
    for (QComboBox* box : {m_baseTypeCB, m_basePortCB, m_movingBaseCB, m_roverPortCB, m_roverTypeCB, m_sourceCB})
        m_edits.watch(box);
    for (QLineEdit* edit : m_position.all())
        m_edits.watch(edit);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             m_baseHeadingBtn, m_roverHeadingBtn, m_fixRB, m_autoSurveyRB, m_sourceTimeoutAuto})
        m_edits.watch(button);
    m_edits.watch(m_sourceTimeoutSB);
    m_edits.watch(m_delaySB);
    // activated and textEdited report only what the user does, so filling the form does not run a
    // comparison for each field. The spin boxes have no such signal; fillRoverValues blocks theirs
    // instead.
    for (QComboBox* box : {m_baseTypeCB, m_basePortCB, m_movingBaseCB, m_roverPortCB, m_roverTypeCB, m_sourceCB})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this] { compareValues(); });
    for (QLineEdit* edit : m_position.all())
        connect(edit, &QLineEdit::textEdited, this, [this] { compareValues(); });
    connect(m_sourceTimeoutSB, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { compareValues(); });
    // The range check first, so that the comparison has the last word on Submit.
    connect(m_delaySB, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        onSpinBoxEdited(value);
        compareValues();
    });
    // Remembers the seconds only when an edit is finished, so the 0 that Auto puts into the box is
    // not taken for the user's value. With 120 entered, checking Auto shows 0 and unchecking it
    // brings 120 back.
    connect(m_sourceTimeoutSB, &QSpinBox::editingFinished, this,
            [this] { m_rememberedSourceTimeout = m_sourceTimeoutSB->value(); });
    // clicked comes after toggled, so the comparison connected to toggled below still sees the old
    // seconds. The setValue here then runs another comparison through valueChanged if the number
    // changes.
    connect(m_sourceTimeoutAuto, &QCheckBox::clicked, this, [this](bool checked) {
        m_sourceTimeoutSB->setValue(checked ? 0 : m_rememberedSourceTimeout);
        m_sourceTimeoutSB->setEnabled(!checked);
    });
    connect(m_sourceTimeoutAuto, &QCheckBox::toggled, this, &CPSRDIFFSummaryPage::onPositionTypeToggled);
    // One switch toggles both buttons, so onRoleToggled runs twice for it.
    connect(m_baseHeadingBtn, &QRadioButton::toggled, this, &CPSRDIFFSummaryPage::onRoleToggled);
    connect(m_roverHeadingBtn, &QRadioButton::toggled, this, &CPSRDIFFSummaryPage::onRoleToggled);
    connect(m_fixRB, &QRadioButton::toggled, this, &CPSRDIFFSummaryPage::onPositionTypeToggled);
    connect(m_autoSurveyRB, &QRadioButton::toggled, this, &CPSRDIFFSummaryPage::onPositionTypeToggled);
    // Only a user's click gets here, and after toggled, so onRoleToggled has already marked the
    // switch as pending. The field is stored first: while the switch is pending deriveRole leaves
    // it alone and shows the role it holds.
    connect(m_baseHeadingBtn, &QRadioButton::clicked, this, [this](bool checked) {
        if (!checked)
            return;
        storeField(kSystemField, kBase, qMetaTypeId<eSelectedPosModeType>());
        showRole(kBase);
        fillBaseValues();
        showPositionFields();
    });
    // Mirrors the base handler. The rover's advanced fields are shown or hidden again from the
    // remembered setting, since that setting and not the click decides about them.
    connect(m_roverHeadingBtn, &QRadioButton::clicked, this, [this](bool checked) {
        if (!checked)
            return;
        storeField(kSystemField, kRover, qMetaTypeId<eSelectedPosModeType>());
        showRole(kRover);
        fillRoverValues();
        setAdvancedConfigVisible(m_advancedVisible);
    });
    connect(m_fixRB, &QRadioButton::clicked, this, &CPSRDIFFSummaryPage::showPositionFields);
    connect(m_autoSurveyRB, &QRadioButton::clicked, this, &CPSRDIFFSummaryPage::showPositionFields);
    // A moving base has no fixed position to enter, so Enable (row 1) hides the group. Going back
    // to Disable clicks Fix, even if it is checked already, because the click runs
    // showPositionFields, which hides the group again when the advanced fields are off.
    connect(m_movingBaseCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_positionGroupBox->setVisible(index != 1);
        if (index != 1)
            m_fixRB->click();
    });
    const int portType = qMetaTypeId<INTERFACE_MODE_PORT>();
    const int typeType = qMetaTypeId<INTERFACE_MODE_TYPE>();
    // A text that is not in the map is stored as 0, as happens when the box is emptied. fillTables
    // blocks the signals for that reason. The log lines depend on the type and are renewed with
    // it.
    connect(m_baseTypeCB, &QComboBox::currentTextChanged, this, [this, typeType](const QString& text) {
        storeField(kBaseTypeField, m_correctionsTypeTexts.key(text, 0), typeType);
        showCorrectionLogs();
    });
    connect(m_basePortCB, &QComboBox::currentTextChanged, this, [this, portType](const QString& text) {
        // A stored 0 means that no port is chosen.
        storeField(kBasePortField, m_portTexts.key(text, 0), portType);
    });
    connect(m_roverPortCB, &QComboBox::currentTextChanged, this, [this, portType](const QString& text) {
        storeField(kRoverPortField, m_portTexts.key(text, 0), portType);
    });
    connect(m_roverTypeCB, &QComboBox::currentTextChanged, this, [this, typeType](const QString& text) {
        storeField(kRoverTypeField, m_correctionsTypeTexts.key(text, 0), typeType);
    });

    // One row for each edit: its limits and whether it keeps the validator's own notation
    // (general) or takes plain decimal notation only. The handler below captures a row by value,
    // because the table is gone once the constructor returns.
    struct Check {
        QLineEdit* edit;
        double bottom, top;
        bool general;
    };
    // The limits repeat those in the position help text, so a change belongs in both places. The
    // time is in minutes.
    const Check checks[] = {{m_position.latitude, -90, 90, false},      {m_position.longitude, -360, 360, false},
                            {m_position.altitude, -1000, 20000000, false}, {m_position.maxTime, 0.01, 6000, true},
                            {m_position.maxHStd, 0, 100, true},        {m_position.maxVStd, 0, 100, true}};
    for (const Check& check : checks) {
        auto* validator = new CustomDoubleValidator(check.bottom, check.top, 11, check.edit);
        validator->setLocale(QLocale::c());
        if (!check.general)
            validator->setNotation(QDoubleValidator::StandardNotation);
        check.edit->setValidator(validator);
        // An entry that is no number in range is replaced by the record's value, written with the
        // decimals used for that field elsewhere. The record's time is multiplied by 60 to get the
        // minutes of the edit: 0.5 is shown as 30.
        connect(check.edit, &QLineEdit::editingFinished, this, [this, check] {
            if (holdsNumberInRange(check.edit))
                return;
            // Back to the receiver's value.
            if (check.edit == m_position.latitude)
                m_position.latitude->setText(fixedText(m_record.fixLatitude, 11));
            else if (check.edit == m_position.longitude)
                m_position.longitude->setText(fixedText(m_record.fixLongitude, 11));
            else if (check.edit == m_position.altitude)
                m_position.altitude->setText(fixedText(m_record.fixHeight, 4));
            else if (check.edit == m_position.maxTime)
                m_position.maxTime->setText(generalText(double(m_record.posaveMaxTime) * 60.0));
            else if (check.edit == m_position.maxHStd)
                m_position.maxHStd->setText(generalText(m_record.posaveMaxHorizontalStdDev));
            else
                m_position.maxVStd->setText(generalText(m_record.posaveMaxVerticalStdDev));
        });
    }
}

// Creates both role frames at once; switching the role later only shows one and hides the other.
// The object names given here are part of the page's interface to style sheets and look-ups by
// name.
void CPSRDIFFSummaryPage::buildForm()
{
    setObjectName(QStringLiteral("CPSRDIFFSummaryPage"));
    setWindowTitle(tr("Form"));
    auto* layout = new QVBoxLayout(this);
    m_pageTitle = new QLabel(tr("Review Summary"), this);
    m_pageTitle->setObjectName(QStringLiteral("pageTitle"));
    m_pageTitle->setAlignment(Qt::AlignCenter);
    m_pageTitle->setStyleSheet(QStringLiteral("margin-top:-5px;"));
    QFont titleFont = m_pageTitle->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    m_pageTitle->setFont(titleFont);
    layout->addWidget(m_pageTitle);

    auto* roleRow = new QHBoxLayout;
    m_baseHeadingBtn = new QRadioButton(tr("Base"), this);
    m_baseHeadingBtn->setObjectName(QStringLiteral("baseHeadingBtn"));
    m_roverHeadingBtn = new QRadioButton(tr("Rover"), this);
    m_roverHeadingBtn->setObjectName(QStringLiteral("roverHeadingBtn"));
    m_roleGroup = new QButtonGroup(this);
    m_roleGroup->setExclusive(true);
    for (QRadioButton* button : {m_baseHeadingBtn, m_roverHeadingBtn}) {
        m_roleGroup->addButton(button);
        roleRow->addWidget(button);
    }
    // Checked while nothing is connected yet, so it does not count as a role switch. It goes with
    // the rover frame being hidden below.
    m_baseHeadingBtn->setChecked(true);
    layout->addLayout(roleRow);

    auto* container = new QFrame(this);
    container->setObjectName(QStringLiteral("containerFrame"));
    auto* containerLayout = new QVBoxLayout(container);
    layout->addWidget(container);

    // The page scales its fixed sizes by whole steps of 96 DPI.
    const int scale = int(screenDpi()) / 96;
    // Fields keep their natural width, with the help button beside them.
    const auto form = [](QWidget* parent) {
        // Without a parent the form is a nested layout, which gets its owner when it is added to
        // the frame's layout further down.
        auto* layout = parent ? new QFormLayout(parent) : new QFormLayout;
        layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        return layout;
    };
    // The scale is a whole number: 144 DPI gives 144 / 96 = 1 and 192 DPI gives 2. The width
    // therefore grows in steps and not in proportion.
    const auto frameGroup = [scale](QGroupBox* box) {
        box->setMinimumWidth(kGroupMinimumWidthPx * scale);
        box->setStyleSheet(kGroupBoxStyle);
    };

    // Base.
    m_baseFrame = new QFrame(container);
    m_baseFrame->setObjectName(QStringLiteral("baseFrame"));
    auto* baseLayout = new QVBoxLayout(m_baseFrame);
    auto* generateBox = new QGroupBox(tr("Generate Diff Corrections"), m_baseFrame);
    generateBox->setObjectName(QStringLiteral("genDiffCorrGBox"));
    frameGroup(generateBox);
    QFormLayout* generateForm = form(generateBox);
    m_basePortCB = comboBox("generateDiffCorrPort_base", generateBox);
    m_baseTypeCB = comboBox("generateDiffCorrType_base", generateBox);
    generateForm->addRow(greyLabel(tr("Port"), generateBox),
                         CHelpBalloonButtons::besideField(m_basePortCB, addHelpButton("genDiffCorrHelpBtn", generateBox)));
    generateForm->addRow(greyLabel(tr("Correction Type"), generateBox), m_baseTypeCB);
    // Three labels are the most that showCorrectionLogs can fill; a fourth log line would not be
    // shown.
    for (int i = 1; i <= 3; ++i) {
        auto* label = greyLabel(QString(), generateBox);
        label->setObjectName(QStringLiteral("psrDiffCorrectionLabel%1").arg(i));
        generateForm->addRow(label);
        m_logLabels << label;
    }
    baseLayout->addWidget(generateBox);
    QFormLayout* movingForm = form(nullptr);
    m_movingBaseLabel = greyLabel(tr("Moving Base Station"), m_baseFrame);
    m_movingBaseLabel->setObjectName(QStringLiteral("movingBaseStationLabel"));
    m_movingBaseCB = comboBox("movingBaseStationIsEnabled", m_baseFrame);
    QLabel* switchLabel = greyLabel(tr("Switch"), m_baseFrame);
    QToolButton* movingBaseHelp = addHelpButton("MvgBaseHelpBtn", m_baseFrame);
    movingForm->addRow(m_movingBaseLabel);
    movingForm->addRow(switchLabel, CHelpBalloonButtons::besideField(m_movingBaseCB, movingBaseHelp));
    // Hiding a field does not hide its label or its help button, so all the parts of the row are
    // kept in one list and shown or hidden together.
    m_movingBaseWidgets = {m_movingBaseLabel, switchLabel, m_movingBaseCB, movingBaseHelp};
    baseLayout->addLayout(movingForm);
    auto* positionBox = new QGroupBox(tr("Position"), m_baseFrame);
    positionBox->setObjectName(QStringLiteral("positionGroupBox"));
    frameGroup(positionBox);
    m_positionGroupBox = positionBox;
    QFormLayout* positionForm = form(positionBox);
    m_fixRB = new QRadioButton(tr("Fix"), positionBox);
    m_fixRB->setObjectName(QStringLiteral("fixOptionLabel_base"));
    m_autoSurveyRB = new QRadioButton(tr("Auto Survey"), positionBox);
    m_autoSurveyRB->setObjectName(QStringLiteral("autoSurveyOptionLabel_base"));
    QToolButton* positionHelp = addHelpButton("positionHelpBtn", positionBox);
    positionForm->addRow(m_fixRB, CHelpBalloonButtons::besideField(m_autoSurveyRB, positionHelp));
    m_positionTypeWidgets = {m_fixRB, m_autoSurveyRB, positionHelp};
    // The pairs name each edit and its label, in the order latitude, longitude, altitude, time,
    // horizontal and vertical deviation. The constructor attaches the validators to these edits
    // afterwards, so they must exist by then.
    m_position.build(positionForm, positionBox,
                     {{"latitudeValue", "latitudeLabel"},
                      {"longitudeValue", "longitudeLabel"},
                      {"altitudeValue", "altitudeLabel"},
                      {"maxTimeValue", "maxTimeLabel"},
                      {"maxHStdValue", "maxHStdLabel"},
                      {"maxVStdValue", "maxVStdLabel"}});
    baseLayout->addWidget(positionBox);
    containerLayout->addWidget(m_baseFrame);

    // Rover.
    m_roverFrame = new QFrame(container);
    m_roverFrame->setObjectName(QStringLiteral("roverFrame"));
    auto* roverLayout = new QVBoxLayout(m_roverFrame);
    auto* interfaceBox = new QGroupBox(tr("Interface Mode"), m_roverFrame);
    interfaceBox->setObjectName(QStringLiteral("interfaceModeGBox"));
    frameGroup(interfaceBox);
    QFormLayout* interfaceForm = form(interfaceBox);
    m_roverPortCB = comboBox("interfaceModePort_rover", interfaceBox);
    m_roverTypeCB = comboBox("interfacemodeType_rover", interfaceBox);
    interfaceForm->addRow(greyLabel(tr("Port"), interfaceBox),
                          CHelpBalloonButtons::besideField(m_roverPortCB, addHelpButton("interfaceModeHelpBtn", interfaceBox)));
    interfaceForm->addRow(greyLabel(tr("Correction Type"), interfaceBox), m_roverTypeCB);
    roverLayout->addWidget(interfaceBox);
    auto* sourceTimeBox = new QGroupBox(tr("PSRDIFF Source Timeout"), m_roverFrame);
    sourceTimeBox->setObjectName(QStringLiteral("psrDiffSourceTimeGBox"));
    frameGroup(sourceTimeBox);
    QFormLayout* sourceTimeForm = form(sourceTimeBox);
    m_sourceTimeoutAuto = new QCheckBox(tr("Auto"), sourceTimeBox);
    m_sourceTimeoutAuto->setObjectName(QStringLiteral("psrDiffSOurceTimeoutCheckbox_rover"));
    m_sourceTimeoutSB = spinBox("psrDiffSOurceTimeoutSpinBox_rover", kMaxSourceTimeoutS, 0, sourceTimeBox);
    sourceTimeForm->addRow(greyLabel(tr("Option"), sourceTimeBox),
                           CHelpBalloonButtons::besideField(m_sourceTimeoutAuto, addHelpButton("psrSourceTimeoutHelpBtn", sourceTimeBox)));
    sourceTimeForm->addRow(greyLabel(tr("Timeout"), sourceTimeBox), m_sourceTimeoutSB);
    roverLayout->addWidget(sourceTimeBox);
    QFormLayout* advancedForm = form(nullptr);
    m_delaySB = spinBox("psrDiffTimeoutSpinBox_rover", kMaxTimeoutS, 300, m_roverFrame);
    QLabel* timeoutLabel = greyLabel(tr("PSRDIFF Timeout"), m_roverFrame);
    QLabel* delayLabel = greyLabel(tr("Delay"), m_roverFrame);
    QToolButton* timeoutHelp = addHelpButton("psrTimeoutHelpBtn", m_roverFrame);
    advancedForm->addRow(timeoutLabel);
    advancedForm->addRow(delayLabel, CHelpBalloonButtons::besideField(m_delaySB, timeoutHelp));
    m_sourceLabel = greyLabel(tr("PSRDIFF Source"), m_roverFrame);
    m_sourceLabel->setObjectName(QStringLiteral("psrdiffSourceLabel_rover"));
    m_sourceCB = comboBox("psrDiffSourceValue_rover", m_roverFrame);
    QLabel* typeLabel = greyLabel(tr("Type"), m_roverFrame);
    QToolButton* sourceHelp = addHelpButton("psrSourceHelpBtn", m_roverFrame);
    advancedForm->addRow(m_sourceLabel);
    advancedForm->addRow(typeLabel, CHelpBalloonButtons::besideField(m_sourceCB, sourceHelp));
    roverLayout->addLayout(advancedForm);
    // The rover's advanced fields go with their labels, group and help buttons.
    m_advancedWidgets = {sourceTimeBox, timeoutLabel, delayLabel, m_delaySB, timeoutHelp,
                         m_sourceLabel, typeLabel,    m_sourceCB, sourceHelp};
    containerLayout->addWidget(m_roverFrame);
    // Matches the checked Base button until deriveRole has a record to go by.
    m_roverFrame->hide();

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setStyleSheet(QStringLiteral("color:red;"));
    layout->addWidget(m_errorLabel);
    auto* statusFrame = new QFrame(this);
    statusFrame->setObjectName(QStringLiteral("responseStatusFrame"));
    auto* statusLayout = new QVBoxLayout(statusFrame);
    m_statusLabel = new QLabel(statusFrame);
    m_statusLabel->setObjectName(QStringLiteral("statusMessageLabel"));
    styleStatusLabel(m_statusLabel);
    // Results are shown through this object and not through the label itself, so that a failure
    // can be kept on show longer than a success.
    m_status = new CSummaryStatusLine(m_statusLabel, kMessageTimeoutMs);
    statusLayout->addWidget(m_statusLabel);
    layout->addWidget(statusFrame);
    layout->addStretch(1);
}

// ---- navigation -------------------------------------------------------------

int CPSRDIFFSummaryPage::previousId() const
{
    // The way back depends on the mode taken over by updatePage. The automatic flow comes straight
    // from mode page 21; the guided one returns to the corrections page of the chosen role, 18 for
    // a base and 16 for a rover, or to none (-1) when no role is stored.
    if (!wizard())
        return -1;
    switch (m_wizardConfigMode) {
    case CCustomWizard::kAutomaticConfigMode:
        return 21;
    case CCustomWizard::kGuidedConfigMode: {
        const int role = wizardField(wizard(), kSystemField, -1);
        return role == kBase ? 18 : role == kRover ? 16 : -1;
    }
    default:
        return -1;
    }
}

int CPSRDIFFSummaryPage::stepCount() const
{
    // The counts have to match the entries of stepNames; this page is the last step in both flows.
    switch (m_wizardConfigMode) {
    case CCustomWizard::kAutomaticConfigMode: return 3;
    case CCustomWizard::kGuidedConfigMode: return 5;
    default: return 0;
    }
}

int CPSRDIFFSummaryPage::currentStep() const
{
    return m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode ? 3 : 5;
}

QMap<int, QString> CPSRDIFFSummaryPage::stepNames() const
{
    if (m_wizardConfigMode == CCustomWizard::kAutomaticConfigMode)
        return systemChoiceStepNames();
    return {{1, "System"}, {2, "Mode"}, {3, "Port"}, {4, "Corrections Type"}, {5, "Review Summary"}};
}

void CPSRDIFFSummaryPage::storeField(const char* key, int value, int type)
{
    if (CCustomWizard* owner = wizard()) {
        // The variant is built from the enum's type id and a pointer to the raw number, which it
        // copies. The local is exactly 32 bits wide because that many bytes are read through the
        // pointer, so the types passed in must be enums of that size.
        const qint32 raw = value;
        owner->setField(key, QVariant(type, &raw));
    }
}

// ---- filling from the record ----------------------------------------------

void CPSRDIFFSummaryPage::updatePage(const QVariant& wizardData)
{
    // The entry point for records while the page is in use. A variant of another type is ignored,
    // so m_record always keeps the last real record.
    CCustomWizard* owner = wizard();
    if (!owner || wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    // Both are read anew on each call. With m_visited false the fill methods overwrite the fields;
    // with it true they leave most of them to the user.
    m_wizardConfigMode = owner->getWizardConfigMode();
    m_visited = owner->isPageVisited(pageId());
    m_record = wizardData.value<FullViewWizardInfo>();
    // With PSRDIFF configured but the configured view not yet entered, an old success line is
    // removed and the form opened for editing.
    if (m_record.modeStatus.configuredModes.contains(CGPSDataHelper::ePositionMode(kPsrdiffMode))
        && !owner->isConfiguredView()) {
        // A failure stays until the user edits or submits again.
        if (!m_status->isFailureOnShow())
            m_statusLabel->hide();
        setSummaryEnabled(true);
    }

    // Gathers what the page is busy with; nextStep picks the one action for this record from it,
    // so the branches below exclude each other.
    PageState state;
    state.disabling = owner->isDisableRequested() == 1;
    state.waitingAfterSubmit = m_waitingAfterSubmit;
    state.idle = owner->submitState() == 2;
    state.roleSwitchPending = m_roleSwitchPending;
    switch (nextStep(m_submission, m_record, state, kUnlogId)) {
    // Nothing is shown yet, but m_record already holds the new record for whatever comes next.
    case Step::Wait:
        return;
    // The failure text is passed as a function because it must be built from the answers at the
    // moment it is needed. Showing the result and ending the configuration belong together, so
    // they travel in one callback.
    case Step::JudgeDisable: {
        const VerdictTexts texts{roleName(), [this] { return failureText(); },
                                 [this](const QString& text, bool ok) {
                                     showResult(text, ok);
                                     emit configurationComplete();
                                 }};
        // Once the disable is accepted the remembered role no longer applies, and deriveRole goes
        // by the record again.
        if (judgeDisable(m_submission, m_record, kUnlogId, owner, texts))
            m_configuredRole = -1;
        return;
    }
    // The refill comes first, since it may clear m_visited and so allow refresh to overwrite the
    // fields. The comparison follows, because it needs the fields in their final state.
    case Step::Refresh:
        refillAfterVerdict();
        refresh();
        compareValues();
        return;
    // Ends what onRoleToggled started: the comparison is repeated with the new record, the flag is
    // dropped, the submit state goes from 1 back to 2 (idle) and the loader disappears.
    case Step::RoleSwitched:
        compareValues();
        m_roleSwitchPending = false;
        owner->setSubmitState(2);
        emit hideLoader();
        return;
    case Step::Judge:
        break;
    }
    // Reached only for a submission to be judged. The answers in the record are held against the
    // ids that frameCommand noted.
    const bool ok = takeVerdict(m_submission, m_record, kUnlogId);
    QString text = ok ? roleName() + tr(" was successfully configured.") : failureText();
    // A base's commands leave a rover's interface mode as it was: the user is
    // told so rather than left to think the rover is gone.
    if (ok && m_roverRemains && m_baseHeadingBtn->isChecked())
        text += tr(" The PSRDIFF ROVER settings remain on the receiver.");
    // The page shows the role just configured, also while the receiver's
    // logs still report the old one.
    if (ok)
        m_configuredRole = m_baseHeadingBtn->isChecked() ? kBase : kRover;
    // Set before the result is shown, so that a record arriving during the pause does not refill
    // the form or pass for another verdict.
    m_waitingAfterSubmit = true;
    // The configured view is entered first: showing this page again refreshes
    // it, and a refresh outside the configured view hides the result line.
    if (ok)
        owner->setConfiguredView(true);
    showResult(text, ok);
    // The pause ends in setWaitingForLogsAfterSubmit. With the page as the timer's context, the
    // call is dropped if the page is destroyed first.
    QTimer::singleShot(kRefreshAfterResultMs, this, &CPSRDIFFSummaryPage::setWaitingForLogsAfterSubmit);
    emit configurationComplete();
}

void CPSRDIFFSummaryPage::followReport(const QVariant& wizardData)
{
    // Takes a late report into an untouched form without judging anything. The tests below leave
    // the form alone while it holds the user's edits or while another step is still running.
    CCustomWizard* owner = wizard();
    if (!owner || wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    // A submission, a disable, a role switch and the pause after a result
    // take the records themselves; the guided flow keeps the user's choices.
    if (m_edits.edited() || m_waitingAfterSubmit || m_roleSwitchPending
        || !PositionModePageHelpers::wizardTakesLateReport(owner, pageId()))
        return;
    m_record = wizardData.value<FullViewWizardInfo>();
    m_wizardConfigMode = owner->getWizardConfigMode();
    // Filled as on the first showing; the lists change only where the
    // receiver's report does.
    m_visited = false;
    refresh();
    // Set again at once, so that the next ordinary fill keeps what the user enters from here on.
    m_visited = true;
    compareValues();
}

// Settles the role in rising order of weight: the last configured entry, the guided choice, the
// role of the last successful submission, and finally what the receiver supports. The result goes
// into the wizard field and from there to the buttons and frames.
void CPSRDIFFSummaryPage::deriveRole()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // A button hidden here also makes showRole refuse that role.
    if (!m_record.psrdiffBaseSupported)
        m_baseHeadingBtn->hide();
    if (!m_record.dgpsRoverSupported)
        m_roverHeadingBtn->hide();
    // During a role switch the field already holds the role the user clicked, and the record may
    // still report the old one, so the field is left as it is.
    if (!m_roleSwitchPending) {
        int role = kRover;
        const auto& status = m_record.modeStatus;
        if (status.configuredModes.contains(CGPSDataHelper::ePositionMode(kPsrdiffMode))
            && !status.configuredPsrdiff.isEmpty()) {
            // Only the last entry counts. A moving base is a base here; with no PSRDIFF entry at
            // all the role stays rover.
            const int kind = status.configuredPsrdiff.last().kind;
            role = (kind == kBaseKind || kind == kMovingBaseKind) ? kBase : kRover;
        }
        // In the guided flow the role is the one the user chose on the system page.
        const int chosen = wizardField(wizard(), kSystemField, -1);
        if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode && (chosen == kBase || chosen == kRover))
            role = chosen;
        // Beats the record and the guided choice, because the logs may lag behind a successful
        // submission: with 0 remembered and a rover still reported, the page shows the base.
        if (m_configuredRole == kBase || m_configuredRole == kRover)
            role = m_configuredRole;
        // The last two tests turn the role round only if the receiver lacks it and has the other
        // one, so they cannot undo each other.
        if (role == kRover && !m_record.dgpsRoverSupported && m_record.psrdiffBaseSupported)
            role = kBase;
        if (role == kBase && !m_record.psrdiffBaseSupported && m_record.dgpsRoverSupported)
            role = kRover;
        storeField(kSystemField, role, qMetaTypeId<eSelectedPosModeType>());
    }
    // Read back from the field, so a pending switch and a newly derived role take the same path.
    // Anything but 0 is shown as rover.
    showRole(wizardField(wizard(), kSystemField, kRover) == kBase ? kBase : kRover);
}

void CPSRDIFFSummaryPage::showRole(int role)
{
    // isHidden tells whether the button itself was hidden on purpose. isVisible would not do,
    // since it is also false for each button while the page is not on the screen.
    const bool possible = role == kRover ? m_record.dgpsRoverSupported && !m_roverHeadingBtn->isHidden()
                                         : m_record.psrdiffBaseSupported && !m_baseHeadingBtn->isHidden();
    if (!possible) {
        qCDebug(lcTilesPositionMode) << "\n\t********%#$****Unkown mode or wrong mode option---";
        return;
    }
    // The qualified name calls the shared helper; without it the method would call itself.
    BaseRoverSummary::showRole(role == kRover, m_baseHeadingBtn, m_roverHeadingBtn, m_baseFrame, m_roverFrame);
}

// Fills the form in a fixed order: the role, the lists, the values of both roles, and visibility
// last. Both roles are filled whichever is checked, so that the other frame is ready when the user
// switches.
void CPSRDIFFSummaryPage::refresh()
{
    // The page's own changes are not the user's; a fill from scratch shows
    // the receiver's report, which the form follows until the user edits it.
    const auto filling = m_edits.filling();
    // On a fill from scratch earlier edits no longer count, which lets followReport update the
    // form again.
    if (!m_visited)
        m_edits.forget();
    deriveRole();
    // The lists must be there before the values are selected from them. On a later visit they are
    // kept unless they were never filled.
    if (!m_visited || !m_tablesFilled)
        fillTables();
    fillRoverValues();
    fillBaseValues();
    showRole(wizardField(wizard(), kSystemField, kRover) == kBase ? kBase : kRover);
    // The fills check Fix or Auto Survey in code, which emits no clicked signal, so the matching
    // fields have to be shown from here.
    showPositionFields();
}

void CPSRDIFFSummaryPage::fillTables()
{
    m_tablesFilled = true;
    addReceiverPorts(m_portTexts, m_record);
    for (int type : psrdiffCorrectionTypes())
        m_correctionsTypeTexts.insert(type, CInterfaceModeDataHelper::interfaceModeToText(type));
    // The row order comes from the sorted texts and not from the port codes, which is why the page
    // finds a port's code by its text and never by its row.
    const QStringList ports = naturalSortPorts(m_portTexts.values());
    // The connection's own row is marked anew when the connection moved.
    const bool connectionMoved = m_record.portName != m_rowsPortName;
    m_rowsPortName = m_record.portName;
    for (QComboBox* box : {m_roverPortCB, m_basePortCB}) {
        // Refilling changes the current text, and the connected handler would write that passing
        // text's code, or 0, into the wizard field.
        const QSignalBlocker blocker(box);
        // Emptied so that setRows has to put the rows in again; otherwise the mark would stay on
        // the port the connection has left.
        if (connectionMoved)
            box->clear();
        if (!CFormEditWatch::setRows(box, ports))
            continue;
        for (int row = 0; row < box->count(); ++row) {
            // Qt's standard item model keeps an item's flags under this role. Setting them to 0
            // leaves the row in the list but neither enabled nor selectable.
            if (box->itemText(row).compare(m_record.portName, Qt::CaseInsensitive) == 0)
                box->setItemData(row, 0, Qt::UserRole - 1);
        }
    }
    for (QComboBox* box : {m_roverTypeCB, m_baseTypeCB}) {
        const QSignalBlocker blocker(box);
        CFormEditWatch::setRows(box, m_correctionsTypeTexts.values());
    }
}

// Guided: the port page's choice. Automatic, first visit: the receiver's
// configured port of the role, else COM2 (or the first port). Never the
// connection's own port.
void CPSRDIFFSummaryPage::selectPort(QComboBox* box, bool base)
{
    // The guided branch runs on each fill, also on later visits, because the user may have gone
    // back and chosen another port. The other branch proposes a port once and then leaves the box
    // alone.
    if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        selectComboText(box, m_portTexts.value(wizardField(wizard(), base ? kBasePortField : kRoverPortField, 0)));
    } else {
        if (m_visited)
            return;
        // A base that was set up as a moving base also gives the base's port; the rover has only
        // one kind of entry.
        const QList<int> kinds = base ? QList<int>{kBaseKind, kMovingBaseKind} : QList<int>{kRoverKind};
        selectConfiguredPort(box, firstEntryOf(m_record.modeStatus.configuredPsrdiff, kinds), m_portTexts,
                             m_record.portName);
    }
    // The program's own link is never the default.
    leaveUnselectableRow(box);
}

void CPSRDIFFSummaryPage::fillBaseValues()
{
    // Selecting the port writes the port field only; the type is read first
    // all the same, so that no write-back can disturb it.
    const int guidedBaseType = wizardField(wizard(), kBaseTypeField, 0);
    selectPort(m_basePortCB, true);
    // As with the port, the guided type follows its field on each fill, while the receiver's own
    // type is proposed on a first showing only.
    if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        selectComboText(m_baseTypeCB, m_correctionsTypeTexts.value(guidedBaseType));
    } else if (!m_visited) {
        selectConfiguredType(m_baseTypeCB, m_correctionsTypeTexts, m_record.modeStatus.configuredPsrdiff,
                             {kBaseKind, kMovingBaseKind}, kRtcm);
    }
    // From here on everything is taken from the record, so a later visit stops and keeps the
    // switch, the position and the limits as the user left them.
    if (m_visited)
        return;
    // Called directly, because the box emits no change when the selected type is the one it
    // already shows.
    showCorrectionLogs();
    selectComboText(m_movingBaseCB, m_movingBaseTexts.value(shownMovingBaseSwitch(m_record.movingBaseStation)));
    m_position.fillPosition(m_record.fixLatitude, m_record.fixLongitude, m_record.fixHeight);
    // Comes after the moving base switch: a change of that switch to Disable clicks Fix, which in
    // the other order would undo a reported Auto Survey.
    if (m_record.posaveState == kPosaveOn)
        m_autoSurveyRB->setChecked(true);
    else
        m_fixRB->setChecked(true);
    m_position.fillLimits(m_record, m_record.posaveState != kPosaveOn);
}

// Fills the rover's half along the same lines as fillBaseValues, with the type field again read
// before the port is selected.
void CPSRDIFFSummaryPage::fillRoverValues()
{
    const int guidedRoverType = wizardField(wizard(), kRoverTypeField, 0);
    selectPort(m_roverPortCB, false);
    if (m_wizardConfigMode == CCustomWizard::kGuidedConfigMode) {
        selectComboText(m_roverTypeCB, m_correctionsTypeTexts.value(guidedRoverType));
    } else if (!m_visited) {
        selectConfiguredType(m_roverTypeCB, m_correctionsTypeTexts, m_record.modeStatus.configuredPsrdiff,
                             {kRoverKind}, kRtcmV3);
    }
    if (m_visited)
        return;
    // The blockers in this method last to its end and keep the fill from acting like an edit:
    // without them the Auto box would hide the status line and each spin box would start a
    // comparison with the form half filled.
    const QSignalBlocker sourceBlocker(m_sourceCB);
    showReportedText(m_sourceCB, m_sourceTexts.value(m_record.psrdiffSourceType));
    const QSignalBlocker autoBlocker(m_sourceTimeoutAuto);
    const QSignalBlocker sourceTimeoutBlocker(m_sourceTimeoutSB);
    // Auto shows 0 in a disabled box, just as a click on Auto does. A set time-out opens the box
    // and becomes the value to return to when Auto is unchecked later.
    if (m_record.psrdiffSourceTimeoutMode == kSourceTimeoutAuto) {
        m_sourceTimeoutAuto->setChecked(true);
        m_sourceTimeoutSB->setEnabled(false);
        m_sourceTimeoutSB->setValue(0);
    } else if (m_record.psrdiffSourceTimeoutMode == kSourceTimeoutSet) {
        m_sourceTimeoutAuto->setChecked(false);
        m_sourceTimeoutSB->setEnabled(true);
        showReportedSeconds(m_sourceTimeoutSB, double(m_record.psrdiffSourceTimeout), kMaxSourceTimeoutS);
        m_rememberedSourceTimeout = m_sourceTimeoutSB->value();
    } else {
        qCDebug(lcTilesPositionMode) << "unknown psrdiffsourcetimout option update--::updateRoverAdvncedConfigurationFields";
    }
    // Notes whether the mode was understood and what the form showed. frameCommand compares with
    // these, so a mode the page does not know is not overwritten unless the user has changed the
    // option or the seconds.
    m_sourceTimeoutKnown = m_record.psrdiffSourceTimeoutMode == kSourceTimeoutAuto
                           || m_record.psrdiffSourceTimeoutMode == kSourceTimeoutSet;
    m_shownSourceTimeoutAuto = m_sourceTimeoutAuto->isChecked();
    m_shownSourceTimeout = m_sourceTimeoutSB->value();
    const QSignalBlocker delayBlocker(m_delaySB);
    // Above the range, or "NA" below it, the range check holds Submit off.
    showReportedSeconds(m_delaySB, double(m_record.psrdiffTimeout), kMaxTimeoutS);
    // Run by hand because the box's signals are blocked; it sets or clears the range message for
    // the reported delay.
    onSpinBoxEdited(m_delaySB->value());
}

void CPSRDIFFSummaryPage::showCorrectionLogs()
{
    // Lists the logs that a base with the selected corrections type sends. With two logs the first
    // two labels are filled and the third is emptied and hidden.
    const QStringList logs = psrdiffBaseLogList(correctionsType(m_baseTypeCB));
    for (int i = 0; i < m_logLabels.size(); ++i) {
        if (i < logs.size()) {
            // Keeps the first three words of a line: one of five words loses its last two, and a
            // shorter one is shown whole.
            m_logLabels[i]->setText(logs[i].split(QLatin1Char(' ')).mid(0, 3).join(QLatin1Char(' ')));
            m_logLabels[i]->setVisible(true);
        } else {
            m_logLabels[i]->clear();
            m_logLabels[i]->setVisible(false);
        }
    }
}

// ---- comparing, checking, showing ------------------------------------------

void CPSRDIFFSummaryPage::compareValues(const QString&)
{
    // Decides whether the form equals the receiver's state. Each block only ever turns equal from
    // true to false, so the first difference settles it and later blocks are skipped or change
    // nothing.
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    const auto& status = m_record.modeStatus;
    // Without PSRDIFF among the configured modes there is nothing to be equal to, and the form
    // counts as new.
    bool equal = status.configuredModes.contains(CGPSDataHelper::ePositionMode(kPsrdiffMode));
    if (equal && m_baseHeadingBtn->isChecked() && !status.configuredPsrdiff.isEmpty()) {
        // Every entry has to agree with the form. A rover entry beside the base's own therefore
        // makes the form differ, even if the type and port of the base match.
        for (const CPositionModeEntry& entry : status.configuredPsrdiff) {
            equal = equal && (entry.kind == kBaseKind || entry.kind == kMovingBaseKind)
                    && CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType)
                           == m_baseTypeCB->currentText()
                    && CInterfaceModeDataHelper::portToText(entry.port).toUpper() == m_basePortCB->currentText();
        }
        // Compared as the switch would show it and not as the raw record value, so both sides pass
        // through the same mapping.
        equal = equal
                && m_movingBaseTexts.key(m_movingBaseCB->currentText(), 0)
                       == shownMovingBaseSwitch(m_record.movingBaseStation);
        // The position counts only while the receiver is no moving base. Then the kind is compared
        // first: Auto Survey checked (1) against POSAVE off (0) differs at once, and only equal
        // kinds go on to the limits or the coordinates.
        if (equal && m_record.movingBaseStation == 0) {
            const int kind = m_fixRB->isChecked() ? 0 : 1;
            equal = kind == (m_record.posaveState == kPosaveOn ? 1 : 0);
            if (equal && kind == 1)
                equal = m_position.limitsMatch(m_record);
            else if (equal)
                equal = m_position.positionMatches(m_record.fixLatitude, m_record.fixLongitude, m_record.fixHeight);
        }
    } else if (equal && m_roverHeadingBtn->isChecked()) {
        // The rover is compared by kind, port and type, again for every entry; a base entry among
        // them is a difference.
        for (const CPositionModeEntry& entry : status.configuredPsrdiff) {
            equal = equal && entry.kind == kRoverKind
                    && CInterfaceModeDataHelper::portToText(entry.port).toUpper() == m_roverPortCB->currentText()
                    && CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType)
                           == m_roverTypeCB->currentText();
        }
    }
    // Runs for both roles. Under Auto the seconds are left out, since the box shows 0 whatever the
    // record holds. The record's numbers are cut to whole seconds, as the boxes hold integers.
    if (equal) {
        equal = m_sourceTexts.value(m_record.psrdiffSourceType) == m_sourceCB->currentText()
                && m_sourceTimeoutAuto->isChecked() == (m_record.psrdiffSourceTimeoutMode == kSourceTimeoutAuto)
                && (m_sourceTimeoutAuto->isChecked()
                    || m_sourceTimeoutSB->value() == int(m_record.psrdiffSourceTimeout))
                && m_delaySB->value() == int(m_record.psrdiffTimeout);
    }
    // A field of the checked role that the receiver would not take keeps
    // Submit disabled whatever else changed.
    const QList<QWidget*> invalid = invalidFields();
    m_position.mark(invalid);
    // The comparison chooses between the two offers, and the second flag withholds Submit while a
    // field is invalid.
    CSummarySubmission::offerSubmitOrDisable(owner, equal, invalid.isEmpty());
}

// Lists the fields that stand in the way of a submission; an empty list means that the form can be
// sent. Only the checked role is examined, so an unfinished entry in the hidden frame does not
// block the visible one.
QList<QWidget*> CPSRDIFFSummaryPage::invalidFields() const
{
    QList<QWidget*> invalid;
    if (m_roverHeadingBtn->isChecked()) {
        if (delayInvalid())
            invalid << m_delaySB;
        // A source time-out that reads "NA" has nothing to send.
        if (!m_sourceTimeoutAuto->isChecked() && m_sourceTimeoutSB->value() < 0)
            invalid << m_sourceTimeoutSB;
        return invalid;
    }
    // A moving base sends no position, so there is nothing to check. A switch text that is not in
    // the map counts as 0, Disable, and the position is then checked.
    if (!m_baseHeadingBtn->isChecked() || m_movingBaseTexts.key(m_movingBaseCB->currentText(), 0) != 0)
        return invalid;
    // A fixed base sends its position, a surveying one its POSAVE limits: an
    // empty or unfinished text would go out as 0, which is no limit.
    for (QLineEdit* edit : m_position.sent(m_fixRB->isChecked())) {
        if (!holdsNumberInRange(edit))
            invalid << edit;
    }
    return invalid;
}

// Sets the message for the delay and can only take Submit away; both ends of the range are
// allowed. After a good value the comparison, which the signal handler runs next, decides whether
// Submit comes back.
void CPSRDIFFSummaryPage::onSpinBoxEdited(int value)
{
    CCustomWizard* owner = wizard();
    if (value < kMinTimeoutS || value > kMaxTimeoutS) {
        m_errorLabel->setText(kDelayRangeMessage);
        if (owner)
            owner->setSubmitDisabled(true);
    } else {
        // Submit follows the comparison and every field of the role, not
        // this one field alone.
        m_errorLabel->clear();
    }
}

// Opens the waiting phase of a role switch. It ends with the step RoleSwitched in updatePage or
// with a new submission in frameCommand.
void CPSRDIFFSummaryPage::onRoleToggled(bool)
{
    compareValues();
    m_status->hide();
    // While this is set, deriveRole keeps the clicked role and followReport takes no late reports.
    m_roleSwitchPending = true;
    emit showLoader();
    if (CCustomWizard* owner = wizard())
        owner->setSubmitState(1);
    // The helper gets a function and not the present value, so it can ask later whether this
    // switch is still pending.
    boundRoleSwitch(this, [this] { return m_roleSwitchPending; });
}

// Serves Fix, Auto Survey and the Auto box of the source time-out. A result on show belongs to the
// earlier settings, so it goes.
void CPSRDIFFSummaryPage::onPositionTypeToggled(bool)
{
    compareValues();
    m_status->hide();
}

// The one place that decides which base fields are visible, from three inputs: the advanced
// setting, the moving base switch and the choice between Fix and Auto Survey. It has to run after
// a change to any of them.
void CPSRDIFFSummaryPage::showPositionFields()
{
    const bool shown = m_advancedVisible;
    for (QWidget* widget : qAsConst(m_movingBaseWidgets))
        widget->setVisible(shown);
    // Without the advanced fields the group would be an empty frame.
    m_positionGroupBox->setVisible(shown && m_movingBaseCB->currentIndex() != 1);
    for (QWidget* widget : qAsConst(m_positionTypeWidgets))
        widget->setVisible(shown);
    m_position.show(shown, m_fixRB->isChecked(), m_autoSurveyRB->isChecked());
}

// The setting is remembered, because role clicks and the moving base switch apply it again later.
// The rover's widgets are switched here, the base's in showPositionFields.
void CPSRDIFFSummaryPage::setAdvancedConfigVisible(bool visible)
{
    m_advancedVisible = visible;
    for (QWidget* widget : qAsConst(m_advancedWidgets))
        widget->setVisible(visible);
    showPositionFields();
}

// Enables or locks only the widgets of the checked role, next to the two role buttons. Those of
// the other role keep their state until this runs with that role checked.
void CPSRDIFFSummaryPage::setSummaryEnabled(bool enabled)
{
    m_baseHeadingBtn->setEnabled(enabled);
    m_roverHeadingBtn->setEnabled(enabled);
    if (m_baseHeadingBtn->isChecked()) {
        for (QWidget* widget : {static_cast<QWidget*>(m_baseTypeCB), static_cast<QWidget*>(m_basePortCB),
                                static_cast<QWidget*>(m_movingBaseCB), static_cast<QWidget*>(m_fixRB),
                                static_cast<QWidget*>(m_autoSurveyRB)})
            widget->setEnabled(enabled);
        for (QLineEdit* edit : m_position.all())
            edit->setEnabled(enabled);
    } else if (m_roverHeadingBtn->isChecked()) {
        // The seconds box of the source time-out is not in this list: whether it is enabled
        // follows the Auto box, and enabling it here would open it under a checked Auto.
        for (QWidget* widget : {static_cast<QWidget*>(m_roverPortCB), static_cast<QWidget*>(m_roverTypeCB),
                                static_cast<QWidget*>(m_sourceCB), static_cast<QWidget*>(m_sourceTimeoutAuto),
                                static_cast<QWidget*>(m_delaySB)})
            widget->setEnabled(enabled);
    }
    // The wizard enables Submit when it shows the page; an invalid field
    // takes it back.
    if (CCustomWizard* owner = wizard(); owner && !invalidFields().isEmpty())
        owner->setSubmitDisabled(true);
    updateTitle();
}

// Called from showEvent as well as setSummaryEnabled, since the configured view may begin while
// the page is not on the screen.
void CPSRDIFFSummaryPage::updateTitle()
{
    if (const CCustomWizard* owner = wizard())
        m_pageTitle->setText(owner->isConfiguredView() ? tr("Summary Screen") : tr("Review Summary"));
}

// ---- help balloons and events ------------------------------------------------

QToolButton* CPSRDIFFSummaryPage::addHelpButton(const char* name, QWidget* parent)
{
    // Stays empty if no table entry bears the name; the button is created all the same.
    CHelpBalloonButtons::Help help;
    for (const PsrdiffHelp& entry : kPsrdiffHelps) {
        if (qstrcmp(entry.button, name) != 0)
            continue;
        help.text = tr(entry.text);
        help.sizingText = QLatin1String(entry.sizingText);
        help.lines = 4;
    }
    return m_help->addButton(QLatin1String(name), parent, help);
}

QList<QToolButton*> CPSRDIFFSummaryPage::helpButtons() const
{
    return m_help->buttons();
}

CCommandHelpDialog* CPSRDIFFSummaryPage::helpBalloon() const
{
    return m_help->balloon();
}

void CPSRDIFFSummaryPage::onWidgetHidden()
{
    // There may be no balloon yet, in which case there is nothing to hide.
    if (m_help->balloon())
        m_help->hideAll();
}

void CPSRDIFFSummaryPage::showEvent(QShowEvent* event)
{
    // Done before the base class handles the event, so the page appears with the right title.
    updateTitle();
    CCustomWizardPage::showEvent(event);
}

bool CPSRDIFFSummaryPage::delayInvalid() const
{
    // The text is tested as well as the number, because an erased spin box goes on returning its
    // last valid value: with 300 deleted, value() is still 300 while the text is empty.
    const int delay = m_delaySB->value();
    return m_delaySB->cleanText().trimmed().isEmpty() || delay < kMinTimeoutS || delay > kMaxTimeoutS;
}

// Deleting the text changes no value, so valueChanged stays silent and onSpinBoxEdited is not run.
// This check fills that gap after each key release; it sets the message but leaves clearing it to
// onSpinBoxEdited.
void CPSRDIFFSummaryPage::checkEmptyDelay()
{
    if (!m_delaySB->cleanText().trimmed().isEmpty())
        return;
    m_errorLabel->setText(kDelayRangeMessage);
    if (CCustomWizard* owner = wizard())
        owner->setSubmitDisabled(true);
}

// Covers the key releases that reach the page; those of the delay box itself come through
// eventFilter.
void CPSRDIFFSummaryPage::keyReleaseEvent(QKeyEvent* event)
{
    checkEmptyDelay();
    CCustomWizardPage::keyReleaseEvent(event);
}

bool CPSRDIFFSummaryPage::eventFilter(QObject* watched, QEvent* event)
{
    // The spin box may keep its key releases; the check runs on them as well.
    if (watched == m_delaySB && event->type() == QEvent::KeyRelease)
        checkEmptyDelay();
    // The event is only watched and then passed on, so the spin box still gets it.
    return CCustomWizardPage::eventFilter(watched, event);
}

// Ends the pause after a verdict, called by the timer that updatePage started. With a refill due,
// the whole form is renewed; otherwise only the role is settled again and the fields stay as the
// user has them.
void CPSRDIFFSummaryPage::setWaitingForLogsAfterSubmit()
{
    // A Submit made meanwhile has its own wait.
    if (!m_waitingAfterSubmit)
        return;
    // Cleared before the refresh, so that followReport may take records again from here on.
    m_waitingAfterSubmit = false;
    if (CCustomWizard* owner = wizard()) {
        owner->setSubmitState(2);
        if (refillAfterVerdict()) {
            refresh();
            // The fields hold the receiver's values again: Submit only for
            // what differs from them.
            compareValues();
        } else {
            deriveRole();
        }
    }
}

bool CPSRDIFFSummaryPage::refillAfterVerdict()
{
    // Tells the caller whether a refill is due. If not, nothing is changed and the user's entries
    // stay. If so, it prepares the fill but does not do it: the caller has to run refresh
    // afterwards.
    CCustomWizard* owner = wizard();
    if (!owner || !owner->takeRefillFromReceiver())
        return false;
    // After a verdict the fields show what the receiver holds, as on the
    // page's first showing: nothing refused, nothing typed while the
    // submission ran looks applied.
    m_visited = false;
    // The refill reads the receiver's latest report the wizard holds.
    if (CCustomWizard* owner = wizard()) {
        // The type is checked first; if the wizard holds anything else, the record already in
        // m_record is used.
        if (owner->wizardData().userType() == qMetaTypeId<FullViewWizardInfo>())
            m_record = owner->wizardData().value<FullViewWizardInfo>();
    }
    return true;
}

// Joins the headline with one part for the failed commands. It reads the answers in m_record and
// the awaited ids of the submission, so it has to run after the new record is stored and before
// the submission is ended.
QString CPSRDIFFSummaryPage::failureText() const
{
    return CSummarySubmission::failureHeadline(m_record, CSummarySubmission::failedHeader()) + QLatin1Char(' ')
           + CSummarySubmission::failureLines(
               m_submission.failedIds(m_record, CSummarySubmission::Unanswered::Skipped, kUnlogId), m_record);
}

void CPSRDIFFSummaryPage::clearStatusMessage()
{
    m_statusLabel->clear();
}

// Goes by the checked button, so messages name the role the form shows. With neither button
// checked it is empty.
QString CPSRDIFFSummaryPage::roleName() const
{
    if (m_baseHeadingBtn->isChecked())
        return QStringLiteral("PSRDIFF BASE");
    if (m_roverHeadingBtn->isChecked())
        return QStringLiteral("PSRDIFF ROVER");
    return {};
}

void CPSRDIFFSummaryPage::showResult(const QString& text, bool success)
{
    // A failure stays until the user edits or submits again.
    m_status->show(text, success);
}

// ---- commands ---------------------------------------------------------------

QStringList CPSRDIFFSummaryPage::getCommandList()
{
    // Returns what the last frameCommand put together and builds nothing itself, so later edits of
    // the form are not in it.
    qCDebug(lcTilesPositionMode) << "\t-----getCommandList------" << m_submission.awaitedIds();
    return m_submission.commands();
}

int CPSRDIFFSummaryPage::portCode(const QComboBox* box) const
{
    // An empty or unlisted text gives 0, which confirmSubmit takes as "no port chosen" and refuses
    // for a submission.
    return m_portTexts.key(box->currentText(), 0);
}

int CPSRDIFFSummaryPage::correctionsType(const QComboBox* box) const
{
    return m_correctionsTypeTexts.key(box->currentText(), 0);
}

// Turns the form into commands, in the order the receiver is to get them. Each append names the
// message id whose answer is awaited, or -1 for a line that has none of its own. Values are not
// checked here, so confirmSubmit must have passed them before.
void CPSRDIFFSummaryPage::frameCommand()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // Answers to an earlier submission would otherwise be read as answers to this one.
    m_record.resetCommandResponses();
    const bool disable = owner->isDisableRequested() != 0;
    // The submission's answers end the wait for a role switch: they are
    // judged as this submission's, never taken for the switch's update.
    m_roleSwitchPending = false;
    // Nor does the pause after an earlier result hold this one back.
    m_waitingAfterSubmit = false;
    // The last result says nothing about this submission: it goes at once.
    m_status->startOver();
    m_submission.begin(owner->wizardData());
    // Worked out from the record before anything is sent, for the success message in updatePage:
    // if a rover entry exists now and a base is then configured, the text says that the rover
    // settings remain.
    m_roverRemains = false;
    for (const CPositionModeEntry& entry : m_record.modeStatus.configuredPsrdiff)
        m_roverRemains = m_roverRemains || entry.kind == kRoverKind;
    if (m_roverHeadingBtn->isChecked()) {
        const int port = portCode(m_roverPortCB);
        // The command sets both directions of the port at once, so the transmit mode in use is
        // looked up and sent again; otherwise configuring the receiving side would change it too.
        const int transmitMode = interfaceModeOf(m_record, port, true);
        if (disable) {
            // Disabling a rover only returns the receiving side to kOrvaneMode; the time-outs and
            // the source are left as they are.
            m_submission.append(encodeInterfaceModeCommand(port, kOrvaneMode, transmitMode, 0), 3);
        } else {
            // After the port is set, the next commands switch off what a base may have left
            // behind: position averaging, the moving base and the fixed position.
            m_submission.append(encodeInterfaceModeCommand(port, correctionsType(m_roverTypeCB), transmitMode, 1), 3);
            appendPosaveOff(m_submission);
            m_submission.append(encodeMovingBaseStationCommand(0), 763);
            appendFixNone(m_submission);
            // A source the list does not hold stays as the receiver has it.
            if (m_sourceCB->currentIndex() >= 0)
                m_submission.append(
                    QStringLiteral("psrdiffsource %1 %2\r\n").arg(m_sourceCB->currentText(), QStringLiteral("any")),
                    -1);
            // An option the page does not know stays as the receiver has it
            // until the user sets one.
            const bool sourceTimeoutSet = m_sourceTimeoutKnown
                                          || m_sourceTimeoutAuto->isChecked() != m_shownSourceTimeoutAuto
                                          || m_sourceTimeoutSB->value() != m_shownSourceTimeout;
            // With an unknown mode and both fields untouched, neither branch runs and nothing is
            // sent. If the user checks Auto, the option differs from the one shown and the command
            // goes out with mode 1 and 0 seconds.
            if (sourceTimeoutSet && m_sourceTimeoutAuto->isChecked())
                m_submission.append(buildPsrdiffSourceTimeoutCommand(kSourceTimeoutAuto, 0), 1449);
            else if (sourceTimeoutSet)
                m_submission.append(
                    buildPsrdiffSourceTimeoutCommand(kSourceTimeoutSet, uint(m_sourceTimeoutSB->value())), 1449);
            // The cast would turn a negative "not available" value into a huge number, -1 into
            // 4294967295. invalidFields reports such a delay, and confirmSubmit stops on it.
            m_submission.append(buildPsrdiffTimeoutCommand(uint(m_delaySB->value())), 1450);
        }
    } else if (m_baseHeadingBtn->isChecked()) {
        const int port = portCode(m_basePortCB);
        const int type = correctionsType(m_baseTypeCB);
        // The record's own value goes in beside the edit, with the number of decimals the edit was
        // filled with: 11 for the degrees, 4 for the height. These must stay equal to the decimals
        // used when the constructor restores the texts.
        const double latitude = PositionEdits::kept(m_position.latitude, m_record.fixLatitude, 11);
        const double longitude = PositionEdits::kept(m_position.longitude, m_record.fixLongitude, 11);
        const double height = PositionEdits::kept(m_position.altitude, m_record.fixHeight, 4);
        if (disable) {
            // The base's correction logs are stopped on the port's message-port value.
            const int messagePort = CInterfaceModeDataHelper::portIdentifierOfCode(port);
            // One unlog line for each log of the selected type. The log's name is the first word
            // of its line and is turned into the message id the command needs.
            for (const QString& line : psrdiffBaseLogList(type)) {
                const QString name = line.split(QLatin1Char(' ')).value(0);
                m_submission.append(
                    encodeUnlogCommand(messagePort, CMessageDatabase::messageIdByName(name), kUnlogMessageType, 0), -1);
            }
            // The lines above go out with -1, and their common answer is awaited once here,
            // however many logs there are.
            m_submission.await(kUnlogId);
            // The mirror image of the rover's disable: the receiving side is kept and the
            // transmitting side goes back to kOrvaneMode.
            const int receiveMode = interfaceModeOf(m_record, port, false);
            m_submission.append(encodeInterfaceModeCommand(port, receiveMode, kOrvaneMode, 0), 3);
            // The coordinates travel along even on a disable, which is why confirmSubmit checks
            // the three edits in that case too.
            appendFixNone(m_submission, latitude, longitude, height);
            appendPosaveOff(m_submission);
        } else {
            m_submission.append(buildGenerateDiffCorrectionsCommand(type, port), 1296);
            const int movingBase = m_movingBaseTexts.key(m_movingBaseCB->currentText(), 0);
            // The switch is sent before the position, and its value also tells the next call
            // whether there is a position to send: with 1 the base is moving.
            m_submission.append(encodeMovingBaseStationCommand(movingBase), 763);
            appendBasePosition(m_submission, movingBase == 1, m_fixRB->isChecked(), latitude, longitude, height,
                               m_position);
        }
    } else {
        qCDebug(lcTilesPositionMode) << "Unkown scenario----frameCommand";
    }
    // Comes last so that the saved configuration includes all the commands before it; a disable is
    // not saved.
    if (!disable && m_saveConfig)
        m_submission.append(buildPageSaveConfigCommand(), kSaveConfigId);
}

// Runs the checks from the port to the question for the user and stops at the first that fails. It
// returns true only if the form may go out, and marks or names what stands in the way where a
// field is the cause.
bool CPSRDIFFSummaryPage::confirmSubmit()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return false;
    const bool disable = owner->isDisableRequested() != 0;
    // Nothing leaves that the user did not mean: a port other than the
    // connection's own, and numbers in range wherever FIX carries the edits.
    QComboBox* portBox = m_roverHeadingBtn->isChecked() ? m_roverPortCB : m_basePortCB;
    // Code 0 means that no listed port is selected. The names are compared without regard to case,
    // so "com1" and "COM1" are the same port. A disable skips the test, since it must work on
    // whatever port is shown.
    if (!disable && (portCode(portBox) == 0 || portBox->currentText().compare(m_record.portName,
                                                                             Qt::CaseInsensitive) == 0)) {
        m_errorLabel->setText(tr("Please select a port other than the one the application is connected on"));
        return false;
    }
    // The coordinates are sent by a base with a fixed position and by any disable of a base. A
    // moving or surveying base sends none, so unfinished texts there do no harm.
    const bool fixCarriesEdits = m_baseHeadingBtn->isChecked()
                                 && (disable || (m_movingBaseTexts.key(m_movingBaseCB->currentText(), 0) == 0
                                                 && m_fixRB->isChecked()));
    if (fixCarriesEdits) {
        bool valid = true;
        // The loop goes through all three edits even after a bad one, so each of them gets its
        // mark and corrected ones lose theirs.
        for (QLineEdit* edit : {m_position.latitude, m_position.longitude, m_position.altitude}) {
            const bool ok = holdsNumberInRange(edit);
            edit->setStyleSheet(ok ? kEditStyle : kMarkedEditStyle);
            valid = valid && ok;
        }
        if (!valid)
            return false;
    }
    if (!disable) {
        // Covers what the coordinate check leaves out, the survey limits and the rover's
        // time-outs. It is skipped for a disable, which sends none of these.
        const QList<QWidget*> invalid = invalidFields();
        m_position.mark(invalid);
        if (!invalid.isEmpty()) {
            owner->setSubmitDisabled(true);
            return false;
        }
    }
    // Only a rover submission goes on to the question below; a base or a disable is accepted at
    // this point.
    if (disable || !m_roverHeadingBtn->isChecked())
        return true;
    const auto& status = m_record.modeStatus;
    if (!status.configuredModes.contains(CGPSDataHelper::ePositionMode(kPsrdiffMode)))
        return true;
    // No base or moving base entry means that nothing would be replaced, so the user is not asked.
    if (!firstEntryOf(status.configuredPsrdiff, {kBaseKind, kMovingBaseKind}))
        return true;
    return confirmRoverOverBase(QStringLiteral("PSRDIFF"), this);
}

void CPSRDIFFSummaryPage::disableConfiguration()
{
    CSummarySubmission::askToDisable(wizard(), m_baseHeadingBtn->isChecked() ? QStringLiteral("PSRDIFF BASE")
                                                                             : QStringLiteral("PSRDIFF ROVER"));
}

void CPSRDIFFSummaryPage::updateCommandSubmissionStateOnLoaderTimeout()
{
    qCDebug(lcTilesPositionMode) << "\t\t-----updateCommandSubmissionStateOnLoaderTimeout-----";
    // The text is built while the submission still knows its awaited ids; ending it first would
    // leave failureText without them.
    showResult(failureText(), false);
    // The time-out is this submission's verdict; a later one is not shown.
    m_submission.endOnTimeout(wizard());
}
