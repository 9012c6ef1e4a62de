#pragma once

#include <QMap>
#include <QObject>

class QWidget;

// One view of the port configuration tile per tile size: 2 the large view,
// 1 the medium view, 5 the full view. Owns its views.
class CPortConfigWidgetFactory : public QObject
{
    Q_OBJECT

public:
    // `savingTile`: the tile the full view's submissions save through.
    explicit CPortConfigWidgetFactory(QObject* savingTile, QObject* parent = nullptr);
    ~CPortConfigWidgetFactory() override;

    // Null for a size without a view.
    QWidget* view(int tileSize) const { return m_views.value(tileSize, nullptr); }

private:
    QMap<int, QWidget*> m_views;
};
