#include "CConsoleSliderWidgetAgent.h"

#include "CBrokerage.h"
#include "CMessageDatabase.h"
#include "CTimeScale.h"
#include "IAbstractDevice.h"
#include "NmeaTables.h"

namespace {
const char kAgentLineEnd[] = "\r\n";
const int kSliderPortNameField = 1;

// A command answer of the receiver's abbreviated form, as opposed to an
// abbreviated log.
bool isCommandAnswer(const QByteArray& message)
{
    const QByteArray start = message.trimmed().left(6).toUpper();
    return start.startsWith("<OK") || start.startsWith("<ERROR");
}
} // namespace

void CConsoleSliderWidgetAgent::sendConsoleCommand(QString& command)
{
    if (!m_brokerage)
        return;
    m_brokerage->addListener(this);
    command.append(QLatin1String(kAgentLineEnd));
    m_brokerage->sendText(command);
    if (m_sinceLastCommand.isValid() && m_sinceLastCommand.elapsed() > CTimeScale::scaled(kAnswerWaitMs))
        m_awaitedAnswers = 0;
    ++m_awaitedAnswers;
    m_sinceLastCommand.start();
}

bool CConsoleSliderWidgetAgent::isPlayback() const
{
    const IAbstractDevice* device = m_brokerage ? qobject_cast<IAbstractDevice*>(m_brokerage->device()) : nullptr;
    return device && device->connectionType() == kPlaybackConnection;
}

void CConsoleSliderWidgetAgent::sendCommand(const QString& command)
{
    QString text = command;
    sendConsoleCommand(text);
}

void CConsoleSliderWidgetAgent::notifyAsciiMessage(QByteArray message, QString messageName)
{
    if (!m_brokerage)
        return;
    const bool pass = isPlayback()
                      || nmeaLogNames().contains(messageName)
                      || CMessageDatabase::applyMessageStyle(messageName)
                      || asciiHeaderField(message, kSliderPortNameField)
                                 .compare(m_brokerage->portName(), Qt::CaseInsensitive)
                             == 0;
    if (pass)
        emit dataReceived(message);
}

void CConsoleSliderWidgetAgent::notifyAbbreviatedAsciiMessage(QByteArray message, QString)
{
    if (isCommandAnswer(message) && !isPlayback()) {
        const bool awaited = m_awaitedAnswers > 0 && m_sinceLastCommand.isValid()
                             && m_sinceLastCommand.elapsed() <= CTimeScale::scaled(kAnswerWaitMs);
        if (!awaited) {
            m_awaitedAnswers = 0;
            return;
        }
        --m_awaitedAnswers;
    }
    emit dataReceived(message);
}
