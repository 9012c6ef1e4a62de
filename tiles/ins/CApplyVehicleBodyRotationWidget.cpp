/*
 * Offers an enable/disable choice for applying the vehicle body rotation and announces it through
 * dataChanged. The two radio buttons sit in an exclusive group whose button ids are the state
 * values themselves, so reading, setting and signalling the state all go through the group without
 * a separate field. A click reaches onDataChanged by way of the group, while setState also emits
 * on its own.
 */
#include "CApplyVehicleBodyRotationWidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>

#include "FusorHelpTexts.h"

CApplyVehicleBodyRotationWidget::CApplyVehicleBodyRotationWidget(QWidget* parent)
    : CFusorCommandWidget(1071, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(638, 56);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    // Only the left margin is replaced; the other three are read back and keep the values the
    // style gave them.
    outer->setContentsMargins(30, outer->contentsMargins().top(), outer->contentsMargins().right(),
                              outer->contentsMargins().bottom());
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    outer->addLayout(grid);
    auto* label = new QLabel(tr("Apply Vehicle Body Rotation"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont large = label->font();
    large.setPointSize(14);
    label->setFont(large);
    grid->addWidget(label, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_enable = new QRadioButton(tr("Enable"), this);
    m_enable->setObjectName(QStringLiteral("radioBtnAVBREnable"));
    m_enable->setFont(large);
    grid->addWidget(m_enable, 0, 2);
    m_disable = new QRadioButton(tr("Disable"), this);
    m_disable->setObjectName(QStringLiteral("radioBtnAVBRDisable"));
    m_disable->setFont(large);
    grid->addWidget(m_disable, 0, 3);
    QToolButton* help = createHelpButton(QStringLiteral("applyVehRotHelpBtn"));
    grid->addWidget(help, 0, 4);
    grid->addItem(new QSpacerItem(57, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    connect(help, &QToolButton::clicked, this, &CApplyVehicleBodyRotationWidget::on_applyVehRotHelpBtn_clicked);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The ids must stay equal to the enum values: state() returns them and setState looks a button
    // up by them.
    m_group->addButton(m_enable, eVehicleBodyRotationOn);
    m_group->addButton(m_disable, eVehicleBodyRotationOff);
    connect(m_group, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            &CApplyVehicleBodyRotationWidget::onDataChanged);
    // An exclusive group starts with nothing checked, and checkedId would then be -1; this gives
    // state() a real value from the start.
    m_enable->setChecked(true);
    emit dataChanged(eVehicleBodyRotationOn);
}

int CApplyVehicleBodyRotationWidget::state() const
{
    return m_group->checkedId();
}

void CApplyVehicleBodyRotationWidget::setState(int state)
{
    // An id that belongs to neither button yields null and leaves the selection alone.
    if (QAbstractButton* button = m_group->button(state))
        button->setChecked(true);
    // Checking a button that is already checked toggles nothing, so without this line setting the
    // current state again would not be announced.
    emit dataChanged(APPLY_VEHICLE_BODY_ROTATION_STATE(state));
}

void CApplyVehicleBodyRotationWidget::setEditable(bool editable)
{
    // This stops clicks only; setState can still switch the buttons while they are disabled.
    m_enable->setEnabled(editable);
    m_disable->setEnabled(editable);
}

void CApplyVehicleBodyRotationWidget::onDataChanged()
{
    // A switch toggles two buttons, one off and one on, so this slot runs twice per change. It
    // reads the group's checked id instead of the toggled button, so listeners must accept the
    // same state arriving more than once.
    emit dataChanged(APPLY_VEHICLE_BODY_ROTATION_STATE(state()));
}

void CApplyVehicleBodyRotationWidget::on_applyVehRotHelpBtn_clicked(bool checked)
{
    showHelp(checked,
             QStringLiteral("    This rotates the Fusor body frame output in the INSPVA, INSPVAS, INSPVAX, INSATT, "),
             1.2, 5, fusorHelpText(QStringLiteral("CApplyVehicleBodyRotationWidget")));
}
