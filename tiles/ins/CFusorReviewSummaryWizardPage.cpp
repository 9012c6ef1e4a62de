/*
 * Shows the receiver's INS settings in one form of editors, compares them with the last record and
 * offers Submit only when a command would result. buildCommandIdList picks the editors and command
 * ids for the receiver's generation and the chosen options; loadEditors then fills the editors
 * from the wizard's fields for visited pages and from the record otherwise. The edit slots store
 * changes in those fields, and compareValues sets the buttons from changedCommands. The id list
 * must be current before loading, because loading ends in that comparison. m_loading marks the
 * page's own changes, and m_showReceiverValues lets the record win after a submission.
 */
#include "CFusorReviewSummaryWizardPage.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "CAlignmentModeWidget.h"
#include "CApplyVehicleBodyRotationWidget.h"
#include "CCommandHelpDialog.h"
#include "CConnectImuCommandDataHelper.h"
#include "CConnectImuDataWidget.h"
#include "CCustomWizard.h"
#include "CFusorRotationWidgets.h"
#include "CFusorWizardPage.h"
#include "CGPSDataHelper.h"
#include "CHeaveFilterWidget.h"
#include "CMessageDatabase.h"
#include "CSaveConfigSequence.h"
#include "CSetImuOrientationCommandDataHelper.h"
#include "CSetImuOrientationWidget.h"
#include "CSetImuToAntOffset2Widget.h"
#include "CSetImuToAntOffsetWidget.h"
#include "CSetInsOffsetWidget.h"
#include "CSetInsTranslationWidget.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "FusorOrientationMaths.h"
#include "FusorReviewValues.h"
#include "FusorReviewVerdict.h"
#include "ScreenDpi.h"

using namespace FusorConfigKeys;
using namespace FusorCommandId;
using namespace FusorReviewValues;

namespace {

// One degree divided by 3600, rounded. It is compared with ==, so it has to stay a float like the
// deviations it meets: the double 0.0002778 would not equal the float one.
constexpr float kOneArcSecond = 0.0002778f;
// Keys into the option map under kAdvConfigOption. They have to match the numbers the choice page
// stores there; 8 and 9 are also the numbers of the alignment and heave pages.
constexpr int kDualAntennaOption = 6;
constexpr int kOutputOffsetOption = 7;
constexpr int kAlignmentOption = 8;
constexpr int kHeaveOption = 9;

// An unset or foreign value gives an empty map, in which each option reads as not chosen.
FusorOptionMap optionMap(const QVariant& value)
{
    return value.canConvert<FusorOptionMap>() ? value.value<FusorOptionMap>() : FusorOptionMap();
}

} // namespace

// The order counts: buildForm creates the editors and the status widgets that the later steps
// connect and use. No receiver data is needed yet; updatePage brings the first record.
CFusorReviewSummaryWizardPage::CFusorReviewSummaryWizardPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    registerFusorEditorTypes();
    setPageId(eReviewSummaryWizardPage);
    setPageType(CWizardOption::eFinalPage);
    // Created without a parent, so no Qt parent deletes it and the destructor has to.
    m_ownHelp = new CCommandHelpDialog(nullptr);
    buildForm();
    connectEditors();
    // showResult starts this timer for a good result and stops it for a failure, so a success
    // message disappears by itself while a failure stays on show.
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &CFusorReviewSummaryWizardPage::onHideMessageLabel);
    // The frame stays visible for good; only the label inside it is shown and hidden with a
    // result.
    m_statusFrame->show();
    m_statusLabel->clear();
}

CFusorReviewSummaryWizardPage::~CFusorReviewSummaryWizardPage()
{
    delete m_ownHelp;
}

// Creates the editors for both generations at once, since the generation is known only when a
// record arrives; buildCommandIdList shows the ones that fit. The page's grid holds the title, the
// editors, the result line and the profile note in rows 0 to 3.
void CFusorReviewSummaryWizardPage::buildForm()
{
    setObjectName(QStringLiteral("CFusorReviewSummaryWizardPage"));
    resize(541, 574);
    setStyleSheet(QStringLiteral("QToolButton:checked{background-color: white;border: none;}"));
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    m_pageTitle = new QLabel(tr("Review Summary"), this);
    m_pageTitle->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = m_pageTitle->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    titleFont.setWeight(75);
    m_pageTitle->setFont(titleFont);
    m_pageTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pageTitle, 0, 0);

    // The wizard's own scroll area scrolls the page when the full view is
    // lower than the editors; the page adds none of its own, and the wizard
    // scrolls to the result line when a result is shown.
    m_commandFrame = new QFrame(this);
    m_commandFrame->setObjectName(QStringLiteral("commandFrame"));
    layout->addWidget(m_commandFrame, 1, 0);
    auto* grid = new QGridLayout(m_commandFrame);
    grid->setObjectName(QStringLiteral("commandGridLayout"));

    m_imu = new CConnectImuDataWidget(m_commandFrame);
    m_imu->setObjectName(QStringLiteral("widgetConnectIMU"));
    m_orientation = new CSetImuOrientationWidget(m_commandFrame);
    m_orientation->setObjectName(QStringLiteral("widgetIMUOrientation"));
    m_insRotation = new CSetInsRotationWidget(m_commandFrame);
    m_insRotation->setObjectName(QStringLiteral("widgetInsRotation"));
    m_applyRotation = new CApplyVehicleBodyRotationWidget(m_commandFrame);
    m_applyRotation->setObjectName(QStringLiteral("widgetAVBR"));
    m_vehicleBodyRotation = new CVehicleBodyRotationWidget(m_commandFrame);
    m_vehicleBodyRotation->setObjectName(QStringLiteral("widgetVBR"));
    m_insTranslation = new CSetInsTranslationWidget(m_commandFrame);
    m_insTranslation->setObjectName(QStringLiteral("widgetInsTranslation"));

    m_leverArmGroup = new QGroupBox(tr("IMU To ANT Offset"), m_commandFrame);
    m_leverArmGroup->setObjectName(QStringLiteral("IMUToANTOffsetGBox"));
    QFont groupFont = m_leverArmGroup->font();
    groupFont.setPointSize(14);
    m_leverArmGroup->setFont(groupFont);
    m_leverArmGroup->setStyleSheet(
        QStringLiteral("QGroupBox{border: 1px solid grey;border-radius: 5px;margin-top: 4ex;}"
                       "QGroupBox::title{subcontrol-origin: margin;subcontrol-position: top center;right:13em;}"));
    // The width is scaled with the screen: a scale of 1.5 gives 900. The cast cuts off any
    // fraction.
    m_leverArmGroup->setMinimumWidth(int(600 * screenScale()));
    auto* groupLayout = new QVBoxLayout(m_leverArmGroup);
    m_antenna1 = new CSetImuToAntOffsetWidget(m_leverArmGroup);
    m_antenna1->setObjectName(QStringLiteral("widgetSetIMuToAntoffset"));
    m_antenna2 = new CSetImuToAntOffset2Widget(m_leverArmGroup);
    m_antenna2->setObjectName(QStringLiteral("widgetSetIMuToAnt2offset"));
    groupLayout->addWidget(m_antenna1);
    groupLayout->addWidget(m_antenna2);

    m_insOffset = new CSetInsOffsetWidget(m_commandFrame);
    m_insOffset->setObjectName(QStringLiteral("widgetInsOffset"));
    m_alignment = new CAlignmentModeWidget(m_commandFrame);
    m_alignment->setObjectName(QStringLiteral("widgetAlignmentMode"));
    m_heave = new CHeaveFilterWidget(m_commandFrame);
    m_heave->setObjectName(QStringLiteral("widgetHeavFilter"));

    // The editors that setSummaryEnabled switches together and whose help requests are connected.
    // The lever-arm group box is left out: it is only a frame around the two antenna editors,
    // which are listed themselves.
    m_editors = {m_imu,       m_orientation, m_insRotation, m_applyRotation, m_vehicleBodyRotation, m_insTranslation,
                 m_antenna2,  m_antenna1,    m_insOffset,   m_alignment,     m_heave};

    // The rows, top to bottom, each with its empty placeholder.
    const struct
    {
        QWidget* editor;
        const char* placeholder;
    } rows[] = {{m_imu, "mainWidgetConnectIMU"},
                {m_orientation, "mainWidgetOrientation"},
                {m_applyRotation, "mainWidgetAVBR"},
                {m_vehicleBodyRotation, "mainWidgetVBR"},
                {m_insRotation, "mainWidgetInsRotation"},
                {m_leverArmGroup, "mainWidgetSetImuToAntOffset"},
                {m_insTranslation, "mainWidgetInsTranslation"},
                {m_insOffset, "mainWidgetInsOffset"},
                {m_alignment, "mainWidgetAlignmentMode"},
                {m_heave, "mainWidgetHeaveFilter"}};
    int row = 0;
    // Each editor goes to column 0 and its placeholder to column 1 of the same row. The ten
    // entries fill rows 0 to 9, so the generation note below lands in row 10, across both columns.
    // The map is keyed by editor so that setEditorShown can be handed the matching placeholder.
    for (const auto& entry : rows) {
        auto* placeholder = new QWidget(m_commandFrame);
        placeholder->setObjectName(QLatin1String(entry.placeholder));
        grid->addWidget(entry.editor, row, 0);
        grid->addWidget(placeholder, row, 1);
        m_placeholders.insert(entry.editor, placeholder);
        ++row;
    }
    m_generationNote = new QLabel(tr("The receiver's INS generation is not known, so there is nothing to configure "
                                     "or submit."),
                                  m_commandFrame);
    m_generationNote->setObjectName(QStringLiteral("generationNote"));
    m_generationNote->setWordWrap(true);
    m_generationNote->setAlignment(Qt::AlignCenter);
    // Stays hidden until buildCommandIdList meets a generation other than 0 or 1.
    m_generationNote->hide();
    grid->addWidget(m_generationNote, row++, 0, 1, 2);
    // The antenna-2 editor shares the lever-arm group's row.
    auto* antenna2Placeholder = new QWidget(m_commandFrame);
    antenna2Placeholder->setObjectName(QStringLiteral("mainWidgetSetImuToAntoffset2"));
    // This placeholder is in no layout, so it has to stay hidden. buildCommandIdList therefore
    // passes a null placeholder when it shows the antenna-2 editor.
    antenna2Placeholder->hide();
    m_placeholders.insert(m_antenna2, antenna2Placeholder);
    // Antenna 1 and the group box share one placeholder, so both have to be given the same
    // visibility, as each branch of buildCommandIdList does.
    m_placeholders.insert(m_antenna1, m_placeholders.value(m_leverArmGroup));

    m_statusFrame = new QFrame(this);
    m_statusFrame->setObjectName(QStringLiteral("statusFrame"));
    layout->addWidget(m_statusFrame, 2, 0);
    auto* statusLayout = new QHBoxLayout(m_statusFrame);
    m_statusLabel = new QLabel(m_statusFrame);
    m_statusLabel->setObjectName(QStringLiteral("statusMessageLabel"));
    QFont statusFont = m_statusLabel->font();
    statusFont.setPointSize(14);
    m_statusLabel->setFont(statusFont);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    statusLayout->addWidget(m_statusLabel);

    // Beside Submit, outside the scrolled editors: what else a heave
    // submission changes.
    m_profileNote = new QLabel(
        tr("Submit also switches the INS profile to Marine Plus (SETINSPROFILE 34), which heave processing needs."),
        this);
    m_profileNote->setObjectName(QStringLiteral("insProfileNote"));
    m_profileNote->setWordWrap(true);
    m_profileNote->setAlignment(Qt::AlignCenter);
    m_profileNote->hide();
    layout->addWidget(m_profileNote, 3, 0);
}

// The connections exist before the first load, so a signal that an editor emits while loadEditors
// fills it reaches these slots too. userEdited tells the two cases apart by m_loading; the slots
// still store their fields in either case.
void CFusorReviewSummaryWizardPage::connectEditors()
{
    connect(m_imu, &CConnectImuDataWidget::dataChanged, this, &CFusorReviewSummaryWizardPage::onIMUDataChanged);
    connect(m_orientation, &CSetImuOrientationWidget::orientationChanged, this,
            &CFusorReviewSummaryWizardPage::onOrientationChanged);
    connect(m_insRotation, &CSetInsRotationWidget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetInsRotationDataChanged);
    connect(m_applyRotation, &CApplyVehicleBodyRotationWidget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetApplyVbrDataChanged);
    connect(m_vehicleBodyRotation, &CVehicleBodyRotationWidget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetVBRDataChanged);
    connect(m_insTranslation, &CSetInsTranslationWidget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetInsTranslationDataChanged);
    connect(m_insTranslation, &CSetInsTranslationWidget::dualAntennaSelectionChanged, this,
            &CFusorReviewSummaryWizardPage::onDualAntennaSelectionChanged);
    connect(m_antenna2, &CSetImuToAntOffset2Widget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetImuToAntOffset2DataChanged);
    connect(m_antenna2, &CSetImuToAntOffset2Widget::dualAntennaSelectionChanged, this,
            &CFusorReviewSummaryWizardPage::onDualAntennaSelectionChanged);
    connect(m_antenna1, &CSetImuToAntOffsetWidget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetImuToAntOffsetDataChanged);
    connect(m_insOffset, &CSetInsOffsetWidget::dataChanged, this,
            &CFusorReviewSummaryWizardPage::onSetInsOffsetDataChanged);
    // dataChanged is overloaded by its argument here and in the heave editor, so the wanted
    // overload has to be named by type; a plain member pointer would be ambiguous.
    connect(m_alignment, QOverload<FUSOR_ALIGNMENT_MODE>::of(&CAlignmentModeWidget::dataChanged), this,
            &CFusorReviewSummaryWizardPage::onAlignmentModeDataChanged);
    connect(m_alignment, QOverload<CSetInitAzimuthLogData>::of(&CAlignmentModeWidget::dataChanged), this,
            &CFusorReviewSummaryWizardPage::onSetInitAzimuthDataChanged);
    connect(m_alignment, &CAlignmentModeWidget::DisableSubmitButton, this,
            &CFusorReviewSummaryWizardPage::onDisableSubmitButton);
    connect(m_heave, QOverload<HEAVE_FILTER_MODE>::of(&CHeaveFilterWidget::dataChanged), this,
            &CFusorReviewSummaryWizardPage::onHeaveFilterModeDataChanged);
    connect(m_heave, QOverload<int>::of(&CHeaveFilterWidget::dataChanged), this,
            &CFusorReviewSummaryWizardPage::onHeaveAveragingPeriodChanged);
    for (QWidget* editor : qAsConst(m_editors)) {
        if (editor == m_antenna2)
            continue;
        // An editor of another class fails the cast and gets no help connection.
        if (auto* command = qobject_cast<CFusorCommandWidget*>(editor))
            connect(command, &CFusorCommandWidget::toShowHelpDialogBesideButton, this,
                    &CFusorReviewSummaryWizardPage::showHelpDialogBesideButton);
    }
}

// ---- navigation -------------------------------------------------------------

int CFusorReviewSummaryWizardPage::previousId() const
{
    // Back from the review: the last optional page chosen, else the choice.
    const QList<int> chosen = CFusorWizardPage::chosenOptionalPages(wizard());
    // Read from the back, so the last listed page wins: with 6 and 8 listed, Back leads to 8. The
    // bounds leave out the choice page and the review itself, so a list without a page between
    // them leads back to the choice.
    for (auto it = chosen.crbegin(); it != chosen.crend(); ++it) {
        if (*it > eConfigurationSelectionPage && *it < eReviewSummaryWizardPage)
            return *it;
    }
    return eConfigurationSelectionPage;
}

QMap<int, QString> CFusorReviewSummaryWizardPage::stepNames() const
{
    if (wizard()) {
        const QVariant steps = wizard()->field(kFusorConfigStateIndicator);
        // An unset, foreign or empty map is not used; the fixed steps take its place.
        if (steps.canConvert<FusorStepMap>() && !steps.value<FusorStepMap>().isEmpty())
            return steps.value<FusorStepMap>();
    }
    return fusorFixedStepMap();
}

int CFusorReviewSummaryWizardPage::currentStep() const
{
    // The map's keys are step numbers, not page ids, so the page looks for its own caption. The
    // map has to hold exactly the text fusorStepName gives for the review; otherwise the step is
    // 0.
    const QMap<int, QString> steps = stepNames();
    const QString caption = fusorStepName(eReviewSummaryWizardPage);
    for (auto it = steps.constBegin(); it != steps.constEnd(); ++it) {
        if (it.value() == caption)
            return it.key();
    }
    return 0;
}

// ---- field helpers ----------------------------------------------------------

QVariant CFusorReviewSummaryWizardPage::wizardField(const QString& key) const
{
    // Without a wizard the value is invalid, and fieldDouble then reads it as 0.
    return wizard() ? wizard()->field(key) : QVariant();
}

double CFusorReviewSummaryWizardPage::fieldDouble(const QString& key) const
{
    // An unset field or a text that is no number reads as 0.0. A visited page whose field was not
    // set therefore loads a zero, not the receiver's value.
    bool ok = false;
    const double value = wizardField(key).toDouble(&ok);
    return ok ? value : 0.0;
}

float CFusorReviewSummaryWizardPage::fieldFloat(const QString& key) const
{
    // Rounds to the nearest float, so 0.1 is no longer the same number as the double. The
    // generation-1 lever arms are read with fieldDouble to keep all their digits.
    return float(fieldDouble(key));
}

// Chooses the source for the parts of loadEditors: true takes the wizard's fields, false the
// receiver's record.
bool CFusorReviewSummaryWizardPage::visited(int pageId) const
{
    // After a submission's answers the editors show the receiver's values,
    // not what the user entered on the pages, until the user edits again.
    return !m_showReceiverValues && wizard() && wizard()->isPageVisited(pageId);
}

// The slots that take an edit call this first. It gives the wizard's fields priority over the
// record again and lets the next updatePage hide a kept failure message. Both flags stay as they
// are while loadEditors runs; without that test, loading the receiver's values would at once end
// the state that asked for them.
void CFusorReviewSummaryWizardPage::userEdited()
{
    if (m_loading)
        return;
    m_showReceiverValues = false;
    m_keepStatus = false;
}

// Tells a reported translation from one the receiver has not sent, which the numbers alone cannot
// do: a reported translation may be all zeros.
bool CFusorReviewSummaryWizardPage::hasRecordTranslation(int kind) const
{
    for (const CSetInsTranslationLogData& t : m_record.insTranslations)
        if (t.translationType == kind)
            return true;
    return false;
}

// A kind the record lacks comes back with type -1, which differs from the kinds 1, 2 and 4 asked
// for on this page. When a kind is listed twice, the first entry counts.
CSetInsTranslationLogData CFusorReviewSummaryWizardPage::recordTranslation(int kind) const
{
    for (const CSetInsTranslationLogData& t : m_record.insTranslations)
        if (t.translationType == kind)
            return t;
    CSetInsTranslationLogData missing;
    missing.translationType = -1;
    return missing;
}

bool CFusorReviewSummaryWizardPage::imuInputIncomplete() const
{
    // "Other" without a name the receiver can take (empty, "Unknown", or a
    // text that would add fields or lines to the CONNECTIMU line).
    return !m_imu->isImuTypeValid();
}

// isVisibleTo(this) asks whether the editor would be seen if the page were shown, so the answer
// also holds while the wizard is on another page. Plain isVisible would be false then. The page
// uses the same test for its other editors.
bool CFusorReviewSummaryWizardPage::alignmentEntryRefused() const
{
    // Only a shown alignment editor takes part; its check follows its method.
    return m_alignment->isVisibleTo(this) && !m_alignment->isEntryComplete();
}

// The four conditions are hardware, ticked box, editable and shown. Values typed for antenna 2
// stay in the fields when one of them fails, but no command is built from them.
bool CFusorReviewSummaryWizardPage::antenna2TakesPart() const
{
    // A box the user cannot see or change never sends antenna 2.
    return m_record.dualAntennaSupported && m_antenna2->isDualAntennaChecked() && m_antenna2->isEditable()
           && m_antenna2->isVisibleTo(this);
}

// Decides whether the kind-2 translation is compared and sent beside the kind-1 one. The hardware
// is asked as well as the box, so a tick alone is not enough.
bool CFusorReviewSummaryWizardPage::translation2TakesPart() const
{
    return m_record.dualAntennaSupported && m_insTranslation->isDualAntenna();
}

// ---- editor slots -----------------------------------------------------------

void CFusorReviewSummaryWizardPage::onIMUDataChanged(CConnectIMUData data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        w->setField(kImuPort, QVariant::fromValue(IMU_PORT(data.port)));
        w->setField(kImuType, QVariant::fromValue(IMU_TYPE(data.type)));
        // Type 0 is "Other", an IMU known by its name. An empty name is not stored, so the field
        // keeps the last one entered.
        if (data.type == 0 && !m_imu->otherImuText().isEmpty())
            w->setField(kImuTypeOther, m_imu->otherImuText());
        // compareValues has the last word on the button. When something differs, it enables Submit
        // and then asks for this same condition again in refreshSubmitBlock.
        w->setSubmitDisabled(imuInputIncomplete());
    }
    compareValues();
}

// Stores the two axes and turns the pair into angles for the rotation editor of the receiver's
// generation, so that orientation and rotation do not drift apart. Generation 1 gets the converted
// angles in the vehicle body rotation; otherwise the INS rotation gets them as they are.
void CFusorReviewSummaryWizardPage::onOrientationChanged(IMU_ORIENTATION_SWITCH upAxis,
                                                         IMU_FORWARD_ORIENTATION_SWITCH forwardAxis)
{
    userEdited();
    CCustomWizard* w = wizard();
    if (w) {
        w->setField(kUpwardImuOrientation, QVariant::fromValue(upAxis));
        w->setField(kForwardImuOrientation, QVariant::fromValue(forwardAxis));
    }
    const QList<double> angles = CSetImuOrientationCommandDataHelper::rotationFor(upAxis, forwardAxis);
    // With fewer than two angles there is no rotation to derive and the slot ends with only the
    // axes stored. With exactly two, the rotation editors stay as they are and the values are
    // still compared.
    if (angles.size() < 2)
        return;
    if (angles.size() >= 3) {
        if (m_record.receiverGeneration == 1) {
            // The up axis is read back from the field stored above; upAxis itself is the fallback,
            // for instance without a wizard.
            const int upCode = fusorFieldInt(wizardField(kUpwardImuOrientation), upAxis);
            const std::array<double, 3> r = imuOrientationToRotation(angles.at(0), angles.at(1), angles.at(2), upCode);
            CVehicleBodyRotationLogData rotation;
            rotation.x = r[0];
            rotation.y = r[1];
            rotation.z = r[2];
            // The conversion yields angles only, so the uncertainties come from the fields.
            // Leaving them out would replace what the user entered for them.
            rotation.xUncertainty = fieldFloat(kVbrXRotationUncert);
            rotation.yUncertainty = fieldFloat(kVbrYRotationUncert);
            rotation.zUncertainty = fieldFloat(kVbrZRotationUncert);
            m_vehicleBodyRotation->setRotation(rotation);
        } else {
            m_insRotation->setAngles(float(angles.at(0)), float(angles.at(1)), float(angles.at(2)));
        }
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetInsRotationDataChanged(CSetInsRotationLogData data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        // The INS rotation uses the same fields as the vehicle body rotation, so the rotation page
        // and loadEditors need one set of keys for both generations.
        w->setField(kVbrXRotation, double(data.x));
        w->setField(kVbrXRotationUncert, double(data.xStdDev));
        w->setField(kVbrYRotation, double(data.y));
        w->setField(kVbrYRotationUncert, double(data.yStdDev));
        w->setField(kVbrZRotation, double(data.z));
        w->setField(kVbrZRotationUncert, double(data.zStdDev));
        // The field holds a rotation type here but the apply state in onSetApplyVbrDataChanged.
        // The two editors belong to different generations and are not shown together, so a reader
        // has to know the generation before using the value.
        w->setField(kVbrState, QVariant::fromValue(INS_ROTATION_OFFSET_TYPE(data.rotationType)));
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetApplyVbrDataChanged(APPLY_VEHICLE_BODY_ROTATION_STATE state)
{
    userEdited();
    if (CCustomWizard* w = wizard())
        w->setField(kVbrState, QVariant::fromValue(state));
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetVBRDataChanged(CVehicleBodyRotationLogData data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        // The same six rotation fields as in onSetInsRotationDataChanged. The rotation state is
        // left alone, because the apply editor has its own signal for it.
        w->setField(kVbrXRotation, data.x);
        w->setField(kVbrXRotationUncert, data.xUncertainty);
        w->setField(kVbrYRotation, data.y);
        w->setField(kVbrYRotationUncert, data.yUncertainty);
        w->setField(kVbrZRotation, data.z);
        w->setField(kVbrZRotationUncert, data.zUncertainty);
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetInsTranslationDataChanged(CSetInsTranslationLogData data)
{
    userEdited();
    CCustomWizard* w = wizard();
    if (!w)
        return;
    // Each value is followed by its deviation, and both key lists below use the same order: index
    // 2 is y in the values and the y offset among the keys. A change to one of the three lists has
    // to be made in all of them.
    const double values[6] = {data.x, data.xStdDev, data.y, data.yStdDev, data.z, data.zStdDev};
    // Kinds 1 and 2 are the two antennas. Another kind stores nothing and only leads to the
    // comparison.
    if (data.translationType == 1) {
        const QString keys[6] = {kAnt1LeverArmXOffset, kAnt1LeverArmXOffsetUncert, kAnt1LeverArmYOffset,
                                 kAnt1LeverArmYOffsetUncert, kAnt1LeverArmZOffset, kAnt1LeverArmZOffsetUncert};
        for (int i = 0; i < 6; ++i)
            w->setField(keys[i], values[i]);
    } else if (data.translationType == 2) {
        const QString keys[6] = {kAnt2LeverArmXOffset, kAnt2LeverArmXOffsetUncert, kAnt2LeverArmYOffset,
                                 kAnt2LeverArmYOffsetUncert, kAnt2LeverArmZOffset, kAnt2LeverArmZOffsetUncert};
        for (int i = 0; i < 6; ++i)
            w->setField(keys[i], values[i]);
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetImuToAntOffsetDataChanged(CSetIMUToAntOffsetData data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        // These are the fields the kind-1 translation uses too, so the lever arm of antenna 1 has
        // one home whichever editor the generation shows.
        w->setField(kAnt1LeverArmXOffset, data.x);
        w->setField(kAnt1LeverArmXOffsetUncert, data.xStdDev);
        w->setField(kAnt1LeverArmYOffset, data.y);
        w->setField(kAnt1LeverArmYOffsetUncert, data.yStdDev);
        w->setField(kAnt1LeverArmZOffset, data.z);
        w->setField(kAnt1LeverArmZOffsetUncert, data.zStdDev);
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetImuToAntOffset2DataChanged(CSetIMUToAntOffset2Data data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        // Stored even while the second antenna is not chosen. antenna2TakesPart decides later
        // whether the values are sent, so unticking the box loses nothing.
        w->setField(kAnt2LeverArmXOffset, data.x);
        w->setField(kAnt2LeverArmXOffsetUncert, data.xStdDev);
        w->setField(kAnt2LeverArmYOffset, data.y);
        w->setField(kAnt2LeverArmYOffsetUncert, data.yStdDev);
        w->setField(kAnt2LeverArmZOffset, data.z);
        w->setField(kAnt2LeverArmZOffsetUncert, data.zStdDev);
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetInsOffsetDataChanged(CSetInsOffsetData data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        // Both generations store the offset in these fields. Only changedCommands makes the
        // difference: SETINSOFFSET for generation 1, a kind-4 translation otherwise.
        w->setField(kInsXOffset, data.x);
        w->setField(kInsYOffset, data.y);
        w->setField(kInsZOffset, data.z);
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onAlignmentModeDataChanged(FUSOR_ALIGNMENT_MODE mode)
{
    // The azimuth that belongs to the initial-azimuth method comes with a signal of its own, so
    // only the method is stored here.
    userEdited();
    if (CCustomWizard* w = wizard())
        w->setField(kAlignmentModeOption, QVariant::fromValue(mode));
    compareValues();
}

void CFusorReviewSummaryWizardPage::onSetInitAzimuthDataChanged(CSetInitAzimuthLogData data)
{
    userEdited();
    if (CCustomWizard* w = wizard()) {
        float uncertainty = data.azimuthStdDev;
        // For generation 0 an uncertainty of one arc second is stored as 1.0, as loadEditors does
        // with a reported one. Any other value, such as 2.5, is stored as it came.
        if (m_record.receiverGeneration == 0 && uncertainty == kOneArcSecond)
            uncertainty = 1.0f;
        w->setField(kInitAzimuthValue, data.azimuth);
        w->setField(kInitAzimuthUncertainityValue, uncertainty);
    }
    compareValues();
}

void CFusorReviewSummaryWizardPage::onHeaveFilterModeDataChanged(HEAVE_FILTER_MODE mode)
{
    userEdited();
    if (CCustomWizard* w = wizard())
        w->setField(kHeaveFilterOption, QVariant::fromValue(mode));
    compareValues();
}

void CFusorReviewSummaryWizardPage::onHeaveAveragingPeriodChanged(int period)
{
    // The period is stored whether the filter is on or off; changedCommands sends it only with the
    // filter enabled.
    userEdited();
    if (CCustomWizard* w = wizard())
        w->setField(kAveragePeriodValue, period);
    compareValues();
}

void CFusorReviewSummaryWizardPage::onDualAntennaSelectionChanged(bool on)
{
    userEdited();
    CCustomWizard* w = wizard();
    if (!w)
        return;
    // The map is read, changed and written back as a whole so that the entries for the other
    // options survive. The boxes of the translation editor and of the antenna-2 lever-arm editor
    // both end here, so they share one entry.
    FusorOptionMap options = optionMap(w->field(kAdvConfigOption));
    // Without dual-antenna hardware no second antenna is ever chosen.
    options.insert(kDualAntennaOption, on && m_record.dualAntennaSupported);
    w->setField(kAdvConfigOption, QVariant::fromValue(options));
}

void CFusorReviewSummaryWizardPage::onDisableSubmitButton(bool disable)
{
    // The editor's word is asked again in the comparison, which also judges
    // whether anything is left to submit.
    Q_UNUSED(disable)
    compareValues();
}

// ---- command id list and loading ----------------------------------------------

void CFusorReviewSummaryWizardPage::setEditorShown(QWidget* editor, QWidget* placeholder, bool shown, bool collapse)
{
    editor->setVisible(shown);
    // The placeholder follows its editor. It may be null, which the shared lever-arm row needs.
    if (placeholder)
        placeholder->setVisible(shown);
    // An editor hidden for the receiver's generation takes no room at all.
    if (collapse && !shown)
        editor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    else if (collapse)
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Starts from the ids in the wizard's field, adds those of the generation and lets the three
// options add or remove theirs. changedCommands walks this list from front to back, so its order
// is the order of sending. The same pass shows or hides the editors, which matters because
// changedCommands skips some editors that are not shown.
void CFusorReviewSummaryWizardPage::buildCommandIdList()
{
    m_commandIds = fusorCommandIds(wizardField(kSupportedPageCommand));
    // An id may be in the wizard's list already. Listed twice, it would be compared twice and its
    // command sent twice.
    auto append = [this](quint16 id) {
        if (!m_commandIds.contains(id))
            m_commandIds.append(id);
    };
    const int generation = m_record.receiverGeneration;
    m_generationNote->setVisible(!generationKnown());
    if (!generationKnown()) {
        // No editor and no command fits a receiver whose generation is not
        // known.
        m_commandIds.clear();
        // The casts give the list one element type; from the differing editor pointers the
        // compiler could not deduce one.
        for (QWidget* editor : {static_cast<QWidget*>(m_orientation), static_cast<QWidget*>(m_insRotation),
                                static_cast<QWidget*>(m_applyRotation), static_cast<QWidget*>(m_vehicleBodyRotation),
                                static_cast<QWidget*>(m_insTranslation), static_cast<QWidget*>(m_leverArmGroup),
                                static_cast<QWidget*>(m_antenna1), static_cast<QWidget*>(m_antenna2)})
            setEditorShown(editor, m_placeholders.value(editor), false, true);
        // These four are hidden without collapsing, because the calls that show them again do not
        // collapse either. An Ignored size policy set here would not be put back to Preferred
        // there.
        for (QWidget* editor : {static_cast<QWidget*>(m_imu), static_cast<QWidget*>(m_insOffset),
                                static_cast<QWidget*>(m_alignment), static_cast<QWidget*>(m_heave)})
            setEditorShown(editor, m_placeholders.value(editor), false, false);
        // Leaves before the options below could append an id to the emptied list.
        return;
    }
    setEditorShown(m_imu, m_placeholders.value(m_imu), true, false);
    if (generation == 0) {
        // The orientation id is listed although its editor is hidden for generation 0;
        // changedCommands builds that command for other generations only.
        for (quint16 id : {kConnectImu, kSetImuOrientation, kSetInsRotationKey, kSetInsTranslation})
            append(id);
        for (QWidget* editor : {static_cast<QWidget*>(m_antenna1), static_cast<QWidget*>(m_antenna2),
                                static_cast<QWidget*>(m_applyRotation), static_cast<QWidget*>(m_vehicleBodyRotation),
                                static_cast<QWidget*>(m_orientation), static_cast<QWidget*>(m_leverArmGroup)})
            setEditorShown(editor, m_placeholders.value(editor), false, true);
        for (QWidget* editor : {static_cast<QWidget*>(m_insTranslation), static_cast<QWidget*>(m_insRotation)})
            setEditorShown(editor, m_placeholders.value(editor), true, true);
    } else if (generation == 1) {
        // kSetInsOffset is only a candidate at this point: the output-offset option below removes
        // it again unless it is chosen.
        for (quint16 id : {kConnectImu, kSetImuOrientation, kApplyVehicleBodyRotation, kVehicleBodyRotation,
                           kSetImuToAntOffset, kSetImuToAntOffset2, kSetInsOffset})
            append(id);
        for (QWidget* editor : {static_cast<QWidget*>(m_insTranslation), static_cast<QWidget*>(m_insRotation)})
            setEditorShown(editor, m_placeholders.value(editor), false, true);
        for (QWidget* editor : {static_cast<QWidget*>(m_antenna1), static_cast<QWidget*>(m_antenna2),
                                static_cast<QWidget*>(m_applyRotation), static_cast<QWidget*>(m_vehicleBodyRotation),
                                static_cast<QWidget*>(m_orientation), static_cast<QWidget*>(m_leverArmGroup)})
            setEditorShown(editor, editor == m_antenna2 ? nullptr : m_placeholders.value(editor), true, true);
    }

    const FusorOptionMap options = optionMap(wizardField(kAdvConfigOption));
    auto option = [this, &options, &append](int key, quint16 id, QWidget* editor, bool allowed) {
        // An option counts only when it is allowed and its map entry is true; a missing entry
        // reads as false. Otherwise the editor goes and its id is removed, whoever added it:
        // generation 1 without option 7 loses the kSetInsOffset appended above.
        const bool on = allowed && options.value(key, false);
        setEditorShown(editor, m_placeholders.value(editor), on, false);
        if (on)
            append(id);
        else
            m_commandIds.removeAll(id);
    };
    option(kOutputOffsetOption, kSetInsOffset, m_insOffset, true);
    option(kAlignmentOption, kAlignmentMode, m_alignment, true);
    // The heave filter also depends on the record: without insConfigOption a chosen option 9 shows
    // no editor and sends nothing.
    option(kHeaveOption, kHeaveFilter, m_heave, m_record.insConfigOption);
}

// Fills the editors part by part, asking visited for each wizard page whether the user's fields or
// the record count. m_record has to be the latest record and m_commandIds has to fit it, since the
// comparison at the end uses both.
void CFusorReviewSummaryWizardPage::loadEditors()
{
    // The editors' own change signals while loading are no user edit.
    const QScopedValueRollback<bool> loading(m_loading, true);
    // A reference, not a copy: the azimuth deviation that step 4 changes in m_record changes in r
    // too.
    const CFusorConfigWizardData& r = m_record;
    // 1. IMU connection.
    int port = fusorFieldInt(wizardField(kImuPort), r.imuPort);
    int type = fusorFieldInt(wizardField(kImuType), r.imuType);
    // For a page the user has not been on, the record wins even over a field that is set. The same
    // holds after a submission, while visited answers false for all pages.
    if (!visited(eIMUPortSelectionWizardPage))
        port = r.imuPort;
    if (!visited(eIMUTypeSelectionWizardPage))
        type = r.imuType;
    const QString otherText = wizardField(kImuTypeOther).toString();
    if (visited(eIMUTypeSelectionWizardPage)) {
        if (type == 0 && !otherText.isEmpty())
            m_imu->setOtherImuText(otherText);
    } else {
        const CConnectIMUData shown = m_imu->connectImuData();
        // When the port and type shown are already the wanted ones, the name in the box is left
        // alone, so loading the same record again does not replace it.
        if ((shown.port != port || shown.type != type) && r.imuType == 0)
            m_imu->setOtherImuText(r.otherImuText);
    }
    // The port list is handed over once, with the first record that has one. Later loads leave the
    // editor's list as it is.
    if (!m_imuPortsGiven && !r.imuPorts.isEmpty()) {
        m_imu->setImuPorts(r.imuPorts);
        m_imuPortsGiven = true;
    }
    m_imu->setConnectImuData(port, type);
    // A receiver that reports no IMU (after a disconnection, say) is shown
    // with none, not with the type shown before.
    if (m_showReceiverValues && r.imuType == 0 && !r.reportsOtherImu())
        m_imu->showNoImu();
    m_imu->setSupportedImuTypes(r.insGradeCode);
    // Only one of these cases applies, the enclosure first. setSummaryEnabled sets the first two
    // locks again after it has made the editors editable, so a new lock belongs in both places.
    if (r.enclosureProduct) {
        m_imu->setPortEditable(false);
    } else if (r.builtInImuConfiguration != 0) {
        m_imu->setEditable(false);
    } else if (!visited(eIMUTypeSelectionWizardPage) && !r.imuConnected && !r.reportsOtherImu()) {
        // The model's own IMU is proposed only where the receiver reports
        // none: a reported IMU is shown as the receiver has it.
        m_imu->setDefaultImuType(r.defaultImuType);
    }

    // 2. The generation's rotation and lever-arm editors.
    const FusorOptionMap options = optionMap(wizardField(kAdvConfigOption));
    if (r.receiverGeneration == 1) {
        // The apply state follows the record until the page has been visited, and again after a
        // submission. In between the editor keeps the user's choice, which the rotation pages'
        // fields do not replace here.
        if (!m_pageVisited || m_showReceiverValues)
            m_applyRotation->setState(r.applyVehicleBodyRotation);
        if (visited(eVehicleBodyRotationWizardPage)) {
            CVehicleBodyRotationLogData rotation;
            rotation.x = fieldFloat(kVbrXRotation);
            rotation.y = fieldFloat(kVbrYRotation);
            rotation.z = fieldFloat(kVbrZRotation);
            rotation.xUncertainty = fieldFloat(kVbrXRotationUncert);
            rotation.yUncertainty = fieldFloat(kVbrYRotationUncert);
            rotation.zUncertainty = fieldFloat(kVbrZRotationUncert);
            m_vehicleBodyRotation->setRotation(rotation);
        } else {
            m_vehicleBodyRotation->setRotation(r.vehicleBodyRotation);
        }
        // Lever arms at the precision SETIMUTOANTOFFSET(2) carries.
        if (visited(eLeverArmAnt1WizardPage)) {
            // A visit to the first lever-arm page decides for both antennas: the values of antenna
            // 2 below come from the fields as well.
            CSetIMUToAntOffsetData a;
            a.x = fieldDouble(kAnt1LeverArmXOffset);
            a.y = fieldDouble(kAnt1LeverArmYOffset);
            a.z = fieldDouble(kAnt1LeverArmZOffset);
            a.xStdDev = fieldDouble(kAnt1LeverArmXOffsetUncert);
            a.yStdDev = fieldDouble(kAnt1LeverArmYOffsetUncert);
            a.zStdDev = fieldDouble(kAnt1LeverArmZOffsetUncert);
            m_antenna1->setOffsetData(a);
            CSetIMUToAntOffset2Data b;
            b.x = fieldDouble(kAnt2LeverArmXOffset);
            b.y = fieldDouble(kAnt2LeverArmYOffset);
            b.z = fieldDouble(kAnt2LeverArmZOffset);
            b.xStdDev = fieldDouble(kAnt2LeverArmXOffsetUncert);
            b.yStdDev = fieldDouble(kAnt2LeverArmYOffsetUncert);
            b.zStdDev = fieldDouble(kAnt2LeverArmZOffsetUncert);
            // Without an entry in the option map the box keeps its state. With one, the hardware
            // still has to be there: an entry of true on a single-antenna receiver gives an
            // unticked box.
            if (options.contains(kDualAntennaOption))
                m_antenna2->setDualAntenna(options.value(kDualAntennaOption) && r.dualAntennaSupported);
            if (!sameLeverArm(b, r.antenna2LeverArm))
                m_antenna2->setLeverArm(b);
        } else {
            m_antenna1->setOffsetData(r.antenna1LeverArm);
            m_antenna2->setLeverArm(r.antenna2LeverArm);
            // The box as the receiver has it: ticked with a second antenna's
            // lever arm reported, so no value nobody entered takes part.
            m_antenna2->setDualAntenna(r.dualAntennaSupported && r.antenna2LeverArmReceived);
            m_antenna2->setEditable(r.dualAntennaSupported);
        }
        // Without the hardware the box is never the user's to change.
        if (!r.dualAntennaSupported)
            m_antenna2->setEditable(false);
        if (visited(eIMUOrientationWizardPage)) {
            // Unset fields fall back to the codes 5 for the up axis and 1 for the forward axis.
            m_orientation->setUpAxis(IMU_ORIENTATION_SWITCH(fusorFieldInt(wizardField(kUpwardImuOrientation), 5)));
            m_orientation->setForwardAxis(
                IMU_FORWARD_ORIENTATION_SWITCH(fusorFieldInt(wizardField(kForwardImuOrientation), 1)));
        } else {
            // Only the up axis is set from the record; the forward axis stays as the editor has
            // it.
            m_orientation->setUpAxis(IMU_ORIENTATION_SWITCH(r.imuOrientation));
        }
    } else if (r.receiverGeneration == 0) {
        if (visited(eVehicleBodyRotationWizardPage)) {
            CSetInsRotationLogData rotation;
            // For generation 0 this field holds the rotation type; an unset one gives type 0.
            rotation.rotationType = fusorFieldInt(wizardField(kVbrState), 0);
            rotation.x = fieldFloat(kVbrXRotation);
            rotation.y = fieldFloat(kVbrYRotation);
            rotation.z = fieldFloat(kVbrZRotation);
            rotation.xStdDev = fieldFloat(kVbrXRotationUncert);
            rotation.yStdDev = fieldFloat(kVbrYRotationUncert);
            rotation.zStdDev = fieldFloat(kVbrZRotationUncert);
            m_insRotation->setRotation(rotation);
        } else {
            m_insRotation->setRotation(r.insRotation);
        }
        if (visited(eLeverArmAnt1WizardPage)) {
            CSetInsTranslationLogData a;
            // Unset type fields give 1 here and 2 below, the kinds by which
            // onSetInsTranslationDataChanged tells the two antennas apart.
            a.translationType = fusorFieldInt(wizardField(kAnt1OffsetType), 1);
            a.x = fieldFloat(kAnt1LeverArmXOffset);
            a.y = fieldFloat(kAnt1LeverArmYOffset);
            a.z = fieldFloat(kAnt1LeverArmZOffset);
            a.xStdDev = fieldFloat(kAnt1LeverArmXOffsetUncert);
            a.yStdDev = fieldFloat(kAnt1LeverArmYOffsetUncert);
            a.zStdDev = fieldFloat(kAnt1LeverArmZOffsetUncert);
            CSetInsTranslationLogData b;
            b.translationType = fusorFieldInt(wizardField(kAnt2OffsetType), 2);
            b.x = fieldFloat(kAnt2LeverArmXOffset);
            b.y = fieldFloat(kAnt2LeverArmYOffset);
            b.z = fieldFloat(kAnt2LeverArmZOffset);
            b.xStdDev = fieldFloat(kAnt2LeverArmXOffsetUncert);
            b.yStdDev = fieldFloat(kAnt2LeverArmYOffsetUncert);
            b.zStdDev = fieldFloat(kAnt2LeverArmZOffsetUncert);
            m_insTranslation->setAnt1Translation(a);
            // Set whether or not a second antenna is chosen. The box set next, not these values,
            // decides in translation2TakesPart whether they are sent.
            m_insTranslation->setAnt2Translation(b);
            if (options.contains(kDualAntennaOption))
                m_insTranslation->setDualAntenna(options.value(kDualAntennaOption) && r.dualAntennaSupported ? 1 : 0);
        } else {
            // A translation the receiver has not reported arrives here as the one with type -1.
            m_insTranslation->setAnt1Translation(recordTranslation(1));
            m_insTranslation->setAnt2Translation(recordTranslation(2));
            // Ticked only with a second antenna's translation reported: a
            // refused one never stays as zeros ready to be sent.
            m_insTranslation->setDualAntenna(r.dualAntennaSupported && hasRecordTranslation(2) ? 1 : 0);
            m_insRotation->setRotation(r.insRotation);
        }
    }

    // 3. Output offset.
    if (visited(eINSOffsetsWizardPage)) {
        CSetInsOffsetData offset;
        offset.x = fieldDouble(kInsXOffset);
        offset.y = fieldDouble(kInsYOffset);
        offset.z = fieldDouble(kInsZOffset);
        m_insOffset->setOffset(offset);
    } else if (r.receiverGeneration == 1) {
        m_insOffset->setOffset(r.insOffset);
    } else {
        // Otherwise the output offset is the kind-4 translation among those reported. If there is
        // none, the editor keeps what it shows.
        for (const CSetInsTranslationLogData& t : r.insTranslations)
            if (t.translationType == 4)
                m_insOffset->setUserTranslation(t);
    }

    // 4. Alignment mode.
    if (visited(eAlignmentModeWizardPage)) {
        // An unset method field falls back to code 3.
        m_alignment->setAlignmentMode(FUSOR_ALIGNMENT_MODE(fusorFieldInt(wizardField(kAlignmentModeOption), 3)));
        CSetInitAzimuthLogData azimuth;
        azimuth.azimuth = fieldDouble(kInitAzimuthValue);
        azimuth.azimuthStdDev = fieldFloat(kInitAzimuthUncertainityValue);
        m_alignment->setInitAzimuthData(azimuth);
    } else {
        // Changed in the record itself and not just in the editor, because changedCommands
        // compares the two. Both then hold 1.0, and a deviation nobody touched does not count as
        // changed.
        if (r.receiverGeneration == 0 && m_record.initialAzimuth.azimuthStdDev == kOneArcSecond)
            m_record.initialAzimuth.azimuthStdDev = 1.0f;
        m_alignment->setAlignmentMode(FUSOR_ALIGNMENT_MODE(m_record.alignmentMode));
        m_alignment->setInitAzimuthData(m_record.initialAzimuth);
    }

    // 5. Heave filter.
    if (r.insConfigOption) {
        // Reached only when the record has insConfigOption. Without it the heave editor keeps its
        // values, and buildCommandIdList has hidden it.
        if (visited(eHeaveFilterWizardPage)) {
            m_heave->setHeaveFilterMode(HEAVE_FILTER_MODE(fusorFieldInt(wizardField(kHeaveFilterOption), 1)));
            // An unset period falls back to the window the receiver reports, so it does not count
            // as a change once a window has been reported.
            m_heave->setAveragingPeriod(fusorFieldInt(wizardField(kAveragePeriodValue), r.heaveWindow));
        } else {
            m_heave->setHeaveFilterMode(HEAVE_FILTER_MODE(r.heaveFilter));
            m_heave->setAveragingPeriod(r.heaveWindow);
        }
    }
    // A signal during loading may already have led to a comparison of half-filled editors. This
    // last one sets the buttons from the complete form.
    compareValues();
}

// ---- editing, titles, Submit ----------------------------------------------------

void CFusorReviewSummaryWizardPage::setSummaryEnabled(bool enabled)
{
    for (QWidget* editor : qAsConst(m_editors)) {
        // An editor hidden for the generation or an unchosen option keeps the editable state it
        // had.
        if (!editor->isVisibleTo(this))
            continue;
        if (auto* command = dynamic_cast<IAbstractFusorCommandWidget*>(editor))
            command->setEditable(enabled);
    }
    // This and the locks below have to follow the loop, which would otherwise make the same
    // editors editable again.
    m_heave->setEditable(m_record.insConfigOption);
    // The second antenna can be chosen only with the hardware for it.
    if (!m_record.dualAntennaSupported)
        m_antenna2->setEditable(false);
    if (m_record.enclosureProduct)
        m_imu->setPortEditable(false);
    if (m_record.builtInImuConfiguration != 0)
        m_imu->setEditable(false);
    if (wizard()) {
        const int mode = wizard()->displayMode();
        // A display mode other than these two clears the title here, while setTitleForMode leaves
        // the title as it is.
        m_pageTitle->setText(mode == CWizardOption::eSummaryConfigMode ? tr("Summary Screen")
                             : mode == CWizardOption::eWizardConfigMode ? tr("Review Summary")
                                                                         : QString());
    }
    compareValues();
}

// Called for each record and each time the page is shown, so the title follows a change of display
// made while another page was open.
void CFusorReviewSummaryWizardPage::setTitleForMode()
{
    if (!wizard())
        return;
    const int mode = wizard()->displayMode();
    if (mode == CWizardOption::eSummaryConfigMode)
        m_pageTitle->setText(tr("Summary Screen"));
    else if (mode == CWizardOption::eWizardConfigMode)
        m_pageTitle->setText(tr("Review Summary"));
}

// Three entries block Submit however much else differs. They match what stops a command from being
// sent: frameCommand returns early on a refused azimuth or a box without a value, and a refused
// IMU name gives an empty line that is not added.
void CFusorReviewSummaryWizardPage::refreshSubmitBlock()
{
    if (CCustomWizard* w = wizard())
        w->setSubmitDisabled(imuInputIncomplete() || alignmentEntryRefused() || editorShowsNoValue());
}

bool CFusorReviewSummaryWizardPage::editorShowsNoValue() const
{
    // A box that reads "NA" holds no value to send; only one the user sees
    // and can change counts (a second antenna without its hardware never
    // takes part).
    const QList<CLeverArmSpinBox*> boxes = findChildren<CLeverArmSpinBox*>();
    // The search covers boxes at any depth, so those inside the lever-arm group are found too.
    // isEnabled is also false when a parent is disabled, so a box in a locked editor does not
    // block Submit.
    return std::any_of(boxes.cbegin(), boxes.cend(), [this](const CLeverArmSpinBox* box) {
        return box->isVisibleTo(this) && box->isEnabled() && box->showsNoValue();
    });
}

// The first of three button states compareValues chooses from: there is something to send.
void CFusorReviewSummaryWizardPage::enableSubmit()
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    // Enabling has to come before the check at the end; in the other order this call would lift
    // the block again.
    w->setSubmitDisabled(false);
    w->showDisableButton(false);
    w->setCancelDisabled(false);
    // A refused IMU name or azimuth keeps Submit disabled whatever changed.
    refreshSubmitBlock();
}

// The second state: nothing differs on a configured receiver in the summary display. The Disable
// button is offered, and Submit and Cancel are both switched off.
void CFusorReviewSummaryWizardPage::disableSubmit()
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    w->setSubmitDisabled(true);
    w->showDisableButton(true);
    w->setCancelDisabled(true);
}

// The numbers are codes, not the generation's own number: 0 is the code changedCommands treats as
// a generation-7 receiver. Any other value, such as -1, counts as unknown and gets neither editors
// nor commands.
bool CFusorReviewSummaryWizardPage::generationKnown() const
{
    return m_record.receiverGeneration == 0 || m_record.receiverGeneration == 1;
}

// The third state: no Submit and no Disable, but Cancel stays usable so that the user can leave
// the page.
void CFusorReviewSummaryWizardPage::offerNothingToSubmit()
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    w->setSubmitDisabled(true);
    w->showDisableButton(false);
    w->setCancelDisabled(false);
}

// The one place that chooses between the three button states; it can be called at any time and
// changes no setting. For example, another up axis on a generation-1 receiver puts one command in
// the list and Submit is enabled. Put back, the list is empty again, and a configured receiver in
// the summary display is offered Disable.
void CFusorReviewSummaryWizardPage::compareValues()
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    // Submit is offered exactly when it would send something: the same rule
    // that frames the commands decides, in both displays.
    const QList<QPair<QString, int>> changed = generationKnown() ? changedCommands() : QList<QPair<QString, int>>();
    // The switch is looked for in the finished list and not worked out again from the heave
    // editor, so the note cannot differ from what would be sent. It is updated before the early
    // returns below; otherwise it could stay on show for a receiver of unknown generation.
    bool switchesProfile = false;
    for (const auto& command : changed)
        switchesProfile = switchesProfile || command.second == kSetInsProfile;
    m_profileNote->setVisible(switchesProfile);
    if (!generationKnown()) {
        offerNothingToSubmit();
        return;
    }
    // Between a result and the reload of the receiver's reports neither
    // Submit nor Disable stands on values the receiver may no longer have;
    // an edit of the user's is judged at once.
    if (m_waitingForLogs && m_showReceiverValues) {
        offerNothingToSubmit();
        return;
    }
    if (!changed.isEmpty()) {
        enableSubmit();
        return;
    }
    // Nothing differs: a configured receiver is offered the disconnection.
    if (w->displayMode() == CWizardOption::eSummaryConfigMode && m_record.configured)
        disableSubmit();
    else
        offerNothingToSubmit();
}

// ---- help balloons --------------------------------------------------------------

void CFusorReviewSummaryWizardPage::showHelpDialogBesideButton(QToolButton* button, CCommandHelpDialog* dialog)
{
    if (!button || !dialog)
        return;
    // Only one balloon is open at a time. The old one is hidden and its button released before the
    // new pair is remembered; afterwards the pointers to them would be gone.
    if (m_shownHelp && m_shownHelp != dialog)
        m_shownHelp->hide();
    m_shownHelp = dialog;
    // Changing the flags of a widget hides it in Qt, so the show at the end is needed even for a
    // balloon that was already open.
    dialog->setWindowFlags(Qt::SplashScreen);
    if (m_helpButton && m_helpButton != button)
        m_helpButton->setChecked(false);
    m_helpButton = button;
    dialog->setFixedHeight(int(dialog->height() * 1.5));
    // The balloon's left edge meets the button's right edge, and both are centred on the same
    // height. A button at y 400 with height 20 and a balloon of height 100 give 400 + 10 - 50 =
    // 360 for its top.
    const QPoint topRight = button->mapToGlobal(QPoint(button->width(), 0));
    dialog->move(topRight.x(), topRight.y() + button->height() / 2 - dialog->height() / 2);
    dialog->raise();
    dialog->show();
}

// Both pointers are empty until help is first asked for, hence the tests. They are kept after
// closing, so calling this again for each event below only repeats the hiding. The balloon is a
// window of its own and would not move or vanish with the page, which is why these events close
// it.
void CFusorReviewSummaryWizardPage::closeHelp()
{
    if (m_shownHelp)
        m_shownHelp->hide();
    if (m_helpButton)
        m_helpButton->setChecked(false);
}

void CFusorReviewSummaryWizardPage::showEvent(QShowEvent* event)
{
    setTitleForMode();
    CCustomWizardPage::showEvent(event);
}

// Leaving the page hides it; the balloon would otherwise stay open over the next page.
void CFusorReviewSummaryWizardPage::hideEvent(QHideEvent* event)
{
    closeHelp();
    CCustomWizardPage::hideEvent(event);
}

// A press that reaches the page itself closes the help. One that an editor handles does not arrive
// here.
void CFusorReviewSummaryWizardPage::mousePressEvent(QMouseEvent* event)
{
    closeHelp();
    CCustomWizardPage::mousePressEvent(event);
}

// Scrolling moves the button away from the balloon, whose place was worked out only once. The
// event still goes on to the base class.
void CFusorReviewSummaryWizardPage::wheelEvent(QWheelEvent* event)
{
    closeHelp();
    CCustomWizardPage::wheelEvent(event);
}

// A new size can move the button too, so the balloon's place no longer fits.
void CFusorReviewSummaryWizardPage::resizeEvent(QResizeEvent* event)
{
    closeHelp();
    CCustomWizardPage::resizeEvent(event);
}

// Qt sends this when the page itself loses the focus, not when one of its editors does.
void CFusorReviewSummaryWizardPage::focusOutEvent(QFocusEvent* event)
{
    closeHelp();
    CCustomWizardPage::focusOutEvent(event);
}
