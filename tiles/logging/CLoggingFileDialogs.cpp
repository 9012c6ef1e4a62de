#include "CLoggingFileDialogs.h"

#include <QFileDialog>

namespace {
CLoggingFileDialogs::Handler& handler()
{
    static CLoggingFileDialogs::Handler installed;
    return installed;
}
} // namespace

QString CLoggingFileDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    return choose({eExistingDirectory, parent, caption, folder, QString()});
}

QString CLoggingFileDialogs::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                             const QString& filter)
{
    return choose({eOpenFile, parent, caption, folder, filter});
}

QString CLoggingFileDialogs::getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                             const QString& filter)
{
    return choose({eSaveFile, parent, caption, proposedPath, filter});
}

void CLoggingFileDialogs::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

QString CLoggingFileDialogs::choose(const Request& request)
{
    if (handler())
        return handler()(request);
    switch (request.kind) {
    case eExistingDirectory:
        return QFileDialog::getExistingDirectory(request.parent, request.caption, request.path,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    case eOpenFile:
        return QFileDialog::getOpenFileName(request.parent, request.caption, request.path, request.filter);
    case eSaveFile:
        break;
    }
    return QFileDialog::getSaveFileName(request.parent, request.caption, request.path, request.filter);
}
