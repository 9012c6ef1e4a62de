/*
 * Gives base and rover summary pages their shared form fields, command building and judging of
 * submissions. Values from a FullViewWizardInfo record become editor text through fixedText and
 * generalText, and the position is compared through the same texts, so a value that was merely
 * shown does not count as an edit. The append functions queue FIX and POSAVE commands in a
 * CSummarySubmission. As later records arrive, nextStep decides from the submission and the page's
 * state whether to wait, refresh or judge; takeVerdict or judgeDisable then settles the outcome.
 */
#include "BaseRoverSummary.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include "CCustomWizard.h"
#include "CCustomWizardPage.h"
#include "CFormEditWatch.h"
#include "CInterfaceModeDataHelper.h"
#include "CMessageBoxService.h"
#include "CTimeScale.h"
#include "CommandEncoders.h"
#include "FullViewWizardInfo.h"
#include "ShownValue.h"

namespace BaseRoverSummary {

namespace {

constexpr int kFixNone = 0;
constexpr int kFixPosition = 3;
constexpr int kPosaveOff = 0;
constexpr int kPosaveOn = 1;
constexpr float kPosaveOffMaxTimeHours = 0.01f;
constexpr int kFixId = 44;
constexpr int kPosaveId = 173;
// Latitude and longitude to eleven decimals, the height to four.
constexpr int kAngleDecimals = 11;
constexpr int kHeightDecimals = 4;

const char* const kEditStyle = "border:1px solid black";
const char* const kMarkedEditStyle = "border:1px solid rgb(228, 28, 69)";

// The context name must equal the one in the QT_TRANSLATE_NOOP labels below, or those labels are
// not found in the translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("BaseRoverSummary", text);
}

} // namespace

QLabel* greyLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color:rgb(61, 61, 61)"));
    return label;
}

namespace {
// Beyond this a reported value is no number a receiver means (a corrupt
// record's); within it, a value outside its editor's range is shown as
// reported and marked, and holds Submit. Wide enough for every editor's
// range, the altitude's 20000 km among them.
constexpr ShownRange kReportable{-1.0e9, 1.0e9};
} // namespace

// The texts of the receiver's values in the editors: a value a corrupt
// record made absurd leaves its editor empty, and an editor left so counts
// as unchanged.
QString fixedText(double value, int decimals)
{
    return shownNumber(value, kReportable, 'f', decimals, QString());
}

QString generalText(double value)
{
    return shownNumber(value, kReportable, 'g', 6, QString());
}

namespace {
bool sameAsReported(const QLineEdit* edit, double reported, int decimals)
{
    return edit->text() == fixedText(reported, decimals)
           || generalText(edit->text().toDouble()) == generalText(reported);
}
} // namespace

void styleStatusLabel(QLabel* label)
{
    QFont font = label->font();
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
}

// Texts already in the map win, so calling this again with a later record only adds ports. Ports
// of other kinds are left out.
void addReceiverPorts(QMap<int, QString>& portTexts, const FullViewWizardInfo& record)
{
    for (const CInterfaceModeInfo& mode : record.interfaceModes) {
        if (portTexts.contains(int(mode.port)))
            continue;
        const QString text = CInterfaceModeDataHelper::portToText(int(mode.port)).toUpper();
        if (text.startsWith("COM") || text.startsWith("ICOM") || text.startsWith("USB"))
            portTexts.insert(int(mode.port), text);
    }
}

// The fallback covers both a page without a wizard and a field whose value does not convert to an
// integer.
int wizardField(const CCustomWizard* owner, const char* key, int fallback)
{
    if (!owner)
        return fallback;
    bool ok = false;
    const int value = owner->field(key).toInt(&ok);
    return ok ? value : fallback;
}

// Returns -1 when the record has no entry for the port.
int interfaceModeOf(const FullViewWizardInfo& record, int port, bool transmit)
{
    for (const CInterfaceModeInfo& mode : record.interfaceModes) {
        if (int(mode.port) == port)
            return int(transmit ? mode.transmitMode : mode.receiveMode);
    }
    return -1;
}

void showRole(bool rover, QRadioButton* baseButton, QRadioButton* roverButton, QWidget* baseFrame,
              QWidget* roverFrame)
{
    // Both buttons are silenced, because checking one can uncheck the other and a slot on either
    // would take this for the user's choice. The earlier blocked states are put back, so a block
    // set by the caller survives.
    const bool baseBlocked = baseButton->blockSignals(true);
    const bool roverBlocked = roverButton->blockSignals(true);
    (rover ? roverButton : baseButton)->setChecked(true);
    baseButton->blockSignals(baseBlocked);
    roverButton->blockSignals(roverBlocked);
    baseFrame->setVisible(!rover);
    roverFrame->setVisible(rover);
}

// The order of entries decides, not the order of kinds. The pointer leads into the caller's list
// and holds only while that list lives unchanged.
const CPositionModeEntry* firstEntryOf(const QList<CPositionModeEntry>& entries, const QList<int>& kinds)
{
    for (const CPositionModeEntry& entry : entries) {
        if (kinds.contains(entry.kind))
            return &entry;
    }
    return nullptr;
}

// Falls back twice: to the fallback type when no entry matches, and to the first item when the
// type has no text.
void selectConfiguredType(QComboBox* box, const QMap<int, QString>& typeTexts,
                          const QList<CPositionModeEntry>& entries, const QList<int>& kinds, int fallback)
{
    const CPositionModeEntry* entry = firstEntryOf(entries, kinds);
    const int type = entry ? entry->correctionsType : fallback;
    if (typeTexts.contains(type))
        PositionModePageHelpers::selectComboText(box, typeTexts.value(type));
    else
        box->setCurrentIndex(0);
}

// Any answer but Yes counts as a refusal.
bool confirmRoverOverBase(const QString& mode, QObject* owner)
{
    return CMessageBoxService::warning(nullptr, tr("Disable %1").arg(mode),
                                       tr("Receiver is already configured as %1 BASE. Do you wish to disable "
                                          "%1 BASE and enable %1 ROVER?")
                                           .arg(mode),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, owner)
           == QMessageBox::Yes;
}

// ---- the base's position ------------------------------------------------------

void PositionEdits::build(QFormLayout* form, QWidget* parent, const Names (&names)[6])
{
    // Each row ties a member to its label and its group, and the caller's names must follow this
    // same order. The labels are only marked for translation here; tr below translates them. The
    // widget lists are appended to without being cleared, so build is meant for one call per
    // object.
    const struct {
        QLineEdit** edit;
        const char* label;
        bool fix;
    } rows[] = {{&latitude, QT_TRANSLATE_NOOP("BaseRoverSummary", "Latitude (Degrees)"), true},
                {&longitude, QT_TRANSLATE_NOOP("BaseRoverSummary", "Longitude (Degrees)"), true},
                {&altitude, QT_TRANSLATE_NOOP("BaseRoverSummary", "Altitude (Meters)"), true},
                {&maxTime, QT_TRANSLATE_NOOP("BaseRoverSummary", "Max. Time (Minutes)"), false},
                {&maxHStd, QT_TRANSLATE_NOOP("BaseRoverSummary", "Max. Horz. Std. Deviation (Meters)"), false},
                {&maxVStd, QT_TRANSLATE_NOOP("BaseRoverSummary", "Max. Vert. Std. Deviation (Meters)"), false}};
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(names[i].edit));
        edit->setStyleSheet(QString::fromLatin1(kEditStyle));
        *rows[i].edit = edit;
        QLabel* label = greyLabel(tr(rows[i].label), parent);
        if (names[i].label)
            label->setObjectName(QString::fromLatin1(names[i].label));
        form->addRow(label, edit);
        (rows[i].fix ? fixWidgets : surveyWidgets) << label << edit;
    }
}

// The position goes out with FIX, the limits with POSAVE.
QList<QLineEdit*> PositionEdits::sent(bool fix) const
{
    return fix ? QList<QLineEdit*>{latitude, longitude, altitude} : QList<QLineEdit*>{maxTime, maxHStd, maxVStd};
}

// Restyles every edit, so pass the complete set of invalid ones; an empty list removes all marks.
void PositionEdits::mark(const QList<QWidget*>& invalid) const
{
    for (QLineEdit* edit : all())
        edit->setStyleSheet(QString::fromLatin1(invalid.contains(edit) ? kMarkedEditStyle : kEditStyle));
}

// Without advanced both groups are hidden, whatever is checked.
void PositionEdits::show(bool advanced, bool fixChecked, bool surveyChecked) const
{
    for (QWidget* widget : fixWidgets)
        widget->setVisible(advanced && fixChecked);
    for (QWidget* widget : surveyWidgets)
        widget->setVisible(advanced && surveyChecked);
}

void PositionEdits::fillPosition(double lat, double lon, double height) const
{
    // Set only where the text differs: a cursor in an edit stays put.
    CFormEditWatch::setText(latitude, fixedText(lat, kAngleDecimals));
    CFormEditWatch::setText(longitude, fixedText(lon, kAngleDecimals));
    CFormEditWatch::setText(altitude, fixedText(height, kHeightDecimals));
}

// With averaging off this also overwrites the caller's record, using the figures that
// appendPosaveOff sends. The record holds hours and the editor minutes, so 0.01 hours is shown as
// 0.6.
void PositionEdits::fillLimits(FullViewWizardInfo& record, bool averagingOff) const
{
    if (averagingOff) {
        record.posaveMaxTime = kPosaveOffMaxTimeHours;
        record.posaveMaxHorizontalStdDev = 0.0f;
        record.posaveMaxVerticalStdDev = 0.0f;
    }
    CFormEditWatch::setText(maxTime, generalText(double(record.posaveMaxTime * 60.0f)));
    CFormEditWatch::setText(maxHStd, generalText(record.posaveMaxHorizontalStdDev));
    CFormEditWatch::setText(maxVStd, generalText(record.posaveMaxVerticalStdDev));
}

bool PositionEdits::positionMatches(double lat, double lon, double height) const
{
    return sameAsReported(latitude, lat, kAngleDecimals) && sameAsReported(longitude, lon, kAngleDecimals)
           && sameAsReported(altitude, height, kHeightDecimals);
}

bool PositionEdits::limitsMatch(const FullViewWizardInfo& record) const
{
    return maxTime->text().toFloat() == record.posaveMaxTime * 60.0f
           && maxHStd->text().toFloat() == record.posaveMaxHorizontalStdDev
           && maxVStd->text().toFloat() == record.posaveMaxVerticalStdDev;
}

// Untouched text returns the reported number itself, so digits beyond those shown are not lost: a
// height of 12.34567 is shown as 12.3457, yet 12.34567 is what goes back. Edited text that is no
// number gives 0, so check it beforehand.
double PositionEdits::kept(const QLineEdit* edit, double reported, int decimals)
{
    return edit->text() == fixedText(reported, decimals) ? reported : edit->text().toDouble();
}

// ---- commands -------------------------------------------------------------------

void appendPosaveOff(CSummarySubmission& submission)
{
    submission.append(buildPosaveCommand(kPosaveOff, kPosaveOffMaxTimeHours, 0.0f, 0.0f), kPosaveId);
}

void appendFixNone(CSummarySubmission& submission, double lat, double lon, double height)
{
    submission.append(buildFixCommand(kFixNone, lat, lon, height), kFixId);
}

void appendPositionOff(CSummarySubmission& submission)
{
    appendPosaveOff(submission);
    appendFixNone(submission);
}

void appendBasePosition(CSummarySubmission& submission, bool movingBase, bool fix, double lat, double lon,
                        double height, const PositionEdits& edits)
{
    // A moving base takes precedence over fix. The coordinates matter only to the fix branch, and
    // the edits only to the averaging branch.
    if (movingBase) {
        appendPositionOff(submission);
    } else if (fix) {
        submission.append(buildFixCommand(kFixPosition, lat, lon, height), kFixId);
    } else {
        // The editor holds minutes and the command takes hours: 90 becomes 1.5.
        submission.append(buildPosaveCommand(kPosaveOn, float(edits.maxTime->text().toDouble() / 60.0),
                                             edits.maxHStd->text().toFloat(), edits.maxVStd->text().toFloat()),
                          kPosaveId);
    }
}

// ---- a record's step --------------------------------------------------------------

Step nextStep(const CSummarySubmission& submission, const FullViewWizardInfo& record, const PageState& state,
              int ignoredId)
{
    // The outcome is known in one of two ways. A tracked submission waits for its verdict by the
    // record's sent and judged counters; otherwise the answers themselves decide, provided the
    // watch allows that and they are known.
    const bool tracked = submission.verdict().isTracked(record.submissionsSent);
    const bool verdictIn = submission.verdict().isVerdictIn(record.submissionsSent, record.submissionsJudged);
    const bool judgedHere = CSubmissionVerdictWatch::judgesByAnswers(record.submissionsSent)
                            && submission.answersKnown(record, ignoredId);
    // The tests below run in order of precedence. Disabling comes first, so it ends in
    // JudgeDisable or Wait and is never taken for a refresh or an ordinary verdict.
    if (state.disabling)
        return (tracked ? verdictIn : judgedHere) ? Step::JudgeDisable : Step::Wait;
    // Ahead of idle and the role switch, so neither can overtake a verdict still to come.
    if (tracked)
        return verdictIn ? Step::Judge : Step::Wait;
    // An untracked submission keeps waiting while this is set, even with its answers known; the
    // page has to clear the flag, as state is read-only here.
    if (state.waitingAfterSubmit)
        return Step::Wait;
    if (state.idle)
        return Step::Refresh;
    if (state.roleSwitchPending)
        return Step::RoleSwitched;
    // Reached only when the page is neither idle nor switching roles.
    return judgedHere ? Step::Judge : Step::Wait;
}

void boundRoleSwitch(CCustomWizardPage* page, const std::function<bool()>& stillPending)
{
    // Stops a role switch from waiting forever if no record arrives: after the timeout the page is
    // updated with the data the wizard already holds. stillPending is asked then, not now, so a
    // switch finished in time is left alone. With page as context the timer dies with it; whatever
    // stillPending refers to must live as long as the page.
    QTimer::singleShot(CTimeScale::scaled(CCustomWizard::kLoaderTimeoutMs), page, [page, stillPending] {
        CCustomWizard* owner = page->wizard();
        if (owner && stillPending())
            page->updatePage(owner->wizardData());
    });
}

// A lost link counts as a failure whatever the answers say.
bool accepted(const CSummarySubmission& submission, const FullViewWizardInfo& record, int ignoredId)
{
    return !record.submissionLinkLost && submission.answersAccepted(record, ignoredId);
}

// Disarms the watch as well as reading the answers, so call it once per outcome; accepted reads
// them without touching the watch.
bool takeVerdict(CSummarySubmission& submission, const FullViewWizardInfo& record, int ignoredId)
{
    submission.verdict().disarm();
    return accepted(submission, record, ignoredId);
}

bool judgeDisable(CSummarySubmission& submission, const FullViewWizardInfo& record, int ignoredId,
                  CCustomWizard* owner, const VerdictTexts& texts)
{
    // Success and failure both set the submit state and clear auto-configure, but only success
    // changes the configured view. The owner must not be null.
    const bool ok = takeVerdict(submission, record, ignoredId);
    texts.show(ok ? texts.systemName + tr(" Configuration Disabled Successfully") : texts.failure(), ok);
    owner->setSubmitState(2);
    if (ok)
        owner->setConfiguredView(true);
    owner->setAutoConfigure(0);
    return ok;
}

} // namespace BaseRoverSummary
