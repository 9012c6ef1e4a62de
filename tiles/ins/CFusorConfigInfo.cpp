#include "CFusorConfigInfo.h"

#include <QMap>

QString insStatusName(int status)
{
    static const QMap<int, QString> names = {
        {-1, QStringLiteral("UNKNOWN")},
        {0, QStringLiteral("INS_INACTIVE")},
        {1, QStringLiteral("INS_ALIGNING")},
        {2, QStringLiteral("INS_HIGH_VARIANCE")},
        {3, QStringLiteral("INS_SOLUTION_GOOD")},
        {6, QStringLiteral("INS_SOLUTION_FREE")},
        {7, QStringLiteral("INS_ALIGNMENT_COMPLETE")},
        {8, QStringLiteral("DETERMINING_ORIENTATION")},
        {9, QStringLiteral("WAITING_INITIALPOS")},
        {10, QStringLiteral("WAITING_AZIMUTH")},
        {11, QStringLiteral("INITIALIZING_BIASES")},
        {12, QStringLiteral("MOTION_DETECT")},
        {14, QStringLiteral("WAITING_ALIGNMENTORIENTATION")}};
    return names.value(status, QStringLiteral("UNKNOWN"));
}

CFusorConfigInfo::CFusorConfigInfo(QObject* parent)
    : QObject(parent)
{
}

void CFusorConfigInfo::setReceiverGeneration(int generation)
{
    m_tile.receiverGeneration = generation;
    m_wizard.receiverGeneration = generation;
}

void CFusorConfigInfo::setHwConfigImu(int configurationType)
{
    m_wizard.builtInImuConfiguration = configurationType;
    if (configurationType == 1)
        m_wizard.defaultImuType = 16;
    else if (configurationType != 0)
        m_wizard.defaultImuType = 32;
    else if (m_wizard.builtInEpsonModel)
        m_wizard.defaultImuType = 41;
}

void CFusorConfigInfo::setInsStatus(int status)
{
    m_tile.insStatus = status;
    m_wizard.insStatus = status;
}

void CFusorConfigInfo::setConnectImu(int port, int type)
{
    m_wizard.imuPort = port;
    m_wizard.imuType = type;
    m_tile.imuType = type;
}

void CFusorConfigInfo::setImuConnected(bool connected)
{
    m_tile.imuConnected = connected;
    m_wizard.imuConnected = connected;
}

void CFusorConfigInfo::setImuOrientation(int orientation)
{
    m_tile.imuOrientation = orientation;
    m_wizard.imuOrientation = orientation;
}

void CFusorConfigInfo::setImuToAntOffset(const CSetIMUToAntOffsetData& offset)
{
    m_tile.antenna1LeverArm = offset;
    m_wizard.antenna1LeverArm = offset;
}

void CFusorConfigInfo::setImuToAntOffsetKnown(bool known)
{
    m_tile.antenna1LeverArmReceived = known;
    m_wizard.antenna1LeverArmReceived = known;
}

void CFusorConfigInfo::setImuToAntOffset2(const CSetIMUToAntOffset2Data& offset)
{
    m_tile.antenna2LeverArm = offset;
    m_wizard.antenna2LeverArm = offset;
}

void CFusorConfigInfo::setImuToAntOffset2Known(bool known)
{
    m_tile.antenna2LeverArmReceived = known;
    m_wizard.antenna2LeverArmReceived = known;
}

void CFusorConfigInfo::setInsRotation(const CSetInsRotationLogData& rotation)
{
    m_tile.insRotation = rotation;
    m_wizard.insRotation = rotation;
}

void CFusorConfigInfo::setInsTranslations(const QList<CSetInsTranslationLogData>& translations)
{
    m_tile.insTranslations = translations;
    m_wizard.insTranslations = translations;
}

void CFusorConfigInfo::setTranslationType1Known(bool known)
{
    m_tile.translationAnt1Received = known;
    m_wizard.translationAnt1Received = known;
}

void CFusorConfigInfo::setTranslationType2Known(bool known)
{
    m_tile.translationAnt2Received = known;
    m_wizard.translationAnt2Received = known;
}

void CFusorConfigInfo::setConfigured(bool configured)
{
    m_tile.configured = configured;
    m_wizard.configured = configured;
}
