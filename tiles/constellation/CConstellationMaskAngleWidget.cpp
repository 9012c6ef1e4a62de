/*
 * Offers two editors for the elevation mask angle of each satellite system, both of which emit a
 * ready receiver command through sendecutoffcommand. The strip has a spin box and a slider per
 * system and limits its commands with one timer shared by all rows; an edit made during the wait
 * is marked pending and sent by checkMaskAngleUpdate. The large-size editor has one spin box for
 * the system picked in its combo box and sends each change at once. In both, angles reported by
 * the receiver are shown with signals blocked, so that a report is not sent back as an edit.
 */
#include "CConstellationMaskAngleWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "CTheme.h"
#include "CTimeScale.h"
#include "CWheelGuard.h"
#include "CommandEncoders.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

constexpr int kFontPoints = 10;
constexpr int kXLargeFontPixels = 12;
constexpr int kComboVisibleItems = 4;

// A reported angle kept to the editors' range (a corrupt report may carry
// any float); the rows show it truncated.
float editorAngle(float angle)
{
    // NaN has to be sorted out before this call, as both callers do, because comparisons with it
    // give no usable bound.
    return qBound(float(CConstellationMaskAngleWidget::kMinimumAngle), angle,
                  float(CConstellationMaskAngleWidget::kMaximumAngle));
}

// One row of the strip: system, receiver code, name, slider colours and handle.
struct RowStyle
{
    CGPSDataHelper::eSatSystem system;
    int receiverCode;
    const char* name;
    const char* colour;
    const char* handle;
    const char* verticalColour;
    int pageStep;
};
// The index in this table is the row number used everywhere in the strip: in m_rows, the pending
// flags, the last sent angles and the slot tables of the constructor. A new or moved row has to be
// changed in all of them. The receiver code goes into the command, for example 5 for Galileo.
constexpr RowStyle kRowStyles[CConstellationMaskAngleWidget::eRowCount] = {
    {CGPSDataHelper::eGPSSystem, 0, "GPS", "#FF0000", ":/new/prefix1/images/RedSlider.png", "#d93416", 10},
    {CGPSDataHelper::eGLONASSSystem, 1, "GLONASS", "#0000FF", ":/new/prefix1/images/BlueSlider.png", "#1196da", 10},
    {CGPSDataHelper::eGalileoSystem, 5, "GAL", "#FFFF00", ":/new/prefix1/images/YellowSlider.png", "#FFFF00", 1},
    {CGPSDataHelper::eSBASSystem, 2, "SBAS", "#00FF00", ":/new/prefix1/images/GreenSlider.png", "#00FF00", 1},
    {CGPSDataHelper::eQZSSSystem, 7, "QZSS", "#C67171", ":/new/prefix1/images/QZSSSlider.png", "#C67171", 1},
    {CGPSDataHelper::eBeiDouSystem, 6, "BDS", "#A349A4", ":/new/prefix1/images/BEIDOUSlider.png", "#A349A4", 1},
    {CGPSDataHelper::eNavICSystem, 9, "NAVIC", "#FF9900", ":/new/prefix1/images/NavicSlider.png", "#FF9900", 1},
};

// The receiver's constellation codes of the large-size editor, by system.
constexpr int kReceiverCodes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6},
                                     {5, 7}, {6, 9}, {7, 31}, {-1, -1}};

QString sliderStyle(const RowStyle& style)
{
    // Colour %1 and the handle image %2 style the horizontal slider; %3 colours the vertical
    // groove. The three values are put in by one arg call, so a percent sign within one of them is
    // not taken for a placeholder.
    return QStringLiteral(
               "QSlider::groove:horizontal { border: 1px solid %1; height: 0px; border-radius: 4px; }"
               "QSlider::sub-page:horizontal { background: %1; border: 1px solid %1; height: 1px; border-radius: 4px; }"
               "QSlider::add-page:horizontal { background: %1; border: 1px solid %1; height: 10px; border-radius: 4px; }"
               "QSlider::handle:horizontal { image: url(%2); margin-top: -5px; margin-bottom: -10px; }"
               "QSlider::groove:vertical { background: %3; width: 10px; }"
               "QSlider::handle:vertical { height: 13px; margin: -2px; }")
        .arg(QLatin1String(style.colour), QLatin1String(style.handle), QLatin1String(style.verticalColour));
}

QFont boldFont(int points)
{
    QFont font(defaultFontFamily());
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

} // namespace

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function, local to this file.
void initConstellationResources();

CConstellationMaskAngleWidget::CConstellationMaskAngleWidget(QWidget* parent)
    : QWidget(parent)
{
    initConstellationResources();
    buildForm();
    CWheelGuard::install(this);
    setObjectName(QStringLiteral("SkyMaskAngle"));
    for (const Row& row : qAsConst(m_rows)) {
        row.spinBox->setFont(boldFont(kFontPoints));
        row.minimum->setFont(boldFont(kFontPoints));
        row.maximum->setFont(boldFont(kFontPoints));
        row.name->setFont(boldFont(kFontPoints));
    }
    QFont groupFont(defaultFontFamily());
    groupFont.setPointSize(kFontPoints);
    m_group->setFont(groupFont);

    using Change = void (CConstellationMaskAngleWidget::*)(int);
    using Release = void (CConstellationMaskAngleWidget::*)();
    // The three tables are indexed by row and must keep the order of kRowStyles, or an edit of one
    // system would act on another.
    const Change changes[eRowCount] = {
        &CConstellationMaskAngleWidget::onGpsMaskAngleChange, &CConstellationMaskAngleWidget::onGloMaskAngleChange,
        &CConstellationMaskAngleWidget::onGalMaskAngleChange, &CConstellationMaskAngleWidget::onSbasMaskAngleChange,
        &CConstellationMaskAngleWidget::onQzssMaskAngleChange, &CConstellationMaskAngleWidget::onBdsMaskAngleChange,
        &CConstellationMaskAngleWidget::onNAVICMaskAngleChange};
    const Change sends[eRowCount] = {
        &CConstellationMaskAngleWidget::sendECutOffGPS, &CConstellationMaskAngleWidget::sendECutOffGLO,
        &CConstellationMaskAngleWidget::sendECutOffGAL, &CConstellationMaskAngleWidget::sendECutOffSBAS,
        &CConstellationMaskAngleWidget::sendECutOffQZSS, &CConstellationMaskAngleWidget::sendECutOffBDS,
        &CConstellationMaskAngleWidget::sendECutOffNAVIC};
    const Release releases[eRowCount] = {
        &CConstellationMaskAngleWidget::onGpsSliderReleased, &CConstellationMaskAngleWidget::onGloSliderReleased,
        &CConstellationMaskAngleWidget::onGalSliderReleased, &CConstellationMaskAngleWidget::onSbasSliderReleased,
        &CConstellationMaskAngleWidget::onQzssSliderReleased, &CConstellationMaskAngleWidget::onBdsSliderReleased,
        &CConstellationMaskAngleWidget::onNAVICSliderReleased};
    for (int i = 0; i < eRowCount; ++i) {
        const Row& row = m_rows.at(i);
        // Slots run in the order they were connected, so for a spin box edit the change slot is
        // done before the send slot starts.
        connect(row.spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, changes[i]);
        connect(row.spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, sends[i]);
        // Moving the slider runs the change slot alone; the release slot is tied to
        // sliderReleased, so a drag does not ask for a command at every position it passes.
        connect(row.slider, &QSlider::valueChanged, this, changes[i]);
        connect(row.slider, &QSlider::sliderReleased, this, releases[i]);
    }
    m_throttle = new QTimer(this);
    m_throttle->setSingleShot(false);
    connect(m_throttle, &QTimer::timeout, this, &CConstellationMaskAngleWidget::checkMaskAngleUpdate);
    // Called to fill m_maskAngles from the new spin boxes; the returned copy is not needed.
    maskAngles();
}

// Creates the widgets of every row and fills m_rows in table order. The constructor relies on this
// having run before it sets fonts and connects signals.
void CConstellationMaskAngleWidget::buildForm()
{
    setWindowTitle(tr("Form"));
    resize(911, 161);
    // The plot shows through the strip and its texts; a spin box given a
    // background loses its own look, and its arrows are drawn as a dark block.
    setStyleSheet(QStringLiteral("CConstellationMaskAngleWidget, QGroupBox, QLabel, QSlider "
                                 "{ background-color: transparent; }\n"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(5, 0, 5, 0);
    m_group = new QGroupBox(tr("MASK ANGLES"), this);
    outer->addWidget(m_group);
    auto* strip = new QHBoxLayout(m_group);
    strip->setSpacing(20);
    const QMargins defaults = strip->contentsMargins();
    strip->setContentsMargins(defaults.left(), 5, defaults.right(), 5);
    for (int i = 0; i < eRowCount; ++i) {
        const RowStyle& style = kRowStyles[i];
        if (i > 0)
            strip->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
        auto* grid = new QGridLayout();
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(0);
        if (i == eGpsRow) {
            QMargins margins = grid->contentsMargins();
            margins.setLeft(0);
            grid->setContentsMargins(margins);
        }
        Row row{style.system, style.receiverCode};
        row.name = new QLabel(tr(style.name), m_group);
        row.spinBox = new QSpinBox(m_group);
        // Range and start value are set before the constructor connects anything, so building the
        // form sends no command.
        row.spinBox->setRange(kMinimumAngle, kMaximumAngle);
        row.spinBox->setValue(0);
        row.slider = new QSlider(Qt::Horizontal, m_group);
        row.slider->setRange(kMinimumAngle, kMaximumAngle);
        row.slider->setValue(0);
        row.slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row.slider->setPageStep(style.pageStep);
        row.slider->setStyleSheet(sliderStyle(style));
        // These texts are fixed and do not follow kMinimumAngle and kMaximumAngle; a change of the
        // range needs a change here as well.
        row.minimum = new QLabel(QStringLiteral("-90"), m_group);
        row.maximum = new QLabel(QStringLiteral("+90"), m_group);
        grid->addWidget(row.name, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(row.spinBox, 0, 1);
        grid->addWidget(row.slider, 1, 0, 1, 2);
        grid->addWidget(row.minimum, 2, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(row.maximum, 2, 1, Qt::AlignRight | Qt::AlignTop);
        strip->addLayout(grid);
        // The list holds copies of the pointers only; the widgets themselves belong to m_group and
        // are deleted with it.
        m_rows.append(row);
    }
}

QList<QWidget*> CConstellationMaskAngleWidget::rowWidgets(int row) const
{
    const Row& r = m_rows.at(row);
    return {r.name, r.spinBox, r.slider, r.minimum, r.maximum};
}

bool CConstellationMaskAngleWidget::isThrottling() const
{
    return m_throttle->isActive();
}

// Shows a reported angle in both controls. The blockers keep the change and send slots from
// running, which would treat the report as a user edit.
void CConstellationMaskAngleWidget::showAngle(int row, int angle)
{
    const Row& r = m_rows.at(row);
    if (r.spinBox->value() == angle && r.slider->value() == angle)
        return;
    const QSignalBlocker spinBlocker(r.spinBox);
    const QSignalBlocker sliderBlocker(r.slider);
    r.spinBox->setValue(angle);
    r.slider->setValue(angle);
}

// Takes an angle reported by the receiver into the row of its system; a system without a row
// changes nothing. A report of 7.9 is shown as 7 but remembered as 7.9, and checkMaskAngleUpdate
// cuts the remembered value the same way before it compares.
void CConstellationMaskAngleWidget::setReportedMaskAngle(CGPSDataHelper::eSatSystem system, float angle)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).system != system)
            continue;
        // A report that is no number tells nothing of the receiver's angle.
        if (qIsNaN(angle))
            return;
        // The receiver has this angle: nothing is owed to it unless the user
        // has an edit waiting, which the resend check then sends. One beyond
        // the range shows as its nearest bound, which is not sent back either.
        const float held = editorAngle(angle);
        if (!m_pending[row])
            showAngle(row, int(held));
        // Recorded even while an edit is pending, so that the next check compares the user's value
        // with what the receiver now has.
        m_lastSentAngles[row] = held;
        return;
    }
}

// Brings both controls of a row to one value. With signals blocked, setting the partner control
// neither calls back into the change slot nor runs the send slot tied to the spin box.
void CConstellationMaskAngleWidget::followValue(int row, int value)
{
    const Row& r = m_rows.at(row);
    const QSignalBlocker spinBlocker(r.spinBox);
    const QSignalBlocker sliderBlocker(r.slider);
    r.spinBox->setValue(value);
    r.slider->setValue(value);
}

void CConstellationMaskAngleWidget::sendRow(int row, int value)
{
    sendElevationCutoff(row, float(value));
}

// Reads the value from the slider because sliderReleased carries none.
void CConstellationMaskAngleWidget::sendSlider(int row)
{
    sendElevationCutoff(row, float(m_rows.at(row).slider->value()));
}

// Sends at once when the timer is idle, and otherwise restarts the wait, marks the row pending and
// returns false. If 10, 11 and 12 are entered in quick succession, 10 goes out immediately, 11 is
// skipped, and 12 is read from the spin box once the edits pause for a whole interval. The timer
// is shared, so an edit in one row also delays the others. The angle is not recorded in
// m_lastSentAngles here; checkMaskAngleUpdate does that when it gets true.
bool CConstellationMaskAngleWidget::sendElevationCutoff(int row, float angle)
{
    const int interval = CTimeScale::scaled(kThrottleMs);
    if (m_throttle->isActive()) {
        m_throttle->stop();
        m_throttle->start(interval);
        m_pending[row] = true;
        return false;
    }
    m_throttle->start(interval);
    m_pending[row] = false;
    QString command = buildElevationCutoffCommand(m_rows.at(row).receiverCode, angle);
    emit sendecutoffcommand(command);
    return true;
}

void CConstellationMaskAngleWidget::checkMaskAngleUpdate()
{
    // Stopped first, or sendElevationCutoff would refuse every row. The first row that differs is
    // then sent and starts the timer again, which makes the later ones pending. With rows 0, 1 and
    // 2 changed, three timeouts send them one by one; when no row differs the timer stays off.
    m_throttle->stop();
    for (int row = 0; row < m_rows.size(); ++row) {
        const int value = m_rows.at(row).spinBox->value();
        // A reported 7.9 shows as 7: the receiver has it, nothing to send.
        if (value == int(m_lastSentAngles[row])) {
            // Also covers an edit that was turned back to the known angle: clearing the flag lets
            // reports update the row again.
            m_pending[row] = false;
            continue;
        }
        // Recorded only after a real send; a refused row keeps its old value and so still differs
        // at the next timeout.
        if (sendElevationCutoff(row, float(value)))
            m_lastSentAngles[row] = float(value);
    }
}

// Rebuilt from the spin boxes on each call, so it includes edits that are still waiting to be
// sent, and hidden rows too.
QMap<CGPSDataHelper::eSatSystem, qreal> CConstellationMaskAngleWidget::maskAngles()
{
    m_maskAngles.clear();
    for (const Row& row : qAsConst(m_rows))
        m_maskAngles.insert(row.system, qreal(row.spinBox->value()));
    return m_maskAngles;
}

void CConstellationMaskAngleWidget::applySupportedSystems()
{
    // An empty map means that no systems are known yet, so all rows stay visible. Once it has
    // entries, a system missing from it counts as unsupported.
    if (m_supportedSystems.isEmpty())
        return;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_supportedSystems.value(m_rows.at(row).system, false))
            continue;
        for (QWidget* widget : rowWidgets(row))
            widget->hide();
    }
}

// Leaves the name and a disabled spin box as a plain display; setReportedMaskAngle can still
// update it, since disabling stops user input only.
void CConstellationMaskAngleWidget::setReadOnly()
{
    for (const Row& row : qAsConst(m_rows)) {
        row.slider->hide();
        row.minimum->hide();
        row.maximum->hide();
        row.spinBox->setEnabled(false);
    }
}

// ---------------------------------------------------------------------------

CConstellationXLargeMaskAngleWidget::CConstellationXLargeMaskAngleWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CConstellationXLargeMaskAngleWidget"));
    CWheelGuard::install(this);
    setWindowTitle(tr("Form"));
    resize(350, 90);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(15);
    layout->addLayout(grid);
    m_comboBox = new QComboBox(this);
    // connectSlotsByName finds on_constellationCombobox_currentIndexChanged through this object
    // name. Renaming either one alone would leave the slot unconnected.
    m_comboBox->setObjectName(QStringLiteral("constellationCombobox"));
    m_spinBox = new QSpinBox(this);
    m_spinBox->setObjectName(QStringLiteral("spinBox"));
    m_spinBox->setRange(CConstellationMaskAngleWidget::kMinimumAngle,
                        CConstellationMaskAngleWidget::kMaximumAngle);
    m_constellationLabel = new QLabel(tr("Constellation"), this);
    m_constellationLabel->setObjectName(QStringLiteral("label"));
    m_angleLabel = new QLabel(tr("Mask Angle"), this);
    m_angleLabel->setObjectName(QStringLiteral("label_2"));
    for (QLabel* label : {m_constellationLabel, m_angleLabel})
        label->setStyleSheet(QStringLiteral("color:white;"));
    grid->addWidget(m_comboBox, 0, 0);
    grid->addWidget(m_spinBox, 0, 1);
    grid->addWidget(m_constellationLabel, 1, 0);
    grid->addWidget(m_angleLabel, 1, 1);
    // Has to come after the child widgets are created and named, because it searches the children
    // that exist at this moment.
    QMetaObject::connectSlotsByName(this);

    m_scale = screenScale();
    setAttribute(Qt::WA_TranslucentBackground);
    m_comboBox->setMaxVisibleItems(kComboVisibleItems);
    QFont font(defaultFontFamily());
    font.setPixelSize(qMax(1, int(kXLargeFontPixels * m_scale)));
    m_comboBox->setFont(font);
    m_spinBox->setFont(font);
    font.setBold(true);
    for (QLabel* label : {m_constellationLabel, m_angleLabel}) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CTheme::labelBackgroundGreen());
        label->setPalette(palette);
    }
    // Each pair is a system and its receiver code, such as system 3 with code 5. The codes must
    // agree with those in kRowStyles, as both editors command the same receiver.
    for (const auto& pair : kReceiverCodes)
        m_receiverCodes.insert(pair[0], pair[1]);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CConstellationXLargeMaskAngleWidget::frameEcutoffCommand);
    // The combo box is still empty here, so this disables the spin box until setSupportedSystems
    // adds an entry.
    followSystems();
}

int CConstellationXLargeMaskAngleWidget::currentSystem() const
{
    bool ok = false;
    // An empty combo box gives an invalid variant, the conversion fails, and the result is -1 for
    // no system.
    const int system = m_comboBox->currentData().toInt(&ok);
    return ok ? system : -1;
}

void CConstellationXLargeMaskAngleWidget::followSystems()
{
    // Until the receiver has listed a system there is nothing to edit.
    m_spinBox->setEnabled(!m_readOnly && currentSystem() >= 0);
}

void CConstellationXLargeMaskAngleWidget::setMaskAngles(const CConstellationData& data)
{
    // Follows the order of eMaskAngleIndex, where QZSS comes before SBAS, unlike the rows of the
    // strip.
    const CGPSDataHelper::eSatSystem systems[CConstellationData::eMaskAngleCount] = {
        CGPSDataHelper::eGPSSystem,  CGPSDataHelper::eGLONASSSystem, CGPSDataHelper::eGalileoSystem,
        CGPSDataHelper::eQZSSSystem, CGPSDataHelper::eSBASSystem,    CGPSDataHelper::eBeiDouSystem,
        CGPSDataHelper::eNavICSystem};
    for (int i = 0; i < CConstellationData::eMaskAngleCount; ++i) {
        // A report that is no number tells nothing of the receiver's angle.
        if (!qIsNaN(data.maskAngles[i]))
            m_maskAngles.insert(systems[i], qreal(editorAngle(data.maskAngles[i])));
    }
    // Called directly to show the new angle of the selected system, since the selection itself has
    // not changed and no signal comes.
    on_constellationCombobox_currentIndexChanged(m_comboBox->currentIndex());
}

void CConstellationXLargeMaskAngleWidget::setSupportedSystems(const QMap<int, bool>& systems)
{
    for (auto it = systems.constBegin(); it != systems.constEnd(); ++it) {
        if (!it.value())
            continue;
        const QString name = CGPSDataHelper::satelliteSystemName(it.key());
        // Entries are only added and are matched by exact name, so a repeated list makes no
        // duplicates and keeps the user's selection. The first entry added to an empty combo box
        // becomes current, which runs the index slot and shows its angle.
        if (m_comboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_comboBox->addItem(name, it.key());
    }
    followSystems();
}

void CConstellationXLargeMaskAngleWidget::setReadOnly()
{
    m_readOnly = true;
    followSystems();
}

void CConstellationXLargeMaskAngleWidget::on_constellationCombobox_currentIndexChanged(int)
{
    // A system without a reported angle shows 0.
    const qreal angle = m_maskAngles.value(CGPSDataHelper::eSatSystem(currentSystem()), 0.0);
    // Without the blocker, picking another system would send its displayed angle to the receiver
    // as if it had been edited.
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(int(float(angle)));
}

void CConstellationXLargeMaskAngleWidget::frameEcutoffCommand(int value)
{
    // Only a system the receiver reported is ever sent, never a default.
    const int system = currentSystem();
    // The sign test is needed besides the lookup, because the code table has an entry for -1 as
    // well.
    if (system < 0 || !m_receiverCodes.contains(system))
        return;
    const int code = m_receiverCodes.value(system);
    QString command = buildElevationCutoffCommand(code, float(value));
    emit sendecutoffcommand(command);
}

// The base handler ignores the event, which would pass it on to the parent widget. Accepting it
// afterwards keeps the click here; in the reverse order the base handler would undo the accept.
// The other three mouse handlers work the same way.
void CConstellationXLargeMaskAngleWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    event->accept();
}

void CConstellationXLargeMaskAngleWidget::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    event->accept();
}

void CConstellationXLargeMaskAngleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    event->accept();
}

// A double click has its own handler because Qt delivers the second press as this event and not as
// a press.
void CConstellationXLargeMaskAngleWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    event->accept();
}
