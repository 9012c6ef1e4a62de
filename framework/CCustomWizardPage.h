#pragma once

#include <QWidget>

#include "IAbstractWizardPage.h"

// Common bookkeeping of every wizard page: id, type, wizard, named fields and
// the command list the last page builds. Pages derive from it and provide the
// navigation (nextId, previousId) and completeness.
class CCustomWizardPage : public QWidget, public IAbstractWizardPage
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWizardPage)

public:
    static constexpr int kDefaultStepCount = 2;
    static constexpr int kDefaultCurrentStep = 1;

    // The wizard is the page's parent widget.
    explicit CCustomWizardPage(QWidget* wizard = nullptr);

    void setPageId(int id) override;
    int pageId() const override;
    void setPageType(CWizardOption::eWizardPageType type) override;
    CWizardOption::eWizardPageType pageType() const override;
    int stepCount() const override;
    QMap<int, QString> stepNames() const override;
    int currentStep() const override;
    void updatePage(const QVariant& wizardData) override;
    void frameCommand() override;
    QStringList getCommandList() override;
    void registerField(const QString& key) override;
    QStringList fieldKeys() const override;
    void setField(const QString& key, const QVariant& value) override;
    QVariant field(const QString& key) const override;
    void setWizard(CCustomWizard* wizard) override;
    CCustomWizard* wizard() const override;
    void setAdvancedConfigVisible(bool visible) override;
    void setSaveConfig(bool save) override;
    void setSummaryEnabled(bool enabled) override;
    void clearStatusMessage() override;
    void updateCommandSubmissionStateOnLoaderTimeout() override;
    bool confirmSubmit() override;
    void disableConfiguration() override;
    QList<int> awaitedResponseIds() const override;

signals:
    // A summary page's submitted commands have all been answered.
    void configurationComplete();
    void completeChanged();

protected:
    // For frameCommand of the last page: start a new list, then append each
    // command with the message id whose response it awaits (-1 for none).
    void clearCommands();
    void appendCommand(const QString& command, int awaitedResponseId = -1);
    // A binary command message, carried as a Latin-1 string of the same length
    // (every byte, NULs included, survives).
    void appendCommand(const QByteArray& binaryCommand, int awaitedResponseId = -1);

private:
    int m_pageId = -1;
    CWizardOption::eWizardPageType m_pageType = CWizardOption::eInvalidPage;
    CCustomWizard* m_wizard = nullptr;
    QStringList m_fieldKeys;
    QMap<QString, QVariant> m_fields;
    QStringList m_commandList;
    QList<int> m_awaitedResponseIds;
};
