/*
 * Builds the cursor controls of the spectrum view and turns user input into signals. In the panel,
 * a row's visibility setter shows or hides its three widgets, refreshes the add button and
 * announces the change; the add and remove buttons go through the same setters. Spin box changes
 * travel out as signals, and the update slots bring values in. The second widget is a compact
 * read-out for a single cursor that works the same way. In both, the slots are connected by object
 * name, so names and slots must be changed together.
 */
#include "CInterferenceCursorWidget.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

constexpr double kSpinMaximum = 9999.0;
constexpr int kFontPixels = 12;

// The remove icon: a small cross, drawn here.
QIcon removeIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(4, 4, 12, 12);
    painter.drawLine(12, 4, 4, 12);
    return QIcon(pixmap);
}

// The size follows the screen: at 120 DPI the scale is 1.25 and the 12 pixels become 15. The lower
// bound of 1 is there because Qt rejects pixel sizes of zero or less.
QFont cursorFont(double scale, bool bold)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(qMax(1, int(scale * kFontPixels)));
    font.setBold(bold);
    return font;
}

} // namespace

CInterferenceCursorWidget::CInterferenceCursorWidget(QWidget* parent)
    : QWidget(parent), m_dpiScale(screenDpi() / 96.0)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(210, 152);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 9, 9, 9);
    m_groupBox = new QGroupBox(tr("Cursors"), this);
    outer->addWidget(m_groupBox);
    auto* inner = new QVBoxLayout(m_groupBox);
    QMargins margins = inner->contentsMargins();
    margins.setTop(0);
    inner->setContentsMargins(margins);

    auto* addRow = new QHBoxLayout;
    addRow->addStretch();
    m_addBtnForCursor = new QPushButton(tr("Add Cursor"), m_groupBox);
    m_addBtnForCursor->setObjectName(QStringLiteral("addBtnForCursor"));
    m_addBtnForCursor->setMinimumSize(80, 30);
    addRow->addWidget(m_addBtnForCursor);
    inner->addLayout(addRow);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(15);
    rows->setContentsMargins(0, 10, 0, 0);
    // The label, spin box and button are passed as references to pointers, so each call fills the
    // panel's members. The number goes into the object names on which the slot connections depend.
    auto makeRow = [this, rows](const QString& text, int number, QLabel*& label, QDoubleSpinBox*& spin,
                                QToolButton*& remove) {
        auto* row = new QHBoxLayout;
        label = new QLabel(text, m_groupBox);
        label->setObjectName(QString("cursor%1Label").arg(number));
        spin = new QDoubleSpinBox(m_groupBox);
        spin->setObjectName(QString("spinBoxCursor%1").arg(number));
        spin->setRange(0.0, kSpinMaximum);
        remove = new QToolButton(m_groupBox);
        remove->setObjectName(QString("removeBtnCursor%1").arg(number));
        // Not displayed, because the button style below shows only the icon.
        remove->setText(QStringLiteral("..."));
        remove->setIcon(removeIcon());
        remove->setToolButtonStyle(Qt::ToolButtonIconOnly);
        remove->setAutoRaise(true);
        row->addWidget(label);
        row->addWidget(spin);
        row->addWidget(remove);
        rows->addLayout(row);
    };
    makeRow(tr("Cursor1"), 1, m_cursor1Label, m_spinBoxCursor1, m_removeBtnCursor1);
    makeRow(tr("Cursor2"), 2, m_cursor2Label, m_spinBoxCursor2, m_removeBtnCursor2);
    inner->addLayout(rows);
    inner->addStretch();
    // Must come after the rows and the add button are built and named: it looks for existing
    // children called addBtnForCursor, removeBtnCursor1 and so on, and connects them to the
    // on_..._... slots.
    QMetaObject::connectSlotsByName(this);

    const QFont font = cursorFont(m_dpiScale, false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_addBtnForCursor, m_cursor1Label, m_cursor2Label,
                                                      m_spinBoxCursor1, m_spinBoxCursor2})
        w->setFont(font);
    // The bold font set on the box does not reach the widgets above, since each was given a font
    // with its weight set explicitly.
    m_groupBox->setFont(cursorFont(m_dpiScale, true));
    m_addBtnForCursor->setStyleSheet(
        QString("QPushButton {background-color:%1;padding-left:10px; padding-right:10px; padding-top:2px; "
                "padding-bottom:2px}").arg(QColor("#D9D9D9").name()));
    setStyleSheet(QString("QPushButton {background-color:%1;}                           QWidget {font-family:%2;}")
                      .arg(QColor("#cccccc").name(), defaultFontFamily()));
    m_cursor1Label->setStyleSheet(QStringLiteral("color:red;"));
    m_cursor2Label->setStyleSheet(QStringLiteral("color:green;"));
    // Both rows start out shown, so there is nothing to add. The state is set directly because Qt
    // reports a child as hidden until it is first shown, and updateAddButton would enable the
    // button here.
    m_addBtnForCursor->setEnabled(false);
}

void CInterferenceCursorWidget::updateAddButton()
{
    // The label stands for its whole row. isHidden looks at the label's own state, whereas
    // isVisible would also be false while a parent of the panel is hidden.
    m_addBtnForCursor->setEnabled(m_cursor1Label->isHidden() || m_cursor2Label->isHidden());
}

void CInterferenceCursorWidget::setFirstCursorRowVisible(bool on)
{
    m_cursor1Label->setVisible(on);
    m_spinBoxCursor1->setVisible(on);
    m_removeBtnCursor1->setVisible(on);
    updateAddButton();
    // Sent on each call, even if the row already had this state. The add button is up to date by
    // then.
    emit showOrHideFirstCursor(on);
}

void CInterferenceCursorWidget::setSecondCursorRowVisible(bool on)
{
    m_cursor2Label->setVisible(on);
    m_spinBoxCursor2->setVisible(on);
    m_removeBtnCursor2->setVisible(on);
    updateAddButton();
    emit showOrHideSecondCursor(on);
}

void CInterferenceCursorWidget::updateCursorSpinBox(double value, double offset)
{
    // With a value of 1575 and an offset of 10 the boxes show 1575 and 1585. Values are clamped to
    // the range from 0 to 9999, so 9995 with the same offset puts 9999 in the second box.
    m_spinBoxCursor1->setValue(value);
    m_spinBoxCursor2->setValue(value + offset);
}

void CInterferenceCursorWidget::updateFirstCursorSpinBoxValueOnUI(double value)
{
    // A value that differs from the shown one triggers valueChanged and so the signal to the
    // graph, just as typing does. Setting the same value again emits nothing, which lets an
    // exchange between graph and box come to rest.
    m_spinBoxCursor1->setValue(value);
}

void CInterferenceCursorWidget::updateSecondCursorSpinBoxValueOnUI(double value)
{
    m_spinBoxCursor2->setValue(value);
}

void CInterferenceCursorWidget::on_addBtnForCursor_clicked()
{
    // One row comes back per click, the first cursor before the second. With both removed, two
    // clicks are needed, and the button turns itself off after the second.
    if (m_cursor1Label->isHidden())
        setFirstCursorRowVisible(true);
    else if (m_cursor2Label->isHidden())
        setSecondCursorRowVisible(true);
}

void CInterferenceCursorWidget::on_removeBtnCursor1_clicked()
{
    // The spin box keeps its value while its row is hidden, so adding the cursor again shows the
    // old frequency.
    setFirstCursorRowVisible(false);
}

void CInterferenceCursorWidget::on_removeBtnCursor2_clicked()
{
    setSecondCursorRowVisible(false);
}

void CInterferenceCursorWidget::on_spinBoxCursor1_valueChanged(double value)
{
    emit updateSpinBoxChangeToFirstCursorOnGraph(value);
}

void CInterferenceCursorWidget::on_spinBoxCursor2_valueChanged(double value)
{
    emit updateSpinBoxChangeToSecondCursorOnGraph(value);
}

CXtraLargeCusrsorWidget::CXtraLargeCusrsorWidget(QWidget* parent)
    : QWidget(parent), m_dpiScale(screenDpi() / 96.0)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(160, 50);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_frame);
    auto* row = new QHBoxLayout(m_frame);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(QStringLiteral("TextLabel"), m_frame);
    m_spinBox = new QDoubleSpinBox(m_frame);
    m_spinBox->setObjectName(QStringLiteral("spinBox"));
    // The minimum stays at Qt's default of 0, so the range matches that of the panel's boxes.
    m_spinBox->setMaximum(kSpinMaximum);
    row->addWidget(m_label);
    row->addWidget(m_spinBox);
    QMetaObject::connectSlotsByName(this);

    setMinimumSize(150, 45);
    m_spinBox->setFont(cursorFont(m_dpiScale, false));
    m_label->setFont(cursorFont(m_dpiScale, true));
    m_spinBox->setStyleSheet(QStringLiteral("background-color:none;"));
    QPalette palette = m_spinBox->palette();
    palette.setColor(QPalette::Text, Qt::white);
    m_spinBox->setPalette(palette);
}

void CXtraLargeCusrsorWidget::setLabelText(const QString& text)
{
    m_label->setText(text);
}

void CXtraLargeCusrsorWidget::setSpinBoxBackground(const QString& color)
{
    // Replaces the box's whole style sheet, so any other rule placed there is lost. The text goes
    // in unchecked and must be a colour that style sheets understand.
    m_spinBox->setStyleSheet("background-color:" + color + ";");
}

void CXtraLargeCusrsorWidget::updateCursorSpinBox(double value, double offset)
{
    // For 100 and an offset of 5 this shows 105 as the second cursor and 100 as the first.
    m_spinBox->setValue(m_showsSecondCursor ? value + offset : value);
}

void CXtraLargeCusrsorWidget::setSpinBoxValue(double value)
{
    m_spinBox->setValue(value);
}

void CXtraLargeCusrsorWidget::showOrHideCursor(bool show)
{
    // Only the inner frame is hidden. The widget itself stays visible and keeps its minimum size,
    // so its neighbours in a layout do not move.
    m_frame->setVisible(show);
}

void CXtraLargeCusrsorWidget::on_spinBox_valueChanged(double value)
{
    emit spinBoxValueChanged(value);
}
