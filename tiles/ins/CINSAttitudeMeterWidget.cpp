/*
 * Shows an attitude as a dial with a grid of text values below it. The constructor builds the
 * framed dial first, then one grid row per angle with its caption, colon, value and deviation.
 * Each angle setter formats its float for the label and hands the same float to CAttitudeMeter, so
 * text and dial move together, while the deviation setters touch text alone. The labels start in
 * the state that showNotAvailable() restores, so the widget reads sensibly before a setter has
 * run.
 */
#include "CINSAttitudeMeterWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CAttitudeMeter.h"
#include "SharedWidgets.h"
#include "ShownValue.h"

namespace {

constexpr int kValuePointSize = 14;
constexpr int kAngleDecimals = 4;
constexpr int kStdDevDecimals = 2;

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Four decimals suit a float: near 360 neighbouring floats lie about 0.00003 apart, less than the
// 0.0001 step shown. N/A is the text passed for a number that cannot be shown, such as the NaN of
// a value not yet reported.
QString angleText(float degrees)
{
    return shownNumber(double(degrees), ShownRanges::kAngleDeg, 'f', kAngleDecimals, QStringLiteral("N/A"));
}

// The sign is joined on after formatting, so 0.5 reads "+/- 0.50" and a deviation that cannot be
// shown reads "+/- N/A", unlike the blank left by showNotAvailable(). The range starts at 0
// because a standard deviation cannot be negative.
QString stdDevText(float degrees)
{
    constexpr ShownRange kDeviationDeg{0.0, 360.0};
    return QStringLiteral("+/- ")
           + shownNumber(double(degrees), kDeviationDeg, 'f', kStdDevDecimals, QStringLiteral("N/A"));
}

} // namespace

CINSAttitudeMeterWidget::CINSAttitudeMeterWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CINSAttitudeMeterWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(818, 605);
    setStyleSheet(QStringLiteral("background-color:white;"));

    auto* layout = new QVBoxLayout(this);
    m_dialFrame = new QFrame(this);
    m_dialFrame->setObjectName(QStringLiteral("dialFrame"));
    m_dialFrame->setFrameShape(QFrame::StyledPanel);
    m_dialFrame->setFrameShadow(QFrame::Raised);
    m_dialLayout = new QVBoxLayout(m_dialFrame);
    m_dialLayout->setObjectName(QStringLiteral("dialLayout"));
    // Stretch 1 against the grid's 0 gives the spare height to the dial.
    layout->addWidget(m_dialFrame, 1);

    auto* values = new QGridLayout();
    values->addWidget(makeLabel(QStringLiteral("rollLabel"), QStringLiteral("Roll     "), this), 0, 0);
    values->addWidget(makeLabel(QStringLiteral("pitchLabel"), QStringLiteral("Pitch      "), this), 1, 0);
    values->addWidget(makeLabel(QStringLiteral("azimuthLabel"), QStringLiteral("Azimuth      "), this), 2, 0);
    values->addWidget(makeLabel(QStringLiteral("label"), QStringLiteral(":"), this), 0, 1);
    values->addWidget(makeLabel(QStringLiteral("label_2"), QStringLiteral(":"), this), 1, 1);
    values->addWidget(makeLabel(QStringLiteral("label_3"), QStringLiteral(":"), this), 2, 1);
    m_rollVal = makeLabel(QStringLiteral("rollVal"), QStringLiteral("N/A"), this);
    m_pitchVal = makeLabel(QStringLiteral("pitchVal"), QStringLiteral("N/A"), this);
    m_azimuthVal = makeLabel(QStringLiteral("azimuthVal"), QStringLiteral("N/A"), this);
    m_rollStdVal = makeLabel(QStringLiteral("rollStdVal"), QString(), this);
    m_pitchStdVal = makeLabel(QStringLiteral("pitchStdVal"), QString(), this);
    m_azimuthStdVal = makeLabel(QStringLiteral("azimuthStdVal"), QString(), this);
    values->addWidget(m_rollVal, 0, 2);
    values->addWidget(m_pitchVal, 1, 2);
    values->addWidget(m_azimuthVal, 2, 2);
    values->addWidget(m_rollStdVal, 0, 3);
    values->addWidget(m_pitchStdVal, 1, 3);
    values->addWidget(m_azimuthStdVal, 2, 3);
    // Spare width goes to the deviation column, which keeps captions, colons and values packed at
    // the left.
    values->setColumnStretch(3, 1);
    layout->addLayout(values);

    // Created on this widget, but adding it to m_dialLayout makes m_dialFrame its parent, and the
    // frame then deletes it.
    m_meter = new CAttitudeMeter(this);
    m_dialLayout->addWidget(m_meter);

    QFont font(defaultFontFamily(), kValuePointSize);
    font.setBold(true);
    for (QLabel* label : {m_rollVal, m_pitchVal, m_azimuthVal, m_rollStdVal, m_pitchStdVal, m_azimuthStdVal})
        label->setFont(font);
}

void CINSAttitudeMeterWidget::setRoll(float degrees)
{
    m_rollVal->setText(angleText(degrees));
    m_meter->setRoll(degrees);
}

void CINSAttitudeMeterWidget::setPitch(float degrees)
{
    m_pitchVal->setText(angleText(degrees));
    m_meter->setPitch(degrees);
}

void CINSAttitudeMeterWidget::setAzimuth(float degrees)
{
    m_azimuthVal->setText(angleText(degrees));
    m_meter->setAzimuth(degrees);
}

void CINSAttitudeMeterWidget::setRollStdDev(float degrees)
{
    m_rollStdVal->setText(stdDevText(degrees));
}

void CINSAttitudeMeterWidget::setPitchStdDev(float degrees)
{
    m_pitchStdVal->setText(stdDevText(degrees));
}

void CINSAttitudeMeterWidget::setAzimuthStdDev(float degrees)
{
    m_azimuthStdVal->setText(stdDevText(degrees));
}

void CINSAttitudeMeterWidget::showNotAvailable()
{
    for (QLabel* label : {m_rollVal, m_pitchVal, m_azimuthVal})
        label->setText(QStringLiteral("N/A"));
    for (QLabel* label : {m_rollStdVal, m_pitchStdVal, m_azimuthStdVal})
        label->clear();
}
