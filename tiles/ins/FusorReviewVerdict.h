#pragma once

#include <QList>
#include <QString>

#include "CFusorConfigWizardData.h"
#include "CSubmissionTracker.h"

// The INS review page's verdict on the list it sent, from the record: whether
// the awaited answers (`awaitedIds`, one per awaited command, and SAVECONFIG
// when the list `savesConfig`) are all in and all accepted, and the text that
// names the commands that were not. Plain functions; any thread.
namespace FusorReview {

bool allResponsesKnown(const CFusorConfigWizardData& record, const QList<quint16>& awaitedIds, bool savesConfig);
bool allResponsesPositive(const CFusorConfigWizardData& record, const QList<quint16>& awaitedIds, bool savesConfig);
// The commands of the submission with their answers, in the order sent: the
// tracker's entries the record carries, else one per awaited id.
QList<CSubmissionTracker::Slot> commandOutcomes(const CFusorConfigWizardData& record,
                                                const QList<quint16>& awaitedIds);
// The failure's headline (the lost link first) and one numbered line per
// command not accepted, with what became of it.
QString failureText(const CFusorConfigWizardData& record, const QList<quint16>& awaitedIds, bool savesConfig);
// A receiver's response code in the page's words ("NO RESPONSE" for none).
QString responseText(int code);

} // namespace FusorReview
