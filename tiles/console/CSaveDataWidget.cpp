/*
 * Writes the raw messages of one connection to a file while a capture runs. setConfiguration has
 * to come first, because it makes the agent that filters the messages and without it requestLogs
 * returns at once. requestLogs opens the file and then registers the agent with the brokerage;
 * from there each message the agent lets through reaches updateData and the writer. cancelLogs
 * undoes both steps, and also runs after a failed write and on destruction.
 */
#include "CSaveDataWidget.h"

#include <QDateTime>
#include <QDebug>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CReceiverProperties.h"
#include "CSaveData.h"
#include "CSaveDataWidgetAgent.h"
#include "CTheme.h"
#include "CWidgetMaker.h"
#include "DataFolders.h"
#include "FileNameText.h"
#include "TilesConsoleLogCategory.h"

namespace {
const CWidgetRegistration<CSaveDataWidget> s_saveDataRegistration("CSaveDataWidget");
const QSize kFormSize(400, 300);
} // namespace

CSaveDataWidget::CSaveDataWidget(QWidget* parent)
    : QWidget(parent)
    , m_titleBackground(CTheme::tileBackground())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CSaveDataWidget"));
    resize(kFormSize);
    setWindowTitle(QStringLiteral("Form"));
    m_writer = new CSaveData(this);
    connect(m_writer, &CSaveData::writeFailed, this, [this](const QString& reason) {
        // Read before cancelLogs closes the writer, so the log line and the signal do not depend
        // on what it reports once closed.
        const QString path = m_writer->fileName();
        qCDebug(lcTilesConsole) << "The capture file" << path << "could not be written (" << reason << "); the capture stopped";
        cancelLogs();
        emit saveDataWriteFailed(path, reason);
    });
}

CSaveDataWidget::~CSaveDataWidget()
{
    cancelLogs();
}

void CSaveDataWidget::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    // Deleting the old agent also drops its connection to updateData, so a second configuration
    // does not save messages twice.
    delete m_agent;
    m_agent = new CSaveDataWidgetAgent(this);
    if (CBrokerage* brokerage = config->brokerage()) {
        m_agent->setBrokerage(brokerage);
        m_agent->updateExcludedPorts();
        connect(m_agent, &CSaveDataWidgetAgent::dataReceived, this, &CSaveDataWidget::updateData);
    }
}

void CSaveDataWidget::requestLogs()
{
    if (!m_config || !m_agent)
        return;
    QString path = m_config->saveDataFilePath();
    if (path.isEmpty() && m_config->receiverProperties()) {
        // The start time to the second keeps apart the files of captures begun at different
        // seconds on one receiver.
        path = saveDataFolder() + QStringLiteral("/SaveData_")
               + fileNameSafeText(m_config->receiverProperties()->serialNumber())
               + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy_hh-mm-ss"))
               + QStringLiteral(".GPS");
    }
    // The port may have been learnt after the widget was attached.
    m_agent->updateExcludedPorts();
    if (!m_writer->open(path)) {
        qCDebug(lcTilesConsole) << "The capture file" << path << "could not be opened; nothing is saved";
        emit saveDataFileOpenFailed(path);
        return;
    }
    if (CBrokerage* brokerage = m_agent->brokerage())
        brokerage->addListener(m_agent);
}

void CSaveDataWidget::cancelLogs()
{
    // Stop listening before the close, so that no message comes in for a closed file.
    if (m_agent && m_agent->brokerage())
        m_agent->brokerage()->removeListener(m_agent);
    m_writer->close();
}

bool CSaveDataWidget::isSaving() const
{
    return m_writer->isOpen();
}

QString CSaveDataWidget::filePath() const
{
    return m_writer->fileName();
}

void CSaveDataWidget::updateData(const QByteArray& data)
{
    m_writer->onUpdateData(data);
}
