/*
 * Implements the widgets that each edit one connection setting, and recycles them between panels
 * through one registry. Static initializers store a primer per widget class; running the primers
 * builds one widget of each, whose constructor registers the creators and destroyers without which
 * createSettingsUnit() returns null. A released unit waits in the pool under its type name and is
 * relabelled when taken for another kind. Edits end in esUnitValueChanged() unless the unit is
 * muted, and the listener then reads value().
 */
#include "CConnectionSettingsUnits.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>

#include <exception>

#include "CTheme.h"
#include "ConnectionConfigurationType.h"
#include "ConnectionsUiLogCategory.h"

namespace {

constexpr int kSideMarginPx = 6;
constexpr int kMinimumRate = 10;
constexpr int kMaximumRate = 1000;
constexpr int kUnitFontPointSize = 8;
constexpr int kComboFontPointSize = 10;

struct UnitRegistry
{
    QMap<int, UnitCreator> creators;
    QMap<int, UnitDestroyer> destroyers;
    QList<std::function<void()>> primers;
    // Kind to type name, learnt when a unit of that kind is released. Until then the kind bypasses
    // the pool: a primed check box waits as eHardwareHandshake, so the first request for ePassive
    // goes to its creator.
    QMap<int, QString> poolTypeNames;
    // Per type name, the most recently pooled first.
    QMap<QString, QList<CAbstractConnectionSettingsUIUnit*>> pool;
};

UnitRegistry& registry()
{
    // Built on first use, because the primer flags below need it during static initialization. It
    // is never deleted, so it still exists while other static objects are torn down.
    static UnitRegistry* units = new UnitRegistry;
    return *units;
}

// Registers creator and destroyer of `Unit` for each of its kinds that has none yet.
template <typename Unit>
void registerUnitKinds(const QList<int>& kinds)
{
    for (int kind : kinds) {
        // Unit constructors come through here, so from the second unit of a class on there is
        // nothing left to register.
        if (hasUnitCreator(kind))
            continue;
        registerUnitCreator(kind, [] { return new Unit; });
        registerUnitDestroyer(kind, [](CAbstractConnectionSettingsUIUnit* unit) {
            // A unit of another class casts to null and is left alone.
            if (auto* typed = dynamic_cast<Unit*>(unit))
                delete typed;
        });
    }
}

template <typename Unit>
bool primeUnit()
{
    // Only stores the lambda: this runs before main, when there is no QApplication yet and no
    // widget may be built.
    return addUnitPrimer([] { releaseSettingsUnit(new Unit); });
}

// Each unit class primes the pool once, in this order.
const bool g_checkBoxPrimed = primeUnit<CConnectionSettingsUnitCheckBox>();
const bool g_dropDownPrimed = primeUnit<CConnectionSettingsUnitDropDown>();
const bool g_radioGroupPrimed = primeUnit<CConnectionSettingsUnitRadiogroup>();
const bool g_spinBoxPrimed = primeUnit<CConnectionSettingsUISpinBox>();

// The rates offered, with `rate` among them in its place (the list runs from
// the highest down) when it is a rate the list does not hold: a link the
// ports page set to 4800 shows 4800, not a rate nobody chose.
QStringList withRate(QStringList rates, const QString& rate)
{
    bool isNumber = false;
    const qint64 value = rate.toLongLong(&isNumber);
    // Text that is no positive whole number, such as AUTO, leaves the list unchanged, and so does
    // a rate already in it.
    if (!isNumber || value <= 0 || rates.contains(rate))
        return rates;
    int place = 0;
    while (place < rates.size()) {
        bool listed = false;
        const qint64 other = rates.at(place).toLongLong(&listed);
        // Stops at the first lower rate and steps over entries that are no numbers. In the
        // standard list 4800 passes 921600 down to 9600 and stops at 2400, index 8; a rate below
        // all others goes last.
        if (listed && other < value)
            break;
        ++place;
    }
    rates.insert(place, QString::number(value));
    return rates;
}

QFont unitFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSize(kUnitFontPointSize);
    return font;
}

} // namespace

QStringList serialBaudRates()
{
    return {QStringLiteral("921600"), QStringLiteral("460800"), QStringLiteral("230400"), QStringLiteral("115200"),
            QStringLiteral("57600"),  QStringLiteral("38400"),  QStringLiteral("19200"),  QStringLiteral("9600"),
            QStringLiteral("2400"),   QStringLiteral("1200")};
}

QString autoBaudRateText()
{
    return QObject::tr("AUTO").toUpper();
}

void CAbstractConnectionSettingsUIUnit::setKind(int kind)
{
    // The content stays as it was: a pooled unit taken again for its last kind still shows its old
    // value, so its new user has to set one.
    if (kind == m_kind)
        return;
    m_kind = kind;
    resetLabel();
}

CAbstractConnectionSettingsUIUnit* createSettingsUnit(int kind)
{
    UnitRegistry& units = registry();
    const QString typeName = units.poolTypeNames.value(kind);
    if (!typeName.isEmpty()) {
        // Any pooled unit of the type will do, as setKind() relabels it: a check box released as
        // eReadOnly can come back as ePassive, once some unit has been released as ePassive.
        QList<CAbstractConnectionSettingsUIUnit*>& pooled = units.pool[typeName];
        if (!pooled.isEmpty()) {
            CAbstractConnectionSettingsUIUnit* unit = pooled.takeFirst();
            unit->setKind(kind);
            return unit;
        }
    }
    if (!units.creators.contains(kind))
        return nullptr;
    try {
        CAbstractConnectionSettingsUIUnit* unit = units.creators.value(kind)();
        unit->setKind(kind);
        return unit;
    } catch (const std::exception& error) {
        qCDebug(lcConnectionsUi).noquote() << "Critical Error while trying to create a settings unit!!  " << error.what();
        return nullptr;
    }
}

void destroySettingsUnit(CAbstractConnectionSettingsUIUnit* unit)
{
    // Without a destroyer for its current kind the unit is not deleted and stays in the pool if it
    // was there.
    if (!unit || !registry().destroyers.contains(unit->kind()))
        return;
    // The pool has to forget the pointer before the delete, or createSettingsUnit() could hand out
    // a dead unit.
    for (auto& pooled : registry().pool)
        pooled.removeAll(unit);
    try {
        registry().destroyers.value(unit->kind())(unit);
    } catch (const std::exception& error) {
        qCDebug(lcConnectionsUi).noquote() << "Critical Error while trying to destroy a settings unit!!  " << error.what();
    }
}

void releaseSettingsUnit(CAbstractConnectionSettingsUIUnit* unit)
{
    // The unit is not hidden, disconnected or unparented here. The caller has to take it from its
    // parent first, because a parent widget deletes its children and would leave the pool a
    // dangling pointer.
    if (!unit || unit->kind() == -1)
        return;
    UnitRegistry& units = registry();
    QList<CAbstractConnectionSettingsUIUnit*>& pooled = units.pool[unit->unitTypeName()];
    // Releasing a unit twice changes nothing; a second entry would let two panels receive the same
    // widget.
    if (pooled.contains(unit))
        return;
    // The limit counts per type name: five check boxes and five drop-downs can wait together, but
    // a sixth check box is destroyed.
    if (pooled.size() < kUnitPoolLimit) {
        units.poolTypeNames.insert(unit->kind(), unit->unitTypeName());
        pooled.prepend(unit);
        return;
    }
    // Nobody refers to a unit the pool cannot keep.
    destroySettingsUnit(unit);
}

bool addUnitPrimer(const std::function<void()>& primer)
{
    // Returning true lets a namespace-scope constant be initialized by the call, which is how the
    // primers get stored before main.
    registry().primers.append(primer);
    return true;
}

void runUnitPrimers()
{
    // The primers build widgets, so a QApplication must exist. Each further run adds one more unit
    // per class until the pool is full, and then destroys the extra ones.
    for (const auto& primer : registry().primers)
        primer();
}

bool hasUnitCreator(int kind)
{
    return registry().creators.contains(kind);
}

void registerUnitCreator(int kind, const UnitCreator& creator)
{
    // -1 marks a unit without a kind, so nothing may be registered under it. An earlier creator
    // for the kind is replaced.
    if (kind != -1)
        registry().creators.insert(kind, creator);
}

void registerUnitDestroyer(int kind, const UnitDestroyer& destroyer)
{
    if (kind != -1)
        registry().destroyers.insert(kind, destroyer);
}

int pooledUnitCount(const QString& typeName)
{
    return registry().pool.value(typeName).size();
}

// Check box: passive, read only, hardware handshake.

CConnectionSettingsUnitCheckBox::CConnectionSettingsUnitCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    setGeometry(0, 0, 0, 0);
    setCheckable(true);
    setFont(unitFont(this));
    registerKinds();
    // clicked() comes from a click and not from setChecked(), so values set by code are not
    // reported as edits.
    connect(this, &QCheckBox::clicked, this, &CConnectionSettingsUnitCheckBox::onCheckBoxToggled, Qt::UniqueConnection);
    // An explicitly hidden child stays hidden when its parent is shown, so whoever places the unit
    // has to show it.
    hide();
}

QList<int> CConnectionSettingsUnitCheckBox::supportedKinds() const
{
    return {eHardwareHandshake, ePassive, eReadOnly};
}

void CConnectionSettingsUnitCheckBox::registerKinds()
{
    registerUnitKinds<CConnectionSettingsUnitCheckBox>(supportedKinds());
    // True only during construction: a new unit starts as its first supported kind, here the
    // hardware handshake.
    if (m_kind == -1)
        setKind(supportedKinds().constFirst());
}

void CConnectionSettingsUnitCheckBox::resetLabel()
{
    m_muted = true;
    switch (m_kind) {
    case ePassive: setText(tr("Passive")); break;
    case eReadOnly: setText(tr("Read Only")); break;
    case eHardwareHandshake: setText(tr("Hardware handshake")); break;
    default: break;
    }
    setChecked(false);
    // Ends unmuted even if a caller had muted the unit, so a mute that is to last must be set
    // after setKind(). The other unit classes do the same.
    m_muted = false;
}

QVariant CConnectionSettingsUnitCheckBox::value() const
{
    return isChecked();
}

void CConnectionSettingsUnitCheckBox::setValue(const QVariant& value)
{
    // Text is converted too: "0" and "false" clear the box, while a word such as "yes" checks it.
    if (value.toBool() != isChecked())
        setChecked(value.toBool());
}

int CConnectionSettingsUnitCheckBox::width() const
{
    return QFontMetrics(font()).horizontalAdvance(text()) + 15;
}

int CConnectionSettingsUnitCheckBox::height() const
{
    return QFontMetrics(font()).height() + 15;
}

void CConnectionSettingsUnitCheckBox::onCheckBoxToggled(bool)
{
    if (!m_muted)
        emit esUnitValueChanged();
}

// Drop-down: baud rate.

CConnectionSettingsUnitDropDown::CConnectionSettingsUnitDropDown(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_combo(new QComboBox(this))
    , m_layout(new QHBoxLayout)
{
    setGeometry(0, 0, 0, 0);
    // The layout has no owner until resetLabel() installs it on the widget. The stretch factors
    // give the combo twice the label's share.
    m_layout->addWidget(m_label, 1);
    m_layout->addWidget(m_combo, 2);
    m_layout->setContentsMargins(kSideMarginPx, 0, kSideMarginPx, 0);
    m_label->setFont(unitFont(m_label));
    m_combo->setFont(QFont(QFont().defaultFamily(), kComboFontPointSize));
    m_combo->setStyleSheet(QStringLiteral("background-color:white;"));
    registerKinds();
    // Connected after registerKinds(), so the first filling reports nothing. This signal also
    // fires for changes made by code, which is why later refills need m_muted.
    connect(m_combo, &QComboBox::currentTextChanged, this, &CConnectionSettingsUnitDropDown::onDropDownChanged,
            Qt::UniqueConnection);
    hide();
}

QList<int> CConnectionSettingsUnitDropDown::supportedKinds() const
{
    return {eBaudRate};
}

void CConnectionSettingsUnitDropDown::registerKinds()
{
    registerUnitKinds<CConnectionSettingsUnitDropDown>(supportedKinds());
    if (m_kind == -1)
        setKind(supportedKinds().constFirst());
}

void CConnectionSettingsUnitDropDown::resetLabel()
{
    // clear() and addItems() change the current text, which would otherwise reach the listener as
    // an edit.
    m_muted = true;
    if (m_kind == eBaudRate) {
        m_label->setText(tr("Baud Rate"));
        m_combo->clear();
        m_combo->addItems(serialBaudRates());
        m_combo->setCurrentIndex(0);
        m_combo->setEditable(false);
        // Qt refuses a second layout on a widget, so it is installed on the first pass only.
        if (layout() != m_layout)
            setLayout(m_layout);
    }
    m_muted = false;
}

QVariant CConnectionSettingsUnitDropDown::value() const
{
    return m_combo->currentText();
}

void CConnectionSettingsUnitDropDown::setValue(const QVariant& value)
{
    const QString text = value.toString();
    // A rate missing from the list is added, so the real speed can be shown. Added rates stay in
    // the combo for later calls.
    if (m_kind == eBaudRate && m_combo->findText(text, Qt::MatchExactly) < 0) {
        const QStringList rates = withRate(items(), text);
        // An equal count means withRate() added nothing, so the combo and its selection are left
        // alone.
        if (rates.size() != m_combo->count()) {
            // The former state is put back, not simply cleared, so a caller's own mute outlasts
            // the refill.
            const bool muted = m_muted;
            m_muted = true;
            m_combo->clear();
            m_combo->addItems(rates);
            m_muted = muted;
        }
    }
    if (!text.isEmpty()) {
        const int index = m_combo->findText(text, Qt::MatchExactly);
        if (index >= 0)
            m_combo->setCurrentIndex(index);
        // Text that matches no entry falls back to selectDefault(); a difference in case alone
        // does not count.
        if (m_combo->currentText().compare(text, Qt::CaseInsensitive) != 0)
            selectDefault();
    }
    // Stored here as well, because onDropDownChanged() skips it while the unit is muted.
    m_currentText = m_combo->currentText();
}

void CConnectionSettingsUnitDropDown::selectDefault()
{
    if (m_kind == eBaudRate) {
        // serialBaudRates() holds no AUTO entry, so with the standard list the selection stays as
        // it is; only a list passed to setItems() can bring one.
        const int index = m_combo->findText(autoBaudRateText(), Qt::MatchExactly);
        if (index >= 0)
            m_combo->setCurrentIndex(index);
    } else if (m_combo->count() > 0) {
        m_combo->setCurrentIndex(0);
    }
}

void CConnectionSettingsUnitDropDown::setItems(const QStringList& offered)
{
    // Merges the remembered rate before the combo is emptied: offering 9600 and 2400 with 4800
    // remembered gives 9600, 4800, 2400. Other kinds take the offer as it is.
    const QStringList items = m_kind == eBaudRate ? withRate(offered, m_currentText) : offered;
    m_combo->clear();
    m_combo->addItems(items);
    if (items.contains(m_currentText))
        m_combo->setCurrentIndex(items.indexOf(m_currentText));
    else if (items.contains(autoBaudRateText()))
        m_combo->setCurrentIndex(items.indexOf(autoBaudRateText()));
    else if (!items.isEmpty())
        m_combo->setCurrentIndex(0);
}

QStringList CConnectionSettingsUnitDropDown::items() const
{
    QStringList texts;
    for (int index = 0; index < m_combo->count(); ++index)
        texts << m_combo->itemText(index);
    return texts;
}

int CConnectionSettingsUnitDropDown::width() const
{
    // Counts the label width twice: a label of 50 px gives 10 + 2 * (50 + 6) = 122. The unit's own
    // font is measured, not the label's smaller one.
    return 10 + 2 * (QFontMetrics(font()).horizontalAdvance(m_label->text()) + kSideMarginPx);
}

int CConnectionSettingsUnitDropDown::height() const
{
    return QFontMetrics(font()).height() + 15;
}

void CConnectionSettingsUnitDropDown::onDropDownChanged(QString)
{
    // Leaving before the assignment keeps the remembered text intact during a muted refill.
    if (m_muted)
        return;
    m_currentText = m_combo->currentText();
    emit esUnitValueChanged();
}

// Radio group: data bits, repeat, protocol.

CConnectionSettingsUnitRadiogroup::CConnectionSettingsUnitRadiogroup(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_layout(new QHBoxLayout)
{
    setGeometry(0, 0, 0, 0);
    m_group.setExclusive(true);
    m_layout->addWidget(m_label, 2);
    m_layout->setContentsMargins(kSideMarginPx, 0, kSideMarginPx, 0);
    registerKinds();
    connect(&m_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &CConnectionSettingsUnitRadiogroup::onRadioSelected, Qt::UniqueConnection);
    hide();
}

QList<int> CConnectionSettingsUnitRadiogroup::supportedKinds() const
{
    return {eDataBits, eProtocol, ePlaybackRepeat};
}

void CConnectionSettingsUnitRadiogroup::registerKinds()
{
    registerUnitKinds<CConnectionSettingsUnitRadiogroup>(supportedKinds());
    if (m_kind == -1)
        setKind(supportedKinds().constFirst());
}

void CConnectionSettingsUnitRadiogroup::clearButtons()
{
    for (QRadioButton* button : qAsConst(m_buttons)) {
        m_group.removeButton(button);
        // This takes the button off the widget at once, while deleteLater() keeps the object until
        // the event loop runs again, in case its own signal is still being delivered.
        button->setParent(nullptr);
        button->deleteLater();
    }
    m_buttons.clear();
}

void CConnectionSettingsUnitRadiogroup::resetLabel()
{
    m_muted = true;
    clearButtons();
    QStringList choices;
    switch (m_kind) {
    case eDataBits:
        m_label->setText(tr("Data Bits"));
        choices = QStringList{QString::number(8), QString::number(7)};
        break;
    case ePlaybackRepeat:
        m_label->setText(tr("Repeat"));
        choices = QStringList{tr("Yes"), tr("No")};
        break;
    case eProtocol:
        m_label->setText(tr("Protocol"));
        choices = QStringList{QStringLiteral("TCP"), QStringLiteral("UDP")};
        break;
    default:
        break;
    }
    for (int index = 0; index < choices.size(); ++index) {
        auto* button = new QRadioButton(choices.at(index));
        button->setCheckable(true);
        // Read only when the buttons are built: a pooled unit taken again as eProtocol keeps the
        // earlier state.
        if (choices.at(index) == QLatin1String("UDP"))
            button->setEnabled(CTheme::isUdpOptionEnabled());
        m_buttons.append(button);
        m_group.addButton(button, index);
        // On the first pass the layout is not installed yet, and the buttons get their parent from
        // setLayout() below.
        m_layout->addWidget(button, 1);
    }
    // The first choice is the default: 8 data bits, repeat Yes, TCP.
    if (!m_buttons.isEmpty())
        m_buttons.constFirst()->setChecked(true);
    if (layout() != m_layout)
        setLayout(m_layout);
    m_muted = false;
}

QVariant CConnectionSettingsUnitRadiogroup::value() const
{
    QAbstractButton* checked = m_group.checkedButton();
    // For the repeat setting this is translated text, so a kept value matches a button again only
    // under the same translation.
    return checked ? QVariant(checked->text()) : QVariant();
}

void CConnectionSettingsUnitRadiogroup::setValue(const QVariant& value)
{
    const QString text = value.toString();
    for (QRadioButton* button : qAsConst(m_buttons)) {
        if (button->text().compare(text, Qt::CaseInsensitive) == 0) {
            // setChecked() does not raise buttonClicked(), so a match is not signalled. It also
            // works on a disabled UDP button.
            button->setChecked(true);
            return;
        }
    }
    // Without a match the selection stays and is signalled, so the listener can read back what is
    // shown: 9 for the data bits leaves 8 or 7 checked.
    if (!m_buttons.isEmpty() && !m_muted)
        emit esUnitValueChanged();
}

int CConnectionSettingsUnitRadiogroup::width() const
{
    QString longest = m_label->text();
    for (QRadioButton* button : m_buttons) {
        // Compares the number of characters, not pixels.
        if (button->text().size() > longest.size())
            longest = button->text();
    }
    // The label and each button get an equal column: a longest text of 40 px with two buttons
    // gives (40 + 6) * 3 + 7 = 145.
    return (QFontMetrics(font()).horizontalAdvance(longest) + kSideMarginPx) * (m_buttons.size() + 1) + 7;
}

int CConnectionSettingsUnitRadiogroup::height() const
{
    return QFontMetrics(font()).height() + 10;
}

void CConnectionSettingsUnitRadiogroup::onRadioSelected(QAbstractButton* button)
{
    if (button && !m_muted)
        emit esUnitValueChanged();
}

// Spin box: playback rate.

CConnectionSettingsUISpinBox::CConnectionSettingsUISpinBox(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_spin(new QSpinBox(this))
    , m_layout(new QHBoxLayout)
{
    setGeometry(0, 0, 0, 0);
    m_layout->addWidget(m_label, 1);
    m_layout->addWidget(m_spin, 2);
    m_layout->setContentsMargins(kSideMarginPx, 0, kSideMarginPx, 0);
    registerKinds();
    // valueChanged() also fires when code changes the number, so an unmuted setValue() is reported
    // like an edit.
    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CConnectionSettingsUISpinBox::onSpinBoxValueChanged, Qt::UniqueConnection);
    hide();
}

QList<int> CConnectionSettingsUISpinBox::supportedKinds() const
{
    return {ePlaybackRate};
}

void CConnectionSettingsUISpinBox::registerKinds()
{
    registerUnitKinds<CConnectionSettingsUISpinBox>(supportedKinds());
    if (m_kind == -1)
        setKind(supportedKinds().constFirst());
}

void CConnectionSettingsUISpinBox::resetLabel()
{
    m_muted = true;
    if (m_kind == ePlaybackRate) {
        m_label->setText(tr("Rate"));
        m_spin->setMaximum(kMaximumRate);
        m_spin->setMinimum(kMinimumRate);
        m_spin->setValue(kMinimumRate);
        if (layout() != m_layout)
            setLayout(m_layout);
    }
    m_muted = false;
}

QVariant CConnectionSettingsUISpinBox::value() const
{
    return m_spin->value();
}

void CConnectionSettingsUISpinBox::setValue(const QVariant& value)
{
    // The spin box clamps to 10..1000: 5000 becomes 1000, and text that is no number converts to 0
    // and becomes 10.
    m_spin->setValue(value.toInt());
}

int CConnectionSettingsUISpinBox::width() const
{
    // A label of 30 px gives 7 + 2 * (30 + 6) = 79.
    return 7 + 2 * (QFontMetrics(font()).horizontalAdvance(m_label->text()) + kSideMarginPx);
}

int CConnectionSettingsUISpinBox::height() const
{
    return QFontMetrics(font()).height() + 5;
}

void CConnectionSettingsUISpinBox::onSpinBoxValueChanged(int)
{
    if (!m_muted)
        emit esUnitValueChanged();
}
