/*
 * Shows one value, its caption and a footer in a single cell, built from widgets placed in a
 * graphics scene. An update picks the solution type when the solution is computed and the status
 * text otherwise, then shapes it for the narrow cell. Background, caption and footer colours
 * follow the status.
 */
#include "CDetailedSmallSizePositionWidget.h"

#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QWidget>

#include "CFooter.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace {

// Rows are found by position and not by label, so the caller must keep the type at index 6 and the
// status at index 7.
constexpr int kSolutionTypeRow = 6;
constexpr int kSmallSolutionStatusRow = 7;
constexpr int kSmallValueFontPx = 13;
constexpr int kSmallCaptionFontPx = 11;
constexpr int kLabelXPx = 15;
// A label centres its text vertically by default. With a height of 60, a top of -10 puts the
// value's middle at 20, and a top of 4 puts the caption's middle at 34. The two labels overlap,
// which is why both have translucent backgrounds.
constexpr int kValueYPx = -10;
constexpr int kCaptionYPx = 4;
constexpr int kLabelSidePx = 60;
// Narrower than the label itself, so a one-line text is cut before it reaches the label's right
// edge.
constexpr int kValueWidthPx = 45;
constexpr int kOneCellTileSize = 0;

// Keywords that the narrow cell writes in a form of their own.
struct TypeDisplay
{
    const char* keyword;
    const char* shown;
};
// Keywords are compared as a whole, so "PPP_CONVERGING" does not match inside "INS_PPP_CONVERGING"
// and the order of the entries does not matter.
const TypeDisplay kTypeDisplays[] = {
    {"RTK_DIRECT_INS", "RTK_DIRECT INS"},
    {"OUT_OF_BOUNDS", "OUT_OF BOUNDS"},
    {"INS_PPP_CONVERGING", "INS\nPPP\nConverging"},
    {"PPP_CONVERGING", "PPP\nConverging"},
    {"OPERATIONAL", "OPERATION-\nAL"},
};

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString captionFor(bool computed)
{
    return computed ? QStringLiteral("TYPE") : QStringLiteral("STATUS");
}

// The display forms broken over lines are laid out for the cell and kept
// whole; a one-line text is cut with an ellipsis at the right.
QString fittedText(const QString& text, const QFont& font, int widthPx)
{
    if (text.contains(QLatin1Char('\n')))
        return text;
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, widthPx);
}

} // namespace

CDetailedSmallSizePositionWidget::CDetailedSmallSizePositionWidget()
    : m_scale(screenScale())
{
    initPositionTileResources();
    const double s = m_scale;
    const int cell = int(kCellPx * s);
    m_scene = new QGraphicsScene();

    m_container = new QWidget();
    m_container->setAutoFillBackground(true);
    m_container->setAttribute(Qt::WA_TranslucentBackground);
    m_container->setGeometry(0, 0, cell, cell);

    m_valueLabel = new QLabel(m_container);
    m_valueLabel->setGeometry(int(kLabelXPx * s), int(kValueYPx * s), int(kLabelSidePx * s),
                              int(kLabelSidePx * s));
    m_valueLabel->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(m_valueLabel, Qt::white);
    QFont valueFont = m_valueLabel->font();
    valueFont.setPixelSize(int(kSmallValueFontPx * s));
    m_valueLabel->setFont(valueFont);

    m_captionLabel = new QLabel(m_container);
    m_captionLabel->setGeometry(int(kLabelXPx * s), int(kCaptionYPx * s), int(kLabelSidePx * s),
                                int(kLabelSidePx * s));
    m_captionLabel->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(m_captionLabel, CTheme::labelBackgroundGreen());
    QFont captionFont = m_captionLabel->font();
    captionFont.setPixelSize(int(kSmallCaptionFontPx * s));
    m_captionLabel->setFont(captionFont);
    m_captionLabel->setText(captionFor(false));

    m_footer = new CFooter(m_container, kOneCellTileSize);
    // The footer's own height is subtracted from the cell, which sets it flush with the bottom
    // edge.
    m_footer->move(0, int(kCellPx * s - m_footer->height()));
    m_footer->setTextColor(Qt::white);
    m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
    m_footer->setIcon(QPixmap(QStringLiteral(":/PositionWidget/images/PositionSmall.png")));
    m_footer->setText(QStringLiteral("POSITION"));

    // The proxy takes ownership of the container and, with it, of the labels and the footer.
    // Deleting the scene therefore frees them all.
    QGraphicsProxyWidget* proxy = m_scene->addWidget(m_container);
    proxy->setGeometry(QRectF(0, 0, cell, cell));
}

CDetailedSmallSizePositionWidget::~CDetailedSmallSizePositionWidget()
{
    delete m_scene;
}

QString CDetailedSmallSizePositionWidget::displayTypeText(const QString& positionType) const
{
    // This list is asked before the table, so a type found in both gets plain blanks and no line
    // breaks. A type in neither is returned unchanged.
    if (m_blankedTypes.contains(positionType))
        return QString(positionType).replace(QLatin1Char('_'), QLatin1Char(' '));
    for (const TypeDisplay& display : kTypeDisplays) {
        if (positionType == QLatin1String(display.keyword))
            return QString::fromLatin1(display.shown);
    }
    return positionType;
}

void CDetailedSmallSizePositionWidget::updatePositionData(const PositionRows& rows)
{
    // Index 7 must exist, so fewer than eight rows leave the cell as it was.
    if (rows.size() <= kSmallSolutionStatusRow)
        return;
    const QString type = rows.at(kSolutionTypeRow).second;
    const QString status = rows.at(kSmallSolutionStatusRow).second;
    const bool computed = status == computedSolutionStatus();
    const QString shown = computed ? displayTypeText(type) : status;
    m_captionLabel->setText(captionFor(computed));
    // "INS_PPP_CONVERGING" becomes three lines and passes uncut because it contains line breaks,
    // while a long one-line text ends in an ellipsis.
    m_valueLabel->setText(fittedText(shown, m_valueLabel->font(), int(kValueWidthPx * m_scale)));

    const QColor colour = solutionStatusColor(status);
    const bool good = colour == CTheme::tileBackground();
    // The caption needs a new colour only when the background changes. The footer is coloured on
    // every update, outside this test.
    if (colour != m_scene->backgroundBrush().color()) {
        m_scene->setBackgroundBrush(QBrush(colour));
        setTextColour(m_captionLabel, good ? CTheme::labelBackgroundGreen() : CTheme::labelBackgroundRed());
    }
    m_footer->setBackgroundColor(good ? CTheme::footerBackgroundGreen() : CTheme::footerBackgroundRed());
}
