#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "CHedraConfigWizardData.h"

// The review page's verdict on a list it sent, from the verdicts of the
// record: which answers the list awaits, whether they are all in and all
// accepted, and the lines naming the commands that were not. Plain functions;
// any thread.
#include "CSubmissionOutcomeList.h"

namespace HedraReview {

// The part of a master's disabling list that was sent (see
// masterRoleEndCommands): all of it, the commands ending the role, or the
// ones clearing what it left.
enum class DisablePart { Whole, RoleEnd, Cleanup };

// What the list last sent holds, beyond what every list holds.
struct CSentList
{
    DisablePart part = DisablePart::Whole;
    bool rover = false;              // the rover's list, else the master's
    bool saves = false;              // it ends with SAVECONFIG
    bool setsUpSerialPort = false;   // it holds SERIALCONFIG
    bool roverFix = false;           // the rover's list clears a fixed position
    bool staticMaster = false;       // the master is a static one (FIX or POSAVE)
    bool fixedPosition = false;      // the static master's position is fixed, not surveyed
};

// The verdicts on the commands a configuring (disabling) list awaits, in the
// order it sends them.
QVector<SubmissionOutcome> configureAnswers(const CHedraConfigWizardData& record, const CSentList& list);
QVector<SubmissionOutcome> disableAnswers(const CHedraConfigWizardData& record, const CSentList& list);
// Whether every command has its verdict (none awaited).
bool allAnswered(const QVector<SubmissionOutcome>& verdicts);
bool allAccepted(const QVector<SubmissionOutcome>& verdicts);
// Whether any command the record tracks has `verdict`.
bool hasVerdict(const CHedraConfigWizardData& record, SubmissionOutcome verdict);
// Lines naming the commands of `commands` that were not accepted, each after
// a line break, with what happened to it; empty when none. `unansweredToo`:
// one still awaited reads as not answered.
QString failedCommandsText(const CHedraConfigWizardData& record, const QStringList& commands,
                           bool unansweredToo = false);
// The verdict's words for what became of a command.
CSubmissionOutcomeList::Wording outcomeWording();
// Whether the lost link ended the submission: a command cut off, or only a
// SAVECONFIG kept from going. Nothing more is coming then.
bool endedByLostLink(const CHedraConfigWizardData& record);
// The first line of a failure: the lost link when it ended the submission,
// else `header`.
QString failureHeadline(const CHedraConfigWizardData& record, const QString& header);

} // namespace HedraReview
