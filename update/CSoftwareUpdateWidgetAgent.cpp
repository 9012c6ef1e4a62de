#include "CSoftwareUpdateWidgetAgent.h"

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CGPSDataHelper.h"
#include "CPortStats.h"
#include "CReceiverControl.h"
#include "CReceiverProperties.h"
#include "CSoftload.h"
#include "CSoftwareUpdateInfo.h"
#include "CVersion.h"

namespace {

// A NUL-padded text field of a VERSION component, up to its first NUL.
QString fieldText(const char* field, int size)
{
    return QString::fromLatin1(field, int(qstrnlen(field, uint(size))));
}

template <typename Decoder>
void storeResponse(QObject* decoder, int& target)
{
    if (auto* typed = qobject_cast<Decoder*>(decoder))
        target = typed->getResponseId();
}

} // namespace

CSoftwareUpdateWidgetAgent::CSoftwareUpdateWidgetAgent(QObject* parent)
    : CWidgetAgentBase(parent)
    , m_info(new CSoftwareUpdateInfo)
{
}

CSoftwareUpdateWidgetAgent::~CSoftwareUpdateWidgetAgent()
{
    delete m_info;
}

void CSoftwareUpdateWidgetAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&messageMutex());
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    QObject* decoder = brokerage()->parserFor(id);
    if (!decoder)
        return;
    switch (id) {
    case kStatusId:
        if (auto* status = qobject_cast<CSoftloadStatus*>(decoder))
            m_info->m_softloadStatus = status->getStatus();
        break;
    case kSetupId:
        storeResponse<CSoftloadSetup>(decoder, m_info->m_setupResponse);
        break;
    case kDataId:
        storeResponse<CSoftloadData>(decoder, m_info->m_dataResponse);
        break;
    case kSrecId:
        storeResponse<CSoftloadSrec>(decoder, m_info->m_srecResponse);
        break;
    case kResetId:
        storeResponse<CReset>(decoder, m_info->m_resetResponse);
        break;
    case kSoftloadResetId:
        storeResponse<CSoftloadReset>(decoder, m_info->m_softloadResetResponse);
        break;
    case kCommitId:
        storeResponse<CSoftloadCommit>(decoder, m_info->m_commitResponse);
        break;
    case kPortStatsId:
        if (auto* stats = qobject_cast<CPortStats*>(decoder)) {
            bool listed = false;
            for (const CPortStatsInfo& port : stats->getPortStatistics())
                listed = listed || port.port == quint32(CGPSDataHelper::WCOM1_ALL);
            m_info->m_webPortListed = listed;
        }
        break;
    default:
        break;
    }
    emit updateData();
}

void CSoftwareUpdateWidgetAgent::setReceiverVersion(CConfig* config)
{
    if (config && config != m_config) {
        if (m_config)
            disconnect(m_config, nullptr, this, nullptr);
        m_config = config;
        connect(config, &CConfig::emitConnectionStatus, this, &CSoftwareUpdateWidgetAgent::onConnectionStatus);
    }
    if (!config || !m_info || !config->receiverProperties())
        return;
    const CReceiverProperties* receiver = config->receiverProperties();
    const CVersionComponent card = receiver->getComponent(kReceiverComponent);
    m_info->m_receiverModel = fieldText(card.model, sizeof card.model);
    m_info->m_serialNumber = fieldText(card.serialNumber, sizeof card.serialNumber);
    m_info->m_firmwareVersion = fieldText(card.softwareVersion, sizeof card.softwareVersion);
    setPlatformFrom(fieldText(card.hardwareVersion, sizeof card.hardwareVersion));
    if (receiver->hasComponent(kWebUiComponent)) {
        const CVersionComponent web = receiver->getComponent(kWebUiComponent);
        m_info->m_webUiVersion = fieldText(web.softwareVersion, sizeof web.softwareVersion);
    }
    emit updateData();
}

void CSoftwareUpdateWidgetAgent::onConnectionStatus(PortConnectionStatus status)
{
    if (status != eConnected && status != eConnecting)
        emit connectionLost();
}

void CSoftwareUpdateWidgetAgent::listenForCommitAnswer()
{
    // Neither binary nor ASCII: the brokerage subscribes without asking the receiver.
    requestLog(kCommitId, MessageType(0), 0, 0, 0, 0, QString());
}

void CSoftwareUpdateWidgetAgent::stopListeningForCommitAnswer()
{
    cancelLog(kCommitId, MessageType(0), QString());
}

void CSoftwareUpdateWidgetAgent::setPlatformFrom(const QString& hardwareVersion)
{
    m_info->m_platform = hardwareVersion.left(kPlatformLength).toUpper();
}

int CSoftwareUpdateWidgetAgent::status() const
{
    return m_info->m_softloadStatus;
}

QString CSoftwareUpdateWidgetAgent::statusText() const
{
    return softloadStatusText(m_info->m_softloadStatus);
}

QString CSoftwareUpdateWidgetAgent::receiverModel() const
{
    return m_info->m_receiverModel;
}

QString CSoftwareUpdateWidgetAgent::serialNumber() const
{
    return m_info->m_serialNumber;
}

QString CSoftwareUpdateWidgetAgent::firmwareVersion() const
{
    return m_info->m_firmwareVersion;
}

QString CSoftwareUpdateWidgetAgent::webUiVersion() const
{
    return m_info->m_webUiVersion;
}

QString CSoftwareUpdateWidgetAgent::platform() const
{
    return m_info->m_platform;
}

bool CSoftwareUpdateWidgetAgent::isWebContentModel() const
{
    return m_info->m_webContentModels.contains(m_info->m_receiverModel.toUpper());
}
