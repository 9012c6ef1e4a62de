#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "CWizardOption.h"

class CCustomWizard;

#define IAbstractWizardPage_iid "com.Orvane.Tarvik.IAbstractWizardPage/1.0"

// What the wizard shell knows of a page. Pages are QWidgets; the shell asks for
// this interface by dynamic_cast (or qobject_cast with the interface id).
class IAbstractWizardPage
{
public:
    virtual ~IAbstractWizardPage() = default;

    virtual void setPageId(int id) = 0;
    virtual int pageId() const = 0;
    virtual void setPageType(CWizardOption::eWizardPageType type) = 0;
    virtual CWizardOption::eWizardPageType pageType() const = 0;
    // Id of the page that Next (Previous) shows; -1 for none.
    virtual int nextId() const = 0;
    virtual int previousId() const = 0;

    // Step indicator: number of steps, captions keyed 1..stepCount, and the
    // 1-based step this page belongs to (stepCount or more shows all done).
    virtual int stepCount() const = 0;
    virtual QMap<int, QString> stepNames() const = 0;
    virtual int currentStep() const = 0;

    // Refreshes the page from the wizard's configuration record.
    virtual void updatePage(const QVariant& wizardData) = 0;
    // Last page: builds the command list and the ids of the responses it awaits.
    virtual void frameCommand() = 0;
    // Each element one command: a binary message carried as a Latin-1 string,
    // or a text command line.
    virtual QStringList getCommandList() = 0;

    virtual void registerField(const QString& key) = 0;
    virtual QStringList fieldKeys() const = 0;
    virtual void setField(const QString& key, const QVariant& value) = 0;
    virtual QVariant field(const QString& key) const = 0;

    virtual void setWizard(CCustomWizard* wizard) = 0;
    virtual CCustomWizard* wizard() const = 0;

    virtual void setAdvancedConfigVisible(bool visible) = 0;
    // The user's Save Config choice: the last page appends SAVECONFIG when on.
    virtual void setSaveConfig(bool save) = 0;
    virtual void setSummaryEnabled(bool enabled) = 0;
    virtual void clearStatusMessage() = 0;
    // Whether Next and Submit may be used.
    virtual bool isComplete() const = 0;
    // The submit time-out expired: mark the commands left unanswered as failed.
    virtual void updateCommandSubmissionStateOnLoaderTimeout() = 0;
    // Asked before submitting; false cancels the submit.
    virtual bool confirmSubmit() = 0;
    // Disable button: confirm and build the commands that switch the configuration off.
    virtual void disableConfiguration() = 0;

    // Signal, provided by the implementing QObject.
    virtual void completeChanged() = 0;

    // Message ids whose command responses the list built by frameCommand awaits.
    virtual QList<int> awaitedResponseIds() const = 0;
};

Q_DECLARE_INTERFACE(IAbstractWizardPage, IAbstractWizardPage_iid)
