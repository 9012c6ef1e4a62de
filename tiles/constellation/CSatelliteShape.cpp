/*
 * Makes and paints satellite symbols in a graphics scene, with an optional number label, signal
 * bar and selection disc. A registry maps a system id to a creator, and createSatelliteShape hands
 * out the matching subclass. The list m_elements is the shared state: edge sums it into the
 * bounding square, symbolOrigin places the symbol in that square, and paint draws what the list
 * holds. The subclasses here differ in buildShape, which paint calls to refill m_path, m_brush and
 * m_pen. Set the size and add the elements before setCenter, because centring uses the square as
 * it is at that moment.
 */
#include "CSatelliteShape.h"

#include <QGraphicsSceneMouseEvent>
#include <QMap>
#include <QPainter>
#include <QRadialGradient>
#include <QStaticText>
#include <QtMath>

#include "CGPSDataHelper.h"
#include "ShownValue.h"
#include "SkyPlotColors.h"

namespace {

// The map is a static inside a function, so it is built on first use and a registration made
// during static initialisation finds it ready.
QMap<int, SatelliteShapeCreator>& creators()
{
    static QMap<int, SatelliteShapeCreator> registry;
    return registry;
}

// The registration of one symbol class under its system id.
template <typename Shape>
struct SatelliteShapeRegistration
{
    explicit SatelliteShapeRegistration(int system)
    {
        registerSatelliteShapeCreator(system, [] { return new Shape(); });
    }
};

// These objects exist for what their constructors do. Until they have run, for example during the
// static initialisation of another file, createSatelliteShape can return null for these ids.
const SatelliteShapeRegistration<CSatelliteGPS> s_gps(0);
const SatelliteShapeRegistration<CSatelliteGlonass> s_glonass(1);
const SatelliteShapeRegistration<CSatelliteSBAS> s_sbas(2);
const SatelliteShapeRegistration<CSatelliteGalileo> s_galileo(3);
const SatelliteShapeRegistration<CSatelliteBeidou> s_beidou(4);
const SatelliteShapeRegistration<CSatelliteQZSS> s_qzss(5);
const SatelliteShapeRegistration<CSatelliteNavic> s_navic(6);
const SatelliteShapeRegistration<CSatelliteOthers> s_others(7);

// Brush and pen styles: 0 outline, 1 PRN label, 2 C/N0 bar, 3 selection disc.
constexpr int kOutlineStyle = 0;
constexpr int kLabelStyle = 1;
constexpr int kCnoBarStyle = 2;
constexpr int kSelectionStyle = 3;

// The SBAS parallelogram's lowest corner stands this far below the square.
constexpr double kSbasDrop = 3.0;
constexpr double kBarShare = 2.5; // C/N0 bar stack: size / 2.5 below the bar

} // namespace

// A second registration under the same id replaces the first.
void registerSatelliteShapeCreator(int system, SatelliteShapeCreator creator)
{
    creators().insert(system, std::move(creator));
}

// Returns null for an id without a creator. The shape is new and has no parent item or scene, so
// it belongs to the caller until one of them takes it.
CSatelliteShape* createSatelliteShape(int system)
{
    const auto it = creators().constFind(system);
    return it == creators().constEnd() ? nullptr : (*it)();
}

CSatelliteShape::CSatelliteShape()
    : QObject(nullptr)
    , QGraphicsItem(nullptr)
{
}

// Side of the bounding square. The label and the selection ring add nothing. With size 20, bar
// divisor 4 and gap 2, the symbol gives 20 and the bar 5 + 2 + 8, so the side is 35; without
// elements it is 0.
double CSatelliteShape::edge() const
{
    double edge = 0.0;
    for (int element : m_elements) {
        if (element == eSymbol)
            edge += m_size;
        else if (element == eCnoBar)
            edge += m_size / m_barHeightDivisor + m_barGap + m_size / kBarShare;
    }
    return edge;
}

QRectF CSatelliteShape::boundingRect() const
{
    const double s = edge();
    return QRectF(0, 0, s, s);
}

// Top left corner of the symbol. The bar and its gap lift the symbol by half their height, so that
// both together stand centred. In the example at edge, the offset is 7.5 and the origin (7.5, 4),
// which leaves 4 free above the symbol and 4 below the bar.
QPointF CSatelliteShape::symbolOrigin() const
{
    const double offset = (edge() - m_size) / 2;
    if (m_elements.contains(eCnoBar))
        return QPointF(offset, offset - (m_size / m_barHeightDivisor + m_barGap) / 2);
    return QPointF(offset, offset);
}

// The casts cut off fractions: the example at edge gives x 7, y 26, width 20 and height 5.
QRect CSatelliteShape::cnoBarRect() const
{
    const QPointF origin = symbolOrigin();
    return QRect(int(origin.x()), int(origin.y() + m_size + m_barGap), int(m_size),
                 int(m_size / m_barHeightDivisor));
}

void CSatelliteShape::useStyle1()
{
    updateBrush(kLabelStyle);
    updatePen(kLabelStyle);
}

void CSatelliteShape::useStyle2()
{
    updateBrush(kCnoBarStyle);
    updatePen(kCnoBarStyle);
}

// Runs from a quarter of the colour near the top left to the full colour. Size 20 puts the centre
// at (2, 2) with radius 18, and a red of 200 starts at 50.
QBrush CSatelliteShape::makeGradient(const QColor& colour) const
{
    QRadialGradient gradient(QPointF(m_size / 10, m_size / 10), m_size - 2);
    gradient.setColorAt(0, QColor(colour.red() / 4, colour.green() / 4, colour.blue() / 4, 255));
    gradient.setColorAt(1, colour);
    return QBrush(gradient);
}

void CSatelliteShape::updateBrush(int style)
{
    switch (style) {
    case kOutlineStyle:
        m_brush = makeGradient(satelliteStatusColor(m_status, kStandardShade));
        break;
    // Text is drawn with the pen alone, so the brush of the element before may stay.
    case kLabelStyle:
        break;
    case kCnoBarStyle:
        m_brush = QBrush(cnoBandColor(m_cnoBand, kStandardShade), Qt::SolidPattern);
        break;
    case kSelectionStyle:
        m_brush = QBrush(highlightColor(kHighlightSelectionKey, kStandardShade), Qt::SolidPattern);
        break;
    default:
        m_brush = Qt::NoBrush;
        break;
    }
}

void CSatelliteShape::updatePen(int style)
{
    // The pen is shared by all elements, so these settings are restored on each call; otherwise
    // the bar's miter join would carry over to the next symbol.
    m_pen.setStyle(Qt::SolidLine);
    m_pen.setCapStyle(Qt::SquareCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    switch (style) {
    case kOutlineStyle:
        m_pen.setColor(satelliteStatusColor(m_status, kStandardShade));
        m_pen.setWidth(1);
        break;
    case kLabelStyle:
        m_pen.setColor(highlightColor(kHighlightLabelKey, 0));
        m_pen.setWidth(2);
        break;
    case kCnoBarStyle:
        m_pen.setColor(cnoBandColor(m_cnoBand, kStandardShade));
        m_pen.setJoinStyle(Qt::MiterJoin);
        m_pen.setWidth(1);
        break;
    case kSelectionStyle:
        m_pen = QPen();
        break;
    default:
        break;
    }
}

void CSatelliteShape::setCenter(double x, double y)
{
    setCenter(QPointF(x, y));
}

// The position is the top left corner of the square. With a side of 35, the point (100, 50) gives
// (82.5, 32.5). If either coordinate of that corner is negative, the point itself becomes the
// position.
void CSatelliteShape::setCenter(const QPointF& point)
{
    const QRectF bounds = boundingRect();
    const QPointF corner(point.x() - bounds.width() / 2, point.y() - bounds.height() / 2);
    setPos(corner.x() >= 0 && corner.y() >= 0 ? corner : point);
}

void CSatelliteShape::setKey(const QString& key)
{
    m_key = key;
    updateToolTip();
}

void CSatelliteShape::setSize(double size)
{
    // The scene must be told while the old size still holds. Without elements the square is empty
    // at any size, so there is nothing to announce.
    if (size != m_size && !m_elements.isEmpty())
        prepareGeometryChange();
    m_size = size;
}

void CSatelliteShape::setStatus(int status)
{
    // Set with every message: the tool tip and the fill change only with the status.
    if (status == m_status)
        return;
    m_status = status;
    if (!m_elements.isEmpty()) {
        updateToolTip();
        update(boundingRect());
    } else {
        // Nothing is painted yet, so the text is left until refreshToolTip asks for it.
        m_toolTipStale = true;
    }
}

void CSatelliteShape::refreshToolTip()
{
    if (m_toolTipStale)
        updateToolTip();
}

// A repeated element is ignored, since edge would otherwise count it twice and enlarge the square.
void CSatelliteShape::addElement(int element)
{
    if (m_elements.contains(element))
        return;
    // The bounding square grows with the symbol and the bar; the scene's index
    // must hear of it first.
    prepareGeometryChange();
    m_elements.append(element);
    update();
}

void CSatelliteShape::clearElements()
{
    if (!m_elements.isEmpty())
        prepareGeometryChange();
    // This drops the selection ring too, so a selection has to be set again afterwards.
    m_elements.clear();
}

// The ring is drawn inside the existing square, so a repaint is enough and no geometry change is
// announced.
void CSatelliteShape::setSelected(bool selected)
{
    if (selected) {
        if (!m_elements.contains(eSelectionRing))
            m_elements.append(eSelectionRing);
    } else {
        m_elements.removeAll(eSelectionRing);
    }
    update();
}

// The key must have exactly two parts: "12_0" gives "12", while "12" or "1_2_3" gives an empty
// text and paint leaves the label out.
QString CSatelliteShape::prnText() const
{
    const QStringList parts = m_key.split(QLatin1Char('_'));
    return parts.size() == 2 ? parts.first() : QString();
}

void CSatelliteShape::updateToolTip()
{
    m_toolTipStale = false;
    if (m_key.isEmpty()) {
        setToolTip(QString());
        return;
    }
    const QStringList parts = m_key.split(QLatin1Char('_'));
    // Unlike prnText, this takes the first part of any key, so "12" still shows 12. The text is a
    // snapshot and must be built again when a value in it changes.
    QString text = tr("PRN:\t") + parts.first() + QStringLiteral("<br/>") + tr("Status:\t")
                   + CGPSDataHelper::satelliteStatusText(m_status);
    if (m_showSystem)
        text += QStringLiteral("<br/>") + tr("System:\t")
                + CGPSDataHelper::satelliteSystemName(systemType());
    if (m_showAzimuth)
        text += QStringLiteral("<br/>") + tr("Azimuth:\t")
                + shownNumber(m_azimuth, ShownRanges::kAzimuthDeg, 'g', 6, tr("-"));
    if (m_showElevation)
        text += QStringLiteral("<br/>") + tr("Elevation:\t")
                + shownNumber(m_elevation, ShownRanges::kElevationDeg, 'g', 6, tr("-"));
    if (m_showSignals)
        text += QStringLiteral("<br/>") + tr("Signals Tracked:\t") + m_signalsText;
    setToolTip(QStringLiteral("<font color=\"#ffffff\" size=\"4\">") + text
               + QStringLiteral("</font>"));
}

void CSatelliteShape::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_elements.isEmpty())
        return;
    const QPointF origin = symbolOrigin();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_elements.contains(eSelectionRing)) {
        updateBrush(kSelectionStyle);
        updatePen(kSelectionStyle);
        painter->setBrush(m_brush);
        painter->setPen(m_pen);
        painter->drawEllipse(boundingRect());
    }
    // Elements are painted in the order they were added, so a label has to come after the symbol
    // to lie on top of it.
    for (int element : qAsConst(m_elements)) {
        if (element == eSymbol) {
            // The outline is rebuilt on every paint because its origin moves with the size and the
            // elements, and because the other elements overwrite the shared brush and pen.
            buildShape();
            painter->setBrush(m_brush);
            painter->setPen(m_pen);
            painter->drawPath(m_path);
        } else if (element == eLabel) {
            useStyle1();
            painter->setBrush(m_brush);
            painter->setPen(m_pen);
            const QString text = prnText();
            if (text.isEmpty())
                continue;
            painter->setFont(m_labelFont);
            const QRectF textRect = painter->fontMetrics().boundingRect(text);
            const double dx = (m_size - textRect.width()) * 0.5;
            const double dy = (m_size - textRect.height()) / labelDivisor();
            // Saving the painter confines the clip to this label; without it, a bar painted later
            // would be clipped away.
            painter->save();
            if (dx < 0 || dy < 0) {
                // A label larger than the symbol is centred and clipped to it.
                painter->setClipRect(QRectF(origin, QSizeF(m_size, m_size)));
            }
            // drawStaticText takes the top left corner of the text, not its baseline, so no ascent
            // is added.
            painter->drawStaticText(QPoint(int(origin.x() + dx), int(origin.y() + dy)),
                                    QStaticText(text));
            painter->restore();
        } else if (element == eCnoBar) {
            useStyle2();
            painter->setBrush(m_brush);
            painter->setPen(m_pen);
            painter->drawRect(cnoBarRect());
        } else {
            break;
        }
    }
}

// An ignored press keeps this item from grabbing the mouse, and the event goes on to what lies
// beneath it.
void CSatelliteShape::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void CSatelliteShape::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

void CSatelliteShape::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

// Appends a regular polygon to m_path and returns its radius, half the size. The path runs from
// the centre to the top corner, round all corners and back to the centre.
double CSatelliteShape::buildPolygon(unsigned sides)
{
    const QPointF o = symbolOrigin();
    const double r = m_size / 2;
    m_path.moveTo(o + QPointF(r, r));
    for (unsigned k = 0; k < sides; ++k) {
        // The angle 3π/2 points up because y grows downwards. Four sides at size 20 give (10, 0),
        // (20, 10), (10, 20) and (0, 10), relative to the origin.
        const double a = 3 * M_PI / 2 + k * 2 * M_PI / sides;
        m_path.lineTo(o + QPointF(r + r * std::cos(a), r + r * std::sin(a)));
    }
    m_path.lineTo(o + QPointF(r, 0));
    m_path.closeSubpath();
    return r;
}

namespace {
// A new QPainterPath fills by the odd-even rule, so this is set again after every rebuild.
void finishOutline(QPainterPath& path)
{
    path.setFillRule(Qt::WindingFill);
}
} // namespace

void CSatelliteGPS::buildShape()
{
    m_path = QPainterPath();
    m_path.addEllipse(QRectF(symbolOrigin(), QSizeF(m_size, m_size)));
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

void CSatelliteGlonass::buildShape()
{
    m_path = QPainterPath();
    m_path.addRect(QRectF(symbolOrigin(), QSizeF(m_size, m_size)));
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

// A diamond whose corners are the middles of the square's sides.
void CSatelliteGalileo::buildShape()
{
    const QPointF o = symbolOrigin();
    const double s = m_size;
    m_path = QPainterPath();
    m_path.moveTo(o + QPointF(s / 2, 0));
    m_path.lineTo(o + QPointF(s, s / 2));
    m_path.lineTo(o + QPointF(s / 2, s));
    m_path.lineTo(o + QPointF(0, s / 2));
    m_path.lineTo(o + QPointF(s / 2, 0));
    m_path.closeSubpath();
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

void CSatelliteQZSS::buildShape()
{
    const QPointF o = symbolOrigin();
    const double s = m_size;
    m_path = QPainterPath();
    m_path.moveTo(o + QPointF(0, s));
    m_path.lineTo(o + QPointF(s / 2, 0));
    m_path.lineTo(o + QPointF(s, s));
    m_path.lineTo(o + QPointF(0, s));
    m_path.closeSubpath();
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

void CSatelliteSBAS::buildShape()
{
    const QPointF o = symbolOrigin();
    const double s = m_size;
    // The slant is 18 degrees, so d equals s times tan 18°. Size 20 gives d of about 6.5 and the
    // corners (0, 20), (13.5, 23), (20, 3) and (6.5, 0).
    const double hypotenuse = s / std::cos(M_PI / 10);
    const double d = std::sqrt(hypotenuse * hypotenuse - s * s);
    m_path = QPainterPath();
    m_path.moveTo(o + QPointF(0, s));
    m_path.lineTo(o + QPointF(s - d, s + kSbasDrop));
    m_path.lineTo(o + QPointF(s, kSbasDrop));
    m_path.lineTo(o + QPointF(d, 0));
    m_path.lineTo(o + QPointF(0, s));
    m_path.closeSubpath();
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

void CSatelliteBeidou::buildShape()
{
    m_path = QPainterPath();
    m_radius = buildPolygon(m_sideCount);
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

void CSatelliteNavic::buildShape()
{
    // The path must be emptied first, since buildPolygon only appends and each paint would
    // otherwise add another polygon.
    m_path = QPainterPath();
    m_radius = buildPolygon(m_sideCount);
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}

void CSatelliteOthers::buildShape()
{
    m_path = QPainterPath();
    // m_sideCount alone sets this outline apart from the other two polygon symbols; the steps are
    // the same.
    m_radius = buildPolygon(m_sideCount);
    finishOutline(m_path);
    updateBrush(kOutlineStyle);
    updatePen(kOutlineStyle);
}
