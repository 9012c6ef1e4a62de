#pragma once

#include <QString>

#include <functional>

class QWidget;

// The console's file choices, through the application's file chooser
// service; tests answer them with a handler of their own. GUI thread only.
class CConsoleFileDialogs
{
public:
    enum eKind { eOpenFile, eSaveFile };
    struct Request {
        eKind kind = eOpenFile;
        QWidget* parent = nullptr;
        QString caption;
        QString path;      // start folder, or proposed file path
        QString filter;
    };
    // The chosen path; empty when cancelled.
    using Handler = std::function<QString(const Request&)>;

    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                   const QString& filter);

    // Replaces the chooser service's handler; an empty one restores Qt's
    // file dialogs.
    static void setHandler(Handler handler);

private:
    static QString choose(const Request& request);
};
