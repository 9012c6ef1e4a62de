/*
 * Turns decoded receiver logs into one INS snapshot and three signals. A broker's signal runs
 * notifyWidgets, which finds the log id from the sender, fetches that id's decoder from the
 * brokerage and copies its fields into m_data. Different logs fill different parts of the same
 * record, so its values can be of different ages. INSPVAX is the main source, and its time text
 * depends on the TIME log received before it. A separate function turns the INS status into the
 * tile's colour.
 */
#include "CINSDialWidgetViewAgent.h"

#include <QMutexLocker>

#include <cmath>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CConnectImuCommandDataHelper.h"
#include "CGPSDataHelper.h"
#include "CInsCommands.h"
#include "CInsLogs.h"
#include "CReceiverProperties.h"
#include "CTheme.h"
#include "CTime.h"
#include "CVersion.h"

namespace {

const QColor kInactiveColour(228, 28, 69);
const QColor kTransitionColour(255, 102, 0);

// The INS states whose solution can be used.
bool isUsableStatus(int insStatus)
{
    // Any value not listed counts as unusable, new or unknown states included: 3 gives true, 5
    // gives false.
    switch (insStatus) {
    case 2: // HIGH_VARIANCE
    case 3: // GOOD
    case 6: // SOLUTION_FREE
    case 7: // ALIGNMENT_COMPLETE
        return true;
    default:
        return false;
    }
}

} // namespace

QColor insStatusColor(int insStatus)
{
    // Status 0 is tested first because it is not a usable state either and would otherwise get the
    // transition colour. So 0 gives the inactive colour, 7 the normal tile background and 5 the
    // transition colour.
    if (insStatus == 0)
        return kInactiveColour;
    if (isUsableStatus(insStatus))
        return CTheme::tileBackground();
    return kTransitionColour;
}

CINSDialWidgetViewAgent::CINSDialWidgetViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
}

CINSDialWidgetViewAgent::~CINSDialWidgetViewAgent()
{
    // Still null if no VERSION with the receiver component arrived, which delete accepts.
    delete m_receiverModel;
}

bool CINSDialWidgetViewAgent::isInsConfigured() const
{
    // Either offset report is enough. Both report flags stay set once raised, so after an IMU is
    // disconnected and connected again this is true without a new offset log.
    return m_imuConnected && (m_imuToAntennaOffsetReported || m_insTranslationReported);
}

void CINSDialWidgetViewAgent::notifyWidgets(QByteArray)
{
    // Held until the function returns, so also during the emits below. Slots connected directly
    // would run with the mutex locked, which is why the signals have to be queued.
    QMutexLocker lock(&messageMutex());
    // sender() is null unless a signal started this call, so calling the slot directly does
    // nothing.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || !brokerage())
        return;
    const quint16 id = broker->getMessageId();
    // May be null or of another class; the qobject_cast in each case then yields null and the log
    // is ignored.
    QObject* decoder = brokerage()->parserFor(id);
    switch (id) {
    case kVersionId:
        if (auto* version = qobject_cast<CVersion*>(decoder)) {
            // A VERSION without this component leaves the previous model and the antenna flag in
            // place.
            if (!version->hasComponent(kReceiverComponent))
                break;
            // A pointer taken from receiverModel() is valid only until this point; fetch it again
            // after the signal below.
            delete m_receiverModel;
            m_receiverModel = new CReceiverProperties(version->getComponents());
            m_dualAntennaHardware = m_receiverModel->hasDualAntennaHardware();
            // Sent for each such VERSION, even when the flag has not changed.
            emit esDualAntennaSupportState();
        }
        break;
    case kInsPvaxId:
        if (auto* pvax = qobject_cast<CInsPvax*>(decoder)) {
            m_data.insStatus = pvax->getInsStatus();
            m_data.statusText = CInsPvax::insStatusToText(m_data.insStatus);
            m_data.positionTypeText = CGPSDataHelper::positionTypeText(pvax->getPositionType());
            m_data.latitude = pvax->getLatitude();
            m_data.longitude = pvax->getLongitude();
            m_data.height = pvax->getHeight();
            m_data.northVelocity = pvax->getNorthVelocity();
            m_data.eastVelocity = pvax->getEastVelocity();
            m_data.upVelocity = pvax->getUpVelocity();
            // Speed is the length of the three-dimensional velocity, vertical part included: 3, 4
            // and 12 m/s give 13 m/s.
            m_data.speed = std::sqrt(m_data.northVelocity * m_data.northVelocity
                                     + m_data.eastVelocity * m_data.eastVelocity
                                     + m_data.upVelocity * m_data.upVelocity);
            m_data.roll = pvax->getRoll();
            m_data.pitch = pvax->getPitch();
            m_data.azimuth = pvax->getAzimuth();
            m_data.latitudeStdDev = pvax->getLatitudeSigma();
            m_data.longitudeStdDev = pvax->getLongitudeSigma();
            m_data.heightStdDev = pvax->getHeightSigma();
            m_data.northVelocityStdDev = pvax->getNorthVelocitySigma();
            m_data.eastVelocityStdDev = pvax->getEastVelocitySigma();
            m_data.upVelocityStdDev = pvax->getUpVelocitySigma();
            // The deviations are combined the same way: 0.01, 0.02 and 0.02 give 0.03.
            m_data.velocityStdDev = std::sqrt(m_data.northVelocityStdDev * m_data.northVelocityStdDev
                                              + m_data.eastVelocityStdDev * m_data.eastVelocityStdDev
                                              + m_data.upVelocityStdDev * m_data.upVelocityStdDev);
            m_data.rollStdDev = pvax->getRollSigma();
            m_data.pitchStdDev = pvax->getPitchSigma();
            m_data.azimuthStdDev = pvax->getAzimuthSigma();
            // Formatted once, here. A TIME log that changes the scale later does not rewrite this
            // text; the next INSPVAX does.
            m_data.timeText = pvax->formatSolutionTime(m_timeScale, true);
            emit UpdateData();
        }
        break;
    case kConnectImuId:
        if (auto* imu = qobject_cast<CConnectImu*>(decoder)) {
            // IMU type 0 means that none is connected.
            m_imuConnected = imu->getImuType() != 0;
            if (m_imuConnected) {
                m_data.imuTypeText = CConnectImuCommandDataHelper::imuTypeToText(imu->getImuType());
                m_data.imuPortText = CConnectImuCommandDataHelper::portToText(imu->getImuPort());
                emit UpdateData();
            } else {
                // m_data keeps its last values, so a reader has to check isImuConnected() before
                // showing them.
                emit esFUSORNotConfigured();
            }
        }
        break;
    case kInsTranslationId:
        // Once true, it stays true: a later log without data does not take the report back. No
        // signal is sent, because the snapshot itself does not change.
        if (auto* translation = qobject_cast<CSetINSTranslation*>(decoder))
            m_insTranslationReported = m_insTranslationReported || translation->hasData();
        break;
    case kImuToAntOffsetId:
        if (auto* offset = qobject_cast<CSetIMUToAntOffset*>(decoder))
            m_imuToAntennaOffsetReported = m_imuToAntennaOffsetReported || offset->hasData();
        break;
    case kInsOffsetId:
        if (auto* offset = qobject_cast<CSetInsOffset*>(decoder)) {
            m_data.xOffset = offset->getOffsetX();
            m_data.yOffset = offset->getOffsetY();
            m_data.zOffset = offset->getOffsetZ();
            emit UpdateData();
        }
        break;
    case kHeadingId:
        if (auto* heading = qobject_cast<CHeading*>(decoder)) {
            m_data.heading = heading->getHeading();
            emit UpdateData();
        }
        break;
    case kInsUpdateId:
        if (auto* update = qobject_cast<CInsUpdate*>(decoder)) {
            m_data.wheelSensorText = update->getHeadingUpdateText();
            emit UpdateData();
        }
        break;
    case kTimeId:
        // Only stored; it takes effect when the next INSPVAX formats its time.
        if (auto* time = qobject_cast<CTime*>(decoder))
            m_timeScale = time->timeScale();
        break;
    default:
        break;
    }
}
