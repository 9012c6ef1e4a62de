#pragma once

#include <QList>
#include <QTabBar>
#include <QTimer>
#include <QTransform>

#include "PortConnectionStatus.h"

// Base of the connection tab bar; adds nothing to QTabBar.
class CCustomTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit CCustomTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}
};

// The bottom bar of the main window: one tab per connection window, in
// creation order. A tab shows the connection's name (or the receiver port name
// reported later), the full name as tool tip and a close button; while its
// connection is connecting a loader turns on its left. GUI thread only.
class CConnectionsTabBar : public CCustomTabBar
{
    Q_OBJECT

public:
    static constexpr int kRepaintIntervalMs = 500;
    static constexpr int kTabWidthPx = 260;
    static constexpr int kTabHeightPx = 30;

    explicit CConnectionsTabBar(QWidget* parent = nullptr);

    // `windowCount` counts the connection windows including the new one.
    void addConnectionTab(int windowCount, const QString& name);
    void removeConnectionTab(int index);
    void setTabStatus(int index, PortConnectionStatus status);
    QList<PortConnectionStatus> tabStatuses() const { return m_statuses; }
    QTransform loaderTransform() const { return m_loaderTransform; }

signals:
    void hideConnectionMangerFromConnectionTabBar();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;

private:
    QList<PortConnectionStatus> m_statuses;
    QTransform m_loaderTransform;
    double m_scale = 1.0;
    QTimer* m_repaintTimer = nullptr;
};
