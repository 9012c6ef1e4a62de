/*
 * Lists receiver events in a table and appends them to an event file. The agent's queued
 * dataReceived signal brings a batch to updateData, which adds the rows, trims the table and hands
 * the same batch to writeBatch. Writing needs a file name, which createFirstFile sets up when the
 * serial number arrives; startNewEventFile builds each name from m_folder, m_template and m_psn.
 * m_file is closed between batches, so an empty name, not a closed file, means that there is no
 * event file. setConfiguration must come before requestLogs, because it creates the agent.
 */
#include "CEventStatusHistoryWidget.h"

#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <cerrno>

#include "CConfig.h"
#include "CEventStatusHistoryDialogs.h"
#include "CEventStatusHistoryStorage.h"
#include "CEventStatusHistoryWidgetAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "CWidgetNotices.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "FileNameText.h"
#include "TilesConsoleLogCategory.h"
#include "XmlSettings.h"

namespace {

const CWidgetRegistration<CEventStatusHistoryWidget> s_historyRegistration("CEventStatusHistoryWidget");

constexpr int kPlaybackKind = 3;
const QSize kPanelSize(555, 372);
constexpr int kMinRowHeight = 37;
constexpr int kAutoScrollMargin = 16;
constexpr int kStatusWeight = 99;
constexpr int kEmptyCellWeight = 60;
const char kRowFontFamily[] = "Miriam Fixed 12";

const QString kStatus = QStringLiteral("status");
const QString kStatusType = QStringLiteral("statusType");
const QString kDescription = QStringLiteral("description");
// Stands between status and description in the event file; the table shows the status alone.
const QString kDescriptionSeparator = QStringLiteral("  -   ");

// Settings file elements.
const QString kHistoryRootTag = QStringLiteral("EventHistorySlider");
// Each connection has an element of its own, told apart by its Name and Type attributes, and its
// children hold the values named below.
const QString kHistoryConnectionTag = QStringLiteral("Connection");
const QString kFolderTag = QStringLiteral("NewFileNameDir");
const QString kTemplateTag = QStringLiteral("ChangeFileName");
const QString kFilterTag = QStringLiteral("FilterStatus");
const QString kHistoryVisibilityTag = QStringLiteral("Visibility");
const QString kHistoryTrue = QStringLiteral("True");
const QString kHistoryFalse = QStringLiteral("False");
const QString kSeparator = QStringLiteral(" ");

// Search highlighting.
const QString kPlainOpen = QStringLiteral("<span style=font-size:9pt;font-family:Tahoma;font-weight:bold>");
const QString kHitOpen =
    QStringLiteral("<span style=background-color:#95bcf2;font-size:9pt;font-weight:bold;border:3px solid blue;>");
const QString kClose = QStringLiteral("</span>");

// One row of the table that requestLogs, cancelLogs and requiredLogs share, so a log added there
// is requested, cancelled and reported alike.
struct LogRequestRow
{
    quint16 messageId;
    int trigger;
    double periodS;
};
constexpr int kOnTime = 2;
constexpr int kOnce = 4;
constexpr int kHold = 1;
// The version log is requested with kOnce and so has no period; the others use kOnTime with a
// period of 1.0.
const LogRequestRow kLogRequests[] = {
    {CEventStatusHistoryWidgetAgent::kVersionId, kOnce, 0.0},
    {CEventStatusHistoryWidgetAgent::kBestPosId, kOnTime, 1.0},
    {CEventStatusHistoryWidgetAgent::kTrackStatId, kOnTime, 1.0},
    {CEventStatusHistoryWidgetAgent::kHwMonitorId, kOnTime, 1.0},
    {CEventStatusHistoryWidgetAgent::kLbandTrackStatId, kOnTime, 1.0},
    {CEventStatusHistoryWidgetAgent::kInsPosxId, kOnTime, 1.0},
    {CEventStatusHistoryWidgetAgent::kTimeId, kOnTime, 1.0},
};

// Loading and saving both find the connection's element through these attributes, so they must be
// built the same way for a saved value to be found again.
XmlAttributes historyConnectionAttributes(CConfig* config)
{
    return {{QStringLiteral("Name"), config->name()},
            {QStringLiteral("Type"), connectionTypeToText(config->connectionType())}};
}

} // namespace

// Quotes and plus signs only join the parts and are removed by expandFileNameTemplate. With serial
// number AB12 and time text T this template becomes AB12_T.esl.
const char* const CEventStatusHistoryWidget::kDefaultTemplate = "\"%PSN%+%timestamp%+\".esl\"";

CEventStatusHistoryWidget::CEventStatusHistoryWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackground(CTheme::tileBackground())
{
    m_notices = new CWidgetNotices(this);
    // The agent's signal is connected as queued, and Qt can copy its argument into the event queue
    // only if the type is registered.
    qRegisterMetaType<QList<QJsonObject>>("QList<QJsonObject>");
    setObjectName(QStringLiteral("CEventStatusHistoryWidget"));
    resize(kPanelSize);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CEventStatusHistoryTitleBar(this);
    layout->addWidget(m_titleBar);
    m_fileStatus = new QLabel(this);
    m_fileStatus->setObjectName(QStringLiteral("eventFileStatusLabel"));
    m_fileStatus->setWordWrap(true);
    m_fileStatus->setStyleSheet(QStringLiteral("color: rgb(228, 28, 69);padding:2px;"));
    m_fileStatus->hide();
    layout->addWidget(m_fileStatus);
    m_droppedNotice = new QLabel(this);
    m_droppedNotice->setObjectName(QStringLiteral("eventDroppedRowsLabel"));
    m_droppedNotice->setWordWrap(true);
    m_droppedNotice->setStyleSheet(QStringLiteral("padding:2px;"));
    m_droppedNotice->hide();
    layout->addWidget(m_droppedNotice);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("eventStatusTableWidget"));
    layout->addWidget(m_table);

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CEventStatusHistoryWidget::onTitleBarButtonClicked);
    connect(m_titleBar, &CCustomTitleBar::searchEditTextChanged, this,
            &CEventStatusHistoryWidget::searchAllStatusMessages);

    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setColumnCount(2);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumSectionSize(kMinRowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(kMinRowHeight);
    m_table->setShowGrid(false);
    m_table->setWordWrap(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setAutoScrollMargin(kAutoScrollMargin);

    // The invalid colour leaves a row without a background. Rows whose status type is not
    // recognised get this kind, so only the All filter shows them.
    m_colours.insert(eAllStatus, QColor());
    m_colours.insert(eGoodStatus, QColor(237, 243, 238));
    // Warning rows get a colour of their own: rows are filtered by colour.
    m_colours.insert(eWarningStatus, QColor(252, 240, 204));
    m_colours.insert(eErrorStatus, QColor(243, 202, 201));
    m_filterNames = {{eAllStatus, QStringLiteral("All")},
                     {eGoodStatus, QStringLiteral("Good")},
                     {eWarningStatus, QStringLiteral("Warning")},
                     {eErrorStatus, QStringLiteral("Error")}};
    // These defaults stay in force where loadPersistenceSettings finds no stored value.
    m_template = QLatin1String(kDefaultTemplate);
    // An empty folder makes startNewEventFile refuse to create a file and report that a folder has
    // to be chosen.
    m_folder = userDataRootFolder().isEmpty() ? QString() : eventFolder();
    // Clear stays disabled until addRow inserts the first row.
    m_titleBar->setButtonState(CCustomTitleBar::eClear, CCustomTitleBar::eDisable);
}

// The agent goes first, so it cannot deliver anything during the save. Saving reads the name and
// type from m_config, which must therefore be null or still alive at this point.
CEventStatusHistoryWidget::~CEventStatusHistoryWidget()
{
    delete m_agent;
    m_agent = nullptr;
    savePersistenceSettings();
}

// A null configuration changes nothing. Settings are loaded before the agent is created, so
// folder, template and filter are in place when its first signal is handled. Deleting the previous
// agent also ends its connections, so a second call does not make events arrive twice.
void CEventStatusHistoryWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    loadPersistenceSettings();
    delete m_agent;
    m_agent = new CEventStatusHistoryWidgetAgent(this);
    m_agent->setBrokerage(config->brokerage());
    // The list may have been set before there was an agent, in which case setReceiverStatusList
    // only stored it.
    m_agent->setReceiverStatusList(m_statusList);
    // For this connection type the button that leads to New File and Change File Name is disabled.
    if (config->connectionType() == kPlaybackKind)
        m_titleBar->setButtonState(CCustomTitleBar::eMenu, CCustomTitleBar::eDisable);
    // Queued delivery lets the agent's emit return before the table and file work starts; the slot
    // runs later from the event loop.
    connect(m_agent, &CEventStatusHistoryWidgetAgent::dataReceived, this, &CEventStatusHistoryWidget::updateData,
            Qt::QueuedConnection);
    connect(m_agent, &CEventStatusHistoryWidgetAgent::sendPSNValue, this,
            &CEventStatusHistoryWidget::createFirstFile, Qt::QueuedConnection);
}

// May be called before or after setConfiguration: the list is stored for an agent still to come
// and passed to one that exists.
void CEventStatusHistoryWidget::setReceiverStatusList(CReceiverStatusList* list)
{
    m_statusList = list;
    if (m_agent)
        m_agent->setReceiverStatusList(list);
}

void CEventStatusHistoryWidget::requestLogs()
{
    if (!m_agent) {
        qCDebug(lcTilesConsole) << "No Agent interface is being created for the Event Status Widget";
        return;
    }
    auto* agent = qobject_cast<IWidgetAgent*>(m_agent);
    if (!agent)
        return;
    for (const LogRequestRow& request : kLogRequests)
        agent->requestLog(request.messageId, eBinaryMessage, request.trigger, request.periodS, 0.0, kHold,
                          thisPort30());
}

// Cancels by message id and port, walking the same table as requestLogs. Without an agent there is
// nothing to cancel and the call does nothing.
void CEventStatusHistoryWidget::cancelLogs()
{
    auto* agent = m_agent ? qobject_cast<IWidgetAgent*>(m_agent) : nullptr;
    if (!agent)
        return;
    for (const LogRequestRow& request : kLogRequests)
        agent->cancelLog(request.messageId, eBinaryMessage, thisPort30());
}

QList<quint16> CEventStatusHistoryWidget::requiredLogs()
{
    QList<quint16> ids;
    for (const LogRequestRow& request : kLogRequests)
        ids << request.messageId;
    return ids;
}

// ---------------------------------------------------------------------------
// Rows

filterStatusType CEventStatusHistoryWidget::kindOfName(const QString& name) const
{
    // Searches the map by value, since it is keyed by kind. An unknown or empty name falls through
    // to eAllStatus, which gives a row no colour and, in a stored filter, shows everything.
    for (auto it = m_filterNames.constBegin(); it != m_filterNames.constEnd(); ++it)
        if (it.value() == name)
            return filterStatusType(it.key());
    return eAllStatus;
}

// The table may exceed its limit while the batch is being added and is trimmed once afterwards.
// The file receives the whole batch, including events whose rows are hidden by the filter or were
// just dropped.
void CEventStatusHistoryWidget::updateData(QList<QJsonObject> events)
{
    for (const QJsonObject& event : qAsConst(events))
        addRow(event);
    dropOldestRows();
    if (!events.isEmpty())
        m_table->scrollToBottom();
    writeBatch(events);
}

// The second cell has no text and only carries the colour across the full width. The description
// is not shown in the table; appendLines writes it to the file.
void CEventStatusHistoryWidget::addRow(const QJsonObject& event)
{
    const QString status = event.value(kStatus).toString();
    const filterStatusType kind = kindOfName(event.value(kStatusType).toString());
    if (m_table->rowCount() == 0)
        m_titleBar->setButtonState(CCustomTitleBar::eClear, CCustomTitleBar::eEnable);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    const QColor colour = m_colours.value(kind);
    const QStringList texts = {status, QString()};
    const int weights[] = {kStatusWeight, kEmptyCellWeight};
    for (int column = 0; column < 2; ++column) {
        auto* item = new QTableWidgetItem(texts.at(column));
        QFont font{QString::fromLatin1(kRowFontFamily)};
        font.setWeight(weights[column]);
        item->setFont(font);
        item->setFlags(Qt::ItemIsEnabled);
        // Setting an invalid colour would still create a solid brush, and rowPassesFilter relies
        // on NoBrush to recognise rows without a kind.
        if (colour.isValid())
            item->setBackground(colour);
        m_table->setItem(row, column, item);
    }
    // Only the new row is filtered: hours of events never re-filter the whole table.
    m_table->setRowHidden(row, !rowPassesFilter(row));
}

// Rows are appended at the end, so the oldest are at the top: three rows over the limit remove
// rows 0 to 2. One removeRows call on the model does this in a single step. The count adds up over
// batches until Clear resets it.
void CEventStatusHistoryWidget::dropOldestRows()
{
    const int excess = m_table->rowCount() - kMaxTableRows;
    if (excess <= 0)
        return;
    m_table->model()->removeRows(0, excess);
    m_droppedRows += excess;
    m_droppedNotice->setText(tr("The %1 oldest events are no longer listed here; the event file keeps every event.")
                                 .arg(m_droppedRows));
    m_droppedNotice->show();
}

// The kind is not stored in the row but recovered from its background, so the colours in m_colours
// must stay distinct. An empty filter matches nothing and hides the row.
bool CEventStatusHistoryWidget::rowPassesFilter(int row) const
{
    if (m_filter.contains(eAllStatus))
        return true;
    const QTableWidgetItem* item = m_table->item(row, 0);
    const QColor background = item ? item->background().color() : QColor();
    for (filterStatusType kind : m_filter)
        if (item && item->background().style() != Qt::NoBrush && m_colours.value(kind) == background)
            return true;
    return false;
}

// Stores the filter for rows still to come, which addRow tests one at a time, and applies it once
// to the rows already there.
void CEventStatusHistoryWidget::filterStatus(QList<filterStatusType> filter)
{
    m_filter = filter;
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->setRowHidden(row, !rowPassesFilter(row));
    m_table->scrollToBottom();
}

// Matches are shown by laying a formatted text widget over the cell; the item keeps its plain
// text. The overlays of the previous search are removed first, so rows that no longer match show
// their item again.
void CEventStatusHistoryWidget::searchAllStatusMessages(QString text)
{
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->removeCellWidget(row, 0);
    // Besides ending the search, this return protects the loop below: an empty text is found at
    // every position and would never move the start forward.
    if (text.isEmpty())
        return;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QTableWidgetItem* item = m_table->item(row, 0);
        if (!item)
            continue;
        const QString cell = item->text();
        if (!cell.contains(text, Qt::CaseInsensitive))
            continue;
        // Both texts are escaped, so "<" or "&" never turn into markup.
        QString html;
        int from = 0;
        int hit = cell.indexOf(text, from, Qt::CaseInsensitive);
        // Splits the raw text into plain and highlighted pieces and escapes each piece afterwards,
        // so positions always refer to the unescaped cell. Searching "err" in "An error" gives
        // plain "An ", highlighted "err" and, after the loop, plain "or".
        while (hit >= 0) {
            if (hit > from)
                html += kPlainOpen + cell.mid(from, hit - from).toHtmlEscaped() + kClose;
            html += kHitOpen + cell.mid(hit, text.size()).toHtmlEscaped() + kClose;
            from = hit + text.size();
            hit = cell.indexOf(text, from, Qt::CaseInsensitive);
        }
        html += kPlainOpen + cell.mid(from).toHtmlEscaped() + kClose;

        auto* overlay = new QTextEdit;
        overlay->setFrameShape(QFrame::NoFrame);
        overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setReadOnly(true);
        overlay->setHtml(html);
        // The overlay covers the item's background and has to repeat its colour; white stands in
        // for a row without one.
        const QColor background = item->background().style() != Qt::NoBrush ? item->background().color()
                                                                            : QColor(Qt::white);
        overlay->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);padding-top:4.25;")
                                   .arg(background.red())
                                   .arg(background.green())
                                   .arg(background.blue()));
        // The table takes ownership of the overlay, so removeCellWidget can dispose of it later.
        m_table->setCellWidget(row, 0, overlay);
    }
}

void CEventStatusHistoryWidget::onTitleBarButtonClicked(int id)
{
    // Clear empties the list and also begins a new event file, so later events are kept apart from
    // those just cleared. Close only sends the notice and hides nothing here.
    if (id == CCustomTitleBar::eClear) {
        m_table->clearContents();
        m_table->setRowCount(0);
        m_droppedRows = 0;
        m_droppedNotice->hide();
        m_titleBar->setButtonState(CCustomTitleBar::eClear, CCustomTitleBar::eDisable);
        startNewEventFile();
    } else if (id == CCustomTitleBar::eClose) {
        emit m_notices->sliderAboutToClose();
    }
}

void CEventStatusHistoryWidget::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

// ---------------------------------------------------------------------------
// Event files

void CEventStatusHistoryWidget::writeBatch(const QList<QJsonObject>& events)
{
    // An empty batch must not open the file or start a new one.
    if (events.isEmpty())
        return;
    if (m_file.fileName().isEmpty()) {
        // No file yet (the serial number has not arrived): shown, not written.
        return;
    }
    if (!m_file.open(QIODevice::Append | QIODevice::Text)) {
        reportFileProblem(tr("Events could not be written: %1 does not open (%2).")
                              .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
        return;
    }
    // The size is tested before the write, so a file can pass the bound by one batch: with a bound
    // of 1000 bytes, a file of 990 still takes a batch of 50 and ends at 1040. The next batch then
    // asks for a new file.
    if (m_file.size() < m_maxFileBytes) {
        const bool written = appendLines(events);
        m_file.close();
        if (written)
            m_fileStatus->hide();
        return;
    }
    // QFile does not accept a new name while it is open, and startNewEventFile sets one.
    m_file.close();
    const QString fullFile = m_file.fileName();
    // A true result is not proof of another file, since the expanded name can equal the old one,
    // for example with a time template used twice within a second. Hence the comparison with the
    // saved name.
    const bool newFile = startNewEventFile() && m_file.fileName() != fullFile;
    // The name here may be the new file, the old one or, if there is no folder, empty; an empty
    // name fails to open and is reported.
    if (!m_file.open(QIODevice::Append | QIODevice::Text)) {
        reportFileProblem(tr("Events could not be written: %1 does not open (%2).")
                              .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
        return;
    }
    const bool written = appendLines(events);
    m_file.close();
    if (!written)
        return;
    if (newFile) {
        m_fileStatus->hide();
    } else {
        // No event is lost for want of a new file: the batch goes on into the
        // full one, past its size bound, and the panel says why.
        reportFileProblem(tr("%1 is full and no new event file could be started; events go on into it.")
                              .arg(QDir::toNativeSeparators(fullFile)));
    }
}

// Expects m_file to be open for appending and leaves closing it to the caller. Each event becomes
// one line: status "Link lost" with description "antenna" gives "Link lost  -   antenna", and
// without a description the status stands alone.
bool CEventStatusHistoryWidget::appendLines(const QList<QJsonObject>& events)
{
    errno = 0;   // the system's reason for a failed write, where Qt gives none
    QTextStream stream(&m_file);
    for (const QJsonObject& event : events) {
        stream << event.value(kStatus).toString();
        const QString description = event.value(kDescription).toString();
        if (!description.isEmpty())
            stream << kDescriptionSeparator << description;
        stream << '\n';
    }
    // The stream buffers its text, so a failed write shows in the checks below only after the
    // flush.
    stream.flush();
    if (stream.status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError) {
        reportFileProblem(tr("Events could not be written to %1 (%2).")
                              .arg(QDir::toNativeSeparators(m_file.fileName()), fileFailureReason(m_file, errno)));
        return false;
    }
    return true;
}

// The message stays in the panel until a later write succeeds or a new file is created, both of
// which hide the label.
void CEventStatusHistoryWidget::reportFileProblem(const QString& text)
{
    qCDebug(lcTilesConsole) << text;
    m_fileStatus->setText(text);
    m_fileStatus->show();
}

// False means that no new file was set up, for want of space or of a folder. True means that
// m_file has been given its name, even if creating the file failed; that failure is reported here,
// and writeBatch meets it again when it opens the file.
bool CEventStatusHistoryWidget::startNewEventFile()
{
    using namespace EventStatusHistoryStorage;
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const qint64 bytes = freeBytes(home);
    // An unknown amount counts as 1 MiB, which is below the minimum of 100, so no file is started.
    // Exactly 100 whole MiB are enough here.
    const qint64 freeMiB = bytes < 0 ? 1 : bytes / kBytesPerMiB;
    // m_file keeps its name on this path, so events go on into the current file if there is one.
    if (freeMiB < kMinimumFreeMiB)
        return false;
    if (m_folder.isEmpty()) {
        // Without a folder the name alone would land at the top of the file system.
        m_file.setFileName(QString());
        m_titleBar->setFileLink(QString());
        reportFileProblem(tr("Events are not written: there is no folder for event files. "
                             "Choose one with the panel's file settings."));
        return false;
    }
    if (!QDir(m_folder).exists())
        QDir().mkpath(m_folder);
    const QString name = expandFileNameTemplate(m_template, m_psn, QDateTime::currentDateTime(), m_folder);
    m_file.setFileName(m_folder + QDir::separator() + name);
    m_titleBar->setFileLink(QDir::toNativeSeparators(m_file.fileName()));
    // Opening for append creates the file at once but does not empty one that already exists. It
    // is closed again because writeBatch opens it for each batch.
    if (m_file.open(QIODevice::Append | QIODevice::Text)) {
        m_file.close();
        m_fileStatus->hide();
    } else {
        reportFileProblem(tr("The event file %1 could not be created (%2).")
                              .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
    }
    return true;
}

// Turns a template into a file name. For the default template, serial number AB12 and time text T,
// the base goes from %PSN%+%timestamp%+ to _AB12_+_T_+, then without plus signs to _AB12__T_,
// without the outer underscores to AB12__T, and with the pair collapsed to AB12_T.esl. The folder
// is read only when the template has no time and the files are numbered.
QString CEventStatusHistoryWidget::expandFileNameTemplate(const QString& fileNameTemplate, const QString& psn,
                                                          const QDateTime& now, const QString& folder)
{
    const QString quote = QStringLiteral("\"");
    QString base;
    QString extension;
    // The extension starts at the first dot: "run.a.txt" splits into "run" and ".a.txt".
    // Placeholders are replaced in the base only, and since the split comes first, a dot in the
    // serial number cannot move it.
    const int dot = fileNameTemplate.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        base = fileNameTemplate;
        extension = QStringLiteral(".esl");
    } else {
        base = fileNameTemplate.left(dot);
        extension = fileNameTemplate.mid(dot).remove(quote);
    }
    base.remove(quote);
    // Underscores on both sides separate the value from its neighbours; surplus ones are removed
    // at the ends and collapsed in the middle.
    const QString psnText = QLatin1Char('_') + psn + QLatin1Char('_');
    base.replace(QLatin1String("%PSN%"), psnText);
    base.replace(QLatin1String("%psn%"), psnText);
    const bool timed = base.contains(QLatin1String("%timestamp%")) || base.contains(QLatin1String("%TIMESTAMP%"));
    if (timed) {
        const QString time = QLatin1Char('_') + now.toString(QStringLiteral("dd-MM-yy_hh-mm-ss")) + QLatin1Char('_');
        base.replace(QLatin1String("%timestamp%"), time);
        base.replace(QLatin1String("%TIMESTAMP%"), time);
    }
    base.remove(QLatin1Char('+'));
    if (base.startsWith(QLatin1Char('_')))
        base.remove(0, 1);
    if (base.endsWith(QLatin1Char('_')))
        base.chop(1);
    // The search pattern and the final name both pass through this function, so that collapsing
    // underscores changes them alike and the numbers already in the folder are recognised.
    const auto finished = [&extension](const QString& stem) {
        QString name = stem + extension;
        name.replace(QLatin1String("__"), QLatin1String("_"));
        return name;
    };
    if (timed)
        return finished(base);
    // Without a time the files are numbered: the next number is one more than
    // the highest this template has already produced in the folder, so the
    // numbering never returns to a file that is already full.
    const QChar slot(0x1);   // stands in for the number; not an underscore, so the collapsing matches
    const QString pattern = finished(base + QLatin1Char('_') + slot);
    const int at = pattern.indexOf(slot);
    // The fixed parts are escaped because a template may contain characters with a meaning in
    // expressions, beginning with the extension's dot. At most nine digits are accepted, so toInt
    // cannot overflow. Ignoring case counts a file as taken even if only its letter case differs.
    const QRegularExpression numbered(QLatin1Char('^') + QRegularExpression::escape(pattern.left(at))
                                          + QStringLiteral("([0-9]{1,9})")
                                          + QRegularExpression::escape(pattern.mid(at + 1)) + QLatin1Char('$'),
                                      QRegularExpression::CaseInsensitiveOption);
    // Starting from 0 gives a folder without matching files the number 1. With log_1.esl and
    // log_7.esl present, the template "log.esl" yields log_8.esl; gaps are not filled.
    int highest = 0;
    for (const QString& entry : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = numbered.match(entry);
        if (match.hasMatch())
            highest = qMax(highest, match.captured(1).toInt());
    }
    return finished(base + QLatin1Char('_') + QString::number(highest + 1));
}

void CEventStatusHistoryWidget::createFirstFile(QString psn)
{
    // The receiver's text goes into file names: only safe characters, so
    // that no serial number names a file outside the folder.
    m_psn = fileNameSafeText(psn);
    // m_psn has to be set first because the name is built from it. The cleaned text is kept for
    // later files as well.
    startNewEventFile();
}

// ---------------------------------------------------------------------------
// Dialogs

void CEventStatusHistoryWidget::createNewFile(bool)
{
    // The dialog is created on first use and found again afterwards, since closing only hides it.
    // The connection belongs inside the creation branch: made at every call, it would start
    // several files for one click on Ok.
    auto* dialog = findChild<CEventStatusHistoryNewFile*>(QStringLiteral("CEventStatusHistoryNewFile"));
    if (!dialog) {
        dialog = new CEventStatusHistoryNewFile(this);
        dialog->setFolderPath(m_folder);
        connect(dialog, &CEventStatusHistoryNewFile::createNewFileFromDialog, this,
                &CEventStatusHistoryWidget::createNewFileFromDialogSlot);
    }
    dialog->show();
}

void CEventStatusHistoryWidget::createNewFileFromDialogSlot()
{
    auto* dialog = findChild<CEventStatusHistoryNewFile*>(QStringLiteral("CEventStatusHistoryNewFile"));
    if (!dialog)
        return;
    // folderPath returns an existing directory or the event folder, and it must be stored before
    // startNewEventFile, which reads m_folder.
    m_folder = dialog->folderPath();
    startNewEventFile();
    dialog->close();
}

// The field is filled once, at creation. After that Save takes the template from it and Cancel
// writes the template back, so it need not be set at each opening.
void CEventStatusHistoryWidget::changeFileName(bool)
{
    auto* dialog =
        findChild<CEventStatusHistoryChangeFileName*>(QStringLiteral("CEventStatusHistoryChangeFileName"));
    if (!dialog) {
        dialog = new CEventStatusHistoryChangeFileName(this);
        connect(dialog, &CEventStatusHistoryChangeFileName::saveButtonClicked, this,
                &CEventStatusHistoryWidget::changeFileSaveClick);
        dialog->setFileName(m_template);
    }
    dialog->show();
}

void CEventStatusHistoryWidget::changeFileSaveClick()
{
    auto* dialog =
        findChild<CEventStatusHistoryChangeFileName*>(QStringLiteral("CEventStatusHistoryChangeFileName"));
    if (!dialog)
        return;
    // An emptied field means a return to the default template.
    m_template = dialog->fileName().isEmpty() ? QString::fromLatin1(kDefaultTemplate) : dialog->fileName();
    const QString name = expandFileNameTemplate(m_template, m_psn, QDateTime::currentDateTime(), m_folder);
    // The current file is renamed rather than replaced, so the events already written stay with
    // those to come. Without a file or a folder only the template changes, and it takes effect
    // with the next file.
    if (!m_file.fileName().isEmpty() && !m_folder.isEmpty())
        m_file.rename(m_folder + QDir::separator() + name);   // keeps the old name when it fails
    // The link is read back from m_file, so it is right whether or not the rename succeeded.
    m_titleBar->setFileLink(QDir::toNativeSeparators(m_file.fileName()));
    dialog->close();
}

void CEventStatusHistoryWidget::changeFileCancelButtonClick()
{
    auto* dialog =
        findChild<CEventStatusHistoryChangeFileName*>(QStringLiteral("CEventStatusHistoryChangeFileName"));
    if (!dialog)
        return;
    // Typed text is thrown away here, since the dialog is reused and would show it at the next
    // opening.
    dialog->setFileName(m_template);
    dialog->close();
}

// ---------------------------------------------------------------------------
// Settings

void CEventStatusHistoryWidget::loadPersistenceSettings()
{
    // The connection's name and type are needed to find its element. Where a step finds nothing,
    // the values already held by the panel are kept.
    if (!m_config)
        return;
    QDomDocument document;
    if (!loadXmlDocument(eventHistorySliderSettingsFile(), document))
        return;
    const XmlAttributes attributes = historyConnectionAttributes(m_config);
    if (!hasAttributedElement(document, kHistoryConnectionTag, attributes))
        return;
    const QString folder = childElementText(document, kHistoryConnectionTag, attributes, kFolderTag);
    if (!folder.isEmpty())
        m_folder = folder;
    const QString fileNameTemplate = childElementText(document, kHistoryConnectionTag, attributes, kTemplateTag);
    if (!fileNameTemplate.isEmpty())
        m_template = fileNameTemplate;
    // The element's presence is tested separately from its text, because an empty filter is a
    // valid setting with nothing checked, whereas a missing element leaves the current filter
    // alone.
    if (hasChildOfAttributedElement(document, kHistoryConnectionTag, attributes, kFilterTag)) {
        QList<filterStatusType> filter;
        // Skipping empty parts matters for empty text: it gives an empty list instead of one empty
        // name, which kindOfName would turn into All. "Good Error" becomes {eGoodStatus,
        // eErrorStatus}.
        const QStringList names = childElementText(document, kHistoryConnectionTag, attributes, kFilterTag)
                                      .split(kSeparator, Qt::SkipEmptyParts);
        for (const QString& name : names)
            filter.append(kindOfName(name));
        m_filter = filter;
        // setFilterChecks emits nothing, so m_filter has to be assigned separately above.
        m_titleBar->setFilterChecks(filter);
    }
}

// Runs from the destructor and does nothing if no configuration was ever set.
void CEventStatusHistoryWidget::savePersistenceSettings()
{
    if (!m_config)
        return;
    const QString path = eventHistorySliderSettingsFile();
    if (path.isEmpty())
        return;
    ensureAppDataFolder();
    QDomDocument document;
    // The document is loaded again so that the other connections' elements are kept; if that
    // fails, the file is left as it is.
    if (!loadXmlDocumentToRewrite(path, document))
        return;
    QStringList filterNames;
    for (filterStatusType kind : qAsConst(m_filter))
        filterNames << m_filterNames.value(kind);
    const XmlAttributes attributes = historyConnectionAttributes(m_config);
    const QList<QPair<QString, QString>> values = {
        {kFolderTag, m_folder},
        {kTemplateTag, m_template},
        {kFilterTag, filterNames.join(kSeparator).trimmed()},
        {kHistoryVisibilityTag, panelLeftOpen(this) ? kHistoryTrue : kHistoryFalse},
    };
    bool changed = false;
    // Each value's element is looked up or created before its text is set. The flags are combined,
    // so one changed value is enough for the file to be written, and an unchanged set of values
    // leaves it untouched.
    for (const auto& value : values) {
        bool valueChanged = false;
        getOrCreateAttributedChildElement(document, kHistoryRootTag, kHistoryConnectionTag, attributes, value.first);
        setChildElementText(document, kHistoryConnectionTag, attributes, value.first, value.second, valueChanged);
        changed |= valueChanged;
    }
    if (changed)
        saveXmlDocument(document, path);
}
