#include "FullViewWizardInfo.h"

namespace {

// Registered once, before any record travels in a queued signal or a QVariant.
const int kMetaTypeId = qRegisterMetaType<FullViewWizardInfo>("FullViewWizardInfo");

} // namespace

const QList<quint16>& FullViewWizardInfo::trackedCommandIds()
{
    // INTERFACEMODE, GENERATERTKCORRECTIONS, MOVINGBASESTATION, FIX, POSAVE,
    // RTKSOURCE, RTKNETWORK, RTKTIMEOUT, SAVECONFIG, UNLOG,
    // GENERATEDIFFCORRECTIONS, PSRDIFFSOURCE, PSRDIFFSOURCETIMEOUT,
    // PSRDIFFTIMEOUT, SBASCONTROL, SBASECUTOFF, SBASTIMEOUT, PPPTIMEOUT,
    // PPPSOURCE, PPPSEED, PPPCONVERGEDCRITERIA, ASSIGNLBANDBEAM.
    static const QList<quint16> ids = {3,    1260, 763,  44,   173,  494,  951,  910,
                                       19,   36,   1296, 493,  1449, 1450, 652,  1000,
                                       1001, 1560, 1707, 1544, 1566, 1733};
    return ids;
}

void FullViewWizardInfo::resetCommandResponses()
{
    commandResponses.clear();
    for (quint16 id : trackedCommandIds())
        commandResponses.insert(id, -1);
}

FullViewWizardInfo FullViewWizardInfo::fromVariant(const QVariant& value)
{
    Q_UNUSED(kMetaTypeId)
    if (value.userType() == qMetaTypeId<FullViewWizardInfo>())
        return value.value<FullViewWizardInfo>();
    return FullViewWizardInfo();
}
