#pragma once

#include <QStringList>

#include "CHedraConfigWizardData.h"

// The configuring and disabling command lists of the heading roles, built
// from what the review page's form asks for (in receiver codes) and the
// receiver's record. Only what the form changes is sent: a serial rate only
// when it differs, the interface mode of a port kept where the form does not
// touch it. Plain functions; any thread.

// A role's serial settings: SERIALCONFIG goes only for a serial corrections
// port whose rate differs from the receiver's.
struct CHedraSerialSetup
{
    int port = 0;
    uint baudRate = 0;
    bool send = false;
};

// The master's part of the form.
struct CHedraMasterSetup
{
    CHedraSerialSetup serial;
    bool moving = false;      // a moving base station, else a static one
    bool advanced = false;    // the advanced groups are on show
    bool fixedPosition = true;   // FIX, else an auto survey (POSAVE)
    int txPort = 0;
    int txType = 0;
    int rxPort = 0;
    int rxType = 0;
    // The transmitting and receiving ports were set up apart (a moving
    // master with the advanced groups on show).
    bool splitPorts = false;
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
    float surveyHours = 0.0f;   // POSAVE's limit; the input shows minutes
    float horizontalStdDev = 0.0f;
    float verticalStdDev = 0.0f;
    double observationPeriod = 0.0;
    double referencePeriod = 0.0;
};

// The rover's part of the form.
struct CHedraRoverSetup
{
    CHedraSerialSetup serial;
    int rxPort = 0;
    int rxType = 0;
};

QStringList masterConfigureCommands(const CHedraMasterSetup& setup, const CHedraConfigWizardData& record);
// A master's disabling list in its two parts: the commands that end the
// role (INTERFACEMODE, for a moving master MOVINGBASESTATION first), then,
// once those were accepted, the ones that clear what the role left behind
// (FIX NONE and POSAVE off of a static master, the unlogs of the correction
// logs). masterDisableCommands is the two together.
QStringList masterRoleEndCommands(const CHedraMasterSetup& setup, const CHedraConfigWizardData& record);
QStringList masterCleanupCommands(const CHedraMasterSetup& setup);
QStringList masterDisableCommands(const CHedraMasterSetup& setup, const CHedraConfigWizardData& record);
// A receiver that holds a fixed position gets it cleared (`roverFix`).
QStringList roverConfigureCommands(const CHedraRoverSetup& setup, const CHedraConfigWizardData& record,
                                   bool* roverFix);
QStringList roverDisableCommands(const CHedraRoverSetup& setup, const CHedraConfigWizardData& record);
