#pragma once

#include <QtGlobal>

// What became of one command of a submission, as the submission tracker
// judges it and as every record and page keeps it. Awaited: sent (or about to
// be) and not judged yet. NotKnown: an answer came that may be this
// command's or an earlier command's late one (see CBrokerage::isAnswerKnown);
// neither accepted nor refused.
enum class SubmissionOutcome { Awaited, Accepted, Refused, NoAnswer, NotSent, LinkLost, NotKnown };

namespace SubmissionOutcomes {

// The receiver's own answer code judged: 1 accepts, any other code refuses.
constexpr SubmissionOutcome ofResponseCode(qint32 code)
{
    return code == 1 ? SubmissionOutcome::Accepted : SubmissionOutcome::Refused;
}

// Whether the command has its verdict.
constexpr bool isJudged(SubmissionOutcome outcome)
{
    return outcome != SubmissionOutcome::Awaited;
}

// Whether the receiver itself answered (accepted or refused).
constexpr bool isReceiversAnswer(SubmissionOutcome outcome)
{
    return outcome == SubmissionOutcome::Accepted || outcome == SubmissionOutcome::Refused;
}

} // namespace SubmissionOutcomes
