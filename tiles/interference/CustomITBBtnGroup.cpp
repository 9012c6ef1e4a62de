/*
 * Lays out a row of push buttons that are addressed by name and reports clicks as that name. One
 * map finds a button by name, while a separate list keeps the order of adding, which decides the
 * place in the row. Colours are remembered per name apart from the buttons, so they outlive them.
 * Adding, removing, showing or hiding moves nothing by itself: arrangeButtons has to run
 * afterwards to set the geometry.
 */
#include "CustomITBBtnGroup.h"

#include <QFontMetrics>

#include <algorithm>

CustomITBButton::CustomITBButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    // Passing the default paddings through the setters builds their style text, which starts out
    // empty.
    setVerticalPadding(m_verticalPadding);
    setHorizontalPadding(m_horizontalPadding);
}

void CustomITBButton::setBackgroundColor(const QColor& color)
{
    m_backgroundStyle = QString("background-color: rgba(%1,%2,%3,%4);")
                            .arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
    applyStyle();
}

void CustomITBButton::setHorizontalPadding(int padding)
{
    m_horizontalPaddingStyle = QString("padding-left: %1px;padding-right: %1px;").arg(padding);
    applyStyle();
}

void CustomITBButton::setVerticalPadding(int padding)
{
    m_verticalPaddingStyle = QString("padding-top: %1px;padding-bottom: %1px;").arg(padding);
    applyStyle();
}

void CustomITBButton::applyStyle()
{
    // The whole sheet is rebuilt from its stored parts, so changing one part keeps the others.
    setStyleSheet("QPushButton{" + m_borderStyle + m_horizontalPaddingStyle + m_verticalPaddingStyle
                  + m_backgroundStyle + "}" + m_pressedStyle);
}

int CustomITBButton::preferredWidth() const
{
    return 4 * m_horizontalPadding + QFontMetrics(font()).boundingRect(text()).width();
}

int CustomITBButton::preferredHeight() const
{
    return 4 * m_verticalPadding + QFontMetrics(font()).boundingRect(text()).height();
}

CustomITBBtnGroup::CustomITBBtnGroup(QWidget* parent)
    : QWidget(parent)
{
}

void CustomITBBtnGroup::addButton(const QString& name, const QString& text)
{
    // A name already present keeps its button, text and place; it is only shown again.
    if (CustomITBButton* existing = m_buttons.value(name)) {
        existing->show();
        return;
    }
    // Qt keeps a child created under a visible parent hidden until it is shown, so a button added
    // to a bar on screen takes no place before that.
    auto* button = new CustomITBButton(this);
    button->setKey(name);
    button->setText(text);
    connect(button, &QPushButton::clicked, this, &CustomITBBtnGroup::onBtnClicked);
    m_buttons.insert(name, button);
    m_order.removeAll(name);
    m_order.append(name);
    // An invalid colour styles as opaque black, as the receiver views expect.
    button->setBackgroundColor(m_buttonColors.value(name, m_defaultColor));
}

void CustomITBBtnGroup::removeButton(const QString& name)
{
    CustomITBButton* button = m_buttons.take(name);
    if (!button)
        return;
    // Deletion waits for the event loop, so a button can be removed while its own click is still
    // being handled.
    button->deleteLater();
    m_order.removeAll(name);
}

void CustomITBBtnGroup::removeAllButtons()
{
    // keys() is a copy, which lets removeButton change the map during the loop.
    for (const QString& name : m_buttons.keys())
        removeButton(name);
}

CustomITBButton* CustomITBBtnGroup::button(const QString& name) const
{
    return m_buttons.value(name, nullptr);
}

QList<CustomITBButton*> CustomITBBtnGroup::buttons() const
{
    return m_buttons.values();
}

void CustomITBBtnGroup::hideAllButtons()
{
    for (CustomITBButton* button : m_buttons)
        button->hide();
}

void CustomITBBtnGroup::showAllButtons()
{
    for (CustomITBButton* button : m_buttons)
        button->show();
}

void CustomITBBtnGroup::showButton(const QString& name)
{
    if (CustomITBButton* button = m_buttons.value(name))
        button->show();
}

void CustomITBBtnGroup::setButtonColor(const QString& name, const QColor& color)
{
    if (CustomITBButton* button = m_buttons.value(name))
        button->setBackgroundColor(color);
    // Stored even when no such button exists; addButton applies it once one is created.
    m_buttonColors.insert(name, color);
}

void CustomITBBtnGroup::setAllButtonsColor(const QColor& color)
{
    for (const QString& name : m_buttons.keys())
        setButtonColor(name, color);
    m_defaultColor = color;
}

void CustomITBBtnGroup::setButtonFont(const QFont& font)
{
    m_font = font;
    for (CustomITBButton* button : m_buttons)
        button->setFont(font);
}

QString CustomITBBtnGroup::longestButtonText() const
{
    QString longest;
    for (CustomITBButton* button : m_buttons) {
        // Length is counted in characters, and no line can be longer than its whole text, so
        // shorter texts are skipped unsplit. "ab\nabcd" yields "abcd".
        if (button->isHidden() || button->text().size() <= longest.size())
            continue;
        const QString text = button->text();
        if (text.contains('\n')) {
            for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
                if (line.size() > longest.size())
                    longest = line;
        } else {
            longest = text;
        }
    }
    return longest;
}

int CustomITBBtnGroup::commonTextWidth() const
{
    return QFontMetrics(m_font).boundingRect(longestButtonText()).width();
}

void CustomITBBtnGroup::arrangeButtons()
{
    if (m_order.isEmpty())
        return;
    for (CustomITBButton* button : m_buttons)
        button->setFont(m_font);
    // With a text width of 60, padding 5 and spacing 10, each button is 80 wide and three start at
    // 0, 90 and 180; preferredWidth gives 260.
    const double width = commonTextWidth() + 4.0 * m_horizontalPadding;
    double x = 0.0;
    int placed = 0;
    for (const QString& name : qAsConst(m_order)) {
        CustomITBButton* button = m_buttons.value(name);
        // Hidden buttons are not counted in placed, so later ones close the gap.
        if (!button || button->isHidden())
            continue;
        button->applyStyle();
        button->setGeometry(int(x + placed * m_spacing), 0, int(width), int(m_buttonHeight));
        x += width;
        ++placed;
    }
}

int CustomITBBtnGroup::tallestButtonHeight() const
{
    int tallest = 0;
    for (CustomITBButton* button : m_buttons) {
        if (button->isHidden())
            continue;
        tallest = std::max(tallest, button->sizeHint().height());
    }
    return tallest;
}

double CustomITBBtnGroup::preferredWidth() const
{
    int visible = 0;
    for (CustomITBButton* button : m_buttons)
        if (!button->isHidden())
            ++visible;
    if (visible == 0)
        return 0.0;
    return visible * (commonTextWidth() + 4.0 * m_horizontalPadding) + (visible - 1) * m_spacing;
}

void CustomITBBtnGroup::onBtnClicked()
{
    // With a sender that is not one of these buttons, or none, nothing is emitted.
    if (auto* button = qobject_cast<CustomITBButton*>(sender()))
        emit esButtonClicked(button->key());
}
