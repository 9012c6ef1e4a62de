#pragma once

#include <QLabel>

// A label that draws its text rotated (axis captions); its size hint is the
// unrotated minimum size with width and height exchanged.
class CRotatableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CRotatableLabel(QWidget* parent = nullptr);

    // Degrees; stored without a repaint.
    void setAngle(double degrees);
    double angle() const { return m_angle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_angle = 0.0;
};
