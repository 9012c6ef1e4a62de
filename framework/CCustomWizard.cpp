/*
 * Shows one wizard page at a time in a scroll area, either step by step (wizard view) or on tabs
 * (summary view), and keeps the values the pages leave behind in m_fields. Each change of page
 * runs through showPage(), which reads m_displayMode, so the view must be set before the call. A
 * submit raises the loader, starts its timer and hands the page's commands on. The submission
 * tracker, the timer and onConfigurationComplete() then settle between them when the loader goes.
 * Until then refreshLeavingButtons() greys whatever would leave the page, and a wanted Disable
 * button is held back for stopLoader().
 */
#include "CCustomWizard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>

#include "CCustomLoader.h"
#include "CCustomWizardPage.h"
#include "CCustomWizardUi.h"
#include "CMessageBoxService.h"
#include "CSubmissionTracker.h"
#include "CWheelGuard.h"
#include "FrameworkLogCategory.h"
#include "IAbstractWizardPage.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

// The style sheet lives in this static library; its resource must be registered
// explicitly or the linker drops it.
static void initWizardResources()
{
    // Q_INIT_RESOURCE declares a function of its own and cannot be used inside a namespace, so
    // this helper stands at file scope, ahead of the anonymous namespace.
    Q_INIT_RESOURCE(customwizard);
}

namespace {

// These constants are initialised in the order they stand here. The styles built from a colour
// must stay below it, or they would be joined from a string not yet constructed.
const QString kTeal = QStringLiteral("#00938f");
const QString kDisableRed = QStringLiteral("#E41C45");
const QString kComboGrey = QStringLiteral("#D3D3D3");
const QString kEnabledButtonStyle = QStringLiteral("background-color:") + kTeal + QStringLiteral(";color:white;");
// The same teal as kTeal, written in decimal (0x93 is 147, 0x8f is 143) to take an alpha value. It
// is not derived from kTeal, so a new colour has to be entered in both places.
const QString kDisabledButtonStyle = QStringLiteral("background-color: rgba(0, 147, 143, 10);color:white;");
// A greyed Cancel in every wizard: the wizards' own sheets draw it in a grey
// that their disabled text barely changes, so it would look as if offered.
const QString kDisabledCancelStyle = QStringLiteral("border-image:none;background-color:#cfcfcf;color:white;");
const QString kStyleSheetResource = QStringLiteral(":/customwizard.qss");

// A cast across to the page interface, decided at run time. It gives null both for a null widget
// and for a widget that is no wizard page, and callers use that one check for both cases.
IAbstractWizardPage* asWizardPage(QWidget* widget)
{
    return dynamic_cast<IAbstractWizardPage*>(widget);
}

} // namespace

// The order matters here: the resource is registered before the style sheet is opened, and
// setupUi() creates the widgets that all later lines touch.
CCustomWizard::CCustomWizard(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui_CCustomWizard>())
    , m_scale(screenScale())
{
    initWizardResources();
    m_ui->setupUi(this);
    // Every page shown in the wizard scrolls under the wheel, spin boxes and all.
    CWheelGuard::install(this);
    // The range changes when a page is swapped or grows. onWizardPageResize() then decides whether
    // to scroll to the top, to the bottom or not at all.
    connect(m_ui->scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &CCustomWizard::onWizardPageResize);

    m_ui->m_btnNext->setStyleSheet(kEnabledButtonStyle);
    m_ui->m_btnBack->setStyleSheet(kEnabledButtonStyle);
    m_ui->m_btnSubmit->setStyleSheet(kEnabledButtonStyle);
    m_ui->m_btnDisable->setStyleSheet(QStringLiteral("background-color:") + kDisableRed
                                      + QStringLiteral(";color:white;"));
    m_ui->m_btnDisable->hide();
    m_ui->m_btnSubmit->hide();
    m_ui->scrollArea->setStyleSheet(QStringLiteral("background-color:white;"));
    m_ui->scrollArea->setFrameShape(QFrame::NoFrame);
    m_ui->m_contentFrame->setStyleSheet(QStringLiteral("QFrame QComboBox{background-color:") + kComboGrey
                                        + QStringLiteral(";}"));
    m_ui->m_contentFrame->setFrameShape(QFrame::NoFrame);
    const QString titleFont = QStringLiteral("font-family:") + defaultFontFamily() + QStringLiteral(";");
    m_ui->m_summaryConfigTitleFrame->hide();
    m_ui->m_wizardConfigTitleFrame->hide();
    m_ui->m_summaryConfigTitleFrame->setStyleSheet(titleFont);
    m_ui->m_wizardConfigTitleFrame->setStyleSheet(titleFont);

    // The boxes are ticked first and the members read from them afterwards, so both start out
    // equal. From then on the stateChanged handlers keep the members in step.
    m_ui->m_chkBoxAdvSummaryConfig->setChecked(true);
    m_ui->m_chkBoxAdvWizardConfig->setChecked(true);
    m_advancedSummary = m_ui->m_chkBoxAdvSummaryConfig->isChecked();
    m_advancedWizard = m_ui->m_chkBoxAdvWizardConfig->isChecked();
    m_ui->m_chkBoxAdvSummaryConfig->hide();
    m_ui->m_chkBoxAdvWizardConfig->hide();
    m_showAsWizardNextTime = false;
    m_saveConfigBoxState = m_ui->m_chkBoxSaveConfig->isChecked();
    m_ui->m_chkBoxSaveConfig->hide();
    m_displayMode = CWizardOption::eWizardConfigMode;
    layoutButtons();

    // The step captions take the screen's scale in the indicator itself,
    // as far as the room under its nodes allows.
    markTextsAtScreenScale(m_ui->m_stateIndicator);
    // The wizard's own parts are built at 96-DPI sizes, as its pages are. The
    // wizard's font itself stays: pages made in it later take theirs from it.
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        scaleFormFonts(part, m_scale);
    // An unreadable sheet is not fatal: the wizard goes on without it, and also without the radio
    // button rule that setWizardStyleSheet() would have added.
    QFile styleSheet(kStyleSheetResource);
    if (styleSheet.open(QIODevice::ReadOnly))
        setWizardStyleSheet(QString::fromLatin1(styleSheet.readAll()));
    else
        qCDebug(lcFramework) << "Wizard style sheet" << kStyleSheetResource << "could not be read";

    // Made after the font loop above, which therefore does not reach the loader's note;
    // createLoader() scales that label itself.
    createLoader();
    m_tabPages.clear();
    m_fields.clear();
    m_visitedPageIds.clear();
}

CCustomWizard::~CCustomWizard()
{
    // The children are deleted after this body; a range change of the scroll
    // bar on the way must not reach a wizard that is already half gone.
    disconnect(m_ui->scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    m_loaderTimer->stop();
}

// Creates the loader, its note and its timer, each just once, so a second call changes nothing.
// The timer is only prepared here; submit() starts it.
void CCustomWizard::createLoader()
{
    if (!m_loader) {
        m_loader = new CCustomLoader(this);
        m_loader->setObjectName(QStringLiteral("wizardLoader"));
        m_loader->setBarCount(m_loaderBarCount);
        m_loader->setOuterRadiusRatio(m_loaderOuterRadiusRatio);
        m_loader->setInnerRadiusRatio(m_loaderInnerRadiusRatio);
        m_loader->setBarWidthRatio(m_loaderBarWidthRatio);
        m_loader->setAnimationDelay(m_loaderAnimationDelayMs);
        m_saveUnconfirmedNote = new QLabel(CSubmissionTracker::saveUnconfirmedText(), this);
        m_saveUnconfirmedNote->setObjectName(QStringLiteral("saveUnconfirmedNote"));
        m_saveUnconfirmedNote->setAlignment(Qt::AlignCenter);
        m_saveUnconfirmedNote->setWordWrap(true);
        m_saveUnconfirmedNote->hide();
        // Scaled before placeLoader(), which takes the note's height from its font metrics.
        scaleFormFonts(m_saveUnconfirmedNote, m_scale);
        placeLoader();
        m_loader->hide();
    }
    if (!m_loaderTimer) {
        m_loaderTimer = new QTimer(this);
        m_loaderTimer->setInterval(m_loaderTimeoutMs);
        connect(m_loaderTimer, &QTimer::timeout, this, &CCustomWizard::onLoaderTimedOut, Qt::UniqueConnection);
    }
}

// Puts the note directly under the loader, across the full width and three text lines high. With a
// wizard 600 pixels high the loader starts at 300 and the note at 300 + kLoaderSizePx. The numbers
// hold for the present size only, so the methods that show either widget call this again.
void CCustomWizard::placeLoader()
{
    m_loader->setGeometry(width() / 2, height() / 2, kLoaderSizePx, kLoaderSizePx);
    if (m_saveUnconfirmedNote)
        m_saveUnconfirmedNote->setGeometry(0, height() / 2 + kLoaderSizePx, width(),
                                          3 * m_saveUnconfirmedNote->fontMetrics().height());
}

// ---- pages ----------------------------------------------------------------

void CCustomWizard::addPage(QWidget* page)
{
    // The page is hidden even if it turns out to be no wizard page, but only a wizard page is
    // registered. The page id is the key for goToPage(): a second page with the same id replaces
    // the first, id 0 is the one enterWizardView() opens, and -1 cannot be reached.
    if (!page)
        return;
    page->hide();
    IAbstractWizardPage* wizardPage = asWizardPage(page);
    if (!wizardPage)
        return;
    // Every page is built at 96-DPI sizes: its texts take the screen's scale
    // here, once, for all wizards alike.
    scaleFormFonts(page, m_scale);
    m_pages.insert(wizardPage->pageId(), page);
    wizardPage->setWizard(this);
}

// The page is also remembered as the summary page, so a switch to the summary view shows it until
// a tab chooses another. A widget that is no wizard page clears the summary page and leaves the
// page on show as it is.
void CCustomWizard::setStartPage(QWidget* page)
{
    m_summaryPage = nullptr;
    if (asWizardPage(page)) {
        m_summaryPage = page;
        showPage(page);
    }
}

// The radio button rule goes in front because, among rules of equal weight, the later one wins:
// this is how a sheet's own size prevails.
void CCustomWizard::setWizardStyleSheet(const QString& sheet)
{
    // The radio buttons' circles take the screen's scale with the rest; a
    // wizard that sizes them itself keeps its size.
    setStyleSheet(scaledStyleSheet(radioCircleRule() + sheet, m_scale));
}

QWidget* CCustomWizard::currentPage() const { return m_currentPage; }
QWidget* CCustomWizard::page(int pageId) const { return m_pages.value(pageId, nullptr); }
IAbstractWizardPage* CCustomWizard::currentWizardPage() const { return asWizardPage(m_currentPage); }
CCustomLoader* CCustomWizard::loader() const { return m_loader; }

void CCustomWizard::setSummaryTabMode(int mode) { m_summaryTabMode = mode; }

// Takes effect only after setSummaryTabMode(1); in other modes the page is dropped. It merely
// files the page under its tab index, while hiding, font scaling and setWizard() are done by
// addPage().
void CCustomWizard::addSummaryTabPage(quint8 tabIndex, QWidget* page)
{
    if (m_summaryTabMode == 1)
        m_tabPages.insert(tabIndex, page);
}

bool CCustomWizard::hasHiddenOption(int option) const
{
    return (m_hiddenOptions & option) != 0;
}

// Options are bits and may be combined. This only ever hides: taking a bit out of the mask later
// does not bring its box back.
void CCustomWizard::applyHiddenOption(int option)
{
    if (option & kHideAdvancedConfiguration) {
        m_ui->m_chkBoxAdvSummaryConfig->hide();
        m_ui->m_chkBoxAdvWizardConfig->hide();
    }
    if (option & kHideShowAsWizardNextTime)
        m_ui->m_chkBoxShowAsWizard->hide();
}

void CCustomWizard::setHiddenOptions(int options)
{
    m_hiddenOptions = options;
    applyHiddenOption(options);
}

// Hides at once but leaves m_hiddenOptions alone, so hasHiddenOption() does not report an option
// hidden this way. Use setHiddenOptions() when it has to be remembered.
void CCustomWizard::hideOption(int option)
{
    applyHiddenOption(option);
}

void CCustomWizard::hideShowAsWizardOptions()
{
    m_ui->m_btnShowAsWizard->hide();
    m_ui->m_chkBoxShowAsWizard->hide();
}

CStateIndicator* CCustomWizard::stateIndicator() const { return m_ui->m_stateIndicator; }
CSummaryTabBar* CCustomWizard::summaryTabBar() const { return m_ui->m_tabBar; }

// Puts a page on show and brings buttons, check boxes and the page itself up to date. A null page
// or one without the page interface changes nothing, so callers that must switch the title frames
// regardless do that themselves.
void CCustomWizard::showPage(QWidget* page)
{
    IAbstractWizardPage* wizardPage = asWizardPage(page);
    if (!page || !wizardPage)
        return;

    if (page != m_currentPage) {
        if (m_currentPage) {
            // The old page is taken out of the layout and hidden, not deleted; it stays registered
            // and can be shown again.
            m_ui->m_contentLayout->removeWidget(m_currentPage);
            m_ui->m_contentLayout->addWidget(page);
            page->show();
            m_currentPage->hide();
        } else {
            m_ui->m_contentLayout->addWidget(page);
            page->show();
        }
    }
    // Set before the steps below, because onCompleteChanged() asks currentWizardPage() and would
    // otherwise judge the page just left.
    m_currentPage = page;
    if (auto* customPage = qobject_cast<CCustomWizardPage*>(page))
        connect(customPage, &CCustomWizardPage::completeChanged, this, &CCustomWizard::onCompleteChanged,
                Qt::UniqueConnection);

    // Must precede layoutButtons(), which chooses the buttons by this type.
    m_currentPageType = wizardPage->pageType();
    layoutButtons();

    // Each view has its own choice for the advanced settings, and the page gets the one of the
    // view it is shown in.
    if (m_displayMode == CWizardOption::eWizardConfigMode) {
        m_lastWizardPage = page;
        wizardPage->setAdvancedConfigVisible(m_advancedWizard);
    } else {
        wizardPage->setAdvancedConfigVisible(m_advancedSummary);
    }

    wizardPage->completeChanged();
    wizardPage->updatePage(wizardData());
    // The page and the box go back to the choice taken at the last submit. A tick set since then
    // without submitting is lost when a page is shown.
    wizardPage->setSaveConfig(m_saveConfigChoice);
    m_ui->m_chkBoxSaveConfig->setChecked(m_saveConfigChoice);

    // Holds each id once, in the order of the first visit.
    if (!m_visitedPageIds.contains(wizardPage->pageId()))
        m_visitedPageIds.append(wizardPage->pageId());
}

// Chooses the title frame by the view and the buttons by the page type. It knows nothing of a
// configured state and shows Submit on each final page, so a caller that wants Disable there must
// set it after showPage().
void CCustomWizard::layoutButtons()
{
    // Both title frames stay hidden until the first page is shown.
    if (!m_currentPage)
        return;
    const bool wizardView = m_displayMode == CWizardOption::eWizardConfigMode;
    m_ui->m_summaryConfigTitleFrame->setVisible(!wizardView);
    m_ui->m_wizardConfigTitleFrame->setVisible(wizardView);

    switch (m_currentPageType) {
    case CWizardOption::eStartPage:
        m_ui->m_btnBack->hide();
        m_ui->m_btnCancel->show();
        m_ui->m_btnNext->show();
        m_ui->m_btnSubmit->hide();
        m_ui->m_chkBoxSaveConfig->hide();
        break;
    case CWizardOption::eDetailsPage:
        m_ui->m_btnBack->show();
        m_ui->m_btnCancel->show();
        m_ui->m_btnNext->show();
        m_ui->m_btnSubmit->hide();
        m_ui->m_chkBoxSaveConfig->hide();
        break;
    case CWizardOption::eFinalPage:
        m_ui->m_btnBack->show();
        m_ui->m_btnCancel->show();
        m_ui->m_btnNext->hide();
        m_ui->m_btnSubmit->show();
        m_ui->m_chkBoxSaveConfig->show();
        m_ui->m_chkBoxSaveConfig->setStyleSheet(QStringLiteral("font-family:") + defaultFontFamily()
                                                + QStringLiteral("; font-weight:bold"));
        break;
    default:
        break;
    }

    if ((m_buttonOptions & kHideBackOnStartPage) && m_currentPageType == CWizardOption::eStartPage)
        m_ui->m_btnBack->hide();
    applyHiddenOption(m_hiddenOptions);

    // Has the last word on Previous, over the switch above: never in the summary view, and in the
    // wizard view on every page but the start page.
    if (!wizardView)
        m_ui->m_btnBack->hide();
    else if (m_currentPageType != CWizardOption::eStartPage)
        m_ui->m_btnBack->show();
}

// ---- fields and history ---------------------------------------------------

QVariant CCustomWizard::field(const QString& key) const { return m_fields.value(key); }
void CCustomWizard::setField(const QString& key, const QVariant& value) { m_fields.insert(key, value); }
void CCustomWizard::clearFields() { m_fields.clear(); }
bool CCustomWizard::isPageVisited(int pageId) const { return m_visitedPageIds.contains(pageId); }
void CCustomWizard::clearVisitedPages() { m_visitedPageIds.clear(); }
int CCustomWizard::submitState() const { return m_submitState; }
void CCustomWizard::setSubmitState(int state) { m_submitState = state; }
CWizardOption::eDisplayMode CCustomWizard::displayMode() const { return m_displayMode; }
bool CCustomWizard::saveConfigChoice() const { return m_saveConfigChoice; }

// Copies the values of the page on show into the wizard's fields, replacing equal keys and keeping
// those of other pages. It reads the current page, so it has to run before showPage() moves on.
void CCustomWizard::copyCurrentPageFields()
{
    IAbstractWizardPage* wizardPage = currentWizardPage();
    if (!wizardPage)
        return;
    const QStringList keys = wizardPage->fieldKeys();
    for (const QString& key : keys)
        m_fields.insert(key, wizardPage->field(key));
}

// ---- buttons and presentation ---------------------------------------------

void CCustomWizard::setNextDisabled(bool disabled)
{
    m_ui->m_btnNext->setDisabled(disabled);
    m_ui->m_btnNext->setStyleSheet(disabled ? kDisabledButtonStyle : kEnabledButtonStyle);
}

void CCustomWizard::setSubmitDisabled(bool disabled)
{
    m_ui->m_btnSubmit->setDisabled(disabled);
    m_ui->m_btnSubmit->setStyleSheet(disabled ? kDisabledButtonStyle : kEnabledButtonStyle);
    // Whatever can be submitted can be saved: "Save Config" is offered with
    // every Submit, also after a successful submission greyed it.
    if (!disabled)
        m_ui->m_chkBoxSaveConfig->setEnabled(true);
}

// Records only what the page wants; refreshLeavingButtons() decides what is offered. A request
// made during a submission is thus kept and not lost.
void CCustomWizard::setCancelDisabled(bool disabled)
{
    m_cancelWanted = !disabled;
    refreshLeavingButtons();
}

void CCustomWizard::setBackEnabled(bool enabled)
{
    m_backWanted = enabled;
    refreshLeavingButtons();
}

void CCustomWizard::refreshLeavingButtons()
{
    // Cancel, Previous and the view switches would leave the page whose
    // submission is still out, and its result would then reach nobody:
    // while one runs they are offered to no one, and the state the pages
    // asked for follows after the verdict.
    const bool running = isSubmissionRunning();
    // Example: a page calls setCancelDisabled(false) while the tracker is busy. m_cancelWanted
    // becomes true, cancelOffered stays false and the button stays grey; the refresh after the
    // verdict then enables it without another call.
    const bool cancelOffered = m_cancelWanted && !running;
    const bool backOffered = m_backWanted && !running;
    m_ui->m_btnCancel->setEnabled(cancelOffered);
    // An empty sheet gives the button back to the look it has from the wizard's own sheet.
    m_ui->m_btnCancel->setStyleSheet(cancelOffered ? QString() : kDisabledCancelStyle);
    m_ui->m_btnBack->setEnabled(backOffered);
    m_ui->m_btnBack->setStyleSheet(backOffered ? kEnabledButtonStyle : kDisabledButtonStyle);
    m_ui->m_btnShowAsSummary->setEnabled(!running);
    m_ui->m_btnShowAsWizard->setEnabled(!running);
}

// Two sources are needed. The loader covers the time from submit() until the tracker has taken the
// commands, and the tracker may still be saving or hold a queued list when the loader is already
// gone.
bool CCustomWizard::isSubmissionRunning() const
{
    return m_loaderShown || isTrackerBusy();
}

// Reads and clears in one go, so each finished or timed-out submission is reported once; a second
// call returns false.
bool CCustomWizard::takeRefillFromReceiver()
{
    const bool due = m_refillFromReceiver;
    m_refillFromReceiver = false;
    return due;
}

// Swaps the Disable and Submit buttons. During a submission the request is only noted in
// m_deferredDisableButton (-1 none, 0 off, 1 on), where a later request replaces an earlier one,
// and stopLoader() carries it out.
void CCustomWizard::showDisableButton(bool on)
{
    if (isSubmissionRunning()) {
        // An edit during the submission: the role follows after the verdict.
        m_deferredDisableButton = on ? 1 : 0;
        return;
    }
    if (on) {
        m_ui->m_btnDisable->show();
        m_ui->m_btnSubmit->hide();
        return;
    }
    m_ui->m_btnDisable->hide();
    // Submit belongs to final pages only; on the others hiding Disable leaves neither button.
    if (m_currentPageType == CWizardOption::eFinalPage)
        m_ui->m_btnSubmit->show();
}

void CCustomWizard::setOtherTabsEnabled(bool enabled)
{
    CSummaryTabBar* tabBar = m_ui->m_tabBar;
    for (int i = 0; i < tabBar->count(); ++i) {
        if (i != tabBar->currentIndex())
            tabBar->setTabEnabled(i, enabled);
    }
}

// Compares the low byte only, so 0x103 looks for mode 3. Without a match the first tab is
// selected. The summary page is changed but not shown here; it is null if the tab has no page.
void CCustomWizard::selectSummaryTabById(int mode)
{
    CSummaryTabBar* tabBar = m_ui->m_tabBar;
    const int wanted = mode & 0xFF;
    int selected = 0;
    for (int i = 0; i < tabBar->count(); ++i) {
        bool ok = false;
        const int tabMode = CSummaryTabBar::modeForTabText(tabBar->tabText(i)).toInt(&ok);
        // A text without a numeric mode also converts to 0, so without `ok` it would pass for mode
        // 0.
        if (ok && tabMode == wanted) {
            selected = i;
            break;
        }
    }
    tabBar->setCurrentIndex(selected);
    m_summaryPage = m_tabPages.value(quint8(selected), nullptr);
}

// setCurrentIndex() does not emit the clicked signal, so the click handler is called by hand to
// show the page. Only the first tab with this text counts, and an unknown text changes nothing.
void CCustomWizard::selectSummaryTabByName(const QString& text)
{
    CSummaryTabBar* tabBar = m_ui->m_tabBar;
    for (int i = 0; i < tabBar->count(); ++i) {
        if (tabBar->tabText(i) == text) {
            tabBar->setCurrentIndex(i);
            on_m_tabBar_tabBarClicked(i);
            return;
        }
    }
}

// The value 1 submits at once. Any value other than 0 also changes what setConfiguredView() does.
void CCustomWizard::setAutoConfigure(int value)
{
    m_autoConfigure = value;
    if (value == 1)
        submit();
}

// Configured means that only Disable is left: the other buttons are greyed and Submit is hidden.
// Unlike showDisableButton() this acts at once, even during a submission. It has to follow
// showPage(), whose layoutButtons() would show Submit again.
void CCustomWizard::applyConfiguredButtons(IAbstractWizardPage* page, bool configured)
{
    setBackEnabled(!configured);
    setNextDisabled(configured);
    setCancelDisabled(configured);
    setSubmitDisabled(configured);
    if (configured) {
        m_ui->m_btnDisable->show();
        m_ui->m_btnSubmit->hide();
    } else {
        m_ui->m_btnDisable->hide();
        if (page->pageType() == CWizardOption::eFinalPage)
            m_ui->m_btnSubmit->show();
    }
    // Set explicitly because setSubmitDisabled() can enable this box but does not disable it.
    m_ui->m_chkBoxSaveConfig->setEnabled(!configured);
}

void CCustomWizard::storeModeOfTab(int index)
{
    m_fields.insert(CSummaryTabBar::modeKey(), CSummaryTabBar::modeForTabText(m_ui->m_tabBar->tabText(index)));
}

void CCustomWizard::updateStateIndicator(IAbstractWizardPage* page)
{
    CStateIndicator* indicator = m_ui->m_stateIndicator;
    indicator->setStateCount(page->stepCount());
    indicator->setStateNames(page->stepNames());
    indicator->setStatePosition(page->currentStep());
}

// Without auto-configuration, `on` moves to the summary and leaves only Disable, and off opens the
// buttons again on the page on show. With it, `on` opens all buttons and asks for Submit in place
// of Disable, while off touches no button.
void CCustomWizard::setConfiguredView(bool on)
{
    if (m_autoConfigure == 0) {
        if (on) {
            // Read now, because reloadFromReceiver() decides by this flag which view comes next.
            m_showAsWizardNextTime = m_ui->m_chkBoxShowAsWizard->isChecked();
            m_displayMode = CWizardOption::eSummaryConfigMode;
            showPage(m_summaryPage);
            // Repeated here although layoutButtons() does it too: showPage() returns early when
            // there is no summary page.
            m_ui->m_wizardConfigTitleFrame->hide();
            m_ui->m_summaryConfigTitleFrame->show();
            if (!hasHiddenOption(kHideAdvancedConfiguration))
                m_ui->m_chkBoxAdvSummaryConfig->setChecked(m_ui->m_chkBoxAdvWizardConfig->isChecked());
        }
        setBackEnabled(!on);
        setNextDisabled(on);
        setCancelDisabled(on);
        setSubmitDisabled(on);
        if (on) {
            m_ui->m_btnDisable->show();
            m_ui->m_btnSubmit->hide();
        } else {
            m_ui->m_btnDisable->hide();
            if (m_currentPageType == CWizardOption::eFinalPage)
                m_ui->m_btnSubmit->show();
        }
        m_ui->m_chkBoxSaveConfig->setEnabled(!on);
    } else if (on) {
        setBackEnabled(true);
        setCancelDisabled(false);
        setNextDisabled(false);
        setSubmitDisabled(false);
        showDisableButton(false);
        m_ui->m_chkBoxSaveConfig->setEnabled(true);
    }

    // The flag follows every request, with or without a page on show.
    m_configuredView = on;
    if (IAbstractWizardPage* wizardPage = currentWizardPage())
        wizardPage->setSummaryEnabled(true);
}

// Chooses the view after new data from the receiver. The user's wish for the wizard view comes
// first, then the summary if it is preferred or the receiver is configured, and otherwise the
// wizard view. With no page on show only the tabs are enabled.
void CCustomWizard::reloadFromReceiver()
{
    CSummaryTabBar* tabBar = m_ui->m_tabBar;
    for (int i = 0; i < tabBar->count(); ++i)
        tabBar->setTabEnabled(i, true);

    IAbstractWizardPage* wizardPage = currentWizardPage();
    if (!wizardPage)
        return;
    wizardPage->clearStatusMessage();

    if (m_showAsWizardNextTime) {
        enterWizardView();
        // enterWizardView() leaves Next alone and skips the buttons if there is no page with id 0.
        // These lines cover both cases for whatever page is on show.
        setBackEnabled(true);
        setCancelDisabled(false);
        setNextDisabled(false);
        setSubmitDisabled(false);
        m_ui->m_btnDisable->hide();
        if (m_currentPageType == CWizardOption::eFinalPage)
            m_ui->m_btnSubmit->show();
        m_ui->m_chkBoxSaveConfig->setEnabled(true);
        if (IAbstractWizardPage* shown = currentWizardPage())
            shown->setSummaryEnabled(true);
        return;
    }
    if (hasHiddenOption(kPreferSummaryOnReload) || isConfigured())
        enterSummaryView();
    else
        enterWizardView();
}

// ---- command responses ----------------------------------------------------

QList<int> CCustomWizard::awaitedResponseIds() const { return m_awaitedResponseIds; }

// An invalid QVariant means that no answer has come yet, which keeps it apart from a response code
// of 0.
QVariant CCustomWizard::commandResponse(int messageId) const
{
    const auto found = m_commandResponses.constFind(messageId);
    return found == m_commandResponses.constEnd() ? QVariant() : QVariant(found.value());
}

// With awaited ids 5 and 7 and only 5 answered this is false. An empty list counts as complete,
// and the response codes themselves play no part.
bool CCustomWizard::allAwaitedResponsesReceived() const
{
    for (int id : m_awaitedResponseIds) {
        if (!m_commandResponses.contains(id))
            return false;
    }
    return true;
}

// Ids nobody awaits are stored as well, and a repeated answer replaces the earlier code.
void CCustomWizard::onCommandResponse(int messageId, int responseCode)
{
    m_commandResponses.insert(messageId, responseCode);
}

void CCustomWizard::resetCommandResponses(const QList<int>& messageIds)
{
    for (int id : messageIds)
        m_commandResponses.remove(id);
}

QStringList CCustomWizard::sendCurrentPageCommands()
{
    IAbstractWizardPage* wizardPage = currentWizardPage();
    if (!wizardPage)
        return {};
    // The page frames its commands first; the awaited ids and the command list are read from it
    // afterwards.
    wizardPage->frameCommand();
    m_awaitedResponseIds = wizardPage->awaitedResponseIds();
    // A second submit must be judged on its own answers, not on the first one's.
    resetCommandResponses(m_awaitedResponseIds);
    setSubmitState(1);
    const QStringList commands = wizardPage->getCommandList();
    // Old answers are removed and the state is set before this signal, so an answer that arrives
    // while it is being handled is kept.
    emit sendCommandList(commands);
    return commands;
}

// On a running timer setInterval() starts the wait afresh with the new length.
void CCustomWizard::setLoaderTimeoutMs(int timeoutMs)
{
    m_loaderTimeoutMs = timeoutMs;
    m_loaderTimer->setInterval(timeoutMs);
}

int CCustomWizard::loaderTimeoutMs() const { return m_loaderTimeoutMs; }

// ---- submit, cancel, loader -----------------------------------------------

void CCustomWizard::cancel()
{
    // Asks and reports only; page, fields and buttons stay as they are, and acting on cancelWizard
    // is left to the receiver of the signal.
    const QMessageBox::StandardButton answer = CMessageBoxService::information(
        this, QStringLiteral("Info"), QStringLiteral("Do you want to cancel the configuration?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        emit cancelWizard();
}

void CCustomWizard::submit()
{
    // The tick is taken over here, at the moment of submitting; showPage() puts the box back to
    // this value later.
    m_saveConfigChoice = m_ui->m_chkBoxSaveConfig->isChecked();
    // Answers that came in for an earlier submit never count for this one.
    m_commandResponses.clear();
    m_refillFromReceiver = false;
    m_loaderExpired = false;
    // Raised before the commands go out, so that isSubmissionRunning() is already true and the
    // leaving buttons are grey when the tracker starts.
    showLoader();
    if (m_loaderTimer) {
        if (m_loaderTimer->isActive())
            m_loaderTimer->stop();
        // The length is passed explicitly because onSubmissionFinished() starts the same timer
        // with kLoaderRecheckMs, and that would otherwise remain its interval.
        m_loaderTimer->start(m_loaderTimeoutMs);
    }
    // The tile's tracker takes the commands and judges them.
    sendPageCommands();
}

void CCustomWizard::setSubmissionTracker(CSubmissionTracker* tracker)
{
    // Setting the same tracker again must not connect it twice, or each of its signals would be
    // handled twice. A null tracker detaches the old one, and the loader's end then no longer
    // waits for a tracker.
    if (m_submission == tracker)
        return;
    if (m_submission)
        disconnect(m_submission.data(), nullptr, this, nullptr);
    m_submission = tracker;
    if (!tracker)
        return;
    connect(tracker, &CSubmissionTracker::saveUnconfirmed, this, &CCustomWizard::showSaveUnconfirmed);
    connect(tracker, &CSubmissionTracker::started, this, &CCustomWizard::refreshLeavingButtons);
    connect(tracker, &CSubmissionTracker::finished, this, &CCustomWizard::onSubmissionFinished);
}

bool CCustomWizard::isTrackerBusy() const
{
    // All three count: commands still out, a save still unconfirmed, and a list waiting behind the
    // present one.
    return m_submission && (m_submission->isRunning() || m_submission->isSaving() || m_submission->hasQueued());
}

// Matters for the loader only when its time ran out while the tracker was busy. onLoaderTimedOut()
// stopped the timer then, so it is started once more for a short wait. If
// onConfigurationComplete() comes first it stops the timer; otherwise the timeout runs again,
// finds the tracker idle and ends the loader.
void CCustomWizard::onSubmissionFinished()
{
    refreshLeavingButtons();
    // A list queued behind this one keeps the wait going to its own verdict.
    if (!m_loaderExpired || isTrackerBusy())
        return;
    m_loaderTimer->start(kLoaderRecheckMs);
}

void CCustomWizard::showSaveUnconfirmed()
{
    // A note that arrives after the loader has gone would have nothing to explain, so it is
    // ignored.
    if (!m_loaderShown || !m_saveUnconfirmedNote)
        return;
    placeLoader();
    m_saveUnconfirmedNote->show();
    m_saveUnconfirmedNote->raise();
}

// The common end of each wait. m_loaderShown has to be false before refreshLeavingButtons(), which
// would otherwise still see a running submission and keep the buttons grey.
void CCustomWizard::stopLoader()
{
    m_loader->stopAnimation();
    m_loader->hide();
    m_loaderShown = false;
    if (m_saveUnconfirmedNote)
        m_saveUnconfirmedNote->hide();
    setOtherTabsEnabled(true);
    refreshLeavingButtons();
    // The role an edit asked for during the submission, now that it is over.
    if (m_deferredDisableButton >= 0 && !isSubmissionRunning()) {
        // Example: an edit during the wait left the page incomplete, so 1 was stored. The field is
        // reset to -1 and Disable takes the place of Submit now.
        const bool on = m_deferredDisableButton == 1;
        m_deferredDisableButton = -1;
        showDisableButton(on);
    }
}

void CCustomWizard::onLoaderTimedOut()
{
    // The tracker bounds its own wait (answers, then the save): until its
    // verdict the loader keeps turning, and the verdict is the tracker's.
    if (isTrackerBusy()) {
        m_loaderExpired = true;
        // The timer repeats by default, so it is stopped here and left to onSubmissionFinished()
        // to start again.
        m_loaderTimer->stop();
        return;
    }
    m_loaderExpired = false;
    // Undoes the short recheck interval, in case this call came from it.
    m_loaderTimer->setInterval(m_loaderTimeoutMs);
    m_refillFromReceiver = true;
    stopLoader();
    if (m_loaderTimer->isActive())
        m_loaderTimer->stop();
    // Told last, when the loader is gone, so that what the page does with its buttons is not
    // overwritten by stopLoader().
    if (IAbstractWizardPage* wizardPage = currentWizardPage())
        wizardPage->updateCommandSubmissionStateOnLoaderTimeout();
}

// Ends the wait with a result, without asking whether the timer has run out. The refill flag is
// set before the loader stops, for the next takeRefillFromReceiver().
void CCustomWizard::onConfigurationComplete()
{
    m_refillFromReceiver = true;
    m_loaderExpired = false;
    stopLoader();
    if (m_loaderTimer->isActive())
        m_loaderTimer->stop();
    // The result line at the foot of the page comes into view now, once:
    // the layout the result asked for is done first, so that no later
    // change of the page's height scrolls on its behalf.
    m_scrollToBottomPending = true;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Still set if the layout did not change the scroll range, since onWizardPageResize() was not
    // called then. In that case the scrolling is done here.
    if (m_scrollToBottomPending) {
        m_scrollToBottomPending = false;
        QScrollBar* bar = m_ui->scrollArea->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

void CCustomWizard::hideLoader()
{
    // Takes the loader away without a verdict: no refill is noted and the page is neither scrolled
    // nor told.
    stopLoader();
}

void CCustomWizard::showLoader()
{
    // Set before refreshLeavingButtons() below, which asks for it. A Disable request left from an
    // earlier submission is dropped, so that it cannot surface at the end of this one.
    m_loaderShown = true;
    m_deferredDisableButton = -1;
    placeLoader();
    m_loader->show();
    m_loader->raise();
    m_loader->startAnimation();
    refreshLeavingButtons();
}

void CCustomWizard::onWizardPageResize()
{
    QScrollBar* bar = m_ui->scrollArea->verticalScrollBar();
    if (m_scrollToBottomPending) {
        m_scrollToBottomPending = false;
        bar->setValue(bar->maximum());
        // Noted here too, or the next range change would take the page for a new one and jump back
        // to its top.
        m_scrolledPage = m_currentPage;
        return;
    }
    // A page shown anew starts at its top. The page on show stays where the
    // user has it while its height changes (a result, editors reloaded from
    // the receiver), so that the next click lands where the user aims.
    if (m_scrolledPage != m_currentPage) {
        m_scrolledPage = m_currentPage;
        bar->setValue(bar->minimum());
    }
}

void CCustomWizard::onPositionModedatabaseUpdateTimeout()
{
    m_positionModeDatabaseUpdatePending = false;
}

// An incomplete page greys Next and Submit and asks for Disable in place of Submit; a complete one
// does the reverse. During a submission the greying is immediate, while the swap of buttons waits
// for stopLoader().
void CCustomWizard::onCompleteChanged()
{
    IAbstractWizardPage* wizardPage = currentWizardPage();
    if (!wizardPage)
        return;
    const bool incomplete = !wizardPage->isComplete();
    setNextDisabled(incomplete);
    setSubmitDisabled(incomplete);
    showDisableButton(incomplete);
}

// ---- navigation -----------------------------------------------------------

void CCustomWizard::goToPage(int pageId)
{
    // Pages answer nextId() or previousId() with -1 when there is nowhere to go. An id that was
    // never registered is treated the same way: the page on show stays.
    if (pageId == -1)
        return;
    QWidget* target = m_pages.value(pageId, nullptr);
    if (!target)
        return;
    showPage(target);
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
    if (IAbstractWizardPage* wizardPage = asWizardPage(target))
        updateStateIndicator(wizardPage);
}

void CCustomWizard::on_m_btnNext_clicked(bool)
{
    emit scrollToTop();
    IAbstractWizardPage* wizardPage = currentWizardPage();
    if (!wizardPage)
        return;
    // The values are taken while the page is still current; after goToPage() the copy would read
    // the next page.
    copyCurrentPageFields();
    goToPage(wizardPage->nextId());
}

void CCustomWizard::on_m_btnBack_clicked(bool)
{
    // The page on show is owed the running submission's result.
    if (isSubmissionRunning())
        return;
    emit scrollToTop();
    // A configured summary greys Next and Cancel for itself; the page before
    // it offers both again.
    setNextDisabled(false);
    // Done before goToPage(), so that the page shown next can still grey Next again if it is
    // incomplete.
    setCancelDisabled(false);
    IAbstractWizardPage* wizardPage = currentWizardPage();
    if (!wizardPage)
        return;
    copyCurrentPageFields();
    goToPage(wizardPage->previousId());
}

// Goes to the summary page with the values of the page just left. Without any page on show there
// is nothing to take over and the view stays.
void CCustomWizard::enterSummaryView()
{
    if (!m_currentPage)
        return;
    copyCurrentPageFields();
    m_displayMode = CWizardOption::eSummaryConfigMode;
    showPage(m_summaryPage);
    m_ui->m_wizardConfigTitleFrame->hide();
    m_ui->m_summaryConfigTitleFrame->show();
    // Carries the advanced choice over to the other view's box; a changed tick reaches the page
    // through its stateChanged handler.
    if (!hasHiddenOption(kHideAdvancedConfiguration))
        m_ui->m_chkBoxAdvSummaryConfig->setChecked(m_ui->m_chkBoxAdvWizardConfig->isChecked());
    storeModeOfTab(m_ui->m_tabBar->currentIndex());

    const bool configured = isConfigured();
    if (IAbstractWizardPage* summaryPage = asWizardPage(m_summaryPage)) {
        applyConfiguredButtons(summaryPage, configured);
        summaryPage->setSummaryEnabled(true);
        summaryPage->clearStatusMessage();
    }
}

// Begins again at the page with id 0 and not where the user left the wizard view. Unlike
// enterSummaryView() it does not copy the fields of the page on show.
void CCustomWizard::enterWizardView()
{
    m_displayMode = CWizardOption::eWizardConfigMode;
    QWidget* firstPage = m_pages.value(0, nullptr);
    showPage(firstPage);
    m_ui->m_summaryConfigTitleFrame->hide();
    m_ui->m_wizardConfigTitleFrame->show();
    if (!hasHiddenOption(kHideAdvancedConfiguration))
        m_ui->m_chkBoxAdvWizardConfig->setChecked(m_ui->m_chkBoxAdvSummaryConfig->isChecked());

    // Skipped as a whole when no page has id 0; the view and title have changed by then, but the
    // old page stays.
    if (IAbstractWizardPage* wizardPage = asWizardPage(firstPage)) {
        setBackEnabled(true);
        setCancelDisabled(false);
        setSubmitDisabled(false);
        m_ui->m_btnDisable->hide();
        if (wizardPage->pageType() == CWizardOption::eFinalPage)
            m_ui->m_btnSubmit->show();
        m_ui->m_chkBoxSaveConfig->setEnabled(true);
        wizardPage->setSummaryEnabled(true);
        wizardPage->clearStatusMessage();
        updateStateIndicator(wizardPage);
    }
}

void CCustomWizard::on_m_btnShowAsSummary_clicked(bool)
{
    if (isSubmissionRunning())
        return;
    enterSummaryView();
}

void CCustomWizard::on_m_btnShowAsWizard_clicked(bool)
{
    if (isSubmissionRunning())
        return;
    enterWizardView();
}

void CCustomWizard::on_m_tabBar_tabBarClicked(int index)
{
    // The upper bound protects the quint8 key: index 256 would wrap to 0 and open the first tab's
    // page, and -1 would become 255. A tab without a page is ignored.
    if (index < 0 || index > 0xFF || !m_tabPages.contains(quint8(index)))
        return;
    QWidget* tabPage = m_tabPages.value(quint8(index));
    m_summaryPage = nullptr;
    if (asWizardPage(tabPage)) {
        m_summaryPage = tabPage;
        showPage(tabPage);
    }
    // Stored even if the tab's widget is no wizard page, so the mode follows the tab and not the
    // page.
    storeModeOfTab(index);

    const bool configured = isConfigured();
    if (IAbstractWizardPage* summaryPage = asWizardPage(m_summaryPage)) {
        applyConfiguredButtons(summaryPage, configured);
        summaryPage->setSummaryEnabled(true);
        summaryPage->clearStatusMessage();
    }
}

void CCustomWizard::on_m_btnSubmit_clicked(bool)
{
    // Done for a click only; a submit from setAutoConfigure() leaves the tabs as they are.
    // stopLoader() enables them again.
    setOtherTabsEnabled(false);
    submit();
}

void CCustomWizard::on_m_btnCancel_clicked(bool)
{
    // No Cancel question over a running submission: its result is owed to
    // the page on show, as for Previous and the view switches.
    if (isSubmissionRunning())
        return;
    cancel();
}

void CCustomWizard::on_m_btnDisable_clicked()
{
    // No Disable question over a running submission.
    if (isSubmissionRunning())
        return;
    disable();
}

// ---- check boxes ----------------------------------------------------------

void CCustomWizard::on_m_chkBoxAdvSummaryConfig_stateChanged(int state)
{
    // Works on whatever page is on show; pages shown later get the value from showPage().
    m_advancedSummary = state == Qt::Checked;
    if (IAbstractWizardPage* wizardPage = currentWizardPage())
        wizardPage->setAdvancedConfigVisible(m_advancedSummary);
}

void CCustomWizard::on_m_chkBoxAdvWizardConfig_stateChanged(int state)
{
    m_advancedWizard = state == Qt::Checked;
    if (IAbstractWizardPage* wizardPage = currentWizardPage())
        wizardPage->setAdvancedConfigVisible(m_advancedWizard);
}

void CCustomWizard::on_m_chkBoxSaveConfig_stateChanged(int state)
{
    // Follows each tick at once and passes it to the page. m_saveConfigChoice is separate and
    // takes the box's state on submit or resetSaveConfig().
    m_saveConfigBoxState = state == Qt::Checked;
    if (IAbstractWizardPage* wizardPage = currentWizardPage())
        wizardPage->setSaveConfig(m_saveConfigBoxState);
}

void CCustomWizard::setShowAsWizardNextTime(bool on)
{
    // Set directly as well, because a box that already has this state emits no stateChanged.
    m_showAsWizardNextTime = on;
    m_ui->m_chkBoxShowAsWizard->setChecked(on);
}

void CCustomWizard::on_m_chkBoxShowAsWizard_stateChanged(int state)
{
    m_showAsWizardNextTime = state == Qt::Checked;
}

// Does not clear anything: it makes the box's present state the choice that showPage() restores.
void CCustomWizard::resetSaveConfig()
{
    m_saveConfigChoice = m_ui->m_chkBoxSaveConfig->isChecked();
}

// A plain QWidget subclass does not draw the background and border of its style sheet by itself;
// this hands the drawing to the style.
void CCustomWizard::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
