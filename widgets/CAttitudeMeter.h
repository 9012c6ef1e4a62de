#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>

class QPainter;

// A painted attitude instrument: a round dial, sky above and ground below a
// horizon that tilts with the roll and shifts with the pitch, a roll scale on
// the rim, pitch numbers on the vertical and azimuth numbers on the horizontal
// axis, a fixed index mark at the top and a small symbol at the centre. It
// draws the three angles it is given and knows nothing of receivers.
class CAttitudeMeter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultSizePercent = 87;
    static constexpr int kMinimumSidePx = 200;
    // The horizon moves this many pixels per degree of pitch at every dial size.
    static constexpr double kPitchShiftPxPerDegree = 1.3;
    static const QColor& skyColor();
    static const QColor& groundColor();

    explicit CAttitudeMeter(QWidget* parent = nullptr);

    // Stored negated, as the dial turns against the vehicle. An angle that is
    // not a number or beyond a full turn either way is taken as 0.
    void setRoll(float degrees);
    void setPitch(float degrees);
    void setAzimuth(float degrees);

    float roll() const { return m_roll; }
    float pitch() const { return m_pitch; }
    float azimuth() const { return m_azimuth; }
    // The square the dial was last drawn in.
    QRectF dialRect() const { return m_dialRect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The point at `degrees` (0 left, 90 up) and `distance` from the centre.
    QPointF pointAt(double degrees, double distance) const;
    void drawBackground(QPainter& painter);
    void drawIndexMark(QPainter& painter);
    void drawSymbols(QPainter& painter);
    void drawRollScale(QPainter& painter);
    void drawPitchNumbers(QPainter& painter);
    void drawAzimuthNumbers(QPainter& painter);

    QRectF m_dialRect;
    int m_sizePercent = kDefaultSizePercent;
    float m_roll = 0.0f;
    float m_pitch = 0.0f;
    float m_azimuth = 0.0f;
    double m_pitchShift = 0.0;
    // Recomputed at every paint: the dial square's centre and radius.
    QPointF m_centre;
    double m_radius = 0.0;
    QRectF m_dialSquare;
};
