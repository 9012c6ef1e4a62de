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
    m_brokerage->sendText(command);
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
    const IAbstractDevice* device = qobject_cast<IAbstractDevice*>(m_brokerage->device());
    const bool pass = (device && device->connectionType() == kPlaybackConnection)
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
    emit dataReceived(message);
}
