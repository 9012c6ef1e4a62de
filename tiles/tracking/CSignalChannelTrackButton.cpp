/*
 * Draws one channel as a button holding a progress bar per signal, or an upper and lower pair per
 * signal in the dual form. Displayed values and ranges pass through the same scaling and barUnits,
 * so they stay comparable as integers. The base class makes bars, remembers their colours and
 * clamps values, while the two subclasses own the bars and place them. The range has to be set
 * before the values, because showValue clamps against the range a bar has at that moment.
 */
#include "CSignalChannelTrackButton.h"

#include <QDebug>
#include <QProgressBar>

#include <cmath>
#include <limits>

#include "ScreenDpi.h"
#include "TilesTrackingLogCategory.h"

namespace {
constexpr double kBarScale = 100.0;
// Half the int maximum, so that the distance between the lowest and highest bar unit still fits an
// int.
constexpr int kMaximumBarUnits = std::numeric_limits<int>::max() / 2;
constexpr int kMinimumBarUnits = -kMaximumBarUnits;
const char kButtonStyle[] = "QPushButton {background-color:white;border:1px solid black;}";
const char kEmptyBarStyle[] = "QProgressBar{border: 0px;border-radius: 0px;background-color:#C0C0C0;}";
const char kColouredBarStyle[] =
    "QProgressBar{border: 1px solid black;background-color: lightgrey;border-radius: 0px;}"
    "QProgressBar::chunk{background-color: %1;}";

// The width of each bar: the button's width shared by the signals, less a
// margin when there is only one.
int barWidthFor(int buttonWidth, int signalCount, double scale)
{
    // signalCount must not be 0; both layoutBars return early in that case. 100 pixels give 33 for
    // three signals, and 98 for a single one at scale 1.
    int width = buttonWidth / signalCount;
    if (width == buttonWidth)
        width -= int(2 * scale);
    return width;
}

// Bar units of a displayed value, truncated toward zero; values a corrupt
// log may carry (beyond the int range, NaN) are limited here, before any
// conversion to an integer.
double barUnits(double scaled)
{
    // Tested first because NaN cannot be ordered by qBound and has no integer value.
    if (std::isnan(scaled))
        return 0.0;
    return std::trunc(qBound(double(kMinimumBarUnits), scaled, double(kMaximumBarUnits)));
}

void warn(const char* text)
{
    qCDebug(lcTilesTracking).noquote() << QStringLiteral("\t") + QLatin1String(text);
}
} // namespace

CChannelTrackButton::CChannelTrackButton(QWidget* parent)
    : QPushButton(parent)
    , m_scale(screenScale())
{
    // mouseHovered carries the records, also through queued and spied connections.
    static const int registered = qRegisterMetaType<QList<CSVChannelInfo>>("QList<CSVChannelInfo>");
    // The static variable makes the registration run once, when the first button is built.
    Q_UNUSED(registered);
}

void CChannelTrackButton::setBarIndex(quint32 index)
{
    if (m_barIndex != index)
        m_barIndex = index;
}

void CChannelTrackButton::setChannelInfo(const QList<CSVChannelInfo>& records)
{
    // Compares the shared storage, not the contents: a copy of the list already held is skipped,
    // while an equal list built separately is still assigned.
    if (!m_channelInfo.isSharedWith(records))
        m_channelInfo = records;
}

void CChannelTrackButton::enterEvent(QEvent* event)
{
    emit mouseHovered(m_channelInfo, m_barIndex);
    QPushButton::enterEvent(event);
}

QProgressBar* CChannelTrackButton::makeBar(bool inverted)
{
    // The button is the parent, so the bar is drawn inside it and moves with it.
    auto* bar = new QProgressBar(this);
    bar->setOrientation(Qt::Vertical);
    bar->setInvertedAppearance(inverted);
    bar->setFormat(QString());
    bar->setTextVisible(false);
    // A reset bar has a value below its minimum, which is the state clearBar recognises as empty.
    bar->reset();
    bar->setStyleSheet(QLatin1String(kEmptyBarStyle));
    // The button, not its bars, takes the mouse (hover legend, tile drags).
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bar;
}

bool CChannelTrackButton::takeBarColor(int index, const QString& colorName)
{
    if (index < 0)
        return false;
    // The list grows on demand with empty names, which stand for bars not yet coloured. The upper
    // limit of the index is left to the callers, which know how many bars exist.
    while (m_barColours.size() <= index)
        m_barColours.append(QString());
    if (m_barColours.at(index) == colorName)
        return false;
    m_barColours[index] = colorName;
    return true;
}

void CChannelTrackButton::clearBar(QProgressBar* bar)
{
    if (bar->value() >= bar->minimum())
        bar->reset();
}

void CChannelTrackButton::showValue(QProgressBar* bar, double scaledValue)
{
    // QProgressBar ignores a value outside its range, hence the clamp: 7000 on a 0 to 6000 bar
    // becomes 6000. On a fresh bar, whose range is 0 to 100, 4500 would be cut to 100 and remain
    // 100 after the range is widened.
    const double clamped = qBound(double(bar->minimum()), barUnits(scaledValue), double(bar->maximum()));
    bar->setValue(int(clamped));
}

// ---------------------------------------------------------------------------

CSignalChannelTrackButton::CSignalChannelTrackButton(QWidget* parent, quint16 signalCount,
                                                     quint16 width, quint16 height)
    : CChannelTrackButton(parent)
    , m_buttonHeight(height)
    , m_buttonWidth(width)
    , m_signalCount(signalCount)
{
    // The size must be set before layoutBars, which reads it back through width() and height().
    resize(width, height);
    setStyleSheet(QLatin1String(kButtonStyle));
    for (quint16 i = 0; i < signalCount; ++i)
        m_bars.append(makeBar(false));
    layoutBars();
}

CSignalChannelTrackButton::~CSignalChannelTrackButton()
{
    // Deleting a bar also removes it from the button's children, so the QWidget destructor does
    // not delete it a second time.
    qDeleteAll(m_bars);
    m_bars.clear();
}

void CSignalChannelTrackButton::setBarColor(int index, const QString& colorName)
{
    if (m_bars.isEmpty()) {
        warn("bars not available to set barcolor for it....");
        return;
    }
    // The bounds are checked before takeBarColor, which would otherwise record a colour for a bar
    // that does not exist.
    if (index < 0 || index >= m_bars.size() || !takeBarColor(index, colorName))
        return;
    m_bars.at(index)->setStyleSheet(QString::fromLatin1(kColouredBarStyle).arg(colorName));
}

void CSignalChannelTrackButton::setBarValue(int index, float value)
{
    if (m_bars.isEmpty()) {
        warn("bars not available to set value for it....");
        return;
    }
    // 48.5 dB-Hz arrives at the bar as 4850. The index must belong to an existing bar.
    showValue(m_bars.at(index), double(value * float(kBarScale)));
}

void CSignalChannelTrackButton::setBarRange(double minimum, double maximum)
{
    if (m_bars.isEmpty()) {
        warn("bars not available to set range for them....");
        return;
    }
    // The same factor as in setBarValue: 0 to 60 becomes 0 to 6000.
    for (QProgressBar* bar : qAsConst(m_bars))
        bar->setRange(int(barUnits(minimum * kBarScale)), int(barUnits(maximum * kBarScale)));
}

void CSignalChannelTrackButton::layoutBars()
{
    if (m_signalCount == 0)
        return;
    const int buttonWidth = width();
    const int buttonHeight = height();
    const int w = barWidthFor(buttonWidth, m_signalCount, m_scale);
    const int lastHeight = int(buttonHeight - m_scale);
    for (int i = 0; i < m_bars.size(); ++i) {
        QProgressBar* bar = m_bars.at(i);
        // The first bar starts one pixel in, clear of the button's border. A lone bar also takes
        // this branch: in a 100 pixel button at scale 1 it is 98 wide, leaving a pixel on each
        // side.
        if (i == 0)
            bar->setGeometry(1, 1, w, lastHeight);
        else if (i == m_bars.size() - 1)
            bar->setGeometry(i * w, 1, int(w - 0.5 * m_scale), lastHeight);
        else
            bar->setGeometry(i * w, 1, w, buttonHeight - 1);
    }
}

// ---------------------------------------------------------------------------

CSignalChannelTrackButtonDual::CSignalChannelTrackButtonDual(QWidget* parent, quint32 signalCount,
                                                             quint32 width, quint32 height)
    : CChannelTrackButton(parent)
    , m_buttonHeight(height)
    , m_buttonWidth(width)
    , m_signalCount(signalCount)
{
    resize(int(width), int(height));
    setStyleSheet(QLatin1String(kButtonStyle));
    // Bars are added in pairs, so one index addresses both halves of a signal.
    for (quint32 i = 0; i < signalCount; ++i) {
        m_upwardBars.append(makeBar(false));
        m_downwardBars.append(makeBar(true));
    }
    layoutBars();
}

CSignalChannelTrackButtonDual::~CSignalChannelTrackButtonDual()
{
    qDeleteAll(m_upwardBars);
    m_upwardBars.clear();
    qDeleteAll(m_downwardBars);
    m_downwardBars.clear();
}

void CSignalChannelTrackButtonDual::setBarColor(int index, const QString& colorName)
{
    if (!hasBars()) {
        warn("*****bars not available to set range for them....");
        return;
    }
    // One recorded colour serves both halves, so they must always be restyled together.
    if (index < 0 || index >= m_upwardBars.size() || index >= m_downwardBars.size()
        || !takeBarColor(index, colorName))
        return;
    const QString style = QString::fromLatin1(kColouredBarStyle).arg(colorName);
    m_upwardBars.at(index)->setStyleSheet(style);
    m_downwardBars.at(index)->setStyleSheet(style);
}

void CSignalChannelTrackButtonDual::setBarValue(int index, float value)
{
    if (!hasBars()) {
        warn("****bars not available to set range for them....");
        return;
    }
    // The opposite bar is emptied first, or a change of sign would leave both halves filled: 2.5
    // shows 250 above, -2.5 shows 250 below. NaN fails the comparison and ends as 0 on the lower
    // bar.
    if (value > 0) {
        clearBar(m_downwardBars.at(index));
        showValue(m_upwardBars.at(index), double(value * float(kBarScale)));
    } else {
        clearBar(m_upwardBars.at(index));
        showValue(m_downwardBars.at(index), std::fabs(double(value)) * kBarScale);
    }
}

void CSignalChannelTrackButtonDual::setBarRange(double, double maximum)
{
    if (!hasBars()) {
        warn("******bars not available to set range for them....");
        return;
    }
    // The minimum is ignored because each half starts from the middle line; a maximum of 3 gives
    // both halves 0 to 300.
    const int top = int(barUnits(maximum * kBarScale));
    for (QProgressBar* bar : qAsConst(m_upwardBars))
        bar->setRange(0, top);
    for (QProgressBar* bar : qAsConst(m_downwardBars))
        bar->setRange(0, top);
}

void CSignalChannelTrackButtonDual::layoutBars()
{
    if (m_signalCount == 0 || !hasBars())
        return;
    const int buttonWidth = width();
    const int half = height() / 2;
    // Converted to int so that the subtractions below stay signed; with the unsigned member a very
    // low button would wrap to a huge height.
    const int gap = int(m_gap);
    const int w = barWidthFor(buttonWidth, int(m_signalCount), m_scale);
    const int pitch = buttonWidth / int(m_signalCount);
    // For a height of 100 and a gap of 2, the upper bar covers rows 1 to 48 and the lower one
    // starts at row 52, leaving the middle free.
    const int upperHeight = half - gap;
    const int lowerHeight = half - gap + 1;
    const int last = m_upwardBars.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const int x = i == 0 ? 1 : i * pitch;
        const int barWidth = (i != 0 && i == last) ? int(w - 0.5 * m_scale) : w;
        m_upwardBars.at(i)->setGeometry(x, 1, barWidth, upperHeight);
        m_downwardBars.at(i)->setGeometry(x, gap + half, barWidth, lowerHeight);
    }
}
