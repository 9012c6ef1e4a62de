#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <type_traits>

// What a tile or side panel tells the connection window and the connection,
// which cannot name the widget's class: the title of its full view, the way
// back to the tile view, a reset started from it, its closing. The widget
// makes one with forward(this) in its constructor, which passes on those of
// its own signals of the same names that it declares; the listeners find it
// with of(widget) and connect to its members. GUI thread only.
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

    // Makes `widget`'s notices (a child of it) and passes on each of the
    // widget's own signals below that its class declares.
    template <class Widget>
    static CWidgetNotices* forward(Widget* widget);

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

namespace widget_notices_detail {
#define TARVIK_NOTICE_TRAIT(name)                                                                                   \
    template <class T, class = void>                                                                                \
    struct has_##name : std::false_type {                                                                           \
    };                                                                                                              \
    template <class T>                                                                                              \
    struct has_##name<T, std::void_t<decltype(&T::name)>> : std::true_type {                                        \
    };
TARVIK_NOTICE_TRAIT(updateStatus)
TARVIK_NOTICE_TRAIT(updateBackgroundColor)
TARVIK_NOTICE_TRAIT(updateTitleTextColor)
TARVIK_NOTICE_TRAIT(updateStatusTextColor)
TARVIK_NOTICE_TRAIT(setTitleIcon)
TARVIK_NOTICE_TRAIT(enableTileView)
TARVIK_NOTICE_TRAIT(scrollToTop)
TARVIK_NOTICE_TRAIT(receiverResetStarted)
TARVIK_NOTICE_TRAIT(sliderAboutToClose)
#undef TARVIK_NOTICE_TRAIT
} // namespace widget_notices_detail

template <class Widget>
CWidgetNotices* CWidgetNotices::forward(Widget* widget)
{
    namespace d = widget_notices_detail;
    auto* notices = new CWidgetNotices(widget);
    if constexpr (d::has_updateStatus<Widget>::value)
        connect(widget, &Widget::updateStatus, notices, &CWidgetNotices::updateStatus);
    if constexpr (d::has_updateBackgroundColor<Widget>::value)
        connect(widget, &Widget::updateBackgroundColor, notices, &CWidgetNotices::updateBackgroundColor);
    if constexpr (d::has_updateTitleTextColor<Widget>::value)
        connect(widget, &Widget::updateTitleTextColor, notices, &CWidgetNotices::updateTitleTextColor);
    if constexpr (d::has_updateStatusTextColor<Widget>::value)
        connect(widget, &Widget::updateStatusTextColor, notices, &CWidgetNotices::updateStatusTextColor);
    if constexpr (d::has_setTitleIcon<Widget>::value)
        connect(widget, &Widget::setTitleIcon, notices, &CWidgetNotices::setTitleIcon);
    if constexpr (d::has_enableTileView<Widget>::value)
        connect(widget, &Widget::enableTileView, notices, &CWidgetNotices::enableTileView);
    if constexpr (d::has_scrollToTop<Widget>::value)
        connect(widget, &Widget::scrollToTop, notices, &CWidgetNotices::scrollToTop);
    if constexpr (d::has_receiverResetStarted<Widget>::value)
        connect(widget, &Widget::receiverResetStarted, notices, &CWidgetNotices::receiverResetStarted);
    if constexpr (d::has_sliderAboutToClose<Widget>::value)
        connect(widget, &Widget::sliderAboutToClose, notices, &CWidgetNotices::sliderAboutToClose);
    return notices;
}
