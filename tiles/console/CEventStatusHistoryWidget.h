#pragma once

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "CEventStatusHistoryTitleBar.h"
#include "IPersistenceSettings.h"
#include "TileInterfaces.h"

class CEventStatusHistoryWidgetAgent;
class CWidgetNotices;
class QLabel;
class QTableWidget;

// The event history side panel of a connection window: the agent's status
// events as coloured rows (newest at the bottom), filtered by kind, a search
// text highlighted, and every event appended to an ".esl" event file named
// from the receiver's serial number; a new file is started at 104,857,600
// bytes (when none can be started the events go on into the full one).
// Folder, file-name template and filter are kept per connection in
// "EventHistorySlider.orv". A batch that cannot be written is reported in the
// panel. GUI thread only.
class CEventStatusHistoryWidget : public QWidget,
                                  public IAbstractWidget,
                                  public IAbstractReceiverStatus,
                                  public IPersistenceSettings,
                                  public IHousekeepingPanel
{
    Q_OBJECT
    Q_INTERFACES(IAbstractWidget IAbstractReceiverStatus IPersistenceSettings)

public:
    static constexpr qint64 kMaxFileBytes = 104857600;
    // The table lists at most this many events, the newest; older rows are
    // dropped, and a notice above the table says how many. The event file
    // keeps every event. Hours of events would otherwise fill the memory.
    static constexpr int kMaxTableRows = 10000;
    static const char* const kDefaultTemplate;

    explicit CEventStatusHistoryWidget(QWidget* parent = nullptr);
    ~CEventStatusHistoryWidget() override;

    QString caption() override { return QString(); }
    QString titleText() override { return QString(); }
    QPixmap titleIcon() override { return QPixmap(); }
    QString titleStatus() override { return QString(); }
    QColor titleBackgroundColor() override { return m_titleBackground; }
    QColor titleTextColor() override { return QColor(255, 255, 255, 255); }
    QColor titleStatusTextColor() override { return QColor(255, 255, 255, 255); }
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

    void setReceiverStatusList(CReceiverStatusList* list) override;
    CReceiverStatusList* receiverStatusList() override { return m_statusList; }

    void loadPersistenceSettings() override;
    void savePersistenceSettings() override;

    // The file name a template gives for a serial number at a local time, in
    // `folder` (which the numbering of templates without a time looks into).
    static QString expandFileNameTemplate(const QString& fileNameTemplate, const QString& psn,
                                          const QDateTime& now, const QString& folder);
    // Starts the next event file in the folder; false when the home drive has
    // less than 100 MiB free (the current file stays in force).
    bool startNewEventFile();

    // For tests and the connection window.
    CEventStatusHistoryWidgetAgent* agent() const { return m_agent; }
    CEventStatusHistoryTitleBar* titleBar() const { return m_titleBar; }
    QTableWidget* table() const { return m_table; }
    QLabel* fileStatusLabel() const { return m_fileStatus; }
    QLabel* droppedRowsLabel() const { return m_droppedNotice; }
    // Rows dropped from the top of the table since it was last cleared.
    qint64 droppedRowCount() const { return m_droppedRows; }
    QString eventFilePath() const { return m_file.fileName(); }
    QString folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }
    QString fileNameTemplate() const { return m_template; }
    void setFileNameTemplate(const QString& fileNameTemplate) { m_template = fileNameTemplate; }
    // The size at which a batch goes to a new file; tests lower it.
    void setMaxFileBytes(qint64 bytes) { m_maxFileBytes = bytes; }
    QList<filterStatusType> filter() const { return m_filter; }
    QColor colourOf(filterStatusType kind) const { return m_colours.value(kind); }

public slots:
    void updateData(QList<QJsonObject> events);
    void createFirstFile(QString psn);
    void onTitleBarButtonClicked(int id);
    void filterStatus(QList<filterStatusType> filter);
    void searchAllStatusMessages(QString text);
    void createNewFile(bool checked = false);
    void changeFileName(bool checked = false);
    void createNewFileFromDialogSlot();
    void changeFileSaveClick();
    void changeFileCancelButtonClick();

protected:
    void enterEvent(QEvent* event) override;

private:
    void addRow(const QJsonObject& event);
    void dropOldestRows();
    bool rowPassesFilter(int row) const;
    void writeBatch(const QList<QJsonObject>& events);
    bool appendLines(const QList<QJsonObject>& events);
    void reportFileProblem(const QString& text);
    filterStatusType kindOfName(const QString& name) const;

    CEventStatusHistoryTitleBar* m_titleBar = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_fileStatus = nullptr;
    QLabel* m_droppedNotice = nullptr;
    qint64 m_droppedRows = 0;
    CEventStatusHistoryWidgetAgent* m_agent = nullptr;
    CReceiverStatusList* m_statusList = nullptr;
    QFile m_file;
    qint64 m_maxFileBytes = kMaxFileBytes;
    QList<filterStatusType> m_filter{eAllStatus};
    QMap<int, QColor> m_colours;
    QMap<int, QString> m_filterNames;
    QString m_widgetId;
    QString m_psn;
    QString m_folder;
    QString m_template;
    QColor m_titleBackground;
    QPointer<CConfig> m_config;
    // What the full view and the connection window hear from this widget.
    CWidgetNotices* m_notices = nullptr;
};
