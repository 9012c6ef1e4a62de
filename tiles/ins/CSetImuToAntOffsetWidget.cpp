/*
 * Provides the spin box that the lever-arm editors share, and the six-box editor of one such arm.
 * The spin box holds more decimals than it has to show, so precision is kept without long rows of
 * zeros. The editor is filled through setOffsetData() and read through offsetData(), which agree
 * on the index order x, y, z and then the three deviations. An edit arrives as valueChanged, and
 * onDataChanged() then emits the whole set, not just the box that changed.
 */
#include "CSetImuToAntOffsetWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "FusorHelpTexts.h"

namespace {

constexpr int kStoredDecimals = 6;
constexpr int kShownDecimals = 3;

} // namespace

CLeverArmSpinBox::CLeverArmSpinBox(QWidget* parent)
    : CReportedDoubleSpinBox(parent)
{
    // QDoubleSpinBox rounds to its decimals, two by default, so this has to come before a value is
    // set: 1.2345 would otherwise be held as 1.23.
    setDecimals(kStoredDecimals);
}

QString CLeverArmSpinBox::textFromValue(double value) const
{
    QString text = locale().toString(value, 'f', decimals());
    const QChar point = locale().decimalPoint();
    const int pointAt = text.indexOf(point);
    // Without a decimal point the zeros belong to the whole number; the loop below would cut 1000
    // to 100.
    if (pointAt < 0)
        return text;
    int keep = text.size();
    while (keep > pointAt + 1 + kShownDecimals && text.at(keep - 1) == QLatin1Char('0'))
        --keep;
    text.truncate(keep);
    // The locale may put in group separators, which a spin box leaves out unless told to show
    // them. They go last because pointAt was counted with them in the text.
    if (!isGroupSeparatorShown())
        text.remove(locale().groupSeparator());
    return text;
}

void CLeverArmSpinBox::setReportedValue(double value)
{
    // A finite value beyond the range is the box's to clamp.
    showReported(value, std::isfinite(value));
}

CSetImuToAntOffsetWidget::CSetImuToAntOffsetWidget(QWidget* parent)
    : CFusorCommandWidget(383, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(712, 96);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const char* const names[6] = {"editant1XOffset",      "editant1YOffset",      "editant1ZOffset",
                                  "editant1XUncertOffset", "editant1YUncertOffset", "editant1ZUncertOffset"};
    const QStringList captions = {tr("X Offset\n(Meters)"),      tr("Y Offset\n(Meters)"),
                                  tr("Z Offset\n(Meters)"),      tr("X Uncertainty\n(Meters)"),
                                  tr("Y Uncertainty\n(Meters)"), tr("Z Uncertainty\n(Meters)")};
    for (int i = 0; i < 6; ++i) {
        auto* box = new CLeverArmSpinBox(this);
        box->setObjectName(QLatin1String(names[i]));
        box->setSingleStep(i < 3 ? 5.0 : 1.0);
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        box->setMinimumHeight(30);
        box->setMaximumHeight(30);
        grid->addWidget(box, 0, i);
        auto* caption = new QLabel(captions.at(i), this);
        caption->setObjectName(i == 0 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(i + 1));
        grid->addWidget(caption, 1, i);
        m_boxes[i] = box;
    }
    QToolButton* help = createHelpButton(QStringLiteral("IMUToANTOffsetHelpBtn"));
    grid->addWidget(help, 0, 6);
    connect(help, &QToolButton::clicked, this, &CSetImuToAntOffsetWidget::on_IMUToANTOffsetHelpBtn_clicked);

    for (CLeverArmSpinBox* box : m_boxes)
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &CSetImuToAntOffsetWidget::onDataChanged);
    // The ranges have to be in place before setOffsetData() below, as the default range of 0 to
    // 99.99 would clamp negative offsets.
    for (int i = 0; i < 6; ++i) {
        if (i < 3)
            m_boxes[i]->setRange(-100.0, 100.0);
        else
            m_boxes[i]->setRange(0.0, 10.0);
    }
    // Runs inside the constructor, so no host can be connected yet to hear the dataChanged it
    // emits.
    setOffsetData(CSetIMUToAntOffsetData());
}

CSetIMUToAntOffsetData CSetImuToAntOffsetWidget::offsetData() const
{
    CSetIMUToAntOffsetData data;
    data.x = m_boxes[0]->shownValue();
    data.y = m_boxes[1]->shownValue();
    data.z = m_boxes[2]->shownValue();
    data.xStdDev = m_boxes[3]->shownValue();
    data.yStdDev = m_boxes[4]->shownValue();
    data.zStdDev = m_boxes[5]->shownValue();
    return data;
}

void CSetImuToAntOffsetWidget::setOffsetData(const CSetIMUToAntOffsetData& data)
{
    // The values go in as they are (the boxes keep them within range): a
    // lever arm rounded here would be sent back to the receiver changed.
    const double values[6] = {data.x, data.y, data.z, data.xStdDev, data.yStdDev, data.zStdDev};
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setReportedValue(values[i]);
    emit dataChanged(data);
}

void CSetImuToAntOffsetWidget::setEditable(bool editable)
{
    for (CLeverArmSpinBox* box : m_boxes)
        box->setEnabled(editable);
}

void CSetImuToAntOffsetWidget::onDataChanged()
{
    emit dataChanged(offsetData());
}

void CSetImuToAntOffsetWidget::on_IMUToANTOffsetHelpBtn_clicked(bool checked)
{
    showHelp(checked,
             QStringLiteral("    done as accurately as possible, preferably to within millimeters especially for "
                            "RTK operation. Any error in the"),
             1.2, 12, fusorHelpText(QStringLiteral("CSetImuToAntOffsetWidget")));
}
