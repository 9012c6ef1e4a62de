/*
 * Edits a rotation as three angles and three uncertainties for two different receiver commands,
 * and tells listeners when it changes. setRotation puts a record into the six boxes and rotation()
 * reads one back; a change in a box goes through onBoxChanged to the editor's onDataChanged, which
 * emits dataChanged with a freshly read record. Both directions rely on one box order, angles at 0
 * to 2 and uncertainties at 3 to 5. A constructor has to call buildBoxes before setRotation, since
 * until then the box pointers are null.
 */
#include "CFusorRotationWidgets.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CFusorExactSpinBox.h"
#include "FusorHelpTexts.h"

namespace {

const char* const kRotationBoxNames[6] = {"editXRotation",       "editYRotation",       "editZRotation",
                                          "editXRotationUncert", "editYRotationUncert", "editZRotationUncert"};

} // namespace

CFusorRotationWidgetBase::CFusorRotationWidgetBase(short commandId, QWidget* parent)
    : CFusorCommandWidget(commandId, parent)
{
}

// Called from the derived constructors, whose own onBoxChanged is in place by then. labelNames and
// captions are indexed 0 to 5 without a length check, so each needs at least six entries in box
// order.
void CFusorRotationWidgetBase::buildBoxes(QWidget* box, QGridLayout* grid, const QStringList& labelNames,
                                          const QStringList& captions, const QString& helpButtonName)
{
    for (int i = 0; i < 6; ++i) {
        auto* spin = new CFusorExactSpinBox(box);
        spin->setObjectName(QLatin1String(kRotationBoxNames[i]));
        spin->setSingleStep(5.0);
        spin->setMinimumHeight(30);
        grid->addWidget(spin, 0, i);
        grid->addWidget(createFusorCaption(labelNames.at(i), captions.at(i), box), 1, i);
        m_boxes[i] = spin;
    }
    grid->addWidget(createHelpButton(helpButtonName), 0, 6);
    for (int i = 0; i < 6; ++i) {
        // Index 2, the Z angle, still gets -180 to 180; index 3, the X uncertainty, is the first
        // to get 0 to 45.
        if (i < 3)
            m_boxes[i]->setRange(-180.0, 180.0);
        else
            m_boxes[i]->setRange(0.0, 45.0);
    }
    // Connected last, when all six boxes exist and have their ranges: the handler reads every box
    // through values() and would meet a null pointer if one signalled while the rest were still
    // being made.
    for (CFusorExactSpinBox* spin : m_boxes)
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { onBoxChanged(); });
}

// To the compiler the [6] is only a pointer, so the caller must supply room for six doubles.
void CFusorRotationWidgetBase::values(double out[6]) const
{
    for (int i = 0; i < 6; ++i)
        out[i] = m_boxes[i]->exactValue();
}

void CFusorRotationWidgetBase::setValues(const double in[6])
{
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setExactValue(in[i]);
}

// Leaves boxes 3 to 5 alone, so the uncertainties survive a change of the angles.
void CFusorRotationWidgetBase::setAngleValues(double x, double y, double z)
{
    m_boxes[0]->setExactValue(x);
    m_boxes[1]->setExactValue(y);
    m_boxes[2]->setExactValue(z);
}

// Reaches only the spin boxes; the help button keeps its state on a locked editor.
void CFusorRotationWidgetBase::setBoxesEnabled(bool enabled)
{
    for (CFusorExactSpinBox* spin : m_boxes)
        spin->setEnabled(enabled);
}

// ---- INS rotation ---------------------------------------------------------

CSetInsRotationWidget::CSetInsRotationWidget(QWidget* parent)
    : CFusorRotationWidgetBase(3, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(746, 142);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    QGroupBox* box = createGroupBox(QStringLiteral("INSRotationGBox"), tr("INS Rotation "), QStringLiteral("15em"));
    outer->addWidget(box);
    auto* inner = new QVBoxLayout(box);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    inner->addLayout(grid);
    buildBoxes(box, grid,
               {QStringLiteral("label_2"), QStringLiteral("label_3"), QStringLiteral("label_4"),
                QStringLiteral("label_5"), QStringLiteral("label_6"), QStringLiteral("label_7")},
               {tr("X Angle\n(Degrees)"), tr("Y Angle\n(Degrees)"), tr("Z Angle\n(Degrees)"),
                tr("X Uncertainty\n(Degrees)"), tr("Y Uncertainty\n(Degrees)"), tr("Z Uncertainty\n(Degrees)")},
               QStringLiteral("insRotationHelpBtn"));
    // clicked follows the user's press and not a setChecked from code, so unchecking the button by
    // program does not run this slot.
    connect(helpButton(), &QToolButton::clicked, this, &CSetInsRotationWidget::on_insRotationHelpBtn_clicked);
    // Gives the boxes, the kind and the last field the values of a default-constructed record,
    // replacing the member initialisers. The dataChanged this emits goes out before a caller can
    // have connected to the new object.
    setRotation(CSetInsRotationLogData());
}

CSetInsRotationLogData CSetInsRotationWidget::rotation() const
{
    double v[6];
    values(v);
    CSetInsRotationLogData data;
    data.rotationType = m_kind;
    // The values are narrowed to float, so a typed 12.345 leaves here as about 12.34500027. A
    // value that was a float before it was widened survives the cast unchanged.
    data.x = float(v[0]);
    data.y = float(v[1]);
    data.z = float(v[2]);
    data.xStdDev = float(v[3]);
    data.yStdDev = float(v[4]);
    data.zStdDev = float(v[5]);
    data.lastField = m_lastField;
    return data;
}

void CSetInsRotationWidget::setRotation(const CSetInsRotationLogData& data)
{
    // Kind and last field are stored before the boxes are filled, since a box that signals its
    // change makes onDataChanged build a record from them. Such a record can mix new and old box
    // values; the emit at the end carries the complete one.
    m_kind = data.rotationType;
    m_lastField = data.lastField;
    const double v[6] = {data.x, data.y, data.z, data.xStdDev, data.yStdDev, data.zStdDev};
    setValues(v);
    // Passes on the record as given, not one read back from the boxes.
    emit dataChanged(data);
}

// Uncertainties, kind and last field stay as they are. Listeners get the record read back from the
// boxes, not the bare arguments.
void CSetInsRotationWidget::setAngles(float x, float y, float z)
{
    setAngleValues(x, y, z);
    emit dataChanged(rotation());
}

void CSetInsRotationWidget::setEditable(bool editable)
{
    setBoxesEnabled(editable);
}

void CSetInsRotationWidget::onDataChanged()
{
    emit dataChanged(rotation());
}

void CSetInsRotationWidget::on_insRotationHelpBtn_clicked(bool checked)
{
    showHelp(checked,
             QStringLiteral("                        Offsets must be   entered as the rotation from the IMU body "
                            "frame, to the frame of interest."),
             1.2, 7, fusorHelpText(QStringLiteral("CSetInsRotationWidget")));
}

// ---- vehicle-body rotation ------------------------------------------------

CVehicleBodyRotationWidget::CVehicleBodyRotationWidget(QWidget* parent)
    : CFusorRotationWidgetBase(642, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(937, 132);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    QGroupBox* box = createGroupBox(QStringLiteral("vehicleBodyRotationGBox"), tr("Vehicle Body Rotation"),
                                    QStringLiteral("11.8em"));
    outer->addWidget(box);
    auto* frame = new QGridLayout(box);
    frame->setObjectName(QStringLiteral("gridLayout_2"));
    // Only top and bottom become 20; left and right are read and handed back so that they keep
    // their current values.
    frame->setContentsMargins(frame->contentsMargins().left(), 20, frame->contentsMargins().right(), 20);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(grid->contentsMargins().left(), 10, grid->contentsMargins().right(),
                             grid->contentsMargins().bottom());
    frame->addLayout(grid, 0, 0);
    buildBoxes(box, grid,
               {QStringLiteral("label"), QStringLiteral("label_2"), QStringLiteral("label_3"),
                QStringLiteral("label_4"), QStringLiteral("label_5"), QStringLiteral("label_6")},
               {tr("X Angle\n(Degrees)"), tr("Y Angle\n(Degrees)"), tr(" Z Angle\n(Degrees) "),
                tr("X Uncertainty\n(Degrees)"), tr("Y Uncertainty\n(Degrees)"), tr("Z Uncertainty\n(Degrees)")},
               QStringLiteral("vehBodyRotHelpBtn"));
    connect(helpButton(), &QToolButton::toggled, this, &CVehicleBodyRotationWidget::on_vehBodyRotHelpBtn_toggled);
    setRotation(CVehicleBodyRotationLogData());
}

// Hands the box values over without the float cast that CSetInsRotationWidget makes, and has no
// kind or last field to carry along.
CVehicleBodyRotationLogData CVehicleBodyRotationWidget::rotation() const
{
    double v[6];
    values(v);
    CVehicleBodyRotationLogData data;
    data.x = v[0];
    data.y = v[1];
    data.z = v[2];
    data.xUncertainty = v[3];
    data.yUncertainty = v[4];
    data.zUncertainty = v[5];
    return data;
}

// Listeners may hear of single boxes while these are being filled; the last emission is the whole
// record.
void CVehicleBodyRotationWidget::setRotation(const CVehicleBodyRotationLogData& data)
{
    const double v[6] = {data.x, data.y, data.z, data.xUncertainty, data.yUncertainty, data.zUncertainty};
    setValues(v);
    emit dataChanged(data);
}

void CVehicleBodyRotationWidget::setEditable(bool editable)
{
    setBoxesEnabled(editable);
}

void CVehicleBodyRotationWidget::onDataChanged()
{
    emit dataChanged(rotation());
}

void CVehicleBodyRotationWidget::on_vehBodyRotHelpBtn_toggled(bool checked)
{
    showHelp(checked, QStringLiteral("   set angular offsets between the vehicle frame (direction of"), 1.2, 5,
             fusorHelpText(QStringLiteral("CVehicleBodyRotationWidget")));
}
