#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a value the user is not editing: over a
// spin box or combo box that does not have the keyboard focus, the wheel
// scrolls the page the box sits on instead. A click or Tab into the box gives
// it the focus, and then the wheel steps its value as usual.
//
// Installed once on the root of a configuration page, dialog or view, it looks
// after every spin box and combo box under that root, also those created
// later. The guard is a child of the root and lives as long as it. GUI thread
// only.
class CWheelGuard : public QObject
{
    Q_OBJECT

public:
    // Guards `root` and everything under it; a second call on the same root
    // does nothing.
    static void install(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CWheelGuard(QWidget* root);
    void watch(QWidget* widget);
    static void keepWheelFocusAway(QWidget* widget);
};
