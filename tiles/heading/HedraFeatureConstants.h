#pragma once

#include <QString>

// The heading feature's shared vocabulary: the wizard's field keys, the
// keyword values stored under them, the step captions, defaults, port-name
// prefixes and the texts of the review page. Created once during static
// initialisation; the translatable ones pass through the translation function
// then. Keyword values are compared case-sensitively.
namespace HedraConstants {

// Field keys (every value is a string).
extern const QString kSelectHedraSystem;
extern const QString kMovingBaseStation;
extern const QString kFixLat;
extern const QString kFixLong;
extern const QString kFixAlt;
extern const QString kMasterPort;
extern const QString kMasterCorrectionsType;
extern const QString kMasterBaudRate;
extern const QString kRoverPort;
extern const QString kRoverCorrectionsType;
extern const QString kRoverBaudRate;
extern const QString kDualAntennaSwitch;
extern const QString kDualAntennaObsRate;
extern const QString kDualAntennaPosRate;

// Keyword values.
extern const QString kMasterSystem;
extern const QString kRoverHedraSystem;
extern const QString kYes;
extern const QString kNo;
extern const QString kSwitchEnable;
extern const QString kSwitchDisable;
extern const QString kOrvanex;
extern const QString kRtca;

// Step captions (translatable).
extern const QString kStepSystem;
extern const QString kStepMode;
extern const QString kStepMovingBaseStation;
extern const QString kStepFixPosition;
extern const QString kStepPort;
extern const QString kStepCorrectionsType;
extern const QString kStepBaudRate;
extern const QString kStepSwitch;
extern const QString kStepOutputRate;
extern const QString kStepReviewSummary;

// Defaults and prefixes.
extern const QString kDefaultPort;
extern const QString kDefaultBaudRate;
extern const QString kDefaultHeadingOutputRate;
extern const QString kDefaultPositionOutputRate;
extern const QString kSerialPortPrefix;
extern const QString kNetworkPortPrefix;

// Texts of the review page and the mode page.
extern const QString kInterfaceMode;
extern const QString kInterfaceModeTx;
extern const QString kLogRtcaObs;
extern const QString kLogRtcaRef;
extern const QString kLogOrvanexObs;
extern const QString kLogOrvanexRef;
extern const QString kReviewSummaryTitle;
extern const QString kSummaryScreenTitle;
extern const QString kRoleMaster;
extern const QString kRoleRover;
extern const QString kHedraMasterPrefix;
extern const QString kHedraRoverPrefix;
extern const QString kConfigurationFailed;

// Help documents of the review page (rich text).
extern const QString kHelpCorrectionLogs;
extern const QString kHelpMovingBaseStation;
extern const QString kHelpInterfaceModeTx;
extern const QString kHelpSerialConfigTx;
extern const QString kHelpInterfaceModeRx;
extern const QString kHelpSerialConfigRx;
extern const QString kHelpFixPosition;

} // namespace HedraConstants
