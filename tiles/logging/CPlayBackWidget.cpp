/*
 * Shows and steers the playback of a recording, moving a slider by its own clock between the
 * device's progress reports. Once the total time is known the slider gets its range and the clock
 * starts; each tick advances the position by the rate, and each report puts it back on the frame
 * really played. Seeks and restarts blur and disable the controls until the next report arrives.
 * Positions are counted in steps whose length depends on the rate, so the rate has to be set
 * before the total.
 */
#include "CPlayBackWidget.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsBlurEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <limits>

#include "CCustomSlider.h"
#include "CFileDevice.h"
#include "CTimeScale.h"
#include "ScreenDpi.h"

namespace {

constexpr int kFullRate = 100;
constexpr int kCoarseStepMs = 100;   // one slider step at rates of 100 % and more
constexpr int kFineStepMs = 10;      // below 100 %
constexpr int kFineStepsPerCoarse = 10;
constexpr int kPercent = 100;
constexpr int kLoaderSize = 70;
constexpr int kDesignWidth = 809;
constexpr int kDesignHeight = 112;
constexpr int kValueFontPt = 10;
constexpr qulonglong kPlaybackMsPerSecond = 1000;
constexpr qulonglong kPlaybackSecondsPerMinute = 60;
constexpr qulonglong kPlaybackSecondsPerHour = 3600;

const char* const kPlayIcon = ":/new/prefix1/images/play.png";
const char* const kPauseIcon = ":/new/prefix1/images/pause.png";
const char* const kToolTipStyle = "QToolTip {background-color:white;color:black;font-size: 10pt}";

// `size96` at 96 DPI, times the screen's scale.
QPushButton* flatButton(const QString& objectName, const char* icon, const QSize& size96, QWidget* parent)
{
    const QSize size = size96 * screenScale();
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(size);
    button->setMinimumSize(size);
    return button;
}

QString sliderStyle(double scale)
{
    // One value fills both places marked %2, so the handle overhangs the groove by the same amount
    // that the groove keeps as margin. At a scale of 1.5 the three numbers are 12, 3 and 27.
    return QStringLiteral(
               "QSlider::groove:horizontal {border: 1px solid #999999; height: %1px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #B1B1B1, stop:1 #c4c4c4); margin: %2px 0;}"
               "QSlider::handle:horizontal {background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #b4b4b4,"
               " stop:1 #8f8f8f); border: 1px solid #5c5c5c; width: %3px; margin: -%2px 0; border-radius: 3px;}")
        .arg(qRound(8 * scale))
        .arg(qRound(2 * scale))
        .arg(qRound(18 * scale));
}

QLabel* valueLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(CPlayBackWidget::timeText(0), parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPointSize(kValueFontPt);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* boldLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

CPlayBackWidget::CPlayBackWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // A new playback plays at once: the button offers what a click does.
    showPause();
    m_clock.setInterval(CTimeScale::scaled(kClockIntervalMs));
    connect(&m_clock, &QTimer::timeout, this, &CPlayBackWidget::updateProgressBar);
    connect(m_btnPlayPause, &QPushButton::clicked, this, &CPlayBackWidget::onPlayPauseButtonClicked);
    connect(m_slider, &CCustomSlider::onMousePressed, this, &CPlayBackWidget::onSliderPressed);
    connect(m_slider, &CCustomSlider::onMouseReleased, this, &CPlayBackWidget::onSliderReleased);
    // Connects on_m_btnForward_clicked and on_m_bRewind_clicked through the object names given in
    // buildForm. It must run after the buttons exist, and renaming a button or its slot breaks the
    // link without a compile error.
    QMetaObject::connectSlotsByName(this);
    // Without tracking, moves would arrive only while a button is held, and mouseMoveEvent could
    // not react to the first move after entering.
    setMouseTracking(true);
}

CPlayBackWidget::~CPlayBackWidget()
{
    m_clock.stop();
    if (m_loaderMovie)
        m_loaderMovie->stop();
}

// Nests a frame with a size grip at either end around the group box that holds the controls in one
// row. The title margin is measured from the group box's font, so it is set after the fonts are
// scaled.
void CPlayBackWidget::buildForm()
{
    resize(QSize(kDesignWidth, kDesignHeight) * screenScale());
    setStyleSheet(QStringLiteral("font-family:%1;").arg(QApplication::font().family()));

    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    auto* leftFrame = new QFrame(frame);
    leftFrame->setObjectName(QStringLiteral("leftFrame"));
    auto* leftLayout = new QVBoxLayout(leftFrame);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftGrip = new QSizeGrip(leftFrame);
    m_leftGrip->setStyleSheet(QStringLiteral(
        "QSizeGrip {image: url(:/new/prefix1/images/sizegrip.png);width: 10px;height: 25px;padding-bottom:100px;}"));
    leftLayout->addWidget(m_leftGrip);
    frameLayout->addWidget(leftFrame);

    auto* groupBox = new QGroupBox(tr("Playback Controls"), frame);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QHBoxLayout(groupBox);
    groupLayout->setSpacing(0);
    groupLayout->setContentsMargins(0, 10, 0, 0);
    frameLayout->addWidget(groupBox, 1);

    m_btnPlayPause = flatButton(QStringLiteral("m_btnPlayPause"), kPauseIcon, QSize(67, 87), groupBox);
    m_btnPlayPause->setFocusPolicy(Qt::NoFocus);
    groupLayout->addWidget(m_btnPlayPause);

    auto* stepLayout = new QVBoxLayout;
    m_btnForward = flatButton(QStringLiteral("m_btnForward"), ":/new/prefix1/images/forward.png", QSize(28, 40),
                              groupBox);
    m_btnForward->setToolTip(tr("Forward"));
    m_bRewind = flatButton(QStringLiteral("m_bRewind"), ":/new/prefix1/images/rewind.png", QSize(28, 40), groupBox);
    m_bRewind->setToolTip(tr("Rewind"));
    stepLayout->addWidget(m_btnForward);
    stepLayout->addWidget(m_bRewind);
    groupLayout->addLayout(stepLayout);
    for (QPushButton* b : {m_btnPlayPause, m_btnForward, m_bRewind})
        b->setStyleSheet(QString::fromLatin1(kToolTipStyle));

    m_slider = new CCustomSlider(Qt::Horizontal, groupBox);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_slider->setStyleSheet(sliderStyle(screenScale()));
    // An empty range marks that no total is known yet; onSliderReleased refuses to seek while it
    // lasts.
    m_slider->setMaximum(0);
    groupLayout->addWidget(m_slider, 1);

    auto* favourites = flatButton(QStringLiteral("pushButton"), ":/new/prefix1/images/favourites.png", QSize(30, 30),
                                  groupBox);
    favourites->setEnabled(false);
    groupLayout->addWidget(favourites);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(boldLabel(QStringLiteral("m_lblTimeElapsed"), tr("Time Elapsed   "), groupBox), 0, 0);
    m_lblTimeElapsedValue = valueLabel(QStringLiteral("m_lblTimeElapsedValue"), groupBox);
    grid->addWidget(m_lblTimeElapsedValue, 0, 1);
    auto* line = new QFrame(groupBox);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0);
    m_lblTotalTimeValue = valueLabel(QStringLiteral("m_lblTotalTimeValue"), groupBox);
    // Spans two rows, so the total stands beside both the dividing line and its caption.
    grid->addWidget(m_lblTotalTimeValue, 1, 1, 2, 1);
    grid->addWidget(boldLabel(QStringLiteral("m_lblTotalTime"), tr("Total Time"), groupBox), 2, 0);
    groupLayout->addLayout(grid);

    auto* rightFrame = new QFrame(frame);
    rightFrame->setObjectName(QStringLiteral("rightFrame"));
    auto* rightLayout = new QVBoxLayout(rightFrame);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_rightGrip = new QSizeGrip(rightFrame);
    m_rightGrip->setStyleSheet(QStringLiteral("padding-top:100px;"));
    rightLayout->addWidget(m_rightGrip);
    frameLayout->addWidget(rightFrame);

    // Belongs to no layout, as it floats over the controls; resizeEvent places it and setWaiting
    // shows it.
    m_loader = new QLabel(this);
    m_loader->setAlignment(Qt::AlignCenter);
    m_loaderMovie = new QMovie(QStringLiteral(":/new/prefix1/images/loader.gif"), QByteArray(), this);
    m_loader->setMovie(m_loaderMovie);
    m_loaderMovie->start();
    m_loader->hide();
    // Laid out at 96-DPI sizes; the texts take the screen's scale, as the
    // buttons above do.
    scaleFormFonts(this, screenScale());
    // The window around the bar takes the box's border away and would draw
    // the title across the box's top edge, cut in half; it gets a line of
    // its own above the controls.
    if (auto* box = findChild<QGroupBox*>(QStringLiteral("groupBox")))
        box->setStyleSheet(QStringLiteral("QGroupBox{margin-top:%1px;}"
                                          "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top left;"
                                          "padding:0px 3px;}")
                               .arg(box->fontMetrics().height()));
}

// Fractions of a second are dropped: 3725999 ms is 3725 s and gives 01:02:05. Two digits are the
// least width, so 100 hours or more simply take more room.
QString CPlayBackWidget::timeText(qulonglong milliseconds)
{
    const qulonglong seconds = milliseconds / kPlaybackMsPerSecond;
    const qulonglong hours = seconds / kPlaybackSecondsPerHour;
    const qulonglong minutes = (seconds % kPlaybackSecondsPerHour) / kPlaybackSecondsPerMinute;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds % kPlaybackSecondsPerMinute, 2, 10, QLatin1Char('0'));
}

// The time one slider position stands for. A position times this value is the elapsed time, so
// positions taken at a rate below 100 and at one above it must not be mixed.
int CPlayBackWidget::stepMs() const
{
    return m_rate >= kFullRate ? kCoarseStepMs : kFineStepMs;
}

int CPlayBackWidget::sliderMaximum() const
{
    // The fine range is ten times the coarse one, not the total divided by 10, so both end at the
    // same moment. A total of 12345 ms gives 123 steps at full rate and 1230 below it, 12300 ms
    // either way. The result is capped because a slider counts in int.
    const qulonglong coarse = m_total / kCoarseStepMs;
    const qulonglong steps = m_rate >= kFullRate ? coarse : coarse * kFineStepsPerCoarse;
    return int(qMin<qulonglong>(steps, qulonglong(std::numeric_limits<int>::max())));
}

// The slider's enabled state is the only record of waiting, so nothing but setWaiting may disable
// it. Disabling the whole bar also reads as waiting.
bool CPlayBackWidget::isWaiting() const
{
    return !m_slider->isEnabled();
}

void CPlayBackWidget::setloopBack(bool loop)
{
    m_loop = loop;
}

void CPlayBackWidget::setPlayBackRate(int percent)
{
    // The slider's range is not recomputed here; that happens in updateTotalRecordingTime.
    m_rate = qBound(CFileDevice::kMinRatePercent, percent, CFileDevice::kMaxRatePercent);
}

void CPlayBackWidget::showPlay()
{
    // Also the record that playback is paused or over: the click handler and the report handler
    // branch on it, not on the icon.
    m_playShown = true;
    m_btnPlayPause->setToolTip(tr("Play"));
    m_btnPlayPause->setIcon(QIcon(QString::fromLatin1(kPlayIcon)));
}

void CPlayBackWidget::showPause()
{
    m_playShown = false;
    m_btnPlayPause->setToolTip(tr("Pause"));
    m_btnPlayPause->setIcon(QIcon(QString::fromLatin1(kPauseIcon)));
}

void CPlayBackWidget::setWaiting(bool waiting)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_slider, m_btnPlayPause, m_btnForward, m_bRewind}) {
        // The widget takes ownership of the effect and deletes the one it had, so repeated calls
        // leave none behind; a null pointer removes the blur.
        w->setGraphicsEffect(waiting ? new QGraphicsBlurEffect(w) : nullptr);
        w->setEnabled(!waiting);
    }
    m_loader->setVisible(waiting);
    if (waiting)
        m_loader->raise();
}

void CPlayBackWidget::updateTotalRecordingTime(qulonglong totalMs)
{
    m_total = totalMs;
    m_lblTotalTimeValue->setText(timeText(totalMs));
    m_slider->setMaximum(sliderMaximum());
    m_clock.start(CTimeScale::scaled(kClockIntervalMs));
}

void CPlayBackWidget::updateProgressBar()
{
    // Steps per tick: a rate of 200 gives 2 coarse steps, while 50 gives 0 here and so falls to 50
    // / 10 = 5 fine steps.
    const int coarse = m_rate / kFullRate;
    const int advance = coarse >= 1 ? coarse : m_rate / kFineStepsPerCoarse;
    const int maximum = m_slider->maximum();
    // Between two reports the clock moves on at the rate, but the device may
    // deliver slower (its waits have a floor): the clock stops one report gap
    // past the last frame played, and the next report sets it right.
    if (m_awaitingReport)
        return;   // wrapped to the start: the device's restart comes first
    int next = m_position + advance;
    // With the last report at 40 and a gap of 5 the clock may run to 45 and then holds. The outer
    // qMax keeps a position already beyond that, such as one set by the forward button, from being
    // pulled back. A gap of 0 means the spacing is not known and the clock runs freely.
    if (m_reportGap > 0)
        next = qMax(m_position, qMin(next, m_reportedPosition + m_reportGap));
    m_position = qMin(next, maximum);
    m_slider->setValue(m_position);
    m_lblTimeElapsedValue->setText(timeText(qulonglong(m_position) * qulonglong(stepMs())));
    if (m_position < maximum)
        return;
    // Looping wraps to the start and drops the old spacing, since reports begin again from low
    // positions. The clock keeps running, but its ticks do nothing until followReport clears the
    // waiting flag.
    if (m_loop) {
        m_slider->setValue(0);
        m_position = 0;
        m_reportedPosition = 0;
        m_reportGap = 0;
        m_awaitingReport = true;
        return;
    }
    // The end of the recording is the device's to report: hold here.
    m_clock.stop();
}

// Makes the device's time the position and learns the spacing of reports for the ceiling in
// updateProgressBar. At full rate 4250 ms becomes step 42; if the last report was 37, the gap is 5
// and the clock may run to 47. A repeated report of the same step keeps the gap.
void CPlayBackWidget::followReport(qulonglong elapsedMs)
{
    const int maximum = m_slider->maximum();
    const qulonglong steps = elapsedMs / qulonglong(stepMs());
    const int position = int(qMin<qulonglong>(steps, qulonglong(qMax(0, maximum))));
    m_awaitingReport = false;
    if (position < m_reportedPosition)
        m_reportGap = 0;   // a seek, a rewind or a restart: the spacing is new
    else if (position > m_reportedPosition)
        m_reportGap = position - m_reportedPosition;
    m_reportedPosition = position;
    m_position = position;
    m_slider->setValue(m_position);
    m_lblTimeElapsedValue->setText(timeText(qulonglong(m_position) * qulonglong(stepMs())));
}

void CPlayBackWidget::updateTimeAndProgressBar(qulonglong elapsedMs, qulonglong totalMs)
{
    // The first report after a seek or restart ends the wait. The loader counts as invisible while
    // the bar itself is hidden, so the disabled slider is checked as well.
    if (m_loader->isVisible() || isWaiting())
        setWaiting(false);
    // The bar shows the frame the device played last.
    followReport(elapsedMs);
    if (elapsedMs < totalMs) {
        m_finished = false;
        if (m_playShown) {
            // Paused: a seek or a step delivered the frames at the target,
            // and the device waits there; so does the bar.
            m_clock.stop();
            return;
        }
        // Starting a running timer begins its interval anew, so frequent reports would keep
        // putting the next tick off.
        if (!m_clock.isActive())
            m_clock.start(CTimeScale::scaled(kClockIntervalMs));
        return;
    }
    // At the end of a looped recording the clock must go on, because it is the next tick that
    // finds the slider at its maximum and wraps it.
    if (m_loop) {
        if (!m_clock.isActive())
            m_clock.start(CTimeScale::scaled(kClockIntervalMs));
        return;
    }
    // Remembered so that the next press of the button starts over instead of resuming.
    m_finished = true;
    showPlay();
    m_clock.stop();
    m_position = m_slider->maximum();
    m_slider->setValue(m_position);
    m_lblTimeElapsedValue->setText(timeText(totalMs));
}

void CPlayBackWidget::onPlayPauseButtonClicked()
{
    if (m_playShown) {
        showPause();
        m_clock.start(CTimeScale::scaled(kClockIntervalMs));
    } else {
        showPlay();
        m_clock.stop();
    }
    // From the end it starts again from the beginning; the next report
    // clears finished. The bar waits for that restart from the press on, so
    // that an end the press itself meets first is not taken for it.
    const bool restart = m_finished;
    if (restart)
        setWaiting(true);
    emit playPauseButtonPressed();
    if (restart) {
        m_position = 0;
        m_slider->setValue(0);
        emit sliderReleased(0);
    }
}

// Puts the bar into the same state as a press of play at the end, but emits nothing, as the
// restart was not asked for here. The controls stay blocked until the first report.
void CPlayBackWidget::onPlaybackRestarted()
{
    m_finished = false;
    showPause();
    m_clock.start(CTimeScale::scaled(kClockIntervalMs));
    m_position = 0;
    m_slider->setValue(0);
    setWaiting(true);
}

// Playback stopped short of the total. The clock may have run ahead of the device, so the bar
// falls back to the last reported step, and the next press of play starts from the beginning.
void CPlayBackWidget::onPlaybackEndedEarly()
{
    // A restart the bar asked for is on its way: the end it overtakes is past.
    if (isWaiting())
        return;
    m_finished = true;
    m_awaitingReport = false;
    m_clock.stop();
    showPlay();
    m_position = m_reportedPosition;
    m_slider->setValue(m_position);
    m_lblTimeElapsedValue->setText(timeText(qulonglong(m_position) * qulonglong(stepMs())));
}

void CPlayBackWidget::onSliderPressed()
{
    // Ticks would otherwise move the handle away while the user drags it.
    m_clock.stop();
    emit sliderPressed();
}

// Turns the handle's place into a whole percentage for the seek and blocks the controls until a
// report confirms it. If there is no total yet, the clock that the press stopped stays stopped
// until updateTotalRecordingTime starts it.
void CPlayBackWidget::onSliderReleased()
{
    const int maximum = m_slider->maximum();
    if (m_total == 0 || maximum <= 0)
        return;   // nothing to seek in until the device reports the total
    setWaiting(true);
    m_clock.stop();
    m_position = m_slider->value();
    // Step 61 of 123 gives 49, rounded down, and step 1 gives 0, so anything under one percent
    // counts as the start. The product is formed in 64 bits because positions above about 21
    // million times 100 would overflow an int.
    const quint64 percent = quint64(m_position) * kPercent / quint64(maximum);
    // Back at the start the device plays again, paused or not.
    if (percent == 0)
        showPause();
    emit sliderReleased(int(qMin<quint64>(percent, kPercent)));
}

// Reuses the tick to clamp the jump and refresh slider and label, so a jump past the end wraps
// when looping. The clock then rests until the next report, which restarts it unless playback is
// paused.
void CPlayBackWidget::on_m_btnForward_clicked()
{
    m_clock.stop();
    m_position += kStepJump;
    updateProgressBar();
    m_clock.stop();
    emit onForward();
}

void CPlayBackWidget::on_m_bRewind_clicked()
{
    m_clock.stop();
    // A negative position would turn into a huge unsigned time in the label. The tick below adds
    // its usual advance on top, held by the report ceiling.
    m_position = qMax(0, m_position - kStepJump);
    updateProgressBar();
    m_clock.stop();
    emit rewindButtonPressed();
}

void CPlayBackWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The loader's top left corner goes to half the width and a third of the height, not its
    // centre.
    m_loader->setGeometry(width() / 2, height() / 3, kLoaderSize, kLoaderSize);
}

void CPlayBackWidget::enterEvent(QEvent* event)
{
    event->accept();
    setCursor(Qt::ArrowCursor);
    // Means that the pointer has entered and not moved yet; the first move clears it again.
    m_pointerInside = true;
}

void CPlayBackWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_pointerInside = false;
}

// A press that ended outside the bar leaves no button held: the first move
// after entering releases it.
void CPlayBackWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pointerInside) {
        // Cleared before sending, so that each entry produces one release at most and handling it
        // cannot start another.
        m_pointerInside = false;
        // The event can live on the stack because sendEvent delivers it before returning. NoButton
        // states that nothing remains pressed after the release.
        QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), event->windowPos(), event->screenPos(),
                            Qt::LeftButton, Qt::NoButton, event->modifiers());
        QCoreApplication::sendEvent(this, &release);
    }
    QWidget::mouseMoveEvent(event);
}
