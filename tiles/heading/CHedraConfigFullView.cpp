/*
 * Shows the receiver's heading setup in one of three ways, a dual card panel, a dual antenna panel
 * or a wizard, picked from the first record that arrives. Records flow down to all three, and
 * command lists come back up through sendCommandList. A panel's submit sets a waiting flag,
 * disables Submit and starts a spinner; the result, handed to both panels, is taken by the one
 * that is waiting. Free functions at the top build the widgets, status texts and failure list that
 * the panels share.
 */
#include "CHedraConfigFullView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CCustomLoader.h"
#include "CGPSDataHelper.h"
#include "CHedraConfigWizard.h"
#include "CSubmissionOutcomeList.h"
#include "CSubmissionTracker.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWheelGuard.h"
#include "CommandEncoders.h"
#include "HedraFeatureConstants.h"
#include "HedraReportedValue.h"
#include "ScreenDpi.h"

namespace {

const char* const kStyleSheetResource = ":/new/prefix1/hedraconfig.qss";
const QColor kFailedColour(228, 28, 69);
constexpr int kSectionSpacingPx = 20;
constexpr int kRateBoxWidthPx = 260;
constexpr int kUnitSpacingPx = 8;
// Kept as text because differsFromReceiver() compares a box's text with QString::number() of the
// reported rate.
const QStringList kOfferedRates = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20")};

// A resource that cannot be opened gives an empty sheet, so the panel is still built, without this
// styling.
QString styleSheetText()
{
    QFile file(QString::fromLatin1(kStyleSheetResource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

// The panels are built at 96-DPI sizes: their texts and the lengths of their
// style sheet take the screen's scale here, once, after they are built.
void takeScreenScale(QWidget* panel)
{
    const double scale = screenScale();
    scaleFormFonts(panel, scale);
    panel->setStyleSheet(scaledStyleSheet(styleSheetText(), scale));
}

QLabel* titleLabel(QWidget* parent)
{
    auto* label = new QLabel(QObject::tr("Summary Configuration"), parent);
    label->setObjectName(QStringLiteral("pageTitle"));
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A success text hides after `delayMs`; a failure (no delay) stays until
// the user edits or submits again.
void showStatus(QLabel* label, const QString& text, const QColor& colour, QTimer* hideTimer, int delayMs)
{
    label->setText(text);
    // Set on the label itself, where it takes precedence over the panel's sheet. A failure gives
    // "color: rgb(228, 28, 69)".
    label->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green())
                             .arg(colour.blue()));
    label->show();
    // Starting a running timer begins its delay anew, so a second success gets its full time.
    // Without a delay the timer must be stopped, or one left from an earlier success would hide
    // the new text.
    if (delayMs > 0)
        hideTimer->start(delayMs);
    else
        hideTimer->stop();
}

CCustomLoader* makeSpinner(QWidget* parent, const QString& name)
{
    auto* spinner = new CCustomLoader(parent);
    spinner->setObjectName(name);
    spinner->setBarCount(10);
    spinner->setOuterRadiusRatio(1.0);
    spinner->setInnerRadiusRatio(0.9);
    spinner->setBarWidthRatio(0.45);
    spinner->setAnimationDelay(100);
    spinner->resize(CDualAntennaConfiguration::kSpinnerSizePx, CDualAntennaConfiguration::kSpinnerSizePx);
    spinner->hide();
    return spinner;
}

// Centred above the panel's Submit.
void startSpinner(CCustomLoader* spinner, QWidget* panel, QWidget* submit)
{
    const int size = CDualAntennaConfiguration::kSpinnerSizePx;
    // Submit sits inside the frame, so its own position is relative to that frame; mapTo() turns
    // it into the panel's coordinates, in which the spinner is placed. This is worked out at each
    // start because the panel may have been resized since.
    const QPoint submitTop = submit->mapTo(panel, QPoint(0, 0));
    // The lower bound of 0 keeps the spinner from starting above the panel's top edge when Submit
    // lies close to it.
    spinner->setGeometry((panel->width() - size) / 2,
                         qMax(0, submitTop.y() - CDualAntennaConfiguration::kSpinnerAboveSubmitPx), size, size);
    spinner->raise();
    spinner->show();
    spinner->startAnimation();
}

void stopSpinner(CCustomLoader* spinner)
{
    spinner->stopAnimation();
    spinner->hide();
}

// The failure of a finished submission: a headline, then one line per
// command that was refused (named, with the receiver's answer), went
// unanswered within the bound, or was not sent.
QString failureText(const CSubmissionTracker& submission)
{
    using Outcome = CSubmissionTracker::Outcome;
    CSubmissionOutcomeList::Wording wording;
    wording.separator = QStringLiteral(" -- ");
    // A refusal is worded from the slot's response code, so it needs a function where the other
    // outcomes have a fixed text.
    wording.refused = [](const CSubmissionTracker::Slot& slot) {
        return CGPSDataHelper::commandResponseText(slot.responseCode);
    };
    wording.noAnswer = QObject::tr("No answer from the receiver");
    wording.notSent = QObject::tr("Not sent");
    wording.linkLost = QObject::tr("No answer before the connection was lost");
    CSubmissionOutcomeList failures(wording);
    failures.addSlots(submission.outcomes()).setLinkLost(submission.wasLinkLost());
    // The save is handled after the commands because its wording depends on how they ended:
    // lists() here must see their outcomes and not yet the save's own.
    if (submission.savesConfig()) {
        const CSubmissionTracker::Slot save = submission.saveOutcome();
        // A SAVECONFIG held back after every command was accepted: the save
        // sequence says why (its log housekeeping failed).
        if (save.outcome == Outcome::NotSent && !failures.lists(Outcome::Refused) && !failures.lists(Outcome::NoAnswer)
            && !submission.wasLinkLost() && !submission.saveText().isEmpty())
            failures.addLine(submission.saveText());
        else
            failures.addSlot(save);
    }
    // Silence makes the headline only when nothing was refused. One refused command beside one
    // unanswered command gives "Configuration failed on the receiver", and so does a list with
    // neither, such as one of unsent commands.
    const QString header = !failures.lists(Outcome::Refused) && failures.lists(Outcome::NoAnswer)
                               ? QObject::tr("No answer from the receiver")
                               : QObject::tr("Configuration failed on the receiver");
    return (QStringList{failures.headline(header)} + failures.lines()).join(QLatin1Char('\n'));
}

} // namespace

// --------------------------------------------------------------------------- dual card

CDualCardConfiguration::CDualCardConfiguration(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CDualCardConfiguration"));
    resize(669, 471);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(titleLabel(frame));
    layout->addSpacing(kSectionSpacingPx);
    auto* caption = new QLabel(tr("Dual Card Config"), frame);
    caption->setObjectName(QStringLiteral("label_dualCard"));
    caption->setAlignment(Qt::AlignCenter);
    QFont captionFont = caption->font();
    captionFont.setPointSize(14);
    caption->setFont(captionFont);
    layout->addWidget(caption);
    m_enable = new QRadioButton(tr("ENABLE"), frame);
    m_enable->setObjectName(QStringLiteral("rb_enable"));
    m_disable = new QRadioButton(tr("DISABLE"), frame);
    m_disable->setObjectName(QStringLiteral("rb_disable"));
    auto* choices = new QHBoxLayout;
    choices->addStretch(1);
    choices->addWidget(m_enable);
    choices->addSpacing(kSectionSpacingPx);
    choices->addWidget(m_disable);
    choices->addStretch(1);
    layout->addLayout(choices);
    layout->addSpacing(kSectionSpacingPx);
    m_status = new QLabel(tr("Dual Card configuration done successfully"), frame);
    m_status->setObjectName(QStringLiteral("label_status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setFont(captionFont);
    layout->addWidget(m_status);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button(QStringLiteral("m_btnCancel"), tr("Cancel"), frame));
    m_submit = button(QStringLiteral("m_btnSubmit"), tr("Submit"), frame);
    buttons->addWidget(m_submit);
    layout->addLayout(buttons);
    // Binds slots to children by object name, so the named buttons must exist by now:
    // m_btnSubmit's clicked() finds on_m_btnSubmit_clicked(). Renaming just one of the two cuts
    // the link without a build error.
    QMetaObject::connectSlotsByName(this);

    // Comes after the texts and fonts are set, so that they are scaled, and before the spinner is
    // made.
    takeScreenScale(this);
    m_status->hide();
    // Until the receiver reports its switch no choice is shown as its own.
    showChoice(-1);
    updateSubmitEnabled();
    hide();
    m_spinner = makeSpinner(this, QStringLiteral("dualCardSpinner"));
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &CDualCardConfiguration::hideStatusMessage);
}

void CDualCardConfiguration::on_rb_enable_clicked() { onChoiceClicked(); }

void CDualCardConfiguration::on_rb_disable_clicked() { onChoiceClicked(); }

// A new choice takes a failure off the screen; one back at the receiver's
// switch lets the receiver's reports move it again.
void CDualCardConfiguration::onChoiceClicked()
{
    // With the receiver at 1, a click on DISABLE gives choice 0 and marks it as the user's; a
    // click back on ENABLE gives 1 again and clears the mark.
    m_userChose = choice() != m_receiverSwitch;
    updateSubmitEnabled();
    hideStatusMessage();
}

// Returns 1 for enable, 0 for disable and -1 for neither, the same numbers as the record's switch,
// so the two can be compared directly.
int CDualCardConfiguration::choice() const
{
    return m_enable->isChecked() ? 1 : m_disable->isChecked() ? 0 : -1;
}

// Any value other than 0 or 1 leaves both buttons clear. setChecked() emits no clicked(), so
// onChoiceClicked() does not run and a report is not mistaken for a choice by the user.
void CDualCardConfiguration::showChoice(int dualCardSwitch)
{
    // Both buttons clear only with their exclusivity off.
    m_enable->setAutoExclusive(false);
    m_disable->setAutoExclusive(false);
    m_enable->setChecked(dualCardSwitch == 1);
    m_disable->setChecked(dualCardSwitch == 0);
    m_enable->setAutoExclusive(true);
    m_disable->setAutoExclusive(true);
}

void CDualCardConfiguration::updateSubmitEnabled()
{
    // With the receiver at 1, ENABLE leaves Submit off because it would change nothing, and
    // DISABLE turns it on.
    m_submit->setEnabled(!m_submitted && choice() != -1 && choice() != m_receiverSwitch);
}

void CDualCardConfiguration::on_m_btnSubmit_clicked()
{
    if (m_submitted || choice() == -1)
        return;
    m_commands.clear();
    // Remembered because the radio buttons stay usable during the wait: the result must be
    // reported for the switch that was sent, not for the one checked by then.
    m_enabledAtSubmit = m_enable->isChecked();
    m_commands << buildDualCardConfigCommand(m_enabledAtSubmit ? 1 : 0);
    hideStatusMessage();
    // Set before the emit: a result that came back within the emit itself would find the flag
    // clear and be dropped by showSubmissionResult().
    m_submitted = true;
    m_submit->setEnabled(false);
    startSpinner(m_spinner, this, m_submit);
    emit sendCommandList(m_commands);
}

void CDualCardConfiguration::setRecord(const CHedraConfigWizardData& record)
{
    m_record = record;
    // Compared with the last report, not with m_receiverSwitch, which a successful submit moves
    // ahead of the reports. After 0 was reported and 1 accepted, a record that still says 0 is no
    // news and does not turn the choice back; the first record with 1 is taken.
    if (record.dualCardSwitch != m_reportedSwitch) {
        m_reportedSwitch = record.dualCardSwitch;
        m_receiverSwitch = record.dualCardSwitch;
        // A choice not yet submitted stays on screen when the receiver's switch changes, until the
        // two agree; from then on reports move the buttons again.
        if (!m_userChose || choice() == m_receiverSwitch) {
            m_userChose = false;
            showChoice(m_receiverSwitch);
        }
    }
    updateSubmitEnabled();
}

void CDualCardConfiguration::showSubmissionResult(bool ok, const CSubmissionTracker& submission)
{
    // The full view passes each result to both panels, so one that did not submit has to ignore
    // it.
    if (!m_submitted)
        return;
    m_submitted = false;
    stopSpinner(m_spinner);
    // The receiver took the submitted switch: it is the receiver's now.
    if (ok) {
        m_receiverSwitch = m_enabledAtSubmit ? 1 : 0;
        // The user may have clicked the other button during the wait. If 1 was sent and DISABLE is
        // checked now, 0 differs from 1, so the choice stays the user's.
        m_userChose = choice() != m_receiverSwitch;
    }
    // Has to follow the changes to m_submitted and m_receiverSwitch, since it reads both.
    updateSubmitEnabled();
    if (ok)
        showStatus(m_status,
                   m_enabledAtSubmit ? tr("Dual Card configuration done successfully")
                                     : tr("Dual Card configuration disabled successfully"),
                   CTheme::tileBackground(), m_hideTimer, kStatusHideDelayMs);
    else
        showStatus(m_status, failureText(submission), kFailedColour, m_hideTimer, 0);
}

void CDualCardConfiguration::showSaveUnconfirmed()
{
    // The waiting flag stays set and the spinner keeps turning, so the final result can still
    // replace this text. The delay of 0 keeps the text up until then.
    if (m_submitted)
        showStatus(m_status, CSubmissionTracker::saveUnconfirmedText(), CTheme::tileBackground(), m_hideTimer, 0);
}

void CDualCardConfiguration::hideStatusMessage()
{
    m_hideTimer->stop();
    m_status->hide();
}

// --------------------------------------------------------------------------- dual antenna

CDualAntennaConfiguration::CDualAntennaConfiguration(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CDualAntennaConfiguration"));
    resize(831, 572);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(titleLabel(frame));
    layout->addSpacing(kSectionSpacingPx);
    auto addRate = [frame, layout](const QString& labelName, const QString& text, const QString& boxName,
                                   const QString& unitName) {
        auto* label = new QLabel(text, frame);
        label->setObjectName(labelName);
        QFont font = label->font();
        font.setPointSize(14);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        auto* box = new QComboBox(frame);
        box->setObjectName(boxName);
        box->addItems(kOfferedRates);
        box->setCurrentText(HedraConstants::kDefaultHeadingOutputRate);
        // A width set in code is reached neither by the font scaling nor by the style sheet's, so
        // it takes the screen's scale here.
        box->setFixedWidth(int(kRateBoxWidthPx * screenScale()));
        // The unit stands beside the box; the box stays centred under its label.
        auto* unit = new QLabel(QStringLiteral("Hz"), frame);
        unit->setObjectName(unitName);
        unit->setFont(font);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        // Balances what stands right of the box: a unit measured here at 20 px gives 20 + 8 = 28
        // px on the left, against 8 + 20 on the right.
        row->addSpacing(unit->sizeHint().width() + kUnitSpacingPx);
        row->addWidget(box);
        row->addSpacing(kUnitSpacingPx);
        row->addWidget(unit);
        row->addStretch(1);
        layout->addLayout(row);
        layout->addSpacing(kSectionSpacingPx);
        return box;
    };
    m_heading = addRate(QStringLiteral("label_heading"), tr("Heading Output Rate"), QStringLiteral("cb_heading"),
                        QStringLiteral("label_headingUnit"));
    m_position = addRate(QStringLiteral("label_position"), tr("Position Output Rate"), QStringLiteral("cb_position"),
                         QStringLiteral("label_positionUnit"));
    // Connected after addRate() has filled the boxes, because filling them changes the index and
    // updateSubmitEnabled() uses both boxes and m_submit, which is created further down.
    for (QComboBox* box : {m_heading, m_position})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CDualAntennaConfiguration::updateSubmitEnabled);
    m_status = new QLabel(tr("Dual Antenna configuration done successfully"), frame);
    m_status->setObjectName(QStringLiteral("label_status"));
    QFont statusFont = m_status->font();
    statusFont.setPointSize(14);
    m_status->setFont(statusFont);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    // The spinner turns in the room above the buttons.
    layout->addStretch(1);
    m_saveConfig = new QCheckBox(tr("Save Config"), frame);
    m_saveConfig->setObjectName(QStringLiteral("checkBox_saveConfig"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveConfig);
    buttons->addSpacing(kSectionSpacingPx);
    buttons->addWidget(button(QStringLiteral("m_btnCancelDAA"), tr("Cancel"), frame));
    m_submit = button(QStringLiteral("m_btnSubmitDAA"), tr("Submit"), frame);
    buttons->addWidget(m_submit);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);

    takeScreenScale(this);
    m_status->hide();
    // Saving is on from the start, so a submit includes the save command unless the user clears
    // the box.
    m_saveConfig->setChecked(true);
    hide();
    m_spinner = makeSpinner(this, QStringLiteral("dualAntennaSpinner"));
    m_spinner->move((width() - kSpinnerSizePx) / 2, (height() - kSpinnerSizePx) / 2);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &CDualAntennaConfiguration::hideStatusMessage);
    // An edit by the user takes a failure off the screen; the receiver's
    // reports, which set the boxes too, leave it.
    connect(m_heading, QOverload<int>::of(&QComboBox::activated), this, &CDualAntennaConfiguration::hideFailure);
    connect(m_position, QOverload<int>::of(&QComboBox::activated), this, &CDualAntennaConfiguration::hideFailure);
    connect(m_saveConfig, &QCheckBox::clicked, this, &CDualAntennaConfiguration::hideFailure);
}

void CDualAntennaConfiguration::on_m_btnSubmitDAA_clicked()
{
    if (m_pending)
        return;
    m_commands.clear();
    // The first argument is fixed at 1 because this panel has no off choice; the heading rate
    // comes before the position rate.
    m_commands << buildDualAntennaHedraCommand(1, m_heading->currentText().toUInt(),
                                               m_position->currentText().toUInt());
    // Goes last in the list, behind the command whose settings it is to save.
    if (m_saveConfig->isChecked())
        m_commands << buildPageSaveConfigCommand();
    hideStatusMessage();
    m_pending = true;
    m_submit->setEnabled(false);
    startSpinner(m_spinner, this, m_submit);
    emit sendCommandList(m_commands);
}

// Leaves the rate boxes as they are, so a record that arrives during an edit does not overwrite
// it. Submit is judged anew, since the receiver's side of the comparison may have changed.
void CDualAntennaConfiguration::setRecord(const CHedraConfigWizardData& record)
{
    m_record = record;
    updateSubmitEnabled();
}

void CDualAntennaConfiguration::showSubmissionResult(bool ok, const CSubmissionTracker& submission)
{
    if (!m_pending)
        return;
    m_pending = false;
    stopSpinner(m_spinner);
    // Compares with the last record, as no submitted rates are kept here: after 5 is accepted over
    // a recorded 1, Submit stays offered until a record brings 5.
    updateSubmitEnabled();
    if (ok)
        showStatus(m_status, tr("Dual Antenna configuration done successfully"), CTheme::tileBackground(),
                   m_hideTimer, kStatusHideDelayMs);
    else
        showStatus(m_status, failureText(submission), kFailedColour, m_hideTimer, 0);
}

void CDualAntennaConfiguration::showSaveUnconfirmed()
{
    if (m_pending)
        showStatus(m_status, CSubmissionTracker::saveUnconfirmedText(), CTheme::tileBackground(), m_hideTimer, 0);
}

void CDualAntennaConfiguration::hideFailure()
{
    // A running timer means a success text that will go by itself. With no timer running, the text
    // on screen is a failure or the unconfirmed-save notice, which an edit removes.
    if (!m_hideTimer->isActive())
        hideStatusMessage();
}

bool CDualAntennaConfiguration::differsFromReceiver() const
{
    // A switch other than 1 is a difference even when both rates match, because submitting sends
    // the 1 as well. A rate not yet reported is negative and matches none of the offered texts, so
    // Submit is available then too.
    return m_record.dualAntennaSwitch != 1 || m_heading->currentText() != QString::number(m_record.dualAntennaObsRate)
           || m_position->currentText() != QString::number(m_record.dualAntennaPosRate);
}

void CDualAntennaConfiguration::updateSubmitEnabled()
{
    // Submit writes the boxes' rates: offered only when that changes the
    // receiver, and not while a submit waits for its result.
    m_submit->setEnabled(!m_pending && differsFromReceiver());
}

void CDualAntennaConfiguration::showRecordRates()
{
    // Rates as the receiver reports them, in the list or not; none before it
    // has reported them.
    if (m_record.dualAntennaObsRate >= 0)
        HedraReportedValue::show(m_heading, QString::number(m_record.dualAntennaObsRate));
    // Checked apart from the heading rate, so one reported rate is shown even while the other is
    // still missing.
    if (m_record.dualAntennaPosRate >= 0)
        HedraReportedValue::show(m_position, QString::number(m_record.dualAntennaPosRate));
    // Called directly because a box whose index does not change emits no currentIndexChanged, and
    // Submit would then not be judged again.
    updateSubmitEnabled();
}

// Cancel puts the receiver's reported rates back into the boxes; it neither closes the panel nor
// withdraws a submission that is waiting.
void CDualAntennaConfiguration::on_m_btnCancelDAA_clicked() { showRecordRates(); }

void CDualAntennaConfiguration::hideStatusMessage()
{
    m_hideTimer->stop();
    m_status->hide();
}

// --------------------------------------------------------------------------- full view

CHedraConfigFullViewWidget::CHedraConfigFullViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CHedraConfigFullViewWidget"));
    CWheelGuard::install(this);
    resize(626, 427);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    outer->addLayout(m_contentLayout);

    // All three alternatives are created up front and stay hidden, the two panels by their own
    // constructors, until the first record tells which one to show.
    m_dualCard = new CDualCardConfiguration(this);
    m_wizard = new CHedraConfigWizard(this);
    m_wizard->hide();
    m_dualAntenna = new CDualAntennaConfiguration(this);
    connect(m_wizard, &CCustomWizard::sendCommandList, this,
            [this](QStringList commands) { emit sendCommandList(commands); });
    connect(m_wizard, &CHedraConfigWizard::enableTileView, this, &CHedraConfigFullViewWidget::enableTileView,
            Qt::UniqueConnection);
    connect(m_dualCard, &CDualCardConfiguration::sendCommandList, this,
            &CHedraConfigFullViewWidget::sendCommandList, Qt::UniqueConnection);
    connect(m_dualAntenna, &CDualAntennaConfiguration::sendCommandList, this,
            &CHedraConfigFullViewWidget::sendCommandList, Qt::UniqueConnection);
}

CHedraConfigFullViewWidget::~CHedraConfigFullViewWidget()
{
    // Deleted here, while this object is still a complete full view, and not later by ~QWidget().
    // A deleted child leaves its parent's list, so it is not deleted twice.
    delete m_dualCard;
    delete m_wizard;
    delete m_dualAntenna;
}

void CHedraConfigFullViewWidget::updateData(CHedraConfigWizardData record)
{
    // Each alternative gets each record, shown or not, and before the choice below, so the chosen
    // one already holds its data when it appears.
    m_wizard->updateWizardData(QVariant::fromValue(record));
    m_dualCard->setRecord(record);
    m_dualAntenna->setRecord(record);
    m_record = record;
    // The choice is made once: later records update the contents but do not swap the panel, even
    // if their support flags differ.
    if (m_built)
        return;
    m_built = true;
    // The dual card comes first: a record with both flags set shows the dual card panel, one with
    // neither shows the wizard.
    QWidget* chosen = record.dualCardSystem ? static_cast<QWidget*>(m_dualCard)
                      : record.dualAntennaSupported ? static_cast<QWidget*>(m_dualAntenna)
                                                    : static_cast<QWidget*>(m_wizard);
    for (QWidget* alternative : {static_cast<QWidget*>(m_dualCard), static_cast<QWidget*>(m_dualAntenna),
                                 static_cast<QWidget*>(m_wizard)}) {
        if (alternative == chosen)
            continue;
        alternative->hide();
        m_contentLayout->removeWidget(alternative);
    }
    m_contentLayout->addWidget(chosen);
    chosen->show();
}

// updateData() does not move the rate boxes; this call does, and it replaces rates the user has
// picked but not submitted.
void CHedraConfigFullViewWidget::updateRates() { m_dualAntenna->showRecordRates(); }

// Has an effect only before showSubmissionResult(), which clears the waiting flag that both panels
// check.
void CHedraConfigFullViewWidget::showSaveUnconfirmed()
{
    m_dualCard->showSaveUnconfirmed();
    m_dualAntenna->showSaveUnconfirmed();
}

void CHedraConfigFullViewWidget::showSubmissionResult(bool ok, const CSubmissionTracker& submission)
{
    m_dualCard->showSubmissionResult(ok, submission);
    m_dualAntenna->showSubmissionResult(ok, submission);
}

// Only the wizard is given the connection; the two panels hand their commands out through
// sendCommandList.
void CHedraConfigFullViewWidget::setConfigValue(CConfig* connection) { m_wizard->setConnection(connection); }
