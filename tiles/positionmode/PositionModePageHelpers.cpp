/*
 * Answers small questions for position-mode pages from fixed tables, Qt's meta-object data and the
 * widgets handed in. The correction tables give the logs for a type, and the name functions turn
 * enumeration values into text with a fallback. Port names are sorted by splitting them into digit
 * and non-digit runs. The combo and spin box helpers write a reported or chosen value into a box
 * without claiming one that it does not hold. The verdict functions reduce a list of command ids
 * to one yes or no, and the remaining helpers read wizard state or adjust group margins.
 */
#include "PositionModePageHelpers.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>
#include <QLocale>
#include <QMetaEnum>
#include <QSpinBox>

#include <algorithm>
#include <utility>

#include "CCustomWizard.h"
#include "CGPSDataHelper.h"
#include "FullViewWizardInfo.h"
#include "IAbstractWizardPage.h"
#include "CCustomWizard.h"
#include "ScreenDpi.h"
#include "ShownValue.h"

namespace PositionModePageHelpers {

namespace {

constexpr int kRtcm = 2;
constexpr int kRtca = 3;
constexpr int kCmr = 4;
constexpr int kRtcmV3 = 14;
constexpr int kOrvanex = 35;

constexpr int kAccuracyChoicePageId = 1;
constexpr int kModeChoicePageId = 0;
const char* const kHelpMeChooseField = "helpMeChooseSelected";

// The table is built on the first call and then shared by reference. The callers read it with
// value(), which returns an empty list for a missing key and inserts nothing.
const QMap<int, QStringList>& rtkBaseLogs()
{
    static const QMap<int, QStringList> table{
        {kRtcm, {"rtcm1819 ontime 1", "rtcm3 ontime 10", "rtcm22 ontime 10", "rtcm23 ontime 60",
                 "rtcm24 ontime 60"}},
        {kRtca, {"rtcaobs2 ontime 1", "rtcaref ontime 10"}},
        {kCmr, {"cmrobs ontime 1", "cmrgloobs ontime 1", "cmrref ontime 10"}},
        {kRtcmV3, {"rtcm1004 ontime 1", "rtcm1012 ontime 1", "rtcm1006 ontime 10",
                   "rtcm1008 ontime 10", "rtcm1033 ontime 10"}},
        {kOrvanex, {"orvanexobs ontime 1"}},
    };
    return table;
}

const QMap<int, QStringList>& psrdiffBaseLogs()
{
    static const QMap<int, QStringList> table{
        {kRtcm, {"RTCM1 ONTIME 1", "RTCM31 ONTIME 1", "RTCM3 ONTIME 10"}},
        {kRtca, {"RTCA1 ONTIME 1", "RTCAREF ONTIME 10"}},
    };
    return table;
}

// The enumerator name of `value` in CGPSDataHelper's enumeration `enumName`;
// empty when the enumeration or the enumerator is missing.
QString enumeratorName(const char* enumName, int value)
{
    const QMetaObject& meta = CGPSDataHelper::staticMetaObject;
    const int index = meta.indexOfEnumerator(enumName);
    if (index < 0)
        return {};
    const char* key = meta.enumerator(index).valueToKey(value);
    // valueToKey returns null for a value without an enumerator, and that must not reach the
    // string conversion as if it were a name.
    return key ? QString::fromLatin1(key) : QString();
}

const QString kUnknownName = QStringLiteral("UNKNOWN");

// The run of digits (or of other characters) starting at `from`.
QStringRef runAt(const QString& text, int from)
{
    // Reads the character at `from` unchecked, so `from` must lie inside the text; the loop in
    // naturalCompare ensures that. In "COM10", position 0 gives "COM" and position 3 gives "10".
    // The result points into `text`, which must outlive it.
    const bool digits = text.at(from).isDigit();
    int end = from;
    while (end < text.size() && text.at(end).isDigit() == digits)
        ++end;
    return text.midRef(from, end - from);
}

// Compares without converting to an integer, so a long run of digits cannot overflow. Leading
// zeros go first, but the last digit stays, so "000" becomes "0". After that the longer run is the
// larger number: "007" becomes "7" and sorts before "10". Equal lengths compare character by
// character.
int compareNumbers(QStringRef a, QStringRef b)
{
    while (a.size() > 1 && a.at(0) == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.at(0) == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Runs of digits compare by value, the text between them by the collator. The
// collator's own numeric mode is not available on every platform (without ICU
// it is ignored), so the digit runs are compared here.
int naturalCompare(const QString& a, const QString& b, const QCollator& collator)
{
    // For "COM2" and "COM10" the first runs are both "COM" and tie, then 2 against 10 decides. A
    // digit run facing a text run goes to the collator.
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringRef runA = runAt(a, i);
        const QStringRef runB = runAt(b, j);
        const bool digitsA = runA.at(0).isDigit();
        const bool digitsB = runB.at(0).isDigit();
        int order = 0;
        if (digitsA && digitsB)
            order = compareNumbers(runA, runB);
        else
            order = collator.compare(runA.toString(), runB.toString());
        if (order != 0)
            return order;
        // Each index moves by its own run, because equal runs can differ in length, as "01" and
        // "1" do.
        i += runA.size();
        j += runB.size();
    }
    // At least one text is used up here, and the one with characters left sorts later: "COM"
    // against "COM1" gives 0 - 1 = -1. Two texts that end together are equal.
    return (a.size() - i) - (b.size() - j);
}

} // namespace

QList<int> rtkCorrectionTypes()
{
    return {kRtcm, kRtca, kCmr, kRtcmV3, kOrvanex};
}

QList<int> psrdiffCorrectionTypes()
{
    return {kRtcm, kRtca};
}

QStringList baseStationLogList(int correctionsType)
{
    return rtkBaseLogs().value(correctionsType);
}

QStringList psrdiffBaseLogList(int correctionsType)
{
    return psrdiffBaseLogs().value(correctionsType);
}

QString rtkNetworkModeName(int networkMode)
{
    const QString name = enumeratorName("eRTKNetworkMode", networkMode);
    return name.isEmpty() ? kUnknownName : name;
}

QString dgpsTypeName(int dgpsType)
{
    const QString name = enumeratorName("eDGPSType", dgpsType);
    // A name without an underscore comes back whole, since split then yields it as the single
    // part.
    return name.isEmpty() ? kUnknownName : name.split(QLatin1Char('_')).first();
}

QMap<int, QString> sbasSystemNames()
{
    return {{1, "AUTO"}, {2, "ANY"}, {3, "WAAS"}, {4, "EGNOS"}, {5, "MSAS"}, {6, "GAGAN"}, {7, "QZSS"}};
}

QMap<int, QString> sbasTestModeNames()
{
    return {{0, "NONE"}, {1, "ZEROTOTWO"}, {2, "IGNOREZERO"}};
}

QString partialFailureHeader()
{
    // A free function has no tr(), so the translation context is named explicitly. The lookup runs
    // on each call and uses the translators installed at that moment.
    return QCoreApplication::translate("PositionModePageHelpers",
                                       "The receiver took the main settings, but the below advance configuration "
                                       "commands failed.\n");
}

QStringList naturalSortPorts(QStringList ports)
{
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    // The comparison must be strictly "less than" for std::sort. The sort is not stable, so names
    // that compare equal, such as "COM1" and "COM01", may come out in either order.
    std::sort(ports.begin(), ports.end(),
              [&collator](const QString& a, const QString& b) { return naturalCompare(a, b, collator) < 0; });
    return ports;
}

int systemChoicePreviousId(const IAbstractWizardPage* page)
{
    const CCustomWizard* wizard = page ? page->wizard() : nullptr;
    if (!wizard)
        return -1;
    // The field is compared as text; a boolean true in a QVariant also converts to "true". Any
    // other content, an unset field included, leads to the mode choice page.
    return wizard->field(kHelpMeChooseField).toString() == QLatin1String("true")
               ? kAccuracyChoicePageId
               : kModeChoicePageId;
}

QMap<int, QString> systemChoiceStepNames()
{
    return {{1, "System"}, {2, "Mode"}, {3, "Review Summary"}};
}

int shownMovingBaseSwitch(qint32 reported)
{
    return reported != 0 ? 1 : 0;
}

void selectComboText(QComboBox* box, const QString& text)
{
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        box->setCurrentIndex(row);
}

void showReportedText(QComboBox* box, const QString& text)
{
    // findText returns -1 when nothing matches, and setCurrentIndex takes that as no selection.
    // Empty text skips the search, so a blank row in the box is not checked by accident.
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void showReportedSeconds(QSpinBox* box, double seconds, int highest)
{
    const bool known = isShownValue(seconds, ShownRanges::kAgeS);
    const int value = known ? int(seconds) : -1;
    // A spin box shows its special text whenever the value equals the minimum. It must therefore
    // be cleared for a known value, or a reported 0 would read "NA".
    box->setSpecialValueText(known ? QString() : QStringLiteral("NA"));
    box->setMinimum(known ? 0 : -1);
    // The range is set before the value because setValue clamps to it. With `highest` at 60, an
    // accepted 75.8 becomes 75 and raises the maximum to 75; set earlier, it could have been cut
    // to the old maximum.
    box->setMaximum(qMax(highest, value));
    box->setValue(value);
}

void selectConfiguredPort(QComboBox* box, const CPositionModeEntry* entry, const QMap<int, QString>& portTexts,
                          const QString& connectionPort)
{
    // A configured entry whose port has no text in the map does not fall through to the COM2
    // choice; it ends in the last branch with the first row.
    if (entry && portTexts.contains(entry->port)) {
        selectComboText(box, portTexts.value(entry->port));
    } else if (!entry && portTexts.values().contains(connectionPort)) {
        QStringList remaining = portTexts.values();
        remaining.removeOne(connectionPort);
        // The connection's port was the single one listed, so no row is offered as a choice.
        if (remaining.isEmpty())
            box->setCurrentIndex(-1);
        else if (connectionPort != QLatin1String("COM2") && remaining.contains("COM2"))
            selectComboText(box, QStringLiteral("COM2"));
        else
            box->setCurrentIndex(0);
    } else {
        box->setCurrentIndex(0);
    }
    // Runs after all the branches, so it works on whichever row they left current.
    leaveUnselectableRow(box);
}

bool answeredCommandsAccepted(const QList<int>& awaitedIds, const QMap<quint16, SubmissionOutcome>& verdicts,
                              int ignoredId)
{
    // Ids without a verdict are skipped rather than counted as failures, while a present verdict
    // other than Accepted ends the search. With ids 1, 2 and 3, 3 ignored and just 1 accepted, the
    // result is true. The counter keeps an empty or wholly skipped list from passing as success.
    int answered = 0;
    for (int id : awaitedIds) {
        if (id == ignoredId || !verdicts.contains(quint16(id)))
            continue;
        if (verdicts.value(quint16(id)) != SubmissionOutcome::Accepted)
            return false;
        ++answered;
    }
    return answered > 0;
}

bool answeredCommandsKnown(const QList<int>& awaitedIds, const QMap<quint16, SubmissionOutcome>& verdicts,
                           int ignoredId)
{
    // Differs from answeredCommandsAccepted in that a refusal counts as known. When this is true
    // and the other false for the same input, at least one counted command was judged but not
    // accepted.
    int known = 0;
    for (int id : awaitedIds) {
        if (id == ignoredId || !verdicts.contains(quint16(id)))
            continue;
        if (!SubmissionOutcomes::isJudged(verdicts.value(quint16(id))))
            return false;
        ++known;
    }
    return known > 0;
}

void makeRoomUnderGroupTitles(QWidget* page)
{
    // Multiplies the margin found at the time of the call, so a second call on the same page
    // scales it again: at 1.5, a top margin of 10 becomes 15 and then 23. The search also reaches
    // nested groups.
    const double scale = screenScale();
    for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
        if (box->title().isEmpty() || !box->layout())
            continue;
        QMargins margins = box->layout()->contentsMargins();
        margins.setTop(qRound(margins.top() * scale));
        box->layout()->setContentsMargins(margins);
    }
}

bool wizardTakesLateReport(const CCustomWizard* owner, int pageId)
{
    // `owner` is used without a null check, so the caller must pass an existing wizard.
    return owner->isPageVisited(pageId) && owner->submitState() == 2 && owner->isDisableRequested() == 0
           && owner->getWizardConfigMode() == CCustomWizard::kAutomaticConfigMode;
}

} // namespace PositionModePageHelpers
