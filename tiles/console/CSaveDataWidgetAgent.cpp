/*
 * Filters the connection's messages for the capture. Each notify method finds the port name in its
 * own message format, and passUnlessExcluded emits dataReceived unless that name is in the
 * excluded list.
 */
#include "CSaveDataWidgetAgent.h"

#include "CBrokerage.h"
#include "CMessageDatabase.h"
#include "LogFrame.h"

namespace {
const int kSavePortNameField = 1;
const int kAbbreviatedPortWord = 1;
} // namespace

void CSaveDataWidgetAgent::updateExcludedPorts()
{
    const QString port = m_brokerage ? m_brokerage->portName() : QString();
    // For port "COM1" this gives "COM1_30" and "COM1_1". The names are upper-cased here and at the
    // lookup, so case does not matter.
    m_excludedPorts = QStringList{(port + QStringLiteral("_30")).toUpper(), (port + QStringLiteral("_1")).toUpper(),
                                  QStringLiteral("SPECIAL_30"), QStringLiteral("SPECIAL_1")};
}

void CSaveDataWidgetAgent::passUnlessExcluded(const QByteArray& message, const QString& portName)
{
    if (!m_excludedPorts.contains(portName.toUpper()))
        emit dataReceived(message);
}

void CSaveDataWidgetAgent::notifyBinaryMessage(QByteArray message, quint16 messageId)
{
    if (messageId == kKeepAliveMessageId || message.size() <= LogFrame::kPortAddressOffset)
        return;
    passUnlessExcluded(message, CMessageDatabase::portNameByValue(quint8(message.at(LogFrame::kPortAddressOffset))));
}

void CSaveDataWidgetAgent::notifyAsciiMessage(QByteArray message, QString)
{
    if (!m_brokerage)
        return;
    passUnlessExcluded(message, asciiHeaderField(message, kSavePortNameField));
}

void CSaveDataWidgetAgent::notifyAbbreviatedAsciiMessage(QByteArray message, QString)
{
    QList<QByteArray> words = message.split(' ');
    // Repeated spaces leave empty words; without removing them "log  com1" would have an empty
    // word 1 instead of the port.
    words.removeAll(QByteArray());
    if (words.size() <= kAbbreviatedPortWord)
        return;
    passUnlessExcluded(message, QString::fromLatin1(words.at(kAbbreviatedPortWord)));
}
