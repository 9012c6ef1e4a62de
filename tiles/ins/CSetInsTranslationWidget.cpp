/*
 * Edits two lever arms of six values each, one row of boxes per antenna, with a check box between
 * them that brings the second row into use. m_boxes is indexed by antenna, then by x, y, z and the
 * three deviations; translationOf() and setTranslationOf() serve both rows, and the public antenna
 * methods only choose the index. An edit in either row runs onDataChanged(), which emits one
 * record per antenna in use. Enabling governs only whether the user can type; the check state and
 * m_dualAntennaVisible decide whether antenna 2 is reported.
 */
#include "CSetInsTranslationWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "CSetImuToAntOffsetWidget.h"
#include "FusorHelpTexts.h"

CSetInsTranslationWidget::CSetInsTranslationWidget(QWidget* parent)
    : CFusorCommandWidget(1920, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(1288, 236);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    QGroupBox* group =
        createGroupBox(QStringLiteral("setINSRotationGBox"), tr("Set INS Translation"), QStringLiteral("13em"));
    outer->addWidget(group);
    auto* frame = new QGridLayout(group);
    frame->setObjectName(QStringLiteral("gridLayout_4"));
    auto* rows = new QGridLayout;
    rows->setObjectName(QStringLiteral("gridLayout_3"));
    rows->setContentsMargins(rows->contentsMargins().left(), 20, rows->contentsMargins().right(), 20);
    frame->addLayout(rows, 0, 0);

    const QStringList captions = {tr("X Translation\n(Meters)"),   tr("Y Translation\n(Meters)"),
                                  tr("Z Translation\n(Meters)"),   tr("X TranslationSD\n(Meters)"),
                                  tr("Y TranslationSD\n(Meters)"), tr("Z TranslationSD\n(Meters)")};
    const char* const boxNames[2][6] = {
        {"editAnt1XTranslation", "editAnt1YTranslation", "editAnt1ZTranslation", "editAnt1XTranslationOffset",
         "editAnt1YTranslationOffset", "editAnt1ZTranslationOffset"},
        {"editAnt2XTranslation", "editAnt2YTranslation", "editAnt2ZTranslation", "editAnt2XTranslationOffset",
         "editAnt2YTranslationOffset", "editAnt2ZTranslationOffset"}};
    const char* const labelNames[2][6] = {
        {"label", "label_2", "label_3", "label_4", "label_5", "label_6"},
        {"xTranslation2_lbl", "yTranslation2_lbl", "zTranslation2_lbl", "xTranslationSD2_lbl", "yTranslationSD2_lbl",
         "zTranslationSD2_lbl"}};
    // Both passes build the same kind of row. The first also adds the help button and the check
    // box, so antenna 1 lands in row 0 of the outer grid, the check box in row 1 and antenna 2 in
    // row 2.
    for (int antenna = 0; antenna < 2; ++antenna) {
        auto* grid = new QGridLayout;
        grid->setObjectName(antenna == 0 ? QStringLiteral("gridLayout") : QStringLiteral("gridLayout_2"));
        for (int i = 0; i < 6; ++i) {
            auto* box = new CLeverArmSpinBox(group);
            box->setObjectName(QLatin1String(boxNames[antenna][i]));
            box->setSingleStep(i < 3 ? 5.0 : 1.0);
            box->setMinimumHeight(30);
            grid->addWidget(box, 0, i);
            QLabel* caption = createFusorCaption(QLatin1String(labelNames[antenna][i]), captions.at(i), group);
            grid->addWidget(caption, 1, i);
            m_boxes[antenna][i] = box;
            // Kept because setDualAntennaVisible() has to hide these captions along with their
            // boxes; those of antenna 1 stay visible.
            if (antenna == 1)
                m_ant2Labels[i] = caption;
        }
        if (antenna == 0) {
            QToolButton* help = createHelpButton(QStringLiteral("INSTransHelpBtn"));
            grid->addWidget(help, 0, 6);
            connect(help, &QToolButton::clicked, this, &CSetInsTranslationWidget::on_INSTransHelpBtn_clicked);
            rows->addLayout(grid, 0, 0);
            auto* boxRow = new QHBoxLayout;
            boxRow->setObjectName(QStringLiteral("horizontalLayout"));
            m_dualAntenna = new QCheckBox(tr("Dual Antenna"), group);
            m_dualAntenna->setObjectName(QStringLiteral("checkBoxInsTranslationDualAnt"));
            QFont font = m_dualAntenna->font();
            font.setPointSize(14);
            m_dualAntenna->setFont(font);
            boxRow->addWidget(m_dualAntenna);
            // The stretch takes up the spare width, which keeps the check box at the left.
            boxRow->addStretch(1);
            rows->addLayout(boxRow, 1, 0);
        } else {
            rows->addLayout(grid, 2, 0);
        }
    }

    // The twelve boxes and the check box all have to exist by now, since onDataChanged() reads
    // them.
    for (auto& antenna : m_boxes)
        for (CLeverArmSpinBox* box : antenna)
            connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                    &CSetInsTranslationWidget::onDataChanged);
    for (auto& antenna : m_boxes)
        for (CLeverArmSpinBox* box : antenna)
            box->setValue(0.0);
    connect(m_dualAntenna, &QCheckBox::stateChanged, this, &CSetInsTranslationWidget::onDualAntennaStateChanged);
    // The check box starts unchecked and sends no stateChanged for that, so the second row is
    // disabled by hand.
    enableAntenna2(false);
    // Replaces the QDoubleSpinBox default of 0 to 99.99, which would clamp negative offsets to 0.
    // The boxes hold 0, which lies in both new ranges, so no valueChanged comes of it.
    for (auto& antenna : m_boxes) {
        for (int i = 0; i < 6; ++i) {
            if (i < 3)
                antenna[i]->setRange(-100.0, 100.0);
            else
                antenna[i]->setRange(0.0, 10.0);
        }
    }
}

CSetInsTranslationLogData CSetInsTranslationWidget::translationOf(int antenna) const
{
    CSetInsTranslationLogData data;
    // The type is how a listener of dataChanged tells the two arms apart: index 0 gives 1, index 1
    // gives 2.
    data.translationType = antenna + 1;
    const auto& boxes = m_boxes[antenna];
    data.x = float(boxes[0]->shownValue());
    data.y = float(boxes[1]->shownValue());
    data.z = float(boxes[2]->shownValue());
    data.xStdDev = float(boxes[3]->shownValue());
    data.yStdDev = float(boxes[4]->shownValue());
    data.zStdDev = float(boxes[5]->shownValue());
    data.inputFrame = 0;
    return data;
}

CSetInsTranslationLogData CSetInsTranslationWidget::ant1Translation() const
{
    return translationOf(0);
}

CSetInsTranslationLogData CSetInsTranslationWidget::ant2Translation() const
{
    return translationOf(1);
}

bool CSetInsTranslationWidget::isDualAntenna() const
{
    // Uses the stored flag and not QWidget::isVisible(), which is also false while the parent page
    // is not on screen; the answer must not depend on that.
    return m_dualAntenna->isChecked() && m_dualAntennaVisible;
}

void CSetInsTranslationWidget::setTranslationOf(int antenna, const CSetInsTranslationLogData& data)
{
    // Not rounded: a lever arm the receiver holds must compare as unchanged.
    const float values[6] = {data.x, data.y, data.z, data.xStdDev, data.yStdDev, data.zStdDev};
    for (int i = 0; i < 6; ++i)
        m_boxes[antenna][i]->setReportedValue(double(values[i]));
    // Passes on the caller's record with its own translationType; the antenna index only picks the
    // row to fill. Records built by translationOf() take their type from the index instead.
    emit dataChanged(data);
}

void CSetInsTranslationWidget::setAnt1Translation(const CSetInsTranslationLogData& data)
{
    setTranslationOf(0, data);
}

void CSetInsTranslationWidget::setAnt2Translation(const CSetInsTranslationLogData& data)
{
    setTranslationOf(1, data);
}

void CSetInsTranslationWidget::setDualAntenna(quint8 on)
{
    m_dualAntenna->setChecked(on == 1);
    // A call that repeats the current state triggers no stateChanged, so the second row is brought
    // into line here too.
    enableAntenna2(m_dualAntenna->isChecked());
}

void CSetInsTranslationWidget::setDualAntennaVisible(bool visible)
{
    // The check state and the values are left alone, so showing the area again brings back the
    // earlier choice: a checked box counts as false in isDualAntenna() while hidden and as true
    // once shown. No signal is sent, so a host has to ask isDualAntenna() afterwards.
    m_dualAntennaVisible = visible;
    m_dualAntenna->setVisible(visible);
    for (int i = 0; i < 6; ++i) {
        m_boxes[1][i]->setVisible(visible);
        m_ant2Labels[i]->setVisible(visible);
    }
}

void CSetInsTranslationWidget::setEditable(bool editable)
{
    m_editable = editable;
    m_dualAntenna->setEnabled(editable);
    for (CLeverArmSpinBox* box : m_boxes[0])
        box->setEnabled(editable);
    // The first row follows editable alone, the second needs the check box as well.
    enableAntenna2(editable && m_dualAntenna->isChecked());
}

void CSetInsTranslationWidget::enableAntenna2(bool enabled)
{
    for (CLeverArmSpinBox* box : m_boxes[1])
        box->setEnabled(enabled);
}

void CSetInsTranslationWidget::onDataChanged()
{
    // Antenna 1 goes out first even when the edit was in the second row, so one edit gives two
    // signals while both antennas are in use.
    emit dataChanged(ant1Translation());
    if (isDualAntenna())
        emit dataChanged(ant2Translation());
}

void CSetInsTranslationWidget::onDualAntennaStateChanged(int state)
{
    // The check box has two states, so this test and the one below agree: state 0 disables the row
    // and sends false, state 2 enables it and sends true.
    enableAntenna2(state == Qt::Checked);
    emit dualAntennaSelectionChanged(state != Qt::Unchecked);
}

void CSetInsTranslationWidget::on_INSTransHelpBtn_clicked(bool checked)
{
    showHelp(checked,
             QStringLiteral("                              frame and other reference frames, including GNSS antennas "
                            "or the desired output frame."),
             1.2, 15, fusorHelpText(QStringLiteral("CSetInsTranslationWidget")));
}
