#pragma once

#include <QTimer>
#include <QWidget>

class CCustomSlider;
class QLabel;
class QMovie;
class QPushButton;
class QSizeGrip;

// The control bar of a playback connection: play/pause, forward, rewind, a
// position slider and the elapsed and total time. Sends the user's actions to
// the playback device and follows its reports; between reports it advances
// by its own 100 ms clock scaled by the playback rate. GUI thread only; the
// device's signals reach it queued.
class CPlayBackWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClockIntervalMs = 100;
    static constexpr int kStepJump = 10;   // steps moved by forward and rewind

    explicit CPlayBackWidget(QWidget* parent = nullptr);
    ~CPlayBackWidget() override;

    // Hours, minutes and seconds, each at least two digits: "00:01:00".
    static QString timeText(qulonglong milliseconds);

    int position() const { return m_position; }
    qulonglong total() const { return m_total; }
    bool isPlayShown() const { return m_playShown; }
    bool isFinished() const { return m_finished; }
    bool isClockRunning() const { return m_clock.isActive(); }
    bool isWaiting() const;

public slots:
    void updateTimeAndProgressBar(qulonglong elapsedMs, qulonglong totalMs);
    void updateTotalRecordingTime(qulonglong totalMs);
    void setloopBack(bool loop);
    void setPlayBackRate(int percent);
    // The device started an ended playback again from the beginning.
    void onPlaybackRestarted();
    // The device stopped short of the recording's end (its file was cut):
    // the bar holds at the last frame played and offers Play from the start.
    void onPlaybackEndedEarly();

    void onPlayPauseButtonClicked();
    void on_m_btnForward_clicked();
    void on_m_bRewind_clicked();
    void onSliderPressed();
    void onSliderReleased();

signals:
    void playPauseButtonPressed();
    void rewindButtonPressed();
    void onForward();
    void sliderPressed();
    void sliderReleased(int percent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void updateProgressBar();

private:
    void buildForm();
    int stepMs() const;
    int sliderMaximum() const;
    void showPlay();
    void showPause();
    void setWaiting(bool waiting);
    // Moves the slider and the elapsed time to a report of the device.
    void followReport(qulonglong elapsedMs);

    QPushButton* m_btnPlayPause = nullptr;
    QPushButton* m_btnForward = nullptr;
    QPushButton* m_bRewind = nullptr;
    CCustomSlider* m_slider = nullptr;
    QLabel* m_lblTimeElapsedValue = nullptr;
    QLabel* m_lblTotalTimeValue = nullptr;
    QSizeGrip* m_leftGrip = nullptr;
    QSizeGrip* m_rightGrip = nullptr;
    // True while the button offers Play (paused or at the end); a new bar
    // offers Pause, as the device starts playing at once.
    bool m_playShown = false;
    QLabel* m_loader = nullptr;
    QMovie* m_loaderMovie = nullptr;
    bool m_loop = false;
    int m_rate = 100;   // percent, 10..1000
    bool m_finished = false;
    QTimer m_clock;
    int m_position = 0;   // slider steps
    // The position of the device's last report, and how far the one before
    // it lay behind (0 while unknown): the clock does not run further ahead
    // of the frames played than one such gap.
    int m_reportedPosition = 0;
    int m_reportGap = 0;
    // Set when the clock wrapped to the start with repeat: it waits for the
    // device to report the restart (after its pause at the end).
    bool m_awaitingReport = false;
    qulonglong m_total = 0;
    bool m_pointerInside = false;
};
