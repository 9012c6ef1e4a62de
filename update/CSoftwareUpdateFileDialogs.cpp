/*
 * Passes file choosing straight to CFileChooserService and stores nothing, so a handler set here
 * is installed in that shared service.
 */
#include "CSoftwareUpdateFileDialogs.h"

#include "CFileChooserService.h"

QString CSoftwareUpdateFileDialogs::getOpenFileName(QWidget* parent, const QString& caption,
                                                    const QString& folder, const QString& filter)
{
    return CFileChooserService::getOpenFileName(parent, caption, folder, filter);
}

void CSoftwareUpdateFileDialogs::setHandler(Handler newHandler)
{
    // An empty handler must not be wrapped: the lambda would count as set, and calling it would
    // throw std::bad_function_call.
    if (!newHandler) {
        CFileChooserService::setHandler({});
        return;
    }
    CFileChooserService::setHandler([newHandler](const CFileChooserService::Request& request) {
        // Filled by position, so the order must match Request's members; the service's path
        // becomes folder.
        return newHandler({request.parent, request.caption, request.path, request.filter});
    });
}
