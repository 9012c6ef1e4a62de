#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "CGPSDataHelper.h"
#include "CLbandTrackStat.h"
#include "CPortConfigDecoders.h"
#include "CPositionModeLogs.h"
#include "GridTypes.h"
#include "SubmissionOutcome.h"

// One positioning role found on a receiver port.
struct CPositionModeEntry
{
    enum eKind : qint32 {
        eRtkBase = 1,
        eRtkRover = 2,
        eRtkMovingBase = 3,
        ePsrdiffBase = 4,
        ePsrdiffRover = 5,
        ePsrdiffMovingBase = 6
    };

    qint32 kind = 0;
    // The port's transmit mode for a base, its receive mode for a rover
    // (interface-mode value).
    qint32 correctionsType = 0;
    // The port value of the INTERFACEMODE record.
    qint32 port = 0;

    bool operator==(const CPositionModeEntry& other) const
    {
        return kind == other.kind && correctionsType == other.correctionsType && port == other.port;
    }
};

// The available, configured and active positioning modes, as the tile last
// worked them out.
struct CPositionModeStatus
{
    QSize tileDimensions;                         // invalid until the tile was sized
    GRIDSquaredTileSize tileSize = eNoTileSize;
    bool dualFrequency = false;
    bool isZnr7kfdReceiver = false;
    QList<CGPSDataHelper::ePositionMode> supportedModes;
    QList<CGPSDataHelper::ePositionMode> configuredModes;   // in the order PPP, SBAS, RTK, PSRDiff
    QList<CGPSDataHelper::ePositionMode> activeModes;       // same order
    QList<CPositionModeEntry> configuredRtk;
    QList<CPositionModeEntry> configuredPsrdiff;
    QList<CPositionModeEntry> activeRtk;
    QList<CPositionModeEntry> activePsrdiff;
    qint32 networkRtkMode = 0;
    qint32 sbasSystem = -1;
    qint32 sbasSatellitesUsed = 0;
    float sbasElevationCutoff = 0.0f;
    qint32 sbasTestMode = 0;
    qint32 sbasPrn = 0;
    qint32 lbandAssignOption = -1;
};

// The receiver's positioning configuration as the position-mode agent decoded
// it: what the receiver model allows, the last known parameters of every
// command the position-mode wizard can send, the last response code of each,
// and the mode lists the tile fills in. A response code is the receiver's
// own (1: accepted), -1 without one; what became of a command (awaited,
// accepted, refused, no answer, not sent, the link lost) is its verdict, the
// submission tracker's outcome, kept beside the code. Unknown
// enumerations read -1, unknown numbers 0. Travels by value (also inside a
// QVariant); every holder but the agent works on a copy.
struct FullViewWizardInfo
{
    FullViewWizardInfo() { resetCommandResponses(); }

    // Empties the command-response and verdict maps and enters -1, awaited,
    // for every tracked command but PPPBASICCONVERGEDCRITERIA, which is
    // entered once answered.
    void resetCommandResponses();
    // The receiver's answer code, judged (-1, no answer of the receiver's
    // yet: awaited).
    void setCommandResponse(quint16 messageId, qint32 responseCode)
    {
        commandResponses.insert(messageId, responseCode);
        commandVerdicts.insert(messageId, responseCode == -1 ? SubmissionOutcome::Awaited
                                                             : SubmissionOutcomes::ofResponseCode(responseCode));
    }
    // A verdict and the receiver's code that goes with it (-1 without one).
    void setCommandVerdict(quint16 messageId, SubmissionOutcome verdict, qint32 responseCode = -1)
    {
        commandResponses.insert(messageId, responseCode);
        commandVerdicts.insert(messageId, verdict);
    }
    // The verdict on `messageId`; awaited for one the record holds none of.
    SubmissionOutcome commandVerdict(quint16 messageId) const
    {
        return commandVerdicts.value(messageId, SubmissionOutcome::Awaited);
    }
    // The ids resetCommandResponses enters, in its order.
    static const QList<quint16>& trackedCommandIds();
    // The response-code field of the command `messageId`; null for an id the
    // record does not track.
    qint32* responseCodeField(quint16 messageId);

    // The record held in `value`; a default record when it holds another type.
    static FullViewWizardInfo fromVariant(const QVariant& value);
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    QString portName;
    bool rtkBaseSupported = false;
    bool rtkRoverSupported = false;
    bool networkRtkSupported = false;
    bool isZnr7kfdReceiver = false;

    qint32 genRtkCorrectionsResponse = -1;
    qint32 movingBaseResponse = -1;
    qint32 fixResponse = -1;
    qint32 posaveResponse = -1;
    qint32 interfaceModeResponse = -1;
    qint32 rtkTimeoutResponse = -1;
    qint32 rtkSourceResponse = -1;
    qint32 rtkNetworkResponse = -1;

    quint32 rtkTimeout = 0;
    qint32 rtkSourceType = -1;
    char rtkSourceId[5] = {};
    qint32 genRtkCorrectionsType = -1;
    qint32 genRtkCorrectionsPort = 0;
    qint32 movingBaseStation = 0;
    qint32 posaveState = -1;
    float posaveMaxTime = 0.0f;
    float posaveMaxHorizontalStdDev = 0.0f;
    float posaveMaxVerticalStdDev = 0.0f;
    quint32 fixType = 0;
    double fixLatitude = 0.0;
    double fixLongitude = 0.0;
    double fixHeight = 0.0;
    // The BESTPOS position as the receiver gave it, taken when the position
    // type changes.
    double bestPosLatitude = 0.0;
    double bestPosLongitude = 0.0;
    double bestPosHeight = 0.0;
    qint32 rtkNetworkMode = 0;
    qint32 rtkNetworkId = 0;

    QList<CLBandBeamInfo> lbandBeams;
    qint32 lbandAssignOption = -1;
    QString lbandBeamName;
    quint32 pppTimeout = 0;
    qint32 pppSource = -1;
    qint32 pppSeedOption = -1;
    double pppSeedLatitude = 0.0;
    double pppSeedLongitude = 0.0;
    double pppSeedHeight = 0.0;
    float pppSeedLatitudeStdDev = 0.0f;
    float pppSeedLongitudeStdDev = 0.0f;
    float pppSeedHeightStdDev = 0.0f;
    float pppSeedReserved = 0.0f;
    qint32 pppConvergedCriteria = -1;
    float pppConvergedTolerance = 0.0f;
    qint32 pppBasicConvergedCriteria = -1;
    float pppBasicConvergedTolerance = 0.0f;
    qint32 meridexAccessStatus = -1;     // CMeridexStatus::eMeridexAccessStatus
    QString meridexSubscriptionText;
    QString meridexRegionText;
    qint16 meridexInfoValue = 0;
    QList<CLbandTrackStatChannel> lbandChannels;
    bool pppOptionSupported = false;
    qint32 lbandAssignResponse = -1;
    qint32 pppTimeoutResponse = -1;
    qint32 pppSeedResponse = -1;
    qint32 pppConvergedResponse = -1;
    qint32 pppBasicConvergedResponse = -1;
    qint32 pppSourceResponse = -1;

    bool psrdiffBaseSupported = false;
    bool dgpsRoverSupported = false;
    qint32 psrdiffSourceType = -1;
    qint32 psrdiffSourceTimeoutMode = -1;
    quint32 psrdiffSourceTimeout = 0;
    quint32 psrdiffTimeout = 0;
    qint32 genDiffCorrectionsResponse = -1;
    qint32 psrdiffSourceResponse = -1;
    qint32 psrdiffSourceTimeoutResponse = -1;
    qint32 psrdiffTimeoutResponse = -1;

    float sbasElevationCutoff = 0.0f;
    qint32 sbasTimeoutMode = -1;
    double sbasTimeout = 0.0;
    qint32 sbasTestMode = 0;
    qint32 sbasSystem = -1;
    quint32 sbasPrn = 0;
    qint32 sbasControlResponse = -1;
    qint32 sbasCutoffResponse = -1;
    qint32 sbasTimeoutResponse = -1;

    QList<CInterfaceModeInfo> interfaceModes;
    QList<CSerialConfigInfo> serialConfigs;
    CPositionModeStatus modeStatus;
    qint32 saveConfigResponse = -1;
    // What the tile's save sequence reported (empty while none ended).
    QString saveConfigText;
    qint32 unlogResponse = -1;
    QMap<quint16, qint32> commandResponses;
    // What became of each command of commandResponses, by id.
    QMap<quint16, SubmissionOutcome> commandVerdicts;

    // The tile's submissions: how many it was handed, and how many of them
    // have their verdict (all answers in and the save done, or ended by the
    // lost link); whether the last judged one ended by the lost link.
    quint32 submissionsSent = 0;
    quint32 submissionsJudged = 0;
    bool submissionLinkLost = false;
    // The commands of the last judged submission whose answers this record
    // does not keep (the text commands, such as rtksource), one line
    // "<command> -- <what became of it>" for each refused, unanswered, not
    // sent or lost with the link.
    QStringList otherCommandFailures;

    // What became of the command, in the words a page lists it with.
    QString commandOutcomeText(quint16 messageId) const;
};

// Registered under "FullViewWizardInfo" on first use (not at load time, so a
// program that never carries a record keeps the name free).
Q_DECLARE_METATYPE(FullViewWizardInfo)
