/*
 * Builds a panel of four receiver settings, a small Ok/Cancel popup and a column of plot tool
 * buttons. In the panel, a user edit reaches an on...Changed() slot through a queued connection;
 * the slot compares it with the last known value, stores it and emits the matching es... signal. A
 * value reported from outside enters through a setter, which updates the same stored value and
 * shows it with the box's signals blocked. Because both directions share that stored value, a
 * report is not sent back as an edit, and an edit that is reported back changes nothing. The popup
 * and the button column only pass on the id of the button clicked.
 */
#include "CInterferenceSettingsWidget.h"

#include "InterferenceStyles.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The interval in seconds, with two decimals. A number this small has no
// thousands: a point or a comma is its decimal separator in every locale,
// so "0.5" under a comma-decimal locale is half a second, never 5 (the
// point read as a group separator). More than two decimals, a second
// separator or a value above the maximum are refused as they are typed.
class CIntervalSpinBox : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // Invalid makes the box refuse the keystroke, while Intermediate lets typing go on but does
    // not count as a value. With the range 0.05 to 100, "0" and "0.0" are Intermediate since
    // "0.05" may follow, "5." is Acceptable as 5, and "100.5" is Invalid. The limits are the box's
    // current ones, which showReported() may have widened.
    QValidator::State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos)
        static const QRegularExpression form(QStringLiteral("^\\d*([.,]\\d{0,2})?$"));
        // The form has to match the whole text, so a prefix or suffix set on this box would make
        // every entry fail. The unit therefore stands in a label of its own.
        const QString text = input.trimmed();
        if (text.isEmpty())
            return QValidator::Intermediate;
        if (!form.match(text).hasMatch())
            return QValidator::Invalid;
        bool ok = false;
        const double seconds = read(text, &ok);
        if (!ok)
            return QValidator::Intermediate;
        if (seconds > maximum())
            return QValidator::Invalid;
        if (seconds < minimum())
            return QValidator::Intermediate;
        return QValidator::Acceptable;
    }

    // Text that cannot be read yields the present value, so the box stays as it is instead of
    // dropping to zero.
    double valueFromText(const QString& text) const override
    {
        bool ok = false;
        const double seconds = read(text.trimmed(), &ok);
        return ok ? seconds : value();
    }

    // Called when editing ends on text that validate() does not accept. A lone "." reads as 0,
    // which is below 0.05, so with 0.2 in force the box goes back to 0.20.
    void fixup(QString& input) const override
    {
        // What editing left unfinished goes back to the value in force.
        bool ok = false;
        const double seconds = read(input.trimmed(), &ok);
        if (!ok || seconds < minimum() || seconds > maximum())
            input = textFromValue(value());
    }

private:
    // Brings both separators to a point and completes a bare one, then reads in the C locale so
    // the user's locale has no say: ",5" becomes ".5", then "0.5"; "5," becomes "5.", then "5".
    // The text is taken by value because it is edited here.
    static double read(QString text, bool* ok)
    {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        if (text.startsWith(QLatin1Char('.')))
            text.prepend(QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return QLocale::c().toDouble(text, ok);
    }
};

// These are the limits offered to the user, not hard ones. The constructor and the setters both
// use them, so a box returns to the same range it started with.
constexpr double kShortestInterval = 0.05;
constexpr double kLongestInterval = 100.0;
constexpr int kMostTimeAveraging = 50;
constexpr int kMostSubCarrierAveraging = 30;

// A box shows the value the receiver reports, also one past the range the
// user is offered: its range then reaches the value, else the box would show
// its bound, and that bound could not be chosen since the box already shows
// it. A report inside the range gives the box its own range back.
template <typename Box, typename Value>
void showReported(Box* box, Value value, Value lowest, Value highest)
{
    // The range comes first, as setValue() would clamp to the old one. For time averaging, a
    // report of 80 gives the range 0 to 80; a following 20 restores 0 to 50, which briefly clamps
    // the box to 50 before 20 is set. Callers must block the box's signals, or that 50 would go
    // out as an edit.
    box->setRange(std::min(lowest, value), std::max(highest, value));
    box->setValue(value);
}

} // namespace

CInterferenceSettingsWidget::CInterferenceSettingsWidget(QWidget* parent) : QWidget(parent), m_scale(screenScale())
{
    setObjectName(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QWidget {font-family:%1;}").arg(defaultFontFamily()));
    QFont font(defaultFontFamily());
    // Qt refuses a pixel size of zero or less, so a very small scale still gives 1. At a scale of
    // 1.5 the size is 18.
    font.setPixelSize(std::max(1, int(12 * m_scale)));
    QFont bold = font;
    bold.setBold(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 35, 0, 0);
    auto* box = new QGroupBox(tr("Settings"), this);
    // Child widgets inherit this bold font, which is why addRow sets the plain one on each label,
    // control and unit.
    box->setFont(bold);
    outer->addWidget(box);
    auto* inner = new QVBoxLayout(box);
    inner->setSpacing(6);
    inner->setContentsMargins(9, 9, 9, 9);
    auto* grid = new QGridLayout;
    inner->addLayout(grid);

    // Puts the label in column 0 and, in column 1, a cell with the control and its unit side by
    // side and the optional hint below them. It captures the constructor's locals by reference, so
    // it must not be kept for later use.
    auto addRow = [&](int row, const QString& name, const QString& text, QWidget* control, const QString& unit,
                      QWidget* hint = nullptr) {
        auto* label = new QLabel(text, box);
        label->setObjectName(name);
        label->setFont(font);
        control->setFont(font);
        grid->addWidget(label, row, 0);
        auto* cell = new QVBoxLayout;
        auto* line = new QHBoxLayout;
        line->addWidget(control);
        auto* unitLabel = new QLabel(unit, box);
        unitLabel->setFont(font);
        line->addWidget(unitLabel);
        cell->addLayout(line);
        if (hint)
            cell->addWidget(hint);
        grid->addLayout(cell, row, 1);
    };

    // The starting values of all four controls are set before any signal is connected, so building
    // the panel sends nothing.
    m_psd = new CIntervalSpinBox(box);
    m_psd->setObjectName(QStringLiteral("psdUpdateDSBVal"));
    m_psd->setRange(kShortestInterval, kLongestInterval);
    m_psd->setSingleStep(0.05);
    // Two decimals are also what the pattern in validate() admits and what intervalText() compares
    // by; the three have to change together. With a single decimal the box could not hold its
    // minimum of 0.05.
    m_psd->setDecimals(2);
    m_psd->setValue(0.2);
    m_fft = new QComboBox(box);
    m_fft->setObjectName(QStringLiteral("FFTSizeCMBVal"));
    m_fft->setStyleSheet(QStringLiteral("background-color:white;"));
    m_fft->view()->setStyleSheet(QString::fromLatin1(kComboListStyle));
    // Entry i reads 1 << i, from "1" at index 0 to "64" at index 6, which makes seven. The combo
    // box drops items beyond this count, so a longer list needs a higher limit here and another
    // case in currentFFTSize().
    m_fft->setMaxCount(7);
    m_fft->setMaxVisibleItems(7);
    for (int i = 0; i <= 6; ++i)
        m_fft->addItem(QString::number(1 << i));
    // Index 1 is the entry "2", the same size currentFFTSize() falls back to.
    m_fft->setCurrentIndex(1);
    m_timeAvg = new QSpinBox(box);
    m_timeAvg->setObjectName(QStringLiteral("timeAvgVal"));
    m_timeAvg->setRange(0, kMostTimeAveraging);
    m_timeAvg->setValue(10);
    m_subCarrier = new QSpinBox(box);
    m_subCarrier->setObjectName(QStringLiteral("subCarrAvgVal"));
    m_subCarrier->setRange(0, kMostSubCarrierAveraging);
    m_subCarrier->setValue(1);
    // The 50 is written out by hand and has to follow kMostTimeAveraging.
    auto* hint = new QLabel(QStringLiteral("valid range(0-50)"), box);
    hint->setObjectName(QStringLiteral("validRange"));
    QFont italic(defaultFontFamily());
    italic.setPixelSize(std::max(1, int(10 * m_scale)));
    italic.setItalic(true);
    hint->setFont(italic);
    hint->setStyleSheet(QStringLiteral("color:%1;margin-top:-3px;").arg(QColor(QStringLiteral("#4a4848")).name()));

    addRow(0, QStringLiteral("PSDUpdateLabelText"), tr("PSD Updates Interval"), m_psd, QStringLiteral("Secs"));
    addRow(1, QStringLiteral("FFTSizeLabelText"), tr("FFT Size"), m_fft, QStringLiteral("K"));
    addRow(2, QStringLiteral("timeAvgLabelText"), tr("Time Averaging"), m_timeAvg, QStringLiteral("Secs"), hint);
    addRow(3, QStringLiteral("subCarrAvgLabelText"), tr("Sub-Carrier Averaging"), m_subCarrier,
           QStringLiteral("Bins"));

    // The interval is taken as the spin box's number: its text follows the
    // locale ("0,25" under a comma-decimal one) and would not read back.
    connect(m_psd, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CInterferenceSettingsWidget::onPSDUpdateValueChanged, Qt::QueuedConnection);
    // Queued, like the other three connections: the slot runs from the event loop, after the box
    // has finished handling the input. The signal also fires when code changes the index, hence
    // the blocker in setFFTSize().
    connect(m_fft, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInterferenceSettingsWidget::onFFTSizeValueChanged, Qt::QueuedConnection);
    // Each value goes to the receiver: a number being typed goes once it is
    // entered (Return, or the field left), not digit by digit ("2" on the
    // way to "25"); the arrows still send each step.
    for (QAbstractSpinBox* spin : {static_cast<QAbstractSpinBox*>(m_psd), static_cast<QAbstractSpinBox*>(m_timeAvg),
                                   static_cast<QAbstractSpinBox*>(m_subCarrier)})
        spin->setKeyboardTracking(false);
    // The number is turned into text because the slot compares it with the stored text. Passing
    // this as context ends the connection when the panel is destroyed.
    connect(
        m_timeAvg, QOverload<int>::of(&QSpinBox::valueChanged), this,
        [this](int value) { onTimeAvgValueChanged(QString::number(value)); }, Qt::QueuedConnection);
    connect(
        m_subCarrier, QOverload<int>::of(&QSpinBox::valueChanged), this,
        [this](int value) { onSubCarrierAvgValueChanged(QString::number(value)); }, Qt::QueuedConnection);
}

// Comparing as text hides the rounding of float: 0.2 goes out as roughly 0.200000003 and, reported
// back, is "0.20" again. The text is stored before the signal is emitted, so a listener that
// answers at once through setPSDUpdateInterval() finds it unchanged.
void CInterferenceSettingsWidget::onPSDUpdateValueChanged(double seconds)
{
    const QString text = intervalText(seconds);
    if (text == m_lastInterval)
        return;
    m_lastInterval = text;
    emit esPSDUpdateValueChanged(float(seconds));
}

// The interval as the panel keeps it: two decimals with a point, whatever
// the locale, so that a value the setter stored compares equal.
QString CInterferenceSettingsWidget::intervalText(double seconds)
{
    // A plain %1, without the L flag, makes arg() ignore the locale: 0.25 gives "0.25" and 1 gives
    // "1.00".
    return QStringLiteral("%1").arg(seconds, 0, 'f', 2, QLatin1Char(' '));
}

// What goes out is the position in the list, not the size: choosing "8" sends 3.
void CInterferenceSettingsWidget::onFFTSizeValueChanged(int index)
{
    if (index == m_fftIndex)
        return;
    m_fftIndex = index;
    emit esFFTSizeValueChanged(index);
}

void CInterferenceSettingsWidget::onTimeAvgValueChanged(QString text)
{
    if (text == m_lastTimeAvg)
        return;
    m_lastTimeAvg = text;
    emit esTimeAvgValueChanged(text.toInt());
}

void CInterferenceSettingsWidget::onSubCarrierAvgValueChanged(QString text)
{
    if (text == m_lastSubCarrier)
        return;
    m_lastSubCarrier = text;
    emit esSubCarrierAvgValueChanged(text.toInt());
}

// An index without an entry leaves the combo box with no selection, and currentFFTSize() then
// returns its default.
void CInterferenceSettingsWidget::setFFTSize(int index)
{
    if (index == m_fftIndex)
        return;
    m_fftIndex = index;
    const QSignalBlocker block(m_fft);
    m_fft->setCurrentIndex(index);
}

void CInterferenceSettingsWidget::setPSDUpdateInterval(float seconds)
{
    const QString text = intervalText(double(seconds));
    if (text == m_lastInterval)
        return;
    m_lastInterval = text;
    const QSignalBlocker block(m_psd);
    showReported(m_psd, double(seconds), kShortestInterval, kLongestInterval);
}

void CInterferenceSettingsWidget::setTimeAveraging(int n)
{
    if (m_lastTimeAvg.toInt() == n)
        return;
    // Stored in the same form that the valueChanged handler produces, so the comparison in
    // onTimeAvgValueChanged() holds for reported and typed values alike.
    m_lastTimeAvg = QString::number(n);
    const QSignalBlocker block(m_timeAvg);
    showReported(m_timeAvg, n, 0, kMostTimeAveraging);
}

void CInterferenceSettingsWidget::setSubCarrierAveraging(int n)
{
    if (m_lastSubCarrier.toInt() == n)
        return;
    m_lastSubCarrier = QString::number(n);
    const QSignalBlocker block(m_subCarrier);
    showReported(m_subCarrier, n, 0, kMostSubCarrierAveraging);
}

// Works from the text on display rather than from m_fftIndex, so it also reflects a choice whose
// queued slot has not run yet. The result is the entry's position cast to the enum: "16" gives 4.
// The default covers "2" as well as an empty selection.
CGPSDataHelper::eITBFFTSize CInterferenceSettingsWidget::currentFFTSize() const
{
    switch (m_fft->currentText().toInt()) {
    case 1: return CGPSDataHelper::eITBFFTSize(0);
    case 4: return CGPSDataHelper::eITBFFTSize(2);
    case 8: return CGPSDataHelper::eITBFFTSize(3);
    case 16: return CGPSDataHelper::eITBFFTSize(4);
    case 32: return CGPSDataHelper::eITBFFTSize(5);
    case 64: return CGPSDataHelper::eITBFFTSize(6);
    default: return CGPSDataHelper::eITBFFTSize(1);
    }
}

CInterferencePopUp::CInterferencePopUp(QWidget* parent) : QWidget(parent)
{
    // The answer travels under its own type name (queued links, spies).
    qRegisterMetaType<ITKPopupButton>("ITKPopupButton");
    setObjectName(QStringLiteral("Form"));
    const double scale = screenScale();
    setFixedSize(int(450 * scale), int(150 * scale));
    auto* l3 = new QVBoxLayout(this);
    l3->setObjectName(QStringLiteral("verticalLayout_3"));
    l3->setContentsMargins(0, 0, 0, 0);
    auto* l2 = new QVBoxLayout;
    l2->setObjectName(QStringLiteral("verticalLayout_2"));
    l3->addLayout(l2);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    // Without a selector, these rules also apply to the widgets inside the frame. That is why the
    // header, its label, the body and the footer each set a border of their own.
    frame->setStyleSheet(QStringLiteral("background: white;\nborder: 1px solid black;"));
    l2->addWidget(frame);
    auto* l4 = new QVBoxLayout(frame);
    l4->setObjectName(QStringLiteral("verticalLayout_4"));
    l4->setSpacing(3);
    l4->setContentsMargins(0, 0, 0, 0);

    auto* header = new QFrame(frame);
    header->setObjectName(QStringLiteral("Header"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setStyleSheet(QStringLiteral("border: 0px;\nborder-bottom: 3px solid black;"));
    auto* hl = new QHBoxLayout(header);
    m_header = new QLabel(QStringLiteral("TextLabel"), header);
    m_header->setObjectName(QStringLiteral("label"));
    m_header->setStyleSheet(QStringLiteral("border: 0;"));
    hl->addStretch();
    hl->addWidget(m_header);
    hl->addStretch();

    m_body = new QFrame(frame);
    m_body->setObjectName(QStringLiteral("Body"));
    m_body->setFrameShape(QFrame::StyledPanel);
    m_body->setStyleSheet(QStringLiteral("border: 0;"));

    auto* footer = new QFrame(frame);
    footer->setObjectName(QStringLiteral("Footer"));
    footer->setFrameShape(QFrame::StyledPanel);
    footer->setStyleSheet(QStringLiteral("border: 0;\nborder-top: 3px solid black;"));
    auto* fl = new QHBoxLayout(footer);
    fl->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), footer);
    ok->setObjectName(QStringLiteral("pushButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    cancel->setObjectName(QStringLiteral("pushButton_2"));
    for (QPushButton* b : {ok, cancel}) {
        b->setStyleSheet(QStringLiteral("border: 1px solid grey;\nbackground-color: lightgrey;"));
        fl->addWidget(b);
    }
    l4->addWidget(header);
    // Only the body has a stretch factor, so it takes the height that the header and footer leave
    // over.
    l4->addWidget(m_body, 1);
    l4->addWidget(footer);

    // The ids given here, 0 for Ok and 1 for Cancel, are the ones button() looks up and
    // onButtonClick() passes on.
    m_group = new QButtonGroup(this);
    m_group->addButton(ok, 0);
    m_group->addButton(cancel, 1);
    connect(m_group, &QButtonGroup::idClicked, this, &CInterferencePopUp::onButtonClick,
            Qt::UniqueConnection);
}

void CInterferencePopUp::setText(const QString& text)
{
    m_header->setText(text);
}

QString CInterferencePopUp::text() const
{
    return m_header->text();
}

// The widget becomes a child of the body and is deleted with it. Qt hides a widget when its parent
// changes, so the caller has to show it afterwards, and to place it, as the body has no layout. A
// second call adds another child without removing the first; null is ignored.
void CInterferencePopUp::setBodyWidget(QWidget* widget)
{
    if (widget)
        widget->setParent(m_body);
}

QAbstractButton* CInterferencePopUp::button(ITKPopupButton id) const
{
    return m_group->button(id);
}

// Only announces the click. The popup stays open until its owner closes it.
void CInterferencePopUp::onButtonClick(qint32 id)
{
    emit esButtonClicked(id);
}

namespace {
// Simple hand-drawn icons: a camera, a magnifier with plus/minus, and a
// magnifier with a cross.
QIcon graphOptionIcon(int id)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    if (id == 0) {
        p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
        p.drawEllipse(QPointF(12, 13.5), 4, 4);
        p.drawLine(QPointF(8, 7), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(16, 7));
    } else {
        // The lens has its centre at (10, 10) and a radius of 6, so its rim crosses the diagonal
        // near 14.24; the handle starts just outside, at 14.5.
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
        // Plus and minus share the horizontal bar, and id 1 adds the upright one. An id above 3
        // would show an empty lens.
        if (id == 1 || id == 2)
            p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (id == 1)
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
        if (id == 3) {
            p.drawLine(QPointF(7.5, 7.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 7.5), QPointF(7.5, 12.5));
        }
    }
    return QIcon(pixmap);
}
}

CCustomGraphOptionsBtnGroup::CCustomGraphOptionsBtnGroup(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Created without a parent, so Qt does not delete it; the destructor does.
    m_group = new QButtonGroup(nullptr);
    const QStringList tips = {QStringLiteral("Capture Plot"), QStringLiteral("Zoom In"), QStringLiteral("Zoom Out"),
                              QStringLiteral("Zoom Clear")};
    // The position in tips serves as icon number and as button id, and setButtonEnabled() looks
    // buttons up by the enum's number. Reordering the tips would therefore change which button an
    // option addresses.
    for (int id = 0; id < tips.size(); ++id) {
        auto* button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(graphOptionIcon(id));
        button->setToolTip(tips.at(id));
        layout->addWidget(button);
        m_group->addButton(button, id);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &CCustomGraphOptionsBtnGroup::buttonClicked);
}

CCustomGraphOptionsBtnGroup::~CCustomGraphOptionsBtnGroup()
{
    // Runs before the base class deletes the child buttons. The group does not own them, so they
    // outlive it briefly.
    delete m_group;
}

QAbstractButton* CCustomGraphOptionsBtnGroup::button(int id) const
{
    return m_group->button(id);
}

void CCustomGraphOptionsBtnGroup::setButtonEnabled(CGPSDataHelper::eGraphOptions option, bool enabled)
{
    // The group returns null for an id it does not know, so an option without a button is ignored.
    if (QAbstractButton* b = m_group->button(int(option)))
        b->setEnabled(enabled);
}
