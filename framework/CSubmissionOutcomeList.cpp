/*
 * Collects the outcomes of a submission as ready text and hands them out as lines and a headline.
 * Slots pass through addSlot(), where wordsFor() picks the words and an empty result drops the
 * command; what remains goes by way of addEntry() to addLine() and m_lines. Numbers are put on
 * only when lines() is read, so the order of the add calls decides them.
 */
#include "CSubmissionOutcomeList.h"

#include <QCoreApplication>

namespace {

// The tracker's words keep the tracker's translation context.
QString trackerText(const char* text)
{
    return QCoreApplication::translate("CSubmissionTracker", text);
}

QString trackerRefusal(const CSubmissionTracker::Slot& slot)
{
    // A refused text command holds code 0, which says nothing to the user, so the answer's own
    // words come first.
    if (!slot.answerText.isEmpty())
        return trackerText("refused by the receiver (%1)").arg(slot.answerText);
    return trackerText("refused by the receiver (response code %1)").arg(slot.responseCode);
}

} // namespace

CSubmissionOutcomeList::Wording CSubmissionOutcomeList::trackerWording()
{
    Wording wording;
    wording.refused = &trackerRefusal;
    wording.noAnswer = trackerText("no answer from the receiver");
    wording.notSent = trackerText("not sent");
    wording.linkLost = CSubmissionTracker::linkLostText();
    return wording;
}

CSubmissionOutcomeList::CSubmissionOutcomeList(Wording wording)
    : m_wording(std::move(wording))
{
}

CSubmissionOutcomeList& CSubmissionOutcomeList::addSubmission(const CSubmissionTracker& tracker)
{
    addSlots(tracker.outcomes());
    if (tracker.savesConfig())
        addSlot(tracker.saveOutcome());
    return setLinkLost(tracker.wasLinkLost());
}

CSubmissionOutcomeList& CSubmissionOutcomeList::addSlots(const QList<Slot>& commands)
{
    for (const Slot& slot : commands)
        addSlot(slot);
    return *this;
}

CSubmissionOutcomeList& CSubmissionOutcomeList::addSlot(const Slot& slot, const QString& why)
{
    // The wording decides whether the command is listed at all: with an empty word even a
    // non-empty `why` is dropped, and lists() does not report the outcome.
    const QString words = wordsFor(slot);
    if (words.isEmpty())
        return *this;
    m_listed << slot.outcome;
    return addEntry(slot.name, why.isEmpty() ? words : why);
}

CSubmissionOutcomeList& CSubmissionOutcomeList::addEntry(const QString& name, const QString& why)
{
    return addLine(name + m_wording.separator + why);
}

CSubmissionOutcomeList& CSubmissionOutcomeList::addLine(const QString& line)
{
    m_lines << line;
    return *this;
}

CSubmissionOutcomeList& CSubmissionOutcomeList::setLinkLost(bool lost)
{
    m_linkLost = lost;
    return *this;
}

QStringList CSubmissionOutcomeList::lines() const
{
    if (m_wording.numbering.isEmpty())
        return m_lines;
    // The number goes in before the line, so a "%1" within the line's own text is not taken for a
    // placeholder. With "%1) %2" the first line "LOG: not sent" reads "1) LOG: not sent".
    QStringList numbered;
    for (int i = 0; i < m_lines.size(); ++i)
        numbered << m_wording.numbering.arg(i + 1).arg(m_lines.at(i));
    return numbered;
}

QString CSubmissionOutcomeList::headline(const QString& header, const QString& lineEnd) const
{
    // This is the tracker's text even where the page words linkLost differently for its lines.
    return m_linkLost ? CSubmissionTracker::linkLostText() + lineEnd : header;
}

QString CSubmissionOutcomeList::wordsFor(const Slot& slot) const
{
    switch (slot.outcome) {
    case Outcome::Refused: return m_wording.refused ? m_wording.refused(slot) : QString();
    case Outcome::NoAnswer: return m_wording.noAnswer;
    case Outcome::NotSent: return m_wording.notSent;
    case Outcome::LinkLost: return m_wording.linkLost;
    case Outcome::Awaited: return m_wording.awaited;
    case Outcome::NotKnown: return m_wording.notKnown;
    case Outcome::Accepted: break;
    }
    return QString();
}
