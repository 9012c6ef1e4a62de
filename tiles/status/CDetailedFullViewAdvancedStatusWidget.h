#pragma once

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class CAdvanceStatusWidgetCustomTableView;
class CAdvancedStatusFilterModel;
class CAdvancedStatusModel;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// The advanced status view of tile size 3 and of the full view: every shown
// parameter with headers, "Add Parameter" for hidden ones, removal by the row
// header's "X", sorting by column header, reordering by drag and drop and the
// good and warning counts the tile publishes. GUI thread only.
class CDetailedFullViewAdvancedStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CDetailedFullViewAdvancedStatusWidget(QWidget* parent = nullptr);
    ~CDetailedFullViewAdvancedStatusWidget() override;

    void setModels(CAdvancedStatusModel* tableModel, CAdvancedStatusFilterModel* filterModel,
                   const QStringList& unselectedNames);
    // A played-back file: the choice of parameters cannot be changed.
    void setPlaybackMode();
    // The look inside the tile of size 3.
    void setTileMode();

    int warningCount() const { return m_warningCount; }
    int goodCount() const { return m_goodCount; }
    int totalCount() const { return m_totalCount; }
    void setWarningCount(int count) { m_warningCount = count; }
    void setGoodCount(int count) { m_goodCount = count; }
    void setTotalCount(int count) { m_totalCount = count; }
    void setStatusText(const QString& text);
    void setAddButtonEnabled(bool enabled);
    void updateEmptyHint();

    CAdvanceStatusWidgetCustomTableView* tableView() const { return m_table; }
    QPushButton* addButton() const { return m_addButton; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* emptyHint() const { return m_emptyHint; }
    QListWidget* parameterList() const { return m_list; }
    QMenu* parameterMenu() const { return m_menu; }
    QStringList unselectedNames() const { return m_unselected; }

signals:
    void removeParameter(QString name);
    void addParamater(QString name);

public slots:
    void buttonClicked(QModelIndex index);
    void onSectionClicked(int row);
    void onHorizontalSectionClicked(int column);
    void onItemClicked(QListWidgetItem* item);
    void updateList(QStringList unselectedNames);
    void onListAboutToShow();

private:
    CAdvanceStatusWidgetCustomTableView* m_table = nullptr;
    QFrame* m_outerFrame = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_emptyHint = nullptr;
    QPushButton* m_addButton = nullptr;

    QStringList m_unselected;
    QListWidget* m_list = nullptr;
    int m_warningCount = 0;
    int m_goodCount = 0;
    int m_totalCount = 0;
    double m_scale = 1.0;
    QString m_headerStyle;
    // Deleted with the view, together with its list.
    QMenu* m_menu = nullptr;
    CAdvancedStatusModel* m_tableModel = nullptr;
    CAdvancedStatusFilterModel* m_filterModel = nullptr;
};
