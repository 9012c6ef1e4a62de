#include "CFusorReviewSummaryWizardPage.h"

// The review page's verdict: judging the answers the record brings and
// showing the result, then the receiver's values again.

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "CAlignmentModeWidget.h"
#include "CApplyVehicleBodyRotationWidget.h"
#include "CCommandHelpDialog.h"
#include "CConnectImuCommandDataHelper.h"
#include "CConnectImuDataWidget.h"
#include "CCustomWizard.h"
#include "CFusorRotationWidgets.h"
#include "CFusorWizardPage.h"
#include "CGPSDataHelper.h"
#include "CHeaveFilterWidget.h"
#include "CMessageDatabase.h"
#include "CSaveConfigSequence.h"
#include "CSetImuOrientationCommandDataHelper.h"
#include "CSetImuOrientationWidget.h"
#include "CSetImuToAntOffset2Widget.h"
#include "CSetImuToAntOffsetWidget.h"
#include "CSetInsOffsetWidget.h"
#include "CSetInsTranslationWidget.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CommandEncoders.h"
#include "FusorOrientationMaths.h"
#include "FusorReviewValues.h"
#include "FusorReviewVerdict.h"
#include "ScreenDpi.h"

using namespace FusorConfigKeys;
using namespace FusorCommandId;

namespace {

const QColor kFailureColour(228, 28, 69);

} // namespace

void CFusorReviewSummaryWizardPage::scheduleReload()
{
    // A submission made meanwhile cancels it: its own result reloads.
    QTimer::singleShot(kReloadAfterResultMs, this, [this, ticket = ++m_reloadTicket] {
        if (ticket == m_reloadTicket)
            setWaitingForLogsAfterSubmit();
    });
}

bool CFusorReviewSummaryWizardPage::allResponsesKnown(const CFusorConfigWizardData& record) const
{
    return FusorReview::allResponsesKnown(record, m_awaitedIds, m_saveConfig);
}

bool CFusorReviewSummaryWizardPage::allResponsesPositive(const CFusorConfigWizardData& record) const
{
    return FusorReview::allResponsesPositive(record, m_awaitedIds, m_saveConfig);
}

QList<CSubmissionTracker::Slot> CFusorReviewSummaryWizardPage::commandOutcomes(
    const CFusorConfigWizardData& record) const
{
    return FusorReview::commandOutcomes(record, m_awaitedIds);
}

QString CFusorReviewSummaryWizardPage::failureText(const CFusorConfigWizardData& record) const
{
    return FusorReview::failureText(record, m_awaitedIds, m_saveConfig);
}

void CFusorReviewSummaryWizardPage::updatePage(const QVariant& wizardData)
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    m_pageVisited = w->isPageVisited(eReviewSummaryWizardPage);
    setTitleForMode();
    if (wizardData.userType() != fusorConfigWizardDataTypeId())
        return;
    m_record = CFusorConfigWizardData::fromVariant(wizardData);
    m_insTranslation->setDualAntennaVisible(m_record.dualAntennaSupported);
    m_alignment->setGeneration(m_record.receiverGeneration);
    m_insOffset->setTitleForGeneration(m_record.receiverGeneration);

    if (m_record.configured && w->displayMode() != CWizardOption::eSummaryConfigMode) {
        // A result on show stays until its own time is up; a failure or the
        // waiting note until the user edits or submits.
        if (m_record.builtInImuConfiguration == 0 && !m_hideTimer->isActive() && !m_keepStatus)
            m_statusLabel->hide();
        setSummaryEnabled(true);
    }

    if (w->isDisableRequested()) {
        if (w->submitState() != 1 || m_waitingForLogs)
            return;
        const bool tracked = m_record.commandResponses.contains(kConnectImu);
        const SubmissionOutcome verdict = m_record.verdictOf(kConnectImu);
        if (tracked && !SubmissionOutcomes::isJudged(verdict))
            return;
        const bool ok = !tracked || verdict == SubmissionOutcome::Accepted;
        finishDisconnection(ok);
        return;
    }
    if (m_waitingForLogs)
        return;
    if (w->submitState() == 1 && m_record.submissionWaiting) {
        showWaitingForSave();
        return;
    }
    if (w->submitState() == 2) {
        buildCommandIdList();
        loadEditors();
        return;
    }
    if (!allResponsesKnown(m_record))
        return;
    const bool ok = allResponsesPositive(m_record);
    finishSubmission(ok, ok ? tr("Fusor configuration done successfully") : failureText(m_record));
}

void CFusorReviewSummaryWizardPage::showResult(const QString& text, bool ok)
{
    const QColor colour = ok ? CTheme::tileBackground() : kFailureColour;
    m_statusLabel->setText(text);
    m_statusLabel->setStyleSheet(
        QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    m_statusLabel->show();
    m_keepStatus = !ok;
    // A failure stays until the user edits or submits again.
    if (ok)
        m_hideTimer->start(kHideMessageMs);
    else
        m_hideTimer->stop();
}

void CFusorReviewSummaryWizardPage::showWaitingForSave()
{
    m_statusLabel->setText(tr("Waiting for the running save to finish; the commands are sent after it."));
    const QColor colour = CTheme::tileBackground();
    m_statusLabel->setStyleSheet(
        QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    m_statusLabel->show();
    m_hideTimer->stop();
    m_keepStatus = true;
}

void CFusorReviewSummaryWizardPage::finishSubmission(bool ok, const QString& text)
{
    CCustomWizard* w = wizard();
    showResult(text, ok);
    // Every answer is in: from now on the editors show what the receiver
    // has. A refused value goes back to the receiver's at once; accepted
    // ones follow with the echoes, at the reload below.
    m_showReceiverValues = true;
    if (!ok)
        loadEditors();
    m_waitingForLogs = true;
    scheduleReload();
    emit configurationComplete();
    if (ok && w) {
        w->setConfiguredView(true);
        if (imuInputIncomplete())
            w->setSubmitDisabled(true);
    }
}

void CFusorReviewSummaryWizardPage::finishDisconnection(bool ok)
{
    CCustomWizard* w = wizard();
    showResult(ok ? tr("Disconnect IMU successfully") : tr("Disconnect IMU failed"), ok);
    emit configurationComplete();
    if (!w)
        return;
    // One verdict per Disable, whatever it was: the next Submit sends the
    // user's settings. As after a submission, the page then shows what the
    // receiver reports (its echo of the disconnection) and offers Submit
    // or Disable by what differs from it.
    w->setAutoConfigure(0);
    m_showReceiverValues = true;
    m_waitingForLogs = true;
    if (ok)
        w->setConfiguredView(true);
    scheduleReload();
}

void CFusorReviewSummaryWizardPage::setWaitingForLogsAfterSubmit()
{
    m_waitingForLogs = false;
    CCustomWizard* w = wizard();
    if (!w)
        return;
    w->setSubmitState(2);
    // The latest record: the receiver's echoes of what was just sent.
    const QVariant latest = w->wizardData();
    if (latest.userType() == fusorConfigWizardDataTypeId())
        m_record = CFusorConfigWizardData::fromVariant(latest);
    loadEditors();
}

void CFusorReviewSummaryWizardPage::updateCommandSubmissionStateOnLoaderTimeout()
{
    // The page never waits for ever: at the loader's time-out an unanswered
    // command counts as failed.
    CCustomWizard* w = wizard();
    if (!w || w->submitState() != 1 || m_waitingForLogs)
        return;
    const QVariant latest = w->wizardData();
    if (latest.userType() == fusorConfigWizardDataTypeId())
        m_record = CFusorConfigWizardData::fromVariant(latest);
    if (w->isDisableRequested()) {
        finishDisconnection(false);
        return;
    }
    CFusorConfigWizardData judged = m_record;
    for (quint16 id : qAsConst(m_awaitedIds))
        if (!judged.commandResponses.contains(id))
            judged.commandResponses.insert(id, -1);
    finishSubmission(false, failureText(judged));
}

void CFusorReviewSummaryWizardPage::clearStatusMessage()
{
    m_statusLabel->clear();
}

void CFusorReviewSummaryWizardPage::onHideMessageLabel()
{
    if (m_hideTimer->isActive())
        m_hideTimer->stop();
    m_statusLabel->hide();
}
