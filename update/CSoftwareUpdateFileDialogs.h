#pragma once

#include <QString>

#include <functional>

class QWidget;

// The update pages choose their files through the application's file chooser
// service; tests answer them with a handler of their own. GUI thread only.
class CSoftwareUpdateFileDialogs
{
public:
    struct Request {
        QWidget* parent = nullptr;
        QString caption;
        QString folder;
        QString filter;
    };
    // The chosen path; empty when cancelled.
    using Handler = std::function<QString(const Request&)>;

    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter);
    // Replaces the chooser service's handler; an empty one restores Qt's
    // file dialog.
    static void setHandler(Handler handler);
};
