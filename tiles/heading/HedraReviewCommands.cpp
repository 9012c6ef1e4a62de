/*
 * Turns a master or rover setup into ordered lists of receiver commands, for configuring the role
 * and for ending it again. The functions only build text and send nothing. The setup says what the
 * user wants, while the record supplies what the receiver reported, so that a port's other
 * direction keeps its mode when one direction changes.
 */
#include "HedraReviewCommands.h"

#include "CommandEncoders.h"
#include "HedraReviewReceiver.h"

using namespace HedraReview;

QStringList masterConfigureCommands(const CHedraMasterSetup& setup, const CHedraConfigWizardData& record)
{
    QStringList commands;
    // A serial change goes first and resets the rest of the port's settings: parity 0, 8 data
    // bits, 1 stop bit, handshake 0 and break detection 0. The rover keeps the reported ones
    // instead.
    if (setup.serial.send)
        commands << buildSerialConfigCommand(setup.serial.port, setup.serial.baudRate, 0, 8, 1, 0, 0);
    commands << encodeMovingBaseStationCommand(setup.moving ? 1 : 0);
    const int tx = setup.txPort;
    const int txType = setup.txType;
    if (!setup.moving) {
        commands << buildInterfaceModeCommand(tx, kOrvaneMode, txType, 0);
        // A survey needs both conditions. With advanced false, the fix command is used even if
        // fixedPosition is false too.
        if (setup.advanced && !setup.fixedPosition)
            commands << buildPosaveCommand(1, setup.surveyHours, setup.horizontalStdDev,
                                           setup.verticalStdDev);
        else
            commands << buildFixCommand(kFixPosition, setup.latitude, setup.longitude, setup.height);
    } else if (setup.advanced) {
        const int rx = setup.rxPort;
        // Each command sets both directions of a port, so two ports need two commands, each
        // repeating the reported mode of the direction it leaves alone. On a shared port the
        // second would put the reported transmit mode back over txType, hence the single command
        // below.
        if (tx != rx) {
            commands << buildInterfaceModeCommand(tx, receiveModeOf(record, tx), txType, 1);
            commands << buildInterfaceModeCommand(rx, setup.rxType, transmitModeOf(record, rx), 1);
        } else {
            commands << buildInterfaceModeCommand(rx, setup.rxType, txType, 1);
        }
    } else {
        commands << buildInterfaceModeCommand(tx, receiveModeOf(record, tx), txType, 1);
    }
    // The first log of the pair runs at the observation period and the second at the reference
    // period, so their order matters.
    const QPair<quint16, quint16> logs = correctionLogs(txType);
    const int logPort = logPortOf(tx);
    commands << buildLogCommand(logs.first, kOnTime, setup.observationPeriod, 0.0, 0, logPort);
    commands << buildLogCommand(logs.second, kOnTime, setup.referencePeriod, 0.0, 0, logPort);
    return commands;
}

QStringList masterRoleEndCommands(const CHedraMasterSetup& setup, const CHedraConfigWizardData& record)
{
    QStringList commands;
    const int tx = setup.txPort;
    if (!setup.moving) {
        commands << buildInterfaceModeCommand(tx, receiveModeOf(record, tx), kOrvaneMode, 0);
        return commands;
    }
    commands << encodeMovingBaseStationCommand(0);
    const int rx = setup.rxPort;
    // Only the directions the role used are set to kOrvaneMode. With tx and rx on one port that
    // means both directions in a single command.
    if (setup.splitPorts && tx != rx) {
        commands << buildInterfaceModeCommand(tx, receiveModeOf(record, tx), kOrvaneMode, 0);
        commands << buildInterfaceModeCommand(rx, kOrvaneMode, transmitModeOf(record, rx), 0);
    } else if (setup.splitPorts) {
        commands << buildInterfaceModeCommand(rx, kOrvaneMode, kOrvaneMode, 0);
    } else {
        commands << buildInterfaceModeCommand(tx, receiveModeOf(record, tx), kOrvaneMode, 0);
    }
    return commands;
}

QStringList masterCleanupCommands(const CHedraMasterSetup& setup)
{
    QStringList commands;
    const int tx = setup.txPort;
    if (!setup.moving) {
        commands << buildFixCommand(kFixNone, setup.latitude, setup.longitude, setup.height);
        // Ends a survey by passing 0 where configuring passes 1. It depends on fixedPosition
        // alone, so it is also queued when advanced is false.
        if (!setup.fixedPosition)
            commands << buildPosaveCommand(0, 0.01f, 0.0f, 0.0f);
    }
    const QPair<quint16, quint16> logs = correctionLogs(setup.txType);
    // This one combination uses ready-made text that carries its own line ending; COM2 with
    // another correction type goes through the encoder. Testing the first log is enough, because
    // both come from the same pair.
    if (tx == kComTwo && logs.first == kOrvanexObsLog) {
        commands << QStringLiteral("unlog com2 ORVANEXOBSB\r\n");
        commands << QStringLiteral("unlog com2 ORVANEXREFB\r\n");
    } else {
        const int logPort = logPortOf(tx);
        commands << encodeUnlogCommand(logPort, logs.first, 0, 0);
        commands << encodeUnlogCommand(logPort, logs.second, 0, 0);
    }
    return commands;
}

QStringList masterDisableCommands(const CHedraMasterSetup& setup, const CHedraConfigWizardData& record)
{
    // Interface modes are put back before the fix and the logs are cleared.
    return masterRoleEndCommands(setup, record) + masterCleanupCommands(setup);
}

QStringList roverConfigureCommands(const CHedraRoverSetup& setup, const CHedraConfigWizardData& record,
                                   bool* roverFix)
{
    QStringList commands;
    if (setup.serial.send) {
        // The port's other settings stay as the receiver reports them.
        const CSerialConfigInfo* entry = serialConfigOf(record, setup.serial.port);
        // Without a reported entry for the port, parity and break detection go out as -1, with 8
        // data bits, 1 stop bit and handshake 0.
        if (entry)
            commands << buildSerialConfigCommand(setup.serial.port, setup.serial.baudRate, int(entry->parity),
                                                 entry->dataBits, entry->stopBits, int(entry->handshake),
                                                 int(entry->breakDetection));
        else
            commands << buildSerialConfigCommand(setup.serial.port, setup.serial.baudRate, -1, 8, 1, 0, -1);
    }
    const int rx = setup.rxPort;
    commands << buildInterfaceModeCommand(rx, setup.rxType, transmitModeOf(record, rx), 1);
    *roverFix = record.positionType == 1;
    // The flag tells the caller whether a fix removal was queued. It is written on each call, so
    // roverFix must not be null.
    if (*roverFix)
        commands << buildFixCommand(kFixNone, record.fixSettings.latitude, record.fixSettings.longitude,
                                    record.fixSettings.height);
    return commands;
}

QStringList roverDisableCommands(const CHedraRoverSetup& setup, const CHedraConfigWizardData& record)
{
    // Resets only the receive direction and repeats the reported transmit mode.
    return {buildInterfaceModeCommand(setup.rxPort, kOrvaneMode, transmitModeOf(record, setup.rxPort), 0)};
}
