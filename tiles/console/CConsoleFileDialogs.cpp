/*
 * Passes the console's open and save choices to the shared file chooser service, translating
 * between the two request types. Both public getters go through choose(), and a replaced handler
 * receives its requests translated back.
 */
#include "CConsoleFileDialogs.h"

#include "CFileChooserService.h"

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
    // An empty handler must be passed on as empty. Wrapped in the lambda below it would look set,
    // and calling it would throw std::bad_function_call.
    if (!newHandler) {
        CFileChooserService::setHandler({});
        return;
    }
    // The handler is captured by copy because the lambda outlives this call.
    CFileChooserService::setHandler([newHandler](const CFileChooserService::Request& request) {
        const eKind kind = request.kind == CFileChooserService::eSaveFile ? eSaveFile : eOpenFile;
        return newHandler({kind, request.parent, request.caption, request.path, request.filter});
    });
}

QString CConsoleFileDialogs::choose(const Request& request)
{
    return CFileChooserService::choose({request.kind == eOpenFile ? CFileChooserService::eOpenFile
                                                                  : CFileChooserService::eSaveFile,
                                        request.parent, request.caption, request.path, request.filter});
}
