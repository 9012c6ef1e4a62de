/*
 * Builds two frameless wizards that collect the settings of a band-pass or a notch filter, either
 * step by step or on a single summary page. The pages exchange values through QWizard fields;
 * combos pass row numbers, so names, signal types and band widths must be loaded in the same order
 * everywhere. The filter bank decides what may be entered: the frequency page and both summaries
 * are complete only when a filter of the bank for the chosen signal accepts the typed value. Load
 * names and band widths before the summary presets, which select by row. Cancel and the title
 * bar's close only emit esClose, so closing is left to the owner.
 */
#include "CInterferenceFilterWizards.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "CAcceptableFilterRanges.h"
#include "CWheelGuard.h"
#include "InterferenceConstants.h"
#include "ScreenDpi.h"

namespace {
// The role under which QStandardItemModel, the default model of a QComboBox, keeps an item's
// flags. Writing it through setData changes a row's state without a cast to the model class.
constexpr int kItemFlagsRole = Qt::UserRole - 1;

// The label is returned without a parent: the page becomes its owner once a layout of that page
// takes it, or by an explicit setParent as in makeErrorLabel. The size is at least 1 because QFont
// rejects a point size of zero or less; a scale of 1.25 gives int(13.75) = 13.
QLabel* headingLabel(const QString& text, int weight, double scale)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Seqoe UI"));
    font.setPointSize(qMax(1, int(11 * scale)));
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

// Greys out a combo row or makes it selectable again, leaving the row in place so that row numbers
// stay valid. A row outside the combo is ignored, so callers can pass on the -1 of a failed
// findText.
void setItemEnabled(QComboBox* box, int row, bool on)
{
    if (row < 0 || row >= box->count())
        return;
    // 33 is Qt::ItemIsSelectable (1) plus Qt::ItemIsEnabled (32); 0 clears every flag.
    box->model()->setData(box->model()->index(row, 0), on ? 33 : 0, kItemFlagsRole);
}

// The signal combos carry no item data, so the shown name is the only way back to the signal's
// type. A name must therefore reach the combos in the form that frequencyTypeFromName knows.
CGPSDataHelper::eITBFrequencyType typeOf(const QString& name)
{
    return CGPSDataHelper::eITBFrequencyType(frequencyTypeFromName(name));
}

// A signal or mode that the bank does not hold gives an empty list, because value() returns a
// default for a missing key. Callers then find no accepting filter and need no check of their own.
QList<CProgrammableFilter> filtersOf(const ProgFilterBank& bank, CGPSDataHelper::eITBFrequencyType t,
                                     CGPSDataHelper::eITBProgFilterMode mode)
{
    return bank.value(t).value(mode);
}

// A step page's top: the summary button at the right and the two headings.
QVBoxLayout* stepLayout(QWizardPage* page, QPushButton*& button, QLabel*& title, QLabel*& subTitle,
                        const QString& titleText, const QString& subTitleText, double s, bool focus)
{
    auto* layout = new QVBoxLayout(page);
    // The top margin of 45 units leaves room for the wizard's title bar, which lies over the page
    // and is 40 units high. Change the two together.
    layout->setContentsMargins(0, int(45 * s), int(5 * s), int(6 * s));
    button = new QPushButton(QObject::tr("Show as Summary Config"), page);
    // Keeps the button from taking the keyboard focus when a page asks for it, as the signal page
    // does.
    if (!focus)
        button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button, 0, Qt::AlignRight);
    auto* heading = new QVBoxLayout;
    heading->setAlignment(Qt::AlignCenter);
    heading->setContentsMargins(0, int(13 * s), int(4 * s), int(5 * s));
    title = headingLabel(titleText, 70, s);
    subTitle = headingLabel(subTitleText, 55, s);
    heading->addWidget(title);
    heading->addWidget(subTitle);
    layout->addLayout(heading);
    return layout;
}

QString summaryTitle() { return QObject::tr("<u>Command Summary</u>"); }

// What the summary's command does, in words.
QString programmableBandPassText() { return QObject::tr("Programmable band-pass filter"); }
QString fixedBandPassText() { return QObject::tr("Fixed band-pass filter"); }
QString programmableNotchText() { return QObject::tr("Programmable notch filter"); }

QString outsideRangeText(bool notch)
{
    return notch ? QObject::tr("Filter center Frequency is outside the acceptable range for the selected signal.")
                 : QObject::tr("Filter Cut-Off Frequency is outside the acceptable range for the selected signal.");
}
}

// Band widths are compared by this text, not by number, so combo items and lookups must both be
// made here. Six significant digits hide float noise: 0.1f is about 0.100000001 as a double but
// still reads "0.1MHz". Widths that agree in six digits get the same text, and findText then
// returns the first such row.
QString bandWidthText(float width)
{
    return QString::number(width, 'g', 6) + QStringLiteral("MHz");
}

CBandPassWizardTitleBar::CBandPassWizardTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Apply band-pass Filter"), CCustomTitleBar::eClose, parent, 1, false,
                      CCustomTitleBar::kCentredAlignment)
{
}

CNotchFilterWizardTitleBar::CNotchFilterWizardTitleBar(QWidget* parent)
    : CCustomTitleBar(tr("Apply Notch Filter"), CCustomTitleBar::eClose, parent, 1, false,
                      CCustomTitleBar::kCentredAlignment)
{
}

// ---- step pages ----

CSignalFrequencySelectionPage::CSignalFrequencySelectionPage()
{
    // Margins and widths are written for 96 dpi and scaled from there: at 120 dpi the factor is
    // 1.25, so 115 becomes int(143.75) = 143.
    m_scale = screenDpi() / 96.0;
    const double s = m_scale;
    QLabel* title = nullptr;
    QLabel* subTitle = nullptr;
    QVBoxLayout* layout = stepLayout(this, m_summaryButton, title, subTitle, tr("<u>Frequency </u>"),
                                     tr("Select the Frequency to apply filter"), s, false);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(int(74 * s), int(7 * s), int(124 * s), 0);
    m_combo = new QComboBox(this);
    m_combo->setMaximumWidth(int(115 * s));
    row->addWidget(m_combo);
    layout->addLayout(row);
    connect(m_summaryButton, &QPushButton::clicked, this, &CSignalFrequencySelectionPage::onSummaryScreen);
    // The field's value is the combo's current row, which the later pages use as an index. The
    // asterisk makes it mandatory: a change of the combo makes the page check its completeness
    // again.
    registerField(QStringLiteral("signalFreq*"), m_combo);
}

CCutOffFrequencySelectionPage::CCutOffFrequencySelectionPage()
{
    m_scale = screenDpi() / 96.0;
    QVBoxLayout* layout = stepLayout(this, m_summaryButton, m_title, m_subTitle, tr("<u>Cut-off Frequency </u>"),
                                     tr("Select the cut-off frequency in MHz"), m_scale, true);
    auto* row = new QHBoxLayout;
    m_edit = new QLineEdit(this);
    m_edit->setFocus();
    // The constructor runs before the page is laid out, so width() is the widget's initial width
    // and not the shown one. The lower bound of 100 keeps the maximum from falling below the
    // minimum set next.
    m_edit->setMaximumWidth(qMax(100, width() / 2));
    m_edit->setMinimumWidth(100);
    row->addWidget(m_edit);
    layout->addLayout(row);
    connect(m_summaryButton, &QPushButton::clicked, this, &CCutOffFrequencySelectionPage::onSummaryScreen);
    // Both wizards use this page and so this field name, which is why the notch wizard reads
    // "bandpass.cutoffFreq" as its center frequency. The asterisk makes each edit of the text run
    // isComplete again.
    registerField(QStringLiteral("bandpass.cutoffFreq*"), m_edit);
}

// Collects the widths of the filters that accept the typed frequency for the chosen signal; the
// page is complete when there is at least one. It also has side effects: it moves the focus to the
// edit, may switch the headings to the notch wording, and sends the widths on each successful
// check, so receivers must cope with repeats.
bool CCutOffFrequencySelectionPage::isComplete() const
{
    m_edit->setFocus();
    const int index = field(QStringLiteral("signalFreq")).toInt();
    if (index < 0 || m_bank.isEmpty())
        return false;
    auto mode = CGPSDataHelper::eBandPassFilter;
    // The number of pages tells the wizards apart: the notch wizard has ids 0 to 3, four pages,
    // while the band-pass wizard has 0, 1 and 3, three pages. Adding or removing a page in either
    // one breaks this test.
    if (wizard() && wizard()->pageIds().size() == 4) {
        m_title->setText(tr("<u>Center Frequency </u>"));
        m_subTitle->setText(tr("Select the center frequency in MHz"));
        mode = CGPSDataHelper::eNotchFilter;
    }
    // The types are parallel to the rows of the signal combo. A row beyond the list falls back to
    // the unknown type instead of reading past the end.
    const auto type = index < m_types.size() ? m_types.at(index) : CGPSDataHelper::eUnknownITBFrequencyType;
    const QList<CProgrammableFilter> filters = filtersOf(m_bank, type, mode);
    const double v = m_edit->text().toDouble();
    QList<float> valid;
    for (const CProgrammableFilter& f : filters) {
        if (progFilterAccepts(f, v))
            valid << progFilterBandWidth(f);
    }
    if (valid.isEmpty())
        return false;
    emit sendValidBandWidths(valid);
    return true;
}

CBandWidthSelectionPage::CBandWidthSelectionPage()
{
    m_scale = screenDpi() / 96.0;
    QLabel* title = nullptr;
    QLabel* subTitle = nullptr;
    QVBoxLayout* layout = stepLayout(this, m_summaryButton, title, subTitle, tr("<u>Cut off Frequency Width</u>"),
                                     tr("Select the Frequency width for cutoff"), m_scale, true);
    auto* row = new QHBoxLayout;
    const int side = int(width() * 0.35);
    row->setContentsMargins(side, int(7 * m_scale), side, 0);
    m_combo = new QComboBox(this);
    m_combo->setMaximumWidth(qMax(100, width() / 2));
    m_combo->setMinimumWidth(100);
    row->addWidget(m_combo);
    layout->addLayout(row);
    connect(m_summaryButton, &QPushButton::clicked, this, &CBandWidthSelectionPage::onSummaryScreen);
    // Stores the row and not the width. The row can be handed to the summary's combo because
    // setBandWidths fills both combos with the same list.
    registerField(QStringLiteral("bandWidth*"), m_combo);
}

// Offers only the widths that fit the typed frequency: all rows are disabled first, then the valid
// ones are enabled. completeChanged goes out only for a changed list, since the frequency page
// sends the same list again on repeated checks.
void CBandWidthSelectionPage::sendValidBandWidths(QList<float> widths)
{
    if (m_valid != widths) {
        m_valid = widths;
        emit completeChanged();
    }
    for (int row = 0; row < m_combo->count(); ++row)
        setItemEnabled(m_combo, row, false);
    // Runs from last to first so that the first valid width ends up selected: for widths 2 and 5,
    // row "5MHz" is selected first and then replaced by "2MHz". If the first width has no row in
    // the combo, the selection ends empty.
    for (int i = m_valid.size() - 1; i >= 0; --i) {
        const int row = m_combo->findText(bandWidthText(m_valid.at(i)), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row < 0) {
            m_combo->setCurrentIndex(-1);
            continue;
        }
        setItemEnabled(m_combo, row, true);
        m_combo->setCurrentIndex(row);
    }
}

// ---- summary pages ----

namespace {
// Hands back the inner layout, so that the caller can add its error and hint labels below the
// command row, and the still empty row through the reference, to be filled with the command's
// parts.
QVBoxLayout* summaryLayout(QWizardPage* page, double s, QHBoxLayout*& row)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, int(45 * s), int(5 * s), int(6 * s));
    auto* inner = new QVBoxLayout;
    inner->setAlignment(Qt::AlignCenter);
    inner->setContentsMargins(int(9 * s), int(21 * s), int(9 * s), 0);
    inner->addWidget(headingLabel(summaryTitle(), 70, s));
    row = new QHBoxLayout;
    row->setContentsMargins(int(5 * s), int(21 * s), int(6 * s), int(7 * s));
    inner->addLayout(row);
    outer->addLayout(inner);
    return inner;
}

// Says why Apply is not offered while the summary is incomplete.
QLabel* makeHintLabel(QWizardPage* page)
{
    auto* label = new QLabel(page);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:#8a5a00;"));
    label->hide();
    return label;
}

// An empty text hides the label, so a hint goes away by setting it to an empty string.
void setHint(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Reuses the heading's font and centring for a message in red. The label starts hidden; its
// "Error" text is replaced when showSummaryError fills and shows it.
QLabel* makeErrorLabel(QWizardPage* page, double s)
{
    QLabel* label = headingLabel(QObject::tr("Error"), 70, s);
    label->setParent(page);
    label->setStyleSheet(QStringLiteral("color:red;"));
    label->setWordWrap(true);
    label->hide();
    return label;
}
}

CBandPassFilterSummaryPage::CBandPassFilterSummaryPage()
{
    m_scale = screenDpi() / 96.0;
    QHBoxLayout* row = nullptr;
    QVBoxLayout* inner = summaryLayout(this, m_scale, row);
    m_command = new QLabel(programmableBandPassText(), this);
    m_combo = new QComboBox(this);
    m_combo->setStyleSheet(QStringLiteral("border: 1px  solid gray;"));
    m_edit = new QLineEdit(this);
    m_edit->setMaximumWidth(int(70 * m_scale));
    row->addWidget(m_command);
    row->addWidget(m_combo);
    row->addWidget(m_edit);
    m_error = makeErrorLabel(this, m_scale);
    inner->addWidget(m_error);
    m_hint = makeHintLabel(this);
    inner->addWidget(m_hint);
    // Both fields are mandatory so that a new frequency or another signal runs isComplete again,
    // which refreshes the command text, the hint and the Apply button.
    registerField(QStringLiteral("bandpass.cutoffFreqSummary*"), m_edit);
    registerField(QStringLiteral("bandpass.signalFreqSummary*"), m_combo);
    // Renames the Finish button for this page only. QWizard enables it while isComplete returns
    // true.
    setButtonText(QWizard::FinishButton, tr("Apply"));
}

void CBandPassFilterSummaryPage::addSignalNames(const QStringList& names)
{
    for (const QString& name : names)
        m_combo->addItem(name, QVariant());
}

// An index without a row clears the selection. Only the fixed wording is set here; isComplete
// chooses between the fixed and the programmable one.
void CBandPassFilterSummaryPage::selectSignal(int index)
{
    m_combo->setCurrentIndex(index);
    if (isBandPassConfigFrequency(typeOf(m_combo->currentText())))
        m_command->setText(fixedBandPassText());
}

// Takes over the step pages' values only for pages the user has been to. If the wizard opens
// directly on the summary, nothing has been visited and the values preset by the owner stay.
void CBandPassFilterSummaryPage::initializePage()
{
    if (wizard()->hasVisitedPage(0))
        selectSignal(field(QStringLiteral("signalFreq")).toInt());
    if (wizard()->hasVisitedPage(1))
        m_edit->setText(field(QStringLiteral("bandpass.cutoffFreq")).toString());
}

// Besides giving the answer, this keeps the page's texts up to date: the command's wording follows
// the signal, and the hint names the first thing that is lacking, in the order bank, typed text,
// range. One accepting filter is enough.
bool CBandPassFilterSummaryPage::isComplete() const
{
    const auto type = typeOf(m_combo->currentText());
    m_command->setText(isBandPassConfigFrequency(type) ? fixedBandPassText() : programmableBandPassText());
    if (m_bank.isEmpty()) {
        setHint(m_hint, tr("The receiver has reported no acceptable filter ranges yet."));
        return false;
    }
    // Comes after the check for an empty bank, so the focus is not moved while no value could be
    // accepted anyway.
    m_edit->setFocus();
    const QList<CProgrammableFilter> filters = filtersOf(m_bank, type, CGPSDataHelper::eBandPassFilter);
    if (m_edit->text().isEmpty()) {
        setHint(m_hint, tr("Type the cut-off frequency in MHz."));
        return false;
    }
    const double v = m_edit->text().toDouble();
    for (int i = filters.size() - 1; i >= 0; --i) {
        if (progFilterAccepts(filters.at(i), v)) {
            setHint(m_hint, QString());
            return true;
        }
    }
    setHint(m_hint, outsideRangeText(false));
    return false;
}

CNotchFilterSummaryPage::CNotchFilterSummaryPage()
{
    m_scale = screenDpi() / 96.0;
    QHBoxLayout* row = nullptr;
    QVBoxLayout* inner = summaryLayout(this, m_scale, row);
    row->addWidget(new QLabel(programmableNotchText(), this));
    m_signal = new QComboBox(this);
    m_signal->setStyleSheet(QStringLiteral("border: 1px  solid gray;"));
    m_edit = new QLineEdit(this);
    m_edit->setMaximumWidth(int(70 * m_scale));
    m_bandWidth = new QComboBox(this);
    m_bandWidth->setStyleSheet(QStringLiteral("border: 1px  solid gray;"));
    row->addWidget(m_signal);
    row->addWidget(m_edit);
    row->addWidget(m_bandWidth);
    m_error = makeErrorLabel(this, m_scale);
    inner->addWidget(m_error);
    m_hint = makeHintLabel(this);
    inner->addWidget(m_hint);
    registerField(QStringLiteral("cutoffFreqSummary*"), m_edit);
    registerField(QStringLiteral("signalFreqSummary*"), m_signal);
    // Has no asterisk, unlike the two fields above, so choosing another width does not by itself
    // run isComplete.
    registerField(QStringLiteral("bandWidthSummary"), m_bandWidth);
    setButtonText(QWizard::FinishButton, tr("Apply"));
}

void CNotchFilterSummaryPage::initializePage()
{
    if (wizard()->hasVisitedPage(0))
        m_signal->setCurrentIndex(field(QStringLiteral("signalFreq")).toInt());
    if (wizard()->hasVisitedPage(1))
        m_edit->setText(field(QStringLiteral("bandpass.cutoffFreq")).toString());
    if (wizard()->hasVisitedPage(2))
        m_bandWidth->setCurrentIndex(field(QStringLiteral("bandWidth")).toInt());
}

// Checks the typed center frequency against each notch filter of the signal and enables or
// disables that filter's width in the combo on the way. The loop therefore has to visit all
// filters and cannot stop at the first match, as the band-pass summary does. Rows whose width
// belongs to none of these filters keep their state.
bool CNotchFilterSummaryPage::isComplete() const
{
    if (m_bank.isEmpty()) {
        setHint(m_hint, tr("The receiver has reported no acceptable filter ranges yet."));
        return false;
    }
    const auto type = typeOf(m_signal->currentText());
    m_edit->setFocus();
    const QList<CProgrammableFilter> filters = filtersOf(m_bank, type, CGPSDataHelper::eNotchFilter);
    const double v = m_edit->text().toDouble();
    QList<float> valid;
    for (int i = filters.size() - 1; i >= 0; --i) {
        const CProgrammableFilter& f = filters.at(i);
        const int row =
            m_bandWidth->findText(bandWidthText(progFilterBandWidth(f)), Qt::MatchExactly | Qt::MatchCaseSensitive);
        const bool accepts = progFilterAccepts(f, v);
        if (accepts)
            valid << progFilterBandWidth(f);
        // The row is -1 when the combo lacks this width; setItemEnabled ignores that, though an
        // accepting filter still counts as valid.
        setItemEnabled(m_bandWidth, row, accepts);
    }
    // Without any band width to choose a command could not be built.
    if (m_bandWidth->count() == 0)
        setHint(m_hint, tr("No band width is offered for the notch."));
    else if (valid.isEmpty())
        setHint(m_hint, m_edit->text().isEmpty() ? tr("Type the center frequency in MHz.") : outsideRangeText(true));
    else
        setHint(m_hint, QString());
    return !valid.isEmpty() && m_bandWidth->count() > 0;
}

// ---- wizards ----

namespace {
// The bar is a child of the wizard, which deletes it, but is in no layout: resizeEvent has to
// place it. It gets its own style sheet so that the border applies to the bar and not to the whole
// wizard.
template <typename TitleBar>
TitleBar* buildForm(QWizard* wizard, const QString& style)
{
    wizard->setStyleSheet(style);
    wizard->setWindowTitle(QObject::tr("Form"));
    auto* bar = new TitleBar(wizard);
    bar->setStyleSheet(QStringLiteral("border:1px solid gray;"));
    return bar;
}

// Picks the limits by the parent's shape: the wide pair when it is wider than high, otherwise the
// tall pair, which also serves a square parent or none. Sizes are for 96 dpi; at a scale of 1.25 a
// maximum of 800 by 500 becomes 1000 by 625.
void sizeLimits(QWizard* wizard, QWidget* parent, double s, QSize wideMax, QSize wideMin, QSize tallMax,
                QSize tallMin)
{
    const bool wide = parent && parent->width() > parent->height();
    const QSize max = wide ? wideMax : tallMax;
    const QSize min = wide ? wideMin : tallMin;
    wizard->setMaximumSize(int(max.width() * s), int(max.height() * s));
    wizard->setMinimumSize(int(min.width() * s), int(min.height() * s));
}
}

CBandPassFilterWizard::CBandPassFilterWizard(QWidget* parent)
    : QWizard(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint
                          | Qt::CustomizeWindowHint)
{
    // resizeEvent uses the bar without a check, so it has to exist before the wizard gets its
    // first resize.
    m_titleBar = buildForm<CBandPassWizardTitleBar>(this, QStringLiteral("background-color: rgb(255, 255, 255)"));
    CWheelGuard::install(this);
    m_scale = screenDpi() / 96.0;
    sizeLimits(this, parent, m_scale, {800, 500}, {400, 400}, {500, 400}, {400, 300});
    setOptions(QWizard::NoBackButtonOnLastPage);
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CBandPassFilterWizard::onTitleBarButtonClicked);
    setWizardStyle(QWizard::ModernStyle);
    m_signalPage = new CSignalFrequencySelectionPage;
    m_cutOffPage = new CCutOffFrequencySelectionPage;
    m_summaryPage = new CBandPassFilterSummaryPage;
    setPage(0, m_signalPage);
    setPage(1, m_cutOffPage);
    // The summary has id 3 in both wizards, and onShowSummaryScreen relies on it. The gap at 2
    // does no harm, as QWizard goes on to the next higher id by default.
    setPage(3, m_summaryPage);
    connect(m_signalPage, &CSignalFrequencySelectionPage::onSummaryScreen, this,
            &CBandPassFilterWizard::showAsSummaryScreen);
    connect(m_cutOffPage, &CCutOffFrequencySelectionPage::onSummaryScreen, this,
            &CBandPassFilterWizard::showAsSummaryScreen);
    // Cuts QWizard's own link from Cancel to reject(), so the button only reports to the owner.
    // This must come before the connect below: it removes every clicked connection to this wizard
    // and would take the new one with it.
    disconnect(button(QWizard::CancelButton), &QAbstractButton::clicked, this, nullptr);
    connect(button(QWizard::CancelButton), &QAbstractButton::clicked, this, &CBandPassFilterWizard::esClose);
}

// Stretches the title bar over the full width after the base class has arranged the pages, then
// raises it so that they do not cover it.
void CBandPassFilterWizard::resizeEvent(QResizeEvent* event)
{
    QWizard::resizeEvent(event);
    m_titleBar->setGeometry(0, 0, width(), int(40 * m_scale));
    m_titleBar->raise();
}

// Fills both signal combos and the type list in one order, because a row chosen on the signal page
// is used as an index into the other two. The combos are added to and not cleared, so a second
// call would list the names twice.
void CBandPassFilterWizard::setSignalNames(const QStringList& names)
{
    for (const QString& name : names)
        m_signalPage->combo()->addItem(name, QVariant());
    m_summaryPage->addSignalNames(names);
    QList<CGPSDataHelper::eITBFrequencyType> types;
    for (const QString& name : names)
        types << typeOf(name);
    m_cutOffPage->setSignalTypes(types);
}

// Each of the two pages checks the frequency against its own bank. With an empty bank neither is
// complete.
void CBandPassFilterWizard::setProgFiltBankData(const ProgFilterBank& bank)
{
    m_summaryPage->setProgFiltBankData(bank);
    m_cutOffPage->setProgFiltBankData(bank);
}

void CBandPassFilterWizard::setSummaryValue(float value)
{
    // The receiver's own value, sent back as it is unless the user edits it;
    // one a corrupt filter table made absurd leaves the field empty.
    m_summaryPage->lineEdit()->setText(receiverFloatText(value, QString()));
}

void CBandPassFilterWizard::setTitle(const QString& title)
{
    m_titleBar->setTitle(title);
}

void CBandPassFilterWizard::showSummaryError(const QString& text)
{
    m_summaryPage->errorLabel()->setText(text);
    m_summaryPage->errorLabel()->show();
}

void CBandPassFilterWizard::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        emit esClose();
}

// Makes the summary the start page and copies the entered values over directly. The summary's
// initializePage cannot be relied on for this: restarting a wizard clears its history of visited
// pages, and that method copies only from visited ones. The copy therefore has to be made before
// any restart.
void CBandPassFilterWizard::onShowSummaryScreen()
{
    setStartId(3);
    m_summaryPage->selectSignal(field(QStringLiteral("signalFreq")).toInt());
    if (hasVisitedPage(1))
        m_summaryPage->lineEdit()->setText(field(QStringLiteral("bandpass.cutoffFreq")).toString());
}

CNotchFilterWizard::CNotchFilterWizard(QWidget* parent)
    : QWizard(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint
                          | Qt::CustomizeWindowHint)
{
    m_titleBar =
        buildForm<CNotchFilterWizardTitleBar>(this, QStringLiteral("background-color: rgb(255, 255, 255);\n"));
    CWheelGuard::install(this);
    m_scale = screenDpi() / 96.0;
    sizeLimits(this, parent, m_scale, {800, 500}, {500, 400}, {600, 400}, {550, 300});
    setOptions(QWizard::NoBackButtonOnLastPage);
    connect(m_titleBar, &CCustomTitleBar::buttonClicked, this, &CNotchFilterWizard::onTitleBarButtonClicked);
    setWizardStyle(QWizard::ModernStyle);
    m_signalPage = new CSignalFrequencySelectionPage;
    m_centrePage = new CCutOffFrequencySelectionPage;
    m_bandWidthPage = new CBandWidthSelectionPage;
    m_summaryPage = new CNotchFilterSummaryPage;
    setPage(0, m_signalPage);
    setPage(1, m_centrePage);
    setPage(2, m_bandWidthPage);
    setPage(3, m_summaryPage);
    connect(m_signalPage, &CSignalFrequencySelectionPage::onSummaryScreen, this,
            &CNotchFilterWizard::showAsSummaryScreen);
    connect(m_centrePage, &CCutOffFrequencySelectionPage::onSummaryScreen, this,
            &CNotchFilterWizard::showAsSummaryScreen);
    connect(m_bandWidthPage, &CBandWidthSelectionPage::onSummaryScreen, this,
            &CNotchFilterWizard::showAsSummaryScreen);
    // Links the typed frequency to the offered widths: each successful check on the center
    // frequency page updates the width page before the user gets there.
    connect(m_centrePage, &CCutOffFrequencySelectionPage::sendValidBandWidths, m_bandWidthPage,
            &CBandWidthSelectionPage::sendValidBandWidths);
    disconnect(button(QWizard::CancelButton), &QAbstractButton::clicked, this, nullptr);
    connect(button(QWizard::CancelButton), &QAbstractButton::clicked, this, &CNotchFilterWizard::esClose);
}

void CNotchFilterWizard::resizeEvent(QResizeEvent* event)
{
    QWizard::resizeEvent(event);
    m_titleBar->setGeometry(0, 0, width(), int(40 * m_scale));
    m_titleBar->raise();
}

// The same rows are needed in three places: the summary's combo, the signal page's combo and the
// type list of the center frequency page.
void CNotchFilterWizard::setSignalNames(const QStringList& names)
{
    for (const QString& name : names)
        m_summaryPage->signalCombo()->addItem(name, QVariant());
    for (const QString& name : names)
        m_signalPage->combo()->addItem(name, QVariant());
    QList<CGPSDataHelper::eITBFrequencyType> types;
    for (const QString& name : names)
        types << typeOf(name);
    m_centrePage->setSignalTypes(types);
}

void CNotchFilterWizard::setProgFiltBankData(const ProgFilterBank& bank)
{
    m_summaryPage->setProgFiltBankData(bank);
    m_centrePage->setProgFiltBankData(bank);
}

// Refills both combos from one list, so a row means the same width on the width page and on the
// summary. Clearing also drops the selection and any disabled rows, so an index preset has to
// follow this call.
void CNotchFilterWizard::setBandWidths(const QList<float>& widths)
{
    for (QComboBox* box : {m_summaryPage->bandWidthCombo(), m_bandWidthPage->combo()}) {
        box->clear();
        for (int i = 0; i < widths.size(); ++i)
            box->addItem(bandWidthText(widths.at(i)), i);
    }
}

void CNotchFilterWizard::setSummaryValue(float value)
{
    m_summaryPage->lineEdit()->setText(receiverFloatText(value, QString()));
}

// The index counts in the list given to setBandWidths. One outside it leaves no width selected.
void CNotchFilterWizard::setSummaryBandWidthIndex(int index)
{
    m_summaryPage->bandWidthCombo()->setCurrentIndex(index);
}

// The index counts in the names given to setSignalNames, which has to be called first.
void CNotchFilterWizard::setSummarySignalIndex(int index)
{
    m_summaryPage->signalCombo()->setCurrentIndex(index);
}

void CNotchFilterWizard::setTitle(const QString& title)
{
    m_titleBar->setTitle(title);
}

void CNotchFilterWizard::showSummaryError(const QString& text)
{
    m_summaryPage->errorLabel()->setText(text);
    m_summaryPage->errorLabel()->show();
}

void CNotchFilterWizard::onTitleBarButtonClicked(int id)
{
    if (id == CCustomTitleBar::eClose)
        emit esClose();
}

// Works like its band-pass counterpart, with the width as an additional value. Width and frequency
// are copied only if their pages were visited, so that presets are not overwritten by untouched
// fields; the signal is always copied.
void CNotchFilterWizard::onShowSummaryScreen()
{
    setStartId(3);
    m_summaryPage->signalCombo()->setCurrentIndex(field(QStringLiteral("signalFreq")).toInt());
    if (hasVisitedPage(2))
        m_summaryPage->bandWidthCombo()->setCurrentIndex(field(QStringLiteral("bandWidth")).toInt());
    if (hasVisitedPage(1))
        m_summaryPage->lineEdit()->setText(field(QStringLiteral("bandpass.cutoffFreq")).toString());
}
