/*
 * Gives the heading record its starting values and translates command ids into response fields and
 * outcomes. responseField() holds the one mapping from id to field; responseCode() reads through
 * it, and verdictOf() falls back on that code when the tracker has left no verdict.
 * hedraConfigWizardData() is the way back from a QVariant to a record.
 */
#include "CHedraConfigWizardData.h"

#include <QVariant>

#include "CTheme.h"

namespace {
const int s_metaType = qRegisterMetaType<CHedraConfigWizardData>("CHedraConfigWizardData");
} // namespace

void CHedraConfigWizardData::reset()
{
    // The constructor relies on this method for its plain number and flag fields, which have no
    // initialisers of their own, so a new one needs a line here. -1 stands for not known yet and
    // stays distinct from a reported 0.
    systemType = -1;
    port = -1;
    correctionsType = -1;
    hedraHeadingSupported = false;
    tileColor = CTheme::tileBackground();
    dualAntennaSupported = false;
    dualAntennaSwitch = -1;
    dualAntennaObsRate = -1;
    dualAntennaPosRate = -1;
    dualCardSystem = false;
    dualCardSwitch = -1;
    movingBaseStationResponse = -1;
    interfaceModeResponse = -1;
    serialConfigResponse = -1;
    fixResponse = -1;
    posaveResponse = -1;
    saveConfigResponse = -1;
    dualAntennaResponse = -1;
    dualCardResponse = -1;
    for (qint32& spare : spareResponses)
        spare = -1;
    movingBaseStation = -1;
    interfaceModes.clear();
    serialConfigs.clear();
    posaveSettings = PosaveSettings();
    fixSettings = FixSettings();
    logList.clear();
    latitude = 0.0;
    longitude = 0.0;
    height = 0.0;
    positionType = -1;
    submissionRunning = false;
    submissionWaiting = false;
    submissionLinkLost = false;
    commandVerdicts.clear();
}

// The pointer leads into this record and is valid only as long as the record lives. Check it for
// null, the result for an id outside the switch.
qint32* CHedraConfigWizardData::responseField(quint16 id)
{
    // SERIALCONFIG, MOVINGBASESTATION, INTERFACEMODE, FIX, POSAVE,
    // SAVECONFIG, DUALANTENNAHEDRA, DUALCARDCONFIG.
    switch (id) {
    case 1246: return &serialConfigResponse;
    case 763: return &movingBaseStationResponse;
    case 3: return &interfaceModeResponse;
    case 44: return &fixResponse;
    case 173: return &posaveResponse;
    case 19: return &saveConfigResponse;
    case 1761: return &dualAntennaResponse;
    case 1660: return &dualCardResponse;
    default: return nullptr;
    }
}

qint32 CHedraConfigWizardData::responseCode(quint16 id) const
{
    // The cast lets this const method share the switch in responseField(); the field is only read
    // through the pointer.
    const qint32* field = const_cast<CHedraConfigWizardData*>(this)->responseField(id);
    return field ? *field : -1;
}

SubmissionOutcome CHedraConfigWizardData::verdictOf(quint16 id) const
{
    const auto found = commandVerdicts.constFind(id);
    // A tracker verdict wins over the response code, since it also covers outcomes without any
    // code, such as a lost link.
    if (found != commandVerdicts.constEnd())
        return found.value();
    const qint32 code = responseCode(id);
    // For id 44 without a verdict, a fixResponse of -1 gives Awaited and any other code is judged
    // by ofResponseCode(). An untracked id also reads as -1 and so gives Awaited.
    return code == -1 ? SubmissionOutcome::Awaited : SubmissionOutcomes::ofResponseCode(code);
}

void CHedraConfigWizardData::clearResponses()
{
    for (qint32* code : {&serialConfigResponse, &movingBaseStationResponse, &interfaceModeResponse, &fixResponse,
                         &posaveResponse, &saveConfigResponse})
        *code = -1;
    // Verdicts take precedence in verdictOf(), so old ones left here would hide the reset codes.
    commandVerdicts.clear();
    submissionLinkLost = false;
}

CHedraConfigWizardData hedraConfigWizardData(const QVariant& value)
{
    Q_UNUSED(s_metaType)
    if (value.canConvert<CHedraConfigWizardData>())
        return value.value<CHedraConfigWizardData>();
    return CHedraConfigWizardData();
}
