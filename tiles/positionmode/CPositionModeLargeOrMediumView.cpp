/*
 * Shows a receiver's positioning modes as a tile: the configured modes in one or two framed
 * blocks, the modes still on offer as a list, and the overall state as the background colour.
 * updateView takes in new data: it stores a sorted copy of the status, picks the colour state,
 * lays out the frames for the tile size, fills in the texts, then styles and fits them. The steps
 * work through shared members, mainly m_status, m_stateColorName and the labels' style sheets, so
 * their order matters. Fitting comes last because it measures both the placed labels and their
 * words.
 */
#include "CPositionModeLargeOrMediumView.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>

#include "CFooter.h"
#include "CInterfaceModeDataHelper.h"
#include "CLBandDataHelper.h"
#include "CSbasControlDataHelper.h"
#include "CTheme.h"
#include "ScreenDpi.h"
#include "ShownValue.h"

namespace {

// These strings are the values of m_stateColorName and are compared whole, so they act as state
// keys. updateColors sets the window colour separately, and for the green state it takes the
// theme's tile background, so editing a key here does not recolour the tile after an update.
const char kYellowKey[] = "#F1C332";
const char kGreenKey[] = "#00938f";
const char kRedKey[] = "#E41C45";

// Cuts towards zero: 13.75 gives 13 and -3.5 gives -3. Scaled positions, sizes and font heights go
// through it, so each is a whole pixel and may be up to one pixel short of the exact product.
int trunc(double value)
{
    return int(value);
}

// Measures with the label's present font, so the label needs its style sheet before the result can
// be relied on.
QString elided(const QLabel* label, const QString& text, int width)
{
    return QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width);
}

// Uses the width the label has now, so a layout must have placed it first. In updateView that
// holds, because setTileSize runs before the texts are filled in.
QString elided(const QLabel* label, const QString& text)
{
    return elided(label, text, label->width());
}

// Texts stand this far inside their frame's border, at 96 DPI.
constexpr double kFrameInsetPx = 3.0;
// A text is made smaller, down to this share of its size but never below the
// smallest readable size, before it is elided.
constexpr double kSmallestFontShare = 0.6;
constexpr double kSmallestFontPx = 9.0;
constexpr double kIconGapPx = 5.0;

// The label's text whole in its width: its style-sheet font made smaller as
// needed, and elided only below the smallest size.
void fitToWidth(QLabel* label, double scale)
{
    // isHidden reports the label's own hidden flag, not whether it is on screen. Rows that a
    // layout has hidden are skipped, while labels in a window that is not yet shown are still
    // fitted.
    if (label->isHidden() || label->text().isEmpty())
        return;
    // Without polishing, font() may still lack the size from the style sheet, and the shrinking
    // would start from the wrong number.
    label->ensurePolished();
    QFont font = label->font();
    // pixelSize is -1 for a font sized in points. The check below then leaves the label alone,
    // since there is no pixel size to step down from.
    const int nominal = font.pixelSize();
    const int available = label->contentsRect().width();
    if (nominal <= 0 || available <= 0)
        return;
    const QString text = label->text();
    // The floor is the larger of the two limits, but not above the nominal size, so a text is
    // never enlarged. At scale 1 a 28 px title may go down to 16 (28 * 0.6 = 16.8, cut), an 11 px
    // row down to 9 (6 would be too small), and an 8 px text stays at 8.
    const int smallest = qMin(nominal, qMax(int(nominal * kSmallestFontShare), int(kSmallestFontPx * scale)));
    int pixels = nominal;
    while (pixels > smallest && QFontMetrics(font).horizontalAdvance(text) > available)
        font.setPixelSize(--pixels);
    if (pixels != nominal) {
        // The new size has to go into the style sheet, because the sheet's font-size would
        // override one given through setFont. The pattern relies on the sheet holding "font-size:"
        // followed by whole pixels, which is how applyTextStyles and showState write it.
        QString sheet = label->styleSheet();
        sheet.replace(QRegularExpression(QStringLiteral("font-size:\\s*\\d+px")),
                      QStringLiteral("font-size:%1px").arg(pixels));
        label->setStyleSheet(sheet);
    }
    // The shortened text replaces the label's own, so the full wording returns only when the text
    // is set again.
    if (QFontMetrics(font).horizontalAdvance(text) > available)
        label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, available));
}

// Moves the frame's texts off its border, keeping their places to each other:
// all of them right by the inset and down until the topmost (a title may sit
// above the frame's top) stands the inset below the border, none wider than
// the frame leaves, and the frame as much taller and the inset more below.
void insetLabels(QFrame* frame, int inset)
{
    // Direct children include hidden labels, so these take part in finding the topmost one and are
    // moved too. The shift adds to whatever geometry a label has, so it must follow a fresh
    // layout; running it twice would push the texts in twice.
    const QList<QLabel*> labels = frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // Starting from the inset keeps the shift from going negative: if every label already stands
    // at or below the inset, nothing moves vertically. With an inset of 3 and a title at -4, the
    // shift is 7 and the title lands at 3.
    int top = inset;
    for (const QLabel* label : labels)
        top = qMin(top, label->y());
    const int down = inset - top;
    // This is the first pixel column of the right margin. QRect::right() is the last column inside
    // the rectangle, so a label may reach right - 1 at most. With a 275 px frame and an inset of
    // 3, a full-width label ends at 271, leaving columns 272 to 274 free.
    const int right = frame->width() - inset;
    for (QLabel* label : labels) {
        QRect geometry = label->geometry().translated(inset, down);
        if (geometry.right() >= right)
            geometry.setRight(right - 1);
        label->setGeometry(geometry);
    }
    // The frame grows by the shift, so the lowest text keeps its distance to the old bottom edge,
    // plus the inset as new room. A 120 px frame with a shift of 7 and an inset of 3 becomes 130
    // px high.
    frame->resize(frame->width(), frame->height() + down + inset);
}

// The parent owns the label. insetLabels and fitTexts look only at direct children of a frame, so
// a label that should be inset and fitted must have the frame itself as its parent.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

QFrame* makeFrame(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

// The widgets have to exist before the rest of the body runs, as the icon settings and the label
// list use them. The tile starts in the yellow state, the same one updateColors chooses when
// nothing is configured.
CPositionModeLargeOrMediumView::CPositionModeLargeOrMediumView(QWidget* parent)
    : QWidget(parent)
    , m_stateColorName(QLatin1String(kYellowKey))
    , m_scale(screenScale())
{
    setupUi();
    // The tick picture is stretched to its label. The maximum width also limits setGeometry: at
    // scale 1 the large layout asks for 100 by 20, and the label becomes 20 by 20.
    for (QLabel* icon : {configuredFrame1HeadingActiveIcon, configuredFrame2HeadingActiveIcon}) {
        icon->setScaledContents(true);
        icon->setMaximumWidth(20);
    }
    // The list order is the order of the slots from top to bottom, not a fixed link between label
    // and mode: updateAvailableModes puts the first offered mode into the first label, whichever
    // mode it is. Both layouts read their row positions from arrays of four, so a fifth label
    // needs a fifth position in each.
    m_availableLabels = {availableMainFrameRTKkLabel, availableMainFramePPPLabel, availableMainFramePSRdiffLabel,
                         availableMainFrameSBASSLabel};
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(QLatin1String(kYellowKey)));
    setPalette(palette);
    // A plain child widget does not paint its palette's window colour by itself. Without this flag
    // the state colours set here and in updateColors would not show.
    setAutoFillBackground(true);
    m_footer = new CFooter(this, eMediumTile);
    m_footer->setText(QStringLiteral("POSITION MODES"));
    m_footer->setTextColor(QColor(0, 0, 0));
    m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeMedium_Black.png")));
    m_footer->setBackgroundColor(CTheme::footerBackgroundYellow());
}

// The frames are children of this widget and the labels are children of the frames, so Qt deletes
// them along with it.
CPositionModeLargeOrMediumView::~CPositionModeLargeOrMediumView() = default;

// Creates the widgets and their starting texts but gives the frames and labels no geometry; the
// layouts do that once the tile size and the number of configured modes are known. The texts stand
// until an update replaces them.
void CPositionModeLargeOrMediumView::setupUi()
{
    setObjectName(QStringLiteral("CPositionModeLargeOrMediumView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(253, 465);
    setMaximumSize(1550, 1550);
    const Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment leftCentre = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment plain = Qt::AlignLeft | Qt::AlignVCenter;

    singlePointFrame = makeFrame(this, QStringLiteral("singlePointFrame"));
    singlePointHeading = makeLabel(singlePointFrame, QStringLiteral("singlePointHeading"),
                                   QStringLiteral("Single Point L1/L2"), leftTop);
    singlePointCaption = makeLabel(singlePointFrame, QStringLiteral("singlePointCaption"),
                                   QStringLiteral("Default - 15 Meters Position Accuracy"), leftCentre);

    configuredMainFrame1 = makeFrame(this, QStringLiteral("configuredMainFrame1"));
    QFrame* f1 = configuredMainFrame1;
    configuredFrame1HeadingTitle = makeLabel(f1, QStringLiteral("configuredFrame1HeadingTitle"),
                                             QStringLiteral("RTK(Rover)"), leftCentre);
    configuredFrame1ActiveMode = makeLabel(f1, QStringLiteral("configuredFrame1ActiveMode"),
                                           QStringLiteral("ACTIVE MODE"), leftCentre);
    configuredFrame1HeadingActiveIcon = makeLabel(f1, QStringLiteral("configuredFrame1HeadingActiveIcon"),
                                                  QString(), leftCentre);
    configuredFrame1Row1Label = makeLabel(f1, QStringLiteral("configuredFrame1Row1Label"),
                                          QStringLiteral("Lbandbeam"), leftCentre);
    configuredFrame1Row1value = makeLabel(f1, QStringLiteral("configuredFrame1Row1value"), QStringLiteral("1"), plain);
    configuredFrame1Row2Label = makeLabel(f1, QStringLiteral("configuredFrame1Row2Label"),
                                          QStringLiteral("Correction Type"), leftCentre);
    configuredFrame1Row2Value = makeLabel(f1, QStringLiteral("configuredFrame1Row2Value"),
                                          QStringLiteral("RTCMV3"), plain);
    configuredFrame1Row3Value = makeLabel(f1, QStringLiteral("configuredFrame1Row3Value"),
                                          QStringLiteral("value"), plain);
    configuredFrame1Row3Label = makeLabel(f1, QStringLiteral("configuredFrame1Row3Label"),
                                          QStringLiteral("test"), leftCentre);

    configuredMainFrame2 = makeFrame(this, QStringLiteral("configuredMainFrame2"));
    QFrame* f2 = configuredMainFrame2;
    configuredFrame2HeadingTitle = makeLabel(f2, QStringLiteral("configuredFrame2HeadingTitle"),
                                             QStringLiteral("SBASS"), leftCentre);
    configuredFrame2FallbackMode = makeLabel(f2, QStringLiteral("configuredFrame2FallbackMode"),
                                             QStringLiteral("FALLBACK POSITION MODE"), leftCentre);
    configuredFrame2HeadingActiveIcon = makeLabel(f2, QStringLiteral("configuredFrame2HeadingActiveIcon"),
                                                  QString(), leftCentre);
    configuredFrame2Row1Label = makeLabel(f2, QStringLiteral("configuredFrame2Row1Label"),
                                          QStringLiteral("system"), leftCentre);
    configuredFrame2Row1Value = makeLabel(f2, QStringLiteral("configuredFrame2Row1Value"), QStringLiteral("2"), plain);
    configuredFrame2Row2Label = makeLabel(f2, QStringLiteral("configuredFrame2Row2Label"),
                                          QStringLiteral("satellite"), leftCentre);
    configuredFrame2Row2Value = makeLabel(f2, QStringLiteral("configuredFrame2Row2Value"), QStringLiteral("2"), plain);
    configuredFrame2Row3Label = makeLabel(f2, QStringLiteral("configuredFrame2Row3Label"),
                                          QStringLiteral("Mask angle"), leftCentre);
    configuredFrame2Row3Value = makeLabel(f2, QStringLiteral("configuredFrame2Row3Value"),
                                          QStringLiteral("5 degrees"), plain);

    availableMainFrame = makeFrame(this, QStringLiteral("availableMainFrame"));
    QFrame* a = availableMainFrame;
    availableMainFrameHeading = makeLabel(a, QStringLiteral("availableMainFrameHeading"),
                                          QStringLiteral("not configured"), Qt::AlignCenter);
    availableMainFrameRTKkLabel = makeLabel(a, QStringLiteral("availableMainFrameRTKkLabel"),
                                            QStringLiteral("RTK --> 1cm Position Accuracy"), Qt::AlignCenter);
    availableMainFramePPPLabel = makeLabel(a, QStringLiteral("availableMainFramePPPLabel"),
                                           QStringLiteral("MERIDEX --> 4cm Position Accuracy"), Qt::AlignCenter);
    availableMainFramePSRdiffLabel = makeLabel(a, QStringLiteral("availableMainFramePSRdiffLabel"),
                                               QStringLiteral("PSRDIFF --> 40cm Position Accuracy"), Qt::AlignCenter);
    availableMainFrameSBASSLabel = makeLabel(a, QStringLiteral("availableMainFrameSBASSLabel"),
                                             QStringLiteral("SBASS --> 60cm Position Accuracy"), Qt::AlignCenter);
}

// Gathers the first block's widgets so that layouts, styling and filling can treat both blocks
// alike. The values are matched by position, so their order must follow the members of Frame. The
// pointers are borrowed; the widgets stay owned by their Qt parents.
CPositionModeLargeOrMediumView::Frame CPositionModeLargeOrMediumView::frame1() const
{
    return {configuredMainFrame1,
            configuredFrame1HeadingTitle,
            configuredFrame1ActiveMode,
            configuredFrame1HeadingActiveIcon,
            {configuredFrame1Row1Label, configuredFrame1Row2Label, configuredFrame1Row3Label},
            {configuredFrame1Row1value, configuredFrame1Row2Value, configuredFrame1Row3Value}};
}

// The second block's state label is the one created for the fallback text; fillConfiguredModes
// uses this block for the second configured mode.
CPositionModeLargeOrMediumView::Frame CPositionModeLargeOrMediumView::frame2() const
{
    return {configuredMainFrame2,
            configuredFrame2HeadingTitle,
            configuredFrame2FallbackMode,
            configuredFrame2HeadingActiveIcon,
            {configuredFrame2Row1Label, configuredFrame2Row2Label, configuredFrame2Row3Label},
            {configuredFrame2Row1Value, configuredFrame2Row2Value, configuredFrame2Row3Value}};
}

// The colour state must be settled before styling and filling, because both read m_stateColorName.
// The layout must precede the filling, because some texts are shortened to their label's width.
void CPositionModeLargeOrMediumView::updateView(const CPositionModeStatus& status)
{
    m_status = status;
    // Sorting by enum value decides the roles: the lowest configured mode becomes the first block
    // and the one that updateColors checks, the next becomes the fallback. The caller's status
    // stays as it was, since the stored copy is sorted.
    std::sort(m_status.activeModes.begin(), m_status.activeModes.end());
    std::sort(m_status.configuredModes.begin(), m_status.configuredModes.end());
    updateColors();
    setTileSize(m_status.tileSize, m_status.tileDimensions);
    fillConfiguredModes();
    // The new texts are fitted from their full sizes again.
    if (m_status.tileSize == eSmallTile || m_status.tileSize == eMediumTile) {
        // setTileSize has already fitted the labels, but with the earlier texts of the configured
        // blocks. fitToWidth starts from the size now in the sheet and can only go down, so the
        // nominal sizes are written back first; otherwise a short new text would keep the small
        // size of a long old one.
        applyTextStyles();
        fitTexts();
    }
}

// Lays the tile out from the modes in m_status, so updateView stores the status before calling it.
// Tile sizes other than small and medium are remembered and passed to the footer, but the frames
// and texts are left as they are.
void CPositionModeLargeOrMediumView::setTileSize(int tileSize, const QSize& pixels)
{
    m_tileSize = tileSize;
    // A default-constructed QSize is invalid and means that the present size is kept.
    if (pixels.isValid())
        resize(pixels);
    // The layout names run one step ahead of the tile names: the small tile gets mediumLayout, the
    // medium tile largeLayout.
    if (tileSize == eSmallTile)
        mediumLayout();
    else if (tileSize == eMediumTile)
        largeLayout();
    if (tileSize == eSmallTile || tileSize == eMediumTile) {
        // The inset grows with the screen scale but is at least one pixel: scale 1.5 gives 4 (4.5
        // cut), and a scale of 0.3 would give 0 without the lower limit.
        const int inset = qMax(1, trunc(kFrameInsetPx * m_scale));
        for (QFrame* frame : {singlePointFrame, configuredMainFrame1, configuredMainFrame2, availableMainFrame})
            insetLabels(frame, inset);
        applyTextStyles();
        fitTexts();
    }
    m_footer->setTileSize(tileSize);
    m_footer->setText(QStringLiteral("POSITION MODE"));
}

// Works in three passes that build on each other: fit every label alone, then bring the offered
// modes to a common size, then place the ticks by the final title widths. It expects nominal font
// sizes in the sheets, so applyTextStyles runs just before it at both call sites.
void CPositionModeLargeOrMediumView::fitTexts()
{
    for (QFrame* frame : {singlePointFrame, configuredMainFrame1, configuredMainFrame2, availableMainFrame}) {
        for (QLabel* label : frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            fitToWidth(label, m_scale);
    }
    // The offered modes are one list: all of them at the size the longest fits.
    int listPixels = 0;
    // Finds the smallest size among the offered modes that are shown and have text; 0 means that
    // there are none, and the next loop then changes nothing. If three rows stayed at 18 px and
    // one shrank to 14, the result is 14.
    for (const QLabel* label : m_availableLabels) {
        if (!label->isHidden() && !label->text().isEmpty())
            listPixels = listPixels == 0 ? label->font().pixelSize() : qMin(listPixels, label->font().pixelSize());
    }
    for (QLabel* label : m_availableLabels) {
        if (listPixels > 0 && label->font().pixelSize() != listPixels) {
            QString sheet = label->styleSheet();
            sheet.replace(QRegularExpression(QStringLiteral("font-size:\\s*\\d+px")),
                          QStringLiteral("font-size:%1px").arg(listPixels));
            label->setStyleSheet(sheet);
        }
    }
    // The tick of an active mode follows its title's shown width.
    for (const Frame& frame : {frame1(), frame2()}) {
        // Only the left edge moves; the size and the vertical place stay. With a title at x 3 that
        // is 120 px wide and a gap of 5 at scale 1, the tick starts at 128. The title's text is
        // read after fitting, so a shortened title counts with its shortened width.
        QRect geometry = frame.icon->geometry();
        geometry.moveLeft(frame.title->x() + QFontMetrics(frame.title->font()).horizontalAdvance(frame.title->text())
                          + trunc(kIconGapPx * m_scale));
        frame.icon->setGeometry(geometry);
    }
}

// Chooses one of three states from the sorted modes and applies it to the window, the footer and
// m_stateColorName together, so that later text colours match the background.
void CPositionModeLargeOrMediumView::updateColors()
{
    const int configured = m_status.configuredModes.size();
    const int active = m_status.activeModes.size();
    // The count is tested first because first() must not be called on an empty list.
    const bool firstActive = configured > 0 && m_status.activeModes.contains(m_status.configuredModes.first());
    QColor window;
    // Yellow covers two cases: nothing is configured, or something is active but not the first
    // configured mode. With modes A and B configured in that order, only B active gives yellow, A
    // active (with or without B) gives green, and nothing active gives red.
    if (configured == 0 || (active >= 1 && !firstActive)) {
        window = QColor(241, 195, 50);
        m_stateColorName = QLatin1String(kYellowKey);
        m_footer->setBackgroundColor(CTheme::footerBackgroundYellow());
        m_footer->setTextColor(QColor(0, 0, 0));
        m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeMedium_Black.png")));
    } else if (active >= 1) {
        window = CTheme::tileBackground();
        m_stateColorName = QLatin1String(kGreenKey);
        m_footer->setBackgroundColor(CTheme::footerBackgroundGreen());
        m_footer->setTextColor(QColor(255, 255, 255));
        m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeMedium.png")));
    } else {
        window = QColor(228, 28, 69);
        m_stateColorName = QLatin1String(kRedKey);
        m_footer->setBackgroundColor(CTheme::footerBackgroundRed());
        m_footer->setTextColor(QColor(255, 255, 255));
        m_footer->setIcon(QPixmap(QStringLiteral(":/PositionMode/images/PositionModeMedium.png")));
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, window);
    setPalette(palette);
}

// Writes nominal sizes into the sheets, which also undoes earlier shrinking by fitToWidth. The
// state labels under the titles are not covered; showState gives them a sheet of their own.
void CPositionModeLargeOrMediumView::applyTextStyles()
{
    const double s = m_scale;
    const bool large = isLarge();
    // Black text is used on yellow, white in the green and red states.
    const QString text = m_stateColorName == QLatin1String(kYellowKey) ? QStringLiteral("black")
                                                                        : QStringLiteral("white");
    // Builds sheets such as "color:black;font-size:13px;", here for an 11 px row at scale 1.25
    // (13.75 cut). Keep the "font-size:" and "px" form, as the fitting code finds and replaces
    // exactly that part.
    auto style = [](const QString& colour, int size, const char* suffix) {
        return QStringLiteral("color:") + colour + QStringLiteral(";font-size:") + QString::number(size)
               + QLatin1String(suffix);
    };
    singlePointHeading->setStyleSheet(large ? style(text, trunc(28 * s), "px;text-decoration:none;font-weight:bold;")
                                            : style(text, trunc(16 * s), "px;text-decoration:none;"));
    const QString yellowLabel = CTheme::labelBackgroundYellow().name();
    singlePointCaption->setStyleSheet(large ? style(yellowLabel, trunc(14 * s), "px;text-decoration:none;")
                                            : style(yellowLabel, trunc(12 * s), "px;text-decoration:none;"));
    const QString titleStyle = large ? style(text, trunc(28 * s), "px;font-weight:bold;text-decoration: none;")
                                     : style(text, trunc(16 * s), "px;text-decoration: none;");
    const QString rowStyle = large ? style(text, trunc(18 * s), "px;") : style(text, trunc(11 * s), "px;");
    for (const Frame& frame : {frame1(), frame2()}) {
        frame.title->setStyleSheet(titleStyle);
        for (int row = 0; row < 3; ++row) {
            frame.rowLabels[row]->setStyleSheet(rowStyle);
            frame.rowValues[row]->setStyleSheet(rowStyle);
        }
    }
    availableMainFrameHeading->setStyleSheet(
        large ? style(text, trunc(18 * s), "px;text-decoration:underline;font-weight:bold")
              : style(text, trunc(11 * s), "px;text-decoration:underline;"));
    for (QLabel* label : m_availableLabels)
        label->setStyleSheet(rowStyle);
}

// Arranges the medium tile by the number of configured modes: none shows the single point block
// and the list, one shows a three-row block and the list, two or more show two blocks of two rows.
// Positions are the plain ones; setTileSize insets the labels afterwards.
void CPositionModeLargeOrMediumView::largeLayout()
{
    const double s = m_scale;
    auto t = [s](double v) { return trunc(v * s); };
    // Frames start at 20 and are 315 - 40 = 275 wide at scale 1, which leaves 20 free on the right
    // of a 315 px tile.
    const int w = trunc(315 * s - 40 * s);
    const int configured = m_status.configuredModes.size();
    const Frame one = frame1();
    const Frame two = frame2();
    // Needs three positions in ys, even where the third row is hidden. At scale 1 names take 0 to
    // 149 and values 155 to 254, leaving a small gap between the columns.
    auto placeRows = [&](const Frame& frame, const QList<int>& ys) {
        for (int row = 0; row < 3; ++row) {
            frame.rowLabels[row]->setGeometry(0, t(ys.at(row)), t(150), t(19));
            frame.rowValues[row]->setGeometry(t(155), t(ys.at(row)), t(100), t(19));
        }
    };
    // The icon's x is left alone because it depends on the title's text, which is not final yet;
    // fitTexts sets it later.
    auto placeIcon = [&](QLabel* icon) { icon->setGeometry(icon->x(), 0, t(100), t(20)); };
    auto placeAvailable = [&]() {
        availableMainFrameHeading->setGeometry(0, 0, w, t(17));
        const int ys[] = {30, 50, 70, 90};
        for (int i = 0; i < m_availableLabels.size(); ++i)
            m_availableLabels.at(i)->setGeometry(0, t(ys[i]), w, t(17));
    };
    if (configured == 0) {
        singlePointFrame->setGeometry(t(20), t(20), w, t(50));
        singlePointHeading->setGeometry(0, 0, w, t(33));
        singlePointCaption->setGeometry(0, t(31), w, t(14));
        singlePointCaption->setText(QStringLiteral("Default - 15 Meters Position Accuracy"));
        availableMainFrame->setGeometry(t(20), t(160), w, t(115));
        singlePointFrame->show();
        availableMainFrame->show();
        configuredMainFrame1->hide();
        configuredMainFrame2->hide();
        placeAvailable();
        updateAvailableModes();
    } else if (configured == 1) {
        configuredMainFrame1->setGeometry(t(20), t(20), w, t(120));
        // The scale divides out, so the title stands 4 px above the frame's top at any scale, give
        // or take a pixel of rounding. insetLabels then takes it as the topmost label: at scale 1
        // everything moves down by 7 and the rows at 50, 75 and 100 end up at 57, 82 and 107.
        one.title->setGeometry(0, trunc(-4 / s * s), t(285), t(30));
        one.state->setGeometry(0, t(26), w, t(13));
        placeIcon(one.icon);
        placeRows(one, {50, 75, 100});
        availableMainFrame->setGeometry(t(20), t(183), w, t(92));
        singlePointFrame->hide();
        availableMainFrame->show();
        configuredMainFrame1->show();
        // The third row may still be hidden from an earlier layout with two modes, so each row is
        // shown again explicitly.
        for (int row = 0; row < 3; ++row) {
            one.rowLabels[row]->show();
            one.rowValues[row]->show();
        }
        configuredMainFrame2->hide();
        placeAvailable();
        // Must come after the show() above, since it hides the list again when no further mode is
        // supported.
        updateAvailableModes();
    } else {
        configuredMainFrame1->setGeometry(t(20), t(20), w, t(92));
        configuredMainFrame2->setGeometry(t(20), t(130), w, t(92));
        for (const Frame& frame : {one, two}) {
            frame.title->setGeometry(0, trunc(-4 / s * s), t(285), t(34));
            placeIcon(frame.icon);
            placeRows(frame, {50, 70, 90});
            for (int row = 0; row < 2; ++row) {
                frame.rowLabels[row]->show();
                frame.rowValues[row]->show();
            }
            // The third row would start at 90 in a frame only 92 high, so two blocks make do with
            // two rows each.
            frame.rowLabels[2]->hide();
            frame.rowValues[2]->hide();
            frame.frame->show();
        }
        one.state->setGeometry(0, t(27), w, t(13));
        two.state->setGeometry(0, t(30), w, t(13));
        singlePointFrame->hide();
        availableMainFrame->hide();
    }
}

// Arranges the small tile. The offered modes are listed here only while nothing is configured;
// with one mode, its block takes up the room instead.
void CPositionModeLargeOrMediumView::mediumLayout()
{
    const double s = m_scale;
    auto t = [s](double v) { return trunc(v * s); };
    const int w = trunc(155 * s - 8 * s);
    const int configured = m_status.configuredModes.size();
    const Frame one = frame1();
    const Frame two = frame2();
    if (configured == 0) {
        singlePointFrame->setGeometry(t(8), t(20), w, t(30));
        singlePointHeading->setGeometry(0, 0, w, t(20));
        singlePointCaption->setGeometry(0, t(18), w, t(13));
        singlePointCaption->setText(QStringLiteral("DEFAULT MODE"));
        availableMainFrame->setGeometry(t(20), t(53), w, t(62));
        availableMainFrameHeading->setGeometry(0, 0, w, t(15));
        const int ys[] = {15, 27, 39, 51};
        for (int i = 0; i < m_availableLabels.size(); ++i)
            m_availableLabels.at(i)->setGeometry(0, t(ys[i]), w, t(13));
        singlePointFrame->show();
        availableMainFrame->show();
        configuredMainFrame1->hide();
        configuredMainFrame2->hide();
        updateAvailableModes();
    } else if (configured == 1) {
        configuredMainFrame1->setGeometry(t(8), t(20), w, t(95));
        // The width is deliberately too large, for insetLabels cuts it to what the frame leaves:
        // at scale 1 the frame is 147 wide, so the title runs from 3 to 143.
        one.title->setGeometry(0, 0, 10 * w, t(18));
        one.state->setGeometry(0, t(15), w, t(13));
        const int ys[] = {40, 60, 80};
        for (int row = 0; row < 3; ++row) {
            one.rowLabels[row]->setGeometry(0, t(ys[row]), t(70), t(13));
            one.rowValues[row]->setGeometry(t(75), t(ys[row]), t(40), t(13));
            one.rowLabels[row]->show();
            one.rowValues[row]->show();
        }
        singlePointFrame->hide();
        availableMainFrame->hide();
        configuredMainFrame1->show();
        configuredMainFrame2->hide();
    } else {
        configuredMainFrame1->setGeometry(t(8), t(20), w, t(45));
        configuredMainFrame2->setGeometry(t(8), t(70), w, t(45));
        one.title->setGeometry(0, 0, 10 * w, t(20));
        two.title->setGeometry(0, 0, w, t(20));
        for (const Frame& frame : {one, two}) {
            frame.state->setGeometry(0, t(17), w, t(13));
            frame.icon->setGeometry(frame.icon->x(), trunc(-3 / s * s), t(25), t(19));
            frame.rowLabels[0]->setGeometry(0, t(32), t(70), t(13));
            frame.rowValues[0]->setGeometry(t(75), t(32), t(40), t(13));
            frame.rowLabels[0]->show();
            frame.rowValues[0]->show();
            // Only the first row fits in each half-height block. The other rows still receive
            // their texts, but stay hidden until a layout shows them.
            for (int row = 1; row < 3; ++row) {
                frame.rowLabels[row]->hide();
                frame.rowValues[row]->hide();
            }
            frame.frame->show();
        }
        singlePointFrame->hide();
        availableMainFrame->hide();
    }
}

// Works out which supported modes the user could still add and writes them into the list labels
// from the top. For example, with RTK, PPP, PSRDiff and SBAS supported and SBAS configured,
// PSRDiff is dropped beside RTK, which leaves RTK and PPP.
void CPositionModeLargeOrMediumView::updateAvailableModes()
{
    const QList<CGPSDataHelper::ePositionMode>& configured = m_status.configuredModes;
    // Only the counts are compared: as many configured as supported modes is taken to mean that
    // nothing is left to offer. The test for an empty list keeps the frame visible when both
    // counts are zero.
    if (!configured.isEmpty() && m_status.supportedModes.size() == configured.size()) {
        availableMainFrame->hide();
        return;
    }
    availableMainFrame->show();
    availableMainFrameHeading->setText(tr("Available Position Modes"));
    // All slots are cleared first, so a shorter list does not leave rows of the previous one
    // showing.
    for (QLabel* label : m_availableLabels)
        label->hide();
    QList<int> offered;
    for (CGPSDataHelper::ePositionMode mode : m_status.supportedModes)
        offered << int(mode);
    if (configured.size() == 1) {
        // Configured RTK also rules out NRTK and PSRDiff, while any other mode rules out only
        // itself. removeOne does nothing for a mode that is not supported.
        if (configured.first() == CGPSDataHelper::ePositionMode_RTK) {
            offered.removeOne(CGPSDataHelper::ePositionMode_RTK);
            offered.removeOne(CGPSDataHelper::ePositionMode_NRTK);
            offered.removeOne(CGPSDataHelper::ePositionMode_PSRDiff);
        } else {
            offered.removeOne(int(configured.first()));
        }
    } else if (configured.size() >= 2) {
        availableMainFrame->hide();
        offered.clear();
    }
    // PSRDiff is offered only when RTK is not, so this test has to follow the removals above.
    if (offered.contains(CGPSDataHelper::ePositionMode_RTK) && offered.contains(CGPSDataHelper::ePositionMode_PSRDiff))
        offered.removeAll(CGPSDataHelper::ePositionMode_PSRDiff);
    if (offered.contains(CGPSDataHelper::ePositionMode_PPP) && m_status.isZnr7kfdReceiver)
        offered.removeAll(CGPSDataHelper::ePositionMode_PPP);
    int used = 0;
    // The rows keep the order of supportedModes, which updateView does not sort.
    for (int mode : offered) {
        if (used >= m_availableLabels.size())
            break;
        QLabel* label = m_availableLabels.at(used++);
        label->setText(accuracyText(mode));
        label->show();
    }
}

// Gives the wording for one offered mode, with its accuracy on the large form and the bare name on
// the small one.
QString CPositionModeLargeOrMediumView::accuracyText(int mode) const
{
    const bool large = isLarge();
    QString text;
    switch (mode) {
    case CGPSDataHelper::ePositionMode_RTK:
        text = large ? QStringLiteral("RTK -- 1cm Position Accuracy") : QStringLiteral("RTK");
        break;
    case CGPSDataHelper::ePositionMode_PPP:
        text = large ? QStringLiteral("MERIDEX") + QStringLiteral(" -- 4cm Position Accuracy")
                     : QStringLiteral("MERIDEX");
        break;
    case CGPSDataHelper::ePositionMode_PSRDiff:
        text = large ? QStringLiteral("PSRDiff -- 40cm Position Accuracy") : QStringLiteral("PSRDIFF");
        break;
    case CGPSDataHelper::ePositionMode_SBAS:
        text = large ? QStringLiteral("SBAS -- 60cm Position Accuracy") : QStringLiteral("SBAS");
        break;
    // A mode without wording gives an empty string, which fitToWidth and the common size of the
    // list both pass over.
    default:
        return QString();
    }
    return text;
}

void CPositionModeLargeOrMediumView::setRow(const Frame& frame, int row, const QString& label, const QString& value)
{
    frame.rowLabels[row]->setText(label);
    frame.rowValues[row]->setText(value);
}

// Chooses the filling that matches the layout's choice; both go by the number of configured modes,
// so the visible widgets are the ones filled in.
void CPositionModeLargeOrMediumView::fillConfiguredModes()
{
    const int configured = m_status.configuredModes.size();
    if (configured == 0) {
        singlePointHeading->setText(m_status.dualFrequency ? tr("Single Point L1/L2") : tr("Single Point L1"));
    } else if (configured == 1) {
        fillSingleMode(m_status.configuredModes.first());
    } else {
        // With more than two configured modes, only the first two in sorted order are shown; the
        // second one is labelled as the fallback.
        fillFrameOfTwo(frame1(), m_status.configuredModes.at(0), false);
        fillFrameOfTwo(frame2(), m_status.configuredModes.at(1), true);
    }
}

// Fills the first block when a single mode is configured. In each case the title is set before
// showState, because showState measures the title to place the icon. Unused rows are given empty
// texts so that nothing from an earlier mode remains.
void CPositionModeLargeOrMediumView::fillSingleMode(CGPSDataHelper::ePositionMode mode)
{
    const Frame frame = frame1();
    const bool large = isLarge();
    switch (mode) {
    case CGPSDataHelper::ePositionMode_RTK: {
        // A mode without a role is shown by its name alone.
        if (m_status.configuredRtk.isEmpty()) {
            frame.title->setText(QStringLiteral("RTK"));
            showState(frame, mode, false);
            for (int row = 0; row < 3; ++row)
                setRow(frame, row, QString(), QString());
            return;
        }
        // If several entries are configured, the first one alone supplies the role, the port and
        // the corrections type.
        const CPositionModeEntry entry = m_status.configuredRtk.first();
        switch (entry.kind) {
        case CPositionModeEntry::eRtkBase: frame.title->setText(QStringLiteral("RTK(BASE)")); break;
        case CPositionModeEntry::eRtkRover: frame.title->setText(QStringLiteral("RTK(ROVER)")); break;
        case CPositionModeEntry::eRtkMovingBase: frame.title->setText(QStringLiteral("RTK(Moving Base)")); break;
        default: break;
        }
        showState(frame, mode, false);
        const QString corrections = CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType);
        setRow(frame, 0, QStringLiteral("Port"), CInterfaceModeDataHelper::portToText(entry.port));
        if (large) {
            setRow(frame, 1, QStringLiteral("Corrections Type"), corrections);
        } else {
            // The small tile's columns are narrow, so both texts are shortened and the full
            // wording goes into the tooltips.
            setRow(frame, 1, elided(frame.rowLabels[1], QStringLiteral("Corrections Type")),
                   elided(frame.rowValues[1], corrections));
            frame.rowLabels[1]->setToolTip(QStringLiteral("<span style= 'color:black'>Corrections Type</span>"));
            frame.rowValues[1]->setToolTip(QStringLiteral("<span style= 'color:black'>") + corrections
                                           + QStringLiteral("</span>"));
        }
        setRow(frame, 2, QString(), QString());
        break;
    }
    case CGPSDataHelper::ePositionMode_PPP:
        frame.title->setText(QStringLiteral("MERIDEX"));
        showState(frame, mode, false);
        setRow(frame, 0, QStringLiteral("LbandBeam"), CLBandDataHelper::toText(m_status.lbandAssignOption));
        setRow(frame, 1, QString(), QString());
        setRow(frame, 2, QString(), QString());
        break;
    case CGPSDataHelper::ePositionMode_PSRDiff: {
        if (m_status.configuredPsrdiff.isEmpty()) {
            frame.title->setText(QStringLiteral("PSRDIFF"));
            showState(frame, mode, false);
            for (int row = 0; row < 3; ++row)
                setRow(frame, row, QString(), QString());
            return;
        }
        const CPositionModeEntry entry = m_status.configuredPsrdiff.first();
        switch (entry.kind) {
        case CPositionModeEntry::ePsrdiffBase:
            frame.title->setText(QStringLiteral("PSRDIFF(BASE)"));
            break;
        case CPositionModeEntry::ePsrdiffRover:
            frame.title->setText(QStringLiteral("PSRDIFF(ROVER)"));
            break;
        case CPositionModeEntry::ePsrdiffMovingBase:
            frame.title->setText(QStringLiteral("PSRDIFF(Moving Base)"));
            break;
        default:
            break;
        }
        showState(frame, mode, false);
        setRow(frame, 0, QStringLiteral("Port"), CInterfaceModeDataHelper::portToText(entry.port));
        setRow(frame, 1,
               large ? QStringLiteral("Corrections Type")
                     : elided(frame.rowLabels[1], QStringLiteral("Corrections Type")),
               CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType));
        setRow(frame, 2, QString(), QString());
        break;
    }
    case CGPSDataHelper::ePositionMode_SBAS: {
        frame.title->setText(QStringLiteral("SBAS"));
        showState(frame, mode, false);
        setRow(frame, 0, QStringLiteral("System"), CSbasControlDataHelper::toText(m_status.sbasSystem));
        setRow(frame, 1, QStringLiteral("#Satellite"), QString::number(m_status.sbasSatellitesUsed));
        // A corrupt angle reads "NA".
        const QString angle =
            shownNumber(double(m_status.sbasElevationCutoff), ShownRanges::kElevationDeg, 'g', 6, QString());
        setRow(frame, 2, QStringLiteral("Mask Angle"),
               angle.isEmpty() ? QStringLiteral("NA") : angle + QStringLiteral("°"));
        break;
    }
    default:
        break;
    }
}

// Fills one of two blocks, with two rows of data instead of three. The fallback flag mainly
// affects the state line written by showState.
void CPositionModeLargeOrMediumView::fillFrameOfTwo(const Frame& frame, CGPSDataHelper::ePositionMode mode,
                                                    bool fallback)
{
    const bool large = isLarge();
    switch (mode) {
    case CGPSDataHelper::ePositionMode_RTK: {
        QString title = QStringLiteral("RTK");   // a mode without a role: its name alone
        CPositionModeEntry entry;
        // When no entry exists, known is false and the default-built entry is not read: the title
        // stays the bare mode name and both rows are emptied.
        const bool known = !m_status.configuredRtk.isEmpty();
        if (known) {
            entry = m_status.configuredRtk.first();
            switch (entry.kind) {
            case CPositionModeEntry::eRtkBase: title = QStringLiteral("RTK(BASE)"); break;
            case CPositionModeEntry::eRtkRover: title = QStringLiteral("RTK(ROVER)"); break;
            case CPositionModeEntry::eRtkMovingBase: title = QStringLiteral("RTK(Moving Base)"); break;
            default: title.clear(); break;
            }
        }
        frame.title->setText(title);
        showState(frame, mode, fallback);
        setRow(frame, 0, known ? QStringLiteral("Port") : QString(),
               known ? CInterfaceModeDataHelper::portToText(entry.port) : QString());
        setRow(frame, 1, known ? QStringLiteral("Corrections Type") : QString(),
               known ? CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType) : QString());
        break;
    }
    case CGPSDataHelper::ePositionMode_PPP:
        frame.title->setText(QStringLiteral("MERIDEX"));
        showState(frame, mode, fallback);
        setRow(frame, 0, QStringLiteral("LBandBeam"), CLBandDataHelper::toText(m_status.lbandAssignOption));
        setRow(frame, 1, QString(), QString());
        break;
    case CGPSDataHelper::ePositionMode_PSRDiff: {
        QString title = QStringLiteral("PSRDIFF");
        CPositionModeEntry entry;
        const bool known = !m_status.configuredPsrdiff.isEmpty();
        if (known) {
            entry = m_status.configuredPsrdiff.first();
            switch (entry.kind) {
            case CPositionModeEntry::ePsrdiffBase:
                title = large || fallback ? QStringLiteral("PSRDIFF(BASE)") : QStringLiteral("PSRDiff(BASE)");
                break;
            case CPositionModeEntry::ePsrdiffRover:
                title = large ? QStringLiteral("PSRDIFF(ROVER)") : QStringLiteral("PSRDiff(ROVER)");
                break;
            case CPositionModeEntry::ePsrdiffMovingBase:
                title = large ? QStringLiteral("PSRDIFF(Moving Base)") : QStringLiteral("PSRDiff(Moving Base)");
                break;
            default:
                title.clear();
                break;
            }
        }
        frame.title->setText(title);
        showState(frame, mode, fallback);
        setRow(frame, 0, known ? QStringLiteral("Port") : QString(),
               known ? CInterfaceModeDataHelper::portToText(entry.port) : QString());
        setRow(frame, 1, known ? QStringLiteral("Corrections Type") : QString(),
               known ? CInterfaceModeDataHelper::interfaceModeToText(entry.correctionsType) : QString());
        break;
    }
    case CGPSDataHelper::ePositionMode_SBAS:
        frame.title->setText(QStringLiteral("SBAS"));
        showState(frame, mode, fallback);
        setRow(frame, 0, QStringLiteral("System"), CSbasControlDataHelper::toText(m_status.sbasSystem));
        setRow(frame, 1, QStringLiteral("#Satellite"), QString::number(m_status.sbasSatellitesUsed));
        break;
    // Leaves at once for a mode without a case, so the block keeps its earlier texts, the third
    // row included.
    default:
        return;
    }
    // Both layouts hide the third row when there are two blocks; emptying it keeps a value such as
    // a mask angle from lingering in the label.
    setRow(frame, 2, QString(), QString());
}

// Writes the line under the title and sets the tick. It reads m_stateColorName and the title's
// text, so updateColors and the title come first.
void CPositionModeLargeOrMediumView::showState(const Frame& frame, CGPSDataHelper::ePositionMode mode,
                                               bool fallback)
{
    const bool large = isLarge();
    const int fontSize = large ? trunc(14 * m_scale) : trunc(12 * m_scale);
    frame.icon->setVisible(large);
    // The white tick is in fact seen only in the green state: red means that no mode is active,
    // and then no tick is drawn.
    QString iconFile = QStringLiteral("correct-symbolwhite.png");
    QColor colour = CTheme::labelBackgroundGreen();
    if (m_stateColorName == QLatin1String(kYellowKey)) {
        iconFile = QStringLiteral("correct-symbolblack.png");
        colour = CTheme::labelBackgroundYellow();
    } else if (m_stateColorName == QLatin1String(kRedKey)) {
        colour = CTheme::labelBackgroundRed();
    }
    frame.state->setStyleSheet(QStringLiteral("color:") + colour.name() + QStringLiteral(";font-size:")
                               + QString::number(fontSize) + QStringLiteral("px;"));
    QString text;
    // Each block is judged on its own mode. With A and B configured and only B active, the medium
    // tile reads "CONFIGURED MODE" for A and "FALLBACK & ACTIVE MODE" with a black tick for B, on
    // yellow.
    if (m_status.activeModes.contains(mode)) {
        if (fallback)
            text = large ? QStringLiteral("FALLBACK & ACTIVE MODE") : QStringLiteral("FALLBACK & ACTIVE");
        else
            text = large ? QStringLiteral("ACTIVE MODE") : QStringLiteral("ACTIVE");
        frame.icon->setStyleSheet(QString());
        frame.icon->setPixmap(QPixmap(QStringLiteral(":/new/prefix1/images/") + iconFile));
    } else {
        if (fallback)
            text = large ? QStringLiteral("FALLBACK POSITION MODE") : QStringLiteral("FALLBACK POSITION");
        else
            text = large ? QStringLiteral("CONFIGURED MODE") : QStringLiteral("CONFIGURED");
        // A mode that is only configured never keeps the tick of an earlier active state.
        frame.icon->setStyleSheet(QStringLiteral("background:none"));
        frame.icon->setPixmap(QPixmap());
    }
    frame.state->setText(text);
    QRect geometry = frame.icon->geometry();
    geometry.setLeft(QFontMetrics(frame.title->font()).boundingRect(frame.title->text()).width() + 5);
    frame.icon->setGeometry(geometry);
}
