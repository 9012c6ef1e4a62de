/*
 * Shows a single tile in a scroll area under a title strip with a back button. setContentWidget()
 * swaps the tile, sizes it from the stored size and connects its notices, through which the tile
 * then changes the strip's status, colours and icon. The strip keeps the full title and status
 * beside the elided ones in its labels, so that a resize can elide them anew. The tile is
 * borrowed: it is taken out of the scroll area before that area is destroyed or given another
 * tile. The back button emits the tile's id and leaves the tile where it is.
 */
#include "CFullViewDockWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "CCustomScrollArea.h"
#include "CWidgetNotices.h"
#include "ScreenDpi.h"
#include "TileInterfaces.h"

namespace {
constexpr int kBackMaximumWidthPx = 100;
constexpr int kStatusPointSize = 12;
constexpr int kTitlePointSize = 18;

// Height of the primary screen, or 0 without one, which setContentWidget() then treats like a
// short desktop and gives no extra margin.
int desktopHeight()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}
} // namespace

CFullViewTitleWidget::CFullViewTitleWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    setObjectName(QStringLiteral("CFullViewTitleWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(728, 64);
    setStyleSheet(QStringLiteral("background-color:#00938f;"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background-color:;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(5, 0, 5, 0);

    m_icon = new QLabel(frame);
    m_icon->setObjectName(QStringLiteral("m_pViewIcon"));
    m_icon->setMaximumSize(45, 40);
    m_icon->setScaledContents(true);
    m_title = new QLabel(frame);
    m_title->setObjectName(QStringLiteral("m_pViewTitle"));
    m_title->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    QFont titleFont;
    titleFont.setPointSize(kTitlePointSize);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color:white"));
    m_title->setIndent(5);
    m_status = new QLabel(frame);
    m_status->setObjectName(QStringLiteral("m_pViewStatus"));
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_status->setStyleSheet(QStringLiteral("color:white;\n"));
    m_status->setScaledContents(false);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setIndent(0);
    auto* filler = new QLabel(frame);
    filler->setObjectName(QStringLiteral("label"));
    m_back = new QPushButton(QStringLiteral(" <  BACK "), frame);
    m_back->setObjectName(QStringLiteral("m_pBackButton"));
    m_back->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_back->setStyleSheet(QStringLiteral("QPushButton{border-radius:6px;background-color:white;font:bold 12pt;}"
                                         "QPushButton:pressed{background-color:lightgray;}"));
    layout->addWidget(m_icon, 1);
    layout->addWidget(m_title, 26);
    layout->addWidget(m_status, 46);
    layout->addWidget(filler, 20);
    layout->addWidget(m_back, 7);

    // The dock creates its strip in the body of its own constructor, where it already counts as a
    // CFullViewDockWidget, so the cast succeeds. Under a different kind of parent the button stays
    // unconnected here.
    if (auto* dock = qobject_cast<CFullViewDockWidget*>(parent))
        connect(m_back, &QPushButton::clicked, dock, &CFullViewDockWidget::on_backButton_Clicked);
    QFont backFont = m_back->font();
    backFont.setPointSize(8);
    m_back->setFont(backFont);
    m_back->setMaximumWidth(int(kBackMaximumWidthPx * m_scale));
    QFont statusFont(QApplication::font().family(), kStatusPointSize);
    statusFont.setBold(true);
    m_status->setFont(statusFont);
    m_status->setAlignment(Qt::AlignCenter);
    // The strip's texts are given at 96-DPI sizes.
    scaleFormFonts(this, m_scale);
}

// Starts from the stored full texts and not from what the labels show, so a strip made wider gets
// back the characters it lost while it was narrow.
void CFullViewTitleWidget::elideTexts()
{
    m_title->setText(m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, m_title->width()));
    m_status->setText(m_status->fontMetrics().elidedText(m_fullStatus, Qt::ElideRight, m_status->width()));
}

// The first press after the pointer enters sends the strip a left-button release at the same
// position and clears the flag, so further presses skip this until the pointer enters again. The
// press itself is ignored and therefore travels on to the parent widget.
void CFullViewTitleWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_hover) {
        QMouseEvent release(QEvent::MouseButtonRelease, event->localPos(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(this, &release);
        m_hover = false;
    }
    event->ignore();
    QWidget::mousePressEvent(event);
}

void CFullViewTitleWidget::enterEvent(QEvent* event)
{
    m_hover = true;
    QWidget::enterEvent(event);
}

void CFullViewTitleWidget::leaveEvent(QEvent* event)
{
    m_hover = false;
    QWidget::leaveEvent(event);
}

void CFullViewTitleWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elideTexts();
}

CFullViewDockWidget::CFullViewDockWidget(QWidget* parent)
    : QDockWidget(parent)
{
    // Made without a parent. The dock takes it over when setContentWidget() calls setWidget();
    // until then the destructor has to delete it.
    m_scrollArea = new CCustomScrollArea(nullptr);
    // The view takes the size of the area it is seen in: sized from the
    // dock instead, it came out a few pixels larger, showed both scroll bars
    // around its own and hid its bottom edge (its buttons) below the fold.
    // Only a view whose minimum the area cannot hold scrolls.
    m_scrollArea->setWidgetResizable(true);
    m_titleStrip = new CFullViewTitleWidget(this);
    setTitleBarWidget(m_titleStrip);
    setFeatures(QDockWidget::NoDockWidgetFeatures);
}

CFullViewDockWidget::~CFullViewDockWidget()
{
    // The tile belongs to its connection: it leaves before the scroll area goes.
    if (m_scrollArea->widget())
        m_scrollArea->takeWidget()->setParent(nullptr);
    // After setContentWidget() the scroll area is a child of the dock and goes with the base
    // class; deleting it here is needed just when it was never installed.
    if (widget() != m_scrollArea)
        delete m_scrollArea;
}

void CFullViewDockWidget::releaseContentWidget()
{
    // A QScrollArea owns the widget it holds and would delete it at its own end. Taking the tile
    // out and leaving it without a parent ends that ownership; without a tile just the pointer is
    // cleared.
    if (m_scrollArea->widget()) {
        QWidget* tile = m_scrollArea->takeWidget();
        tile->hide();
        tile->setParent(nullptr);
    }
    m_tile = nullptr;
}

// Replaces the shown tile; null empties the view. The previous tile is unparented and hidden but
// not deleted. setStoredSize() has to be called before, because the size of the new tile is
// derived from the stored one.
void CFullViewDockWidget::setContentWidget(QWidget* tile)
{
    if (m_scrollArea->widget()) {
        QWidget* previous = m_scrollArea->takeWidget();
        previous->setParent(nullptr);
        previous->hide();
        // The strip stops following the outgoing tile here; otherwise its later notices would
        // overwrite the status and colours of the new one.
        if (m_tile == previous) {
            disconnect(previous, nullptr, this, nullptr);
            if (CWidgetNotices* notices = CWidgetNotices::of(previous))
                disconnect(notices, nullptr, this, nullptr);
        }
    }
    // With a stored size of 1000 x 700 and a strip 64 high, a 1080-pixel desktop takes the margin
    // of 40 and gives 980 x 596. A 900-pixel desktop takes none and gives 980 x 636.
    const int margin = desktopHeight() < kTallDesktopPx ? 0 : kTallDesktopMarginPx;
    const QSize size(m_storedSize.width() - kWidthMarginPx, m_storedSize.height() - margin - m_titleStrip->height());
    if (tile)
        tile->resize(size);
    m_scrollArea->resize(size);
    if (tile) {
        // setWidget() deletes a widget the scroll area still holds, which is why the previous tile
        // was taken out above.
        m_scrollArea->setWidget(tile);
        tile->show();
    }
    setWidget(m_scrollArea);
    m_tile = tile;
    if (!tile)
        return;
    CWidgetNotices* notices = CWidgetNotices::of(tile);
    // A tile without notices is still shown; the strip then changes just through direct calls of
    // the setters.
    if (!notices)
        return;
    // Queued, so the strip changes from the event loop and not in the middle of the tile's own
    // emit.
    connect(notices, &CWidgetNotices::updateStatus, this, &CFullViewDockWidget::setTitleStatus, Qt::QueuedConnection);
    connect(notices, &CWidgetNotices::updateBackgroundColor, this, &CFullViewDockWidget::setTitleBackgroundColor,
            Qt::QueuedConnection);
    connect(notices, &CWidgetNotices::updateTitleTextColor, this, &CFullViewDockWidget::setTitleTextColor,
            Qt::QueuedConnection);
    connect(notices, &CWidgetNotices::updateStatusTextColor, this, &CFullViewDockWidget::setTitleStatusTextColor,
            Qt::QueuedConnection);
    connect(notices, &CWidgetNotices::setTitleIcon, this, &CFullViewDockWidget::setTitleIcon, Qt::QueuedConnection);
}

// Stores the full text for later resizes, shows it elided to the present label width and offers
// the whole of it as the tool tip.
void CFullViewDockWidget::setTitleStatus(const QString& text)
{
    if (!m_titleStrip)
        return;
    m_titleStrip->setFullStatus(text);
    QLabel* label = m_titleStrip->viewStatus();
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
    label->setToolTip(text);
}

void CFullViewDockWidget::setTitleText(const QString& text)
{
    if (!m_titleStrip)
        return;
    m_titleStrip->viewTitle()->setText(text);
    m_titleStrip->setFullTitle(text);
}

void CFullViewDockWidget::setTitleIcon(const QPixmap& icon)
{
    if (m_titleStrip)
        m_titleStrip->viewIcon()->setPixmap(icon);
}

// Full-view tiles send their colours with every message; a style sheet set
// anew restyles the whole title strip even when it is the same.
static void setStyleSheetOnChange(QWidget* widget, const QString& styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

// An invalid colour is ignored and the previous one stays. QColor(0, 147, 143) becomes
// "background-color:#00938f;"; name() leaves out the alpha value, so colours that differ just in
// alpha give the same sheet.
void CFullViewDockWidget::setTitleBackgroundColor(const QColor& colour)
{
    if (m_titleStrip && colour.isValid())
        setStyleSheetOnChange(m_titleStrip, QStringLiteral("background-color:") + colour.name() + QStringLiteral(";"));
}

void CFullViewDockWidget::setTitleStatusTextColor(const QColor& colour)
{
    if (m_titleStrip && colour.isValid())
        setStyleSheetOnChange(m_titleStrip->viewStatus(),
                              QStringLiteral("QLabel{color: ") + colour.name() + QStringLiteral(";}"));
}

void CFullViewDockWidget::setTitleTextColor(const QColor& colour)
{
    if (m_titleStrip && colour.isValid())
        setStyleSheetOnChange(m_titleStrip->viewTitle(),
                              QStringLiteral("QLabel{color: ") + colour.name() + QStringLiteral(";}"));
}

// An empty scroll area, or content that does not implement IAbstractWidget, gives a null cast and
// no signal.
void CFullViewDockWidget::on_backButton_Clicked(bool)
{
    if (IAbstractWidget* tile = qobject_cast<IAbstractWidget*>(m_scrollArea->widget()))
        emit enableTileView(tile->widgetId());
}

void CFullViewDockWidget::onScrollToTop()
{
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void CFullViewDockWidget::enterEvent(QEvent* event)
{
    event->accept();
    setCursor(Qt::ArrowCursor);
}
