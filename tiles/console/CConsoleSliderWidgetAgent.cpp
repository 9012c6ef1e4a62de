#include "CConsoleSliderWidgetAgent.h"

#include "CBrokerage.h"
#include "CMessageDatabase.h"
#include "IAbstractDevice.h"
#include "NmeaTables.h"

namespace {
const char kAgentLineEnd[] = "\r\n";
const int kSliderPortNameField = 1;
} // namespace

void CConsoleSliderWidgetAgent::sendConsoleCommand(QString& command)
{
    if (!m_brokerage)
        return;
    m_brokerage->addListener(this);
    command.append(QLatin1String(kAgentLineEnd));
    // Its answers are known as the console's when they come.
    m_brokerage->sendText(command, this);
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
    // Only the answers to the console's own lines are shown, late ones too:
    // an answer to a line another part of the program sent, or one no line
    // of the console may have drawn (the answers to what a device writes
    // while it connects), would read as the answer to the command typed last.
    if (!isPlayback() && m_brokerage && isCommandAnswer(message) && m_brokerage->answerOwner() != this
        && !(m_brokerage->isAnswerUnclaimed() && m_brokerage->mayBeLateAnswerTo(this)))
        return;
    emit dataReceived(message);
}
