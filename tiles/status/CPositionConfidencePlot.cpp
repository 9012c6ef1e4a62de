/*
 * Draws DOP values as bars on a logarithmic scale, with axes, grid, labels, background and an
 * optional legend. relayout() splits the plot rectangle into areas; redraw() then draws the axes,
 * which fix m_origin and m_corner, and derives the scale and bar width that the later steps read,
 * so that order matters. The graphics items are kept in m_items by kind, so one kind can be
 * replaced without the others. New values refresh just the bars and their labels, while
 * m_redrawEnabled holds back drawing during a combined relayout.
 */
#include "CPositionConfidencePlot.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtMath>

#include <cmath>

#include "CPositionConfidenceColors.h"
#include "CPsrDopDataHelper.h"
#include "ScreenDpi.h"
#include "ShownValue.h"
#include "SharedWidgets.h"

namespace {

constexpr double kLegendShareStart = 0.2;
constexpr double kLegendShareStep = 0.1;
// The legend's share of the width stops growing here, even if its text still does not fit.
constexpr double kLegendShareLimit = 0.5;
constexpr double kGapShareStart = 0.1;
constexpr double kTitleFraction = 0.05;
constexpr double kHorizontalPlotTop = 1.7;
constexpr double kLabelFontDivisor = 20.0;
constexpr double kTickLabelGap = 10.0;
constexpr double kBarLabelCentring = 2.5;

// Background 50, grid and axes 60 and bars 70 stack in that order. Tick and bar labels lie lower,
// at 4 and 5, because they are placed to the left of and below the background rather than on it.
constexpr qreal kAxesZ = 60;
constexpr qreal kGridZ = 60;
constexpr qreal kGridOpacity = 0.5;
constexpr qreal kTickZ = 4;
constexpr qreal kTickOpacity = 0.9;
constexpr qreal kBackgroundZ = 50;
constexpr qreal kBackgroundOpacity = 0.9;
constexpr qreal kBarZ = 70;
constexpr qreal kBarOpacity = 0.85;
constexpr qreal kBarLabelZ = 5;

QPen solidPen(const QColor& colour)
{
    QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

// Measures with a throwaway item of the same class that is drawn later, so measured and drawn
// sizes agree.
QSizeF textSize(const QString& text, const QFont& font)
{
    QGraphicsSimpleTextItem probe(text);
    probe.setFont(font);
    return probe.boundingRect().size();
}

QFont pixelFont(int pixelSize)
{
    QFont font(defaultFontFamily());
    // Qt needs a pixel size above zero; a tiny plot can give a label size such as 0.6, which
    // truncates to 0 and is raised to 1 here.
    font.setPixelSize(qMax(1, pixelSize));
    return font;
}

} // namespace

CPositionConfidencePlot::CPositionConfidencePlot(QWidget* parent)
    : CPassOnGraphicsView(parent)
    , m_scene(new QGraphicsScene())
    , m_scale(screenScale())
{
    setScene(m_scene);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("border:0; margin: 0; padding: 0; background: transparent;"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CPositionConfidencePlot::~CPositionConfidencePlot()
{
    // Items are taken out of the scene and deleted while it still exists; the view then drops the
    // scene before its deferred deletion.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        for (QGraphicsItem* item : qAsConst(*it)) {
            if (item->scene())
                item->scene()->removeItem(item);
            delete item;
        }
    }
    m_items.clear();
    setScene(nullptr);
    m_scene->deleteLater();
}

void CPositionConfidencePlot::setPlotRect(const QRectF& rect)
{
    // Stored before resize(), because the resize event runs relayout(), which reads this
    // rectangle.
    m_plotRect = rect;
    m_scene->setSceneRect(0, 0, rect.width(), rect.height());
    resize(int(rect.width()), int(rect.height()));
}

void CPositionConfidencePlot::addArea(ePlotArea area)
{
    if (!m_areas.contains(area))
        m_areas.append(area);
    if (m_redrawEnabled)
        relayoutAndRedraw();
}

void CPositionConfidencePlot::clearAreas()
{
    m_areas.clear();
    if (m_redrawEnabled)
        relayoutAndRedraw();
}

void CPositionConfidencePlot::relayoutAndRedraw()
{
    // relayout() ends with a redraw of its own when drawing is enabled; lowering the flag leaves
    // just the one redraw below.
    m_redrawEnabled = false;
    relayout();
    m_redrawEnabled = true;
    redraw();
}

QColor CPositionConfidencePlot::elementColor(int kind, int state) const
{
    return CPositionConfidenceColors::elementColor(kind, state, m_colorBand, m_colorTileSize);
}

void CPositionConfidencePlot::updateDOPData(CPositionConfidenceDopMap data)
{
    const int previousCount = m_values.size();
    m_values.clear();
    // A type without a slot is numbered from the slot count upwards: with three slots, the first
    // unknown type gets 3 and the next 4. This avoids clashes as long as the slot keys run from 0
    // without gaps.
    int next = m_slots.size();
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        const int slot = m_slots.key(int(it.key()), -1);
        m_values.insert(slot >= 0 ? slot : next++, it.value());
    }
    // The values are already stored, so the next redraw() shows them.
    if (!m_redrawEnabled)
        return;
    refreshBarNames();
    removeItems(BarLabels);
    // The bar width depends on the number of values, so it is worked out again when that number
    // changes.
    if (m_values.size() != previousCount)
        computeBarWidth();
    drawBars();
    drawBarLabels();
}

void CPositionConfidencePlot::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    relayout();
}

void CPositionConfidencePlot::relayout()
{
    const double width = m_plotRect.width();
    const double height = m_plotRect.height();
    const double m1 = kTopMargin;
    const double m2 = kSideMargin;
    m_areaRects.clear();

    // Just two cases get rectangles: the plot alone, and the plot with the legend. Another set of
    // areas leaves m_areaRects empty, and the drawing methods then read a null rectangle.
    const bool plotOnly = m_areas == QList<int>{PlotArea};
    const bool withLegend = m_areas.size() == 2 && m_areas.contains(PlotArea)
                            && m_areas.contains(LegendArea);
    if (plotOnly) {
        // Leaves one side margin on the left and two on the right, the full top margin above and
        // 0.3 of it below.
        m_areaRects.insert(PlotArea, QRectF(m2, m1, width - 3 * m2, height - 1.3 * m1));
    } else if (withLegend) {
        const double t = kTitleFraction * height;
        double a = kLegendShareStart;
        double b = kGapShareStart;
        double c = kGapShareStart;
        double legendWidth = 0.0;
        double legendHeight = 0.0;
        // Tries legend shares of 0.2, 0.3 and 0.4 of the width until the text fits. The font is
        // derived from the legend width, so it is measured anew for each share. The gap shares b
        // and c drop from 0.1 to 0 at the first widening, giving their space to the legend.
        while (true) {
            legendWidth = a * width - 2 * m2;
            legendHeight = height - 2 * t;
            const TextBlock block = measureLegend(legendFont(legendWidth));
            if (block.size.width() <= legendWidth && block.size.height() <= legendHeight)
                break;
            a += kLegendShareStep;
            if (b > 0)
                b = qMax(0.0, b - kLegendShareStep);
            if (c > 0)
                c = qMax(0.0, c - kLegendShareStep);
            // Floating sums: 0.2 + 0.1 + 0.1 + 0.1 must end the loop at 0.5.
            if (a >= kLegendShareLimit - 1e-9)
                break;
        }
        m_legendShare = a;
        if (m_legendVertical) {
            m_areaRects.insert(LegendArea, QRectF(width * b + m2, t, legendWidth, legendHeight));
            // With a = 0.2 and b = c = 0.1, the plot gets 1 - 0.2 - 0.1 - 0.1 - 0.16 = 0.44 of the
            // width, less two side margins. With a = 0.3 and no gaps it gets 0.56.
            m_areaRects.insert(PlotArea,
                               QRectF(width * a + width * b + m2, t,
                                      width * (1 - a - b - c - (1 - a) / 5) - 2 * m2,
                                      height - 2 * t));
        } else {
            m_areaRects.insert(LegendArea, QRectF(m2 - width * b, t, legendWidth, legendHeight));
            // The x coordinate is the share itself, a pixel offset below 1.
            m_areaRects.insert(PlotArea, QRectF(b, kHorizontalPlotTop * t, width - 2 * m2,
                                                height - 2 * t));
        }
    }
    if (m_redrawEnabled)
        redraw();
}

void CPositionConfidencePlot::redraw()
{
    for (int kind : {Axes, BarLabels, GridLines, TickLabels, Bars, Legend})
        removeItems(kind);
    refreshBarNames();
    if (m_areas.contains(PlotArea)) {
        drawAxes();
        // Adding 1 puts a value of 0 at log10(1) = 0, the bottom of the axis; a maximum of 9 would
        // give a range of 1. The check below keeps the range usable as a divisor.
        m_logRange = std::log10(kMaximumValue + 1);
        if (m_logRange == 0)
            m_logRange = 1;
        computeScale();
        computeBarWidth();
        drawGridLines();
        drawTickLabels();
        drawPlotBackground();
        drawBarLabels();
        if (!m_values.isEmpty())
            drawBars();
    }
    if (m_areas.contains(LegendArea))
        drawLegend();
    m_scene->update(m_scene->sceneRect());
}

void CPositionConfidencePlot::refreshBarNames()
{
    m_barNames.clear();
    for (auto it = m_slots.constBegin(); it != m_slots.constEnd(); ++it)
        m_barNames.insert(it.key(), CPsrDopDataHelper::toText(it.value()));
}

void CPositionConfidencePlot::removeItems(int kind)
{
    // take() empties the kind's entry before anything is deleted, so m_items keeps no pointer to a
    // deleted item.
    QList<QGraphicsItem*> items = m_items.take(kind);
    for (QGraphicsItem* item : qAsConst(items)) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
}

// Can be called again for an item that is already registered, as drawBars() does for the bars it
// reuses; neither the list nor the scene gets it twice.
void CPositionConfidencePlot::addItem(int kind, QGraphicsItem* item)
{
    QList<QGraphicsItem*>& items = m_items[kind];
    if (!items.contains(item))
        items.append(item);
    if (item->scene() != m_scene)
        m_scene->addItem(item);
}

void CPositionConfidencePlot::drawAxes()
{
    removeItems(Axes);
    const QRectF r = m_areaRects.value(PlotArea);
    // When a tenth of the height exceeds the minimum margin, the plot takes a fixed fraction of
    // the height; otherwise it takes the height less that margin. The width follows the same rule.
    // The space left over, at the bottom and on the left, is for the bar and tick labels.
    const double plotHeight = 0.1 * r.height() > kMinimumAxisMargin ? kAxisFraction * r.height()
                                                                     : r.height() - kMinimumAxisMargin;
    const double plotWidth = 0.1 * r.width() > kMinimumAxisMargin ? kAxisFraction * r.width()
                                                                  : r.width() - kMinimumAxisMargin;
    const double leftMargin = r.width() - plotWidth;

    auto* vertical = new QGraphicsLineItem(r.x() + leftMargin, r.y(), r.x() + leftMargin,
                                           r.y() + plotHeight);
    // The tag is how computeScale() tells this line from the horizontal axis.
    vertical->setData(kAxisTagKey, kVerticalAxisTag);
    vertical->setZValue(kAxesZ);
    addItem(Axes, vertical);
    // This is the plot's top left corner, not its zero point. Zero lies at m_origin.y() +
    // m_axisLength, the same height as m_corner.y().
    m_origin = QPointF(r.x() + leftMargin, r.y());

    auto* horizontal = new QGraphicsLineItem(r.x() + leftMargin, r.y() + plotHeight,
                                             r.x() + leftMargin + plotWidth, r.y() + plotHeight);
    horizontal->setData(kAxisTagKey, kHorizontalAxisTag);
    horizontal->setZValue(kAxesZ);
    addItem(Axes, horizontal);
    m_corner = QPointF(r.x() + leftMargin + plotWidth, r.y() + plotHeight);
}

void CPositionConfidencePlot::computeScale()
{
    m_axisLength = 0.0;
    for (QGraphicsItem* item : m_items.value(Axes)) {
        if (item->data(kAxisTagKey).toInt() == kVerticalAxisTag)
            m_axisLength = static_cast<QGraphicsLineItem*>(item)->line().length();
    }
    // A 200 pixel axis with a range of 1 gives 200 pixels per unit; a value of 4 then reaches
    // log10(5) * 200, about 140 pixels.
    m_pixelsPerUnit = m_logRange != 0 ? m_axisLength / m_logRange : m_axisLength;
}

void CPositionConfidencePlot::computeBarWidth()
{
    // One gap goes before each value's bar and one after the last. With 300 pixels, five slots,
    // five values and a gap of 10, each bar gets (300 - 60) / 5 = 48 pixels.
    const double width = (m_corner.x() - m_origin.x() - (m_values.size() + 1) * kBarGap)
                         / m_slots.size();
    // When the gaps take more than the available width, the bars get zero width instead of a
    // negative one.
    m_barWidth = qMax(0.0, width);
}

void CPositionConfidencePlot::drawGridLines()
{
    removeItems(GridLines);
    for (int tick : qAsConst(m_ticks)) {
        // Scene y grows downwards, so the logarithmic height is subtracted from the axis bottom; a
        // tick of 0 would fall on the horizontal axis.
        const double y = qMax(0.0, m_origin.y() + m_axisLength
                                       - std::log10(tick + 1.0) * m_pixelsPerUnit);
        auto* line = new QGraphicsLineItem(qMax(0.0, m_origin.x()), y,
                                           qMax(0.0, m_origin.x() + m_corner.x() - m_origin.x()), y);
        line->setPen(solidPen(elementColor(GridLines, 0)));
        line->setOpacity(kGridOpacity);
        line->setZValue(kGridZ);
        addItem(GridLines, line);
    }
}

double CPositionConfidencePlot::labelPixelSize() const
{
    // One twentieth of the plot's shorter side: a 400 x 260 plot gives 13 pixels.
    return qMin(m_corner.x() - m_origin.x(), m_corner.y() - m_origin.y()) / kLabelFontDivisor;
}

void CPositionConfidencePlot::drawTickLabels()
{
    removeItems(TickLabels);
    const int pixelSize = int(labelPixelSize());
    const QFont font = pixelFont(pixelSize);
    double widest = 0.0;
    // The widest label is found first so that all of them start at the same x, clear of the axis.
    for (int tick : qAsConst(m_ticks))
        widest = qMax(widest, textSize(QString::number(tick), font).width());
    for (int tick : qAsConst(m_ticks)) {
        const double gridY = m_origin.y() + m_axisLength - std::log10(tick + 1.0) * m_pixelsPerUnit;
        auto* label = new QGraphicsSimpleTextItem(QString::number(tick));
        label->setFont(font);
        label->setBrush(elementColor(TickLabels, 0));
        label->setPos(qMax(0.0, m_origin.x() - widest - kTickLabelGap),
                      qMax(0.0, gridY - pixelSize));
        label->setOpacity(kTickOpacity);
        label->setZValue(kTickZ);
        addItem(TickLabels, label);
    }
}

void CPositionConfidencePlot::drawPlotBackground()
{
    removeItems(PlotBackground);
    auto* background = new QGraphicsRectItem(QRectF(m_origin, m_corner));
    background->setBrush(QBrush(elementColor(PlotBackground, 1), Qt::SolidPattern));
    background->setOpacity(kBackgroundOpacity);
    background->setZValue(kBackgroundZ);
    addItem(PlotBackground, background);
}

double CPositionConfidencePlot::barLeft(int slot) const
{
    // Slot 2 with bars 48 wide and gaps of 10 starts 2 * 48 + 3 * 10 = 126 pixels right of the
    // axis.
    return m_origin.x() + slot * m_barWidth + kBarGap * (slot + 1);
}

void CPositionConfidencePlot::drawBars()
{
    // Bars already drawn are found by their slot number and reused, so an update changes their
    // geometry and colour without creating new items.
    const QList<QGraphicsItem*> existing = m_items.value(Bars);
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        const int slot = it.key();
        QGraphicsRectItem* bar = nullptr;
        for (QGraphicsItem* item : existing) {
            if (item->data(kBarSlotKey).toInt() == slot)
                bar = static_cast<QGraphicsRectItem*>(item);
        }
        if (!bar) {
            bar = new QGraphicsRectItem();
            bar->setData(kBarSlotKey, slot);
        }
        // A value that cannot be shown draws no bar.
        const double value = isShownValue(it.value(), ShownRanges::kDop) ? qMin(it.value(), kMaximumValue) : 0.0;
        // The value is capped at kMaximumValue, so a bar cannot rise above the axis; a value that
        // cannot be shown became 0 and gives zero height.
        const double height = std::log10(value + 1) * m_pixelsPerUnit;
        bar->setRect(barLeft(slot), m_corner.y() - height, m_barWidth, height);
        // A slot without a DOP type passes -1, and barColor() answers with grey for a type it has
        // no entry for.
        bar->setBrush(QBrush(CPositionConfidenceColors::barColor(
                                 Bars, DOP_TYPE(m_slots.value(slot, -1)), 1),
                             Qt::SolidPattern));
        bar->setPen(Qt::NoPen);
        bar->setOpacity(kBarOpacity);
        bar->setZValue(kBarZ);
        addItem(Bars, bar);
    }
    m_scene->update();
    viewport()->update();
}

// The order of the tests matters. Within the shown range, 12345 becomes "1.23e+04", exactly 9999
// stays "9999" without decimals, 1.23456 becomes "1.235" and 0 becomes "0".
QString CPositionConfidencePlot::valueText(double value)
{
    constexpr double kScientificAbove = 10000.0;
    constexpr double kNoValue = 9999.0;
    if (!isShownValue(value, ShownRanges::kDop))
        return QStringLiteral("NA");
    if (value > kScientificAbove)
        return QString::number(value, 'e', 2);
    if (value == kNoValue)
        return QString::number(value, 'g', 6);
    if (value != 0.0)
        return QString::number(value, 'f', 3);
    return QString::number(value, 'g');
}

void CPositionConfidencePlot::drawBarLabels()
{
    removeItems(BarLabels);
    const QFont font = pixelFont(int(labelPixelSize()));
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        const int slot = it.key();
        // A slot that m_slots does not know has no name, so its label is an empty line above the
        // value.
        const QString name = m_barNames.value(slot);
        auto* label = new QGraphicsSimpleTextItem(name + QStringLiteral("\r\n") + valueText(it.value()));
        label->setFont(font);
        label->setBrush(elementColor(BarLabels, 0));
        const double nameWidth = textSize(name, font).width();
        // Dividing by 2.5 instead of 2 places the name slightly left of centre: a 28 pixel name on
        // a 48 pixel bar starts 8 pixels in, not 10. The value line is not measured and starts at
        // the same x.
        label->setPos(qMax(barLeft(slot), 0.0) + (m_barWidth - nameWidth) / kBarLabelCentring,
                      qMax(m_corner.y() + 1, 0.0));
        label->setZValue(kBarLabelZ);
        addItem(BarLabels, label);
    }
}

QFont CPositionConfidencePlot::legendFont(double width) const
{
    QFont font = pixelFont(int(m_scale * qMax(kLegendFontMinimum, width / kLegendFontDivisor)));
    font.setWeight(kLegendFontWeight);
    return font;
}

void CPositionConfidencePlot::fillLegendRows()
{
    // The rows are translated once, at first use, and then kept. Row 0 is the header, which the
    // horizontal legend leaves out.
    if (!m_legendRows.isEmpty())
        return;
    m_legendRows = {{tr("DOP Value"), tr("Status")},
                    {tr("0 to 3"), tr("Excellent")},
                    {tr("3 to 5"), tr("Average")},
                    {tr("Above 5"), tr("Bad")}};
}

CPositionConfidencePlot::TextBlock CPositionConfidencePlot::measureLegend(const QFont& font)
{
    fillLegendRows();
    TextBlock block;
    // Spacing is counted above the first row and below each row: four rows of 14 with a spacing of
    // 4 make 4 + 4 * 18 = 76.
    double height = kLegendRowSpacing;
    double width = 0.0;
    for (const auto& row : qAsConst(m_legendRows)) {
        const QSizeF range = textSize(row.first, font);
        const QSizeF status = textSize(row.second, font);
        height += range.height() + kLegendRowSpacing;
        width = qMax(width, range.width() + kLegendColumnGap + status.width());
        block.firstColumnWidth = range.width();
    }
    block.size = QSizeF(width, height);
    return block;
}

void CPositionConfidencePlot::drawLegend()
{
    removeItems(Legend);
    const QRectF area = m_areaRects.value(LegendArea);
    const QFont font = legendFont(area.width());
    const TextBlock block = measureLegend(font);
    m_legendFirstColumnWidth = block.firstColumnWidth;
    // The vertical legend has its own colour; the horizontal one shares the bar labels' colour.
    const QColor colour = m_legendVertical ? elementColor(Legend, 0) : elementColor(BarLabels, 0);

    // A non-zero corner means the axes have been drawn, and the legend's bottom is then aligned
    // with the horizontal axis. Without a plot it is centred in its own area.
    double anchorY = m_corner.x() != 0 ? m_corner.y() - block.size.height()
                                       : area.y() + (area.height() - block.size.height()) / 2;
    const QPointF anchor(area.x() + 3, qMax(0.0, anchorY));
    const int rows = m_legendRows.size();
    const int pixelSize = font.pixelSize();
    for (int i = 0; i < rows; ++i) {
        const auto& row = m_legendRows.at(i);
        auto* range = new QGraphicsSimpleTextItem(row.first);
        auto* status = new QGraphicsSimpleTextItem(row.second);
        if (m_legendVertical) {
            // Rows are spread evenly over the block: a height of 76 puts the four rows at 0, 19,
            // 38 and 57.
            const double y = anchor.y() + block.size.height() * i / rows;
            // Set before measuring, because the centring below needs the width in the legend font.
            range->setFont(font);
            const double ownWidth = range->boundingRect().width();
            range->setPos(anchor.x() + (m_legendFirstColumnWidth - ownWidth) / 2, y);
            status->setPos(anchor.x() + m_legendFirstColumnWidth + pixelSize, y);
        } else {
            // The header items have not been given to the scene or to m_items yet, so they must be
            // deleted here.
            if (i == 0) {
                delete range;
                delete status;
                continue;
            }
            const double x = anchor.x() + m_legendFirstColumnWidth + pixelSize
                             + kHorizontalLegendStep * (i + 1);
            // Horizontal rows go into the strip above the plot. At a height of 400 the plot area
            // starts at 1.7 * 20 = 34, so the range text sits at 17 and the status above it at
            // 3.4.
            range->setPos(x, m_origin.y() * 0.5);
            status->setPos(x, m_origin.y() * 0.1);
        }
        for (QGraphicsSimpleTextItem* text : {range, status}) {
            text->setFont(font);
            text->setBrush(colour);
            addItem(Legend, text);
        }
    }
    m_scene->update();
}

CPositionConfidenceProxy::CPositionConfidenceProxy(QGraphicsItem* parent)
    : CPassOnProxyWidget(parent)
{
}

bool CPositionConfidenceProxy::widgetTookMouseEvent() const
{
    // The cast gives null when the proxy holds no widget or one of another class, and the answer
    // is then false.
    auto* plot = qobject_cast<CPositionConfidencePlot*>(widget());
    return plot && plot->lastMouseEventAccepted();
}
