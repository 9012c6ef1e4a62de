/*
 * Lays out and feeds one page of channel bars: a button per channel with a bar per signal, rows of
 * PRN and channel numbers below, a value axis on the left and, in the full view, a legend.
 * construct() makes the fixed widgets and must run first; then the setters store size, counts and
 * range, createChannelButtons() and createAxisLabels() make what depends on those counts,
 * layoutChannels() places everything, and updateChannels() fills in data. The button and number
 * label lists share one index, and the hovered index ties the bars to legend and highlight.
 */
#include "CChannelTrackViewBase.h"

#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "CChannelTrackingStatusDataHelpers.h"
#include "CGPSDataHelper.h"
#include "CRotatableLabel.h"
#include "CSignalChannelTrackButton.h"
#include "CTheme.h"
#include "GridTypes.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {
// The bars and legend swatch of a signal the display table does not know.
constexpr char kUnknownSignalColour[] = "#808080";
// Medium-size geometry at scale 1, in pixels.
constexpr int kMediumBarAreaX = 35;
constexpr int kMediumBarAreaY = 20;
constexpr int kMediumBarAreaWidth = 260;
constexpr int kMediumBarAreaHeight = 189;
constexpr int kMediumScrollAreaX = 34;
constexpr int kMediumScrollAreaHeight = 191;
// Must equal the scrolled bar width plus the 5 px gap that layoutChannels() adds, 12 + 5 = 17 at
// scale 1. The scroll buttons move by this pitch, so a change to one alone lets bars and number
// labels drift apart.
constexpr int kMediumChannelPitch = 17;
constexpr int kMediumScrolledBarWidth = 12;
constexpr int kMediumExtraAreaWidth = 59;
constexpr int kMediumTitleX = 20;
constexpr int kMediumTitleWidth = 20;
constexpr int kRowLabelHeight = 10;
constexpr int kScrollButtonY = 126;
constexpr int kScrollButtonSize = 25;
constexpr double kMediumTileWidth = 315.0;
constexpr double kScrollButtonInset = 21.0;
constexpr int kMaximumButtonWidth = 125;
// The starting button size before the first layout.
constexpr unsigned kStartTileWidth = 260;
constexpr unsigned kStartFullViewWidth = 790;
constexpr int kStartFullViewHeight = 500;
// Full-view legend.
constexpr int kLegendWidth = 350;
constexpr int kLegendMinimumGap = 10;
constexpr int kLegendHeight = 500;
// View extent at which a font factor comes out as that many pixels before scaling: factor 13 gives
// 13 px at 1650 and 6 px at 825.
constexpr int kLegendScaleExtent = 1650;
constexpr int kMinimumNameFontPixels = 8;
constexpr int kSwatchWidth = 40;
constexpr int kLegendRowHeight = 40;
constexpr int kLegendRowPitch = 80;
constexpr int kLegendFirstRowY = 66;
constexpr int kLegendRowStepY = 30;
constexpr int kLegendFontPoints = 11;
constexpr int kQualityFontPoints = 7;
constexpr int kQualityLegendPoints = 8;
constexpr int kFullViewFontPoints = 8;
constexpr int kTabBarHeightPx = 25;
constexpr int kTitleSlackPx = 4;
// Limit for the full view: to make room for the legend, the bar area is not cut below this share
// of the view width.
constexpr int kNarrowestBarAreaPercent = 40;

const QString kWhiteText = QStringLiteral("QLabel{color: #ffffff;}");
const QString kBlackText = QStringLiteral("QLabel{color: #000000;}");
const QString kHighlightStyle =
    QStringLiteral("QFrame{border: 2px solid #95C2C1;border-radius: 15px;background: transparent;}");

// The label belongs to its parent, which deletes it unless one of the create methods does so
// earlier.
QLabel* makeLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setAlignment(alignment);
    return label;
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// An empty family keeps the application's default font. Qt accepts only pixel sizes above zero, so
// a size scaled down to 0 becomes 1.
QFont pixelFont(const QString& family, int pixels)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(std::max(1, pixels));
    return font;
}
} // namespace

// Takes only the screen scale. Layout and updates use the widgets from construct() directly, so
// that call has to come before them.
CChannelTrackViewBase::CChannelTrackViewBase(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
}

void CChannelTrackViewBase::construct()
{
    m_barFrameColor = CTheme::footerBackgroundGreen();
    // The page shows the tile's state colour behind the bars in the medium size.
    setAutoFillBackground(true);
    const QFont f = pixelFont(defaultFontFamily(), int(kBaseFontPixels * m_scale));

    // One label per axis value, made once here; setAxisTexts() gives them their texts and
    // layoutChannels() their places.
    for (int i = 0; i < axisLabelCount(); ++i) {
        QLabel* label = makeLabel(this, kLeft);
        label->hide();
        label->setFont(f);
        m_axisValueLabels.append(label);
    }

    m_barFrame = new QFrame(this);
    m_scrollArea = new QScrollArea(this);
    // The scroll area takes ownership of the frame and moves it into its viewport. It does not
    // resize the frame to fit, so a frame wider than the viewport stays wide and can be scrolled.
    m_scrollArea->setWidget(m_barFrame);
    m_barFrame->hide();
    m_scrollArea->hide();
    // The bars are hidden but still hold the scroll position; the two arrow buttons change it
    // through horizontalScrollBar().
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setGeometry(int(kMediumScrollAreaX * m_scale), int(kMediumBarAreaY * m_scale),
                              int(kMediumBarAreaWidth * m_scale), int(kMediumScrollAreaHeight * m_scale));

    m_legendFrame = new QFrame(this);
    m_legendFrame->hide();

    m_prnTitleLabel = makeLabel(this, kLeft);
    m_prnTitleLabel->setText(tr("PRN"));
    m_prnTitleLabel->hide();
    m_channelTitleLabel = makeLabel(this, kLeft);

    // Both arrows start hidden and disabled, because only layoutChannels() knows whether there are
    // more channels than fit. The second picture serves the disabled state, so enabling or
    // disabling is enough to change the look.
    auto makeArrow = [this](const char* normal, const char* disabled) {
        auto* button = new QPushButton(this);
        button->setFlat(true);
        QIcon icon;
        icon.addFile(QLatin1String(normal), QSize(), QIcon::Normal);
        icon.addFile(QLatin1String(disabled), QSize(), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize(QSize(16, 16));
        button->setEnabled(false);
        button->hide();
        return button;
    };
    m_scrollForwardButton = makeArrow(":/new/prefix1/images/AdvancedStatus/DoubleHeadedArrowRight.png",
                                      ":/new/prefix1/images/AdvancedStatus/DoubleHeadedArrowRight_Gray.png");
    connect(m_scrollForwardButton, &QPushButton::clicked, this, &CChannelTrackViewBase::onScrollButtonClicked);
    m_scrollBackButton = makeArrow(":/new/prefix1/images/AdvancedStatus/DoubleHeadedArrowLeft.png",
                                   ":/new/prefix1/images/AdvancedStatus/DoubleHeadedArrowLeft_Gray.png");
    connect(m_scrollBackButton, &QPushButton::clicked, this, &CChannelTrackViewBase::onScrollButtonRevClicked);

    QFont bold(defaultFontFamily());
    bold.setBold(true);
    bold.setPointSize(kLegendFontPoints);
    m_legendTitleLabel = makeLabel(m_legendFrame, kCentred);
    m_legendTitleLabel->setText(legendHeading());
    m_legendTitleLabel->setGeometry(0, 2, kLegendWidth, 20);
    m_legendTitleLabel->setFont(bold);

    m_axisTitleLabel = new CRotatableLabel(this);
    m_axisTitleLabel->setAngle(270);
    m_axisTitleLabel->setText(axisTitle());
    m_axisTitleLabel->setAlignment(kCentred);
    m_axisTitleLabel->setFont(bold);
    m_axisTitleLabel->hide();

    QFont underlined = bold;
    underlined.setUnderline(true);
    m_legendPrnLabel = makeLabel(m_legendFrame, kLeft);
    m_legendPrnLabel->setGeometry(60, 30, 100, 20);
    m_legendPrnLabel->setFont(underlined);
    m_legendChannelLabel = makeLabel(m_legendFrame, kLeft);
    m_legendChannelLabel->setGeometry(160, 30, 100, 20);
    m_legendChannelLabel->setFont(underlined);

    QFont italic;
    italic.setItalic(true);
    // Qt rejects point sizes of zero or less, hence the lower limit of 1 after scaling.
    italic.setPointSize(std::max(1, int(smallFontPointSize() * m_scale)));
    m_unitLabel = new CRotatableLabel(this);
    m_unitLabel->setAngle(270);
    m_unitLabel->setText(unitText());
    m_unitLabel->setAlignment(unitPlacedLeft() ? kLeft : kCentred);
    if (unitPlacedLeft())
        m_unitLabel->setStyleSheet(QStringLiteral("background:transparent;"));
    m_unitLabel->setFont(italic);
    m_unitLabel->hide();

    m_highlightFrame = new QFrame(this);
    m_highlightFrame->setFrameShape(QFrame::StyledPanel);
    m_highlightFrame->setFrameShadow(QFrame::Raised);
    m_highlightFrame->setStyleSheet(kHighlightStyle);
    // The frame lies on top of the hovered button. Without this attribute it would take the mouse
    // events itself and the button below would no longer notice the pointer.
    m_highlightFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlightFrame->hide();

    setWindowFlags(Qt::FramelessWindowHint);
}

// At scale 1 the title runs from x = 20 to 45, which is where the first number label starts: bar
// area at 35 plus a 10 px inset.
int CChannelTrackViewBase::mediumPrnTitleWidth() const
{
    return int(kMediumTitleWidth * m_scale) + 5;
}

// At scale 1 the labels cover x = 20 to 40, while the scroll area already begins at 34. That
// overlap is why layoutChannels() raises them.
int CChannelTrackViewBase::mediumAxisLabelWidth() const
{
    return int(kMediumTitleWidth * m_scale);
}

void CChannelTrackViewBase::setTileSize(const int& size)
{
    m_tileSize = size;
}

// Takes effect in steps: createChannelButtons() makes this many buttons, and layoutChannels()
// computes widths from the count but loops over the buttons that exist. After a change both have
// to run, in that order.
void CChannelTrackViewBase::setChannelCount(const quint16& count)
{
    m_channelCount = count;
}

void CChannelTrackViewBase::setSignalCount(const quint16& count)
{
    m_signalCount = count;
}

// Only stores the limits. New buttons receive them where setsBarRangeAtCreation() holds; buttons
// that already exist get theirs through setButtonRanges().
void CChannelTrackViewBase::setRange(const double& minimum, const double& maximum)
{
    if (!widensRangeOnly()) {
        m_rangeMinimum = minimum;
        m_rangeMaximum = maximum;
        return;
    }
    if (minimum > m_rangeMinimum)
        m_rangeMinimum = minimum;
    if (maximum > m_rangeMaximum)
        m_rangeMaximum = maximum;
}

// Text 0 belongs to the lowest label, since layoutChannels() places the labels from the bottom up.
// Surplus texts are ignored, and labels without a new text keep the old one.
void CChannelTrackViewBase::setAxisTexts(const QStringList& texts)
{
    for (int k = 0; k < m_axisValueLabels.size() && k < texts.size(); ++k)
        m_axisValueLabels.at(k)->setText(texts.at(k));
}

// Reaches only the buttons that exist now and does not store the limits, so it has to be called
// again after createChannelButtons().
void CChannelTrackViewBase::setButtonRanges(double minimum, double maximum)
{
    for (CChannelTrackButton* button : qAsConst(m_buttons))
        button->setBarRange(minimum, maximum);
}

void CChannelTrackViewBase::createChannelButtons()
{
    // The view is set up once; a second set-up replaces the first completely.
    qDeleteAll(m_buttons);
    qDeleteAll(m_prnLabels);
    qDeleteAll(m_channelLabels);
    m_buttons.clear();
    m_prnLabels.clear();
    m_channelLabels.clear();

    // There is no real geometry yet, so the start sizes stand in. layoutChannels() computes width
    // and height again from the actual bar area.
    unsigned bw = CChannelTrackingStatusDataHelpers::barWidth(m_channelCount, m_tileSize, kStartTileWidth,
                                                              kStartFullViewWidth);
    const unsigned bh = CChannelTrackingStatusDataHelpers::barHeight(m_tileSize, kStartFullViewHeight);
    CChannelTrackingStatusDataHelpers::roundDownToMultiple(bw, m_signalCount);

    for (quint32 i = 0; i < m_channelCount; ++i) {
        if (m_tileSize == eMediumTile && m_channelCount > quint32(kMediumVisibleChannels))
            bw = unsigned(kMediumScrolledBarWidth * m_scale);
        CChannelTrackButton* button = nullptr;
        if (isDual())
            button = new CSignalChannelTrackButtonDual(m_barFrame, m_signalCount, bw, bh);
        else
            button = new CSignalChannelTrackButton(m_barFrame, quint16(m_signalCount), quint16(bw), quint16(bh));
        // The three lists grow together, so index i means the same channel in each of them; layout
        // and updates rely on that. The button sits in the bar frame and scrolls with it, but the
        // two labels are children of the page and stay put, which is why moveLabels() exists.
        m_buttons.append(button);
        m_prnLabels.append(makeLabel(this, kCentred));
        m_channelLabels.append(makeLabel(this, kCentred));
        // Qt applies this limit to later setGeometry() calls too, so a page with few channels does
        // not get bars wider than this.
        button->setMaximumWidth(kMaximumButtonWidth);
        if (setsBarRangeAtCreation())
            button->setBarRange(m_rangeMinimum, m_rangeMaximum);
        connect(button, &CChannelTrackButton::mouseHovered, this,
                &CChannelTrackViewBase::displayLegendInformation, Qt::UniqueConnection);
    }
}

// Makes the legend rows, one per signal, and not the labels of the value axis, which come from
// construct(). The row lists share an index; the quality list is filled only where hasQuality()
// holds, so it may be empty while the others are not. The positions set here are provisional until
// layoutLegend() runs.
void CChannelTrackViewBase::createAxisLabels()
{
    for (QList<QLabel*>* list : {&m_legendSwatches, &m_legendSignalNames, &m_legendSeparators,
                                 &m_legendValues, &m_legendQualities}) {
        qDeleteAll(*list);
        list->clear();
    }
    QFont rowFont;
    rowFont.setPointSize(kLegendFontPoints);
    QFont valueFont(defaultFontFamily());
    valueFont.setPointSize(kLegendFontPoints);
    QFont qualityFont;
    qualityFont.setBold(true);
    qualityFont.setItalic(true);
    qualityFont.setPointSize(kQualityFontPoints);

    for (quint32 s = 0; s < m_signalCount; ++s) {
        // Rows are 30 px apart: the first at y = 66, the second at 96.
        const int y = kLegendFirstRowY + int(s) * kLegendRowStepY;
        QLabel* swatch = makeLabel(m_legendFrame, kLeft);
        swatch->setFont(rowFont);
        swatch->setGeometry(0, y, kSwatchWidth, 20);
        QLabel* name = makeLabel(m_legendFrame, kLeft);
        name->setFont(rowFont);
        name->setGeometry(55, y, 100, 20);
        QLabel* separator = makeLabel(m_legendFrame, kLeft);
        separator->setFont(rowFont);
        separator->setText(tr(":"));
        separator->setGeometry(160, y, 10, 20);
        QLabel* value = makeLabel(m_legendFrame, legendValueCentred() ? kCentred : kLeft);
        value->setFont(valueFont);
        value->setGeometry(180, y, 150, 20);
        m_legendSwatches.append(swatch);
        m_legendSignalNames.append(name);
        m_legendSeparators.append(separator);
        m_legendValues.append(value);
        if (hasQuality()) {
            QLabel* quality = makeLabel(m_legendFrame, kLeft);
            quality->setFont(qualityFont);
            quality->setGeometry(300, y, 60, 20);
            m_legendQualities.append(quality);
        }
    }

    // These three labels do not depend on the signal count and are not deleted above, so they are
    // made on the first call only and kept by later ones.
    if (hasQuality() && !m_goodLegendLabel) {
        QFont legendFont;
        legendFont.setItalic(true);
        legendFont.setPointSize(std::max(1, int(kQualityLegendPoints * m_scale)));
        m_goodLegendLabel = makeLabel(m_legendFrame, kLeft);
        m_goodLegendLabel->setText(tr("Good (>45)"));
        m_averageLegendLabel = makeLabel(m_legendFrame, kLeft);
        m_averageLegendLabel->setText(tr("Average (>35)"));
        m_poorLegendLabel = makeLabel(m_legendFrame, kLeft);
        m_poorLegendLabel->setText(tr("Poor (<35)"));
        for (QLabel* label : {m_goodLegendLabel, m_averageLegendLabel, m_poorLegendLabel})
            label->setFont(legendFont);
    }
}

// Places everything for the current tile size and may run repeatedly, for example after a resize.
// The area has to be final before the bars are sized, and the bars placed before the highlight,
// because each step reads the geometry of the one before.
void CChannelTrackViewBase::layoutChannels(const QRect& rect)
{
    // The number labels are placed below as if nothing were scrolled, so the step counter and the
    // scroll bar both go back to zero with them. Resetting only some of the three would put
    // numbers under the wrong bars.
    m_scrollSteps = 0;
    const bool fullView = m_tileSize == eFullViewTile;
    const bool medium = m_tileSize == eMediumTile;
    const int rowPixels = int(kBaseFontPixels * m_scale);
    QFont f1 = pixelFont(QString(), rowPixels);
    QFont f2 = pixelFont(defaultFontFamily(), rowPixels);
    QFont f3 = f2;
    if (fullView) {
        // Setting a point size replaces the pixel size given above, so in the full view the fonts
        // follow the screen's DPI.
        const int points = std::max(1, int(kFullViewFontPoints * m_scale));
        f1.setPointSize(points);
        f2.setPointSize(points);
        f3.setPointSize(points);
    }
    // Gaps between bars are fixed pixels in the full view and grow with the scale in the medium
    // size.
    const double u = fullView ? 1.0 : m_scale;
    const QFontMetrics m1(f1);
    const QFontMetrics m2(f2);
    const QFontMetrics m3(f3);

    // A rectangle without a size falls back to the parent's size, less 25 px of height for the tab
    // bar.
    int w = rect.width();
    int h = rect.height();
    if (w < 1 && parentWidget())
        w = parentWidget()->width();
    if (h < 1 && parentWidget())
        h = parentWidget()->height() - kTabBarHeightPx;
    const int extent = std::max(w, h);

    QString labelStyle;
    QRect area;
    int prnRowY = 0;
    int channelRowY = 0;
    QRect prnTitle;
    QRect channelTitle;
    int rowLabelHeight = 0;
    if (medium) {
        labelStyle = kWhiteText;
        m_channelTitleLabel->setText(tr("Ch."));
        // Up to kMediumVisibleChannels the bars share the fixed width. Beyond that the frame grows
        // by 17 px per channel: 40 such channels at scale 1 need 17 * 40 + 59 = 739 px behind a
        // viewport of 260.
        const int areaWidth = m_channelCount <= quint32(kMediumVisibleChannels)
                                  ? int(kMediumBarAreaWidth * m_scale)
                                  : int((kMediumChannelPitch * int(m_channelCount) + kMediumExtraAreaWidth) * m_scale);
        area = QRect(int(kMediumBarAreaX * m_scale), int(kMediumBarAreaY * m_scale), areaWidth,
                     int(kMediumBarAreaHeight * m_scale));
        m_legendFrame->hide();
        m_axisTitleLabel->hide();
        m_unitLabel->hide();
        // At scale 1 the bar area ends at y = 20 + 189 = 209, so the PRN row starts at 217 and the
        // channel row at 236.
        prnRowY = int(area.y() + area.height() + 8 * m_scale);
        channelRowY = int(area.y() + area.height() + 27 * m_scale);
        const int titleX = quint16(kMediumTitleX * m_scale);
        rowLabelHeight = int(kRowLabelHeight * m_scale);
        prnTitle = QRect(titleX, prnRowY, quint16(mediumPrnTitleWidth()), rowLabelHeight);
        channelTitle = QRect(titleX, channelRowY, quint16(kMediumTitleWidth * m_scale), rowLabelHeight);
    } else {
        labelStyle = kBlackText;
        m_channelTitleLabel->setText(tr("Channel"));
        // One tenth of the width stays free on the left for the axis and three tenths on the right
        // for the legend. A view of 1000 x 600 gives x = 100, y = 30 and a width of 600; the
        // height also leaves room for the two number rows.
        area = QRect(w / 10, h / 20, w - 4 * (w / 10), h - 2 * (m1.height() + 16 + h / 20));
        // The advance leaves no room for the last glyph's overhang: "Channel" lost its "l".
        const int prnWidth = m1.horizontalAdvance(m_prnTitleLabel->text()) + kTitleSlackPx;
        const int channelWidth = m1.horizontalAdvance(m_channelTitleLabel->text()) + kTitleSlackPx;
        rowLabelHeight = m2.height();
        m_legendFrame->setGeometry(area.x() + area.width() + (h > w ? 50 : 100), std::max(0, area.y() - 30),
                                   kLegendWidth, kLegendHeight);
        m_legendFrame->show();
        m_axisTitleLabel->show();
        m_unitLabel->show();
        prnRowY = m3.height() / 2 + area.y() + area.height() + 8;
        channelRowY = prnRowY + m1.height() + 8;
        prnTitle = QRect(area.x() - prnWidth, prnRowY, prnWidth, m1.height());
        channelTitle = QRect(area.x() - channelWidth, channelRowY, channelWidth, m1.height());
        // Has to come before the overflow check, because it resizes the legend frame to what its
        // fonts need.
        layoutLegend(QRect(0, 0, w, h));
        // Kept inside the view where the view is narrow for it, but never over
        // the bars: where moving it is not enough (large fonts at 144 DPI cut
        // its right column), the bar area gives up the rest, down to 40 % of the view.
        const int overflow = m_legendFrame->geometry().right() + 1 - w;
        // Example with w = 1000, a bar area from 100 to 700 and a 350 px legend at x = 800: the
        // overflow is 150. The legend can move 90 px to the left, up to 710; the remaining 60 come
        // off the bar area, which ends at 640. The legend then lies at 650 and ends exactly at
        // 1000.
        if (overflow > 0) {
            const int leftmost = area.x() + area.width() + kLegendMinimumGap;
            const int moved = std::min(overflow, std::max(0, m_legendFrame->x() - leftmost));
            const int narrower = std::min(overflow - moved, std::max(0, area.width() - kNarrowestBarAreaPercent * w / 100));
            area.setWidth(area.width() - narrower);
            m_legendFrame->move(m_legendFrame->x() - moved - narrower, m_legendFrame->y());
        }
    }

    m_barFrame->setGeometry(area);
    if (fullView)
        m_scrollArea->setGeometry(area);
    else
        m_scrollArea->setGeometry(int(kMediumScrollAreaX * m_scale), int(kMediumBarAreaY * m_scale),
                                  int(kMediumBarAreaWidth * m_scale), int(kMediumScrollAreaHeight * m_scale));
    m_scrollArea->horizontalScrollBar()->setValue(0);

    // A neutral colour until the next updateChannels() chooses one from the used and tracked
    // counts.
    setBarFrameColor(fullView ? QColor(255, 255, 255) : QColor(196, 222, 236));
    m_barFrame->show();
    m_scrollArea->show();

    // Uses the width left after the legend took its share. The lower limit of zero matters because
    // a negative width would turn into a huge unsigned number.
    unsigned bw = CChannelTrackingStatusDataHelpers::barWidth(m_channelCount, m_tileSize, kStartTileWidth,
                                                              unsigned(std::max(0, area.width())));
    const unsigned bh = CChannelTrackingStatusDataHelpers::barHeight(m_tileSize, area.height());
    // Distance between two axis values. In the medium size at scale 1, a rowDivisor() of 10 gives
    // (189 - 5) / 10 = 18 px.
    const int rowStep = quint16((area.height() - int(5 * m_scale)) / rowDivisor());
    // Changes bw in place so that the width divides evenly among the signals. What is cut off goes
    // into the pitch instead, so the row of bars keeps its overall width.
    unsigned spare = CChannelTrackingStatusDataHelpers::roundDownToMultiple(bw, m_signalCount);
    // Scrolling needs a fixed pitch, so the computed width and its remainder are dropped for 12 px
    // bars. The view starts at the left end, hence only the forward arrow is enabled.
    if (medium && m_channelCount > quint32(kMediumVisibleChannels)) {
        bw = unsigned(kMediumScrolledBarWidth * m_scale);
        spare = 0;
        m_scrollForwardButton->setEnabled(true);
        m_scrollBackButton->setEnabled(false);
    } else {
        m_scrollForwardButton->setEnabled(false);
        m_scrollBackButton->setEnabled(false);
    }

    const double pitch = double(bw) + 5 * u + double(spare);
    for (int i = 0; i < m_buttons.size(); ++i) {
        CChannelTrackButton* button = m_buttons.at(i);
        // Relative to the bar frame: with a pitch of 17 at scale 1 the buttons start at x = 10,
        // 27, 44.
        button->setGeometry(int(pitch * i + 10 * u), int(5 * u), int(bw), int(bh));
        button->layoutBars();
        button->show();
        // Relative to the page, so the area's own offset is added: at scale 1 and pitch 17 in the
        // medium size, 45, 62, 79.
        const int x = int(unsigned(area.x() + 10 * u + pitch * i));
        // Labels outside the visible window have to be hidden one by one, because the scroll area
        // clips only its own contents and not these labels.
        const bool visible = !(medium && i >= kMediumVisibleChannels);
        QLabel* prn = m_prnLabels.at(i);
        prn->setGeometry(x, prnRowY, int(bw) + 2, rowLabelHeight);
        QLabel* channel = m_channelLabels.at(i);
        channel->setGeometry(x, channelRowY, int(bw) + 2, rowLabelHeight);
        for (QLabel* label : {prn, channel}) {
            label->setStyleSheet(labelStyle);
            label->setFont(f2);
            label->setVisible(visible);
        }
    }
    // The left edge of the visible window; moveLabels() hides labels that move to the left of it.
    if (!m_prnLabels.isEmpty())
        m_firstLabelX = m_prnLabels.first()->x();
    m_channelRowBottom = channelRowY + rowLabelHeight;

    // Needs the button positions and m_channelRowBottom set above, as the highlight spans from the
    // button to below its channel number.
    placeHighlight();

    m_prnTitleLabel->setGeometry(prnTitle);
    m_prnTitleLabel->setStyleSheet(labelStyle);
    m_prnTitleLabel->setFont(f1);
    m_prnTitleLabel->show();
    m_channelTitleLabel->setGeometry(channelTitle);
    m_channelTitleLabel->setStyleSheet(labelStyle);
    m_channelTitleLabel->setFont(f1);
    m_channelTitleLabel->show();

    if (fullView) {
        m_scrollForwardButton->hide();
        m_scrollBackButton->hide();
    } else {
        const int buttonY = int(kScrollButtonY * m_scale);
        m_scrollBackButton->setGeometry(-1, buttonY, kScrollButtonSize, kScrollButtonSize);
        // At scale 1 this is x = 315 - 21 = 294, exactly where the scroll area ends (34 + 260).
        // The button itself keeps its 25 px at every scale.
        m_scrollForwardButton->setGeometry(int(kMediumTileWidth * m_scale - kScrollButtonInset * m_scale), buttonY,
                                           kScrollButtonSize, kScrollButtonSize);
        m_scrollBackButton->show();
        m_scrollForwardButton->show();
        m_scrollBackButton->raise();
        m_scrollForwardButton->raise();
    }

    const int frameLine = m_barFrame->lineWidth();
    // Left edge of the axis values in the full view, measured with a sample text so that it does
    // not shift when the values change. Further left follow the unit and then the axis title.
    const int x0 = area.x() - 10 - m3.horizontalAdvance(axisOffsetSample()) - frameLine;
    if (fullView) {
        QFont titleFont;
        // The division drops its fraction before scaling: an extent of 1200 gives 1200 * 11 / 1650
        // = 8 px. Below 150 it would give 0, which the limit raises to 1.
        titleFont.setPixelSize(std::max(1, int((extent * 11 / kLegendScaleExtent) * m_scale)));
        titleFont.setBold(true);
        QFont unitFont;
        unitFont.setItalic(true);
        unitFont.setPointSize(std::max(1, int(smallFontPointSize() * m_scale)));
        const QFontMetrics titleMetrics(titleFont);
        const QFontMetrics unitMetrics(unitFont);
        m_unitLabel->setFont(unitFont);
        // The fonts are already scaled; a scale below 1 must not make a
        // rotated label shorter than its own text ("dB-Hz" was cut).
        const auto atLeastText = [this](int extent) { return std::max(extent, int(extent * m_scale)); };
        // The text is turned, so the font height determines the label's width and the text's
        // length its height.
        m_unitLabel->setGeometry(x0 - unitMetrics.height() - unitGap(), area.y() + area.height() / 2 - 60,
                                 atLeastText(unitMetrics.height()),
                                 atLeastText(unitMetrics.horizontalAdvance(unitText())) + rotatedTextSlack());
        m_axisTitleLabel->setFont(titleFont);
        // Placed relative to the unit label, which therefore has to have its geometry first.
        m_axisTitleLabel->setGeometry(m_unitLabel->x() - titleMetrics.height() - 5,
                                      area.y() + area.height() / 2 - 30, atLeastText(titleMetrics.height()),
                                      atLeastText(titleMetrics.horizontalAdvance(axisTitle()))
                                          + rotatedTextSlack());
    }

    const int count = m_axisValueLabels.size();
    for (int k = 0; k < count; ++k) {
        QLabel* label = m_axisValueLabels.at(k);
        // Label 0 is the lowest. With 11 labels, a step of 18, scale 1 and no frame line, label 0
        // lies at 20 + 5 + 180 = 205 and label 10 at 25.
        const int y = int(area.y() + 5 * m_scale + (count - 1 - k) * rowStep - frameLine);
        if (!fullView)
            label->setGeometry(int(unsigned(kMediumTitleX * m_scale)), y, mediumAxisLabelWidth(),
                               int(kRowLabelHeight * m_scale));
        else
            label->setGeometry(x0, y, m3.horizontalAdvance(axisWidthSample()), m3.height());
        label->setStyleSheet(labelStyle);
        label->setVisible(true);
        label->setFont(f3);
        label->setAlignment(fullView ? kCentred : kLeft);
        // In the medium size the labels reach into the scroll area's margin;
        // kept above it so that wide numbers are not cut.
        label->raise();
    }
}

// m_barFrameStyled separates a colour that was merely stored, as in construct(), from one the
// frame already shows, so the first call sets the style sheet even if the colours are equal.
void CChannelTrackViewBase::setBarFrameColor(const QColor& color)
{
    // A style sheet set on the frame restyles every bar in it: only on a change.
    if (m_barFrameStyled && color == m_barFrameColor)
        return;
    m_barFrameColor = color;
    m_barFrameStyled = true;
    m_barFrame->setStyleSheet(QStringLiteral("QFrame {border: ") + QStringLiteral("1")
                              + QStringLiteral("px solid black;background-color: ") + color.name()
                              + QStringLiteral("; } "));
}

// Bars are filled in the order of uniqueKeys() and not by channel number: if it lists 5, 7 and 9,
// they take bars 0, 1 and 2. Channels beyond the number of buttons are skipped.
void CChannelTrackViewBase::updateChannels(ChannelInfoMap channels, quint8 used, quint8 tracked)
{
    setBarFrameColor(CChannelTrackingStatusDataHelpers::frameColor(used != 0, tracked, m_tileSize));
    quint32 bar = 0;
    const QList<quint32> keys = channels.uniqueKeys();
    for (quint32 channelNumber : keys) {
        if (bar >= quint32(m_buttons.size()))
            continue;
        const QList<CSVChannelInfo> records = channelRecords(channels, channelNumber);
        // Has to run before the bar colours are set, since it fills m_signalColours. Once the
        // colours are fixed, a record's position alone decides its colour on every channel.
        if (!m_legendColoursFixed)
            fillLegendSignals(records);
        CChannelTrackButton* button = m_buttons.at(int(bar));
        button->setChannelInfo(records);
        button->setBarIndex(bar);
        // The button was made with m_signalCount bars, so records beyond that number are not
        // shown.
        for (int k = 0; k < records.size() && quint32(k) < m_signalCount; ++k) {
            button->setBarValue(k, float(barValue(records.at(k))));
            if (k < m_signalColours.size())
                button->setBarColor(k, m_signalColours.at(k));
        }
        // Keeps the legend values of the hovered bar current while the mouse stays still.
        if (m_hoveredBarIndex == bar)
            displayLegendInformation(records, bar);
        m_channelLabels.at(int(bar))->setText(QStringLiteral("%1").arg(channelNumber));
        // Requires at least one record, so channelRecords() must not return an empty list for a
        // number that is a key of the map.
        const CSVChannelInfo& first = records.first();
        m_prnLabels.at(int(bar))->setText(first.active ? QStringLiteral("%1").arg(first.prn) : tr("-"));
        ++bar;
    }
}

// Takes the legend names and colours from one channel's records, matched by position.
// updateChannels() calls it again for each channel until one delivers a set of colours that is
// accepted as final.
void CChannelTrackViewBase::fillLegendSignals(const QList<CSVChannelInfo>& records)
{
    m_signalColours.clear();
    for (int k = 0; k < records.size(); ++k) {
        QPair<QString, QString> display = CGPSDataHelper::signalTypeDisplay(records.at(k).signalName);
        // A signal type the table does not know gets a neutral colour of its
        // own: with none its bars would take the style's default look.
        if (display.second.isEmpty())
            display.second = QLatin1String(kUnknownSignalColour);
        if (k < m_legendSignalNames.size()) {
            m_legendSignalNames.at(k)->setText(display.first);
            // Until the legend is fixed this runs for every channel of every
            // update; a swatch is restyled only when its colour changes.
            const QString swatch = QStringLiteral("QLabel { background-color : ") + display.second
                                   + QStringLiteral("; }");
            if (m_legendSwatches.at(k)->styleSheet() != swatch)
                m_legendSwatches.at(k)->setStyleSheet(swatch);
        }
        m_signalColours.append(display.second);
    }
    const int distinct = QSet<QString>(m_signalColours.begin(), m_signalColours.end()).size();
    // Fixed once no colour occurs twice. Three records with three colours settle it; two unknown
    // signals share the neutral colour, which counts as 1 of 2, so the next channel is tried.
    m_legendColoursFixed = !m_signalColours.isEmpty() && distinct == m_signalColours.size();
}

// Runs both when a button is hovered and when updateChannels() refreshes the hovered bar. Outside
// the full view the legend is hidden, so nothing is remembered there either.
void CChannelTrackViewBase::displayLegendInformation(QList<CSVChannelInfo> lstSVChannelInfo, quint32 uiBarIndex)
{
    if (m_tileSize != eFullViewTile || lstSVChannelInfo.isEmpty())
        return;
    // Stored before the highlight is placed, because placeHighlight() finds the button through
    // this index.
    m_hoveredBarIndex = uiBarIndex;
    placeHighlight();
    const CSVChannelInfo& first = lstSVChannelInfo.first();
    m_legendChannelLabel->setText(QStringLiteral("Channel : %1").arg(first.channelNumber));
    if (first.active)
        m_legendPrnLabel->setText(QStringLiteral("PRN : %1").arg(first.prn));
    else
        m_legendPrnLabel->setText(QStringLiteral("PRN :  %1").arg(tr("-")));
    // Three limits apply: the signals, the records of this channel and the rows made so far. Rows
    // beyond the shortest of them keep their previous text.
    for (int k = 0; quint32(k) < m_signalCount && k < lstSVChannelInfo.size() && k < m_legendValues.size(); ++k) {
        const CSVChannelInfo& record = lstSVChannelInfo.at(k);
        m_legendValues.at(k)->setText(legendValueText(record));
        if (hasQuality() && k < m_legendQualities.size())
            m_legendQualities.at(k)->setText(
                CChannelTrackingStatusDataHelpers::carrierToNoiseQuality(record.carrierToNoise));
    }
}

void CChannelTrackViewBase::placeHighlight()
{
    if (!m_highlightFrame)
        return;
    // The index can outlive the buttons it was taken from: after a set-up with fewer channels it
    // may point past the end, and the highlight is then hidden.
    if (m_tileSize != eFullViewTile || m_buttons.isEmpty() || m_hoveredBarIndex >= quint32(m_buttons.size())) {
        m_highlightFrame->hide();
        return;
    }
    // Around the hovered button, from just above it to below its channel number.
    const CChannelTrackButton* button = m_buttons.at(int(m_hoveredBarIndex));
    const QRect g = button->geometry();
    // The button's position is relative to the bar frame, but the highlight is a child of the
    // page. The offsets of scroll area and viewport are therefore added and the scrolled distance
    // subtracted.
    const int x = m_scrollArea->x() + m_scrollArea->viewport()->x() + g.x() - m_scrollArea->horizontalScrollBar()->value();
    const int y = m_scrollArea->y() + m_scrollArea->viewport()->y() + g.y();
    const int top = y - 10;
    // The frame reaches 3 px past the button on the left and 4 on the right, and 10 px above it
    // and below the channel row. With a top of 90 and a row bottom of 500 the height is 420.
    m_highlightFrame->setGeometry(x - 3, top, g.width() + 7, std::max(0, m_channelRowBottom + 10 - top));
    m_highlightFrame->show();
    m_highlightFrame->raise();
}

// The two ways round differently. For extent 1200, factor 13 and scale 1.5 the float way gives
// 14.18, so 14; the integer way first cuts 9.45 to 9 and ends at 13. The readable minimum of 8 px
// applies before scaling, and only to the integer way.
int CChannelTrackViewBase::legendFontPixels(int extent, int factor, bool keepReadable) const
{
    if (measuresLegendFontsInFloat())
        return std::max(1, int(double(extent) * factor * m_scale / kLegendScaleExtent));
    int base = extent * factor / kLegendScaleExtent;
    if (keepReadable)
        base = std::max(base, kMinimumNameFontPixels);
    return std::max(1, int(base * m_scale));
}

// Uses only the size of rect, to choose the fonts; all positions are relative to the legend frame.
// Column widths come from sample texts, so the columns stay in place when values change.
void CChannelTrackViewBase::layoutLegend(const QRect& rect)
{
    const int extent = std::max(rect.width(), rect.height());
    QFont nameFont = pixelFont(QString(), legendFontPixels(extent, 13, keepsNameFontReadable()));
    QFont valueFont = pixelFont(defaultFontFamily(), legendFontPixels(extent, 13, false));
    QFont qualityFont;
    qualityFont.setItalic(true);
    qualityFont.setPointSize(std::max(1, int(kQualityLegendPoints * m_scale)));
    const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(QStringLiteral("AltBOC   "));
    const QFontMetrics valueMetrics(valueFont);
    const int valueWidth = valueMetrics.horizontalAdvance(legendValueSample());
    const int rowTextHeight = valueMetrics.height();
    const int qualityWidth = hasQuality() ? QFontMetrics(qualityFont).horizontalAdvance(QStringLiteral("(Avegrage)")) : 0;
    // Ends at the right edge of the last column. With a name width of 60 and a value width of 70
    // the values start at 60 + 110 = 170 and end at 240, the width without quality; a quality
    // column would start at 255.
    int width = hasQuality() ? nameWidth + valueWidth + 125 + qualityWidth : nameWidth + valueWidth + 110;

    QFont heading = pixelFont(defaultFontFamily(), legendFontPixels(extent, 18, false));
    heading.setBold(true);
    m_legendTitleLabel->setFont(heading);
    const int titleHeight = QFontMetrics(heading).height();
    // One font object serves the title, the PRN and channel line and then the rows. Each setFont()
    // takes a copy, so a label must receive the font before the next size is set.
    heading.setPixelSize(legendFontPixels(extent, 14, false));
    heading.setUnderline(true);
    const QFontMetrics lineMetrics(heading);
    const int prnWidth = lineMetrics.horizontalAdvance(QStringLiteral("PRN : 198"));
    const int channelWidth = lineMetrics.horizontalAdvance(QStringLiteral("Channel : 199"));
    const int lineHeight = lineMetrics.height();
    // The line with PRN and channel can be wider than the signal rows, and the frame must hold
    // both.
    width = std::max(width, prnWidth + 35 + channelWidth);

    m_legendPrnLabel->setGeometry(0, titleHeight + 17, prnWidth, lineHeight);
    m_legendChannelLabel->setGeometry(prnWidth + 35, titleHeight + 17, channelWidth, lineHeight);
    m_legendTitleLabel->setGeometry(0, 2, width, titleHeight);
    m_legendPrnLabel->setFont(heading);
    m_legendChannelLabel->setFont(heading);

    heading.setPixelSize(legendFontPixels(extent, 12, false));
    heading.setUnderline(false);
    // First row below the headings: a title height of 20 and a line height of 16 give 20 + 17 + 16
    // + 15 = 68. At scale 1 the next row follows at 148.
    int y = titleHeight + 17 + lineHeight + 15;
    const int rowHeight = int(kLegendRowHeight * m_scale);
    for (int k = 0; k < m_legendValues.size(); ++k) {
        m_legendSwatches.at(k)->setGeometry(0, y, kSwatchWidth, rowHeight);
        m_legendSwatches.at(k)->setFont(heading);
        m_legendSignalNames.at(k)->setGeometry(55, y, nameWidth, rowHeight);
        m_legendSignalNames.at(k)->setFont(heading);
        m_legendSeparators.at(k)->setGeometry(nameWidth + 85, y, 10, rowHeight);
        m_legendValues.at(k)->setGeometry(nameWidth + 110, y, valueWidth, rowHeight);
        m_legendValues.at(k)->setFont(valueFont);
        if (hasQuality() && k < m_legendQualities.size()) {
            m_legendQualities.at(k)->setGeometry(nameWidth + valueWidth + 125, y, qualityWidth, rowHeight);
            m_legendQualities.at(k)->setFont(qualityFont);
        }
        y = int(y + kLegendRowPitch * m_scale);
    }

    if (hasQuality() && m_goodLegendLabel) {
        QFont legendFont;
        legendFont.setItalic(true);
        legendFont.setPointSize(std::max(1, int(kQualityLegendPoints * m_scale)));
        const QFontMetrics legendMetrics(legendFont);
        const int legendWidth = legendMetrics.horizontalAdvance(QStringLiteral("Average(>60)  "));
        const int legendHeight = legendMetrics.height();
        const int legendY = rowTextHeight + 15 + y;
        // Wide enough for the three quality words as well.
        m_legendFrame->resize(std::max(width + legendWidth, 3 * legendWidth + 45), legendY + 50);
        // The three labels fill exactly the minimum width set above: with 80 px each they cover 0
        // to 80, 95 to 175 and 205 to 285, and 3 * 80 + 45 = 285.
        m_goodLegendLabel->setGeometry(0, legendY, legendWidth, legendHeight);
        m_averageLegendLabel->setGeometry(legendWidth + 15, legendY, legendWidth, legendHeight);
        m_poorLegendLabel->setGeometry(2 * legendWidth + 45, legendY, legendWidth, legendHeight);
        for (QLabel* label : {m_goodLegendLabel, m_averageLegendLabel, m_poorLegendLabel})
            label->setFont(legendFont);
    } else {
        m_legendFrame->resize(width, y + 50);
    }
}

// Moves the number labels along with the scrolled bars; a negative step moves them left. In each
// row the first kMediumVisibleChannels labels at or right of m_firstLabelX are shown. At scale 1 a
// step of -17 takes the first label from 45 to 28, which hides it, and the second from 62 to 45.
void CChannelTrackViewBase::moveLabels(int step)
{
    const int labelWidth = int(kMediumScrolledBarWidth * m_scale + 2);
    const int labelHeight = int(kRowLabelHeight * m_scale);
    for (QList<QLabel*>* row : {&m_prnLabels, &m_channelLabels}) {
        int shown = 0;
        for (QLabel* label : qAsConst(*row)) {
            const int x = label->x() + step;
            label->setGeometry(x, label->y(), labelWidth, labelHeight);
            const bool visible = x >= m_firstLabelX && shown < kMediumVisibleChannels;
            label->setVisible(visible);
            if (visible)
                ++shown;
        }
    }
}

// Moves one channel ahead. At most one arrow is enabled at a time: the forward arrow stays on
// until the last channel is in view, and only then does the back arrow take over.
void CChannelTrackViewBase::onScrollButtonClicked(bool)
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    if (!bar)
        return;
    // A whole number of pixels, used for both the scroll bar and the labels so that they move by
    // the same amount.
    const int step = int(std::floor(kMediumChannelPitch * m_scale));
    bar->setValue(bar->value() + step);
    ++m_scrollSteps;
    // With 6 channels more than fit and a step of 17, the end is reached at the sixth click or at
    // a scroll value of 102, whichever comes first.
    if (int(m_channelCount) - m_scrollSteps == kMediumVisibleChannels
        || bar->value() >= (int(m_channelCount) - kMediumVisibleChannels) * step) {
        m_scrollForwardButton->setEnabled(false);
        m_scrollBackButton->setEnabled(true);
    }
    moveLabels(-step);
}

// The counterpart for going back: the forward arrow returns only when every step has been undone.
void CChannelTrackViewBase::onScrollButtonRevClicked(bool)
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    // Without steps to undo the view is already at the left end. Going on would make the counter
    // negative and push the labels to the right while the scroll bar stays at its minimum.
    if (!bar || m_scrollSteps <= 0)
        return;
    const int step = int(std::floor(kMediumChannelPitch * m_scale));
    bar->setValue(bar->value() - step);
    --m_scrollSteps;
    if (m_scrollSteps == 0) {
        m_scrollForwardButton->setEnabled(true);
        m_scrollBackButton->setEnabled(false);
    }
    moveLabels(step);
}
