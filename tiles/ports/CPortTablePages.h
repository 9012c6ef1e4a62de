#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

class CPageNavigator;
class QAbstractItemModel;
class QTableView;

// How one read-only paged port table is laid out at 96 DPI.
struct PortTablePageLayout
{
    int firstRow;          // the serial table's row 0 ("ALL") is never shown
    int rowsPerPage;
    double cellFontPx;
    double headerHeight;
    double rowHeight;
    // Shown columns with their widths; a width below 0 is a share of the table width.
    QList<QPair<int, double>> shownColumns;
    QList<int> hiddenColumns;
    double buttonSize;     // the navigator's arrows and dots
    double tableWidth = 0; // for shares
    int navigatorMinimumHeight = 20;
    int spacing = 0;
};

// One tab of the port tile's large or medium view: a table that only
// displays, a few rows at a time, with a page navigator below it. Paging
// hides and shows rows of the one table. GUI thread only.
class CPortTablePage : public QWidget
{
    Q_OBJECT

public:
    // Installs the model, sizes rows and columns and, with more data rows
    // than a page holds, gives the navigator its pages.
    void setModel(QAbstractItemModel* model);

    QTableView* tableView() const { return m_tableView; }
    CPageNavigator* pageNavigator() const { return m_pageNavigator; }
    const PortTablePageLayout& pageLayout() const { return m_layout; }
    double scale() const { return m_scale; }
    // A width as it is set on the table for this page's scale.
    int columnWidth(double width) const;

public slots:
    void onPageRequested(int id);

protected:
    CPortTablePage(QTableView* table, const PortTablePageLayout& layout, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    // Hides and sizes the model's columns as this page shows them.
    void layoutColumns(QAbstractItemModel* model);

    QTableView* m_tableView = nullptr;
    // Until the tile gives its model the table shows its own row of "NA".
    bool m_hasTileModel = false;
    CPageNavigator* m_pageNavigator = nullptr;
    PortTablePageLayout m_layout;
    double m_dpi = 96;
    double m_scale = 1;
};

// The large view's tabs: seven rows per page.
class CSerialConfigLargeViewPage : public CPortTablePage
{
    Q_OBJECT
public:
    explicit CSerialConfigLargeViewPage(QWidget* parent = nullptr);
};

class CInterfaceModeLargeViewPage : public CPortTablePage
{
    Q_OBJECT
public:
    explicit CInterfaceModeLargeViewPage(QWidget* parent = nullptr);
};

class CIcomConfigLargeViewPage : public CPortTablePage
{
    Q_OBJECT
public:
    explicit CIcomConfigLargeViewPage(QWidget* parent = nullptr);
};

// The medium view's tabs: three rows per page.
class CSerialConfigMediumViewPage : public CPortTablePage
{
    Q_OBJECT
public:
    explicit CSerialConfigMediumViewPage(QWidget* parent = nullptr);
};

class CInterfaceModeMediumViewPage : public CPortTablePage
{
    Q_OBJECT
public:
    explicit CInterfaceModeMediumViewPage(QWidget* parent = nullptr);
};
