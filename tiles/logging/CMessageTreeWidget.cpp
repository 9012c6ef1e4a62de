/*
 * Shows log entries as child rows of category rows, with widgets in the cells for editing. The
 * rows are built from m_context, which therefore has to be filled beforehand. A row refers to its
 * entry by a bare pointer and does not own it; when an entry is destroyed its rows go too. Format
 * and trigger edits are sent to the panel, while a destination edit makes the tree compare the
 * cells of its log rows with their entries, store the differences and emit onMessageChanged().
 */
#include "CMessageTreeWidget.h"

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QLineEdit>

#include "CAddLogsWidget.h"
#include "CDataLoggerSettings.h"
#include "CLogDestinationWidget.h"
#include "CLogDestinationWidgetStatus.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessage.h"
#include "CMessageFormatWidget.h"
#include "CMessageNameWidget.h"
#include "CMessageTriggerWidget.h"
#include "LogEntryDisplay.h"
#include "LogTriggers.h"
#include "ScreenDpi.h"
#include "TilesLoggingLogCategory.h"

namespace {
// The columns are addressed by plain numbers throughout: 0 name, 1 format, 2 trigger, 3
// destination, 4 status. kHeaders has to keep this order and length.
const int kColumnCount = 5;
const char* const kHeaders[] = {"Message", "Format", "Trigger", "Destination", "Status"};
const char kMeasurementCategory[] = "Measurement";
// arg() fills the lowest number first, so the colour is passed before the size although %2 stands
// first in the text.
const char kCategoryStyle[] = "font: %2px;color:%1;background-color:transparent;";
const int kCategoryPixelSize = 14;   // at 96 DPI
const qreal kBasePointSize = 9.0;    // the program's own font, where none is set
const QColor kBaseColour(229, 229, 229);
const int kPeriodDigits = 6;

// The stored pointer itself, without QVariant's qobject_cast: the entry may
// be in its destructor already.
const void* storedEntry(const QTreeWidgetItem* row)
{
    const QVariant value = row->data(0, CMessageTreeWidget::kEntryRole);
    // A category row, or a row whose entry was cleared, has no pointer to read.
    if (!value.isValid())
        return nullptr;
    // constData() points at the stored value, which is itself a pointer, hence the double
    // indirection. This relies on kEntryRole holding nothing but a CMessage*.
    return *static_cast<void* const*>(value.constData());
}

void registerTreeMetaTypes()
{
    static const bool registered = [] {
        // The registered name lacks the leading "e" of the type, so a lookup by name has to use
        // this spelling.
        qRegisterMetaType<eMessagePropertyId>("MessagePropertyId");
        qRegisterMetaType<CMessage*>("CMessage*");
        return true;
    }();
    Q_UNUSED(registered)
}
} // namespace

CMessageTreeWidget::CMessageTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    registerTreeMetaTypes();
    registerLogEntryMetaTypes();
    setColumnCount(kColumnCount);
    QStringList headers;
    for (const char* header : kHeaders)
        headers << tr(header);
    setHeaderLabels(headers);
    setRootIsDecorated(true);
    setAlternatingRowColors(true);
    QPalette colours = palette();
    colours.setBrush(QPalette::Base, kBaseColour);
    // Alternate rows use this brush; the style sheet below repeats both colours.
    colours.setBrush(QPalette::AlternateBase, Qt::white);
    setPalette(colours);
    // The base in the style sheet as well: a style sheet of the window around
    // the panel would otherwise paint the rows in its own background.
    // The texts of the header and of every row's editors at the screen's
    // scale. Set here, the size reaches the editors that have style sheets of
    // their own, which a font given to the tree would not.
    const qreal basePoints = QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : kBasePointSize;
    // pointSizeF() is -1 for a font sized in pixels, and then 9 points are used. With a screen
    // scale of 1.5 that gives "13.5pt".
    setStyleSheet(QStringLiteral("QTreeView { background-color: %1; alternate-background-color: white; }"
                                 "QTreeView::branch { border-image: none; }"
                                 "QWidget { font-size: %2pt; }")
                      .arg(kBaseColour.name())
                      .arg(basePoints * screenScale(), 0, 'f', 1));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CMessageTreeWidget::~CMessageTreeWidget() = default;

// Does not look for an existing row of the same category, so a caller that wants one row per
// category asks categoryRow() first.
QTreeWidgetItem* CMessageTreeWidget::addCategoryRow(const QString& category)
{
    auto* row = new QTreeWidgetItem(this);
    row->setFlags(Qt::ItemIsEnabled);
    // The cell widget draws the name and the item itself has no text, so categoryRow() searches
    // this role.
    row->setData(0, kCategoryRole, category);
    auto* cell = new CCategoryItemWidget(category, tr("Add"), this);
    cell->setLabelStyleSheet(
        QString::fromLatin1(kCategoryStyle).arg(QColor("#666666").name()).arg(qRound(kCategoryPixelSize * screenScale())));
    // If the context's panel is missing or of another class, the row still appears but its Add
    // button is not connected.
    if (auto* panel = qobject_cast<CLoggingControlSliderWidget*>(m_context.panel))
        connect(cell, &CCategoryItemWidget::addLogs, panel, qOverload<>(&CLoggingControlSliderWidget::onAddLogs));
    setItemWidget(row, 0, cell);
    return row;
}

// Gives the placeholder shown until a real file name is known: the serial number "XYZ" makes
// "File(XYZ + Timestamp.gps)".
QString CMessageTreeWidget::localFilePattern() const
{
    return QStringLiteral("File(%1 + Timestamp.gps)").arg(m_context.serialNumber);
}

// Builds the row and its cells from the entry's present values. Each editor is filled before its
// signal is connected, so building a row is not taken for an edit by the user. Returns null if the
// entry or the category row is null.
QTreeWidgetItem* CMessageTreeWidget::addEntryRow(QTreeWidgetItem* categoryRow, CMessage* entry)
{
    if (!entry) {
        qCDebug(lcTilesLogging) << "Not a valid message to add in the message tree";
        return nullptr;
    }
    if (!categoryRow) {
        qCDebug(lcTilesLogging) << "Error in creating the message item";
        return nullptr;
    }
    auto* row = new QTreeWidgetItem(categoryRow);
    // Without the selectable and editable flags the item stays passive, and input goes to the cell
    // widgets.
    row->setFlags(Qt::ItemIsEnabled);
    row->setData(0, kEntryRole, QVariant::fromValue(entry));
    // The unique connection keeps an entry that is shown in two rows from calling the slot twice;
    // one call removes both rows.
    connect(entry, &QObject::destroyed, this, &CMessageTreeWidget::onEntryDestroyed, Qt::UniqueConnection);

    auto* name = new CMessageNameWidget(this);
    name->setName(entry->getName().toUpper());
    // Disabling the cell also disables the remove button inside it, so a locked entry cannot be
    // taken out from here.
    if (entry->isLocked())
        name->setEnabled(false);
    else
        connect(name, &CMessageNameWidget::removeMessage, this, &CMessageTreeWidget::onRemoveMessage);
    row->setData(0, kPropertyRole, QVariant::fromValue(eMessageNameProperty));
    setItemWidget(row, 0, name);

    // A plain command gets no further cells. Code that asks for columns 1 to 4 must therefore
    // expect a null widget.
    if (entry->getKind() == CMessage::eKindLog) {
        auto* format = new CMessageFormatWidget(entry->isNmea(), this);
        format->selectFormat(entry->getFormat());
        if (auto* panel = qobject_cast<CLoggingControlSliderWidget*>(m_context.panel))
            connect(format, &CMessageFormatWidget::formatChanged, panel,
                    &CLoggingControlSliderWidget::onRecordLogFormatChanged);
        row->setData(1, kPropertyRole, QVariant::fromValue(eMessageFormatProperty));
        setItemWidget(row, 1, format);

        auto* destination = new CLogDestinationWidget(this);
        if (m_context.settings) {
            // The pattern goes in first. A fixed name from the settings follows it, and the
            // entry's own record file name comes last, so the most specific text is the last one
            // set.
            destination->setLocalFile(m_context.hasAgent ? localFilePattern() : QString());
            if (!m_context.settings->isAutoFileName() && !m_context.settings->getFileName().isEmpty())
                destination->setLocalFileName(m_context.settings->getFileName());
            destination->setPorts(m_context.ports);
            // OnBoard only on a receiver that can log to its own file, and on
            // an entry that already logs there, so its destination stays shown.
            if (m_context.onBoard || entry->getPortId() == LogPort::kFile)
                destination->addOnBoard();
            // For port id 0 nothing is selected and the widget keeps its own initial choice.
            if (entry->getPortId() != 0)
                destination->selectDestination(entry->getPortId());
            if (entry->getPortId() == LogPort::kThisPort && !entry->getRecordFileName().isEmpty())
                destination->setLocalFileName(entry->getRecordFileName());
        } else {
            qCDebug(lcTilesLogging) << "Data Logger settings is null";
        }
        // Connected even without settings. The slot finds changes by comparing values, so it needs
        // no sender.
        connect(destination, &CLogDestinationWidget::dataChanged, this, &CMessageTreeWidget::onSaveModifiedMessages);
        row->setData(3, kPropertyRole, QVariant::fromValue(eMessageDestinationProperty));
        setItemWidget(row, 3, destination);

        auto* status = new CLogDestinationWidgetStatus(this);
        status->setStatusText(QString());
        row->setData(4, kPropertyRole, QVariant::fromValue(eMessageStatusProperty));
        setItemWidget(row, 4, status);

        // Triggers come from the catalogue when a line is parsed. An entry without them gets no
        // trigger cell, and its trigger and period cannot be edited in the row.
        if (!entry->getTriggers().isEmpty()) {
            auto* trigger = new CMessageTriggerWidget(this);
            trigger->setTriggers(entry->getTriggers());
            // With -1 the widget keeps whatever it shows by default.
            if (entry->getTrigger() != -1)
                trigger->selectTrigger(entry->getTrigger());
            const bool measurement = entry->getCategory() == QLatin1String(kMeasurementCategory);
            // The measurement periods are offered when both conditions hold, a generation 6
            // receiver and the Measurement category; otherwise the position periods are. For an
            // unknown receiver the suggestions are left alone.
            if (m_context.knownReceiver)
                trigger->setPeriodSuggestions(m_context.generation6 && measurement ? m_context.measurementPeriods
                                                                                  : m_context.positionPeriods);
            // A period has a meaning for the eOnTime trigger alone, so the field is disabled for
            // the others.
            if (trigger->triggerType() == eOnTime) {
                trigger->periodField()->setEnabled(true);
                const QString period = QString::number(entry->getPeriod(), 'g', kPeriodDigits);
                // Compared as text, in the form the field would show: a period of 1.0 becomes "1"
                // and is not written again if the field already reads so.
                if (period != trigger->periodText())
                    trigger->setPeriodText(period);
            } else {
                trigger->disablePeriod();
            }
            if (auto* panel = qobject_cast<CLoggingControlSliderWidget*>(m_context.panel))
                connect(trigger, &CMessageTriggerWidget::dataChanged, panel,
                        &CLoggingControlSliderWidget::onRecordLogTriggerChanged);
            row->setData(2, kPropertyRole, QVariant::fromValue(eMessageTriggerProperty));
            setItemWidget(row, 2, trigger);
        }
    }
    // Opens the category so that the new row is visible at once.
    categoryRow->setExpanded(true);
    return row;
}

// Ignores case and returns the first match, or null if the category has no row yet.
QTreeWidgetItem* CMessageTreeWidget::categoryRow(const QString& category) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        if (row->data(0, kCategoryRole).toString().compare(category, Qt::CaseInsensitive) == 0)
            return row;
    }
    return nullptr;
}

CMessage* CMessageTreeWidget::entryOfRow(const QTreeWidgetItem* row)
{
    // Null also for a category row, which carries no entry. value() checks the object's type, so
    // this must not be used on an entry that is being destroyed; storedEntry() serves that case.
    return row ? row->data(0, kEntryRole).value<CMessage*>() : nullptr;
}

// Returns a list of its own, so a caller can delete rows while it walks the result. Entries are
// expected directly below the category rows, not deeper.
QList<QTreeWidgetItem*> CMessageTreeWidget::entryRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j)
            rows << category->child(j);
    }
    return rows;
}

QTreeWidgetItem* CMessageTreeWidget::rowOfEntry(const CMessage* entry) const
{
    if (!entry)
        return nullptr;
    for (QTreeWidgetItem* row : entryRows()) {
        if (entryOfRow(row) == entry)
            return row;
    }
    return nullptr;
}

// Finds the row by comparing widget pointers, so the answer stays right after other rows have been
// added or removed.
QTreeWidgetItem* CMessageTreeWidget::rowWithCellWidget(int column, QWidget* widget) const
{
    if (!widget)
        return nullptr;
    for (QTreeWidgetItem* row : entryRows()) {
        if (itemWidget(row, column) == widget)
            return row;
    }
    return nullptr;
}

QTreeWidgetItem* CMessageTreeWidget::rowOfNameWidget(QWidget* widget) const
{
    // The cast turns away null and widgets of another kind before the rows are searched.
    return qobject_cast<CMessageNameWidget*>(widget) ? rowWithCellWidget(0, widget) : nullptr;
}

CMessage* CMessageTreeWidget::entryOfFormatWidget(QWidget* widget) const
{
    // An unknown widget gives a null row, which entryOfRow() turns into a null entry.
    return qobject_cast<CMessageFormatWidget*>(widget) ? entryOfRow(rowWithCellWidget(1, widget)) : nullptr;
}

CMessage* CMessageTreeWidget::entryOfTriggerWidget(QWidget* widget) const
{
    return qobject_cast<CMessageTriggerWidget*>(widget) ? entryOfRow(rowWithCellWidget(2, widget)) : nullptr;
}

bool CMessageTreeWidget::hasEntries() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->childCount() > 0)
            return true;
    }
    return false;
}

bool CMessageTreeWidget::isThisPortRecording() const
{
    for (QTreeWidgetItem* row : entryRows()) {
        const CMessage* entry = entryOfRow(row);
        // An entry counts if it both records and is sent to this port; recording to another
        // destination does not.
        if (entry && entry->getPortId() == LogPort::kThisPort && entry->isRecording())
            return true;
    }
    return false;
}

void CMessageTreeWidget::setRowFileText(QTreeWidgetItem* row, const QString& text)
{
    // An empty text is ignored, so the cell keeps the name it shows.
    if (!row || text.isEmpty())
        return;
    if (auto* destination = qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3)))
        destination->setLocalFileName(text);
}

void CMessageTreeWidget::showRowNextFile(QTreeWidgetItem* row)
{
    auto* destination = row ? qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3)) : nullptr;
    if (!destination || !m_context.settings)
        return;
    // Makes the same choice as addEntryRow(): a fixed name from the settings wins, otherwise the
    // pattern is shown, or an empty one without an agent.
    if (!m_context.settings->isAutoFileName() && !m_context.settings->getFileName().isEmpty())
        destination->setLocalFileName(m_context.settings->getFileName());
    else
        destination->setLocalFilePattern(m_context.hasAgent ? localFilePattern() : QString());
}

void CMessageTreeWidget::setRowStatus(QTreeWidgetItem* row, const QString& text)
{
    if (!row)
        return;
    // Command rows have no status cell, so the cast gives null and nothing happens.
    if (auto* status = qobject_cast<CLogDestinationWidgetStatus*>(itemWidget(row, 4)))
        status->setStatusText(text);
}

// Reaches the destination cell only; the format and trigger cells stay as they are.
void CMessageTreeWidget::setRowLocked(QTreeWidgetItem* row, bool locked)
{
    if (!row)
        return;
    if (auto* destination = qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3)))
        destination->setLocked(locked);
}

// Unlike setRowFileText(), this reaches the destination cells of all rows and also passes on an
// empty text.
void CMessageTreeWidget::setLocalFileText(const QString& text)
{
    for (QTreeWidgetItem* row : entryRows()) {
        if (auto* destination = qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3)))
            destination->setLocalFile(text);
    }
}

void CMessageTreeWidget::setPorts(const QList<int>& portIds)
{
    for (QTreeWidgetItem* row : entryRows()) {
        if (auto* destination = qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3)))
            destination->setPorts(portIds);
    }
}

// Extends the rows that exist now. Rows added later follow m_context.onBoard, so that flag has to
// be kept in step.
void CMessageTreeWidget::addOnBoardDestination()
{
    for (QTreeWidgetItem* row : entryRows()) {
        if (auto* destination = qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3)))
            destination->addOnBoard();
    }
}

void CMessageTreeWidget::onRemoveMessage()
{
    // sender() is set only while a signal is being delivered, so a direct call finds no row and
    // does nothing. The row has to be found now, while its cell widget is still attached.
    QTreeWidgetItem* row = rowOfNameWidget(qobject_cast<QWidget*>(sender()));
    if (!row)
        return;
    // Taken out of the tree before the signal, so a listener that calls hasEntries() or
    // entryRows() no longer sees this row.
    if (QTreeWidgetItem* category = row->parent())
        category->removeChild(row);
    if (CMessage* entry = entryOfRow(row)) {
        // A listener may delete the entry. This function already disposes of the row, so the
        // destroyed handler is not needed any more.
        disconnect(entry, &QObject::destroyed, this, &CMessageTreeWidget::onEntryDestroyed);
        emit aboutToDeleteMessage(entry);
    }
    // After removeChild() the tree no longer owns the item, so it is deleted here. The entry
    // itself is left to the listeners of the signal.
    delete row;
}

void CMessageTreeWidget::onEntryDestroyed(QObject* entry)
{
    // The entry is past its own destructor here, so it cannot be cast back to
    // a CMessage; QObject is CMessage's only base, so both share one address.
    for (QTreeWidgetItem* row : entryRows()) {
        if (storedEntry(row) == static_cast<const void*>(entry)) {
            // Cleared first, so that nothing which reads the role while the row is being deleted
            // meets the dead pointer.
            row->setData(0, kEntryRole, QVariant());
            // The loop goes on because the same entry may have further rows; it walks a copied
            // list, so the deletion does not disturb it.
            delete row;
        }
    }
}

// Compares the cells of the log rows with their entries and writes back what differs. The signal
// is emitted per changed property, so one entry can be announced up to four times in a run, while
// an unchanged one is not announced.
void CMessageTreeWidget::onSaveModifiedMessages()
{
    for (QTreeWidgetItem* row : entryRows()) {
        CMessage* entry = entryOfRow(row);
        if (!entry || entry->getKind() != CMessage::eKindLog)
            continue;
        if (auto* format = qobject_cast<CMessageFormatWidget*>(itemWidget(row, 1))) {
            if (format->format() != entry->getFormat()) {
                entry->setFormat(format->format());
                emit onMessageChanged(entry);
            }
        }
        if (auto* trigger = qobject_cast<CMessageTriggerWidget*>(itemWidget(row, 2))) {
            if (trigger->triggerType() != entry->getTrigger()) {
                // Stored before the period. After a change from eOnce to eOnTime with "5" in the
                // field, the first signal shows the new trigger with the old period and the second
                // one shows 5.
                entry->setTrigger(trigger->triggerType());
                emit onMessageChanged(entry);
            }
            if (trigger->triggerType() == eOnTime) {
                // Empty text and text that is not a number both convert to 0, which the test below
                // rejects.
                const double period = trigger->periodText().toDouble();
                // An emptied field holds no period yet: the entry keeps its own.
                if (period > 0.0 && period != entry->getPeriod()) {
                    entry->setPeriod(period);
                    emit onMessageChanged(entry);
                }
            }
        }
        if (auto* destination = qobject_cast<CLogDestinationWidget*>(itemWidget(row, 3))) {
            if (destination->destination() != entry->getPortId()) {
                entry->setPortId(destination->destination());
                emit onMessageChanged(entry);
            }
        }
    }
}
