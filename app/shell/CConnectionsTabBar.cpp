/*
 * Keeps the tabs of the connection windows and a list of their statuses in step by index, so a tab
 * and its status are added and removed together. A status change just stores a value; a timer
 * started in the constructor repaints the bar. Painting turns one shared transform by a quarter
 * turn for a connecting tab, and that is what makes its loader move.
 */
#include "CConnectionsTabBar.h"

#include <QPainter>
#include <QPixmap>

#include "ScreenDpi.h"

namespace {
const QString kLoaderImage = QStringLiteral(":/new/prefix1/images/loader_new.png");
constexpr int kLoaderOffsetPx = 5;
constexpr int kLoaderTopPx = 3;
constexpr int kLoaderTargetPx = 50;
constexpr int kLoaderSourcePx = 100;
constexpr int kLoaderImagePx = 48;
constexpr qreal kLoaderStepDegrees = 90.0;
} // namespace

CConnectionsTabBar::CConnectionsTabBar(QWidget* parent)
    : CCustomTabBar(parent)
    , m_scale(screenScale())
    , m_repaintTimer(new QTimer(this))
{
    connect(m_repaintTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    m_repaintTimer->start(kRepaintIntervalMs);
    setTabsClosable(true);
}

void CConnectionsTabBar::addConnectionTab(int windowCount, const QString& name)
{
    // tabSizeHint() ignores its index, so asking for tab 0 also works on an empty bar. At scale
    // 1.0 the limit is 260 - 2 = 258 pixels.
    const int limit = tabSizeHint(0).width() - 2;
    QString label = QStringLiteral("  %1").arg(name);
    const QString elided = fontMetrics().elidedText(label, Qt::ElideRight, limit);
    if (elided != label)
        label = fontMetrics().elidedText(QStringLiteral("      %1").arg(name), Qt::ElideRight, limit);
    else
        label = elided;

    // The count includes the new window. For the third window this asks for position 3 while just
    // tabs 0 and 1 exist; Qt appends a tab whose index is out of range, so it becomes tab 2, the
    // index used below.
    insertTab(windowCount, label);
    const int index = windowCount - 1;
    setTabToolTip(index, name);
    setCurrentIndex(index);
    if (index >= 0 && index < m_statuses.size())
        m_statuses[index] = eConnecting;
    else
        m_statuses.append(eConnecting);
}

void CConnectionsTabBar::removeConnectionTab(int index)
{
    removeTab(index);
    if (index >= 0 && index < m_statuses.size())
        m_statuses.removeAt(index);
}

void CConnectionsTabBar::setTabStatus(int index, PortConnectionStatus status)
{
    if (index >= 0 && index < m_statuses.size())
        m_statuses[index] = status;
    else
        m_statuses.append(status);
}

void CConnectionsTabBar::paintEvent(QPaintEvent* event)
{
    QTabBar::paintEvent(event);
    if (currentIndex() >= m_statuses.size())
        return;
    QPainter painter(this);
    const int imagePx = int(m_scale * kLoaderImagePx);
    for (int i = 0; i < m_statuses.size() && i < count(); ++i) {
        if (m_statuses.at(i) != eConnecting)
            continue;
        const QRect target(tabRect(i).left() + kLoaderOffsetPx, kLoaderTopPx, kLoaderTargetPx, kLoaderTargetPx);
        const QRect source(0, 0, kLoaderSourcePx, kLoaderSourcePx);
        const QPixmap scaled = QPixmap(kLoaderImage).scaled(imagePx, imagePx, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The angle carries over from paint to paint. With two connecting tabs the second is drawn
        // 90 degrees ahead of the first.
        m_loaderTransform.rotate(kLoaderStepDegrees, Qt::ZAxis);
        painter.drawPixmap(target, scaled.transformed(m_loaderTransform, Qt::FastTransformation), source);
    }
}

QSize CConnectionsTabBar::tabSizeHint(int) const
{
    return QSize(int(m_scale * kTabWidthPx), int(m_scale * kTabHeightPx));
}

void CConnectionsTabBar::mousePressEvent(QMouseEvent* event)
{
    emit hideConnectionMangerFromConnectionTabBar();
    QTabBar::mousePressEvent(event);
}
