/*
 * Shows a heading set-up as one editable form, compares it with the settings the receiver reports,
 * and turns it into command lists for the wizard to submit. Records enter through updatePage,
 * which stores them in m_record and then fills the inputs, waits, or judges the answers to a
 * submission; user edits enter through compareValues, which decides what the wizard offers.
 * frameCommand builds one list per submission, and its step flags and m_disablePart tell
 * updatePage how that list is to be judged. A change from master to rover runs as a chain of
 * lists: end the role, clear what it left, then configure the rover. After a verdict
 * m_waitingForLogs stops all judging until a delayed refresh has put the receiver's values back
 * into the form.
 */
#include "CHedraWizardReviewSummaryPage.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

#include "CCommandHelpDialog.h"
#include "CConfig.h"
#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageBoxService.h"
#include "CReceiverProperties.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CWizardOption.h"
#include "CommandEncoders.h"
#include "CustomDoubleValidator.h"
#include "HedraFeatureConstants.h"
#include "HedraReportedValue.h"
#include "HedraReviewCommands.h"
#include "HedraReviewReceiver.h"
#include "HedraReviewVerdict.h"
#include "ScreenDpi.h"

using namespace HedraConstants;
using namespace HedraReview;

namespace {

// QStandardItemModel, the default model of a combo box, keeps an item's flags under this role.
// Writing 0 there leaves the row visible but neither enabled nor selectable.
constexpr int kItemFlagsRole = Qt::UserRole - 1;
constexpr int kHelpIconPx = 25;
constexpr int kHelpGlyphPx = 16;   // the "?" drawn inside its button
constexpr int kGroupWidthPx = 600;
constexpr int kStatusInViewMarginPx = 10;
// The colour also works as a signal: showStatus compares with it to decide whether a message stays
// or times out, so a failure has to be shown in exactly this colour.
const QColor kFailureColour(228, 28, 69);

// Six significant digits without trailing zeros, so 0.5 gives "0.5" and 10.0 gives "10", the same
// spelling as the entries of the period lists.
QString general(double value) { return QString::number(value, 'g', 6); }

// A survey limit's input that shows the receiver's value (`shown`, as the
// input writes it): the six digits the input keeps of it are no change of
// the user's, and the receiver's own value is what goes back.
bool showsReportedLimit(const QLineEdit* edit, const QString& shown)
{
    // Both texts are compared as numbers, so another spelling is no change: "1.50" matches "1.5".
    // Text that does not parse counts as 0.
    return edit->text().toFloat() == shown.toFloat();
}

// `perUnit`: so many of the input's unit make one of the command's. The
// receiver's own value goes back as it stands, not through the input's unit
// and back, which a float does not always survive.
float surveyLimit(const QLineEdit* edit, const QString& shown, float reported, double perUnit = 1.0)
{
    // With perUnit 60 an edited "90" minutes becomes 1.5 hours. An empty `shown` means there is no
    // text to compare with, so the input's own number is used.
    return !shown.isEmpty() && showsReportedLimit(edit, shown) ? reported : float(edit->text().toDouble() / perUnit);
}

// Painted at twice kHelpIconPx, 50 by 50 pixels, so that the icon is scaled down rather than up on
// an ordinary screen. The disc is inset by 4 pixels on each side to keep its smoothed edge inside
// the pixmap.
QIcon reviewHelpIcon()
{
    QPixmap pixmap(kHelpIconPx * 2, kHelpIconPx * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 114, 188));
    painter.drawEllipse(pixmap.rect().adjusted(4, 4, -4, -4));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kHelpIconPx + 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

// A text the box does not hold leaves the selection as it was. A real change of row emits
// currentTextChanged, so calling this can run the page's on_..._currentTextChanged slots.
void selectText(QComboBox* box, const QString& text)
{
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        box->setCurrentIndex(row);
}

// Whether the receiver's interface-mode entry (null: none) differs from the
// port and mode the form shows.
bool entryDiffers(const CInterfaceModeInfo* entry, quint32 CInterfaceModeInfo::*mode, int port, int wanted)
{
    // The member pointer lets one test serve both directions: callers pass transmitMode or
    // receiveMode. The null test comes first because the other two read the entry.
    return !entry || int(entry->port) != port || int(entry->*mode) != wanted;
}

// A corrections format the box does not offer shows the box's first.
void selectTypeOrFirst(QComboBox* box, const QString& keyword)
{
    // A mode missing from m_correctionTypes arrives here as an empty string, matches no row and so
    // also ends on the first one.
    if (box->findText(keyword) >= 0)
        selectText(box, keyword);
    else
        box->setCurrentIndex(0);
}

} // namespace

// The order of the steps matters. The form's widgets must exist before connectSlotsByName can find
// them, and the message timer must exist before connectFields, because compareValues reads it.
// Connecting last also keeps the initial radio settings from starting a comparison with a record
// that has not arrived.
CHedraWizardReviewSummaryPage::CHedraWizardReviewSummaryPage(QWidget* wizard)
    : CHedraWizardPage(wizard)
    , m_correctionTypes{{2, QStringLiteral("RTCM")},
                        {kRtcaMode, QStringLiteral("RTCA")},
                        {4, QStringLiteral("CMR")},
                        {kRtcmV3Mode, QStringLiteral("RTCMV3")},
                        {kOrvanexMode, QStringLiteral("ORVANEX")}}
    , m_observationPeriods{"0.05", "0.1", "0.2", "0.25", "0.5", "1", "2", "3", "5", "10"}
    , m_referencePeriods{"1", "2", "3", "5", "10", "20", "30", "40", "50", "60"}
{
    setWindowTitle(QStringLiteral("Form"));
    m_scale = screenScale();
    setupForm(this);
    m_pageTitle = pageTitle;
    // The form's widgets reach the page's on_<object name>_<signal> slots.
    QMetaObject::connectSlotsByName(this);
    m_helpBalloon = new CCommandHelpDialog(nullptr);
    m_lastHelpButton = InterfaceModeHelpButton;
    m_commandList.clear();
    setPageId(kPageId);
    setPageType(CWizardOption::eFinalPage);
    initializeFields();
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, this, &CHedraWizardReviewSummaryPage::hideMessageLabel);
    connectFields();
}

// The balloon is a window without a parent, so Qt's deletion of child widgets does not reach it
// and the page has to delete it.
CHedraWizardReviewSummaryPage::~CHedraWizardReviewSummaryPage() { delete m_helpBalloon; }

// Brings the form into its state before any record is known: groups, visibility, sizes, list
// entries, icons and validators. The port and baud boxes stay empty here, since their entries
// depend on the receiver; refreshFromReceiver fills them.
void CHedraWizardReviewSummaryPage::initializeFields()
{
    // Three separate groups make role, moving base and position source independent choices.
    // Without them, radio buttons that share a parent widget would switch one another off.
    m_roleGroup = new QButtonGroup(this);
    m_roleGroup->addButton(rb_master);
    m_roleGroup->addButton(rb_rover);
    m_movingGroup = new QButtonGroup(this);
    m_movingGroup->addButton(rb_enable);
    m_movingGroup->addButton(rb_disable);
    m_positionGroup = new QButtonGroup(this);
    m_positionGroup->addButton(rb_fix);
    m_positionGroup->addButton(rb_autosurvey);
    for (QButtonGroup* group : {m_roleGroup, m_movingGroup, m_positionGroup})
        group->setExclusive(true);

    // Master is the starting role. Rover stays greyed until restoreRoleView has a record that says
    // whether the receiver supports heading.
    rb_master->setChecked(true);
    rb_rover->setEnabled(false);
    rb_fix->setChecked(true);

    for (QWidget* widget : {static_cast<QWidget*>(rb_fix), static_cast<QWidget*>(rb_autosurvey),
                            static_cast<QWidget*>(le_lat), static_cast<QWidget*>(le_long),
                            static_cast<QWidget*>(le_alt), static_cast<QWidget*>(positionGroupBox),
                            static_cast<QWidget*>(roverFrame)})
        widget->hide();
    masterFrame->show();
    statusFrame->show();
    statusMessageLabel->clear();
    statusMessageLabel->setMinimumWidth(int(kGroupWidthPx * m_scale));
    showAdvancedGroups(false);
    for (QFrame* frame : {frameAutoSurvey, frameFix, frameLabelFix, frameRBFixAuto})
        frame->hide();

    const int editHeight = int(leTime->sizeHint().height() * m_scale);
    for (QLineEdit* edit : {leHStd, levStd, leTime, le_alt, le_lat, le_long})
        edit->setFixedHeight(editHeight);
    for (QGroupBox* box : {InterfaceModeGroupBox, InterfaceModeRxGroupBox, InterfaceModeTxGroupBox, serialConfigGBox,
                           serialConfigMasterGBox, hedraLogsGBox, positionGroupBox})
        box->setMinimumWidth(int(kGroupWidthPx * m_scale));

    // These two boxes offer a subset of the formats, ORVANEX first. That order makes ORVANEX the
    // format selectTypeOrFirst falls back to.
    for (QComboBox* box : {cb_type_imt, cb_type_im_rover}) {
        box->addItem(m_correctionTypes.value(kOrvanexMode));
        box->addItem(m_correctionTypes.value(kRtcaMode));
    }
    cb_type_imr->addItems(m_correctionTypes.values());
    cb_value_log1->addItems(m_observationPeriods);
    cb_value_log2->addItems(m_referencePeriods);

    InterfaceModeTxGroupBox->show();
    InterfaceModeRxGroupBox->show();
    const QIcon icon = reviewHelpIcon();
    // Checkable buttons make clicked(bool) report whether the click opened or closed the help,
    // which showHelp depends on.
    for (QToolButton* button : m_helpButtons) {
        button->setIcon(icon);
        button->setCheckable(true);
        // Button and glyph grow with the screen scale, as the texts beside them.
        const int side = qRound(kHelpIconPx * m_scale);
        const int glyph = qRound(kHelpGlyphPx * m_scale);
        button->setFixedSize(side, side);
        button->setIconSize(QSize(glyph, glyph));
    }

    // The C locale fixes the decimal point whatever the system's language, matching the C-locale
    // parsing in checkNumberEdit and positionInputsInRange. Standard notation keeps exponent forms
    // such as "1e3" out. The page owns each validator.
    auto validator = [this](double bottom, double top, int decimals) {
        auto* v = new CustomDoubleValidator(bottom, top, decimals, this);
        v->setNotation(QDoubleValidator::StandardNotation);
        v->setLocale(QLocale::c());
        return v;
    };
    // The same limits stand again in positionInputsInRange and in the editingFinished slots, so a
    // changed range has to be changed in all three places.
    le_lat->setValidator(validator(-90, 90, kAngleDecimals));
    le_long->setValidator(validator(-360, 360, kAngleDecimals));
    le_alt->setValidator(validator(-1000, 20000000, kHeightDecimals));
    leTime->setValidator(validator(0.01, 6000, 2));
    leHStd->setValidator(validator(0, 100, 2));
    levStd->setValidator(validator(0, 100, 2));
}

// For line edits and combo boxes the signals used, textEdited and activated, come from the user
// only, so filling the form from a record starts no comparison. The radio buttons' toggled also
// fires on setChecked, which is why compareValues has to look at m_refilling.
void CHedraWizardReviewSummaryPage::connectFields()
{
    for (QRadioButton* button : {rb_master, rb_enable, rb_disable, rb_fix, rb_autosurvey, rb_rover})
        connect(button, &QRadioButton::toggled, this, &CHedraWizardReviewSummaryPage::compareValues,
                Qt::UniqueConnection);
    for (QLineEdit* edit : {leTime, leHStd, levStd, le_lat, le_long, le_alt})
        connect(edit, &QLineEdit::textEdited, this, &CHedraWizardReviewSummaryPage::compareValues,
                Qt::UniqueConnection);
    for (QComboBox* box : {cb_port_serialConfig, cb_baudRate_serialConfig, cb_port_imt, cb_type_imt, cb_value_log1,
                           cb_value_log2, cb_port_imr, cb_type_imr, cb_port_serialConfig_rover,
                           cb_baudRate_serialConfig_rover, cb_port_im_rover, cb_type_im_rover})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &CHedraWizardReviewSummaryPage::compareValues,
                Qt::UniqueConnection);
}

// ---------------------------------------------------------------------------- steps

int CHedraWizardReviewSummaryPage::previousId() const
{
    // Follows the wizard's current answers, not the copies in m_mode and m_role, so a role changed
    // on this page leads back along that role's path at once. The value -1 means there is no page
    // to go back to.
    if (!wizard())
        return -1;
    if (wizard()->getWizardConfigMode() == CCustomWizard::kAutomaticConfigMode)
        return CHedraWizardConfigModePage::kPageId;
    const QString role = wizardText(kSelectHedraSystem);
    if (role == kMasterSystem)
        return CSelectMasterPortBaudRatePage::kPageId;
    if (role == kRoverHedraSystem)
        return CSelectRoverPortBaudRatePage::kPageId;
    return -1;
}

// Counts the pages of the path taken, using the values updatePage last copied. The branches must
// stay in step with stepNames: a moving master has 7 steps, a static one 8, because it also has to
// give a position.
int CHedraWizardReviewSummaryPage::stepCount() const
{
    if (m_mode == CCustomWizard::kAutomaticConfigMode)
        return 3;
    if (m_role == kMasterSystem)
        return m_answer == kYes ? 7 : 8;
    return 6;
}

QMap<int, QString> CHedraWizardReviewSummaryPage::stepNames() const
{
    // A mode of -1 means no choice has been recorded, so no steps are named. Further down, any
    // role other than master, an empty one included, is treated as rover.
    if (m_mode == -1)
        return {};
    if (m_mode == CCustomWizard::kAutomaticConfigMode)
        return HedraWizardSteps::automaticPath();
    if (m_role == kMasterSystem)
        return m_answer == kYes ? HedraWizardSteps::movingMasterPath() : HedraWizardSteps::staticMasterPath();
    return HedraWizardSteps::roverPath();
}

// ---------------------------------------------------------------------------- visibility

void CHedraWizardReviewSummaryPage::takeOut(QFrame* frame, QBoxLayout* row)
{
    // Leaving the layout does not delete or reparent the frame; it stays a hidden child that putIn
    // can add again.
    frame->hide();
    row->removeWidget(frame);
}

// The index test keeps a frame from being added twice, so repeated calls change nothing. A frame
// that was taken out comes back at the end of the row.
void CHedraWizardReviewSummaryPage::putIn(QFrame* frame, QBoxLayout* row)
{
    if (row->indexOf(frame) < 0)
        row->addWidget(frame);
    frame->show();
}

// The row holds one of the two value frames at a time. The unwanted one leaves before the other
// enters, so the row never has to make room for both.
void CHedraWizardReviewSummaryPage::showPositionValues(bool fixed)
{
    takeOut(fixed ? frameAutoSurvey : frameFix, m_valueRow);
    putIn(fixed ? frameFix : frameAutoSurvey, m_valueRow);
}

// Swaps between the radio buttons (`choice` true) and a plain label. With `choice` false the fixed
// inputs show even if rb_autosurvey is still checked, so code that needs the effective position
// source has to look at m_advancedVisible as well, as positionInputsInRange does.
void CHedraWizardReviewSummaryPage::showPositionChoice(bool choice)
{
    takeOut(choice ? frameLabelFix : frameRBFixAuto, m_optionRow);
    putIn(choice ? frameRBFixAuto : frameLabelFix, m_optionRow);
    // Without the choice the position is a fixed one.
    showPositionValues(!choice || rb_fix->isChecked());
}

void CHedraWizardReviewSummaryPage::setTxTitle(const QString& title)
{
    InterfaceModeTxGroupBox->setTitle(title);
}

// The rover's interface-mode box is not among these groups: it is the rover's
// own field and shows whenever the rover frame does.
void CHedraWizardReviewSummaryPage::showAdvancedGroups(bool on)
{
    // First sets everything alike, then corrects for the chosen base type. The moving case returns
    // early to keep its transmit title; the other cases end with the plain interface-mode title.
    for (QWidget* widget : {static_cast<QWidget*>(label_log1), static_cast<QWidget*>(label_log2),
                            static_cast<QWidget*>(cb_value_log1), static_cast<QWidget*>(cb_value_log2),
                            static_cast<QWidget*>(cb_port_imr), static_cast<QWidget*>(cb_type_imr),
                            static_cast<QWidget*>(InterfaceModeTxGroupBox),
                            static_cast<QWidget*>(InterfaceModeRxGroupBox)})
        widget->setVisible(on);
    // A static master has no receiving side on this form, so the receiving inputs just shown are
    // hidden again, and the choice between a fixed and a surveyed position appears instead.
    if (on && rb_disable->isChecked()) {
        for (QWidget* widget : {static_cast<QWidget*>(cb_port_imr), static_cast<QWidget*>(cb_type_imr),
                                static_cast<QWidget*>(InterfaceModeRxGroupBox)})
            widget->hide();
        showPositionChoice(true);
    } else if (on && rb_enable->isChecked()) {
        setTxTitle(kInterfaceModeTx);
        return;
    } else if (!on && rb_disable->isChecked()) {
        showPositionChoice(false);
    }
    setTxTitle(kInterfaceMode);
}

// The flag is stored besides being applied, because the base-type slots, masterSetup, sentList and
// the range check all read it later.
void CHedraWizardReviewSummaryPage::setAdvancedConfigVisible(bool visible)
{
    m_advancedVisible = visible;
    showAdvancedGroups(visible);
}

// A moving base has no fixed position, so every position input goes, while the correction logs
// stay. setChecked does not emit clicked, so fillMasterInputs calls this slot itself after
// checking the button.
void CHedraWizardReviewSummaryPage::on_rb_enable_clicked(bool)
{
    if (wizard())
        wizard()->setField(kMovingBaseStation, kYes);
    for (QWidget* widget : {static_cast<QWidget*>(rb_fix), static_cast<QWidget*>(rb_autosurvey),
                            static_cast<QWidget*>(le_lat), static_cast<QWidget*>(le_long),
                            static_cast<QWidget*>(le_alt), static_cast<QWidget*>(frameAutoSurvey),
                            static_cast<QWidget*>(frameFix), static_cast<QWidget*>(frameLabelFix),
                            static_cast<QWidget*>(frameRBFixAuto), static_cast<QWidget*>(positionGroupBox)})
        widget->hide();
    hedraLogsGBox->show();
    if (m_advancedVisible) {
        for (QWidget* widget : {static_cast<QWidget*>(cb_port_imr), static_cast<QWidget*>(cb_type_imr),
                                static_cast<QWidget*>(InterfaceModeTxGroupBox),
                                static_cast<QWidget*>(InterfaceModeRxGroupBox)})
            widget->show();
        setTxTitle(kInterfaceModeTx);
    }
}

// Shows widely first, then hides the receiving side, and lets showPositionChoice settle the
// position frames last. Both value frames are visible in between, so that call has to stay at the
// end.
void CHedraWizardReviewSummaryPage::on_rb_disable_clicked(bool)
{
    if (wizard())
        wizard()->setField(kMovingBaseStation, kNo);
    for (QWidget* widget : {static_cast<QWidget*>(rb_fix), static_cast<QWidget*>(rb_autosurvey),
                            static_cast<QWidget*>(le_lat), static_cast<QWidget*>(le_long),
                            static_cast<QWidget*>(le_alt), static_cast<QWidget*>(frameAutoSurvey),
                            static_cast<QWidget*>(frameFix), static_cast<QWidget*>(positionGroupBox),
                            static_cast<QWidget*>(InterfaceModeTxGroupBox), static_cast<QWidget*>(hedraLogsGBox)})
        widget->show();
    for (QWidget* widget : {static_cast<QWidget*>(frameRBFixAuto), static_cast<QWidget*>(cb_port_imr),
                            static_cast<QWidget*>(cb_type_imr), static_cast<QWidget*>(InterfaceModeRxGroupBox)})
        widget->hide();
    setTxTitle(kInterfaceMode);
    showPositionChoice(m_advancedVisible);
}

void CHedraWizardReviewSummaryPage::on_rb_fix_clicked() { showPositionValues(true); }

void CHedraWizardReviewSummaryPage::on_rb_autosurvey_clicked() { showPositionValues(false); }

void CHedraWizardReviewSummaryPage::on_rb_master_clicked(bool)
{
    if (wizard())
        wizard()->setField(kSelectHedraSystem, kMasterSystem);
    roverFrame->hide();
    masterFrame->show();
    setTxTitle(kInterfaceModeTx);
    showAdvancedGroups(true);
}

void CHedraWizardReviewSummaryPage::on_rb_rover_clicked(bool)
{
    if (wizard())
        wizard()->setField(kSelectHedraSystem, kRoverHedraSystem);
    roverFrame->show();
    InterfaceModeGroupBox->show();
    serialConfigGBox->show();
    for (QWidget* widget : {static_cast<QWidget*>(InterfaceModeTxGroupBox),
                            static_cast<QWidget*>(InterfaceModeRxGroupBox), static_cast<QWidget*>(cb_port_imt),
                            static_cast<QWidget*>(cb_port_imr)})
        widget->setVisible(true);
    setTxTitle(kInterfaceMode);
    masterFrame->hide();
}

// setChecked emits toggled but not clicked, so changing the view this way leaves the wizard's role
// field as it was; only a click on the radio button writes it.
void CHedraWizardReviewSummaryPage::showMasterView()
{
    masterFrame->show();
    roverFrame->hide();
    rb_master->setChecked(true);
}

void CHedraWizardReviewSummaryPage::showRoverView()
{
    masterFrame->hide();
    roverFrame->show();
    if (m_record.hedraHeadingSupported)
        rb_rover->setChecked(true);
    else
        rb_master->setChecked(true);
}

// Two sources for the role: in summary mode a receiver that already runs as master or rover
// decides, otherwise the answer given in the wizard does. A receiver with neither role always
// falls through to the wizard's answer.
void CHedraWizardReviewSummaryPage::restoreRoleView()
{
    rb_rover->setEnabled(m_record.hedraHeadingSupported);
    const bool summary = wizard() && wizard()->displayMode() == CWizardOption::eSummaryConfigMode;
    if ((m_record.systemType == kMasterType || m_record.systemType == kRoverType) && summary) {
        if (m_record.systemType == kMasterType)
            showMasterView();
        else
            showRoverView();
        return;
    }
    if (wizardText(kSelectHedraSystem) == kRoverHedraSystem)
        showRoverView();
    else
        showMasterView();
}

// Only the inputs of the checked role are switched. Rover additionally needs a receiver that
// supports heading, so enabling the form does not by itself enable that button.
void CHedraWizardReviewSummaryPage::setSummaryEnabled(bool enabled)
{
    rb_master->setEnabled(enabled);
    rb_rover->setEnabled(enabled && m_record.hedraHeadingSupported);
    if (rb_master->isChecked()) {
        for (QWidget* widget :
             {static_cast<QWidget*>(cb_port_serialConfig), static_cast<QWidget*>(cb_baudRate_serialConfig),
              static_cast<QWidget*>(cb_port_imt), static_cast<QWidget*>(cb_port_imr),
              static_cast<QWidget*>(cb_type_imr), static_cast<QWidget*>(cb_type_imt),
              static_cast<QWidget*>(cb_value_log1), static_cast<QWidget*>(cb_value_log2),
              static_cast<QWidget*>(rb_disable), static_cast<QWidget*>(rb_enable), static_cast<QWidget*>(le_lat),
              static_cast<QWidget*>(le_long), static_cast<QWidget*>(le_alt), static_cast<QWidget*>(frameRBFixAuto),
              static_cast<QWidget*>(frameAutoSurvey), static_cast<QWidget*>(frameFix)})
            widget->setEnabled(enabled);
        // The loop above has just switched on the serial boxes with the rest, so they are greyed
        // again where the corrections run over a network port.
        if (!hasSerialSettings(cb_port_imt, cb_port_serialConfig)) {
            cb_port_serialConfig->setEnabled(false);
            cb_baudRate_serialConfig->setEnabled(false);
        }
    } else if (rb_rover->isChecked()) {
        for (QWidget* widget : {cb_port_serialConfig_rover, cb_baudRate_serialConfig_rover, cb_port_im_rover,
                                cb_type_im_rover})
            widget->setEnabled(enabled);
        if (!hasSerialSettings(cb_port_im_rover, cb_port_serialConfig_rover)) {
            cb_port_serialConfig_rover->setEnabled(false);
            cb_baudRate_serialConfig_rover->setEnabled(false);
        }
    }
    if (wizard())
        m_pageTitle->setText(wizard()->displayMode() == CWizardOption::eSummaryConfigMode ? kSummaryScreenTitle
                                                                                          : kReviewSummaryTitle);
}

void CHedraWizardReviewSummaryPage::clearStatusMessage() { statusMessageLabel->clear(); }

// ---------------------------------------------------------------------------- editing

// The serial settings follow the interface-mode port: a serial port is
// selected there too; an ICOM port has no serial settings, so both boxes are
// greyed.
void CHedraWizardReviewSummaryPage::followInterfacePort(QComboBox* serialPort, QComboBox* baudRate,
                                                        const QString& port)
{
    // For a port such as "ICOM1" the serial box keeps its previous selection and is only greyed,
    // because it lists serial ports and has no matching row. The style sheet repeats the state in
    // the text colour.
    const bool network = port.contains(QLatin1String("ICOM"));
    if (!network)
        selectText(serialPort, port);
    for (QComboBox* box : {serialPort, baudRate}) {
        box->setEnabled(!network);
        box->setStyleSheet(QStringLiteral("color:") + (network ? QStringLiteral("#4a4848") : QStringLiteral("#000000"))
                           + QStringLiteral(";"));
    }
}

// Either box naming a network port is enough to rule serial settings out. An empty selection is
// not a network port and passes, so callers have to deal with it themselves.
bool CHedraWizardReviewSummaryPage::hasSerialSettings(const QComboBox* interfacePort, const QComboBox* serialPort)
{
    return !interfacePort->currentText().startsWith(kNetworkPortPrefix)
           && !serialPort->currentText().startsWith(kNetworkPortPrefix);
}

// The displayed name goes through its code and back, so a text that is not one of the receiver's
// serial ports ends as an empty name and fails the prefix test. Without a connection there is no
// own link to exclude.
bool CHedraWizardReviewSummaryPage::setsUpSerialPort(const QComboBox* interfacePort,
                                                     const QComboBox* serialPort) const
{
    if (!hasSerialSettings(interfacePort, serialPort))
        return false;
    const QString name = m_serialPorts.value(serialCode(serialPort->currentText()));
    // The program's own link is never reconfigured.
    return name.startsWith(kSerialPortPrefix) && (!m_connection || name != m_connection->receiverPortName());
}

// The shared answer of master and rover to a new serial port: the wizard's field, the baud rate
// and the interface-mode boxes all follow it. In the guided mode the rate is left alone.
void CHedraWizardReviewSummaryPage::followSerialPort(QComboBox* serialPort, QComboBox* baudRate,
                                                     const QString& fieldKey, const QList<QComboBox*>& interfacePorts,
                                                     const QString& text)
{
    if (wizard())
        wizard()->setField(fieldKey, text);
    // The rate shown is the one the receiver reports for the port chosen
    // (a guided rate is the user's and stays).
    if (m_mode == CCustomWizard::kAutomaticConfigMode)
        selectBaud(baudRate, serialCode(text));
    // Selecting here can run the interface box's own slot, which selects the same port in the
    // serial box again. That row is already current, so no further signal comes and the exchange
    // ends.
    for (QComboBox* box : interfacePorts)
        selectText(box, text);
    const bool network = text.startsWith(kNetworkPortPrefix);
    serialPort->setEnabled(!network);
    baudRate->setEnabled(!network);
}

void CHedraWizardReviewSummaryPage::on_cb_port_serialConfig_currentTextChanged(const QString& text)
{
    followSerialPort(cb_port_serialConfig, cb_baudRate_serialConfig, kMasterPort, {cb_port_imt, cb_port_imr}, text);
}

void CHedraWizardReviewSummaryPage::on_cb_baudRate_serialConfig_currentTextChanged(const QString& text)
{
    if (wizard())
        wizard()->setField(kMasterBaudRate, text);
}

// The receiving port follows each change of the transmitting port. There is no slot for the other
// direction, so the user can then pick a different receiving port, and code that fills both boxes
// must set cb_port_imr last.
void CHedraWizardReviewSummaryPage::on_cb_port_imt_currentTextChanged(const QString& text)
{
    followInterfacePort(cb_port_serialConfig, cb_baudRate_serialConfig, text);
    selectText(cb_port_imr, text);
}

// The two period inputs belong to different logs depending on the format. Everything that is not
// RTCA gets the ORVANEX log names.
void CHedraWizardReviewSummaryPage::on_cb_type_imt_currentTextChanged(const QString& text)
{
    const bool rtca = text == m_correctionTypes.value(kRtcaMode);
    label_log1->setText(rtca ? kLogRtcaObs : kLogOrvanexObs);
    label_log2->setText(rtca ? kLogRtcaRef : kLogOrvanexRef);
    if (wizard())
        wizard()->setField(kMasterCorrectionsType, text);
}

void CHedraWizardReviewSummaryPage::on_cb_port_serialConfig_rover_currentTextChanged(const QString& text)
{
    followSerialPort(cb_port_serialConfig_rover, cb_baudRate_serialConfig_rover, kRoverPort, {cb_port_im_rover},
                     text);
}

void CHedraWizardReviewSummaryPage::on_cb_baudRate_serialConfig_rover_currentTextChanged(const QString& text)
{
    if (wizard())
        wizard()->setField(kRoverBaudRate, text);
}

void CHedraWizardReviewSummaryPage::on_cb_port_im_rover_currentTextChanged(const QString& text)
{
    followInterfacePort(cb_port_serialConfig_rover, cb_baudRate_serialConfig_rover, text);
    selectText(cb_port_serialConfig_rover, text);
}

void CHedraWizardReviewSummaryPage::on_cb_type_im_rover_currentTextChanged(const QString& text)
{
    if (wizard())
        wizard()->setField(kRoverCorrectionsType, text);
}

// The qualifier is needed: inside the class the bare name would find this member and call itself
// without end. The same holds for heightText.
QString CHedraWizardReviewSummaryPage::angleText(double degrees) { return HedraReview::angleText(degrees); }

QString CHedraWizardReviewSummaryPage::heightText(double metres) { return HedraReview::heightText(metres); }

// Accepted numbers go to the wizard in the shortest form that reads back to the same double, so
// "45.50" is stored as "45.5". Anything unreadable or out of range puts the receiver's value back
// into both the input and the field. An empty key, as for the survey limits, means the wizard
// keeps no copy.
void CHedraWizardReviewSummaryPage::checkNumberEdit(QLineEdit* edit, double bottom, double top,
                                                    const QString& resetText, const QString& fieldKey,
                                                    const QString& fieldText)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    if (ok && value >= bottom && value <= top) {
        if (!fieldKey.isEmpty())
            setField(fieldKey, QString::number(value, 'g', QLocale::FloatingPointShortest));
        return;
    }
    edit->setText(resetText);
    if (!fieldKey.isEmpty())
        setField(fieldKey, fieldText);
}

bool CHedraWizardReviewSummaryPage::positionInputsInRange()
{
    // A static master's position or survey limits go into its commands as
    // they stand. Text the validator lets through on the way to a longer
    // number (a survey time of "0") never reports its editing finished, so
    // it is judged here.
    if (!rb_master->isChecked() || !rb_disable->isChecked())
        return true;
    // Both tables need the same number of rows: the loop below picks one array or the other as a
    // whole, which compiles only while their types, length included, agree. The captions are
    // marked for translation here and translated when a message is shown.
    const struct
    {
        QLineEdit* edit;
        const char* caption;
        double bottom;
        double top;
    } survey[] = {{leTime, QT_TR_NOOP("Max. Time (Minutes)"), 0.01, 6000},
                  {leHStd, QT_TR_NOOP("Max. Horz. Std. Deviation (Meters)"), 0, 100},
                  {levStd, QT_TR_NOOP("Max. Vert. Std. Deviation (Meters)"), 0, 100}},
      position[] = {{le_lat, QT_TR_NOOP("Latitude (Degrees)"), -90, 90},
                    {le_long, QT_TR_NOOP("Longitude (Degrees)"), -360, 360},
                    {le_alt, QT_TR_NOOP("Altitude (Meters)"), -1000, 20000000}};
    // Without the advanced groups a static master always uses the fixed position, so a
    // still-checked rb_autosurvey must not send the check to the survey limits.
    const bool surveyed = m_advancedVisible && !rb_fix->isChecked();
    for (const auto& input : surveyed ? survey : position) {
        bool ok = false;
        const double value = QLocale::c().toDouble(input.edit->text().trimmed(), &ok);
        if (ok && value >= input.bottom && value <= input.top)
            continue;
        // The upper limit is written with format 'f' because the default format would turn
        // 20000000 into "2e+07". The lower limit keeps the default so that 0.01 shows its
        // decimals. The first bad input ends the check.
        showStatus(tr("%1 must be a number from %2 to %3.")
                       .arg(tr(input.caption), QString::number(input.bottom), QString::number(input.top, 'f', 0)),
                   kFailureColour);
        return false;
    }
    return true;
}

// The receiver keeps the survey time in hours and the input shows minutes, hence the factor 60: a
// limit of 1.5 hours is restored as 90 minutes.
void CHedraWizardReviewSummaryPage::on_leTime_editingFinished()
{
    checkNumberEdit(leTime, 0.01, 6000, surveyMinutesText(double(m_record.posaveSettings.maximumTime) * 60.0));
}

void CHedraWizardReviewSummaryPage::on_leHStd_editingFinished()
{
    checkNumberEdit(leHStd, 0, 100, surveyDeviationText(double(m_record.posaveSettings.maximumHorizontalStdDev)));
}

void CHedraWizardReviewSummaryPage::on_levStd_editingFinished()
{
    checkNumberEdit(levStd, 0, 100, surveyDeviationText(double(m_record.posaveSettings.maximumVerticalStdDev)));
}

void CHedraWizardReviewSummaryPage::on_le_lat_editingFinished()
{
    // On a reset the input gets the rounded display text, but the wizard's field gets the
    // receiver's latitude with all its digits, so nothing is lost by the rounding.
    checkNumberEdit(le_lat, -90, 90, angleText(m_record.latitude), kFixLat,
                    QString::number(m_record.latitude, 'g', QLocale::FloatingPointShortest));
}

void CHedraWizardReviewSummaryPage::on_le_long_editingFinished()
{
    checkNumberEdit(le_long, -360, 360, angleText(m_record.longitude), kFixLong,
                    QString::number(m_record.longitude, 'g', QLocale::FloatingPointShortest));
}

void CHedraWizardReviewSummaryPage::on_le_alt_editingFinished()
{
    checkNumberEdit(le_alt, -1000, 20000000, heightText(m_record.height), kFixAlt,
                    QString::number(m_record.height, 'g', QLocale::FloatingPointShortest));
}

// ---------------------------------------------------------------------------- help balloons

void CHedraWizardReviewSummaryPage::showHelp(QToolButton* button, bool checked, const QString& referenceLine,
                                             double widthFactor, int lines, const QString& document)
{
    // The balloon is built anew for every click, so window flags and fixed sizes set for one help
    // text do not carry over to the next. Its size comes from the width of a sample line and a
    // number of text lines.
    delete m_helpBalloon;
    m_helpBalloon = new CCommandHelpDialog(nullptr);
    if (m_lastHelpButton && m_lastHelpButton != button)
        m_lastHelpButton->setChecked(false);
    m_lastHelpButton = button;
    const QFontMetrics metrics(m_helpBalloon->font());
    m_helpBalloon->setFixedSize(int(metrics.horizontalAdvance(referenceLine) * widthFactor),
                                metrics.lineSpacing() * lines);
    m_helpBalloon->setText(document);
    // The second click on a button arrives unchecked and closes the help. The balloon object still
    // exists afterwards, hidden, so hideHelp can use it.
    if (!checked) {
        m_helpBalloon->hide();
        return;
    }
    m_helpBalloon->setWindowFlags(Qt::SplashScreen);
    m_helpBalloon->setFixedHeight(int(m_helpBalloon->height() * 1.5));
    // The balloon opens to the right of the button, centred on its height. The final height must
    // be set before this: 8 lines of 16 pixels give 128, half as much again gives 192, and the
    // window moves up by 96.
    const QPoint anchor = button->mapToGlobal(QPoint(button->width(), button->height() / 2));
    m_helpBalloon->move(anchor.x(), anchor.y() - m_helpBalloon->height() / 2);
    m_helpBalloon->raise();
    m_helpBalloon->show();
}

// The balloon is a window of its own and would outlive a click elsewhere, scrolling or a change of
// page, so the page's event handlers call this. setChecked does not emit clicked, so unchecking
// the buttons does not run the help slots.
void CHedraWizardReviewSummaryPage::hideHelp()
{
    if (m_helpBalloon)
        m_helpBalloon->hide();
    for (QToolButton* button : qAsConst(m_helpButtons))
        button->setChecked(false);
}

// The literal line is only measured for the balloon's width, together with the factor; the text
// shown is the last argument. The other help slots work the same way.
void CHedraWizardReviewSummaryPage::on_InterfaceModeHelpButton_clicked(bool checked)
{
    showHelp(InterfaceModeHelpButton, checked, QStringLiteral("  ORVANEX   The port accepts ORVANEX corrections."),
             1.3, 8, kHelpInterfaceModeRx);
}

void CHedraWizardReviewSummaryPage::on_interfaceModeRxHelpButton_clicked(bool checked)
{
    showHelp(interfaceModeRxHelpButton, checked,
             QStringLiteral("  RTCMV3      The port accepts RTCMV3 Version 3.0 corrections."), 1.2, 10,
             kHelpInterfaceModeRx);
}

void CHedraWizardReviewSummaryPage::on_interfaceModeTxHelpButton_clicked(bool checked)
{
    showHelp(interfaceModeTxHelpButton, checked,
             QStringLiteral("  ORVANEX   The port accepts ORVANEX corrections."), 1.3, 8, kHelpInterfaceModeTx);
}

void CHedraWizardReviewSummaryPage::on_MovingBSHelpButton_clicked(bool checked)
{
    showHelp(MovingBSHelpButton, checked,
             QStringLiteral("Disable   Do not transmit corrections without a fixed position."), 1.2, 5,
             kHelpMovingBaseStation);
}

void CHedraWizardReviewSummaryPage::on_hedraLogsHelpButton_clicked(bool checked)
{
    showHelp(hedraLogsHelpButton, checked, QStringLiteral("   Period of Observation Log and Reference Log"), 1.2, 3,
             kHelpCorrectionLogs);
}

void CHedraWizardReviewSummaryPage::on_serialConfigTxHelpButton_clicked(bool checked)
{
    showHelp(serialConfigTxHelpButton, checked, QStringLiteral("Baud Rate Communication baud rate (bps)."), 1.4, 3,
             kHelpSerialConfigTx);
}

void CHedraWizardReviewSummaryPage::on_serialConfigRxHelpButton_clicked(bool checked)
{
    showHelp(serialConfigRxHelpButton, checked, QStringLiteral("Baud Rate Communication baud rate (bps)."), 1.4, 3,
             kHelpSerialConfigRx);
}

void CHedraWizardReviewSummaryPage::on_positionHelpButton_clicked(bool checked)
{
    showHelp(positionHelpButton, checked,
             QStringLiteral("AutoSurvey     Survey for an accurate reference position for generating differential "
                            "corrections."),
             1.2, 16, kHelpFixPosition);
}

void CHedraWizardReviewSummaryPage::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hideHelp();
    CHedraWizardPage::mousePressEvent(event);
}

void CHedraWizardReviewSummaryPage::wheelEvent(QWheelEvent* event)
{
    event->accept();
    hideHelp();
    CHedraWizardPage::wheelEvent(event);
}

void CHedraWizardReviewSummaryPage::focusOutEvent(QFocusEvent* event)
{
    event->accept();
    hideHelp();
    CHedraWizardPage::focusOutEvent(event);
}

void CHedraWizardReviewSummaryPage::hideEvent(QHideEvent* event)
{
    event->accept();
    hideHelp();
    CHedraWizardPage::hideEvent(event);
}

void CHedraWizardReviewSummaryPage::showEvent(QShowEvent* event)
{
    CHedraWizardPage::showEvent(event);
    if (!wizard())
        return;
    m_pageTitle->setText(wizard()->displayMode() == CWizardOption::eSummaryConfigMode ? kSummaryScreenTitle
                                                                                      : kReviewSummaryTitle);
}

// ---------------------------------------------------------------------------- receiver values

int CHedraWizardReviewSummaryPage::serialCode(const QString& name) const
{
    // Only serial ports are in m_serialPorts, so a network port's name gives 0 here, as an empty
    // or unknown name does. correctionCode knows both kinds.
    return name.isEmpty() ? 0 : m_serialPorts.key(name, 0);
}

int CHedraWizardReviewSummaryPage::correctionCode(const QString& name) const
{
    return name.isEmpty() ? 0 : m_correctionPorts.key(name, 0);
}

int CHedraWizardReviewSummaryPage::typeCode(const QString& keyword) const
{
    return keyword.isEmpty() ? 0 : m_correctionTypes.key(keyword, 0);
}

// The period depends on the format and port selected in the form, not on those in the record.
// Those boxes therefore have to be filled before this is called, and changing either can change
// the answer.
double CHedraWizardReviewSummaryPage::expectedPeriod(bool observation) const
{
    return loggedPeriod(m_record, typeCode(cb_type_imt->currentText()), correctionCode(cb_port_imt->currentText()),
                        observation);
}

// ---------------------------------------------------------------------------- filling

void CHedraWizardReviewSummaryPage::disableOwnPort(QComboBox* box)
{
    // By name: the boxes are ordered differently, and a network connection
    // port is as much the program's own link as a serial one.
    const QString own = m_connection ? m_connection->receiverPortName() : QString();
    if (own.isEmpty())
        return;
    const int row = box->findText(own, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // This blocks the user's choice only; setCurrentIndex can still land on the row. That is why
    // selectFirstOtherSerialPort avoids the own port itself and confirmSubmit tests for it again.
    if (row >= 0)
        box->model()->setData(box->model()->index(row, 0), 0, kItemFlagsRole);
}

void CHedraWizardReviewSummaryPage::refreshFromReceiver()
{
    // Port lists are built while the page counts as unvisited. On later visits they stay, and with
    // them the selections the user made.
    if (!m_pageVisited) {
        m_serialPorts.clear();
        m_correctionPorts.clear();
        for (const CInterfaceModeInfo& entry : qAsConst(m_record.interfaceModes)) {
            const QString name = CInterfaceModeDataHelper::portToText(int(entry.port));
            // Serial ports enter both maps, since corrections can run over them and they have
            // settings of their own. Network ports enter only the correction ports. Ports with
            // another prefix are not offered.
            if (name.startsWith(kSerialPortPrefix)) {
                m_serialPorts.insert(int(entry.port), name);
                m_correctionPorts.insert(int(entry.port), name);
            } else if (name.startsWith(kNetworkPortPrefix)) {
                m_correctionPorts.insert(int(entry.port), name);
            }
        }
        m_correctionPortNames = m_correctionPorts.values();
        std::sort(m_correctionPortNames.begin(), m_correctionPortNames.end());
    }
    if (!wizard())
        return;
    if (!m_pageVisited) {
        const QList<QComboBox*> boxes{cb_port_serialConfig, cb_port_serialConfig_rover, cb_port_imt, cb_port_imr,
                                      cb_port_im_rover, cb_baudRate_serialConfig, cb_baudRate_serialConfig_rover};
        // Clearing and refilling a box changes its current text. Unblocked, that would run the
        // slots and write passing values into the wizard's fields before the real selection is
        // made.
        for (QComboBox* box : boxes)
            box->blockSignals(true);
        for (QComboBox* box : {cb_port_serialConfig, cb_port_serialConfig_rover}) {
            box->clear();
            box->addItems(m_serialPorts.values());
        }
        for (QComboBox* box : {cb_port_imt, cb_port_imr, cb_port_im_rover}) {
            box->clear();
            box->addItems(m_correctionPortNames);
        }
        // The offered baud rates depend on the receiver family, which only a connection can tell;
        // a connection without a model passes -1 instead. The own port is disabled after the boxes
        // are filled, because the flag belongs to the row and clear() would remove it.
        if (m_connection) {
            const CReceiverProperties* model = m_connection->receiverProperties();
            m_currentBaudList = CHedraListPage::baudRatesOfFamily(model ? model->getReceiverFamily() : -1);
            for (QComboBox* box : {cb_baudRate_serialConfig, cb_baudRate_serialConfig_rover}) {
                box->clear();
                box->addItems(m_currentBaudList);
            }
            for (QComboBox* box : {cb_port_serialConfig, cb_port_serialConfig_rover, cb_port_imt, cb_port_imr,
                                   cb_port_im_rover})
                disableOwnPort(box);
        }
        for (QComboBox* box : boxes)
            box->blockSignals(false);
    }
    fillMasterInputs();
    fillRoverInputs();
}

void CHedraWizardReviewSummaryPage::fillPositionInputs(double latitude, double longitude, double height)
{
    le_lat->setText(angleText(latitude));
    le_long->setText(angleText(longitude));
    le_alt->setText(heightText(height));
}

// Keeps the program's own serial link from being preselected. If that link is the only serial
// port, the boxes are left without a selection, which confirmSubmit then refuses. If the
// connection is not one of the serial ports, the first row is taken.
void CHedraWizardReviewSummaryPage::selectFirstOtherSerialPort(const QList<QComboBox*>& boxes)
{
    const QString own = m_connection ? m_connection->receiverPortName() : QString();
    if (m_serialPorts.values().contains(own)) {
        QStringList others = m_serialPorts.values();
        others.removeAll(own);
        for (QComboBox* box : boxes) {
            if (others.isEmpty())
                box->setCurrentIndex(-1);
            else
                selectText(box, others.first());
        }
        return;
    }
    for (QComboBox* box : boxes)
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void CHedraWizardReviewSummaryPage::selectBaud(QComboBox* box, int port)
{
    // The receiver's rate as it reports it, in the list or not: a rate the
    // list lacks is never shown, nor sent, as another.
    const CSerialConfigInfo* entry = serialConfigOf(m_record, port);
    // The default rate appears only where the record holds no serial settings for the port, for
    // instance when no port is selected.
    HedraReportedValue::show(box, entry ? QString::number(entry->baudRate) : QString(kDefaultBaudRate));
}

// The rate belongs to the first box in the list, so callers put the serial port box there, and the
// list must not be empty.
void CHedraWizardReviewSummaryPage::showFirstOtherSerialPort(const QList<QComboBox*>& boxes, QComboBox* baudRate)
{
    selectFirstOtherSerialPort(boxes);
    selectBaud(baudRate, serialCode(boxes.first()->currentText()));
}

void CHedraWizardReviewSummaryPage::showRunningPort(int port, QComboBox* interfacePort, QComboBox* serialPort,
                                                    QComboBox* baudRate)
{
    if (m_serialPorts.contains(port)) {
        selectText(serialPort, m_serialPorts.value(port));
        selectText(interfacePort, m_serialPorts.value(port));
        selectBaud(baudRate, port);
        return;
    }
    // A network port has no serial settings: the greyed serial box holds a
    // serial port other than the connection's, and the interface-mode box
    // the port the receiver runs its corrections on.
    selectFirstOtherSerialPort({serialPort});
    selectBaud(baudRate, serialCode(serialPort->currentText()));
    // The interface-mode port has to come last. Changing the serial box above runs its slot, which
    // pulls the interface boxes to the serial port and would overwrite a network port chosen
    // earlier.
    selectText(interfacePort, m_correctionPorts.value(port));
}

void CHedraWizardReviewSummaryPage::fillMasterInputs()
{
    CCustomWizard* owner = wizard();
    // In the guided modes the form mirrors the wizard's answers and is refilled at each refresh.
    // In automatic mode it takes the receiver's values once, while the page is unvisited, and then
    // keeps the user's edits.
    if (m_mode != CCustomWizard::kAutomaticConfigMode) {
        const QString port = wizardText(kMasterPort);
        for (QComboBox* box : {cb_port_serialConfig, cb_port_imt, cb_port_imr})
            selectText(box, port);
        const QString type = wizardText(kMasterCorrectionsType);
        selectText(cb_type_imt, type);
        selectText(cb_type_imr, type);
        selectText(cb_baudRate_serialConfig, wizardText(kMasterBaudRate));
        if (wizardText(kMovingBaseStation) == kNo) {
            // setChecked alone would leave the frames and the wizard's field unchanged, because
            // the slot listens to clicked; it is called by hand for that reason. Any answer other
            // than kNo counts as a moving base.
            rb_disable->setChecked(true);
            on_rb_disable_clicked(true);
            fillPositionInputs(owner->field(kFixLat).toDouble(), owner->field(kFixLong).toDouble(),
                               owner->field(kFixAlt).toDouble());
        } else {
            rb_enable->setChecked(true);
            on_rb_enable_clicked(true);
            fillPositionInputs(m_record.latitude, m_record.longitude, m_record.height);
        }
    } else if (!m_pageVisited) {
        // The record's port and format describe a master only if the receiver runs as one. For any
        // other role -1 stands for "nothing to take over" and leads to the defaults below.
        const bool master = m_record.systemType == kMasterType;
        const int port = master ? m_record.port : -1;
        const int type = master ? m_record.correctionsType : -1;
        int receiving = type;
        if (port == -1 || !m_correctionPorts.contains(port)) {
            showFirstOtherSerialPort({cb_port_serialConfig, cb_port_imr, cb_port_imt}, cb_baudRate_serialConfig);
        } else {
            showRunningPort(port, cb_port_imt, cb_port_serialConfig, cb_baudRate_serialConfig);
            int receivingPort = port;
            // A master may receive on another port and in another format than it transmits.
            // Without a receiving entry both are taken to be the same as for transmitting.
            if (const CInterfaceModeInfo* entry = firstReceivingEntry(m_record, m_correctionTypes)) {
                receivingPort = int(entry->port);
                receiving = int(entry->receiveMode);
            }
            // Comes after showRunningPort, because selecting the transmitting port there moves
            // this box to the same port.
            selectText(cb_port_imr, m_correctionPorts.value(receivingPort));
        }
        // With nothing to take over, transmitting starts with ORVANEX and receiving with RTCMV3.
        selectTypeOrFirst(cb_type_imt, m_correctionTypes.value(type == -1 ? kOrvanexMode : type));
        selectTypeOrFirst(cb_type_imr, m_correctionTypes.value(receiving == -1 ? kRtcmV3Mode : receiving));
        fillPositionInputs(m_record.latitude, m_record.longitude, m_record.height);
        if (m_record.movingBaseStation == 1)
            rb_enable->setChecked(true);
        else
            rb_disable->setChecked(true);
        if (rb_enable->isChecked())
            on_rb_enable_clicked(true);
        else
            on_rb_disable_clicked(true);
        // Placed after the port and format boxes are set, since expectedPeriod reads both. A
        // period missing from the list still has to appear as reported, or the form would look
        // changed from the start.
        HedraReportedValue::show(cb_value_log1, general(expectedPeriod(true)));
        HedraReportedValue::show(cb_value_log2, general(expectedPeriod(false)));
    }
    if (!m_pageVisited) {
        // A limit of 0 would show as 0 minutes, below the 0.01 the input accepts. Replacing it
        // with 0.01 hours shows 0.6 minutes, a value that can be submitted.
        const double hours = m_record.posaveSettings.maximumTime == 0.0f
                                 ? 0.01
                                 : double(m_record.posaveSettings.maximumTime);
        leTime->setText(surveyMinutesText(hours * 60.0));
        leHStd->setText(surveyDeviationText(double(m_record.posaveSettings.maximumHorizontalStdDev)));
        levStd->setText(surveyDeviationText(double(m_record.posaveSettings.maximumVerticalStdDev)));
    }
}

// The rover side follows the same rule as the master side: the wizard's answers at each refresh in
// the guided modes, the receiver's values once in automatic mode.
void CHedraWizardReviewSummaryPage::fillRoverInputs()
{
    if (m_mode != CCustomWizard::kAutomaticConfigMode) {
        const QString port = wizardText(kRoverPort);
        selectText(cb_port_serialConfig_rover, port);
        selectText(cb_port_im_rover, port);
        selectText(cb_type_im_rover, wizardText(kRoverCorrectionsType));
        selectText(cb_baudRate_serialConfig_rover, wizardText(kRoverBaudRate));
        return;
    }
    if (m_pageVisited)
        return;
    // A rover's port is taken over only if it is among the ports offered; otherwise the form
    // proposes a serial port that is not the program's own link.
    if (m_record.systemType == kRoverType && m_correctionPorts.contains(m_record.port))
        showRunningPort(m_record.port, cb_port_im_rover, cb_port_serialConfig_rover, cb_baudRate_serialConfig_rover);
    else
        showFirstOtherSerialPort({cb_port_serialConfig_rover, cb_port_im_rover}, cb_baudRate_serialConfig_rover);
    const int type = m_record.systemType == kRoverType ? m_record.correctionsType : -1;
    selectTypeOrFirst(cb_type_im_rover, m_correctionTypes.value(type == -1 ? kOrvanexMode : type));
}

// ---------------------------------------------------------------------------- comparison

bool CHedraWizardReviewSummaryPage::comparePosition() const
{
    // Compared at the inputs' own precision: a position taken from the
    // receiver and left alone is unchanged.
    return le_lat->text() != angleText(m_record.latitude) || le_long->text() != angleText(m_record.longitude)
           || le_alt->text() != heightText(m_record.height);
}

// A port without reported settings counts as different, so its rate is sent rather than assumed.
// The comparison is by number, not by text.
bool CHedraWizardReviewSummaryPage::serialDiffers(const QComboBox* portBox, const QComboBox* baudBox) const
{
    const CSerialConfigInfo* entry = serialConfigOf(m_record, serialCode(portBox->currentText()));
    return !entry || int(entry->baudRate) != baudBox->currentText().toInt();
}

bool CHedraWizardReviewSummaryPage::serialSetupDiffers(const QComboBox* interfacePort, const QComboBox* serialPort,
                                                       const QComboBox* baudRate) const
{
    return hasSerialSettings(interfacePort, serialPort) && serialDiffers(serialPort, baudRate);
}

// The single answer behind the wizard's buttons: true offers Submit, false offers Disable. A
// changed role already counts as a difference, so the detailed comparisons run only when the form
// shows the role the receiver has.
bool CHedraWizardReviewSummaryPage::formDiffers() const
{
    // A receiver that runs neither role has nothing to disable: any set-up
    // shown configures it.
    if (m_record.systemType != kMasterType && m_record.systemType != kRoverType)
        return true;
    if ((m_record.systemType == kMasterType && !rb_master->isChecked())
        || (m_record.systemType == kRoverType && !rb_rover->isChecked()))
        return true;
    if (rb_master->isChecked())
        return masterFormDiffers();
    if (rb_rover->isChecked())
        return roverFormDiffers();
    return false;
}

bool CHedraWizardReviewSummaryPage::masterFormDiffers() const
{
    // The record's value must be exactly 0 for a static or 1 for a moving base. Any other value,
    // such as one not yet reported, makes the form differ.
    if (m_record.movingBaseStation != (rb_disable->isChecked() ? 0 : 1))
        return true;
    if (rb_disable->isChecked()) {
        // Compares the kind of position first: a receiver with a fixed position differs from a
        // form set to survey, and a running survey differs from a form set to a fixed position.
        // The values are compared only for the kind that is selected.
        if ((m_record.fixSettings.fixType == kFixPosition && !rb_fix->isChecked())
            || (m_record.posaveSettings.state == 1 && !rb_autosurvey->isChecked()))
            return true;
        if (rb_fix->isChecked() && comparePosition())
            return true;
        const CHedraConfigWizardData::PosaveSettings& survey = m_record.posaveSettings;
        if (rb_autosurvey->isChecked()
            && !(showsReportedLimit(leTime, surveyMinutesText(double(survey.maximumTime) * 60.0))
                 && showsReportedLimit(leHStd, surveyDeviationText(double(survey.maximumHorizontalStdDev)))
                 && showsReportedLimit(levStd, surveyDeviationText(double(survey.maximumVerticalStdDev)))))
            return true;
    } else if (entryDiffers(firstReceivingEntry(m_record, m_correctionTypes), &CInterfaceModeInfo::receiveMode,
                            serialCode(cb_port_imr->currentText()), typeCode(cb_type_imr->currentText()))) {
        // For a moving base the receiving port and format take the place of the position in the
        // comparison; a static base skips them because the form does not show them.
        return true;
    }
    if (serialSetupDiffers(cb_port_imt, cb_port_serialConfig, cb_baudRate_serialConfig))
        return true;
    if (entryDiffers(firstTransmittingEntry(m_record, m_correctionTypes), &CInterfaceModeInfo::transmitMode,
                     masterTx(), masterTxType()))
        return true;
    // The expected periods are those for the port and format now selected, so after a change of
    // either the shown periods may differ although nobody touched them.
    return cb_value_log1->currentText().toDouble() != expectedPeriod(true)
           || cb_value_log2->currentText().toDouble() != expectedPeriod(false);
}

bool CHedraWizardReviewSummaryPage::roverFormDiffers() const
{
    if (serialSetupDiffers(cb_port_im_rover, cb_port_serialConfig_rover, cb_baudRate_serialConfig_rover))
        return true;
    return entryDiffers(firstReceivingEntry(m_record, m_correctionTypes), &CInterfaceModeInfo::receiveMode, roverRx(),
                        typeCode(cb_type_im_rover->currentText()));
}

void CHedraWizardReviewSummaryPage::compareValues()
{
    // An edit hides the result; the page's own refill is no edit.
    if (!m_refilling) {
        if (m_messageTimer->isActive())
            m_messageTimer->stop();
        statusMessageLabel->hide();
    }
    // The whole form is compared afresh rather than the edited input alone, so typing the old
    // value back makes the form count as unchanged again.
    onReceiverDataChanged(formDiffers());
}

void CHedraWizardReviewSummaryPage::onReceiverDataChanged(bool changed)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // After a verdict nothing is offered until the form shows the
    // receiver's values again.
    if (m_waitingForLogs) {
        owner->setSubmitDisabled(true);
        owner->showDisableButton(false);
        return;
    }
    // Submit and Disable exclude each other: one applies a changed form, the other ends the set-up
    // the receiver runs. Cancel goes with Submit, since without changes there is nothing to
    // cancel.
    owner->setSubmitDisabled(!changed);
    owner->showDisableButton(!changed);
    owner->setCancelDisabled(!changed);
}

// ---------------------------------------------------------------------------- records

void CHedraWizardReviewSummaryPage::updatePage(const QVariant& wizardData)
{
    // Entry point for every record. The order of the tests below is a priority: a queued
    // submission first, then a Disable, then the pause after a verdict, then ordinary refreshing,
    // and only then the answers of a configuration.
    CCustomWizard* owner = wizard();
    if (!owner || !m_connection)
        return;
    m_mode = owner->getWizardConfigMode();
    m_role = wizardText(kSelectHedraSystem);
    m_answer = wizardText(kMovingBaseStation);
    // Mode, role and answer are taken over even when the data is no record, so the step display
    // follows the wizard before any receiver data has come.
    if (!wizardData.canConvert<CHedraConfigWizardData>())
        return;
    m_record = wizardData.value<CHedraConfigWizardData>();
    m_mode = owner->getWizardConfigMode();
    // While the wizard counts the page as unvisited, the fill functions may overwrite the inputs
    // with the receiver's values; afterwards they leave automatic-mode inputs alone.
    m_pageVisited = owner->isPageVisited(kPageId);
    if ((m_record.systemType == kMasterType || m_record.systemType == kRoverType)
        && owner->displayMode() == CWizardOption::eWizardConfigMode) {
        statusMessageLabel->hide();
        setSummaryEnabled(true);
    }
    // State 1 is a submission under way. While it still waits its turn there are no answers to
    // judge, so the record only updates the message.
    if (owner->submitState() == 1 && !m_waitingForLogs
        && m_record.submissionWaiting) {
        showWaitingForSave();
        return;
    }
    // While a Disable is requested the record goes no further than this block, so a half-answered
    // Disable is neither compared with the form nor judged as a configuration. A master's Disable
    // passes here twice, once for each part.
    if (owner->isDisableRequested() == 1) {
        // Judged once the submission is over, the unlogs' answers too.
        if (owner->submitState() == 1 && allDisableResponsesIn() && !m_record.submissionRunning) {
            if (m_disablePart == DisablePart::RoleEnd)
                finishRoleEndStep();
            else
                showDisableResult();
        }
        return;
    }
    if (m_waitingForLogs)
        return;
    // State 2 means no submission is open; each verdict path sets it in the end. In that state the
    // record is plain news from the receiver and goes into the form.
    if (owner->submitState() == 2) {
        restoreRoleView();
        refreshFromReceiver();
        // The buttons follow the receiver; a result still on show stays.
        onReceiverDataChanged(formDiffers());
    } else if (m_masterStep) {
        // The master's part of a change to rover. Its first list ends the role and its second
        // clears what is left, and m_disablePart tells which of them these answers belong to.
        if (allDisableResponsesIn() && !m_record.submissionRunning) {
            if (m_disablePart == DisablePart::RoleEnd)
                finishRoleEndStep();
            else
                finishMasterStep();
        }
    } else if (allConfigureResponsesIn()) {
        showConfigureResult();
    } else {
        compareValues();
    }
}

// The end of the pause that scheduleRefresh began. Dropping the flag first lets the calls below,
// and later records, set the buttons again.
void CHedraWizardReviewSummaryPage::setWaitingForLogsAfterSubmit()
{
    m_waitingForLogs = false;
    if (wizard())
        wizard()->setSubmitState(2);
    // Without a refill to take, the ordinary refresh is enough, and it respects what the user has
    // typed on a visited page.
    if (!wizard() || !wizard()->takeRefillFromReceiver()) {
        refreshFromReceiver();
        return;
    }
    // A verdict is in: the inputs take the receiver's values once, as on a
    // first showing, so that nothing refused and nothing typed while the
    // submission ran stays on show as if applied. The result text stays.
    const bool visitedBefore = m_pageVisited;
    const int mode = m_mode;
    // The fill functions take the receiver's values only for an unvisited page in automatic mode,
    // so both are pretended for this one pass and put back below. Leaving in between would keep a
    // guided wizard in automatic mode.
    m_pageVisited = false;
    m_mode = CCustomWizard::kAutomaticConfigMode;
    m_refilling = true;
    // The role too: a refused change of role leaves the receiver's on show.
    restoreRoleView();
    refreshFromReceiver();
    m_refilling = false;
    m_pageVisited = visitedBefore;
    m_mode = mode;
    onReceiverDataChanged(formDiffers());
}

void CHedraWizardReviewSummaryPage::showWaitingForSave()
{
    showStatus(tr("Waiting for the running save to finish; the commands are sent after it."),
               CTheme::tileBackground());
    // showStatus has just started the timeout, as it does for each message that is no failure.
    // This one must stay for as long as the save runs, so the timer is stopped again.
    m_messageTimer->stop();
}

QString CHedraWizardReviewSummaryPage::failureHeadline() const
{
    return HedraReview::failureHeadline(m_record, QString(kConfigurationFailed));
}

QString CHedraWizardReviewSummaryPage::roleCaption() const
{
    return rb_master->isChecked() ? kHedraMasterPrefix : kHedraRoverPrefix;
}

// Shared by results, warnings and the waiting text. The colour carries the meaning: any colour
// other than kFailureColour lets the message vanish after kMessageTimeoutMs.
void CHedraWizardReviewSummaryPage::showStatus(const QString& text, const QColor& colour)
{
    statusMessageLabel->setText(text);
    statusMessageLabel->setStyleSheet(
        QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    statusMessageLabel->show();
    // A failure stays until the user edits or submits again.
    if (colour != kFailureColour)
        m_messageTimer->start(kMessageTimeoutMs);
    else
        m_messageTimer->stop();
    // The message stands at the foot of a form that may be taller than the
    // wizard's scroll area, which goes back to the top whenever the form's
    // height changes: while the message shows, every such change brings it
    // into view again, after the wizard's own scrolling.
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        // The nearest enclosing scroll area is used and remembered. Each message walks this way
        // again, and the unique connection keeps the slot from being attached once per message.
        if (auto* area = qobject_cast<QScrollArea*>(parent)) {
            m_scrollArea = area;
            connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                    &CHedraWizardReviewSummaryPage::keepStatusInView, Qt::UniqueConnection);
            break;
        }
    }
    // Runs after the current event, when the layout has had a chance to place the label that was
    // just shown; scrolling at once would use its old geometry.
    QTimer::singleShot(0, this, &CHedraWizardReviewSummaryPage::keepStatusInView);
}

void CHedraWizardReviewSummaryPage::keepStatusInView()
{
    // The label's visibility is tested because the connection outlives the message: once it is
    // hidden, a change of the form's height must not scroll the user's view.
    if (m_scrollArea && statusMessageLabel->isVisible())
        m_scrollArea->ensureWidgetVisible(statusFrame, 0, kStatusInViewMarginPx);
}

// The verdict on a master or rover set-up. The middle case is the last list of a role change: the
// master is already gone by then, so a plain failure text would hide what the receiver has
// accepted.
void CHedraWizardReviewSummaryPage::showConfigureResult()
{
    const bool ok = configureSucceeded();
    if (ok)
        showStatus(roleCaption() + QStringLiteral(" Configuration done Successfully"), CTheme::tileBackground());
    else if (m_roverAfterMaster)
        // The receiver took the master's disabling list: it is no master
        // any more, and the page says so beside the rover's failure.
        showStatus(HedraReview::failureHeadline(m_record,
                                                tr("Hedra MASTER was disabled, but Hedra ROVER was not configured"))
                       + failedCommandsText(m_record, m_commandList),
                   kFailureColour);
    else
        showStatus(failureHeadline() + failedCommandsText(m_record, m_commandList), kFailureColour);
    // Comes before the signal so that m_waitingForLogs is already set. A record that reaches
    // updatePage because of the signal is then not judged as a second result.
    scheduleRefresh();
    emit configurationComplete();
    if (ok && wizard())
        wizard()->setConfiguredView(true);
}

void CHedraWizardReviewSummaryPage::showDisableResult()
{
    const bool ok = disableSucceeded();
    if (ok)
        showStatus(roleCaption() + QStringLiteral(" Configuration Disabled Successfully"), CTheme::tileBackground());
    else
        showStatus(failureHeadline() + failedCommandsText(m_record, m_commandList) + acceptedRoleEndText(),
                   kFailureColour);
    emit configurationComplete();
    endDisable();
}

// Common end of a Disable, whether it succeeded, was refused or timed out. Resetting the request
// matters: left standing, it would make the next Submit build a disabling list again.
void CHedraWizardReviewSummaryPage::endDisable()
{
    CCustomWizard* owner = wizard();
    m_cleanupStep = false;
    if (!owner)
        return;
    owner->setSubmitState(2);
    // One verdict per Disable, whatever it was: the next Submit sends the
    // form, and the page follows the receiver's reports again.
    owner->setAutoConfigure(0);
    showReceiverAfterVerdict();
}

void CHedraWizardReviewSummaryPage::showReceiverAfterVerdict()
{
    // The tile asks the receiver for its settings again with every verdict;
    // until their reports are in, the form is not what the receiver has, so
    // nothing is offered. Then the inputs take the receiver's values, as on
    // a first showing, and the buttons follow them.
    m_waitingForLogs = true;
    if (CCustomWizard* owner = wizard()) {
        owner->showDisableButton(false);
        owner->setSubmitDisabled(true);
    }
    scheduleRefresh();
}

void CHedraWizardReviewSummaryPage::scheduleRefresh()
{
    // A submission made meanwhile cancels it (frameCommand): its own verdict
    // refreshes, and until then its answers are judged.
    m_waitingForLogs = true;
    // The ticket is copied into the timer call. If this refresh holds 5 and frameCommand raises
    // the counter to 6 before it fires, the numbers differ and nothing happens. Passing `this` as
    // context drops the call when the page is destroyed.
    QTimer::singleShot(kRefreshAfterResultMs, this, [this, ticket = ++m_refreshTicket] {
        if (ticket == m_refreshTicket)
            setWaitingForLogsAfterSubmit();
    });
}

QString CHedraWizardReviewSummaryPage::acceptedRoleEndText() const
{
    // The part that ended the role was accepted before this one went: the
    // receiver has that.
    if (m_disablePart != DisablePart::Cleanup || m_roleEndNames.isEmpty())
        return QString();
    return QLatin1Char('\n') + tr("Accepted before: %1").arg(m_roleEndNames.join(QStringLiteral(", ")));
}

// During a change from master to rover the rover button is already checked while the list sent is
// the master's, so the button alone would lead to the wrong set of expected answers.
bool CHedraWizardReviewSummaryPage::disablesRover() const
{
    return rb_rover->isChecked() && !m_masterStep;
}

void CHedraWizardReviewSummaryPage::finishRoleEndStep()
{
    // Judges the first list of the chain. Success leads to the cleanup list, both for a plain
    // Disable and for a change of role; which of them it is decides only how a failure is
    // reported.
    if (disableSucceeded()) {
        // The role has ended: only now what it left behind goes, after the
        // tile has closed this submission.
        m_cleanupStep = true;
        QTimer::singleShot(0, this, &CHedraWizardReviewSummaryPage::sendNextStep);
        return;
    }
    // Refused, unanswered or cut off: nothing more is sent, so the receiver
    // keeps its role and everything with it, as the page says.
    if (!m_changingToRover) {
        showDisableResult();
        return;
    }
    // Clears the chain only after disableSucceeded has been asked, because that answer depends on
    // m_masterStep through disablesRover.
    m_masterStep = false;
    m_changingToRover = false;
    const QString headline = HedraReview::failureHeadline(
        m_record, tr("Hedra MASTER was not disabled, so Hedra ROVER was not configured"));
    showStatus(headline + failedCommandsText(m_record, m_commandList), kFailureColour);
    emit configurationComplete();
    showReceiverAfterVerdict();
}

void CHedraWizardReviewSummaryPage::finishMasterStep()
{
    // Has to be read before the next line: disableSucceeded reaches disablesRover, and with
    // m_masterStep already cleared the master's answers would be judged as a rover's.
    const bool disabled = disableSucceeded();
    m_masterStep = false;
    if (disabled) {
        // After the tile has closed the master's submission.
        m_roverStep = true;
        QTimer::singleShot(0, this, &CHedraWizardReviewSummaryPage::sendNextStep);
        return;
    }
    // The role ended, but not all it left was cleared: the rover's list is
    // not sent, and the page names what the receiver took.
    m_changingToRover = false;
    const QString headline = HedraReview::failureHeadline(
        m_record, tr("Hedra MASTER was disabled only in part, so Hedra ROVER was not configured"));
    showStatus(headline + failedCommandsText(m_record, m_commandList) + acceptedRoleEndText(), kFailureColour);
    emit configurationComplete();
    showReceiverAfterVerdict();
}

// Runs from a zero timer, so things may have changed since it was set up. A timeout in between
// clears both step flags, and then no list is sent.
void CHedraWizardReviewSummaryPage::sendNextStep()
{
    if ((!m_roverStep && !m_cleanupStep) || !wizard()) {
        m_roverStep = false;
        m_cleanupStep = false;
        return;
    }
    wizard()->submit();
}

void CHedraWizardReviewSummaryPage::hideMessageLabel()
{
    if (m_messageTimer->isActive())
        m_messageTimer->stop();
    statusMessageLabel->hide();
}

void CHedraWizardReviewSummaryPage::updateCommandSubmissionStateOnLoaderTimeout()
{
    CCustomWizard* owner = wizard();
    // Applies only to a submission that is under way and not yet judged, so a timeout that arrives
    // after a verdict does not replace the result on show.
    if (!owner || owner->submitState() != 1 || m_waitingForLogs)
        return;
    // Drops the whole chain, not just the current list; otherwise a step already posted would
    // still send its commands after the failure was reported.
    m_masterStep = false;
    m_roverStep = false;
    m_cleanupStep = false;
    m_changingToRover = false;
    // Answers that never came count as a failure, named as such, and end a
    // Disable as its refusal would.
    showStatus(tr("No answer from the receiver in time") + failedCommandsText(m_record, m_commandList, true),
               kFailureColour);
    emit configurationComplete();
    if (owner->isDisableRequested() != 0)
        endDisable();
    else
        owner->setSubmitState(2);
}

// Returning false stops the submission, with the reason shown as a failure message where an input
// is to blame. Disabling and the follow-up steps of a chain skip the checks, so a chain is not
// interrupted by a question halfway.
bool CHedraWizardReviewSummaryPage::confirmSubmit()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return false;
    // The rover's step of a change from master was confirmed with the first.
    if (owner->isDisableRequested() != 0 || m_roverStep || m_cleanupStep)
        return true;
    if (!positionInputsInRange())
        return false;
    // The program's own link is never reconfigured, and a set-up without a
    // correction port has nothing to configure.
    const QString own = m_connection ? m_connection->receiverPortName() : QString();
    // Gathers only the ports this set-up will use. The receiving port counts for a moving base
    // with the advanced groups on; in the other cases it is not on show, and an unsuitable value
    // there must not block the user.
    QList<QComboBox*> ports;
    if (rb_rover->isChecked()) {
        ports = {cb_port_im_rover, cb_port_serialConfig_rover};
    } else {
        ports = {cb_port_imt, cb_port_serialConfig};
        if (rb_enable->isChecked() && m_advancedVisible)
            ports << cb_port_imr;
    }
    for (QComboBox* box : qAsConst(ports)) {
        const bool serialBox = box == cb_port_serialConfig || box == cb_port_serialConfig_rover;
        if (serialBox && !box->isEnabled())
            continue;   // a network correction port needs no serial set-up
        // An empty text is refused as a missing choice, even when `own` is empty too because there
        // is no connection; the message tests for it first for that reason.
        if (box->currentText().isEmpty() || box->currentText() == own) {
            showStatus(box->currentText().isEmpty()
                           ? tr("Select a port for the corrections.")
                           : tr("The receiver is connected through %1; select another port for the corrections.")
                                 .arg(own),
                       kFailureColour);
            return false;
        }
    }
    // The question is put only when a rover set-up would replace a running master, since that ends
    // a role the user may still need.
    if (!rb_rover->isChecked() || m_record.systemType != kMasterType)
        return true;
    const QMessageBox::StandardButton answer = CMessageBoxService::warning(
        nullptr, tr("Disable Master"),
        tr("Receiver is already configured as HEDRA MASTER. Do you wish to disable HEDRA MASTER and enable HEDRA "
           "ROVER?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this);
    return answer != QMessageBox::No;
}

// Marks the request in the wizard and sends nothing itself. endDisable sets the mark back to 0
// after the verdict.
void CHedraWizardReviewSummaryPage::disableConfiguration()
{
    if (wizard())
        wizard()->setAutoConfigure(1);
}

// ---------------------------------------------------------------------------- command lists

int CHedraWizardReviewSummaryPage::masterTx() const { return correctionCode(cb_port_imt->currentText()); }

int CHedraWizardReviewSummaryPage::masterTxType() const { return typeCode(cb_type_imt->currentText()); }

int CHedraWizardReviewSummaryPage::masterRx() const { return serialCode(cb_port_imr->currentText()); }

int CHedraWizardReviewSummaryPage::roverRx() const { return correctionCode(cb_port_im_rover->currentText()); }

double CHedraWizardReviewSummaryPage::positionValue(const QLineEdit* edit, double receiverValue, bool angle) const
{
    // An input that still shows the receiver's value sends that value whole.
    if (edit->text() == (angle ? angleText(receiverValue) : heightText(receiverValue)))
        return receiverValue;
    // Reached once the text differs from the receiver's value as displayed. Unreadable text would
    // become 0 here, which is why confirmSubmit runs positionInputsInRange first for a static
    // master.
    return QLocale::c().toDouble(edit->text().trimmed());
}

// Builds the list for one submission and sets every flag its answers will be judged by. Which list
// it is depends on the step flags left by the previous verdict, on a requested Disable, and on the
// role shown against the role in the record.
void CHedraWizardReviewSummaryPage::frameCommand()
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    m_commandList.clear();
    // The last result's refresh gives way to this submission.
    ++m_refreshTicket;
    m_waitingForLogs = false;
    m_roverFix = false;
    m_listSetsUpSerialPort = false;
    // A new submission: the last one's result goes at once.
    m_messageTimer->stop();
    statusMessageLabel->hide();
    // The step flags are good for one list: they are copied here and cleared below, so a later
    // submission by the user does not continue an old chain.
    const bool roverStep = m_roverStep;
    const bool cleanupStep = m_cleanupStep;
    m_roverAfterMaster = roverStep;
    m_masterStep = false;
    m_roverStep = false;
    m_cleanupStep = false;
    m_disablePart = DisablePart::Whole;
    // Tested before the Disable request, because during a plain Disable that request still stands
    // when the second part goes out; the other order would build the first part again.
    // m_masterStep then sends the answers to finishMasterStep only in a change of role.
    if (cleanupStep) {
        // The master's role has ended: what it left behind goes now.
        m_masterStep = m_changingToRover;
        buildDisableCommands(DisablePart::Cleanup);
    } else if (owner->isDisableRequested() != 0) {
        m_changingToRover = false;
        // A rover is disabled with a single list, so m_disablePart stays Whole and updatePage
        // shows the verdict as soon as the answers are in. A master starts with the part that ends
        // its role.
        if (rb_rover->isChecked())
            buildRoverDisableCommands();
        else
            buildDisableCommands(DisablePart::RoleEnd);
    } else if (rb_rover->isChecked() && !roverStep && m_record.systemType == kMasterType) {
        // The rover's list goes only after the master is disabled; nothing
        // is saved in between.
        m_changingToRover = true;
        m_masterStep = true;
        buildDisableCommands(DisablePart::RoleEnd);
    } else if (rb_rover->isChecked()) {
        m_changingToRover = false;
        buildRoverConfigureCommands();
    } else if (rb_master->isChecked()) {
        m_changingToRover = false;
        buildConfigureCommands();
    }
    // Only the list that ends a submission's chain saves.
    m_listSaves = m_saveConfig && !m_masterStep && m_disablePart != DisablePart::RoleEnd;
    // For a change from master to rover the first two lists are master steps and do not save; the
    // rover's list does. For a plain Disable of a master the first part does not save and the
    // cleanup does. The save goes last so that it covers the commands before it.
    if (m_listSaves)
        append(buildPageSaveConfigCommand());
    // The answers of an earlier submission never judge this one: the codes of
    // the page's copy start again from "none yet", as the agent's do.
    m_record.clearResponses();
}

// The rate is carried along even when it is not to be sent; `send` alone decides. It needs a
// serial port other than the program's own link and a rate the receiver does not already have.
CHedraSerialSetup CHedraWizardReviewSummaryPage::serialSetup(const QComboBox* interfacePort,
                                                             const QComboBox* serialPort,
                                                             const QComboBox* baudRate) const
{
    CHedraSerialSetup setup;
    setup.port = serialCode(serialPort->currentText());
    setup.baudRate = baudRate->currentText().toUInt();
    // Only a rate that differs from the receiver's is sent.
    setup.send = setsUpSerialPort(interfacePort, serialPort) && serialDiffers(serialPort, baudRate);
    return setup;
}

// Snapshot of the master form in the units of the commands, used for configuring and for disabling
// alike. Values still shown as the receiver reported them go back unrounded, through positionValue
// and surveyLimit.
CHedraMasterSetup CHedraWizardReviewSummaryPage::masterSetup() const
{
    CHedraMasterSetup setup;
    setup.serial = serialSetup(cb_port_imt, cb_port_serialConfig, cb_baudRate_serialConfig);
    setup.moving = !rb_disable->isChecked();
    setup.advanced = m_advancedVisible;
    setup.fixedPosition = rb_fix->isChecked();
    setup.txPort = masterTx();
    setup.txType = masterTxType();
    setup.rxPort = masterRx();
    setup.rxType = typeCode(cb_type_imr->currentText());
    setup.splitPorts = m_splitPorts;
    setup.latitude = positionValue(le_lat, m_record.latitude, true);
    setup.longitude = positionValue(le_long, m_record.longitude, true);
    setup.height = positionValue(le_alt, m_record.height, false);
    const CHedraConfigWizardData::PosaveSettings& survey = m_record.posaveSettings;
    // The reported limit is in hours and the input in minutes. An untouched input returns the
    // reported hours as they are; an edited "30" becomes 0.5.
    setup.surveyHours =
        surveyLimit(leTime, surveyMinutesText(double(survey.maximumTime) * 60.0), survey.maximumTime, 60.0);
    setup.horizontalStdDev = surveyLimit(leHStd, surveyDeviationText(double(survey.maximumHorizontalStdDev)),
                                         survey.maximumHorizontalStdDev);
    setup.verticalStdDev =
        surveyLimit(levStd, surveyDeviationText(double(survey.maximumVerticalStdDev)), survey.maximumVerticalStdDev);
    setup.observationPeriod = cb_value_log1->currentText().toDouble();
    setup.referencePeriod = cb_value_log2->currentText().toDouble();
    return setup;
}

CHedraRoverSetup CHedraWizardReviewSummaryPage::roverSetup() const
{
    CHedraRoverSetup setup;
    setup.serial = serialSetup(cb_port_im_rover, cb_port_serialConfig_rover, cb_baudRate_serialConfig_rover);
    setup.rxPort = roverRx();
    setup.rxType = typeCode(cb_type_im_rover->currentText());
    return setup;
}

void CHedraWizardReviewSummaryPage::buildConfigureCommands()
{
    const CHedraMasterSetup setup = masterSetup();
    if (setup.serial.send)
        m_listSetsUpSerialPort = true;
    // Set after `setup` was taken, so this list still carries the earlier value; the next
    // disabling list is built with true and buildDisableCommands then resets it.
    if (setup.moving && m_advancedVisible)
        m_splitPorts = true;
    m_commandList << masterConfigureCommands(setup, m_record);
}

void CHedraWizardReviewSummaryPage::buildDisableCommands(DisablePart part)
{
    CHedraMasterSetup setup = masterSetup();
    // The position cleared is the one the inputs show.
    setup.latitude = QLocale::c().toDouble(le_lat->text());
    setup.longitude = QLocale::c().toDouble(le_long->text());
    setup.height = QLocale::c().toDouble(le_alt->text());
    m_disablePart = part;
    // Returns before the names below are touched: acceptedRoleEndText needs those of the first
    // part to say what was accepted if the cleanup fails.
    if (part == DisablePart::Cleanup) {
        m_commandList << masterCleanupCommands(setup);
        return;
    }
    m_commandList << masterRoleEndCommands(setup, m_record);
    m_roleEndNames.clear();
    // frameCommand emptied the list beforehand, so it holds just the role-ending commands. Each is
    // named by its message id, and a name is kept once, so two interface-mode commands appear as
    // one entry in the message.
    for (const QString& command : qAsConst(m_commandList))
        m_roleEndNames << (CSubmissionTracker::binaryMessageId(command) == CHedraConfigViewAgent::kMovingBaseStationId
                               ? QStringLiteral("MOVINGBASESTATION")
                               : QStringLiteral("INTERFACEMODE"));
    m_roleEndNames.removeDuplicates();
    m_splitPorts = false;
}

void CHedraWizardReviewSummaryPage::buildRoverConfigureCommands()
{
    const CHedraRoverSetup setup = roverSetup();
    if (setup.serial.send)
        m_listSetsUpSerialPort = true;
    // The builder reports through this whether the list clears the position. m_roverFix passes
    // that on to sentList, so that an answer to it is expected only when such a command was sent.
    bool clearsFix = false;
    m_commandList << roverConfigureCommands(setup, m_record, &clearsFix);
    if (clearsFix)
        m_roverFix = true;
}

void CHedraWizardReviewSummaryPage::buildRoverDisableCommands()
{
    m_commandList << roverDisableCommands(roverSetup(), m_record);
}

// ---------------------------------------------------------------------------- completion

HedraReview::CSentList CHedraWizardReviewSummaryPage::sentList(bool disabling) const
{
    // Describes the list last sent, so that the judging functions know which answers to expect. It
    // draws on the flags frameCommand and the builders set, and on the role and position buttons.
    CSentList list;
    list.part = disabling ? m_disablePart : DisablePart::Whole;
    list.rover = disabling ? disablesRover() : rb_rover->isChecked();
    list.saves = m_listSaves;
    list.setsUpSerialPort = m_listSetsUpSerialPort;
    list.roverFix = m_roverFix;
    list.staticMaster = rb_disable->isChecked();
    // A static master without the advanced groups is always given a FIX.
    list.fixedPosition = rb_fix->isChecked() || (!disabling && !m_advancedVisible);
    return list;
}

bool CHedraWizardReviewSummaryPage::allConfigureResponsesIn() const
{
    // A lost link ended the submission: nothing more is coming.
    if (endedByLostLink(m_record))
        return true;
    // The answers of the correction logs' LOG commands are in only once
    // the submission is over; a refused one is the result, logs listed or not.
    if (!allAnswered(configureAnswers(m_record, sentList(false))) || m_record.submissionRunning)
        return false;
    // A master's set-up is complete only when its correction logs also appear in the record, for
    // the format and port selected. A rover has none to wait for, and a refused command settles
    // the result without them.
    return rb_rover->isChecked() || !m_record.otherCommandFailures.isEmpty()
           || correctionLogsListed(m_record, masterTxType(), masterTx());
}

bool CHedraWizardReviewSummaryPage::configureSucceeded() const
{
    // A rejected SERIALCONFIG is a failed set-up, not a success; so is a
    // correction log the receiver would not log.
    return allAccepted(configureAnswers(m_record, sentList(false))) && m_record.otherCommandFailures.isEmpty();
}

// Says only that no further answers are expected, not that they were good. Its callers in
// updatePage also wait until the submission has stopped running.
bool CHedraWizardReviewSummaryPage::allDisableResponsesIn() const
{
    if (endedByLostLink(m_record))
        return true;
    return allAnswered(disableAnswers(m_record, sentList(true)));
}

bool CHedraWizardReviewSummaryPage::disableSucceeded() const
{
    // Answers missing after a lost link are not acceptances, so a Disable cut off that way ends as
    // a failure although allDisableResponsesIn returned true.
    return allAccepted(disableAnswers(m_record, sentList(true))) && m_record.otherCommandFailures.isEmpty();
}
