/*
 * Runs the INS configuration steps on top of CCustomWizard. The constructor builds the pages, and
 * the record in m_wizardData is what they are fed from: updateWizardData() stores each new record
 * and passes it to the current page only in submit state 1. sendPageCommands() sends what the
 * current page builds, and submit() first fits the loader time to whether the configuration is
 * also saved. A show made by the program clears the visited pages and reloads from the receiver.
 */
#include "CFusorConfigWizard.h"

#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QShowEvent>

#include "CFusorConfigWizardData.h"
#include "CFusorOptionWizardPages.h"
#include "CFusorReviewSummaryWizardPage.h"
#include "CFusorValueWizardPages.h"
#include "CIMUOrientationSelectionWizardPage.h"
#include "CIMUSelectionWizardPages.h"
#include "CMessageBoxService.h"
#include "CSaveConfigSequence.h"
#include "IAbstractWizardPage.h"
#include "ScreenDpi.h"
#include "TilesInsLogCategory.h"

namespace {

const char kStyleSheetResource[] = ":/fusorconfig/fusorconfigwizard.qss";

// Null for a null widget or one that does not implement the page interface, so callers test the
// result before using it.
IAbstractWizardPage* asWizardPage(QWidget* widget)
{
    return dynamic_cast<IAbstractWizardPage*>(widget);
}

} // namespace

CFusorConfigWizard::CFusorConfigWizard(QWidget* parent)
    : CCustomWizard(parent)
{
    registerFusorConfigTypes();
    m_subWindowState = Qt::WindowMaximized;
    hideOption(kHideAdvancedConfiguration);

    QFile file(QString::fromLatin1(kStyleSheetResource));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    m_styleSheet = QString::fromLatin1(file.readAll());
    file.close();
    // The wizard frame's own rules stay; the INS wizard's come after them.
    setStyleSheet(styleSheet() + QLatin1Char('\n') + scaledStyleSheet(m_styleSheet, screenScale()));
    createPages();
}

void CFusorConfigWizard::createPages()
{
    // The order matters: the first entry becomes m_firstPage and the last m_reviewPage, so a new
    // page has to go in before the review page.
    QList<QWidget*> pages;
    pages << new CIMUTypeSelectionWizardPage(this) << new CIMUPortSelectionWizardPage(this)
          << new CIMUOrientationSelectionWizardPage(this) << new CVehicleBodyRotationWizardPage(this)
          << new CAntenna1LeverArmWizardPage(this) << new CConfigurationSelectionPage(this)
          << new CDualAntennaLeverArmWizardPage(this) << new CInsOffsetWizardPage(this)
          << new CAlignmentModeWizardPage(this) << new CHeaveFilterWizardPage(this)
          << new CFusorReviewSummaryWizardPage(this);
    for (QWidget* page : pages)
        addPage(page);
    m_firstPage = pages.first();
    m_reviewPage = pages.last();
    connect(qobject_cast<CCustomWizardPage*>(m_reviewPage), &CCustomWizardPage::configurationComplete, this,
            &CFusorConfigWizard::onConfigurationComplete);
    showPage(m_firstPage);
    setSummaryTabMode(0);
    setStartPage(m_reviewPage);
    // setStartPage shows the review page; the wizard opens on the first page
    // until a reload from the receiver chooses.
    showPage(m_firstPage);
    clearVisitedPages();
}

bool CFusorConfigWizard::isConfigured()
{
    // The type test comes first because fromVariant() would turn a foreign value into some record;
    // here such a value just counts as not configured.
    if (!m_wizardData.isValid() || m_wizardData.userType() != fusorConfigWizardDataTypeId())
        return false;
    return CFusorConfigWizardData::fromVariant(m_wizardData).configured;
}

void CFusorConfigWizard::cancel()
{
    const QMessageBox::StandardButton answer = CMessageBoxService::information(
        this, QStringLiteral("Info"), tr("Do you want to cancel the configuration?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    emit enableTileView();
    showPage(m_firstPage);
}

void CFusorConfigWizard::disable()
{
    if (IAbstractWizardPage* page = currentWizardPage())
        page->disableConfiguration();
}

void CFusorConfigWizard::submit()
{
    // A saving submit also waits for the log housekeeping and SAVECONFIG's answer.
    if (m_plainLoaderTimeoutMs < 0)
        m_plainLoaderTimeoutMs = loaderTimeoutMs();
    const auto* saveBox = findChild<QCheckBox*>(QStringLiteral("m_chkBoxSaveConfig"));
    const bool saves = saveBox && saveBox->isChecked();
    // Both branches start from the remembered plain time, so the extra never adds up: with 10 s
    // plain and 5 s for saving, each saving submit gets 15 s and a plain one in between gets 10 s
    // again.
    setLoaderTimeoutMs(saves ? m_plainLoaderTimeoutMs + CSaveConfigSequence::sequenceTimeoutMs()
                             : m_plainLoaderTimeoutMs);
    CCustomWizard::submit();
}

void CFusorConfigWizard::sendPageCommands()
{
    if (!currentWizardPage())
        return;
    // Frames, sets the submit state to 1 and emits sendCommandList.
    sendCurrentPageCommands();
}

void CFusorConfigWizard::setWizardData(QVariant data)
{
    m_wizardData = data;
}

void CFusorConfigWizard::updateWizardData(const CFusorConfigWizardData& data)
{
    m_wizardData.clear();
    m_wizardData = QVariant::fromValue(data);
    setWizardData(m_wizardData);
    if (submitState() != 1)
        return;
    if (IAbstractWizardPage* page = asWizardPage(currentPage()))
        page->updatePage(m_wizardData);
}

void CFusorConfigWizard::resetWizardData()
{
    // Works once: the flag set below stops later calls, while a call without a valid record does
    // not use up that one time. The record stays; only the first page's status message is cleared.
    if (!m_firstPage || !m_wizardData.isValid() || m_resetDone)
        return;
    qCDebug(lcTilesIns) << "resetWizardData=" << CFusorConfigWizardData::fromVariant(m_wizardData).imuType;
    if (IAbstractWizardPage* page = asWizardPage(m_firstPage))
        page->clearStatusMessage();
    m_resetDone = true;
}

void CFusorConfigWizard::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example on a restore after
    // minimizing, and do not restart the steps.
    if (!event->spontaneous() && m_subWindowState != Qt::WindowMinimized) {
        clearVisitedPages();
        reloadFromReceiver();
        return;
    }
    CCustomWizard::showEvent(event);
}
