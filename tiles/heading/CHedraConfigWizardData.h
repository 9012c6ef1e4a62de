#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QStringList>

#include "CLogList.h"
#include "CPortConfigDecoders.h"
#include "SubmissionOutcome.h"

// The receiver's heading set-up as the heading feature knows it: role,
// corrections port and format, capabilities, the dual-antenna and dual-card
// settings, the response code of each configuring command (the receiver's,
// -1 none yet) with what became of it (verdictOf), and
// the receiver's interface modes, serial ports, logs, POSAVE and FIX settings
// and position. A plain value, carried in a QVariant.
struct CHedraConfigWizardData
{
    struct PosaveSettings
    {
        qint32 state = -1;
        float maximumTime = 0.0f;
        float maximumHorizontalStdDev = 0.0f;
        float maximumVerticalStdDev = 0.0f;
    };
#pragma pack(push, 1)
    // Packed as in the FIX log body.
    struct FixSettings
    {
        qint32 fixType = -1;
        double latitude = 0.0;
        double longitude = 0.0;
        double height = 0.0;
    };
#pragma pack(pop)

    static constexpr int kSpareResponseCount = 4;

    CHedraConfigWizardData() { reset(); }
    // Every field back to its initial value.
    void reset();
    // The response field of a command id the record tracks, or null.
    qint32* responseField(quint16 id);
    // The receiver's code of a command the record tracks (-1 none yet, or
    // an id it does not track).
    qint32 responseCode(quint16 id) const;
    // What became of a command the record tracks: the submission tracker's
    // verdict where it gave one, else the receiver's code judged (none yet:
    // awaited).
    SubmissionOutcome verdictOf(quint16 id) const;
    // Every tracked command back to "none yet", awaited.
    void clearResponses();

    // 0 nothing (or a faulty set-up), 1 MASTER, 2 ROVER, 3 dual antenna,
    // 4 dual card; -1 not determined yet.
    qint32 systemType;
    qint32 port;            // receiver port code (COM1 = 1)
    qint32 correctionsType; // interface mode (3 RTCA, 35 ORVANEX)
    bool hedraHeadingSupported;
    QColor tileColor;
    bool dualAntennaSupported;
    qint32 dualAntennaSwitch;
    qint32 dualAntennaObsRate;
    qint32 dualAntennaPosRate;
    bool dualCardSystem;
    qint32 dualCardSwitch;
    qint32 movingBaseStationResponse;
    qint32 interfaceModeResponse;
    qint32 serialConfigResponse;
    qint32 fixResponse;
    qint32 posaveResponse;
    qint32 saveConfigResponse;
    qint32 dualAntennaResponse;
    qint32 dualCardResponse;
    qint32 spareResponses[kSpareResponseCount];
    qint32 movingBaseStation;
    QList<CInterfaceModeInfo> interfaceModes;
    QList<CSerialConfigInfo> serialConfigs;
    PosaveSettings posaveSettings;
    FixSettings fixSettings;
    QList<CLogListInfo> logList;
    double latitude;
    double longitude;
    double height;
    qint32 positionType;
    // The tile's submission is still under way (answers may be judged
    // before it has closed).
    bool submissionRunning;
    // A list waits for a running submission or save before it is sent; the
    // page shows it waiting and judges nothing meanwhile.
    bool submissionWaiting;
    // The lost link ended the last submission, also when it cut off no
    // command written (a SAVECONFIG it kept from going, say).
    bool submissionLinkLost;
    // The tracker's verdicts on the tracked commands, by id: every outcome it
    // gave (not sent, no answer, the link lost among them), awaited for a
    // command of a list that waits. A command without an entry is judged by
    // its code.
    QMap<quint16, SubmissionOutcome> commandVerdicts;
    // The last submission's commands whose answers no response field keeps
    // (the correction logs' LOG and UNLOG, the unlog lines), each not
    // accepted worded as the verdict lists it.
    QStringList otherCommandFailures;
};

Q_DECLARE_METATYPE(CHedraConfigWizardData)

// The record held in `value`, a default record when it holds none.
CHedraConfigWizardData hedraConfigWizardData(const QVariant& value);
