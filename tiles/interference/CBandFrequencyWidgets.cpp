/*
 * Shows the interference state of one frequency band as a title with its range, a caption and one
 * of three views: nothing detected, detected signals with the filtered ones below, or filtered
 * signals only. A shared base class does all the work, and the band classes at the end differ only
 * in the family table they hand to it. The constructor prepares sizes and styles, buildFrames
 * creates the labels once, and updateBandData then picks the view from the colour in each record.
 * The views reuse the same frames and labels, so each one must hide what the others left behind.
 */
#include "CBandFrequencyWidgets.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

#include "CTheme.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "InterferenceConstants.h"
#include "ShownValue.h"

namespace {

// Compared for exact equality with the colour in the status record, so whoever fills the record
// must use this very value. A slightly different red would be shown as filtered.
const QColor kDetectedColor(228, 28, 69);

QString labelStyle(const QString& colour)
{
    return QStringLiteral("QLabel{color: ") + colour + QStringLiteral(";}");
}

// The table is built on first use and lives until the program ends, so the returned reference
// stays valid for any page. The order of the rows is the order in which filtered signals are
// listed.
const BandPageFamily& l1Family()
{
    static const BandPageFamily family{CGPSDataHelper::eL1Band, "L1 Bandwidth", "L1",
                                       {{"GPSL1", "GPS-L1 @ "},
                                        {"GLOL1", "GLO-L1 @ "},
                                        {"GALL1", "GAL-L1 @ "},
                                        {"QZSSL1", "QZSS-L1 @ "},
                                        {"BDSL1", "BDS-L1 @ "}},
                                       25, 35};
    return family;
}

const BandPageFamily& l2Family()
{
    static const BandPageFamily family{CGPSDataHelper::eL2Band, "L2 Bandwidth", "L2",
                                       {{"GPSL2", "GPS-L2 @ "},
                                        {"GLOL2", "GLO-L2 @ "},
                                        {"GALL2", "GAL-L2 @ "},
                                        {"QZSSL2", "QZSS-L2 @ "},
                                        {"BDSL2", "BDS-L2 @ "}},
                                       25, 35};
    return family;
}

// The first text of each row is the key looked up in the record's map and the second is the prefix
// shown to the user. Keys are matched exactly, including case as in "GALAltBOC"; a key that
// doesn't match simply leaves its row out.
const BandPageFamily& l5Family()
{
    static const BandPageFamily family{CGPSDataHelper::eL5Band, "L5 Bandwidth", "L5",
                                       {{"GPSL5", "GPS-L5 @ "},
                                        {"NAVICL5", "NAVIC-L5 @ "},
                                        {"GALL5A", "GAL-E5A @ "},
                                        {"GALL5B", "GAL-E5B @ "},
                                        {"GALAltBOC", "GAL-AltBoc @ "},
                                        {"QZSSL5", "QZSS-L5 @ "}},
                                       22, 32};
    return family;
}

// With a single row, the limit check in fillFilteredList never applies, because its only row is
// also the last one.
const BandPageFamily& lBandFamily()
{
    static const BandPageFamily family{CGPSDataHelper::eLBANDBand, "LBand Bandwidth", "LBAND",
                                       {{"LBAND", "LBand @ "}}, 25, 35};
    return family;
}

} // namespace

CBandFrequencyWidget::CBandFrequencyWidget(const BandPageFamily& family, QWidget* parent)
    : CFrequencyWidget(parent)
    , m_family(family)
    , m_scale(screenScale())
{
    m_band = family.band;
    // The width is stored already scaled, so it goes into the setGeometry calls as it is, next to
    // values that still need scaled().
    m_contentWidth = scaled(kContentWidthDesignPx);
    m_contentHeight = scaled(kContentHeightDesignPx);
    m_contentFrame = new QFrame(this);
    m_contentFrame->setObjectName(QStringLiteral("contentFrame"));
    m_contentFrame->setGeometry(0, 0, scaled(kPageDesignPx), scaled(kPageDesignPx));
    m_contentFrame->setVisible(true);
    // The style sheets are prepared once here; the views change state by assigning one of them to
    // a label.
    m_whiteStyle = labelStyle(QStringLiteral("#ffffff"));
    m_blackStyle = labelStyle(QStringLiteral("#000000"));
    m_greenStyle = labelStyle(CTheme::labelBackgroundGreen().name());
    m_redStyle = labelStyle(CTheme::labelBackgroundRed().name());
    m_yellowStyle = labelStyle(CTheme::labelBackgroundYellow().name());
}

void CBandFrequencyWidget::setContentVisible(bool visible)
{
    // Hiding the frame leaves the visible or hidden state of its children untouched, so the last
    // view comes back unchanged when it is shown again.
    if (m_contentFrame)
        m_contentFrame->setVisible(visible);
}

void CBandFrequencyWidget::buildFrames()
{
    // The title label doubles as the mark that everything has been built: a second call returns
    // here, and updateBandData draws nothing until it exists.
    if (m_titleLabel)
        return;
    // Both frames must exist before the list labels, which are created as their children. They
    // stay hidden until an update chooses a view that needs them.
    m_detectedFrame = new QFrame(m_contentFrame);
    m_detectedFrame->setObjectName(QStringLiteral("detectedFrame"));
    m_detectedFrame->hide();
    m_filteredFrame = new QFrame(m_contentFrame);
    m_filteredFrame->setObjectName(QStringLiteral("filteredFrame"));
    m_filteredFrame->hide();
    buildTitleLabels();
    buildDetectedLabels();
    buildFilteredLabels();
}

void CBandFrequencyWidget::buildTitleLabels()
{
    auto makeLabel = [this](int pixelSize, bool bold, Qt::Alignment alignment) {
        auto* label = new QLabel(m_contentFrame);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QFont font(defaultFontFamily());
        // QFont needs a pixel size above zero, and a small screen scale could round the scaled
        // size down to 0.
        font.setPixelSize(std::max(1, pixelSize));
        font.setBold(bold);
        label->setFont(font);
        label->setAlignment(alignment);
        return label;
    };
    m_titleLabel = makeLabel(scaled(28), true, Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setGeometry(scaled(20), scaled(20), scaled(300), scaled(35));
    m_titleLabel->show();

    m_captionLabel = makeLabel(scaled(14), false, Qt::AlignLeft | Qt::AlignVCenter);
    m_captionLabel->setObjectName(QStringLiteral("captionLabel"));
    m_captionLabel->setGeometry(scaled(20), scaled(50), scaled(300), scaled(35));
    m_captionLabel->setText(tr(m_family.caption));
    m_captionLabel->setStyleSheet(m_greenStyle);
    m_captionLabel->hide();

    m_noInterferenceLabel = makeLabel(scaled(18), false, Qt::AlignCenter);
    m_noInterferenceLabel->setObjectName(QStringLiteral("noInterferenceLabel"));
    m_noInterferenceLabel->setGeometry(kMarginDesignPx, scaled(70), m_contentWidth, m_contentHeight);
    m_noInterferenceLabel->setText(tr("No Interference Detected"));
    m_noInterferenceLabel->setStyleSheet(m_whiteStyle);
    m_noInterferenceLabel->hide();
    // The list views reserve this height for the header line when they work out how tall their
    // frames are.
    m_lineHeight = QFontMetrics(m_noInterferenceLabel->font()).height();
}

QLabel* CBandFrequencyWidget::makeListLabel(QWidget* parent, const QString& text, bool underline) const
{
    auto* label = new QLabel(parent);
    QFont font;
    font.setPixelSize(std::max(1, scaled(18)));
    font.setUnderline(underline);
    label->setFont(font);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(m_whiteStyle);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// One row is enough here because a family has a single detected key, while the filtered list has a
// row for each signal of the band.
void CBandFrequencyWidget::buildDetectedLabels()
{
    m_detectedHeader = makeListLabel(m_detectedFrame, tr("Interference Detected"), true);
    m_detectedRow = makeListLabel(m_detectedFrame, QString(), false);
}

void CBandFrequencyWidget::buildFilteredLabels()
{
    m_filteredHeader = makeListLabel(m_filteredFrame, tr("Interference Filtered"), true);
    // Labels are created in the order of the family's rows, because fillFilteredList uses one
    // index for both lists.
    for (int i = 0; i < m_family.filteredRows.size(); ++i)
        m_filteredRows << makeListLabel(m_filteredFrame, QString(), false);
}

void CBandFrequencyWidget::updateBandData(const BandInterferenceStatus& status)
{
    // The record is stored before the checks, so m_bandRecord may hold one that this page did not
    // draw. The views read it from there instead of taking it as an argument.
    m_bandRecord = status;
    if (status.band != m_band || !CGPSDataHelper::frequenciesOfBand(m_band).contains(status.frequencyType))
        return;
    // Band updates follow buildFrames; one that comes first has nothing to show on.
    if (!m_titleLabel)
        return;
    // The first accepted record fixes the title, and later records with other limits leave it as
    // it is. The caption also stays hidden until then.
    if (!m_titleSet) {
        const QString notAvailable = InterferenceConstants::notAvailableText();
        m_titleLabel->setText(
            shownNumber(double(status.lowFrequency), ShownRanges::kAny, 'f', 0, notAvailable) + QStringLiteral(" - ")
            + shownNumber(double(status.highFrequency), ShownRanges::kAny, 'f', 0, notAvailable)
            + QStringLiteral(" ") + QStringLiteral("MHz"));
        m_captionLabel->show();
        m_titleSet = true;
    }
    // The colour is the only thing that selects the view: the tile background means no
    // interference, the detected red means detected, and every other colour means filtered.
    if (status.color == CTheme::tileBackground())
        showNoInterference();
    else if (status.color == kDetectedColor)
        showInterferenceDetected();
    else
        showInterferenceFiltered();
}

void CBandFrequencyWidget::showNoInterference()
{
    m_captionLabel->setStyleSheet(m_greenStyle);
    m_titleLabel->setStyleSheet(m_whiteStyle);
    m_noInterferenceLabel->show();
    m_detectedFrame->hide();
    m_filteredFrame->hide();
}

// Offsets are worked out in signed arithmetic and clamped at 0, so that a
// list taller than the page starts at its top instead of wrapping around.
void CBandFrequencyWidget::showInterferenceDetected()
{
    m_captionLabel->setStyleSheet(m_redStyle);
    m_titleLabel->setStyleSheet(m_whiteStyle);
    m_noInterferenceLabel->hide();
    m_detectedFrame->show();
    m_filteredFrame->show();
    // Showing a frame also shows those children that were not hidden explicitly. Hiding them all
    // here keeps rows from an earlier update out of sight, and the fill methods then show only the
    // rows they set.
    setDetectedChildrenVisible(false);
    setFilteredChildrenVisible(false);

    // Despite its name, detectionSupported is used as a number here: the count of detected rows to
    // make room for.
    const int d = m_bandRecord.detectionSupported;
    const int f = m_bandRecord.filteredSignalCount;
    const int M = m_lineHeight;
    const int W = m_contentWidth;
    const int H = m_contentHeight;
    // With this many rows the block is no longer centred: it starts at 70 and uses a fixed row
    // height. Detected rows take their share first, and the filtered list is limited to what
    // remains of kDenseRowCount.
    if (d + f >= kDenseRowCount) {
        const int rowHeight = kDenseRowHeightDesignPx;
        const int A = std::max(0, M + rowHeight * d);
        const int B = std::max(0, M + rowHeight * (kDenseRowCount - d));
        m_detectedFrame->setGeometry(scaled(kMarginDesignPx), scaled(70), W, scaled(A));
        // The detected frame starts at 70 and is A high, so A + 80 leaves a gap of 10 between the
        // two frames.
        m_filteredFrame->setGeometry(scaled(kMarginDesignPx), scaled(A + 80), W, scaled(B));
        fillDetectedList(m_bandRecord.detections, rowHeight, m_whiteStyle);
        fillFilteredList(m_bandRecord.filteredSignals, rowHeight, m_whiteStyle, kDenseRowCount - d);
        return;
    }
    const int r = m_family.rowHeight;
    // Centres both lists as one block. Before scaling, with d = 1, f = 2, r = 20, a gap of 30, M =
    // 20 and H = 300, T is 60 + 30 + 20 = 110 and top is 190 / 2 + 75 = 170. The detected frame is
    // then 40 high and the filtered one starts at 20 + 20 + 10 + 170 = 220, which is 10 below it.
    int T = (d + f) * r;
    if (d != 0 && f != 0)
        T += m_family.listGap;
    T = std::min(T + M, H);
    const int top = std::max(0, H - T) / 2 + 75;
    m_detectedFrame->setGeometry(scaled(kMarginDesignPx), scaled(top), W, scaled(std::max(0, d * r + M)));
    m_filteredFrame->setGeometry(scaled(kMarginDesignPx), scaled(d * r + M + 10 + top), W,
                                 scaled(std::max(0, f * r + M)));
    // A list without rows has its whole frame hidden, otherwise its underlined header would stand
    // there alone.
    if (d != 0)
        fillDetectedList(m_bandRecord.detections, r, m_whiteStyle);
    else
        m_detectedFrame->hide();
    if (f != 0)
        fillFilteredList(m_bandRecord.filteredSignals, r, m_whiteStyle, f);
    else
        m_filteredFrame->hide();
}

void CBandFrequencyWidget::showInterferenceFiltered()
{
    m_captionLabel->setStyleSheet(m_yellowStyle);
    // This is the one view with black text, for the title as well as the rows; the other views set
    // the title back to white.
    m_titleLabel->setStyleSheet(m_blackStyle);
    m_noInterferenceLabel->hide();
    m_detectedFrame->hide();
    m_filteredFrame->show();
    setFilteredChildrenVisible(false);

    const int r = m_family.rowHeight;
    // The frame height follows the number of entries in the map, while filteredSignalCount limits
    // the rows shown. With n = 3, r = 25 and a line height of 21, h is 96; a content height of 400
    // then gives top = 304 / 2 + 75 = 227.
    const int n = m_bandRecord.filteredSignals.size();
    const int h = n * r + m_lineHeight;
    const int top = std::max(0, m_contentHeight - h) / 2 + 75;
    m_filteredFrame->setGeometry(scaled(kMarginDesignPx), scaled(top), m_contentWidth, scaled(h));
    fillFilteredList(m_bandRecord.filteredSignals, r, m_blackStyle, m_bandRecord.filteredSignalCount);
}

void CBandFrequencyWidget::fillDetectedList(const QMap<QString, QString>& map, int rowHeight, const QString& style)
{
    m_detectedHeader->setGeometry(0, 0, m_contentWidth, scaled(20));
    m_detectedHeader->setStyleSheet(style);
    m_detectedHeader->show();
    const QString value = map.value(QString::fromLatin1(m_family.detectedKey));
    // The header is already visible at this point. Without a value the row stays hidden, because
    // the caller hid all the children beforehand.
    if (value.isEmpty())
        return;
    m_detectedRow->setGeometry(0, scaled(rowHeight), m_contentWidth, scaled(20));
    m_detectedRow->setText(value);
    m_detectedRow->setStyleSheet(style);
    m_detectedRow->show();
}

void CBandFrequencyWidget::fillFilteredList(const QMap<QString, QString>& map, int rowHeight, const QString& style,
                                            int limit)
{
    m_filteredHeader->setGeometry(0, 0, m_contentWidth, scaled(20));
    m_filteredHeader->setStyleSheet(style);
    m_filteredHeader->show();
    quint16 y = 0;
    quint16 shown = 0;
    const int last = m_family.filteredRows.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const BandPageFilteredRow& row = m_family.filteredRows.at(i);
        const QString value = map.value(QString::fromLatin1(row.key));
        if (!value.isEmpty()) {
            // The position advances only for signals that have a value, so missing ones leave no
            // gap. At scale 1 with a row height of 25, values for GPSL1 and GALL1 land at 25 and
            // 50, although GLOL1 lies between them in the table.
            y = quint16(y + scaled(rowHeight));
            QLabel* label = m_filteredRows.at(i);
            label->setGeometry(0, y, m_contentWidth, scaled(20));
            label->setText(QString::fromLatin1(row.prefix) + value);
            label->setStyleSheet(style);
            label->show();
            ++shown;
        }
        // Stops once the limit is reached. With a limit of 2 and values for GPSL1, GALL1 and
        // BDSL1, the loop ends after GALL1 and BDSL1 is not shown.
        if (i < last && shown == quint16(limit))
            break;
    }
}

// The header is a direct child too and is hidden along with the rows, which is why the fill
// methods show it again each time.
void CBandFrequencyWidget::setDetectedChildrenVisible(bool visible)
{
    for (QWidget* child : m_detectedFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setVisible(visible);
}

void CBandFrequencyWidget::setFilteredChildrenVisible(bool visible)
{
    for (QWidget* child : m_filteredFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setVisible(visible);
}

// The subclasses add no behaviour of their own. Another band needs a family table like those above
// and a constructor that passes it on.
CL1FrequencyWidget::CL1FrequencyWidget(QWidget* parent) : CBandFrequencyWidget(l1Family(), parent) {}
CL2FrequencyWidget::CL2FrequencyWidget(QWidget* parent) : CBandFrequencyWidget(l2Family(), parent) {}
CL5FrequencyWidget::CL5FrequencyWidget(QWidget* parent) : CBandFrequencyWidget(l5Family(), parent) {}
CLBandFrequencyWidget::CLBandFrequencyWidget(QWidget* parent) : CBandFrequencyWidget(lBandFamily(), parent) {}
