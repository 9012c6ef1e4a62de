#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "CSubmissionVerdictWatch.h"
#include "PositionModePageHelpers.h"

class CCustomWizard;
class QObject;
class QVariant;
struct FullViewWizardInfo;

// A position-mode summary page's side of one submission: the commands it
// framed, the answers it awaits, its hold on the tile's verdict, and the
// texts and wizard buttons every summary page shares. What a page frames and
// how it judges the answers stay in the page. GUI thread.
class CSummarySubmission {
public:
    // Which awaited commands without an entry in the record count as failed.
    enum class Unanswered { Skipped, Failed };

    // A new submission: no commands yet, its verdict is the one after those
    // the latest record (the wizard's data) counts.
    void begin(const QVariant& latestRecord);
    // A command; `awaitedId` is the answer it awaits, -1 for none.
    void append(const QString& command, int awaitedId = -1);
    // An answer awaited without a command of its own.
    void await(int awaitedId) { m_awaitedIds << awaitedId; }
    const QStringList& commands() const { return m_commands; }
    const QList<int>& awaitedIds() const { return m_awaitedIds; }
    CSubmissionVerdictWatch& verdict() { return m_verdict; }
    const CSubmissionVerdictWatch& verdict() const { return m_verdict; }

    // The awaited commands the receiver did not accept, in framing order;
    // `ignoredId` (an UNLOG whose refusal only means the log was off) is left out.
    QList<int> failedIds(const FullViewWizardInfo& record, Unanswered unanswered = Unanswered::Skipped,
                         int ignoredId = -1) const;
    bool answersKnown(const FullViewWizardInfo& record, int ignoredId) const;
    bool answersAccepted(const FullViewWizardInfo& record, int ignoredId) const;

    // After a verdict: once the receiver has had the time to report what it
    // now has (the tile asks it again), `refill` puts the receiver's values
    // into the page's fields, if the wizard is idle and still owes the page
    // that refill. A new begin() drops a refill still to come.
    void refillAfterVerdict(QObject* page, CCustomWizard* owner, std::function<void()> refill);
    static constexpr int kRefillAfterVerdictMs = 1000;

    // The loader gave up: this verdict is the time-out's, and the wizard is
    // ready for the next Submit, a configuration even after a disable.
    void endOnTimeout(CCustomWizard* owner);

    // The headline of a result in which a main command failed.
    static QString failedHeader();
    // The first line of a failure: the lost link, else `header`.
    static QString failureHeadline(const FullViewWizardInfo& record, const QString& header);
    // "1) <command> -- <what became of it>" a line, for each id and then for
    // each command the record keeps no answer of (a text command). With
    // `saveExplainsItself` an unanswered SAVECONFIG says why in its own words.
    static QString failureLines(const QList<int>& ids, const FullViewWizardInfo& record,
                                bool saveExplainsItself = false);
    // An unchanged form offers Disable instead of Submit; a changed one
    // offers Submit only while every field holds a value the receiver takes.
    static void offerSubmitOrDisable(CCustomWizard* owner, bool unchanged, bool valid);
    // Asks whether to disable `systemName`; on yes the wizard's next Submit disables.
    static void askToDisable(CCustomWizard* owner, const QString& systemName);

private:
    QStringList m_commands;
    QList<int> m_awaitedIds;
    CSubmissionVerdictWatch m_verdict;
    quint32 m_refillTicket = 0;
};
