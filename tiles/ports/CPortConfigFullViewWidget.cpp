/*
 * Builds the three-tab form and runs each submission of edited rows as a small state machine in at
 * most two steps. A click on Submit gathers the shown tab's commands, sets the connected port's
 * own one apart and hands the rest to the tracker, which sends them through the callback given in
 * setConfiguration(). Answers enter through the submit...() methods, pass through answer() to the
 * tracker and come back as one verdict in onSubmissionFinished(). That verdict either starts the
 * second step, with the connected port's command alone, or shows the result, puts refused rows
 * back and reconnects or closes. m_phase tells which step runs and keeps the buttons disabled
 * meanwhile; m_submissionTab keeps all later steps on the tab submitted, even when another one is
 * shown by then.
 */
#include "CPortConfigFullViewWidget.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabBar>
#include <QTabWidget>
#include <QFontMetrics>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

#include "CConfig.h"
#include "CIcomConfigFullViewPage.h"
#include "CInterfaceModeDataHelper.h"
#include "CInterfaceModeFullViewPage.h"
#include "CMessageDatabase.h"
#include "CPortConfigDecoders.h"
#include "CPortConfigViewAgent.h"
#include "CReceiverProperties.h"
#include "CSaveConfigSequence.h"
#include "CSerialConfigDataHelper.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigTableView.h"
#include "CIcomConfigTableView.h"
#include "CInterfacemodeTableView.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "CWheelGuard.h"
#include "LogFrame.h"
#include "ScreenDpi.h"

// The key under which the serial and ICOM pages' command tables hold the save command.
// collectCommands() tells it from the port keys by this text alone.
const char* const CPortConfigFullViewWidget::kSaveConfigKey = "Saveconfig";

namespace {

// Also the offset of the port field, which follows the header directly; commandPort() reads it
// there.
constexpr int kBinaryHeaderLength = LogFrame::kHeaderLength;
constexpr quint16 kSerialConfigId = CPortConfigViewAgent::kSerialConfigId;
constexpr quint16 kEchoId = CPortConfigViewAgent::kEchoId;
constexpr quint16 kInterfaceModeId = CPortConfigViewAgent::kInterfaceModeId;
constexpr quint16 kIcomConfigId = CPortConfigViewAgent::kIcomConfigId;

constexpr double kTabWidth = 130;   // at 96 DPI
const char kSuccessStyle[] = "color:rgb(0, 147, 143)";
const char kFailureStyle[] = "color:rgb(255, 101, 96)";

// The texts are only marked for translation here; showResult() translates them with tr() when a
// result is shown. The context given to the macro must stay the class name, since tr() looks them
// up under it.
struct ResultTexts
{
    const char* success;
    const char* failure;
};

// By tab: serial, interface mode, ICOM.
const ResultTexts kResultTexts[] = {
    {QT_TRANSLATE_NOOP("CPortConfigFullViewWidget", "Port Configuration done Successfully"),
     QT_TRANSLATE_NOOP("CPortConfigFullViewWidget", "Port Configuration failed")},
    {QT_TRANSLATE_NOOP("CPortConfigFullViewWidget", "Interface Configuration done Successfully"),
     QT_TRANSLATE_NOOP("CPortConfigFullViewWidget", "Interface Configuration failed")},
    {QT_TRANSLATE_NOOP("CPortConfigFullViewWidget", "ICOM Configuration done Successfully"),
     QT_TRANSLATE_NOOP("CPortConfigFullViewWidget", "ICOM Configuration failed")},
};

// %1 takes the enabled background and %2 the disabled one. Sizes are for 96 DPI and go through
// scaledStyleSheet() before use.
const char kButtonStyle[] =
    "QPushButton{min-width:146px;max-width:146px;min-height:35px;max-height:35px;border:none;color:white;"
    "font:bold 24px \"Roboto\";%1}QPushButton:disabled{%2}";

} // namespace

// setupForm() comes first because everything after it works on the widgets it creates. The timers
// and the tracker are children of the view and go with it.
CPortConfigFullViewWidget::CPortConfigFullViewWidget(QObject* savingTile, QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    CWheelGuard::install(this);
    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, this, &CPortConfigFullViewWidget::hideMessageLabel);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &CPortConfigFullViewWidget::onConnectedPortWaitOver);
    // The four messages this view's commands are judged by. A new kind of command needs its id
    // here, and a case in commandPort() if its row is to be found again.
    const auto awaits = [](quint16 id) {
        return id == kSerialConfigId || id == kEchoId || id == kInterfaceModeId || id == kIcomConfigId;
    };
    m_tracker = new CSubmissionTracker({savingTile, awaits, {}, &CPortConfigFullViewWidget::commandName}, this);
    connect(m_tracker, &CSubmissionTracker::finished, this, &CPortConfigFullViewWidget::onSubmissionFinished);
    // Only the text is replaced: whether the label is visible, and for how long, stays as
    // showResult() left it.
    connect(m_tracker, &CSubmissionTracker::saveUnconfirmed, this,
            [this] { m_messageLabel->setText(CSubmissionTracker::saveUnconfirmedText()); });

    m_scale = screenScale();
    m_tabFontPointSize = 10;
    // The fraction is cut off: at a scale of 1.25, 130 becomes 162.5 and is kept as 162.
    m_tabWidth = quint16(kTabWidth * m_scale);
    // Never narrower than the longest tab text in the tabs' font, with room
    // for the borders: "ICOM Config" stays whole at any scale.
    QFont tabFont = m_tabWidget->font();
    tabFont.setPointSize(m_tabFontPointSize);
    // Measured in the scaled font because m_tabWidth already counts screen pixels. The 24 pixels
    // are added unscaled: a text 150 pixels wide asks for 174 and so replaces the 162 of a 1.25
    // scale, while one of 130 asks for 154 and leaves it.
    const QFontMetrics tabMetrics(scaledFont(tabFont, m_scale));
    for (const QString& text : {tr("COM Config"), tr("Interface Mode"), tr("ICOM Config")})
        m_tabWidth = quint16(qMax(int(m_tabWidth), tabMetrics.horizontalAdvance(text) + 24));
    m_tabWidget->tabBar()->setElideMode(Qt::ElideNone);
    // Each arg() call belongs to the literal right before it, so %1 receives the font size only;
    // the width is joined in as a number.
    m_tabWidget->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border-top: 2px solid gray; } QTabBar::tab { border:2px solid gray;"
                       "height: 35px;width:")
        + QString::number(m_tabWidth)
        + QStringLiteral("px;alignment: center;border-bottom:1px;background-color: white")
        + QStringLiteral(";font:%1pt } QTabBar::tab:selected { background-color: ").arg(m_tabFontPointSize)
        + QStringLiteral("#ADD8E6")
        + QStringLiteral("; } QTabBar::tab:first { margin-left: 20px; } QTabBar::tab:last { margin-right: 20px; } "));
    m_tabWidget->setTabText(kSerialTab, tr("COM Config"));
    m_tabWidget->setTabText(kInterfaceModeTab, tr("Interface Mode"));
    m_tabWidget->setTabText(kIcomTab, tr("ICOM Config"));
    m_tabWidget->setCurrentIndex(kSerialTab);
    // Stays disabled until setIcomConfigEnabled(true) is called.
    m_tabWidget->setTabEnabled(kIcomTab, false);

    connect(m_interfacePage, &CInterfaceModeFullViewPage::dataChangedinUI, this,
            &CPortConfigFullViewWidget::enableCancelAndSubmitButton);
    connect(m_serialPage, &CSerialConfigFullViewPage::dataChangedinUI, this,
            &CPortConfigFullViewWidget::enableCancelAndSubmitButton);
    connect(m_icomPage, &CIcomConfigFullViewPage::dataChangedinUI, this,
            &CPortConfigFullViewWidget::enableCancelAndSubmitButton);
    // tabBarClicked comes from the user's clicks only, so a change made through
    // setCurrentTabIndex() neither hides the message nor updates the page.
    connect(m_tabWidget->tabBar(), &QTabBar::tabBarClicked, this,
            &CPortConfigFullViewWidget::onCurrentTabIndexChanged);
    connect(this, &CPortConfigFullViewWidget::enableICOMConfigTab, this,
            &CPortConfigFullViewWidget::onEnableICOMConfigTab);
    // Connects on_submitButton_clicked() and on_cancelButton_clicked() by the object names
    // "submitButton" and "cancelButton" set in setupForm(). Renaming a slot or an object silently
    // cuts the link, and an explicit connect() besides this would run the slot twice per click.
    QMetaObject::connectSlotsByName(this);
    // The tables lay out their texts at the screen's scale themselves; the
    // rest of the view is built at 96-DPI sizes.
    for (QAbstractItemView* table : findChildren<QAbstractItemView*>())
        markTextsAtScreenScale(table);
    // Comes last, once all widgets exist and the tables and both buttons are marked as already at
    // screen scale, so that their texts are not scaled a second time.
    scaleFormFonts(this, m_scale);
}

CPortConfigFullViewWidget::~CPortConfigFullViewWidget() = default;

// Creates the widget tree only. The signals are connected afterwards in the constructor, so
// nothing done here reaches the view's slots.
void CPortConfigFullViewWidget::setupForm()
{
    resize(513, 440);
    setWindowTitle(QStringLiteral("Form"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_5"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* outerFrame = new QFrame(this);
    outerFrame->setObjectName(QStringLiteral("outerframe"));
    outerFrame->setStyleSheet(QStringLiteral("background:white"));
    outerFrame->setFrameShape(QFrame::StyledPanel);
    outerFrame->setFrameShadow(QFrame::Raised);
    outer->addWidget(outerFrame);

    auto* column = new QVBoxLayout(outerFrame);
    column->setObjectName(QStringLiteral("verticalLayout_4"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(outerFrame);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    column->addWidget(frame);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    // Only the left margin is set; the other three keep the values the style gave them.
    frameLayout->setContentsMargins(20, frameLayout->contentsMargins().top(), frameLayout->contentsMargins().right(),
                                    frameLayout->contentsMargins().bottom());
    m_tabWidget = new QTabWidget(frame);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    QFont tabFont = m_tabWidget->font();
    tabFont.setBold(false);
    tabFont.setWeight(50);
    m_tabWidget->setFont(tabFont);
    // The pages are created without a parent; addTab() below hands them to the tab widget, which
    // then owns them.
    m_serialPage = new CSerialConfigFullViewPage();
    m_serialPage->setObjectName(QStringLiteral("serialConfigPage"));
    m_interfacePage = new CInterfaceModeFullViewPage();
    m_interfacePage->setObjectName(QStringLiteral("InterfaceModePage"));
    m_icomPage = new CIcomConfigFullViewPage();
    m_icomPage->setObjectName(QStringLiteral("IcomConfigPage"));
    // The order must match kSerialTab, kInterfaceModeTab and kIcomTab, since these constants are
    // used as tab indexes throughout. The titles are placeholders that the constructor replaces.
    m_tabWidget->addTab(m_serialPage, QStringLiteral("Tab 1"));
    m_tabWidget->addTab(m_interfacePage, QStringLiteral("Tab 2"));
    m_tabWidget->addTab(m_icomPage, QStringLiteral("Page"));
    frameLayout->addWidget(m_tabWidget);
    m_messageLabel = new QLabel(frame);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    QFont messageFont = m_messageLabel->font();
    messageFont.setPointSize(20);
    m_messageLabel->setFont(messageFont);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    frameLayout->addWidget(m_messageLabel);

    auto* saveRow = new QHBoxLayout();
    saveRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    saveRow->setContentsMargins(0, 0, 50, 0);
    saveRow->addItem(new QSpacerItem(228, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_saveConfig = new QCheckBox(tr("Save Config"), outerFrame);
    m_saveConfig->setObjectName(QStringLiteral("saveConfig"));
    QFont saveFont = m_saveConfig->font();
    saveFont.setPointSize(12);
    m_saveConfig->setFont(saveFont);
    // Checked from the start, so a submission also saves unless the user clears the box. Like
    // Submit, the box is disabled until a page reports a change through
    // enableCancelAndSubmitButton().
    m_saveConfig->setChecked(true);
    m_saveConfig->setEnabled(false);
    m_saveConfig->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator{width:25px;height:25px;}"
        "QCheckBox::indicator:unchecked{image:url(:/new/prefix1/images/checkbox_unchecked.png);}"
        "QCheckBox::indicator:checked{image:url(:/new/prefix1/images/checkbox_checked.png);}"));
    saveRow->addWidget(m_saveConfig);
    saveRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(saveRow);
    column->addItem(new QSpacerItem(17, 13, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* buttonRow = new QHBoxLayout();
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->setSpacing(6);
    buttonRow->setContentsMargins(0, 0, 50, 0);
    buttonRow->addItem(new QSpacerItem(118, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancelButton = new QPushButton(tr("Cancel"), outerFrame);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // The buttons' fixed sizes grow with their text: the whole style is scaled.
    m_cancelButton->setStyleSheet(scaledStyleSheet(
        QString::fromLatin1(kButtonStyle)
            .arg(QStringLiteral("background-image:url(:/new/prefix1/images/buttton_gray.png);background-color:gray;"),
                 QStringLiteral("background-image:url(:/new/prefix1/images/button_gray_disable.png);"
                                "background-color:lightgray;")),
        screenScale()));
    markTextsAtScreenScale(m_cancelButton);
    buttonRow->addWidget(m_cancelButton);
    m_submitButton = new QPushButton(tr("Submit"), outerFrame);
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    m_submitButton->setEnabled(false);
    m_submitButton->setAutoFillBackground(false);
    m_submitButton->setStyleSheet(scaledStyleSheet(
        QString::fromLatin1(kButtonStyle)
            .arg(QStringLiteral("background-color:#00938f;"),
                 QStringLiteral("background-image:url(:/new/prefix1/images/submit_disable.png);"
                                "background-color:#9fcfcd;")),
        screenScale()));
    markTextsAtScreenScale(m_submitButton);
    buttonRow->addWidget(m_submitButton);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttonRow);
    column->addItem(new QSpacerItem(17, 17, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

// --- models ------------------------------------------------------------------

void CPortConfigFullViewWidget::setSerialConfigModel(QAbstractItemModel* model)
{
    // Any model is kept for refreshViews(), but the page accepts only a CSerialConfigModel: with
    // another type, or null, it keeps the model it had. The pointer is plain, so the model must
    // live until it is replaced here or the view is no longer refreshed.
    m_serialModel = model;
    if (auto* serial = qobject_cast<CSerialConfigModel*>(model))
        m_serialPage->setModel(serial);
}

void CPortConfigFullViewWidget::setInterfaceModeModel(QAbstractItemModel* model)
{
    m_interfaceModel = model;
    m_interfacePage->setModel(model);
}

void CPortConfigFullViewWidget::setIcomConfigModel(QAbstractItemModel* model)
{
    m_icomModel = model;
    m_icomPage->setModel(model);
}

// Gives the tracker its two ways out: each command leaves as a SendCommandsList of one entry, and
// a request for fresh settings becomes askForSettingsAgain(). With null, the tracker is still
// told, while the pages and the connected port's name keep their last values.
void CPortConfigFullViewWidget::setConfiguration(CConfig* configuration)
{
    m_configuration = configuration;
    m_tracker->connectTo(
        configuration, [this](const QString& command) { emit SendCommandsList(QStringList{command}); },
        [this] { emit askForSettingsAgain(); });
    if (!configuration)
        return;
    // Both keys hold the same port name. collectCommands() compares them with the keys of the
    // page's table, so an empty name matches none and each port's command then counts as an
    // ordinary one.
    m_serialConnectedKey = configuration->receiverPortName();
    m_icomConnectedKey = configuration->receiverPortName();
    m_serialPage->setConnectedPortName(m_serialConnectedKey);
    m_interfacePage->setConnectedPortName(m_serialConnectedKey);
    m_icomPage->setConnectedPortName(m_icomConnectedKey);
    if (CReceiverProperties* model = configuration->receiverProperties())
        m_interfacePage->setReceiverCapabilities(model->getReceiverFamily(), model->isFusorSupported());
}

// Makes attached views read the cells again by emitting the model's dataChanged signal from
// outside; no data changes. One signal goes out per cell: with 4 rows, 8 columns and firstRow 1
// that is 3 x 8 = 24. Only the display role is named, so edit values are not announced as changed.
void CPortConfigFullViewWidget::refreshModel(QAbstractItemModel* model, int firstRow)
{
    if (!model)
        return;
    for (int row = firstRow; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            emit model->dataChanged(cell, cell, {Qt::DisplayRole});
        }
    }
}

void CPortConfigFullViewWidget::refreshViews()
{
    refreshModel(m_serialModel, 1);
    refreshModel(m_interfaceModel, 0);
    refreshModel(m_icomModel, 0);
}

// --- tabs ----------------------------------------------------------------------

qint64 CPortConfigFullViewWidget::currentTabIndex()
{
    return qint64(m_tabWidget->currentIndex());
}

// Only the low 32 bits count, read as a signed number: 4294967298 (2^32 + 2) selects tab 2, and -1
// stays -1 and is ignored, like any index beyond the last tab.
void CPortConfigFullViewWidget::setCurrentTabIndex(qint64 index)
{
    const int tab = int(qint32(index & 0xffffffff));
    if (tab >= 0 && tab < m_tabWidget->count())
        m_tabWidget->setCurrentIndex(tab);
}

QWidget* CPortConfigFullViewWidget::currentTabWidget()
{
    return m_tabWidget->currentWidget();
}

// The tab itself is switched by onEnableICOMConfigTab(), which the constructor connects to this
// signal; other listeners hear the same signal.
void CPortConfigFullViewWidget::setIcomConfigEnabled(bool enabled)
{
    m_icomEnabled = enabled;
    emit enableICOMConfigTab(enabled);
}

void CPortConfigFullViewWidget::onEnableICOMConfigTab(bool enabled)
{
    m_tabWidget->setTabEnabled(kIcomTab, enabled);
}

void CPortConfigFullViewWidget::onCurrentTabIndexChanged(int index)
{
    m_messageLabel->hide();
    // The bar reports -1 for a click beside the tabs. The index passed in is used instead of
    // currentIndex(), which may still name the old tab when the click is reported.
    if (index >= kSerialTab && index <= kIcomTab)
        updatePageState(index);
}

void CPortConfigFullViewWidget::updatePageState(int tab)
{
    switch (tab) {
    case kSerialTab:
        m_serialPage->updateChangedState();
        break;
    case kInterfaceModeTab:
        m_interfacePage->updateChangedState();
        break;
    case kIcomTab:
        m_icomPage->updateChangedState();
        break;
    default:
        break;
    }
}

// Also receives the pages' dataChangedinUI signals. A true that arrives during a submission is
// dropped, not remembered, which is why onSubmissionFinished() ends by asking the page for its
// state again.
void CPortConfigFullViewWidget::enableCancelAndSubmitButton(bool enabled)
{
    // No new submission while one runs.
    if (m_phase != Phase::Idle)
        enabled = false;
    m_cancelButton->setEnabled(enabled);
    m_submitButton->setEnabled(enabled);
    m_saveConfig->setEnabled(enabled);
}

// Works on the tab shown; edits on the other tabs stay.
void CPortConfigFullViewWidget::on_cancelButton_clicked()
{
    discardChangesOf(m_tabWidget->currentIndex());
}

void CPortConfigFullViewWidget::discardChangesOf(int tab)
{
    switch (tab) {
    case kSerialTab:
        m_serialPage->discardChanges();
        break;
    case kInterfaceModeTab:
        m_interfacePage->discardChanges();
        break;
    case kIcomTab:
        m_icomPage->discardChanges();
        break;
    default:
        break;
    }
}

// Serves both the timer's timeout, when the timer is already inactive, and an early call from
// startSubmission(), where it has to be stopped.
void CPortConfigFullViewWidget::hideMessageLabel()
{
    if (m_messageTimer->isActive())
        m_messageTimer->stop();
    m_messageLabel->hide();
}

// A view shown again starts without an old result. Only the message is dropped: a running
// submission and the wait for the connected port go on.
void CPortConfigFullViewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_messageTimer->isActive())
        m_messageTimer->stop();
    m_messageLabel->hide();
}

// Covers the bounded wait only. Once that is over this returns false, although
// isAwaitingResponses() stays true until the tracker gives its verdict.
bool CPortConfigFullViewWidget::isWaitingForConnectedPort() const
{
    return m_retryTimer->isActive();
}

// --- submission ----------------------------------------------------------------

QString CPortConfigFullViewWidget::commandPort(quint16 messageId, const QString& command)
{
    // The first field of each of the tile's commands is the port it configures.
    const QByteArray bytes = command.toLatin1();
    // A command is binary data held one byte per character, which toLatin1() turns back into
    // bytes. Anything shorter than the header plus the four-byte port yields an empty name instead
    // of a read past the end.
    if (bytes.size() < kBinaryHeaderLength + 4)
        return QString();
    // The bytes 02 00 00 00 after the header give port 2 on a host of either byte order.
    const int port = int(qFromLittleEndian<quint32>(bytes.constData() + kBinaryHeaderLength));
    // The id picks the decoder. The text returned has to equal column 0 of the tab's table,
    // because restoreRowsNotAccepted() finds the row by it.
    switch (messageId) {
    case kSerialConfigId: return CSerialConfigDataHelper::portToText(port);
    case kEchoId:
    case kInterfaceModeId: return CInterfaceModeDataHelper::portToText(port);
    case kIcomConfigId: return CIcomConfig::icomPortToText(port);
    default: return QString();
    }
}

// Handed to the tracker to name its commands, and used here for a connected port's command that
// was never sent. Ids that commandPort() does not know give the bare name.
QString CPortConfigFullViewWidget::commandName(quint16 messageId, const QString& command)
{
    // The receiver's name of the command and its port, e.g. "INTERFACEMODE COM2".
    const QString name = CMessageDatabase::messageNameById(messageId);
    const QString port = commandPort(messageId, command);
    return port.isEmpty() ? name : name + QLatin1Char(' ') + port;
}

bool CPortConfigFullViewWidget::isSavingConfig() const
{
    return m_tracker->isSaving();
}

// The interface mode page delivers a finished list, the other two a table keyed by port. From a
// table with the keys COM1, COM2 and Saveconfig, and COM1 connected, commands becomes COM2's
// command followed by the save, and connectedPortCommand is COM1's. Both outputs are cleared first
// and may stay empty.
void CPortConfigFullViewWidget::collectCommands(int tab, bool save, QStringList& commands,
                                                QString& connectedPortCommand)
{
    commands.clear();
    connectedPortCommand.clear();
    if (tab == kInterfaceModeTab) {
        m_interfacePage->buildCommands(commands, save);
        // The page ends its list with the connected port's command.
        if (m_interfacePage->hasConnectedPortCommand() && !commands.isEmpty())
            connectedPortCommand = commands.takeLast();
        return;
    }
    const QHash<QString, QString> table =
        tab == kIcomTab ? m_icomPage->buildCommands(save) : m_serialPage->buildCommands(save);
    const QString& connectedKey = tab == kIcomTab ? m_icomConnectedKey : m_serialConnectedKey;
    // A hash has no fixed order, hence the sort. It goes by characters, not numbers: COM10 comes
    // before COM2.
    QStringList keys = table.keys();
    // One order for the same edits, whatever the table's.
    std::sort(keys.begin(), keys.end());
    QString saveConfig;
    for (const QString& key : qAsConst(keys)) {
        if (key == QLatin1String(kSaveConfigKey))
            saveConfig = table.value(key);
        else if (!connectedKey.isEmpty() && key == connectedKey)
            connectedPortCommand = table.value(key);
        else
            commands << table.value(key);
    }
    // SAVECONFIG after the other ports' commands, the connected port's own after the save.
    if (!saveConfig.isEmpty())
        commands << saveConfig;
}

void CPortConfigFullViewWidget::on_submitButton_clicked()
{
    // The tracker is asked as well, because m_phase turns Idle with the verdict and says nothing
    // of a run or save the tracker still has open.
    if (m_phase != Phase::Idle || m_tracker->isRunning() || m_tracker->isSaving())
        return;
    // Read once and passed on, so that the commands and the stored m_submissionTab belong to the
    // same tab.
    const int tab = m_tabWidget->currentIndex();
    QStringList commands;
    QString connectedPortCommand;
    collectCommands(tab, m_saveConfig->isChecked(), commands, connectedPortCommand);
    // Nothing to send starts no submission: no later answer may be taken for its result.
    if (commands.isEmpty() && connectedPortCommand.isEmpty())
        return;
    startSubmission(tab, commands, connectedPortCommand);
}

// Expects an idle view and at least one command in either argument. The save command, if there is
// one, must be the last entry of commands.
void CPortConfigFullViewWidget::startSubmission(int tab, const QStringList& commands,
                                                const QString& connectedPortCommand)
{
    m_submissionTab = tab;
    m_connectedPortCommand = connectedPortCommand;
    m_commands = commands;
    // onSubmissionFinished() pairs m_commands with the tracker's outcomes by position, so the
    // save, which configures no row, is left out here. The tracker still gets the full list below.
    if (!m_commands.isEmpty() && CSaveConfigSequence::isSaveConfigCommand(m_commands.last()))
        m_commands.removeLast();
    m_retryTimer->stop();
    // The last result goes at once: it says nothing about this submission.
    hideMessageLabel();
    // They stay disabled until the verdict, when updatePageState() has the page look at its edits
    // again.
    m_cancelButton->setEnabled(false);
    m_submitButton->setEnabled(false);
    m_saveConfig->setEnabled(false);
    if (commands.isEmpty()) {
        // Only the connected port's command: it leaves at once.
        m_phase = Phase::ConnectedPort;
        m_commands = QStringList{connectedPortCommand};
        // The wait starts before submit(): onSubmissionFinished() reads an inactive timer as a
        // wait that has run out and would then skip the reconnect or close.
        m_retryTimer->start(CTimeScale::scaled(kConnectedPortWaitMs));
        m_tracker->submit(m_commands);
        return;
    }
    // Set before submit(), since a verdict that finds the phase Idle is ignored.
    m_phase = Phase::Commands;
    m_tracker->submit(commands);
}

// Answers to messages the tracker does not await, such as those caused by another part of the
// program, end here without effect.
void CPortConfigFullViewWidget::answer(quint16 messageId, int result)
{
    if (m_tracker->awaits(messageId))
        m_tracker->answer(messageId, result);
}

void CPortConfigFullViewWidget::submitSerialConfig(int result)
{
    answer(kSerialConfigId, result);
}

void CPortConfigFullViewWidget::submitInterfaceMode(int result)
{
    answer(kInterfaceModeId, result);
}

void CPortConfigFullViewWidget::submitIcomConfig(int result)
{
    answer(kIcomConfigId, result);
}

// Takes the message from the tab shown now, not from m_submissionTab, so the answer counts only
// while the tracker awaits that tab's message.
void CPortConfigFullViewWidget::submitCurrentTab(int result)
{
    switch (m_tabWidget->currentIndex()) {
    case kSerialTab: answer(kSerialConfigId, result); break;
    case kInterfaceModeTab: answer(kInterfaceModeId, result); break;
    case kIcomTab: answer(kIcomConfigId, result); break;
    default: break;
    }
}

void CPortConfigFullViewWidget::submitSerialConfigIfCurrent(int result)
{
    // An ECHO answer: awaited only while an ECHO of this view is out.
    answer(kEchoId, result);
}

// Runs once per tracker verdict, so up to twice per click on Submit. Example with COM1 connected
// and COM2 and COM3 edited as well: if both are accepted, the first verdict only starts COM1's
// step and shows nothing. If COM3 is refused, m_commands becomes COM2, COM3, COM1 and accepted
// becomes true, false, false, so COM3 and COM1 get their old values back and COM2 keeps its new
// ones.
void CPortConfigFullViewWidget::onSubmissionFinished(bool ok)
{
    if (m_phase == Phase::Idle)
        return;
    QList<bool> accepted;
    const QList<CSubmissionTracker::Slot> outcomes = m_tracker->outcomes();
    for (const CSubmissionTracker::Slot& slot : outcomes)
        accepted << (slot.outcome == CSubmissionTracker::Outcome::Accepted);
    // Taken from the tracker now, before another submit() can replace its outcomes.
    CSubmissionOutcomeList failures;
    failures.addSubmission(*m_tracker);
    const Phase phase = m_phase;
    if (phase == Phase::Commands && ok && !m_connectedPortCommand.isEmpty()) {
        // The rest was accepted (and saved): the connected port's own
        // command goes last, its answer awaited for a bounded time.
        m_phase = Phase::ConnectedPort;
        // The earlier commands were all accepted, so none of their rows can need restoring; from
        // here on only the connected port's row can.
        m_commands = QStringList{m_connectedPortCommand};
        // From the event loop: the tracker is still reporting this verdict.
        QTimer::singleShot(0, this, [this] {
            // The phase is checked again because the event loop may have run other work since this
            // call was queued.
            if (m_phase != Phase::ConnectedPort)
                return;
            m_retryTimer->start(CTimeScale::scaled(kConnectedPortWaitMs));
            m_tracker->submit(m_commands);
        });
        return;
    }
    // Idle must be set before restoreRowsNotAccepted() and updatePageState(): while it is not,
    // enableCancelAndSubmitButton() turns every request to enable the buttons into a disable.
    m_phase = Phase::Idle;
    // Has to be read before stop(), which makes the timer inactive in any case. It means something
    // only in the ConnectedPort phase, the one in which the timer runs.
    const bool waited = !m_retryTimer->isActive();
    m_retryTimer->stop();
    if (phase == Phase::Commands && !ok && !m_connectedPortCommand.isEmpty()) {
        // A refused part stops the change before the link's own port moves.
        CSubmissionTracker::Slot connectedPort;
        connectedPort.name = commandName(CSubmissionTracker::binaryMessageId(m_connectedPortCommand),
                                         m_connectedPortCommand);
        failures.addSlot(connectedPort);   // not sent
        // Both lists grow together: restoreRowsNotAccepted() needs one verdict per command, and
        // without this entry the connected port's row would keep an edit that was never sent.
        m_commands << m_connectedPortCommand;
        accepted << false;
    }
    QStringList lines = failures.lines();
    // A lost link is said first, unless a command already says it.
    if (failures.wasLinkLost() && !failures.lists(CSubmissionTracker::Outcome::LinkLost))
        lines.prepend(CSubmissionTracker::linkLostText());
    showResult(ok, lines);
    if (!ok)
        restoreRowsNotAccepted(m_commands, accepted);
    updatePageState(m_submissionTab);
    // The connected port took its change: reconnect or close as chosen
    // (once: the wait may have done it already).
    if (ok && phase == Phase::ConnectedPort && !waited)
        retryOrCloseConnectionIfSelected();
}

// Uses the tab that was submitted for the wording. The detail lines are added to a failure only,
// one per row of text, and each call restarts the timer so that a new result gets its full time.
void CPortConfigFullViewWidget::showResult(bool ok, const QStringList& lines)
{
    const ResultTexts& texts = kResultTexts[qBound(0, m_submissionTab, kIcomTab)];
    QString text = ok ? tr(texts.success) : tr(texts.failure);
    if (!ok && !lines.isEmpty())
        text += QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    m_messageLabel->setText(text);
    m_messageLabel->setStyleSheet(QLatin1String(ok ? kSuccessStyle : kFailureStyle));
    m_messageLabel->show();
    m_messageTimer->start(CTimeScale::scaled(kResultShownMs));
}

// Asks the page's table rather than the stored model pointers, so the rows restored are those on
// screen. The result can be null.
QAbstractItemModel* CPortConfigFullViewWidget::modelOf(int tab) const
{
    switch (tab) {
    case kSerialTab: return m_serialPage->tableView()->model();
    case kInterfaceModeTab: return m_interfacePage->tableView()->model();
    case kIcomTab: return m_icomPage->tableView()->model();
    default: return nullptr;
    }
}

// commands and accepted are matched by index. A refused command is traced back to its row by the
// port name it carries, and each of its cells has its edit value overwritten with the display
// value, which stands for what the receiver reported.
void CPortConfigFullViewWidget::restoreRowsNotAccepted(const QStringList& commands, const QList<bool>& accepted)
{
    QAbstractItemModel* model = modelOf(m_submissionTab);
    if (!model)
        return;
    // Without one verdict per command nothing can be told apart: every row
    // shows the receiver's values.
    const bool perCommand = accepted.size() == commands.size();
    if (!perCommand) {
        discardChangesOf(m_submissionTab);
        return;
    }
    for (int i = 0; i < commands.size(); ++i) {
        if (accepted.at(i))
            continue;
        const quint16 id = CSubmissionTracker::binaryMessageId(commands.at(i));
        const QString port = commandPort(id, commands.at(i));
        for (int row = 0; row < model->rowCount(); ++row) {
            // Column 0 holds the port name and is never written to. The search does not stop at
            // the first match, so each row with that name is restored.
            if (model->index(row, 0).data(Qt::DisplayRole).toString() != port)
                continue;
            // An ECHO carries the echo column only, SERIALCONFIG the rest of the row.
            for (int column = 1; column < model->columnCount(); ++column) {
                // The serial table's row can be covered by two commands with separate verdicts. If
                // COM2's ECHO is refused and its SERIALCONFIG accepted, only the echo cell goes
                // back; in the opposite case all cells but the echo and the port name do.
                if (id == kEchoId && column != CSerialConfigModel::kEchoColumn)
                    continue;
                if (id == kSerialConfigId && column == CSerialConfigModel::kEchoColumn)
                    continue;
                const QModelIndex cell = model->index(row, column);
                model->setData(cell, cell.data(Qt::DisplayRole), Qt::EditRole);
            }
        }
    }
}

// The phase stays ConnectedPort, so Submit remains blocked. A verdict that still arrives finds the
// timer inactive and does not trigger a second reconnect or close.
void CPortConfigFullViewWidget::onConnectedPortWaitOver()
{
    // The connected port may take its new settings without answering at the
    // old ones: the change goes on as the user chose. Its answer is still
    // judged if it comes.
    retryOrCloseConnectionIfSelected();
}

// Reconnecting wins over closing, and with neither selected the connection stays as it is. The
// choice and settings are read from the page right now, while it still exists.
void CPortConfigFullViewWidget::retryOrCloseConnectionIfSelected()
{
    QPointer<CConfig> configuration = m_configuration;
    if (!configuration)
        return;
    bool reconnect = false;
    bool close = false;
    QMap<eConnectionConfigurationType, QVariant> settings;
    // The choice was made on the tab submitted, whichever is shown now.
    switch (m_submissionTab) {
    case kSerialTab:
        reconnect = m_serialPage->isReconnectSelected();
        close = !reconnect && m_serialPage->isCloseSelected();
        settings = m_serialPage->reconnectSettings();
        // Set for the serial tab only, replacing any value the page may have given for it.
        settings.insert(ePassive, true);
        break;
    case kInterfaceModeTab:
        close = m_interfacePage->isCloseSelected();
        break;
    case kIcomTab:
        reconnect = m_icomPage->isReconnectSelected();
        close = !reconnect && m_icomPage->isCloseSelected();
        settings = m_icomPage->reconnectSettings();
        break;
    default:
        break;
    }
    // Both delete this view, its tile and agent, which may still be running
    // (inside a response or a timer): they run from the event loop.
    if (reconnect) {
        // The configuration, not this view, is the context object: the view may be gone before the
        // call runs, which would cancel it. The settings are captured by value for the same
        // reason, and the QPointer guards against a configuration that has been deleted.
        QTimer::singleShot(0, configuration.data(), [configuration, settings] {
            if (configuration)
                configuration->doReconnect(settings);
        });
    } else if (close) {
        QTimer::singleShot(0, configuration.data(), [configuration] {
            if (configuration)
                emit configuration->closeConnectionWindow();
        });
    }
}
