#pragma once

#include "SubmissionOutcome.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

#include "PortComboRows.h"

class CCustomWizard;
class IAbstractWizardPage;
class QComboBox;
class QSpinBox;
class QVariant;
struct CPositionModeEntry;
struct FullViewWizardInfo;

// Answers shared by the pages of the position-mode wizard, the position-mode
// tile's views and the heading wizard's port page. Every call builds its
// result anew and keeps nothing; GUI thread.
namespace PositionModePageHelpers {

// Corrections types (interface-mode values) a base or rover may use.
QList<int> rtkCorrectionTypes();       // RTCM 2, RTCA 3, CMR 4, RTCMV3 14, ORVANEX 35
QList<int> psrdiffCorrectionTypes();   // RTCM 2, RTCA 3

// The correction logs a base of that corrections type transmits, each
// "<log> <trigger> <period>"; empty for a type the base does not produce.
QStringList baseStationLogList(int correctionsType);
QStringList psrdiffBaseLogList(int correctionsType);

// The enumerator names of CGPSDataHelper::eRTKNetworkMode ("UNKNOWN" for a
// value without one) and of eDGPSType up to its first "_".
QString rtkNetworkModeName(int networkMode);
QString dgpsTypeName(int dgpsType);

// SBASCONTROL system and test-mode codes with their keywords.
QMap<int, QString> sbasSystemNames();
QMap<int, QString> sbasTestModeNames();

// A copy sorted so that runs of digits compare by value ("COM2" before "COM10").
QStringList naturalSortPorts(QStringList ports);

// The port boxes' rows that cannot be chosen (framework/PortComboRows.h).
using PortComboRows::disableConnectedPortItem;
using PortComboRows::isComboRowSelectable;
using PortComboRows::leaveUnselectableRow;

// Back from a system-choice page: 1 (choice by accuracy) when the wizard's
// "helpMeChooseSelected" is "true", else 0; -1 without a wizard.
int systemChoicePreviousId(const IAbstractWizardPage* page);
QMap<int, QString> systemChoiceStepNames();   // 1 "System", 2 "Mode", 3 "Review Summary"

// The moving-base switch a page shows for the one the receiver reports: 1
// (Enable) for any value but 0, as the receiver takes it, so that no value
// outside the two reads as Disable.
int shownMovingBaseSwitch(qint32 reported);
// Checks the row of `text` (first match); with no such row the box keeps its row.
void selectComboText(QComboBox* box, const QString& text);
// Shows a keyword the receiver reports: checks its row, or none when the box
// holds no such row, so that no other keyword is passed off as the receiver's.
void showReportedText(QComboBox* box, const QString& text);
// Shows a time-out in seconds the receiver reports in a box whose range
// starts at 0, as the receiver has it: one above `highest` raises the box's
// top to it (the page's range check then holds it), never cut to the top and
// passed off as the receiver's; one no receiver could mean (a corrupt
// record's ten digits) reads "NA" below the range (value -1).
void showReportedSeconds(QSpinBox* box, double seconds, int highest);
// A summary page's own choice of a role's port: the port of the receiver's
// configured entry of that role, else COM2 while the connection is on another
// port, else the first port; never the connection's own port.
void selectConfiguredPort(QComboBox* box, const CPositionModeEntry* entry, const QMap<int, QString>& portTexts,
                          const QString& connectionPort);
// The headline of a result whose main commands the receiver took while an
// advanced one (or the save) failed: the main settings run, the listed
// commands did not take, and nothing is said to be successful.
QString partialFailureHeader();
// True when every awaited command the record judged was accepted, and at
// least one was judged; the verdict on `ignoredId` (an UNLOG whose refusal
// only means the log was off) does not count.
bool answeredCommandsAccepted(const QList<int>& awaitedIds, const QMap<quint16, SubmissionOutcome>& verdicts,
                              int ignoredId);
// True when every awaited command the record keeps a verdict slot for has
// its verdict (not awaited), and at least one has; `ignoredId` as above.
bool answeredCommandsKnown(const QList<int>& awaitedIds, const QMap<quint16, SubmissionOutcome>& verdicts,
                           int ignoredId);

// The room between each titled group's frame and its fields grows with the
// screen scale, as the group's title does, so the title stays clear of them.
void makeRoomUnderGroupTitles(QWidget* page);

// Whether the wizard lets a report that arrives late refill a summary page:
// the page was shown, no submission or disable runs, and the wizard
// configures automatically (the guided flow keeps the user's choices).
bool wizardTakesLateReport(const CCustomWizard* owner, int pageId);

} // namespace PositionModePageHelpers
