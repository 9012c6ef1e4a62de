#include "CSoftwareUpdateFileDialogs.h"

#include <QFileDialog>

namespace {
CSoftwareUpdateFileDialogs::Handler& handler()
{
    static CSoftwareUpdateFileDialogs::Handler installed;
    return installed;
}
} // namespace

QString CSoftwareUpdateFileDialogs::getOpenFileName(QWidget* parent, const QString& caption,
                                                    const QString& folder, const QString& filter)
{
    const Request request{parent, caption, folder, filter};
    if (handler())
        return handler()(request);
    return QFileDialog::getOpenFileName(request.parent, request.caption, request.folder, request.filter);
}

void CSoftwareUpdateFileDialogs::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}
