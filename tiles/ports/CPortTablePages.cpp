/*
 * Shows a port table as pages of a few rows by hiding the rest, with no filter model in between.
 * Each tab hands the shared base class a table and a layout record. The constructor styles the
 * table, setModel then sizes rows and columns and tells the navigator how many pages there are,
 * and the navigator's signal leads back to onPageRequested, which picks the visible rows. Until a
 * model arrives through setModel, showEvent lays out the columns of whatever model the table
 * already has. Sizes in the records are multiplied by m_scale when they are applied.
 */
#include "CPortTablePages.h"

#include <QFontMetrics>

#include <QAbstractItemModel>
#include <QColor>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "CIcomConfigTableView.h"
#include "CInterfacemodeTableView.h"
#include "CPageNavigator.h"
#include "CSerialConfigTableView.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

const QColor kLightTeal(216, 238, 238);
const QColor kWhite(255, 255, 255);

// Serial columns: 0 Port, 1 Baud Rate, 2 Parity, 3 Data Bits, 4 Stop Bits,
// 5 HandShake, 6 Echo, 7 Break. Interface mode: 0 Port, 1 Receive,
// 2 Transmit, 3 Response. ICOM: 0 Port, 1 Port Number, 2 Protocol.
constexpr double kLargeColumn = 67.5;
// Three of these make 267.3, nearly the 270 of four kLargeColumn columns, so the large tables come
// out about equally wide.
constexpr double kIcomColumn = 81 * 1.1;
constexpr double kMediumSerialWidth = 115;
// Room beside a header's text in its column, at 96 DPI.
constexpr double kHeaderPaddingPx = 4;
// A header is set smaller, down to this share of the cell font, before it widens its column.
constexpr double kSmallestHeaderShare = 0.75;

PortTablePageLayout largeSerial()
{
    // The values are positional, in the order of the struct's fields. Each model column belongs in
    // the shown or the hidden list: one missing from both would stay visible at its default width.
    return {1, 7, 12, 25, 25, {{0, kLargeColumn}, {1, kLargeColumn}, {3, kLargeColumn}, {4, kLargeColumn}},
            {2, 5, 6, 7}, 30};
}

PortTablePageLayout largeInterfaceMode()
{
    PortTablePageLayout layout{0, 7, 12, 25, 25,
                               {{0, kLargeColumn}, {1, kLargeColumn}, {2, kLargeColumn}, {3, kLargeColumn}},
                               {}, 30};
    layout.spacing = 7;
    return layout;
}

PortTablePageLayout largeIcom()
{
    PortTablePageLayout layout{0, 7, 12, 25, 25, {{0, kIcomColumn}, {1, kIcomColumn}, {2, kIcomColumn}}, {}, 30};
    layout.spacing = 7;
    return layout;
}

// Shares of the table width are written as negative numbers.
PortTablePageLayout mediumSerial()
{
    // Of the width 115 the shares give 46 and 69, the same widths that mediumInterfaceMode writes
    // out directly.
    PortTablePageLayout layout{1, 3, 10, 20, 20, {{0, -0.4}, {1, -0.6}}, {2, 3, 4, 5, 6, 7}, 15};
    layout.tableWidth = kMediumSerialWidth;
    layout.navigatorMinimumHeight = 18;
    layout.spacing = 2;
    return layout;
}

PortTablePageLayout mediumInterfaceMode()
{
    PortTablePageLayout layout{0, 3, 10, 20, 20, {{0, 46}, {1, 69}}, {2, 3}, 15};
    layout.navigatorMinimumHeight = 18;
    layout.spacing = 2;
    return layout;
}

} // namespace

CPortTablePage::CPortTablePage(QTableView* table, const PortTablePageLayout& layout, QWidget* parent)
    : QWidget(parent)
    , m_tableView(table)
    , m_layout(layout)
{
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(layout.spacing);
    outer->addLayout(column);
    // The subclasses create the table without a parent; from here on the page owns it.
    m_tableView->setParent(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setShowGrid(false);
    m_tableView->setWordWrap(false);
    m_tableView->setCornerButtonEnabled(false);
    column->addWidget(m_tableView);
    m_pageNavigator = new CPageNavigator(this);
    m_pageNavigator->setObjectName(QStringLiteral("pageNavigator"));
    m_pageNavigator->setMinimumSize(0, layout.navigatorMinimumHeight);
    column->addWidget(m_pageNavigator);

    m_dpi = screenDpi();
    // Must be set before the fonts and the header height below are computed; columnWidth and
    // setModel rely on it later.
    m_scale = m_dpi / kReferenceDpi;

    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    QFont cellFont(defaultFontFamily());
    cellFont.setPixelSize(int(m_layout.cellFontPx * m_scale));
    m_tableView->setFont(cellFont);
    m_tableView->verticalHeader()->hide();
    // The height keeps its fraction here: 25 at scale 1.25 is written as 31.25px, while the row
    // height in setModel is cut to 31.
    m_tableView->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section {height:%1px;border:none;background-color:")
            .arg(QString::number(m_layout.headerHeight * m_scale, 'g', 6))
        + kLightTeal.name() + QStringLiteral("}"));
    m_tableView->setStyleSheet(QStringLiteral("alternate-background-color:") + kLightTeal.name()
                               + QStringLiteral(";background-color:") + kWhite.name());
    // Without this the alternate colour set in the style sheet would not be painted.
    m_tableView->setAlternatingRowColors(true);
    QFont headerFont = cellFont;
    headerFont.setBold(true);
    m_tableView->horizontalHeader()->setFont(headerFont);
    connect(m_pageNavigator, &CPageNavigator::pageRequested, this, &CPortTablePage::onPageRequested);
}

// Results are cut to whole pixels. At scale 1.25 a width of 67.5 gives 84; for shares of 115 the
// table is 143 wide, and -0.4 and -0.6 give 57 and 85, together 142, so rounding cannot push the
// columns past the table.
int CPortTablePage::columnWidth(double width) const
{
    if (width >= 0)
        return int(width * m_scale);
    const int tableWidth = int(m_layout.tableWidth * m_scale);
    return int(tableWidth * -width);
}

// May be called again with the same model, which just repeats the sizing. A null model is taken
// off the table and nothing is laid out.
void CPortTablePage::setModel(QAbstractItemModel* model)
{
    if (m_tableView->model() != model)
        m_tableView->setModel(model);
    if (!model)
        return;
    m_hasTileModel = true;
    const int rowHeight = int(m_layout.rowHeight * m_scale);
    // Only rows present now get this height; rows added later keep the default until the next
    // call.
    for (int row = 0; row < model->rowCount(); ++row)
        m_tableView->setRowHeight(row, rowHeight);
    layoutColumns(model);
    const int dataRows = model->rowCount() - m_layout.firstRow;
    if (dataRows > m_layout.rowsPerPage) {
        const int button = int(m_layout.buttonSize * m_scale);
        m_pageNavigator->setButtonSize(QSize(button, button));
        // Rounds up, so a last page may be partly filled: 15 data rows at 7 a page give 21 / 7 = 3
        // pages, 14 give 2.
        m_pageNavigator->setPageCount((dataRows + m_layout.rowsPerPage - 1) / m_layout.rowsPerPage);
    }
    // Hides row 0 alone, which suits a firstRow of 0 or 1 but not more.
    if (m_layout.firstRow > 0)
        m_tableView->setRowHidden(0, true);
}

void CPortTablePage::layoutColumns(QAbstractItemModel* model)
{
    for (int column : qAsConst(m_layout.hiddenColumns))
        m_tableView->setColumnHidden(column, true);
    // The columns keep their widths, so that together they fit the table; the
    // bold headers ("Baud Rate", "Parity") are set smaller where they would not
    // fit their column, and only below the smallest size widen it.
    QHeaderView* header = m_tableView->horizontalHeader();
    QFont headerFont = header->font();
    const int padding = int(kHeaderPaddingPx * m_scale);
    const int nominal = int(m_layout.cellFontPx * m_scale);
    const int smallest = qMax(1, int(nominal * kSmallestHeaderShare));
    // One size serves all headers, so a single text that is too wide for its column fails the
    // whole font.
    auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        for (const auto& shown : qAsConst(m_layout.shownColumns)) {
            const QString text = model->headerData(shown.first, Qt::Horizontal).toString();
            if (metrics.horizontalAdvance(text) + padding > columnWidth(shown.second))
                return false;
        }
        return true;
    };
    // Starts from the nominal size, not from the header's present font, so repeated calls do not
    // shrink the text further and a wider column gets its larger header back.
    int pixels = nominal;
    headerFont.setPixelSize(pixels);
    // A nominal 12 gives a smallest size of 9: 12, 11 and 10 are tried, and 9 is taken even if it
    // does not fit.
    while (pixels > smallest && !fits(headerFont))
        headerFont.setPixelSize(--pixels);
    header->setFont(headerFont);
    const QFontMetrics headerMetrics(headerFont);
    for (const auto& shown : qAsConst(m_layout.shownColumns)) {
        m_tableView->setColumnHidden(shown.first, false);
        const QString text = model->headerData(shown.first, Qt::Horizontal).toString();
        const int headerWidth = headerMetrics.horizontalAdvance(text) + padding;
        // Widens only what still does not fit: a column of 46 whose header text takes 50 becomes
        // 54 with the padding of 4 at scale 1.
        m_tableView->setColumnWidth(shown.first, qMax(columnWidth(shown.second), headerWidth));
    }
}

void CPortTablePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The table's own "NA" row is laid out as the tile's model will be, so that
    // no column runs past the table's edge before the receiver has answered.
    if (!m_hasTileModel && m_tableView->model())
        layoutColumns(m_tableView->model());
}

void CPortTablePage::onPageRequested(int id)
{
    QAbstractItemModel* model = m_tableView->model();
    if (!model)
        return;
    // Hiding every row first also keeps the rows before firstRow out of sight, since the loop
    // below starts after them.
    for (int row = 0; row < model->rowCount(); ++row)
        m_tableView->setRowHidden(row, true);
    // Page ids count from 0. With firstRow 1 and 7 rows a page, id 1 shows rows 8 to 14, or fewer
    // when the model ends sooner; an id past the last page leaves the table empty.
    const int first = m_layout.firstRow + m_layout.rowsPerPage * id;
    for (int row = first; row < first + m_layout.rowsPerPage && row < model->rowCount(); ++row)
        m_tableView->setRowHidden(row, false);
}

// The base constructor has already styled the table when this body runs, so settings made here add
// to it or override it.
CSerialConfigLargeViewPage::CSerialConfigLargeViewPage(QWidget* parent)
    : CPortTablePage(new CSerialConfigTableView(), largeSerial(), parent)
{
    tableView()->setFrameShadow(QFrame::Raised);
    tableView()->setTabKeyNavigation(false);
    tableView()->horizontalHeader()->setHighlightSections(true);
}

CInterfaceModeLargeViewPage::CInterfaceModeLargeViewPage(QWidget* parent)
    : CPortTablePage(new CInterfacemodeTableView(), largeInterfaceMode(), parent)
{
    tableView()->setFrameShape(QFrame::NoFrame);
    // Holds only until layoutColumns gives the shown columns their own widths.
    tableView()->horizontalHeader()->setDefaultSectionSize(66);
}

CIcomConfigLargeViewPage::CIcomConfigLargeViewPage(QWidget* parent)
    : CPortTablePage(new CIcomConfigTableView(), largeIcom(), parent)
{
    tableView()->horizontalHeader()->setDefaultSectionSize(20);
}

CSerialConfigMediumViewPage::CSerialConfigMediumViewPage(QWidget* parent)
    : CPortTablePage(new CSerialConfigTableView(), mediumSerial(), parent)
{
}

// Needs no settings beyond the base's; the layout leaves just the first two columns visible.
CInterfaceModeMediumViewPage::CInterfaceModeMediumViewPage(QWidget* parent)
    : CPortTablePage(new CInterfacemodeTableView(), mediumInterfaceMode(), parent)
{
}
