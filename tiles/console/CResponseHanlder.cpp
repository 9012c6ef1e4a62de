#include "CResponseHanlder.h"

#include <QDebug>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSDataHelper.h"
#include "CMessageDatabase.h"
#include "CSaveConfigHousekeeping.h"
#include "LogFrame.h"
#include "LogRequests.h"
#include "TilesConsoleLogCategory.h"

namespace {

const char kOwnPortSuffix[] = "_30";
const char kUnlogText[] = "\r\nunlog %1 %2\r\n";
const char kBinaryNameSuffix[] = "b";
const char kAsciiNameSuffix[] = "a";
const double kLogListPeriodS = 1.0;
const qint32 kResponseOk = 1;
// Bits 5 and 6 of a LOGLIST entry's message type: 0 binary, otherwise a text format.
const quint8 kFormatMask = 0x60;
const quint8 kAsciiFormatBits = 0x20;
const quint8 kAbbreviatedFormatBits = 0x40;

struct ResponseHandlerRegistration
{
    ResponseHandlerRegistration() { CSaveConfigHousekeeping::registerResponseHandler<CResponseHanlder>(); }
} s_responseHandlerRegistration;

// The name an unlog gives a listed log: with the letter of its format, since
// an unlog of the binary form leaves the text forms of the log in effect;
// an abbreviated log has no letter.
QString unlogName(const CLogListInfo& entry)
{
    const QString name = CMessageDatabase::messageNameById(entry.messageId);
    switch (entry.messageType & kFormatMask) {
    case kAsciiFormatBits:
        return name + QLatin1String(kAsciiNameSuffix);
    case kAbbreviatedFormatBits:
        return name;
    default:
        return name + QLatin1String(kBinaryNameSuffix);
    }
}

bool sameLog(const CLogListInfo& a, const CLogListInfo& b)
{
    return a.port == b.port && a.messageId == b.messageId && (a.messageType & kFormatMask) == (b.messageType & kFormatMask);
}

} // namespace

// ---------------------------------------------------------------------------
// Agent

void CResponseHanlderViewAgent::requestLog(quint16 messageId, MessageType format, int trigger, double period,
                                           double offset, int hold, QString)
{
    if (!m_brokerage) {
        qCDebug(lcTilesConsole) << "Brokerage service doesn't exists for the configuration";
        return;
    }
    const quint64 before = m_brokerage->binaryCommandsWritten(kLogCommandId);
    m_brokerage->requestLog(this, messageId, format, trigger, period, offset, hold,
                            m_brokerage->portName() + QLatin1String(kOwnPortSuffix));
    if (messageId != kLogListId)
        return;
    // A new run: the answers of the last one's unlogs are no concern of it.
    m_unlogLines.clear();
    m_refusedUnlogs.clear();
    m_listsOfRun = 0;
    m_stillListed.clear();
    m_brokerage->addListener(this);
    if (m_brokerage->binaryCommandsWritten(kLogCommandId) == before)
        return;
    m_logListAnswer = m_brokerage->binaryCommandsWritten(kLogCommandId);
    m_awaitingLogListAnswer = true;
}

void CResponseHanlderViewAgent::cancelLog(quint16 messageId, MessageType format, QString)
{
    if (!m_brokerage) {
        qCDebug(lcTilesConsole) << "Brokerage service doesn't exists for the configuration";
        return;
    }
    if (messageId == kLogListId) {
        m_awaitingLogListAnswer = false;
        m_brokerage->removeListener(this);
    }
    m_brokerage->cancelLog(this, messageId, format, m_brokerage->portName() + QLatin1String(kOwnPortSuffix));
}

void CResponseHanlderViewAgent::notifyBinaryMessage(QByteArray message, quint16 messageId)
{
    if (!m_awaitingLogListAnswer || !m_brokerage || !LogFrame::isFrameOf(message, messageId))
        return;
    if (messageId == kLogListId && !LogFrame::isResponse(message)) {
        // The list came: the request was taken.
        m_awaitingLogListAnswer = false;
        return;
    }
    qint32 code = 0;
    if (messageId != kLogCommandId || !LogFrame::isResponse(message) || !LogFrame::readResponse(message, code)
        || m_brokerage->binaryResponsesHeard(kLogCommandId) != m_logListAnswer)
        return;
    m_awaitingLogListAnswer = false;
    if (code == kResponseOk)
        return;
    // The receiver's own words after the code, else the code's text.
    QByteArray words = message.mid(LogFrame::kHeaderLength + LogFrame::kResponseCodeLength,
                                   LogFrame::bodyLength(message) - LogFrame::kResponseCodeLength);
    if (words.contains('\0'))
        words.truncate(words.indexOf('\0'));
    words = words.trimmed();
    const QString said = words.isEmpty() ? CGPSDataHelper::commandResponseText(code) : QString::fromLatin1(words);
    emit notifyFailed(tr("The receiver refused to list its logs (LOG LOGLIST: %1, response code %2), so the logs "
                         "of this program cannot be removed.")
                          .arg(said)
                          .arg(code));
}

QString CResponseHanlderViewAgent::unfinishedRunText() const
{
    if (m_listsOfRun == 0)
        return tr("The receiver sent no list of its logs within %1 seconds, so the logs of this program could not "
                  "be told apart.")
            .arg(CConfig::kHousekeepingRoundMs * CConfig::kHousekeepingMaxRounds / 1000);
    if (!m_stillListed.isEmpty())
        return tr("The receiver still lists logs of this program after every unlog: %1.")
            .arg(m_stillListed.join(QStringLiteral(", ")));
    return QString();
}

void CResponseHanlderViewAgent::setCancelList(const QList<quint16>& messageIds)
{
    if (messageIds != m_cancelList)
        m_cancelList = messageIds;
}

void CResponseHanlderViewAgent::notifyAbbreviatedAsciiMessage(QByteArray message, QString)
{
    if (!m_brokerage || m_brokerage->answerOwner() != this || !isCommandAnswer(message))
        return;
    const auto line = m_unlogLines.find(m_brokerage->answerLine());
    if (line == m_unlogLines.end())
        return;
    Unlog unlog = line.value();
    m_unlogLines.erase(line);
    // An answer that may be another line's says nothing about this one.
    const QString answer = QString::fromLatin1(message).trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!m_brokerage->isAnswerKnown() || !answer.startsWith(QLatin1String("<ERROR"), Qt::CaseInsensitive))
        return;
    unlog.refusal = answer;
    m_refusedUnlogs.append(unlog);
}

void CResponseHanlderViewAgent::notifyWidgets(QByteArray)
{
    const auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || broker->getMessageId() != kLogListId || !m_brokerage)
        return;

    const auto* logList = qobject_cast<CLogList*>(m_brokerage->parserFor(kLogListId));
    const QList<CLogListInfo> entries = logList ? logList->getLogs() : QList<CLogListInfo>();
    const int ownPort = ownPortCode();
    if (ownPort < 0) {
        // Without the own port nothing can tell the program's logs from the
        // user's: saving now would store them in the receiver.
        emit notifyFailed(tr("The receiver's name for the port of this connection is not known, so the logs of "
                             "this program cannot be told apart from the others."));
        return;
    }
    const QString placeholder = thisPort30();
    // Besides the listed ids, every log that any agent of this connection
    // asked for on the own port, shown or not, also one asked for during the
    // run; LOGLIST only when someone but this agent asked for it.
    QList<quint16> removal = m_cancelList;
    for (quint16 id : m_brokerage->ownLogIds(this)) {
        if (!removal.contains(id))
            removal.append(id);
    }

    ++m_listsOfRun;
    m_stillListed.clear();
    // A refused unlog whose log is still listed: the receiver keeps it.
    for (const Unlog& refused : qAsConst(m_refusedUnlogs)) {
        for (const CLogListInfo& entry : entries) {
            if (!sameLog(entry, refused.entry))
                continue;
            emit notifyFailed(tr("The receiver refused \"%1\" (%2), so the logs of this program cannot all be "
                                 "removed.")
                                  .arg(refused.command, refused.refusal));
            return;
        }
    }
    m_refusedUnlogs.clear();

    int count = 0;
    for (const CLogListInfo& entry : entries) {
        if (int(entry.port) != ownPort || entry.messageId == kLogListId || !removal.contains(entry.messageId))
            continue;
        const QString unlog = QString::fromLatin1(kUnlogText).arg(placeholder, unlogName(entry));
        // Owned, so that a refusal is known as this run's.
        if (m_brokerage->sendCommand(unlog, this, CBrokerage::kAnswerWaitMs))
            m_unlogLines.insert(m_brokerage->lastAwaitedLine(), {entry, unlog.trimmed(), QString()});
        m_stillListed << unlogName(entry);
        bool known = false;
        for (const CLogListInfo& removed : qAsConst(m_removed))
            known = known || sameLog(removed, entry);
        if (!known)
            m_removed.append(entry);
        ++count;
    }
    if (count > 0)
        return;
    // The text unlog of LOGLIST also ends another agent's LOGLIST on this
    // port; it is requested again with the rest.
    if (removal.contains(kLogListId)) {
        for (const CLogListInfo& entry : entries) {
            if (int(entry.port) != ownPort || entry.messageId != kLogListId)
                continue;
            bool known = false;
            for (const CLogListInfo& removed : qAsConst(m_removed))
                known = known || sameLog(removed, entry);
            if (!known)
                m_removed.append(entry);
        }
    }
    m_brokerage->sendCommand(QString::fromLatin1(kUnlogText)
                                 .arg(placeholder, CMessageDatabase::messageNameById(kLogListId)
                                                       + QLatin1String(kBinaryNameSuffix)));
    emit notifyData();
}

int CResponseHanlderViewAgent::ownPortCode() const
{
    if (!m_brokerage)
        return CBroker::kPortAddressUnknown;
    const QString portName = m_brokerage->portName();
    if (!portName.isEmpty()) {
        const int code = CMessageDatabase::portValueByName(portName + QLatin1String(kOwnPortSuffix));
        if (code >= 0)
            return code;
    }
    // The port address the receiver named in its responses to our commands.
    // THISPORT is no port a receiver lists logs on.
    const int learned = m_brokerage->learnedPortAddress();
    if (learned < 0 || learned == CMessageDatabase::portValueByName(thisPort30()))
        return CBroker::kPortAddressUnknown;
    return learned;
}

void CResponseHanlderViewAgent::restoreRemovedLogs()
{
    const QList<CLogListInfo> removed = m_removed;
    m_removed.clear();
    for (const CLogListInfo& entry : removed)
        m_restores.add(this, [this, entry] { restoreLog(entry); });
}

void CResponseHanlderViewAgent::restoreLog(const CLogListInfo& entry)
{
    if (!m_brokerage)
        return;
    // A log only this run found is requested again when an agent still
    // holds it; one released meanwhile (or only this agent's LOGLIST) stays off.
    if (!m_cancelList.contains(entry.messageId) && !m_brokerage->holdsOwnLog(entry.messageId, this))
        return;
    if ((entry.messageType & kFormatMask) == 0) {
        // Binary commands travel as Latin-1 text of their full length (NUL bytes included).
        const QByteArray request = LogRequest::binaryLog(entry.messageId, int(entry.trigger), int(entry.port),
                                                         entry.period, entry.offset, int(entry.hold));
        m_brokerage->sendCommand(QString::fromLatin1(request.constData(), request.size()));
    } else {
        const QByteArray request =
            LogRequest::asciiLog(CMessageDatabase::messageNameById(entry.messageId), int(entry.trigger),
                                 CMessageDatabase::portNameByValue(int(entry.port)), entry.period,
                                 entry.offset, int(entry.hold));
        if (!request.isEmpty())
            m_brokerage->sendText(QString::fromLocal8Bit(request));
    }
}

// ---------------------------------------------------------------------------
// Widget

CResponseHanlder::~CResponseHanlder()
{
    delete m_agent;
}

void CResponseHanlder::setCancelList(const QList<quint16>& messageIds)
{
    if (m_agent)
        m_agent->setCancelList(messageIds);
}

void CResponseHanlder::setConfiguration(CConfig* config)
{
    if (!config)
        return;
    m_config = config;
    if (!m_agent)
        m_agent = new CResponseHanlderViewAgent();
    connect(m_agent, &CResponseHanlderViewAgent::notifyData, this, &CResponseHanlder::onUpdateData,
            Qt::UniqueConnection);
    connect(m_agent, &CResponseHanlderViewAgent::notifyFailed, this, &CResponseHanlder::onRemovalFailed,
            Qt::UniqueConnection);
    m_agent->setBrokerage(config->brokerage());
    // The views get their logs back on this signal, after the save or when it
    // did not complete; the logs removed from the panels come back with them.
    connect(config, &CConfig::logCurrentViewLogs, this, &CResponseHanlder::onViewLogsRequested,
            Qt::UniqueConnection);
}

void CResponseHanlder::requestLogs()
{
    // Logs of the last save still on their way back go out before this run
    // lists the receiver's logs, so that it removes them too.
    if (m_agent)
        m_agent->finishRestore();
    if (IWidgetAgent* agent = qobject_cast<IWidgetAgent*>(m_agent))
        agent->requestLog(CResponseHanlderViewAgent::kLogListId, eBinaryMessage, eOnTime, kLogListPeriodS, 0.0, 0,
                          thisPort30());
}

void CResponseHanlder::cancelLogs()
{
    if (IWidgetAgent* agent = qobject_cast<IWidgetAgent*>(m_agent))
        agent->cancelLog(CResponseHanlderViewAgent::kLogListId, eBinaryMessage, thisPort30());
}

void CResponseHanlder::onUpdateData()
{
    emit requiredLogsRemoved();
    cancelLogs();
}

void CResponseHanlder::onRemovalFailed(QString reason)
{
    cancelLogs();
    emit requiredLogsRemovalFailed(reason);
}

void CResponseHanlder::onViewLogsRequested()
{
    // A run that did not complete leaves LOGLIST requested; it is released here.
    cancelLogs();
    if (m_agent)
        m_agent->restoreRemovedLogs();
}
