#include "CMessageBoxService.h"

#include <cstdio>

namespace {

QMessageBox::StandardButton firstButtonOf(QMessageBox::StandardButtons buttons)
{
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons & bit)
            return QMessageBox::StandardButton(bit);
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButton defaultHandler(const CMessageBoxService::Request& request)
{
    if (!qEnvironmentVariableIsEmpty("TARVIK_MESSAGEBOX_AUTOANSWER")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        std::fflush(stderr);
        return firstButtonOf(request.buttons);
    }
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    return QMessageBox::StandardButton(box.exec());
}

CMessageBoxService::Handler& currentHandler()
{
    static CMessageBoxService::Handler handler = defaultHandler;
    return handler;
}

} // namespace

QMessageBox::StandardButton CMessageBoxService::critical(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Critical, parent, title, text, buttons});
}

QMessageBox::StandardButton CMessageBoxService::warning(QWidget* parent, const QString& title, const QString& text,
                                                        QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Warning, parent, title, text, buttons});
}

QMessageBox::StandardButton CMessageBoxService::information(QWidget* parent, const QString& title,
                                                            const QString& text, QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Information, parent, title, text, buttons});
}

QMessageBox::StandardButton CMessageBoxService::question(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Question, parent, title, text, buttons});
}

void CMessageBoxService::setHandler(Handler handler)
{
    currentHandler() = handler ? std::move(handler) : Handler(defaultHandler);
}

QMessageBox::StandardButton CMessageBoxService::show(const Request& request)
{
    return currentHandler()(request);
}
