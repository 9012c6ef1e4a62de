/*
 * Shows the receiver's filters as rows in a band-pass and a notch list, each row with a label,
 * small print and buttons. The owner prepares the row widgets and hands them over by filter mode
 * to setFilterRows, which places, numbers and sizes them, has each lay itself out, and then fits
 * the section's height and minimum width around them. Button clicks leave a row as a signal with
 * the row's key and the button's key, while the section itself reports only the add button. A
 * refusal text can be shown above the lists, and the fixed height grows and shrinks with it.
 */
#include "CInterferenceFilterSection.h"

#include "CustomITBBtnGroup.h"
#include "InterferenceConstants.h"

#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "ShownValue.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The fraction is dropped and the result kept at 1 or more, since Qt does not accept a pixel size
// of zero.
QFont filterFont(double pixels, bool bold = false)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(bold);
    return font;
}

// The whole part of a product of decimal factors such as 0.2 x 8 x 30, which
// binary arithmetic may leave a hair below the exact value.
int wholePart(double value)
{
    // For example, 4.35 x 100 comes out just below 435 and would be cut to 434 without the small
    // addition.
    return int(value + 1e-9);
}

const char* const kNoneProperty = "filterSectionNone";
// Allowance for the group box's border on each side, used only while the real widths are not yet
// known.
constexpr int kGroupFramePx = 3;
}

const QString& CInterferenceFilterWidget::editKey()
{
    static const QString key = QStringLiteral("1");
    return key;
}

const QString& CInterferenceFilterWidget::removeKey()
{
    static const QString key = QStringLiteral("2");
    return key;
}

const QString& CInterferenceFilterWidget::enableKey()
{
    static const QString key = QStringLiteral("3");
    return key;
}

CInterferenceFilterWidget::CInterferenceFilterWidget(QWidget* parent) : QWidget(parent), m_scale(screenScale())
{
    setStyleSheet(QStringLiteral("background-color: transparent;"));
}

void CInterferenceFilterWidget::setKey(const QString& key)
{
    m_key = key;
    ensureLabel();
}

void CInterferenceFilterWidget::setLabelText(const QString& text)
{
    if (text == m_labelText)
        return;
    m_labelText = text;
    // Before the label exists the text is only remembered; ensureLabel puts it in on creation.
    if (m_label)
        m_label->setText(text);
}

void CInterferenceFilterWidget::setRowSize(double width, double height)
{
    // Only stored. The size, in screen pixels already scaled by the caller, takes effect in
    // layoutRow.
    m_rowWidth = width;
    m_rowHeight = height;
}

void CInterferenceFilterWidget::setButtonMode(int mode)
{
    m_buttonMode = mode;
    showModeButtons();
}

void CInterferenceFilterWidget::setFilterToolTip(int filterMode, CGPSDataHelper::eITBProgFilterID filterId,
                                                 float frequencyValue, float bandWidth,
                                                 CGPSDataHelper::eITBFrequencyType frequencyType)
{
    QString tip;
    const QString name = filterIdName(filterId);
    if (name != QLatin1String("UnknownFilterID"))
        tip = name + QLatin1Char(' ');
    // Values a corrupt filter table made absurd read "NA".
    const QString notAvailable = InterferenceConstants::notAvailableText();
    const QString width = shownNumber(double(bandWidth), ShownRanges::kAny, 'g', 6, notAvailable);
    // The type name, frequency and width are always in the tip; the filter name comes first only
    // when it is a known one.
    tip += frequencyTypeName(frequencyType) + QLatin1Char(' ')
        + shownNumber(double(frequencyValue), ShownRanges::kAny, 'g', 6, notAvailable) + QStringLiteral("MHz ")
        + width + QStringLiteral("MHz");
    setToolTip(tip);
    // The row itself says where the filter sits, in small print beside its
    // label: a notch by its centre and width, a band-pass filter by its cut-off.
    m_detailText =
        shownNumber(double(frequencyValue), ShownRanges::kAny, 'f', 2, notAvailable) + QStringLiteral(" MHz");
    if (filterMode == CGPSDataHelper::eNotchFilter)
        m_detailText += QLatin1Char('\n') + tr("%1 MHz wide").arg(width);
    // An existing detail label gets the new text at once, but its width and the position of the
    // buttons are worked out again only in layoutRow.
    if (m_detail)
        m_detail->setText(m_detailText);
}

// The bar is made on first need and holds all three buttons from then on; modes only change which
// of them are shown.
void CInterferenceFilterWidget::ensureBar()
{
    if (m_bar)
        return;
    m_bar = new CustomITBBtnGroup(this);
    m_bar->addButton(enableKey(), tr("Enable"));
    m_bar->addButton(removeKey(), tr("Remove"));
    m_bar->addButton(editKey(), tr("Edit"));
    m_bar->hideAllButtons();
    m_bar->setSpacing(m_barSpacing);
    connect(m_bar, &CustomITBBtnGroup::esButtonClicked, this, &CInterferenceFilterWidget::onFilterButtonClick,
            Qt::UniqueConnection);
}

void CInterferenceFilterWidget::ensureLabel()
{
    if (m_label)
        return;
    m_label = new QLabel(this);
    if (!m_labelText.isEmpty())
        m_label->setText(m_labelText);
}

void CInterferenceFilterWidget::showModeButtons()
{
    ensureBar();
    // Hiding everything first ensures that no button of the previous mode remains.
    m_bar->hideAllButtons();
    // Mode 1 offers Remove and Edit; any other value offers Enable alone.
    if (m_buttonMode == 1) {
        m_bar->showButton(removeKey());
        m_bar->showButton(editKey());
    } else {
        m_bar->showButton(enableKey());
    }
}

// Places the row's parts from left to right: label, optional small print, buttons. The row size,
// label text, button mode and bar padding have to be set before, since the positions are computed
// from them here.
void CInterferenceFilterWidget::layoutRow()
{
    showModeButtons();
    ensureLabel();
    if (!m_labelText.isEmpty())
        m_label->setText(m_labelText);
    const QFont font = filterFont(16 * m_scale);
    m_label->setFont(font);
    // Measured from a fixed sample and not from the row's own text, so the part after the label
    // starts at the same place in each row.
    int labelWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("BPF2")) + 2 * m_margin;
    m_label->setGeometry(m_margin, m_margin, labelWidth, int(m_rowHeight));
    if (!m_detailText.isEmpty()) {
        if (!m_detail) {
            m_detail = new QLabel(this);
            m_detail->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Two lines have to fit the row's height. At scale 1, a 30 pixel row gives 10 (30 / 2.6 is
        // about 11.5), while a 20 pixel row limits the font to 7.
        const QFont small = filterFont(std::min(10 * m_scale, m_rowHeight / 2.6));
        m_detail->setFont(small);
        m_detail->setText(m_detailText);
        // QFontMetrics::size respects the line break in a notch's text and gives the width of its
        // longer line.
        const QSize text = QFontMetrics(small).size(0, m_detailText);
        m_detail->setGeometry(labelWidth, m_margin, text.width() + m_margin, int(m_rowHeight));
        m_detail->show();
        // From here on this is the right edge of everything in front of the buttons.
        labelWidth += text.width() + m_margin;
    }

    // Beside the frequency the buttons take the section's own text size, so
    // that a row still fits the section's width.
    m_bar->setButtonFont(m_detailText.isEmpty() ? font : filterFont(12 * m_scale));
    m_bar->setButtonHeight(m_rowHeight);
    m_bar->setAvailableWidth(m_barWidthFactor * m_rowWidth);
    // Font, height and available width are set before the buttons are arranged, and the preferred
    // width is read only afterwards.
    m_bar->arrangeButtons();
    m_bar->setGeometry(int(labelWidth + m_margin + 2 * m_gapFactor), m_margin, int(m_bar->preferredWidth()),
                       int(m_rowHeight));
    m_bar->show();
    // The frame's layout sizes the row; it must hold the label and the bar.
    setMinimumSize(m_bar->geometry().right() + 1 + m_margin, int(m_rowHeight) + m_margin);
}

void CInterferenceFilterWidget::onFilterButtonClick(QString buttonKey)
{
    // No tool tip may show while the owner handles the click.
    const QString tip = toolTip();
    setToolTip(QString());
    emit esFilterButtonClick(m_key, buttonKey);
    setToolTip(tip);
}

void CInterferenceFilterWidget::paintEvent(QPaintEvent*)
{
    // A plain QWidget subclass paints its style sheet background only if it draws PE_Widget
    // itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

CInterferenceFilterSection::CInterferenceFilterSection(QWidget* parent)
    : QWidget(parent), m_scale(screenScale()), m_bandPassPrefix(tr("BPF")), m_notchPrefix(tr("NF"))
{
    setObjectName(QStringLiteral("Form"));
    setStyleSheet(QStringLiteral("QWidget {font-family:%1;}").arg(defaultFontFamily()));
    const QFont font = filterFont(12 * m_scale);
    const QFont bold = filterFont(12 * m_scale, true);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_7"));
    m_groupBox = new QGroupBox(tr("Filters"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    m_groupBox->setFont(bold);
    outer->addWidget(m_groupBox);
    auto* inner = new QVBoxLayout(m_groupBox);
    inner->setObjectName(QStringLiteral("verticalLayout_6"));

    auto* addRow = new QHBoxLayout;
    addRow->setObjectName(QStringLiteral("horizontalLayout"));
    addRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_addButton = new QPushButton(tr("Add Filter"), m_groupBox);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setMinimumSize(80, 30);
    m_addButton->setFont(font);
    m_addButton->setStyleSheet(QStringLiteral("QPushButton {background-color:%1;padding-left:10px; "
                                              "padding-right:10px; padding-top:2px; padding-bottom:2px}")
                                   .arg(QColor(QStringLiteral("#D9D9D9")).name()));
    addRow->addWidget(m_addButton);
    inner->addLayout(addRow);

    m_refusal = new QLabel(m_groupBox);
    m_refusal->setObjectName(QStringLiteral("refusalLabel"));
    m_refusal->setFont(font);
    m_refusal->setStyleSheet(QStringLiteral("QLabel {color:red;}"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    inner->addWidget(m_refusal);

    auto* lists = new QVBoxLayout;
    lists->setObjectName(QStringLiteral("verticalLayout_5"));
    lists->setSpacing(0);
    // The captions have a fixed vertical policy and a maximum height, so spare height does not
    // stretch them.
    auto makeCaption = [&](const QString& name, const QString& text) {
        auto* caption = new QLabel(text, m_groupBox);
        caption->setObjectName(name);
        caption->setFont(bold);
        caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        caption->setMaximumHeight(35);
        return caption;
    };
    auto makeFrame = [&](const QString& name, const QString& layoutName) {
        auto* frame = new QFrame(m_groupBox);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setFont(font);
        auto* layout = new QVBoxLayout(frame);
        layout->setObjectName(layoutName);
        layout->setSpacing(0);
        // Narrow side margins: a row's label and two buttons must fit the
        // section's least width.
        layout->setContentsMargins(2, 0, 2, 0);
        return frame;
    };
    lists->addWidget(makeCaption(QStringLiteral("label"), tr("Band Pass")));
    m_bandPassFrame = makeFrame(QStringLiteral("bandpassFrame"), QStringLiteral("verticalLayout_2"));
    lists->addWidget(m_bandPassFrame);
    lists->addWidget(makeCaption(QStringLiteral("label_2"), tr("Notch")));
    m_notchFrame = makeFrame(QStringLiteral("notchFrame"), QStringLiteral("verticalLayout_3"));
    lists->addWidget(m_notchFrame);
    inner->addLayout(lists);

    // One "None" label per frame, kept for the section's life and put back
    // whenever its frame has no rows.
    m_bandPassNone = new QLabel(tr("None"), m_bandPassFrame);
    m_notchNone = new QLabel(tr("None"), m_notchFrame);
    for (QLabel* none : {m_bandPassNone, m_notchNone}) {
        none->setProperty(kNoneProperty, true);
        none->hide();
    }

    // Connected explicitly. The slot's name also fits Qt's automatic naming scheme, so adding
    // connectSlotsByName here could deliver each click twice.
    connect(m_addButton, &QPushButton::clicked, this, &CInterferenceFilterSection::on_addButton_clicked);
    // An empty map puts "None" into both frames. No row is placed, so the section's height is not
    // fixed yet.
    setFilterRows({});
}

void CInterferenceFilterSection::on_addButton_clicked()
{
    // Cleared before the signal, so that a refusal the owner shows in response to this click stays
    // visible.
    clearCommandRefusal();
    emit esAddButtonClicked();
}

void CInterferenceFilterSection::showCommandRefusal(const QString& text)
{
    m_refusal->setText(text);
    m_refusal->show();
    fitRefusalHeight();
    emit refusalShownOrCleared();
}

void CInterferenceFilterSection::clearCommandRefusal()
{
    // Without a shown refusal there is nothing to resize, and listeners get no needless signal.
    if (m_refusal->isHidden())
        return;
    m_refusal->clear();
    m_refusal->hide();
    fitRefusalHeight();
    emit refusalShownOrCleared();
}

// A section of fixed height grows by the refusal's lines, so that the rows
// below it keep their room.
void CInterferenceFilterSection::fitRefusalHeight()
{
    // Until rows have fixed the height, the layout is free to make room for the text by itself.
    if (m_rowsHeight <= 0)
        return;
    int extra = 0;
    if (!m_refusal->isHidden()) {
        // The text wraps, so its height depends on the width. The row width serves as a lower
        // bound when the box is still narrow.
        const int textWidth = std::max(int(kRowWidth), m_groupBox->contentsRect().width() - 20);
        extra = m_refusal->heightForWidth(textWidth) + m_groupBox->layout()->spacing();
    }
    // Always computed from the height without refusal, so repeated calls do not add up. With 200
    // for the rows, 30 for the text and a spacing of 6, the section becomes 236 high, and 200
    // again once the text is gone.
    setFixedHeight(m_rowsHeight + extra);
}

void CInterferenceFilterSection::setAddButtonEnabled(bool enabled)
{
    m_addButton->setEnabled(enabled);
}

QLabel* CInterferenceFilterSection::noneLabelOf(QFrame* frame) const
{
    // Any frame other than the band-pass one is taken as the notch frame.
    return frame == m_bandPassFrame ? m_bandPassNone : m_notchNone;
}

void CInterferenceFilterSection::emptyFrame(QFrame* frame)
{
    QLayout* layout = frame->layout();
    // Only the layout items are deleted. The widgets, rows as well as the "None" label, stay alive
    // as hidden children of the frame and can be added again.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->setGeometry(0, 0, 0, 0);
            widget->hide();
        }
        delete item;
    }
}

void CInterferenceFilterSection::setFilterRows(const QMap<int, QList<CInterferenceFilterWidget*>>& rows)
{
    // Both frames first go back to showing "None"; those that receive rows are emptied again
    // below. This way a mode that is absent from the map, or has an empty list, needs no special
    // handling.
    emptyFrame(m_bandPassFrame);
    emptyFrame(m_notchFrame);
    for (QFrame* frame : {m_bandPassFrame, m_notchFrame}) {
        QLabel* none = noneLabelOf(frame);
        frame->layout()->addWidget(none);
        frame->setFixedHeight(int(20 * m_scale));
        none->show();
    }

    int placed = 0;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const int mode = it.key();
        // Modes other than band pass land in the notch frame.
        QFrame* frame = mode == CGPSDataHelper::eBandPassFilter ? m_bandPassFrame : m_notchFrame;
        emptyFrame(frame);
        const QList<CInterferenceFilterWidget*>& list = it.value();
        for (int i = 0; i < list.size(); ++i) {
            CInterferenceFilterWidget* row = list.at(i);
            if (!row)
                return;
            // A row's size is set at 96 DPI and grows with the screen's
            // scale, as its texts do: two lines of detail fit its height.
            const double rowHeight = m_rowHeight * m_scale;
            row->setRowSize(kRowWidth * m_scale, rowHeight);
            if (CustomITBBtnGroup* bar = row->buttonGroup()) {
                // The paddings scale with the row's height and must be in place before layoutRow
                // arranges the buttons.
                bar->setHorizontalPadding(int(m_horizontalPaddingFactor * rowHeight));
                bar->setVerticalPadding(int(m_verticalPaddingFactor * rowHeight));
            }
            frame->layout()->addWidget(row);
            row->show();
            row->raise();
            QString text;
            if (mode == CGPSDataHelper::eNotchFilter || mode == CGPSDataHelper::eBandPassFilter) {
                // Numbering starts at 1 in each list and follows the list's order, so rows are
                // renumbered on each call. A row of another mode shows its key instead.
                text = (mode == CGPSDataHelper::eNotchFilter ? m_notchPrefix : m_bandPassPrefix)
                    + QString::number(i + 1);
                const double paddings = m_closeFrames ? 2 : 8;
                // Set again for each row, so the last one decides. With a padding factor of 0.2,
                // 30 pixel rows and two of them, this gives (0.2 x 8 + 2) x 30 = 108, or 72 with
                // close frames.
                frame->setFixedHeight(wholePart((m_verticalPaddingFactor * paddings + i + 1) * rowHeight));
            } else {
                text = row->key();
            }
            row->setLabelText(text);
            row->layoutRow();
            ++placed;
        }
    }
    if (placed > 0) {
        // The row height is unscaled here because the scale multiplies the whole sum. For a row
        // height of 30, a factor of 0.2, two rows and scale 1 this is 30 x 8 x 0.2 x 2 + 140 + 20
        // = 256.
        m_rowsHeight = wholePart((m_rowHeight * 8 * m_verticalPaddingFactor * placed + 140) * m_scale) + 20;
        // Never less than its frames, captions and button take: no row is
        // squeezed out of the box.
        if (layout()) {
            // Layouts cache their sizes; dropping them makes the minimum below account for the
            // frame heights just set.
            layout()->invalidate();
            m_rowsHeight = std::max(m_rowsHeight, layout()->totalMinimumSize().height());
        }
        setFixedHeight(m_rowsHeight);
        // A refusal that is still showing needs its extra height added again after the plain
        // height was fixed.
        fitRefusalHeight();
    }
    // Wide enough for its widest row: a row's buttons are never cut off.
    int widest = 0;
    // layoutRow has set each row's minimum width to the right edge of its buttons plus a margin,
    // so this has to run after the rows are laid out.
    for (const QList<CInterferenceFilterWidget*>& list : rows)
        for (CInterferenceFilterWidget* row : list)
            if (row)
                widest = std::max(widest, row->minimumWidth());
    if (widest > 0 && layout() && m_groupBox->layout()) {
        // The room around a row: measured once the section has been laid
        // out, estimated from the layouts' margins before that.
        int around = 0;
        if (m_bandPassFrame->width() > 0 && width() > m_bandPassFrame->width()) {
            const QMargins frame = m_bandPassFrame->layout()->contentsMargins();
            // With a section 260 wide, a frame 220 wide and margins of 2 on each side this gives
            // 44, so a row of 240 needs a section of 284.
            around = width() - m_bandPassFrame->width() + frame.left() + frame.right();
        } else {
            const QMargins outer = layout()->contentsMargins();
            const QMargins group = m_groupBox->layout()->contentsMargins();
            const QMargins frame = m_bandPassFrame->layout()->contentsMargins();
            around = outer.left() + outer.right() + group.left() + group.right() + frame.left() + frame.right()
                + 2 * kGroupFramePx;
        }
        const int needed = widest + around;
        // The minimum width only ever grows here; narrower rows in a later call leave it as it
        // was.
        if (needed > minimumWidth())
            setMinimumWidth(needed);
    }
}

QList<CInterferenceFilterWidget*> CInterferenceFilterSection::rowsIn(QFrame* frame) const
{
    QList<CInterferenceFilterWidget*> result;
    QLayout* layout = frame->layout();
    // Returns the rows in display order. The cast skips the "None" label, which sits in the same
    // layout when the frame has no rows.
    for (int i = 0; i < layout->count(); ++i)
        if (auto* row = qobject_cast<CInterferenceFilterWidget*>(layout->itemAt(i)->widget()))
            result.append(row);
    return result;
}

bool CInterferenceFilterSection::showsNone(QFrame* frame) const
{
    QLabel* none = noneLabelOf(frame);
    // Asks for the label's own hidden state, so the answer also holds while the section itself is
    // not on screen.
    return frame->layout()->indexOf(none) >= 0 && !none->isHidden();
}
