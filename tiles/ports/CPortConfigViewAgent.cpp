/*
 * Turns receiver messages into table rows and signals for the port tile, and passes log requests
 * and commands on to the brokerage. A broker's signal enters at notifyWidgets(), which finds the
 * decoder for the message id and hands it to one of the take methods. Those forward a command
 * response as a signal; the ones for log data wait for the last message of a set, write into the
 * tile's row lists and then announce the change. A changed row count leads to a data signal, an
 * unchanged one to the lighter UpdateTableViewData(). The brokerage and the row lists must be set
 * before log data can be used.
 */
#include "CPortConfigViewAgent.h"

#include <QMutexLocker>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CInterfaceModeDataHelper.h"
#include "CPortConfigDecoders.h"
#include "CReceiverControl.h"
#include "CSerialConfigDataHelper.h"

namespace {

const char kOwnPortSuffix[] = "_30";
const char kEchoOn[] = "ON";
constexpr quint16 kLastMessageOfSet = 0;

// The cast does not check the number, so a code without a name in the enum is passed on as it is.
CGPSDataHelper::eCommandResponseMessage responseCode(qint32 code)
{
    return static_cast<CGPSDataHelper::eCommandResponseMessage>(code);
}

} // namespace

CPortConfigViewAgent::CPortConfigViewAgent(QObject* parent)
    : QObject(parent)
{
    // Queued connections copy their arguments by metatype, so the enum has to be registered before
    // it can travel through one.
    qRegisterMetaType<CGPSDataHelper::eCommandResponseMessage>("CGPSDataHelper::eCommandResponseMessage");
}

// Uses m_brokerage without testing it, so callers must do that first. A port named "COM1" gives
// "COM1_30".
QString CPortConfigViewAgent::ownPort() const
{
    return m_brokerage->portName() + QLatin1String(kOwnPortSuffix);
}

// The port argument is ignored. This method and cancelLog() both use ownPort(), so a cancel names
// the same port as its request while the brokerage's port name stays the same.
void CPortConfigViewAgent::requestLog(quint16 messageId, MessageType format, int trigger, double period,
                                      double offset, int hold, QString)
{
    if (m_brokerage)
        m_brokerage->requestLog(this, messageId, format, trigger, period, offset, hold, ownPort());
}

void CPortConfigViewAgent::cancelLog(quint16 messageId, MessageType format, QString)
{
    if (m_brokerage)
        m_brokerage->cancelLog(this, messageId, format, ownPort());
}

CBrokerage* CPortConfigViewAgent::brokerage()
{
    return m_brokerage.data();
}

void CPortConfigViewAgent::setBrokerage(CBrokerage* brokerage)
{
    m_brokerage = brokerage;
}

void CPortConfigViewAgent::sendCommand(const QString& command)
{
    if (m_brokerage)
        m_brokerage->sendCommand(command);
}

// Keeps pointers and no copies: the handlers write straight into the caller's lists, which must
// outlive their use here. With a null list its log data is dropped, while command responses are
// still forwarded.
void CPortConfigViewAgent::setRowLists(CSerialConfigRowList* serialRows, CInterfaceModeRowList* interfaceRows,
                                       CIcomPortRowList* icomRows)
{
    m_serialRows = serialRows;
    m_interfaceRows = interfaceRows;
    m_icomRows = icomRows;
}

// Has to run as a slot of a CBroker, because sender() tells which message arrived; the byte array
// is not used. Without such a sender or without a brokerage it returns and changes nothing.
void CPortConfigViewAgent::notifyWidgets(QByteArray)
{
    // The lock is still held while the handlers emit, and this QMutex is not recursive, so a
    // directly connected slot must not lead back into this method.
    QMutexLocker lock(&m_mutex);
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !m_brokerage)
        return;
    QObject* decoder = m_brokerage->parserFor(broker->getMessageId());
    if (!decoder)
        return;
    switch (broker->getMessageId()) {
    case kEchoId:
        takeEcho(decoder);
        break;
    case kSaveConfigId:
        takeSaveConfig(decoder);
        break;
    case kSerialConfigId:
        takeSerialConfig(decoder);
        break;
    case kInterfaceModeId:
        takeInterfaceMode(decoder);
        break;
    case kIcomConfigId:
        takeIcomConfig(decoder);
        break;
    default:
        break;
    }
}

void CPortConfigViewAgent::takeSaveConfig(QObject* decoder)
{
    auto* saveConfig = qobject_cast<CSaveConfig*>(decoder);
    // SAVECONFIG logs carry nothing the tile shows.
    if (saveConfig && saveConfig->isResponse())
        emit UpdateSaveConfigCommandResponse(responseCode(saveConfig->getResponseId()));
}

void CPortConfigViewAgent::takeEcho(QObject* decoder)
{
    auto* echo = qobject_cast<CEcho*>(decoder);
    if (!echo)
        return;
    if (echo->isResponse()) {
        emit UpdateEchoCommandResponse(responseCode(echo->getResponseId()));
        return;
    }
    if (echo->getSequence() != kLastMessageOfSet || !m_serialRows)
        return;
    for (const CEchoInfo& info : echo->getEchoSettings()) {
        // Just the port and the echo flag are filled in. The other fields hold no received values,
        // so this row must not be used to overwrite a complete one.
        CSerialConfigRow row;
        row.port = CInterfaceModeDataHelper::portToText(int(info.port));
        row.echo = CEcho::echoSwitchToText(int(info.echoSwitch)) == QLatin1String(kEchoOn);
        updateSerialRowEcho(*m_serialRows, row);
    }
    // The serial data signal waits for both logs. If SERIALCONFIG came first, it goes out here; if
    // ECHO came first, takeSerialConfig() sends it when it finds a new row count.
    m_echoReceived = true;
    if (m_serialConfigReceived)
        emit UpdateSerialConfigData();
    emit UpdateTableViewData();
}

void CPortConfigViewAgent::takeSerialConfig(QObject* decoder)
{
    auto* serial = qobject_cast<CSerialConfig*>(decoder);
    if (!serial)
        return;
    if (serial->isResponse()) {
        emit UpdateSerialCommandResponse(responseCode(serial->getResponseId()));
        return;
    }
    if (serial->getSequence() != kLastMessageOfSet || !m_serialRows)
        return;
    // The counts are compared before the loop, which may change the list. With just "ALL" present
    // and four records, 1 - 1 differs from 4 and counts as a change; with five rows, 5 - 1 equals
    // 4 and only values can be new.
    const QList<CSerialConfigInfo> records = serial->getSerialConfigs();
    // The first row is "ALL".
    const bool changed = m_serialRows->size() - 1 != records.size();
    for (const CSerialConfigInfo& info : records) {
        CSerialConfigRow row;
        row.port = CSerialConfigDataHelper::portToText(int(info.port));
        row.baudRate = qint32(info.baudRate);
        row.parity = CSerialConfigDataHelper::parityToChar(int(info.parity)).toLatin1();
        row.dataBits = quint8(info.dataBits);
        row.stopBits = quint8(info.stopBits);
        row.handshake = CSerialConfigDataHelper::handshakeToText(int(info.handshake));
        row.breakDetection = info.breakDetection == 1;
        upsertSerialRow(*m_serialRows, row);
    }
    if (changed) {
        m_serialConfigReceived = true;
        if (m_echoReceived)
            emit UpdateSerialConfigData();
    } else {
        emit UpdateTableViewData();
    }
}

void CPortConfigViewAgent::takeInterfaceMode(QObject* decoder)
{
    auto* modes = qobject_cast<CInterfaceMode*>(decoder);
    if (!modes)
        return;
    if (modes->isResponse()) {
        emit UpdateInterfaceModeCommandResponse(responseCode(modes->getResponseId()));
        return;
    }
    if (modes->getSequence() != kLastMessageOfSet || !m_interfaceRows)
        return;
    const QList<CInterfaceModeInfo> records = modes->getInterfaceModes();
    // This list has no "ALL" row, so the sizes are compared directly: no rows and five records is
    // a change.
    const bool changed = m_interfaceRows->size() != records.size();
    for (const CInterfaceModeInfo& info : records) {
        const CInterfaceModeRow row(CInterfaceModeDataHelper::portToText(int(info.port)),
                                    CInterfaceModeDataHelper::interfaceModeToText(int(info.receiveMode)),
                                    CInterfaceModeDataHelper::interfaceModeToText(int(info.transmitMode)),
                                    info.responses == 1 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        upsertInterfaceModeRow(*m_interfaceRows, row);
    }
    // The port list is reported once in the agent's life, ahead of the data signal. Slots receive
    // a reference to this local list, which is gone after the block, so they must be connected
    // directly and copy what they want to keep.
    if (!m_portListReported) {
        QStringList ports = modes->getPortNames();
        m_portListReported = true;
        emit UpdateInterfaceModePortList(ports);
    }
    if (changed)
        emit UpdateInterfaceModeData();
    else
        emit UpdateTableViewData();
}

void CPortConfigViewAgent::takeIcomConfig(QObject* decoder)
{
    auto* icom = qobject_cast<CIcomConfig*>(decoder);
    if (!icom)
        return;
    if (icom->isResponse()) {
        emit UpdateIcomConfigCommandResponse(responseCode(icom->getResponseId()));
        return;
    }
    if (icom->getSequence() != kLastMessageOfSet || !m_icomRows)
        return;
    const QList<CIcomConfigInfo> records = icom->getIcomConfigs();
    const bool changed = m_icomRows->size() != records.size();
    // An endpoint of ":3001" is stored as "3001". An empty endpoint stays empty, because mid(1)
    // past the end gives an empty string.
    for (const CIcomConfigInfo& info : records) {
        // The endpoint reads ":<port number>".
        const CIcomPortRow row(CIcomConfig::icomPortToText(int(info.port)),
                               CIcomConfig::icomProtocolToText(int(info.protocol)), info.endpoint.mid(1));
        upsertIcomRow(*m_icomRows, row);
    }
    if (changed)
        emit UpdateIcomConfigData();
    else
        emit UpdateTableViewData();
}
