#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>

// The system-wide look and feature switches. Every value has a built-in
// default; the theme file, read once at start-up, overrides each value whose
// key it holds. Values are process-wide and read-only after start-up (GUI
// thread).
class CTheme
{
    Q_DECLARE_TR_FUNCTIONS(CTheme)

public:
    CTheme() = delete;

    // 0 when the file was read and parsed as a JSON object, -1 when it is
    // missing, unreadable or not a JSON object (then every value keeps its
    // default and the reason goes to the debug output).
    static int loadTheme(const QString& path);

    // "r,g,b" with empty parts skipped; an invalid colour when fewer than three
    // parts are given or one of the first three is not a number from 0 to 255.
    static QColor parseColor(const QString& text);

    // Puts every value back to its built-in default.
    static void restoreDefaults();

    static const QColor& tileBackground();
    static const QColor& labelBackgroundGreen();
    static const QColor& connectionWindowBackground();
    static const QColor& footerBackgroundGreen();
    static const QColor& itkFullviewTitleBackground();
    static const QString& itkFooterTitle();
    static const QString& itkFullviewTitle();
    static const QString& itkTileDisplayName();
    static const QString& helpFileType();
    static const QString& helpFileName();
    static const QString& copyRightMessage();
    static bool showGlobalBatchFileOption();
    static bool showStatusWindows();
    static bool showConfigurationWindows();
    static bool showReceiverInfo();
    static bool showConsoleWindow();
    static bool showLoggingControlWindow();
    static bool showEventHistoryWindow();
    static bool showFirmwareUpdateWindow();
    static bool isUdpOptionEnabled();
    static bool showItkRecordOption();
    static bool showItkMitigationMessage();
    static bool showItkTileCloseButton();
    static bool showAddTileButton();
    static bool showLogo();
    static bool showAboutDialog();
    static unsigned int logoOffset();

    // Built-in colours that no theme key changes.
    static const QColor& footerBackgroundOrange();
    static const QColor& footerBackgroundRed();
    static const QColor& footerBackgroundYellow();
    static const QColor& labelBackgroundRed();
    static const QColor& labelBackgroundYellow();
};

// The theme file beside the executable: "<dir>/theme/Orvane.json" with native separators.
QString themeFilePath(const QString& applicationDirectory);
