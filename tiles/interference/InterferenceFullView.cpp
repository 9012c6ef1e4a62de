#include "InterferenceFullView.h"

#include "CInterferenceCursorWidget.h"
#include "CWaterfallPlot.h"
#include "CustomITBBtnGroup.h"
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
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
int primaryScreenWidth()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1920;
}
}

InterferenceFullView::InterferenceFullView(QWidget* parent) : QWidget(parent)
{
    construct(primaryScreenWidth());
}

InterferenceFullView::InterferenceFullView(int screenWidth, QWidget* parent) : QWidget(parent)
{
    construct(screenWidth);
}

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

void InterferenceFullView::construct(int screenWidth)
{
    m_dpiScale = screenScale();
    int minimumWidth = 0;
    screenLayout(screenWidth, minimumWidth, m_plotWidthRatio);
    if (minimumWidth > 0)
        setMinimumWidth(minimumWidth);

    const QColor rest(QStringLiteral("#D9D9D9"));
    // The filter dialog and the filter rows come with the filter management;
    // the filter section is an empty frame until then.
    m_plot = new InterferencePlot(nullptr);
    m_waterfall = new CWaterfallPlot(nullptr);
    m_colorScale = new CColorScale(nullptr);
    m_colorScale->hide();
    m_freqBar = new CustomITBBtnGroup(nullptr);
    m_freqBar->setAllButtonsColor(rest);
    m_freqBar->hide();
    m_filterSection = new QWidget(this);
    m_filterSection->setObjectName(QStringLiteral("filterSection"));
    m_filterSection->hide();
    m_cursorPanel = new CInterferenceCursorWidget(this);
    m_cursor1 = new CXtraLargeCusrsorWidget(this);
    m_cursor2 = new CXtraLargeCusrsorWidget(this);
    m_consBar = new CustomITBBtnGroup(nullptr);
    m_consBar->setAllButtonsColor(rest);
    m_titleLabel = new QLabel(QStringLiteral("Interference Tool Kit"), this);
    m_showLabel = new QLabel(QStringLiteral("Show PassBand Data Plot"), this);
    m_showLabel->setAlignment(Qt::AlignCenter);
    m_showLabel->setStyleSheet(QStringLiteral("QLabel{background-color:none}"));
    m_showLabel->hide();
    // Save, zoom and zoom-clear buttons come with the graph options.
    m_graphOptions = new QWidget(this);
    m_graphOptions->setObjectName(QStringLiteral("graphOptions"));
    m_graphOptions->resize(60, 120);
    m_plotXLabel = new QLabel(this);
    m_plotYLabel = new CRotatableLabel(this);
    m_waterfallXLabel = new QLabel(nullptr);
    m_waterfallYLabel = new CRotatableLabel(nullptr);
    m_waterfallYLabel->setText(QStringLiteral("Elapsed Time(Sec)"));
    m_refreshStrip = new QWidget(this);
    m_freqStrip = new QWidget(this);
    m_showButton = new CustomITBButton(nullptr);
    m_showButton->setText(QStringLiteral("Show WideBand Data Plot"));
    m_showButton->setBackgroundColor(rest);
    m_refreshBar = new CustomITBBtnGroup(nullptr);
    m_refreshBar->setAllButtonsColor(rest);

    // Side controls: the settings panel's contents come with the settings panel.
    m_settingsPanel = new QWidget(this);
    m_settingsPanel->setObjectName(QStringLiteral("settingsPanel"));
    m_settingsPanel->hide();
    m_settingsButton = new QToolButton(this);
    m_addFilterButton = new QToolButton(this);
    m_waterfallButton = new QPushButton(QStringLiteral("Show Waterfall Plot"), this);
    m_captureButton = new QPushButton(this);
    m_hdrLabel = new QLabel(QStringLiteral("HDR"), this);
    m_hdrSwitch = new QToolButton(this);
    m_hdrSwitch->setCheckable(true);
    m_recordButton = new QPushButton(QStringLiteral("Start Recording"), this);
    m_recordLink = new QLabel(this);
    m_recordButton->setVisible(CTheme::showItkRecordOption());
    m_recordLink->hide();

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
    // Child of the view: it cannot fire after the view is gone.
    m_loaderTimer = new QTimer(this);
    m_loaderTimer->setInterval(m_loaderWait);

    setStyleSheet(rgbStyle(CTheme::tileBackground()));
    setBand(1);
    m_sources.clear();
    m_sources.append(CGPSDataHelper::eITBDataSource(1));
}

InterferenceFullView::~InterferenceFullView()
{
    // Widgets that may never have been adopted have no parent.
    for (QWidget* w : {static_cast<QWidget*>(m_plot), static_cast<QWidget*>(m_waterfall),
                       static_cast<QWidget*>(m_waterfallXLabel), static_cast<QWidget*>(m_waterfallYLabel),
                       static_cast<QWidget*>(m_colorScale), static_cast<QWidget*>(m_freqBar),
                       static_cast<QWidget*>(m_consBar), static_cast<QWidget*>(m_showButton),
                       static_cast<QWidget*>(m_refreshBar)}) {
        if (w && !w->parent())
            delete w;
    }
}

QString InterferenceFullView::rgbStyle(const QColor& c) const
{
    return QStringLiteral("background-color: rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue());
}

QFont InterferenceFullView::boldFont(double pixels) const
{
    QFont font(defaultFontFamily());
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(true);
    return font;
}

void InterferenceFullView::setBand(int band)
{
    if (band == m_band)
        return;
    m_band = band;
    if (m_rowUnit >= kMinimumUnit && m_rowHeight >= kMinimumUnit)
        layoutControls();
    m_plot->setPlotEnabled(false);
}

void InterferenceFullView::setDeviceInfo(int kind, int baudRate)
{
    m_connectionType = kind;
    m_serialBaudRate = baudRate;
}

void InterferenceFullView::setWaterfallShown(bool on)
{
    m_waterfallShown = on;
    m_waterfallButton->setText(on ? QStringLiteral("Hide Waterfall Plot") : QStringLiteral("Show Waterfall Plot"));
    updateLayout();
}

void InterferenceFullView::refreshView()
{
    updateLayout();
}

void InterferenceFullView::adopt(QWidget* child)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    child->show();
    if (!m_adopted.contains(child))
        m_adopted.append(child);
}

void InterferenceFullView::raiseChild(QWidget* child)
{
    child->raise();
    if (m_loader->isVisible())
        m_loader->raise();
    if (m_settingsPanel->isVisible())
        m_settingsPanel->raise();
}

void InterferenceFullView::computeRegions()
{
    const double X = x();
    const double Y = y();
    const double H = height();
    const double d = m_dpiScale;
    const double s = kSpacing;
    const double W = m_tileSize == 3 ? double(int(635 * 0.928 * d)) : double(int(width() * m_plotWidthRatio));
    const double hP = m_tileSize == 3 ? 0.8 * H : 0.75 * H;
    const double Wp = m_tileSize == 5 ? 0.95 * W : W;
    auto right = [](const QRectF& r) { return r.x() + r.width(); };
    auto bottom = [](const QRectF& r) { return r.y() + r.height(); };

    QMap<int, QRectF> r;
    r[1] = QRectF(0.05 * W + s, -20, W - 2 * s, 0.1 * H);
    r[2] = QRectF(X, bottom(r[1]) + s, Wp, hP);
    r[3] = QRectF(X, r[2].y(), Wp, hP / 2);
    r[4] = QRectF(X, r[2].y() + hP / 2, Wp, hP / 2);
    r[8] = QRectF(right(r[2]) + s - 10, r[4].y(), 30, 30);
    r[9] = QRectF(right(r[2]) + s - 45, r[4].y() + 30 + 10, 80, 100);
    r[7] = QRectF(right(r[2]) + s - 10, r[2].y(), 60 * d, 120 * d);
    r[12] = QRectF(right(r[2]) - 170 * d, bottom(r[2]) + 20, 130, 30);
    r[11] = QRectF(r[7].x() + 40 + 30 * d, r[7].y() - 40, 0.22 * W, 0.25 * H);
    r[6] = QRectF(r[11].x(), bottom(r[11]) + 3 * s, 75, 35);
    const double top5 = m_hdrLabel->isVisible() ? bottom(r[6]) : bottom(r[11]) + 3 * s;
    r[5] = QRectF(r[11].x(), top5, 0.22 * W, std::max(0.25 * H, 220.0));
    const double top10 = m_connectionType == kConnectionFilePlayback ? r[7].y() - 10 : bottom(r[5]) + s;
    r[10] = QRectF(r[11].x(), top10, 0.22 * W, 150 * d);
    r[13] = QRectF(r[7].x(), r[7].y() + 0.3 * hP, 30, 36);
    r[14] = QRectF(r[13].x(), bottom(r[13]) + s, 30, 36);
    r[15] = QRectF(X + 0.1 * W, Y + 0.85 * H, 150, 60);
    r[16] = QRectF(X + 0.7 * W, Y + 0.85 * H, 150, 60);
    m_regions = r;
}

void InterferenceFullView::updateLayout()
{
    if (!m_active)
        return;
    computeRegions();
    m_rowHeight = std::clamp(m_regions.value(1).height() / 3.7, 18.0, 40.0);
    m_rowUnit = 0.75 * m_rowHeight;
    layoutControls();
    const int barFont = m_consBar->font().pixelSize();
    if (barFont != int(m_rowUnit) && barFont > 0 && m_consBar->height() > 0) {
        m_rowHeight = std::min(double(m_consBar->height()), 40.0);
        m_rowUnit = 0.75 * m_rowHeight;
    }
    layoutPlots();

    const bool playback = m_connectionType == kConnectionFilePlayback;
    const QRectF r5 = m_regions.value(5);
    const QRectF r11 = m_regions.value(11);
    const double d = m_dpiScale;
    if (!playback) {
        m_filterSection->setGeometry(QRectF(r5.x(), r5.y(), r11.width(), r5.height()).toRect());
        m_filterSection->setMinimumSize(int(270 * d), int(220 * d));
        m_filterSection->show();
    }
    QRectF r10 = m_regions.value(10);
    if (m_filterSection->isVisible())
        r10.moveTop(m_filterSection->geometry().bottom() + kSpacing);
    m_cursorPanel->setMinimumSize(int(270 * d), 150);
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
    if (m_tileSize == 5 && CTheme::showItkRecordOption()) {
        const QRect wb = m_waterfallButton->geometry();
        m_recordButton->setGeometry(m_plot->x(), wb.y(), wb.width(), wb.height());
        m_recordButton->show();
    }

    QColor background = CTheme::tileBackground();
    if (m_tileSize == 5) {
        background = QColor(QStringLiteral("#FFFFFF"));
    } else {
        for (QWidget* w : {m_settingsPanel, m_filterSection, static_cast<QWidget*>(m_hdrLabel),
                           static_cast<QWidget*>(m_hdrSwitch), static_cast<QWidget*>(m_cursorPanel),
                           static_cast<QWidget*>(m_recordButton), static_cast<QWidget*>(m_recordLink)})
            w->hide();
    }
    emit updateLegendVisiblity(m_tileSize == 5);
    setStyleSheet(rgbStyle(background));

    if (InterferencePlotTheme* theme = m_plot->theme()) {
        const QString style = QStringLiteral("QWidget{background-color:%1;}").arg(theme->backgroundColor().name());
        for (QWidget* w : {m_graphOptions, static_cast<QWidget*>(m_settingsButton),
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
    m_settingsPanel->setMinimumSize(int(270 * d), 220);
    m_settingsPanel->setGeometry(r11.toRect());
    if (playback)
        m_settingsPanel->hide();

    if (m_tileSize == 5) {
        const QRectF r12 = m_regions.value(12);
        m_waterfallButton->setFont(boldFont(10 * d));
        m_waterfallButton->setGeometry(QRectF(r12.x(), r12.y(), r12.width() * d, r12.height()).toRect());
        m_waterfallButton->show();
    } else {
        m_waterfallButton->hide();
    }
    m_captureButton->setGeometry(m_regions.value(8).toRect());

    adopt(m_consBar);
    m_consBar->setButtonFont(boldFont(10 * d));
    m_consBar->setFont(boldFont(10 * d));
    m_consBar->setButtonHeight(m_rowHeight + 3);
    m_consBar->setAvailableWidth(0.3 * r1.width());
    m_consBar->setHorizontalPadding(int(m_barPaddingX * m_rowHeight));
    m_consBar->setVerticalPadding(int(m_barPaddingY * m_rowHeight));
    m_consBar->arrangeButtons();
    m_consBar->resize(int(600 * d), int(m_rowHeight + 3));
    m_consBar->move(int(0.4 * r1.width()), int(r1.y() + r1.height() - m_rowHeight - 3));

    m_graphOptions->setGeometry(m_regions.value(7).toRect());
    m_graphOptions->show();
    if (m_tileSize == 3 && !playback) {
        m_settingsButton->setGeometry(m_regions.value(13).toRect());
        m_addFilterButton->setGeometry(m_regions.value(14).toRect());
        m_settingsButton->show();
        m_addFilterButton->show();
        m_waterfallButton->hide();
        m_recordButton->hide();
        m_colorScale->hide();
    } else {
        m_settingsButton->hide();
        m_addFilterButton->hide();
    }
}

void InterferenceFullView::layoutPlots()
{
    const double d = m_dpiScale;
    const double s = kSpacing;
    const QRectF R = m_regions.value(m_waterfallShown ? 3 : 2);
    const QRectF r4 = m_regions.value(4);
    const double m = 0.02 * R.width() > 20 ? 0.02 * R.width() : 20;
    const double left = R.x() + m;
    const double Wr = std::max(R.width() - m, 0.0);
    double top = R.y();
    double Hr = std::max(R.height() - m, 0.0);
    const QString plotBackground =
        m_plot->theme() ? rgbStyle(m_plot->theme()->backgroundColor()) : rgbStyle(Qt::white);

    if (m_multiTrace) {
        adopt(m_refreshBar);
        const double stripHeight = m_refreshBar->height() + s;
        m_refreshStrip->setGeometry(QRectF(left + 5, R.y() + s, Wr - 40, stripHeight).toRect());
        m_refreshStrip->setStyleSheet(plotBackground);
        m_refreshStrip->show();
        m_refreshBar->move(int(R.width() - m_refreshBar->width() - s - 35), int(R.y()));
        top = m_refreshBar->geometry().bottom() + 1;
        Hr -= stripHeight;
        raiseChild(m_refreshStrip);
        raiseChild(m_refreshBar);
    } else {
        m_refreshStrip->setGeometry(QRect());
        m_refreshStrip->hide();
        m_refreshBar->hide();
    }
    if (m_freqBar->isVisible()) {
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
        const int scaleHeight = std::max(0, m_waterfall->height() - m_captureButton->height());
        m_colorScale->setGeometry(m_waterfall->geometry().right() + 1, int(r9.y()), int(r9.width() * d),
                                  scaleHeight);
        m_captureButton->show();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(m_waterfall), static_cast<QWidget*>(m_waterfallXLabel),
                           static_cast<QWidget*>(m_waterfallYLabel), static_cast<QWidget*>(m_captureButton),
                           static_cast<QWidget*>(m_colorScale)})
            w->hide();
    }
}

void InterferenceFullView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tileSize == 3) {
        m_settingsPanel->hide();
        m_filterSection->hide();
    }
    QWidget::mouseReleaseEvent(event);
}

void InterferenceFullView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    // The tile changes its size on a double click.
    event->ignore();
}

void InterferenceFullView::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void InterferenceFullView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void InterferenceFullView::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && m_windowState != Qt::WindowMinimized && !m_active) {
        m_active = true;
        m_plot->setPlotEnabled(true);
        m_stopRetries = false;
        refreshView();
    }
    QWidget::showEvent(event);
}

void InterferenceFullView::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && m_windowState != Qt::WindowMinimized) {
        if (m_active) {
            m_active = false;
            m_plot->setPlotEnabled(false);
            m_stopRetries = false;
        }
        m_loader->hide();
    }
    QWidget::hideEvent(event);
}
