#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

#include "CCustomTitleBar.h"

class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The picker's title bar: "Add Logs", Close only, with its search box shown.
class CAddLogsTitleBarWidget : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CAddLogsTitleBarWidget(QWidget* parent = nullptr);
};

// One category tab of the picker: a searchable list of check boxes, one per log.
class CCategorizedLogsWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNameRole = Qt::UserRole + 1;

    explicit CCategorizedLogsWidget(const QString& category, QWidget* parent = nullptr);

    void setLogs(const QStringList& names);
    // The checked names in the order of the given list.
    QStringList checkedNames() const;
    void uncheckAll();
    QTableView* tableView() const { return m_table; }
    QSortFilterProxyModel* proxy() const { return m_proxy; }
    // The names shown after filtering, in display order.
    QStringList visibleNames() const;
    // Checks or unchecks the row of `name`; false when there is none.
    bool setChecked(const QString& name, bool checked);

signals:
    void enableAddLogs(bool bEnable);

public slots:
    void onSearchLogs(QString strSearchLogs_);
    void onLogItemChanged(QStandardItem* item);
    void onCheckBoxLabelClicked(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList m_names;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
};

// The picker that turns the checked logs of its category tabs into LOG lines
// with each log's default trigger (addLogs). The tabs are filled once, at
// construction, from the receiver's features and the advanced mode then in
// force. Parent: the logging control panel. GUI thread only.
class CAddLogsWidget : public QWidget
{
    Q_OBJECT

public:
    CAddLogsWidget(const QStringList& featureNames, QWidget* parent = nullptr);

    void selectCategory(const QString& category);
    QTabWidget* tabWidget() const { return m_tabs; }
    CAddLogsTitleBarWidget* titleBar() const { return m_titleBar; }
    QPushButton* addButton() const { return m_addButton; }
    CCategorizedLogsWidget* categoryTab(const QString& category) const;
    // The receiver feature keywords the tabs were filled for.
    QStringList featureNames() const { return m_featureNames; }

    // Where the application's advanced-mode flag is read; the default reads
    // the stored setting "settings/advancedmode". An empty function restores it.
    static void setAdvancedModeSource(std::function<bool()> source);
    static bool isAdvancedMode();

signals:
    void addLogs(QStringList lstSelectedLogs);

public slots:
    void onAdd();
    void onEnableAddLogs(bool bEnable);
    void onTitleBarButtonClicked(int id);

private:
    QStringList m_featureNames;
    QStringList m_featureMessages;
    CAddLogsTitleBarWidget* m_titleBar = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_addButton = nullptr;
    double m_scale = 1.0;
};

// The category row of the message tree: a bold label and an add button.
class CCustomAddButtonWidget : public QWidget
{
    Q_OBJECT

public:
    CCustomAddButtonWidget(const QString& text, const QIcon& icon, QWidget* parent = nullptr);
    QPushButton* button() const { return m_button; }

signals:
    void addLogs();

private:
    QPushButton* m_button = nullptr;
};

class CCategoryItemWidget : public QWidget
{
    Q_OBJECT

public:
    // An empty `buttonText` gives no button.
    CCategoryItemWidget(const QString& category, const QString& buttonText, QWidget* parent = nullptr);

    // The label's text; "Position" without a label.
    QString category() const;
    void setLabelStyleSheet(const QString& styleSheet);
    CCustomAddButtonWidget* addButton() const { return m_addButton; }

signals:
    void addLogs();

private:
    class QLabel* m_label = nullptr;
    CCustomAddButtonWidget* m_addButton = nullptr;
};
