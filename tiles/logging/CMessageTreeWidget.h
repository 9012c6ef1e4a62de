#pragma once

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

class CDataLoggerSettings;
class CMessage;

// The kind of a message tree cell, stored with every cell of an entry row.
enum eMessagePropertyId {
    eMessageNameProperty = 0,
    eMessageFormatProperty = 1,
    eMessageTriggerProperty = 2,
    eMessageDestinationProperty = 3,
    eMessageStatusProperty = 4
};
Q_DECLARE_METATYPE(eMessagePropertyId)

// The five-column tree of the logging control panel: category rows, and
// under each one row per log request entry with its editors. The tree does
// not own the entries (the profile does); a row whose entry is destroyed is
// taken out of the tree, so no row ever holds a deleted entry. GUI thread
// only.
class CMessageTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kEntryRole = Qt::UserRole + 1;
    static constexpr int kPropertyRole = Qt::UserRole + 2;
    static constexpr int kCategoryRole = Qt::UserRole + 3;

    // What an entry row's editors are built from; set by the panel.
    struct RowContext
    {
        QObject* panel = nullptr;              // receives the editors' change signals
        bool hasAgent = false;
        QString serialNumber;
        const CDataLoggerSettings* settings = nullptr;
        QList<int> ports;                     // the receiver's ports, port 7 already filtered
        QStringList positionPeriods;
        QStringList measurementPeriods;
        bool knownReceiver = false;
        bool generation6 = false;
        // The receiver can log to its own file: the OnBoard destination is offered.
        bool onBoard = false;
    };

    explicit CMessageTreeWidget(QWidget* parent = nullptr);
    ~CMessageTreeWidget() override;

    void setRowContext(const RowContext& context) { m_context = context; }
    const RowContext& rowContext() const { return m_context; }

    QTreeWidgetItem* addCategoryRow(const QString& category);
    QTreeWidgetItem* addEntryRow(QTreeWidgetItem* categoryRow, CMessage* entry);
    QTreeWidgetItem* categoryRow(const QString& category) const;
    QTreeWidgetItem* rowOfEntry(const CMessage* entry) const;
    QTreeWidgetItem* rowOfNameWidget(QWidget* widget) const;
    CMessage* entryOfFormatWidget(QWidget* widget) const;
    CMessage* entryOfTriggerWidget(QWidget* widget) const;
    static CMessage* entryOfRow(const QTreeWidgetItem* row);
    // Every entry row, in tree order.
    QList<QTreeWidgetItem*> entryRows() const;
    bool hasEntries() const;
    bool isThisPortRecording() const;
    void setRowFileText(QTreeWidgetItem* row, const QString& text);
    // The row's destination shows again where the next recording goes: the
    // file name the settings hold, else the automatic name's pattern.
    void showRowNextFile(QTreeWidgetItem* row);
    void setRowStatus(QTreeWidgetItem* row, const QString& text);
    void setRowLocked(QTreeWidgetItem* row, bool locked);
    void setLocalFileText(const QString& text);
    void setPorts(const QList<int>& portIds);
    void addOnBoardDestination();
    // The local-file text of a row while nothing is recorded.
    QString localFilePattern() const;

signals:
    void aboutToDeleteMessage(CMessage* entry);
    void onMessageChanged(CMessage* entry);

public slots:
    void onRemoveMessage();
    void onSaveModifiedMessages();

private slots:
    void onEntryDestroyed(QObject* entry);

private:
    QTreeWidgetItem* rowWithCellWidget(int column, QWidget* widget) const;

    RowContext m_context;
};
