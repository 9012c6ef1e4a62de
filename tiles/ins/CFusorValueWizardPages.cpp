/*
 * Lets the user enter the body rotation, two antenna lever arms and the output offset, and keeps
 * them in wizard fields. updatePage puts the fields into the boxes; on a page's first pass it then
 * takes the receiver's values from the record and publishes the command ids gathered up to that
 * page. Edits return to the fields when a box finishes editing. Generation 0 uses the INS rotation
 * and a list of translations, generation 1 the vehicle-body rotation and one record per antenna.
 * Within a page, box i belongs to key i, with uncertainties from index 3 on.
 */
#include "CFusorValueWizardPages.h"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CFusorExactSpinBox.h"
#include "CReportedDoubleSpinBox.h"

namespace {

// Changes a copy of the label's own font, so the family stays the one the label already had.
QLabel* caption(const QString& text, QWidget* parent, int points, bool bold, bool underline)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(points);
    font.setBold(bold);
    font.setUnderline(underline);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

using namespace FusorConfigKeys;
using namespace FusorCommandId;

} // namespace

// ---- INS rotation ---------------------------------------------------------------

CVehicleBodyRotationWizardPage::CVehicleBodyRotationWizardPage(QWidget* wizard)
    : CFusorWizardPage(eVehicleBodyRotationWizardPage, CWizardOption::eDetailsPage, wizard)
{
    // updatePage fills %1 with the frames the angles run between, as these differ by generation:
    // IMU body to vehicle for 0, vehicle to Fusor for 1.
    m_subtitleTemplate = tr("Enter the angular offsets from the %1. The order of rotations is Z-X-Y.\nAll rotations "
                            "are right-handed.\nThe rotations values are required for kinematic alignment and can be "
                            "used to transform attitude output into the vehicle frame.");
    addTitle(tr("INS Rotation"), m_subtitleTemplate);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(20);
    grid->addWidget(caption(tr("Rotation"), this, 14, true, true), 0, 1);
    grid->addWidget(caption(tr("Uncertainty"), this, 14, true, true), 0, 3);
    const char* rotationNames[3] = {"editXRotation", "editYRotation", "editZRotation"};
    const char* uncertaintyNames[3] = {"editXRotationUncertainity", "editYRotationUncertainity",
                                       "editZRotationUncertainity"};
    const QStringList rows{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(rows.at(row), this), row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            // At least three decimals; a value the receiver gave stays whole
            // until the user changes it.
            auto* box = new CFusorExactSpinBox(this);
            box->setObjectName(QLatin1String(column == 0 ? rotationNames[row] : uncertaintyNames[row]));
            box->setSingleStep(5);
            box->setMinimumWidth(140);
            // The grid runs by row, but the array holds the three angles first: the Y uncertainty,
            // row 1 and column 1, is box 1 + 3 = 4 and sits in grid column 3 with its unit in
            // column 4.
            m_boxes[row + 3 * column] = box;
            grid->addWidget(box, row + 1, 1 + 2 * column);
            grid->addWidget(new QLabel(tr("Degrees"), this), row + 1, 2 + 2 * column);
        }
    }
    pageLayout()->addLayout(grid);
    auto* output = new QLabel(tr("Output Attitude is Attitude of the Vehicle"), this);
    output->setObjectName(QStringLiteral("labelOutputAttitude"));
    output->setFont(pointFont(14));
    output->setTextFormat(Qt::RichText);
    output->setAlignment(Qt::AlignCenter);
    pageLayout()->addWidget(output);
    m_vehicleFrame = new QRadioButton(tr("Vehicle Frame"), this);
    m_vehicleFrame->setObjectName(QStringLiteral("radioBtnVehicleFrame"));
    m_fusorFrame = new QRadioButton(tr("Fusor Frame"), this);
    m_fusorFrame->setObjectName(QStringLiteral("radioBtnFusorFrame"));
    pageLayout()->addWidget(m_vehicleFrame);
    pageLayout()->addWidget(m_fusorFrame);
    pageLayout()->addStretch(1);
    // Comes last because it connects the boxes and groups the radio buttons made above.
    initializeFields();
}

void CVehicleBodyRotationWizardPage::initializeFields()
{
    // The keys are registered before setField and showRotation below first write to them.
    for (const QString& key : {kVbrXRotation, kVbrXRotationUncert, kVbrYRotation, kVbrYRotationUncert, kVbrZRotation,
                               kVbrZRotationUncert, kVbrState})
        registerField(key);
    for (CFusorExactSpinBox* box : m_boxes) {
        connect(box, QOverload<const QString&>::of(&QDoubleSpinBox::valueChanged), this,
                &CVehicleBodyRotationWizardPage::onTextEdited);
        // An emptied box changes no value; its text does change.
        connect(box->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
                &CVehicleBodyRotationWizardPage::onTextEdited);
        // The fields are written when editing ends, on Enter or loss of focus, not at each
        // keystroke. Until then they hold the previous value, while Next already follows the text.
        connect(box, &QDoubleSpinBox::editingFinished, this, &CVehicleBodyRotationWizardPage::onTransformVehicleRotation);
    }
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // 1 and 0 are the apply states of generation 1; showReceiversRotation gives the buttons the
    // INS rotation types as ids for generation 0.
    m_group->addButton(m_vehicleFrame, 1);
    m_group->addButton(m_fusorFrame, 0);
    connect(m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &CVehicleBodyRotationWizardPage::onOutputAttitudeClicked);
    // Even hidden, the buttons mirror the state: setApplyState and showInsRotation check them from
    // code. That sends no buttonClicked, which is why those methods write kVbrState themselves.
    m_vehicleFrame->hide();
    m_fusorFrame->hide();
    m_fusorFrame->setChecked(true);
    setField(kVbrState, QVariant::fromValue(eVehicleBodyRotationOff));
    // Zero angles with 5 degrees of uncertainty. Both lie within the ranges set just after, so
    // setRange has nothing to clamp.
    const double start[6] = {0, 0, 0, 5, 5, 5};
    showRotation(start, true);
    for (int i = 0; i < 3; ++i) {
        m_boxes[i]->setRange(-180, 180);
        m_boxes[i + 3]->setRange(0, 45);
    }
}

// Without angles, boxes 0 to 2 keep what they show and only the uncertainties are replaced. The
// store at the end covers all six either way, because filling a box from code sends no
// editingFinished.
void CVehicleBodyRotationWizardPage::showRotation(const double values[6], bool withAngles)
{
    for (int i = 0; i < 6; ++i) {
        if (i < 3 && !withAngles)
            continue;
        m_boxes[i]->setExactValue(values[i]);
    }
    onTransformVehicleRotation();
}

// The counterpart of showRotation for generation 0: it fills the boxes by the same rule and also
// takes over the rotation type, which showRotation leaves to setApplyState.
void CVehicleBodyRotationWizardPage::showInsRotation(const CSetInsRotationLogData& rotation, bool withAngles)
{
    const double values[6] = {rotation.x, rotation.y, rotation.z, rotation.xStdDev, rotation.yStdDev, rotation.zStdDev};
    for (int i = 0; i < 6; ++i) {
        if (i < 3 && !withAngles)
            continue;
        m_boxes[i]->setExactValue(values[i]);
    }
    setField(kVbrState, QVariant::fromValue(INS_ROTATION_OFFSET_TYPE(rotation.rotationType)));
    // button() returns null when no button has this id; the field then has the new type while the
    // buttons keep their check.
    if (QAbstractButton* button = m_group->button(rotation.rotationType))
        button->setChecked(true);
    onTransformVehicleRotation();
}

// Stores the state as the enum of generation 1. A state that matches no button changes the field
// alone.
void CVehicleBodyRotationWizardPage::setApplyState(int state)
{
    if (QAbstractButton* button = m_group->button(state))
        button->setChecked(true);
    setField(kVbrState, QVariant::fromValue(APPLY_VEHICLE_BODY_ROTATION_STATE(state)));
}

// keys lists the angles before the uncertainties, as m_boxes does; reordering one without the
// other would store values under the wrong keys. exactValue keeps digits that the box may not
// display.
void CVehicleBodyRotationWizardPage::onTransformVehicleRotation()
{
    const QString keys[6] = {kVbrXRotation, kVbrYRotation, kVbrZRotation,
                             kVbrXRotationUncert, kVbrYRotationUncert, kVbrZRotationUncert};
    for (int i = 0; i < 6; ++i)
        setField(keys[i], m_boxes[i]->exactValue());
}

// Looks at all six boxes whichever one sent the signal: with X emptied and Y just filled, Next
// stays disabled until X has a value too. The text argument is not used.
void CVehicleBodyRotationWizardPage::onTextEdited(const QString&)
{
    // A box reading "NA" holds no value, as an empty one.
    bool held = false;
    for (CFusorExactSpinBox* box : m_boxes)
        held = held || box->cleanText().isEmpty() || box->showsNoValue();
    setNextDisabled(held);
}

// Two enums share the one field kVbrState, so the generation decides as which type the clicked id
// is stored. With any other generation the click stores nothing.
void CVehicleBodyRotationWizardPage::onOutputAttitudeClicked(int id)
{
    if (m_generation == 1)
        setField(kVbrState, QVariant::fromValue(APPLY_VEHICLE_BODY_ROTATION_STATE(id)));
    else if (m_generation == 0)
        setField(kVbrState, QVariant::fromValue(INS_ROTATION_OFFSET_TYPE(id)));
}

void CVehicleBodyRotationWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    // Kept as a member because onOutputAttitudeClicked needs it later, when no record is at hand.
    m_generation = record.receiverGeneration;
    const bool firstPass = isFirstPass();
    if (m_generation == 0) {
        // Each field passes through float on its way into the record, and showInsRotation writes
        // the result back: a field of 0.1 comes out as about 0.1000000015.
        CSetInsRotationLogData fromFields;
        fromFields.rotationType = fusorFieldInt(wizardField(kVbrState));
        fromFields.x = float(wizardDouble(kVbrXRotation));
        fromFields.y = float(wizardDouble(kVbrYRotation));
        fromFields.z = float(wizardDouble(kVbrZRotation));
        fromFields.xStdDev = float(wizardDouble(kVbrXRotationUncert));
        fromFields.yStdDev = float(wizardDouble(kVbrYRotationUncert));
        fromFields.zStdDev = float(wizardDouble(kVbrZRotationUncert));
        showInsRotation(fromFields, true);
        m_subTitle->setText(m_subTitle->text().arg(tr("IMU Body Frame, to the Vehicle Frame")));
    } else if (m_generation == 1) {
        setApplyState(fusorFieldInt(wizardField(kVbrState)));
        const double values[6] = {wizardDouble(kVbrXRotation),       wizardDouble(kVbrYRotation),
                                  wizardDouble(kVbrZRotation),       wizardDouble(kVbrXRotationUncert),
                                  wizardDouble(kVbrYRotationUncert), wizardDouble(kVbrZRotationUncert)};
        showRotation(values, true);
        m_subTitle->setText(m_subTitle->text().arg(tr("Vehicle Frame, to the Fusor Frame")));
    }
    // Runs after the fields were shown, so that on the first pass the receiver's uncertainties and
    // state have the last word. Later passes skip it and leave what the user entered.
    if (firstPass)
        showReceiversRotation(record);
    // A box shown again with what it held sends no signal: Next follows the
    // boxes as they stand.
    onTextEdited(QString());
}

void CVehicleBodyRotationWizardPage::showReceiversRotation(const CFusorConfigWizardData& record)
{
    // The orientation page proposes angles only for a mounting the user
    // chose; without them the receiver's angles are shown too.
    const bool anglesProposed = wizardField(kVbrXRotation).isValid();
    if (m_generation == 1) {
        // The commands of the earlier pages lead the list and this page's own close it; the
        // lever-arm pages extend the same sequence.
        publish({kConnectImu, kSetImuOrientation, kApplyVehicleBodyRotation, kVehicleBodyRotation});
        m_group->setId(m_fusorFrame, 0);
        m_group->setId(m_vehicleFrame, 1);
        m_fusorFrame->setText(tr("Fusor Frame"));
        setApplyState(record.applyVehicleBodyRotation);
        const CVehicleBodyRotationLogData& r = record.vehicleBodyRotation;
        const double values[6] = {r.x, r.y, r.z, r.xUncertainty, r.yUncertainty, r.zUncertainty};
        showRotation(values, !anglesProposed);
    } else if (m_generation == 0) {
        publish({kConnectImu, kSetImuOrientation, kSetInsRotationKey});
        m_fusorFrame->setText(tr("Output Frame"));
        // The ids have to change before showInsRotation, which finds the button to check by the
        // rotation type. Until here the buttons carry 0 and 1 from initializeFields.
        m_group->setId(m_fusorFrame, eInsRotationOutputFrame);
        m_group->setId(m_vehicleFrame, eInsRotationVehicleFrame);
        showInsRotation(record.insRotation, !anglesProposed);
    }
}

// ---- offsets --------------------------------------------------------------------

CFusorOffsetWizardPage::CFusorOffsetWizardPage(int pageId, QWidget* wizard, bool withUncertainties)
    : CFusorWizardPage(pageId, CWizardOption::eDetailsPage, wizard)
    , m_valueCount(withUncertainties ? 6 : 3)
{
}

// Makes the boxes in the index order that the subclass's m_keys must follow. names needs one entry
// per value and captions one per column; connecting the boxes is left to the subclass and has to
// come after this call.
void CFusorOffsetWizardPage::buildGrid(const QString& title, const QString& subtitle, const QStringList& captions,
                                       const QStringList& names, double offsetStep)
{
    addTitle(title, subtitle);
    m_pageTitle->setFont(pointFont(m_pageTitle->font().pointSize(), true, true));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(20);
    for (int c = 0; c < captions.size(); ++c)
        grid->addWidget(caption(captions.at(c), this, 14, true, true), 0, 1 + 2 * c);
    const QStringList rows{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(caption(rows.at(row), this, 14, true, true), row + 1, 0);
        // With three values only column 0 is built, as 1 * 3 < 3 fails. With six, column 1
        // follows, and its last box, the Z uncertainty, has index 2 + 3 = 5.
        for (int column = 0; column * 3 < m_valueCount; ++column) {
            const int index = row + 3 * column;
            auto* box = new CReportedDoubleSpinBox(this);
            box->setObjectName(names.at(index));
            box->setDecimals(kDecimals);
            box->setMinimumWidth(160);
            // An offset may point either way, up to 100 m, and steps by what the page asks for: 5
            // for the lever arms, 1 for the output offset. An uncertainty runs from 0 to 10 m and
            // keeps the box's own step.
            if (column == 0) {
                box->setRange(-100, 100);
                box->setSingleStep(offsetStep);
            } else {
                box->setRange(0, 10);
            }
            m_boxes[index] = box;
            grid->addWidget(box, row + 1, 1 + 2 * column);
            auto* unit = new QLabel(tr("Meters"), this);
            unit->setFont(pointFont(12));
            grid->addWidget(unit, row + 1, 2 + 2 * column);
        }
    }
    pageLayout()->addLayout(grid);
    pageLayout()->addStretch(1);
}

// A list shorter than the page's value count leaves the remaining boxes as they are. The flag
// handed to showReported is false for NaN and for infinity.
void CFusorOffsetWizardPage::showValues(const QList<double>& values)
{
    // A finite value beyond the range is the box's to clamp.
    for (int i = 0; i < m_valueCount && i < values.size(); ++i)
        m_boxes[i]->showReported(values.at(i), std::isfinite(values.at(i)));
    // Filling the boxes from code sends no editingFinished, so the fields would stay behind the
    // display without this call.
    storeFields();
}

// Relies on m_keys being filled for each index below m_valueCount, which the subclass constructors
// do before anything here can run.
void CFusorOffsetWizardPage::storeFields()
{
    for (int i = 0; i < m_valueCount; ++i)
        setField(m_keys[i], m_boxes[i]->shownValue());
}

// Stops at m_valueCount, because a page without uncertainties never makes boxes 3 to 5.
bool CFusorOffsetWizardPage::showsNoValue() const
{
    return std::any_of(m_boxes, m_boxes + m_valueCount,
                       [](const CReportedDoubleSpinBox* box) { return box->showsNoValue(); });
}

CLeverArmWizardPage::CLeverArmWizardPage(int pageId, QWidget* wizard, int translationKind)
    : CFusorOffsetWizardPage(pageId, wizard, true)
    , m_kind(translationKind)
{
}

// Needs the boxes from buildGrid. The antenna 1 page passes true, so that an empty or "NA" box
// holds Next; the antenna 2 page passes false and only has its fields stored when editing ends.
// The choice is remembered for refreshNext.
void CLeverArmWizardPage::connectBoxes(bool nextFollowsText)
{
    m_nextFollowsText = nextFollowsText;
    for (int i = 0; i < 6; ++i) {
        if (nextFollowsText) {
            connect(m_boxes[i], QOverload<const QString&>::of(&QDoubleSpinBox::valueChanged), this,
                    &CLeverArmWizardPage::onTextEdited);
            // lineEdit() is protected in QAbstractSpinBox, so the inner line edit is fetched as a
            // child. Its textChanged reports a box being emptied, which valueChanged need not do.
            connect(m_boxes[i]->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
                    &CLeverArmWizardPage::onTextEdited);
        }
        connect(m_boxes[i], &QDoubleSpinBox::editingFinished, this, &CLeverArmWizardPage::onTransformLeverArmOffset);
    }
}

// The fixed count of six holds because the CLeverArmWizardPage constructor asks for uncertainties,
// which gives its pages six boxes.
void CLeverArmWizardPage::onTextEdited(const QString&)
{
    bool empty = false;
    for (int i = 0; i < 6; ++i)
        empty = empty || m_boxes[i]->cleanText().isEmpty();
    // A box reading "NA" holds no value, as an empty one.
    setNextDisabled(empty || showsNoValue());
}

void CLeverArmWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    const bool firstPass = isFirstPass();
    // Kind 1 is antenna 1 and kind 2 antenna 2, for the choice of field as well as for the search
    // among the receiver's translations.
    const QString typeKey = m_kind == 1 ? kAnt1OffsetType : kAnt2OffsetType;
    const int generation = record.receiverGeneration;
    if (generation == 0 || generation == 1) {
        QList<double> values;
        for (int i = 0; i < 6; ++i) {
            const double value = wizardDouble(m_keys[i]);
            // For generation 0 a value passes through float, so a field of 1.1 becomes about
            // 1.1000000238; for generation 1 the double stays as it is. showValues stores the
            // result back into the fields.
            values << (generation == 0 ? double(float(value)) : value);
        }
        showValues(values);
        if (generation == 0)
            setField(typeKey, QVariant::fromValue(INS_TRANSLATION_OFFSET_TYPE(m_kind)));
    }
    // From the second pass on, the fields hold the user's values and the receiver's must not
    // replace them. Next still has to be brought in line with the boxes before leaving.
    if (!firstPass) {
        refreshNext();
        return;
    }
    if (generation == 0) {
        publish({kConnectImu, kSetImuOrientation, kSetInsRotationKey, kSetInsTranslation});
        // When the record has no translation of this kind, found keeps its default values and
        // those are shown. If several have the kind, the first one counts.
        CSetInsTranslationLogData found;
        found.translationType = -1;
        for (const CSetInsTranslationLogData& t : record.insTranslations) {
            if (t.translationType == m_kind) {
                found = t;
                break;
            }
        }
        showValues({found.x, found.y, found.z, found.xStdDev, found.yStdDev, found.zStdDev});
        setField(typeKey, QVariant::fromValue(INS_TRANSLATION_OFFSET_TYPE(m_kind)));
    } else if (generation == 1) {
        // Starts as the antenna 1 list, ending with that antenna's command; the page of kind 2
        // appends its own, so its list names both antennas.
        FusorCommandIds ids{kConnectImu, kSetImuOrientation, kApplyVehicleBodyRotation, kVehicleBodyRotation,
                            kSetImuToAntOffset};
        if (m_kind == 2)
            ids << kSetImuToAntOffset2;
        publish(ids);
        // Generation 1 has a separate record for each antenna, where generation 0 keeps one list
        // told apart by kind.
        if (m_kind == 1) {
            const CSetIMUToAntOffsetData& a = record.antenna1LeverArm;
            showValues({a.x, a.y, a.z, a.xStdDev, a.yStdDev, a.zStdDev});
        } else {
            const CSetIMUToAntOffset2Data& a = record.antenna2LeverArm;
            showValues({a.x, a.y, a.z, a.xStdDev, a.yStdDev, a.zStdDev});
        }
    }
    // Also reached on a first pass with any other generation, when no values were shown and
    // nothing was published.
    refreshNext();
}

// Has no effect on a page connected without text tracking, so the antenna 2 page leaves the state
// of Next alone here.
void CLeverArmWizardPage::refreshNext()
{
    // A box shown again with what it held sends no signal: Next follows the
    // boxes as they stand.
    if (m_nextFollowsText)
        onTextEdited(QString());
}

namespace {

// Both lever-arm pages give their boxes these names, in index order, so a box has to be looked up
// from its page and not from the whole wizard.
const QStringList kLeverArmNames{QStringLiteral("editLeverArmXOffset"),      QStringLiteral("editLeverArmYOffset"),
                                 QStringLiteral("editLeverArmZOffset"),      QStringLiteral("editLeverArmXUncertainity"),
                                 QStringLiteral("editLeverArmYUncertainity"), QStringLiteral("editLeverArmZUncertainity")};

// Puts a line break and 25 spaces between the page's first sentence and each of the four fixed
// ones. As a free function it translates through QObject::tr, so these sentences belong to the
// QObject context and not to the page's.
QString leverArmSubtitle(const QString& first)
{
    const QString gap = QStringLiteral("\n") + QString(25, QLatin1Char(' '));
    return first + gap
           + QObject::tr("The measurement should be done as accurately as possible, preferably to within millimeters "
                         "especially for RTK operations")
           + gap + QObject::tr("Any error in the lever arm will translate directly into an error in the INS position")
           + gap
           + QObject::tr("The x, y and z fields represent the vector from the IMU to the antenna phase center in the "
                         "IMU enclosure frame")
           + gap
           + QObject::tr("The uncertainty fields are used to enter any possible errors in the measurements with "
                         "respect to x, y and z.");
}

} // namespace

CAntenna1LeverArmWizardPage::CAntenna1LeverArmWizardPage(QWidget* wizard)
    : CLeverArmWizardPage(eLeverArmAnt1WizardPage, wizard, 1)
{
    // Sorted by box index, unlike the registration list below: the X uncertainty is key 3 because
    // it is box 3.
    const QString keys[6] = {kAnt1LeverArmXOffset,       kAnt1LeverArmYOffset,       kAnt1LeverArmZOffset,
                             kAnt1LeverArmXOffsetUncert, kAnt1LeverArmYOffsetUncert, kAnt1LeverArmZOffsetUncert};
    // An array member cannot be assigned as a whole, hence the copy. It has to happen before
    // anything reads or stores the fields through m_keys.
    std::copy(keys, keys + 6, m_keys);
    buildGrid(tr("INS Translation"), leverArmSubtitle(tr("Enter the offset between the IMU and the GNSS antenna")),
              {tr("Translation"), tr("Uncertainty")}, kLeverArmNames, 5);
    resize(798, 403);
    // The type key is registered along with the offsets, since updatePage writes the translation
    // kind to it for generation 0.
    for (const QString& key : {kAnt1LeverArmXOffset, kAnt1LeverArmXOffsetUncert, kAnt1LeverArmYOffset,
                               kAnt1LeverArmYOffsetUncert, kAnt1LeverArmZOffset, kAnt1LeverArmZOffsetUncert,
                               kAnt1OffsetType})
        registerField(key);
    connectBoxes(true);
}

CDualAntennaLeverArmWizardPage::CDualAntennaLeverArmWizardPage(QWidget* wizard)
    : CLeverArmWizardPage(eDualAntennaLeverArmWizardPage, wizard, 2)
{
    const QString keys[6] = {kAnt2LeverArmXOffset,       kAnt2LeverArmYOffset,       kAnt2LeverArmZOffset,
                             kAnt2LeverArmXOffsetUncert, kAnt2LeverArmYOffsetUncert, kAnt2LeverArmZOffsetUncert};
    std::copy(keys, keys + 6, m_keys);
    buildGrid(tr("Dual Antenna Translation(Antenna 2)"),
              tr("Enter the offset between the IMU and the GNSS antenna 2.\nThe measurement should be done as "
                 "accurately as possible, preferably to within millimeters especially for RTK operations\nAny error "
                 "in the lever arm will translate directly into an error in the INS position\nThe x, y and z fields "
                 "represent the vector from the IMU to the antenna phase center in the IMU enclosure frame\nThe "
                 "uncertainty fields are used to enter any possible errors in the measurements with respect to x, y "
                 "and z."),
              {tr("Translation"), tr("Uncertainty")}, kLeverArmNames, 5);
    resize(777, 348);
    connectBoxes(false);
    for (const QString& key : {kAnt2LeverArmXOffset, kAnt2LeverArmXOffsetUncert, kAnt2LeverArmYOffset,
                               kAnt2LeverArmYOffsetUncert, kAnt2LeverArmZOffset, kAnt2LeverArmZOffsetUncert,
                               kAnt2OffsetType})
        registerField(key);
    // Gives zeros to the fields directly, without going through the boxes, and follows the
    // registration of the keys.
    for (int i = 0; i < 6; ++i)
        setField(m_keys[i], 0.0);
}

CInsOffsetWizardPage::CInsOffsetWizardPage(QWidget* wizard)
    : CFusorOffsetWizardPage(eINSOffsetsWizardPage, wizard, false)
{
    // Three keys are enough: the page is built without uncertainties, and the shared loops stop at
    // m_valueCount.
    m_keys[0] = kInsXOffset;
    m_keys[1] = kInsYOffset;
    m_keys[2] = kInsZOffset;
    buildGrid(tr("Output Frame Configuration"),
              tr("Enter the offset from the IMU for the output position and velocity of the INS solution.\nShifts the "
                 "position and velocity in all INS logs except MARKPVA logs by the amount specified in meters with "
                 "respect to the IMU enclosure frame axis.\nThe x, y and z fields represent the vector from the IMU to "
                 "the desired output point, measured in the IMU enclosure frame. Output attitude is the attitude of "
                 "the vehicle"),
              {tr("Offsets")},
              {QStringLiteral("editInsXOffset"), QStringLiteral("editInsYOffset"), QStringLiteral("editInsZOffset")}, 1);
    resize(845, 350);
    for (int i = 0; i < 3; ++i)
        registerField(m_keys[i]);
    // Only the end of editing is connected. Unlike on the antenna 1 page, the text of a box has no
    // influence on Next here.
    for (int i = 0; i < 3; ++i)
        connect(m_boxes[i], &QDoubleSpinBox::editingFinished, this, &CInsOffsetWizardPage::onTransformInsOffset);
    // Comes after the keys are set and registered, because showValues also writes the fields.
    showValues({0.0, 0.0, 0.0});
}

// Collects the commands of the preceding pages plus the output offset. Generation 1 names both
// antennas, whether or not a second one is in use. An empty list stands for any other generation,
// and both callers then publish nothing.
FusorCommandIds CInsOffsetWizardPage::idsFor(int generation) const
{
    if (generation == 0)
        return {kConnectImu, kSetImuOrientation, kSetInsRotationKey, kSetInsTranslation, kSetInsOffset};
    if (generation == 1)
        return {kConnectImu,         kSetImuOrientation, kApplyVehicleBodyRotation, kVehicleBodyRotation,
                kSetImuToAntOffset, kSetImuToAntOffset2, kSetInsOffset};
    return {};
}

// updatePage publishes on the first pass only, so the list is written again whenever the following
// page is asked for; another page may have put its own list into the field since. Repeated calls
// are harmless, as they write the same list until the generation changes.
int CInsOffsetWizardPage::nextId() const
{
    const FusorCommandIds ids = idsFor(m_generation);
    if (!ids.isEmpty() && wizard())
        wizard()->setField(kSupportedPageCommand, QVariant::fromValue(ids));
    return CFusorOffsetWizardPage::nextId();
}

void CInsOffsetWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    // Set ahead of the first-pass return, because nextId chooses its list by it on each pass.
    m_generation = record.receiverGeneration;
    const bool firstPass = isFirstPass();
    // Shown for any generation and without the rounding to float that the lever-arm pages apply
    // for generation 0.
    showValues({wizardDouble(kInsXOffset), wizardDouble(kInsYOffset), wizardDouble(kInsZOffset)});
    if (!firstPass)
        return;
    if (m_generation == 0) {
        // A generation-7 receiver keeps its output offset as the translation
        // of kind 4; it logs no SETINSOFFSET.
        CSetInsTranslationLogData found;
        // The first translation of kind 4 is taken; without one, the values of a default record
        // are shown.
        for (const CSetInsTranslationLogData& t : record.insTranslations) {
            if (t.translationType == 4) {
                found = t;
                break;
            }
        }
        showValues({double(found.x), double(found.y), double(found.z)});
    } else {
        // Taken for any generation other than 0, including one for which idsFor has no list.
        showValues({record.insOffset.x, record.insOffset.y, record.insOffset.z});
    }
    const FusorCommandIds ids = idsFor(m_generation);
    if (!ids.isEmpty())
        publish(ids);
}
