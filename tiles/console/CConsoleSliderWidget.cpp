/*
 * Runs the console: a line typed, recalled, suggested or read from a file goes through the one
 * input line, then to the receiver through the agent, into the pane as an echo and into the
 * history. Answers come back from the agent as queued signals, to the pane for display and to this
 * class to watch for errors after a reset command. setConfiguration must run before anything can
 * be sent. File dialogs and message boxes turn the event loop, so code after them may find the
 * console deleted, the import ended or the capture stopped. The three folders last used are shared
 * by all consoles of the process.
 */
#include "CConsoleSliderWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "CAutoSuggestionWidget.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CConsoleFileDialogs.h"
#include "CConsoleSliderDataStore.h"
#include "CConsoleSliderDataWidget.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderTitleBar.h"
#include "CConsoleSliderWidgetAgent.h"
#include "CMessageBoxService.h"
#include "CReceiverProperties.h"
#include "CWidgetNotices.h"
#include "FileNameText.h"
#include "CSaveConfigSequence.h"
#include "CSaveData.h"
#include "CSaveDataWidget.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWidgetMaker.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "SharedWidgets.h"
#include "ScreenDpi.h"
#include "XmlSettings.h"

namespace {

const CWidgetRegistration<CConsoleSliderWidget> s_registration("CConsoleSliderWidget");

const char kLineEnd[] = "\r\n";
const char kErrorAnswer[] = "<ERROR:";
const char kSaveConfig[] = "SAVECONFIG";
const char kSaveDataWidgetId[] = "CSaveDataWidget";
const char kTrue[] = "True";
const char kFalse[] = "False";
const int kPaneFontPointSize = 11;
const QSize kPromptSize(324, 95);
const char kRecordIdleIcon[] = ":/new/prefix1/images/start-recording.png";
const char kRecordBusyIcon[] = ":/new/prefix1/images/stop-record.png";
const char kExportTimeFormat[] = "dd-MM-yy_hh-mm-ss";
const char kCaptureTimeFormat[] = "dd-MM-yy_hh-mm-ss-zzz";
const char kSaveConfigTitle[] = "SAVECONFIG";

// "ConsoleSlider.orv"
const char kRootTag[] = "ConsoleSlider";
const char kConnectionTag[] = "Connection";
const char kVisibilityTag[] = "Visibility";
const char kImportDirTag[] = "ImportDir";
const char kExportDirTag[] = "ExportDir";
const char kSaveDataDirTag[] = "SaveDataDir";

// State shared by all consoles of the process. An empty folder means not chosen yet, and the
// accessors below fill it in on first use. `loaded` makes the settings file be read once, and an
// empty `clock` means the system time.
struct ProcessSettings
{
    QString importFolder;
    QString exportFolder;
    QString saveDataFolder;
    bool loaded = false;
    std::function<QDateTime()> clock;
};

ProcessSettings& processSettings()
{
    static ProcessSettings settings;
    return settings;
}

// Returns a reference, so callers both read the folder and assign a new one through it. The first
// use turns an empty value into the default folder; the two functions below work the same way.
QString& importFolderRef()
{
    QString& folder = processSettings().importFolder;
    if (folder.isEmpty())
        folder = consoleFolder();
    return folder;
}

QString& exportFolderRef()
{
    QString& folder = processSettings().exportFolder;
    if (folder.isEmpty())
        folder = consoleFolder();
    return folder;
}

QString& saveDataFolderRef()
{
    QString& folder = processSettings().saveDataFolder;
    if (folder.isEmpty())
        folder = saveDataFolder();
    return folder;
}

QDateTime now()
{
    const auto& clock = processSettings().clock;
    return clock ? clock() : QDateTime::currentDateTime();
}

// A dialog that finds its folder missing starts from the initial folder again.
QString existingFolder(QString& folder, QString (*initial)())
{
    // `folder` refers to the shared setting, so the fallback also replaces the remembered folder
    // and is what savePersistenceSettings writes later.
    if (!QDir(folder).exists())
        folder = initial();
    return folder;
}

QString removeLineEnds(QString text)
{
    // Removes each CR LF pair wherever it stands, not just at the end; a lone line feed stays.
    return text.remove(QLatin1String(kLineEnd));
}

bool isSkippedImportLine(const QString& line)
{
    // Exactly one leading blank is allowed before the semicolon: ";note" and " ;note" are skipped,
    // while a line with two blanks before it counts as a command, as does a line of blanks alone.
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1String(" ;"));
}

XmlAttributes connectionAttributes(const CConfig* config)
{
    // Name and type together pick out one Connection element in the settings file, so each
    // connection keeps its own visibility.
    return {{QStringLiteral("Name"), config->name()},
            {QStringLiteral("Type"), connectionTypeToText(config->connectionType())}};
}

} // namespace

CConsoleSliderWidget::CConsoleSliderWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackground(CTheme::tileBackground())
{
    m_notices = new CWidgetNotices(this);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new CConsoleSliderTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("consoleTitleBar"));
    m_pane = new CConsoleSliderDataWidget(this);
    m_pane->setObjectName(QStringLiteral("consolePlainTextEdit"));
    m_pane->setStyleSheet(QStringLiteral("border-bottom:1px solid gray;\nborder-right:1px solid gray;\n"
                                         "border-left:1px solid gray;\nborder-top:none;"));
    m_lineEdit = new CConsoleSliderLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("consoleLineEdit"));
    QFont lineFont = m_lineEdit->font();
    lineFont.setPointSize(kPaneFontPointSize);
    m_lineEdit->setFont(scaledFont(lineFont, screenScale()));
    m_lineEdit->setStyleSheet(QStringLiteral("border:1px solid gray;"));
    layout->addWidget(m_titleBar);
    layout->addWidget(m_pane);
    layout->addWidget(m_lineEdit);
    resize(initialSize());
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background-color:%1;").arg(QColor("#efeded").name()));
    // The title bar, pane and input line refuse drops themselves, so a file dropped on any of them
    // reaches this widget's drop handlers.
    setAcceptDrops(true);

    m_history = new CConsoleSliderDataStore(this);
    m_suggestion = new CAutoSuggestionWidget(this);

    // Single shot and restarted by each reset command, so the watch time counts from the latest
    // one.
    m_resetTimer = new QTimer(this);
    m_resetTimer->setSingleShot(true);
    connect(m_resetTimer, &QTimer::timeout, this, &CConsoleSliderWidget::resetTimerTimeOut);

    m_importTimer = new QTimer(this);
    // Lines are paced by this timer; Qt's default coarse timers may be off by some percent of the
    // interval.
    m_importTimer->setTimerType(Qt::PreciseTimer);
    connect(m_importTimer, &QTimer::timeout, this, &CConsoleSliderWidget::importNextLine);

    m_save = new CSaveConfigSequence(this);
    m_save->attach(this);
    // Queued: the message box of a failure turns the event loop, and the
    // console may be deleted meanwhile; the sequence is not on the stack then.
    connect(m_save, &CSaveConfigSequence::finished, this, &CConsoleSliderWidget::onSaveFinished,
            Qt::QueuedConnection);

    buildSaveConfigPrompt();

    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CConsoleSliderWidget::onTitleBarButtonClicked);
    connect(m_pane, &CConsoleSliderDataWidget::notifyFirstBlock, this, &CConsoleSliderWidget::onFirstBlockReceived);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &CConsoleSliderWidget::lineEditTextChanged);
    // A read-only line still reports Return: during an import the user's
    // Return would send the empty line between two of the file's lines.
    connect(m_lineEdit, &QLineEdit::returnPressed, this, [this] {
        if (!m_lineEdit->isReadOnly())
            onReturnPressed();
    });
    connect(m_suggestion, &CAutoSuggestionWidget::itemClickedInSuggestion, m_lineEdit,
            &CConsoleSliderLineEdit::onListMailItemClicked);
    connect(m_suggestion, &CAutoSuggestionWidget::setFocusAndTextForLineEdit, this,
            &CConsoleSliderWidget::setFocusAndTextForLineEdit);
    // Queued although sender and receiver are the same object: the import then starts after the
    // file dialog's caller or the drop handler has returned, not inside it.
    connect(this, &CConsoleSliderWidget::startRecording, this, &CConsoleSliderWidget::importFromFile,
            Qt::QueuedConnection);
    connect(this, &CConsoleSliderWidget::emitSignalToShowImportToolTip, m_titleBar,
            &CConsoleSliderTitleBar::showImportToolTip);

    m_titleBar->setButtonToolTip(CCustomTitleBar::eImport, tr("Import Commands from file"));
    m_lineEdit->setPlaceholderText(tr("Enter your Command"));
    m_lineEdit->setAcceptDrops(false);
    m_pane->setReadOnly(true);
    // Has to follow setReadOnly, which sets the interaction flags itself and would drop the
    // selection by keyboard.
    m_pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

CConsoleSliderWidget::~CConsoleSliderWidget()
{
    m_importTimer->stop();
    if (m_importFile.isOpen())
        m_importFile.close();
    m_importRunning = false;
    // The prompt has no parent at first and later belongs to the host window, which may have
    // deleted it already. The guarded pointer is null then, and deleting null does nothing.
    delete m_saveConfigPrompt.data();
    delete m_agent;
    m_agent = nullptr;
    // Last step, while m_config is still used for the connection's name and type; a console that
    // never got a configuration writes nothing.
    savePersistenceSettings();
}

void CConsoleSliderWidget::buildSaveConfigPrompt()
{
    // Built without a parent, because the window that will host it is not known during
    // construction. showSaveConfigPrompt gives it one later, and builds a new prompt if that
    // window took the old one with it.
    m_saveConfigPrompt = new QDialog(nullptr);
    // Sizes at 96 DPI, times the screen's scale like the rest of the window.
    const double scale = screenScale();
    const QSize promptSize = kPromptSize * scale;
    m_saveConfigPrompt->resize(promptSize);
    m_saveConfigPrompt->setFont(QFont(defaultFontFamily()));
    m_saveConfigPrompt->setWindowTitle(QCoreApplication::translate("SaveConfig", "SAVECONFIG"));
    auto* layout = new QVBoxLayout(m_saveConfigPrompt);
    auto* label = new QLabel(m_saveConfigPrompt);
    label->setObjectName(QStringLiteral("m_warningTextLabel"));
    label->setWordWrap(true);
    label->setText(QCoreApplication::translate(
        "SaveConfig",
        "SAVECONFIG command will also save Tarvik specific logs in NVM. To avoid this, Tarvik first stops the logs "
        "it requested on this port, then sends SAVECONFIG, then requests its logs again; the windows stay open and "
        "show no new data meanwhile. Do you wish to continue?\n\n\n*Please close any other connections "
        "established with the same receiver, as the logs of other open connections will also be saved to NVM*"));
    layout->addWidget(label, 1);
    auto* row = new QHBoxLayout();
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* yes = new QPushButton(QCoreApplication::translate("SaveConfig", "Yes"), m_saveConfigPrompt);
    yes->setObjectName(QStringLiteral("m_pushButtonYes"));
    auto* no = new QPushButton(QCoreApplication::translate("SaveConfig", "No"), m_saveConfigPrompt);
    no->setObjectName(QStringLiteral("m_pushButtonNo"));
    // No is the answer a stray Return or space gives: it has the focus and is the default.
    yes->setAutoDefault(false);
    no->setDefault(true);
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    scaleFormFonts(m_saveConfigPrompt, scale);
    // 324 x 95 at first; the word-wrapped warning gets the height it needs at that width.
    if (layout->hasHeightForWidth())
        m_saveConfigPrompt->resize(promptSize.width(),
                                   qMax(promptSize.height(), layout->totalHeightForWidth(promptSize.width())));
    // A question of one size, like every other box: a window manager gives a
    // window it may resize a handle below its frame.
    m_saveConfigPrompt->setFixedSize(m_saveConfigPrompt->size());
    connect(yes, &QPushButton::clicked, this, &CConsoleSliderWidget::yesClicked);
    connect(no, &QPushButton::clicked, this, &CConsoleSliderWidget::noClicked);
}

void CConsoleSliderWidget::showSaveConfigPrompt()
{
    if (!m_saveConfigPrompt)
        buildSaveConfigPrompt();
    // Over the connection window that shows the console, modal to it; a
    // console outside any window keeps its prompt a window of its own.
    QWidget* host = window();
    if (host != this && m_saveConfigPrompt->parentWidget() != host) {
        // setParent without flags would turn the dialog into a child drawn inside the host;
        // Qt::Dialog keeps it a window of its own. The test above avoids repeating this, since
        // reparenting also hides the window.
        m_saveConfigPrompt->setParent(host, Qt::Dialog);
        m_saveConfigPrompt->setWindowModality(Qt::WindowModal);
    }
    // Finds what to centre over: the nearest MDI sub-window or real window above the console, else
    // the topmost parent, else the console itself. A frame of 800 x 600 at (100, 100) puts the
    // prompt's centre at about (500, 400).
    QWidget* frame = this;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        frame = w;
        if (w->inherits("QMdiSubWindow") || w->isWindow())
            break;
    }
    const QRect area(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    QRect prompt = m_saveConfigPrompt->frameGeometry();
    prompt.moveCenter(area.center());
    m_saveConfigPrompt->move(prompt.topLeft());
    m_saveConfigPrompt->show();
    m_saveConfigPrompt->raise();
    m_saveConfigPrompt->activateWindow();
    // Set at each showing, since the prompt is reused and the focus may have stayed on Yes from
    // the last time.
    if (auto* no = m_saveConfigPrompt->findChild<QPushButton*>(QStringLiteral("m_pushButtonNo")))
        no->setFocus();
}

void CConsoleSliderWidget::closeSaveConfigPrompt()
{
    if (m_saveConfigPrompt)
        m_saveConfigPrompt->close();
}

// ---------------------------------------------------------------------------
// Attaching

void CConsoleSliderWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    // The first console to get a configuration reads the file for the whole process. Later ones
    // must not, or they would put the saved folders back over those the user has chosen since.
    if (!processSettings().loaded) {
        processSettings().loaded = true;
        loadPersistenceSettings();
    }
    // A configuration may be set again. Deleting the old agent also ends its connections, so the
    // data signals connected below do not reach the pane twice.
    delete m_agent;
    m_agent = new CConsoleSliderWidgetAgent(this);
    if (CBrokerage* brokerage = config->brokerage()) {
        m_agent->setBrokerage(brokerage);
        brokerage->addListener(m_agent);
    }
    if (config->connectionType() == CConsoleSliderWidgetAgent::kPlaybackConnection) {
        m_lineEdit->setEnabled(false);
        m_titleBar->setButtonState(CCustomTitleBar::eImport, CCustomTitleBar::eDisable);
        m_titleBar->setButtonState(CCustomTitleBar::eExport, CCustomTitleBar::eDisable);
        m_titleBar->setButtonState(CCustomTitleBar::eRecord, CCustomTitleBar::eDisable);
    }
    // Both connections are queued, so received data is handled from the event loop and not inside
    // the agent's own call.
    connect(m_agent, &CConsoleSliderWidgetAgent::dataReceived, m_pane, &CConsoleSliderDataWidget::putData,
            Qt::QueuedConnection);
    connect(m_agent, &CConsoleSliderWidgetAgent::dataReceived, this, &CConsoleSliderWidget::onAnswerReceived,
            Qt::QueuedConnection);
    // Unlike the agent, the configuration can be the same object as last time; UniqueConnection
    // keeps a second call from doubling these three connections.
    connect(this, &CConsoleSliderWidget::startSaveDataRecording, config, &CConfig::startSaveData,
            Qt::UniqueConnection);
    connect(this, &CConsoleSliderWidget::stopSaveDataRecording, config, &CConfig::stopSaveData,
            Qt::UniqueConnection);
    connect(config, &CConfig::abortFileRecording, this, &CConsoleSliderWidget::onAbortFileRecording,
            Qt::UniqueConnection);
    m_save->setConfiguration(config);
    // SAVECONFIG goes out as the console sends any line: echoed, in the
    // history, its answer the console's (and shown in the pane).
    m_save->setTextSender(
        [this](const QString& command) {
            // Calls processInputData and not onReturnPressed, which would recognise SAVECONFIG and
            // open the prompt again instead of sending it. Text the user was typing at that moment
            // is replaced.
            m_lineEdit->setText(command);
            processInputData();
        },
        m_agent);
}

// ---------------------------------------------------------------------------
// Commands

void CConsoleSliderWidget::onReturnPressed()
{
    // The receiver skips leading blanks: an indented SAVECONFIG saves all the same.
    if (m_lineEdit->text().trimmed().startsWith(QLatin1String(kSaveConfig), Qt::CaseInsensitive)) {
        // Nothing is sent yet and the typed line stays in the input; the answer to the prompt
        // decides. The test is by prefix without regard to case, so "  saveconfig" and "SAVECONFIG
        // X" both come here.
        showSaveConfigPrompt();
        return;
    }
    processInputData();
}

bool CConsoleSliderWidget::isResetCommand(const QString& text) const
{
    // Matches by prefix, so a command with parameters counts too: an entry "ABC" matches "abc 1",
    // and "ABCD" as well.
    for (const QString& command : m_resetCommands) {
        if (text.startsWith(command, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Tells whether the command may be sent. The question is asked just when a capture is running and
// the command resets the receiver; in all other cases the answer is true without a box. A Yes ends
// the capture before the command goes out.
bool CConsoleSliderWidget::confirmResetWhileSaving(const QString& command)
{
    if (!m_saving || !isResetCommand(removeLineEnds(command)))
        return true;
    const QString text = tr("Current action will reset the receiver. Are  you sure you want to stop recording "
                            "and continue ?\n\n*If yes, file will be saved to default Path(")
                         + saveDataFolder() + QStringLiteral(").");
    // The import waits while the question is open: its timer would otherwise
    // send the next lines from inside the box's event loop.
    const bool importWasPaced = m_importTimer->isActive();
    m_importTimer->stop();
    // The box turns the event loop: a reconnect may delete this console meanwhile.
    const QPointer<CConsoleSliderWidget> self(this);
    const QMessageBox::StandardButton answer = CMessageBoxService::information(
        nullptr, tr("Recording in progress"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this);
    // False also makes processInputData return at once, before it touches a member of the deleted
    // console.
    if (!self)
        return false;
    // Restarted before the answer is looked at: a No drops this one command, and the import goes
    // on with the next line. The two flags are checked again because the import may have been
    // stopped while the box was open.
    if (importWasPaced && m_importing && m_importRunning)
        m_importTimer->start(int(m_importPaceMs));
    if (answer != QMessageBox::Yes)
        return false;
    stopSavingData();
    return true;
}

// The single way out for typed lines, imported lines and SAVECONFIG. The steps are the question
// about a running capture, the sending, the echo, the history and, for a reset command, the start
// of the watch. A line refused in the question stays in the input and gets neither echo nor
// history entry.
void CConsoleSliderWidget::processInputData()
{
    // The line asked about is the line sent, whatever the input shows after
    // the question.
    QString text = m_lineEdit->text();
    if (!confirmResetWhileSaving(text))
        return;
    if (m_agent)
        m_agent->sendConsoleCommand(text);

    // The echo enters the same buffer as received text, so it shows before any answer that arrives
    // later. It appears even when there is no agent to send the command.
    const QByteArray echo = text.toLocal8Bit();
    m_pane->putData(echo);
    m_pane->startNoNewDataTimer();

    // simplified() trims the ends and reduces inner white space to single blanks, so "LOG  A\r\n"
    // and "LOG A" become one entry.
    m_history->addCommand(QString::fromLocal8Bit(echo).simplified());
    // One past the newest entry: with 3 commands the position is 3, and the first Up shows entry
    // 2. A repeated command adds no entry, but the position still goes back to the end.
    m_historyPosition = m_history->count();
    m_lineEdit->clear();

    const QString command = removeLineEnds(text);
    for (const QString& reset : m_resetCommands) {
        if (!command.startsWith(reset, Qt::CaseInsensitive))
            continue;
        // Starts the watch: unless an error answer arrives before the timer ends, the reset counts
        // as begun. The error flag is cleared here so that an error from an earlier reset does not
        // count against this one.
        m_resetPending = true;
        m_errorSinceWatchedCommand = false;
        m_resetTimer->start(CTimeScale::scaled(kResetWatchMs));
    }
}

void CConsoleSliderWidget::onAnswerReceived(QByteArray answer)
{
    // Errors outside the watch are ignored. Within it any error answer counts, whichever command
    // caused it, and the mark may stand anywhere in the received chunk.
    if (m_resetPending && answer.contains(kErrorAnswer))
        m_errorSinceWatchedCommand = true;
}

void CConsoleSliderWidget::resetTimerTimeOut()
{
    m_resetTimer->stop();
    if (!m_resetPending)
        return;
    // Cleared before the notice goes out, so a listener that sends another reset command starts a
    // fresh watch that is not wiped here afterwards. Silence counts as success: no answer at all
    // leads to the notice as well.
    m_resetPending = false;
    if (!m_errorSinceWatchedCommand)
        emit m_notices->receiverResetStarted();
}

void CConsoleSliderWidget::stopSavingData()
{
    // Tells the configuration to stop, then puts the record button back to idle. It does not check
    // m_saving, so a recording aborted by the configuration goes through the same steps.
    emit stopSaveDataRecording();
    m_titleBar->setButtonToolTip(CCustomTitleBar::eRecord, tr("Click to Save All Incoming Data to File."));
    m_titleBar->setButtonIcon(CCustomTitleBar::eRecord, QString::fromLatin1(kRecordIdleIcon));
    m_saving = false;
}

void CConsoleSliderWidget::onAbortFileRecording()
{
    stopSavingData();
}

// ---------------------------------------------------------------------------
// Saving the receiver's configuration

void CConsoleSliderWidget::yesClicked()
{
    closeSaveConfigPrompt();
    // Nothing is sent from here directly. The sequence is given the command to hold and then
    // started, and SAVECONFIG comes back through the text sender set in setConfiguration.
    m_save->holdSaveConfig(QLatin1String(kSaveConfig));
    m_save->start();
}

void CConsoleSliderWidget::noClicked()
{
    closeSaveConfigPrompt();
}

void CConsoleSliderWidget::onSendSaveConfig()
{
    // A go-ahead for a save that already gave up sends nothing (the sequence says so).
    m_save->send();
    closeSaveConfigPrompt();
}

bool CConsoleSliderWidget::isAwaitingSaveConfigAnswer() const
{
    return m_save->isAwaitingAnswer();
}

void CConsoleSliderWidget::onSaveFinished(bool ok, int, QString text)
{
    // The receiver's own answer is in the pane; a failure is said in a box.
    if (!ok)
        CMessageBoxService::warning(nullptr, QLatin1String(kSaveConfigTitle), text, QMessageBox::Ok,
                                    QMessageBox::NoButton, this);
}

namespace {
const char kKeptInput[] = "input";
const char kKeptHistory[] = "history";
} // namespace

// Collects what a replacement console should take over: the unfinished input and the history.
// Empty parts are left out, so an empty map means there is nothing to keep. restoreKeptState reads
// the same two keys.
QVariantMap CConsoleSliderWidget::keptState()
{
    QVariantMap state;
    if (!m_lineEdit->text().isEmpty())
        state.insert(QLatin1String(kKeptInput), m_lineEdit->text());
    if (m_history->count() > 0)
        state.insert(QLatin1String(kKeptHistory), m_history->commands());
    return state;
}

void CConsoleSliderWidget::restoreKeptState(const QVariantMap& state)
{
    // A missing key gives an empty list. The entries are added behind those already in the new
    // console, and commands it knows already are skipped, so restoring twice adds nothing.
    const QStringList history = state.value(QLatin1String(kKeptHistory)).toStringList();
    for (const QString& command : history)
        m_history->addCommand(command);
    // Placed past the newest entry, so that the first Up shows it; without restored commands the
    // user's place in the history is left alone.
    if (!history.isEmpty())
        m_historyPosition = m_history->count();
    // Whatever was typed into the new console already stays.
    if (m_lineEdit->text().isEmpty())
        m_lineEdit->setText(state.value(QLatin1String(kKeptInput)).toString());
}

// ---------------------------------------------------------------------------
// History and input line

void CConsoleSliderWidget::upArrowPressed()
{
    // Steps towards the oldest command and stops there: with 3 entries and position 3, repeated
    // presses show entries 2, 1, 0 and then 0 again.
    m_historyPosition = qMax(0, m_historyPosition - 1);
    const QStringList commands = m_history->commands();
    if (commands.isEmpty())
        return;
    m_lineEdit->setText(commands.at(qMin(m_historyPosition, commands.size() - 1)));
}

void CConsoleSliderWidget::downArrowPressed()
{
    const QStringList commands = m_history->commands();
    const int n = commands.size();
    if (n == 0)
        return;
    // Stepping onto the end stays on the newest entry; stepping beyond it wraps to the oldest.
    // With 3 entries, position 1 goes to 2 and position 2 stays at 2. Right after a command was
    // sent the position is 3, so Down gives 4 and shows entry 0.
    ++m_historyPosition;
    if (m_historyPosition > n)
        m_historyPosition = 0;
    else if (m_historyPosition == n)
        m_historyPosition = n - 1;
    m_lineEdit->setText(commands.at(m_historyPosition));
}

void CConsoleSliderWidget::setFocusAndTextForLineEdit(QString text)
{
    m_lineEdit->setFocus();
    // An empty text means just take the focus; what the user has typed must not be wiped.
    if (!text.isEmpty())
        m_lineEdit->setText(text);
}

void CConsoleSliderWidget::hideAutoSuggestion()
{
    m_suggestion->close();
}

void CConsoleSliderWidget::onTimeout()
{
    m_lineEdit->setFocus();
}

void CConsoleSliderWidget::onFirstBlockReceived()
{
    // Runs on each change that leaves text in the pane, not just the first, which is how the two
    // buttons come back after a Clear.
    m_titleBar->setButtonState(CCustomTitleBar::eClear, CCustomTitleBar::eEnable);
    m_titleBar->setButtonState(CCustomTitleBar::eExport, CCustomTitleBar::eEnable);
}

void CConsoleSliderWidget::onTitleBarButtonClicked(int id)
{
    switch (id) {
    case CCustomTitleBar::eImport:
        // The one button both starts and stops: while an import runs, a click ends it after the
        // lines already sent.
        if (m_importing) {
            m_importRunning = false;
            emit emitSignalToShowImportToolTip(false);
            finishImport();
        } else {
            openFileDialogToSelectFile();
        }
        break;
    case CCustomTitleBar::eRecord:
        onRecordButton();
        break;
    case CCustomTitleBar::eExport:
        exportToFile();
        break;
    case CCustomTitleBar::eClear:
        // The pane does not report the change to an empty document, so the buttons disabled next
        // stay disabled until new text arrives.
        m_pane->clear();
        m_titleBar->setButtonState(CCustomTitleBar::eClear, CCustomTitleBar::eDisable);
        m_titleBar->setButtonState(CCustomTitleBar::eExport, CCustomTitleBar::eDisable);
        // A held scroll position belongs to the text just removed; new text is followed again.
        m_pane->disableScrollLock();
        break;
    case CCustomTitleBar::eClose:
        // Only announces the wish to close; hiding the console's panel is left to whoever listens.
        emit m_notices->sliderAboutToClose();
        break;
    default:
        break;
    }
}

void CConsoleSliderWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The focus is taken after a delay, not inside the show event. With `this` as the timer's
    // context, a console deleted before then gets no call.
    QTimer::singleShot(kFocusDelayMs, this, &CConsoleSliderWidget::onTimeout);
}

void CConsoleSliderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The lock button and the stop label lie over their widgets outside any layout, so each resize
    // has to place them anew. The base class comes first.
    m_pane->placeLockButton();
    m_titleBar->placeStopLabel();
}

// ---------------------------------------------------------------------------
// Import

void CConsoleSliderWidget::openFileDialogToSelectFile()
{
    // The dialog turns the event loop, so the console may be gone when it returns; the pointer is
    // checked before any member is used.
    const QPointer<CConsoleSliderWidget> self(this);
    const QString path = CConsoleFileDialogs::getOpenFileName(
        this, tr("Select File"), existingFolder(importFolderRef(), &consoleFolder),
        QStringLiteral("Text//ASCII//GPSFiles//Cmd(*.txt *.asc *.gps *.pdc *.cmd);;ASCII(*.asc);;GPSFiles(*.gps "
                       "*.pdc);;AllFiles(*.*)"));
    if (!self || path.isEmpty())
        return;
    // Remembered before the file is opened, so the next dialog starts here even if the import
    // fails.
    importFolderRef() = QFileInfo(path).absolutePath();
    emit startRecording(path);
}

void CConsoleSliderWidget::importFromFile(QString path)
{
    // Starts are queued, so a second file can be requested before the first import has begun; the
    // later request is dropped.
    if (m_importing)
        return;
    m_importFile.setFileName(path);
    if (!m_importFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A file chosen or dropped that is gone or cannot be read by now:
        // the user learns that none of its commands went out.
        CMessageBoxService::warning(this, tr("Warning"),
                                    tr("The command file %1 cannot be read (%2). No command is sent.")
                                        .arg(QDir::toNativeSeparators(path), m_importFile.errorString()));
        return;
    }
    m_importStream.setDevice(&m_importFile);
    // Two flags with different meanings: m_importing lasts until finishImport has put the console
    // back to normal, while m_importRunning says that lines may still be sent. Both must be set
    // before the first importNextLine, which ends the import if it finds the second one false.
    m_importing = true;
    m_importRunning = true;
    emit emitSignalToShowImportToolTip(true);
    m_titleBar->setButtonState(CCustomTitleBar::eImport, CCustomTitleBar::eStartBlinking);
    m_titleBar->setButtonToolTip(CCustomTitleBar::eImport, tr("Stop Import"));
    // Keeps the user's typing out of the line through which the file's commands pass; finishImport
    // makes it writable again.
    m_lineEdit->setReadOnly(true);
    m_importPaceMs = kImportPaceMs;
    m_lastImportedLine.clear();
    // The first line goes out at once, each further one a pace later.
    importNextLine();
    // A file with a single line is finished inside the first call, and starting the timer then
    // would leave it ticking with no import.
    if (m_importing)
        m_importTimer->start(int(m_importPaceMs));
}

void CConsoleSliderWidget::importNextLine()
{
    // Each call sends at most one command. Finding the import stopped or its file closed, it only
    // cleans up.
    if (!m_importRunning || !m_importFile.isOpen()) {
        finishImport();
        return;
    }
    // Checked before each line is read, so the line named in the message is the last one handed
    // on.
    if (stopImportWithoutLink())
        return;
    while (!m_importStream.atEnd()) {
        QString line = m_importStream.readLine();
        // readLine takes off the line end, but a file with doubled carriage returns leaves one
        // behind: "LOG A\r" becomes "LOG A".
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The byte order mark at the file's start is no part of a command.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Skipped lines cost no pace: the loop goes on to the next command within the same tick.
        if (isSkippedImportLine(line))
            continue;
        // The line goes through the input as if typed, so it gets the echo, the history entry and
        // the question about a running capture. A SAVECONFIG line opens the prompt instead of
        // being sent.
        m_lineEdit->setText(line);
        m_lastImportedLine = line;
        onReturnPressed();
        break;
    }
    // Tested after the sending, so the import ends together with its last command and not one pace
    // later. The file may also have been closed meanwhile, by a stop during a message box.
    if (!m_importFile.isOpen() || m_importStream.atEnd())
        finishImport();
}

bool CConsoleSliderWidget::stopImportWithoutLink()
{
    // The lines would be written to a link that is down (the window's
    // "Connection Lost" question does not hold the import's timer), and
    // shown as sent while they go nowhere.
    CBrokerage* brokerage = m_agent ? m_agent->brokerage() : nullptr;
    // Without a brokerage there is no link to ask about, and the import is not stopped for it.
    if (!brokerage || brokerage->isConnected())
        return false;
    const QString path = QDir::toNativeSeparators(m_importFile.fileName());
    const QString last = m_lastImportedLine;
    // Finished before the box opens: its event loop would otherwise let the import timer fire,
    // find the link still down and open another box.
    finishImport();
    CMessageBoxService::warning(
        this, tr("Warning"),
        last.isEmpty()
            ? tr("The import of %1 stopped: the link to the receiver is lost. None of its commands was sent.")
                  .arg(path)
            : tr("The import of %1 stopped: the link to the receiver is lost. The commands after \"%2\" were "
                 "not sent.")
                  .arg(path, last));
    return true;
}

void CConsoleSliderWidget::finishImport()
{
    // Several paths lead here: the end of the file, the button, a lost link and stopImport. The
    // test makes a second call do nothing, so none of them needs to know whether another came
    // first.
    if (!m_importing)
        return;
    m_importTimer->stop();
    if (m_importFile.isOpen())
        m_importFile.close();
    // The stream is a member used again for the next import; it must not keep hold of the closed
    // file.
    m_importStream.setDevice(nullptr);
    m_importRunning = false;
    emit emitSignalToShowImportToolTip(false);
    m_lineEdit->setReadOnly(false);
    m_lineEdit->clear();
    m_titleBar->setButtonState(CCustomTitleBar::eImport, CCustomTitleBar::eStopBlinking);
    m_titleBar->setButtonToolTip(CCustomTitleBar::eImport, tr("Import Commands from file"));
    // Cleared last: until the console is back to normal, drops and new imports are still turned
    // away.
    m_importing = false;
}

void CConsoleSliderWidget::stopImport(bool stop)
{
    if (!stop)
        return;
    // With the flag cleared and the file closed first, a pending importNextLine has nothing left
    // to send; finishImport then resets the console. A call with false changes nothing.
    m_importRunning = false;
    if (m_importFile.isOpen())
        m_importFile.close();
    finishImport();
}

void CConsoleSliderWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_importing) {
        event->ignore();
        return;
    }
    // Only the kind of data is judged here; whether it is a readable file is found out on the
    // drop.
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CConsoleSliderWidget::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (m_importing || urls.isEmpty()) {
        event->ignore();
        return;
    }
    // Only the first of several dropped files is imported. toLocalFile gives an empty string for
    // an address that is no local file, and isFile turns folders away. A drop does not change the
    // folder the import dialog starts in.
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit startRecording(path);
}

// ---------------------------------------------------------------------------
// Export

bool CConsoleSliderWidget::hasSpaceForExport(const QString& path) const
{
    // The volume of the chosen folder: a drive-letter rule does not fit
    // paths that begin with "/".
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    if (!volume.isValid())
        return true;   // the write itself reports what is wrong
    return volume.bytesAvailable() >= m_pane->toPlainText().toUtf8().size();
}

void CConsoleSliderWidget::exportToFile()
{
    // The format uses dashes because a colon is not allowed in Windows file names: 14:07:09
    // becomes "14-07-09".
    const QString time = now().toString(QLatin1String(kExportTimeFormat));
    const QString proposed =
        existingFolder(exportFolderRef(), &consoleFolder) + QStringLiteral("/Console_") + time + QStringLiteral(".txt");
    const QPointer<CConsoleSliderWidget> self(this);
    const QString path = CConsoleFileDialogs::getSaveFileName(this, tr("Save File"), proposed,
                                                              QStringLiteral("AllFiles(*.txt)"));
    if (!self || path.isEmpty())
        return;
    if (!hasSpaceForExport(path)) {
        CMessageBoxService::warning(this, tr("Low Disk Space"),
                                    tr("There is not enough free space on the drive of %1 to save the console text. "
                                       "Please free up some space before attempting to save data to file.")
                                        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
        return;
    }
    // Remembered once the space check has passed, so a folder on a full drive does not become the
    // next proposal.
    exportFolderRef() = QFileInfo(path).absolutePath();
    // The document separates its paragraphs with a single line feed; the file gets CR LF and the
    // system's 8-bit encoding.
    const QByteArray bytes =
        m_pane->toPlainText().replace(QLatin1Char('\n'), QLatin1String(kLineEnd)).toLocal8Bit();
    // A file chosen to be replaced keeps its old text unless the new one is
    // written whole.
    QString error;
    if (!writeFileAtomically(path, bytes, &error)) {
        CMessageBoxService::warning(this, tr("Warning"),
                                    tr("The console text could not be written to %1 (%2).")
                                        .arg(QDir::toNativeSeparators(path), error));
    }
}

// ---------------------------------------------------------------------------
// Capture of all incoming data

QString CConsoleSliderWidget::receiverSerialNumber() const
{
    // Gives an empty text when no configuration or no receiver data is there, and
    // defaultSaveDataFileName then leaves the serial number out.
    if (!m_config || !m_config->receiverProperties())
        return QString();
    return m_config->receiverProperties()->serialNumber();
}

QString CConsoleSliderWidget::defaultSaveDataFileName() const
{
    // The receiver's text goes into a file name: only safe characters.
    const QString serial = fileNameSafeText(receiverSerialNumber());
    // A serial "AB12" gives "SaveData_AB12_" and the time; without one the time follows
    // "SaveData_" directly. The time goes down to milliseconds, so two proposals within one second
    // still differ.
    return QStringLiteral("SaveData_") + (serial.isEmpty() ? QString() : serial + QLatin1Char('_'))
           + now().toString(QLatin1String(kCaptureTimeFormat)) + QStringLiteral(".gps");
}

void CConsoleSliderWidget::onRecordButton()
{
    // One button, two jobs: idle, it asks for a file and starts a capture; while saving, it asks
    // before stopping. Any answer but Ok lets the capture go on.
    if (!m_saving) {
        chooseSaveDataFile();
        return;
    }
    const QString port = m_agent && m_agent->brokerage() ? m_agent->brokerage()->portName() : QString();
    const QPointer<CConsoleSliderWidget> self(this);
    const QMessageBox::StandardButton answer = CMessageBoxService::question(
        nullptr, QString(), tr("Stop saving incoming data on [") + port + tr("] to file?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton, this);
    if (self && answer == QMessageBox::Ok)
        stopSavingData();
}

void CConsoleSliderWidget::chooseSaveDataFile()
{
    const QString proposed =
        existingFolder(saveDataFolderRef(), &saveDataFolder) + QLatin1Char('/') + defaultSaveDataFileName();
    const QPointer<CConsoleSliderWidget> self(this);
    const QString path = CConsoleFileDialogs::getSaveFileName(this, tr("Save File"), proposed,
                                                              QStringLiteral("AllFiles(*.gps)"));
    if (!self || path.isEmpty())
        return;
    // Asked before the probe below, which would open the file for writing while it is being
    // recorded or played back.
    if (CSaveData::isInUse(path)) {
        CMessageBoxService::warning(this, tr("Warning"),
                                    tr("The file %1 is being recorded or played back. Choose another file; no "
                                       "incoming data is saved.")
                                        .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Never show that data is saved while nothing can be written.
    QFile probe(path);
    // Append creates a missing file but keeps the content of an existing one; a plain WriteOnly
    // open would empty it just for the test.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // m_saving is still false here, so the handler shows its message without stopping a
        // capture.
        onSaveDataFileOpenFailed(path);
        return;
    }
    probe.close();

    m_saving = true;
    m_titleBar->setButtonToolTip(CCustomTitleBar::eRecord, tr("Saving All Incoming Data to File.\nClick to Stop."));
    m_titleBar->setButtonIcon(CCustomTitleBar::eRecord, QString::fromLatin1(kRecordBusyIcon));
    saveDataFolderRef() = QFileInfo(path).absolutePath();
    if (m_config) {
        // The path must be set before startSaveDataRecording goes out, as the signal itself
        // carries no file name.
        m_config->setSaveDataFilePath(path);
        if (auto* saveData = qobject_cast<CSaveDataWidget*>(m_config->findWidget(QLatin1String(kSaveDataWidgetId))))
        {
            // The same widget may be found at each capture; unique connections keep one failure
            // from opening several boxes.
            connect(saveData, &CSaveDataWidget::saveDataFileOpenFailed, this,
                    &CConsoleSliderWidget::onSaveDataFileOpenFailed, Qt::UniqueConnection);
            connect(saveData, &CSaveDataWidget::saveDataWriteFailed, this,
                    &CConsoleSliderWidget::onSaveDataWriteFailed, Qt::UniqueConnection);
        }
    }
    // Last on purpose: the path, the m_saving flag and the failure handlers are in place, so a
    // file that cannot be opened is reported and the button goes back to idle.
    emit startSaveDataRecording();
}

void CConsoleSliderWidget::onSaveDataFileOpenFailed(QString path)
{
    // Serves both the probe, before any capture, and the capture itself. A running capture is
    // stopped before the box opens, so the button does not show saving while the user reads that
    // nothing is saved.
    if (m_saving)
        stopSavingData();
    CMessageBoxService::warning(this, tr("Warning"),
                                tr("The file %1 cannot be written. No incoming data is saved.")
                                    .arg(QDir::toNativeSeparators(path)));
}

void CConsoleSliderWidget::onSaveDataWriteFailed(QString path, QString reason)
{
    // The same order as above: the capture ends first, then the user is told.
    if (m_saving)
        stopSavingData();
    CMessageBoxService::warning(this, tr("Warning"),
                                tr("Saving all incoming data to %1 stopped: the file could not be written (%2). "
                                   "The data received until then is in the file.")
                                    .arg(QDir::toNativeSeparators(path), reason));
}

// ---------------------------------------------------------------------------
// Settings

QString CConsoleSliderWidget::importFolder()
{
    return importFolderRef();
}

QString CConsoleSliderWidget::exportFolder()
{
    return exportFolderRef();
}

QString CConsoleSliderWidget::saveDataFolderInUse()
{
    return saveDataFolderRef();
}

void CConsoleSliderWidget::setClockForTesting(std::function<QDateTime()> clock)
{
    // An empty function brings the system time back. The clock is shared by all consoles and
    // affects the proposed file names.
    processSettings().clock = std::move(clock);
}

void CConsoleSliderWidget::resetProcessSettingsForTesting()
{
    // Makes the next console with a configuration read the settings file again, and the next use
    // of a folder start from its default. The clock is left as it is.
    ProcessSettings& settings = processSettings();
    settings.importFolder.clear();
    settings.exportFolder.clear();
    settings.saveDataFolder.clear();
    settings.loaded = false;
}

void CConsoleSliderWidget::loadPersistenceSettings()
{
    if (!m_config)
        return;
    QDomDocument document;
    if (!loadXmlDocument(consoleSliderSettingsFile(), document))
        return;
    // The entries hold references to the shared folders, so assigning to entry.folder changes the
    // setting itself even though the array is const. Taking each reference has filled in the
    // default, which stays when the file has no text for the tag.
    const struct {
        const char* tag;
        QString& folder;
    } folders[] = {{kImportDirTag, importFolderRef()},
                   {kExportDirTag, exportFolderRef()},
                   {kSaveDataDirTag, saveDataFolderRef()}};
    for (const auto& entry : folders) {
        const QString text = elementText(document, QLatin1String(entry.tag));
        if (!text.isEmpty())
            entry.folder = text;
    }
}

void CConsoleSliderWidget::savePersistenceSettings()
{
    if (!m_config)
        return;
    const QString path = consoleSliderSettingsFile();
    QDomDocument document;
    // The file also holds other connections' entries, so it is read and changed, not written from
    // scratch. If it cannot be loaded for that, it is left alone.
    if (!loadXmlDocumentToRewrite(path, document))
        return;

    const QString root = QLatin1String(kRootTag);
    const XmlAttributes attributes = connectionAttributes(m_config);
    bool anyChange = false;
    bool changed = false;
    getOrCreateAttributedChildElement(document, root, QLatin1String(kConnectionTag), attributes,
                                      QLatin1String(kVisibilityTag));
    // Saves whether this connection's console panel was left open, as "True" or "False" under its
    // own Connection element.
    setChildElementText(document, QLatin1String(kConnectionTag), attributes, QLatin1String(kVisibilityTag),
                        QLatin1String(panelLeftOpen(this) ? kTrue : kFalse), changed);
    // Collected after each call, because the next one is given the same `changed` variable.
    anyChange = anyChange || changed;
    const struct {
        const char* tag;
        QString folder;
    } folders[] = {{kImportDirTag, importFolderRef()},
                   {kExportDirTag, exportFolderRef()},
                   {kSaveDataDirTag, saveDataFolderRef()}};
    for (const auto& entry : folders) {
        const QString tag = QLatin1String(entry.tag);
        // A missing element counts as a change by itself, so it is saved even if setting its text
        // reports none.
        if (!hasElement(document, tag)) {
            getOrCreateChildElement(document, root, tag);
            anyChange = true;
        }
        setElementText(document, tag, entry.folder, changed);
        anyChange = anyChange || changed;
    }
    // Consoles that close with nothing altered leave the file untouched.
    if (anyChange)
        saveXmlDocument(document, path);
}
