/*
 * Builds the wizard's pages from the first record it is given and keeps the newest record for
 * later decisions. The first updateWizardData call chooses between a dual-antenna page set and a
 * master/rover page set; later calls replace the record and refresh the current page while
 * submitState() is 1. The connection has to be set before that first call, because the
 * master/rover pages that need it receive it as they are created. Submitting, cancelling and
 * disabling go through the current page or the stored record before the base wizard or the tile
 * hears of them.
 */
#include "CHedraConfigWizard.h"

#include <QCheckBox>
#include <QFile>
#include <QShowEvent>

#include "CConfig.h"
#include "CDualAntennaHedraPages.h"
#include "CHedraConfigWizardData.h"
#include "CHedraFixPositionPage.h"
#include "CHedraWizardReviewSummaryPage.h"
#include "CHedraWizardSelectionPages.h"
#include "CMessageBoxService.h"
#include "CSaveConfigSequence.h"
#include "IAbstractWizardPage.h"

namespace {

const char* const kStyleSheetResource = ":/new/prefix1/hedraconfig.qss";
// These two are the CHedraConfigWizardData::systemType values that isConfigured() accepts for a
// receiver without dual-antenna support.
constexpr int kMasterSystemType = 1;
constexpr int kRoverSystemType = 2;

} // namespace

CHedraConfigWizard::CHedraConfigWizard(QWidget* parent)
    : CCustomWizard(parent)
{
    setHiddenOptions(kPreferSummaryOnReload);
    QFile style(QString::fromLatin1(kStyleSheetResource));
    // If the resource does not open, m_styleSheet stays empty and the wizard keeps the style it
    // already has.
    if (style.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = style.readAll();
        m_styleSheet = QString::fromLatin1(bytes.constData(), bytes.size());
        setWizardStyleSheet(m_styleSheet);
    }
    setSummaryTabMode(0);
    hideShowAsWizardOptions();
}

CHedraConfigWizard::~CHedraConfigWizard() = default;

void CHedraConfigWizard::setConnection(CConfig* connection) { m_connection = connection; }

void CHedraConfigWizard::updateWizardData(const QVariant& record)
{
    // The record is stored whatever the submit state is, so one that does not refresh a page here
    // still serves isConfigured() and cancel().
    m_wizardData = record;
    // The page set is chosen once. A later record with another dualAntennaSupported value does not
    // swap the pages.
    if (!m_pagesCreated) {
        m_pagesCreated = true;
        // A variant that holds no record yields a default one, whose dualAntennaSupported is
        // false, so it leads to the master/rover pages.
        if (hedraConfigWizardData(record).dualAntennaSupported)
            createDualAntennaPages();
        else
            createMasterRoverPages();
    }
    if (submitState() == 1) {
        // There may be no current page, so the pointer is checked before the refresh.
        if (IAbstractWizardPage* page = currentWizardPage())
            page->updatePage(m_wizardData);
    }
}

void CHedraConfigWizard::createDualAntennaPages()
{
    m_dualAntennaSwitchPage = new CSelectDualAntennaHedraSwitchPage(this);
    m_dualAntennaRatePage = new CSelectDualAntennaHedraOutputRatePage(this);
    addPage(m_dualAntennaSwitchPage);
    addPage(m_dualAntennaRatePage);
    showPage(m_dualAntennaSwitchPage);
}

void CHedraConfigWizard::createMasterRoverPages()
{
    m_systemPage = new CSelectHedraSystemPage(this);
    m_configModePage = new CHedraWizardConfigModePage(this);
    m_reviewPage = new CHedraWizardReviewSummaryPage(this);
    // The page gets the connection as it stands now; a later setConnection() changes the wizard's
    // pointer but does not reach pages already created.
    m_reviewPage->setConnection(m_connection);
    // Qt::UniqueConnection refuses a second identical connection, so one configurationComplete
    // signal runs the slot once.
    connect(m_reviewPage, &CCustomWizardPage::configurationComplete, this,
            &CCustomWizard::onConfigurationComplete, Qt::UniqueConnection);
    addPage(m_systemPage);
    addPage(m_configModePage);
    addPage(m_reviewPage);
    showPage(m_systemPage);
    setStartPage(m_reviewPage);

    m_masterPortPage = new CSelectMasterPortPage(this);
    m_masterPortPage->setConnection(m_connection);
    m_masterCorrectionsPage = new CSelectMasterCorrectionsTypePage(this);
    m_masterBaudRatePage = new CSelectMasterPortBaudRatePage(this);
    m_masterBaudRatePage->setConnection(m_connection);
    m_movingBaseStationPage = new CMovingBaseStationPage(this);
    m_fixPositionPage = new CHedraFixPositionPage(this);
    // A braced list needs a single element type, hence the cast of each page pointer to QWidget*.
    for (QWidget* page : {static_cast<QWidget*>(m_masterPortPage), static_cast<QWidget*>(m_masterCorrectionsPage),
                          static_cast<QWidget*>(m_masterBaudRatePage),
                          static_cast<QWidget*>(m_movingBaseStationPage),
                          static_cast<QWidget*>(m_fixPositionPage)})
        addPage(page);

    m_roverPortPage = new CSelectRoverPortPage(this);
    m_roverPortPage->setConnection(m_connection);
    m_roverCorrectionsPage = new CSelectRoverCorrectionsTypePage(this);
    m_roverBaudRatePage = new CSelectRoverPortBaudRatePage(this);
    m_roverBaudRatePage->setConnection(m_connection);
    addPage(m_roverPortPage);
    addPage(m_roverCorrectionsPage);
    addPage(m_roverBaudRatePage);
}

bool CHedraConfigWizard::isConfigured()
{
    // Without a record nothing is known about the receiver, which counts as not configured.
    if (!m_wizardData.canConvert<CHedraConfigWizardData>())
        return false;
    const CHedraConfigWizardData record = m_wizardData.value<CHedraConfigWizardData>();
    // With dual-antenna support the switch alone decides and systemType is not looked at. A switch
    // still at -1, not yet known, gives false.
    if (record.dualAntennaSupported)
        return record.dualAntennaSwitch == 1;
    // Other role codes, such as 0 for nothing set up or -1 for not determined yet, give false.
    return record.systemType == kMasterSystemType || record.systemType == kRoverSystemType;
}

void CHedraConfigWizard::cancel()
{
    const QMessageBox::StandardButton answer = CMessageBoxService::information(
        this, tr("Info"), tr("Do you want to cancel the configuration?"), QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes leaves the page, the fields and the tile view as they are.
    if (answer != QMessageBox::Yes)
        return;
    // The signal goes out before the record is checked, so the tile view is enabled even when no
    // record exists to pick a start page from.
    emit enableTileView();
    if (!m_wizardData.canConvert<CHedraConfigWizardData>())
        return;
    // The result is null when the page set this record calls for was not created, hence the check
    // before showPage().
    QWidget* start = m_wizardData.value<CHedraConfigWizardData>().dualAntennaSupported
                         ? static_cast<QWidget*>(m_dualAntennaSwitchPage)
                         : static_cast<QWidget*>(m_systemPage);
    if (start)
        showPage(start);
    clearFields();
}

void CHedraConfigWizard::submit()
{
    IAbstractWizardPage* page = currentWizardPage();
    // The page can refuse the submit here, before the loader time-out has been touched.
    if (!page || !page->confirmSubmit())
        return;
    // A saving submit also waits for the log housekeeping and SAVECONFIG's answer.
    if (m_plainLoaderTimeoutMs < 0)
        m_plainLoaderTimeoutMs = loaderTimeoutMs();
    // The box is looked up by object name among the wizard's descendants, so renaming it would
    // make submits count as not saving. When no such box exists, the plain time-out applies.
    const auto* saveBox = findChild<QCheckBox*>(QStringLiteral("m_chkBoxSaveConfig"));
    const bool saves = saveBox && saveBox->isChecked();
    // The sum starts from the remembered plain value, not from the current time-out, so repeated
    // saving submits do not add up. With a plain 10000 ms and a sequence of 5000 ms, for example,
    // each saving submit sets 15000 ms, and a later plain one returns to 10000 ms.
    setLoaderTimeoutMs(saves ? m_plainLoaderTimeoutMs + CSaveConfigSequence::sequenceTimeoutMs()
                             : m_plainLoaderTimeoutMs);
    CCustomWizard::submit();
}

void CHedraConfigWizard::disable()
{
    if (IAbstractWizardPage* page = currentWizardPage())
        page->disableConfiguration();
}

void CHedraConfigWizard::sendPageCommands()
{
    // The record kept here still holds the answers of the last submission; a
    // page shown again before the next record must not read them as this
    // submission's.
    if (m_wizardData.canConvert<CHedraConfigWizardData>()) {
        // value() returns a copy, so the changed record has to be wrapped and stored again to take
        // effect.
        CHedraConfigWizardData record = m_wizardData.value<CHedraConfigWizardData>();
        record.clearResponses();
        m_wizardData = QVariant::fromValue(record);
    }
    sendCurrentPageCommands();
}

void CHedraConfigWizard::showEvent(QShowEvent* event)
{
    CCustomWizard::showEvent(event);
    // The visited marks go before the reload. The fix position page, for one, fills its inputs
    // from the record only when isVisited() is false.
    clearVisitedPages();
    reloadFromReceiver();
}
