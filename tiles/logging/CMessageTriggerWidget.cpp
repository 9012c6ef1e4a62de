/*
 * Pairs a trigger combo with a period field and lets the combo govern the field: picking the timed
 * trigger fills in a default period and enables the field, any other choice empties and locks it.
 * Setup has an order. The trigger list must be filled before one is selected, and the period text
 * goes in last, because both a trigger change and new suggestions overwrite it. Edits of the text
 * and changes of the trigger both come out as the same change signal.
 */
#include "CMessageTriggerWidget.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "LogEntryDisplay.h"
#include "LogEntryEditorStyle.h"
#include "LogTriggers.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {
const int kTriggerComboWidth = 90;
const int kPeriodWidth = 50;
const int kPeriodHeight = 22;
const int kPeriodPointSize = 9;
const int kSpacing = 6;
const char kPeriodPattern[] = "[1-9][0-9]{1,6}";
const char kDefaultPeriod[] = "1";
const char kCompletionPrefix[] = "0";
} // namespace

CMessageTriggerWidget::CMessageTriggerWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    registerLogEntryMetaTypes();
    QHBoxLayout* layout = LogEntryEditorStyle::rowLayout(this, m_scale);
    layout->setSpacing(int(kSpacing * m_scale));
    m_triggerCombo = new QComboBox(this);
    m_triggerCombo->setEditable(false);
    LogEntryEditorStyle::styleCombo(m_triggerCombo, m_scale);
    m_triggerCombo->setFixedWidth(int(kTriggerComboWidth * m_scale));
    m_periodField = new QLineEdit(this);
    m_periodField->setStyleSheet(QStringLiteral("background-color:white;"));
    m_periodField->setFixedWidth(int(kPeriodWidth * m_scale));
    m_periodField->setMinimumHeight(int(kPeriodHeight * m_scale));
    m_periodField->setFont(QFont(defaultFontFamily(), kPeriodPointSize));
    m_periodField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QLatin1String(kPeriodPattern)), m_periodField));
    m_periodField->installEventFilter(this);
    layout->addWidget(m_triggerCombo);
    layout->addWidget(m_periodField);
    layout->addStretch(1);

    connect(m_triggerCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMessageTriggerWidget::onTriggerTypeChanged);
    connect(m_periodField, &QLineEdit::textChanged, this, &CMessageTriggerWidget::dataChanged);
}

// Items are appended to those already there, so a second call with the same texts would list them
// twice. Adding the first item to an empty combo makes it current, which already runs
// onTriggerTypeChanged and sets up the period field.
void CMessageTriggerWidget::setTriggers(const QStringList& triggers)
{
    for (const QString& text : triggers)
        m_triggerCombo->addItem(text, QVariant::fromValue(static_cast<TriggerType>(triggerFromText(text))));
    // Wide enough for its longest entry beside the arrow ("OnChanged" does not
    // fit the row's usual width).
    m_triggerCombo->setFixedWidth(qMax(int(kTriggerComboWidth * m_scale), m_triggerCombo->sizeHint().width()));
}

// A trigger that is not in the list leaves the selection as it is. A real change of index resets
// the period through onTriggerTypeChanged, while selecting the current item again keeps it.
void CMessageTriggerWidget::selectTrigger(int trigger)
{
    for (int i = 0; i < m_triggerCombo->count(); ++i) {
        if (int(qvariant_cast<TriggerType>(m_triggerCombo->itemData(i))) == trigger) {
            m_triggerCombo->setCurrentIndex(i);
            return;
        }
    }
}

int CMessageTriggerWidget::triggerType() const
{
    // Without this check the empty item data would convert to the enum's zero value and pass for a
    // chosen trigger.
    if (m_triggerCombo->currentIndex() < 0)
        return -1;
    return int(qvariant_cast<TriggerType>(m_triggerCombo->currentData()));
}

void CMessageTriggerWidget::setPeriodSuggestions(const QStringList& periods)
{
    m_periodField->clear();
    // The completer's parent is this widget, not the field, so the field does not delete it when
    // another is set.
    delete m_completer;
    m_completer = new QCompleter(periods, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_periodField->setCompleter(m_completer);
}

QString CMessageTriggerWidget::periodText() const
{
    return m_periodField->text();
}

void CMessageTriggerWidget::setPeriodText(const QString& text)
{
    m_periodField->setText(text);
}

void CMessageTriggerWidget::disablePeriod()
{
    m_periodField->clear();
    m_periodField->setEnabled(false);
}

void CMessageTriggerWidget::onTriggerTypeChanged(int)
{
    if (triggerType() == eOnTime) {
        m_periodField->setText(QLatin1String(kDefaultPeriod));
        m_periodField->setEnabled(true);
    } else {
        disablePeriod();
    }
    // Needed although textChanged is forwarded too: between two untimed triggers the field stays
    // empty and its signal stays silent.
    emit dataChanged();
}

bool CMessageTriggerWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Only an empty, enabled field opens the list, on a click or once a key is let go, for example
    // after the last digit was erased. The event is not consumed, so the field still handles it.
    if (watched == m_periodField && m_completer && m_periodField->isEnabled()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyRelease)
        && m_periodField->text().isEmpty()) {
        m_completer->setCompletionPrefix(QLatin1String(kCompletionPrefix));
        m_completer->complete();
    }
    return QWidget::eventFilter(watched, event);
}
