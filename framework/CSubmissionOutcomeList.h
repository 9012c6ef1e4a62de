#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "CSubmissionTracker.h"

// What became of the commands of one submission, listed the way a page shows
// it: one line per command that was not accepted, in the order they were
// added (the tracker's slots, then its SAVECONFIG, then a page's own entries
// and lines), and a headline that puts a lost link first. Every configuring
// page lists its outcomes through this; a page only brings its own words
// (Wording). A plain value; any thread.
class CSubmissionOutcomeList
{
public:
    using Outcome = CSubmissionTracker::Outcome;
    using Slot = CSubmissionTracker::Slot;

    // A page's words for what became of a command. An empty word leaves
    // that outcome out of the list; an accepted command is never listed.
    struct Wording
    {
        // Between a command's name and what became of it.
        QString separator = QStringLiteral(": ");
        // Each line numbered from 1 by this pattern ("%1) %2": number, line);
        // empty for lines without numbers.
        QString numbering;
        // What a refused command says, from its slot (its code or its answer).
        std::function<QString(const Slot&)> refused;
        QString noAnswer;
        QString notSent;
        QString linkLost;
        QString awaited;   // a command still awaited
        // An answer that cannot be told apart from an earlier command's
        // late one: every page says so in these words unless it words it.
        QString notKnown = QStringLiteral("answer not known");
    };
    // The tracker's own words: "refused by the receiver (...)", "no answer
    // from the receiver", "not sent", the lost link; "<name>: <words>".
    static Wording trackerWording();

    explicit CSubmissionOutcomeList(Wording wording = trackerWording());

    // Every command of the tracker's last submission, then its SAVECONFIG
    // when it held one; and whether it ended by the lost link.
    CSubmissionOutcomeList& addSubmission(const CSubmissionTracker& tracker);
    CSubmissionOutcomeList& addSlots(const QList<Slot>& commands);
    // One command; a non-empty `why` says what became of it in place of the
    // wording (a reason the page's record keeps).
    CSubmissionOutcomeList& addSlot(const Slot& slot, const QString& why = QString());
    // A command that failed, named and worded by the page.
    CSubmissionOutcomeList& addEntry(const QString& name, const QString& why);
    // A line the page words whole; numbered with the rest.
    CSubmissionOutcomeList& addLine(const QString& line);
    CSubmissionOutcomeList& setLinkLost(bool lost);

    bool isEmpty() const { return m_lines.isEmpty(); }
    bool wasLinkLost() const { return m_linkLost; }
    // Whether a listed command had this outcome.
    bool lists(Outcome outcome) const { return m_listed.contains(outcome); }
    QStringList lines() const;
    // The first line of a failure: the lost link's text (then `lineEnd`)
    // when the link was lost, else `header`, which ends as the page wants.
    QString headline(const QString& header, const QString& lineEnd = QString()) const;

private:
    QString wordsFor(const Slot& slot) const;

    Wording m_wording;
    QStringList m_lines;
    QList<Outcome> m_listed;
    bool m_linkLost = false;
};
