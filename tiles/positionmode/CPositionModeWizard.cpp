/*
 * Puts together the wizard for the RTK, PSRDIFF, PPP and SBAS positioning modes and keeps the
 * receiver record that its pages show. The record arrives through setWizardData(), is held as one
 * QVariant and is passed to the current page; tab building, the configured check and the resetting
 * of response codes all read that same copy. setAvailableModes() builds the summary tabs once,
 * from the record held at that moment, so the data should be in place before the first call.
 * Submitting goes through the current page's own confirmation before the base class takes over.
 * One choice, whether to show the wizard next time, is stored per connection: read when a
 * connection is first set, written on destruction.
 */
#include "CPositionModeWizard.h"

#include <QCheckBox>
#include <QDebug>
#include <QDomDocument>
#include <QFile>

#include "CConfig.h"
#include "CCustomWizardPage.h"
#include "CMessageBoxService.h"
#include "CPSRDIFFGuidedPages.h"
#include "CPSRDIFFSummaryPage.h"
#include "CPPPPages.h"
#include "CRTKPortPages.h"
#include "CRTKSummaryPage.h"
#include "CRTKSystemPages.h"
#include "CSBASPages.h"
#include "CSaveConfigSequence.h"
#include "CSelectPositionModePages.h"
#include "CStateIndicator.h"
#include "CSummaryTabBar.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "FullViewWizardInfo.h"
#include "IAbstractWizardPage.h"
#include "PositionModeAvailability.h"
#include "TilesPositionModeLogCategory.h"
#include "XmlSettings.h"

namespace {

const char* const kStyleSheetResource = ":/PositionMode/positionmode.qss";

// These tags and the two texts below are the stored file format, shared by loading and saving.
// Changing one leaves entries already on disk unread.
const QString kRootTag = QStringLiteral("PositionModeWindow");
const QString kConnectionTag = QStringLiteral("Connection");
const QString kShowAsWizardTag = QStringLiteral("ShowAsWizardNextTime");
const QString kTrueText = QStringLiteral("True");
const QString kFalseText = QStringLiteral("False");

const char* const kSelectedModeField = "selectedPositionMode";

// A summary tab whose page the wizard does not have shows this page: nothing
// on it, no way on.
class CEmptySummaryPage : public CCustomWizardPage
{
public:
    explicit CEmptySummaryPage(QWidget* wizard)
        : CCustomWizardPage(wizard)
    {
        setObjectName(QStringLiteral("emptySummaryPage"));
    }
    int nextId() const override { return -1; }
    int previousId() const override { return -1; }
    bool isComplete() const override { return false; }
};

// Name and type together pick out one Connection element, so two connections with the same name
// but different types keep separate settings. Loading and saving must both use this key; a renamed
// connection starts with no stored entry.
XmlAttributes connectionAttributes(const CConfig& connection)
{
    return {{QStringLiteral("Name"), connection.name()},
            {QStringLiteral("Type"), connectionTypeToText(connection.connectionType())}};
}

// Reads the style sheet text up to its first NUL byte; empty when the resource
// cannot be opened.
QString readStyleSheet(bool* opened)
{
    QFile file(QString::fromLatin1(kStyleSheetResource));
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened)
        return {};
    QByteArray bytes = file.readAll();
    // Cuts at the first NUL so that nothing after it reaches the style sheet parser: the bytes
    // "a{}", NUL, "b" give "a{}". Without a NUL, indexOf() returns -1 and the text is kept whole.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Latin-1 turns each byte into one character, so a multi-byte UTF-8 character in the resource
    // would come out as several. Plain ASCII passes unchanged.
    return QString::fromLatin1(bytes);
}

} // namespace

CPositionModeWizard::CPositionModeWizard(QWidget* parent)
    : CCustomWizard(parent)
{
    setHiddenOptions(kWizardOptions);

    bool opened = false;
    m_styleSheet = readStyleSheet(&opened);
    if (!opened) {
        qCDebug(lcTilesPositionMode) << "Position-mode wizard style sheet" << kStyleSheetResource << "could not be read";
        // Construction ends here without a style sheet: no page is added and no summary is
        // connected.
        return;
    }
    setWizardStyleSheet(m_styleSheet);

    m_selectPositionModePage = new CSelectPositionModePage(this);
    addPage(m_selectPositionModePage);
    m_selectPositionModeBasedOnAccPage = new CSelectPositionModeBasedOnAccPage(this);
    addPage(m_selectPositionModeBasedOnAccPage);
    showPage(m_selectPositionModePage);
    // The indicator takes its step count, names and position from the start page, so that page has
    // to exist by now.
    CStateIndicator* indicator = stateIndicator();
    indicator->setStateCount(m_selectPositionModePage->stepCount());
    indicator->setStateNames(m_selectPositionModePage->stepNames());
    indicator->setStatePosition(m_selectPositionModePage->currentStep());

    m_selectRTKSystemPage = new CSelectRTKSystemPage(this);
    addPage(m_selectRTKSystemPage);
    addPage(new CRTKRoverPortPage(this));
    addPage(new CRTKRoverCorrectionsTypePage(this));
    addPage(new CRTKBasePortPage(this));
    addPage(new CRTKBaseCorrectionsTypePage(this));
    auto* rtkSummary = new CRTKSummaryPage(this);
    addPage(rtkSummary);
    // Each summary page reports a finished configuration to the same slot, and is told through
    // widgetHidden when the wizard's widget is hidden. The RTK and PSRDIFF summaries also switch
    // the loader on and off; the PPP and SBAS ones have no such connection here.
    connect(rtkSummary, &CRTKSummaryPage::configurationComplete, this, &CPositionModeWizard::onConfigurationComplete);
    connect(rtkSummary, &CRTKSummaryPage::showLoader, this, &CPositionModeWizard::showLoader);
    connect(rtkSummary, &CRTKSummaryPage::hideLoader, this, &CPositionModeWizard::hideLoader);
    connect(this, &CPositionModeWizard::widgetHidden, rtkSummary, &CRTKSummaryPage::onWidgetHidden);

    addPsrdiffPages();

    addPage(new CWizardConfigModePage(this));

    auto* pppSummary = new CPPPSummaryScreen(this);
    addPage(pppSummary);
    addPage(new CSelectLBandBeamPage(this));
    connect(pppSummary, &CPPPSummaryScreen::configurationComplete, this, &CPositionModeWizard::onConfigurationComplete);
    connect(this, &CPositionModeWizard::widgetHidden, pppSummary, &CPPPSummaryScreen::onWidgetHidden);

    auto* sbasSummary = new CSBASSummaryPage(this);
    addPage(sbasSummary);
    addPage(new CSBASSystemPage(this));
    connect(sbasSummary, &CSBASSummaryPage::configurationComplete, this, &CPositionModeWizard::onConfigurationComplete);
    connect(this, &CPositionModeWizard::widgetHidden, sbasSummary, &CSBASSummaryPage::onWidgetHidden);

    // Kept out of the page table: it only fills the summary tabs of modes
    // whose pages the wizard does not have.
    m_emptySummaryPage = new CEmptySummaryPage(this);
    // Wizard and page type are set by hand because this page never passes through addPage().
    m_emptySummaryPage->setWizard(this);
    m_emptySummaryPage->setPageType(CWizardOption::eDetailsPage);
    // Qt shows child widgets along with their parent unless they were hidden explicitly, so this
    // keeps the blank page out of sight until a tab uses it.
    m_emptySummaryPage->hide();

    hideShowAsWizardOptions();
}

CPositionModeWizard::~CPositionModeWizard()
{
    // Saving happens in the destructor body, while the members and the base class it reads from
    // still exist.
    savePersistenceSettings();
}

void CPositionModeWizard::addPsrdiffPages()
{
    addPage(new CSelectPSRDIFFSystemPage(this));
    addPage(new CPSRDIFFRoverPortPage(this));
    addPage(new CPSRDIFFRoverCorrectionsTypePage(this));
    addPage(new CPSRDIFFBasePortPage(this));
    addPage(new CPSRDIFFBaseCorrectionsTypePage(this));
    auto* summary = new CPSRDIFFSummaryPage(this);
    addPage(summary);
    connect(summary, &CPSRDIFFSummaryPage::configurationComplete, this, &CPositionModeWizard::onConfigurationComplete);
    connect(summary, &CPSRDIFFSummaryPage::showLoader, this, &CPositionModeWizard::showLoader);
    connect(summary, &CPSRDIFFSummaryPage::hideLoader, this, &CPositionModeWizard::hideLoader);
    connect(this, &CPositionModeWizard::widgetHidden, summary, &CPSRDIFFSummaryPage::onWidgetHidden);
}

QWidget* CPositionModeWizard::emptySummaryPage() const
{
    return m_emptySummaryPage;
}

void CPositionModeWizard::setConnection(CConfig* connection)
{
    m_connection = connection;
    // The stored choice is read on the first call only. A later connection does not reload it, but
    // it does change the entry that the destructor writes to.
    if (!m_persistenceLoaded) {
        loadPersistenceSettings();
        m_persistenceLoaded = true;
    }
}

// Returns a reference to the live member, which setWizardData() and resetCommandResponses()
// replace. A caller that needs a fixed snapshot must copy it.
const QVariant& CPositionModeWizard::wizardData()
{
    return m_wizardData;
}

void CPositionModeWizard::setWizardData(QVariant data)
{
    m_wizardData = data;
    IAbstractWizardPage* page = currentWizardPage();
    if (!page)
        return;
    // The summaries also take the records at rest: a form the user has not
    // edited follows what the receiver reports.
    if (page->pageId() == ePPPSummaryPage || page->pageId() == eSBASSummaryPage || submitState() == 1)
        page->updatePage(m_wizardData);
    else if (auto* rtk = qobject_cast<CRTKSummaryPage*>(currentPage()))
        rtk->followReport(m_wizardData);
    else if (auto* psrdiff = qobject_cast<CPSRDIFFSummaryPage*>(currentPage()))
        psrdiff->followReport(m_wizardData);
}

bool CPositionModeWizard::isConfigured()
{
    // value() on a variant of another type would yield a default record, so the type is checked
    // first and anything else counts as not configured.
    if (!(m_wizardData.userType() == qMetaTypeId<FullViewWizardInfo>()))
        return false;
    bool ok = false;
    // A field that is unset or not a number clears ok, which keeps the 0 returned by toInt() from
    // being taken for a mode.
    const int mode = field(kSelectedModeField).toInt(&ok);
    if (!ok)
        return false;
    const FullViewWizardInfo record = m_wizardData.value<FullViewWizardInfo>();
    // RTK is configured in the role chosen on the RTK system page (the page's
    // own choice, not the wizard field).
    if (mode == CGPSDataHelper::ePositionMode_RTK)
        return m_selectRTKSystemPage
               && isPositionModeConfigured(record, mode, m_selectRTKSystemPage->currentSystem());
    // The other modes have no role to choose, so -1 is passed in its place.
    return isPositionModeConfigured(record, mode, -1);
}

void CPositionModeWizard::setAvailableModes(const QList<int>& modes)
{
    // Tabs are added on the first call only; later calls just move the selection, so a changed
    // mode list neither adds nor removes a tab. Both selection pages get the new list every time.
    if (!m_summaryTabsBuilt) {
        buildSummaryTabs(modes);
        m_summaryTabsBuilt = true;
    } else {
        selectFirstAvailableTab(modes);
    }
    if (m_selectPositionModeBasedOnAccPage)
        m_selectPositionModeBasedOnAccPage->setSupportedModes(modes);
    if (m_selectPositionModePage)
        m_selectPositionModePage->setSupportedModes(modes);
}

void CPositionModeWizard::buildSummaryTabs(const QList<int>& modes)
{
    setSummaryTabMode(1);
    CSummaryTabBar* tabBar = summaryTabBar();
    if (!tabBar)
        return;
    const FullViewWizardInfo record = FullViewWizardInfo::fromVariant(m_wizardData);
    // Rover support hides the PSRDIFF tab. With neither RTK role supported it may show; with base
    // support alone it also needs dgpsRoverSupported. The mode list must contain PSRDiff as well.
    const bool psrdiffShown =
        !record.rtkRoverSupported && (!record.rtkBaseSupported || record.dgpsRoverSupported);
    // Table order is tab order. Tabs are later selected by name, so a text changed here has to be
    // checked against what firstAvailablePositionModeName() returns.
    const struct {
        const char* text;
        bool shown;
        int pageId;
    } tabs[] = {
        {"RTK", modes.contains(CGPSDataHelper::ePositionMode_RTK), eRTKSummaryPage},
        {"MERIDEX", modes.contains(CGPSDataHelper::ePositionMode_PPP) && !record.isZnr7kfdReceiver,
         ePPPSummaryPage},
        {"PSRDIFF", modes.contains(CGPSDataHelper::ePositionMode_PSRDiff) && psrdiffShown,
         ePSRDIFFSummaryPage},
        {"SBAS", modes.contains(CGPSDataHelper::ePositionMode_SBAS), eSBASSummaryPage},
    };
    // Counts only the tabs really added, which keeps pages and tabs in step: with just RTK and
    // SBAS shown, they get 0 and 1, not 0 and 3.
    quint8 index = 0;
    for (const auto& tab : tabs) {
        if (!tab.shown)
            continue;
        tabBar->addTab(QString::fromLatin1(tab.text));
        QWidget* summary = page(tab.pageId);
        addSummaryTabPage(index, summary ? summary : m_emptySummaryPage);
        ++index;
    }
    selectFirstAvailableTab(modes);
}

void CPositionModeWizard::selectFirstAvailableTab(const QList<int>& modes)
{
    const FullViewWizardInfo record = FullViewWizardInfo::fromVariant(m_wizardData);
    selectSummaryTabByName(firstAvailablePositionModeName(modes, record));
}

void CPositionModeWizard::cancel()
{
    // A reconnect meanwhile retires the wizard with its tile: the answer is then No.
    const QMessageBox::StandardButton answer = CMessageBoxService::question(
        nullptr, tr("Info"), tr("Do you want to cancel the configuration?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, this);
    // Any answer but Yes leaves the wizard on its current page with nothing emitted.
    if (answer != QMessageBox::Yes)
        return;
    emit cancelWizard();
    showPage(m_selectPositionModePage);
}

void CPositionModeWizard::submit()
{
    IAbstractWizardPage* page = currentWizardPage();
    if (!page || !page->confirmSubmit()) {
        // Submit locked the other tabs for a submission that is not made.
        setOtherTabsEnabled(true);
        return;
    }
    // A saving submit also waits for the log housekeeping and SAVECONFIG's answer.
    if (m_plainLoaderTimeoutMs < 0)
        m_plainLoaderTimeoutMs = loaderTimeoutMs();
    // Found by object name among all the wizard's descendants, since the box belongs to a page. If
    // there is none, the submission counts as not saving.
    const auto* saveBox = findChild<QCheckBox*>(QStringLiteral("m_chkBoxSaveConfig"));
    const bool saves = saveBox && saveBox->isChecked();
    // The sum always starts from the remembered plain timeout, not from the current one, so
    // repeated saves do not add up. With 10000 ms plain and 5000 ms for the sequence, every saving
    // submit gets 15000, and the next one without saving returns to 10000.
    setLoaderTimeoutMs(saves ? m_plainLoaderTimeoutMs + CSaveConfigSequence::sequenceTimeoutMs()
                             : m_plainLoaderTimeoutMs);
    // Comes last so that the timeout is already set when the base class starts the submission.
    CCustomWizard::submit();
}

void CPositionModeWizard::disable()
{
    if (IAbstractWizardPage* page = currentWizardPage())
        page->disableConfiguration();
}

void CPositionModeWizard::sendPageCommands()
{
    if (!currentWizardPage())
        return;
    sendCurrentPageCommands();
}

void CPositionModeWizard::resetCommandResponses(const QList<int>& messageIds)
{
    CCustomWizard::resetCommandResponses(messageIds);
    // Without this check a default record would be built from foreign data and written back over
    // it.
    if (!(m_wizardData.userType() == qMetaTypeId<FullViewWizardInfo>()))
        return;
    // This is a copy: the codes set to -1 below take effect only once the record is stored back in
    // m_wizardData.
    FullViewWizardInfo record = m_wizardData.value<FullViewWizardInfo>();
    for (int id : messageIds)
        record.setCommandResponse(quint16(id), -1);
    m_wizardData = record.toVariant();
}

QString CPositionModeWizard::settingsFile() const
{
    return positionModeWindowSettingsFile();
}

void CPositionModeWizard::loadPersistenceSettings()
{
    if (!m_connection)
        return;
    QDomDocument document;
    if (!loadXmlDocument(settingsFile(), document))
        return;
    const QString text = childElementText(document, kConnectionTag, connectionAttributes(*m_connection),
                                          kShowAsWizardTag);
    // No stored entry leaves the wizard's present setting as it is.
    if (text.isEmpty())
        return;
    // Only the exact text "False" turns the option off; "True", "false" or "0" all turn it on.
    setShowAsWizardNextTime(text != kFalseText);
}

void CPositionModeWizard::savePersistenceSettings()
{
    if (!m_connection)
        return;
    const QString path = settingsFile();
    if (path.isEmpty())
        return;
    ensureAppDataFolder();
    QDomDocument document;
    // A file that cannot be read, or is not XML, holds the other connections'
    // settings: it is left alone.
    if (!loadXmlDocumentToRewrite(path, document))
        return;
    const XmlAttributes attributes = connectionAttributes(*m_connection);
    const QString text = showAsWizardNextTime() ? kTrueText : kFalseText;
    // The element has to exist before its text is set, so a connection saved for the first time
    // gets its entry here.
    getOrCreateAttributedChildElement(document, kRootTag, kConnectionTag, attributes, kShowAsWizardTag);
    bool changed = false;
    setChildElementText(document, kConnectionTag, attributes, kShowAsWizardTag, text, changed);
    // The file is written only when the text was reported as changed. A failed write is just
    // logged, as this runs during destruction.
    if (changed && !saveXmlDocument(document, path))
        qCDebug(lcTilesPositionMode) << "PositionModeWindow settings could not be saved:" << path;
}
