/*
 * Asks for a file or folder path through an installed handler or, without one, through Qt's
 * dialogs. The three named getters fill a Request for choose, which waits for the answer, while
 * open shows a dialog and returns at once. Both check the owner before asking and again before
 * passing the path on.
 */
#include "CFileChooserService.h"

#include "CRetirement.h"

#include <QFileDialog>
#include <QPointer>

namespace {

CFileChooserService::Handler& installedHandler()
{
    static CFileChooserService::Handler handler;
    return handler;
}

QObject* ownerOf(const CFileChooserService::Request& request)
{
    return request.owner ? request.owner : request.parent;
}

// `named` tells a request without any owner, which is never gone, from one whose owner was
// destroyed and so cleared the QPointer. Callers pass the raw pointer, which is only tested for
// null here.
bool ownerGone(const QPointer<QObject>& owner, bool named)
{
    return named && (owner.isNull() || CRetirement::isRetired(owner.data()));
}

QString qtChooser(const CFileChooserService::Request& request)
{
    switch (request.kind) {
    case CFileChooserService::eExistingDirectory:
        return QFileDialog::getExistingDirectory(request.parent, request.caption, request.path,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    case CFileChooserService::eOpenFile:
        return QFileDialog::getOpenFileName(request.parent, request.caption, request.path, request.filter);
    case CFileChooserService::eSaveFile:
        break;
    }
    return QFileDialog::getSaveFileName(request.parent, request.caption, request.path, request.filter);
}

} // namespace

QString CFileChooserService::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                                  QObject* owner)
{
    return choose({eExistingDirectory, parent, caption, folder, QString(), owner});
}

QString CFileChooserService::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                             const QString& filter, QObject* owner)
{
    return choose({eOpenFile, parent, caption, folder, filter, owner});
}

QString CFileChooserService::getSaveFileName(QWidget* parent, const QString& caption,
                                             const QString& proposedPath, const QString& filter, QObject* owner)
{
    return choose({eSaveFile, parent, caption, proposedPath, filter, owner});
}

QString CFileChooserService::choose(const Request& request)
{
    QObject* named = ownerOf(request);
    // The dialog runs its own event loop, in which the owner may be deleted; the QPointer notices
    // that.
    const QPointer<QObject> owner(named);
    if (ownerGone(owner, named))
        return QString();
    QString path;
    {
        // Lives only for this block, so it has ended before the owner is checked again.
        const CRetirement::Asking asking(named);
        path = installedHandler() ? installedHandler()(request) : qtChooser(request);
    }
    return ownerGone(owner, named) ? QString() : path;
}

void CFileChooserService::open(const Request& request, std::function<void(const QString&)> chosen)
{
    QObject* named = ownerOf(request);
    const QPointer<QObject> owner(named);
    if (ownerGone(owner, named))
        return;
    // Captures by value, because the dialog outlasts this call.
    const auto deliver = [owner, named, chosen](const QString& path) {
        if (!path.isEmpty() && !ownerGone(owner, named))
            chosen(path);
    };
    if (installedHandler()) {
        // With a handler, `chosen` runs before open returns.
        deliver(installedHandler()(request));
        return;
    }
    auto* dialog = new QFileDialog(request.parent, request.caption, request.path, request.filter);
    if (request.kind == eSaveFile)
        dialog->setAcceptMode(QFileDialog::AcceptSave);
    else if (request.kind == eExistingDirectory)
        dialog->setFileMode(QFileDialog::Directory);
    else
        dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling emits no fileSelected, so `chosen` is then not called. With the dialog as
    // context, the connection ends when the dialog is deleted.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, deliver);
    dialog->open();
}

void CFileChooserService::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}
