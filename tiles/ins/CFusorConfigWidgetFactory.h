#pragma once

#include <QMap>
#include <QObject>

class QWidget;

// The views of one INS configuration tile, by tile size: 0 small, 1 medium,
// 2 large, 5 the INS configuration wizard. Created together, without parents,
// and deleted with the factory.
class CFusorConfigWidgetFactory : public QObject
{
    Q_OBJECT

public:
    explicit CFusorConfigWidgetFactory(QObject* parent = nullptr);
    ~CFusorConfigWidgetFactory() override;

    // The view of the size, or null.
    QWidget* view(int size) const { return m_views.value(size, nullptr); }

private:
    QMap<int, QWidget*> m_views;
};
