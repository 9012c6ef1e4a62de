/*
 * Fills, words and looks up the per-command results of a configuration record. Each record starts
 * with the tracked commands entered as awaited; later answers and verdicts replace those entries,
 * and commandOutcomeText() turns them into text for the pages. The named response fields are
 * separate storage, reached by id through responseCodeField().
 */
#include "FullViewWizardInfo.h"

#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"

// Built on the first call, because every record's constructor reads it, even that of a static
// record at load time.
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
    // Clearing comes first because an id outside the list, such as 1949, would otherwise keep its
    // old answer. The named response fields are not touched here.
    commandResponses.clear();
    commandVerdicts.clear();
    for (quint16 id : trackedCommandIds())
        setCommandVerdict(id, SubmissionOutcome::Awaited);
}

QString FullViewWizardInfo::commandOutcomeText(quint16 messageId) const
{
    const SubmissionOutcome verdict = commandVerdict(messageId);
    // A receiver's answer goes before the save's own text, so an answered command 19 is worded by
    // its code even when saveConfigText is set.
    if (SubmissionOutcomes::isReceiversAnswer(verdict))
        return CGPSDataHelper::commandResponseText(commandResponses.value(messageId, -1));
    // SAVECONFIG says in the save's own words why the receiver did not answer it.
    constexpr quint16 kSaveConfigId = 19;
    if (messageId == kSaveConfigId && !saveConfigText.isEmpty())
        return saveConfigText;
    switch (verdict) {
    case SubmissionOutcome::NotSent: return QCoreApplication::translate("CPositionModeWidget", "Not sent");
    case SubmissionOutcome::LinkLost: return CSubmissionTracker::linkLostText();
    case SubmissionOutcome::NotKnown: return CSubmissionOutcomeList::Wording().notKnown;
    // Still awaited when judged: the wizard's loader gave up first.
    default: return QCoreApplication::translate("CPositionModeWidget", "No answer from the receiver");
    }
}

// The pointer leads into this record, not into its copies, and is valid only while the record
// lives. Writing through it leaves both maps alone: storing 1 for id 44 changes fixResponse, but
// commandVerdict(44) stays as it was until setCommandResponse() or setCommandVerdict() is called.
qint32* FullViewWizardInfo::responseCodeField(quint16 messageId)
{
    switch (messageId) {
    case 3: return &interfaceModeResponse;
    case 19: return &saveConfigResponse;
    case 36: return &unlogResponse;
    case 44: return &fixResponse;
    case 173: return &posaveResponse;
    case 493: return &psrdiffSourceResponse;
    case 494: return &rtkSourceResponse;
    case 652: return &sbasControlResponse;
    case 763: return &movingBaseResponse;
    case 910: return &rtkTimeoutResponse;
    case 951: return &rtkNetworkResponse;
    case 1000: return &sbasCutoffResponse;
    case 1001: return &sbasTimeoutResponse;
    case 1260: return &genRtkCorrectionsResponse;
    case 1296: return &genDiffCorrectionsResponse;
    case 1449: return &psrdiffSourceTimeoutResponse;
    case 1450: return &psrdiffTimeoutResponse;
    case 1544: return &pppSeedResponse;
    case 1560: return &pppTimeoutResponse;
    case 1566: return &pppConvergedResponse;
    case 1707: return &pppSourceResponse;
    case 1733: return &lbandAssignResponse;
    case 1949: return &pppBasicConvergedResponse;
    default: return nullptr;
    }
}

FullViewWizardInfo FullViewWizardInfo::fromVariant(const QVariant& value)
{
    // The type must match exactly, with no conversion tried; an empty variant gives a default
    // record, with submissionsSent 0 and the tracked commands awaited.
    if (value.userType() == qMetaTypeId<FullViewWizardInfo>())
        return value.value<FullViewWizardInfo>();
    return FullViewWizardInfo();
}
