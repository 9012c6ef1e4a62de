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

QVector<qint32> configureAnswers(const CHedraConfigWizardData& record, const CSentList& list)
{
    QVector<qint32> codes;
    if (list.saves)
        codes << record.saveConfigResponse;
    codes << record.interfaceModeResponse;
    if (!list.rover)
        codes << record.movingBaseStationResponse;
    if (list.setsUpSerialPort)
        codes << record.serialConfigResponse;
    if (list.rover) {
        if (list.roverFix)
            codes << record.fixResponse;
    } else if (list.staticMaster) {
        codes << (list.fixedPosition ? record.fixResponse : record.posaveResponse);
    }
    return codes;
}

QVector<qint32> disableAnswers(const CHedraConfigWizardData& record, const CSentList& list)
{
    QVector<qint32> codes;
    if (list.saves)
        codes << record.saveConfigResponse;
    if (list.rover) {
        codes << record.interfaceModeResponse;
        return codes;
    }
    // A static master's disabling list sends no MOVINGBASESTATION.
    if (list.part != DisablePart::Cleanup) {
        codes << record.interfaceModeResponse;
        if (!list.staticMaster)
            codes << record.movingBaseStationResponse;
    }
    if (list.part != DisablePart::RoleEnd && list.staticMaster) {
        codes << record.fixResponse;
        if (!list.fixedPosition)
            codes << record.posaveResponse;
    }
    return codes;
}

bool isAnswer(qint32 code) { return code != -1 && code != CHedraConfigViewAgent::kWaitingResponse; }

bool allAnswered(const QVector<qint32>& codes) { return std::all_of(codes.begin(), codes.end(), isAnswer); }

bool allAccepted(const QVector<qint32>& codes)
{
    return std::all_of(codes.begin(), codes.end(), [](qint32 code) { return code == 1; });
}

bool hasResponse(const CHedraConfigWizardData& record, qint32 code)
{
    for (qint32 answer : {record.serialConfigResponse, record.movingBaseStationResponse,
                          record.interfaceModeResponse, record.fixResponse, record.posaveResponse,
                          record.saveConfigResponse})
        if (answer == code)
            return true;
    return false;
}

CSubmissionOutcomeList::Wording outcomeWording()
{
    CSubmissionOutcomeList::Wording wording;
    wording.separator = QStringLiteral(" -- ");
    wording.refused = [](const CSubmissionTracker::Slot& slot) {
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
        const char* name;
        quint16 id;
        qint32 code;
    } answers[] = {{"SERIALCONFIG", CHedraConfigViewAgent::kSerialConfigId, record.serialConfigResponse},
                   {"MOVINGBASESTATION", CHedraConfigViewAgent::kMovingBaseStationId,
                    record.movingBaseStationResponse},
                   {"INTERFACEMODE", CHedraConfigViewAgent::kInterfaceModeId, record.interfaceModeResponse},
                   {"FIX", CHedraConfigViewAgent::kFixId, record.fixResponse},
                   {"POSAVE", CHedraConfigViewAgent::kPosaveId, record.posaveResponse},
                   {"SAVECONFIG", CHedraConfigViewAgent::kSaveConfigId, record.saveConfigResponse}};
    // Only the commands of the list last sent: a code an earlier one left
    // in the record is not this submission's.
    QSet<quint16> sent;
    for (const QString& command : commands)
        sent << CSubmissionTracker::binaryMessageId(command);
    CSubmissionOutcomeList failures(outcomeWording());
    for (const auto& answer : answers) {
        if (!sent.contains(answer.id))
            continue;
        CSubmissionTracker::Slot slot;
        slot.name = QLatin1String(answer.name);
        slot.responseCode = answer.code;
        // A SAVECONFIG without an answer may not have left yet: not named.
        const bool awaited = answer.code == -1 && unansweredToo && answer.id != CHedraConfigViewAgent::kSaveConfigId;
        slot.outcome = answer.code == 1 || (answer.code == -1 && !awaited)    ? Outcome::Accepted
                       : awaited || answer.code == CHedraConfigViewAgent::kNoAnswerResponse ? Outcome::NoAnswer
                       : answer.code == CHedraConfigViewAgent::kLinkLostResponse           ? Outcome::LinkLost
                       : answer.code == CHedraConfigViewAgent::kNotSentResponse            ? Outcome::NotSent
                                                                                           : Outcome::Refused;
        failures.addSlot(slot);
    }
    for (const QString& line : record.otherCommandFailures)
        failures.addLine(line);
    QString text;
    for (const QString& line : failures.lines())
        text += QLatin1Char('\n') + line;
    return text;
}

QString failureHeadline(const CHedraConfigWizardData& record, const QString& header)
{
    return CSubmissionOutcomeList().setLinkLost(hasResponse(record, CHedraConfigViewAgent::kLinkLostResponse))
        .headline(header);
}

} // namespace HedraReview
