/*
 * Unpacks the echoes of the positioning commands into the members of their decoders and creates
 * the factory objects that register those decoders. Each readEcho() relies on the fixed or minimum
 * echo length that its class gave the base class. Offsets passed to field() count from the first
 * echo word, while copyBytes() needs the header length added.
 */
#include "CPositionModeCommands.h"

#include <cstring>

namespace {
// These objects exist for their constructors, which call registerFactory() during static
// initialisation. Nothing else here refers to them.
CFixFactory s_fixFactory;
CPosaveFactory s_posaveFactory;
CPSRDiffSourceFactory s_psrDiffSourceFactory;
CRTKSourceFactory s_rtkSourceFactory;
CSBASControlFactory s_sbasControlFactory;
CMovingBaseStationFactory s_movingBaseStationFactory;
CRTKTimeoutFactory s_rtkTimeoutFactory;
CRTKNetworkFactory s_rtkNetworkFactory;
CSBASECutoffFactory s_sbasCutoffFactory;
CSBASTimeoutFactory s_sbasTimeoutFactory;
CGenerateRtkCorrectionsFactory s_generateRtkCorrectionsFactory;
CGenerateDiffCorrectionsFactory s_generateDiffCorrectionsFactory;
CPSRDiffSourceTimeoutFactory s_psrDiffSourceTimeoutFactory;
CPSRDiffTimeoutFactory s_psrDiffTimeoutFactory;
CPPPSeedFactory s_pppSeedFactory;
CPPPTimeoutFactory s_pppTimeoutFactory;
CPPPConvergedCriteriaFactory s_pppConvergedCriteriaFactory;
CPPPSourceFactory s_pppSourceFactory;
CAssignLBandBeamFactory s_assignLBandBeamFactory;
CPPPBasicConvergedCriteriaFactory s_pppBasicConvergedCriteriaFactory;

constexpr int kCommandBody = LogFrame::kHeaderLength;
// The encoder pads beam names shorter than this with one "0".
constexpr int kPaddedBeamNameLength = 4;
} // namespace

void CFix::readEcho(const QByteArray& message)
{
    // The braced list fills CFixInfo in declaration order, so both orders must change together.
    m_fix = {field<qint32>(message, 0), field<double>(message, 4), field<double>(message, 12),
             field<double>(message, 20)};
}

void CPosave::readEcho(const QByteArray& message)
{
    m_settings = {field<qint32>(message, 0), field<float>(message, 4), field<float>(message, 8),
                  field<float>(message, 12)};
}

void CPSRDiffSource::readEcho(const QByteArray& message)
{
    m_sourceType = field<qint32>(message, 0);
    LogFrame::copyBytes(message, kCommandBody + 4, m_stationId, kStationIdLength);
}

void CRTKSource::readEcho(const QByteArray& message)
{
    m_source.sourceType = field<qint32>(message, 0);
    // Copies 5 of the 8 bytes that follow the source type; the last three are not kept.
    LogFrame::copyBytes(message, kCommandBody + 4, m_source.stationId, CRTKSourceInfo::kStationIdLength);
}

void CSBASControl::readEcho(const QByteArray& message)
{
    m_switch = field<qint32>(message, 0);
    m_system = field<qint32>(message, 4);
    m_prn = field<qint32>(message, 8);
    m_testMode = field<qint32>(message, 12);
}

void CRTKNetwork::readEcho(const QByteArray& message)
{
    m_mode = field<qint32>(message, 0);
    m_networkId = field<qint32>(message, 4);
}

void CSBASTimeout::readEcho(const QByteArray& message)
{
    m_mode = field<qint32>(message, 0);
    m_timeout = field<double>(message, 4);
    m_secondValue = field<double>(message, 12);
}

void CPPPSeed::readEcho(const QByteArray& message)
{
    // One word, three doubles and four floats follow each other without padding: the floats start
    // at 20 + 8 = 28 and the last ends at 40 + 4 = 44, the echo length.
    m_seed = {field<qint32>(message, 0), field<double>(message, 4),  field<double>(message, 12),
              field<double>(message, 20), field<float>(message, 28), field<float>(message, 32),
              field<float>(message, 36), field<float>(message, 40)};
}

void CAssignLBandBeam::readEcho(const QByteArray& message)
{
    m_option = field<qint32>(message, 0);
    LogFrame::copyBytes(message, kCommandBody + 4, m_beamName, kBeamNameLength);
    // The 8 name bytes occupy offsets 4 to 11, so the three values start at 12.
    m_firstValue = field<quint32>(message, 12);
    m_secondValue = field<quint32>(message, 16);
    m_thirdValue = field<quint32>(message, 20);
}

QString CAssignLBandBeam::getBeamName() const
{
    QString name = LogFrame::text(m_beamName, kBeamNameLength);
    // An empty name also passes this test, as 0 equals 0.
    if (name.count(QLatin1Char('0')) == name.size())
        return QString();
    // A 3-character name is 4 long once padded, hence the limit: "98W0" reads as "98W", while the
    // 5-character "ABCD0" keeps its zero.
    if (name.size() <= kPaddedBeamNameLength && name.endsWith(QLatin1Char('0')))
        name.chop(1);
    return name;
}
