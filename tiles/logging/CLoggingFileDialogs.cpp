/*
 * Offers the logging code its three file questions and passes them to CFileChooserService. The
 * three getters differ just in the kind and fields they fill; choose() copies the request into the
 * service's own type. A handler set here is installed in the service itself, so it also answers
 * requests made to the service directly.
 */
#include "CLoggingFileDialogs.h"

#include "CFileChooserService.h"

namespace {
// The two kinds of chooser name the same three choices in the same order.
static_assert(int(CLoggingFileDialogs::eExistingDirectory) == int(CFileChooserService::eExistingDirectory)
                  && int(CLoggingFileDialogs::eOpenFile) == int(CFileChooserService::eOpenFile)
                  && int(CLoggingFileDialogs::eSaveFile) == int(CFileChooserService::eSaveFile),
              "the logging choices are the chooser service's");
} // namespace

QString CLoggingFileDialogs::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    // A folder choice has no name filter, so that field stays empty.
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
    // An empty handler goes on as an empty one. Wrapped in the lambda below it would count as set,
    // and the next request would call an empty function.
    if (!newHandler) {
        CFileChooserService::setHandler({});
        return;
    }
    // The handler is captured by copy because the service keeps the lambda after this call
    // returns.
    CFileChooserService::setHandler([newHandler](const CFileChooserService::Request& request) {
        return newHandler({eKind(request.kind), request.parent, request.caption, request.path, request.filter});
    });
}

QString CLoggingFileDialogs::choose(const Request& request)
{
    return CFileChooserService::choose({CFileChooserService::eKind(request.kind), request.parent, request.caption,
                                        request.path, request.filter});
}
