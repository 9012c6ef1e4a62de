/*
 * Lays out and drives the widget that shows interference spectra, with an optional waterfall plot,
 * a column of settings, filters and cursors, and bars of buttons over the plot. The constructors
 * build the widgets once; after that updateLayout is the single layout pass, and it does nothing
 * until showEvent has set m_active. A pass first has computeRegions fill m_regions with numbered
 * rectangles, then places controls, bars, plots and side column from them, so the regions must be
 * fresh before the layout helpers run. Filter lists and digital paths arrive through the two data
 * slots, become rows in m_filterRows and trigger another pass, because the section's height
 * follows its rows.
 */
#include "InterferenceFullView.h"

#include "CInterferenceCursorWidget.h"
#include "CInterferenceFilterSection.h"
#include "CInterferenceSettingsWidget.h"
#include "CWaterfallPlot.h"
#include "CWheelGuard.h"
#include "CustomITBBtnGroup.h"
#include "CCustomToolTip.h"
#include "InterferencePlot.h"
#include "InterferencePlotTheme.h"

#include "CCustomLoader.h"
#include "CRotatableLabel.h"
#include "CTheme.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QIcon>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
// Without a primary screen the width falls back to 1920, for which screenLayout sets no minimum
// width and keeps the plot ratio of 0.8.
int primaryScreenWidth()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1920;
}

enum class ViewIcon { Capture, Settings, Filter };

// Simple hand-drawn icons of the view's side buttons and the HDR switch.
QIcon viewIcon(ViewIcon kind)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined content, so it is cleared to transparent before anything is
    // drawn; the button's own background then shows around the strokes.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    switch (kind) {
    case ViewIcon::Capture:
        p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
        p.drawEllipse(QPointF(12, 13.5), 4, 4);
        p.drawLine(QPointF(8, 7), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(16, 7));
        break;
    case ViewIcon::Settings:
        for (int i = 0; i < 8; ++i) {
            // Each of the eight teeth is drawn in its own saved painter state, at 0, 45, 90 and so
            // on up to 315 degrees. Without save and restore the shifts and rotations would add up
            // and the teeth would leave the pixmap.
            p.save();
            p.translate(12, 12);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, 6), QPointF(0, 10));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 6, 6);
        p.drawEllipse(QPointF(12, 12), 2, 2);
        break;
    case ViewIcon::Filter:
        p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(21, 4), QPointF(14, 12), QPointF(14, 20), QPointF(10, 18),
                                 QPointF(10, 12)}));
        break;
    }
    return QIcon(pixmap);
}
}

InterferenceFullView::InterferenceFullView(QWidget* parent)
    : QWidget(parent)
    , m_wideBandRefreshText(tr("Wideband"))
    , m_passBandRefreshText(tr("Passband"))
    , m_postFilteredRefreshText(tr("Post-Filtered"))
    , m_refreshText(tr("Refresh"))
{
    construct(primaryScreenWidth());
}

// Takes the screen width from the caller instead of asking the primary screen, so the layout for a
// given width can be had on any machine. Apart from that it builds the same view as the other
// constructor.
InterferenceFullView::InterferenceFullView(int screenWidth, QWidget* parent)
    : QWidget(parent)
    , m_wideBandRefreshText(tr("Wideband"))
    , m_passBandRefreshText(tr("Passband"))
    , m_postFilteredRefreshText(tr("Post-Filtered"))
    , m_refreshText(tr("Refresh"))
{
    construct(screenWidth);
}

// Narrow screens get a minimum width just above their class: 1024 gives 1100 and 1280 gives 1450,
// while 1920 gives 0, meaning no minimum. With a minimum set, the plots' share of the width is
// what remains after 270 pixels for the side column and six spacings; otherwise it stays 0.8.
void InterferenceFullView::screenLayout(int screenWidth, int& minimumWidth, double& plotWidthRatio)
{
    minimumWidth = 0;
    plotWidthRatio = 0.8;
    if (screenWidth <= 1099)
        minimumWidth = 1100;
    else if (screenWidth <= 1449)
        minimumWidth = 1450;
    if (minimumWidth > 0)
        plotWidthRatio = (minimumWidth - 270 - 6 * kSpacing) / minimumWidth;
}

// Builds the whole widget tree once, for both constructors. Widgets created with a null parent
// join the view only when adopt is called on them during layout, and the destructor deletes those
// left without one. The connections and setBand come after the widgets they use, since setBand
// already reaches into m_plot.
void InterferenceFullView::construct(int screenWidth)
{
    m_dpiScale = screenScale();
    CWheelGuard::install(this);
    int minimumWidth = 0;
    screenLayout(screenWidth, minimumWidth, m_plotWidthRatio);
    if (minimumWidth > 0)
        setMinimumWidth(minimumWidth);

    const QColor rest(QStringLiteral("#D9D9D9"));
    m_plot = new InterferencePlot(nullptr);
    m_waterfall = new CWaterfallPlot(nullptr);
    m_colorScale = new CColorScale(nullptr);
    m_colorScale->hide();
    m_freqBar = new CustomITBBtnGroup(nullptr);
    m_freqBar->setAllButtonsColor(rest);
    m_freqBar->hide();
    m_filterSection = new CInterferenceFilterSection(this);
    m_filterSection->hide();
    m_cursorPanel = new CInterferenceCursorWidget(this);
    m_cursor1 = new CXtraLargeCusrsorWidget(this);
    m_cursor2 = new CXtraLargeCusrsorWidget(this);
    m_consBar = new CustomITBBtnGroup(nullptr);
    m_consBar->setAllButtonsColor(rest);
    m_titleLabel = new QLabel(QStringLiteral("Interference Tool Kit"), this);
    m_showLabel = new QLabel(InterferenceConstants::showText() + QLatin1Char(' ') + InterferenceConstants::passBandText()
                                 + QLatin1Char(' ') + InterferenceConstants::dataPlotText(), this);
    m_showLabel->setAlignment(Qt::AlignCenter);
    m_showLabel->setStyleSheet(QStringLiteral("QLabel{background-color:none}"));
    m_showLabel->hide();
    m_graphOptions = new CCustomGraphOptionsBtnGroup(this);
    m_graphOptions->resize(60, 120);
    m_graphOptions->show();
    m_plotXLabel = new QLabel(this);
    m_plotYLabel = new CRotatableLabel(this);
    m_waterfallXLabel = new QLabel(nullptr);
    m_waterfallYLabel = new CRotatableLabel(nullptr);
    m_waterfallYLabel->setText(tr("Elapsed Time(Sec)"));
    m_refreshStrip = new QWidget(this);
    m_freqStrip = new QWidget(this);
    m_showButton = new CustomITBButton(nullptr);
    m_showButton->setText(InterferenceConstants::showText() + QLatin1Char(' ') + InterferenceConstants::wideBandText()
                          + QLatin1Char(' ') + InterferenceConstants::dataPlotText());
    m_showButton->setBackgroundColor(rest);
    m_refreshBar = new CustomITBBtnGroup(nullptr);
    m_refreshBar->setAllButtonsColor(rest);

    m_settingsPanel = new CInterferenceSettingsWidget(this);
    m_settingsPanel->hide();
    m_waterfallButton = new QPushButton(tr("Show Waterfall Plot"), this);
    m_waterfallButton->hide();
    m_captureButton = new QToolButton(this);
    m_captureButton->setIcon(viewIcon(ViewIcon::Capture));
    m_captureButton->setToolTip(tr("Capture Plot"));
    m_captureButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_captureButton->hide();
    m_settingsButton = new QToolButton(this);
    m_settingsButton->setIcon(viewIcon(ViewIcon::Settings));
    m_settingsButton->setToolTip(tr("Settings"));
    m_settingsButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_addFilterButton = new QToolButton(this);
    m_addFilterButton->setIcon(viewIcon(ViewIcon::Filter));
    m_addFilterButton->setToolTip(tr("Add Filters"));
    m_addFilterButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_hdrSwitch = new QPushButton(this);
    m_hdrSwitch->setCheckable(true);
    m_hdrSwitch->setFlat(true);
    m_hdrSwitch->setChecked(false);
    // A checked flat button would otherwise be drawn pressed, behind the icon.
    m_hdrSwitch->setStyleSheet(QStringLiteral("QPushButton{background-color:transparent}"
                                              "QPushButton:checked{background-color:transparent; border:none}"));
    m_hdrSwitch->hide();
    setHdrSwitchState(false);
    // The record button and its link exist only when the theme offers recording, so other code has
    // to test these pointers before using them.
    if (CTheme::showItkRecordOption()) {
        m_recordButton = new CustomITBButton(this);
        m_recordButton->setText(tr("Start Recording"));
        m_recordButton->setCheckable(true);
        m_recordButton->setChecked(false);
        m_recordButton->setBackgroundColor(rest);
        m_recordButton->hide();
        m_recordLink = new QLabel(this);
        m_recordLink->setOpenExternalLinks(false);
        m_recordLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        m_recordLink->setContextMenuPolicy(Qt::CustomContextMenu);
        m_recordLink->hide();
    }
    m_hdrLabel = new QLabel(tr("HDR Mode"), this);
    m_hdrLabel->hide();

    // The waterfall announces its value range and the colour bar follows it, so both use the same
    // scale. The settings signals below are relayed from this view to the waterfall, which
    // therefore needs no knowledge of the settings panel.
    connect(m_waterfall, &CWaterfallPlot::updateColorScaleRange, m_colorScale, &CColorScale::setDataRange);
    connect(this, &InterferenceFullView::esPSDUpdateValueChanged, m_waterfall,
            &CWaterfallPlot::onPSDUpdateIntervalChanged);
    connect(this, &InterferenceFullView::esFFTSizeValueChanged, m_waterfall, &CWaterfallPlot::onFFTSizeChanged);
    connect(this, &InterferenceFullView::esSubCarrierAvgValueChanged, m_waterfall,
            &CWaterfallPlot::onSubCarrierAvgValueChanged);
    connect(this, &InterferenceFullView::esTimeAvgValueChanged, m_waterfall, &CWaterfallPlot::onTimeAvgValueChanged);
    connect(this, &InterferenceFullView::updateLegendVisiblity, m_plot, &InterferencePlot::showOrHideLegend);

    m_loader = new CCustomLoader(this);
    m_loader->setBackgroundColor(QColor(255, 255, 255, 210));
    m_loader->setColor(QColor(0, 147, 143, 255));
    m_loader->setBarCount(10);
    m_loader->setOuterRadiusRatio(1.0);
    m_loader->setInnerRadiusRatio(0.9);
    m_loader->setBarWidthRatio(0.45);
    m_loader->setAnimationDelay(100);
    m_loader->hide();
    m_chooseTraceLabel = new QLabel(tr("No trace is selected. Choose a constellation and a signal to show "
                                       "its spectrum."),
                                    this);
    m_chooseTraceLabel->setObjectName(QStringLiteral("chooseTraceLabel"));
    m_chooseTraceLabel->setAlignment(Qt::AlignCenter);
    m_chooseTraceLabel->setWordWrap(true);
    m_chooseTraceLabel->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 210); color:#333333;"));
    m_chooseTraceLabel->hide();
    // Child of the view: it cannot fire after the view is gone.
    m_loaderTimer = new QTimer(this);
    m_loaderTimer->setInterval(m_loaderWait);
    connect(m_loaderTimer, &QTimer::timeout, this, &InterferenceFullView::onLoaderTimedOut);
    m_wideBandResetTimer = new QTimer(this);
    m_wideBandResetTimer->setSingleShot(true);
    m_wideBandResetTimer->setInterval(kWideBandResetMs);
    connect(m_wideBandResetTimer, &QTimer::timeout, this, &InterferenceFullView::onResetRefreshWideBand);

    // Both programmable filters start as disabled, which layoutFilterSection reads as free: the
    // add button is then available in every band until both are reported in use.
    m_programmableFilterStatus.insert(CGPSDataHelper::ePF0, CGPSDataHelper::eDisable);
    m_programmableFilterStatus.insert(CGPSDataHelper::ePF1, CGPSDataHelper::eDisable);
    setStyleSheet(rgbStyle(CTheme::tileBackground()));
    // The signal connected above carries only later changes, so the waterfall is given the panel's
    // starting FFT size directly.
    m_waterfall->onFFTSizeChanged(m_settingsPanel->currentFFTSize());
    makeConnections();
    makeFilterConnections();
    setBand(1);
    m_sources.clear();
    addDataSource(CGPSDataHelper::ePREDECIMATION);

    m_spectrumToolTip = new CCustomToolTip(this);
    m_spectrumToolTip->hide();
    m_waterfallToolTip = new CCustomToolTip(this);
    m_waterfallToolTip->setStyleSheet(QStringLiteral("background-color:#d9d9d9"));
    m_waterfallToolTip->hide();
}

InterferenceFullView::~InterferenceFullView()
{
    // Widgets that may never have been adopted have no parent.
    for (QWidget* w : {static_cast<QWidget*>(m_plot), static_cast<QWidget*>(m_waterfall),
                       static_cast<QWidget*>(m_waterfallXLabel), static_cast<QWidget*>(m_waterfallYLabel),
                       static_cast<QWidget*>(m_colorScale), static_cast<QWidget*>(m_freqBar),
                       static_cast<QWidget*>(m_consBar), static_cast<QWidget*>(m_showButton),
                       static_cast<QWidget*>(m_refreshBar)}) {
        // Only parentless widgets are deleted here. One with a parent is left to that parent,
        // since Qt deletes children together with it. A widget given to adopt and later to release
        // is parentless again and so falls to this loop.
        if (w && !w->parent())
            delete w;
    }
}

// Gives a style without a selector, for example "background-color: rgb(217,217,217);" for #D9D9D9.
// Set on a widget it also reaches the widget's children, unless they have a style of their own.
// The alpha of the colour is dropped.
QString InterferenceFullView::rgbStyle(const QColor& c) const
{
    return QStringLiteral("background-color: rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The size is in pixels and cut to a whole number, so 12.5 becomes 12. The floor of 1 is there
// because Qt rejects a pixel size of zero or less, which a tiny row unit could otherwise produce.
QFont InterferenceFullView::boldFont(double pixels) const
{
    QFont font(defaultFontFamily());
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(true);
    return font;
}

void InterferenceFullView::setBand(int band)
{
    // Choosing the band already on show must not disturb it: past this point the rows are rebuilt
    // and the plot is switched off.
    if (band == m_band)
        return;
    m_band = band;
    collectBandFrequencies();
    updateTitle();
    // The filter rows are those of the band on show.
    if (!m_filters.isEmpty())
        rebuildFilterRows();
    // Controls are sized from the row measures that updateLayout sets. While these are below
    // kMinimumUnit there is nothing sensible to size from, and the next layout pass places the
    // controls anyway.
    if (m_rowUnit >= kMinimumUnit && m_rowHeight >= kMinimumUnit)
        layoutControls();
    m_plot->setPlotEnabled(false);
    applySelection();
}

// Only stores the values; nothing moves here. The next layout pass reads the connection type and,
// for file playback, leaves out the settings, filter and HDR parts of the side column.
void InterferenceFullView::setDeviceInfo(int kind, int baudRate)
{
    m_connectionType = kind;
    m_serialBaudRate = baudRate;
}

// Takes a widget out of the view without deleting it. From here on it has no parent, so it must be
// adopted again or be among those the destructor looks after.
void InterferenceFullView::release(QWidget* child)
{
    child->setParent(nullptr);
    child->hide();
    child->resize(0, 0);
    m_adopted.removeAll(child);
}

void InterferenceFullView::adopt(QWidget* child)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    // setParent hides a widget, so show has to come after it. The call also brings back a widget
    // that already belonged to the view but was hidden, which means that adopting something always
    // makes it shown.
    child->show();
    if (!m_adopted.contains(child))
        m_adopted.append(child);
}

// Raises a child without letting it cover the loader or an open settings panel: both are raised
// again after it, the settings panel last, so it ends on top. Bars and strips should be raised
// through here rather than directly.
void InterferenceFullView::raiseChild(QWidget* child)
{
    child->raise();
    if (m_loader->isVisible())
        m_loader->raise();
    if (m_settingsPanel->isVisible())
        m_settingsPanel->raise();
}

// Computes every rectangle of the layout from the view's size, tile size and DPI scale. Region 1
// is the header row, 2 the plot alone, 3 and 4 the plot and waterfall halves, 5 the filters, 6 the
// HDR row, 7 the graph options, 8 the capture button, 9 the colour bar, 10 the cursors, 11 the
// settings, 12 the waterfall button, 13 and 14 the large tile's settings and filter buttons, 15
// and 16 its two cursor read-outs. Some regions are only starting points, which updateLayout and
// layoutPlots adjust to real widget sizes.
void InterferenceFullView::computeRegions()
{
    const double X = x();
    const double Y = y();
    const double H = height();
    const double d = m_dpiScale;
    const double s = kSpacing;
    // W is the base width the other widths are fractions of. The large tile uses a fixed one, 589
    // pixels at scale 1, whatever the width of the view; other sizes take their share of the view
    // through m_plotWidthRatio.
    double W = m_tileSize == 3 ? double(int(635 * 0.928 * d)) : double(int(width() * m_plotWidthRatio));
    // The side column (settings, filters, cursors) is at least as wide and
    // its settings as high as their content needs to show every value whole;
    // in a view narrow for its DPI the plots give up the width it lacks.
    const QSize settingsNeed = m_settingsPanel->sizeHint();
    const double sideNeed = std::max({double(settingsNeed.width()), 270 * d,
                                      double(m_cursorPanel->minimumSizeHint().width()),
                                      double(m_filterSection->minimumSizeHint().width())});
    // From the plots' right edge to the column (regions 7 and 11); in the
    // full view also clear of the waterfall's colour bar (region 9, scaled).
    const double sideLeft = m_tileSize == 5 ? std::max(s + 30 + 30 * d, 80 * d + 1 + s) : s + 30 + 30 * d;
    // In the full view the plots take 0.95 W and the column the larger of 0.22 W and sideNeed. If
    // the sum exceeds the limit, W shrinks until both cases fit. With a limit of 1170 and a need
    // of 270, the bounds are 900 / 0.95 = 947.4 and 1170 / 1.17 = 1000, so W is 947: plots of
    // 899.65 plus a column of 270 stay within 1170.
    if (m_tileSize == 5) {
        const double limit = width() - X - sideLeft - kSideMarginPx;
        if (0.95 * W + std::max(0.22 * W, sideNeed) > limit)
            W = std::max(0.0, std::floor(std::min((limit - sideNeed) / 0.95, limit / 1.17)));
    }
    const double sideWidth = m_tileSize == 5 ? std::max(0.22 * W, sideNeed) : 0.22 * W;
    const double hP = m_tileSize == 3 ? 0.8 * H : 0.75 * H;
    const double Wp = m_tileSize == 5 ? 0.95 * W : W;
    auto right = [](const QRectF& r) { return r.x() + r.width(); };
    auto bottom = [](const QRectF& r) { return r.y() + r.height(); };

    // The regions build on each other, so the order of these lines matters: 2 hangs below 1, most
    // others hang on 2, and in the side column 6 follows 11, 5 follows 6 and 10 follows 5. In a
    // full view 1000 high, region 1 ends at 80, region 2 starts one spacing lower and is 750 high,
    // and regions 3 and 4 get 375 each.
    QMap<int, QRectF> r;
    r[1] = QRectF(0.05 * W + s, -20, W - 2 * s, 0.1 * H);
    r[2] = QRectF(X, bottom(r[1]) + s, Wp, hP);
    r[3] = QRectF(X, r[2].y(), Wp, hP / 2);
    r[4] = QRectF(X, r[2].y() + hP / 2, Wp, hP / 2);
    r[8] = QRectF(right(r[2]) + s - 10, r[4].y(), 30, 30);
    r[9] = QRectF(right(r[2]) + s - 45, r[4].y() + 30 + 10, 80, 100);
    r[7] = QRectF(right(r[2]) + s - 10, r[2].y(), 60 * d, 120 * d);
    r[12] = QRectF(right(r[2]) - 170 * d, bottom(r[2]) + 20, 130, 30);
    // A column that would run below the view (a high DPI in a low view)
    // closes up: the settings start at the top, the HDR row follows them closely.
    double settingsTop = r[7].y() - 40;
    double hdrGap = 3 * s;
    if (m_tileSize == 5) {
        const double settingsHeight = std::max(0.25 * H, double(settingsNeed.height()));
        const double columnHeight = settingsHeight + hdrGap + 35 + m_filterSection->minimumSizeHint().height() + s
            + m_cursorPanel->minimumSizeHint().height();
        // The column closes up in two steps: the gap above the HDR row drops from three spacings
        // to one, which is why 2 * s comes off the height, and the top moves up by what is still
        // lacking. It never moves down, nor above the side margin unless it already was. With a
        // top of 100 and a margin of 10, a closed position of 60 gives 60, while one of -30 stops
        // at 10.
        if (settingsTop + columnHeight > H - kSideMarginPx) {
            hdrGap = s;
            const double closed = H - kSideMarginPx - (columnHeight - 2 * s);
            settingsTop = std::max(std::min(closed, settingsTop), std::min(kSideMarginPx, settingsTop));
        }
    }
    r[11] = QRectF(right(r[2]) + sideLeft, settingsTop, sideWidth,
                   m_tileSize == 5 ? std::max(0.25 * H, double(settingsNeed.height())) : 0.25 * H);
    r[6] = QRectF(r[11].x(), bottom(r[11]) + hdrGap, 75, 35);
    // Without the HDR label the filters start where its row would have been, so no empty row is
    // left in the column.
    const double top5 = m_hdrLabel->isVisible() ? bottom(r[6]) : bottom(r[11]) + hdrGap;
    r[5] = QRectF(r[11].x(), top5, sideWidth, std::max(0.25 * H, 220.0));
    // File playback shows neither settings nor filters, so the cursors move up to the head of the
    // column instead of staying below an empty space.
    const double top10 = m_connectionType == kConnectionFilePlayback ? r[7].y() - 10 : bottom(r[5]) + s;
    r[10] = QRectF(r[11].x(), top10, sideWidth, 150 * d);
    r[13] = QRectF(r[7].x(), r[7].y() + 0.3 * hP, 30, 36);
    r[14] = QRectF(r[13].x(), bottom(r[13]) + s, 30, 36);
    r[15] = QRectF(X + 0.1 * W, Y + 0.85 * H, 150, 60);
    r[16] = QRectF(X + 0.7 * W, Y + 0.85 * H, 150, 60);
    m_regions = r;
}

// The one layout pass, run on every resize and whenever filter data changes the height of the
// section. The order is fixed by what each step reads: regions first, then the row measures, then
// the controls and bars, then the plots, and last the side column and the record button, which
// line up with widgets already placed.
void InterferenceFullView::updateLayout()
{
    if (!m_active)
        return;
    computeRegions();
    updateTitle();
    rebuildConstellationBar();
    updateAxisLabels();
    // The row height follows the header row within 18 to 40 pixels. A view 800 high has a header
    // of 80, giving 80 / 3.7 = 21.6 and a unit of 16.2; one 400 high would give 10.8 and is held
    // at 18, and one 1600 high would give 43.2 and is held at 40.
    m_rowHeight = std::clamp(m_regions.value(1).height() / 3.7, 18.0, 40.0);
    m_rowUnit = 0.75 * m_rowHeight;
    placeLoader();
    layoutControls();
    // The row measures then follow the height the constellation bar really has, so that the
    // frequency and refresh bars match it. For a row height of 21.6 the bar is asked to be 24
    // high; if it is, the rows become 24 and the unit 18. A font without a pixel size reports -1
    // and leaves the measures alone.
    const int barFont = m_consBar->font().pixelSize();
    if (barFont != int(m_rowUnit) && barFont > 0 && m_consBar->height() > 0) {
        m_rowHeight = std::min(double(m_consBar->height()), 40.0);
        m_rowUnit = 0.75 * m_rowHeight;
    }
    // Both bars need their final size before layoutPlots, which places them by their width and
    // takes the height they use from the plot.
    if (frequencyBarShown())
        layoutFrequencyBar();
    if (m_multiTrace)
        layoutRefreshBar();
    layoutPlots();

    const bool playback = m_connectionType == kConnectionFilePlayback;
    const double d = m_dpiScale;
    if (!playback)
        layoutFilterSection();
    // Region 10 assumed the planned height of the filter section. Its real height depends on its
    // rows, so the cursors are moved to just below where the section actually ends.
    QRectF r10 = m_regions.value(10);
    if (m_filterSection->isVisible())
        r10.moveTop(m_filterSection->geometry().bottom() + kSpacing);
    // Lower down than the view has room for (a high DPI in a low window), the
    // cursors keep what they need and no more, inside the view.
    if (m_tileSize == 5 && r10.bottom() > height() - kSideMarginPx)
        r10.setHeight(std::max(double(m_cursorPanel->minimumSizeHint().height()),
                               height() - kSideMarginPx - r10.top()));
    // A widget is never made smaller than its minimum, so the minimum height is lowered along with
    // the region. With a fixed 150, setGeometry would push the panel out of a low view.
    m_cursorPanel->setMinimumSize(int(270 * d), std::min(150, int(r10.height())));
    m_cursorPanel->setGeometry(r10.toRect());
    m_cursorPanel->show();
    m_cursor1->setVisible(m_tileSize == 3);
    m_cursor2->setVisible(m_tileSize == 3);
    if (m_tileSize == 3) {
        m_cursor1->setGeometry(m_regions.value(15).toRect());
        m_cursor2->setGeometry(m_regions.value(16).toRect());
    }
    if (!playback) {
        const QRectF r6 = m_regions.value(6);
        m_hdrLabel->setFont(boldFont(12 * d));
        m_hdrLabel->setGeometry(QRectF(r6.x() + kSpacing, r6.y(), r6.width() * d, r6.height()).toRect());
        m_hdrSwitch->setGeometry(QRectF(m_hdrLabel->geometry().right() + kSpacing, r6.y(), r6.width(),
                                        r6.height()).toRect());
        m_hdrSwitch->setIconSize(m_hdrSwitch->size());
        m_hdrLabel->show();
        m_hdrSwitch->show();
    } else {
        m_hdrLabel->hide();
        m_hdrSwitch->hide();
    }
    // The record button takes its left edge from the plot and its row from the waterfall button,
    // so this has to come after layoutControls and layoutPlots.
    if (m_recordButton && m_tileSize == 5) {
        const QRect wb = m_waterfallButton->geometry();
        m_recordButton->setGeometry(m_plot->x(), wb.y(), wb.width(), wb.height());
        m_recordButton->show();
        // The link (or a recording error) stays below the button.
        if (!m_recordLink->text().isEmpty()) {
            m_recordLink->move(m_recordButton->x(), int(m_recordButton->y() + m_recordButton->height() + kSpacing));
            m_recordLink->show();
        }
    }

    QColor background = CTheme::tileBackground();
    if (m_tileSize == 5) {
        background = QColor(QStringLiteral("#FFFFFF"));
    } else {
        // Outside the full view the side column is hidden at the end of each pass, after the code
        // above has placed and partly shown it. The null test is for the record widgets, which
        // exist only if the theme offers recording.
        for (QWidget* w : {static_cast<QWidget*>(m_settingsPanel), static_cast<QWidget*>(m_filterSection),
                           static_cast<QWidget*>(m_hdrLabel), static_cast<QWidget*>(m_hdrSwitch),
                           static_cast<QWidget*>(m_cursorPanel), static_cast<QWidget*>(m_recordButton),
                           static_cast<QWidget*>(m_recordLink)})
            if (w)
                w->hide();
    }
    emit updateLegendVisiblity(m_tileSize == 5);
    setStyleSheet(rgbStyle(background));

    if (InterferencePlotTheme* theme = m_plot->theme()) {
        const QString style = QStringLiteral("QWidget{background-color:%1;}").arg(theme->backgroundColor().name());
        for (QWidget* w : {static_cast<QWidget*>(m_graphOptions), static_cast<QWidget*>(m_settingsButton),
                           static_cast<QWidget*>(m_addFilterButton), static_cast<QWidget*>(m_waterfallButton),
                           static_cast<QWidget*>(m_captureButton)})
            w->setStyleSheet(style);
    }
}

void InterferenceFullView::layoutControls()
{
    const double d = m_dpiScale;
    const double s = kSpacing;
    const QRectF r1 = m_regions.value(1);
    const bool playback = m_connectionType == kConnectionFilePlayback;

    // Title: laid out for its font, kept hidden.
    adopt(m_titleLabel);
    double titleHeight = r1.height();
    if (m_sourceMode == 2)
        titleHeight -= m_rowHeight + s;
    m_titleLabel->setGeometry(QRectF(r1.x() + s + 0.05 * r1.width(), r1.y() + s, 0.4 * r1.width(),
                                     std::max(0.0, titleHeight)).toRect());
    const double factor = m_sourceMode == 2 ? m_titleScalePass : m_titleScaleWide;
    m_titleLabel->setFont(boldFont(d * m_rowUnit * factor));
    m_titleLabel->hide();
    m_showLabel->hide();
    m_showButton->hide();

    const QRectF r11 = m_regions.value(11);
    // The minimum takes precedence over the region: at scale 1 the panel is at least 270 by 220,
    // even where region 11 is smaller.
    m_settingsPanel->setMinimumSize(int(270 * d), 220);
    m_settingsPanel->setGeometry(r11.toRect());
    if (playback)
        m_settingsPanel->hide();
    else if (m_tileSize == 5)
        m_settingsPanel->show();

    if (m_tileSize == 5) {
        const QRectF r12 = m_regions.value(12);
        m_waterfallButton->setFont(boldFont(10 * d));
        m_waterfallButton->setGeometry(QRectF(r12.x(), r12.y(), r12.width() * d, r12.height()).toRect());
        m_waterfallButton->show();
    } else {
        m_waterfallButton->hide();
    }
    m_captureButton->setGeometry(m_regions.value(8).toRect());

    layoutConstellationBar();

    m_graphOptions->setGeometry(m_regions.value(7).toRect());
    m_graphOptions->show();
    // The large tile has no room for the side column and offers two small buttons in its place.
    // The waterfall button, record button and colour bar belong to the larger view and are put
    // away here.
    if (m_tileSize == 3 && !playback) {
        m_settingsButton->setGeometry(m_regions.value(13).toRect());
        m_addFilterButton->setGeometry(m_regions.value(14).toRect());
        m_settingsButton->show();
        m_addFilterButton->show();
        m_waterfallButton->hide();
        if (m_recordButton)
            m_recordButton->hide();
        m_colorScale->hide();
    } else {
        m_settingsButton->hide();
        m_addFilterButton->hide();
    }
}

void InterferenceFullView::layoutConstellationBar()
{
    const double d = m_dpiScale;
    const QRectF r1 = m_regions.value(1);
    adopt(m_consBar);
    m_consBar->setButtonFont(boldFont(10 * d));
    m_consBar->setFont(boldFont(10 * d));
    m_consBar->setButtonHeight(m_rowHeight + 3);
    m_consBar->setAvailableWidth(0.3 * r1.width());
    m_consBar->setHorizontalPadding(int(m_barPaddingX * m_rowHeight));
    m_consBar->setVerticalPadding(int(m_barPaddingY * m_rowHeight));
    m_consBar->arrangeButtons();
    m_consBar->resize(int(600 * d), int(m_rowHeight + 3));
    // The bar sits on the bottom edge of the header row, 40 percent in. In other source modes it
    // keeps the position it has, though its size is still updated.
    if (m_sourceMode == 1 || m_sourceMode == 2)
        m_consBar->move(int(0.4 * r1.width()), int(r1.y() + r1.height() - m_rowHeight - 3));
}

// Sizes the frequency bar but does not position it; layoutPlots moves it, since its place depends
// on whether the refresh bar lies above it. Adopting also shows the bar, so call this only when it
// should be seen, as updateLayout does by asking frequencyBarShown first.
void InterferenceFullView::layoutFrequencyBar()
{
    const QRectF r1 = m_regions.value(1);
    adopt(m_freqBar);
    raiseChild(m_freqBar);
    m_freqBar->setButtonFont(boldFont(10 * m_dpiScale));
    m_freqBar->setButtonHeight(m_rowHeight);
    m_freqBar->setAvailableWidth(0.3 * r1.width());
    m_freqBar->setHorizontalPadding(int(m_barPaddingX * m_rowHeight));
    m_freqBar->setVerticalPadding(int(m_barPaddingY * m_rowHeight));
    m_freqBar->setSpacing(1);
    m_freqBar->arrangeButtons();
    m_freqBar->resize(int(m_freqBar->preferredWidth()), int(m_rowHeight));
}

void InterferenceFullView::layoutRefreshBar()
{
    const QRectF r2 = m_regions.value(2);
    adopt(m_refreshBar);
    raiseChild(m_refreshBar);
    if (m_tileSize == 3) {
        m_refreshBar->setButtonFont(boldFont(8 * m_dpiScale));
        m_refreshBar->setAvailableWidth(0.85 * r2.width());
    } else {
        m_refreshBar->setButtonFont(boldFont(10 * m_dpiScale));
        m_refreshBar->setAvailableWidth(0.5 * r2.width());
    }
    m_refreshBar->setSpacing(kSpacing);
    m_refreshBar->setHorizontalPadding(int(m_barPaddingX * m_rowHeight));
    m_refreshBar->setVerticalPadding(int(m_barPaddingY * m_rowHeight));
    m_refreshBar->showAllButtons();
    // A button naming its signals on a second line is as high as both lines
    // need in the bar's font, at any DPI.
    const double buttonHeight = std::max(1.5 * m_rowHeight, double(m_refreshBar->tallestButtonHeight()));
    // With a row height of 20 the buttons are 30 high, unless the tallest one needs more, say 34,
    // which then applies to the whole bar. The width is read after arrangeButtons, so that it
    // reflects this font and height.
    m_refreshBar->setButtonHeight(buttonHeight);
    m_refreshBar->arrangeButtons();
    m_refreshBar->resize(int(m_refreshBar->preferredWidth()), int(buttonHeight));
}

bool InterferenceFullView::frequencyBarShown() const
{
    // Asks for the bar's own hidden state rather than isVisible, which would also be false while
    // the view itself is not on screen. The parent test leaves out a bar that was never adopted or
    // has been released.
    return m_freqBar->parentWidget() == this && !m_freqBar->isHidden();
}

// Places the plot, the strips and bars above it, the axis labels and, if shown, the waterfall. top
// and Hr hold the free area that remains: each strip moves top down and takes its height off Hr,
// and the plot gets the rest. The waterfall decides whether the plot has region 2 to itself or
// only the upper half, region 3.
void InterferenceFullView::layoutPlots()
{
    const double d = m_dpiScale;
    const double s = kSpacing;
    const QRectF R = m_regions.value(m_waterfallShown ? 3 : 2);
    const QRectF r4 = m_regions.value(4);
    // The margin for the axis labels is 2 percent of the width but at least 20 pixels: a region
    // 900 wide gives 18 and so uses 20, one 1200 wide uses 24.
    const double m = 0.02 * R.width() > 20 ? 0.02 * R.width() : 20;
    const double left = R.x() + m;
    const double Wr = std::max(R.width() - m, 0.0);
    double top = R.y();
    double Hr = std::max(R.height() - m, 0.0);
    const QString plotBackground =
        m_plot->theme() ? rgbStyle(m_plot->theme()->backgroundColor()) : rgbStyle(Qt::white);

    // A strip in the plot's background colour lies behind each bar, so the bar looks like part of
    // the plot. The strip is raised before its bar; the other way round it would cover the
    // buttons.
    if (m_multiTrace) {
        adopt(m_refreshBar);
        const double stripHeight = m_refreshBar->height() + s;
        m_refreshStrip->setGeometry(QRectF(left + 5, R.y() + s, Wr - 40, stripHeight).toRect());
        m_refreshStrip->setStyleSheet(plotBackground);
        m_refreshStrip->show();
        m_refreshBar->move(int(R.width() - m_refreshBar->width() - s - 35), int(R.y()));
        // QRect::bottom is the last row inside the rectangle, so adding 1 gives the first free row
        // below the bar.
        top = m_refreshBar->geometry().bottom() + 1;
        Hr -= stripHeight;
        raiseChild(m_refreshStrip);
        raiseChild(m_refreshBar);
    } else {
        m_refreshStrip->setGeometry(QRect());
        m_refreshStrip->hide();
        m_refreshBar->hide();
    }
    if (frequencyBarShown()) {
        const double stripHeight = m_rowHeight + s;
        m_freqStrip->setGeometry(QRectF(left, top, Wr, stripHeight).toRect());
        m_freqStrip->setStyleSheet(plotBackground);
        m_freqStrip->show();
        m_freqBar->move(int(R.width() - m_freqBar->width() - s), int(top + s));
        top += stripHeight;
        Hr -= stripHeight;
        raiseChild(m_freqStrip);
        raiseChild(m_freqBar);
    } else {
        m_freqStrip->setGeometry(QRect());
        m_freqStrip->hide();
    }
    adopt(m_plot);
    // For a region 1000 wide starting at 0 the margin is 20, so the plot starts at 25 and is 940
    // wide, ending 35 pixels before the region does. The floors at 0 keep a very small view from
    // asking for a negative size.
    m_plot->setGeometry(QRectF(left + 5, top, std::max(Wr - 40, 0.0), std::max(Hr, 0.0)).toRect());

    const QFont f15 = boldFont(15 * d);
    m_plotXLabel->setFont(f15);
    m_plotYLabel->setFont(f15);
    m_plotYLabel->setAngle(270);
    m_plotYLabel->setAlignment(Qt::AlignCenter);
    const int xLabelWidth = QFontMetrics(f15).horizontalAdvance(QStringLiteral("Frequency(MHz)"));
    m_plotXLabel->setGeometry(QRectF(R.x() + R.width() / 2.5, m_plot->geometry().bottom() + 1, xLabelWidth,
                                     m + 5).toRect());
    m_plotYLabel->setGeometry(QRectF(R.x() - 5 * d, R.y() + 0.4 * R.height(), 5 * d + m, R.height()).toRect());

    if (m_waterfallShown) {
        adopt(m_waterfall);
        // Uses the same left edge and width as the plot above, so that the two frequency axes line
        // up.
        m_waterfall->setGeometry(QRectF(left + 5, r4.y(), std::max(Wr - 40, 0.0), r4.height()).toRect());
        adopt(m_waterfallXLabel);
        adopt(m_waterfallYLabel);
        m_waterfallXLabel->setFont(f15);
        m_waterfallYLabel->setFont(f15);
        m_waterfallYLabel->setAngle(270);
        m_waterfallXLabel->setGeometry(QRectF(m_plotXLabel->x(), m_waterfall->geometry().bottom() + 1, xLabelWidth,
                                              std::max(m - 4, 0.0)).toRect());
        m_waterfallYLabel->setGeometry(QRectF(m_plotYLabel->x(), m_waterfall->y() + 0.4 * m_waterfall->height() - 15,
                                              m + 5, r4.height()).toRect());
        adopt(m_colorScale);
        const QRectF r9 = m_regions.value(9);
        // The colour bar starts below the capture button, so it is shorter than the waterfall by
        // that button's height. Its left edge comes from the placed waterfall; region 9 supplies
        // only the top and the width, which is scaled by the DPI here.
        const int scaleHeight = std::max(0, m_waterfall->height() - m_captureButton->height());
        m_colorScale->setGeometry(m_waterfall->geometry().right() + 1, int(r9.y()), int(r9.width() * d),
                                  scaleHeight);
        m_colorScale->resizePlot(int(r9.width() * d), scaleHeight);
        m_captureButton->show();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(m_waterfall), static_cast<QWidget*>(m_waterfallXLabel),
                           static_cast<QWidget*>(m_waterfallYLabel), static_cast<QWidget*>(m_captureButton),
                           static_cast<QWidget*>(m_colorScale)})
            w->hide();
    }
}

// In the large tile the settings and filter panels lie over the plot, and a mouse release that
// reaches the view closes them. The full view keeps both open.
void InterferenceFullView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tileSize == 3) {
        m_settingsPanel->hide();
        m_filterSection->hide();
        // The filter dialog comes with the filter management.
    }
    QWidget::mouseReleaseEvent(event);
}

void InterferenceFullView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class runs first and ignore comes last, so the event is sure to end up ignored and
    // travels on to the parent.
    QWidget::mouseDoubleClickEvent(event);
    // The tile changes its size on a double click.
    event->ignore();
}

// A plain QWidget subclass does not paint its style sheet background by itself. Without this the
// colour set at the end of updateLayout would not show.
void InterferenceFullView::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// While the view is inactive updateLayout returns at once, so a resize before the first show costs
// nothing; that show refreshes the view.
void InterferenceFullView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

// Activates the view when the program shows it. Spontaneous events come from the window system,
// for example when a minimized window is restored; they and a minimized m_windowState leave the
// state alone, so restoring does not start the view afresh. The loader appears only if this event
// did the activating.
void InterferenceFullView::showEvent(QShowEvent* event)
{
    bool activated = false;
    if (!event->spontaneous() && m_windowState != Qt::WindowMinimized && !m_active) {
        m_active = true;
        m_plot->setPlotEnabled(true);
        m_stopRetries = false;
        refreshView();
        activated = true;
    }
    QWidget::showEvent(event);
    if (activated)
        showLoader();
}

// Counterpart of showEvent with the same conditions, so minimizing the window keeps the view
// active. Clearing m_active also stops layout passes until the next show. The loader is hidden
// even if the view was not active.
void InterferenceFullView::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && m_windowState != Qt::WindowMinimized) {
        if (m_active) {
            m_active = false;
            m_plot->setPlotEnabled(false);
            m_stopRetries = false;
        }
        hideLoader();
    }
    QWidget::hideEvent(event);
}

void InterferenceFullView::layoutFilterSection()
{
    const QRectF r5 = m_regions.value(5);
    const QRectF r11 = m_regions.value(11);
    const double d = m_dpiScale;
    // A programmable filter can be added in bands without a fixed band-pass
    // filter only while one of them is free.
    bool enabled = m_band == CGPSDataHelper::eL1Band || m_band == CGPSDataHelper::eL2Band
        || m_band == CGPSDataHelper::eL5Band;
    if (!enabled) {
        for (CGPSDataHelper::eITBFilterSwitch state : qAsConst(m_programmableFilterStatus))
            if (state == CGPSDataHelper::eDisable)
                enabled = true;
    }
    m_filterSection->setAddButtonEnabled(enabled);
    // Each pass starts again with open frames and closes them only if the room is too small.
    // Otherwise a view that was once low would keep its closed frames after it had grown.
    m_filterSection->setCloseFrames(false);
    m_filterSection->setFilterRows(m_filterRows);
    // In a view low for its DPI the section gives the cursors below it the
    // room they need, keeping what its own rows need; where even that is
    // more than the room, its frames close up around their rows.
    int minimumHeight = int(220 * d);
    if (m_tileSize == 5) {
        // The room is what remains between the section's top and the cursors' own need. At scale
        // 1, with a room of 180 and closed rows that need 160, the minimum is 180; with a room of
        // 120 it is 160, as the rows come first. With plenty of room it is 220, or more if the
        // rows need it.
        const double below = kSpacing + m_cursorPanel->minimumSizeHint().height() + kSideMarginPx;
        const int room = int(height() - r5.y() - below);
        m_filterSection->setMinimumHeight(0);
        if (room < m_filterSection->minimumSizeHint().height()) {
            m_filterSection->setCloseFrames(true);
            m_filterSection->setFilterRows(m_filterRows);
        }
        // Never less than its rows need, whatever the room: a row squeezed
        // out of the box would hide its Remove and Edit.
        minimumHeight = std::max(std::min(minimumHeight, room), m_filterSection->minimumSizeHint().height());
    }
    m_filterSection->setMinimumSize(int(270 * d), minimumHeight);
    m_filterSection->setGeometry(QRectF(r5.x(), r5.y(), r11.width(), r5.height()).toRect());
    // Rows wider than the column widen the section; it then reaches left
    // rather than past the view's right edge.
    if (m_filterSection->geometry().right() >= width())
        m_filterSection->move(std::max(0, width() - m_filterSection->width() - 1), m_filterSection->y());
    // The full view always shows the section; the large tile only while the
    // user has opened it.
    if (m_tileSize == 5 || m_filterSection->isVisible()) {
        m_filterSection->show();
        raiseChild(m_filterSection);
    }
}

// Identifies a filter across two lists and names its row. A filter with an id is known by it, so
// id 1 gives "FI1". One without is known by its values: frequency 3, type 1 and switch 0 give
// "FE310". The switch is part of that second key, so toggling such a filter makes it count as a
// different one.
QString InterferenceFullView::filterKey(const Filter& filter)
{
    if (filter.filterId == -1)
        return QStringLiteral("FE") + QString::number(filter.frequency) + QString::number(filter.type)
            + QString::number(filter.filterSwitch);
    return QStringLiteral("FI") + QString::number(filter.filterId);
}

// Compares by key, so order does not matter: the same two filters in swapped places give two
// matches and no difference. A shared key with any other value changed is a difference at once,
// and a key without a partner leaves the count short. Values are compared exactly, with no
// tolerance.
bool InterferenceFullView::filterListsDiffer(const QList<Filter>& newFilters, const QList<Filter>& oldFilters)
{
    if (newFilters.size() != oldFilters.size())
        return true;
    int matches = 0;
    for (const Filter& f : newFilters) {
        const QString key = filterKey(f);
        for (const Filter& old : oldFilters) {
            if (filterKey(old) != key)
                continue;
            if (old.type != f.type || old.frequency != f.frequency || old.filterSwitch != f.filterSwitch
                || old.first != f.first || old.second != f.second || old.third != f.third)
                return true;
            ++matches;
            break;
        }
    }
    return matches != newFilters.size();
}

void InterferenceFullView::onDetailedFilterData(QList<Filter> filters)
{
    // A list equal to the current one stops here, so the rows are not torn down and rebuilt,
    // possibly under the user's pointer, each time the same data comes in.
    if (!filterListsDiffer(filters, m_filters))
        return;
    m_filters = filters;
    rebuildFilterRows();
    // The section's height follows its rows, and the cursor panel below it.
    if (m_connectionType != kConnectionFilePlayback)
        updateLayout();
}

void InterferenceFullView::onDigitalPaths(QMap<CGPSDataHelper::eITBFrequencyType, qint32> paths)
{
    // The paths decide which filters get a row and which share one, so a change rebuilds the rows
    // although the filters themselves are the same.
    if (paths == m_digitalPaths)
        return;
    m_digitalPaths = paths;
    rebuildFilterRows();
    if (m_connectionType != kConnectionFilePlayback)
        updateLayout();
}

// Rebuilds the rows from m_filters, m_digitalPaths and m_band, and has to run after a change to
// any of them. The old rows are deleted through the event loop, so a rebuild that starts from a
// row's own button signal does not destroy the row while it is still sending.
void InterferenceFullView::rebuildFilterRows()
{
    for (const QList<CInterferenceFilterWidget*>& rows : qAsConst(m_filterRows))
        for (CInterferenceFilterWidget* row : rows) {
            // Out of the section now: the section is refilled below or at
            // the next layout pass, and a scheduled row must not show meanwhile.
            row->hide();
            row->deleteLater();
        }
    m_filterRows.clear();
    QList<QPair<int, qint32>> bandPassTaken;
    // Only the filters of the band on show: a filter of another band listed
    // here would read as acting on this one.
    const QList<CGPSDataHelper::eITBFrequencyType> bandFrequencies = CGPSDataHelper::frequenciesOfBand(m_band);
    for (const Filter& filter : qAsConst(m_filters)) {
        const auto frequency = CGPSDataHelper::eITBFrequencyType(filter.frequency);
        // A frequency without a known path reads as -1 and is skipped, so no rows appear until the
        // digital paths have arrived, even if the filters came first.
        const qint32 path = m_digitalPaths.value(frequency, -1);
        if (path == -1 || filter.type == -1 || !bandFrequencies.contains(frequency))
            continue;
        // One band-pass row per digital path: frequencies on one path share it.
        if (filter.type == CGPSDataHelper::eBandPassFilter) {
            const QPair<int, qint32> taken(filter.type, path);
            if (bandPassTaken.contains(taken))
                continue;
            bandPassTaken.append(taken);
        }
        addFilterRow(filter);
    }
    m_filterSection->setFilterRows(m_filterRows);
}

// Adds one row under the filter's type, unless that type already has a row with the same key; the
// first one wins. The row is created without a parent and is tracked in m_filterRows, through
// which rebuildFilterRows later hides and deletes it.
void InterferenceFullView::addFilterRow(const Filter& filter)
{
    const QString key = filterKey(filter);
    for (CInterferenceFilterWidget* row : m_filterRows.value(filter.type))
        if (row->key().compare(key, Qt::CaseInsensitive) == 0)
            return;
    auto* row = new CInterferenceFilterWidget(nullptr);
    row->setFilterMode(filter.type);
    row->setKey(key);
    row->setButtonMode(filter.filterSwitch);
    row->setFilterToolTip(filter.type, CGPSDataHelper::eITBProgFilterID(filter.filterId), filter.first,
                          filter.third, CGPSDataHelper::eITBFrequencyType(filter.frequency));
    CustomITBBtnGroup* bar = row->buttonGroup();
    bar->setAllButtonsColor(QColor(QStringLiteral("#D9D9D9")));
    // The two special colours are set after the common one, so that it cannot replace them.
    bar->setButtonColor(CInterferenceFilterWidget::removeKey(), QColor(QStringLiteral("#EF9EA5")));
    bar->setButtonColor(CInterferenceFilterWidget::editKey(), QColor(QStringLiteral("#9EC8C7")));
    m_filterRows[filter.type].append(row);
    connect(row, &CInterferenceFilterWidget::esFilterButtonClick, this, &InterferenceFullView::onFilterClicked,
            Qt::UniqueConnection);
}

