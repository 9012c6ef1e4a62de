/*
 * Lets the user pick the IMU axes that point up and forward, and turns the pair into three
 * starting rotation angles. A click, or a record arriving through updatePage(), settles the radio
 * buttons and writes both axis codes to wizard fields; nextId() then looks the pair up in the
 * rotation table by the texts of the checked buttons. Clicks and loaded records share setUpAxis()
 * and storeForwardAxis(), called in that order. m_axesChosen tells a user's pick from a loaded
 * value, and the angles are written only after a pick.
 */
#include "CIMUOrientationSelectionWizardPage.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CSetImuOrientationCommandDataHelper.h"
#include "FusorOrientationMaths.h"
#include "TilesInsLogCategory.h"

namespace {

// The same axis text serves an up button and a forward button, but the two codes follow different
// schemes. Up codes start at 1 with the opposite direction next (+X 1, -X 2); forward codes start
// at 0 with the opposite three further on (+X 0, -X 3). A code of one group must therefore not be
// used in the other.
struct Axis
{
    const char* text;
    int upCode;
    const char* upName;
    int forwardCode;
    const char* forwardName;
};

// Rows X, Y, Z; the positive axis left, the negative right.
const Axis kAxes[] = {
    {"+X", 1, "radioBtnUpwardPosX", 0, "radioBtnForwardPosX"},
    {"-X", 2, "radioBtnUpwardNegX", 3, "radioBtnForwardNegX"},
    {"+Y", 3, "radioBtnUpwardPosY", 1, "radioBtnForwardPosY"},
    {"-Y", 4, "radioBtnUpwardNegY", 4, "radioBtnForwardNegY"},
    {"+Z", 5, "radioBtnUpwardPosZ", 2, "radioBtnForwardPosZ"},
    {"-Z", 6, "radioBtnUpwardNegZ", 5, "radioBtnForwardNegZ"},
};

} // namespace

CIMUOrientationSelectionWizardPage::CIMUOrientationSelectionWizardPage(QWidget* wizard)
    : CFusorWizardPage(eIMUOrientationWizardPage, CWizardOption::eDetailsPage, wizard)
{
    addTitle(tr("IMU Orientation"),
             tr("Select the IMU Axes that reference the Vehicle Up direction and Vehicle Forward Direction, these "
                "will help define the rotation between the IMU Body Frame and Vehicle Frame"));
    auto* notes = new QLabel(tr("Note: The primary direction of travel is Forward. Select the Axis in the direction "
                                "as Forward. If your IMU axes do not closely match the upwards\nand forwards "
                                "direction, these settings can be defined later in the Vehicle Body Rotation screen"),
                             this);
    notes->setObjectName(QStringLiteral("subTitleNotes"));
    notes->setAlignment(Qt::AlignCenter);
    notes->setFont(pointFont(notes->font().pointSize(), false, false, true));
    pageLayout()->addWidget(notes);

    auto* boxes = new QHBoxLayout();
    boxes->addStretch(1);
    for (int side = 0; side < 2; ++side) {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        auto* heading = new QLabel(side == 0 ? tr("Axis Pointing Upward") : tr("Axis Pointing Forward"), box);
        heading->setFont(pointFont(14, true, true));
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
        auto* frame = new QLabel(tr("(Referring to Vehicle Frame)"), box);
        frame->setFont(pointFont(12, false, false, true));
        frame->setAlignment(Qt::AlignCenter);
        layout->addWidget(frame);
        auto* grid = new QGridLayout();
        grid->setSpacing(15);
        for (int i = 0; i < 6; ++i) {
            auto* button = new QRadioButton(QLatin1String(kAxes[i].text), box);
            button->setObjectName(QLatin1String(side == 0 ? kAxes[i].upName : kAxes[i].forwardName));
            button->setFont(pointFont(12));
            // Integer division gives the row and the remainder the column: entry 3 (-Y) lands in
            // row 1, column 1.
            grid->addWidget(button, i / 2, i % 2);
        }
        layout->addLayout(grid);
        boxes->addWidget(box);
        boxes->addSpacing(60);
    }
    boxes->addStretch(1);
    pageLayout()->addLayout(boxes);
    pageLayout()->addStretch(1);

    m_rotationMap = CSetImuOrientationCommandDataHelper::rotationTable();
    // Has to come after the grids are built, because it finds the buttons by the object names set
    // above.
    initializeFields();
}

// The axis codes double as button ids, so checkedId() can go into a field without translation. The
// handlers listen to buttonClicked, which Qt emits for clicks and not for setChecked(); the
// defaults set here and the values restored by updatePage() therefore do not count as a user's
// pick.
void CIMUOrientationSelectionWizardPage::initializeFields()
{
    m_up = new QButtonGroup(this);
    m_up->setExclusive(true);
    for (const Axis& axis : kAxes)
        m_up->addButton(findChild<QRadioButton*>(QLatin1String(axis.upName)), axis.upCode);
    connect(m_up, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &CIMUOrientationSelectionWizardPage::onUpwardDirAxisButtonClicked);
    registerField(FusorConfigKeys::kUpwardImuOrientation);
    setField(FusorConfigKeys::kUpwardImuOrientation, QVariant::fromValue(eImuUpPosZ));

    m_forward = new QButtonGroup(this);
    m_forward->setExclusive(true);
    for (const Axis& axis : kAxes)
        m_forward->addButton(findChild<QRadioButton*>(QLatin1String(axis.forwardName)), axis.forwardCode);
    connect(m_forward, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &CIMUOrientationSelectionWizardPage::onForwardDirAxisButtonClicked);
    registerField(FusorConfigKeys::kForwardImuOrientation);
    setField(FusorConfigKeys::kForwardImuOrientation, QVariant::fromValue(eImuForwardPosY));
    m_up->button(eImuUpPosZ)->setChecked(true);
    m_forward->button(eImuForwardPosY)->setChecked(true);
}

// Enables or disables the forward buttons by what isForwardAxisParallel() says about the up axis.
// A code outside 1 to 6 names no axis, and the buttons then keep the state they had.
void CIMUOrientationSelectionWizardPage::applyForwardAxisRule(int upAxis)
{
    if (upAxis < 1 || upAxis > 6)
        return;
    for (QAbstractButton* button : m_forward->buttons())
        button->setEnabled(!isForwardAxisParallel(upAxis, m_forward->id(button)));
}

// Stores the code as given, even one that has no button, so the field can carry an orientation
// this page cannot display.
void CIMUOrientationSelectionWizardPage::setUpAxis(int upAxis)
{
    setField(FusorConfigKeys::kUpwardImuOrientation, QVariant::fromValue(IMU_ORIENTATION_SWITCH(upAxis)));
    applyForwardAxisRule(upAxis);
}

// Also rewrites the up field from the checked up button, so callers must settle that button first.
// If +Z (5) were still checked while the receiver reported 0, the 0 just stored by setUpAxis()
// would be replaced by 5.
void CIMUOrientationSelectionWizardPage::storeForwardAxis(int forwardAxis)
{
    setField(FusorConfigKeys::kForwardImuOrientation,
             QVariant::fromValue(IMU_FORWARD_ORIENTATION_SWITCH(forwardAxis)));
    // With no up button checked (the receiver's orientation has none) the
    // up axis stays the receiver's.
    if (m_up->checkedButton())
        setField(FusorConfigKeys::kUpwardImuOrientation,
                 QVariant::fromValue(IMU_ORIENTATION_SWITCH(m_up->checkedId())));
}

void CIMUOrientationSelectionWizardPage::onUpwardDirAxisButtonClicked()
{
    m_axesChosen = true;
    const int up = m_up->checkedId();
    setUpAxis(up);
    // A change of the up axis replaces the forward choice with the default for the new axis.
    // Checking the button emits no buttonClicked, so the forward field is written explicitly
    // below.
    const int forward = defaultForwardAxis(up);
    if (QAbstractButton* button = m_forward->button(forward))
        button->setChecked(true);
    storeForwardAxis(forward);
}

void CIMUOrientationSelectionWizardPage::onForwardDirAxisButtonClicked()
{
    m_axesChosen = true;
    storeForwardAxis(m_forward->checkedId());
}

// Besides naming the next page, this writes wizard fields, which is why m_commandIds is mutable.
// Repeated calls give the same angles while the choice stands, since they are computed from the
// table and not from the angle fields.
int CIMUOrientationSelectionWizardPage::nextId() const
{
    m_commandIds = {FusorCommandId::kConnectImu, FusorCommandId::kSetImuOrientation};
    CCustomWizard* w = wizard();
    if (w)
        w->setField(FusorConfigKeys::kSupportedPageCommand, QVariant::fromValue(m_commandIds));
    QAbstractButton* up = m_up->checkedButton();
    QAbstractButton* forward = m_forward->checkedButton();
    // Up text first, then forward: +Z up and +Y forward give "+Z+Y". A group without a checked
    // button adds nothing, and a key the table lacks yields an empty list, which the size check
    // below catches.
    const QString key = (up ? up->text() : QString()) + (forward ? forward->text() : QString());
    const QList<double> angles = m_rotationMap.value(key);
    if (!m_axesChosen) {
        // The mounting as the receiver has it: its rotation stays.
    } else if (angles.size() < 3) {
        qCDebug(lcTilesIns) << "IMU ROTATION MAP NOT FOUND";
    } else if (w) {
        w->setField(FusorConfigKeys::kVbrXRotation, angles.at(0));
        w->setField(FusorConfigKeys::kVbrYRotation, angles.at(1));
        w->setField(FusorConfigKeys::kVbrZRotation, angles.at(2));
        // For this generation the table angles are converted using the up axis and then overwrite
        // the three fields set just above.
        if (m_record.receiverGeneration == 1) {
            const int upCode = fusorFieldInt(w->field(FusorConfigKeys::kUpwardImuOrientation));
            const std::array<double, 3> r = imuOrientationToRotation(angles.at(0), angles.at(1), angles.at(2), upCode);
            qCDebug(lcTilesIns) << r[0] << r[1] << r[2];
            w->setField(FusorConfigKeys::kVbrXRotation, r[0]);
            w->setField(FusorConfigKeys::kVbrYRotation, r[1]);
            w->setField(FusorConfigKeys::kVbrZRotation, r[2]);
        }
    }
    return eVehicleBodyRotationWizardPage;
}

void CIMUOrientationSelectionWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    m_record = CFusorConfigWizardData::fromVariant(wizardData);
    // On a return to this page, or after the review page was shown, the wizard fields win over the
    // receiver's record. m_axesChosen keeps its value here, so an earlier pick still counts.
    if (wasShown(pageId()) || wasShown(eReviewSummaryWizardPage)) {
        const int up = fusorFieldInt(wizardField(FusorConfigKeys::kUpwardImuOrientation));
        const int forward = fusorFieldInt(wizardField(FusorConfigKeys::kForwardImuOrientation));
        if (QAbstractButton* button = m_up->button(up))
            button->setChecked(true);
        setUpAxis(up);
        if (QAbstractButton* button = m_forward->button(forward))
            button->setChecked(true);
        else
            m_forward->button(eImuForwardPosY)->setChecked(true);
        storeForwardAxis(forward);
        return;
    }
    m_axesChosen = false;
    const int reported = m_record.imuOrientation;
    if (QAbstractButton* button = m_up->button(reported)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = m_up->checkedButton()) {
        // An orientation without a button (automatic) is shown as no axis
        // chosen, never as the last one: it is what the receiver has.
        m_up->setExclusive(false);
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // around this call.
        checked->setChecked(false);
        m_up->setExclusive(true);
    }
    setUpAxis(reported);
    const int forward = defaultForwardAxis(reported);
    if (QAbstractButton* button = m_forward->button(forward))
        button->setChecked(true);
    storeForwardAxis(forward);
}
