#pragma once

#include <QColor>
#include <QWidget>

// Busy spinner: a ring of bars, the brightest at the current angle, turning
// one bar every animation period.
class CCustomLoader : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)

public:
    static constexpr int kDefaultDelayMs = 150;
    static constexpr int kDefaultBarCount = 12;

    explicit CCustomLoader(QWidget* parent = nullptr);

    int animationDelay() const { return m_delayMs; }
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    bool isAnimated() const { return m_timerId != -1; }
    // The running animation timer's id, -1 when stopped.
    int animationTimerId() const { return m_timerId; }
    int angle() const { return m_angle; }
    int outerRadius() const { return m_outerRadius; }
    int innerRadius() const { return m_innerRadius; }
    int barCount() const { return m_barCount; }
    double barWidthRatio() const { return m_barWidthRatio; }
    // Width of one bar in pixels, from the ratio and the bar length.
    int barWidth() const;
    const QColor& color() const { return m_color; }

    void setColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setBarCount(int count);
    void setBarWidthRatio(double ratio);
    // Accepted for callers that pass them; the radii follow the widget size.
    void setInnerRadiusRatio(double ratio);
    void setOuterRadiusRatio(double ratio);

    int heightForWidth(int width) const override;

public slots:
    void startAnimation();
    void stopAnimation();
    void setAnimationDelay(int delayMs);
    void setDisplayedWhenStopped(bool displayed);

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void computeRadii();
    int degreesPerBar() const;

    int m_angle = 0;
    int m_timerId = -1;
    bool m_displayedWhenStopped = false;
    int m_outerRadius = 0;
    int m_innerRadius = 0;
    int m_delayMs = kDefaultDelayMs;
    int m_barCount = kDefaultBarCount;
    QColor m_color{66, 142, 130, 255};
    double m_barWidthRatio = 0.25;
};
