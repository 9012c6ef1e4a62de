#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

// Every file and folder chooser of the application goes through here, so
// that tests can answer without a modal dialog, as CMessageBoxService does
// for boxes. A chooser is asked on behalf of an owner, the request's owner
// or else its parent: when the owner was retired (CRetirement) before or
// while the chooser was open, the answer is an empty path, as if the user
// had cancelled. GUI thread only.
class CFileChooserService
{
public:
    enum eKind { eExistingDirectory, eOpenFile, eSaveFile };
    struct Request {
        eKind kind = eOpenFile;
        QWidget* parent = nullptr;
        QString caption;
        QString path;      // start folder, or proposed file path
        QString filter;
        // The object the path is for, when the chooser has no parent inside
        // it (a view in a graphics scene).
        QObject* owner = nullptr;
    };
    // The chosen path; empty when cancelled.
    using Handler = std::function<QString(const Request&)>;

    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder,
                                        QObject* owner = nullptr);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, QObject* owner = nullptr);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                   const QString& filter, QObject* owner = nullptr);
    static QString choose(const Request& request);

    // Opens the chooser without waiting for it: `chosen` is called with the
    // path once the user chose one, and not at all when the user cancelled
    // or the owner is gone or retired. The chooser goes when it closes.
    static void open(const Request& request, std::function<void(const QString&)> chosen);

    // Replaces the handler; an empty one restores Qt's file dialogs.
    static void setHandler(Handler handler);
};
