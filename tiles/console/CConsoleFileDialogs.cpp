#include "CConsoleFileDialogs.h"

#include <QFileDialog>

namespace {
CConsoleFileDialogs::Handler& handler()
{
    static CConsoleFileDialogs::Handler installed;
    return installed;
}
} // namespace

QString CConsoleFileDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                             const QString& filter)
{
    return choose({eOpenFile, parent, caption, folder, filter});
}

QString CConsoleFileDialogs::getSaveFileName(QWidget* parent, const QString& caption,
                                             const QString& proposedPath, const QString& filter)
{
    return choose({eSaveFile, parent, caption, proposedPath, filter});
}

void CConsoleFileDialogs::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

QString CConsoleFileDialogs::choose(const Request& request)
{
    if (handler())
        return handler()(request);
    if (request.kind == eOpenFile)
        return QFileDialog::getOpenFileName(request.parent, request.caption, request.path, request.filter);
    return QFileDialog::getSaveFileName(request.parent, request.caption, request.path, request.filter);
}
