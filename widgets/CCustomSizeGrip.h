#pragma once

#include <QSizeGrip>

// The size grip of frameless windows. It resizes only while the cursor stays
// inside the application's main window, so a panel cannot be dragged larger
// than the window that hosts it.
class CCustomSizeGrip : public QSizeGrip
{
    Q_OBJECT

public:
    explicit CCustomSizeGrip(QWidget* window);

    // Whether a move with the cursor at `cursor` (in main-window coordinates)
    // may resize: inside `mainGeometry` less 2 pixels at the right and bottom.
    static bool allowsMoveTo(const QPoint& cursor, const QRect& mainGeometry);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_window = nullptr;
};
