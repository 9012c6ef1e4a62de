/*
 * Shows a filtered status table one page at a time by hiding the rows outside the current page;
 * the filter model itself is not changed. The constructor builds the table, the two arrows and the
 * strip of page circles from a Look. setModels must follow: it attaches the model, has the
 * subclass lay out the columns, counts the pages and shows the first. The arrows then go through
 * showPage, which also redraws the circles, and a resize of the table's viewport refits the row
 * heights. The two subclasses at the end supply their own Look and column widths.
 */
#include "CAdvancedStatusPagedView.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusModel.h"
#include "CAdvancedStatusResources.h"
#include "CAdvancedStatusTableView.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "TilesStatusLogCategory.h"

namespace {
constexpr int kSmallRowHeightPx = 28;
// Zero is no height of its own: fitRowsToPage then takes the vertical header's default section
// size.
constexpr int kDefaultRowHeight = 0;
const QSize kButtonSize(26, 24);
constexpr int kCircleFrameMinWidth = 50;
constexpr int kCircleFrameMaxWidth = 120;
} // namespace

CAdvancedStatusPagedView::CAdvancedStatusPagedView(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_pageSize(look.pageSize)
{
    initAdvancedStatusResources();
    // Computed before the rest of the layout, since margins, font and circles are multiplied by
    // it.
    m_scale = screenDpi() / kReferenceDpi;
    setWindowTitle(QStringLiteral("Form"));
    resize(look.formSize);

    auto* main = new QVBoxLayout(this);
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_2"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("background-color: #00938f  ;"));
    main->addWidget(frame);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(0);
    const QMargins m = look.frameMargins;
    // int() drops the fraction: a margin of 27 at scale 1.25 is 33.75 and becomes 33.
    frameLayout->setContentsMargins(int(m.left() * m_scale), int(m.top() * m_scale), int(m.right() * m_scale),
                                    int(m.bottom() * m_scale));

    m_table = new CAdvancedStatusTableView(frame);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setLineWidth(2);
    m_table->setMidLineWidth(look.midLineWidth);
    // With both scroll bars off, rows beyond the visible area are reached through the arrows.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setAutoScroll(false);
    m_table->setShowGrid(false);
    frameLayout->addWidget(m_table);

    auto* bottom = new QFrame(frame);
    bottom->setObjectName(QStringLiteral("frame_3"));
    bottom->setFrameShape(QFrame::StyledPanel);
    bottom->setFrameShadow(QFrame::Raised);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setSpacing(0);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_previous = new QPushButton(bottom);
    m_previous->setObjectName(QStringLiteral("pushButtonPrevious"));
    m_previous->setFixedSize(kButtonSize);
    m_previous->setFlat(true);
    m_circleFrame = new QFrame(bottom);
    m_circleFrame->setObjectName(QStringLiteral("circle_frame"));
    m_circleFrame->setMinimumSize(kCircleFrameMinWidth, 0);
    m_circleFrame->setMaximumWidth(kCircleFrameMaxWidth);
    m_circleFrame->setFrameShape(QFrame::StyledPanel);
    m_circleFrame->setFrameShadow(QFrame::Raised);
    m_circleLayout = new QHBoxLayout(m_circleFrame);
    m_circleLayout->setObjectName(QStringLiteral("circleFrame_layout"));
    m_circleLayout->setSpacing(1);
    m_circleLayout->setContentsMargins(0, 0, 0, 0);
    m_circleLayout->setAlignment(Qt::AlignCenter);
    m_next = new QPushButton(bottom);
    m_next->setObjectName(QStringLiteral("pushButtonNext"));
    m_next->setFixedSize(kButtonSize);
    m_next->setFlat(true);
    bottomLayout->addWidget(m_previous);
    bottomLayout->addWidget(m_circleFrame);
    bottomLayout->addWidget(m_next);
    frameLayout->addWidget(bottom);

    connect(m_previous, &QPushButton::clicked, this, &CAdvancedStatusPagedView::previousClicked);
    connect(m_next, &QPushButton::clicked, this, &CAdvancedStatusPagedView::nextClicked);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_next->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/AdvancedStatus/DoubleHeadedArrowRight.png")));
    m_previous->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/AdvancedStatus/DoubleHeadedArrowLeft.png")));
    QFont font(defaultFontFamily());
    // Qt rejects a pixel size of zero or less, so a very small scale still gives 1. A size of 11
    // at scale 1.5 is 16.5 and becomes 16.
    font.setPixelSize(qMax(1, int(look.fontPixels * m_scale)));
    m_table->setFont(font);
    m_table->setAlternatingRowColors(true);
    m_table->setStyleSheet(QStringLiteral("alternate-background-color: #e5e5e5;background-color: white;border:none"));
    // The viewport is watched, not the table, because its height is what fitRowsToPage divides.
    // eventFilter uses m_table, so the filter goes in once the table exists.
    m_table->viewport()->installEventFilter(this);
}

bool CAdvancedStatusPagedView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        fitRowsToPage();
    // The event is passed on rather than consumed, so the table still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void CAdvancedStatusPagedView::fitRowsToPage()
{
    const int count = m_filterModel ? m_filterModel->rowCount() : 0;
    // The height each row may take if a full page is to fit, with qMax guarding against division
    // by zero. A viewport of 180 and 7 rows per page gives 25, so a wanted height of 28 is cut to
    // 25, while a wanted 20 stays 20.
    const int room = m_table->viewport()->height() / qMax(1, m_pageSize);
    // Without rows, or with less than one pixel for each, the present heights stay.
    if (count == 0 || room < 1)
        return;
    const int wanted = m_look.rowHeight > 0 ? m_look.rowHeight : m_table->verticalHeader()->defaultSectionSize();
    const int height = qMin(wanted, room);
    // Hidden rows are included, so they already have the right height when their page comes up.
    for (int row = 0; row < count; ++row)
        m_table->setRowHeight(row, height);
}

void CAdvancedStatusPagedView::setModels(CAdvancedStatusModel*, CAdvancedStatusFilterModel* filterModel)
{
    m_filterModel = filterModel;
    m_nextPageStart = 0;
    m_previousPageStart = 0;
    m_table->setModel(filterModel);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    // Comes after setModel because the columns must exist before they can be sized or hidden. It
    // is the subclass's version that runs, which a call from the base constructor could not reach.
    layoutColumns();

    const int count = filterModel ? filterModel->rowCount() : 0;
    for (int row = 0; row < count; ++row)
        m_table->setRowHidden(row, true);
    // Heights are set while all rows are hidden; the first page is uncovered afterwards.
    fitRowsToPage();
    for (int row = 0; row < m_pageSize && row < count; ++row)
        m_table->setRowHidden(row, false);

    if (count == 0) {
        qCDebug(lcTilesStatus) << "There are now rows to show circles::EMPTY TABLE";
    } else {
        // Division rounded up, so a partly filled last page counts: 10 rows at 7 per page give 16
        // / 7 = 2.
        m_pageCount = (count + m_pageSize - 1) / m_pageSize;
    }
    // Both starts wrap around. With 10 rows at 7 per page, next and previous both start at row 7;
    // when everything fits on one page, both are 0.
    m_nextPageStart = m_pageSize < count ? m_pageSize : 0;
    m_previousPageStart = m_pageCount > 0 ? (m_pageCount - 1) * m_pageSize : 0;
    m_currentPage = 1;
    rebuildCircles();
    // With a single page the arrows would lead back to the same rows.
    if (m_pageCount <= 1) {
        m_previous->setEnabled(false);
        m_next->setEnabled(false);
    }
}

void CAdvancedStatusPagedView::showPage(int page)
{
    // Does nothing until setModels has supplied a model with rows. The page count comes from
    // there, while the row count is read afresh on each call.
    if (!m_filterModel || m_pageCount < 1)
        return;
    const int count = m_filterModel->rowCount();
    for (int row = 0; row < count; ++row)
        m_table->setRowHidden(row, true);
    // Pages count from 1 and rows from 0. With 7 rows at 3 per page, page 2 shows rows 3 to 5 and
    // page 3 just row 6, where the row count ends the loop. `page` is not checked here; the two
    // click handlers keep it between 1 and the page count.
    const int first = (page - 1) * m_pageSize;
    for (int row = first; row < first + m_pageSize && row < count; ++row)
        m_table->setRowHidden(row, false);
    m_currentPage = page;
    // In that example page 2 leaves 6 as the next start and 0 as the previous one. Page 3 wraps
    // its next start to 0, and page 1 wraps its previous start to 6.
    m_nextPageStart = page < m_pageCount ? page * m_pageSize : 0;
    m_previousPageStart = page > 1 ? (page - 2) * m_pageSize : (m_pageCount - 1) * m_pageSize;
    rebuildCircles();
}

void CAdvancedStatusPagedView::nextClicked()
{
    // From the last page the arrow goes round to the first; previousClicked wraps the other way.
    showPage(m_currentPage < m_pageCount ? m_currentPage + 1 : 1);
}

void CAdvancedStatusPagedView::previousClicked()
{
    showPage(m_currentPage > 1 ? m_currentPage - 1 : m_pageCount);
}

QList<int> CAdvancedStatusPagedView::visibleRows() const
{
    // The numbers are rows of the filter model, so they need mapping before use on the source
    // model.
    QList<int> rows;
    const int count = m_filterModel ? m_filterModel->rowCount() : 0;
    for (int row = 0; row < count; ++row)
        if (!m_table->isRowHidden(row))
            rows << row;
    return rows;
}

void CAdvancedStatusPagedView::rebuildCircles()
{
    // takeAt hands over the item but deletes neither it nor its label, so both are freed here. The
    // label goes first, as it is reached through the item.
    while (QLayoutItem* item = m_circleLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int page = 1; page <= m_pageCount; ++page) {
        auto* circle = new QLabel(m_circleFrame);
        circle->setScaledContents(true);
        if (page == m_currentPage) {
            circle->setObjectName(QStringLiteral("ActiveCircle"));
            // Truncated like the other scaled sizes: 9 at scale 1.5 gives a side of 13. The label
            // stretches its image to that square.
            const int side = int(m_look.activeCircle * m_scale);
            circle->setFixedSize(side, side);
            circle->setPixmap(QPixmap(QStringLiteral(":/new/prefix1/images/activepage.png")));
        } else {
            const int side = int(m_look.inactiveCircle * m_scale);
            circle->setFixedSize(side, side);
            circle->setPixmap(QPixmap(QStringLiteral(":/new/prefix1/images/inactivepage.png")));
        }
        m_circleLayout->addWidget(circle);
    }
}

CDetailedMediumSizeAdvancedStatusWidget::CDetailedMediumSizeAdvancedStatusWidget(QWidget* parent)
    : CAdvancedStatusPagedView({3, QSize(159, 171), QMargins(20, 12, 20, 3), 1, 11.0, 10.0, 9.0,
                                kSmallRowHeightPx},
                               parent)
{
}

void CDetailedMediumSizeAdvancedStatusWidget::layoutColumns()
{
    tableView()->setColumnHidden(CAdvancedStatusModel::kValueColumn, true);
    // The form's 155 less 40, which equals the left and right frame margins of 20 each. At scale 1
    // that leaves 115, split into 69 for the parameter and 46 for the status; the value column is
    // hidden and needs no share.
    const int width = int(155 * scale() - 40 * scale());
    tableView()->setColumnWidth(CAdvancedStatusModel::kParameterColumn, int(0.6 * width));
    tableView()->setColumnWidth(CAdvancedStatusModel::kStatusColumn, int(0.4 * width));
}

CDetailedLargeSizeAdvancedStatusWidget::CDetailedLargeSizeAdvancedStatusWidget(QWidget* parent)
    : CAdvancedStatusPagedView({7, QSize(315, 315), QMargins(20, 27, 20, 20), 2, 12.0, 15.0, 13.0,
                                kDefaultRowHeight},
                               parent)
{
}

void CDetailedLargeSizeAdvancedStatusWidget::layoutColumns()
{
    // At scale 1 the three columns add up to 275, the form width of 315 less its two side margins
    // of 20. Each is truncated separately, so at scale 1.25 they come to 181 + 81 + 81 = 343,
    // slightly under the exact 343.75.
    tableView()->setColumnWidth(CAdvancedStatusModel::kParameterColumn, int(145 * scale()));
    tableView()->setColumnWidth(CAdvancedStatusModel::kStatusColumn, int(65 * scale()));
    tableView()->setColumnWidth(CAdvancedStatusModel::kValueColumn, int(65 * scale()));
}
