/*
 * Builds the forms of the heading status tile from labels and frames and fills them from a data
 * record. The three size views share one base class and differ in the Layout record their
 * constructors pass; the full view has its own form with the attitude meter and a grid of signals.
 * Constructors register labels in m_labels under their object names and updateView finds them by
 * the same strings, so a renamed label must be changed in both places or the lookup returns null.
 * The factory creates the views without a parent and deletes them in its destructor.
 */
#include "CHedraStatusViews.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "CAttitudeMeter.h"
#include "CGPSDataHelper.h"
#include "CTheme.h"
#include "GridTypes.h"
#include "ScreenDpi.h"
#include "ShownValue.h"
#include "SharedWidgets.h"

namespace {

const QChar kDegree(0x00B0);
const char kUsedColour[] = "#00938f";
const char kUnusedColour[] = "#000000";
// Heading and pitch to a hundredth of a degree, the baseline to the millimetre:
// the precision a user reads; more digits are noise of the single-precision log.
constexpr int kAngleDecimals = 2;
constexpr int kBaselineDecimals = 3;
constexpr double kFullCircleDegrees = 360.0;
constexpr int kStatusCaptionWidthPx = 170;

// The size in pixels is multiplied by the screen scale and cut to a whole number: 13 at a scale of
// 1.5 gives 19.5 and so 19. The floor of 1 matters because QFont rejects a pixel size of zero or
// less.
QFont pixelFont(double pixels, double scale, bool bold, bool underline = false)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(qMax(1, int(pixels * scale)));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QString backgroundStyle(const QColor& colour)
{
    return QStringLiteral("background-color:") + colour.name() + QLatin1Char(';');
}

QString colourStyle(const QString& colourName)
{
    return QStringLiteral("color:%1;").arg(colourName);
}

// Rounded to the shown decimals first, so that a heading just below 360 reads
// 0.00 rather than 360.00 and a value just below zero loses its minus sign.
QString angleText(float degrees, int decimals, bool isHeading)
{
    // A corrupt angle (no number, beyond a full turn) is not shown.
    if (!isShownValue(degrees, ShownRanges::kAngleDeg))
        return QStringLiteral("NA");
    // With two decimals the factor is 100. A heading of 359.996 becomes 35999.6, rounds to 36000
    // and comes back as 360.0, which the next test turns into 0. Testing the raw value would miss
    // it, as it is still below 360.
    const double factor = std::pow(10.0, decimals);
    double rounded = std::round(double(degrees) * factor) / factor;
    if (isHeading && rounded >= kFullCircleDegrees)
        rounded -= kFullCircleDegrees;
    // Negative zero compares equal to 0.0, so this assignment drops its sign: a pitch of -0.004
    // rounds to -0.0 and is then shown as 0.00.
    if (rounded == 0.0)
        rounded = 0.0;
    return QStringLiteral("%1%2").arg(rounded, 0, 'f', decimals).arg(kDegree);
}

// The baseline in metres, `gap` between number and unit; a corrupt length
// reads "NA".
QString baselineText(float metres, const QString& gap)
{
    // An empty result is taken to mean a value that is not shown, so neither gap nor unit is added
    // to it. The size views pass an empty gap and the full view a space.
    const QString shown = shownNumber(double(metres), ShownRanges::kAny, 'f', kBaselineDecimals, QString());
    return shown.isEmpty() ? QStringLiteral("NA") : shown + gap + QLatin1Char('m');
}

QFrame* panelFrame(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// One row of the full view's signal grid.
struct SignalRow
{
    // icon and name are object names, used as keys into m_labels; iconImage and nameText are what
    // those labels display.
    const char* icon;
    const char* iconImage;
    const char* name;
    const char* nameText;
    QList<QPair<const char*, const char*>> signalLabels; // object name, text
};

// The order of the rows is a contract with CHedraStatusFullViewWidget::updateView, which pairs
// them by position with its lists of flags. Adding, removing or moving a system means changing
// both. The empty texts of the first two NAVIC labels still occupy grid cells, so its L5 lands in
// column 4, the same column as the L5 of GPS.
const SignalRow kSignalRows[] = {
    {"m_lblGpsIcon", ":/new/prefix1/images/gps.ico", "m_lblGps", "GPS",
     {{"m_lblGpsL1", "L1"}, {"m_lblGpsL2", "L2"}, {"m_lblGpsL5", "L5"}}},
    {"m_lblGloIcon", ":/new/prefix1/images/glonass.ico", "m_lblGlo", "GLONASS",
     {{"m_lblGloL1", "L1"}, {"m_lblGloL2", "L2"}, {"m_lblGloL3", "L3"}}},
    {"m_lblGalIcon", ":/new/prefix1/images/galileo.ico", "m_lblGal", "GALILEO",
     {{"m_lblGalE1", "E1"}, {"m_lblGalE5A", "E5A"}, {"m_lblGalE5B", "E5B"}, {"m_lblGalALTBOC", "ALTBOC"},
      {"m_lblGalE6B", "E6B"}, {"m_lblGalE6C", "E6C"}}},
    {"m_lblQzssIcon", ":/new/prefix1/images/qzss.ico", "m_lblQzss", "QZSS",
     {{"m_lblQzssL1", "L1"}, {"m_lblQzssL2", "L2"}, {"m_lblQzssL5", "L5"}}},
    {"m_lblBdsIcon", ":/new/prefix1/images/beidou.ico", "m_lblBds", "BEIDOU",
     {{"m_lblBdsB1", "B1"}, {"m_lblBdsB2", "B2"}, {"m_lblBdsB3", "B3"}}},
    {"m_lblNavicIcon", ":/new/prefix1/images/navic.ico", "m_lblNavic", "NAVIC",
     {{"m_lblNavicL1", ""}, {"m_lblNavicL2", ""}, {"m_lblNavicL5", "L5"}}},
};

} // namespace

// ---- size views ----

CHedraStatusSizeViewBase::CHedraStatusSizeViewBase(const Layout& layout, QWidget* parent)
    : QWidget(parent)
    , m_layout(layout)
    , m_scale(screenScale())
{
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QStringLiteral("Form"));
    resize(layout.size);
    setMinimumSize(layout.minimumSize);
    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);

    // This frame is built but left out of the outer layout: the view starts with the notice, and
    // showFrame swaps the two on the first configured update.
    m_configuredFrame = panelFrame("configuredFrame", this);
    auto* values = new QVBoxLayout(m_configuredFrame);
    addValue(values, "m_lblHeadingValue", "m_lblHeading", tr("HEADING"));
    // updateView tests the same layout flags before it looks up these labels. If the two
    // disagreed, it would call setText on a null pointer.
    if (layout.pitch)
        addValue(values, "m_lblPitchValue", "m_lblPitch", tr("PITCH"));
    if (layout.baseline)
        addValue(values, "m_lbBaseLineLengthValue", "m_lbBaseLineLength", tr("BASELINE LENGTH"));

    m_notConfiguredFrame = panelFrame("notConfiguredFrame", this);
    auto* notice = new QVBoxLayout(m_notConfiguredFrame);
    const QFont valueFont = pixelFont(layout.valuePx, m_scale, true);
    QList<QLabel*> noticeLabels;
    if (layout.splitNotConfigured) {
        noticeLabels << addLabel("m_lblNot", tr("Not"), m_notConfiguredFrame)
                     << addLabel("m_lblConfigured", tr("Configured"), m_notConfiguredFrame);
    } else {
        noticeLabels << addLabel("m_lblNotConfigured", tr("Not Configured"), m_notConfiguredFrame);
    }
    notice->addStretch(1);
    for (QLabel* label : qAsConst(noticeLabels)) {
        label->setAlignment(Qt::AlignCenter);
        label->setFont(valueFont);
        notice->addWidget(label);
    }
    notice->addStretch(1);

    // These loops rely on addValue having filled both lists, so they must come after the calls
    // above.
    const QFont captionFont = pixelFont(layout.captionPx, m_scale, false);
    for (QLabel* caption : qAsConst(m_captions))
        caption->setFont(captionFont);
    for (QLabel* value : qAsConst(m_values))
        value->setFont(valueFont);

    // This matches the initial value of m_lastColour, so updateView can leave the style alone
    // until a different colour arrives.
    setStyleSheet(backgroundStyle(HedraStatusColour::notConfigured()));
    m_outerLayout->addWidget(m_notConfiguredFrame);
    // Without an explicit hide, showing the tile would show this child frame too, although no
    // layout places it yet.
    m_configuredFrame->hide();
    m_configuredFrame->setGeometry(0, 0, 0, 0);
}

// The object name must be unique within the view: QHash::insert replaces an earlier entry with the
// same key, and the first label could then no longer be reached through m_labels.
QLabel* CHedraStatusSizeViewBase::addLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    m_labels.insert(label->objectName(), label);
    return label;
}

// Creates a value label, empty until the first configured update, above its caption. Both join a
// list as well as m_labels: the lists serve fonts and colours set for the whole group, the hash
// serves text set on one label.
void CHedraStatusSizeViewBase::addValue(QVBoxLayout* layout, const char* value, const char* caption,
                                        const QString& captionText)
{
    auto* pair = new QVBoxLayout();
    QLabel* valueLabel = addLabel(value, QString(), m_configuredFrame);
    QLabel* captionLabel = addLabel(caption, captionText, m_configuredFrame);
    pair->addWidget(valueLabel);
    pair->addWidget(captionLabel);
    layout->addLayout(pair);
    m_values << valueLabel;
    m_captions << captionLabel;
}

// Keeps one of the two frames in the outer layout. updateView calls it on each update, so it has
// to be repeatable: removing a frame that is already out changes nothing, and the indexOf test
// stops the shown frame from being added twice.
void CHedraStatusSizeViewBase::showFrame(bool configured)
{
    QFrame* shown = configured ? m_configuredFrame : m_notConfiguredFrame;
    QFrame* hidden = configured ? m_notConfiguredFrame : m_configuredFrame;
    hidden->hide();
    m_outerLayout->removeWidget(hidden);
    hidden->setGeometry(0, 0, 0, 0);
    if (m_outerLayout->indexOf(shown) < 0)
        m_outerLayout->addWidget(shown);
    shown->show();
}

void CHedraStatusSizeViewBase::updateView(const CHedraStatusTileData& data)
{
    // A new style sheet makes Qt restyle the widget and its children, so it is set on a change of
    // colour and not with each update.
    if (data.statusColor != m_lastColour) {
        m_lastColour = data.statusColor;
        setStyleSheet(backgroundStyle(m_lastColour));
    }
    // A default QColor is invalid, which serves here as the mark for no change: with a status
    // colour other than the two tested below, the labels keep the styles they have.
    QColor caption;
    if (data.statusColor == CTheme::tileBackground())
        caption = CTheme::labelBackgroundGreen();
    else if (data.statusColor == HedraStatusColour::error())
        caption = CTheme::labelBackgroundRed();
    if (caption.isValid()) {
        for (QLabel* label : qAsConst(m_captions))
            label->setStyleSheet(colourStyle(caption.name()));
        for (QLabel* label : qAsConst(m_values))
            label->setStyleSheet(colourStyle(QStringLiteral("#ffffff")));
    }

    if (!data.configured) {
        showFrame(false);
        return;
    }
    showFrame(true);
    m_labels.value(QStringLiteral("m_lblHeadingValue"))
        ->setText(angleText(data.heading, m_layout.angleDecimals, true));
    if (m_layout.pitch)
        m_labels.value(QStringLiteral("m_lblPitchValue"))
            ->setText(angleText(data.pitch, m_layout.angleDecimals, false));
    if (!m_layout.baseline)
        return;
    if (data.baselineAvailable) {
        m_labels.value(QStringLiteral("m_lbBaseLineLengthValue"))
            ->setText(baselineText(data.baselineLength, QString()));
    } else if (!m_baselineCleared) {
        m_baselineCleared = true;
        m_labels.value(QStringLiteral("m_lbBaseLineLengthValue"))->clear();
        m_labels.value(QStringLiteral("m_lbBaseLineLength"))->clear();
    }
}

// One cell shows the heading alone and splits its notice over two lines. The braces fill Layout by
// position, so the last three values are the flags for pitch, baseline and split notice;
// reordering the struct would silently change their meaning.
CHedraStatusSmallTileWidget::CHedraStatusSmallTileWidget(QWidget* parent)
    : CHedraStatusSizeViewBase(
          {"CHedraStatusSmallTileWidget", {104, 136}, {75, 55}, 11, 13, kAngleDecimals, false, false, true}, parent)
{
}

// Pitch is on and baseline is off, so updateView returns before its baseline part, as it does for
// the one-cell view.
CHedraStatusMediumTileWidget::CHedraStatusMediumTileWidget(QWidget* parent)
    : CHedraStatusSizeViewBase(
          {"CHedraStatusMediumTileWidget", {155, 125}, {155, 125}, 12, 16, kAngleDecimals, true, false, false}, parent)
{
}

CHedraStatusLargeTileWidget::CHedraStatusLargeTileWidget(QWidget* parent)
    : CHedraStatusSizeViewBase(
          {"CHedraStatusLargeTileWidget", {315, 285}, {315, 285}, 14, 28, kAngleDecimals, true, true, false}, parent)
{
}

// ---- full view ----

CHedraStatusFullViewWidget::CHedraStatusFullViewWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    setObjectName(QStringLiteral("CHedraStatusFullViewWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1223, 607);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_5"));
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame* frame = panelFrame("frame", this);
    frame->setStyleSheet(QStringLiteral("background-color:white;"));
    outer->addWidget(frame);
    auto* halves = new QHBoxLayout(frame);
    halves->setObjectName(QStringLiteral("horizontalLayout_3"));
    QFrame* meterFrame = panelFrame("frameAttitudeMeter", frame);
    QFrame* dataFrame = panelFrame("frameData", frame);
    // The stretch factors 2 and 1 give the meter about two thirds of the width.
    halves->addWidget(meterFrame, 2);
    halves->addWidget(dataFrame, 1);
    auto* meterLayout = new QVBoxLayout(meterFrame);
    meterLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_meter = new CAttitudeMeter(this);
    meterLayout->addWidget(m_meter);

    auto* data = new QVBoxLayout(dataFrame);
    data->setObjectName(QStringLiteral("verticalLayout_4"));
    data->setContentsMargins(9, 50, 9, 50);
    data->addLayout(new QHBoxLayout(), 3);

    auto* headingGrid = new QGridLayout();
    headingGrid->setObjectName(QStringLiteral("HeadingLogDataFrame"));
    headingGrid->setHorizontalSpacing(30);
    const QFont captionFont = pixelFont(24, m_scale, true);
    const QFont valueFont = pixelFont(24, m_scale, false);
    const char* headingRows[][3] = {{"m_lblHeading", "Heading", "m_lblHeadingValue"},
                                    {"m_lblPitch", "Pitch", "m_lblPitchValue"},
                                    {"m_lblBaselineLength", "Baseline Length", "m_lblBaseLineLengthValue"}};
    int row = 0;
    for (const auto& r : headingRows) {
        QLabel* caption = addLabel(r[0], tr(r[1]), dataFrame);
        QLabel* value = addLabel(r[2], QString(), dataFrame);
        caption->setFont(captionFont);
        value->setFont(valueFont);
        headingGrid->addWidget(caption, row, 0);
        headingGrid->addWidget(value, row, 1);
        ++row;
    }
    auto* headingRow = new QHBoxLayout();
    headingRow->addLayout(headingGrid);
    headingRow->addStretch(1);
    data->addLayout(headingRow, 2);

    auto* solution = new QVBoxLayout();
    solution->setObjectName(QStringLiteral("verticalLayout_2"));
    solution->setSpacing(25);
    auto* statusGrid = new QGridLayout();
    statusGrid->setObjectName(QStringLiteral("PositionStatusFrame"));
    statusGrid->setHorizontalSpacing(0);
    statusGrid->setVerticalSpacing(4);
    statusGrid->setContentsMargins(0, 0, 100, 0);
    // Without spacing the values would run into their captions.
    statusGrid->setColumnMinimumWidth(0, int(kStatusCaptionWidthPx * m_scale));
    const QFont statusFont = pixelFont(20, m_scale, false);
    const char* statusRows[][3] = {{"m_lblPositionStatus", "Position Status", "m_lblPositionStatusValue"},
                                   {"m_lblPositionType", "Position Type", "m_lblPositionTypeValue"}};
    row = 0;
    for (const auto& r : statusRows) {
        QLabel* caption = addLabel(r[0], tr(r[1]), dataFrame);
        QLabel* value = addLabel(r[2], QString(), dataFrame);
        caption->setFont(statusFont);
        value->setFont(statusFont);
        statusGrid->addWidget(caption, row, 0);
        statusGrid->addWidget(value, row, 1);
        ++row;
    }
    solution->addLayout(statusGrid, 1);

    auto* signalsBox = new QVBoxLayout();
    signalsBox->setObjectName(QStringLiteral("verticalLayout"));
    signalsBox->setSpacing(10);
    auto* satellites = new QHBoxLayout();
    satellites->setObjectName(QStringLiteral("SatUsedFrame"));
    satellites->setSpacing(20);
    satellites->setContentsMargins(0, 0, 100, 0);
    const QFont underlined = pixelFont(16, m_scale, true, true);
    QLabel* satCaption = addLabel("m_lblSatUsedinSolution", tr("# of Satellites Used in Solution"), dataFrame);
    QLabel* satValue = addLabel("m_lblSatUsedinSolutionValue", QString(), dataFrame);
    satCaption->setFont(underlined);
    satValue->setFont(underlined);
    satellites->addWidget(satCaption);
    satellites->addWidget(satValue);
    satellites->addStretch(1);
    signalsBox->addLayout(satellites);

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setContentsMargins(0, 0, 300, 0);
    const QFont signalFont = pixelFont(16, m_scale, true);
    row = 0;
    for (const SignalRow& system : kSignalRows) {
        QLabel* icon = addLabel(system.icon, QString(), dataFrame);
        // The aspect ratio is kept, so an icon that is not square fits inside the box rather than
        // filling it. At a screen scale of 1.5 the box is 30 by 30 pixels.
        icon->setPixmap(QPixmap(QString::fromLatin1(system.iconImage)).scaled(
            int(20 * m_scale), int(20 * m_scale), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        QLabel* name = addLabel(system.name, QString::fromLatin1(system.nameText), dataFrame);
        name->setFont(signalFont);
        grid->addWidget(icon, row, 0);
        grid->addWidget(name, row, 1);
        // A system starts out hidden, and updateView shows its row once one of its signals is
        // used. Children hidden explicitly stay hidden when the view itself is shown.
        icon->setVisible(false);
        name->setVisible(false);
        int column = 2;
        for (const auto& signal : system.signalLabels) {
            QLabel* label = addLabel(signal.first, QString::fromLatin1(signal.second), dataFrame);
            label->setFont(signalFont);
            label->setVisible(false);
            grid->addWidget(label, row, column++);
        }
        ++row;
    }
    signalsBox->addLayout(grid);
    solution->addLayout(signalsBox, 2);
    auto* solutionRow = new QHBoxLayout();
    solutionRow->addLayout(solution, 2);
    solutionRow->addStretch(4);
    data->addLayout(solutionRow, 2);
    data->addLayout(new QHBoxLayout(), 2);

    // The two names differ in the case of one letter, BaseLine and Baseline, and the lookup is
    // case-sensitive. Both labels wait hidden until updateView receives a record with
    // baselineAvailable set.
    m_labels.value(QStringLiteral("m_lblBaseLineLengthValue"))->setVisible(false);
    m_labels.value(QStringLiteral("m_lblBaselineLength"))->setVisible(false);
}

QLabel* CHedraStatusFullViewWidget::addLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    m_labels.insert(label->objectName(), label);
    return label;
}

void CHedraStatusFullViewWidget::updateView(const CHedraStatusFullViewData& data)
{
    auto label = [this](const char* name) { return m_labels.value(QString::fromLatin1(name)); };
    label("m_lblHeadingValue")->setText(angleText(data.heading, kAngleDecimals, true));
    label("m_lblPitchValue")->setText(angleText(data.pitch, kAngleDecimals, false));
    label("m_lblPositionTypeValue")->setText(CGPSDataHelper::positionTypeText(data.positionType));
    label("m_lblPositionStatusValue")->setText(CGPSDataHelper::solutionStatusText(data.solutionStatus));
    label("m_lblSatUsedinSolutionValue")->setText(QStringLiteral("%1").arg(data.satellitesInSolution));

    // There must be one list per entry of kSignalRows, in the same order, since the loop below
    // pairs them by position. A list may be shorter than its row but not longer, or the label
    // index would start below zero.
    const QList<QList<bool>> flags = {
        {data.gpsL1, data.gpsL2, data.gpsL5},
        {data.glonassL1, data.glonassL2, data.glonassL3},
        {data.galileoE1, data.galileoE5a, data.galileoE5b, data.galileoAltBoc, data.galileoE6B, data.galileoE6C},
        {data.qzssL1, data.qzssL2, data.qzssL5},
        {data.beidouB1, data.beidouB2, data.beidouB3},
        // NavIC reports L5 only; its first two labels are never coloured.
        {data.navicL5},
    };
    int system = 0;
    for (const SignalRow& row : kSignalRows) {
        const QList<bool>& used = flags.at(system++);
        if (!used.contains(true))
            continue;
        label(row.icon)->setVisible(true);
        label(row.name)->setVisible(true);
        for (const auto& signal : row.signalLabels)
            label(signal.first)->setVisible(true);
        // Aligns the flags with the right-hand end of the row. GPS has 3 labels and 3 flags,
        // giving 0, so colouring starts at its L1. NAVIC has 3 labels and 1 flag, giving 2, so its
        // flag colours m_lblNavicL5.
        const int firstColoured = row.signalLabels.size() - used.size();
        for (int i = 0; i < used.size(); ++i) {
            label(row.signalLabels.at(firstColoured + i).first)
                ->setStyleSheet(colourStyle(QString::fromLatin1(used.at(i) ? kUsedColour : kUnusedColour)));
        }
    }

    m_meter->setAzimuth(data.heading);
    m_meter->setPitch(data.pitch);

    if (data.baselineAvailable) {
        QLabel* value = label("m_lblBaseLineLengthValue");
        QLabel* caption = label("m_lblBaselineLength");
        // isHidden reports an explicit hide and not whether the label is on screen, so the test
        // also works while the full view itself is not shown.
        if (value->isHidden() || caption->isHidden()) {
            value->show();
            caption->show();
        }
        value->setText(baselineText(data.baselineLength, QStringLiteral(" ")));
    }
}

// ---- factory ----

CHedraStatusWidgetFactory::CHedraStatusWidgetFactory(QObject* parent)
    : QObject(parent)
{
    // Keys and class names are one step apart: eSmallTile maps to the medium class and eMediumTile
    // to the large one. The views have no parent at this point, so the map is what keeps hold of
    // them.
    m_views.insert(eOneCellTile, new CHedraStatusSmallTileWidget());
    m_views.insert(eSmallTile, new CHedraStatusMediumTileWidget());
    m_views.insert(eMediumTile, new CHedraStatusLargeTileWidget());
    m_views.insert(eFullViewTile, new CHedraStatusFullViewWidget());
}

CHedraStatusWidgetFactory::~CHedraStatusWidgetFactory()
{
    // A view placed in a tile's layout also has that tile as its parent. The factory must
    // therefore be destroyed before the tile deletes its children, or a view would be deleted
    // twice; a widget deleted here first removes itself from its parent.
    qDeleteAll(m_views);
    m_views.clear();
}
