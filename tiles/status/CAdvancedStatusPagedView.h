#pragma once

#include <QWidget>

class CAdvancedStatusFilterModel;
class CAdvancedStatusModel;
class CAdvancedStatusTableView;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The paged advanced status views of tile sizes 1 and 2: the shown rows in
// pages of a fixed size, one circle per page, previous and next buttons that
// wrap around. Rebuilt at every size change over the tile's models; starts on
// page 1. GUI thread only.
class CAdvancedStatusPagedView : public QWidget
{
    Q_OBJECT

public:
    int pageSize() const { return m_pageSize; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    // The filter rows the table shows now.
    QList<int> visibleRows() const;
    CAdvancedStatusTableView* tableView() const { return m_table; }

    void setModels(CAdvancedStatusModel* tableModel, CAdvancedStatusFilterModel* filterModel);

public slots:
    void nextClicked();
    void previousClicked();

protected:
    struct Look
    {
        int pageSize;
        QSize formSize;
        QMargins frameMargins;
        int midLineWidth;
        double fontPixels;       // table font, pixels at 96 DPI
        double activeCircle;     // page circle sides, pixels at 96 DPI
        double inactiveCircle;
        int rowHeight;           // fixed row height in pixels, 0 for the table's own
    };
    CAdvancedStatusPagedView(const Look& look, QWidget* parent);
    // Column layout of the view (after the table got the filter model).
    virtual void layoutColumns() = 0;
    double scale() const { return m_scale; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int page);
    void rebuildCircles();
    // Every row of a page gets room above the page buttons: the rows are
    // made no taller than the table's height over the page size.
    void fitRowsToPage();

    Look m_look;
    CAdvancedStatusTableView* m_table = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QFrame* m_circleFrame = nullptr;
    QHBoxLayout* m_circleLayout = nullptr;
    CAdvancedStatusFilterModel* m_filterModel = nullptr;

    const int m_pageSize;
    int m_nextPageStart = 0;
    int m_previousPageStart = 0;
    int m_currentPage = 0;
    int m_pageCount = 0;
    double m_scale = 1.0;
};

// Tile size 1: pages of 3 rows, columns PARAMETER and STATUS.
class CDetailedMediumSizeAdvancedStatusWidget : public CAdvancedStatusPagedView
{
    Q_OBJECT

public:
    explicit CDetailedMediumSizeAdvancedStatusWidget(QWidget* parent = nullptr);

protected:
    void layoutColumns() override;
};

// Tile size 2: pages of 7 rows, all three columns.
class CDetailedLargeSizeAdvancedStatusWidget : public CAdvancedStatusPagedView
{
    Q_OBJECT

public:
    explicit CDetailedLargeSizeAdvancedStatusWidget(QWidget* parent = nullptr);

protected:
    void layoutColumns() override;
};
