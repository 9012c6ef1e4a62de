#include "CHedraConfigWizardData.h"

#include <QVariant>

#include "CTheme.h"

namespace {
const int s_metaType = qRegisterMetaType<CHedraConfigWizardData>("CHedraConfigWizardData");
} // namespace

void CHedraConfigWizardData::reset()
{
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
}

CHedraConfigWizardData hedraConfigWizardData(const QVariant& value)
{
    Q_UNUSED(s_metaType)
    if (value.canConvert<CHedraConfigWizardData>())
        return value.value<CHedraConfigWizardData>();
    return CHedraConfigWizardData();
}
