#pragma once

#include <QSlider>

// A slider that jumps to the clicked point at once and reports presses and
// releases of the mouse.
class CCustomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CCustomSlider(QWidget* parent = nullptr);
    explicit CCustomSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The value under a pointer position, by the slider's own proportion.
    int valueAt(const QPoint& position) const;

signals:
    void onMousePressed();
    void onMouseReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
