#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "CSoftwareUpdate.h"
#include "IPersistenceSettings.h"
#include "TileInterfaces.h"

class CConfig;
class CSoftwareUpdateSliderTitleBar;
class CSoftwareUpdateWidgetAgent;
class CUpdatePage;
class CWidgetNotices;
class QTabWidget;
class IAbstractUpdatePage;

// The "Update" side panel of a connection window: the "Firmware" and "Web UI
// Content" pages, one update engine per page, the agent. It passes a chosen
// file to the engine of the current page, which checks it in a worker thread
// (again before an upload only when the file changed), starts the upload, forwards the
// engine's commands to the agent, runs the engine on every agent update and
// shows the outcome. While a load runs the connection is marked as updating
// and the other tab is disabled; a complete load hands the receiver's reset
// to the connection window (its notices' receiverResetStarted()). Registered as
// "CSoftwareUpdateWidget". GUI thread only.
class CSoftwareUpdateWidget : public QWidget, public IAbstractWidget, public IPersistenceSettings, public IHousekeepingPanel
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IPersistenceSettings)

public:
    enum eTabIndex { eFirmwareTab = 0, eWebcontentTab = 1 };
    Q_ENUM(eTabIndex)

    explicit CSoftwareUpdateWidget(QWidget* parent = nullptr);
    ~CSoftwareUpdateWidget() override;

    // IAbstractWidget
    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return m_titleBackgroundColor; }
    QColor titleTextColor() override { return m_titleTextColor; }
    QColor titleStatusTextColor() override { return m_titleStatusTextColor; }
    void reserved8() override {}
    void requestLogs() override;
    void cancelLogs() override;
    void reserved11() override {}
    void reserved12(int) override {}
    void reserved13(int) override {}
    QSize previousSize() override { return QSize(); }
    void reserved15() override {}
    void reserved16() override {}
    void setConfiguration(CConfig* config) override;
    QString widgetId() override { return m_widgetId; }
    void setWidgetId(QString id) override { m_widgetId = id; }
    QList<quint16> requiredLogs() override;
    int widgetCategory() override { return ePanelCategory; }

    // IPersistenceSettings: the pages keep their own settings.
    void loadPersistenceSettings() override {}
    void savePersistenceSettings() override {}

    CSoftwareUpdateWidgetAgent* agent() const { return m_agent; }
    CSoftwareUpdate* currentUpdater() const { return m_updater; }
    QTabWidget* tabWidget() const { return m_tabWidget; }
    CSoftwareUpdateSliderTitleBar* titleBar() const { return m_titleBar; }
    CUpdatePage* page(int index) const;

signals:
    // A load ended in a way the user must still see once this panel is closed
    // or replaced by the reconnect after the receiver's reset: complete (the
    // receiver restarts) or not known yet (it may still be writing its flash).
    // The connection window keeps it on show until dismissed.
    // textOnceBack: what the outcome says once the receiver answers again.
    void outcomeToKeep(const QString& heading, const QString& text, const QString& textOnceBack);

public slots:
    void onTitleBarButtonClicked(int id);
    void sendCommand(const QString& command);
    void onUploadClick();
    void onUpdateData();
    void onFileSelection();
    void onClearLayoutMargins(bool compact);
    void on_m_pSoftwareUpdateTabWidget_currentChanged(int index);
    void onUpdateComplete();
    void onAbortSoftwareUpdate();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onUpdateFinished(int outcome, const QString& text);
    QString keptOutcomeHeading() const;
    QString keptOutcomeText() const;
    QString keptOutcomeTextOnceBack() const;
    QString flashStatusText(int status) const;
    void emitOutcomeToKeep();
    void onConnectionLost();
    // The engine of a kind, its file check wired to the kind's page.
    CSoftwareUpdate* engineFor(int kind);
    CUpdatePage* pageForKind(int kind) const;
    void onFileCheckProgress(CSoftwareUpdate* engine, int percent);
    void onFileChecked(CSoftwareUpdate* engine, bool valid);
    void startLoad();
    // Whether the upload is abandoned because the user keeps the console's recording.
    bool confirmResetWhileRecording();
    void setTabsEnabled(bool enable);
    // Marks the current tab's upload as waiting for its file check, or not.
    void setStartWhenChecked(bool pending);
    void removeWebTabIfNotTaken();
    bool takesWebContent() const;
    IAbstractUpdatePage* currentPage() const;
    void styleTabs();

    QPointer<CConfig> m_config;
    CSoftwareUpdateWidgetAgent* m_agent = nullptr;
    CSoftwareUpdateCache m_updaters;
    CSoftwareUpdate* m_updater = nullptr;
    CSoftwareUpdateSliderTitleBar* m_titleBar = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    CUpdatePage* m_firmwarePage = nullptr;
    CUpdatePage* m_webPage = nullptr;
    QColor m_titleTextColor{255, 255, 255};
    QColor m_titleStatusTextColor{255, 255, 255};
    QColor m_titleBackgroundColor;
    QString m_widgetId;
    QPoint m_dragOrigin;
    bool m_webTabChecked = false;
    bool m_reloadBeforeUpload = false;
    // Upload was pressed while the file had to be checked again: the load
    // starts when the check finds it valid.
    bool m_startWhenChecked = false;
    QList<CSoftwareUpdate*> m_wiredEngines;
    // How the last load ended, and the text the page shows of it.
    int m_lastOutcome = CSoftwareUpdate::eIdle;
    QString m_lastOutcomeText;
    double m_scale = 1.0;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
