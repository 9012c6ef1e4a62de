#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "CWizardOption.h"

class CCustomLoader;
class CSubmissionTracker;
class CStateIndicator;
class CSummaryTabBar;
class IAbstractWizardPage;
class QTimer;
class Ui_CCustomWizard;

// Frame of every configuration wizard: shows one page at a time, in the wizard
// view (step indicator, Previous/Next) or the summary view (tab bar), collects
// the pages' named fields, submits the last page's commands with a busy
// spinner and a time-out, asks before cancelling, and offers Disable when the
// receiver already runs the configuration. Subclasses create and add the pages
// and provide the abstract operations. GUI thread only.
class CCustomWizard : public QWidget
{
    Q_OBJECT

public:
    // How long a submit's loader runs at most. It is a backstop: a submission
    // that the tile's CSubmissionTracker runs is judged by the tracker alone,
    // and the loader's time-out waits for that tracker's verdict.
    static constexpr int kLoaderTimeoutMs = 6000;
    // A loader that timed out while the tracker judged ends this long after
    // the tracker's verdict, unless the page has taken that verdict by then
    // (it hears it through its tile's record, perhaps a turn later).
    static constexpr int kLoaderRecheckMs = 250;
    static constexpr int kLoaderAnimationDelayMs = 100;
    static constexpr int kLoaderBarCount = 10;
    static constexpr int kLoaderSizePx = 100;

    // Hidden-option bits.
    static constexpr int kHideAdvancedConfiguration = 2;
    static constexpr int kHideShowAsWizardNextTime = 4;
    static constexpr int kPreferSummaryOnReload = 8;
    // Button-option bit: Previous is hidden on a start page.
    static constexpr int kHideBackOnStartPage = 1;

    explicit CCustomWizard(QWidget* parent = nullptr);
    ~CCustomWizard() override;

    // Pages (called by the subclasses). Pages are created with the wizard as
    // parent and are destroyed with it.
    void addPage(QWidget* page);
    void setStartPage(QWidget* page);
    QWidget* currentPage() const;
    QWidget* page(int pageId) const;
    void setSummaryTabMode(int mode);
    void addSummaryTabPage(quint8 tabIndex, QWidget* page);
    void setHiddenOptions(int options);
    void hideOption(int option);
    void hideShowAsWizardOptions();
    CStateIndicator* stateIndicator() const;
    CSummaryTabBar* summaryTabBar() const;

    // Fields and history (called by the pages).
    QVariant field(const QString& key) const;
    void setField(const QString& key, const QVariant& value);
    void clearFields();
    bool isPageVisited(int pageId) const;
    void clearVisitedPages();
    int submitState() const;
    void setSubmitState(int state);
    CWizardOption::eDisplayMode displayMode() const;
    // The Save Config choice remembered at the last submit (true at first).
    bool saveConfigChoice() const;

    // Buttons and presentation (called by the pages and the owning tile).
    void setNextDisabled(bool disabled);
    void setSubmitDisabled(bool disabled);
    // While a submission runs Cancel stays disabled (and a click asks
    // nothing), as do Previous and the view switches; the state asked for
    // here applies once the verdict is in.
    void setCancelDisabled(bool disabled);
    void showDisableButton(bool on);
    void setOtherTabsEnabled(bool enabled);
    void selectSummaryTabById(int mode);
    void selectSummaryTabByName(const QString& text);
    // The disable-requested flag: 1 once a Disable was confirmed (setting 1
    // starts the submit sequence at once).
    // While a submission runs (its loader shows, or its tracker still
    // judges or saves), the Submit button keeps its role: a request to show
    // Disable waits for the verdict, and Disable does nothing.
    bool isSubmissionRunning() const;
    // The tracker that judges the commands this wizard hands on: its tile's,
    // set by the tile. Without one the loader's time-out is the verdict.
    void setSubmissionTracker(CSubmissionTracker* tracker);
    // Once a submission's verdict is in (its page completed it, or the loader
    // gave up), the page's next refresh shows what the receiver now reports,
    // in every field: not what the page framed, nor what the user typed while
    // it ran. The page takes the refill once (true once per verdict); a new
    // submission clears it.
    bool isRefillFromReceiverDue() const { return m_refillFromReceiver; }
    bool takeRefillFromReceiver();
    void setAutoConfigure(int value);
    int autoConfigure() const { return m_autoConfigure; }
    int isDisableRequested() const { return m_autoConfigure; }
    void setConfiguredView(bool on);
    // Whether the wizard shows the configured (read-only, Disable) view, as
    // setConfiguredView last asked.
    bool isConfiguredView() const { return m_configuredView; }
    // The configuration mode chosen on the configuration-mode page:
    // kAutomaticConfigMode (the initial value) or kGuidedConfigMode.
    static constexpr int kAutomaticConfigMode = 1;
    static constexpr int kGuidedConfigMode = 0;
    int getWizardConfigMode() const { return m_wizardConfigMode; }
    void setWizardConfigMode(int mode) { m_wizardConfigMode = mode; }
    void reloadFromReceiver();
    // "Show as wizard next time": whether reloadFromReceiver opens the
    // step-by-step view. Wizards that persist it per connection restore it here.
    bool showAsWizardNextTime() const { return m_showAsWizardNextTime; }
    void setShowAsWizardNextTime(bool on);

    // Command responses of the list last sent: the ids it awaits and the codes
    // that have come back since it was sent (fed by the owner through
    // onCommandResponse). Answers of an earlier submit never count.
    QList<int> awaitedResponseIds() const;
    // The response code of that message id, invalid while none has arrived.
    QVariant commandResponse(int messageId) const;
    bool allAwaitedResponsesReceived() const;

    // The submit time-out; tests shorten it, the product keeps kLoaderTimeoutMs.
    void setLoaderTimeoutMs(int timeoutMs);
    int loaderTimeoutMs() const;

    // Virtual operations of every wizard.
    virtual void showPage(QWidget* page);
    virtual bool isConfigured() = 0;
    virtual const QVariant& wizardData() = 0;
    virtual void cancel();
    virtual void submit();
    virtual void disable() = 0;
    virtual void sendPageCommands() = 0;
    virtual void setWizardData(QVariant data) = 0;

signals:
    void cancelWizard();
    void scrollToTop();
    void submitButtonClicked();
    void cancelButtonClicked();
    void showAdvancedSummaryConfig(bool show);
    void showAdvancedWizardConfig(bool show);
    void saveConfig(bool save);
    // The command list on its way to the receiver: the owning tile hands each
    // command to its agent, which writes it through the connection's brokerage.
    void sendCommandList(QStringList commands);

public slots:
    void onConfigurationComplete();
    void onLoaderTimedOut();
    void onCompleteChanged();
    // A command response arrived for a message id (the owner relays it).
    void onCommandResponse(int messageId, int responseCode);

protected:
    void paintEvent(QPaintEvent* event) override;

    // The usual sendPageCommands: the current page frames its commands, the
    // response codes they await are cleared, the submit state becomes 1 and
    // the list leaves through sendCommandList. Returns the list sent, for
    // subclasses that also emit it through a signal of their own.
    QStringList sendCurrentPageCommands();
    // Forgets the responses of those ids; subclasses that keep response codes
    // in their configuration record clear them there too (calling this).
    virtual void resetCommandResponses(const QList<int>& messageIds);

    IAbstractWizardPage* currentWizardPage() const;
    CCustomLoader* loader() const;
    // A style sheet written at 96-DPI sizes, set on the wizard at the screen's scale.
    void setWizardStyleSheet(const QString& sheet);
    // Also for summary pages of subclasses that wait on the receiver.
    void hideLoader();
    void showLoader();

private slots:
    void on_m_btnBack_clicked(bool checked);
    void on_m_btnCancel_clicked(bool checked);
    void on_m_btnNext_clicked(bool checked);
    void on_m_btnSubmit_clicked(bool checked);
    void on_m_chkBoxShowAsWizard_stateChanged(int state);
    void on_m_btnShowAsSummary_clicked(bool checked);
    void on_m_btnShowAsWizard_clicked(bool checked);
    void on_m_chkBoxAdvWizardConfig_stateChanged(int state);
    void on_m_chkBoxSaveConfig_stateChanged(int state);
    void on_m_tabBar_tabBarClicked(int index);
    void on_m_chkBoxAdvSummaryConfig_stateChanged(int state);
    void resetSaveConfig();
    void on_m_btnDisable_clicked();
    void onWizardPageResize();
    void onPositionModedatabaseUpdateTimeout();
    // The running save's SAVECONFIG is not confirmed yet: said under the loader.
    void showSaveUnconfirmed();
    // The tracker of the running submission has given its verdict.
    void onSubmissionFinished();
    // Cancel and Previous as the pages asked, and the view switches,
    // unless a submission runs.
    void refreshLeavingButtons();

protected:
    // Read by the position-mode wizard.
    bool m_positionModeDatabaseUpdatePending = false;

private:
    void createLoader();
    void setBackEnabled(bool enabled);
    void placeLoader();
    void stopLoader();
    bool isTrackerBusy() const;
    void layoutButtons();
    bool hasHiddenOption(int option) const;
    void applyHiddenOption(int option);
    void copyCurrentPageFields();
    void goToPage(int pageId);
    void updateStateIndicator(IAbstractWizardPage* page);
    void applyConfiguredButtons(IAbstractWizardPage* page, bool configured);
    void storeModeOfTab(int index);
    void enterSummaryView();
    void enterWizardView();

    std::unique_ptr<Ui_CCustomWizard> m_ui;
    double m_scale = 1.0;
    QWidget* m_currentPage = nullptr;
    QWidget* m_lastWizardPage = nullptr;
    QWidget* m_summaryPage = nullptr;
    QMap<quint8, QWidget*> m_tabPages;
    QMap<QString, QVariant> m_fields;
    CWizardOption::eDisplayMode m_displayMode = CWizardOption::eWizardConfigMode;
    int m_buttonOptions = kHideBackOnStartPage;
    int m_hiddenOptions = 1;
    CWizardOption::eWizardPageType m_currentPageType = CWizardOption::eInvalidPage;
    bool m_advancedSummary = true;
    bool m_advancedWizard = true;
    bool m_saveConfigBoxState = true;
    bool m_saveConfigChoice = true;
    QList<int> m_visitedPageIds;
    bool m_configuredView = false;
    int m_submitState = 2;
    CCustomLoader* m_loader = nullptr;
    bool m_loaderShown = false;
    class QLabel* m_saveUnconfirmedNote = nullptr;   // child, under the loader
    // A Disable role asked for while a submission ran, applied after its verdict.
    int m_deferredDisableButton = -1;
    // Whether the pages and views want Cancel (setCancelDisabled) and
    // Previous offered.
    bool m_cancelWanted = true;
    bool m_backWanted = true;
    bool m_refillFromReceiver = false;
    // The loader's time-out came while the tracker still judged: the
    // tracker's finished() ends the wait.
    bool m_loaderExpired = false;
    QTimer* m_loaderTimer = nullptr;
    // The tile's tracker, which takes the commands of every submit.
    QPointer<CSubmissionTracker> m_submission;
    int m_autoConfigure = 0;
    int m_wizardConfigMode = kAutomaticConfigMode;
    int m_loaderBarCount = kLoaderBarCount;
    double m_loaderOuterRadiusRatio = 1.0;
    double m_loaderInnerRadiusRatio = 0.9;
    double m_loaderBarWidthRatio = 0.45;
    int m_loaderAnimationDelayMs = kLoaderAnimationDelayMs;
    int m_loaderTimeoutMs = kLoaderTimeoutMs;
    QHash<int, QWidget*> m_pages;
    int m_summaryTabMode = 0;
    bool m_scrollToBottomPending = false;
    // The page the scroll position belongs to (not dereferenced).
    QWidget* m_scrolledPage = nullptr;
    bool m_showAsWizardNextTime = false;
    QList<int> m_awaitedResponseIds;
    QMap<int, int> m_commandResponses;
};
