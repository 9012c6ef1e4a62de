#include "CAttitudeMeter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kSymbolDistance = 0.1254; // of the radius
constexpr double kTickLength = 0.1;        // of the radius
constexpr double kRollLabelDistance = 0.8;
constexpr double kIndexMarkDistance = 1.125;
constexpr double kIndexMarkHeight = 0.1;
constexpr int kIndexMarkHalfWidthPx = 8;
constexpr int kRollLabelDxPx = -7;
constexpr int kRollLabelDyPx = 3;
constexpr int kAzimuthLabelDyPx = 20;
constexpr int kLabelledRollTicks[] = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, -60, -30};

constexpr double kLabelHaloWidthPx = 3.0;
const QColor kLabelHalo(0, 0, 0, 170);

int truncated(double value)
{
    return int(value);
}

// The largest angle the dial draws, a full turn either way.
constexpr float kLargestAngleDeg = 360.0f;

// An angle the dial can draw, or 0, its rest: a corrupt record's value (not
// a number, or far beyond a full turn) would leave the dial empty or put
// numbers of ten digits on its scales.
float drawnAngle(float degrees)
{
    return std::isfinite(degrees) && std::fabs(degrees) <= kLargestAngleDeg ? degrees : 0.0f;
}

// A dial number in its colour on a dark rim: the yellow, white and green
// numbers stay readable on the light ground as well as on the sky.
void drawLabel(QPainter& painter, const QPointF& at, const QString& text, const QColor& colour)
{
    QPainterPath path;
    path.addText(at, painter.font(), text);
    painter.save();
    painter.strokePath(path, QPen(kLabelHalo, kLabelHaloWidthPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setPen(colour);
    painter.drawText(at, text);
    painter.restore();
}

} // namespace

const QColor& CAttitudeMeter::skyColor()
{
    static const QColor colour(79, 120, 189);
    return colour;
}

const QColor& CAttitudeMeter::groundColor()
{
    static const QColor colour(176, 185, 247);
    return colour;
}

CAttitudeMeter::CAttitudeMeter(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(kMinimumSidePx, kMinimumSidePx);
}

void CAttitudeMeter::setRoll(float degrees)
{
    m_roll = -drawnAngle(degrees);
    update();
}

void CAttitudeMeter::setPitch(float degrees)
{
    m_pitch = -drawnAngle(degrees);
    update();
}

void CAttitudeMeter::setAzimuth(float degrees)
{
    m_azimuth = drawnAngle(degrees);
    update();
}

QPointF CAttitudeMeter::pointAt(double degrees, double distance) const
{
    const double radians = degrees * kDegToRad;
    return QPointF(m_centre.x() - std::cos(radians) * distance, m_centre.y() - std::sin(radians) * distance);
}

void CAttitudeMeter::paintEvent(QPaintEvent*)
{
    const double side = qMin(width(), height());
    m_dialRect = QRectF(0, 0, side, side);
    m_dialRect.moveCenter(QRectF(rect()).center());
    const double outer = side / 2.0;
    const double inset = outer - outer * m_sizePercent / 100.0;
    m_dialSquare = m_dialRect.adjusted(inset, inset, -inset, -inset);
    m_radius = m_dialSquare.width() / 2.0;
    m_centre = m_dialSquare.center();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    drawBackground(painter);
    drawIndexMark(painter);
    drawSymbols(painter);
    drawRollScale(painter);
    drawPitchNumbers(painter);
    drawAzimuthNumbers(painter);
}

void CAttitudeMeter::drawBackground(QPainter& painter)
{
    m_pitchShift = m_pitch * kPitchShiftPxPerDegree;
    // The horizon is the line across the dial square perpendicular to the
    // dial's up axis (turned by the roll), moved along that axis by the pitch
    // shift: towards the ground side for a positive pitch. Its distance from
    // the centre, as a share of the radius, gives the half-angle of the sky's
    // arc about the up axis. Once the horizon is past the rim the dial is all
    // sky or all ground, at any roll, so the picture goes on smoothly through
    // a pitch of ±90 degrees.
    const double reach = m_radius > 0.0 ? qBound(-1.0, m_pitchShift / m_radius, 1.0) : 0.0;
    const double halfArc = std::acos(reach) / kDegToRad;
    // pointAt turns clockwise from the left; Qt's chord angles turn
    // counter-clockwise from three o'clock: Qt angle = 180 - dial angle.
    const double skyMiddle = 180.0 - (m_roll + 90.0);
    const int skyStart = truncated((skyMiddle - halfArc) * 16);
    const int skySpan = truncated(2.0 * halfArc * 16);
    constexpr int kFullTurn = 360 * 16;

    QLinearGradient sky(m_dialSquare.topLeft(), m_dialSquare.bottomRight());
    sky.setColorAt(0, skyColor());
    QLinearGradient ground(m_dialSquare.topLeft(), m_dialSquare.bottomRight());
    ground.setColorAt(0, groundColor());
    painter.setPen(Qt::NoPen);
    if (skySpan <= 0) {
        painter.setBrush(ground);
        painter.drawEllipse(m_dialSquare);
        return;
    }
    if (skySpan >= kFullTurn) {
        painter.setBrush(sky);
        painter.drawEllipse(m_dialSquare);
        return;
    }
    painter.setBrush(sky);
    painter.drawChord(m_dialSquare, skyStart, skySpan);
    painter.setBrush(ground);
    painter.drawChord(m_dialSquare, skyStart + skySpan, kFullTurn - skySpan);
}

void CAttitudeMeter::drawIndexMark(QPainter& painter)
{
    painter.setPen(QPen(QBrush(QColor(QStringLiteral("yellow"))), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    const int x = truncated(m_centre.x());
    const int y = truncated(m_centre.y() - kIndexMarkDistance * m_radius);
    QPainterPath mark(QPointF(x - kIndexMarkHalfWidthPx, y));
    mark.lineTo(x + kIndexMarkHalfWidthPx, y);
    mark.lineTo(x, y + kIndexMarkHeight * m_radius);
    mark.closeSubpath();
    painter.drawPath(mark);
}

void CAttitudeMeter::drawSymbols(QPainter& painter)
{
    const int penWidth = truncated(m_radius / 30.0);
    const double distance = kSymbolDistance * m_radius;

    painter.setPen(QPen(Qt::white, penWidth));
    painter.setBrush(QBrush(QColor(QStringLiteral("white")), Qt::SolidPattern));
    const QPointF white[] = {pointAt(m_roll + 90, distance), pointAt(m_roll + 180, distance),
                             pointAt(m_roll + 360, distance)};
    painter.drawPolygon(white, 3);

    const QColor green(QStringLiteral("green"));
    painter.setPen(QPen(green, penWidth));
    painter.setBrush(QBrush(green, Qt::SolidPattern));
    const QPointF greenTriangle[] = {pointAt(m_roll + 180, distance), pointAt(m_roll + 90, distance),
                                     pointAt(m_roll + 270, distance)};
    painter.drawPolygon(greenTriangle, 3);
}

void CAttitudeMeter::drawRollScale(QPainter& painter)
{
    auto tick = [&](int theta, bool labelled) {
        QPen pen(Qt::white);
        if (labelled)
            pen.setWidthF(m_radius / 30.0);
        painter.setPen(pen);
        const QPointF rim = pointAt(m_roll + theta, m_radius);
        const QPointF inner = rim + (m_centre - rim) * kTickLength;
        painter.drawLine(rim, inner);
        if (!labelled)
            return;
        const QPointF label = pointAt(m_roll + theta, kRollLabelDistance * m_radius)
                              + QPointF(kRollLabelDxPx, kRollLabelDyPx);
        drawLabel(painter, label, QString::number(theta - 90), Qt::yellow);
    };
    for (int theta : kLabelledRollTicks)
        tick(theta, true);
    for (int theta = 0; theta <= 360; theta += 10) {
        if (theta % 30 != 0)
            tick(theta, false);
    }
}

void CAttitudeMeter::drawPitchNumbers(QPainter& painter)
{
    const int p = truncated(-m_pitch);
    const int upper = 30 * (p / 30 + 1);
    const int lower = upper - 30;
    const double dUpper = (upper - p) * m_radius / 90.0;
    const double dLower = (p - lower) * m_radius / 90.0;
    drawLabel(painter, pointAt(m_roll + 90, dUpper), QString::number(upper), Qt::white);
    drawLabel(painter, pointAt(m_roll - 90, dLower), QString::number(lower), Qt::white);
    drawLabel(painter, pointAt(m_roll + 90, dUpper + (m_radius - dUpper) / 2), QString::number(upper + 30),
              Qt::white);
    drawLabel(painter, pointAt(m_roll - 90, dLower + (m_radius - dLower) / 2), QString::number(lower - 30),
              Qt::white);
}

void CAttitudeMeter::drawAzimuthNumbers(QPainter& painter)
{
    const double a = m_azimuth;
    const int k = 1 - truncated(a / -30.0);
    const int upper = 30 * k;
    const int lower = upper - 30;
    const double dUpper = (upper - a) * m_radius / 90.0;
    const double dLower = (a - lower) * m_radius / 90.0;
    const QPointF down(0, kAzimuthLabelDyPx);
    const int beyondUpper = upper + 30 >= 360 ? 0 : upper + 30;
    const int beyondLower = lower - 30 < 0 ? 330 : lower - 30;
    drawLabel(painter, pointAt(m_roll + 180, dUpper) + down, QString::number(upper), Qt::green);
    drawLabel(painter, pointAt(m_roll, dLower) + down, QString::number(lower), Qt::green);
    drawLabel(painter, pointAt(m_roll + 180, dUpper + (m_radius - dUpper) / 2) + down, QString::number(beyondUpper),
              Qt::green);
    drawLabel(painter, pointAt(m_roll, dLower + (m_radius - dLower) / 2) + down, QString::number(beyondLower),
              Qt::green);
}
