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
// The narrow face the program registers beside its default font.
const QString kCondensedResource = QStringLiteral(":/new/prefix1/images/DejaVuSansCondensed.ttf");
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
    // The condensed face is registered when present; it never becomes the default.
    if (QFile::exists(kCondensedResource))
        QFontDatabase::addApplicationFont(kCondensedResource);

    CTheme::loadTheme(themeFilePath(applicationDirectory));
    return true;
}
