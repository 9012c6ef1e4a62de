/*
 * Edits one X, Y, Z offset in three boxes and hands it out in two forms, offset() as the plain
 * offsets and userTranslation() as a translation record. setOffset() and setUserTranslation() are
 * the matching ways in; both fill the same boxes, so the later call replaces the earlier.
 * Whichever form came in, changes are announced through dataChanged as CSetInsOffsetData. The
 * widget does not record which form is in use, so the host has to pick the right getter.
 */
#include "CSetInsOffsetWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "CSetImuToAntOffsetWidget.h"
#include "FusorHelpTexts.h"

CSetInsOffsetWidget::CSetInsOffsetWidget(QWidget* parent)
    : CFusorCommandWidget(676, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(1014, 152);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    m_groupBox = createGroupBox(QStringLiteral("setINSOffsetGBox"), tr("Set INS Offset"), QStringLiteral("14.2em"));
    m_groupBox->setMinimumWidth(int(700 * m_scale));
    outer->addWidget(m_groupBox);
    auto* frame = new QGridLayout(m_groupBox);
    frame->setObjectName(QStringLiteral("gridLayout_2"));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Only the top and bottom margins change; left and right are read back so that their present
    // values stay.
    grid->setContentsMargins(grid->contentsMargins().left(), 20, grid->contentsMargins().right(), 20);
    frame->addLayout(grid, 0, 0);

    const char* const names[3] = {"editInsXOffset", "editInsYOffset", "editInsZOffset"};
    const QStringList captions = {tr("X Offset\n(Meters)"), tr("Y Offset\n(Meters)"), tr("Z Offset\n(Meters)")};
    const char* const labels[3] = {"label", "label_2", "label_3"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new CLeverArmSpinBox(m_groupBox);
        box->setObjectName(QLatin1String(names[i]));
        box->setSingleStep(1.0);
        box->setMinimumHeight(30);
        grid->addWidget(box, 0, i);
        grid->addWidget(createFusorCaption(QLatin1String(labels[i]), captions.at(i), m_groupBox), 1, i);
        m_boxes[i] = box;
    }
    QToolButton* help = createHelpButton(QStringLiteral("INSOffSetHelpBtn"));
    grid->addWidget(help, 0, 3);
    connect(help, &QToolButton::clicked, this, &CSetInsOffsetWidget::on_INSOffSetHelpBtn_clicked);

    // All three boxes have to exist by now, since onDataChanged() reads each of them through
    // offset().
    for (CLeverArmSpinBox* box : m_boxes)
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CSetInsOffsetWidget::onDataChanged);
    for (CLeverArmSpinBox* box : m_boxes)
        box->setRange(-100.0, 100.0);
    setOffset(CSetInsOffsetData());
}

CSetInsOffsetData CSetInsOffsetWidget::offset() const
{
    CSetInsOffsetData data;
    data.x = m_boxes[0]->shownValue();
    data.y = m_boxes[1]->shownValue();
    data.z = m_boxes[2]->shownValue();
    return data;
}

// The casts narrow the box values to float: 0.1 becomes about 0.1000000015, which
// setUserTranslation() shows again as 0.100 because the box text stops at six decimals.
CSetInsTranslationLogData CSetInsOffsetWidget::userTranslation() const
{
    CSetInsTranslationLogData data;
    data.translationType = 4;
    data.x = float(m_boxes[0]->shownValue());
    data.y = float(m_boxes[1]->shownValue());
    data.z = float(m_boxes[2]->shownValue());
    data.xStdDev = 0.0f;
    data.yStdDev = 0.0f;
    data.zStdDev = 0.0f;
    data.inputFrame = 0;
    return data;
}

void CSetInsOffsetWidget::setOffset(const CSetInsOffsetData& data)
{
    // Not rounded: an offset the receiver holds must compare as unchanged.
    m_boxes[0]->setReportedValue(data.x);
    m_boxes[1]->setReportedValue(data.y);
    m_boxes[2]->setReportedValue(data.z);
    emit dataChanged(data);
}

// Takes over only the three offsets. The record's type, deviations and input frame are dropped,
// and userTranslation() writes its own constants for them.
void CSetInsOffsetWidget::setUserTranslation(const CSetInsTranslationLogData& data)
{
    m_boxes[0]->setReportedValue(double(data.x));
    m_boxes[1]->setReportedValue(double(data.y));
    m_boxes[2]->setReportedValue(double(data.z));
    // The argument is of another type than the signal's, so the value is read back from the boxes,
    // after any clamping; setOffset() passes its argument on instead.
    emit dataChanged(offset());
}

void CSetInsOffsetWidget::setTitleForGeneration(int generation)
{
    m_groupBox->setTitle(generation != 0 ? tr("Set INS Offset") : tr("Set INS Translation User"));
}

void CSetInsOffsetWidget::setEditable(bool editable)
{
    for (CLeverArmSpinBox* box : m_boxes)
        box->setEnabled(editable);
}

void CSetInsOffsetWidget::onDataChanged()
{
    emit dataChanged(offset());
}

void CSetInsOffsetWidget::on_INSOffSetHelpBtn_clicked(bool checked)
{
    // The help text is looked up under the review page's name and not this class's, so a change to
    // that entry shows up here.
    showHelp(checked,
             QStringLiteral("    INSVEL, INSVELS, INSVELX, INSSPD, INSSPDS, INSPVA, INSPVAS and INSPVAX logs by the "
                            "amount"),
             1.2, 7, fusorHelpText(QStringLiteral("CFusorReviewSummaryWizardPage")));
}
