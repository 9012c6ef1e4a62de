#include "StartupResources.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

#include "CMessageDatabase.h"
#include "CTheme.h"
#include "DatabaseLocation.h"

namespace {
const QString kRobotoMediumResource = QStringLiteral(":/new/prefix1/images/Roboto-Medium.ttf");
const QString kAbelResource = QStringLiteral(":/new/prefix1/images/Abel-Regular.ttf");
} // namespace

bool loadStartupResources(CMessageDatabase& database, const QString& applicationDirectory)
{
    if (!loadDatabaseFromDirectory(database, applicationDirectory))
        return false;

    const int robotoId = QFontDatabase::addApplicationFont(kRobotoMediumResource);
    const QStringList families = QFontDatabase::applicationFontFamilies(robotoId);
    if (!families.isEmpty()) {
        QFont font(families.first(), kApplicationFontPointSize);
        font.setBold(false);
        QApplication::setFont(font);
    }
    // Abel is registered when present; it never becomes the default.
    if (QFile::exists(kAbelResource))
        QFontDatabase::addApplicationFont(kAbelResource);

    CTheme::loadTheme(themeFilePath(applicationDirectory));
    return true;
}
