#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

#include "CSummarySubmission.h"

class CCustomWizard;
class CCustomWizardPage;
class QObject;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
struct CPositionModeEntry;
struct FullViewWizardInfo;

// What the two summary pages of a base-or-rover mode (RTK and PSRDIFF)
// share: the base's position edits, the commands that set its position, the
// role switch, and the order in which a record moves the page. What each
// mode frames and shows of its own stays in its page. GUI thread.
namespace BaseRoverSummary {

// A caption in the pages' grey.
QLabel* greyLabel(const QString& text, QWidget* parent);
// A position as the edits show it; a value as it is compared and shown
// elsewhere (six significant digits). Empty for a value a corrupt record made
// absurd (not finite, or beyond nine digits before the point).
QString fixedText(double value, int decimals);
QString generalText(double value);
// The result line's label: bold 13 pt, wrapped.
void styleStatusLabel(QLabel* label);

// Adds the receiver's COM, ICOM and USB ports (upper case) the map lacks.
void addReceiverPorts(QMap<int, QString>& portTexts, const FullViewWizardInfo& record);
// The wizard's field `key` as a number; `fallback` without a wizard or a number.
int wizardField(const CCustomWizard* owner, const char* key, int fallback);
// The transmit (or receive) mode the receiver reports for a port; -1 for a
// port it does not report.
int interfaceModeOf(const FullViewWizardInfo& record, int port, bool transmit);
// Checks the role's button with neither button signalling (the exclusive
// group unchecks the other one) and shows that role's frame only.
void showRole(bool rover, QRadioButton* baseButton, QRadioButton* roverButton, QWidget* baseFrame,
              QWidget* roverFrame);
// The first configured entry of one of `kinds`; null when there is none.
const CPositionModeEntry* firstEntryOf(const QList<CPositionModeEntry>& entries, const QList<int>& kinds);
// The row of the type the receiver runs for a role (`fallback` when it runs
// none), else the first row.
void selectConfiguredType(QComboBox* box, const QMap<int, QString>& typeTexts,
                          const QList<CPositionModeEntry>& entries, const QList<int>& kinds, int fallback);
// A rover asked for while the receiver runs a base of `mode` ("RTK"): asks
// before the base goes, for `owner`; true to go on.
bool confirmRoverOverBase(const QString& mode, QObject* owner);

// The reference position a base is fixed at, or the limits it averages
// its position by, with their labels.
struct PositionEdits
{
    QLineEdit* latitude = nullptr;
    QLineEdit* longitude = nullptr;
    QLineEdit* altitude = nullptr;
    QLineEdit* maxTime = nullptr;     // minutes
    QLineEdit* maxHStd = nullptr;     // metres
    QLineEdit* maxVStd = nullptr;     // metres
    QList<QWidget*> fixWidgets;
    QList<QWidget*> surveyWidgets;

    // The object names of the edits (and of their labels, or null) in the order above.
    struct Names
    {
        const char* edit;
        const char* label;
    };
    // Adds the six rows to `form`, each edit framed in black.
    void build(QFormLayout* form, QWidget* parent, const Names (&names)[6]);

    QList<QLineEdit*> all() const { return {latitude, longitude, altitude, maxTime, maxHStd, maxVStd}; }
    // The edits a fixed base sends, or those a surveying one sends.
    QList<QLineEdit*> sent(bool fix) const;
    // Frames an invalid edit in red, the others in black.
    void mark(const QList<QWidget*>& invalid) const;
    // The advanced rows shown for the checked position type only.
    void show(bool advanced, bool fixChecked, bool surveyChecked) const;
    // The receiver's position, and its averaging limits; the limits of a
    // base that does not average are taken as the switched-off ones, in the
    // record too.
    void fillPosition(double lat, double lon, double height) const;
    void fillLimits(FullViewWizardInfo& record, bool averagingOff) const;
    bool positionMatches(double lat, double lon, double height) const;
    bool limitsMatch(const FullViewWizardInfo& record) const;
    // A coordinate left as the receiver reported it goes back with every bit
    // of it; the edits show fewer digits than a double holds.
    static double kept(const QLineEdit* edit, double reported, int decimals);
};

// The commands that end a base's own position: no averaging, no fix.
void appendPositionOff(CSummarySubmission& submission);
void appendPosaveOff(CSummarySubmission& submission);
void appendFixNone(CSummarySubmission& submission, double lat = 0.0, double lon = 0.0, double height = 0.0);
// A base's position: a moving one neither fixes nor averages, a fixed one
// sends its position, a surveying one its averaging limits.
void appendBasePosition(CSummarySubmission& submission, bool movingBase, bool fix, double lat, double lon,
                        double height, const PositionEdits& edits);

// What a record does to the page, in this order: a disable's verdict; a
// submission the tile took is judged by its verdict as soon as it is in,
// and nothing else moves the page until then; the pause after a result
// holds; an idle wizard refreshes the fields; a role switch's update ends
// it; answers judged by the page itself once all are known.
enum class Step { Wait, JudgeDisable, Judge, Refresh, RoleSwitched };
struct PageState
{
    bool disabling = false;
    bool waitingAfterSubmit = false;
    bool idle = false;
    bool roleSwitchPending = false;
};
Step nextStep(const CSummarySubmission& submission, const FullViewWizardInfo& record, const PageState& state,
              int ignoredId);
// A role switch waits for the receiver's next record to end it. A receiver
// that reports nothing more must not keep the loader turning: past the
// wizard's loader bound the page's `updatePage` runs on the record in hand
// (the wizard's), which ends the switch as a record would, with no result.
void boundRoleSwitch(CCustomWizardPage* page, const std::function<bool()>& stillPending);
// The receiver took every awaited command over a link that held.
bool accepted(const CSummarySubmission& submission, const FullViewWizardInfo& record, int ignoredId);
// The submission's verdict is in: the page lets go of it (a later record
// is not judged again) and learns whether the receiver took it.
bool takeVerdict(CSummarySubmission& submission, const FullViewWizardInfo& record, int ignoredId);

// What a page brings to the verdict steps both pages share.
struct VerdictTexts
{
    QString systemName;                                    // as the page's results name it ("RTK BASE")
    std::function<QString()> failure;                      // the failure with its headline and lines
    std::function<void(const QString& text, bool ok)> show;   // shows a result, and what follows on the page
};
// A disable's verdict: the result in the page's words, the wizard idle and
// the configured view shown once the receiver took it; the disable is over
// whatever its verdict, so the next Submit sends the user's settings.
// Returns whether the receiver took it.
bool judgeDisable(CSummarySubmission& submission, const FullViewWizardInfo& record, int ignoredId,
                  CCustomWizard* owner, const VerdictTexts& texts);

} // namespace BaseRoverSummary
