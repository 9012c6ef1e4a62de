/*
 * Lets the user choose which IMU axis points up and derives a matching forward axis from it. A
 * change of the up box updates the description, blocks the forward entries that lie on the same
 * axis, selects the default forward axis and announces the pair through orientationChanged. The
 * forward box is hidden but still holds the forward value that forwardAxis() returns. The setters
 * work through the same boxes, so a change made by the program raises the same signals as one made
 * by the user.
 */
#include "CSetImuOrientationWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

#include "CSetImuOrientationCommandDataHelper.h"
#include "FusorHelpTexts.h"
#include "FusorOrientationMaths.h"

namespace {

// The role under which the combo box's default item model, QStandardItemModel, keeps an item's
// flags; writing it enables or disables a single entry.
constexpr int kFlagsRole = Qt::UserRole - 1;
constexpr int kEnabledFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

} // namespace

CSetImuOrientationWidget::CSetImuOrientationWidget(QWidget* parent)
    : CFusorCommandWidget(567, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(1000, 138);
    auto* outer = new QHBoxLayout(this);
    m_groupBox = createGroupBox(QStringLiteral("IMUOrientationGBox"), tr("IMU Orientation"),
                                QStringLiteral("13.5em"));
    outer->addWidget(m_groupBox);
    auto* grid = new QGridLayout(m_groupBox);
    grid->setHorizontalSpacing(6);
    // Only the top and bottom margins are fixed; left and right keep what the layout already had.
    grid->setContentsMargins(grid->contentsMargins().left(), 20, grid->contentsMargins().right(), 20);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_upCombo = new QComboBox(m_groupBox);
    m_upCombo->setObjectName(QStringLiteral("comboBoxUpwardAxis"));
    // A copy of the box's own font, so only the size differs; the description label shares it.
    QFont large = m_upCombo->font();
    large.setPointSize(14);
    m_upCombo->setFont(large);
    grid->addWidget(m_upCombo, 0, 1);
    m_descriptionLabel = new QLabel(m_groupBox);
    m_descriptionLabel->setObjectName(QStringLiteral("forwardAxisLabel"));
    m_descriptionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_descriptionLabel->setFont(large);
    m_descriptionLabel->setAutoFillBackground(false);
    m_descriptionLabel->setFrameShape(QFrame::Box);
    m_descriptionLabel->setFrameShadow(QFrame::Raised);
    grid->addWidget(m_descriptionLabel, 0, 3);
    QToolButton* help = createHelpButton(QStringLiteral("IMUOrientationHelpButton"));
    grid->addWidget(help, 0, 4);
    m_forwardCombo = new QComboBox(m_groupBox);
    m_forwardCombo->setObjectName(QStringLiteral("comboBoxForwardAxis"));
    grid->addWidget(m_forwardCombo, 0, 5);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    grid->addWidget(createFusorCaption(QStringLiteral("label"), tr("switch"), m_groupBox), 2, 1);
    grid->addWidget(createFusorCaption(QStringLiteral("label_4"), tr("Description"), m_groupBox), 2, 3, 1, 2);
    // Hidden, not removed: its selection and its signal remain in use.
    m_forwardCombo->hide();
    connect(help, &QToolButton::clicked, this, &CSetImuOrientationWidget::on_IMUOrientationHelpButton_clicked);

    m_upCombo->clear();
    // Relies on the enumerators from eImuUpPosX to eImuUpNegZ being consecutive. The value is
    // stored as item data because the position in the list is not the switch value.
    for (int value = eImuUpPosX; value <= eImuUpNegZ; ++value)
        m_upCombo->addItem(QString::number(value), value);
    // Connected after filling: the first item added to an empty box becomes current and would
    // otherwise start the handler while the forward box has no entries.
    connect(m_upCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CSetImuOrientationWidget::onUpwardDirAxisChanged);
    m_forwardCombo->clear();
    const QStringList forwardTexts = {tr("+X Axis Forward"), tr("+Y Axis Forward"), tr("+Z Axis Forward"),
                                      tr("-X Axis Forward"), tr("-Y Axis Forward"), tr("-Z Axis Forward")};
    // Position and stored value are equal here, so the order of the texts has to follow the values
    // of IMU_FORWARD_ORIENTATION_SWITCH.
    for (int value = 0; value < forwardTexts.size(); ++value)
        m_forwardCombo->insertItem(value, forwardTexts.at(value), value);
    connect(m_forwardCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CSetImuOrientationWidget::onForwardDirAxisChanged);
    // Comes last because the change runs onUpwardDirAxisChanged, which needs both boxes filled.
    // That one call sets the description, the blocked entries and the forward default.
    setUpAxis(eImuUpPosZ);
}

IMU_ORIENTATION_SWITCH CSetImuOrientationWidget::upAxis() const
{
    // An empty selection has index -1 and is reported as automatic.
    if (m_upCombo->currentIndex() < 0)
        return eImuUpAutomatic;
    return IMU_ORIENTATION_SWITCH(m_upCombo->currentData().toInt());
}

IMU_FORWARD_ORIENTATION_SWITCH CSetImuOrientationWidget::forwardAxis() const
{
    if (m_forwardCombo->currentIndex() < 0)
        return eImuForwardPosY;
    return IMU_FORWARD_ORIENTATION_SWITCH(m_forwardCombo->currentData().toInt());
}

void CSetImuOrientationWidget::setUpAxis(IMU_ORIENTATION_SWITCH value)
{
    int index = m_upCombo->findData(int(value));
    // Automatic (0), which the list lacks, is shown as the receiver has it.
    if (index < 0 && value == eImuUpAutomatic) {
        // Added at most once, since findData finds it the next time; from then on the entry stays
        // in the list.
        m_upCombo->addItem(QString::number(int(value)), int(value));
        index = m_upCombo->count() - 1;
    }
    // An unknown value leaves the selection alone. Setting the index that is already current
    // raises no signal, so orientationChanged is not sent then.
    if (index >= 0)
        m_upCombo->setCurrentIndex(index);
}

void CSetImuOrientationWidget::setForwardAxis(IMU_FORWARD_ORIENTATION_SWITCH value)
{
    // Call this after setUpAxis, because a change of the up axis resets the forward axis to its
    // default. The blocked flags limit only the user: an entry disabled for the present up axis
    // can still be set here.
    const int index = m_forwardCombo->findData(int(value));
    if (index >= 0)
        m_forwardCombo->setCurrentIndex(index);
}

void CSetImuOrientationWidget::setEditable(bool editable)
{
    m_upCombo->setEnabled(editable);
    m_forwardCombo->setEnabled(editable);
}

void CSetImuOrientationWidget::onUpwardDirAxisChanged()
{
    const IMU_ORIENTATION_SWITCH up = upAxis();
    m_descriptionLabel->setText(CSetImuOrientationCommandDataHelper::toText(int(up)));
    for (int i = 0; i < m_forwardCombo->count(); ++i) {
        const bool onUpAxis = isForwardAxisParallel(int(up), m_forwardCombo->itemData(i).toInt());
        // Flags of 0 make the entry neither selectable nor enabled. Each entry is written on each
        // pass, so those blocked for the previous up axis become available again.
        m_forwardCombo->setItemData(i, onUpAxis ? 0 : kEnabledFlags, kFlagsRole);
    }
    const auto forward = IMU_FORWARD_ORIENTATION_SWITCH(defaultForwardAxis(int(up)));
    setForwardAxis(forward);
    // Needed for the case where the default forward axis was already selected and setForwardAxis
    // raised no signal. If it did change, onForwardDirAxisChanged has already sent the pair, so
    // listeners must accept the same orientation twice.
    emit orientationChanged(up, forward);
}

void CSetImuOrientationWidget::onForwardDirAxisChanged()
{
    emit orientationChanged(upAxis(), forwardAxis());
}

void CSetImuOrientationWidget::on_IMUOrientationHelpButton_clicked(bool checked)
{
    showHelp(checked, QStringLiteral("    Switch    IMU axis aligned with gravity."), 1.5, 2,
             fusorHelpText(QStringLiteral("CSetImuOrientationWidget")));
}
