/*
 * Builds the widget tree of the review form in one pass and leaves pointers to it in the class's
 * members. setupForm lays out the title and the role buttons, then hands one centred column to the
 * master, rover and status builders, which append their frames to it from top to bottom. The small
 * helpers create a widget with its parent and object name, and placing it in a layout stays with
 * their caller. The code fixes structure and look: apart from one baud rate the combo boxes and
 * edits are left empty, and no signal is connected here.
 */
#include "CHedraReviewForm.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CHedraWizardReviewSummaryPage.h"
#include "HedraFeatureConstants.h"

using namespace HedraConstants;

namespace {

// The form's texts keep the page's translation context.
QString text(const char* source) { return CHedraWizardReviewSummaryPage::tr(source); }

// A QFrame starts without a border, so this one only groups its children: hiding the frame hides
// them together. The parent owns it, but the caller still has to put it into a layout.
QFrame* plainFrame(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

// The position is filled in at %1, so "top center" gives "subcontrol-position: top center;". The
// title is drawn in the margin area, which is why margin-top is 1.2em: without that space it would
// have no room above the border.
QString groupBoxStyle(const char* titlePosition)
{
    return QStringLiteral("QGroupBox { border: 1px solid gray; border-radius: 5px; margin-top: 1.2em; "
                          "padding-bottom: 6px; } QGroupBox::title { subcontrol-origin: margin; "
                          "subcontrol-position: %1; }")
        .arg(QLatin1String(titlePosition));
}

// The style sheet selects by type, so a group box nested inside this one would take the same
// border and title position.
QGroupBox* groupBox(const QString& name, const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setStyleSheet(groupBoxStyle("top center"));
    return box;
}

// The box comes back without items and outside any layout; the caller places it.
QComboBox* addCombo(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// No validator, range or text is set, so the edit takes any input until other code restricts it.
QLineEdit* addLineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// Besides creating the button, this appends it to m_helpButtons, so the order of the calls is the
// order of that list. With the master's part built first, MovingBSHelpButton is at index 0,
// positionHelpButton at 1, and the rover's two buttons come last, at 6 and 7.
QToolButton* CHedraReviewForm::addHelpButton(const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setAutoRaise(true);
    m_helpButtons << button;
    return button;
}

// The three pointers are passed by reference, so the widgets made here land directly in the
// caller's members, which must not be read before this returns. Call it once for each box, since a
// widget can carry only one top-level layout.
void CHedraReviewForm::addPortTypeBox(QGroupBox* box, QComboBox*& port, const QString& portName, QComboBox*& type,
                                      const QString& typeName, QToolButton*& help, const QString& helpName,
                                      const QString& secondLabel)
{
    auto* layout = new QGridLayout(box);
    // The second combo box serves two purposes: callers pass a correction type box or a baud rate
    // box, and only secondLabel tells the user which it is.
    port = addCombo(portName, box);
    type = addCombo(typeName, box);
    help = addHelpButton(helpName, box);
    layout->addWidget(new QLabel(text("Port"), box), 0, 0);
    layout->addWidget(port, 0, 1);
    layout->addWidget(help, 0, 2);
    layout->addWidget(new QLabel(secondLabel, box), 1, 0);
    layout->addWidget(type, 1, 1);
}

// Must run once, before anything uses the members, which are null until then. Slots can be
// connected by object name only afterwards, because that lookup walks the children that exist at
// the time. A second run would find the page's layout already taken and point the members at a
// second set of widgets.
void CHedraReviewForm::setupForm(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    pageTitle = new QLabel(kReviewSummaryTitle, page);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    // The font is copied, changed and set back, so the label keeps its own family and other
    // attributes.
    QFont titleFont = pageTitle->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    pageTitle->setFont(titleFont);
    pageTitle->setAlignment(Qt::AlignCenter);
    outer->addWidget(pageTitle);

    // A layout made without a parent gets its owner when addLayout takes it in; the buttons
    // themselves belong to the page from the start.
    auto* roleRow = new QHBoxLayout;
    rb_master = new QRadioButton(text("Master"), page);
    rb_master->setObjectName(QStringLiteral("rb_master"));
    rb_rover = new QRadioButton(text("Rover"), page);
    rb_rover->setObjectName(QStringLiteral("rb_rover"));
    for (QRadioButton* button : {rb_master, rb_rover}) {
        QFont font = button->font();
        font.setPointSize(14);
        button->setFont(font);
    }
    roleRow->addStretch(1);
    roleRow->addWidget(rb_master);
    roleRow->addSpacing(40);
    roleRow->addWidget(rb_rover);
    roleRow->addStretch(1);
    outer->addLayout(roleRow);

    // The equal stretches on both sides take up the spare width, so the column stays centred
    // instead of spreading over a wide page.
    auto* middle = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    middle->addStretch(1);
    middle->addLayout(column);
    middle->addStretch(1);
    outer->addLayout(middle);

    // The order of these calls sets both the order of the frames on screen and the order of
    // m_helpButtons. A hidden frame takes no room in the column, so the parts below it move up.
    setupMasterPart(page, column);
    setupRoverPart(page, column);
    setupStatusPart(page, column);
    // This takes the spare height, so the parts stay together at the top.
    outer->addStretch(1);
}

// Everything here is a descendant of masterFrame, so showing or hiding that one frame switches the
// whole part.
void CHedraReviewForm::setupMasterPart(QWidget* page, QBoxLayout* column)
{
    masterFrame = plainFrame(QStringLiteral("masterFrame"), page);
    auto* masterLayout = new QVBoxLayout(masterFrame);
    auto* movingRow = new QHBoxLayout;
    movingBSLabel = new QLabel(text("Moving Base Station"), masterFrame);
    movingBSLabel->setObjectName(QStringLiteral("movingBSLabel"));
    // Radio buttons with the same parent exclude one another by default. This pair under
    // masterFrame is therefore independent of Master and Rover, whose parent is the page; with the
    // page as parent, only one of the four could be checked.
    rb_enable = new QRadioButton(text("Enable"), masterFrame);
    rb_enable->setObjectName(QStringLiteral("rb_enable"));
    rb_disable = new QRadioButton(text("Disable"), masterFrame);
    rb_disable->setObjectName(QStringLiteral("rb_disable"));
    MovingBSHelpButton = addHelpButton(QStringLiteral("MovingBSHelpButton"), masterFrame);
    movingRow->addWidget(movingBSLabel);
    movingRow->addWidget(rb_enable);
    movingRow->addWidget(rb_disable);
    movingRow->addWidget(MovingBSHelpButton);
    movingRow->addStretch(1);
    masterLayout->addLayout(movingRow);

    positionGroupBox = groupBox(QStringLiteral("positionGroupBox"), text("Position"), masterFrame);
    auto* positionLayout = new QVBoxLayout(positionGroupBox);
    // Both rows are kept as members so that their contents can still be changed after the form is
    // built.
    m_optionRow = new QHBoxLayout;
    m_valueRow = new QHBoxLayout;
    positionLayout->addLayout(m_optionRow);
    positionLayout->addLayout(m_valueRow);
    // The frame also gives Fix and Auto Survey a parent of their own, which keeps their choice
    // apart from Enable and Disable.
    frameRBFixAuto = plainFrame(QStringLiteral("frameRBFixAuto"), positionGroupBox);
    auto* optionLayout = new QHBoxLayout(frameRBFixAuto);
    rb_fix = new QRadioButton(text("Fix"), frameRBFixAuto);
    rb_fix->setObjectName(QStringLiteral("rb_fix"));
    rb_autosurvey = new QRadioButton(text("Auto Survey"), frameRBFixAuto);
    rb_autosurvey->setObjectName(QStringLiteral("rb_autosurvey"));
    positionHelpButton = addHelpButton(QStringLiteral("positionHelpButton"), frameRBFixAuto);
    optionLayout->addWidget(rb_fix);
    optionLayout->addWidget(rb_autosurvey);
    optionLayout->addWidget(positionHelpButton);
    optionLayout->addStretch(1);
    // Created as a child of the group box but put in no layout here; the option row starts with
    // frameRBFixAuto alone.
    frameLabelFix = plainFrame(QStringLiteral("frameLabelFix"), positionGroupBox);
    m_optionRow->addWidget(frameRBFixAuto);

    frameFix = plainFrame(QStringLiteral("frameFix"), positionGroupBox);
    auto* fixLayout = new QGridLayout(frameFix);
    le_lat = addLineEdit(QStringLiteral("le_lat"), frameFix);
    le_long = addLineEdit(QStringLiteral("le_long"), frameFix);
    le_alt = addLineEdit(QStringLiteral("le_alt"), frameFix);
    fixLayout->addWidget(new QLabel(text("Latitude (Degrees)"), frameFix), 0, 0);
    fixLayout->addWidget(le_lat, 0, 1);
    fixLayout->addWidget(new QLabel(text("Longitude (Degrees)"), frameFix), 1, 0);
    fixLayout->addWidget(le_long, 1, 1);
    fixLayout->addWidget(new QLabel(text("Altitude (Meters)"), frameFix), 2, 0);
    fixLayout->addWidget(le_alt, 2, 1);
    // Built in full beside frameFix, yet not added to m_valueRow, which starts with frameFix
    // alone. Its units differ by row: minutes for the time, metres for the two deviations.
    frameAutoSurvey = plainFrame(QStringLiteral("frameAutoSurvey"), positionGroupBox);
    auto* surveyLayout = new QGridLayout(frameAutoSurvey);
    leTime = addLineEdit(QStringLiteral("leTime"), frameAutoSurvey);
    leHStd = addLineEdit(QStringLiteral("leHStd"), frameAutoSurvey);
    levStd = addLineEdit(QStringLiteral("levStd"), frameAutoSurvey);
    surveyLayout->addWidget(new QLabel(text("Max. Time (Minutes)"), frameAutoSurvey), 0, 0);
    surveyLayout->addWidget(leTime, 0, 1);
    surveyLayout->addWidget(new QLabel(text("Max. Horz. Std. Deviation (Meters)"), frameAutoSurvey), 1, 0);
    surveyLayout->addWidget(leHStd, 1, 1);
    surveyLayout->addWidget(new QLabel(text("Max. Vert. Std. Deviation (Meters)"), frameAutoSurvey), 2, 0);
    surveyLayout->addWidget(levStd, 2, 1);
    m_valueRow->addWidget(frameFix);
    masterLayout->addWidget(positionGroupBox);

    InterfaceModeTxGroupBox = groupBox(QStringLiteral("InterfaceModeTxGroupBox"), kInterfaceModeTx, masterFrame);
    addPortTypeBox(InterfaceModeTxGroupBox, cb_port_imt, QStringLiteral("cb_port_imt"), cb_type_imt,
                   QStringLiteral("cb_type_imt"), interfaceModeTxHelpButton,
                   QStringLiteral("interfaceModeTxHelpButton"), text("Correction Type"));
    masterLayout->addWidget(InterfaceModeTxGroupBox);
    serialConfigMasterGBox = groupBox(QStringLiteral("serialConfigMasterGBox"), text("Serial Config"), masterFrame);
    addPortTypeBox(serialConfigMasterGBox, cb_port_serialConfig, QStringLiteral("cb_port_serialConfig"),
                   cb_baudRate_serialConfig, QStringLiteral("cb_baudRate_serialConfig"), serialConfigTxHelpButton,
                   QStringLiteral("serialConfigTxHelpButton"), text("Baud Rate"));
    // This has to follow addPortTypeBox, which creates the combo box. As the first item it also
    // becomes the current one.
    cb_baudRate_serialConfig->addItem(kDefaultBaudRate);
    masterLayout->addWidget(serialConfigMasterGBox);

    // One help button in the first row serves both log rows.
    hedraLogsGBox = groupBox(QStringLiteral("hedraLogsGBox"), text("Hedra Logs"), masterFrame);
    auto* logsLayout = new QGridLayout(hedraLogsGBox);
    label_log1 = new QLabel(text("Log RTCAOBS2 Ontime"), hedraLogsGBox);
    label_log1->setObjectName(QStringLiteral("label_log1"));
    label_log2 = new QLabel(text("Log RTCAREF Ontime"), hedraLogsGBox);
    label_log2->setObjectName(QStringLiteral("label_log2"));
    cb_value_log1 = addCombo(QStringLiteral("cb_value_log1"), hedraLogsGBox);
    cb_value_log2 = addCombo(QStringLiteral("cb_value_log2"), hedraLogsGBox);
    // Without a focus policy the two period boxes are skipped by the Tab key and take no focus on
    // a click, though the mouse can still open them.
    cb_value_log1->setFocusPolicy(Qt::NoFocus);
    cb_value_log2->setFocusPolicy(Qt::NoFocus);
    hedraLogsHelpButton = addHelpButton(QStringLiteral("hedraLogsHelpButton"), hedraLogsGBox);
    logsLayout->addWidget(label_log1, 0, 0);
    logsLayout->addWidget(new QLabel(text("Period"), hedraLogsGBox), 0, 1);
    logsLayout->addWidget(cb_value_log1, 0, 2);
    logsLayout->addWidget(hedraLogsHelpButton, 0, 3);
    logsLayout->addWidget(label_log2, 1, 0);
    logsLayout->addWidget(new QLabel(text("Period"), hedraLogsGBox), 1, 1);
    logsLayout->addWidget(cb_value_log2, 1, 2);
    masterLayout->addWidget(hedraLogsGBox);

    InterfaceModeRxGroupBox = groupBox(QStringLiteral("InterfaceModeRxGroupBox"), text("Interface Mode(Rx)"),
                                       masterFrame);
    addPortTypeBox(InterfaceModeRxGroupBox, cb_port_imr, QStringLiteral("cb_port_imr"), cb_type_imr,
                   QStringLiteral("cb_type_imr"), interfaceModeRxHelpButton,
                   QStringLiteral("interfaceModeRxHelpButton"), text("Correction Type"));
    masterLayout->addWidget(InterfaceModeRxGroupBox);
    column->addWidget(masterFrame);
}

// Mirrors the master's part with its own widgets, so the same setting has two sets of boxes: a
// value put into cb_port_serialConfig does not appear in cb_port_serialConfig_rover.
void CHedraReviewForm::setupRoverPart(QWidget* page, QBoxLayout* column)
{
    roverFrame = plainFrame(QStringLiteral("roverFrame"), page);
    auto* roverLayout = new QVBoxLayout(roverFrame);
    InterfaceModeGroupBox = groupBox(QStringLiteral("InterfaceModeGroupBox"), kInterfaceMode, roverFrame);
    addPortTypeBox(InterfaceModeGroupBox, cb_port_im_rover, QStringLiteral("cb_port_im_rover"), cb_type_im_rover,
                   QStringLiteral("cb_type_im_rover"), InterfaceModeHelpButton,
                   QStringLiteral("InterfaceModeHelpButton"), text("Correction Type"));
    roverLayout->addWidget(InterfaceModeGroupBox);
    serialConfigGBox = groupBox(QStringLiteral("serialConfigGBox"), text("Serial Config"), roverFrame);
    addPortTypeBox(serialConfigGBox, cb_port_serialConfig_rover, QStringLiteral("cb_port_serialConfig_rover"),
                   cb_baudRate_serialConfig_rover, QStringLiteral("cb_baudRate_serialConfig_rover"),
                   serialConfigRxHelpButton, QStringLiteral("serialConfigRxHelpButton"), text("Baud Rate"));
    roverLayout->addWidget(serialConfigGBox);
    column->addWidget(roverFrame);
}

// The status frame is a sibling of the master and rover frames, so its message can stay visible
// whichever of them is hidden. The label starts without text.
void CHedraReviewForm::setupStatusPart(QWidget* page, QBoxLayout* column)
{
    statusFrame = plainFrame(QStringLiteral("statusFrame"), page);
    auto* statusLayout = new QVBoxLayout(statusFrame);
    statusMessageLabel = new QLabel(statusFrame);
    statusMessageLabel->setObjectName(QStringLiteral("statusMessageLabel"));
    // A label with word wrap can be squeezed very narrow by the layout; the minimum keeps lines at
    // a readable width, and longer messages grow downwards.
    statusMessageLabel->setMinimumWidth(250);
    QFont statusFont = statusMessageLabel->font();
    statusFont.setPointSize(14);
    statusMessageLabel->setFont(statusFont);
    statusMessageLabel->setAlignment(Qt::AlignCenter);
    statusMessageLabel->setWordWrap(true);
    statusLayout->addWidget(statusMessageLabel);
    column->addWidget(statusFrame);
}
