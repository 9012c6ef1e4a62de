/*
 * Draws the INS configuration tile at three sizes from one CFusorConfigTileData record. Each view
 * builds two panels in its constructor, one for a configured receiver and one for an unconfigured
 * one, and starts on the latter. From then on updateView() drives everything: it swaps the panels
 * through showPanel(), recolours through colourStep() when the status colour differs from m_color,
 * and fills the value labels through setElidedText(). The base class holds what the sizes share,
 * namely the scale, the current colour and the text helpers. The larger views also choose between
 * IMU orientation and INS rotation by receiver generation.
 */
#include "CFusorConfigViews.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CConnectImuCommandDataHelper.h"
#include "CFusorConfigInfo.h"
#include "CSetImuOrientationCommandDataHelper.h"
#include "CTheme.h"
#include "ScreenDpi.h"
#include "ShownValue.h"
#include "SharedWidgets.h"

namespace {

// The same colour as the initial m_color in the header, so a new view handed this colour takes no
// colour step at all.
const QColor kNotConfigured(241, 195, 50);
// The state colours are matched for equality in captionColour(), so a status colour that differs
// in a single channel counts as unlisted.
const QColor kInactive(228, 28, 69);
const QColor kOtherState(255, 102, 0);
const QColor kOtherCaption(255, 240, 200);
// Between the lever-arm panels of the two antennas, at 96 DPI.
constexpr int kLeverArmPanelGapPx = 10;
// Left and right of the medium tile's rows.
constexpr int kMediumSideMarginPx = 20;

// QColor::name() gives #rrggbb without alpha; kOtherCaption, for example, becomes
// "color:#fff0c8;".
QString colourStyle(const QColor& color)
{
    return QStringLiteral("color:") + color.name() + QStringLiteral(";");
}

// The caption colour of a state colour; invalid for a colour without one.
QColor captionColour(const QColor& color)
{
    // kNotConfigured has no entry here and so comes back invalid; the large view handles it before
    // calling this function, while the small and medium views then leave their label colours
    // alone.
    if (color == CTheme::tileBackground())
        return CTheme::labelBackgroundGreen();
    if (color == kInactive)
        return CTheme::labelBackgroundRed();
    if (color == kOtherState)
        return kOtherCaption;
    return QColor();
}

} // namespace

// ---- common ------------------------------------------------------------------

CFusorConfigSizeView::CFusorConfigSizeView(QWidget* parent)
    : QWidget(parent)
{
    // Set in the base constructor because the derived constructors already size their fonts and
    // gaps with it. It is read once, so an existing view does not follow a later change of screen
    // DPI.
    m_scale = screenDpi() / kReferenceDpi;
}

// QWidget would otherwise report the minimum of its layout, which grows with the label texts. Zero
// keeps that from reaching the surrounding grid, and the values are elided to fit instead.
QSize CFusorConfigSizeView::minimumSizeHint() const
{
    return QSize(0, 0);
}

QFont CFusorConfigSizeView::viewFont(double pixels, double scale, bool bold, bool underline)
{
    QFont font(defaultFontFamily());
    // The product is truncated, so 13 pixels at scale 1.5 give 19. QFont accepts only pixel sizes
    // above zero, hence the floor of 1.
    font.setPixelSize(qMax(1, int(pixels * scale)));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The parent owns the label. The object name is what findChild() and style sheet selectors would
// match, so its spelling is part of the interface.
QLabel* CFusorConfigSizeView::makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Works from any starting state: either panel may be in the layout, or the wanted one may be
// showing already, so updateView() calls it on every update without checking.
void CFusorConfigSizeView::showPanel(QBoxLayout* layout, QWidget* shown, QWidget* hidden)
{
    hidden->hide();
    hidden->setGeometry(0, 0, 0, 0);
    // Both panels leave the layout before one is added, so repeated calls keep a single entry.
    // removeWidget() neither deletes nor reparents: the hidden panel stays a child of the view,
    // ready for the next swap.
    layout->removeWidget(hidden);
    layout->removeWidget(shown);
    layout->addWidget(shown);
    shown->show();
}

// The only place that changes m_color, so the colour the colourStep() methods compare against is
// the one last painted. The style sheet has no selector and therefore reaches the panels and
// labels too; the labels' own sheets set just the text colour and leave this background in force.
void CFusorConfigSizeView::setBackground(const QColor& color)
{
    m_color = color;
    setStyleSheet(QStringLiteral("background-color:") + color.name() + QStringLiteral(";"));
}

namespace {
// Dynamic property in which a label keeps its uncut text. The shown text may already have lost its
// end, so a wider view can only be refilled from here.
const char* const kFullTextProperty = "fullText";
}

// Measures with the label's current font, so the font has to be set before the first call; the
// constructors see to that.
void CFusorConfigSizeView::setElidedText(QLabel* label, const QString& text, int width)
{
    if (text.isEmpty())
        return;
    label->setProperty(kFullTextProperty, text);
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width));
}

QString CFusorConfigSizeView::rotationText(const CFusorConfigTileData& data)
{
    // A corrupt angle reads "N/A".
    const auto angle = [](float degrees) {
        // The empty fallback marks a rejected angle, which lets the degree sign be added to real
        // numbers only. With a rejected Y the result reads like "X:1.5°,Y:N/A,Z:90°".
        const QString shown = shownNumber(double(degrees), ShownRanges::kAngleDeg, 'g', 6, QString());
        return shown.isEmpty() ? QStringLiteral("N/A") : shown + QStringLiteral("°");
    };
    // One arg() call with three strings replaces all the markers in a single pass, so the inserted
    // texts are not searched for markers themselves.
    return QStringLiteral("X:%1,Y:%2,Z:%3").arg(angle(data.insRotation.x), angle(data.insRotation.y),
                                               angle(data.insRotation.z));
}

QString CFusorConfigSizeView::orientationText(int orientation)
{
    // The texts give "Automatic" for an orientation they do not know: shown
    // so, it would pass for a choice the receiver did not make.
    const QString text = CSetImuOrientationCommandDataHelper::toText(orientation);
    const int automatic = 0;
    // The unknown case is recognised by its text matching that of 0. If 42 is not known, it yields
    // the text of 0 without being 0, and "42" is shown; a real 0 keeps its text.
    if (orientation != automatic && text == CSetImuOrientationCommandDataHelper::toText(automatic))
        return QString::number(orientation);
    return text;
}

// ---- small -------------------------------------------------------------------

CDetailedSmallSizeFusorConfigStatusWidget::CDetailedSmallSizeFusorConfigStatusWidget(QWidget* parent)
    : CFusorConfigSizeView(parent)
{
    setObjectName(QStringLiteral("CDetailedSmallSizeFusorConfigStatusWidget"));
    resize(79, 122);
    // An explicit minimum takes precedence over the zero minimumSizeHint() of the base class, so a
    // surrounding layout keeps at least this much room for the small view.
    setMinimumSize(75, 55);
    m_topLayout = new QVBoxLayout(this);
    m_topLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    m_topLayout->setContentsMargins(0, 0, 0, 0);

    m_configuredWidget = new QWidget(this);
    m_configuredWidget->setObjectName(QStringLiteral("configuredWidget"));
    auto* configured = new QVBoxLayout(m_configuredWidget);
    configured->setObjectName(QStringLiteral("verticalLayout"));
    // The right margin is read back from the layout, which keeps the style's default on that side.
    configured->setContentsMargins(15, 15, configured->contentsMargins().right(), 5);
    m_insStatusValue = makeLabel(m_configuredWidget, "insStatusValue");
    m_insStatusLabel = makeLabel(m_configuredWidget, "insStatusLabel", tr("STATUS"));
    configured->addWidget(m_insStatusValue);
    configured->addWidget(m_insStatusLabel);
    // The expanding spacer takes the spare height, which keeps the value and its caption together
    // at the top.
    configured->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_notConfiguredWidget = new QWidget(this);
    m_notConfiguredWidget->setObjectName(QStringLiteral("notConfiguredWidget"));
    auto* notConfigured = new QVBoxLayout(m_notConfiguredWidget);
    m_notLabel = makeLabel(m_notConfiguredWidget, "notLabel", tr("Not"));
    m_configuredLabel = makeLabel(m_notConfiguredWidget, "configuredLabel", tr("Configured"));
    m_notLabel->setAlignment(Qt::AlignCenter);
    m_configuredLabel->setAlignment(Qt::AlignCenter);
    notConfigured->addWidget(m_notLabel);
    notConfigured->addWidget(m_configuredLabel);

    const QFont value = viewFont(13, m_scale, true);
    m_insStatusValue->setFont(value);
    m_notLabel->setFont(value);
    m_configuredLabel->setFont(value);
    m_insStatusLabel->setFont(viewFont(11, m_scale, false));

    setBackground(m_color);
    // The configured panel enters the layout only to be swapped out by showPanel() on the next
    // line; a new view thus reads as not configured until the first updateView().
    m_topLayout->addWidget(m_configuredWidget);
    showPanel(m_topLayout, m_notConfiguredWidget, m_configuredWidget);
}

// Repaints only on a change of colour, since setting a style sheet makes Qt restyle the whole
// widget tree below it. A colour without a caption colour still changes the background, and the
// labels then keep the colours they had.
void CDetailedSmallSizeFusorConfigStatusWidget::colourStep(const QColor& color)
{
    if (color == m_color)
        return;
    setBackground(color);
    const QColor caption = captionColour(color);
    if (!caption.isValid())
        return;
    m_insStatusLabel->setStyleSheet(colourStyle(caption));
    m_insStatusValue->setStyleSheet(colourStyle(Qt::white));
}

void CDetailedSmallSizeFusorConfigStatusWidget::updateView(const CFusorConfigTileData& data)
{
    // Runs before the configured check, so the background follows the status colour on both
    // panels.
    colourStep(data.statusColor);
    if (!data.configured) {
        showPanel(m_topLayout, m_notConfiguredWidget, m_configuredWidget);
        return;
    }
    showPanel(m_topLayout, m_configuredWidget, m_notConfiguredWidget);
    // The room is a fixed width scaled to the screen and not the real label width: at scale 1.25
    // it is int(56.25), or 56 pixels.
    setElidedText(m_insStatusValue, insStatusName(data.insStatus), int(45 * m_scale));
}

// ---- medium ------------------------------------------------------------------

namespace {

// A value label over its caption label, then a spacer.
void addRow(QVBoxLayout* layout, QLabel* value, QLabel* caption)
{
    // The row has no parent until addLayout() below hands it to the panel's layout, which then
    // owns it along with its spacer. The labels remain children of the panel they were created in.
    auto* row = new QVBoxLayout();
    // Value and caption read as one item; the room goes to the text.
    row->setSpacing(0);
    row->addWidget(value);
    row->addWidget(caption);
    row->addItem(new QSpacerItem(10, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Every row gets the same stretch of 1, so rows added to one layout share spare height
    // equally.
    layout->addLayout(row, 1);
}

} // namespace

CDetailedMediumSizeFusorConfigStatusWidget::CDetailedMediumSizeFusorConfigStatusWidget(QWidget* parent)
    : CFusorConfigSizeView(parent)
{
    setObjectName(QStringLiteral("CDetailedMediumSizeFusorConfigStatusWidget"));
    resize(301, 194);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_7"));
    top->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout();
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    top->addLayout(m_contentLayout);

    m_configuredWidget = new QWidget(this);
    m_configuredWidget->setObjectName(QStringLiteral("configuredWidget"));
    auto* configured = new QVBoxLayout(m_configuredWidget);
    configured->setObjectName(QStringLiteral("verticalLayout_5"));
    // Three rows of value and caption fill a 2 x 2 tile above its footer:
    // the rows stand without gaps and the top margin is that of the bottom.
    configured->setContentsMargins(kMediumSideMarginPx, 10, kMediumSideMarginPx, 10);
    configured->setSpacing(0);
    m_insStatusValue = makeLabel(m_configuredWidget, "insStatusValue");
    m_insStatusLabel = makeLabel(m_configuredWidget, "insStatusLabel", tr("STATUS"));
    m_imuTypeValue = makeLabel(m_configuredWidget, "imuTypeValue");
    m_imuTypeLabel = makeLabel(m_configuredWidget, "imuTypeLabel", tr("IMU TYPE"));
    m_orientationValue = makeLabel(m_configuredWidget, "orientatiionValue");
    m_orientationLabel = makeLabel(m_configuredWidget, "orientationLabel", tr("ORIENTATION"));
    // The order of these calls is the order of the rows from top to bottom.
    addRow(configured, m_insStatusValue, m_insStatusLabel);
    addRow(configured, m_imuTypeValue, m_imuTypeLabel);
    addRow(configured, m_orientationValue, m_orientationLabel);

    m_notConfiguredWidget = new QWidget(this);
    m_notConfiguredWidget->setObjectName(QStringLiteral("notConfiguredWidget"));
    auto* notConfigured = new QVBoxLayout(m_notConfiguredWidget);
    notConfigured->setContentsMargins(0, 31, 0, 36);
    m_notConfiguredLabel = makeLabel(m_notConfiguredWidget, "notConfiguredLabel", tr("Not"));
    m_label = makeLabel(m_notConfiguredWidget, "label", tr("Configured"));
    m_notConfiguredLabel->setAlignment(Qt::AlignCenter);
    m_label->setAlignment(Qt::AlignCenter);
    notConfigured->addWidget(m_notConfiguredLabel);
    notConfigured->addWidget(m_label);

    // Fonts are set before any value is shown, because setElidedText() measures with them. The two
    // lines of the unconfigured panel share the font of the values.
    const QFont value = viewFont(16, m_scale, true);
    for (QLabel* label : {m_insStatusValue, m_imuTypeValue, m_orientationValue, m_notConfiguredLabel, m_label})
        label->setFont(value);
    const QFont caption = viewFont(12, m_scale, false);
    for (QLabel* label : {m_insStatusLabel, m_imuTypeLabel, m_orientationLabel})
        label->setFont(caption);

    setBackground(m_color);
    m_contentLayout->addWidget(m_configuredWidget);
    showPanel(m_contentLayout, m_notConfiguredWidget, m_configuredWidget);
}

// Follows the same rule as the small view: an unlisted colour changes the background but leaves
// the label colours. For a listed one, captions take the matching tint and values turn white,
// along with the unconfigured panel's labels.
void CDetailedMediumSizeFusorConfigStatusWidget::colourStep(const QColor& color)
{
    if (color == m_color)
        return;
    setBackground(color);
    const QColor caption = captionColour(color);
    if (!caption.isValid())
        return;
    for (QLabel* label : {m_insStatusLabel, m_imuTypeLabel, m_orientationLabel})
        label->setStyleSheet(colourStyle(caption));
    for (QLabel* label : {m_insStatusValue, m_imuTypeValue, m_orientationValue, m_notConfiguredLabel, m_label})
        label->setStyleSheet(colourStyle(Qt::white));
}

void CDetailedMediumSizeFusorConfigStatusWidget::updateView(const CFusorConfigTileData& data)
{
    if (!data.configured) {
        showPanel(m_contentLayout, m_notConfiguredWidget, m_configuredWidget);
        return;
    }
    colourStep(data.statusColor);
    showPanel(m_contentLayout, m_configuredWidget, m_notConfiguredWidget);
    // Taken from the present width of the view; if a layout resizes the view later, resizeEvent()
    // cuts the same texts again.
    const int width = valueRoom();
    setElidedText(m_insStatusValue, insStatusName(data.insStatus), width);
    setElidedText(m_imuTypeValue, CConnectImuCommandDataHelper::imuTypeToText(data.imuType), width);
    // Generation 1 reports an orientation choice and generation 0 three rotation angles, both
    // shown in the same row, so the caption has to change with the value. Any other generation
    // leaves value and caption as they were.
    if (data.receiverGeneration == 1) {
        setElidedText(m_orientationValue, orientationText(data.imuOrientation), width);
        m_orientationLabel->setText(tr("ORIENTATION"));
    } else if (data.receiverGeneration == 0) {
        setElidedText(m_orientationValue, rotationText(data), width);
        m_orientationLabel->setText(tr("INS ROTATION"));
    }
}

// At the initial width of 301 this gives 301 - 2 * 20 = 261 pixels. The margin is the unscaled one
// set on the configured panel, so the two must stay the same constant. Widths below 40 give 0, not
// a negative room.
int CDetailedMediumSizeFusorConfigStatusWidget::valueRoom() const
{
    // The values are cut only where the tile, less its side margins, ends.
    return qMax(0, width() - 2 * kMediumSideMarginPx);
}

// Cuts the values again from their full texts, so that widening the tile brings back characters an
// earlier, narrower width had removed. The small and large views need no such step, as their
// widths depend on the scale alone.
void CDetailedMediumSizeFusorConfigStatusWidget::resizeEvent(QResizeEvent* event)
{
    CFusorConfigSizeView::resizeEvent(event);
    const int width = valueRoom();
    for (QLabel* label : {m_insStatusValue, m_imuTypeValue, m_orientationValue}) {
        // A label that has had no value yet has no such property; the invalid QVariant turns into
        // an empty string and the label is skipped.
        const QString full = label->property(kFullTextProperty).toString();
        if (!full.isEmpty())
            setElidedText(label, full, width);
    }
}

// ---- large -------------------------------------------------------------------

CDetailedLargeSizeFusorConfigStatusWidget::CDetailedLargeSizeFusorConfigStatusWidget(QWidget* parent)
    : CFusorConfigSizeView(parent)
{
    setObjectName(QStringLiteral("CDetailedLargeSizeFusorConfigStatusWidget"));
    resize(438, 483);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout();
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    top->addLayout(m_contentLayout);

    m_configuredWidget = new QWidget(this);
    m_configuredWidget->setObjectName(QStringLiteral("configuredWidget"));
    // Kept as a member because updateView() reads its left margin when it works out the room for
    // the status text.
    m_configuredLayout = new QVBoxLayout(m_configuredWidget);
    m_configuredLayout->setContentsMargins(20, 20, 20, 10);
    // The rows and the lever arms fill a 4 x 4 tile above its footer.
    m_configuredLayout->setSpacing(0);
    m_insStatusValue = makeLabel(m_configuredWidget, "insStatusValue");
    m_insStatusLabel = makeLabel(m_configuredWidget, "insStatusLabel", tr("STATUS"));
    m_imuTypeValue = makeLabel(m_configuredWidget, "imuTypeValue");
    m_imuTypeLabel = makeLabel(m_configuredWidget, "imuTypeLabel", tr("IMU TYPE"));
    m_orientationValue = makeLabel(m_configuredWidget, "orientatiionValue");
    m_orientationLabel = makeLabel(m_configuredWidget, "orientationLabel", tr("ORIENTATION"));
    addRow(m_configuredLayout, m_insStatusValue, m_insStatusLabel);
    addRow(m_configuredLayout, m_imuTypeValue, m_imuTypeLabel);
    addRow(m_configuredLayout, m_orientationValue, m_orientationLabel);

    m_leverArmLayout = new QHBoxLayout();
    m_leverArmLayout->setObjectName(QStringLiteral("leverArmLayout"));
    // Scaled and truncated like the fonts: 10 at scale 1.25 gives 12 pixels.
    m_leverArmLayout->setSpacing(int(kLeverArmPanelGapPx * m_scale));
    // The same stretch as the rows from addRow(), so the lever arms take part in the sharing of
    // spare height as a fourth row.
    m_configuredLayout->addLayout(m_leverArmLayout, 1);
    const char* ant1Names[3] = {"ant1XOffsetLabel", "ant1YOffsetLabel", "ant1ZOffsetLabel"};
    const char* ant2Names[3] = {"ant2XOffsetLabel", "ant2YOffsetLabel", "ant2ZOffsetLabel"};
    m_leverArmAnt1Widget = new QWidget(m_configuredWidget);
    m_leverArmAnt1Widget->setObjectName(QStringLiteral("levermArmAnt1Widget"));
    auto* grid1 = new QGridLayout(m_leverArmAnt1Widget);
    grid1->setObjectName(QStringLiteral("gridLayout"));
    grid1->setSpacing(3);
    grid1->setContentsMargins(0, 0, 0, 0);
    m_leverArmAnt1Label = makeLabel(m_leverArmAnt1Widget, "leverArmAnt1Label", tr("Translation Ant1"));
    m_leverArmAnt1Label->setAlignment(Qt::AlignCenter);
    grid1->addWidget(m_leverArmAnt1Label, 0, 0);
    m_leverArmAnt2Widget = new QWidget(m_configuredWidget);
    m_leverArmAnt2Widget->setObjectName(QStringLiteral("levermArmAnt2Widget"));
    auto* grid2 = new QGridLayout(m_leverArmAnt2Widget);
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->setSpacing(3);
    grid2->setContentsMargins(0, 0, 0, 0);
    m_leverArmAnt2Label = makeLabel(m_leverArmAnt2Widget, "leverArmAnt2Label", tr("Translation Ant2"));
    m_leverArmAnt2Label->setAlignment(Qt::AlignCenter);
    grid2->addWidget(m_leverArmAnt2Label, 0, 0);
    // Row 0 of each grid holds the heading, so axis i goes to row i + 1. Index 0 is X, 1 is Y and
    // 2 is Z, the order in which showLeverArms() fills both arrays.
    for (int i = 0; i < 3; ++i) {
        m_ant1Offset[i] = makeLabel(m_leverArmAnt1Widget, ant1Names[i]);
        m_ant1Offset[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid1->addWidget(m_ant1Offset[i], i + 1, 0);
        m_ant2Offset[i] = makeLabel(m_leverArmAnt2Widget, ant2Names[i]);
        m_ant2Offset[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid2->addWidget(m_ant2Offset[i], i + 1, 0);
    }
    // Both antenna panels start in the layout; showLeverArms() removes or re-adds the second one
    // on each update.
    m_leverArmLayout->addWidget(m_leverArmAnt1Widget);
    m_leverArmLayout->addWidget(m_leverArmAnt2Widget);

    m_notConfiguredWidget = new QWidget(this);
    m_notConfiguredWidget->setObjectName(QStringLiteral("notConfiguredWidget"));
    auto* notConfigured = new QVBoxLayout(m_notConfiguredWidget);
    notConfigured->setContentsMargins(20, 0, 0, 0);
    m_notConfiguredLabel = makeLabel(m_notConfiguredWidget, "notConfiguredLabel", tr("Not Configured"));
    m_notConfiguredLabel->setAlignment(Qt::AlignCenter);
    notConfigured->addWidget(m_notConfiguredLabel);

    const QFont value = viewFont(28, m_scale, true);
    for (QLabel* label : {m_insStatusValue, m_imuTypeValue, m_orientationValue, m_notConfiguredLabel})
        label->setFont(value);
    const QFont caption = viewFont(14, m_scale, false);
    for (QLabel* label : {m_insStatusLabel, m_imuTypeLabel, m_orientationLabel})
        label->setFont(caption);
    // Millimetre lines of two antennas side by side fit a 4 x 4 tile at 14 px.
    const QFont line = viewFont(14, m_scale, false);
    for (int i = 0; i < 3; ++i) {
        m_ant1Offset[i]->setFont(line);
        m_ant2Offset[i]->setFont(line);
    }
    // Two headings side by side fit a 4 x 4 tile at 16 px.
    const QFont heading = viewFont(16, m_scale, false, true);
    m_leverArmAnt1Label->setFont(heading);
    m_leverArmAnt2Label->setFont(heading);

    setBackground(m_color);
    m_contentLayout->addWidget(m_configuredWidget);
    showPanel(m_contentLayout, m_notConfiguredWidget, m_configuredWidget);
}

// Differs from the other sizes in two ways. The not-configured colour has a text colour of its
// own, black, and an unlisted colour changes nothing, not even m_color, so it is looked at afresh
// on the next update.
void CDetailedLargeSizeFusorConfigStatusWidget::colourStep(const QColor& color)
{
    if (color == m_color)
        return;
    QColor caption;
    QColor value = Qt::white;
    // Reached only on the way back from another colour, since a new view already has this one and
    // returns above.
    if (color == kNotConfigured) {
        caption = Qt::black;
        value = Qt::black;
    } else {
        caption = captionColour(color);
    }
    // An unlisted colour is ignored altogether.
    if (!caption.isValid())
        return;
    setBackground(color);
    for (QLabel* label : {m_insStatusLabel, m_imuTypeLabel, m_orientationLabel})
        label->setStyleSheet(colourStyle(caption));
    // The lever arm texts and headings carry no captions of their own, so they are coloured with
    // the values.
    QList<QLabel*> values{m_insStatusValue, m_imuTypeValue,      m_orientationValue,
                          m_leverArmAnt1Label, m_leverArmAnt2Label, m_notConfiguredLabel};
    for (int i = 0; i < 3; ++i)
        values << m_ant1Offset[i] << m_ant2Offset[i];
    for (QLabel* label : values)
        label->setStyleSheet(colourStyle(value));
}

// Fills the first antenna's lines from offsets and deviations in metres, and the second's only if
// secondAntenna is set; otherwise x2 to sz2 are ignored.
void CDetailedLargeSizeFusorConfigStatusWidget::showLeverArms(double x1, double y1, double z1, double sx1, double sy1,
                                                              double sz1, bool secondAntenna, double x2, double y2,
                                                              double z2, double sx2, double sy2, double sz2)
{
    // To the millimetre, as the editors and the receiver give them.
    auto line = [](const char* axis, double offset, double deviation) {
        // An offset of 1.25 with a deviation of 0.01 reads "X :1.250 0.010 m". Each number falls
        // back to "N/A" by itself, so a bad deviation does not hide a good offset.
        return QString::fromLatin1(axis)
               + QStringLiteral(" :%1 %2 m")
                     .arg(shownNumber(offset, ShownRanges::kAny, 'f', 3, QStringLiteral("N/A")),
                          shownNumber(deviation, ShownRanges::kDeviationM, 'f', 3, QStringLiteral("N/A")));
    };
    m_ant1Offset[0]->setText(line("X", x1, sx1));
    m_ant1Offset[1]->setText(line("Y", y1, sy1));
    m_ant1Offset[2]->setText(line("Z", z1, sz1));
    if (secondAntenna) {
        // Removing before adding keeps a single layout entry when the panel was there already, and
        // puts it to the right of the first antenna.
        m_leverArmLayout->removeWidget(m_leverArmAnt2Widget);
        m_leverArmLayout->addWidget(m_leverArmAnt2Widget);
        m_leverArmAnt2Widget->show();
        for (QLabel* label : m_ant1Offset)
            label->setAlignment(Qt::AlignLeft);
        m_ant2Offset[0]->setText(line("X", x2, sx2));
        m_ant2Offset[1]->setText(line("Y", y2, sy2));
        m_ant2Offset[2]->setText(line("Z", z2, sz2));
    } else {
        // Out of the layout, the second panel takes up no room and the first one gets the full
        // width, where its lines are centred. The old texts stay in the hidden labels and are
        // overwritten before the panel is shown again.
        m_leverArmAnt2Widget->hide();
        m_leverArmLayout->removeWidget(m_leverArmAnt2Widget);
        for (QLabel* label : m_ant1Offset)
            label->setAlignment(Qt::AlignCenter);
    }
}

void CDetailedLargeSizeFusorConfigStatusWidget::updateView(const CFusorConfigTileData& data)
{
    colourStep(data.statusColor);
    if (!data.configured) {
        showPanel(m_contentLayout, m_notConfiguredWidget, m_configuredWidget);
        return;
    }
    showPanel(m_contentLayout, m_configuredWidget, m_notConfiguredWidget);
    // With the left margin of 20 from the constructor the status text gets 315 - 60 = 255 pixels
    // at scale 1, and int(382.5), or 382, at scale 1.5.
    const int margin = m_configuredLayout->contentsMargins().left();
    setElidedText(m_insStatusValue, insStatusName(data.insStatus), int((315 - (20 + 20 + margin)) * m_scale));
    const int width = int(275 * m_scale);
    setElidedText(m_imuTypeValue, CConnectImuCommandDataHelper::imuTypeToText(data.imuType), width);
    // The generation also decides where the lever arms come from: two separate antenna records for
    // 1, a list of translations for 0. For any other value the orientation row and the lever arms
    // keep their last contents.
    if (data.receiverGeneration == 1) {
        m_orientationLabel->setText(tr("ORIENTATION"));
        setElidedText(m_orientationValue, orientationText(data.imuOrientation), width);
        const CSetIMUToAntOffsetData& a = data.antenna1LeverArm;
        const CSetIMUToAntOffset2Data& b = data.antenna2LeverArm;
        // The received flag, not the offsets, decides whether the second antenna appears, so a
        // received lever arm of all zeros is still shown.
        showLeverArms(a.x, a.y, a.z, a.xStdDev, a.yStdDev, a.zStdDev, data.antenna2LeverArmReceived, b.x, b.y, b.z,
                      b.xStdDev, b.yStdDev, b.zStdDev);
    } else if (data.receiverGeneration == 0) {
        m_orientationLabel->setText(tr("INS ROTATION"));
        setElidedText(m_orientationValue, rotationText(data), width);
        // Returns a copy of the first record of the given kind, so later duplicates have no
        // effect: for kinds 2, 1, 1 a search for 1 yields the second record. Without a match it
        // returns a fresh record marked -1, which cannot be mistaken for kind 1 or 2.
        auto firstOfKind = [&data](int kind) {
            for (const CSetInsTranslationLogData& record : data.insTranslations) {
                if (record.translationType == kind)
                    return record;
            }
            CSetInsTranslationLogData missing;
            missing.translationType = -1;
            return missing;
        };
        // Kind 1 feeds the first antenna's panel and kind 2 the second's. Whether the second is
        // shown depends on translationAnt2Received and not on the search having found a record.
        const CSetInsTranslationLogData a = firstOfKind(1);
        const CSetInsTranslationLogData b = firstOfKind(2);
        showLeverArms(double(a.x), double(a.y), double(a.z), double(a.xStdDev), double(a.yStdDev), double(a.zStdDev),
                      data.translationAnt2Received, double(b.x), double(b.y), double(b.z), double(b.xStdDev),
                      double(b.yStdDev), double(b.zStdDev));
    }
}
