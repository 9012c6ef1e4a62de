/*
 * Collects the commands and awaited answer ids of one submission and looks up what became of those
 * ids in a FullViewWizardInfo record. begin() empties both lists and arms the verdict watch, so it
 * has to run before append(); failedIds() then filters the ids, and failureLines() turns them into
 * text. A ticket counter ties a delayed refill to its submission. The static functions work on the
 * record or wizard passed in.
 */
#include "CSummarySubmission.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "CCustomWizard.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CSubmissionOutcomeList.h"
#include "FullViewWizardInfo.h"

namespace {

constexpr int kSaveConfigId = 19;

// The class is no QObject and has no tr() of its own; this context string has to match the
// translation files, or the texts stay untranslated.
QString tr(const char* text)
{
    return QCoreApplication::translate("CSummarySubmission", text);
}

} // namespace

void CSummarySubmission::begin(const QVariant& latestRecord)
{
    m_commands.clear();
    m_awaitedIds.clear();
    m_verdict.arm(FullViewWizardInfo::fromVariant(latestRecord).submissionsSent);
    ++m_refillTicket;
}

void CSummarySubmission::refillAfterVerdict(QObject* page, CCustomWizard* owner, std::function<void()> refill)
{
    // Each begin() and each later call raises the ticket, so an older timer finds another number
    // and does nothing: scheduled with 5, it is dropped once begin() makes it 6. Destroying page
    // cancels the timer too, but the lambda holds this bare, so this object must live as long as
    // page.
    QTimer::singleShot(kRefillAfterVerdictMs, page,
                       [this, wizard = QPointer<CCustomWizard>(owner), refill, ticket = ++m_refillTicket] {
                           // takeRefillFromReceiver() is asked last, so a dropped ticket or a busy
                           // wizard never reaches it.
                           if (ticket != m_refillTicket || !wizard || wizard->submitState() != 2
                               || !wizard->takeRefillFromReceiver())
                               return;
                           refill();
                       });
}

void CSummarySubmission::append(const QString& command, int awaitedId)
{
    m_commands << command;
    if (awaitedId >= 0)
        m_awaitedIds << awaitedId;
}

QList<int> CSummarySubmission::failedIds(const FullViewWizardInfo& record, Unanswered unanswered, int ignoredId) const
{
    QList<int> failed;
    for (int id : m_awaitedIds) {
        if (id == ignoredId && ignoredId >= 0)
            continue;
        // An id without an entry follows unanswered; one with an entry passes only as Accepted, so
        // Awaited fails in both modes. With 44 Accepted, 173 Awaited and 1949 without an entry,
        // Skipped gives 173, Failed gives 173 and 1949.
        const auto found = record.commandVerdicts.constFind(quint16(id));
        if (found == record.commandVerdicts.constEnd() ? unanswered == Unanswered::Failed
                                                       : found.value() != SubmissionOutcome::Accepted)
            failed << id;
    }
    return failed;
}

bool CSummarySubmission::answersKnown(const FullViewWizardInfo& record, int ignoredId) const
{
    return PositionModePageHelpers::answeredCommandsKnown(m_awaitedIds, record.commandVerdicts, ignoredId);
}

bool CSummarySubmission::answersAccepted(const FullViewWizardInfo& record, int ignoredId) const
{
    // A text command the record keeps no answer of counts as much as the rest.
    return PositionModePageHelpers::answeredCommandsAccepted(m_awaitedIds, record.commandVerdicts, ignoredId)
           && record.otherCommandFailures.isEmpty();
}

void CSummarySubmission::endOnTimeout(CCustomWizard* owner)
{
    m_verdict.disarm();
    if (owner) {
        owner->setSubmitState(2);
        owner->setAutoConfigure(0);
    }
}

QString CSummarySubmission::failedHeader()
{
    return tr("Configuration failed on the Receiver,due to failure in below commands.\n");
}

QString CSummarySubmission::failureHeadline(const FullViewWizardInfo& record, const QString& header)
{
    // A lost link is said first; each command then says what became of it.
    return CSubmissionOutcomeList().setLinkLost(record.submissionLinkLost).headline(header, QStringLiteral("\n"));
}

QString CSummarySubmission::failureLines(const QList<int>& ids, const FullViewWizardInfo& record,
                                         bool saveExplainsItself)
{
    CSubmissionOutcomeList::Wording wording;
    wording.separator = QStringLiteral(" -- ");
    wording.numbering = QStringLiteral("%1) %2");
    CSubmissionOutcomeList failures(wording);
    for (int id : ids) {
        const bool answered = SubmissionOutcomes::isReceiversAnswer(record.commandVerdict(quint16(id)));
        const QString reason = saveExplainsItself && id == kSaveConfigId && !answered && !record.saveConfigText.isEmpty()
                                   ? record.saveConfigText
                                   : record.commandOutcomeText(quint16(id));
        failures.addEntry(CMessageDatabase::messageNameById(quint16(id)), reason);
    }
    // The tile worded the commands whose answers the record does not keep.
    for (const QString& other : record.otherCommandFailures)
        failures.addLine(other);
    QString text;
    for (const QString& line : failures.lines())
        text += line + QLatin1Char('\n');
    return text;
}

void CSummarySubmission::offerSubmitOrDisable(CCustomWizard* owner, bool unchanged, bool valid)
{
    if (!owner)
        return;
    // A changed but invalid form blocks Submit yet keeps Cancel, so the user can still back out of
    // the edit.
    owner->setSubmitDisabled(unchanged || !valid);
    owner->setCancelDisabled(unchanged);
    owner->showDisableButton(unchanged);
}

void CSummarySubmission::askToDisable(CCustomWizard* owner, const QString& systemName)
{
    const QMessageBox::StandardButton answer = CMessageBoxService::question(
        nullptr, tr("Disable %1").arg(systemName), tr("Are you sure you want to disable %1?").arg(systemName),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, owner);
    // Any answer but Yes leaves the wizard as it was; endOnTimeout() sets the value back to 0.
    if (answer == QMessageBox::Yes && owner)
        owner->setAutoConfigure(1);
}
