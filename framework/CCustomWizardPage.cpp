/*
 * Keeps a page's state in plain members and gives the optional page operations neutral defaults,
 * so a derived page overrides just what it uses. A last page's frameCommand starts with
 * clearCommands and calls appendCommand per command. After that getCommandList returns the
 * commands and awaitedResponseIds the ids to wait for, and both lists stay as they are until the
 * next clearCommands.
 */
#include "CCustomWizardPage.h"

// The argument becomes the parent widget only: wizard() stays null until setWizard is called.
CCustomWizardPage::CCustomWizardPage(QWidget* wizard)
    : QWidget(wizard)
{
}

void CCustomWizardPage::setPageId(int id) { m_pageId = id; }
int CCustomWizardPage::pageId() const { return m_pageId; }
void CCustomWizardPage::setPageType(CWizardOption::eWizardPageType type) { m_pageType = type; }
CWizardOption::eWizardPageType CCustomWizardPage::pageType() const { return m_pageType; }
int CCustomWizardPage::stepCount() const { return kDefaultStepCount; }
QMap<int, QString> CCustomWizardPage::stepNames() const { return {}; }
int CCustomWizardPage::currentStep() const { return kDefaultCurrentStep; }
void CCustomWizardPage::updatePage(const QVariant&) {}
void CCustomWizardPage::frameCommand() {}
QStringList CCustomWizardPage::getCommandList() { return m_commandList; }

void CCustomWizardPage::registerField(const QString& key)
{
    // Keys keep the order of their first registration, and keys that differ in case count as
    // different.
    if (!m_fieldKeys.contains(key, Qt::CaseSensitive))
        m_fieldKeys.append(key);
}

QStringList CCustomWizardPage::fieldKeys() const { return m_fieldKeys; }
// Values are stored apart from the registered keys: setting one does not add it to fieldKeys, and
// a key never set reads as an invalid QVariant.
void CCustomWizardPage::setField(const QString& key, const QVariant& value) { m_fields.insert(key, value); }
QVariant CCustomWizardPage::field(const QString& key) const { return m_fields.value(key); }
void CCustomWizardPage::setWizard(CCustomWizard* wizard) { m_wizard = wizard; }
CCustomWizard* CCustomWizardPage::wizard() const { return m_wizard; }
void CCustomWizardPage::setAdvancedConfigVisible(bool) {}
void CCustomWizardPage::setSaveConfig(bool) {}
void CCustomWizardPage::setSummaryEnabled(bool) {}
void CCustomWizardPage::clearStatusMessage() {}
void CCustomWizardPage::updateCommandSubmissionStateOnLoaderTimeout() {}
bool CCustomWizardPage::confirmSubmit() { return true; }
void CCustomWizardPage::disableConfiguration() {}
QList<int> CCustomWizardPage::awaitedResponseIds() const { return m_awaitedResponseIds; }

void CCustomWizardPage::clearCommands()
{
    m_commandList.clear();
    m_awaitedResponseIds.clear();
}

void CCustomWizardPage::appendCommand(const QString& command, int awaitedResponseId)
{
    m_commandList.append(command);
    // A negative id awaits nothing, and a repeated id is kept once, so the two lists do not pair
    // up by index: commands with ids 5, -1, 5 give three commands and the single id 5.
    if (awaitedResponseId >= 0 && !m_awaitedResponseIds.contains(awaitedResponseId))
        m_awaitedResponseIds.append(awaitedResponseId);
}

void CCustomWizardPage::appendCommand(const QByteArray& binaryCommand, int awaitedResponseId)
{
    // fromLatin1(QByteArray) would stop at the first NUL byte.
    appendCommand(QString::fromLatin1(binaryCommand.constData(), binaryCommand.size()), awaitedResponseId);
}
