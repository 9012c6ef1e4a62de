/*
 * Holds one process-wide set of look and feature values, which starts from built-in defaults and
 * is partly overwritten from a JSON file. loadTheme() walks a table that ties each JSON key to a
 * member of the value set, and a visitor converts the text according to that member's type. The
 * accessors read the same shared object, so a load or a restoreDefaults() shows in the next call.
 * Load the theme before widgets read their values, because nothing here notifies them of a change.
 */
#include "CTheme.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <variant>
#include <vector>

#include "ProductInfo.h"
#include "WidgetsLogCategory.h"

namespace {

constexpr int kColourComponentMax = 255;
constexpr int kColourComponents = 3;

// The member initialisers are the built-in theme, so a freshly constructed object is the default
// state. A new setting that the file may change needs a member here, an entry in themeKeys() and
// an accessor in CTheme.
struct ThemeValues {
    QColor tileBackground{0, 147, 143};
    QColor labelBackgroundGreen{222, 222, 222};
    QColor connectionWindowBackground{109, 105, 105};
    QColor footerBackgroundGreen{164, 180, 185};
    QColor itkFullviewTitleBackground{0, 147, 143};
    QString itkFooterTitle = CTheme::tr("INTERFERENCE TOOLKIT");
    QString itkFullviewTitle = CTheme::tr("Interference Toolkit");
    QString itkTileDisplayName = CTheme::tr("Interference Tool Kit Tile");
    QString helpFileType = CTheme::tr("HTML");
    QString helpFileName = CTheme::tr("Default.htm");
    QString copyRightMessage = ProductInfo::kMakerWord;
    bool showGlobalBatchFileOption = true;
    bool showStatusWindows = true;
    bool showConfigurationWindows = true;
    bool showReceiverInfo = true;
    bool showConsoleWindow = true;
    bool showLoggingControlWindow = true;
    bool showEventHistoryWindow = true;
    bool showFirmwareUpdateWindow = true;
    bool udpOptionEnabled = true;
    bool showItkRecordOption = false;
    bool showItkMitigationMessage = false;
    bool showItkTileCloseButton = true;
    bool showAddTileButton = true;
    bool showLogo = false;
    bool showAboutDialog = false;
    unsigned int logoOffset = 0;

    QColor footerBackgroundOrange{199, 140, 104};
    QColor footerBackgroundRed{230, 134, 163};
    QColor footerBackgroundYellow{229, 213, 148};
    QColor labelBackgroundRed{255, 170, 200};
    QColor labelBackgroundYellow{80, 80, 50};
};

// Built on the first call, which is also when the tr() defaults are translated. A translator
// installed later does not change them until restoreDefaults() constructs a new set.
ThemeValues& values()
{
    static ThemeValues theme;
    return theme;
}

// One theme key and the value it sets; the member pointer's type is the key's type.
using ThemeTarget = std::variant<QColor ThemeValues::*, QString ThemeValues::*, bool ThemeValues::*,
                                 unsigned int ThemeValues::*>;
// The target is a pointer to member, not an address, so the table stays constant and is applied to
// whichever ThemeValues object the visitor holds. A setting of a new type needs another
// alternative in ThemeTarget and a matching overload in ApplyThemeText, or std::visit does not
// compile.
struct ThemeKey {
    const char* key;
    ThemeTarget target;
};

const std::vector<ThemeKey>& themeKeys()
{
    static const std::vector<ThemeKey> keys{
        {"TileBackground", &ThemeValues::tileBackground},
        {"LabelBackgroundGreen", &ThemeValues::labelBackgroundGreen},
        {"ConnectionWindowBackground", &ThemeValues::connectionWindowBackground},
        {"FooterBackgroundGreen", &ThemeValues::footerBackgroundGreen},
        {"ITKFullviewTitleBackground", &ThemeValues::itkFullviewTitleBackground},
        {"ITKFooterTitle", &ThemeValues::itkFooterTitle},
        {"ITKFullviewTitle", &ThemeValues::itkFullviewTitle},
        {"ITKTileDisplayName", &ThemeValues::itkTileDisplayName},
        {"HelpFileType", &ThemeValues::helpFileType},
        {"HelpFileName", &ThemeValues::helpFileName},
        {"CopyRightMessage", &ThemeValues::copyRightMessage},
        {"ShowGlobalBatchFileOption", &ThemeValues::showGlobalBatchFileOption},
        {"ShowStatusWindows", &ThemeValues::showStatusWindows},
        {"ShowConfigurationWindows", &ThemeValues::showConfigurationWindows},
        {"ShowReceiverInfo", &ThemeValues::showReceiverInfo},
        {"ShowConsoleWindow", &ThemeValues::showConsoleWindow},
        {"ShowLoggingControlWindow", &ThemeValues::showLoggingControlWindow},
        {"ShowEventHistoryWindow", &ThemeValues::showEventHistoryWindow},
        {"ShowFirmwareUpdateWindow", &ThemeValues::showFirmwareUpdateWindow},
        {"EnableUDPoption", &ThemeValues::udpOptionEnabled},
        {"ShowITKRecordOption", &ThemeValues::showItkRecordOption},
        {"ShowITKMitigationMessage", &ThemeValues::showItkMitigationMessage},
        {"ShowITKTileCloseButton", &ThemeValues::showItkTileCloseButton},
        {"ShowAddTileButton", &ThemeValues::showAddTileButton},
        {"ShowLogo", &ThemeValues::showLogo},
        {"ShowAboutDialog", &ThemeValues::showAboutDialog},
        {"LogoOffset", &ThemeValues::logoOffset},
    };
    return keys;
}

const QString kSwitchOnWord = QStringLiteral("Yes");

// Sets one value from its theme text, by the key's type.
struct ApplyThemeText {
    // Both references are borrowed for the duration of one std::visit call; the text must outlive
    // the visitor.
    ThemeValues& theme;
    const QString& text;
    const char* key;

    void operator()(QColor ThemeValues::*member) const
    {
        const QColor colour = CTheme::parseColor(text);
        // A malformed colour leaves the current value in place, unlike a malformed number, which
        // is set to 0.
        if (!colour.isValid()) {
            qCDebug(lcWidgets).noquote() << QStringLiteral("Theme value of %1 is not a colour: %2").arg(QLatin1String(key), text);
            return;
        }
        theme.*member = colour;
    }
    void operator()(QString ThemeValues::*member) const { theme.*member = text; }
    // The comparison is exact and case-sensitive: "Yes" switches on, while "yes", "true" and an
    // empty text all switch off.
    void operator()(bool ThemeValues::*member) const { theme.*member = (text == kSwitchOnWord); }
    void operator()(unsigned int ThemeValues::*member) const
    {
        bool ok = false;
        const uint number = text.toUInt(&ok);
        // "12" gives 12; "-3", "abc" and an empty text fail the conversion and give 0, not the
        // built-in default.
        theme.*member = ok ? number : 0;
    }
};

} // namespace

int CTheme::loadTheme(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A file holding, say, a top-level array parses without error yet is no object, hence the two
    // tests and the two wordings of the message. Returning here, before values() is touched, means
    // a bad file changes nothing.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCDebug(lcWidgets).noquote() << QStringLiteral("Theme file %1 is not a JSON object (%2); the built-in theme stays")
                                  .arg(QDir::toNativeSeparators(path),
                                       error.error != QJsonParseError::NoError ? error.errorString()
                                                                               : QStringLiteral("no object"));
        return -1;
    }

    const QJsonObject object = document.object();
    ThemeValues& theme = values();
    // The loop runs over the known keys, not over the file's, so unknown keys in the file are
    // ignored. A key that is absent keeps its current value, so a second file is laid over the
    // first unless restoreDefaults() is called in between.
    for (const ThemeKey& entry : themeKeys()) {
        const QJsonValue value = object.value(QLatin1String(entry.key));
        // Switches and numbers must be written as JSON strings too: "LogoOffset": "12" is applied,
        // while a bare 12 or true is skipped like a missing key.
        if (!value.isString())
            continue;
        const QString text = value.toString();
        std::visit(ApplyThemeText{theme, text, entry.key}, entry.target);
    }
    return 0;
}

QColor CTheme::parseColor(const QString& text)
{
    // Only truly empty parts are dropped: "0, 147,,143" gives 0, 147 and 143. A part of blanks
    // counts as a part, becomes empty when trimmed and fails the conversion. Parts after the third
    // are ignored, so "1,2,3,4" is the colour 1, 2, 3.
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.size() < kColourComponents)
        return QColor();
    int rgb[kColourComponents] = {};
    for (int i = 0; i < kColourComponents; ++i) {
        bool ok = false;
        rgb[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > kColourComponentMax)
            return QColor();
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

void CTheme::restoreDefaults()
{
    // Assigns into the existing object instead of replacing it, so references handed out earlier
    // stay valid and now show the defaults.
    values() = ThemeValues();
}

// The colour and text accessors return references into the shared object: a caller that keeps one
// sees later loads and resets, and must copy the value to hold on to it. Switches and the offset
// are returned by value.
const QColor& CTheme::tileBackground() { return values().tileBackground; }
const QColor& CTheme::labelBackgroundGreen() { return values().labelBackgroundGreen; }
const QColor& CTheme::connectionWindowBackground() { return values().connectionWindowBackground; }
const QColor& CTheme::footerBackgroundGreen() { return values().footerBackgroundGreen; }
const QColor& CTheme::itkFullviewTitleBackground() { return values().itkFullviewTitleBackground; }
const QString& CTheme::itkFooterTitle() { return values().itkFooterTitle; }
const QString& CTheme::itkFullviewTitle() { return values().itkFullviewTitle; }
const QString& CTheme::itkTileDisplayName() { return values().itkTileDisplayName; }
const QString& CTheme::helpFileType() { return values().helpFileType; }
const QString& CTheme::helpFileName() { return values().helpFileName; }
const QString& CTheme::copyRightMessage() { return values().copyRightMessage; }
bool CTheme::showGlobalBatchFileOption() { return values().showGlobalBatchFileOption; }
bool CTheme::showStatusWindows() { return values().showStatusWindows; }
bool CTheme::showConfigurationWindows() { return values().showConfigurationWindows; }
bool CTheme::showReceiverInfo() { return values().showReceiverInfo; }
bool CTheme::showConsoleWindow() { return values().showConsoleWindow; }
bool CTheme::showLoggingControlWindow() { return values().showLoggingControlWindow; }
bool CTheme::showEventHistoryWindow() { return values().showEventHistoryWindow; }
bool CTheme::showFirmwareUpdateWindow() { return values().showFirmwareUpdateWindow; }
bool CTheme::isUdpOptionEnabled() { return values().udpOptionEnabled; }
bool CTheme::showItkRecordOption() { return values().showItkRecordOption; }
bool CTheme::showItkMitigationMessage() { return values().showItkMitigationMessage; }
bool CTheme::showItkTileCloseButton() { return values().showItkTileCloseButton; }
bool CTheme::showAddTileButton() { return values().showAddTileButton; }
bool CTheme::showLogo() { return values().showLogo; }
bool CTheme::showAboutDialog() { return values().showAboutDialog; }
unsigned int CTheme::logoOffset() { return values().logoOffset; }
const QColor& CTheme::footerBackgroundOrange() { return values().footerBackgroundOrange; }
const QColor& CTheme::footerBackgroundRed() { return values().footerBackgroundRed; }
const QColor& CTheme::footerBackgroundYellow() { return values().footerBackgroundYellow; }
const QColor& CTheme::labelBackgroundRed() { return values().labelBackgroundRed; }
const QColor& CTheme::labelBackgroundYellow() { return values().labelBackgroundYellow; }

QString themeFilePath(const QString& applicationDirectory)
{
    const QChar separator = QDir::separator();
    // The directory is expected without a trailing separator, since one is added here regardless:
    // "/opt/app" gives a path starting with "/opt/app/theme/".
    return QDir::toNativeSeparators(applicationDirectory) + separator + QStringLiteral("theme") + separator
        + ProductInfo::kMakerWord + QStringLiteral(".json");
}
