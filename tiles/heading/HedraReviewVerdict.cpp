/*
 * Judges a submission from the verdicts the record holds per command. configureAnswers and
 * disableAnswers pick the verdicts that matter for the list described by CSentList; allAnswered
 * and allAccepted then reduce them to a yes or no. failedCommandsText works from the sent command
 * strings instead and words what went wrong, and failureHeadline supplies the line above it.
 * Nothing is stored here, so a call reflects the record at that moment, and the CSentList must
 * describe the list that was really sent.
 */
#include "HedraReviewVerdict.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include "CGPSDataHelper.h"
#include "CHedraConfigViewAgent.h"
#include "CSubmissionOutcomeList.h"

namespace HedraReview {

namespace {

using Outcome = CSubmissionTracker::Outcome;

// The page's texts keep the page's translation context.
QString pageText(const char* text) { return QCoreApplication::translate("CHedraWizardReviewSummaryPage", text); }

} // namespace

QVector<SubmissionOutcome> configureAnswers(const CHedraConfigWizardData& record, const CSentList& list)
{
    QVector<SubmissionOutcome> codes;
    if (list.saves)
        codes << record.verdictOf(CHedraConfigViewAgent::kSaveConfigId);
    codes << record.verdictOf(CHedraConfigViewAgent::kInterfaceModeId);
    // A master's list awaits this one whether the base is static or moving.
    if (!list.rover)
        codes << record.verdictOf(CHedraConfigViewAgent::kMovingBaseStationId);
    if (list.setsUpSerialPort)
        codes << record.verdictOf(CHedraConfigViewAgent::kSerialConfigId);
    if (list.rover) {
        if (list.roverFix)
            codes << record.verdictOf(CHedraConfigViewAgent::kFixId);
    } else if (list.staticMaster) {
        // A static master sends one position command, never both. With a fixed position, saving
        // and no serial setup, four verdicts are collected: SAVECONFIG, INTERFACEMODE,
        // MOVINGBASESTATION and FIX.
        codes << record.verdictOf(list.fixedPosition ? CHedraConfigViewAgent::kFixId : CHedraConfigViewAgent::kPosaveId);
    }
    return codes;
}

QVector<SubmissionOutcome> disableAnswers(const CHedraConfigWizardData& record, const CSentList& list)
{
    QVector<SubmissionOutcome> codes;
    if (list.saves)
        codes << record.verdictOf(CHedraConfigViewAgent::kSaveConfigId);
    // The rover's list is not split, so `part` is not looked at for it.
    if (list.rover) {
        codes << record.verdictOf(CHedraConfigViewAgent::kInterfaceModeId);
        return codes;
    }
    // A static master's disabling list sends no MOVINGBASESTATION.
    if (list.part != DisablePart::Cleanup) {
        // Whole passes this test and the next one and so collects both parts; RoleEnd stops after
        // this block and Cleanup enters only the next.
        codes << record.verdictOf(CHedraConfigViewAgent::kInterfaceModeId);
        if (!list.staticMaster)
            codes << record.verdictOf(CHedraConfigViewAgent::kMovingBaseStationId);
    }
    if (list.part != DisablePart::RoleEnd && list.staticMaster) {
        // FIX is awaited for both kinds of static master, POSAVE only where the position was
        // surveyed. A moving master adds nothing in this block, so its Cleanup part leaves the
        // vector empty unless the list saves.
        codes << record.verdictOf(CHedraConfigViewAgent::kFixId);
        if (!list.fixedPosition)
            codes << record.verdictOf(CHedraConfigViewAgent::kPosaveId);
    }
    return codes;
}

bool allAnswered(const QVector<SubmissionOutcome>& verdicts)
{
    // An empty vector counts as answered, and allAccepted likewise returns true for it.
    return std::all_of(verdicts.begin(), verdicts.end(), SubmissionOutcomes::isJudged);
}

bool allAccepted(const QVector<SubmissionOutcome>& verdicts)
{
    return std::all_of(verdicts.begin(), verdicts.end(),
                       [](SubmissionOutcome verdict) { return verdict == SubmissionOutcome::Accepted; });
}

bool hasVerdict(const CHedraConfigWizardData& record, SubmissionOutcome verdict)
{
    for (quint16 id : {CHedraConfigViewAgent::kSerialConfigId, CHedraConfigViewAgent::kMovingBaseStationId,
                       CHedraConfigViewAgent::kInterfaceModeId, CHedraConfigViewAgent::kFixId,
                       CHedraConfigViewAgent::kPosaveId, CHedraConfigViewAgent::kSaveConfigId})
        if (record.verdictOf(id) == verdict)
            return true;
    return false;
}

CSubmissionOutcomeList::Wording outcomeWording()
{
    CSubmissionOutcomeList::Wording wording;
    wording.separator = QStringLiteral(" -- ");
    wording.refused = [](const CSubmissionTracker::Slot& slot) {
        // The receiver's own words come first; the text looked up from the response code stands in
        // only when there are none.
        return slot.answerText.isEmpty() ? CGPSDataHelper::commandResponseText(slot.responseCode) : slot.answerText;
    };
    wording.noAnswer = pageText("No answer from the receiver");
    wording.notSent = pageText("Not sent");
    wording.linkLost = CSubmissionTracker::linkLostText();
    return wording;
}

QString failedCommandsText(const CHedraConfigWizardData& record, const QStringList& commands, bool unansweredToo)
{
    // The commands of this submission that were not accepted, each with
    // what happened to it: the receiver's refusal, no answer, never sent,
    // or cut off by the lost link.
    const struct
    {
        // The order of the rows is the order of the lines in the result.
        const char* name;
        quint16 id;
    } answers[] = {{"SERIALCONFIG", CHedraConfigViewAgent::kSerialConfigId},
                   {"MOVINGBASESTATION", CHedraConfigViewAgent::kMovingBaseStationId},
                   {"INTERFACEMODE", CHedraConfigViewAgent::kInterfaceModeId},
                   {"FIX", CHedraConfigViewAgent::kFixId},
                   {"POSAVE", CHedraConfigViewAgent::kPosaveId},
                   {"SAVECONFIG", CHedraConfigViewAgent::kSaveConfigId}};
    // Only the commands of the list last sent: a code an earlier one left
    // in the record is not this submission's.
    QSet<quint16> sent;
    // Commands are matched by message id, so their arguments play no part and a command sent twice
    // is still reported once.
    for (const QString& command : commands)
        sent << CSubmissionTracker::binaryMessageId(command);
    CSubmissionOutcomeList failures(outcomeWording());
    // In the order sent: the commands, then the SAVECONFIG that ends them.
    for (const auto& answer : answers) {
        // These lines are added before the test of `sent`, so they appear even when the list had
        // no SAVECONFIG, and they stand just ahead of its line when it had one.
        if (answer.id == CHedraConfigViewAgent::kSaveConfigId)
            for (const QString& line : record.otherCommandFailures)
                failures.addLine(line);
        if (!sent.contains(answer.id))
            continue;
        CSubmissionTracker::Slot slot;
        slot.name = QLatin1String(answer.name);
        slot.responseCode = record.responseCode(answer.id);
        // The slot is a working copy: the outcome may be replaced below, but the record keeps its
        // verdict. With `unansweredToo`, an awaited INTERFACEMODE becomes NoAnswer; an awaited
        // SAVECONFIG becomes Accepted, which keeps it out of the lines.
        slot.outcome = record.verdictOf(answer.id);
        // A command still awaited is named as unanswered only when asked,
        // and a SAVECONFIG without an answer may not have left yet: not named.
        if (slot.outcome == Outcome::Awaited)
            slot.outcome = unansweredToo && answer.id != CHedraConfigViewAgent::kSaveConfigId ? Outcome::NoAnswer
                                                                                            : Outcome::Accepted;
        failures.addSlot(slot);
    }
    QString text;
    // The break goes before the line, not after it, so the text can be appended directly to a
    // headline and stays empty when nothing failed.
    for (const QString& line : failures.lines())
        text += QLatin1Char('\n') + line;
    return text;
}

bool endedByLostLink(const CHedraConfigWizardData& record)
{
    // Both signs are needed: the flag also covers a loss that left no command with a LinkLost
    // verdict.
    return record.submissionLinkLost || hasVerdict(record, Outcome::LinkLost);
}

QString failureHeadline(const CHedraConfigWizardData& record, const QString& header)
{
    return CSubmissionOutcomeList().setLinkLost(endedByLostLink(record)).headline(header);
}

} // namespace HedraReview
