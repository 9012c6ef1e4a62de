#pragma once

#include <QPointF>
#include <QString>
#include <QTabWidget>

// A tile frame's content when tiles are merged as tabs: a tab widget whose
// tabs are tiles. Nothing creates one yet, so tab dragging never starts; the
// frame and the drag handler already treat it as a tile of kind 2.
class CTabbedTile : public QTabWidget
{
    Q_OBJECT

public:
    explicit CTabbedTile(QWidget* parent = nullptr);

    // Drops the drag bookkeeping and removes every tab (the tab widgets are
    // not deleted; their owners keep them).
    void clearTabs();
    QString draggedTab() const { return m_draggedTab; }

public slots:
    void onDrag(int index, QPointF pos);
    void onDragEnd();

signals:
    void tabDrag(QString id, QPointF pos);
    void tabDragEnd(QString id);

private:
    QString m_draggedTab;
};
