/*
 * Defines the strings the heading wizard shares: keys and keyword values as fixed literals,
 * captions and titles passed through translation, and help documents assembled from rows of text.
 * They are built during static initialisation, in the order written here. Code in another source
 * file must not use them in its own static initialisers, because C++ leaves the order between
 * files unspecified.
 */
#include "HedraFeatureConstants.h"

#include <QCoreApplication>
#include <QStringList>

#include "HelpDocuments.h"

namespace {

// Pointers to literals are constant-initialised, so both contexts are ready before the first
// string below is built. Qt looks up a translation by context and source text, so changing either
// name detaches the existing translations.
const char* const kWizardContext = "CHedraConfigWizard";
const char* const kReviewContext = "CHedraWizardReviewSummaryPage";

QString tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

namespace HedraConstants {

// The extern declarations in the included header give these constants external linkage. Without
// them, a const at namespace scope would stay private to this file and its users would fail to
// link.
const QString kSelectHedraSystem = QStringLiteral("selectHedraSystem");
const QString kMovingBaseStation = QStringLiteral("movingBaseStation");
const QString kFixLat = QStringLiteral("fixLat");
const QString kFixLong = QStringLiteral("fixLong");
const QString kFixAlt = QStringLiteral("fixAlt");
const QString kMasterPort = QStringLiteral("masterPort");
const QString kMasterCorrectionsType = QStringLiteral("masterCorrectionsType");
const QString kMasterBaudRate = QStringLiteral("masterBaudRate");
const QString kRoverPort = QStringLiteral("roverPort");
const QString kRoverCorrectionsType = QStringLiteral("roverCorrectionsType");
const QString kRoverBaudRate = QStringLiteral("roverBaudRate");
const QString kDualAntennaSwitch = QStringLiteral("dualAntennaSwitch");
// The key spells OBS in capitals, unlike the constant's name, and the same goes for POS below. Use
// the constants, since a key retyped by hand easily misses.
const QString kDualAntennaObsRate = QStringLiteral("dualAntennaOBSRate");
const QString kDualAntennaPosRate = QStringLiteral("dualAntennaPOSRate");

// The two values are not formed alike: one is masterSystem, the other roverHedraSystem.
const QString kMasterSystem = QStringLiteral("masterSystem");
const QString kRoverHedraSystem = QStringLiteral("roverHedraSystem");
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");
const QString kSwitchEnable = QStringLiteral("switchEnable");
const QString kSwitchDisable = QStringLiteral("switchDisable");
const QString kOrvanex = QStringLiteral("ORVANEX");
const QString kRtca = QStringLiteral("RTCA");

const QString kStepSystem = tr(kWizardContext, "System");
const QString kStepMode = tr(kWizardContext, "Mode");
const QString kStepMovingBaseStation = tr(kWizardContext, "Moving Base Station");
const QString kStepFixPosition = tr(kWizardContext, "Fix Position");
const QString kStepPort = tr(kWizardContext, "Port");
const QString kStepCorrectionsType = tr(kWizardContext, "Corrections Type");
const QString kStepBaudRate = tr(kWizardContext, "Baud Rate");
const QString kStepSwitch = tr(kWizardContext, "Switch");
const QString kStepOutputRate = tr(kWizardContext, "Output Rate");
const QString kStepReviewSummary = tr(kWizardContext, "Review Summary");

// Defaults are text, like the field values they stand in for, so a number such as 115200 has to be
// converted before it is used as one.
const QString kDefaultPort = QStringLiteral("COM2");
const QString kDefaultBaudRate = QStringLiteral("115200");
const QString kDefaultHeadingOutputRate = QStringLiteral("1");
const QString kDefaultPositionOutputRate = QStringLiteral("1");
// The prefixes work only when tested at the start of a name: COM2 begins with CO, and a name
// beginning with ICO does not. A search anywhere in the name would find CO inside ICO as well.
const QString kSerialPortPrefix = QStringLiteral("CO");
const QString kNetworkPortPrefix = QStringLiteral("ICO");

const QString kInterfaceMode = QStringLiteral("Interface Mode");
const QString kInterfaceModeTx = QStringLiteral("Interface Mode(Tx)");
// These four bypass tr() and so read the same in every language.
const QString kLogRtcaObs = QStringLiteral("LOG RTCAOBS3 ONTIME");
const QString kLogRtcaRef = QStringLiteral("LOG RTCAREF ONTIME");
const QString kLogOrvanexObs = QStringLiteral("LOG ORVANEXOBS ONTIME");
const QString kLogOrvanexRef = QStringLiteral("LOG ORVANEXREF ONTIME");
// Same English text as kStepReviewSummary but under another context, so the two can be translated
// differently.
const QString kReviewSummaryTitle = tr(kReviewContext, "Review Summary");
const QString kSummaryScreenTitle = tr(kReviewContext, "Summary Screen");
const QString kRoleMaster = tr(kWizardContext, "MASTER");
const QString kRoleRover = tr(kWizardContext, "ROVER");
const QString kHedraMasterPrefix = QStringLiteral("Hedra MASTER");
const QString kHedraRoverPrefix = QStringLiteral("Hedra ROVER");
const QString kConfigurationFailed = tr(kReviewContext, "Configuration failed on the Receiver");

// document() runs during static initialisation, so it must not depend on a dynamically initialised
// global of another source file.
const QString kHelpCorrectionLogs = HelpDocuments::document(kReviewContext, {
    {"Period", "", true},
    {"", "Period of Observation Log and Reference Log", false},
});
const QString kHelpMovingBaseStation = HelpDocuments::document(kReviewContext, {
    {"Switch", "", true},
    {"Disable", "Do not transmit corrections without a fixed position.", false},
    {"Enable", "Transmit corrections without a fixed position.", false},
});
const QString kHelpInterfaceModeTx = HelpDocuments::document(kReviewContext, {
    {"Port", "", true},
    {"", "Port to transmit corrections.", false},
    {"", "", false},
    {"Correction Type", "", true},
    {"ORVANEX", "The port generates ORVANEX corrections.", false},
    {"RTCA", "The port generates RTCA corrections.", false},
});
// The trailing spaces in the first column belong to the source text; Qt matches translations on
// the exact string, so trimming them would change the lookup.
const QString kHelpSerialConfigTx = HelpDocuments::document(kReviewContext, {
    {"Port ", "Port to transmit corrections", true},
    {"Baud Rate ", "Communication baud rate (bps).", true},
    {"", "", false},
});
const QString kHelpInterfaceModeRx = HelpDocuments::document(kReviewContext, {
    {"Port", "", true},
    {"", "Port to receive corrections.", false},
    {"", "", false},
    {"Correction Type", "", true},
    {"ORVANEX", "The port accepts ORVANEX corrections.", false},
    {"RTCA", "The port accepts RTCA corrections.", false},
    {"CMR", "The port accepts CMR corrections.", false},
    {"RTCMV3", "The port accepts RTCMV3 Version 3.0 corrections.", false},
});
const QString kHelpSerialConfigRx = HelpDocuments::document(kReviewContext, {
    {"Port ", "Port to receive corrections", true},
    {"Baud Rate ", "Communication baud rate (bps).", true},
    {"", "", false},
});
// Takes no rows or context from here, so its wording has to be changed in HelpDocuments.
const QString kHelpFixPosition = HelpDocuments::fixPosition();

} // namespace HedraConstants
