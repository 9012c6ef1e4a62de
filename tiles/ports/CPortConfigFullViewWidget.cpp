#include "CPortConfigFullViewWidget.h"

#include <QAbstractItemModel>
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

#include "CConfig.h"
#include "CIcomConfigFullViewPage.h"
#include "CInterfaceModeFullViewPage.h"
#include "CReceiverProperties.h"
#include "CSaveConfigSequence.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CTimeScale.h"
#include "CWheelGuard.h"
#include "ScreenDpi.h"

const char* const CPortConfigFullViewWidget::kSaveConfigKey = "Saveconfig";

namespace {

constexpr double kTabWidth = 130;   // at 96 DPI
const char kSuccessStyle[] = "color:rgb(0, 147, 143)";
const char kFailureStyle[] = "color:rgb(255, 101, 96)";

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

const char kButtonStyle[] =
    "QPushButton{min-width:146px;max-width:146px;min-height:35px;max-height:35px;border:none;color:white;"
    "font:bold 24px \"Roboto\";%1}QPushButton:disabled{%2}";

} // namespace

CPortConfigFullViewWidget::CPortConfigFullViewWidget(QWidget* parent)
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
    m_answerTimer = new QTimer(this);
    m_answerTimer->setSingleShot(true);
    connect(m_answerTimer, &QTimer::timeout, this, &CPortConfigFullViewWidget::onAnswerBoundOver);

    m_scale = screenScale();
    m_tabFontPointSize = 10;
    m_tabWidth = quint16(kTabWidth * m_scale);
    // Never narrower than the longest tab text in the tabs' font, with room
    // for the borders: "ICOM Config" stays whole at any scale.
    QFont tabFont = m_tabWidget->font();
    tabFont.setPointSize(m_tabFontPointSize);
    const QFontMetrics tabMetrics(tabFont);
    for (const QString& text : {tr("COM Config"), tr("Interface Mode"), tr("ICOM Config")})
        m_tabWidth = quint16(qMax(int(m_tabWidth), tabMetrics.horizontalAdvance(text) + 24));
    m_tabWidget->tabBar()->setElideMode(Qt::ElideNone);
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
    m_tabWidget->setTabEnabled(kIcomTab, false);

    connect(m_interfacePage, &CInterfaceModeFullViewPage::dataChangedinUI, this,
            &CPortConfigFullViewWidget::enableCancelAndSubmitButton);
    connect(m_serialPage, &CSerialConfigFullViewPage::dataChangedinUI, this,
            &CPortConfigFullViewWidget::enableCancelAndSubmitButton);
    connect(m_icomPage, &CIcomConfigFullViewPage::dataChangedinUI, this,
            &CPortConfigFullViewWidget::enableCancelAndSubmitButton);
    connect(m_tabWidget->tabBar(), &QTabBar::tabBarClicked, this,
            &CPortConfigFullViewWidget::onCurrentTabIndexChanged);
    connect(this, &CPortConfigFullViewWidget::enableICOMConfigTab, this,
            &CPortConfigFullViewWidget::onEnableICOMConfigTab);
    QMetaObject::connectSlotsByName(this);
}

CPortConfigFullViewWidget::~CPortConfigFullViewWidget() = default;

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
    frameLayout->setContentsMargins(20, frameLayout->contentsMargins().top(), frameLayout->contentsMargins().right(),
                                    frameLayout->contentsMargins().bottom());
    m_tabWidget = new QTabWidget(frame);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    QFont tabFont = m_tabWidget->font();
    tabFont.setBold(false);
    tabFont.setWeight(50);
    m_tabWidget->setFont(tabFont);
    m_serialPage = new CSerialConfigFullViewPage();
    m_serialPage->setObjectName(QStringLiteral("serialConfigPage"));
    m_interfacePage = new CInterfaceModeFullViewPage();
    m_interfacePage->setObjectName(QStringLiteral("InterfaceModePage"));
    m_icomPage = new CIcomConfigFullViewPage();
    m_icomPage->setObjectName(QStringLiteral("IcomConfigPage"));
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
    m_cancelButton->setStyleSheet(
        QString::fromLatin1(kButtonStyle)
            .arg(QStringLiteral("background-image:url(:/new/prefix1/images/buttton_gray.png);background-color:gray;"),
                 QStringLiteral("background-image:url(:/new/prefix1/images/button_gray_disable.png);"
                                "background-color:lightgray;")));
    buttonRow->addWidget(m_cancelButton);
    m_submitButton = new QPushButton(tr("Submit"), outerFrame);
    m_submitButton->setObjectName(QStringLiteral("submitButton"));
    m_submitButton->setEnabled(false);
    m_submitButton->setAutoFillBackground(false);
    m_submitButton->setStyleSheet(
        QString::fromLatin1(kButtonStyle)
            .arg(QStringLiteral("background-color:#00938f;"),
                 QStringLiteral("background-image:url(:/new/prefix1/images/submit_disable.png);"
                                "background-color:#9fcfcd;")));
    buttonRow->addWidget(m_submitButton);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttonRow);
    column->addItem(new QSpacerItem(17, 17, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

// --- models ------------------------------------------------------------------

void CPortConfigFullViewWidget::setSerialConfigModel(QAbstractItemModel* model)
{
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

void CPortConfigFullViewWidget::setConfiguration(CConfig* configuration)
{
    m_configuration = configuration;
    if (!configuration)
        return;
    m_serialConnectedKey = configuration->receiverPortName();
    m_icomConnectedKey = configuration->receiverPortName();
    m_serialPage->setConnectedPortName(m_serialConnectedKey);
    m_interfacePage->setConnectedPortName(m_serialConnectedKey);
    m_icomPage->setConnectedPortName(m_icomConnectedKey);
    if (CReceiverProperties* model = configuration->receiverProperties())
        m_interfacePage->setReceiverCapabilities(model->getReceiverFamily(), model->isFusorSupported());
}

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

void CPortConfigFullViewWidget::enableCancelAndSubmitButton(bool enabled)
{
    // No new submission while the receiver's configuration is being saved.
    if (m_savingTab >= 0)
        enabled = false;
    m_cancelButton->setEnabled(enabled);
    m_submitButton->setEnabled(enabled);
    m_saveConfig->setEnabled(enabled);
}

void CPortConfigFullViewWidget::on_cancelButton_clicked()
{
    switch (m_tabWidget->currentIndex()) {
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

void CPortConfigFullViewWidget::hideMessageLabel()
{
    if (m_messageTimer->isActive())
        m_messageTimer->stop();
    m_messageLabel->hide();
}

void CPortConfigFullViewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_messageTimer->isActive())
        m_messageTimer->stop();
    m_messageLabel->hide();
}

bool CPortConfigFullViewWidget::isWaitingForConnectedPort() const
{
    return m_retryTimer->isActive();
}

// --- submission ----------------------------------------------------------------

CPortConfigFullViewWidget::PacedTab CPortConfigFullViewWidget::pacedTab(int tab)
{
    if (tab == kIcomTab)
        return {&m_icomCommands, &m_icomPendingKeys, &m_icomConnectedKey};
    return {&m_serialCommands, &m_serialPendingKeys, &m_serialConnectedKey};
}

void CPortConfigFullViewWidget::disableButtonsFor(int pendingCount, bool save)
{
    if ((pendingCount > 1 && save) || (pendingCount >= 1 && !save)) {
        m_cancelButton->setEnabled(false);
        m_submitButton->setEnabled(false);
        m_saveConfig->setEnabled(false);
    }
}

void CPortConfigFullViewWidget::on_submitButton_clicked()
{
    if (m_savingTab >= 0)
        return;
    const int tab = m_tabWidget->currentIndex();
    m_interfaceAnswersBeforeSave = 0;
    m_interfaceSaveCommand.clear();
    m_interfaceAfterSave.clear();
    m_serialPendingKeys.clear();
    m_icomPendingKeys.clear();
    m_serialCommands.clear();
    m_icomCommands.clear();
    const bool save = m_saveConfig->isChecked();

    if (tab == kSerialTab) {
        startPacedSubmission(tab, m_serialPage->buildCommands(save));
    } else if (tab == kIcomTab) {
        startPacedSubmission(tab, m_icomPage->buildCommands(save));
    } else if (tab == kInterfaceModeTab) {
        QStringList commands;
        m_interfacePage->buildCommands(commands, save);
        // Nothing to send starts no submission: no later answer may be
        // taken for its result.
        if (commands.isEmpty())
            return;
        m_awaitingResponses = true;
        m_pendingResponses = commands.size();
        m_interfaceConnectedPending = m_interfacePage->hasConnectedPortCommand();
        m_retryTimer->stop();
        disableButtonsFor(commands.size(), save);
        m_messageTimer->start(0);
        // The connected port may take its new mode without answering: once
        // its command is the only one left, its answer is awaited for a
        // bounded time.
        if (m_interfaceConnectedPending && m_pendingResponses == 1)
            m_retryTimer->start(CTimeScale::scaled(kConnectedPortWaitMs));
        // SAVECONFIG waits for the answers to the commands before it; what
        // follows it (the connected port's command) waits for the save.
        int saveAt = -1;
        for (int i = 0; i < commands.size() && saveAt < 0; ++i) {
            if (CSaveConfigSequence::isSaveConfigCommand(commands.at(i)))
                saveAt = i;
        }
        if (saveAt >= 0) {
            m_interfaceSaveCommand = commands.at(saveAt);
            m_interfaceAfterSave = commands.mid(saveAt + 1);
            commands = commands.mid(0, saveAt);
            m_interfaceAnswersBeforeSave = commands.size();
            if (commands.isEmpty()) {
                startInterfaceSave();
                return;
            }
        }
        m_answerTimer->start(CTimeScale::scaled(kAnswerBoundMs));
        emit SendCommandsList(commands);
    }
}

void CPortConfigFullViewWidget::startInterfaceSave()
{
    const QString command = m_interfaceSaveCommand;
    m_interfaceSaveCommand.clear();
    m_interfaceAnswersBeforeSave = 0;
    if (command.isEmpty())
        return;
    if (!m_awaitingResponses) {
        // A command before it was refused: the half-applied change is not
        // saved; the rest leaves as it would have with the list.
        qDebug() << "SAVECONFIG not sent: a command before it was refused";
        const QStringList after = m_interfaceAfterSave;
        m_interfaceAfterSave.clear();
        if (!after.isEmpty())
            emit SendCommandsList(after);
        return;
    }
    requestSaveConfig(kInterfaceModeTab, command);
}

void CPortConfigFullViewWidget::requestSaveConfig(int tab, const QString& command)
{
    m_savingTab = tab;
    m_cancelButton->setEnabled(false);
    m_submitButton->setEnabled(false);
    m_saveConfig->setEnabled(false);
    emit SaveConfigCommand(command);
}

void CPortConfigFullViewWidget::onSaveConfigFinished(int result)
{
    const int tab = m_savingTab;
    if (tab < 0)
        return;   // no save of this view is running
    m_savingTab = -1;
    if (tab == kInterfaceModeTab) {
        onCommandResult(result);
        const QStringList after = m_interfaceAfterSave;
        m_interfaceAfterSave.clear();
        if (!after.isEmpty())
            emit SendCommandsList(after);
        return;
    }
    handlePacedResponse(tab, result);
}

void CPortConfigFullViewWidget::startPacedSubmission(int tab, const QHash<QString, QString>& commands)
{
    PacedTab paced = pacedTab(tab);
    *paced.commands = commands;
    const QStringList keys = commands.keys();
    if (keys.isEmpty())
        return;
    m_awaitingResponses = true;
    m_pendingResponses = keys.size();
    m_messageTimer->start(0);

    bool holdSave = false;
    bool holdConnected = false;
    for (const QString& key : keys) {
        if (key == QLatin1String(kSaveConfigKey))
            holdSave = true;
        else if (key == *paced.connectedKey)
            holdConnected = true;
        else
            paced.pendingKeys->append(key);
    }
    if (holdSave)
        paced.pendingKeys->append(QLatin1String(kSaveConfigKey));
    if (holdConnected)
        paced.pendingKeys->append(*paced.connectedKey);

    disableButtonsFor(paced.pendingKeys->size(), m_saveConfig->isChecked());
    sendKey(paced, paced.pendingKeys->first());
}

void CPortConfigFullViewWidget::sendKey(const PacedTab& tab, QString key)
{
    m_lastSentKey = key;
    tab.pendingKeys->removeAll(key);
    if (key == QLatin1String(kSaveConfigKey)) {
        const int tabIndex = tab.commands == &m_icomCommands ? kIcomTab : kSerialTab;
        if (!m_awaitingResponses) {
            // A command before it was refused: the half-applied change is not
            // saved, and the rest goes on as after any failed command.
            qDebug() << "SAVECONFIG not sent: a command before it was refused";
            handlePacedResponse(tabIndex, CSaveConfigSequence::kNotSent);
            return;
        }
        requestSaveConfig(tabIndex, tab.commands->value(key));
        return;
    }
    // The connected port may take its new line settings without answering at
    // the old ones: its answer is awaited for a bounded time, however the
    // command leaves.
    if (key == *tab.connectedKey)
        m_retryTimer->start(CTimeScale::scaled(kConnectedPortWaitMs));
    else
        m_answerTimer->start(CTimeScale::scaled(kAnswerBoundMs));
    emit SendCommandsList({tab.commands->value(key)});
}

void CPortConfigFullViewWidget::submitSerialConfig(int result)
{
    handlePacedResponse(kSerialTab, result);
}

void CPortConfigFullViewWidget::submitIcomConfig(int result)
{
    handlePacedResponse(kIcomTab, result);
}

void CPortConfigFullViewWidget::handlePacedResponse(int tab, int result)
{
    // While SAVECONFIG runs nothing else leaves; its result comes from the
    // tile's save sequence.
    if (m_savingTab >= 0)
        return;
    // A response may end in a reconnect that deletes this view: nothing
    // below runs on a deleted object, since the reconnect is queued.
    onCommandResult(result);
    PacedTab paced = pacedTab(tab);
    const bool pending = !paced.pendingKeys->isEmpty();
    if (pending) {
        sendKey(paced, paced.pendingKeys->first());
        return;
    }
    if (result == kOk && m_lastSentKey == *paced.connectedKey && m_retryTimer->isActive()) {
        m_retryTimer->stop();
        retryOrCloseConnectionIfSelected();
        return;
    }
    m_retryTimer->stop();
}

void CPortConfigFullViewWidget::submitInterfaceMode(int result)
{
    if (m_savingTab >= 0)
        return;
    onCommandResult(result);
    // The last answer before SAVECONFIG starts the save.
    if (m_interfaceAnswersBeforeSave > 0 && --m_interfaceAnswersBeforeSave == 0)
        startInterfaceSave();
}

void CPortConfigFullViewWidget::submitCurrentTab(int result)
{
    switch (m_tabWidget->currentIndex()) {
    case kSerialTab:
        submitSerialConfig(result);
        break;
    case kInterfaceModeTab:
        submitInterfaceMode(result);
        break;
    case kIcomTab:
        submitIcomConfig(result);
        break;
    default:
        break;
    }
}

void CPortConfigFullViewWidget::submitSerialConfigIfCurrent(int result)
{
    if (m_tabWidget->currentIndex() == kSerialTab)
        submitSerialConfig(result);
}

void CPortConfigFullViewWidget::onCommandResult(int result)
{
    m_answerTimer->stop();
    if (!m_awaitingResponses) {
        m_pendingResponses = 0;
        return;
    }
    const int tab = m_tabWidget->currentIndex();
    const ResultTexts& texts = kResultTexts[qBound(0, tab, kIcomTab)];
    if (result == kOk) {
        --m_pendingResponses;
        if (m_pendingResponses >= 1) {
            if (tab == kInterfaceModeTab && m_interfaceConnectedPending && m_pendingResponses == 1)
                m_retryTimer->start(CTimeScale::scaled(kConnectedPortWaitMs));
            else if (tab == kInterfaceModeTab)
                m_answerTimer->start(CTimeScale::scaled(kAnswerBoundMs));
            return;
        }
        if (tab == kInterfaceModeTab)
            m_retryTimer->stop();
        m_awaitingResponses = false;
        m_messageLabel->setText(tr(texts.success));
        m_messageLabel->setStyleSheet(QLatin1String(kSuccessStyle));
        m_messageLabel->show();
        if (tab == kInterfaceModeTab)
            retryOrCloseConnectionIfSelected();
        updatePageState(tab);
    } else {
        if (tab == kInterfaceModeTab)
            m_retryTimer->stop();
        m_awaitingResponses = false;
        m_messageLabel->setText(tr(texts.failure));
        m_messageLabel->setStyleSheet(QLatin1String(kFailureStyle));
        m_messageLabel->show();
        updatePageState(tab);
    }
    m_messageTimer->start(CTimeScale::scaled(kResultShownMs));
}

void CPortConfigFullViewWidget::onConnectedPortWaitOver()
{
    // An interface-mode submission ends here as well: its buttons come back
    // and a later answer is not taken for it.
    if (m_tabWidget->currentIndex() == kInterfaceModeTab && m_awaitingResponses) {
        m_awaitingResponses = false;
        m_pendingResponses = 0;
        m_interfaceConnectedPending = false;
        updatePageState(kInterfaceModeTab);
    }
    retryOrCloseConnectionIfSelected();
}

void CPortConfigFullViewWidget::onAnswerBoundOver()
{
    // The receiver never answered: the submission ends as after a refusal,
    // so its buttons come back and nothing half-applied is saved.
    if (!m_awaitingResponses || m_savingTab >= 0 || m_retryTimer->isActive())
        return;
    qDebug() << "No answer from the receiver to the port tile's command within the bound";
    submitCurrentTab(CSaveConfigSequence::kNoAnswer);
}

void CPortConfigFullViewWidget::retryOrCloseConnectionIfSelected()
{
    QPointer<CConfig> configuration = m_configuration;
    if (!configuration)
        return;
    bool reconnect = false;
    bool close = false;
    QMap<eConnectionConfigurationType, QVariant> settings;
    switch (m_tabWidget->currentIndex()) {
    case kSerialTab:
        reconnect = m_serialPage->isReconnectSelected();
        close = !reconnect && m_serialPage->isCloseSelected();
        settings = m_serialPage->reconnectSettings();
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
        QTimer::singleShot(0, configuration.data(), [configuration, settings] {
            if (configuration)
                configuration->doReconnect(settings);
        });
    } else if (close) {
        QMetaObject::invokeMethod(configuration.data(), "closeConnectionWindow", Qt::QueuedConnection);
    }
}
