/*
 * Judges a submission purely from the wizard record. An awaited id counts only if commandResponses
 * has an entry for it, and SAVECONFIG is looked up under its own key when the caller says the list
 * saves. allResponsesKnown tells whether the waiting is over, and allResponsesPositive is
 * meaningful only after that. failureText takes the slots from commandOutcomes, adds SAVECONFIG
 * and lets CSubmissionOutcomeList produce the headline and lines.
 */
#include "FusorReviewVerdict.h"

#include <QCoreApplication>

#include "CGPSDataHelper.h"
#include "CSubmissionOutcomeList.h"
#include "FusorConfigTypes.h"

namespace FusorReview {

namespace {

// The record keeps SAVECONFIG's verdict under its id.
constexpr quint16 kSaveConfigKey = 19;

// The page's texts keep the page's translation context.
QString pageText(const char* text) { return QCoreApplication::translate("CFusorReviewSummaryWizardPage", text); }

} // namespace

// An awaited id without an entry is skipped and does not hold the result back, but at least one
// entry must exist. With ids 1428 and 383 and no save, a judged 1428 alone gives true; no entry
// for either gives false.
bool allResponsesKnown(const CFusorConfigWizardData& record, const QList<quint16>& awaitedIds, bool savesConfig)
{
    bool found = false;
    for (quint16 id : awaitedIds) {
        if (!record.commandResponses.contains(id))
            continue;
        if (!SubmissionOutcomes::isJudged(record.verdictOf(id)))
            return false;
        found = true;
    }
    if (!found)
        return false;
    return !savesConfig || SubmissionOutcomes::isJudged(record.verdictOf(kSaveConfigKey));
}

// Looks for a reason to say no, so a record with no entries and no save gives true. Ask
// allResponsesKnown first.
bool allResponsesPositive(const CFusorConfigWizardData& record, const QList<quint16>& awaitedIds, bool savesConfig)
{
    for (quint16 id : awaitedIds) {
        if (record.commandResponses.contains(id) && record.verdictOf(id) != SubmissionOutcome::Accepted)
            return false;
    }
    return !savesConfig || record.verdictOf(kSaveConfigKey) == SubmissionOutcome::Accepted;
}

QString responseText(int code)
{
    // -1 marks a missing answer, so it is worded here before the receiver's code table is
    // consulted.
    if (code == -1)
        return pageText("NO RESPONSE");
    return CGPSDataHelper::commandResponseText(code);
}

QList<CSubmissionTracker::Slot> commandOutcomes(const CFusorConfigWizardData& record,
                                                const QList<quint16>& awaitedIds)
{
    // The submission's own entries come first because they can hold two sends of one id, which the
    // per-id fallback below would merge into one.
    if (!record.commandOutcomes.isEmpty())
        return record.commandOutcomes;
    // A record without the submission's own entries: one per awaited id,
    // with the verdict the record keeps under it (one still awaited had no
    // answer).
    QList<CSubmissionTracker::Slot> outcomes;
    for (quint16 id : awaitedIds) {
        if (!record.commandResponses.contains(id))
            continue;
        CSubmissionTracker::Slot slot;
        slot.key = id;
        // The name is looked up by tracking key, which for SETINSROTATION is 3 and not its message
        // id 1921.
        slot.name = FusorCommandId::commandName(id);
        slot.responseCode = record.commandResponses.value(id);
        slot.outcome = record.verdictOf(id);
        if (!SubmissionOutcomes::isJudged(slot.outcome))
            slot.outcome = CSubmissionTracker::Outcome::NoAnswer;
        outcomes << slot;
    }
    return outcomes;
}

QString failureText(const CFusorConfigWizardData& record, const QList<quint16>& awaitedIds, bool savesConfig)
{
    CSubmissionOutcomeList::Wording wording;
    wording.separator = QStringLiteral(" -- ");
    wording.numbering = QStringLiteral("%1 %2");
    wording.refused = [](const CSubmissionTracker::Slot& slot) { return responseText(slot.responseCode); };
    wording.noAnswer = responseText(-1);
    // A command still awaited when the text is built reads the same as one that got no answer.
    wording.awaited = wording.noAnswer;
    wording.notSent = pageText("Not sent");
    wording.linkLost = CSubmissionTracker::linkLostText();
    CSubmissionOutcomeList failures(wording);
    failures.setLinkLost(record.linkLost);
    // Each command by its own answer: of two sends of one id, an accepted
    // one is not listed and a refused one is.
    for (const CSubmissionTracker::Slot& slot : commandOutcomes(record, awaitedIds))
        failures.addSlot(slot);
    const SubmissionOutcome save = record.verdictOf(kSaveConfigKey);
    // SAVECONFIG is listed only once judged. Its stored text wins; if that is empty, the verdict
    // picks the wording, and the response code is used only when the command was sent and the link
    // held.
    if (savesConfig && save != SubmissionOutcome::Accepted && SubmissionOutcomes::isJudged(save)) {
        QString why = record.saveConfigText;
        if (why.isEmpty())
            why = save == SubmissionOutcome::NotSent    ? pageText("Not sent")
                  : save == SubmissionOutcome::LinkLost ? CSubmissionTracker::linkLostText()
                                                        : responseText(record.saveConfigResponse);
        failures.addEntry(QStringLiteral("SAVECONFIG"), why);
    }
    QString text = failures.headline(pageText("Fusor configuration is failed,due to failure in below commands.\n"),
                                     QStringLiteral("\n"));
    // Every line ends in a newline, the last one included.
    for (const QString& line : failures.lines())
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace FusorReview
