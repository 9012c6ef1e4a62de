/*
 * Paints a help balloon around one word-wrapped label. The constructor scales the size limits once
 * by the screen scale; every paint then derives box, arrow, mask and text margins from the current
 * width and height, so a resize needs no handler of its own. The text is kept only in the label,
 * which setText() compares against and text() reads back.
 */
#include "CCommandHelpDialog.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QVBoxLayout>

#include "ScreenDpi.h"

namespace {
constexpr int kMinimumWidthPx = 300;
constexpr int kMaximumWidthPx = 800;
constexpr int kMinimumHeightPx = 10;
constexpr int kTextPointSize = 10;
const QColor kFillColour(217, 217, 217);
} // namespace

CCommandHelpDialog::CCommandHelpDialog(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    m_layout = new QVBoxLayout(this);
    setMinimumWidth(int(kMinimumWidthPx * m_scale));
    setMaximumWidth(int(kMaximumWidthPx * m_scale));
    setMinimumHeight(int(kMinimumHeightPx * m_scale));

    m_textLabel = new QLabel(this);
    QFont font;
    font.setPointSize(kTextPointSize);
    font.setItalic(false);
    m_textLabel->setFont(font);
    m_textLabel->setWordWrap(true);
    m_textLabel->setScaledContents(true);
    // Style sheets of the hosting page (a wizard's white scroll area) must not
    // paint over the balloon's grey.
    m_textLabel->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_layout->addWidget(m_textLabel);
}

void CCommandHelpDialog::setText(const QString& text)
{
    if (text == m_textLabel->text())
        return;
    m_textLabel->setText(text);
    update();
}

QString CCommandHelpDialog::text() const
{
    return m_textLabel->text();
}

void CCommandHelpDialog::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const double a = kArrowWidthPx * m_scale;
    const int ai = int(a);
    const int m = h / 2;
    const int b = m_borderWidth;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent() gets no style sheet background unless it draws
    // PE_Widget itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addRect(QRectF(a, 0, w - a, h));
    // The arrow's base is as tall as the arrow is wide, centred on the left side: at scale 1 and
    // height 40 it runs from y 11 to 29, with the tip at (0, 20).
    outline.addPolygon(QPolygonF(QPolygon(QVector<QPoint>{{ai, int(m - a / 2)}, {0, m}, {ai, int(m + a / 2)}})));
    outline.closeSubpath();
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    QPainterPath fill;
    fill.setFillRule(Qt::WindingFill);
    fill.addRect(QRectF(a + b, b, w - a - 2 * b, h - 2 * b));
    // The base starts one border width inside the box, so the fill covers the outline's line
    // between box and arrow and the two look like one shape.
    fill.addPolygon(QPolygonF(QPolygon(QVector<QPoint>{{int(a + b), int(m - a / 2)}, {0, m}, {int(a + b), int(m + a / 2)}})));
    fill.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(fill, QBrush(kFillColour, Qt::SolidPattern));

    // Only the box and its arrow are part of the widget.
    const QPolygon maskShape(QVector<QPoint>{{ai, 0}, {w, 0}, {w, h}, {ai, h}, {ai, int(m + a / 2 + b)},
                             {0, m - b}, {ai, int(m - a / 2 - b)}, {ai, 0}});
    // At its base the mask is one border width taller on each side than the outlined arrow, 10 to
    // 30 in the example above.
    setMask(QRegion(maskShape));

    // Keep the text clear of the arrow.
    m_layout->setContentsMargins(m_margin + ai, m_margin, m_margin, m_margin);
    m_layout->update();
}
