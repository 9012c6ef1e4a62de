#include "CStateIndicator.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

#include "ScreenDpi.h"

namespace {
constexpr int kBarLeftPx = 35;
constexpr double kBarHeightDivisor = 2.5;
constexpr int kNodeSpacingPx = 10;
constexpr int kExtraHeightPx = 20;
constexpr int kRightCaptionMarginPx = 5;
constexpr int kCaptionPointSize = 8;
// How far the captions shrink at a time where their words do not fit.
constexpr double kCaptionScaleStep = 0.05;
// Between two neighbouring captions.
constexpr int kCaptionGapPx = 6;
constexpr int kCaptionSlackPx = 2;
constexpr int kUnboundedHeightPx = 1000;
} // namespace

CStateIndicator::CStateIndicator(QWidget* parent, int stepCount, Qt::WindowFlags flags)
    : QWidget(parent)
    , m_stepCount(stepCount > 0 ? unsigned(stepCount) : 0)
    , m_scale(screenScale())
{
    m_nodeDiameter = qRound(kNodeDiameterPx * qMax(1.0, m_scale));
    m_labelPalette.setColor(QPalette::WindowText, Qt::black);
    for (unsigned i = 0; i < m_stepCount; ++i)
        m_labels.append(createLabel());
    setMinimumHeight(m_nodeDiameter + kExtraHeightPx);
    setStyleSheet(QStringLiteral("background-color:") + m_backgroundColour.name() + QStringLiteral(";"));
    setWindowFlags(flags);
}

QLabel* CStateIndicator::createLabel()
{
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setPalette(m_labelPalette);
    return label;
}

void CStateIndicator::setStateCount(int count)
{
    if (count <= 0) {
        qDeleteAll(m_labels);
        m_labels.clear();
        m_stepCount = 0;
        return;
    }
    if (unsigned(count) == m_stepCount)
        return;
    while (m_labels.size() < count)
        m_labels.append(createLabel());
    while (m_labels.size() > count)
        delete m_labels.takeLast();
    m_stepCount = unsigned(count);
}

void CStateIndicator::setStateNames(const QMap<int, QString>& names)
{
    m_stepNames = names;
}

void CStateIndicator::setStatePosition(int position)
{
    if (position != m_currentStep) {
        m_currentStep = position;
        layoutSteps();
    }
    update();
}

void CStateIndicator::layoutSteps()
{
    const int d = m_nodeDiameter;
    const int n = int(m_stepCount);
    setMinimumWidth(qMax(0, (d + kNodeSpacingPx) * n - kNodeSpacingPx));
    m_nodeRects.clear();
    if (n == 0)
        return;

    m_barWidth = unsigned(width() - 4 * d);
    m_barHeight = unsigned(d / kBarHeightDivisor);
    const int barWidth = int(m_barWidth);
    const int barHeight = int(m_barHeight);
    const int barTop = (height() - d) / 2;
    const int nodeTop = std::abs(barTop - (d - barHeight) / 2);
    const int baseX = std::abs(kBarLeftPx - d);

    m_nodeRects.append(QRectF(kBarLeftPx, barTop, barWidth, barHeight));
    const auto addNode = [&](int x) { m_nodeRects.append(QRectF(x, nodeTop, d, d)); };
    if (n == 1) {
        addNode(baseX);
    } else if (n == 2) {
        addNode(baseX + 1);
        addNode(barWidth + kBarLeftPx - 1);
    } else {
        const int spacing = (barWidth - d * (n - 2)) / (n - 1);
        addNode(baseX + 1);
        for (int k = 1; k <= n - 2; ++k)
            addNode(kBarLeftPx + k * spacing + (k - 1) * d);
        addNode(barWidth + kBarLeftPx - 1);
    }

    if (!m_labelsShown)
        return;
    // Each caption is read whole: it may take the room between its
    // neighbours' nodes and wraps at its spaces into more lines when it is
    // wider than that, but a word is never cut or elided.
    const int pitch = n > 1 ? int((m_nodeRects.at(n).x() - m_nodeRects.at(1).x()) / (n - 1)) : width();
    const int room = qMax(d, pitch - kCaptionGapPx);
    const int textFlags = Qt::AlignCenter | Qt::TextWordWrap;
    const QFont font = captionFont(room);
    int tallest = 0;
    for (int i = 0; i < n && i < m_labels.size(); ++i) {
        const QString text = m_stepNames.value(i + 1);
        QLabel* label = m_labels.at(i);
        // Measured as the label draws it: its own font may resolve otherwise
        // than a free-standing one of the same size.
        label->setFont(font);
        const QFontMetrics metrics = label->fontMetrics();
        int longestWord = 0;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = qMax(longestWord, metrics.horizontalAdvance(word));
        // A couple of pixels beyond the text keep the label from wrapping a
        // line that only just fits.
        const int w = qMax(qMin(metrics.horizontalAdvance(text), room), longestWord) + kCaptionSlackPx;
        // The text's own height: its lines are measured at the scaled size.
        const int h = metrics.boundingRect(QRect(0, 0, w, kUnboundedHeightPx), textFlags, text).height();
        tallest = qMax(tallest, h);
        const QRectF& node = m_nodeRects.at(i + 1);
        int x = int(node.x()) + d / 2 - int(w / 2.0);
        const int y = int(node.y()) + d;
        if (i == 0)
            x = qMax(0, x);
        if (i == n - 1 && x + w > width())
            x = width() - w - kRightCaptionMarginPx;
        label->setGeometry(x, y, w, h);
        label->setText(text);
        label->setPalette(m_labelPalette);
        label->setVisible(true);
    }
    // The nodes stand in the middle of the height and the captions hang
    // below them: the height holds the tallest caption under the nodes.
    // With the nodes' top at (height - d) / 2 - (d - bar) / 2, a caption of
    // height t ends inside a height of d - (d - bar) + 2t, and a pixel more
    // for the halvings.
    const int needed = qMax(d + kExtraHeightPx, d - 2 * ((d - barHeight) / 2) + 2 * tallest + 2);
    if (needed != minimumHeight())
        setMinimumHeight(needed);
}

// The captions' 96-DPI size times the screen's scale, as every text of the
// form around: a point size alone keeps its pixels here whatever the applied
// DPI. Where the nodes stand too close for a word at that size, the captions
// shrink, all alike, until each word fits (never below the 96-DPI size).
QFont CStateIndicator::captionFont(int room) const
{
    QFont base;
    base.setPointSizeF(kCaptionPointSize);
    const double largest = qMax(1.0, m_scale);
    for (double scale = largest; scale > 1.0; scale -= kCaptionScaleStep) {
        const QFont font = scaledFont(base, scale);
        bool fits = true;
        for (int i = 0; fits && i < m_labels.size(); ++i) {
            QLabel* label = m_labels.at(i);
            label->setFont(font);
            const QFontMetrics metrics = label->fontMetrics();
            for (const QString& word : m_stepNames.value(i + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                fits = fits && metrics.horizontalAdvance(word) + kCaptionSlackPx <= room;
        }
        if (fits)
            return font;
    }
    return base;
}

void CStateIndicator::paintEvent(QPaintEvent*)
{
    layoutSteps();
    const int n = int(m_stepCount);
    if (n == 0)
        return;

    const int d = m_nodeDiameter;
    const int c = m_currentStep;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < m_nodeRects.size(); ++i) {
        if (i == 0)
            path.addRect(m_nodeRects.at(0));
        else
            path.addEllipse(m_nodeRects.at(i));
    }
    const QColor& base = c >= n ? m_doneColour : m_pendingColour;
    painter.setPen(QPen(base));
    painter.setBrush(QBrush(base, Qt::SolidPattern));
    painter.drawPath(path);

    if (c > 0 && c < n) {
        QPainterPath progress;
        progress.setFillRule(Qt::WindingFill);
        const QRectF& bar = m_nodeRects.at(0);
        if (c == 1) {
            progress.addEllipse(QRectF(std::abs(kBarLeftPx - d), m_nodeRects.at(1).y(), d, d));
        } else {
            progress.addRect(QRectF(kBarLeftPx, bar.y(), m_nodeRects.at(c).x() - kBarLeftPx, bar.height()));
            for (int i = 1; i <= c; ++i)
                progress.addEllipse(m_nodeRects.at(i));
        }
        painter.setPen(QPen(m_doneColour));
        painter.setBrush(QBrush(m_doneColour, Qt::SolidPattern));
        painter.drawPath(progress);
    }
}
