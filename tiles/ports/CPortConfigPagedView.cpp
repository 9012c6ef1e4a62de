/*
 * Builds a tabbed table view for two tile sizes and keeps its tabs within the tile's width. The
 * subclasses at the end supply the measurements, pages and tab texts; the shared constructor does
 * the layout and works out one width for the tabs. Models arrive later through the setters, which
 * remember them and pass them to the matching page. refreshViews() then makes those models
 * announce their cells as changed, and skips a model that has not been set. The ICOM tab, where
 * there is one, starts disabled.
 */
#include "CPortConfigPagedView.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CPortTablePages.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

const char kUnselectedTab[] = "#D3D3D3";
const char kSelectedTab[] = "#ADD8E6";

} // namespace

// Pages and texts are matched by position, and the positions must agree with kSerialTab,
// kInterfaceModeTab and kIcomTab, which page() and the tab calls use as indexes. addTab() makes
// the tab widget the owner of the pages; m_pages just refers to them.
CPortConfigPagedView::CPortConfigPagedView(const ViewLayout& layout, const QList<CPortTablePage*>& pages,
                                           const QStringList& tabTexts, QWidget* parent)
    : QWidget(parent)
    , m_pages(pages)
{
    resize(layout.formSize);
    setStyleSheet(QStringLiteral("background-color: #00938f  ;"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(20, 0, 20, 0);
    m_tabWidget = new QTabWidget(frame);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    if (layout.focusless)
        m_tabWidget->setFocusPolicy(Qt::NoFocus);
    m_tabWidget->setElideMode(Qt::ElideRight);
    m_tabWidget->setUsesScrollButtons(false);
    frameLayout->addWidget(m_tabWidget);
    for (int i = 0; i < m_pages.size(); ++i)
        m_tabWidget->addTab(m_pages.at(i), tabTexts.value(i));

    m_dpi = screenDpi();
    // The layout's sizes are multiplied by this scale and cut to whole pixels: a 13 px font at
    // 1.25 gives int(16.25) = 16.
    m_scale = m_dpi / kReferenceDpi;
    QFont tabFont(defaultFontFamily());
    tabFont.setWeight(QFont::Normal);
    tabFont.setPixelSize(int(layout.tabFontPx * m_scale));
    m_tabWidget->setFont(tabFont);
    m_tabWidget->setCurrentIndex(kSerialTab);
    if (m_tabWidget->count() > kIcomTab)
        m_tabWidget->setTabEnabled(kIcomTab, false);

    // Text widths depend on the font, so they are measured after the scaled font has been set.
    const QFontMetrics metrics(m_tabWidget->font());
    int widest = 0;
    for (const QString& text : tabTexts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    const int width = int(layout.tabTextPadding * m_scale + widest);
    // The medium view keeps its tab width in 8 bits.
    m_tabWidth = layout.tabWidthBits == 8 ? int(quint8(width)) : int(quint16(width));

    // applyTabWidth() reads m_layout and m_scale, so both must be set before its first call.
    m_layout = layout;
    // Every tab keeps that width while all of them fit beside each other in the
    // tile; otherwise they share its width and their texts are elided. Wider
    // tabs would make the view wider than its tile, which cuts off its right side.
    const int tabCount = m_tabWidget->count();
    // At scale 1, with a frame line of 1 pixel, the large view has 315 - 20 - 20 - 2 = 273 pixels,
    // so its three tabs get at most 91 each.
    const int barWidth = int(layout.formSize.width() * m_scale) - frameLayout->contentsMargins().left()
                         - frameLayout->contentsMargins().right() - 2 * frame->frameWidth();
    applyTabWidth(tabCount > 0 ? qMin(m_tabWidth, barWidth / tabCount) : m_tabWidth);
    if (tabCount > 0) {
        // The bar adds a few pixels of its own beside its tabs.
        m_tabWidget->ensurePolished();
        m_tabWidget->tabBar()->ensurePolished();
        // The excess is divided with rounding up: 4 pixels too many on three tabs takes (4 + 2) /
        // 3 = 2 from each, 6 in total. Rounding down would take 3 and leave one over.
        const int overflow = m_tabWidget->minimumSizeHint().width() - barWidth;
        if (overflow > 0)
            applyTabWidth(m_appliedTabWidth - (overflow + tabCount - 1) / tabCount);
    }

    connect(this, &CPortConfigPagedView::enableICOMConfigTab, this, &CPortConfigPagedView::onEnableICOMConfigTab);
}

// Builds the whole sheet anew, since setStyleSheet() replaces the earlier one. The constructor may
// call this twice, and its second call starts from the m_appliedTabWidth stored here.
void CPortConfigPagedView::applyTabWidth(int width)
{
    m_appliedTabWidth = width;
    QString sheet;
    if (m_layout.paneTopMargin >= 0)
        sheet = QStringLiteral("QTabWidget::pane { border: 0px;margin-top:%1px; } QTabBar::tab { height: ")
                    .arg(int(m_layout.paneTopMargin * m_scale));
    else
        sheet = QStringLiteral("QTabWidget::pane { border: 0px;margin-top:5px; } QTabBar::tab { height: ");
    // arg() applies to its own literal and not to the joined string, so %1 is the bottom border
    // here.
    sheet += QString::number(int(m_layout.tabHeight * m_scale)) + QStringLiteral("px;width:") + QString::number(width)
             + QStringLiteral("px;alignment: center;border-bottom:%1px;background-color: ").arg(m_layout.tabBorderBottom)
             + QLatin1String(kUnselectedTab) + QStringLiteral("; } QTabBar::tab:selected { background-color: ")
             + QLatin1String(kSelectedTab)
             + QStringLiteral("; } QTabBar::tab:first { margin-left: 0px; } QTabBar::tab:last { margin-right: 0px; } ");
    m_tabWidget->setStyleSheet(sheet);
}

// The model is not owned. It is kept for refreshViews(), so it must stay alive as long as that can
// be called.
void CPortConfigPagedView::setSerialConfigModel(QAbstractItemModel* model)
{
    m_serialModel = model;
    if (CPortTablePage* serial = page(kSerialTab))
        serial->setModel(model);
}

void CPortConfigPagedView::setInterfaceModeModel(QAbstractItemModel* model)
{
    m_interfaceModel = model;
    if (CPortTablePage* modes = page(kInterfaceModeTab))
        modes->setModel(model);
}

void CPortConfigPagedView::setIcomConfigModel(QAbstractItemModel* model)
{
    m_icomModel = model;
    if (CPortTablePage* icom = page(kIcomTab))
        icom->setModel(model);
}

qint64 CPortConfigPagedView::currentTabIndex()
{
    return qint64(m_tabWidget->currentIndex());
}

// The low 32 bits are read as a signed number, so 0xffffffff becomes -1 and is ignored. So is an
// index past the end: asking a two-tab view for tab 2 leaves its current tab unchanged.
void CPortConfigPagedView::setCurrentTabIndex(qint64 index)
{
    const int tab = int(qint32(index & 0xffffffff));
    if (tab >= 0 && tab < m_tabWidget->count())
        m_tabWidget->setCurrentIndex(tab);
}

// Tells attached views to read existing cells again. Added or removed rows are not announced by
// dataChanged and need the model's own signals.
void CPortConfigPagedView::refreshModel(QAbstractItemModel* model, int firstRow)
{
    if (!model)
        return;
    for (int row = firstRow; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            emit model->dataChanged(cell, cell, {Qt::DisplayRole});
        }
    }
}

void CPortConfigPagedView::refreshViews()
{
    // Row 0 of the serial model is the "ALL" row and not a port, so the refresh starts at row 1.
    refreshModel(m_serialModel, 1);
    refreshModel(m_interfaceModel, 0);
    refreshModel(m_icomModel, 0);
}

void CPortConfigPagedView::setIcomConfigEnabled(bool enabled)
{
    m_icomEnabled = enabled;
    emit enableICOMConfigTab(enabled);
}

void CPortConfigPagedView::onEnableICOMConfigTab(bool enabled)
{
    if (m_tabWidget->count() > kIcomTab)
        m_tabWidget->setTabEnabled(kIcomTab, enabled);
}

CPortConfigLargeTileWidget::CPortConfigLargeTileWidget(QWidget* parent)
    : CPortConfigPagedView({QSize(315, 318), 13, 23, 8, 20, 1, 16, true},
                           {new CSerialConfigLargeViewPage(), new CInterfaceModeLargeViewPage(),
                            new CIcomConfigLargeViewPage()},
                           {tr("COM Config"), tr("Interface Mode"), tr("ICOM Config")}, parent)
{
}

// With two pages the checks against kIcomTab fail, so the shared ICOM code leaves this view alone.
// The -1 selects the fixed pane margin in applyTabWidth().
CPortConfigMediumTileWidget::CPortConfigMediumTileWidget(QWidget* parent)
    : CPortConfigPagedView({QSize(152, 153), 9, 14, 10, -1, 2, 8, false},
                           {new CSerialConfigMediumViewPage(), new CInterfaceModeMediumViewPage()},
                           {tr("COM Config"), tr("Interface..")}, parent)
{
}
