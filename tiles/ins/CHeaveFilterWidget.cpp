/*
 * Lets the user switch the heave filter on or off and set its averaging period, and reports
 * changes through dataChanged. An exclusive button group holds the mode; a switch runs one slot
 * that shows or hides the period controls and another that enables or disables them and emits the
 * mode. The period stays in its spin box while hidden, so it can be read in either mode. The
 * constructor connects the mode slots before choosing the first mode, so the initial state comes
 * about through them.
 */
#include "CHeaveFilterWidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "FusorHelpTexts.h"

CHeaveFilterWidget::CHeaveFilterWidget(QWidget* parent)
    : CFusorCommandWidget(1427, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(834, 193);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QGridLayout(this);
    m_groupBox = createGroupBox(QStringLiteral("heaveFilterGBox"), tr("Heave Filter"), QStringLiteral("15em"));
    outer->addWidget(m_groupBox, 0, 0);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);

    auto* inner = new QVBoxLayout(m_groupBox);
    inner->setContentsMargins(inner->contentsMargins().left(), 20, inner->contentsMargins().right(), 20);
    auto* modeGrid = new QGridLayout;
    modeGrid->setVerticalSpacing(6);
    modeGrid->setContentsMargins(0, 0, 0, 10);
    m_enable = new QRadioButton(tr("Enable"), m_groupBox);
    m_enable->setObjectName(QStringLiteral("radioBtnEnable"));
    m_disable = new QRadioButton(tr("Disable"), m_groupBox);
    m_disable->setObjectName(QStringLiteral("radioBtnDisable"));
    QFont large = m_enable->font();
    large.setPointSize(14);
    m_enable->setFont(large);
    m_disable->setFont(large);
    auto* enableColumn = new QVBoxLayout;
    enableColumn->addWidget(m_enable);
    auto* disableColumn = new QVBoxLayout;
    disableColumn->addWidget(m_disable);
    modeGrid->addLayout(enableColumn, 0, 0);
    modeGrid->addLayout(disableColumn, 0, 1);
    QToolButton* help = createHelpButton(QStringLiteral("HeaveFilterHelpBtn"));
    modeGrid->addWidget(help, 0, 2);
    inner->addLayout(modeGrid);

    auto* periodGrid = new QGridLayout;
    periodGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_period = new QSpinBox(m_groupBox);
    m_period->setObjectName(QStringLiteral("averagePeriodSpinBox"));
    m_period->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A new spin box holds 0, so this range lifts it to 1, the period in force until another is
    // set. The change happens before valueChanged is connected and so emits no dataChanged.
    m_period->setRange(1, 300);
    m_period->setSingleStep(1);
    periodGrid->addWidget(m_period, 0, 1);
    m_periodLabel = new QLabel(tr("Averaging Period"), m_groupBox);
    m_periodLabel->setObjectName(QStringLiteral("averagePeriodLabel"));
    periodGrid->addWidget(m_periodLabel, 1, 1);
    periodGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    // The stretches share the width 10:90:90, so about 380 pixels split into 20, 180 and 180,
    // spacing aside.
    periodGrid->setColumnStretch(0, 10);
    periodGrid->setColumnStretch(1, 90);
    periodGrid->setColumnStretch(2, 90);
    inner->addLayout(periodGrid);

    connect(m_enable, &QRadioButton::toggled, this, &CHeaveFilterWidget::on_radioBtnEnable_toggled);
    connect(m_disable, &QRadioButton::toggled, this, &CHeaveFilterWidget::on_radioBtnDisable_toggled);
    // Connected to toggled, so the unchecking on focus-out and the like hides
    // the balloon through this slot as well.
    connect(help, &QToolButton::toggled, this, &CHeaveFilterWidget::on_HeaveFilterHelpBtn_toggled);

    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    m_modeGroup->addButton(m_enable, eHeaveFilterEnabled);
    m_modeGroup->addButton(m_disable, eHeaveFilterDisabled);
    connect(m_modeGroup, &QButtonGroup::idToggled, this, &CHeaveFilterWidget::onDataChanged);
    setHeaveFilterMode(eHeaveFilterEnabled);
    connect(m_period, QOverload<int>::of(&QSpinBox::valueChanged), this,
            QOverload<int>::of(&CHeaveFilterWidget::dataChanged));
}

int CHeaveFilterWidget::heaveFilterMode() const
{
    // The id is -1 when no button is checked; the constructor's choice and the exclusive group
    // rule that out afterwards.
    return m_modeGroup->checkedId();
}

int CHeaveFilterWidget::averagingPeriod() const
{
    return m_period->value();
}

void CHeaveFilterWidget::setHeaveFilterMode(HEAVE_FILTER_MODE mode)
{
    // A change of selection already emits the mode through onDataChanged. Setting the current mode
    // again makes setChecked do nothing, yet the emit below still runs, so listeners must cope
    // with repeats of the same mode.
    if (QAbstractButton* button = m_modeGroup->button(int(mode)))
        button->setChecked(true);
    emit dataChanged(mode);
}

void CHeaveFilterWidget::setAveragingPeriod(int period)
{
    // The spin box clamps to its range, so 0 becomes 1 and 500 becomes 300. Setting the value it
    // already holds emits nothing.
    m_period->setValue(period);
}

void CHeaveFilterWidget::setEditable(bool editable)
{
    m_enable->setEnabled(editable);
    m_disable->setEnabled(editable);
}

void CHeaveFilterWidget::onDataChanged()
{
    // A switch toggles both buttons, so this slot runs twice. The group has moved to the new
    // button by then, so checkedId gives the new mode both times, whereas the id carried by the
    // signal would once be the old button's.
    const int id = m_modeGroup->checkedId();
    const bool enabled = id == eHeaveFilterEnabled;
    m_period->setEnabled(enabled);
    m_periodLabel->setEnabled(enabled);
    emit dataChanged(HEAVE_FILTER_MODE(id));
}

void CHeaveFilterWidget::on_radioBtnEnable_toggled(bool checked)
{
    // A switch to Disable arrives here as the unchecking of Enable, so this slot alone handles
    // both showing and hiding.
    m_period->setVisible(checked);
    m_periodLabel->setVisible(checked);
}

void CHeaveFilterWidget::on_radioBtnDisable_toggled(bool)
{
}

void CHeaveFilterWidget::on_HeaveFilterHelpBtn_toggled(bool checked)
{
    // The help text is looked up by a literal key, which has to stay in step with the help table
    // if the class is renamed.
    showHelp(checked,
             QStringLiteral("                              the Heave Filter and determines the heave of the IMU"), 1.3, 7,
             fusorHelpText(QStringLiteral("CHeaveFilterWidget")));
}
