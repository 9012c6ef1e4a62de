#pragma once

#include <QColor>
#include <QWidget>

// The filled dot the spectrum plot places on the hovered point of a trace.
class InterferencePlotPointer : public QWidget
{
    Q_OBJECT

public:
    explicit InterferencePlotPointer(QWidget* parent = nullptr);

    // Each repaints at once, only for a changed value.
    void setColor(const QColor& color);
    void setRadius(double radius);
    QColor color() const { return m_color; }
    double radius() const { return m_radius; }
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{0, 0, 0, 255};
    double m_radius = 0.0;
    int m_paintCount = 0;
};
