/*
 * Gives widgets shared font defaults, the registered main window and start-up resource
 * registration.
 */
#include "SharedWidgets.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& mainWindowPointer()
{
    // QPointer becomes null when the window is destroyed, so later callers get null, not a
    // dangling pointer.
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QString defaultFontFamily()
{
    return QFont().family();
}

int smallFontPointSize()
{
    return kSmallFontPointSize;
}

void setApplicationMainWindow(QWidget* window)
{
    mainWindowPointer() = window;
}

QWidget* applicationMainWindow()
{
    return mainWindowPointer().data();
}

// Stays at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initImages()
{
    Q_INIT_RESOURCE(images);
#ifdef TARVIK_EMBEDDED_FONTS
    Q_INIT_RESOURCE(fonts);
#endif
}

void initWidgetResources()
{
    initImages();
}

bool hasEmbeddedFonts()
{
#ifdef TARVIK_EMBEDDED_FONTS
    return true;
#else
    return false;
#endif
}
