/*
 * Runs a connection settings panel: it creates one unit per setting kind, places them in a grid
 * above an Apply button and gathers their values into a map that goes out by signal.
 * showSettings() builds the units and asks for the device's data, and a change in a unit then runs
 * collectUnitData(), which lays the panel out again and sends the map. m_settingsMap holds the
 * current values and m_appliedMap those last received or applied, to which closeSettings()
 * returns. The panel paints and masks itself as a box with an arrow on its left side. A warehouse
 * at the end creates panels by kind from registered factories.
 */
#include "CConnectionSettingsUI.h"

#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOption>

#include <algorithm>
#include <exception>

#include "CConnectionSettingsUnits.h"
#include "ConnectionsUiLogCategory.h"

namespace {

const QColor kApplyColour(0, 147, 143);
constexpr int kHalfSpanKindsDivisor = 2;

bool g_unitsPrimed = false;

} // namespace

CConnectionSettingsUI::CConnectionSettingsUI(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("CSRT"));
    setStyleSheet(QStringLiteral("#CSRT{background-color: rgba(255, 255, 255, 255);}"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Installed at once, so that placing a unit makes it the panel's child.
    setLayout(m_grid);
    // The flag is shared by all panels, so only the first one constructed runs the primers. It is
    // set before the call, so a panel built during priming would not start them again.
    if (!g_unitsPrimed) {
        g_unitsPrimed = true;
        runUnitPrimers();
    }
    if (!m_buttons.contains(kApplyButtonId)) {
        auto* apply = new QPushButton(tr("Apply"));
        m_buttons.insert(kApplyButtonId, apply);
        connect(apply, &QPushButton::clicked, this, &CConnectionSettingsUI::onApplyClicked, Qt::UniqueConnection);
        apply->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);")
                                 .arg(kApplyColour.red())
                                 .arg(kApplyColour.green())
                                 .arg(kApplyColour.blue()));
    }
}

CConnectionSettingsUI::~CConnectionSettingsUI()
{
    // This takes every direct child widget off the panel, the Apply button included. The units'
    // widgets are therefore not deleted with the panel, and a button left without a parent has to
    // be deleted below.
    releaseUnits();
    for (QPushButton* button : qAsConst(m_buttons)) {
        if (!button->parent())
            delete button;
    }
    // An installed layout belongs to the widget and is deleted with it, so only a grid that is not
    // installed is deleted by hand.
    if (layout() != m_grid)
        delete m_grid;
}

QString CConnectionSettingsUI::unitKey(int kind)
{
    return QStringLiteral("CST_%1_DAC").arg(kind);
}

QString CConnectionSettingsUI::positionKey(int row, int column)
{
    return QStringLiteral("R%1_C%2_").arg(row).arg(column);
}

// Reverses positionKey(): "R1_C2_" gives row 1 and column 2. The underscore ends each number, and
// a part that is not found gives 0.
void CConnectionSettingsUI::readPositionKey(const QString& key, int& row, int& column)
{
    const QRegularExpressionMatch rowMatch = QRegularExpression(QStringLiteral("R(\\d*)_")).match(key);
    const QRegularExpressionMatch columnMatch = QRegularExpression(QStringLiteral("C(\\d*)_")).match(key);
    row = rowMatch.hasMatch() ? rowMatch.captured(1).toInt() : 0;
    column = columnMatch.hasMatch() ? columnMatch.captured(1).toInt() : 0;
}

QList<eConnectionConfigurationType> CConnectionSettingsUI::settingKinds() const
{
    return {eBaudRate, ePassive, eReadOnly, eDataBits, eHardwareHandshake, eProtocol, ePlaybackRate, ePlaybackRepeat};
}

// Works on a copy of m_kinds, so a withheld kind keeps its unit and its place in the order and can
// return at a later layout. Only kinds listed in settingKinds() can be withheld.
QList<eConnectionConfigurationType> CConnectionSettingsUI::displayedKinds() const
{
    QList<eConnectionConfigurationType> shown = m_kinds;
    const QList<eConnectionConfigurationType> withholdable = settingKinds();
    for (eConnectionConfigurationType kind : m_withheldKinds) {
        if (withholdable.contains(kind))
            shown.removeOne(kind);
    }
    return shown;
}

CAbstractConnectionSettingsUIUnit* CConnectionSettingsUI::unitFor(eConnectionConfigurationType kind) const
{
    return m_unitsByName.value(unitKey(kind));
}

CAbstractConnectionSettingsUIUnit* CConnectionSettingsUI::unitAt(int row, int column) const
{
    return m_unitsByPosition.value(positionKey(row, column));
}

// The unit stays hidden until layoutUnits() gives it a cell, so a withheld kind does not appear.
void CConnectionSettingsUI::attachUnit(CAbstractConnectionSettingsUIUnit* unit)
{
    if (!unit)
        return;
    connectUnitChange(unit, this, &CConnectionSettingsUI::collectUnitData, true);
    unit->widget()->hide();
}

void CConnectionSettingsUI::detachUnit(CAbstractConnectionSettingsUIUnit* unit)
{
    if (!unit)
        return;
    connectUnitChange(unit, this, &CConnectionSettingsUI::collectUnitData, false);
    unit->widget()->hide();
}

void CConnectionSettingsUI::createUnits()
{
    // Units from an earlier showing are handed back first, as the inserts below would replace
    // their entries.
    releaseUnits();
    for (eConnectionConfigurationType kind : qAsConst(m_kinds)) {
        CAbstractConnectionSettingsUIUnit* unit = createSettingsUnit(kind);
        if (!unit)
            continue;
        m_unitsByName.insert(unitKey(kind), unit);
        attachUnit(unit);
    }
    // Sent once the units exist, so that settings delivered during the signal find units to fill.
    emit esRequestDeviceData();
    layoutUnits();
    fitLayoutGeometry();
}

void CConnectionSettingsUI::destroyUnits()
{
    for (CAbstractConnectionSettingsUIUnit* unit : qAsConst(m_unitsByName))
        destroySettingsUnit(unit);
    m_unitsByName.clear();
}

void CConnectionSettingsUI::detachChildren()
{
    // The list is a separate copy, so taking children off the panel inside the loop does not
    // disturb it.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        m_grid->removeWidget(child);
        child->hide();
        child->setParent(nullptr);
    }
}

void CConnectionSettingsUI::layoutUnits()
{
    if (!m_grid)
        return;
    // Has to come before displayedKinds(), because it may change which kinds are withheld.
    adjustUnits();
    detachChildren();
    m_unitsByPosition.clear();

    const QList<eConnectionConfigurationType> shown = displayedKinds();
    int row = 0;
    int columnSum = 0;
    for (eConnectionConfigurationType kind : shown) {
        // Passive and read only take half a row, the others a full one. With 4 grid columns, the
        // baud rate fills row 0, passive goes to row 1 column 0, read only to row 1 column 2, and
        // hardware handshake wraps to row 2.
        const int span = (kind == ePassive || kind == eReadOnly) ? m_gridColumns / kHalfSpanKindsDivisor : m_gridColumns;
        if (columnSum + span > m_gridColumns) {
            ++row;
            columnSum = 0;
        }
        if (CAbstractConnectionSettingsUIUnit* unit = unitFor(kind)) {
            QWidget* widget = unit->widget();
            m_grid->removeWidget(widget);
            m_grid->addWidget(widget, row, columnSum, 1, span);
            widget->raise();
            widget->show();
            m_unitsByPosition.insert(positionKey(row, columnSum), unit);
        }
        // Advances even when the kind has no unit, which leaves its cells empty.
        columnSum += span;
    }
    // The Apply button closes the grid, so the settings can be applied.
    if (QPushButton* apply = applyButton()) {
        m_grid->addWidget(apply, m_unitsByPosition.isEmpty() ? 0 : row + 1, 0, 1, m_gridColumns);
        apply->show();
    }
    if (layout() != m_grid)
        setLayout(m_grid);
    m_grid->setContentsMargins(m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);
    resize(preferredSize());
    repaint();
    update();
}

QSize CConnectionSettingsUI::preferredSize() const
{
    QList<QPair<int, int>> positions;
    for (auto it = m_unitsByPosition.cbegin(); it != m_unitsByPosition.cend(); ++it) {
        int row = 0;
        int column = 0;
        readPositionKey(it.key(), row, column);
        positions.append({row, column});
    }
    // Orders the cells by row and then by column, so the last one visited gives the number of
    // rows. Row 1, column 2 sorts as 100002; this holds while columns stay below 100000.
    std::sort(positions.begin(), positions.end(), [](const QPair<int, int>& a, const QPair<int, int>& b) {
        return a.first * 100000 + a.second < b.first * 100000 + b.second;
    });
    int width = 0;
    int currentRow = 0;
    int tallest = 0;
    for (const auto& position : positions) {
        CAbstractConnectionSettingsUIUnit* unit = unitAt(position.first, position.second);
        if (!unit)
            continue;
        const int unitWidth = unit->width();
        if (position.first == currentRow)
            width += m_rightMargin + m_leftMargin + unitWidth;
        else if (unitWidth > width)
            width = m_rightMargin + m_leftMargin + unitWidth;
        currentRow = position.first;
        tallest = qMax(tallest, unit->height() + m_bottomMargin + m_topMargin);
    }
    const int rows = positions.isEmpty() ? 0 : currentRow + 1;
    // Each row is counted as tall as the tallest unit with its margins: three rows and a tallest
    // of 30 give 90.
    int height = rows * tallest;
    if (QPushButton* apply = applyButton()) {
        width = qMax(width, apply->sizeHint().width() + m_leftMargin + m_rightMargin);
        // The top margin is normally part of the row height, so it is added here only when there
        // are no rows.
        height += apply->sizeHint().height() + m_bottomMargin + (rows == 0 ? m_topMargin : 0);
    }
    return QSize(width + m_arrowWidth + 2 * (m_rightMargin + m_leftMargin + m_outerMargin), height);
}

void CConnectionSettingsUI::fitLayoutGeometry()
{
    if (m_grid)
        m_grid->setGeometry(QRect(m_outerMargin + m_arrowWidth, 0, QWidget::width() - 3 * m_outerMargin - m_arrowWidth,
                                  QWidget::height() - 2 * m_outerMargin));
}

void CConnectionSettingsUI::collectUnitData()
{
    for (auto it = m_unitsByName.cbegin(); it != m_unitsByName.cend(); ++it) {
        CAbstractConnectionSettingsUIUnit* unit = it.value();
        // A unit that throws is logged and its earlier map entry stays, while the remaining units
        // are still read.
        try {
            m_settingsMap.insert(eConnectionConfigurationType(unit->kind()), unit->value());
        } catch (const std::exception& error) {
            qCDebug(lcConnectionsUi).noquote() << "Critical Error while trying to extract data from the unit " << error.what();
        }
    }
    // Runs after the values are gathered, because adjustUnits() works from the map and may correct
    // it before it is sent.
    layoutUnits();
    const QList<eConnectionConfigurationType> shown = displayedKinds();
    int present = 0;
    for (eConnectionConfigurationType kind : shown)
        present += m_settingsMap.contains(kind) ? 1 : 0;
    // The map goes out only when every displayed kind has a value. It is sent whole, including
    // kinds that are not displayed.
    if (present == shown.size())
        emit esSettingsData(m_settingsMap);
}

void CConnectionSettingsUI::onSettingsDatafromDevice(QMap<eConnectionConfigurationType, QVariant> settings)
{
    m_settingsMap = settings;
    m_appliedMap = settings;
    for (auto it = m_settingsMap.cbegin(); it != m_settingsMap.cend(); ++it) {
        if (CAbstractConnectionSettingsUIUnit* unit = unitFor(it.key())) {
            // Muted so that setting one unit does not start collectUnitData(), which would write
            // to the map this loop is walking and send half-loaded settings. One collection
            // follows after the loop.
            unit->setMuted(true);
            unit->setValue(it.value());
            unit->setMuted(false);
        }
    }
    collectUnitData();
}

void CConnectionSettingsUI::releaseUnits()
{
    // The widgets leave the panel before their units are released, so the panel no longer owns
    // them when they are handed back.
    detachChildren();
    for (CAbstractConnectionSettingsUIUnit* unit : qAsConst(m_unitsByName)) {
        detachUnit(unit);
        releaseSettingsUnit(unit);
    }
    m_unitsByName.clear();
    m_unitsByPosition.clear();
}

void CConnectionSettingsUI::closeSettings()
{
    hide();
    releaseUnits();
    // Changes go to the device as they are made; closed without Apply, the
    // device gets back what it held, so nothing unapplied is used or stored.
    bool changed = false;
    // Only kinds in m_appliedMap are compared. If 9600 was applied and 115200 then chosen, the map
    // returns to 9600 and the signal carries 9600.
    for (auto it = m_appliedMap.cbegin(); it != m_appliedMap.cend(); ++it) {
        if (m_settingsMap.value(it.key()) != it.value()) {
            m_settingsMap.insert(it.key(), it.value());
            changed = true;
        }
    }
    if (changed)
        emit esSettingsData(m_appliedMap);
}

void CConnectionSettingsUI::showSettings()
{
    show();
    raise();
    createUnits();
}

// Brings a single value into the map and its unit without starting a collection itself. The unit
// is not muted here, unlike in onSettingsDatafromDevice().
void CConnectionSettingsUI::onSettingValueChangeToUI(eConnectionConfigurationType kind, QVariant value)
{
    m_settingsMap.insert(kind, value);
    if (CAbstractConnectionSettingsUIUnit* unit = unitFor(kind))
        unit->setValue(value);
}

void CConnectionSettingsUI::onSettingValueChanged(eConnectionConfigurationType kind, QVariant value)
{
    // If the kind has a unit, the collection that follows overwrites this entry with the unit's
    // own value; for a kind without one, the entry stays.
    m_settingsMap.insert(kind, value);
    collectUnitData();
}

void CConnectionSettingsUI::onApplyClicked()
{
    collectUnitData();
    // Copied before the signal, so that closing the panel in response finds no difference and does
    // not roll the settings back.
    m_appliedMap = m_settingsMap;
    emit esApplySettings();
}

void CConnectionSettingsUI::setConnectionStatus(bool open)
{
    m_connectionOpen = open;
}

void CConnectionSettingsUI::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Alt, so Alt+Shift+Tab does not hide the window.
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Alt || event->key() == Qt::Key_Tab)) {
        QWidget::keyPressEvent(event);
        emit esHideSettingsWindow();
    }
}

void CConnectionSettingsUI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLayoutGeometry();
}

void CConnectionSettingsUI::paintEvent(QPaintEvent*)
{
    const int w = QWidget::width();
    const int h = QWidget::height();
    // The arrow's width follows the panel's width. With a ratio of 0.05 and a width of 200, the
    // box starts at x = 10 and the arrow runs from there to its tip at x = 0, reaching 5 above and
    // below the middle.
    const double s = m_arrowRatio * w;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass that paints itself has to draw this primitive for its style sheet
    // background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addRect(QRectF(int(s), 0, w - int(s), h));
    QPolygonF arrow;
    arrow << QPointF(int(s), h / 2 - int(s / 2)) << QPointF(0, h / 2) << QPointF(int(s), h / 2 + int(s / 2));
    outline.addPolygon(arrow);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    const int e = m_borderInset;
    QPainterPath fill;
    fill.setFillRule(Qt::WindingFill);
    fill.addRect(QRectF(e + int(s), e, (w - int(s)) - 2 * e, h - 2 * e));
    QPolygonF fillArrow;
    // The arrow's base lies e inside the box, so the fill covers the stretch of the box's left
    // line behind the arrow and the two read as one shape.
    fillArrow << QPointF(e + int(s), h / 2 - int(s / 2)) << QPointF(0, h / 2) << QPointF(e + int(s), h / 2 + int(s / 2));
    fill.addPolygon(fillArrow);
    painter.setPen(Qt::NoPen);
    painter.fillPath(fill, QColor(QStringLiteral("#FFFFFF")));

    // The mask follows the box and arrow, with the arrow's edges moved out by e to leave room for
    // its line. Outside it the panel neither shows nor receives mouse events.
    const int a = int(s);
    QPolygon mask;
    mask << QPoint(a, 0) << QPoint(w, 0) << QPoint(w, h) << QPoint(a, h) << QPoint(a, h / 2 + int(s / 2) + e)
         << QPoint(0, h / 2 - e) << QPoint(a, h / 2 - int(s / 2) - e) << QPoint(a, 0);
    setMask(QRegion(mask, Qt::OddEvenFill));
    fitLayoutGeometry();
    m_arrowWidth = a;
}

CConnectionSettingsUIWareHouse& CConnectionSettingsUIWareHouse::instance()
{
    // Created on first use, also from static registration objects before main.
    static CConnectionSettingsUIWareHouse* warehouse = new CConnectionSettingsUIWareHouse;
    return *warehouse;
}

// Registering a kind again replaces the earlier pointer without deleting that factory, and a null
// factory is ignored.
void CConnectionSettingsUIWareHouse::registerFactory(int kind, IAbstractConnectionSettingsUIFactory* factory)
{
    if (factory)
        m_factories.insert(kind, factory);
}

void CConnectionSettingsUIWareHouse::unregisterFactory(int kind)
{
    m_factories.remove(kind);
}

// Returns null for a kind that has no registered factory, so the caller has to check the result.
CConnectionSettingsUI* CConnectionSettingsUIWareHouse::create(int kind) const
{
    IAbstractConnectionSettingsUIFactory* factory = m_factories.value(kind);
    return factory ? factory->create() : nullptr;
}
