#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>

// What a tile or side panel tells the connection window and the connection,
// which cannot name the widget's class: the title of its full view, the way
// back to the tile view, a reset started from it, its closing. The widget
// makes one, a child of it, in its constructor and emits these signals on it
// (the widget declares none of the same names); the listeners find it with
// of(widget) and connect to its members. GUI thread only.
class CWidgetNotices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The widget's notices, or null where it has none.
    static CWidgetNotices* of(const QObject* widget)
    {
        return widget ? widget->findChild<CWidgetNotices*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

signals:
    // The full view's title strip.
    void updateStatus(const QString& status);
    void updateBackgroundColor(const QColor& colour);
    void updateTitleTextColor(const QColor& colour);
    void updateStatusTextColor(const QColor& colour);
    void setTitleIcon(const QPixmap& icon);
    // The full view goes back to the tile view of the tile named.
    void enableTileView(const QString& widgetId);
    void scrollToTop();
    // A side panel sent a reset-type command.
    void receiverResetStarted();
    // A side panel asks to be closed.
    void sliderAboutToClose();
};
