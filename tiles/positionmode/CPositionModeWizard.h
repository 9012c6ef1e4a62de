#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>

#include "CCustomWizard.h"
#include "IPersistenceSettings.h"

class CConfig;
class CCustomWizardPage;
class CSelectPositionModeBasedOnAccPage;
class CSelectPositionModePage;
class CSelectRTKSystemPage;

// The configuration wizard of the position-mode tile's full view. It owns the
// pages that configure the positioning mode, chains them by page id, builds
// one summary tab per mode the receiver offers, hands the current page's
// command list on through sendCommandList, and keeps "show as wizard next
// time" per connection in "PositionModeWindow.orv". GUI thread only.
//
// Record fields named differently by the pages' descriptions: receiverPortName
// is portName, psrdiffRoverSupported dgpsRoverSupported, pppBasicSupported
// pppOptionSupported, lbandAssignedBeamName lbandBeamName, sbasTimeoutDelay
// sbasTimeout; the role lists roleEntries, modesInUse and roleSettings are the
// mode-status lists of modeStatus.
class CPositionModeWizard : public CCustomWizard, public IPersistenceSettings
{
    Q_OBJECT
    Q_INTERFACES(IPersistenceSettings)

public:
    // Page ids of the wizard's page table.
    enum ePageId {
        eSelectPositionModePage = 0,
        eSelectPositionModeBasedOnAccPage = 1,
        ePPPSummaryPage = 3,
        eSelectLBandBeamPage = 4,
        eSelectRTKSystemPage = 6,
        eRTKSummaryPage = 7,
        eRTKRoverPortPage = 8,
        eRTKRoverCorrectionsTypePage = 9,
        eRTKBasePortPage = 10,
        eRTKBaseCorrectionsTypePage = 11,
        eSelectPSRDIFFSystemPage = 13,
        ePSRDIFFSummaryPage = 14,
        eSBASSummaryPage = 19,
        eWizardConfigModePage = 21,
    };

    // The option value with which reloadFromReceiver opens the summary view
    // whenever "show as wizard next time" is off.
    static constexpr int kWizardOptions = kPreferSummaryOnReload;

    explicit CPositionModeWizard(QWidget* parent = nullptr);
    // Writes "show as wizard next time" back to the settings file.
    ~CPositionModeWizard() override;

    // The tile's connection (not owned); the first call reads the settings file.
    void setConnection(CConfig* connection);
    // The modes the receiver offers (CGPSDataHelper::ePositionMode values): the
    // first call builds the summary tabs, later calls re-select one.
    void setAvailableModes(const QList<int>& modes);

    // Whether the mode chosen in the wizard is configured on the receiver.
    bool isConfigured() override;
    const QVariant& wizardData() override;
    void cancel() override;
    void submit() override;
    void disable() override;
    void sendPageCommands() override;
    void setWizardData(QVariant data) override;

    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    // The page that stands in for a mode's summary page that the wizard does
    // not have: plainly empty.
    QWidget* emptySummaryPage() const;

signals:
    // The tile's full view was hidden; the summary pages drop their results.
    void widgetHidden();

protected:
    // Also marks the record's codes of those ids as not yet answered.
    void resetCommandResponses(const QList<int>& messageIds) override;

private:
    // The PSRDIFF pages, created in the order system, rover port, rover
    // corrections type, base port, base corrections type, summary.
    void addPsrdiffPages();
    void buildSummaryTabs(const QList<int>& modes);
    void selectFirstAvailableTab(const QList<int>& modes);
    QString settingsFile() const;

    QVariant m_wizardData;
    QString m_styleSheet;
    CSelectPositionModePage* m_selectPositionModePage = nullptr;
    CSelectPositionModeBasedOnAccPage* m_selectPositionModeBasedOnAccPage = nullptr;
    CSelectRTKSystemPage* m_selectRTKSystemPage = nullptr;
    CCustomWizardPage* m_emptySummaryPage = nullptr;
    bool m_summaryTabsBuilt = false;
    QPointer<CConfig> m_connection;
    bool m_persistenceLoaded = false;
    int m_plainLoaderTimeoutMs = -1;   // the loader time of a submit that does not save
};
