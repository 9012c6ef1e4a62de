/*
 * Shows a lever arm of three offsets and three uncertainties in six spin boxes, under a check box
 * that decides whether they can be edited. The boxes keep one fixed order, x, y, z and then their
 * deviations, and the constructor, leverArm() and setLeverArm() all rely on it. An edit goes from
 * a box through onDataChanged() to dataChanged, while a change of the check box goes through
 * onDualAntennaStateChanged() to enableValues() and dualAntennaSelectionChanged. The check state
 * does not alter what leverArm() returns; a host learns from isDualAntennaChecked() whether the
 * values count.
 */
#include "CSetImuToAntOffset2Widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CSetImuToAntOffsetWidget.h"

CSetImuToAntOffset2Widget::CSetImuToAntOffset2Widget(QWidget* parent)
    : CFusorCommandWidget(1205, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(654, 121);
    auto* outer = new QVBoxLayout(this);
    m_dualAntenna = new QCheckBox(tr("Dual Antenna"), this);
    m_dualAntenna->setObjectName(QStringLiteral("checkBoxImuToAnt2DualAnt"));
    QFont font = m_dualAntenna->font();
    font.setPointSize(14);
    m_dualAntenna->setFont(font);
    outer->addWidget(m_dualAntenna);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const char* const names[6] = {"editant2XOffset",      "editant2YOffset",      "editant2ZOffset",
                                  "editant2XUncertOffset", "editant2YUncertOffset", "editant2ZUncertOffset"};
    const QStringList captions = {tr("X Offset\n(Meters)"),      tr("Y Offset\n(Meters)"),
                                  tr("Z Offset\n(Meters)"),      tr("X Uncertainty\n(Meters)"),
                                  tr("Y Uncertainty\n(Meters)"), tr("Z Uncertainty\n(Meters)")};
    for (int i = 0; i < 6; ++i) {
        auto* box = new CLeverArmSpinBox(this);
        box->setObjectName(QLatin1String(names[i]));
        box->setSingleStep(i < 3 ? 5.0 : 1.0);
        box->setMinimumHeight(30);
        // The range has to be set before the start values below: a QDoubleSpinBox begins at 0 to
        // 99.99 and clamps, so an offset of -1.5 set earlier would become 0.
        if (i < 3)
            box->setRange(-100.0, 100.0);
        else
            box->setRange(0.0, 10.0);
        grid->addWidget(box, 0, i);
        grid->addWidget(new QLabel(captions.at(i), this), 1, i);
        m_boxes[i] = box;
    }
    const CSetIMUToAntOffset2Data start;
    const double values[6] = {start.x, start.y, start.z, start.xStdDev, start.yStdDev, start.zStdDev};
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setValue(values[i]);
    // Connected only after the start values are in, so filling the boxes during construction emits
    // nothing.
    for (CLeverArmSpinBox* box : m_boxes)
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &CSetImuToAntOffset2Widget::onDataChanged);
    connect(m_dualAntenna, &QCheckBox::stateChanged, this, &CSetImuToAntOffset2Widget::onDualAntennaStateChanged);
}

CSetIMUToAntOffset2Data CSetImuToAntOffset2Widget::leverArm() const
{
    CSetIMUToAntOffset2Data data;
    data.x = m_boxes[0]->shownValue();
    data.y = m_boxes[1]->shownValue();
    data.z = m_boxes[2]->shownValue();
    data.xStdDev = m_boxes[3]->shownValue();
    data.yStdDev = m_boxes[4]->shownValue();
    data.zStdDev = m_boxes[5]->shownValue();
    return data;
}

void CSetImuToAntOffset2Widget::setLeverArm(const CSetIMUToAntOffset2Data& data)
{
    // Not rounded: a lever arm the receiver holds must compare as unchanged.
    const double values[6] = {data.x, data.y, data.z, data.xStdDev, data.yStdDev, data.zStdDev};
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setReportedValue(values[i]);
    // Carries the caller's data and not a read-back: 120 for x is shown as 100 but goes out as
    // 120.
    emit dataChanged(data);
}

bool CSetImuToAntOffset2Widget::isDualAntennaChecked() const
{
    return m_dualAntenna->isChecked();
}

void CSetImuToAntOffset2Widget::setDualAntenna(bool on)
{
    m_dualAntenna->setChecked(on);
    // stateChanged fires only when the state differs, so the boxes are set here as well for a call
    // that repeats the current state.
    enableValues(m_dualAntenna->isChecked());
}

void CSetImuToAntOffset2Widget::setEditable(bool editable)
{
    m_editable = editable;
    m_dualAntenna->setEnabled(editable);
    // Both conditions count: with the check box clear, the six boxes stay disabled even on an
    // editable page.
    enableValues(editable && m_dualAntenna->isChecked());
}

void CSetImuToAntOffset2Widget::enableValues(bool enabled)
{
    for (CLeverArmSpinBox* box : m_boxes)
        box->setEnabled(enabled);
}

void CSetImuToAntOffset2Widget::onDataChanged()
{
    emit dataChanged(leverArm());
}

void CSetImuToAntOffset2Widget::onDualAntennaStateChanged(int state)
{
    const bool checked = state == Qt::Checked;
    enableValues(checked);
    emit dualAntennaSelectionChanged(checked);
}
