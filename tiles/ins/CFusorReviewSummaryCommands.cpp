#include "CFusorReviewSummaryWizardPage.h"

// The review page's commands: the lists it builds from its editors and sends.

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
using namespace FusorReviewValues;

QString CFusorReviewSummaryWizardPage::connectImuLine() const
{
    // A name the editor refuses never reaches the line.
    if (imuInputIncomplete())
        return QString();
    const CConnectIMUData imu = m_imu->connectImuData();
    QString text = m_imu->otherImuText();
    const QString prefix = QStringLiteral("IMU_");
    const bool prefixed = text.startsWith(prefix, Qt::CaseInsensitive);
    if (m_record.receiverGeneration == 0) {
        if (prefixed)
            text.remove(prefix, Qt::CaseSensitive);
    } else if (m_record.receiverGeneration == 1) {
        if (!prefixed)
            text.prepend(prefix);
    }
    return buildConnectImuAsciiCommand(CConnectImuCommandDataHelper::portToText(imu.port), text);
}

QList<QPair<QString, int>> CFusorReviewSummaryWizardPage::changedCommands() const
{
    QList<QPair<QString, int>> commands;
    auto add = [&commands](const QString& command, int awaited) { commands.append(qMakePair(command, awaited)); };
    const CFusorConfigWizardData& r = m_record;
    const int generation = r.receiverGeneration;
    for (quint16 id : qAsConst(m_commandIds)) {
        switch (id) {
        case kConnectImu: {
            // Sent when the receiver reports no IMU or another one; an IMU
            // it reports by name is the same one under the same name.
            const CConnectIMUData imu = m_imu->connectImuData();
            const bool sameImu = imu.type != 0 ? r.imuConnected && imu.type == r.imuType
                                               : r.reportsOtherImu()
                                                     && m_imu->otherImuText().trimmed().compare(
                                                            r.otherImuText.trimmed(), Qt::CaseInsensitive)
                                                            == 0;
            if (sameImu && imu.port == r.imuPort)
                break;
            if (imu.type != 0) {
                const int portAndType[2] = {imu.port, imu.type};
                add(buildConnectImuCommand(portAndType), kConnectImu);
            } else {
                add(connectImuLine(), kConnectImu);
            }
            break;
        }
        case kSetImuOrientation:
            if (generation != 0 && m_orientation->upAxis() != r.imuOrientation)
                add(buildSetImuOrientationCommand(m_orientation->upAxis()), kSetImuOrientation);
            break;
        case kSetInsRotationKey: {
            const CSetInsRotationLogData rotation = m_insRotation->rotation();
            if (!sameRotation(rotation, r.insRotation)) {
                InsFrameValues v;
                v.type = rotation.rotationType;
                const float values[6] = {rotation.x,       rotation.y,       rotation.z,
                                         rotation.xStdDev, rotation.yStdDev, rotation.zStdDev};
                std::copy(values, values + 6, v.values);
                v.last = int(rotation.lastField);
                add(buildSetInsRotationCommand(&v), kSetInsRotationKey);
            }
            break;
        }
        case kApplyVehicleBodyRotation:
            if (m_applyRotation->state() != r.applyVehicleBodyRotation)
                add(buildApplyVehicleBodyRotationCommand(m_applyRotation->state()), kApplyVehicleBodyRotation);
            break;
        case kVehicleBodyRotation: {
            const CVehicleBodyRotationLogData rotation = m_vehicleBodyRotation->rotation();
            if (!sameRotation(rotation, r.vehicleBodyRotation)) {
                const double values[6] = {rotation.x,           rotation.y,           rotation.z,
                                          rotation.xUncertainty, rotation.yUncertainty, rotation.zUncertainty};
                add(buildVehicleBodyRotationCommand(values), kVehicleBodyRotation);
            }
            break;
        }
        case kSetImuToAntOffset: {
            // A lever arm the receiver has not reported goes only as the
            // user entered it, never as the values the page starts from.
            const CSetIMUToAntOffsetData a = m_antenna1->offsetData();
            if (sameLeverArm(a, r.antenna1LeverArm))
                break;
            const double values[6] = {a.x, a.y, a.z, a.xStdDev, a.yStdDev, a.zStdDev};
            add(buildSetImuToAntOffsetCommand(values), kSetImuToAntOffset);
            break;
        }
        case kSetImuToAntOffset2:
            if (antenna2TakesPart()) {
                const CSetIMUToAntOffset2Data a = m_antenna2->leverArm();
                if (r.antenna2LeverArmReceived && sameLeverArm(a, r.antenna2LeverArm))
                    break;
                const double values[6] = {a.x, a.y, a.z, a.xStdDev, a.yStdDev, a.zStdDev};
                add(buildSetImuToAntOffset2Command(values), kSetImuToAntOffset2);
            }
            break;
        case kSetInsTranslation: {
            const CSetInsTranslationLogData a = m_insTranslation->ant1Translation();
            if (!sameTranslation(a, recordTranslation(1))) {
                const InsFrameValues v = frameOf(a);
                add(buildSetInsTranslationCommand(&v), kSetInsTranslation);
            }
            if (translation2TakesPart()) {
                const CSetInsTranslationLogData b = m_insTranslation->ant2Translation();
                if (!sameTranslation(b, recordTranslation(2))) {
                    const InsFrameValues v = frameOf(b);
                    add(buildSetInsTranslationCommand(&v), kSetInsTranslation);
                }
            }
            break;
        }
        case kSetInsOffset: {
            if (!m_insOffset->isVisibleTo(this))
                break;
            const CSetInsOffsetData offset = m_insOffset->offset();
            if (generation == 1) {
                if (!r.insOffsetReceived || !sameOffset(offset, r.insOffset)) {
                    const double values[3] = {offset.x, offset.y, offset.z};
                    add(buildSetInsOffsetCommand(values), kSetInsOffset);
                }
            } else {
                // The editor has offsets only: the kind-4 translation the
                // receiver reports counts as unchanged when they are equal.
                const CSetInsTranslationLogData user = m_insOffset->userTranslation();
                const CSetInsTranslationLogData reported = recordTranslation(4);
                if (!hasRecordTranslation(4) || user.x != reported.x || user.y != reported.y
                    || user.z != reported.z) {
                    const InsFrameValues v = frameOf(user);
                    add(buildSetInsTranslationCommand(&v), kSetInsTranslation);
                }
            }
            break;
        }
        case kAlignmentMode: {
            if (!m_alignment->isVisibleTo(this))
                break;
            const int mode = m_alignment->alignmentMode();
            if (mode == r.alignmentMode)
                break;
            add(buildAlignmentModeCommand(mode == eAlignmentInitialAzimuth ? eAlignmentAidedStatic : mode),
                kAlignmentMode);
            const CSetInitAzimuthLogData azimuth = m_alignment->initAzimuthData();
            if (mode == eAlignmentInitialAzimuth
                && (azimuth.azimuth != r.initialAzimuth.azimuth
                    || azimuth.azimuthStdDev != r.initialAzimuth.azimuthStdDev)) {
                InitAzimuthValues v;
                v.azimuth = azimuth.azimuth;
                v.standardDeviation = azimuth.azimuthStdDev;
                add(buildSetInitAzimuthCommand(&v), kSetInitAzimuth);
            }
            break;
        }
        case kHeaveFilter: {
            if (!m_heave->isVisibleTo(this))
                break;
            const int mode = m_heave->heaveFilterMode();
            const bool on = mode == eHeaveFilterEnabled;
            const bool filterChanged = !r.heaveFilterReceived || mode != r.heaveFilter;
            const bool windowChanged = on && (!r.heaveWindowReceived || m_heave->averagingPeriod() != r.heaveWindow);
            if (filterChanged)
                add(buildHeaveFilterCommand(mode), kHeaveFilter);
            if (windowChanged)
                add(buildSetHeaveWindowCommand(m_heave->averagingPeriod()), kSetHeaveWindow);
            // Heave processing on a generation-7 receiver runs in the Marine
            // Plus profile; the page says so before Submit.
            if (on && generation == 0 && (filterChanged || windowChanged))
                add(buildSetInsProfileCommand(kInsProfileMarinePlus), kSetInsProfile);
            break;
        }
        default:
            break;
        }
    }
    return commands;
}

void CFusorReviewSummaryWizardPage::frameCommand()
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    clearCommands();
    m_awaitedIds.clear();
    m_showReceiverValues = false;
    // The last result's reload is over: this submission is judged instead.
    ++m_reloadTicket;
    m_waitingForLogs = false;
    // A new submission: the last one's result goes at once.
    m_keepStatus = false;
    m_hideTimer->stop();
    m_statusLabel->hide();
    auto add = [this](const QString& command, int awaited) {
        if (command.isEmpty())
            return;
        appendCommand(command, awaited);
        if (awaited >= 0)
            m_awaitedIds << quint16(awaited);
    };

    // Whatever the framing ends with, a list with nothing in it ends the
    // submission at once (after the wizard has sent it and set its state).
    QTimer::singleShot(0, this, &CFusorReviewSummaryWizardPage::endWhenNothingWasSent);
    if (w->isDisableRequested()) {
        if (m_commandIds.contains(kConnectImu)) {
            const int portAndType[2] = {m_imu->connectImuData().port, 0};
            add(buildConnectImuCommand(portAndType), -1);
        }
        return;
    }
    // Nothing fits a receiver of unknown generation, not even a save.
    if (!generationKnown())
        return;
    // An initial azimuth the editor refuses (empty, unfinished or out of
    // range) would go out as 0 or be refused by the receiver: nothing is sent.
    if (alignmentEntryRefused())
        return;
    // An offset the receiver reported as no number waits for the user's.
    if (editorShowsNoValue())
        return;
    bool anything = false;
    const QList<QPair<QString, int>> changed = changedCommands();
    for (const auto& command : changed) {
        add(command.first, command.second);
        anything = anything || !command.first.isEmpty();
    }
    // With nothing changed there is nothing to save either.
    if (m_saveConfig && anything)
        add(buildSaveConfigCommand(), -1);
}

void CFusorReviewSummaryWizardPage::endWhenNothingWasSent()
{
    CCustomWizard* w = wizard();
    if (!w || w->submitState() != 1 || !getCommandList().isEmpty() || m_waitingForLogs)
        return;
    // No command left: the submission ends here, with a word and the
    // receiver's values, never with a loader waiting for answers.
    w->setAutoConfigure(0);
    showResult(tr("Nothing was sent: nothing differs from what the receiver reports."), true);
    m_showReceiverValues = true;
    m_waitingForLogs = true;
    emit configurationComplete();
    scheduleReload();
}

void CFusorReviewSummaryWizardPage::disableConfiguration()
{
    CCustomWizard* w = wizard();
    if (!w)
        return;
    w->setAutoConfigure(1);
    w->setSubmitDisabled(imuInputIncomplete());
}
