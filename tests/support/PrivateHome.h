#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>

// Points the user's home and XDG data and configuration folders at `root`
// (a test's temporary folder), so a test neither reads nor changes the real
// user's settings, and turns on Qt's test mode for the standard paths.
inline void usePrivateHome(const QString& root)
{
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/.config")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
}
